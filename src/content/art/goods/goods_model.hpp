#pragma once
/// Goods and furniture as meshes: what the shop shelves, the wholesale stands, the laptop's
/// deliveries and the placed-object store show. Each stands on y = 0, centred over the origin,
/// its front facing +z, painted with vertex colours times the shared goods atlas.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/vehicles/vehicle_model.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh.hpp"

namespace content::art {

enum class GoodsKind {
    BoxClosed,       ///< a taped cardboard box of goods
    BoxOpen,         ///< the same box with its flaps folded out, empty
    SodaCan,         ///< a red can of fizzy drink
    SodaBottle,      ///< a green glass bottle of lime soda
    WaterBottle,     ///< clear plastic water bottle
    Ketchup,         ///< squeeze bottle of tomato sauce
    ChipsPacket,     ///< pillow packet of crisps
    BiscuitPacket,   ///< long wrapped roll of biscuits
    TeaPacket,       ///< carton of loose tea
    Soap,            ///< wrapped bar of soap
    RiceSack,        ///< woven sack of rice, tied at the top
    Laptop,          ///< open laptop (the shop's ordering laptop, and the goods sold as one)
    TrashBag,        ///< knotted black rubbish bag
    Burger,          ///< street-cart burger
    PizzaBox,        ///< flat box with a pizza inside
    Bed,             ///< furniture: a wooden bed with mattress, pillow and blanket
    WoodenCrate,     ///< furniture: a crate of planks
    VendingMachine,  ///< furniture: a cold-drinks machine
};

struct GoodsModel {
    std::string name;
    GoodsKind kind = GoodsKind::BoxClosed;
    engine::MeshPtr mesh;
    /// The painted atlas every goods mesh samples (shared).
    std::shared_ptr<const engine::Image> paint;
    /// The model's extent; its base is at y = 0.
    engine::Vec3 size{0};
    /// Where a hand holds it, facing the way the hand's palm faces (the carried copy sits here).
    AttachPoint hold;
    /// A view that shows it best for a panel icon: camera yaw and downward pitch, degrees.
    float iconYaw = 150;
    float iconPitch = 25;

    std::size_t triangleCount() const { return mesh ? mesh->triangleCount() : 0; }
};

/// Builds a model; the same kind always gives the same mesh.
GoodsModel goodsModel(GoodsKind kind);
/// Every kind, in declaration order.
const std::vector<GoodsKind>& allGoodsKinds();
/// The model for a goods, template or inventory key ("Paper_Box", "Sodacan", "Soda",
/// "Ketchup", "Laptop", "Tablet", "TrashBag", "Bed", "Woodencrate", "Vending Machine", ...);
/// case and spaces are not significant. Nothing for a key it does not know.
std::optional<GoodsKind> goodsKindForKey(std::string_view key);

}  // namespace content::art

/*
 * Turns the table in goodsKinds into goods records and object templates, and serves them by key.
 * The work happens once, on the first call to made(), and the lookups and goodsRegistry then hand
 * out the same shared records and templates. A template holds a function that dresses an empty
 * root with mesh, colliders, outline and game components, so the shapes are set up in the helpers
 * at the top. The delivery box and the furniture are separate static templates that join the
 * others only in goodsRegistry.
 */
#include "content/templates/goods/goods_catalogue.hpp"

#include <cmath>

#include <glm/common.hpp>
#include <map>
#include <memory>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/outline.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/inventory/inventory.hpp"
#include "game/city/building/building_manager.hpp"
#include "game/city/carrying/build_item_action.hpp"
#include "game/city/carrying/inventory_building_interactor.hpp"
#include "game/city/carrying/paper_box.hpp"
#include "game/city/carrying/product_holder.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/player/interaction/zt4_i_interactable.hpp"

namespace content {

using namespace engine;

namespace {

// Least width and depth of a goods object's solid box, and of the loose goods' overlap check, so
// the two agree on thin items.
constexpr float kSmallestReach = 0.16f;

/// Opens a delivered box where it stands, through the hub's unpacking of hand-held boxes: the
/// scene's binding between the box the delivery man leaves and the goods an order is for.
class DeliveredBox : public Component, public ZT4_IInteractable {
public:
    // The goods and count are read from the PaperBox at the moment of use, so they can be filled
    // in after the object is made. Unpack takes no arguments, so PickItemUI has to tell the hub
    // about the box first. Without a hub or a PaperBox nothing happens.
    void Interact() override {
        auto* hub = GameManager::Vantor.get();
        auto* box = get<PaperBox>();
        if (!hub || !box) return;
        hub->PickItemUI(box->quantity, box->ItemName, box->type, gameObject());
        hub->Unpack();
    }
};

// One material, made on first use, serves all goods and furniture here. Its texture is the paint
// of the soda can model, so a mesh drawn with it must be mapped to that same paint.
const MaterialPtr& goodsMaterial() {
    static const MaterialPtr m = [] {
        const art::GoodsModel any = art::goodsModel(art::GoodsKind::SodaCan);
        auto mat = makeMaterial(std::make_shared<Texture>(*any.paint), Color(1, 1, 1, 1), "goods");
        mat->specular = 0.25f;
        return mat;
    }();
    return m;
}

/// Seen, solid, held, outlined on look, with the trigger placement mode watches: a trigger a
/// little smaller than the goods and lifted clear of whatever they rest on.
void goodsBody(GameObject& root, const art::GoodsModel& model, float mass) {
    root.add<MeshRenderer>(model.mesh, goodsMaterial());
    // A can is a small thing to point at: its box is never narrower than a hand.
    auto& box = root.add<BoxCollider>();
    // Only width and depth are raised: a model 0.07 wide gets a box 0.16 wide, while its height
    // stays true so that it rests and stacks correctly.
    box.size = glm::max(model.size, Vec3(kSmallestReach, model.size.y, kSmallestReach));
    box.center = {0, model.size.y * 0.5f, 0};
    auto& body = root.add<Rigidbody>();
    body.mass = mass;
    body.drag = 0.2f;
    body.angularDrag = 0.6f;
    auto& outline = root.add<Outline>();
    outline.setEnabled(false);
}

/// On a goods object's reach box: using it uses the goods.
class ReachFor : public Component, public ZT4_IInteractable {
public:
    void Interact() override {
        Transform* up = transform().parent();
        if (!up) return;
        // The list holds interface pointers, so each is cast to Component to learn whether it is
        // enabled. The first enabled one is used and the search ends, so one press never sets off
        // two actions; component order on the parent therefore matters.
        for (ZT4_IInteractable* i : up->gameObject().getAll<ZT4_IInteractable>())
            if (auto* c = dynamic_cast<Component*>(i); c && c->enabled()) {
                i->Interact();
                return;
            }
    }
};

/// A box round small goods, on a layer that meets nothing: rays find it, bodies pass through.
void reachBox(GameObject& root, Vec3 size) {
    // The box is solid rather than a trigger, so it relies on separateGoodsReach having been run
    // on the physics world; otherwise it would push whatever stands near the goods.
    GameObject& reach = root.scene().create("Reach", &root.transform());
    reach.layer = kGoodsReachLayer;
    auto& box = reach.add<BoxCollider>();
    // Adds 0.08 on each side, then applies a floor. An item of 0.07 by 0.12 by 0.07 grows to 0.23
    // by 0.28 by 0.23 and is raised to 0.42 by 0.3 by 0.42; one 0.5 wide becomes 0.66.
    box.size = glm::max(size + Vec3(0.16f), Vec3(0.42f, 0.3f, 0.42f));
    box.center = {0, size.y * 0.5f, 0};
    reach.add<ReachFor>();
}

// Adds a child with the trigger and its two detecting components, and returns the one that the
// holder or interactor keeps a reference to.
CheckObjPlacement& overlapCheck(GameObject& root, Vec3 size) {
    GameObject& check = root.scene().create(kGoodsCheck, &root.transform());
    auto& trigger = check.add<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = size * 0.85f;
    // With 0.85 of the height centred at 0.58, the trigger of an object 1 high runs from 0.155 to
    // 1.005, so the floor or shelf beneath does not count as an overlap.
    trigger.center = {0, size.y * 0.58f, 0};
    // Loose goods in the way (tagged "Item") turn the object being placed red as well.
    check.add<Buildable_CollisionDetection>();
    return check.add<CheckObjPlacement>();
}

// Owns both records and both templates of a kind. The records refer to the templates by plain
// pointer, so they must not outlive this entry; being in a static map, it lasts until the program
// ends.
struct Made {
    ProductsPtr loose, boxed;
    std::unique_ptr<Template> looseT, boxedT;
};

// Keyed by the loose key alone. The transparent comparison lets a string_view be looked up without
// building a string.
std::map<std::string, Made, std::less<>>& made() {
    static std::map<std::string, Made, std::less<>> m = [] {
        std::map<std::string, Made, std::less<>> out;
        for (const GoodsKindEntry& e : goodsKinds()) {
            Made g;
            g.loose = std::make_shared<Products>();
            g.loose->ProductKey = e.key;
            g.loose->ProductType = ProductTypes::Product;
            g.loose->Quantity = 1;
            g.loose->Price = e.price;
            g.boxed = std::make_shared<Products>();
            g.boxed->ProductKey = std::string(e.key) + " Box";
            g.boxed->ProductType = ProductTypes::Paperbox;
            g.boxed->Quantity = e.perBox;
            g.boxed->Price = boxPrice(e);
            const art::GoodsModel item = art::goodsModel(e.kind);
            const art::GoodsModel carton = art::goodsModel(art::GoodsKind::BoxClosed);
            // The template functions run long after this loop, when g has been moved away, so they
            // capture their own shared pointers by value.
            ProductsPtr loose = g.loose, boxed = g.boxed;
            // Mass follows the volume at 600 per cubic unit, held between 0.1 and 8. An item of
            // 0.07 by 0.12 by 0.07 weighs about 0.35; one of 0.3 by 0.5 by 0.4 would come to 36
            // and is cut to 8.
            const float itemMass = std::clamp(item.size.x * item.size.y * item.size.z * 600.0f, 0.1f, 8.0f);
            g.looseT = std::make_unique<Template>(e.key, [loose, item, itemMass](GameObject& root) {
                goodsBody(root, item, itemMass);
                root.tag = "Item";
                auto& holder = root.add<ProductHolder>();
                holder.products = loose;
                holder.checkObjPlacement = Ref<CheckObjPlacement>(overlapCheck(
                    root, glm::max(item.size, Vec3(kSmallestReach, item.size.y, kSmallestReach))));
                reachBox(root, item.size);
            });
            g.boxedT = std::make_unique<Template>(g.boxed->ProductKey, [boxed, carton](GameObject& root) {
                // Each kind's box has the same carton and a mass of 4 whatever is inside. The
                // carton gets no reach box and no "Item" tag.
                goodsBody(root, carton, 4);
                auto& holder = root.add<ProductHolder>();
                holder.products = boxed;
                holder.checkObjPlacement = Ref<CheckObjPlacement>(overlapCheck(root, carton.size));
            });
            // Moving g into the map moves only the owning pointers, not the templates, so these
            // addresses stay valid. A box also points at the loose template, the object that comes
            // out of it.
            g.loose->ProductPrefab = g.looseT.get();
            g.boxed->ProductPrefab = g.boxedT.get();
            g.boxed->InBoxProduct = g.looseT.get();
            out.emplace(e.key, std::move(g));
        }
        return out;
    }();
    return m;
}

// Unlike goods, furniture gets no Rigidbody, so it stays where it is placed, and its solid box is
// the model's exact size. The item name has to match the one in registerFurnitureItems.
void furniture(GameObject& root, art::GoodsKind kind, const char* item, bool bed) {
    const art::GoodsModel model = art::goodsModel(kind);
    root.add<MeshRenderer>(model.mesh, goodsMaterial());
    auto& box = root.add<BoxCollider>();
    box.size = model.size;
    box.center = {0, model.size.y * 0.5f, 0};
    root.add<Outline>().setEnabled(false);
    root.add<facilities::inventory::ItemObject>().itemName = item;
    auto& interactor = root.add<InventoryBuildingInteractor>();
    interactor.isBed = bed;
    interactor.checkObj = Ref<CheckObjPlacement>(overlapCheck(root, model.size));
}

}  // namespace

const std::vector<GoodsKindEntry>& goodsKinds() {
    using K = art::GoodsKind;
    static const std::vector<GoodsKindEntry> kinds = {
        {"Soda", K::SodaCan, 30, 6},         {"Ketchup", K::Ketchup, 35, 6},
        {"Chips", K::ChipsPacket, 15, 8},    {"Biscuits", K::BiscuitPacket, 20, 8},
        {"Tea", K::TeaPacket, 45, 6},        {"Soap", K::Soap, 25, 8},
        {"Lime Soda", K::SodaBottle, 28, 6}, {"Water", K::WaterBottle, 12, 8},
        {"Rice", K::RiceSack, 90, 2},        {"Laptop", K::Laptop, 400, 1},
    };
    return kinds;
}

// Soda gives 30 * 6 * 0.6 = 108. Lime Soda gives 100.8, which rounds to 101 rather than being cut
// to 100.
int boxPrice(const GoodsKindEntry& e) {
    return static_cast<int>(std::lround(static_cast<float>(e.price * e.perBox) * 0.6f));
}

ProductsPtr looseGoods(std::string_view key) {
    auto it = made().find(key);
    return it == made().end() ? nullptr : it->second.loose;
}

// Expects the loose key: "Soda" finds the box, while "Soda Box" gives null.
ProductsPtr boxedGoods(std::string_view key) {
    auto it = made().find(key);
    return it == made().end() ? nullptr : it->second.boxed;
}

const Template& deliveryBoxTemplate() {
    static const Template t("Paper_Box", [](GameObject& root) {
        const art::GoodsModel carton = art::goodsModel(art::GoodsKind::BoxClosed);
        goodsBody(root, carton, 4);
        // The hub's opening goes first; the box's own use (placing building object 0) would
        // leave the goods unopened.
        root.add<DeliveredBox>();
        auto& box = root.add<PaperBox>();
        box.type = "Paperbox";
    });
    return t;
}

// An unknown key gives the bed, not an error, so a new piece needs its own test here as well as
// its template.
const Template& furnitureTemplate(std::string_view key) {
    static const Template bed("Bed", [](GameObject& r) { furniture(r, art::GoodsKind::Bed, "Bed", true); });
    static const Template crate("Woodencrate", [](GameObject& r) {
        furniture(r, art::GoodsKind::WoodenCrate, "Woodencrate", false);
    });
    static const Template vending("Vending Machine", [](GameObject& r) {
        furniture(r, art::GoodsKind::VendingMachine, "Vending Machine", false);
    });
    if (key == "Woodencrate") return crate;
    if (key == "Vending Machine") return vending;
    return bed;
}

std::vector<PrefabItem> goodsRegistry() {
    std::vector<PrefabItem> out;
    for (const GoodsKindEntry& e : goodsKinds()) {
        // The map is built from the same table as this loop, so at() finds each key.
        const Made& g = made().at(e.key);
        out.push_back({g.looseT.get(), e.key});
        out.push_back({g.boxedT.get(), g.boxed->ProductKey});
    }
    // The hub's unpacking asks for these names.
    out.push_back({made().at("Soda").looseT.get(), "Sodacan"});
    out.push_back({made().at("Laptop").looseT.get(), "Tablet"});
    out.push_back({&deliveryBoxTemplate(), "Paper_Box"});
    // These names must be ones furnitureTemplate tests for, or the entry would silently hold the
    // bed.
    for (const char* f : {"Bed", "Woodencrate", "Vending Machine"}) out.push_back({&furnitureTemplate(f), f});
    return out;
}

// Covers each layer, the reach layer itself included, so neighbouring reach boxes do not push each
// other either.
void separateGoodsReach(Physics& world) {
    for (int layer = 0; layer < kLayerCount; ++layer) world.setLayerCollision(kGoodsReachLayer, layer, false);
}

void registerFurnitureItems() {
    auto& cat = facilities::inventory::catalogue();
    const struct {
        const char* name;
        const char* about;
        int price;
    } items[] = {{"Bed", "A wooden bed to sleep in. Place it on the floor at home.", 300},
                 {"Woodencrate", "A crate of planks.", 60},
                 {"Vending Machine", "A cold-drinks machine.", 900}};
    for (const auto& i : items) {
        // Names already in the catalogue are skipped, so a second call adds no duplicates and
        // leaves existing definitions as they are.
        if (cat.find(i.name)) continue;
        auto def = std::make_shared<facilities::inventory::ItemDefinition>();
        def->name = i.name;
        def->description = i.about;
        def->maxStack = 5;
        // The key is the same name that goodsRegistry lists for the furniture's template, which
        // ties the inventory item to the object it places.
        def->attributes.push_back({"ProductKey", std::string(i.name)});
        def->attributes.push_back({"Price", i.price});
        auto place = std::make_shared<BuildItemAction>();
        place->label = "Place";
        def->actions.push_back(place);
        cat.add(def);
    }
}

}  // namespace content

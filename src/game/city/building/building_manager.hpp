#pragma once
/// Placement mode: an object follows the look ray until the player places or cancels it.
/// Declared here with the operations the hubs and the boxes call; the ray, the materials, the
/// colliders and placing itself are placement mode's own work.
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Template;
}

class BuildingManager : public engine::Component {
public:
    /// Building objects chosen by index.
    std::vector<const engine::Template*> buildingOBJ;
    /// The last point hit by the ray.
    engine::Vec3 pos{0};
    /// The object being placed, or none.
    engine::Ref<engine::GameObject> pendingOBJ;
    /// The place button, the placement controls, and the ordinary buttons hidden meanwhile.
    engine::Ref<engine::GameObject> placementBTN;
    engine::Ref<engine::GameObject> BuildCanva;
    engine::Ref<engine::GameObject> buttons;
    /// The last index handed to SelectOBJ; nothing reads it.
    int sel = 0;
    /// The pending object comes from the inventory, under this template key.
    bool invenitoryItem = false;
    std::string cachedItemKey;

    /// Starts placing the template registered under key.
    void Select(const std::string& key, bool isInventoryItem);
    /// Starts placing building object Index (4, 5 and 6 are the registry's vending machine,
    /// crate and bed).
    void SelectOBJ(int Index);
    /// Cancels placing: the pending object goes.
    void closeBuilding();

private:
    void turnOnUI();
    void turnOffUI();
};

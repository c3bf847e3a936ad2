#pragma once
/// Placement mode: an object follows the look ray, green where it can stand and red where it
/// cannot, until the player places it (it becomes solid, shop stock on a "Shop" surface, and a
/// record of the placed-object store) or cancels it (it goes).
///
/// One object is pending at a time; a new selection cancels the one before it.
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Template;
class Drawable;
class Collider;
}  // namespace engine
class ShopSimulator;

class BuildingManager : public engine::Component {
public:
    /// Goods placed on a surface tagged "Shop" become shop stock.
    bool ZT4_Int = true;
    /// A placed object that is not stock loses its rigid body instead of keeping a kinematic one.
    bool SupportVehiclePhysics = false;
    engine::Ref<ShopSimulator> shopSimulator;
    /// Building objects chosen by index.
    std::vector<const engine::Template*> buildingOBJ;
    /// The last point hit by the ray.
    engine::Vec3 pos{0};
    /// Surfaces the ray can hit.
    engine::LayerMask buildingMask = engine::kAllLayers;
    /// Origin and direction of the ray.
    engine::Ref<engine::GameObject> playerCameraTransform;
    /// The object being placed, or none.
    engine::Ref<engine::GameObject> pendingOBJ;
    /// Ray length in metres.
    int Range = 5;
    /// The pending object's own material, given back when it is placed.
    engine::MaterialPtr defaultmat;
    engine::MaterialPtr canPlacemat;
    engine::MaterialPtr cantPlacemat;
    /// Grid step in metres (positive while `gridOn`).
    float gridSize = 0.25f;
    /// Degrees per press of the rotate button.
    float rotateAmount = 45;
    bool gridOn = false;
    /// The place button, the placement controls, and the ordinary buttons hidden meanwhile.
    engine::Ref<engine::GameObject> placementBTN;
    engine::Ref<engine::GameObject> BuildCanva;
    engine::Ref<engine::GameObject> buttons;
    /// Made where an object is placed, or none.
    const engine::Template* vfxPrefab = nullptr;
    /// The ray stands on a surface that takes objects.
    bool canPlace = false;
    /// The pending object overlaps nothing.
    bool checkplacement = true;
    /// The last index handed to SelectOBJ; nothing reads it.
    int sel = 0;
    /// The pending object carries its own mesh renderer (else its first child's is used).
    bool mainObjHasMesh = false;
    /// The pending object comes from the inventory, under this template key.
    bool invenitoryItem = false;
    std::string cachedItemKey;
    /// The object hit by the ray, or none.
    engine::Ref<engine::GameObject> parentOBJ;
    /// The hidden box the pending object came out of, or none: placing removes it with its
    /// record, cancelling brings it back.
    engine::Ref<engine::GameObject> pendingSource;

    /// Starts placing the template registered under key (cancelling any pending object).
    void Select(const std::string& key, bool isInventoryItem);
    /// Starts placing building object Index (4, 5 and 6 are the registry's vending machine,
    /// crate and bed), cancelling any pending object.
    void SelectOBJ(int Index);
    /// Places the pending object when it can stand where it is; nothing when none is pending.
    void Place();
    /// Turns the pending object by `rotateAmount` about its own up axis; nothing when none is pending.
    void RotateObject();
    /// Cancels placing: the pending object goes and the carrying state is told.
    void closeBuilding();
    /// Whether the pending object may be placed now.
    bool placeable() const { return canPlace && checkplacement; }
    /// A coordinate snapped to the grid: up to the next line once more than a quarter step past one.
    float RoundToNearestGrid(float p) const;

private:
    void onFrame() override;
    void updateMaterials();
    void turnOnUI();
    void turnOffUI();
    void Effect();
    void EnableAllColliders(engine::GameObject& obj);
    void DisableAllColliders(engine::GameObject& obj);
    /// A new selection drops the pending one the way a cancel does.
    void cancelPending();
    void takePending(engine::GameObject& obj);
    /// Every renderer of the pending object with the materials it came with.
    struct Painted {
        engine::Ref<engine::Drawable> drawable;
        std::vector<engine::MaterialPtr> materials;
    };
    std::vector<Painted> painted_;
};

/// On a placeable template: reports any overlap of its box while the object is being placed.
class CheckObjPlacement : public engine::Component {
public:
    engine::Ref<engine::Component> boxCollider;
    engine::Ref<BuildingManager> buildingManager;
    /// No operation uses it.
    bool canPlace = false;

private:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    engine::Sequence settle();
};

/// On a placeable template: an object tagged "Item" touching it makes it unplaceable until the
/// next ray.
class Buildable_CollisionDetection : public engine::Component {
public:
    engine::Ref<BuildingManager> buildingManager;

private:
    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;
};

// Placing furniture over loose goods: the goods are tagged "Item", and the check the placeable
// templates carry turns the object being placed unplaceable while it touches them.
#include <gtest/gtest.h>

#include <memory>

#include "content/templates/goods/goods_catalogue.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/building/building_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/world/prefab_save_data.hpp"
#include "support/temp_folder.hpp"

namespace {

/// Runs before the placement mode each frame and notes whether anything since its last ray
/// (a trigger in the physics step) has said the pending object cannot stand.
class RefusalWatch : public engine::Component {
public:
    engine::Ref<BuildingManager> manager;
    int refusals = 0;

private:
    void onFrame() override {
        if (auto* m = manager.get(); m && m->pendingOBJ && !m->canPlace) ++refusals;
    }
};

struct FurnitureOverGoods : ::testing::Test {
    TempFolder folder;
    std::unique_ptr<engine::Runtime> rt;
    BuildingManager* building = nullptr;
    RefusalWatch* watch = nullptr;
    engine::GameObject* eye = nullptr;
    engine::GameObject* can = nullptr;

    FurnitureOverGoods() {
        rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{3, folder.path()});
        engine::Scene& s = rt->newEmptyScene("goods");
        rt->buildInto(s, [this](engine::Scene& scene) { build(scene); });
        step(0.2f);
    }
    ~FurnitureOverGoods() override {
        rt->shutdown(true);
        rt.reset();
    }

    void build(engine::Scene& s) {
        content::separateGoodsReach(engine::physics());
        auto& hubs = s.create("Hubs");
        auto& hub = hubs.add<Zt4Manager>();
        hub.order = -200;
        hubs.add<PrefabSaveDATA>().prefabItems = content::goodsRegistry();
        auto& floor = s.create("Floor");
        floor.tag = "Buildable";
        floor.add<engine::BoxCollider>().size = {40, 1, 40};
        floor.transform().setPosition({0, -0.5f, 0});
        eye = &s.create("Eye");
        aimAt({4, 0, 4});
        // Frames go in the order of adding: the watch looks before the placement mode's ray.
        watch = &s.create("Watch").add<RefusalWatch>();
        building = &s.create("Building").add<BuildingManager>();
        building->playerCameraTransform = eye->ref();
        hub.BuildingManager = engine::Ref<BuildingManager>(building);
        watch->manager = engine::Ref<BuildingManager>(building);
        const engine::Template* soda = nullptr;
        for (const auto& item : content::goodsRegistry())
            if (item.Prefab_ID == "Soda") soda = item.Prefab_GameObject;
        can = &s.instantiate(*soda, engine::Vec3(0, 0, 0));
    }
    void step(float seconds) {
        const double until = rt->time().time + seconds - 1e-6;
        do rt->frame(0.02f);
        while (rt->time().time < until);
    }
    void aimAt(engine::Vec3 p) {
        eye->transform().setPosition(p + engine::Vec3(0, 2, 0));
        eye->transform().setRotation(engine::euler(90, 0, 0));
    }
};

TEST_F(FurnitureOverGoods, TheBedTurnsUnplaceableOnlyWhileItTouchesLooseGoods) {
    EXPECT_EQ(can->tag, "Item");
    building->Select("Bed", false);
    ASSERT_NE(building->pendingOBJ.get(), nullptr);
    step(0.5f);
    EXPECT_EQ(watch->refusals, 0) << "clear floor";
    EXPECT_TRUE(building->placeable());

    // Beside the can, so that the ray still finds the floor while the bed covers the can.
    aimAt({0, 0, 0.5f});
    step(0.5f);
    EXPECT_GT(watch->refusals, 0) << "the bed over the can";

    aimAt({4, 0, 4});
    step(0.5f);
    EXPECT_TRUE(building->placeable()) << "moved off again";
}

}  // namespace

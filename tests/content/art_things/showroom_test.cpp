// The models through the game's own renderer, lit by a sun, for a person to look at: set
// KHANPURA_ART_PREVIEW to a folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/art/goods/goods_model.hpp"
#include "content/art/vehicles/vehicle_model.hpp"
#include "content/art/weapons/weapon_model.hpp"
#include "engine/render/render_fixture.hpp"
#include "engine/render/texture.hpp"

namespace {

// Fixture that puts generated models into the scene it inherits. Each test lays a ground, adds a
// sun, places its models, sets a camera and then takes one shot, so whatever should be in the
// picture has to be added before shot runs.
struct Showroom : test::RenderScene {
    // Builds a new texture and material on every call. Callers with several parts on one picture
    // should call it once and share the result, as vehicle does. The image must not be null.
    engine::MaterialPtr painted(const std::shared_ptr<const engine::Image>& img) {
        auto m = engine::makeMaterial(std::make_shared<engine::Texture>(*img));
        m->specular = 0.2f;
        return m;
    }
    // Takes just the position (the fourth column) and the rotation out of the matrix. Scale is not
    // carried over and would upset the quaternion, so pass a matrix made of turns and moves alone.
    void place(const engine::MeshPtr& mesh, const engine::MaterialPtr& mat, engine::Mat4 at) {
        auto& o = scene->create(mesh->name);
        o.transform().setPosition(engine::Vec3(at[3]));
        o.transform().setRotation(glm::quat_cast(engine::Mat3(at)));
        o.add<engine::MeshRenderer>(mesh, mat);
    }
    void vehicle(const content::art::VehicleModel& v, engine::Vec3 at, float yaw) {
        auto mat = painted(v.paint);
        // The turn is applied first and the move second, so the vehicle spins on its own origin;
        // the other order would swing it round the world's. Pivots multiply on the right of base
        // and so turn with the body: after half a turn a wheel 1 in front sits 1 behind.
        const engine::Mat4 base =
            glm::translate(engine::Mat4(1), at) * glm::mat4_cast(engine::angleAxis(yaw, engine::kUp));
        place(v.body, mat, base);
        for (const auto& w : v.wheels)
            place(w.part.mesh, mat, base * glm::translate(engine::Mat4(1), w.part.pivot));
        place(v.steering.mesh, mat, base * glm::translate(engine::Mat4(1), v.steering.pivot));
    }
};

// Four vehicles in one row at the same yaw, about 3 apart, so their sizes can be compared.
TEST_F(Showroom, FourVehiclesGoodsAndWeapons) {
    const char* dir = std::getenv("KHANPURA_ART_PREVIEW");
    if (!dir) GTEST_SKIP() << "set KHANPURA_ART_PREVIEW to a folder to get pictures";
    addMesh(engine::art::plane({40, 40}), engine::makeMaterial(engine::Color::hex(0x8a8378)), {0, 0, 0},
            "ground");
    addSun(glm::normalize(engine::Vec3(0.5f, -0.8f, 0.4f)));
    vehicle(content::art::motorbike(), {-4.5f, 0, 0}, 150);
    vehicle(content::art::hatchback(), {-1.5f, 0, 0}, 150);
    vehicle(content::art::rickshaw(), {1.5f, 0, 0}, 150);
    vehicle(content::art::fourByFour(), {4.8f, 0, 0}, 150);
    addCamera({0, 3.2f, -9.5f}, {0, 0.8f, 0});
    EXPECT_TRUE(shot(960, 540).savePng(std::string(dir) + "/showroom.png"));
}

// Vehicles at different depths and angles; the one at z = -3 stands closest to the camera at z =
// -13.
TEST_F(Showroom, Traffic) {
    const char* dir = std::getenv("KHANPURA_ART_PREVIEW");
    if (!dir) GTEST_SKIP() << "set KHANPURA_ART_PREVIEW to a folder to get pictures";
    addMesh(engine::art::plane({40, 40}), engine::makeMaterial(engine::Color::hex(0x8a8378)), {0, 0, 0},
            "ground");
    addSun(glm::normalize(engine::Vec3(0.5f, -0.8f, 0.4f)));
    vehicle(content::art::bus(), {-4.0f, 0, 2}, 200);
    vehicle(content::art::lorry(), {1.0f, 0, 2}, 200);
    vehicle(content::art::sedan(), {5.0f, 0, -1}, 160);
    vehicle(content::art::rickshawBlue(), {-1.0f, 0, -3}, 130);
    addCamera({0, 4, -13}, {0, 1, 0});
    EXPECT_TRUE(shot(960, 540).savePng(std::string(dir) + "/traffic.png"));
}

TEST_F(Showroom, Shelf) {
    const char* dir = std::getenv("KHANPURA_ART_PREVIEW");
    if (!dir) GTEST_SKIP() << "set KHANPURA_ART_PREVIEW to a folder to get pictures";
    addMesh(engine::art::plane({40, 40}), engine::makeMaterial(engine::Color::hex(0x8a8378)), {0, 0, 0},
            "ground");
    addSun(glm::normalize(engine::Vec3(0.5f, -0.8f, 0.6f)));
    // Left edge of the next item, not its centre. A first item 0.3 wide is centred at -1.05, and
    // the next one starts at -0.85, leaving a gap of 0.05.
    float x = -1.2f;
    for (auto kind : content::art::allGoodsKinds()) {
        const auto g = content::art::goodsModel(kind);
        // Tall goods are left out before x moves on, so they leave no hole in the row.
        if (g.size.y > 0.7f) continue;
        place(g.mesh, painted(g.paint),
              glm::translate(engine::Mat4(1), engine::Vec3(x + g.size.x * 0.5f, 0, 0)));
        x += g.size.x + 0.05f;
    }
    float wx = -0.6f;
    for (auto kind : content::art::allWeaponKinds()) {
        const auto w = content::art::weaponModel(kind);
        // Weapons are modelled along z; the quarter turn lays their length across the view, in a
        // row behind the goods.
        place(w.mesh, painted(w.paint),
              glm::translate(engine::Mat4(1), engine::Vec3(wx, 0.1f, -0.8f)) *
                  glm::mat4_cast(engine::angleAxis(90, engine::kUp)));
        wx += 0.2f;
    }
    addCamera({0.4f, 1.1f, 1.9f}, {0.4f, 0.1f, -0.2f});
    EXPECT_TRUE(shot(960, 540).savePng(std::string(dir) + "/shelf.png"));
}

}  // namespace

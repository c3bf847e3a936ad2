// Pictures of every model for a person to look at: set KHANPURA_ART_PREVIEW to a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/art/goods/goods_model.hpp"
#include "content/art/vehicles/vehicle_model.hpp"
#include "content/art/weapons/weapon_model.hpp"
#include "preview.hpp"

namespace {

// Null when the variable is unset, and the tests below then skip, so an ordinary run writes no
// pictures.
const char* previewDir() { return std::getenv("KHANPURA_ART_PREVIEW"); }

// Lists the parts to draw for one vehicle, either the single far mesh or the body with its wheels
// and steering. The items hold bare pointers taken from m, so m must stay alive until they are
// rendered.
std::vector<preview::Item> vehicleItems(const content::art::VehicleModel& m, bool far) {
    std::vector<preview::Item> items;
    const engine::Image* tex = m.paint.get();
    if (far) return {{m.far.get(), engine::Mat4(1), tex}};
    items.push_back({m.body.get(), engine::Mat4(1), tex});
    // Wheel meshes are modelled round their own hub, so without the pivot they would all pile up
    // at the vehicle's origin.
    for (const auto& w : m.wheels)
        items.push_back({w.part.mesh.get(), glm::translate(engine::Mat4(1), w.part.pivot), tex});
    items.push_back({m.steering.mesh.get(), glm::translate(engine::Mat4(1), m.steering.pivot), tex});
    return items;
}

// Writes one 1800 by 360 sheet per vehicle, five views of 360. The last two use the same angles,
// full model then far model, so a lost shape or colour in the far one shows by comparison.
TEST(Preview, Vehicles) {
    if (!previewDir()) GTEST_SKIP() << "set KHANPURA_ART_PREVIEW to a folder to get pictures";
    std::filesystem::create_directories(previewDir());
    for (auto kind : content::art::allVehicleKinds()) {
        const auto m = content::art::vehicleModel(kind);
        const auto items = vehicleItems(m, false);
        const auto sheet =
            preview::sheet({preview::render(items, 180, 8, 360), preview::render(items, -90, 8, 360),
                            preview::render(items, 0, 8, 360), preview::render(items, 145, 22, 360),
                            preview::render(vehicleItems(m, true), 145, 22, 360)});
        EXPECT_TRUE(preview::savePng(sheet, std::string(previewDir()) + "/" + m.name + ".png"));
    }
    const auto& paint = *content::art::rickshaw().paint;
    EXPECT_TRUE(preview::savePng(paint, std::string(previewDir()) + "/vehicle_atlas.png"));
}

// Gathers views in two lists and saves them after the loop, giving one strip per list. Both lists
// grow together, so a kind has the same column in each: the third starts at x = 320 in icons and
// in backs.
TEST(Preview, Goods) {
    if (!previewDir()) GTEST_SKIP() << "set KHANPURA_ART_PREVIEW to a folder to get pictures";
    std::filesystem::create_directories(previewDir());
    std::vector<engine::Image> icons, backs;
    for (auto kind : content::art::allGoodsKinds()) {
        const auto m = content::art::goodsModel(kind);
        const std::vector<preview::Item> items{{m.mesh.get(), engine::Mat4(1), m.paint.get()}};
        // Uses the angles stored with the model, while the back view turns half way round from
        // there at a fixed pitch of 20.
        icons.push_back(preview::render(items, m.iconYaw, m.iconPitch, 160));
        backs.push_back(preview::render(items, m.iconYaw + 180, 20, 160));
    }
    EXPECT_TRUE(preview::savePng(preview::sheet(icons), std::string(previewDir()) + "/goods_icons.png"));
    EXPECT_TRUE(preview::savePng(preview::sheet(backs), std::string(previewDir()) + "/goods_backs.png"));
    EXPECT_TRUE(preview::savePng(*content::art::goodsModel(content::art::GoodsKind::SodaCan).paint,
                                 std::string(previewDir()) + "/goods_atlas.png"));
}

// Fills two strips, and the small props join them after the weapons. Props are 160 high beside
// weapons at 220, so sheet leaves 60 white rows under them.
TEST(Preview, Weapons) {
    if (!previewDir()) GTEST_SKIP() << "set KHANPURA_ART_PREVIEW to a folder to get pictures";
    std::filesystem::create_directories(previewDir());
    std::vector<engine::Image> side, three;
    for (auto kind : content::art::allWeaponKinds()) {
        const auto w = content::art::weaponModel(kind);
        const std::vector<preview::Item> items{{w.mesh.get(), engine::Mat4(1), w.paint.get()}};
        side.push_back(preview::render(items, -90, 5, 220));
        three.push_back(preview::render(items, -130, 25, 220));
    }
    using content::art::AmmoKind;
    // The temporary list lives as long as the loop, which keeps the meshes and paints behind p's
    // pointers valid while they are drawn.
    for (const auto& p :
         {content::art::ammoBox(AmmoKind::PistolRounds), content::art::ammoBox(AmmoKind::RifleRounds),
          content::art::ammoBox(AmmoKind::Shells), content::art::shellCasing()})
        three.push_back(preview::render({{p.mesh.get(), engine::Mat4(1), p.paint.get()}}, 150, 30, 160));
    const auto flash = content::art::muzzleFlash(), hole = content::art::bulletHole();
    // The last field marks the item additive: its colour is added to the backdrop unlit, and its
    // faces show from both sides.
    side.push_back(
        preview::render({{flash.mesh.get(), engine::Mat4(1), flash.paint.get(), true}}, -120, 10, 160));
    side.push_back(preview::render({{hole.mesh.get(), engine::Mat4(1), hole.paint.get()}}, 180, 0, 160));
    EXPECT_TRUE(preview::savePng(preview::sheet(side), std::string(previewDir()) + "/weapons_side.png"));
    EXPECT_TRUE(preview::savePng(preview::sheet(three), std::string(previewDir()) + "/weapons_three.png"));
}

}  // namespace

#include <gtest/gtest.h>

#include "content/art/weapons/weapon_model.hpp"
#include "mesh_checks.hpp"

namespace {

using content::art::WeaponKind;
using engine::Vec3;

class Weapons : public ::testing::TestWithParam<WeaponKind> {};

TEST_P(Weapons, HeldAtTheGripWithHandsAndMuzzleOnTheModel) {
    const auto w = content::art::weaponModel(GetParam());
    artcheck::expectWellFormed(*w.mesh);
    EXPECT_LE(w.triangleCount(), 900u) << w.name;
    engine::Bounds b = artcheck::boundsOf(*w.mesh);
    // The grip is the origin, inside the model; the weapon points along +z.
    EXPECT_TRUE(b.contains(w.rightHand.position)) << w.name;
    EXPECT_GT(b.max.z, -b.min.z) << w.name;
    EXPECT_GT(b.size().z, b.size().x * 3) << w.name;
    // Every marker lies on (or just off) the model.
    const Vec3 pad(0.03f);
    engine::Bounds near{b.min - pad, b.max + pad};
    for (const auto* p : {&w.leftHand, &w.muzzle, &w.strike})
        EXPECT_TRUE(near.contains(p->position)) << p->name;
    if (w.twoHanded) {
        // The support hand reaches forward along the fore-end: a two-bone chain needs the gap.
        EXPECT_GT(w.leftHand.position.z, 0.25f) << w.name;
    }
    if (!w.melee) {
        EXPECT_NEAR(w.muzzle.position.z, b.max.z, 0.02f) << w.name;  // at the end of the barrel
        EXPECT_GT(engine::rightOf(w.ejection.rotation).z, -1.01f);   // a real rotation
        EXPECT_NEAR(std::fabs(engine::forwardOf(w.ejection.rotation).x), 1.0f, 1e-4f)
            << "cases leave sideways";
    } else {
        EXPECT_GT(w.strike.position.z, 0.3f) << "the head strikes, not the handle";
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, Weapons, ::testing::ValuesIn(content::art::allWeaponKinds()));

TEST(WeaponProps, PropsAreWellFormedAndSmall) {
    using content::art::AmmoKind;
    for (const auto& p :
         {content::art::ammoBox(AmmoKind::PistolRounds), content::art::ammoBox(AmmoKind::RifleRounds),
          content::art::ammoBox(AmmoKind::Shells), content::art::shellCasing()}) {
        artcheck::expectWellFormed(*p.mesh);
        const engine::Bounds b = artcheck::boundsOf(*p.mesh);
        EXPECT_NEAR(b.min.y, 0, 1e-4f) << p.name;
        EXPECT_LT(b.size().x, 0.3f) << p.name;
        EXPECT_LE(p.mesh->triangleCount(), 120u) << p.name;
    }
    const auto casing = content::art::shellCasing();
    EXPECT_NEAR(artcheck::boundsOf(*casing.mesh).size().x, 0.019f, 0.002f);  // lying along x
}

TEST(WeaponProps, FlashAndHoleCarryTheirOwnSeeThroughPictures) {
    const auto flash = content::art::muzzleFlash(), hole = content::art::bulletHole();
    artcheck::expectWellFormed(*flash.mesh);
    artcheck::expectWellFormed(*hole.mesh);
    EXPECT_TRUE(flash.additive);
    EXPECT_TRUE(hole.decal);
    EXPECT_NEAR(artcheck::boundsOf(*flash.mesh).min.z, 0, 1e-5f);  // starts at the muzzle
    const engine::Bounds hb = artcheck::boundsOf(*hole.mesh);
    EXPECT_NEAR(hb.size().x, 0.06f, 1e-4f);
    EXPECT_GT(hb.min.z, 0);  // sits a hair off the wall, never inside it
    // Opaque in the middle, clear at the corners, for both.
    for (const auto* img : {flash.paint.get(), hole.paint.get()}) {
        const auto alpha = [&](int x, int y) {
            return img->pixels[(static_cast<std::size_t>(y) * img->width + x) * 4 + 3];
        };
        EXPECT_GT(alpha(img->width / 2, img->height / 2), 200);
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(img->width - 1, img->height - 1), 0);
    }
}

}  // namespace

/*
 * Tests how people get their clothes: the generic weighted Wardrobe, the rules personWardrobe()
 * adds to it, and the maker that dresses a GameObject. A draw gives a Look of named choices,
 * lookFrom turns it into a PersonLook, and dressPerson applies that to the bones and models. The
 * wardrobe tests use fixed seeds, so their statistical checks see the same draws on each run. The
 * maker test seeds a whole Runtime instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/art/person/person.hpp"
#include "content/art/person/person_clips.hpp"
#include "content/art/person/person_wardrobe.hpp"
#include "engine/anim/animator.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "support/log_capture.hpp"

using namespace engine;
using namespace content;
using facilities::Look;
using facilities::Wardrobe;

TEST(Wardrobe, DrawsHonourOddsAndConditions) {
    Wardrobe w;
    // Weights are relative: 3 against 1 makes three draws in four a cat, the 0.75 expected below.
    // A conditional option counts only when all its conditions hold, so a cat is left with the
    // crown and a dog with the bone.
    w.slot("kind", {{"cat", 3, {}}, {"dog", 1, {}}})
        .slot("hat", {{"crown", 1, {{"kind", "cat"}}}, {"bone", 1, {{"kind", "dog"}}}, {"never", 0, {}}})
        .slot("tail", {{"long", 1, {{"kind", "dog"}, {"hat", "crown"}}}})
        .range("size", 2, 4);
    Random r(3);
    int cats = 0;
    for (int i = 0; i < 4000; ++i) {
        const Look l = w.draw(r);
        cats += l.is("kind", "cat") ? 1 : 0;
        EXPECT_EQ(l.is("hat", "crown"), l.is("kind", "cat"));
        EXPECT_FALSE(l.is("hat", "never"));
        // A long tail needs a dog wearing the crown, but the crown needs a cat. With no option
        // left the slot stays empty.
        EXPECT_TRUE(l.choice("tail").empty());  // its two conditions never meet
        EXPECT_GE(l.value("size"), 2.0f);
        EXPECT_LE(l.value("size"), 4.0f);
        EXPECT_TRUE(w.allows(l));
    }
    // Over 4000 draws the share has a standard deviation near 0.007, so 0.03 leaves more than four
    // deviations.
    EXPECT_NEAR(cats / 4000.0f, 0.75f, 0.03f);
    Look bad;
    bad.set("kind", "dog").set("hat", "crown");
    EXPECT_FALSE(w.allows(bad));
    bad.set("hat", "never");
    EXPECT_FALSE(w.allows(bad));
    Look tooBig;
    tooBig.set("kind", "cat").set("size", 9.0f);
    EXPECT_FALSE(w.allows(tooBig));
}

TEST(Wardrobe, TheSameSeedDressesTheSameCrowd) {
    auto w = personWardrobe();
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const std::string ka = w->draw(a).key();
        EXPECT_EQ(ka, w->draw(b).key());
        // Once a difference is found, the short circuit stops drawing from c; one differing key is
        // enough.
        differs = differs || ka != w->draw(c).key();
    }
    EXPECT_TRUE(differs);
}

TEST(PersonWardrobe, LooksAreThoseOfTheTown) {
    auto w = personWardrobe();
    Random r(9);
    std::set<Dress> seen;
    for (int i = 0; i < 3000; ++i) {
        const Look l = w->draw(r);
        ASSERT_TRUE(w->allows(l)) << l.key();
        const PersonLook p = lookFrom(l);
        seen.insert(p.dress);
        const bool woman = p.body == BodyKind::Woman;
        const bool womensDress = p.dress == Dress::Sari || p.dress == Dress::SalwarKameez;
        EXPECT_EQ(woman, womensDress) << l.key();
        EXPECT_NE(p.dress, Dress::PoliceUniform) << "the uniform is handed out, never drawn";
        if (woman) {
            EXPECT_EQ(p.facialHair, FacialHair::None);
            EXPECT_TRUE(p.hair == HairStyle::Bun || p.hair == HairStyle::Braid || p.hair == HairStyle::Loose);
            EXPECT_GE(p.height, 1.45f);
            EXPECT_LE(p.height, 1.65f);
        } else {
            EXPECT_GE(p.height, 1.56f);
            EXPECT_LE(p.height, 1.80f);
        }
        // Balding or grey hair implies old age, but not the reverse: an old person may have dark
        // hair.
        const bool aged = p.hair == HairStyle::Balding || l.is("hairColor", "grey");
        EXPECT_TRUE(!aged || l.is("age", "old")) << l.key();
        EXPECT_TRUE(p.headwear != Headwear::Veil || p.dress == Dress::Sari) << l.key();
        EXPECT_TRUE(p.headwear != Headwear::Cap || p.dress == Dress::Panjabi || p.dress == Dress::Lungi)
            << l.key();
    }
    EXPECT_EQ(seen.size(), 5u);
    // A maker for one kind only ever draws that kind.
    auto women = personWardrobe(BodyKind::Woman);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(lookFrom(women->draw(r)).body, BodyKind::Woman);
}

TEST(PersonAppearance, MakerDressesTheCharacterFromTheEnginesChance) {
    LogCapture log;
    // Each call builds its own Runtime, so two calls have only the seed in common. The key of the
    // first look is what the calls are compared by.
    auto dressed = [](std::uint64_t seed) {
        RuntimeConfig config;
        config.seed = seed;
        Runtime rt(config);
        Scene& scene = rt.newEmptyScene("street");
        GameObject& root = scene.create("Pedestrian");
        Animator& animator = root.add<Animator>();
        animator.setController(personController());
        auto& maker = addPersonAppearance(root, BodyKind::Man);
        int prepared = 0;
        maker.preparer = [&](GameObject&) { ++prepared; };
        maker.prepare();
        const Look first = maker.randomize();
        maker.randomize();
        // The count covers prepare() and both randomize() calls, so drawing again must not prepare
        // again.
        EXPECT_EQ(prepared, 1);
        EXPECT_EQ(lookFrom(maker.look()).body, BodyKind::Man);

        // Bones, both models following them, and the switch between the models.
        auto* body = root.transform().find("Body");
        auto* far = root.transform().find("Body Far");
        EXPECT_TRUE(root.transform().find("Armature/Hips/Spine/Chest/Neck/Head"));
        for (auto* t : {body, far}) {
            EXPECT_TRUE(t);
            // EXPECT_TRUE records a missing model but does not stop the test, so this keeps a null
            // pointer from being used.
            if (!t) continue;
            auto* r = t->gameObject().get<SkinnedMeshRenderer>();
            EXPECT_EQ(r->bones.size(), static_cast<std::size_t>(kHumanBoneCount));
            EXPECT_EQ(r->bindPoses.size(), r->bones.size());
            for (auto& b : r->bones) EXPECT_FALSE(b.empty());
            EXPECT_GT(r->mesh->triangleCount(), 0u);
        }
        EXPECT_EQ(root.get<LodGroup>()->levels.size(), 2u);

        // Re-dressed in a taller body, the bones are re-measured and the animator follows.
        PersonLook tall = lookFrom(maker.look());
        tall.height = 1.85f;
        const float before = animator.hipsHeight();
        dressPerson(root, tall);
        // dressPerson was called directly, so maker.look() still holds the height from before.
        // Hips scale with height: from 1.65 m to 1.85 m the ratio is about 1.12.
        EXPECT_NEAR(animator.hipsHeight() / before, 1.85f / lookFrom(maker.look()).height, 1e-3f);
        // A second child here would mean that dressing again had added a skeleton beside the old
        // one.
        EXPECT_EQ(root.transform().find("Armature")->childCount(), 1);
        return first.key();
    };
    EXPECT_EQ(dressed(5), dressed(5));
    EXPECT_NE(dressed(5), dressed(6));
    EXPECT_TRUE(log.errors.empty());
}

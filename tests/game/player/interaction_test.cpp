// The interaction ray and the small usable things: what a press reaches, and what each does.
#include "engine/audio/audio_source.hpp"
#include "engine/audio/synth.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/player/interaction/highlight.hpp"
#include "game/player/interaction/light_toggle.hpp"
#include "game/player/interaction/vehicle_back_door.hpp"
#include "game/player/interaction/zt4_default_event.hpp"
#include "game/player/interaction/zt4_interacter.hpp"
#include "game/player/player_fixture.hpp"

namespace {

using engine::Key;
using engine::Vec3;

/// A usable thing that counts its uses.
struct Used : engine::Component, ZT4_IInteractable {
    int uses = 0;
    void Interact() override { ++uses; }
};

// The base fixture has already made the runtime and an empty scene, so this one adds the sound
// hub, a floor, a walker at the origin and the ray. The walker is not turned, so its front is +z
// and the z of a test object is its distance from the eye.
struct Interaction : PlayerWorld {
    ZT4_Interacter* ray = nullptr;

    Interaction() {
        engine::GameObject& hub = scene->create("Hub");
        hub.add<engine::AudioSource>();
        auto& sound = hub.add<SoundManager>();
        // The tone itself does not matter. The clip's name does, because the fixture records the
        // names of played clips and the tests compare them with "interact" and "switch".
        auto clip = [](const char* name) {
            return engine::synth::toClip(name,
                                         engine::synth::tone({engine::synth::Wave::Sine, 880, 0, 0.05f}));
        };
        sound.interactSFX = clip("interact");
        sound.lightSwitchSFX = clip("switch");
        hub.add<Zt4Manager>().soundManager = &sound;

        ground();
        auto& w = walker();
        // The eye is a child of the walker, 1.2 above its feet. The test objects are centred at
        // the same height, so a level ray from here meets them squarely.
        engine::GameObject& eye = scene->create("Interactor Source", &w.transform());
        eye.transform().setLocalPosition({0, 1.2f, 0});
        ray = &w.gameObject().add<ZT4_Interacter>();
        ray->InteractorSource = &eye;
        // The distances in the tests are chosen around this range. A box centred at z = 1.5 and
        // 0.2 deep has its near face at 1.4, within reach, while one centred at 2.5 starts at 2.4
        // and is out of reach.
        ray->InteractRange = 2;
        ray->layermask = engine::kAllLayers;
        frames(1);
    }
    /// A box at a distance in front of the player's chest, with a counting usable part.
    Used& thing(const char* name, float z, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = scene->create(name, parent ? &parent->transform() : nullptr);
        // The position is set after the parent is given and is in world space, so z stays the
        // distance from the walker even for a child object.
        o.transform().setPosition({0, 1.2f, z});
        o.add<engine::BoxCollider>().size = {0.6f, 0.6f, 0.2f};
        return o.add<Used>();
    }
    // Runs one frame with the key down and one with it up, so two calls with the same key are two
    // separate presses and not one long hold.
    void press(Key k) {
        in->pressKey(k);
        frames(1);
        in->releaseKey(k);
        frames(1);
    }
};

TEST_F(Interaction, EveryWayOfPressingUsesTheThingInFront) {
    Used& a = thing("Crate", 1.5f);
    frames(1);
    press(Key::E);
    press(Key::F);
    // The button path is a plain call that acts at once, without a frame in between. Together with
    // the two keys it brings the count to 3.
    ray->InterectBTN();
    EXPECT_EQ(a.uses, 3);
    EXPECT_EQ(ray->target(), &a);
}

TEST_F(Interaction, OnlyTheFirstHitCountsAndNothingPastTheRange) {
    Used& behind = thing("Behind", 1.6f);
    engine::GameObject& wall = scene->create("Wall");
    // The wall is 0.1 deep and centred at z = 1, so its face at 0.95 comes before the box behind
    // it, whose face is at 1.5. It carries no usable part, so the ray ends there with no target.
    wall.transform().setPosition({0, 1.2f, 1.0f});
    wall.add<engine::BoxCollider>().size = {2, 2, 0.1f};
    Used& far = thing("Far", 2.5f);
    far.transform().setPosition({2, 1.2f, 0});  // out to the side, and far
    frames(1);
    ray->InterectBTN();
    EXPECT_EQ(behind.uses, 0);
    EXPECT_EQ(ray->target(), nullptr);
    scene->destroy(wall);
    // A frame runs after each change to the scene and before the next cast, so that physics has
    // stepped with the new layout.
    frames(1);
    ray->InterectBTN();
    EXPECT_EQ(behind.uses, 1);
    // The same box is moved so that its near face is at 2.4. The range of 2 no longer reaches it
    // and the count has to stay at 1.
    behind.transform().setPosition({0, 1.2f, 2.5f});
    frames(1);
    ray->InterectBTN();
    EXPECT_EQ(behind.uses, 1);
}

TEST_F(Interaction, AUsablePartOnAParentOfTheHitIsNotFound) {
    engine::GameObject& counter = scene->create("Shop Counter");
    // The usable part and the collider are on different objects: the part on the parent, the box
    // on the child. The ray hits the child, and the search for a usable part does not climb from
    // there.
    auto& onParent = counter.add<Used>();
    engine::GameObject& top = scene->create("Counter Top", &counter.transform());
    top.transform().setPosition({0, 1.2f, 1.2f});
    // The box is 0.4 deep and centred at z = 1.2, so its face at 1.0 is well within range. A count
    // of 0 therefore comes from the search and not from a miss.
    top.add<engine::BoxCollider>().size = {1, 0.5f, 0.4f};
    frames(1);
    ray->InterectBTN();
    EXPECT_EQ(onParent.uses, 0);
}

TEST_F(Interaction, ASwitchedOffUsablePartIsSkipped) {
    // A display copy on the shop counter: its usable part is off while it stands on show.
    Used& display = thing("Display Copy", 1.2f);
    // The collider stays on, so the ray still hits the object. What is skipped is the disabled
    // part, which is why the target is null as well.
    display.setEnabled(false);
    frames(1);
    ray->InterectBTN();
    press(Key::E);
    EXPECT_EQ(display.uses, 0);
    EXPECT_EQ(ray->target(), nullptr);
    // With a second part on the object that is on, that one is used.
    auto& second = display.gameObject().add<Used>();
    // No frame has run since the second part was added, so the search looks at the object's parts
    // at the time of the call. It passes over the disabled first part and goes on to the next.
    ray->InterectBTN();
    EXPECT_EQ(display.uses, 0);
    EXPECT_EQ(second.uses, 1);
}

TEST_F(Interaction, WhileTheRayIsSwitchedOffOnlyTheButtonWorks) {
    Used& a = thing("Crate", 1.5f);
    // Switching the component off stops it from reading keys in its frame update. A direct call to
    // InterectBTN does not pass through that update and still casts the ray.
    ray->setEnabled(false);
    frames(1);
    press(Key::E);
    press(Key::F);
    EXPECT_EQ(a.uses, 0);
    ray->InterectBTN();
    EXPECT_EQ(a.uses, 1);
    ray->setEnabled(true);
    press(Key::E);
    EXPECT_EQ(a.uses, 2);
}

TEST_F(Interaction, AGenericUsableThingFiresItsEventThenPlaysTheInteractSound) {
    engine::GameObject& o = scene->create("Bell");
    o.transform().setPosition({0, 1.2f, 1.5f});
    o.add<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    auto& bell = o.add<ZT4DefaultEvent>();
    std::vector<std::string> order;
    // The number of clips played so far is written into the entry when the event fires. "first:0"
    // therefore proves that no sound had started by then, which a check after the press could not
    // tell.
    bell.OnEvent.subscribe([&] { order.push_back("first:" + std::to_string(played.size())); });
    bell.OnEvent.subscribe([&] { order.push_back("second"); });
    frames(1);
    press(Key::F);
    EXPECT_EQ(order, (std::vector<std::string>{"first:0", "second"}));
    EXPECT_EQ(played, std::vector<std::string>{"interact"});
}

TEST_F(Interaction, ALightSwitchedTwiceIsAsItWasWithTwoClicks) {
    engine::GameObject& lamp = scene->create("Lamp Light");
    auto& sw = scene->create("Switch").add<LightToggle>();
    sw._Light = &lamp;
    // The switch is called directly, without the ray or a frame, so the lamp's state and the click
    // must both be there when the call returns.
    sw.Toggle();
    EXPECT_FALSE(lamp.activeSelf());
    sw.Toggle();
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_EQ(played, (std::vector<std::string>{"switch", "switch"}));
}

TEST_F(Interaction, AHighlightGlowsOnItsOwnMaterialsAndKeepsItsColourWhenOff) {
    auto shared = engine::makeMaterial(engine::Color(0.5f, 0.5f, 0.5f));
    auto& lit = scene->create("Sign").add<engine::MeshRenderer>();
    // Both slots share one material, which a neighbour also uses. This shows whether glowing
    // changes the shared material or copies that belong to this renderer.
    lit.materials = {shared, shared};
    auto& other = scene->create("Neighbour").add<engine::MeshRenderer>();
    other.setMaterial(shared);
    // The renderers are set before the component wakes, as a scene builder sets them.
    Highlight* h = nullptr;
    rt.buildInto(*scene, [&](engine::Scene&) {
        h = &lit.gameObject().add<Highlight>();
        h->renderers = {&lit};
        h->color = engine::Color(1, 0.6f, 0.1f);
    });
    // There is one entry for each material slot, so two slots with the same shared material still
    // give two entries.
    ASSERT_EQ(h->materials.size(), 2u);
    h->ToggleHighlight(true);
    for (auto& m : lit.materials) {
        EXPECT_TRUE(m->hasKeyword(engine::Keyword::Emission));
        EXPECT_EQ(m->emission, engine::Color(1, 0.6f, 0.1f));
    }
    EXPECT_FALSE(shared->hasKeyword(engine::Keyword::Emission));
    EXPECT_FALSE(other.material()->hasKeyword(engine::Keyword::Emission));
    h->ToggleHighlight(false);
    EXPECT_FALSE(lit.material()->hasKeyword(engine::Keyword::Emission));
    // Switching off clears the emission keyword and leaves the emission colour in place. Code that
    // asks whether the sign glows has to look at the keyword, not the colour.
    EXPECT_EQ(lit.material()->emission, engine::Color(1, 0.6f, 0.1f));
    // The new colour is set while the glow is off and is taken up at the next
    // ToggleHighlight(true).
    h->color = engine::Color(0, 1, 0);
    h->ToggleHighlight(true);
    EXPECT_EQ(lit.material()->emission, engine::Color(0, 1, 0));
}

TEST_F(Interaction, InRepeatModeTheGlowStaysOn) {
    auto& lit = scene->create("Sign").add<engine::MeshRenderer>();
    lit.setMaterial(engine::makeMaterial(engine::Color(1, 1, 1)));
    rt.buildInto(*scene, [&](engine::Scene&) {
        auto& h = lit.gameObject().add<Highlight>();
        h.renderers = {&lit};
        h.RepatMode = true;
        h.repeatTimer = 0.5f;
    });
    // Forty frames of 1/30 s are about 1.33 s, more than two periods of the 0.5 s timer. The
    // keyword is checked after each frame, so even one dark frame would fail.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        EXPECT_TRUE(lit.material()->hasKeyword(engine::Keyword::Emission)) << "frame " << i;
    }
}

TEST_F(Interaction, ATailGateOpensToItsTurnAndShutsBackToNone) {
    engine::GameObject& hinge = scene->create("Tail Gate");
    auto& gate = hinge.add<VehicleBackDoor>();
    gate._openRotaion = {-75, 0, 0};
    gate.ToggleTail();
    EXPECT_TRUE(gate.isOpened);
    // No frame runs between the call and this check, so the gate takes its full turn within
    // ToggleTail and does not swing there over time.
    EXPECT_NEAR(engine::angleBetween(hinge.transform().localRotation(), engine::euler(-75, 0, 0)), 0, 1e-3f);
    gate.ToggleTail();
    EXPECT_FALSE(gate.isOpened);
    EXPECT_NEAR(engine::angleBetween(hinge.transform().localRotation(), engine::identity()), 0, 1e-3f);
    // Closing a gate that is already shut leaves it shut, so this call sets a state where
    // ToggleTail flips it.
    gate.closeTailGate();
    EXPECT_FALSE(gate.isOpened);
}

}  // namespace

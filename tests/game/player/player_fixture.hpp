/*
 * Steps a whole runtime by hand for the player tests: nothing advances until frames() or seconds()
 * is called, so a test changes the input or the scene, steps, and then reads the result. Pointer
 * events from the input system are handed on to the interface, and the names of clips that the
 * audio system reports collect in one list. The builders add their objects to the single scene
 * made in the constructor and return references into it. An error logged during a test fails it at
 * tear-down.
 */
#pragma once
// A runtime with input, physics, animation, silent sound and the interface, wired as the host
// wires them, and builders for a walker on flat ground.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/player/input/player_input.hpp"
#include "game/player/input/trailkit_inputs.hpp"
#include "game/player/walker/third_person_controller.hpp"
#include "game/support/game_fixture.hpp"

struct PlayerWorld : GameFixture {
    // A fixed step makes runs repeatable, and tests use it to work out per-frame gravity, look
    // scaling and timing tolerances.
    static constexpr float kFrame = 1.0f / 30.0f;

    engine::Input* in = nullptr;
    engine::ui::UiSystem* ui = nullptr;
    engine::AudioSystem* audio = nullptr;
    engine::Scene* scene = nullptr;
    /// Names of the clips played so far.
    std::vector<std::string> played;

    PlayerWorld() {
        in = &rt.addSystem(std::make_unique<engine::Input>());
        rt.addSystem(std::make_unique<engine::Physics>());
        rt.addSystem(std::make_unique<engine::AnimationSystem>());
        // The silent output still reports the clips that are played, and that report is what fills
        // the list of names below.
        audio = &rt.addSystem(
            std::make_unique<engine::AudioSystem>(engine::AudioOptions{engine::AudioOutput::Silent}));
        ui = &rt.addSystem(std::make_unique<engine::ui::UiSystem>());
        // The interface, the input and the camera get the same size, so that one pointer position
        // means the same place to all three.
        ui->setScreenSize({1280, 720});
        in->setScreenSize({1280, 720});
        engine::Camera::setScreenSize({1280, 720});
        // This link is what lets a finger or the mouse reach the on-screen controls. A cancelled
        // pointer is passed on by its id alone, since it has no place where it was let go.
        in->pointer.subscribe([this](const engine::PointerEvent& e) {
            switch (e.phase) {
                case engine::PointerPhase::Down:
                    ui->pointerDown(e.pointerId, e.position);
                    break;
                case engine::PointerPhase::Move:
                    ui->pointerMove(e.pointerId, e.position);
                    break;
                case engine::PointerPhase::Up:
                    ui->pointerUp(e.pointerId, e.position);
                    break;
                case engine::PointerPhase::Cancel:
                    ui->pointerCancel(e.pointerId);
                    break;
            }
        });
        audio->played.subscribe([this](const engine::AudioClip& c) { played.push_back(c.name()); });
        scene = &rt.newEmptyScene("yard");
    }
    void TearDown() override {
        // A logged error fails the test even when its own checks have passed.
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    // Time is rounded to the nearest whole frame: seconds(1) runs 30 frames and seconds(0.1f) runs
    // 3. Less than half a frame runs none.
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    /// A wide solid floor whose top is at y = 0.
    engine::GameObject& ground(float y = 0, engine::Vec3 size = {200, 1, 200},
                               engine::Vec3 at = engine::Vec3(0)) {
        engine::GameObject& g = scene->create("Ground");
        // The box is placed by its centre, so it is lowered by half its height. With y = 0 and a
        // height of 1 the centre is at -0.5 and the top at 0.
        g.transform().setPosition(at + engine::Vec3(0, y - size.y * 0.5f, 0));
        g.add<engine::BoxCollider>().size = size;
        return g;
    }

    /// The main camera, looking along +z unless turned.
    engine::GameObject& camera(float yaw = 0) {
        engine::GameObject& c = scene->create("Main Camera");
        c.tag = "MainCamera";
        // The yaw is in degrees, and 90 makes the camera look along +x.
        c.transform().setPositionAndRotation({0, 2, -4}, engine::euler(0, yaw, 0));
        c.add<engine::Camera>();
        return c;
    }

    /// An animator with the walker's parameters and nothing to play.
    static engine::ControllerPtr walkerParameters() {
        auto c = std::make_shared<engine::AnimatorController>("walker");
        c->addFloat("Speed")
            .addFloat("MotionSpeed", 1)
            .addBool("Grounded", true)
            .addBool("Jump")
            .addBool("FreeFall");
        return c;
    }

    /// A walker standing at a point, built as the player template builds it (mover, input record,
    /// player input, walker, and optionally an animator).
    ThirdPersonController& walker(engine::Vec3 at = engine::Vec3(0), bool withAnimator = true) {
        engine::GameObject* made = nullptr;
        // The player is put together inside the callback so that its settings are in place before
        // its components wake. The pointer carries the new object out of the callback.
        rt.buildInto(*scene, [&](engine::Scene& s) {
            engine::GameObject& p = s.create("Player");
            p.tag = "Player";
            p.transform().setPosition(at);
            auto& mover = p.add<engine::CharacterMover>();
            mover.radius = 0.3f;
            mover.height = 1.7f;
            // The centre is at half the height of 1.7, which puts the bottom of the mover at the
            // object's origin. A walker placed at y = 0 thus stands on the default ground.
            mover.center = {0, 0.85f, 0};
            if (withAnimator) p.add<engine::Animator>().setController(walkerParameters());
            p.add<PlayerInput>();
            p.add<TrailkitInputs>().cursorLocked = false;
            auto& w = p.add<ThirdPersonController>();
            w.GroundLayers = engine::kAllLayers;
            made = &p;
        });
        return *made->get<ThirdPersonController>();
    }
    // The object must carry a TrailkitInputs, as those made by walker() do, because the result of
    // the lookup is dereferenced unchecked.
    static TrailkitInputs& inputs(ThirdPersonController& w) { return *w.gameObject().get<TrailkitInputs>(); }
};

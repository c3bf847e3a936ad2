/*
 * Sets up a walker with a rigid body, a free-look camera round it and a clear pad over the whole
 * screen for turning that camera. Touches go from the pad's TouchField through Cinetouch to the
 * VirtualCamera, while the walker is given the main camera as its playerCamera. A readout polls
 * the walker and its body each frame.
 */
#include <fmt/format.h>

#include "content/templates/walkers/walker_templates.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/player/walker/touch_field.hpp"
#include "game/player/walkers/cinetouch.hpp"
#include "game/player/walkers/tpp_controller.hpp"
#include "yards/walkers/walker_yard_kit.hpp"
#include "yards/walkers/walker_yards.hpp"

namespace yards {

using namespace engine;

namespace {

std::string blowName(const TPP_Controller& w) {
    // canAttack is tested first, so a kicking or punching flag that is still set counts for
    // nothing once the walker is ready. A blow with neither flag set reads as striking.
    if (w.canAttack) return "ready";
    if (w.kicking) return "kicking";
    return w.rightPunching ? "punching" : "striking";
}

}  // namespace

void buildRigidWalkerYard(Scene& s) {
    walkerCourtyard(s);
    GameObject& player = s.instantiate(content::rigidWalkerTemplate());
    GameObject& eye = walkerEye(s, {0, 2.5f, -5});
    // The template must carry a TPP_Controller, since the reference is taken straight from the
    // lookup.
    auto& walker = *player.get<TPP_Controller>();
    walker.playerCamera = &eye;

    // The free-look camera orbits the walker; only the look pad turns it.
    GameObject& rig = s.create("Free Look Camera");
    auto& look = rig.add<VirtualCamera>();
    look.follow = &player;
    look.body = FollowMode::FreeLook;
    look.aim = AimMode::LookAt;
    look.lookAtOffset = {0, 1.3f, 0};
    look.readInput = false;
    look.middleRing = {2.0f, 4.8f};
    look.topRing = {4.2f, 3.0f};
    look.bottomRing = {0.6f, 3.2f};

    GameObject& canvas = walkerCanvas(s);
    GameObject& pad = ui::makeElement(canvas, "Look Pad");
    ui::rectOf(pad).stretch();
    pad.add<ui::ImageView>().color = Color(1, 1, 1, 0);
    auto& field = pad.add<TouchField>();
    auto& turn = s.create("Look Turner").add<Cinetouch>();
    turn.cineCam = &look;
    turn.touchField = &field;
    turn.SenstivityX = 0.035f;
    turn.SenstivityY = 0.02f;

    Ref<TPP_Controller> w = &walker;
    Ref<Rigidbody> body = player.get<Rigidbody>();
    walkerReadout(canvas, "Rigid-body walker", [w, body]() -> std::string {
        TPP_Controller* c = w.get();
        Rigidbody* b = body.get();
        if (!c || !b) return "gone";
        // Only speed over the ground is shown: falling at 4 while moving 3 across reads 3.0, not
        // 5.0.
        const Vec3 v = b->velocity();
        return fmt::format("{}, facing {}, {}\n{:.1f} m/s", c->IsGrounded() ? "on the ground" : "in the air",
                           compass(c->transform().forward()), blowName(*c), glm::length(Vec3(v.x, 0, v.z)));
    });
}

}  // namespace yards

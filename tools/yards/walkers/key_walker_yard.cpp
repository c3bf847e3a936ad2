#include <fmt/format.h>

#include "content/templates/walkers/walker_templates.hpp"
#include "engine/anim/animator.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/player/walkers/mobile_camera_controller.hpp"
#include "yards/walkers/walker_yard_kit.hpp"
#include "yards/walkers/walker_yards.hpp"

namespace yards {

using namespace engine;

namespace {

/// The person's walk follows the mover: nothing in the plain walker drives its animator.
class GaitFromMover : public Component {
    void onFrame() override {
        auto* mover = get<CharacterMover>();
        auto* a = get<Animator>();
        if (!mover || !a) return;
        const Vec3 v = mover->velocity();
        a->setFloat("Speed", glm::length(Vec3(v.x, 0, v.z)));
        a->setFloat("MotionSpeed", 1);
        a->setBool("Grounded", mover->isGrounded());
    }
};

/// Takes the finger that lands on it, so a swipe over the yard is the camera's and nothing else's.
class TouchSheet : public Component, public ui::PointerDownHandler {
public:
    void onPointerDown(ui::PointerEvent&) override {}
};

}  // namespace

void buildKeyWalkerYard(Scene& s) {
    walkerCourtyard(s);
    GameObject& player = s.instantiate(content::keyWalkerTemplate());
    player.add<GaitFromMover>();
    GameObject& eye = walkerEye(s, {0, 5, -10});
    auto& cam = eye.add<MobileCameraController>();
    cam.target = &player;

    // Swipes are read from the screen itself; this clear sheet gives a finger somewhere to land.
    GameObject& canvas = walkerCanvas(s);
    GameObject& sheet = ui::makeElement(canvas, "Swipe Area");
    ui::rectOf(sheet).stretch();
    sheet.add<ui::ImageView>().color = Color(1, 1, 1, 0);
    sheet.add<TouchSheet>();

    Ref<MobileCameraController> c = &cam;
    Ref<GameObject> p = &player;
    walkerReadout(canvas, "Keyboard walker", [c, p]() -> std::string {
        auto* m = c.get();
        auto* who = p.get();
        if (!m || !who) return "gone";
        return fmt::format("facing {}\ncamera {:.1f} m back, {:.1f} m up",
                           compass(who->transform().forward()), m->currentDistance,
                           m->transform().position().y);
    });
}

}  // namespace yards

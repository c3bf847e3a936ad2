/*
 * Sets up a shooting range in the walker courtyard: three painted boards ahead of the origin,
 * where the player starts. The boards have colliders, so a ray or a body can meet them. The camera
 * and HUD are built for the player before the aiming kit is added to him.
 */
#include "yards/shooter/shooter_yard.hpp"

#include <memory>

#include "content/screens/hud/hud.hpp"
#include "content/templates/player/player_camera.hpp"
#include "content/templates/player/player_template.hpp"
#include "content/templates/walkers/aim_shooter.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/drawable.hpp"
#include "yards/walkers/walker_yard_kit.hpp"

namespace yards {

using namespace engine;

namespace {

/// A painted target board on two legs, its face towards the firing line.
void target(Scene& s, const std::string& name, Vec3 at) {
    art::Painter face(128, 128);
    face.fill(Color::hex(0xf1e6cf));
    // Discs are painted from the largest in, radii 60, 45, 30 and 15, since each covers the middle
    // of the one before. Red and cream alternate, which leaves the centre cream.
    for (int ring = 0; ring < 4; ++ring)
        face.circle({64, 64}, 60.0f - ring * 15.0f, ring % 2 ? Color::hex(0xf1e6cf) : Color::hex(0xc0392b));
    GameObject& board = s.create(name);
    // The board's centre at 1.3 puts its lower edge at 0.7, exactly where the legs end.
    board.transform().setPosition(at + Vec3(0, 1.3f, 0));
    board.isStatic = true;
    board.add<MeshRenderer>(std::make_shared<Mesh>(art::box({1.2f, 1.2f, 0.08f})),
                            makeMaterial(std::make_shared<Texture>(face.image())));
    board.add<BoxCollider>().size = {1.2f, 1.2f, 0.08f};
    const MaterialPtr wood = makeMaterial(Color::hex(0x6b4a2e));
    for (float x : {-0.45f, 0.45f}) {
        GameObject& leg = s.create(name + " Leg");
        // The legs stand 0.06 further from the player than the board, so its face hides their
        // tops.
        leg.transform().setPosition(at + Vec3(x, 0.35f, 0.06f));
        leg.isStatic = true;
        leg.add<MeshRenderer>(std::make_shared<Mesh>(art::box({0.07f, 0.7f, 0.07f})), wood);
    }
}

}  // namespace

void buildShooterYard(Scene& s) {
    walkerCourtyard(s);
    target(s, "Target Left", {-3, 0, 10});
    target(s, "Target Middle", {0, 0, 11});
    target(s, "Target Right", {3, 0, 10});
    GameObject& player = s.instantiate(content::playerTemplate(), Vec3(0, 0, 0));
    content::buildPlayerCamera(s, player);
    content::buildHud(s, player);
    // No map of the courtyard: its frame would stand empty.
    if (GameObject* frame = s.find("Minimap")) frame->setActive(false);
    content::addAimShooter(s, player);
}

}  // namespace yards

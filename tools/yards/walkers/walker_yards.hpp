#pragma once
/// The yards of the walkers that stand beside the main player, one walker and one camera each,
/// on the shared courtyard:
///
///  - yard-rigid-walker: the rigid-body walker. W A S D push it relative to the view, space
///    jumps, enter throws a punch or a kick; dragging the look pad swings the free-look camera.
///  - yard-root-motion: the root-motion walker. W A S D walk, back and step aside where the
///    animation takes it, space jumps, dragging turns the camera and the body follows its heading.
///  - yard-joystick-walker: the simple walker on the simple joystick (bottom left) or the arrow
///    keys, with the attack button; the camera follows at a fixed offset.
///  - yard-key-walker: the plainest walker on the keyboard axes; the camera stands south of it,
///    and a one-finger vertical swipe zooms.
///  - yard-townsfolk: three waypoint walkers made once by the simple spawner walk the round by
///    the walls, and a townsman loops a path of his own on the navigation mesh, his walk fed from
///    his agent's speed.
///  - yard-garage: the owned vehicles' spawner brings the motorbike and the rickshaw to their
///    bays at a button each, and a delivery van's tail gate opens and shuts at another.
namespace engine {
class Scene;
}

namespace yards {

void buildRigidWalkerYard(engine::Scene& scene);
void buildRootMotionYard(engine::Scene& scene);
void buildJoystickWalkerYard(engine::Scene& scene);
void buildKeyWalkerYard(engine::Scene& scene);
void buildTownsfolkYard(engine::Scene& scene);
void buildGarageYard(engine::Scene& scene);

}  // namespace yards

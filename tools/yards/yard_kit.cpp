/*
 * Holds the building steps that several yards share, from single materials and blocks to a whole
 * walker's camera. The helpers that take a scene add their objects to it and hand back references
 * where the caller may want to go on setting them up. The materials and meshes are shared
 * pointers; the town surfaces are made once for the whole program, while the other helpers make
 * new ones at each call.
 */
#include "yards/yard_kit.hpp"

#include <algorithm>
#include <memory>

#include "content/art/town/atlas.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "facilities/vehicles/driving_input.hpp"
#include "facilities/vehicles/on_foot_controller.hpp"
#include "facilities/vehicles/vehicle.hpp"

namespace yards {

using namespace engine;

MaterialPtr textured(const Image& img, Vec2 tiling) {
    // Each call makes a new texture and material, so a caller that uses one picture on many blocks
    // should keep the result and pass it round.
    auto m = makeMaterial(std::make_shared<Texture>(img));
    m->tiling = tiling;
    return m;
}

GameObject& standingBlock(Scene& s, const std::string& name, Vec3 size, const MaterialPtr& material, Vec3 at,
                          float yaw, float metresPerTile) {
    GameObject& o = s.create(name);
    // The box is modelled about its own centre, so it is raised by half its height to stand on
    // `at`: a block 3 high placed at y 0 has its centre at 1.5.
    o.transform().setPositionAndRotation(at + Vec3(0, size.y * 0.5f, 0), euler(0, yaw, 0));
    o.isStatic = true;
    Mesh m = art::box(size);
    art::boxUvs(m, metresPerTile);
    // The heights here are the mesh's own, where the bottom is at minus half the height. The dark
    // band reaches 1.2 up at most, so a wall 3 high is shaded only near its foot and a kerb 0.5
    // high over its full height. This must come before the mesh is moved into the renderer.
    art::shadeGround(m, -size.y * 0.5f, std::min(1.2f, size.y), 0.3f);
    o.add<MeshRenderer>(std::make_shared<Mesh>(std::move(m)), material);
    o.add<BoxCollider>().size = size;
    return o;
}

const std::vector<MaterialPtr>& townSurfaces() {
    // Callers pick surfaces by position: 0 opaque, 1 cut out, 2 plaster. The materials are shared,
    // so changing one changes it for every user. The first two share one texture, and the cut-out
    // one is drawn from both sides so that thin sheets do not vanish from behind.
    static const std::vector<MaterialPtr> surfaces = [] {
        const content::art::TownAtlas atlas = content::art::paintTownAtlas(1, 1024);
        auto tex = std::make_shared<Texture>(atlas.albedo);
        auto opaque = makeMaterial(tex);
        auto cutout = makeMaterial(tex);
        cutout->blend = BlendMode::Cutout;
        cutout->doubleSided = true;
        return std::vector<MaterialPtr>{opaque, cutout, makeMaterial(Color::hex(0xe8dcc0))};
    }();
    return surfaces;
}

void daylight(Scene& s, float fogStart, float fogEnd, Vec3 sunAngles, Color sunColour, float intensity) {
    // Sky and fog go into the shared render settings, not through the scene passed in, and other
    // settings stay as they were. The sun is a new object at each call, so calling twice on one
    // scene lights it with two suns.
    RenderSettings& rs = renderSettings();
    rs.sky = std::make_shared<Sky>(daySky());
    rs.fogStart = fogStart;
    rs.fogEnd = fogEnd;
    GameObject& sun = s.create("Sun");
    sun.transform().setRotation(euler(sunAngles.x, sunAngles.y, sunAngles.z));
    auto& l = sun.add<Light>();
    l.type = LightType::Directional;
    l.color = sunColour;
    l.intensity = intensity;
}

MeshPtr standingFigure() {
    Mesh body = art::capsule(0.3f, 1.45f);
    art::paint(body, Color::hex(0x3c6e9a));
    Mesh head = art::sphere(0.17f, 12, 8);
    art::paint(head, Color::hex(0xc08a62));
    Mesh cap = art::box({0.2f, 0.06f, 0.16f});
    art::paint(cap, Color::hex(0xe0b040));
    // The feet are at the origin and the top is at 1.75. The cap is set 0.1 towards +z, which
    // marks the front. The parts are painted before merging so that one mesh can carry three
    // colours.
    return std::make_shared<Mesh>(art::merge({{&body, art::at({0, 0.72f, 0})},
                                              {&head, art::at({0, 1.58f, 0})},
                                              {&cap, art::at({0, 1.72f, 0.1f})}}));
}

facilities::OnFootController& onFootCamera(Scene& s, GameObject& player, facilities::DrivingInput& in,
                                           Vec3 shoulderOffset, float farClip) {
    // The eye hangs from this parent, while the rig is an object of its own that follows it. The
    // controller is added last, once the parent, the rig and the camera it needs all exist.
    GameObject& parent = s.create("Camera Parent", &player.transform());
    parent.transform().setLocalPosition({0, 1.55f, 0});

    // The on-foot rig: over the shoulder of the camera parent, turning with it.
    GameObject& rig = s.create("On Foot Rig");
    auto& v = rig.add<VirtualCamera>();
    v.follow = &parent;
    v.body = FollowMode::Shoulder;
    v.aim = AimMode::SameAsFollow;
    v.shoulderOffset = shoulderOffset;
    v.fieldOfView = 55;

    GameObject& eye = s.create("Main Camera", &parent.transform());
    eye.tag = "MainCamera";
    auto& cam = eye.add<Camera>();
    cam.farClip = farClip;
    eye.add<CameraBrain>().defaultBlend = {CameraBlend::Style::EaseInOut, 0.6f};
    eye.add<AudioListener>();

    auto& walker = player.add<facilities::OnFootController>();
    walker.input = &in;
    walker.cameraParent = &parent;
    walker.cameraRig = &rig;
    walker.playerCamera = &cam;
    walker.maxSpeed = 4;
    walker.cameraSensitivity = 2.5f;
    return walker;
}

}  // namespace yards

// yard-vehicles: the town's four vehicles parked on a test ground with a kerbed circuit, and a
// walker who can get into any of them (F, or the enter button) and drive (W A S D, space).
#include "yards/vehicles/vehicles_yard.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/art/person/person.hpp"
#include "content/art/vehicles/vehicle_model.hpp"
#include "content/templates/player/player_animation.hpp"
#include "content/templates/player/player_template.hpp"
#include "content/templates/traffic/seated_driver.hpp"
#include "content/templates/vehicles/player_vehicles.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_rig.hpp"
#include "engine/physics/character_mover.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/painter.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/runtime.hpp"
#include "facilities/vehicles/driving_input.hpp"
#include "facilities/vehicles/handling_presets.hpp"
#include "facilities/vehicles/on_foot_controller.hpp"
#include "facilities/vehicles/vehicle_builder.hpp"
#include "yards/yard_kit.hpp"

namespace yards {

using namespace engine;
using content::art::VehicleKind;

namespace {

/// The circuit: 60 m straights joined by bends of 16 m radius, centred on the origin.
constexpr float kStraight = 30, kBend = 16, kRoadWidth = 8;

GameObject& place(Scene& s, const std::string& name, Mesh mesh, MaterialPtr material, Vec3 at,
                  float yaw = 0) {
    GameObject& o = s.create(name);
    o.transform().setPositionAndRotation(at, euler(0, yaw, 0));
    o.isStatic = true;
    o.add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(material));
    return o;
}

/// A solid box that is also seen.
GameObject& block(Scene& s, const std::string& name, Vec3 size, MaterialPtr material, Vec3 at,
                  float yaw = 0) {
    Mesh m = art::box(size);
    art::shadeGround(m, -size.y * 0.5f, std::min(1.0f, size.y), 0.25f);
    GameObject& o = place(s, name, std::move(m), std::move(material), at, yaw);
    o.add<BoxCollider>().size = size;
    return o;
}

void buildLight(Scene& s) { daylight(s, 60, 380, {42, 35, 0}, Color::hex(0xfff0d8), 1.25f); }

void buildGround(Scene& s) {
    art::Painter dust(256, 256);
    dust.fill(Color::hex(0xb59a72));
    dust.noise(10, 0.18f, 4, 3);
    dust.noiseTint(22, Color::hex(0x7d8a4a), 0.35f, 5);
    GameObject& ground =
        place(s, "Ground", art::plane({260, 260}, 8, 8), textured(dust.image(), Vec2(26, 26)), {0, 0, 0});
    auto& c = ground.add<BoxCollider>();
    c.size = {260, 1, 260};
    c.center = {0, -0.5f, 0};

    art::Painter tarmac(128, 128);
    tarmac.fill(Color::hex(0x4a4a4e));
    tarmac.noise(6, 0.12f, 3, 11);
    const MaterialPtr road = textured(tarmac.image(), Vec2(6, 6));
    const MaterialPtr line = makeMaterial(Color::hex(0xf2efe6));
    art::Painter stripes(64, 16);
    for (int i = 0; i < 4; ++i) stripes.rect({i * 16.0f, 0, 8, 16}, Color::hex(0xc8302a));
    for (int i = 0; i < 4; ++i) stripes.rect({i * 16.0f + 8, 0, 8, 16}, Color::hex(0xf0ece2));
    const MaterialPtr kerbPaint = textured(stripes.image(), Vec2(6, 1));

    // Straights with a painted centre line and kerbs along both edges.
    for (float side : {-1.0f, 1.0f}) {
        place(s, "Road", art::plane({kStraight * 2, kRoadWidth}, 6, 1), road, {0, 0.01f, side * kBend});
        for (float x = -kStraight + 2; x < kStraight; x += 5)
            place(s, "Centre Line", art::plane({2.4f, 0.15f}), line, {x, 0.02f, side * kBend});
        for (float edge : {-1.0f, 1.0f})
            block(s, "Kerb", {kStraight * 2, 0.14f, 0.35f}, kerbPaint,
                  {0, 0.07f, side * kBend + edge * (kRoadWidth * 0.5f + 0.18f)});
        // Rumble strips across the road, a car's width apart from the corners.
        for (float x : {-kStraight * 0.5f, kStraight * 0.4f})
            block(s, "Rumble Kerb", {0.7f, 0.08f, kRoadWidth}, kerbPaint, {x, 0.04f, side * kBend});
    }
    // The bends, laid as short pieces round each end, kerbed inside and out.
    for (float end : {-1.0f, 1.0f})
        for (int i = 0; i < 14; ++i) {
            const float a = (static_cast<float>(i) + 0.5f) / 14.0f * kPi - kPi / 2;
            const Vec3 centre{end * kStraight, 0, 0};
            const Vec3 out{end * std::cos(a), 0, std::sin(a)};
            const float yaw = std::atan2(out.x, out.z) * kRad2Deg;
            const float piece = kBend * kPi / 14 + 0.4f;
            place(s, "Road", art::plane({piece, kRoadWidth}), road, centre + out * kBend + Vec3(0, 0.011f, 0),
                  yaw);
            block(s, "Kerb", {(kBend - kRoadWidth * 0.5f) * kPi / 14 + 0.1f, 0.14f, 0.35f}, kerbPaint,
                  centre + out * (kBend - kRoadWidth * 0.5f - 0.18f) + Vec3(0, 0.07f, 0), yaw);
            block(s, "Kerb", {(kBend + kRoadWidth * 0.5f) * kPi / 14 + 0.1f, 0.14f, 0.35f}, kerbPaint,
                  centre + out * (kBend + kRoadWidth * 0.5f + 0.18f) + Vec3(0, 0.07f, 0), yaw);
        }

    // Unseen walls round the edge: nothing leaves the ground.
    for (int i = 0; i < 4; ++i) {
        GameObject& fence = s.create("Edge");
        const float along = (i % 2 == 0) ? 1.0f : 0.0f, sign = i < 2 ? 1.0f : -1.0f;
        fence.transform().setPosition(Vec3((1 - along) * 129 * sign, 2, along * 129 * sign));
        fence.isStatic = true;
        fence.add<BoxCollider>().size = Vec3(along > 0 ? 260 : 2, 4, along > 0 ? 2 : 260);
    }

    // A low wall and some crates to park against, and to test the camera on.
    art::Painter brick(128, 128);
    brick.bricks({32, 12}, 2, Color::hex(0xa0553a), Color::hex(0xb8aa98));
    block(s, "Wall", {14, 2.6f, 0.5f}, textured(brick.image(), Vec2(5, 1)), {0, 1.3f, -11});
    const MaterialPtr crate = makeMaterial(Color::hex(0x9a7348));
    block(s, "Crate", {1.2f, 1.2f, 1.2f}, crate, {-9.5f, 0.6f, -9.6f}, 20);
    block(s, "Crate", {1.2f, 1.2f, 1.2f}, crate, {-8.1f, 0.6f, -9.9f}, -10);

    // Named places the scripted player drives and walks to.
    const struct {
        const char* name;
        Vec3 at;
    } marks[] = {{"Start", {-kStraight + 4, 0, -kBend}},
                 {"East Bend", {kStraight + kBend, 0, 0}},
                 {"Back Straight", {0, 0, kBend}},
                 {"West Bend", {-kStraight - kBend, 0, 0}},
                 {"Parking", {-4, 0, 4}},
                 {"Bay 1", {-16, 0, 7}},
                 {"Bay 2", {-8, 0, 7}},
                 {"Bay 3", {8, 0, 7}},
                 {"Bay 4", {16, 0, 7}}};
    for (const auto& m : marks) s.create(m.name).transform().setPosition(m.at);
}

/// Feeds the walker's animator from its mover: speed over the ground, and whether it stands on
/// something.
class WalkerGait : public Component {
    void onStart() override {
        mover_ = gameObject().get<CharacterMover>();
        animator_ = gameObject().get<Animator>();
    }
    void onFrame() override {
        if (!mover_ || !animator_) return;
        const Vec3 v = mover_->velocity();
        animator_->setFloat(speed_, std::sqrt(v.x * v.x + v.z * v.z), 0.1f, time().deltaTime);
        animator_->setBool(grounded_, mover_->isGrounded());
        animator_->setBool(freeFall_, !mover_->isGrounded() && v.y < -2);
    }

    Ref<CharacterMover> mover_;
    Ref<Animator> animator_;
    const int speed_ = Animator::stringToHash("Speed");
    const int grounded_ = Animator::stringToHash("Grounded");
    const int freeFall_ = Animator::stringToHash("FreeFall");
};

/// The walker as seen at the wheel, in the player's own look.
MeshPtr seatedPlayer(const content::art::VehicleModel& m) {
    return std::make_shared<Mesh>(content::seatedDriver(content::playerLook(), content::seatPoseFor(m)));
}

void buildVehicles(Scene& s) {
    const struct {
        VehicleKind kind;
        const char* name;
        Vec3 at;
    } row[] = {{VehicleKind::Rickshaw, "Rickshaw", {-10.5f, 0.02f, 0}},
               {VehicleKind::Motorbike, "Motorbike", {-3.5f, 0.02f, 0}},
               {VehicleKind::Hatchback, "Hatchback", {3.5f, 0.02f, 0}},
               {VehicleKind::FourByFour, "4x4", {10.5f, 0.02f, 0}}};
    for (const auto& v : row) {
        GameObject& o = s.create(v.name);
        o.tag = "Car";
        o.transform().setPosition(v.at);
        auto design = content::templates::drivableDesign(v.kind, v.name);
        design.driver = seatedPlayer(content::art::vehicleModel(v.kind));
        design.driverMaterial = content::personMaterial();
        facilities::buildVehicle(o, design);
        o.name = v.name;
    }
}

void buildWalker(Scene& s) {
    GameObject& player = s.create("Player");
    player.tag = "Player";
    player.transform().setPositionAndRotation({0, 0.05f, -7}, euler(0, 0, 0));
    auto& mover = player.add<CharacterMover>();
    mover.radius = 0.32f;
    mover.height = 1.75f;
    mover.center = {0, 0.875f, 0};

    // The player's own look, walking, standing and falling by what the mover does.
    content::dressPerson(player, content::playerLook());
    player.add<Animator>().setController(content::playerController());
    player.add<WalkerGait>();

    auto& in = player.add<facilities::DrivingInput>();
    auto& walker = onFootCamera(s, player, in, {0.7f, 0.55f, -4.2f}, 500);
    // The camera rides behind the walker, so reach past the walker as well.
    walker.reach = 10;
}

}  // namespace

void buildVehiclesYard(Scene& s) {
    buildLight(s);
    buildGround(s);
    buildVehicles(s);
    buildWalker(s);
}

}  // namespace yards

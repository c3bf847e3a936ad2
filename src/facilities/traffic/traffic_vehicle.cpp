/*
 * Assembles a traffic vehicle from a design, then keeps its look in step with a few stored flags.
 * The builder hangs the parts under a root and records in the component those that change later.
 * Each lamp setter stores its flag and calls showLamps(), which works out lights, glass and beams
 * afresh, so the setters may come in any order. Rolling turns the wheels, and a hard enough
 * collision sets a flag that waits for takeKnock().
 */
#include "facilities/traffic/traffic_vehicle.hpp"

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/game_object.hpp"

namespace facilities::traffic {

using namespace engine;

// The early return makes repeated calls cheap, but it also means the lamps must start out matching
// the flags: the builder leaves them dark because lightsOn_ and braking_ start false.
void TrafficVehicle::setLights(bool on) {
    if (on == lightsOn_) return;
    lightsOn_ = on;
    showLamps();
}

void TrafficVehicle::setBraking(bool on) {
    if (on == braking_) return;
    braking_ = on;
    showLamps();
}

void TrafficVehicle::setCastsLight(bool on) {
    if (on == castsLight_) return;
    castsLight_ = on;
    showLamps();
}

// Derives the whole lamp state from the three flags instead of adjusting what was there.
// castsLight_ gates the two Light components alone. Each part is checked first, since a design
// without tail lights, for example, gets no tail lamp.
void TrafficVehicle::showLamps() {
    if (Light* l = headLamp.get()) l->setEnabled(lightsOn_ && castsLight_);
    if (Light* l = tailLamp.get()) {
        // By day only the brake lamps glow, and faintly: the sun outshines them.
        l->setEnabled((lightsOn_ || braking_) && castsLight_);
        // Braking gives 1.0 with the lights on and 0.35 with them off; running lamps give 0.5.
        // With both flags off the light is disabled, so its 0.5 does not show.
        l->intensity = braking_ ? (lightsOn_ ? 1.0f : 0.35f) : 0.5f;
    }
    if (headGlass) headGlass->emission = lightsOn_ ? headColor : Color(0, 0, 0, 1);
    if (tailGlass) {
        // Dim red running lamps at night; the brake lamps burn brighter, day or night.
        const float glow = braking_ ? 1.0f : (lightsOn_ ? 0.45f : 0.0f);
        tailGlass->emission = Color(tailColor.r * glow, tailColor.g * glow, tailColor.b * glow, 1);
    }
    for (auto& b : beams)
        if (GameObject* o = b.get()) o->setActive(lightsOn_);
}

// Steering turns the hub and rolling turns the tyre beneath it, so neither rotation overwrites the
// other.
void TrafficVehicle::roll(float metres, float steerDegrees) {
    for (Wheel& w : wheels) {
        // Distance over radius gives radians: 1 m on a 0.3 m wheel is 3.33 rad, about 191 degrees.
        // fmod keeps the angle small, so precision holds on long drives, and keeps its sign, so
        // reversing can give negative angles. The 0.05 floor prevents a division by zero.
        w.spin = std::fmod(w.spin + metres / std::max(0.05f, w.radius) * kRad2Deg, 360.0f);
        if (GameObject* t = w.tyre.get()) t->transform().setLocalRotation(angleAxis(w.spin, kRight));
        if (w.steers)
            if (GameObject* h = w.hub.get()) h->transform().setLocalRotation(angleAxis(steerDegrees, kUp));
    }
}

// Reads and clears in one step, so several hits between two calls count as one knock and a second
// reader finds nothing.
bool TrafficVehicle::takeKnock() {
    const bool k = knocked_;
    knocked_ = false;
    return k;
}

void TrafficVehicle::onCollisionEnter(const Collision& c) {
    // Only a body the simulation moves can knock: walls and kerbs never reach here, and other
    // traffic is kinematic too.
    const Rigidbody* other = c.rigidbody.get();
    if (!other || other->isKinematic) return;
    if (glm::length(c.relativeVelocity) >= knockSpeed) knocked_ = true;
}

namespace {

// Copies the parent's layer at creation, so the parent's layer must be set before its children are
// made; the builder therefore sets root.layer first.
GameObject& child(GameObject& parent, const std::string& name, const Vec3& at = Vec3(0)) {
    GameObject& o = parent.scene().create(name, &parent.transform());
    o.transform().setLocalPosition(at);
    o.layer = parent.layer;
    return o;
}

MeshRenderer& draw(GameObject& o, const MeshPtr& mesh, const MaterialPtr& material, bool shadows = true) {
    auto& r = o.add<MeshRenderer>(mesh, material);
    r.castShadows = shadows;
    return r;
}

// Makes a new material on each call. showLamps() writes emission into it, so one shared between
// vehicles would light all their lamps together. Emission starts black, which is the unlit state.
MaterialPtr glass(Color tint) {
    auto m = std::make_shared<Material>();
    m->name = "lamp glass";
    m->color = tint;
    m->vertexColors = false;
    m->specular = 0.6f;
    m->doubleSided = true;
    m->enableKeyword(Keyword::Emission);
    m->emission = Color(0, 0, 0, 1);
    m->emissionStrength = 1.8f;
    return m;
}

/// A flat round lens, so a lamp reads as a lamp whatever the body paints there.
MeshPtr lensMesh() {
    static const MeshPtr lens = [] {
        auto m = std::make_shared<Mesh>();
        const int sides = 10;
        const float r = 0.08f;
        m->positions.push_back(Vec3(0));
        for (int i = 0; i < sides; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / sides;
            m->positions.push_back(Vec3(std::cos(a) * r, std::sin(a) * r, 0));
        }
        for (int i = 0; i < sides; ++i) {
            m->indices.push_back(0);
            // Point 0 is the centre and the rim is 1 to 10. The modulo closes the ring: the last
            // side, i = 9, joins point 10 back to point 1.
            m->indices.push_back(static_cast<std::uint32_t>(1 + (i + 1) % sides));
            m->indices.push_back(static_cast<std::uint32_t>(1 + i));
        }
        m->normals.assign(m->positions.size(), Vec3(0, 0, 1));
        m->name = "lamp lens";
        return m;
    }();
    return lens;
}

/// A widening cone of light in front of a lamp, bright at the lamp and gone at its far end. It is
/// cones inside cones, so the glow thickens towards the middle and has no hard edge.
MeshPtr beamMesh() {
    static const MeshPtr beam = [] {
        auto m = std::make_shared<Mesh>();
        const int sides = 10;
        const float length = 6;
        for (float spread : {1.0f, 0.72f, 0.46f, 0.25f}) {
            const auto base = static_cast<std::uint32_t>(m->positions.size());
            for (int ring = 0; ring < 2; ++ring) {
                // The near ring is the same for all four cones. The far ring shrinks with spread
                // and also lies closer: spread 1 ends 6 m out with radius 1.6, spread 0.25 ends
                // 4.875 m out with radius 0.4.
                const float r = ring ? 1.6f * spread : 0.08f,
                            z = ring ? length * (0.75f + 0.25f * spread) : 0;
                const float k = ring ? 0.0f : 1.0f;
                for (int i = 0; i < sides; ++i) {
                    const float a = 2 * kPi * static_cast<float>(i) / sides;
                    // Flattened: the beam spreads sideways more than up and down.
                    m->positions.push_back(Vec3(std::cos(a) * r, std::sin(a) * r * 0.4f, z));
                    m->normals.push_back(Vec3(std::cos(a), std::sin(a), 0));
                    m->colors.push_back(Color(k, k, k, k));
                }
            }
            for (int i = 0; i < sides; ++i) {
                const auto a = base + static_cast<std::uint32_t>(i),
                           b = base + static_cast<std::uint32_t>((i + 1) % sides);
                const std::uint32_t n = sides;
                m->indices.insert(m->indices.end(), {a, b + n, b, a, a + n, b + n});
            }
        }
        m->name = "headlamp beam";
        return m;
    }();
    return beam;
}

// One material serves all beams, unlike the glass: a beam is switched through its object's active
// state, so no vehicle has to change the material.
MaterialPtr beamMaterial() {
    static const MaterialPtr m = [] {
        auto x = std::make_shared<Material>();
        x->name = "headlamp beam";
        // Each of the four shells adds this little; both faces of each are drawn.
        x->color = Color(1.0f, 0.9f, 0.72f, 0.022f);
        x->blend = BlendMode::Additive;
        x->unlit = true;
        x->doubleSided = true;
        return x;
    }();
    return m;
}

}  // namespace

TrafficVehicle& buildTrafficVehicle(GameObject& root, const TrafficVehicleDesign& d) {
    root.name = d.name;
    root.layer = d.layer;
    auto& body = root.add<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    body.interpolation = RigidbodyInterpolation::Interpolate;
    auto& box = root.add<BoxCollider>();
    box.center = d.colliderCenter;
    box.size = d.colliderSize;
    auto& v = root.add<TrafficVehicle>();

    std::vector<GameObject*> near;
    GameObject& shell = child(root, "Body");
    if (d.body) draw(shell, d.body, d.material);
    near.push_back(&shell);
    for (std::size_t i = 0; i < d.wheels.size(); ++i) {
        const auto& w = d.wheels[i];
        GameObject& hub = child(root, "Wheel " + std::to_string(i + 1), w.pivot);
        GameObject& tyre = child(hub, "Tyre");
        if (w.mesh) draw(tyre, w.mesh, d.material, false);
        v.wheels.push_back({&hub, &tyre, w.radius, w.steers});
        near.push_back(&hub);
    }
    if (d.driver) {
        GameObject& driver = child(root, "Driver", d.seat);
        draw(driver, d.driver, d.driverMaterial ? d.driverMaterial : d.material, false);
        near.push_back(&driver);
    }

    v.headGlass = glass(Color(1, 0.97f, 0.86f, 1));
    v.tailGlass = glass(Color(0.5f, 0.05f, 0.04f, 1));
    Vec3 headMid(0), tailMid(0);
    for (std::size_t i = 0; i < d.headlights.size(); ++i) {
        const auto& p = d.headlights[i];
        GameObject& lens =
            child(root, "Headlight " + std::to_string(i + 1), p.position + p.rotation * Vec3(0, 0, 0.02f));
        lens.transform().setLocalRotation(p.rotation);
        draw(lens, lensMesh(), v.headGlass, false);
        GameObject& beam = child(root, "Beam " + std::to_string(i + 1), p.position);
        // Aimed a little down, at the road.
        beam.transform().setLocalRotation(p.rotation * angleAxis(6, kRight));
        draw(beam, beamMesh(), beamMaterial(), false).receiveShadows = false;
        beam.setActive(false);
        v.beams.emplace_back(&beam);
        // Summing each position divided by the count gives the mean: lamps at x = -0.6 and 0.6 put
        // the light at 0.
        headMid += p.position / static_cast<float>(d.headlights.size());
    }
    for (std::size_t i = 0; i < d.tailLights.size(); ++i) {
        const auto& p = d.tailLights[i];
        GameObject& lens =
            child(root, "Tail Light " + std::to_string(i + 1), p.position + p.rotation * Vec3(0, 0, 0.02f));
        lens.transform().setLocalRotation(p.rotation);
        draw(lens, lensMesh(), v.tailGlass, false);
        tailMid += p.position / static_cast<float>(d.tailLights.size());
    }
    if (!d.headlights.empty()) {
        // One lamp between the two lights the road: half the cost of a lamp each.
        GameObject& lamp = child(root, "Head Lamp", headMid);
        lamp.transform().setLocalRotation(d.headlights.front().rotation * angleAxis(10, kRight));
        auto& l = lamp.add<Light>();
        l.type = LightType::Spot;
        l.color = v.headColor;
        l.intensity = 2.4f;
        l.range = 20;
        l.spotAngle = 70;
        l.innerSpotAngle = 40;
        l.shadows = ShadowMode::None;
        l.setEnabled(false);
        v.headLamp = &l;
    }
    if (!d.tailLights.empty()) {
        // Sits 0.3 m behind the lenses, as z points forward, so the light falls on what is behind
        // instead of starting at the bodywork.
        GameObject& lamp = child(root, "Tail Lamp", tailMid + Vec3(0, 0, -0.3f));
        auto& l = lamp.add<Light>();
        l.type = LightType::Point;
        l.color = v.tailColor;
        l.intensity = 0.55f;
        l.range = 4;
        l.shadows = ShadowMode::None;
        l.setEnabled(false);
        v.tailLamp = &l;
    }
    // The lenses stay in every level: far off at night the lamps are what one sees.
    if (d.far) {
        GameObject& far = child(root, "Far");
        draw(far, d.far, d.material, false);
        auto& lod = root.add<LodGroup>();
        lod.addLevel(d.farDistance, near);
        lod.addLevel(600, {&far});
    }
    return v;
}

// The lambda holds its own copy of the design, so the template can build after the caller's design
// is gone. Meshes and the body material are shared pointers, common to all vehicles built from it;
// the lamp glass is made anew in each build.
Template trafficVehicleTemplate(TrafficVehicleDesign design) {
    return Template(design.name, [design](GameObject& root) { buildTrafficVehicle(root, design); });
}

}  // namespace facilities::traffic

/*
 * Turns art vehicle models into traffic designs, and those into the weighted list of types that
 * the traffic draws from. trafficKinds walks a fixed table of kinds; for each row it has
 * trafficDesign assemble the look, wraps that in a template, and measures length, width and
 * wheelbase from the same model, so the driving figures agree with what is drawn. Materials and
 * driver meshes come from function-local statics, so vehicles share them: changing one through any
 * vehicle changes it for the rest.
 */
#include "content/templates/traffic/traffic_kinds.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "content/templates/traffic/seated_driver.hpp"
#include "engine/render/texture.hpp"

namespace content {

using art::VehicleKind;
using engine::Color;

namespace {

/// Every vehicle samples the one painted atlas: one material draws the whole traffic.
engine::MaterialPtr paintMaterial(const std::shared_ptr<const engine::Image>& paint) {
    // The cache is keyed by the image's address, so models that point at one atlas get one
    // material. A new map slot starts null and is filled under the lock, which keeps two threads
    // from building the same material twice. The paint must not be null, as it is dereferenced to
    // make the texture.
    static std::mutex mutex;
    static std::map<const engine::Image*, engine::MaterialPtr> made;
    std::lock_guard lock(mutex);
    auto& m = made[paint.get()];
    if (!m) {
        m = engine::makeMaterial(std::make_shared<engine::Texture>(*paint));
        m->name = "traffic paint";
        m->specular = 0.25f;
        m->shininess = 24;
    }
    return m;
}

engine::MaterialPtr skinMaterial() {
    // The language makes this static's first initialisation thread-safe, so unlike the keyed
    // caches it needs no mutex of its own.
    static const engine::MaterialPtr m = [] {
        auto x = engine::makeMaterial(Color(1, 1, 1, 1));
        x->name = "traffic drivers";
        return x;
    }();
    return m;
}

/// Who drives what: a bus driver in his uniform-ish shirt, lorry men, car drivers, and the
/// three-wheeler wallahs in lungi and vest.
PersonLook driverFor(VehicleKind kind) {
    PersonLook l;
    l.height = 1.66f;
    l.weight = 0.45f;
    switch (kind) {
        case VehicleKind::Bus:
            l.top = Color::hex(0x5d7fa3);
            l.bottom = Color::hex(0x3b3a3a);
            l.facialHair = FacialHair::Moustache;
            l.skin = Color::hex(0x9a6442);
            break;
        case VehicleKind::Lorry:
            l.dress = Dress::Lungi;
            l.top = Color::hex(0xd8c9a8);
            l.bottom = Color::hex(0x3d6b52);
            l.facialHair = FacialHair::Beard;
            l.skin = Color::hex(0x8a5a3c);
            l.headwear = Headwear::Cap;
            break;
        case VehicleKind::Sedan:
            l.top = Color::hex(0xe9e4da);
            l.hair = HairStyle::Side;
            l.skin = Color::hex(0xb07a55);
            break;
        case VehicleKind::RickshawBlue:
            l.dress = Dress::Lungi;
            l.top = Color::hex(0xf0ece2);
            l.bottom = Color::hex(0x7a3f5c);
            l.skin = Color::hex(0x7f5236);
            l.weight = 0.3f;
            break;
        default:
            // Kinds without a case of their own, such as the plain Rickshaw, land here and keep
            // the 0.45 weight set above; the blue one lowers it to 0.3.
            l.dress = Dress::Panjabi;
            l.top = Color::hex(0xb5533c);
            l.skin = Color::hex(0xa8714b);
            break;
    }
    return l;
}

engine::MeshPtr driverMesh(VehicleKind kind) {
    static std::mutex mutex;
    static std::map<int, engine::MeshPtr> made;
    std::lock_guard lock(mutex);
    // The enum goes in as an int key. The mesh is built under the lock on the first request for a
    // kind, and later requests get the same shared mesh.
    auto& m = made[static_cast<int>(kind)];
    if (!m) m = std::make_shared<engine::Mesh>(seatedDriver(driverFor(kind)));
    return m;
}

}  // namespace

facilities::traffic::TrafficVehicleDesign trafficDesign(VehicleKind kind, int layer) {
    const art::VehicleModel m = art::vehicleModel(kind);
    facilities::traffic::TrafficVehicleDesign d;
    d.name = m.name;
    d.body = m.body;
    d.material = paintMaterial(m.paint);
    for (const auto& w : m.wheels) d.wheels.push_back({w.part.mesh, w.part.pivot, w.radius, w.steers});
    // The handlebar or wheel never turns in traffic: it goes with the body.
    if (m.steering.mesh) {
        // The body is copied before the steering mesh is appended, because m.body is shared:
        // appending in place would alter the mesh that others hold. The part is only moved to its
        // pivot, with no turn or scaling.
        auto body = std::make_shared<engine::Mesh>(*m.body);
        body->append(*m.steering.mesh, engine::trs(m.steering.pivot, engine::identity(), engine::Vec3(1)));
        body->name = m.body->name + " and wheel";
        d.body = body;
    }
    // Only the three-wheeler's driver sits in the open; the others are behind painted glass.
    if (kind == VehicleKind::RickshawBlue || kind == VehicleKind::Rickshaw) {
        d.driver = driverMesh(kind);
        d.driverMaterial = skinMaterial();
    }
    d.seat = m.driver.position;
    d.colliderCenter = m.colliderCenter;
    d.colliderSize = m.colliderSize;
    for (const auto& p : m.headlights) d.headlights.push_back({p.position, p.rotation});
    for (const auto& p : m.tailLights) d.tailLights.push_back({p.position, p.rotation});
    d.far = m.far;
    // The test reads as (bus or lorry) ? 70 : 50, so the two large kinds keep their detailed mesh
    // for longer.
    d.farDistance = kind == VehicleKind::Bus || kind == VehicleKind::Lorry ? 70.0f : 50.0f;
    d.layer = layer;
    return d;
}

std::vector<facilities::traffic::TrafficVehicleType> trafficKinds(int layer) {
    // One row per kind, in field order. The weights add up to 11.2, so by weight alone the blue
    // three-wheeler has 4 / 11.2, about 36 percent, the two cars together about 45 and the bus and
    // lorry about 20. The column `most` becomes maxCount: 3 for the large kinds, 1000 for the
    // others.
    struct Kind {
        VehicleKind kind;
        float weight;
        int most;
        float top, accel, brake, engineHz;
        bool large;
    };
    // Three-wheelers and cars make most of it; a few buses and lorries lumber among them.
    const Kind kinds[] = {
        {VehicleKind::RickshawBlue, 4.0f, 1000, 8.5f, 1.7f, 3.0f, 22, false},
        {VehicleKind::Hatchback, 2.5f, 1000, 12.5f, 2.3f, 3.2f, 27, false},
        {VehicleKind::Sedan, 2.5f, 1000, 13.0f, 2.1f, 3.2f, 25, false},
        {VehicleKind::Bus, 1.0f, 3, 10.5f, 1.0f, 2.4f, 15, true},
        {VehicleKind::Lorry, 1.2f, 3, 10.0f, 0.9f, 2.4f, 13, true},
    };
    std::vector<facilities::traffic::TrafficVehicleType> out;
    for (const Kind& k : kinds) {
        const art::VehicleModel m = art::vehicleModel(k.kind);
        facilities::traffic::TrafficVehicleType t;
        t.name = m.name;
        t.prefab = std::make_shared<engine::Template>(
            facilities::traffic::trafficVehicleTemplate(trafficDesign(k.kind, layer)));
        t.length = m.colliderSize.z;
        t.width = m.colliderSize.x;
        float front = -INFINITY, rear = INFINITY;
        for (const auto& w : m.wheels) {
            front = std::max(front, w.part.pivot.z);
            rear = std::min(rear, w.part.pivot.z);
        }
        // The wheelbase is the span between the foremost and rearmost wheel pivots: pivots at 1.2
        // and -1.3 give 2.5. With no wheels the infinities remain and the test fails, as it does
        // when all pivots share one z, so a body 4 long falls back to 2.4 rather than to zero or
        // an infinite value.
        t.wheelbase = front > rear ? front - rear : t.length * 0.6f;
        t.bodyAhead = m.colliderCenter.z;
        t.topSpeed = k.top;
        t.acceleration = k.accel;
        t.braking = k.brake;
        t.weight = k.weight;
        t.maxCount = k.most;
        t.large = k.large;
        t.engineHz = k.engineHz;
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace content

// The road network: carriageways cut at every junction, junction squares with their corners,
// crossings, lamps and poles with their wires, and what traffic and walkers follow.
#include <algorithm>
#include <cmath>

#include "content/art/town/streets.hpp"
#include "content/scenes/city/city_builder.hpp"

namespace content::city {

using engine::Vec2;
using engine::Vec3;

namespace {

struct Axis {
    bool x;      // runs along x
    float c;     // the other coordinate of its centre line
    float a, b;  // from, to along its axis
};

Axis axisOf(const RoadPlan& r) {
    const bool x = r.start.y == r.end.y;
    return x ? Axis{true, r.start.y, std::min(r.start.x, r.end.x), std::max(r.start.x, r.end.x)}
             : Axis{false, r.start.x, std::min(r.start.y, r.end.y), std::max(r.start.y, r.end.y)};
}

// A point on a road given along and across (across > 0: north for x roads, east for z roads).
Vec3 onRoad(const Axis& ax, float along, float across, float y = 0) {
    return ax.x ? Vec3(along, y, ax.c + across) : Vec3(ax.c + across, y, along);
}
Vec2 flat(Vec3 p) { return {p.x, p.z}; }

struct Meeting {
    const RoadPlan* x;
    const RoadPlan* z;
    Vec2 at;
    float hx, hz;  // half sizes of the square
};

std::vector<Meeting> meetings() {
    std::vector<Meeting> out;
    for (const RoadPlan& rx : kRoads) {
        const Axis ax = axisOf(rx);
        if (!ax.x) continue;
        for (const RoadPlan& rz : kRoads) {
            const Axis az = axisOf(rz);
            if (az.x) continue;
            if (az.c < ax.a || az.c > ax.b || ax.c < az.a || ax.c > az.b) continue;
            out.push_back(
                {&rx, &rz, Vec2(az.c, ax.c), rz.width / 2 + rz.pavement, rx.width / 2 + rx.pavement});
        }
    }
    return out;
}

// Cut a road's length into the stretches between junction squares.
std::vector<std::pair<float, float>> stretches(const RoadPlan& r, const std::vector<Meeting>& ms) {
    const Axis ax = axisOf(r);
    std::vector<std::pair<float, float>> cuts;
    for (const Meeting& m : ms) {
        if (m.x == &r) cuts.push_back({m.at.x - m.hx, m.at.x + m.hx});
        if (m.z == &r) cuts.push_back({m.at.y - m.hz, m.at.y + m.hz});
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::pair<float, float>> out;
    float from = ax.a;
    for (auto [c0, c1] : cuts) {
        if (c0 > from + 0.5f) out.push_back({from, c0});
        from = std::max(from, c1);
    }
    if (ax.b > from + 0.5f) out.push_back({from, ax.b});
    return out;
}

bool insideMap(Vec3 p) {
    return p.x > -kHalfWidth + 1 && p.x < kHalfWidth - 1 && p.z > kSouthEdge + 1 && p.z < kBankZ;
}

void junctionSquare(CityBuilder& city, const Meeting& m) {
    const Axis ax = axisOf(*m.x), az = axisOf(*m.z);
    const Vec2 c = m.at;
    const float wx = m.z->width / 2, wz = m.x->width / 2;  // carriageway halves
    city.kit.ground("Junction",
                    art::buildGround(c - Vec2(m.hx, m.hz), c + Vec2(m.hx, m.hz), art::Cell::Asphalt, 4).near);
    const bool west = ax.a<c.x - m.hx - 0.1f, east = ax.b> c.x + m.hx + 0.1f;
    const bool south = az.a<c.y - m.hz - 0.1f, north = az.b> c.y + m.hz + 0.1f;
    auto pave = [&](Vec2 lo, Vec2 hi) {
        city.kit.ground("Corner",
                        art::buildGround(lo, hi, art::Cell::PavementTiles, 2, art::kKerbHeight, true).near);
    };
    // Where an arm is missing the pavement runs straight across its mouth.
    if (!north) pave({c.x - m.hx, c.y + wz}, {c.x + m.hx, c.y + m.hz});
    if (!south) pave({c.x - m.hx, c.y - m.hz}, {c.x + m.hx, c.y - wz});
    const float zlo = south ? c.y - m.hz : c.y - wz, zhi = north ? c.y + m.hz : c.y + wz;
    if (!west) pave({c.x - m.hx, zlo}, {c.x - wx, zhi});
    if (!east) pave({c.x + wx, zlo}, {c.x + m.hx, zhi});
    for (int sx : {-1, 1})
        for (int sz : {-1, 1}) {
            const bool coveredX = sx < 0 ? !west : !east, coveredZ = sz < 0 ? !south : !north;
            if (coveredX || coveredZ) continue;
            const Vec2 a(c.x + sx * wx, c.y + sz * wz), b(c.x + sx * m.hx, c.y + sz * m.hz);
            pave(glm::min(a, b), glm::max(a, b));
        }
    city.plan.junctions.push_back({c, Vec2(wx, wz), {std::string(m.x->name), std::string(m.z->name)}});
}

// Lamps on alternate sides, and a line of electricity poles with their wires along one side.
void streetFurniture(CityBuilder& city, const RoadPlan& r, float from, float to, int& count) {
    const Axis ax = axisOf(r);
    const float kerb = r.width / 2 + 0.45f;
    std::vector<Vec3> ties;
    int i = 0;
    for (float t = from + 8; t < to - 4; t += 26, ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const Vec3 p = onRoad(ax, t, side * kerb, art::kKerbHeight);
        if (!insideMap(p)) continue;
        const float yaw = ax.x ? (side > 0 ? 0.0f : 180.0f) : (side > 0 ? 90.0f : 270.0f);
        city.lamp(p, yaw, CityBuilder::seedOf(r.name, count++));
    }
    for (float t = from + 20; t < to - 3; t += 31) {
        const Vec3 p = onRoad(ax, t, (r.width / 2 + r.pavement - 0.5f), art::kKerbHeight);
        if (!insideMap(p)) {
            ties.clear();
            continue;
        }
        const float yaw = ax.x ? 0.0f : 90.0f;
        const art::Model pole = art::propElectricPole(CityBuilder::seedOf("pole", count++));
        city.prop(pole, p, yaw, Vec3(0.35f, 8, 0.35f), Detail::Landmark);
        std::vector<Vec3> now;
        for (const art::Anchor* a : pole.anchorsNamed("cable"))
            now.push_back(Vec3(placeAt(p, yaw) * engine::Vec4(a->position, 1)));
        if (!ties.empty() && ties.size() == now.size())
            city.kit.mergeWorld(art::buildCables(ties, now, 0.9f, CityBuilder::seedOf("wires", count)),
                                (ties[0] + now[0]) * 0.5f);
        ties = now;
    }
}

void carriageway(CityBuilder& city, const RoadPlan& r, float from, float to, bool crossFrom, bool crossTo) {
    const Axis ax = axisOf(r);
    // Pieces of at most 40 m: each is culled and lit by the lamps near it.
    const int pieces = std::max(1, static_cast<int>(std::ceil((to - from) / 40)));
    const float step = (to - from) / static_cast<float>(pieces);
    for (int k = 0; k < pieces; ++k) {
        const float a = from + step * static_cast<float>(k), b = a + step;
        art::RoadDesign plan;
        plan.start = flat(onRoad(ax, a, 0));
        plan.end = flat(onRoad(ax, b, 0));
        plan.width = r.width;
        plan.pavement = r.pavement;
        plan.lanes = r.width >= 8 ? 2 : 1;
        plan.seed = CityBuilder::seedOf(r.name, k);
        if (k == 0 && crossFrom && step > 10) plan.crossings.push_back(3.5f);
        if (k == pieces - 1 && crossTo && step > 10) plan.crossings.push_back(step - 3.5f);
        // Offsets are along the piece; the piece's own origin is its start.
        art::Model m = art::buildRoad(plan);
        city.kit.ground(std::string(r.name), m.near);
    }
}

// Traffic keeps left: the lane for each direction lies a quarter of the width to its left.
void lanes(CityBuilder& city, const RoadPlan& r, const std::vector<Meeting>& ms) {
    const Axis ax = axisOf(r);
    const float a = std::max(ax.a, ax.x ? -kHalfWidth : kSouthEdge),
                b = std::min(ax.b, ax.x ? kHalfWidth : kBankZ);
    std::vector<float> stops{a, b};
    for (const Meeting& m : ms)
        if (m.x == &r || m.z == &r) stops.push_back(m.x == &r ? m.at.x : m.at.y);
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    const float off = r.width / 4;
    for (int dir : {1, -1}) {
        Lane lane;
        lane.road = std::string(r.name);
        lane.width = r.width / 2;
        lane.speedLimit = r.speed;
        // Left of +x is +z; left of +z is -x.
        const float across = ax.x ? dir * off : -dir * off;
        for (float t : stops) lane.points.push_back(onRoad(ax, t, across));
        if (dir < 0) std::reverse(lane.points.begin(), lane.points.end());
        city.plan.lanes.push_back(std::move(lane));
    }
    // Walkers keep to the middle of each pavement.
    for (int side : {1, -1}) {
        Walkway w;
        w.name = std::string(r.name) + (side > 0 ? (ax.x ? " north" : " east") : (ax.x ? " south" : " west"));
        for (float t = a + 1; t <= b - 1; t += 12)
            w.points.push_back(onRoad(ax, t, side * (r.width / 2 + r.pavement / 2), art::kKerbHeight));
        w.points.push_back(onRoad(ax, b - 1, side * (r.width / 2 + r.pavement / 2), art::kKerbHeight));
        city.plan.walkways.push_back(std::move(w));
    }
}

}  // namespace

void buildStreets(CityBuilder& city) {
    const std::vector<Meeting> ms = meetings();
    for (const Meeting& m : ms) junctionSquare(city, m);
    int furniture = 0;
    for (const RoadPlan& r : kRoads) {
        const auto parts = stretches(r, ms);
        const Axis ax = axisOf(r);
        for (const auto& [from, to] : parts) {
            carriageway(city, r, from, to, from > ax.a + 0.1f, to < ax.b - 0.1f);
            streetFurniture(city, r, from, to, furniture);
        }
        lanes(city, r, ms);
    }
    // Under everything: beaten earth at the back of the lots, a little below the street.
    for (float x = -kHalfWidth - 60; x < kHalfWidth + 60; x += 60)
        for (float z = kSouthEdge - 60; z < kBankZ; z += 60) {
            const Vec2 lo(x, z), hi(x + 60, std::min(z + 60, kBankZ));
            // Waste ground, not desert: trodden grey earth with weeds coming through in patches.
            const art::Model earth = art::buildGround(lo, hi, art::Cell::Dirt, 6, -0.03f);
            art::patchColours(*earth.near, engine::Color(0.55f, 0.53f, 0.46f, 1),
                              engine::Color(0.5f, 0.68f, 0.32f, 1), 8, 31);
            city.kit.ground("Earth", earth.near);
        }
}

}  // namespace content::city

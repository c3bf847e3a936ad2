// The river front: the embankment and its ghats with boats at them, the promenade with palms,
// benches and a tea stall, the police station on the riverside road, and the locked boat yard.
#include "content/art/town/paint.hpp"
#include "content/art/town/streets.hpp"
#include "content/scenes/city/city_builder.hpp"
#include "engine/render/drawable.hpp"

namespace content::city {

using engine::Vec2;
using engine::Vec3;

namespace {

// The locked fence, the end of the promenade walkway (4 short of it, at x 124) and the end of the
// last house row all follow kBoatYardX. The boats and the cash behind the fence have fixed x
// values from 138 up and do not move with it.
constexpr float kPromenadeWest = -83, kBoatYardX = 128;
// The compound is centred here, so with its half width of 14 it runs from x 87 to 115. The house
// rows on either side are cut from the same two constants.
constexpr float kPoliceX = 101;
// The thana's compound: how far its front stands back from the pavement, and its half width.
constexpr float kPoliceSetback = 12, kPoliceHalfWidth = 14;
// The x of each ghat, read by the river model, by the cash spot and by the promenade, which keeps
// its planting clear there. Moving a ghat here keeps all three in line.
const std::vector<float> kGhats{-40, 10, 70};

void river(CityBuilder& city) {
    art::RiverDesign plan;
    plan.x0 = -260;
    plan.x1 = 260;
    plan.ghats = kGhats;
    plan.seed = 5;
    const art::RiverModel r = art::buildRiver(plan);
    // The river is modelled in its own coordinates and moved to the bank line at kerb height. Its
    // anchors are in those coordinates too, so each position below goes through this matrix before
    // it is used in the world.
    const engine::Mat4 at = placeAt(Vec3(0, art::kKerbHeight, kBankZ));
    // The bank is walked on (the ghats go down to the water); the far shore is only looked at.
    city.kit.ground("River Bank", r.bank.near, at);
    // The water is a separate piece because it has its own material and its renderer must be
    // reached to turn shadow casting off.
    auto& water = city.kit.piece("River", r.water, city.kit.materials().water, at);
    water.get<engine::MeshRenderer>()->castShadows = false;
    // The seed comes from the boat's local x, so a boat keeps its look whatever order the anchors
    // come in. Adding 1000 keeps the value positive down to x -100, since casting a negative float
    // to unsigned is undefined: x -40 gives 600. The matrix only moves things, so the anchor's
    // direction gives the yaw unchanged.
    for (const art::Anchor* a : r.bank.anchorsNamed("boat"))
        city.prop(art::propBoat(static_cast<std::uint32_t>(a->position.x * 10 + 1000)),
                  Vec3(at * engine::Vec4(a->position + Vec3(0, 0.05f, 0), 1)), engine::yawOf(a->direction),
                  Vec3(0), Detail::Landmark);
    int n = 0;
    for (const art::Anchor* a : r.bank.anchorsNamed("shore")) {
        const Vec3 p = Vec3(at * engine::Vec4(a->position, 1));
        const std::uint32_t seed = static_cast<std::uint32_t>(500 + n);
        // The second tree and each fourth after it (n = 1, 5, 9) is a banyan, the others palms.
        // The growing yaw keeps neighbours from facing alike.
        city.kit.merge(n % 4 == 1 ? art::propBanyan(seed) : art::propPalm(seed), placeAt(p, n * 37.0f),
                       Detail::Landmark);
        ++n;
    }
    // Wading out stops where the steps go under; the far shore is out of reach.
    city.kit.invisibleWall({-kHalfWidth, kBankZ + 3.6f}, {kHalfWidth, kBankZ + 3.6f}, 8);
    // The break ends the loop after the first ghat, so one spot is added, at x -40 + 4.5 = -35.5,
    // below kerb height and out past the bank line.
    for (float g : kGhats) {
        city.plan.cashSpots.push_back(Vec3(g + 4.5f, art::kKerbHeight - 1.5f, kBankZ + 2.2f));
        break;
    }
}

// Paves the strip from z 93 to the bank line, where the river model begins, and furnishes it.
// Trees, benches and lamps stand at z 96.5 or beyond, while the walkers' line runs at z 96.
void promenade(CityBuilder& city) {
    const float y = art::kKerbHeight;
    const float z0 = 93, z1 = kBankZ;
    city.kit.ground("Promenade", art::buildGround({kPromenadeWest, z0}, {kHalfWidth + 40, z1},
                                                  art::Cell::MarketPavers, 2, y, true)
                                     .near);
    // Palms every so often, lamps between them, benches looking at the water.
    int i = 0;
    // A slot within 7 of a ghat is left empty, lamp included, so the steps stay open. The continue
    // still runs ++i, so a slot's seed and its choice of palm or bench depend on its x alone: x
    // -42 (i = 2) is skipped for the ghat at -40, and x -26 (i = 3) still gets a bench.
    for (float x = -74; x < kHalfWidth; x += 16, ++i) {
        bool onGhat = false;
        for (float g : kGhats) onGhat = onGhat || std::abs(x - g) < 7;
        if (onGhat) continue;
        if (i % 2 == 0)
            city.prop(art::propPalm(static_cast<std::uint32_t>(600 + i)), Vec3(x, y, 97.5f), i * 41.0f,
                      Vec3(0.5f, 6, 0.5f), Detail::Landmark);
        else
            city.prop(art::propBench(static_cast<std::uint32_t>(600 + i)), Vec3(x, y, 98.6f), 180,
                      Vec3(1.8f, 0.5f, 0.5f));
        city.lamp(Vec3(x + 8, y, 98.9f), 0, static_cast<std::uint32_t>(650 + i));
    }
    city.prop(art::propBanyan(61), Vec3(-60, y, 96.5f), 70, Vec3(1.6f, 6, 1.6f), Detail::Landmark);
    city.prop(art::propTeaStall(62), Vec3(22, y, 95.5f), 0, Vec3(2.6f, 2.4f, 1.4f));
    city.nightLight(Vec3(22, 2.3f, 95), engine::Color(1.0f, 0.66f, 0.35f, 1), 7, 1.5f);
    city.plan.walkways.push_back(
        {"Promenade", {Vec3(-80, y, 96), Vec3(0, y, 96), Vec3(kBoatYardX - 4, y, 96)}, false});
    // Both spawns lie on the walkway's line and face opposite ways along it.
    city.plan.pedestrianSpawns.push_back({Vec3(-20, y, 96), 90});
    city.plan.pedestrianSpawns.push_back({Vec3(50, y, 96), 270});
}

// Everything here is measured from two lines: gate, at the road's frontline, and front, 12 further
// south, where the station's face stands. South is towards smaller z, so front is less than gate
// and an offset added to front comes out into the yard.
void policeStation(CityBuilder& city) {
    const Frontline f = CityBuilder::frontline("Riverside Road", Side::South, kPoliceX);
    const float y = art::kKerbHeight;
    // The thana stands back in its own walled compound: a parade yard with the flag, the jeep
    // and the duty bench, the brick station across it.
    const float gate = f.point.z, front = gate - kPoliceSetback;
    const float west = kPoliceX - kPoliceHalfWidth, east = kPoliceX + kPoliceHalfWidth;
    city.kit.ground(
        "Police Yard",
        art::buildGround({west, front - 1}, {east, gate}, art::Cell::PavementTiles, 2.5f, y, false).near);
    // The map patch repeats the yard's rectangle, so the two must be changed together.
    city.plan.mapPatches.push_back({{west, front - 1}, {east, gate}, art::paintHex(0xd6d0c4)});
    art::BuildingDesign plan;
    plan.seed = 1300;
    plan.width = 20;
    plan.depth = 12;
    plan.storeys = 3;
    plan.frontage = art::Frontage::Home;
    plan.finish = art::Finish::Brick;
    plan.civic = true;
    plan.leftExposed = plan.rightExposed = true;
    // The house goes at front rather than at f.point, which lies on the gate line and would put
    // the building across the yard.
    city.house(plan, Vec3(kPoliceX, y, front), f.yaw, {}, false);
    const engine::Color cream = engine::Color::hex(0xece4d0);
    city.prop(art::propPorch(5.5f, 3, 3.1f, cream, false), Vec3(kPoliceX, y, front), f.yaw);
    city.signboard({"খানপুর থানা", "Khanpura Police Station", "Dial 999"}, {6, 1.3f},
                   Vec3(kPoliceX, y + 4.15f, front + 3.05f), f.yaw, 1300);
    const engine::Color wall = engine::Color::hex(0xd8c8a8);
    // Each pass builds one half of the wall, along the road and then back down the side. The
    // halves start 4 either side of the centre, which leaves a gateway 8 wide from x 97 to 105.
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = kPoliceX + side * 4.0f, x1 = kPoliceX + side * kPoliceHalfWidth;
        city.kit.mergeWorld(
            art::buildCompoundWall({{x0, gate - 0.3f}, {x1, gate - 0.3f}, {x1, front - 1}}, 1.6f, wall, 1301),
            Vec3((x0 + x1) / 2, 0, gate), Detail::Building);
        // The wall mesh does not block anyone by itself, so two boxes follow its two runs. On the
        // west pass x1 (87) is less than x0 (97), and abs keeps the box's width at 10 instead of
        // -10.
        city.kit.solid("Thana Wall", Vec3((x0 + x1) / 2, 1, gate - 0.3f), Vec3(std::abs(x1 - x0), 2, 0.4f));
        city.kit.solid("Thana Wall", Vec3(x1, 1, (gate + front) / 2), Vec3(0.4f, 2, kPoliceSetback + 1));
    }
    city.prop(art::propFlagpole(7.5f), Vec3(kPoliceX - 7, y, front + 6), 0, Vec3(0.6f, 8, 0.6f));
    city.prop(art::propBench(1302), Vec3(kPoliceX + 5.5f, y, front + 1.2f), 180, Vec3(1.8f, 0.5f, 0.5f));
    city.place("Police Station", CityBuilder::pavement("Riverside Road", Side::South, kPoliceX, 0.75f), 0,
               MapIcon::Police);
    city.vehicle(art::VehicleKind::FourByFour, Vec3(kPoliceX + 8, y, front + 6.5f), 20, "Police Jeep");
    city.lamp(Vec3(west + 1, y, gate - 1.2f), 90, 1303);
    city.lamp(Vec3(east - 1, y, gate - 1.2f), 270, 1304);
    city.nightLight(Vec3(kPoliceX, 3.0f, front + 2.0f), engine::Color(0.85f, 0.9f, 1.0f, 1), 9, 1.6f);
}

void boatYard(CityBuilder& city) {
    // Locked until level 10: a tin gate across the road and the promenade.
    const float y = art::kKerbHeight;
    // This object carries the gate's collider as a child, and its reference goes into the plan's
    // gate entry, which ties the level lock to this barrier.
    auto& gate = city.kit.scene().create("Boat Yard Gate", &city.kit.root());
    gate.isStatic = true;
    const float z0 = 79, z1 = kBankZ;
    city.kit.mergeWorld(art::buildFence({{kBoatYardX, z0}, {kBoatYardX, z1}}, 2.6f, true, 71),
                        Vec3(kBoatYardX, y, 90), Detail::Landmark);
    city.kit.solid("Gate", Vec3(kBoatYardX, 3, (z0 + z1) / 2), Vec3(0.5f, 6, z1 - z0), 0, &gate.transform());
    // The centre and size repeat those of the collider above and have to stay equal to them.
    city.plan.gates.push_back(
        {"Boat Yard Gate", 10, Vec3(kBoatYardX, 3, (z0 + z1) / 2), Vec3(0.5f, 6, z1 - z0), 0, gate.ref()});
    city.signboard({"নৌকা ঘাট - প্রবেশ নিষেধ", "Boat Yard - No Entry", "By order"}, {2.4f, 0.6f},
                   Vec3(kBoatYardX - 0.3f, 2.2f, 88), 270, 72);
    // Behind it: boats up on blocks, and cash for whoever gets in.
    city.prop(art::propBoat(73), Vec3(138, y + 0.4f, 96), 80);
    city.prop(art::propBoat(74), Vec3(142, y + 0.4f, 91), 100);
    city.plan.cashSpots.push_back(Vec3(145, y, 97));
}

}  // namespace

void buildRiverside(CityBuilder& city) {
    river(city);
    promenade(city);
    policeStation(city);
    boatYard(city);
    const Frontline ghat = CityBuilder::frontline("Riverside Road", Side::North, 14, -0.9f);
    city.stop("Ghat", {"সদর ঘাট", "Sadar Ghat", "Rickshaw stand"}, ghat.point, ghat.yaw);
    const Frontline police = CityBuilder::frontline("Riverside Road", Side::South, 80, -0.9f);
    city.stop("Police", {"থানা মোড়", "Thana More", "Rickshaw stand"}, police.point, police.yaw);
    // The rows stop half a unit short of the compound: the first ends at 101 - 14 - 0.5 = 86.5 and
    // the second starts at 115.5, running up to the boat yard fence.
    const RowPlan rows[] = {
        {"Riverside Road", Side::South, 62, kPoliceX - kPoliceHalfWidth - 0.5f, 701, art::Frontage::Shop, 10},
        {"Riverside Road", Side::South, kPoliceX + kPoliceHalfWidth + 0.5f, kBoatYardX, 702,
         art::Frontage::Home, 10},
    };
    for (const RowPlan& r : rows) city.row(r);
}

}  // namespace content::city

/*
 * Turns road, row and house plans into the city's geometry, solid boxes, signs and lights.
 * Positions start from a road's name, side and distance, which become a point on the house line
 * with a yaw. Houses and rows build from that point and hand meshes to `kit` for merging, while
 * parked vehicles and fixtures become objects of their own. Along the way `plan` collects the
 * buildings and named places, and `lighting` the objects for the night. Looks come from seeds, so
 * the same plan gives the same choices.
 */
#include "content/scenes/city/city_builder.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/art/town/atlas.hpp"
#include "content/art/town/mesh_builder.hpp"
#include "content/art/town/streets.hpp"
#include "content/templates/street_pieces.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/light.hpp"

namespace content::city {

using engine::Vec2;
using engine::Vec3;

namespace {

// Plan points are 2D, so their `y` is world z. The comparison is exact: a road whose ends differ
// at all in `y` counts as running along z.
bool alongX(const RoadPlan& r) { return r.start.y == r.end.y; }

// The trades whose boards go over each stock a shop shows inside, in `art::ShopStock` order.
struct StockTrades {
    art::ShopStock stock;
    std::array<std::string_view, 3> trades;
};
// `house` indexes this table by stock number, so the rows must keep the enum's order. A repeated
// trade is a weight: "cloth" fills two of three slots and is picked more often than "tailor".
constexpr StockTrades kStockTrades[] = {
    {art::ShopStock::Groceries, {"grocer", "general", "tea"}},
    {art::ShopStock::Cloth, {"cloth", "tailor", "cloth"}},
    {art::ShopStock::Phones, {"mobile", "mobile", "general"}},
    {art::ShopStock::Medicine, {"pharmacy", "pharmacy", "pharmacy"}},
    {art::ShopStock::Sweets, {"sweets", "sweets", "tea"}},
    {art::ShopStock::Hardware, {"hardware", "hardware", "general"}},
};

// The stock a named trade shows, for a row or a house whose trade is fixed.
int stockOf(std::string_view trade) {
    // Only the first two slots identify a stock; the third is a filler that may belong elsewhere.
    // "general" therefore gives Groceries, though it also ends the Phones and Hardware rows.
    for (const StockTrades& s : kStockTrades)
        if (s.trades[0] == trade || s.trades[1] == trade) return static_cast<int>(s.stock);
    return static_cast<int>(art::ShopStock::Groceries);
}

// A low plinth under a house: town houses stand a step above the street, and it hides the seam
// where a wall meets the ground behind the pavement.
art::Model plinth(float width, float depth, std::uint32_t seed) {
    art::MeshBuilder b("plinth");
    b.setColor(engine::Color::hex(seed % 2 ? 0x9a948a : 0x8c8478));
    // The box starts below ground, overlaps the walls by 5 cm at each side and stands 2 cm proud
    // of the front. Its origin is the middle of the front edge, with depth along +z, as `house`
    // places it.
    b.tiledBox(Vec3(-width / 2 - 0.05f, -0.25f, -0.02f),
               Vec3(width / 2 + 0.05f, art::kKerbHeight + 0.01f, depth), art::cellUv(art::Cell::Concrete), 2,
               art::kFaceNegZ | art::kFacePosX | art::kFaceNegX | art::kFacePosZ);
    art::Model m;
    m.near = b.buildShared();
    return m;
}

}  // namespace

// An FNV-1a hash of the name, mixed with `i` so that one name can seed several pieces, as `stop`
// does with 1, 2 and 3. Unsigned wraparound is intended, and the result lies in 1 to 100000, never
// zero.
std::uint32_t CityBuilder::seedOf(std::string_view what, int i) {
    std::uint32_t h = 2166136261u;
    for (char c : what) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return (h ^ static_cast<std::uint32_t>(i * 2654435761u)) % 100000u + 1;
}

// An unknown name throws, so a misspelt road stops the build.
const RoadPlan& CityBuilder::road(std::string_view name) {
    for (const RoadPlan& r : kRoads)
        if (r.name == name) return r;
    throw std::invalid_argument("no road called " + std::string(name));
}

// `along` is a world coordinate (x or z), not a distance from the road's start. With width 8,
// pavement 2 and `out` 0 the reach is 6, so the north side of a road at z = 10 gives z = 16, yaw
// 0. A side that doesn't fit the road's direction is taken as south or west.
Frontline CityBuilder::frontline(std::string_view name, Side side, float along, float out) {
    const RoadPlan& r = road(name);
    const float reach = r.width / 2 + r.pavement + out;
    Frontline f;
    if (alongX(r)) {
        const bool north = side == Side::North;
        f.point = Vec3(along, art::kKerbHeight, r.start.y + (north ? reach : -reach));
        f.yaw = north ? 0 : 180;
        f.along = Vec3(1, 0, 0);
        f.inward = Vec3(0, 0, north ? 1 : -1);
    } else {
        const bool east = side == Side::East;
        f.point = Vec3(r.start.x + (east ? reach : -reach), art::kKerbHeight, along);
        f.yaw = east ? 90 : 270;
        f.along = Vec3(0, 0, 1);
        f.inward = Vec3(east ? 1 : -1, 0, 0);
    }
    return f;
}

// `across` runs from 0 at the kerb to 1 at the house line; 0.5 is the middle of the pavement.
Vec3 CityBuilder::pavement(std::string_view name, Side side, float along, float across) {
    const RoadPlan& r = road(name);
    return frontline(name, side, along, -r.pavement * (1 - across)).point;
}

// `front` is the middle of the front edge, so the centre lies half the depth inward: front z 16,
// depth 10 and yaw 0 give z 21. The box always rises from y = 0, whatever `front.y` is.
void CityBuilder::building(Vec3 front, float yaw, float width, float depth, float height) {
    const Vec3 inward = engine::angleAxis(yaw, engine::kUp) * engine::kForward;
    const Vec3 mid = front + inward * (depth / 2);
    kit.solid("House", Vec3(mid.x, height / 2, mid.z), Vec3(width, height, depth), yaw);
    plan.buildings.push_back({Vec2(mid.x, mid.z), Vec2(width, depth), yaw, height});
}

art::Model CityBuilder::house(const art::BuildingDesign& design, Vec3 at, float yaw, std::string_view trade,
                              bool boards) {
    // This local copy hides the member `plan`; `building` below still records into the member.
    art::BuildingDesign plan = design;
    // A stock already set in the design wins; a negative one means it is still open.
    if (!trade.empty() && plan.stock < 0) plan.stock = stockOf(trade);
    art::Model m = art::buildBuilding(plan);
    const engine::Mat4 pose = placeAt(at, yaw);
    kit.merge(m, pose);
    kit.merge(plinth(plan.width, plan.depth, plan.seed), placeAt(Vec3(at.x, 0, at.z), yaw));
    const float height = m.near->bounds().max.y;
    building(at, yaw, plan.width, plan.depth, height);
    if (!boards) return m;
    // Each board names the trade its opening shows.
    const std::vector<const art::Anchor*> stocks = m.anchorsNamed("stock");
    std::size_t n = 0;
    for (const art::Anchor* a : m.anchorsNamed("sign")) {
        // The nth sign belongs to the nth stock anchor, whose `size.x` carries the stock number
        // rather than a measure. A sign without a partner takes stock 0.
        const int stock = n < stocks.size() ? static_cast<int>(stocks[n]->size.x) : 0;
        const auto& choices = kStockTrades[static_cast<std::size_t>(stock) % std::size(kStockTrades)].trades;
        // Without a fixed trade, openings side by side step through the row: seed 70 gives 10 for
        // the first opening, slot 1, and 11 for the second, slot 2.
        const std::string_view t = trade.empty() ? choices[(plan.seed / 7 + n) % choices.size()] : trade;
        const std::uint32_t seed = plan.seed * 31u + static_cast<std::uint32_t>(n);
        kit.sign(art::shopSignText(t, seed), a->size, pose * placeAt(a->position), seed);
        ++n;
    }
    return m;
}

void CityBuilder::row(const RowPlan& rp) {
    // Rows run along the house's own +x: with the road for north and west sides, against it
    // for south and east ones.
    const bool withRoad = rp.side == Side::North || rp.side == Side::West;
    // A south row from 10 to 40 starts at x = 40 and is built back towards 10.
    const Frontline f = frontline(rp.road, rp.side, withRoad ? rp.from : rp.to);
    rowFrom(f.point, f.yaw, rp.to - rp.from, rp.seed, rp.mostly, rp.maxDepth);
}

void CityBuilder::rowFrom(Vec3 start, float yaw, float length, std::uint32_t seed, art::Frontage mostly,
                          float maxDepth, std::string_view trade) {
    // Also drops a row whose ends are swapped, since its length is negative.
    if (length < 3) return;
    std::vector<float> offsets;
    std::vector<art::BuildingDesign> designs = art::streetRow(seed, length, offsets, mostly);
    const Vec3 dir = engine::angleAxis(yaw, engine::kUp) * engine::kRight;
    for (std::size_t i = 0; i < designs.size(); ++i) {
        // Capped before `house` builds the mesh, so walls, plinth and solid box agree on the
        // depth; widths and offsets stay as laid out.
        designs[i].depth = std::min(designs[i].depth, maxDepth);
        house(designs[i], start + dir * offsets[i], yaw, trade);
    }
}

engine::GameObject& CityBuilder::place(const std::string& name, Vec3 at, float yaw, MapIcon icon) {
    engine::GameObject& o = kit.spot(name, at, yaw);
    plan.places.push_back({name, at, yaw, icon, o.ref()});
    return o;
}

void CityBuilder::stop(const std::string& name, const art::SignText& board, Vec3 at, float yaw) {
    const engine::Mat4 pose = placeAt(at, yaw);
    const art::Model shelter = stopShelter(seedOf(name, 1));
    kit.merge(shelter, pose, Detail::Prop);
    // Only a thin strip at the back is solid, leaving the waiting place in front of it free to
    // stand on.
    kit.solid("Shelter", Vec3(pose * engine::Vec4(0, 1.3f, 0.6f, 1)), Vec3(3.0f, 2.6f, 0.3f), yaw);
    const art::Model post = signPost(2.9f, 1.6f, seedOf(name, 2));
    const Vec3 postAt = Vec3(pose * engine::Vec4(1.9f, 0, -0.6f, 1));
    kit.merge(post, placeAt(postAt, yaw), Detail::Prop);
    if (const art::Anchor* a = post.anchor("sign"))
        kit.sign(board, Vec2(1.6f, 0.4f), placeAt(postAt, yaw) * placeAt(a->position), seedOf(name, 3), false,
                 art::SignStyle::Tin);
    // The place is where a fare waits: in front of the bench, facing the road.
    place("Stop " + name, Vec3(pose * engine::Vec4(0, 0, -1.0f, 1)), yaw + 180, MapIcon::Stop);
}

void CityBuilder::signboard(const art::SignText& text, Vec2 size, Vec3 at, float yaw, std::uint32_t seed,
                            bool brackets) {
    kit.sign(text, size, placeAt(at, yaw), seed, brackets, art::SignStyle::Painted);
}

void CityBuilder::nightLight(Vec3 at, engine::Color color, float range, float intensity) {
    auto& o = kit.scene().create("Night Light", &kit.root());
    o.transform().setPosition(at);
    auto& l = o.add<engine::Light>();
    l.type = engine::LightType::Point;
    l.color = color;
    l.range = range;
    l.intensity = intensity;
    l.shadows = engine::ShadowMode::None;
    // Starts dark; the reference stored in `nightObjects` is how the light can be found and
    // switched on later.
    o.setActive(false);
    lighting.nightObjects.push_back(o.ref());
}

void CityBuilder::lamp(Vec3 at, float yaw, std::uint32_t seed) {
    const art::Model m = art::propStreetLamp(seed);
    prop(m, at, yaw, Vec3(0.3f, 5, 0.3f));
    const art::Anchor* a = m.anchor("light");
    // A model without a "light" anchor falls back to 6 m above the base, which puts the light
    // itself at 5.7 m.
    const Vec3 light = Vec3(placeAt(at, yaw) * engine::Vec4(a ? a->position : Vec3(0, 6, 0), 1));
    nightLight(light - Vec3(0, 0.3f, 0), engine::Color(1.0f, 0.7f, 0.4f, 1), 15, 2.4f);
}

void CityBuilder::prop(const art::Model& model, Vec3 at, float yaw, Vec3 solidSize, Detail detail) {
    kit.merge(model, placeAt(at, yaw), detail);
    // A zero in any dimension means no collider. `at` is the base of the prop, so the box is
    // raised by half its height.
    if (solidSize.x > 0 && solidSize.y > 0 && solidSize.z > 0)
        kit.solid("Prop", at + Vec3(0, solidSize.y / 2, 0), solidSize, yaw);
}

engine::GameObject& CityBuilder::vehicle(art::VehicleKind kind, Vec3 at, float yaw, const std::string& name) {
    // Parked: body, wheels and steering as one mesh, shared by every car of the kind; a kind's
    // model is made once, not for every car parked.
    auto& [v, mesh] = parked_[static_cast<int>(kind)];
    if (!mesh) {
        v = art::vehicleModel(kind);
        // A copy of the body, because the appends below change the mesh and must leave the model's
        // own alone.
        mesh = std::make_shared<engine::Mesh>(*v.body);
        for (const auto& w : v.wheels) mesh->append(*w.part.mesh, placeAt(w.part.pivot));
        if (v.steering.mesh) mesh->append(*v.steering.mesh, placeAt(v.steering.pivot));
        mesh->name = v.name + " parked";
    }
    auto& o = kit.piece(name.empty() ? v.name : name, mesh, kit.materials().vehicles, placeAt(at, yaw));
    auto& box = o.add<engine::BoxCollider>();
    box.center = v.colliderCenter;
    box.size = v.colliderSize;
    return o;
}

// Unlike `prop`, this keeps the model as a separate object, so the caller can add components to
// what is returned.
engine::GameObject& CityBuilder::fixture(const std::string& name, const art::Model& model, Vec3 at, float yaw,
                                         Vec3 size, bool isStatic) {
    auto& o = kit.piece(name, model.near, kit.materials().opaque, placeAt(at, yaw));
    o.isStatic = isStatic;
    auto* r = o.get<engine::MeshRenderer>();
    r->materials = {kit.materials().opaque, kit.materials().cutout, kit.materials().sign};
    if (size.x > 0 && size.y > 0 && size.z > 0) {
        auto& box = o.add<engine::BoxCollider>();
        box.size = size;
        box.center = Vec3(0, size.y / 2, 0);
    }
    return o;
}

}  // namespace content::city

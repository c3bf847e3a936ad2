// The market square between the main road and the river: the wholesale stands round the old
// banyan, the food cart at the way in, the crowbar seller in the corner, and the houses that
// face the square.
#include "content/art/goods/goods_model.hpp"
#include "content/art/town/streets.hpp"
#include "content/scenes/city/city_builder.hpp"

namespace content::city {

using engine::Vec2;
using engine::Vec3;

namespace {

// Lays out a paved square with a tree in the middle, two rows of stalls, some street traders and a
// ring of houses, and joins it to the roads north and south by two passages. The helpers share the
// corner and passage constants below, where a Vec2's y is a world z. Stall models carry named
// anchors, and stands() uses them to place the wares, the seller and the buyer's spot. What is
// built goes into the CityBuilder's kit, and what the game needs to find later goes into its plan.
constexpr Vec2 kSquareMin{-50, 28}, kSquareMax{20, 62};
// Both passages use these edges, and the house rows break at them. Their centre is written out as
// -15 in the walkway, the gate sign and the market's spot, so those must move with the passage.
constexpr float kPassageX0 = -19, kPassageX1 = -11;

struct StandPlan {
    art::Goods look;
    // Copied unchanged into the plan's wholesaleStands, so the spelling, capitals and underscores
    // here are what any lookup by name has to match.
    std::string_view goods;
    art::GoodsKind shown;
    engine::Vec2 at;
};

// Two rows of stands either side of the banyan; each sells its own line of goods.
constexpr StandPlan kStands[] = {
    {art::Goods::Crates, "Sodacan", art::GoodsKind::SodaCan, {-40, 36}},
    {art::Goods::Crates, "Soda_Bottle", art::GoodsKind::SodaBottle, {-32, 36}},
    {art::Goods::Produce, "Water_Bottle", art::GoodsKind::WaterBottle, {-24, 36}},
    {art::Goods::Sacks, "Rice", art::GoodsKind::RiceSack, {4, 36}},
    {art::Goods::Produce, "Chips", art::GoodsKind::ChipsPacket, {12, 36}},
    {art::Goods::Cloth, "Soap", art::GoodsKind::Soap, {-40, 54}},
    {art::Goods::Sacks, "Tea", art::GoodsKind::TeaPacket, {-32, 54}},
    {art::Goods::Crates, "Biscuit", art::GoodsKind::BiscuitPacket, {4, 54}},
    {art::Goods::Produce, "Ketchup", art::GoodsKind::Ketchup, {12, 54}},
};

// The tree and its platform are both placed from treeAt, so they move together if the square's
// model puts its anchor elsewhere. Without the anchor they fall back to the middle of the square,
// x (-50 + 20) / 2 = -15 and z 45.
void square(CityBuilder& city) {
    const art::Model sq = art::buildMarketSquare(kSquareMin, kSquareMax, 7);
    city.kit.ground("Market Square", sq.near);
    const art::Anchor* tree = sq.anchor("tree");
    const Vec3 treeAt = tree ? tree->position : Vec3((kSquareMin.x + kSquareMax.x) / 2, 0.75f, 45);
    city.prop(art::propBanyan(3), treeAt, 20, Vec3(1.6f, 6, 1.6f), Detail::Landmark);
    city.kit.solid("Tree Platform", Vec3(treeAt.x, 0.4f, treeAt.z), Vec3(4.8f, 0.6f, 4.8f), 22.5f);
    // Passages from the main road and from the riverside road.
    city.kit.ground("Market Passage", art::buildGround({kPassageX0, 9.5f}, {kPassageX1, kSquareMin.y},
                                                       art::Cell::MarketPavers, 2, art::kKerbHeight, true)
                                          .near);
    // The north passage ends at 79, Riverside Road's southern building line: 86 less half width 4
    // less pavement 3. The south one starts at 9.5, Main Road's line, for the same reason.
    city.kit.ground("Market Passage", art::buildGround({kPassageX0, kSquareMax.y}, {kPassageX1, 79},
                                                       art::Cell::MarketPavers, 2, art::kKerbHeight, true)
                                          .near);
    city.plan.walkways.push_back(
        {"Market Walk",
         {Vec3(-15, art::kKerbHeight, 10.5f), Vec3(-15, art::kKerbHeight, 30),
          Vec3(-44, art::kKerbHeight, 45), Vec3(-15, art::kKerbHeight, 60), Vec3(14, art::kKerbHeight, 45),
          Vec3(-15, art::kKerbHeight, 30), Vec3(-15, art::kKerbHeight, 78)},
         false});
    for (Vec3 p :
         {Vec3(-45, art::kKerbHeight, 45), Vec3(15, art::kKerbHeight, 45), Vec3(-15, art::kKerbHeight, 32)})
        city.plan.pedestrianSpawns.push_back({p, 0});
    // Bunting strung across the square for the season.
    for (int i = 0; i < 4; ++i) {
        // The strings start at z 33, 41, 49 and 57 and end 2 m further north, so the last reaches
        // 59 and stays inside the square's edge at 62.
        const float z = 33 + i * 8.0f;
        city.kit.mergeWorld(art::buildBunting(Vec3(kSquareMin.x + 1, 5.8f, z),
                                              Vec3(kSquareMax.x - 1, 6.2f, z + 2), 1.2f, 90 + i),
                            Vec3(-15, 0, z));
    }
}

void stands(CityBuilder& city) {
    int i = 0;
    for (const StandPlan& s : kStands) {
        // The rows stand at z 36 and 54, either side of the aisle at 45, so a stand added to the
        // table is turned the right way by its position alone.
        const bool southRow = s.at.y < 45;
        // Sellers face the middle aisle of the square.
        const float yaw = southRow ? 180.0f : 0.0f;
        const Vec3 at(s.at.x, art::kKerbHeight, s.at.y);
        const art::Model stall = art::propMarketStall(CityBuilder::seedOf("stand", i), s.look);
        city.prop(stall, at, yaw, Vec3(2.6f, 1.0f, 1.4f));
        // The wares on the table, in the goods' own paint.
        const art::GoodsModel g = art::goodsModel(s.shown);
        // One mesh gathers all the wares of a stand in the stall's own space, and is then placed
        // with the stall's transform, so the goods stay on the table whichever way the stall
        // faces.
        auto mesh = std::make_shared<engine::Mesh>();
        const art::Anchor* table = stall.anchor("goods");
        const Vec3 top = table ? table->position : Vec3(0, 0.9f, 0);
        // Wide goods lie three across and the rest six. At the limit of 0.3 the step is 0.39, so
        // six span 1.95 m between the outer centres and still fit the 2.6 m stall.
        const int across = g.size.x > 0.3f ? 3 : 6;
        for (int k = 0; k < across; ++k) {
            // Centres the row on the table: six items at the smallest step of 0.28 run from -0.70
            // to 0.70. Dividing by 2.0f keeps the half step that integer division would drop.
            const float x = (static_cast<float>(k) - (across - 1) / 2.0f) * std::max(g.size.x * 1.3f, 0.28f);
            mesh->append(*g.mesh, placeAt(top + Vec3(x, 0.01f, -0.15f), 180 + k * 17.0f));
            // Only goods lower than 0.25 get a second line; taller ones stand in a single row.
            if (g.size.y < 0.25f) mesh->append(*g.mesh, placeAt(top + Vec3(x, 0.01f, 0.2f), k * 23.0f));
        }
        mesh->name = std::string(s.goods) + " on show";
        city.kit.piece("Wares", mesh, city.kit.materials().goods, placeAt(at, yaw));
        const art::Anchor* vendor = stall.anchor("vendor");
        const art::Anchor* use = stall.anchor("use");
        // The fourth component of 1 makes the matrix apply its translation as well as its turn.
        // For a south-row stall at z 36, the fallback 0.9 behind the table comes out at 35.1, and
        // the buyer's 1.2 in front at 37.2.
        const Vec3 seller =
            Vec3(placeAt(at, yaw) * engine::Vec4(vendor ? vendor->position : Vec3(0, 0, 0.9f), 1));
        // The yaw is not wrapped, so the south row stores 360 and the north row 180; code that
        // compares headings must allow for that.
        city.plan.wholesaleStands.push_back({{seller, yaw + 180}, std::string(s.goods)});
        const Vec3 front = Vec3(placeAt(at, yaw) * engine::Vec4(use ? use->position : Vec3(0, 0, -1.2f), 1));
        city.kit.spot("Wholesale Stand", front, yaw + 180);
        city.nightLight(at + Vec3(0, 2.3f, 0), engine::Color(1.0f, 0.8f, 0.5f, 1), 6, 1.0f);
        ++i;
    }
    city.place("Wholesale Market", Vec3(-15, art::kKerbHeight, kSquareMin.y + 3), 0, MapIcon::Market);
    city.signboard({"খানপুর পাইকারি বাজার", "Khanpura Wholesale Market", "Open daily 7 am - 10 pm"},
                   {5.5f, 1.2f}, Vec3(-15, 4.6f, kSquareMin.y - 0.3f), 180, 77);
    // Each post is 0.4 wide and set 0.2 in from the passage edge, so the clear way between them is
    // 7.2 of the 8 m.
    city.kit.solid("Gate Post", Vec3(kPassageX0 + 0.2f, 2.5f, kSquareMin.y - 0.3f), Vec3(0.4f, 5, 0.4f));
    city.kit.solid("Gate Post", Vec3(kPassageX1 - 0.2f, 2.5f, kSquareMin.y - 0.3f), Vec3(0.4f, 5, 0.4f));
}

void streetTrade(CityBuilder& city) {
    // The food cart where the passage opens into the square.
    const Vec3 cart(-7.5f, art::kKerbHeight, kSquareMin.y + 4);
    // It faces the passage its customers come up, where the player stands to buy.
    city.prop(art::propFruitCart(5), cart, 20, Vec3(1.8f, 1.2f, 1.0f));
    city.signboard({"বার্গার ঘর", "Burger Ghor", "Hot & fresh"}, {1.6f, 0.45f}, cart + Vec3(0, 2.4f, 0), 20,
                   55);
    city.place("Food Cart", cart + Vec3(-0.4f, 0, -1.5f), 20, MapIcon::Food);
    // The crowbar seller keeps to the north-west corner with his iron.
    const Vec3 iron(kSquareMin.x + 3, art::kKerbHeight, kSquareMax.y - 3);
    city.prop(art::propMarketStall(91, art::Goods::Hardware), iron, 0, Vec3(2.6f, 1, 1.4f));
    city.signboard({"লোহা লক্কড়", "Loha Lokkor", "Crowbar - Rod - Chain"}, {2.2f, 0.55f},
                   iron + Vec3(0, 2.5f, -0.6f), 0, 91);
    city.place("Crowbar Seller", iron + Vec3(0, 0, -1.6f), 0, MapIcon::Trade);
    city.prop(art::propTeaStall(33), Vec3(16, art::kKerbHeight, kSquareMax.y - 2.2f), 0,
              Vec3(2.6f, 2.4f, 1.4f));
    city.prop(art::propBench(34), Vec3(-22, art::kKerbHeight, 45), 90, Vec3(1.8f, 0.5f, 0.5f));
    city.plan.cashSpots.push_back(Vec3(kSquareMax.x - 1.2f, art::kKerbHeight, kSquareMin.y + 1.2f));
}

// Depths are limited so that houses standing back to back do not meet. Main Road's row reaches z
// 9.5 + 10 = 19.5, while the square's south houses reach back to 28 - 7 = 21; on the north side
// the figures are 79 - 8 = 71 and 62 + 7 = 69. Raising a depth, or moving the square, means
// checking these sums again.
void rows(CityBuilder& city) {
    const RowPlan plan[] = {
        {"Main Road", Side::North, -67.5f, kPassageX0, 401, art::Frontage::Shop, 10},
        {"Main Road", Side::North, kPassageX1, 48, 402, art::Frontage::Shop, 10},
        {"Riverside Road", Side::South, -67.5f, kPassageX0, 403, art::Frontage::Shop, 8},
        {"Riverside Road", Side::South, kPassageX1, 48, 404, art::Frontage::Shop, 8},
        {"Station Road", Side::East, 21, 70, 405, art::Frontage::Shop, 10},
        {"Ghat Road", Side::West, 21, 70, 406, art::Frontage::Home, 10},
    };
    for (const RowPlan& r : plan) city.row(r);
    // The houses that face the square itself, shop fronts onto the stalls.
    const float y = art::kKerbHeight;
    // The yaw also sets which way a row runs from its start: 180 goes west, 0 east, 270 north and
    // 90 south. Each start is therefore the corner from which the row follows the square's edge
    // with its houses backing away from it.
    city.rowFrom(Vec3(kPassageX0, y, kSquareMin.y), 180, kPassageX0 - kSquareMin.x, 411, art::Frontage::Shop,
                 7, "cloth");
    city.rowFrom(Vec3(kSquareMax.x, y, kSquareMin.y), 180, kSquareMax.x - kPassageX1, 412,
                 art::Frontage::Shop, 7, "sweets");
    city.rowFrom(Vec3(kSquareMin.x, y, kSquareMax.y), 0, kPassageX0 - kSquareMin.x, 413, art::Frontage::Shop,
                 7, "tailor");
    city.rowFrom(Vec3(kPassageX1, y, kSquareMax.y), 0, kSquareMax.x - kPassageX1, 414, art::Frontage::Shop, 7,
                 "grocer");
    city.rowFrom(Vec3(kSquareMin.x, y, kSquareMin.y), 270, kSquareMax.y - kSquareMin.y, 415,
                 art::Frontage::Shop, 6.5f, "cloth");
    city.rowFrom(Vec3(kSquareMax.x, y, kSquareMax.y), 90, kSquareMax.y - kSquareMin.y, 416,
                 art::Frontage::Shop, 7, "general");
}

}  // namespace

// The ground and the tree come first, then the traders, and the house rows last, so the market's
// named boards are put up before those of the ordinary shops.
void buildMarket(CityBuilder& city) {
    square(city);
    stands(city);
    streetTrade(city);
    city.place("Stop Market", CityBuilder::pavement("Main Road", Side::North, -26, 0.4f), 180, MapIcon::Stop);
    rows(city);
}

}  // namespace content::city

/*
 * Photographs small 3D scenes for the tutorials and builds the panel that shows them. For each
 * picture a callback fills a set with props, goods, people or vehicles, and the studio turns it
 * into a sprite. The sprites are grouped into three tutorials and handed to the viewer, whose
 * tutNo and Currentno select what is shown. A component on the panel reads these two numbers each
 * frame and writes the matching caption. Pictures and captions are linked by position alone, so
 * their order must stay the same in both places.
 */
#include "content/screens/tutorial/tutorial_screen.hpp"

#include "content/art/goods/goods_model.hpp"
#include "content/art/person/person.hpp"
#include "content/art/person/person_clips.hpp"
#include "content/art/town/props.hpp"
#include "content/art/vehicles/vehicle_model.hpp"
#include "content/templates/goods/goods_pictures.hpp"
#include "content/templates/town_kit.hpp"
#include "content/templates/trade/trade_people.hpp"
#include "engine/anim/animator.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/theme.hpp"
#include "game/city/missions/tutorial_manager.hpp"

namespace content::screens {

using namespace engine;
using namespace engine::ui;

namespace {

/// The line under each picture, by tutorial and picture.
const std::vector<std::vector<const char*>>& captions() {
    // The outer index is the viewer's tutNo and the inner one its Currentno. The lists hold 3, 3
    // and 2 lines, as many as the pictures assigned in buildTutorialScreen; adding or moving a
    // picture means doing the same here.
    static const std::vector<std::vector<const char*>> c = {
        {"Order stock on the laptop in your shop: pick the goods and how many.",
         "The delivery man brings the box to your door.",
         "Open the box: its goods are ready for the shelves."},
        {"Buy boxes of goods at the wholesale market and carry them in.",
         "Unpack them and place the goods on the shelves.",
         "Open the shop. Customers come to the counter: sell!"},
        {"This rickshaw is yours. Walk up to it and get in.",
         "Pick up passengers at the stops and take them where they ask."},
    };
    return c;
}

/// Writes the line for the picture the viewer shows.
class TutorialCaption : public Component {
public:
    Ref<TutorialManager> viewer;
    Ref<Label> line;

private:
    // Polls the viewer instead of being told of a change, so the caption follows whichever way the
    // picture was switched. If the viewer or the label is missing, nothing is written.
    void onFrame() override {
        auto* v = viewer.get();
        auto* l = line.get();
        if (!v || !l) return;
        const auto& c = captions();
        // The order of the tests matters: tutNo is checked against the outer list before it is
        // used to fetch the inner one. With tutNo 2 and Currentno 2 the inner list has just two
        // lines, so the result is false and the caption becomes empty.
        const bool known = v->tutNo >= 0 && v->tutNo < static_cast<int>(c.size()) && v->Currentno >= 0 &&
                           v->Currentno < static_cast<int>(c[static_cast<std::size_t>(v->tutNo)].size());
        l->text = known ? c[static_cast<std::size_t>(v->tutNo)][static_cast<std::size_t>(v->Currentno)] : "";
    }
};

// Puts meshes, people and vehicles into a picture's set. Everything is created as a child of the
// given set, with positions and yaw local to it. It keeps references to the scene and the
// materials, so it must not outlive them.
struct Dresser {
    Scene& scene;
    const TownMaterials& town;
    GameObject& mesh(GameObject& set, const std::string& name, const MeshPtr& m, const MaterialPtr& mat,
                     Vec3 at, float yaw = 0) {
        GameObject& o = scene.create(name, &set.transform());
        o.transform().setLocalPosition(at);
        o.transform().setLocalRotation(euler(0, yaw, 0));
        o.add<MeshRenderer>(m, mat);
        return o;
    }
    void goods(GameObject& set, art::GoodsKind kind, Vec3 at, float yaw = 0) {
        mesh(set, "Goods", art::goodsModel(kind).mesh, town.goods, at, yaw);
    }
    void prop(GameObject& set, const art::Model& m, Vec3 at, float yaw = 0) {
        auto& o = mesh(set, "Prop", m.near, town.opaque, at, yaw);
        // mesh() attaches a single material; a prop gets this list of three in its place, in the
        // order opaque, cutout, sign.
        o.get<MeshRenderer>()->materials = {town.opaque, town.cutout, town.sign};
    }
    void person(GameObject& set, PersonLook look, Vec3 at, float yaw, bool carrying = false) {
        GameObject& p = scene.create("Person", &set.transform());
        p.transform().setLocalPosition(at);
        p.transform().setLocalRotation(euler(0, yaw, 0));
        dressPerson(p, look);
        auto& a = p.add<Animator>();
        a.setController(personController());
        // The flag selects the carrying state through the controller's parameter; the delivery man
        // is the one figure here that sets it.
        a.setBool("PickingBox", carrying);
    }
    void vehicle(GameObject& set, const art::VehicleModel& v, Vec3 at, float yaw) {
        GameObject& body = mesh(set, "Vehicle", v.body, town.vehicles, at, yaw);
        // Wheels and steering become children of the body and sit at their pivots, so they follow
        // the body's position and yaw without further sums.
        for (const auto& w : v.wheels) mesh(body, "Wheel", w.part.mesh, town.vehicles, w.part.pivot);
        // The steering part is optional: a model without that mesh gets no object for it.
        if (v.steering.mesh) mesh(body, "Steering", v.steering.mesh, town.vehicles, v.steering.pivot);
    }
};

// One fixed look shared by the market, counter and passenger pictures, so the same woman appears
// in each.
PersonLook customer() {
    PersonLook l;
    l.body = BodyKind::Woman;
    l.dress = Dress::SalwarKameez;
    l.top = Color::hex(0x7a3b8f);
    l.bottom = Color::hex(0xe8dcc8);
    l.hair = HairStyle::Braid;
    l.height = 1.56f;
    return l;
}

}  // namespace

GameObject& buildTutorialScreen(Scene& scene, TutorialManager& viewer, const TownMaterials& town) {
    using K = art::GoodsKind;
    PictureStudio studio(scene);
    Dresser d{scene, town};
    // Takes one picture: dress fills the set, target is the point looked at, and yaw, pitch and
    // distance place the camera. The callbacks below capture local variables by reference, so they
    // must have run before this function returns.
    auto shot = [&](const char* name, auto dress, Vec3 target, float yaw, float pitch, float distance) {
        return Sprite::whole(studio.picture(name, dress, target, yaw, pitch, distance, 512, 36));
    };
    // These models are built once, ahead of the shots, because the counter and the rickshaw each
    // appear in two pictures.
    const art::Model counter = art::propCounter(3);
    const art::Model shelf = art::propShelf(5, false);
    const art::VehicleModel rickshaw = art::rickshaw();

    // Props face -z and goods +z: the camera looks along +z at the props' fronts, and the goods
    // on them are turned to face it.
    TutorialScriptable laptop, shop, ride;
    laptop.tutorialImage = {
        shot(
            "Tutorial Laptop",
            [&](GameObject& s) {
                d.prop(s, counter, {0, 0, 0});
                // The goods stand at 0.97, the height used for the counter's top in both counter
                // pictures. Their yaws vary around 180 so that they do not look lined up.
                d.goods(s, K::Laptop, {0.15f, 0.97f, 0.3f}, 200);
                d.goods(s, K::SodaCan, {-0.4f, 0.97f, 0.2f}, 180);
                d.goods(s, K::Ketchup, {-0.6f, 0.97f, 0.35f}, 160);
            },
            {0, 1.05f, 0.3f}, 15, 28, 2.0f),
        shot(
            "Tutorial Delivery",
            [&](GameObject& s) {
                d.person(s, deliveryManLook(), {0, 0, 0}, 200, true);
                d.goods(s, K::BoxClosed, {0.75f, 0, -0.2f}, 200);
            },
            {0.3f, 0.95f, 0}, 20, 8, 3.4f),
        shot(
            "Tutorial Opened",
            [&](GameObject& s) {
                d.goods(s, K::BoxOpen, {0, 0, 0}, 180);
                // Places three cans at x = -0.3, -0.1 and 0.1, turned by 180, 195 and 210 degrees.
                for (int i = 0; i < 3; ++i)
                    d.goods(s, K::SodaCan, {-0.3f + 0.2f * i, 0, -0.38f}, 180.0f + 15.0f * i);
            },
            {0, 0.15f, -0.1f}, 20, 32, 1.5f),
    };
    shop.tutorialImage = {
        shot(
            "Tutorial Market",
            [&](GameObject& s) {
                d.prop(s, art::propMarketStall(4, art::Goods::Crates), {0, 0, 0});
                d.goods(s, K::BoxClosed, {0.45f, 0.85f, 0.2f}, 190);
                d.goods(s, K::BoxClosed, {-0.35f, 0.85f, 0.25f}, 170);
                d.person(s, customer(), {-1.1f, 0, -0.6f}, 40);
            },
            {-0.2f, 1.1f, 0}, 15, 12, 4.6f),
        shot(
            "Tutorial Shelves",
            [&](GameObject& s) {
                d.prop(s, shelf, {0, 0, 0});
                const K row[] = {K::SodaCan,     K::SodaCan, K::SodaBottle,
                                 K::ChipsPacket, K::Ketchup, K::TeaPacket};
                // Six goods spread evenly from x = -0.75 to 0.75 on the lower board at 0.62; the
                // next line puts four bottles from -0.6 to 0.6 on the board at 1.12.
                for (int i = 0; i < 6; ++i) d.goods(s, row[i], {-0.75f + 0.3f * i, 0.62f, 0.2f}, 180);
                for (int i = 0; i < 4; ++i) d.goods(s, K::WaterBottle, {-0.6f + 0.4f * i, 1.12f, 0.2f}, 180);
                d.goods(s, K::BoxOpen, {0.7f, 0, -0.6f}, 160);
            },
            {0, 0.95f, 0}, 12, 10, 3.6f),
        shot(
            "Tutorial Counter",
            [&](GameObject& s) {
                d.prop(s, counter, {0, 0, 0});
                d.person(s, customer(), {-0.5f, 0, -0.7f}, 20);
                d.goods(s, K::SodaCan, {0.1f, 0.97f, 0.2f}, 180);
                d.goods(s, K::ChipsPacket, {0.4f, 0.97f, 0.25f}, 170);
            },
            {0, 1.05f, -0.2f}, 30, 12, 3.6f),
    };
    ride.tutorialImage = {
        shot(
            "Tutorial Rickshaw",
            [&](GameObject& s) {
                // The rickshaw keeps yaw 0 and the camera moves instead: 215 and 200 degrees here
                // view it from roughly the opposite side to the 12 to 30 degrees of the shop
                // pictures.
                d.vehicle(s, rickshaw, {0, 0, 0}, 0);
            },
            {0, 0.9f, 0}, 215, 14, 5.2f),
        shot(
            "Tutorial Passenger",
            [&](GameObject& s) {
                d.vehicle(s, rickshaw, {0, 0, 0}, 0);
                d.person(s, customer(), {-1.2f, 0, 0.9f}, 120);
            },
            {-0.3f, 0.9f, 0.3f}, 200, 10, 5.6f),
    };
    // The position in this list is the tutNo by which captions() is indexed: 0 laptop, 1 shop, 2
    // ride.
    viewer.tutorials = {laptop, shop, ride};

    GameObject& canvas = theme::canvas(scene, "Tutorial Canvas", 45);
    GameObject& panel = theme::card(canvas, "Tutorial Panel", {620, 600});
    rectOf(panel).place({0.5f, 0.5f}, {620, 600}, {0, 0});
    Label& title = theme::label(panel, "Tutorial Title", "How it works", 28);
    rectOf(title.gameObject()).place({0, 1}, {560, 36}, {30, -18});
    title.color = theme::current().accent;
    GameObject& pic = makeElement(panel, "Tutorial Picture");
    // On the 600 high panel the picture runs from 62 to 442 below the top. The text line starts
    // 600 - 92 - 60 = 448 below it, which leaves 6 between them.
    rectOf(pic).place({0.5f, 1}, {440, 380}, {0, -62});
    auto& image = pic.add<ImageView>();
    image.preserveAspect = true;
    image.cornerRadius = 16;
    Label& line = theme::label(panel, "Tutorial Text", "", 22, HAlign::Center);
    rectOf(line.gameObject()).place({0.5f, 0}, {560, 60}, {0, 92});
    Button& next =
        theme::button(panel, "Next", "Next", theme::ButtonKind::Primary, "arrow_forward", {200, 60});
    rectOf(next.gameObject()).place({0.5f, 0}, {200, 60}, {0, 20});
    TutorialManager* v = &viewer;
    next.onClick.subscribe([v] { v->Next(); }, v);
    // The component does nothing until both references are set, which the next two lines do.
    auto& caption = panel.add<TutorialCaption>();
    caption.viewer = &viewer;
    caption.line = &line;
    viewer.Tut_PANEL = panel.ref();
    viewer.image = &image;
    panel.setActive(false);
    return canvas;
}

}  // namespace content::screens

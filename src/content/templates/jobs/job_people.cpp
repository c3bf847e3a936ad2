/*
 * Builds the props and people of the town's jobs by painting primitive meshes, merging them and
 * hanging them on scene objects. The unnamed builders each fill a given root, and the template
 * functions wrap four of them in statics, so those are set up once and handed out by reference.
 * rickshawStop and garbageMan build straight into the scene and return the component that runs the
 * job. Stops find each other by object name, so linkStops has to run after the last rickshawStop
 * call.
 */
#include "content/templates/jobs/job_people.hpp"

#include <memory>

#include "content/templates/vehicles/figures.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particles.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/theme.hpp"
#include "game/city/jobs/collector_job.hpp"
#include "game/city/jobs/rickshaw_point.hpp"
#include "game/interface/panels/widgets.hpp"

namespace content::templates {

using namespace engine;

namespace {

// One white material serves the meshes built here, so the colours painted into their vertices show
// unchanged. Since the pointer is shared, altering it would tint all of them at once.
MaterialPtr vertexColours() {
    static const MaterialPtr m = makeMaterial(Color(1, 1, 1, 1));
    return m;
}

// Takes the mesh by value and moves it into shared ownership: pass a temporary, or std::move a
// named mesh that is not needed again.
GameObject& meshObject(GameObject& parent, const std::string& name, Mesh mesh) {
    GameObject& o = parent.scene().create(name, &parent.transform());
    o.add<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), vertexColours());
    return o;
}

/// A card in the town (a bubble, a stop's board) is laid over the finished picture, so the walls
/// between it and the camera would not hide it: it shows only while no wall stands in the way,
/// and not from so far off that it would be a speck.
class SeenFromCamera : public Component {
public:
    // Greatest distance from the camera, in world units, at which the card still shows.
    float reach = 45;

private:
    // Switches the canvas and not the object, which leaves this component running to switch the
    // card back on. With no canvas or no main camera it changes nothing.
    void onAfterFrame() override {
        auto* canvas = gameObject().get<ui::Canvas>();
        const Camera* eye = Camera::main();
        if (!canvas || !eye) return;
        const Vec3 from = eye->transform().position();
        const Vec3 way = transform().position() - from;
        const float far = glm::length(way);
        bool seen = far <= reach;
        // Closer than half a unit the ray is skipped and the card counts as seen: at zero distance
        // the division by `far` would have no direction to give. The ray also stops 0.3 short of
        // the card, so for a card 10 units away it is 9.7 long and does not reach a surface right
        // behind the card.
        if (seen && far > 0.5f) {
            // Only the town's fixed pieces count as walls: people and traffic pass in front.
            QueryFilter filter;
            // The card hangs on a passenger or a post; leaving out the top object of that
            // hierarchy keeps the card's own carrier from counting as a wall.
            filter.ignore = &transform().root().gameObject();
            const auto hit = physics().raycast(from, way / far, far - 0.3f, filter);
            // No hit at all, or a hit on something that is not static, leaves the card visible.
            seen = !(hit && hit->collider && hit->collider->gameObject().isStatic);
        }
        if (canvas->enabled() != seen) canvas->setEnabled(seen);
    }
};

/// A speech bubble over a head: a small card on a world canvas that turns to the camera.
void speechBubble(GameObject& parent) {
    GameObject& bubble = parent.scene().create("Bubble", &parent.transform());
    bubble.transform().setLocalPosition({0, 2.05f, 0});
    // Canvas units are scaled down to world size: 420 by 96 at 0.0045 gives a card about 1.89 wide
    // and 0.43 high.
    bubble.transform().setLocalScale(Vec3(0.0045f));
    ui::rectOf(bubble).setSize({420, 96});
    auto& canvas = bubble.add<ui::Canvas>();
    canvas.mode = ui::CanvasMode::World;
    canvas.worldTextDensity = 2;
    auto& card = bubble.add<ui::ImageView>();
    card.color = Color(1, 0.98f, 0.92f, 0.95f);
    card.cornerRadius = 40;
    card.outlineWidth = 3;
    card.outlineColor = ui::theme::current().accent;
    bubble.add<UILookCamera>();
    bubble.add<SeenFromCamera>();
    // The text starts empty and is filled in later by walking child indices, so the label has to
    // stay the first child created under the bubble.
    ui::Label& text = ui::theme::label(bubble, "Bubble Text", "", 38, ui::HAlign::Center);
    ui::rectOf(text.gameObject()).stretch(16, 8, 16, 8);
    text.style.vAlign = ui::VAlign::Middle;
    text.color = Color::hex(0x2a2118);
}

// The nesting is part of the contract with the stop: root, then rig, then figure, then bubble,
// then label. A child created earlier at any of these levels shifts the indices, and the
// destination would be written to the wrong object.
void buildWaitingPassenger(GameObject& root) {
    // Each run of the builder takes the next look, 0, 1, 2 and so on, so passengers made one after
    // another differ.
    static int next = 0;
    const FigureLook look = townLook(next++);
    GameObject& rig = root.scene().create("Passenger Rig", &root.transform());
    GameObject& body = meshObject(rig, "Figure", standingFigure(look));
    // A bundle in the hand, for the journey.
    Mesh bundle = art::roundedBox({0.3f, 0.22f, 0.2f}, 0.06f);
    art::paint(bundle, look.accent);
    GameObject& head = meshObject(body, "Bundle", std::move(bundle));
    head.transform().setLocalPosition({0.32f, 0.12f, 0.05f});
    // Child 0 of the figure is the bundle, child 1 the bubble over the head.
    speechBubble(body);
}

void buildDroppedPassenger(GameObject& root) {
    // Starts at 3 so that the first dropped passenger does not ask for the same look number as the
    // first waiting one.
    static int next = 3;
    meshObject(root, "Figure", standingFigure(townLook(next++)));
}

// The sack is a sphere of radius 0.32 flattened to 0.85 of its height and raised to 0.3, so it
// spans about 0.03 to 0.57 above the ground, and the knot at 0.56 sits on its top.
void buildGarbageBag(GameObject& root) {
    Mesh sack = art::sphere(0.32f, 12, 9);
    art::transform(sack, art::at({0, 0.3f, 0}, Vec3(0), Vec3(1, 0.85f, 0.9f)));
    // Painting comes after the transform, so `p` is already in the bag's final space. Below 0.3
    // the shade stays at 0.08; at the top, near 0.57, it reaches about 0.16.
    art::paint(sack, [](Vec3 p, Vec3) {
        // Black plastic with a sheen on top.
        const float k = 0.08f + 0.1f * std::max(0.0f, p.y - 0.3f) * 3;
        return Color(k, k, k * 1.1f, 1);
    });
    Mesh knot = art::cone(0.08f, 0.16f, 8);
    art::paint(knot, Color::hex(0x1a1a1e));
    Mesh peel = art::box({0.12f, 0.02f, 0.06f});
    art::paint(peel, Color::hex(0xd8b43a));
    meshObject(root, "Sack",
               art::merge({{&sack, art::at({0, 0, 0})},
                           {&knot, art::at({0, 0.56f, 0})},
                           {&peel, art::at({0.3f, 0.02f, 0.2f}, Vec3(0, 30, 0))}}));
    // The collider sits on the root beside GarbageBag, not on the mesh child, so a hit on the box
    // leads straight to the component. Its centre is half its height up, which puts its bottom on
    // the ground.
    auto& box = root.add<BoxCollider>();
    box.size = {0.7f, 0.6f, 0.65f};
    box.center = {0, 0.3f, 0};
    root.add<GarbageBag>();
}

// With a rate of zero the single burst of 24 at time 0 is the only source. Emission is over after
// 0.6 s, but particles live up to 1.4 s, so whoever removes the object should wait for the longer
// time.
void buildGarbagePuff(GameObject& root) {
    auto& p = root.add<ParticleSystem>();
    p.loop = false;
    p.duration = 0.6f;
    p.rate = 0;
    p.bursts = {{0, 24}};
    p.radius = 0.35f;
    p.angle = 60;
    p.lifetimeMin = 0.6f;
    p.lifetimeMax = 1.4f;
    p.speedMin = 0.6f;
    p.speedMax = 1.6f;
    p.size = {0.25f, 0.7f};
    p.color = {Color(0.72f, 0.64f, 0.5f, 0.8f), Color(0.6f, 0.55f, 0.45f, 0)};
    p.gravity = -0.05f;
    p.drag = 1.2f;
    p.spin = 90;
}

/// The stop's post: a green pole with a board that names it, turned to the road.
void stopPost(GameObject& stop, const std::string& name) {
    Mesh pole = art::cylinder(0.05f, 2.4f, 8);
    art::paint(pole, Color::hex(0x2f7d4a));
    Mesh board = art::roundedBox({1.1f, 0.42f, 0.05f}, 0.04f);
    art::paint(board, Color::hex(0x1f5f39));
    Mesh roof = art::box({1.4f, 0.05f, 1.0f});
    art::paint(roof, Color::hex(0xc9a23a));
    // Each part is painted before the merge, because the merged mesh has one material and keeps
    // its colours in the vertices.
    GameObject& post = meshObject(stop, "Post",
                                  art::merge({{&pole, art::at({0, 1.2f, 0})},
                                              {&board, art::at({0, 2.2f, 0.06f})},
                                              {&roof, art::at({0, 2.45f, 0.3f})}}));
    // The post stands near the far end of the stop's volume, which reaches 3.5 along z. The half
    // turn points the board's face back towards the stop's origin.
    post.transform().setLocalPosition({0, 0, 3.2f});
    post.transform().setLocalRotation(euler(0, 180, 0));
    GameObject& sign = stop.scene().create("Stop Sign", &post.transform());
    // The board's front face lies at 0.06 + 0.025 = 0.085, so 0.1 holds the text just clear of it;
    // any deeper and the board would cover the letters.
    sign.transform().setLocalPosition({0, 2.2f, 0.1f});
    // A world canvas reads from behind its forward: turn it to face the board's front.
    sign.transform().setLocalRotation(euler(0, 180, 0));
    // 420 by 150 units at 0.0025 come to 1.05 by 0.375, which fits inside the 1.1 by 0.42 board.
    sign.transform().setLocalScale(Vec3(0.0025f));
    ui::rectOf(sign).setSize({420, 150});
    auto& c = sign.add<ui::Canvas>();
    c.mode = ui::CanvasMode::World;
    sign.add<SeenFromCamera>();
    ui::Label& text = ui::theme::label(sign, "Stop Name", name, 64, ui::HAlign::Center);
    ui::rectOf(text.gameObject()).stretch();
    text.style.vAlign = ui::VAlign::Middle;
}

}  // namespace

// As with the three functions below, the template is made on the first call and lives until the
// program ends. rickshawStop stores the address of this one, so it must remain a static and not
// become a temporary.
const Template& waitingPassengerTemplate() {
    static const Template t("Passenger", buildWaitingPassenger);
    return t;
}
const Template& droppedPassengerTemplate() {
    static const Template t("Dropped Passenger", buildDroppedPassenger);
    return t;
}
const Template& garbageBagTemplate() {
    static const Template t("Garbage Bag", buildGarbageBag);
    return t;
}
const Template& garbagePuffTemplate() {
    static const Template t("Garbage Puff", buildGarbagePuff);
    return t;
}

// `at` is the ground point in the middle of the trigger volume. The returned point has no marker
// target yet; linkStops fills it in.
RickshawPoint& rickshawStop(Scene& scene, const std::string& name, const std::string& destination,
                            bool pickUp, Vec3 at, float yaw) {
    // The stop's object is where the rickshaw pulls in; its post and passenger stand on the
    // kerb to its left.
    GameObject& stop = scene.create("Stop " + name);
    stop.transform().setPositionAndRotation(at, euler(0, yaw, 0));
    auto& volume = stop.add<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {3.6f, 2.5f, 7};
    volume.center = {0, 1.25f, 0};
    stopPost(stop, "Stop " + name);
    GameObject& spot = scene.create("Passenger Spot", &stop.transform());
    // The volume is 1.8 wide on each side, so a spot 3 to the side leaves the passenger 1.2
    // outside the trigger.
    spot.transform().setLocalPosition({-3.0f, 0, 0.6f});
    spot.transform().setLocalRotation(euler(0, 90, 0));

    auto& point = stop.add<RickshawPoint>();
    // The point keeps the bare names while the object carries the "Stop " prefix. A ride from "A"
    // to "B" starts at the object "Stop A", and linkStops looks for "Stop B". Changing the prefix
    // in one place breaks the other.
    point.ThisLocation = name;
    point.Location = destination;
    point.Required = pickUp;
    point.passengers = {&waitingPassengerTemplate()};
    point.dropPassenger = {&droppedPassengerTemplate()};
    point.loc = {spot.ref()};
    return point;
}

// Inactive stops are linked too. A destination that matches no object leaves that stop's target as
// it was, without an error, and stops added later need another call.
void linkStops(Scene& scene) {
    for (RickshawPoint* p : scene.findObjectsOfType<RickshawPoint>(true))
        if (GameObject* target = scene.findIncludingInactive("Stop " + p->Location))
            p->TargetLocPos = target->ref();
}

// The returned job sits on the child "Job Volume", not on the man himself.
CollectorJob& garbageMan(Scene& scene, Vec3 at, float yaw, int bags) {
    GameObject& man = scene.create("Garbage Man");
    man.transform().setPositionAndRotation(at, euler(0, yaw, 0));
    FigureLook look{Color::hex(0x7a4a30), Color::hex(0x202020), Color::hex(0x2e6fb0),
                    Color::hex(0x2e6fb0), Color::hex(0xf08a24), false};
    meshObject(man, "Figure", standingFigure(look));
    // His hand cart full of sacks.
    Mesh cart = art::box({1.0f, 0.5f, 1.4f});
    art::paint(cart, Color::hex(0x6b5a3a));
    Mesh wheel = art::cylinder(0.3f, 0.08f, 12);
    art::paint(wheel, Color::hex(0x2a2a2a));
    Mesh load = art::sphere(0.45f, 10, 8);
    art::paint(load, Color::hex(0x1c1c20));
    // One wheel mesh is placed twice, laid on its side by the turn of 90 about z. The offset 0.54
    // is half the cart's width plus half the wheel's thickness (0.5 + 0.04), and the height equals
    // the radius, so the wheels touch both the cart and the ground.
    GameObject& c = meshObject(man, "Cart",
                               art::merge({{&cart, art::at({0, 0.7f, 0})},
                                           {&wheel, art::at({-0.54f, 0.3f, 0}, Vec3(0, 0, 90))},
                                           {&wheel, art::at({0.54f, 0.3f, 0}, Vec3(0, 0, 90))},
                                           {&load, art::at({0, 1.1f, 0.1f}, Vec3(0), Vec3(1, 0.6f, 1.2f))}}));
    // Behind him, so whoever comes to talk has a clear way up.
    c.transform().setLocalPosition({0, 0, 1.5f});
    // Here it is the cart that blocks the way; the man's figure gets no collider. The box ends at
    // 1.4, just over the load's top at 1.37.
    auto& solid = c.add<BoxCollider>();
    solid.size = {1.1f, 1.4f, 1.5f};
    solid.center = {0, 0.7f, 0};

    GameObject& zone = scene.create("Job Volume", &man.transform());
    auto& volume = zone.add<BoxCollider>();
    volume.isTrigger = true;
    // Shifted by 0.6 along z, the trigger runs from -1.4 to 2.6 and so takes in both the man and
    // the cart behind him.
    volume.size = {4, 2.4f, 4};
    volume.center = {0, 1.2f, 0.6f};

    auto& job = zone.add<CollectorJob>();
    // The fields are written straight through `quest`, so CollectorJob has to own a quest as soon
    // as it is added.
    job.quest->title = "Garbage Man";
    job.quest->description = "Collect the bags of rubbish lying in the lanes";
    job.quest->reward_Money = 300;
    job.quest->goal.Goaltype = GoalType::GarbageClean;
    // This sets only the number asked for; placing the bags is left to the caller.
    job.quest->goal.requiredAmount = bags;
    return job;
}

}  // namespace content::templates

#include "content/scenes/city/bindings/city_places.hpp"

#include <cmath>
#include <map>

#include "content/art/sounds/city_clips.hpp"
#include "content/art/town/streets.hpp"
#include "content/scenes/city/layout.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "game/core/events/sound_manager.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/core/hubs/zt4_manager.hpp"
#include "game/core/stats/cash_drop.hpp"
#include "game/core/stats/levelbased.hpp"
#include "game/core/world/door.hpp"
#include "game/interface/minimap/minimap_clamp.hpp"
#include "game/interface/panels/widgets.hpp"
#include "game/player/interaction/light_toggle.hpp"
#include "game/player/interaction/zt4_default_event.hpp"

namespace content::city {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;

namespace {

Color iconColour(MapIcon icon) {
    switch (icon) {
        case MapIcon::Home:
            return Color::hex(0xf5a623);
        case MapIcon::Uncle:
            return Color::hex(0x9b59b6);
        case MapIcon::Showroom:
            return Color::hex(0x2d9cdb);
        case MapIcon::Stop:
            return Color::hex(0x27ae60);
        case MapIcon::Shop:
            return Color::hex(0xeb5757);
        case MapIcon::Market:
            return Color::hex(0xf2994a);
        case MapIcon::Food:
            return Color::hex(0xf2c94c);
        case MapIcon::Trade:
            return Color::hex(0x8d6e63);
        case MapIcon::Hardware:
            return Color::hex(0x607d8b);
        case MapIcon::Garbage:
            return Color::hex(0x6fcf97);
        case MapIcon::Hospital:
            return Color::hex(0xffffff);
        case MapIcon::Police:
            return Color::hex(0x2f4fb5);
        case MapIcon::Scrapyard:
            return Color::hex(0x4f4f4f);
    }
    return Color::hex(0xffffff);
}

/// The places the player walks to, shown bigger on the map than the stops and counters.
float iconSize(MapIcon icon) {
    switch (icon) {
        case MapIcon::Home:
        case MapIcon::Uncle:
        case MapIcon::Shop:
            return 5.5f;
        case MapIcon::Stop:
            return 3.6f;
        default:
            return 4.5f;
    }
}

/// A zone round the spot where the player stands to use a place.
void infoZone(Scene& scene, const Place& place, const PlaceInfo& info) {
    GameObject& zone = scene.create(place.name + " Zone");
    zone.transform().setPositionAndRotation(place.position, engine::euler(0, place.yaw, 0));
    auto& box = zone.add<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {6, 3, 6};
    box.center = {0, 1.5f, 0};
    auto& alpha = zone.add<InfoAlpha>();
    alpha._title = info.title;
    alpha._des = info.text;
}

engine::MaterialPtr glowing(Color colour, Color glow, float strength) {
    auto m = engine::makeMaterial(colour);
    m->emission = glow;
    m->emissionStrength = strength;
    m->enableKeyword(engine::Keyword::Emission);
    return m;
}

/// A bundle of notes with a band round it, floating a little above the ground and turning, so it
/// catches the eye from down the street.
const engine::MeshPtr& bundleMesh() {
    static const engine::MeshPtr mesh = [] {
        engine::Mesh notes = engine::art::roundedBox({0.34f, 0.09f, 0.17f}, 0.015f, 2);
        engine::art::paint(notes, Color::hex(0x6fbf73));
        engine::Mesh band = engine::art::box({0.07f, 0.1f, 0.18f});
        engine::art::paint(band, Color::hex(0xf2d06b));
        engine::Mesh coin = engine::art::cylinder(0.06f, 0.02f, 14);
        engine::art::paint(coin, Color::hex(0xf5c542));
        return std::make_shared<engine::Mesh>(engine::art::merge(
            {{&notes, engine::Mat4(1)},
             {&band, engine::Mat4(1)},
             {&coin, engine::trs(Vec3(0.1f, 0.06f, 0.02f), engine::identity(), Vec3(1))}}));
    }();
    return mesh;
}

void cash(Scene& scene, Vec3 at, int amount, int index) {
    GameObject& o = scene.create("Cash");
    o.transform().setPosition(at);
    auto& trigger = o.add<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.0f;
    trigger.center = {0, 0.6f, 0};
    // The sparkle hears the player first, while the cash is still armed.
    o.add<CashSparkle>();
    o.add<CashDrop>().money = amount;
    GameObject& bundle = scene.create("Cash Bundle", &o.transform());
    bundle.transform().setLocalPosition({0, 0.55f, 0});
    bundle.transform().setLocalRotation(engine::euler(0, static_cast<float>(index * 47), 0));
    auto& r = bundle.add<engine::MeshRenderer>(bundleMesh(),
                                               glowing(Color(1, 1, 1, 1), Color::hex(0x6fbf73), 0.35f));
    r.castShadows = false;
}

engine::ClipPtr doorSwing(const char* name, float fromYaw, float toYaw, float seconds) {
    auto c = std::make_shared<engine::AnimationClip>(name, seconds);
    engine::Track& t = c->track("");
    t.rotation.add(0, engine::euler(0, fromYaw, 0), engine::Interpolation::Eased, engine::Ease::OutCubic);
    t.rotation.add(seconds, engine::euler(0, toYaw, 0), engine::Interpolation::Eased, engine::Ease::OutCubic);
    c->finish();
    return c;
}

engine::ControllerPtr doorController() {
    static const engine::ControllerPtr c = [] {
        constexpr float kOpen = -95;
        auto ctl = std::make_shared<engine::AnimatorController>("Door");
        auto& base = ctl->layer(0);
        base.addState("Closed", doorSwing("Closed", 0, 0, 0.1f));
        base.addState("DoorOpen", doorSwing("DoorOpen", 0, kOpen, 0.9f));
        base.addState("DoorClose", doorSwing("DoorClose", kOpen, 0, 0.7f));
        base.setDefault("Closed");
        return ctl;
    }();
    return c;
}

void homeDoor(GameManager& hub, const HomeInterior& home, FurnishedPlaces& out) {
    GameObject* door = home.door.get();
    if (!door) return;
    door->transform().setLocalRotation(engine::identity());
    auto& animator = door->add<engine::Animator>();
    animator.setController(doorController());
    auto& d = door->add<Door>();
    d.animator = engine::Ref<engine::Animator>(&animator);
    d.obj = engine::Ref<GameObject>(door);
    hub.door = engine::Ref<GameObject>(door);
    // Using the door is the hub's door toggle: its creak, then the swing.
    engine::Ref<GameManager> ref(&hub);
    door->add<ZT4DefaultEvent>().OnEvent.subscribe(
        [ref] {
            if (auto* h = ref.get()) h->DoorToggle();
        },
        door);
    out.homeDoor = door;
}

void homeLight(GameManager& hub, const HomeInterior& home, FurnishedPlaces& out) {
    engine::Light* lamp = home.lamp.get();
    GameObject* sw = home.lightSwitch.get();
    if (!lamp || !sw) return;
    // The switch turns the lamp's object on and off; the light itself stays enabled.
    lamp->setEnabled(true);
    GameObject& lampObject = lamp->gameObject();
    lampObject.setActive(false);
    hub.roomLights = {engine::Ref<GameObject>(&lampObject)};
    hub.lightIsOn = false;
    // The plate sits on the wall's face at shoulder height; what it answers to stands a little
    // proud of the wall and reaches down to where a hand would come from, so a press finds it
    // before the wall behind.
    if (auto* box = sw->get<engine::BoxCollider>()) {
        box->size = Vec3(0.5f, 0.8f, 0.3f);
        box->center = Vec3(0, -0.2f, -0.15f);
    }
    auto& toggle = sw->add<LightToggle>();
    toggle._Light = engine::Ref<GameObject>(&lampObject);
    engine::Ref<LightToggle> ref(&toggle);
    sw->add<ZT4DefaultEvent>().OnEvent.subscribe(
        [ref] {
            if (auto* t = ref.get()) t->Toggle();
        },
        sw);
    out.homeLamp = &lampObject;
    // Where a player stands to reach the switch: inside, a step back from the wall it is on.
    GameObject& spot = sw->scene().create("At The Light Switch");
    const Vec3 at = sw->transform().position();
    spot.transform().setPositionAndRotation(Vec3(at.x, home.floorMin.y, at.z + 2.2f),
                                            engine::euler(0, 180, 0));
}

}  // namespace

PlaceInfo placeInfo(const std::string& name) {
    static const std::map<std::string, PlaceInfo> infos = {
        {"Home", {"Shanti Nibas", "Your room. Go in, switch on the light, and make it a home."}},
        {"Uncle", {"Mamar Cha", "Your uncle's tea stall. He has been waiting to talk to you."}},
        {"Showroom", {"Khanpura Motors", "Motorbikes, cars and green rickshaws, ready to ride."}},
        {"Shop", {"The corner shop", "A shop for sale. Own it, stock its shelves and sell."}},
        {"Shop Counter", {"The counter", "Where the shopkeeper stands and the till rings."}},
        {"Laptop", {"The laptop", "Order stock from the wholesalers and have it delivered."}},
        {"Wholesale Market", {"Wholesale Market", "Every stand sells its own goods by the box."}},
        {"Food Cart", {"Food Cart", "Hot singara and jhalmuri. Hungry? Eat here."}},
        {"Crowbar Seller", {"Iron Works", "Crowbars and tools, for the brave."}},
        {"Hardware Shop",
         {"Hardware Shop", "Furniture and fittings, open from six in the morning to eleven at night."}},
        {"Garbage Man", {"The garbage man", "He pays for bags brought to his cart, ten to four."}},
        {"Hospital", {"Khanpura Hospital", "Where the town's fainted and hurt wake up."}},
        {"Police Station", {"Police Station", "Behave, or you will spend a while here."}},
        {"Scrapyard", {"Scrapyard", "Rough people, old iron and guns. Careful after dark."}},
    };
    if (auto it = infos.find(name); it != infos.end()) return it->second;
    if (name.rfind("Stop ", 0) == 0)
        return {name.substr(5) + " stop", "A rickshaw stop. Passengers wait here for a ride."};
    return {name, ""};
}

void CashSparkle::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    auto* drop = gameObject().get<CashDrop>();
    if (!drop || !drop->canpick) return;
    if (auto* hub = Zt4Manager::Vantor.get())
        if (auto* sound = hub->soundManager.get()) sound->PlayCustomSFX(cityClips().coins);
}

void CashSparkle::onFrame() {
    spin_ += engine::time().deltaTime;
    if (GameObject* b = gameObject().child("Cash Bundle")) {
        b->transform().rotate({0, 90 * engine::time().deltaTime, 0});
        b->transform().setLocalPosition({0, 0.55f + 0.06f * std::sin(spin_ * 2.4f), 0});
    }
}

FurnishedPlaces furnishPlaces(Scene& scene, const CityPlan& plan, const MinimapView& map, GameManager& hub,
                              Levelbased& gates) {
    FurnishedPlaces out;
    for (const Place& p : plan.places) {
        GameObject* o = p.object.get();
        if (!o) continue;
        const bool counterOrLaptop = p.name == "Shop Counter" || p.name == "Laptop";
        if (!counterOrLaptop) {
            // The icon rides a mark of its own at the place, so the place's object stays the
            // spot where a player stands, with nothing round it.
            GameObject& mark = scene.create(p.name + " Map Mark");
            mark.transform().setPosition(o->transform().position());
            GameObject& icon = addMinimapIcon(mark, map, iconColour(p.icon), iconSize(p.icon));
            // Stops show only when they are on the map: ten of them held at its rim would hide
            // the places that matter.
            if (p.icon == MapIcon::Stop)
                if (auto* clamp = icon.get<MinimapClamp>()) clamp->setEnabled(false);
        }
        // What a player there looks at: a few steps ahead the way the place faces, a little
        // above the eye, where the boards are. Cameras and scripts turn to it.
        // A stop faces the road and a trader faces his customers; there the player looks back.
        const bool facesPlayer = p.icon == MapIcon::Stop || p.name == "Uncle" || p.name == "Garbage Man" ||
                                 p.name == "Police Station";
        // A trader a step away would stand right behind the player's own back: the view turns
        // a little past him. A public building is seen up to its board over the door.
        const bool trader = p.name == "Uncle" || p.name == "Garbage Man";
        // The thana stands back across its yard: seen a little from the side, past the player's
        // shoulder, so its board over the porch is clear.
        const bool police = p.name == "Police Station";
        const float eye = p.name == "Hospital" ? 4.8f : police ? 3.6f : 2.6f;
        // Home's door is in a narrow lane: seen along the lane it shows the house among its
        // neighbours, not a wall filling the screen.
        const float aside = trader ? 28.0f : police ? -14.0f : p.name == "Home" ? -38.0f : 0.0f;
        const float viewYaw = p.yaw + (facesPlayer ? 180.0f : 0.0f) + aside;
        GameObject& view = scene.create(p.name + " View");
        view.transform().setPosition(o->transform().position() +
                                     engine::euler(0, viewYaw, 0) * Vec3(0, eye, 8));
        const PlaceInfo info = placeInfo(p.name);
        if (!info.text.empty() && !counterOrLaptop) {
            infoZone(scene, p, info);
            ++out.zones;
        }
    }
    // A spot on the main road's south pavement with the length of the road ahead: where the
    // town is seen at its busiest.
    const RoadPlan* main = nullptr;
    for (const RoadPlan& r : kRoads)
        if (r.name == "Main Road") main = &r;
    if (main) {
        // At the kerb, clear of the awnings over the shop fronts.
        const float z = main->start.y - main->width / 2 - 0.7f;
        scene.create("Main Road Lookout").transform().setPosition(Vec3(-55, art::kKerbHeight, z));
        scene.create("Main Road Vista").transform().setPosition(Vec3(30, 2.5f, main->start.y + 1));
    }
    int i = 0;
    for (Vec3 at : plan.cashSpots) {
        // Little finds in the lanes, more in the far corners.
        const int amount = 20 + 10 * ((i * 7) % 6);
        cash(scene, at, amount, i);
        ++i;
    }
    out.cashDrops = i;
    homeDoor(hub, plan.home, out);
    homeLight(hub, plan.home, out);
    if (const Place* police = plan.place("Police Station"); police && police->object)
        hub.policeThrowDistance = {police->object};
    for (const Gate& g : plan.gates) {
        if (!g.object) continue;
        auto& list = g.level <= 3 ? gates.level3Item : g.level <= 7 ? gates.level7Item : gates.level10Item;
        list.push_back(g.object);
    }
    return out;
}

}  // namespace content::city

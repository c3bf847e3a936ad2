/*
 * Puts together the people of the town as templates: each builder dresses a root object, gives it
 * the body, navigation, animator and voice it needs, and adds the game component that thinks for
 * it. Small helpers supply these parts, so pedestrians, officers and fighters differ mainly in
 * numbers and in the behaviour on top. Templates, meshes, materials and the fighters' data and
 * state graph are statics shared between instances. Where a person is dressed directly, that comes
 * before the steps that search for bones or renderers.
 */
#include "content/templates/people/people_templates.hpp"

#include <memory>
#include <string>

#include "content/art/person/person.hpp"
#include "content/art/person/person_wardrobe.hpp"
#include "content/templates/people/people_animation.hpp"
#include "content/templates/people/people_layers.hpp"
#include "content/templates/people/people_sounds.hpp"
#include "content/templates/vehicles/vehicle_layers.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/drawable.hpp"
#include "facilities/appearance/appearance.hpp"
#include "game/city/ai/base_state_machine.hpp"
#include "game/city/npc/npc.hpp"
#include "game/city/police/ai_controller.hpp"
#include "game/city/police/ghost_ai.hpp"
#include "game/city/walkers/waypoints.hpp"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

// The names are global to the engine's layer table, so this belongs in the start-up of a scene,
// and the numbers must not be taken by other layers.
void namePeopleLayers() {
    engine::setLayerName(kPlayerLayer, "Player");
    engine::setLayerName(kPeopleLayer, "People");
    engine::setLayerName(kFighterLayer, "Fighters");
}

namespace {

/// A body the size of a person, for weapons to strike and the player to bump into.
void body(GameObject& root, int layer, float height = 1.65f) {
    // The capsule's centre is half its height up, 0.825 for a height of 1.65, so its foot rests on
    // the root's origin at ground level.
    root.layer = layer;
    auto& c = root.add<engine::CapsuleCollider>();
    c.radius = 0.28f;
    c.height = height;
    c.center = {0, height * 0.5f, 0};
}

// The agent's radius is slightly larger than the capsule's 0.28, which leaves a little room
// between people passing each other. The agent is returned so that a builder can adjust it
// further.
engine::NavAgent& legs(GameObject& root, float speed) {
    auto& a = root.add<engine::NavAgent>();
    a.radius = 0.32f;
    a.height = 1.7f;
    a.speed = speed;
    a.acceleration = 6;
    a.angularSpeed = 400;
    a.avoidance = engine::NavAvoidance::Medium;
    return a;
}

engine::Animator& animate(GameObject& root, const engine::ControllerPtr& controller) {
    auto& a = root.add<engine::Animator>();
    a.setController(controller);
    // Off screen the states and events go on, without posing the bones.
    a.cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    return a;
}

// Fully positional sound with linear fading: full volume within 2 units, about half at 23.5 and
// silent from 45.
engine::AudioSource& voice(GameObject& root) {
    auto& s = root.add<engine::AudioSource>();
    s.spatialBlend = 1;
    s.minDistance = 2;
    s.maxDistance = 45;
    s.rolloff = engine::AudioRolloff::Linear;
    return s;
}

/// A small red diamond over the head: someone here has been hurt.
GameObject& healthMark(GameObject& root, float height) {
    // A sphere of four segments and two rings is an eight-sided diamond, later stretched to 1.6 of
    // its height. Mesh and material are shared by all the marks, so neither may be changed for one
    // person.
    static const engine::MeshPtr diamond = std::make_shared<engine::Mesh>(engine::art::sphere(0.09f, 4, 2));
    static const engine::MaterialPtr red = [] {
        auto m = engine::makeMaterial(Color::hex(0xe0352b));
        m->unlit = true;
        m->emission = Color::hex(0xff4a3a);
        return m;
    }();
    GameObject& mark = root.scene().create(kHealthMark, &root.transform());
    mark.transform().setLocalPosition({0, height + 0.32f, 0});
    mark.transform().setLocalScale({1, 1.6f, 1});
    auto& r = mark.add<engine::MeshRenderer>(diamond, red);
    r.castShadows = false;
    // The mark starts hidden; the NPC holds a reference to it through markObj and can show it when
    // needed.
    mark.setActive(false);
    return mark;
}

/// The pedestrian's behaviour on a person: health, mood, sounds.
NPC& townsperson(GameObject& root, bool woman, float height) {
    // Used for officers as well as pedestrians, so a change here reaches both. The first person
    // built also pays for synthesising the whole set of sounds.
    auto& source = voice(root);
    auto& npc = root.add<NPC>();
    auto& behaviour = root.add<NPCBehavior>();
    const PeopleSounds& sounds = peopleSounds();
    behaviour._audioSource = engine::Ref<engine::AudioSource>(source);
    behaviour._hurtSFX = woman ? sounds.hurtWoman : sounds.hurtMan;
    behaviour._DieSFX = woman ? sounds.dieWoman : sounds.dieMan;
    npc.markObj = healthMark(root, height).ref();
    return npc;
}

// Searches depth first by name and returns null when nothing matches. The root itself is not
// tested, and the skeleton must already be in place, so call this after dressPerson.
GameObject* findBone(GameObject& root, engine::HumanBone bone) {
    const std::string_view name = engine::humanBoneName(bone);
    for (engine::Transform* t : root.transform().children()) {
        if (t->gameObject().name == name) return &t->gameObject();
        if (GameObject* g = findBone(t->gameObject(), bone)) return g;
    }
    return nullptr;
}

/// A look drawn from the town's wardrobe with the engine's generator.
PersonLook drawnLook(BodyKind kind) {
    static const auto wardrobe = personWardrobe(kind);
    return lookFrom(wardrobe->draw(engine::random()));
}

void buildPedestrian(GameObject& root, BodyKind kind) {
    root.name = "Pedestrian";
    body(root, kPeopleLayer);
    legs(root, 1.2f).stoppingDistance = 1;
    animate(root, pedestrianController());
    NPC& npc = townsperson(root, kind == BodyKind::Woman, 1.65f);
    auto& maker = addPersonAppearance(root, kind);
    (kind == BodyKind::Woman ? npc.femaleTPPrefab : npc.maleTPPrefab) =
        engine::Ref<facilities::CharacterAppearance>(maker);
}

void buildOfficer(GameObject& root) {
    root.name = "Police Officer";
    PersonLook look = drawnLook(BodyKind::Man);
    // The drawn look is overwritten with the uniform, and whatever is not set here, such as the
    // face, keeps its random value. All changes must be made before dressPerson, which builds the
    // figure from them.
    look.dress = Dress::PoliceUniform;
    look.headwear = Headwear::PoliceCap;
    look.feet = Footwear::Boots;
    look.top = Color::hex(0x9C8A5E);
    look.bottom = Color::hex(0x6E6044);
    look.accent = Color::hex(0x1C1A18);
    look.footwearColor = Color::hex(0x161310);
    look.longSleeves = false;
    look.untucked = false;
    // The height has a floor of 1.68; the capsule and the health mark below use the same value, so
    // they fit the finished figure.
    look.height = std::max(look.height, 1.68f);
    dressPerson(root, look);
    body(root, kPeopleLayer, look.height);
    legs(root, 1);
    animate(root, officerController());
    // The officer's controller reads "speed", and this component supplies it. It comes after the
    // agent and the animator because it looks both of them up.
    root.add<AgentPace>();

    auto& officer = root.add<Ai_Controller>();
    officer.PoliceMan = true;
    officer.minimumKeepDistance = 1.6f;
    officer.maxDistance = 35;
    officer.radius = 9;
    // This field takes a bit mask and not a layer number: layer 8 becomes 256. The plain constant
    // would select a different layer.
    officer.playerLayer = engine::layerBit(kPlayerLayer);
    // An empty, inactive child that the controller holds by reference, so it can be switched on
    // without a search.
    GameObject& icon = root.scene().create(kPoliceIcon, &root.transform());
    icon.setActive(false);
    officer.minimapIcon = icon.ref();

    // He can be struck like anyone; he does not wander.
    townsperson(root, false, look.height).isAudience = true;

    // The baton, in the right hand.
    if (GameObject* hand = findBone(root, engine::HumanBone::RightHand)) {
        static const engine::MeshPtr stick =
            std::make_shared<engine::Mesh>(engine::art::cylinder(0.018f, 0.6f, 8));
        static const engine::MaterialPtr dark = engine::makeMaterial(Color::hex(0x2a2420));
        // Hung on the hand bone, the baton follows every animation by itself. If the bone is not
        // found the officer simply goes without one. The stick's mesh and material are shared
        // between officers.
        GameObject& baton = root.scene().create("Baton", &hand->transform());
        baton.transform().setLocalPosition({0, -0.05f, 0.04f});
        baton.transform().setLocalRotation(engine::euler(80, 0, 0));
        baton.add<engine::MeshRenderer>(stick, dark).castShadows = false;
    }
}

void buildFighter(GameObject& root) {
    root.name = "Fighter";
    PersonLook look = drawnLook(BodyKind::Man);
    // Scrapyard hands: a vest over a checked wrap, or a grubby shirt, no caps.
    look.dress = engine::random().chance(0.5f) ? Dress::Lungi : Dress::ShirtTrousers;
    look.headwear = Headwear::None;
    look.top = engine::random().chance(0.5f) ? Color::hex(0x3b3f46) : Color::hex(0x7a2e26);
    look.weight = std::max(look.weight, 0.55f);
    look.facialHair = FacialHair::Beard;
    dressPerson(root, look);
    // Fighters have a layer of their own, apart from the townspeople, so masks can tell the two
    // groups apart.
    body(root, kFighterLayer, look.height);
    legs(root, 3);
    animate(root, fighterController());
    root.add<Health>();
    auto& machine = root.add<BaseStateMachine>();
    // Data and states are the same objects for all fighters. Anything that belongs to one fighter,
    // such as its present health or target, has to live on its own components.
    machine.Data = fighterData();
    machine._initialState = fighterGraph();
}

// A walker gets no capsule and no navigation agent here: the two waypoint components move it. Its
// speed of 1 is the pace that waypointWalkerController's walk is tuned to.
void buildWalker(GameObject& root) {
    root.name = "Walker";
    dressPerson(root, drawnLook(engine::random().chance(0.5f) ? BodyKind::Man : BodyKind::Woman));
    animate(root, waypointWalkerController());
    auto& walk = root.add<AiNavigationController>();
    walk.movementSpeed = 1;
    walk.rotationSpeed = 160;
    walk.stopDistance = 1;
    root.add<WaypointNavigator>();
}

// The look is written out in full and not drawn at random, so the ghost is the same woman each
// time.
void buildGhost(GameObject& root) {
    root.name = "Ghost";
    PersonLook look;
    look.body = BodyKind::Woman;
    look.height = 1.7f;
    look.weight = 0.1f;
    look.skin = Color::hex(0xd8dde6);
    look.hair = HairStyle::Loose;
    look.hairColor = Color::hex(0x101018);
    look.dress = Dress::Sari;
    look.top = Color::hex(0xeef0f4);
    look.bottom = Color::hex(0xe4e8ef);
    look.accent = Color::hex(0xc9d2e0);
    look.headwear = Headwear::Veil;
    look.feet = Footwear::Sandals;
    dressPerson(root, look);
    // Seen through, and faintly aglow in the dark.
    static const engine::MaterialPtr veil = [] {
        // A copy of the person material: changing the shared one would make the whole town
        // see-through. All ghosts then share this copy.
        auto m = std::make_shared<engine::Material>(*personMaterial());
        m->blend = engine::BlendMode::Alpha;
        m->color = Color(0.85f, 0.9f, 1.0f, 0.55f);
        m->emission = Color::hex(0x6f86b8);
        m->emissionStrength = 0.6f;
        return m;
    }();
    // Runs after dressPerson, which creates these renderers. Every material slot is replaced, on
    // inactive parts too, since a slot left out would stay solid.
    for (auto* r : root.getAllInChildren<engine::SkinnedMeshRenderer>(true)) {
        for (auto& m : r->materials) m = veil;
        r->castShadows = false;
    }
    animate(root, ghostController());
    auto& source = voice(root);
    // The ghost carries further than the 45 units other voices have.
    source.maxDistance = 60;
    auto& ghost = root.add<Ghost_AI>();
    ghost.ad = engine::Ref<engine::AudioSource>(source);
    ghost.clip = peopleSounds().ghostCries;
}

}  // namespace

// Both templates are made on the first call, whichever kind is asked for. Any kind other than
// Woman gives the man.
const engine::Template& pedestrianTemplate(BodyKind kind) {
    static const engine::Template man("Pedestrian Man",
                                      [](GameObject& r) { buildPedestrian(r, BodyKind::Man); });
    static const engine::Template woman("Pedestrian Woman",
                                        [](GameObject& r) { buildPedestrian(r, BodyKind::Woman); });
    return kind == BodyKind::Woman ? woman : man;
}

const engine::Template& policeOfficerTemplate() {
    static const engine::Template t("Police Officer", buildOfficer);
    return t;
}

const engine::Template& fighterTemplate() {
    static const engine::Template t("Fighter", buildFighter);
    return t;
}

const engine::Template& waypointWalkerTemplate() {
    static const engine::Template t("Walker", buildWalker);
    return t;
}

const engine::Template& ghostTemplate() {
    static const engine::Template t("Ghost", buildGhost);
    return t;
}

// One block of numbers for all fighters, made on first use; changing it at run time changes every
// fighter at once.
AIDataPtr fighterData() {
    static const AIDataPtr d = [] {
        auto data = std::make_shared<AIData>();
        data->Damage = 12;
        // These strings are fired as animator triggers, so each must be a parameter that
        // fighterController declares.
        data->Attacks = {kJabTrigger, kHookTrigger};
        data->Health = 60;
        data->Angle = 140;
        data->Radius = 12;
        data->StopDistance = 1.1f;
        data->WonderRange = 8;
        data->TargetLayer = engine::layerBit(kPlayerLayer);
        // A mask of two layers joined with OR: the default layer and parked vehicles. People and
        // fighters are left out of it.
        data->ObstructionMask = engine::layerBit(0) | engine::layerBit(templates::kParkedVehicleLayer);
        // The same 3 that buildFighter gives the navigation agent; keep the two in step.
        data->Speed = 3;
        return data;
    }();
    return d;
}

// Wires three states: patrol turns to chase on sight, chase turns to strike within reach or back
// to patrol when sight is lost, and strike returns to chase when the target gets away. The graph
// is built once and shared by all fighters.
BaseStatePtr fighterGraph() {
    static const BaseStatePtr start = [] {
        // All three states are created before any transition, because they point at one another.
        auto patrol = std::make_shared<State>(), chase = std::make_shared<State>(),
             strike = std::make_shared<State>();
        auto remain = std::make_shared<RemainInState>();
        auto sight = std::make_shared<EnemyDetectionDecision>();
        auto reach = std::make_shared<AttackDecision>();
        // The order of the arguments matters: first the decision, then the state for true, then
        // the state for false.
        auto to = [](std::shared_ptr<Decision> d, BaseStatePtr yes, BaseStatePtr no) {
            auto t = std::make_shared<Transition>();
            t->Decision = std::move(d);
            t->TrueState = std::move(yes);
            t->FalseState = std::move(no);
            return t;
        };
        patrol->Action = {std::make_shared<PartrolAction>()};
        patrol->Transitions = {to(sight, chase, remain)};
        // A state that holds on a true decision names itself: a remain there would fall through.
        chase->Action = {std::make_shared<ChaseAction>()};
        // Sight is tested before reach. A fighter that still sees its target names chase again and
        // the reach test can then choose strike; remain there means that being out of reach
        // changes nothing.
        chase->Transitions = {to(sight, chase, patrol), to(reach, strike, remain)};
        strike->Action = {std::make_shared<AttackAction>()};
        strike->Transitions = {to(reach, strike, chase)};
        // Only patrol is returned; the other two states are kept alive through its transitions.
        return BaseStatePtr(patrol);
    }();
    return start;
}

}  // namespace content

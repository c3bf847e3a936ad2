/*
 * Builds the people of trade from two shared steps: a look is filled in first, then person() turns
 * it into a body with an animator and a capsule, plus a navigation agent for those who walk.
 * Customers, the shop agent and the delivery man are wrapped as templates whose callbacks do this
 * work on an object they are given. Those templates are function statics, made on the first call
 * and shared by later callers. Stall sellers skip the template: dressSeller() works directly on
 * the caller's object and derives the look from a seed.
 */
#include "content/templates/trade/trade_people.hpp"

#include <glm/geometric.hpp>

#include "content/art/goods/goods_model.hpp"
#include "content/art/person/person.hpp"
#include "content/art/person/person_clips.hpp"
#include "engine/anim/animator.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "game/city/police/ai_controller.hpp"

namespace content {

using namespace engine;

namespace {

/// The walk follows the agent's pace, so feet keep to the ground.
class PaceToWalk : public Component {
public:
    Ref<NavAgent> agent;
    Ref<Animator> animator;

private:
    void onStart() override {
        agent = get<NavAgent>();
        animator = get<Animator>();
    }
    void onFrame() override {
        auto* a = animator.get();
        auto* n = agent.get();
        if (!a) return;
        // A missing or disabled agent counts as standing still, so the walk does not stay stuck at
        // its last speed.
        const Vec3 v = n && n->enabled() ? n->velocity() : Vec3(0);
        // Height is left out, so climbing does not quicken the steps: a velocity of (3, 2, 4)
        // gives a speed of 5.
        a->setFloat("Speed", glm::length(Vec3(v.x, 0, v.z)), 0.15f, time().deltaTime);
    }
};

void person(GameObject& root, const PersonLook& look, bool walks) {
    dressPerson(root, look);
    auto& a = root.add<Animator>();
    a.setController(personController());
    auto& c = root.add<CapsuleCollider>();
    c.radius = 0.28f;
    c.height = look.height;
    // The centre sits at half height so the capsule starts at the feet: a height of 1.68 puts it
    // at 0.84.
    c.center = {0, look.height * 0.5f, 0};
    if (walks) {
        auto& agent = root.add<NavAgent>();
        agent.speed = 1.3f;
        agent.radius = 0.3f;
        agent.height = look.height;
        agent.stoppingDistance = 0.2f;
        // Relies on the animator and agent added above, which it looks up once in onStart().
        root.add<PaceToWalk>();
    }
}

MaterialPtr glow(Color c) {
    auto m = makeMaterial(c);
    m->unlit = true;
    return m;
}

/// A marigold diamond over the head: someone is waiting for something.
void mark(GameObject& root, float height) {
    GameObject& m = root.scene().create("Mark", &root.transform());
    m.transform().setLocalPosition({0, height + 0.35f, 0});
    m.transform().setLocalRotation(euler(45, 45, 0));
    m.add<MeshRenderer>(std::make_shared<Mesh>(engine::art::box({0.16f, 0.16f, 0.16f})),
                        glow(Color::hex(0xffb020)));
    // Starts hidden; other code has to activate the object to show it.
    m.setActive(false);
}

PersonLook look(BodyKind body, Dress dress, Color top, Color bottom, HairStyle hair, float height,
                std::uint32_t detail) {
    PersonLook l;
    l.body = body;
    l.dress = dress;
    l.top = top;
    l.bottom = bottom;
    l.hair = hair;
    l.height = height;
    l.detail = detail;
    // Only women get a skin colour here; men keep the default of PersonLook.
    if (body == BodyKind::Woman) l.skin = Color::hex(0xb57a52);
    return l;
}

}  // namespace

PersonLook deliveryManLook() {
    PersonLook l = look(BodyKind::Man, Dress::ShirtTrousers, Color::hex(0xd9822b), Color::hex(0x2f3b4c),
                        HairStyle::Short, 1.68f, 3);
    l.headwear = Headwear::Cap;
    return l;
}

PersonLook agentLook() {
    PersonLook l = look(BodyKind::Man, Dress::Panjabi, Color::hex(0x2d7a5f), Color::hex(0xf0ece2),
                        HairStyle::Side, 1.72f, 5);
    l.facialHair = FacialHair::Beard;
    return l;
}

const std::vector<const Template*>& customerTemplates() {
    static const std::vector<PersonLook> looks = {
        look(BodyKind::Woman, Dress::Sari, Color::hex(0xc2384f), Color::hex(0xe9c46a), HairStyle::Bun, 1.55f,
             1),
        look(BodyKind::Man, Dress::Lungi, Color::hex(0xe6e1d3), Color::hex(0x3d6b8c), HairStyle::Balding,
             1.66f, 2),
        look(BodyKind::Woman, Dress::SalwarKameez, Color::hex(0x7a3b8f), Color::hex(0xe8dcc8),
             HairStyle::Braid, 1.58f, 4),
        look(BodyKind::Man, Dress::ShirtTrousers, Color::hex(0x6e8b3d), Color::hex(0x3a3a3a), HairStyle::Side,
             1.74f, 6),
    };
    // Owns the templates, while `out` lists plain pointers to them. Each sits in its own
    // allocation, so the pointers stay good as this vector grows.
    static std::vector<std::unique_ptr<Template>> made;
    static std::vector<const Template*> out;
    // Filled on the first call only; later calls return the same list and the same templates.
    if (out.empty())
        for (std::size_t i = 0; i < looks.size(); ++i) {
            // The callback captures its own copy of the look, so it does not depend on the loop
            // once it runs later.
            const PersonLook l = looks[i];
            made.push_back(std::make_unique<Template>("Customer", [l](GameObject& root) {
                person(root, l, true);
                mark(root, l.height);
            }));
            out.push_back(made.back().get());
        }
    return out;
}

const Template& shopAgentTemplate() {
    static const Template t("Shop Agent", [](GameObject& root) { person(root, agentLook(), false); });
    return t;
}

const Template& deliveryManTemplate() {
    static const Template t("Delivery Man", [](GameObject& root) {
        const PersonLook l = deliveryManLook();
        person(root, l, true);
        // The agent is sure to exist because person() was told he walks. This replaces the usual
        // 1.3, and the animation follows since it reads the agent's velocity.
        root.get<NavAgent>()->speed = 1.5f;
        auto& walker = root.add<Ai_Controller>();
        walker.DeliveryMan = true;
        walker.nPCTYPE = NPCTYPE::DEBBUG;
        const art::GoodsModel box = art::goodsModel(art::GoodsKind::BoxClosed);
        GameObject& held = root.scene().create("Carried Box", &root.transform());
        held.transform().setLocalPosition({0, l.height * 0.56f, 0.32f});
        // Made when the first delivery man is built, then shared by those that follow.
        static const MaterialPtr paint =
            makeMaterial(std::make_shared<Texture>(*box.paint), Color(1, 1, 1, 1));
        held.add<MeshRenderer>(box.mesh, paint);
        walker._fakebox = held.ref();
    });
    return t;
}

void dressSeller(GameObject& root, std::uint32_t seed) {
    static const Color tops[] = {Color::hex(0xf2f0e8), Color::hex(0x9c4a2f), Color::hex(0x3b5f8a),
                                 Color::hex(0xd9b44a)};
    static const Dress dresses[] = {Dress::Lungi, Dress::Panjabi, Dress::ShirtTrousers, Dress::Lungi};
    static const HairStyle hair[] = {HairStyle::Balding, HairStyle::Short, HairStyle::Side, HairStyle::Short};
    // Dress and top share an index, so they come in fixed pairs, while hair changes every four
    // seeds. Seed 9 gives the second dress and top, the third hair style, a height of 1.6 + 0.03 *
    // 4 = 1.72 and, being divisible by 3, a cap.
    PersonLook l = look(BodyKind::Man, dresses[seed % 4], tops[seed % 4], Color::hex(0x4a5a3a),
                        hair[(seed / 4) % 4], 1.6f + 0.03f * static_cast<float>(seed % 5), seed);
    if (seed % 3 == 0) l.headwear = Headwear::Cap;
    person(root, l, false);
}

}  // namespace content

/*
 * Runs a pedestrian as two components on one object: NPC holds health and mood, while NPCBehavior
 * handles wandering, animation and sounds. Damage enters at NPC, which passes the flinch and the
 * death to NPCBehavior and hides the body after a delay. The two isDied flags differ in time: the
 * behaviour's is set as the death starts and ends its wandering at once, NPC's only when the body
 * is hidden. revive undoes both, so the same object can be used again.
 */
#include "game/city/npc/npc.hpp"

#include <algorithm>

#include "engine/anim/animation_event.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "facilities/appearance/appearance.hpp"
#include "game/core/stats/player_vitals.hpp"

namespace {
constexpr float kMarkHideSeconds = 7;
constexpr float kBodyStaysSeconds = 7;
constexpr const char* kDeaths[] = {"Dead", "Dead2", "Dead3"};
}  // namespace

// --- NPC ------------------------------------------------------------------------------------

void NPC::onCreate() {
    navMeshAgent = engine::Ref<engine::NavAgent>(get<engine::NavAgent>());
    nPCBehavior = engine::Ref<NPCBehavior>(get<NPCBehavior>());
    // The health present at creation becomes the value that revive restores.
    fullHealth_ = health;
}

void NPC::onStart() {
    auto& rnd = engine::random();
    // The two ranges do not overlap: the fastest walk is 1.5 and the slowest run 2.0, so a
    // frightened pedestrian speeds up whatever was drawn.
    walkSpeed = rnd.floatRange(1.0f, 1.5f);
    runSpeed = rnd.floatRange(2.0f, 2.5f);
    if (auto* agent = navMeshAgent.get()) agent->speed = walkSpeed;
    for (auto* maker : {maleTPPrefab.get(), femaleTPPrefab.get()}) {
        if (!maker) continue;
        maker->prepare();
        maker->randomize();
    }
}

void NPC::onAnimationEvent(const engine::AnimationEvent& e) {
    if (e.is("DamageToPlayer")) DamageToPlayer();
}

engine::NavAgent* NPC::GetNavMeshAgent() const { return navMeshAgent.get(); }

void NPC::Attack() {
    if (auto* b = nPCBehavior.get()) b->Attack();
}

void NPC::MarkOn() {
    if (auto* m = markObj.get()) m->setActive(true);
}

void NPC::MarkOff() {
    if (auto* m = markObj.get()) m->setActive(false);
}

void NPC::SetState(NPCState state) {
    // Asking again for the present mood changes neither its speed nor its timer, and starts no
    // second hiding of the mark.
    if (state == currentState) return;
    currentState = state;
    auto* agent = navMeshAgent.get();
    switch (state) {
        case NPCState::Angry:
            if (agent) agent->speed = runSpeed;
            break;
        case NPCState::Scared:
            scaredTimer = 0;
            if (agent) agent->speed = runSpeed;
            break;
        case NPCState::Calm:
            calmTimer = 0;
            if (agent) agent->speed = walkSpeed;
            // The flag allows one hiding sequence at a time, and the id is kept so that revive can
            // stop it.
            if (!canvaCorRunning) markSequence_ = start(hideMark());
            break;
    }
}

engine::Sequence NPC::hideMark() {
    canvaCorRunning = true;
    co_await engine::seconds(kMarkHideSeconds);
    MarkOff();
    canvaCorRunning = false;
}

void NPC::OnDamageTaken(float damage) {
    NPCBehavior* behaviour = nPCBehavior.get();
    // The flinch comes before the health is lowered, while the behaviour still counts as living; a
    // body on the ground no longer flinches.
    if (behaviour && !behaviour->isDied) behaviour->ApplyDamage();

    health -= damage;
    if (auto* m = markObj.get(); m && !m->activeSelf()) m->setActive(true);
    RefreshUI();

    if (health <= 0) {
        // The mark was switched on a few steps above, so a fatal hit has to take it down again.
        MarkOff();
        currentState = NPCState::Calm;
        if (behaviour) behaviour->Die();
        // Hits on a body still lying there come through here too, each starting another sequence.
        // All the ids are kept, because one left running would hide the pedestrian after its
        // revival.
        dyingSequences_.push_back(start(dying()));
        return;
    }
    auto* agent = navMeshAgent.get();
    // With the thresholds at 50 and 25, a hit from 60 to 40 turns calm into scared, while one from
    // 60 to 20 passes through scared here and ends angry below, within the same call.
    if (health <= scaredThreshold && currentState == NPCState::Calm) {
        scaredTimer = 0;
        if (agent) agent->speed = runSpeed;
        currentState = NPCState::Scared;
    }
    if (health <= angryThreshold) {
        if (currentState != NPCState::Angry && agent) agent->speed = runSpeed;
        currentState = NPCState::Angry;
    }
}

engine::Sequence NPC::dying() {
    co_await engine::seconds(kBodyStaysSeconds);
    isDied = true;
    gameObject().setActive(false);
}

void NPC::Die() {
    MarkOff();
    currentState = NPCState::Calm;
    if (auto* b = nPCBehavior.get()) b->Die();
    dyingSequences_.push_back(start(dying()));
}

void NPC::RefreshUI() {
    if (auto* bar = healthInd.get()) bar->fillAmount = health / 100.0f;
}

void NPC::DamageToPlayer() {
    if (auto* v = playerV.get()) v->_health -= attackDamage;
}

void NPC::revive() {
    for (engine::SequenceId id : dyingSequences_) stop(id);
    dyingSequences_.clear();
    if (canvaCorRunning) stop(markSequence_);
    // Cleared by hand, since a stopped sequence never reaches its own last line; left set, it
    // would keep SetState from hiding the mark again.
    canvaCorRunning = false;
    health = fullHealth_;
    isDied = false;
    // Set directly, not through SetState, which would start a new hiding sequence for a mark that
    // is switched off just below.
    currentState = NPCState::Calm;
    calmTimer = scaredTimer = 0;
    MarkOff();
    RefreshUI();
    if (auto* agent = navMeshAgent.get()) {
        agent->speed = walkSpeed;
        // Lifts the stop set by the death, or by an attack at close range.
        agent->setStopped(false);
    }
    if (auto* b = nPCBehavior.get()) {
        b->isDied = false;
        if (auto* a = b->animator.get()) {
            // The death that was drawn is not recorded, so all three flags are cleared.
            for (const char* d : kDeaths) a->setBool(d, false);
            // A trigger still waiting from the old life would otherwise play a flinch or a blow
            // after the revival.
            a->resetTrigger("Damage");
            a->resetTrigger("attack");
            a->play("Locomotion", 0, 0);
        }
    }
}

// --- NPCBehavior ----------------------------------------------------------------------------

void NPCBehavior::onCreate() {
    navMeshAgent = engine::Ref<engine::NavAgent>(get<engine::NavAgent>());
    animator = engine::Ref<engine::Animator>(get<engine::Animator>());
    npc = engine::Ref<NPC>(get<NPC>());
}

void NPCBehavior::onStart() {
    if (auto* n = npc.get(); n && !n->isAudience) randomDestination();
}

void NPCBehavior::randomDestination() {
    auto* agent = navMeshAgent.get();
    if (!agent) return;
    const engine::Vec3 ball = engine::random().insideUnitSphere();
    const engine::Vec3 here = transform().position();
    // A draw of (0.5, 0.3, -0.2) gives a goal 5 m along x and -2 m along z; the height of the draw
    // is dropped.
    agent->setDestination({here.x + ball.x * 10, here.y, here.z + ball.z * 10});
}

void NPCBehavior::onFrame() {
    NPC* n = npc.get();
    auto* agent = navMeshAgent.get();
    if (!n || !agent || n->isAudience || isDied) return;
    // Angry pedestrians are left out because SpNpcManager steers them towards the player, and a
    // random goal would compete with that.
    if (n->currentState != NPCState::Angry && agent->remainingDistance() < 0.5f) randomDestination();
    if (auto* a = animator.get()) a->setFloat("speed", engine::length(agent->velocity()));
}

void NPCBehavior::onAfterFrame() {
    NPC* n = npc.get();
    auto* agent = navMeshAgent.get();
    // A body on the ground stays there: the unstick below is for the living.
    if (!n || !agent || n->isAudience || isDied || n->currentState == NPCState::Angry) return;
    // A speed of 0.3 or less counts as stuck: any stop is lifted and a new goal drawn. The angry
    // are excluded above, since standing still is how they attack.
    if (engine::length(agent->velocity()) <= 0.3f) {
        agent->setStopped(false);
        randomDestination();
    }
}

void NPCBehavior::ApplyDamage() {
    if (auto* a = animator.get()) a->setTrigger("Damage");
    DamageSFX();
}

void NPCBehavior::Attack() {
    if (auto* a = animator.get()) a->setTrigger("attack");
}

void NPCBehavior::Die() {
    if (isDied) return;
    if (auto* a = animator.get()) a->setBool(kDeaths[engine::random().intRange(0, 2)], true);
    isDied = true;
    if (auto* agent = navMeshAgent.get()) agent->setStopped(true);
    DieSFX();
}

void NPCBehavior::DamageSFX() {
    auto* source = _audioSource.get();
    // Rapid hits do not pile up cries, and the empty test keeps the upper bound below from
    // becoming -1.
    if (!source || source->isPlaying() || _hurtSFX.empty()) return;
    const int i = engine::random().intRange(0, static_cast<int>(_hurtSFX.size()) - 1);
    source->playOneShot(_hurtSFX[static_cast<std::size_t>(i)]);
}

void NPCBehavior::DieSFX() {
    // There is no isPlaying test here, so the death cry is heard even over the hurt cry the fatal
    // hit may just have started.
    if (auto* source = _audioSource.get(); source && _DieSFX) source->playOneShot(_DieSFX);
}

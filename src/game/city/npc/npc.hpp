#pragma once
/// A pedestrian of the crowd: its health and mood (`NPC`), and how it walks, flinches, sounds and
/// dies (`NPCBehavior`). Weapons hurt it through `NPC::OnDamageTaken`; badly hurt it runs, hurt
/// worse it turns on the player and hits them through the attack clip's event.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
class AudioSource;
class Transform;
namespace ui {
class ImageView;
}
}  // namespace engine

namespace facilities {
class CharacterAppearance;
}

class PlayerVitals;
class NPCBehavior;

/// A pedestrian's mood.
enum class NPCState : int { Calm = 0, Scared = 1, Angry = 2 };

class NPC : public engine::Component {
public:
    /// Appearance makers, each given a random look at start when set.
    engine::Ref<facilities::CharacterAppearance> maleTPPrefab;
    engine::Ref<facilities::CharacterAppearance> femaleTPPrefab;
    /// The health canvas; nothing uses it.
    engine::Ref<engine::GameObject> Canva;
    /// The health bar; its fill is health / 100.
    engine::Ref<engine::ui::ImageView> healthInd;
    /// Stands still: no wandering.
    bool isAudience = false;
    float health = 100;
    /// At or below: scared; at or below the second: angry.
    float scaredThreshold = 50;
    float angryThreshold = 25;
    /// Metres within which an angry pedestrian stops and attacks.
    float attackRange = 2;
    /// Health taken from the player per hit.
    float attackDamage = 10;
    engine::Ref<engine::NavAgent> navMeshAgent;
    NPCState currentState = NPCState::Calm;
    float calmTimer = 0, scaredTimer = 0;
    /// Drawn at start.
    float walkSpeed = 1, runSpeed = 2;
    /// The mark-hiding sequence is running.
    bool canvaCorRunning = false;
    engine::Ref<NPCBehavior> nPCBehavior;
    /// Set 7 s after death, when the object is hidden.
    bool isDied = false;
    engine::Ref<engine::GameObject> player;
    bool Chase = false;
    /// Whose health the attack clip takes; set at spawn.
    engine::Ref<PlayerVitals> playerV;
    /// The health mark over the head.
    engine::Ref<engine::GameObject> markObj;

    /// The damage entry of pedestrians, called by every weapon that hits one.
    void OnDamageTaken(float damage);
    /// Fires the animator trigger "attack".
    void Attack();
    void MarkOn();
    void MarkOff();
    /// Changes the mood (nothing when it is already so).
    void SetState(NPCState state);
    NPCState GetState() const { return currentState; }
    engine::NavAgent* GetNavMeshAgent() const;

    /// Makes a pedestrian that died or was hurt whole again before the crowd reuses it: full
    /// health, calm, mark hidden, flags and death pose cleared, walking again.
    void revive();
    /// The health it started with.
    float fullHealth() const { return fullHealth_; }

private:
    void onCreate() override;
    void onStart() override;
    void onAnimationEvent(const engine::AnimationEvent& e) override;
    void Die();
    void RefreshUI();
    /// The attack clip's event: the hit lands on the player.
    void DamageToPlayer();
    engine::Sequence hideMark();
    engine::Sequence dying();

    float fullHealth_ = 100;
    std::vector<engine::SequenceId> dyingSequences_;
    engine::SequenceId markSequence_ = 0;
};

class NPCBehavior : public engine::Component {
public:
    engine::Ref<engine::NavAgent> navMeshAgent;
    engine::Ref<NPC> npc;
    engine::Ref<engine::Animator> animator;
    /// The death animation has started.
    bool isDied = false;
    /// Carried as settings; nothing reads them.
    float walkSpeed = 1, runSpeed = 2, _speedAmount = 0;
    std::vector<engine::AudioClip> _hurtSFX;
    engine::AudioClip _DieSFX;
    engine::Ref<engine::AudioSource> _audioSource;

    /// Once only: one of three deaths, the agent stopped, the death cry.
    void Die();
    /// The hurt reaction without the change of health.
    void ApplyDamage();
    void Attack();

private:
    friend class NPC;
    /// A point up to 10 m away on the level of the pedestrian, made the agent's destination.
    void randomDestination();
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onAfterFrame() override;
    void DamageSFX();
    void DieSFX();
};

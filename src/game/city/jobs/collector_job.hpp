#pragma once
/// The garbage job: the garbage man who comes by the hour, his introduction at the first
/// meeting, his offer of the job, and the bags in the lanes that the job collects.
#include <memory>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/city/quests/vantor_quest.hpp"
#include "game/player/interaction/zt4_i_interactable.hpp"

namespace engine {
class Template;
namespace ui {
class Label;
}
}  // namespace engine

class ThirdPersonController;

/// On the garbage man, with a trigger volume. The first time the player walks in his
/// introduction plays and the offer follows it; later the offer opens at once, unless the
/// player's current quest is already of the garbage kind.
class CollectorJob : public engine::Component {
public:
    /// The garbage job's quest.
    std::shared_ptr<Vantor_Quest> quest = std::make_shared<Vantor_Quest>();
    /// Whose `quest` becomes the job's quest.
    engine::Ref<ThirdPersonController> player;
    /// The job's offer panel and its labels.
    engine::Ref<engine::GameObject> QuestPanelUI;
    engine::Ref<engine::ui::Label> questTitleTEXT;
    engine::Ref<engine::ui::Label> questDesTEXT;
    engine::Ref<engine::ui::Label> quesRewardMoneyTEXT;
    /// The introduction's overlay, and the main interface it hides.
    engine::Ref<engine::GameObject> short1;
    engine::Ref<engine::GameObject> MainCanva;
    /// The introduction has been started; never cleared.
    bool shortisruning = false;

    /// The offer panel with the quest's title, description and reward ("300$").
    void OpenQuestWindow();
    void QuestPanelOff();
    /// Takes the job: it becomes the player's current quest, with the garbage interface.
    void AcceptQuest();
    /// The introduction: the overlay, three toasts, then the first story step.
    void quest01Short();
    /// The end of the introduction.
    void quest1isOver();

private:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    engine::Sequence introduction();
    bool playerInside_ = false;
};

/// Shows the garbage job's interface while the job runs, and a short effect for every bag.
class GarbageEvent : public engine::Component {
public:
    engine::Ref<engine::GameObject> UI;
    /// One is picked at random for each bag.
    std::vector<const engine::Template*> VFXparticles;
    /// The effect's parent.
    engine::Ref<engine::GameObject> _pos;
    /// The effect made last.
    engine::Ref<engine::GameObject> obj;

    void _GarbageUIoN();
    void _GarbageUIoff();
    /// A random effect under `_pos` with the garbage clip; each effect goes 2 s after it came.
    void vfx();

private:
    void onStart() override;
    engine::Sequence removeLater(engine::Ref<engine::GameObject> effect);
};

/// Shows and hides the garbage man by the hour.
class GarbageJobGiver : public engine::Component {
public:
    engine::Ref<engine::GameObject> GarabegMan;
    void _Active();
    void _Deactive();

private:
    void onStart() override;
};

/// A bag of rubbish in a lane: using it while the garbage job runs collects it. Each bag counts
/// one step with its effect, and the bag that reaches the goal completes the job.
class GarbageBag : public engine::Component, public ZT4_IInteractable {
public:
    void Interact() override;
};

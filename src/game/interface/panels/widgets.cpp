/*
 * Small independent scene widgets, each driven by its own start, frame, trigger or click event.
 * Those with a delay wait in a sequence; those that slide or scale leave the motion to tweens and
 * return at once.
 */
#include "game/interface/panels/widgets.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/tween.hpp"
#include "engine/ui/label.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/interface/panels/destroyer.hpp"

void Destroyer::NotificationDestroy(int seconds) { start(removeAfter(seconds)); }

engine::Sequence Destroyer::removeAfter(int seconds) {
    co_await engine::seconds(static_cast<float>(seconds));
    // Nothing may follow this in the sequence, since it removes the object the sequence belongs
    // to.
    gameObject().scene().destroy(gameObject());
}

// Without a template nothing is sent. The spawned object's own GameMessage counts down to its
// removal, so no reference is kept here.
void GameMessages::Send(const std::string& text) {
    if (!message) return;
    engine::GameObject& m = gameObject().scene().instantiateUnder(*message, transform());
    if (auto* label = m.get<engine::ui::Label>()) label->text = text;
}

engine::Sequence GameMessage::later() {
    co_await engine::seconds(2);
    DestroyObj();
}

void GameMessage::DestroyObj() { gameObject().scene().destroy(gameObject()); }

void InfoAlpha::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    auto* hub = GameManager::Vantor.get();
    auto* info = hub ? hub->infoUi.get() : nullptr;
    if (!info) return;
    if (auto* l = info->title_TMP.get()) l->text = _title;
    if (auto* l = info->des_TMP.get()) l->text = _des;
    info->gameObject().setActive(true);
}

// All zones share the hub's one panel, so leaving a zone hides it whichever zone filled it last.
void InfoAlpha::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    auto* hub = GameManager::Vantor.get();
    if (auto* info = hub ? hub->infoUi.get() : nullptr) info->gameObject().setActive(false);
}

void ButtonOpenClose::onClickButton(int index) {
    if (!Aniamtion || index < 0 || static_cast<std::size_t>(index) >= obj.size() ||
        !obj[static_cast<std::size_t>(index)])
        return;
    engine::GameObject& b = *obj[static_cast<std::size_t>(index)];
    engine::tween::moveLocalY(b, clickPos, time_).setEase(engine::Ease::InQuad);
    engine::tween::scale(b, OpenSize, openTime).setEase(engine::Ease::InQuad);
    start(returnLater(index));
}

engine::Sequence ButtonOpenClose::returnLater(int index) {
    // The wait counts from the press, not from the end of the tweens: with the defaults of 1 s
    // each, the return starts just as the press motion finishes.
    co_await engine::seconds(waittimer);
    GoBack(index);
}

// The checks are repeated because the button may be gone after the wait, and because this can be
// called directly.
void ButtonOpenClose::GoBack(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= obj.size() || !obj[static_cast<std::size_t>(index)])
        return;
    engine::GameObject& b = *obj[static_cast<std::size_t>(index)];
    engine::tween::moveLocalY(b, Pos, time_).setEase(engine::Ease::InBack);
    engine::tween::scale(b, {1, 1, 0}, openTime).setEase(engine::Ease::InQuad);
}

void FoaltingWindow::onStart() {
    engine::tween::moveLocal(gameObject(), {x, y, 0}, time_)
        .setEase(engine::Ease::OutQuad)
        .setLoopPingPong(-1);
}

void OpenMenus::onStart() {
    for (auto& item : obj) {
        auto* o = item.get();
        if (!o) continue;
        engine::Ref<engine::GameObject> ref(o);
        const float from = o->transform().localPosition().x;
        engine::tween::value(*o, from, x, time_, [ref](float v) {
            if (auto* p = ref.get()) {
                // Reading the position afresh at each step changes x alone, so another motion of y
                // or z is not overwritten.
                engine::Vec3 at = p->transform().localPosition();
                at.x = v;
                p->transform().setLocalPosition(at);
            }
        }).setEase(engine::Ease::OutQuad);
    }
}

void UILookCamera::onCreate() { _camera = engine::Ref<engine::Camera>(engine::Camera::main()); }

void UILookCamera::onFrame() {
    if (!_camera) _camera = engine::Ref<engine::Camera>(engine::Camera::main());
    auto* cam = _camera.get();
    if (!cam) return;
    const engine::Vec3 dir = transform().position() - cam->transform().position();
    // The length is squared: a label within a millionth of a unit of the camera has no usable
    // direction and keeps its rotation.
    if (glm::dot(dir, dir) > 1e-12f) transform().setRotation(engine::lookRotation(dir, engine::kUp));
}

void DynamicPanel::onEnable() {
    if (auto* o = externalTools.get()) o->setActive(false);
}

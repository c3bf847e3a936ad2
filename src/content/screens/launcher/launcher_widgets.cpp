/*
 * Works out, per layout pass or per frame, the size, picture or angle of elements built elsewhere.
 * CoverPicture turns a delivered texture into an image, and CoverFit then sizes that image to fill
 * the parent. Spinner and FitInParent keep no state between frames, so a changed setting takes
 * effect on the next one.
 */
#include "content/screens/launcher/launcher_widgets.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "facilities/content/content_loader.hpp"

namespace ui = engine::ui;

void CoverFit::driveLayout(ui::RectTransform& self) {
    const engine::Vec2 room = self.size();
    if (room.x <= 0 || room.y <= 0) return;
    for (engine::Transform* t : transform().children()) {
        auto* img = t->gameObject().get<ui::ImageView>();
        if (!img || !img->sprite || !img->sprite->texture) continue;
        const engine::Vec2 picture = img->sprite->pixelSize();
        if (picture.x <= 0 || picture.y <= 0) continue;
        // The larger ratio wins, so no edge stays bare: 1280 by 720 in a room of 1600 by 1200
        // gives 1.25 and 1.67, so the picture becomes 2133 by 1200.
        ui::rectOf(t->gameObject())
            .place({0.5f, 0.5f}, picture * std::max(room.x / picture.x, room.y / picture.y));
    }
}

void CoverPicture::onFrame() {
    if (!shown_) {
        for (engine::Transform* t : transform().children()) {
            auto* placed = t->gameObject().get<facilities::content::ContentInstance>();
            if (!placed || !placed->texture) continue;
            engine::GameObject& o = t->gameObject();
            ui::rectOf(o).place({0.5f, 0.5f}, {1, 1});
            auto& img = o.add<ui::ImageView>();
            img.sprite = ui::Sprite::whole(placed->texture);
            img.raycastTarget = false;
            // Starts transparent, so the picture doesn't flash before the fade's first step.
            img.color = engine::Color(1, 1, 1, 0);
            engine::Ref<ui::ImageView> ref(&img);
            engine::tween::value(o, 0, 1, fadeSeconds, [ref](float a) {
                if (auto* i = ref.get()) i->color.a = a;
            });
            shown_ = o.ref();
            break;
        }
    }
}

void Spinner::onFrame() {
    const float turns = static_cast<float>(engine::time().unscaledTime / std::max(0.05f, secondsPerTurn));
    // Keeps only the fraction of a turn: 3 seconds at 1.2 per turn is 2.5 turns, hence -180
    // degrees.
    transform().setLocalEulerAngles({0, 0, -360.0f * (turns - static_cast<float>(static_cast<int>(turns)))});
}

void FitInParent::onFrame() {
    auto* parent = transform().parent();
    if (!parent) return;
    auto* rt = parent->gameObject().get<ui::RectTransform>();
    if (!rt) return;
    const engine::Vec2 room = rt->size() - engine::Vec2(margin * 2);
    // The outer max stops the size going negative when the parent is smaller than both margins.
    ui::rectOf(gameObject()).sizeDelta = glm::max(engine::Vec2(0), glm::min(size, room));
}

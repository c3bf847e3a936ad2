#pragma once
/// The toast's lifetime: it shows its text and removes itself after a number of seconds.
#include "engine/scene/component.hpp"

namespace engine::ui {
class Label;
}

class Destroyer : public engine::Component {
public:
    /// Receives the toast's text.
    engine::Ref<engine::ui::Label> noti;

    /// Removes the toast, with everything under it, after that many seconds of game time.
    void NotificationDestroy(int seconds);

private:
    engine::Sequence removeAfter(int seconds);
};

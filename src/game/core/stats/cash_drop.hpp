#pragma once
/// Cash lying in the street: pays the scene hub's money to the player who walks into it.
#include "engine/scene/component.hpp"

class CashDrop : public engine::Component {
public:
    int money = 0;
    /// Armed 0.3 s after start; entries before that are ignored.
    bool canpick = false;

private:
    void onStart() override { start(arm()); }
    void onTriggerEnter(engine::Collider& other) override;
    engine::Sequence arm();
};

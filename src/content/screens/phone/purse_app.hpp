#pragma once
/// The third app of the phone's store, dCash: the player's two purses side by side, the Wallet
/// (the shop, vehicles, wholesale and food are paid from it) and the Cash (fares, finds, laptop
/// orders and fines).
#include "engine/scene/component.hpp"

namespace engine::ui {
class Label;
}
class VantorOs;

class PurseApp : public engine::Component {
public:
    engine::Ref<VantorOs> phone;
    engine::Ref<engine::ui::Label> wallet;
    engine::Ref<engine::ui::Label> cash;

    /// Opens over the home screen; the phone's Back closes it like any app.
    void Open();

private:
    /// Shows both purses as they are now, and closes once the phone is back home.
    void onFrame() override;
};

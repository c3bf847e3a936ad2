#pragma once
/// The ordering laptop: boots to a home screen, opens the marketplace with three goods, a
/// checkout with a quantity from 1 to 10, and orders through the scene hub, which takes the
/// price from its money and sends the delivery man. One delivery runs at a time.
#include "engine/scene/component.hpp"

namespace engine {
class Collider;
namespace ui {
class Label;
class ImageView;
}  // namespace ui
}  // namespace engine

class Laptop : public engine::Component {
public:
    /// The laptop has booted.
    bool powerOn = false;
    engine::Ref<engine::GameObject> _Screen_Booting;
    engine::Ref<engine::GameObject> _Screen_off;
    engine::Ref<engine::GameObject> _Screen_home;
    /// The marketplace.
    engine::Ref<engine::GameObject> _Screen_Shopora;
    engine::Ref<engine::GameObject> _Screen_Success;
    /// Order refused, with a cause.
    engine::Ref<engine::GameObject> _Screen_youcantordernow;
    engine::Ref<engine::ui::Label> QuantiyText;
    /// The total price.
    engine::Ref<engine::ui::Label> productPrice;
    engine::Ref<engine::GameObject> _ProductList;
    engine::Ref<engine::GameObject> _checkout;
    engine::Ref<engine::ui::Label> productName;
    engine::Ref<engine::ui::Label> causetext;
    engine::Ref<engine::ui::ImageView> pickedITemImage;
    /// The product on the checkout: 0, 1 or 2.
    int selectedID = 0;
    /// The ordered quantity, 1 to 10.
    int quantity = 1;
    /// The unit price.
    int price = 0;
    int finalprice = 0;

    /// Boots: the boot screen for 3 s, then the home screen.
    void PowerOn() { start(boot()); }
    void ShutDown();
    void onclickShopora();
    void onClickCheckOut(int id);
    void Q_Minus();
    void Q_Plus();
    /// Orders through the scene hub, or shows why not.
    void onClickOrder();
    void onClickHome(int id);
    void onClickBack();
    void Backfromsuccesfull();
    void BackfromCheckOut();
    void BackfromFailed();

private:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    engine::Sequence boot();
    void showTotal();
};

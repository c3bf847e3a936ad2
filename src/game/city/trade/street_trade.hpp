#pragma once
/// Street trade: the food cart, the crowbar seller, the shop's shutter, and the zones that show
/// an offer when the player walks up (the hardware shop keeps hours; the property offer; the shop
/// zone that closes the laptop's set-up panel).
#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"
#include "game/player/interaction/zt4_i_interactable.hpp"

namespace engine {
class Animator;
class AudioSource;
class Collider;
}  // namespace engine
namespace facilities::popups {
class NotificationHelper;
}
class ShopSimulator;
class ShopKeeper;

/// A meal against hunger, from the wallet.
class Food_Cart : public engine::Component {
public:
    engine::Ref<facilities::popups::NotificationHelper> notificationHelper;
    /// The price of a meal and the hunger it restores.
    int FoodPrice = 40;

    /// Buys a meal, unless hunger is full or the wallet short.
    void OnBuy();

private:
    void onCreate() override;
};

/// The crowbar seller: 40 from the wallet, once.
class Sellerzt : public engine::Component, public ZT4_IInteractable {
public:
    /// Its style and texts are the message for too little money.
    engine::Ref<facilities::popups::NotificationHelper> notificationHelperComponent;

    void Interact() override;

private:
    void onCreate() override;
};

/// The shutter of the player's shop: only the owner opens and closes it.
class Shutter : public engine::Component, public ZT4_IInteractable {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClip clip;
    engine::Ref<ShopSimulator> player;
    engine::Ref<facilities::popups::NotificationHelper> helperComponent;
    /// The shutter is up.
    bool _shutterOn = false;

    void Interact() override;
    void NonplayerInteract() {}

private:
    void onCreate() override;
};

/// A zone in front of a counter: shows the offer within opening hours (6:00 to 22:59 unless
/// `_24Service`), else the closed notice.
class HardwareShop : public engine::Component {
public:
    /// Belongs to the vehicle showroom, and then shows nothing.
    bool s_Vehicle = false;
    bool _24Service = false;
    engine::Ref<engine::GameObject> vehicleShopManager;
    engine::Ref<engine::GameObject> TriggredUI;
    engine::Ref<engine::GameObject> NotAvailavleUI;

    /// Whether the shop is open at this hour of the tick clock.
    bool openAt(int hour) const { return _24Service || (hour >= 6 && hour <= 22); }

private:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// A zone at a property for sale: shows its buy offer while the player stands in it.
class CheckPoint : public engine::Component {
public:
    std::string propertyName = "Shop";
    bool itsShopToggle = false;
    engine::Ref<ShopKeeper> shopKeeper;
    engine::Ref<engine::GameObject> ui;

private:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// Marker of the shop layout; carries data only.
class CustomerOffer : public engine::Component {
public:
    engine::Ref<engine::GameObject> SellPoint;
    bool _GetCustomer = false;
    std::string customerID;
};

/// Marker of the shop layout; carries nothing.
class ShopKeeper : public engine::Component {};

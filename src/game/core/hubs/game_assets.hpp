#pragma once
/// Shared texts, pictures, templates, clips and the price list of the city scene.
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Template;
}
class PriceList;

class GameAssets : public engine::Component {
public:
    /// The property purchase's texts when money is short, and when it is paid.
    std::string insufficiant_String = "Not enough money!";
    std::string PaymentSuccess_String = "Payment successful ";
    engine::TexturePtr _Laptop_sprite, _kethcup_sprite, _Soda_sprite;
    engine::TexturePtr _CarEnter_Sprite, _CarExit_Sprite;
    const engine::Template* _UnboxVFX = nullptr;
    const engine::Template* _ObjectPlaceVFX = nullptr;
    /// The box the delivery man carries.
    const engine::Template* PaperBoxPrefab = nullptr;
    /// Products that unpacking makes.
    const engine::Template* laptobPrefab = nullptr;
    const engine::Template* kethcupPrefab = nullptr;
    const engine::Template* SodaPrefab = nullptr;
    const engine::Template* TrashbagPrefab = nullptr;
    const engine::Template* cashDropPrefab = nullptr;
    /// Who brings a laptop order.
    const engine::Template* deliveryBoy_Prefab = nullptr;
    /// The toast.
    const engine::Template* notification_Prefab = nullptr;
    engine::AudioClip questComplete_SFX;
    engine::AudioClip failed_SFX;
    engine::AudioClip notification_SFX;
    engine::AudioClip cash_SFX;
    engine::AudioClip click_SFX;
    engine::AudioClip click02_SFX, shopOpen_SFX;
    engine::AudioClip pickUp_SFX;
    engine::AudioClip door_SFX;
    engine::AudioClip switchOn_SFX, switchOFF_SFX;
    engine::AudioClip questAccept_SFX;
    engine::AudioClip questComplete2_SFX;
    engine::AudioClip cardboardBoxPick, carboardunboxUnpack;
    engine::AudioClip burtSFX;
    engine::AudioClip GarbageSFX;
    engine::AudioClip EatingSFX, ObjectPlaceNormal_SFX, PoliceSFX, maleAngry_SFX, femaleAngry_SFX;
    engine::Ref<PriceList> pricelist;
};

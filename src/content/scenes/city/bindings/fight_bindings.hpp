#pragma once
/// The fights in a scene: the first character's crowbar and rigged gun, the second character
/// who stands in for him (by the phone's code or the wardrobe at home) with her weapons
/// screens, the scrapyard's weapons, ammunition and barrels that burn. Whoever is being played
/// has the camera, the controls, the minimap's arrow and the bars; she appears where he stood,
/// and he where she stood.
#include <vector>

#include "content/screens/weapons/weapon_hud.hpp"
#include "content/templates/second_character/second_character.hpp"
#include "content/templates/weapons/walker_arms.hpp"
#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"

class GameManager;

namespace engine {
class Drawable;
class VirtualCamera;
}  // namespace engine

namespace content {
struct Hud;
struct MinimapView;
}  // namespace content

namespace content::city {

struct CityPlan;

/// Puts the character just switched to where the other stood, facing the same way, with the
/// view turned the same way, and moves the minimap's arrow onto them.
class CharacterSwitchFollower : public engine::Component {
public:
    engine::Ref<GameManager> hub;
    engine::Ref<engine::GameObject> him, her;
    engine::Ref<engine::VirtualCamera> herCamera;
    engine::Ref<engine::GameObject> arrow;

private:
    void onStart() override;
    void onFrame() override;
    bool wolf_ = true;
};

/// One pair of hands: while the crowbar is out the rigged gun is put away (its rig lets go of
/// the arms, the guns go to their holsters, its counts leave the screen), and it comes back
/// when the crowbar goes.
class HandsBetweenWeapons : public engine::Component {
public:
    engine::Ref<MeleeWeapon> melee;
    engine::Ref<VantorShooter> shooter;
    /// The gun's counts, shown while he is played and the gun is in his hands.
    engine::Ref<engine::GameObject> gunPanel;
    engine::Ref<GameManager> hub;

private:
    void onFrame() override;
};

/// His crowbar is his once bought from the seller: until then it stays put away and the swing
/// key does nothing.
class CrowbarWhenBought : public engine::Component {
public:
    engine::Ref<MeleeWeapon> melee;

private:
    void onFrame() override;
};

/// A character the view has been pushed into (a wall close behind in a narrow lane) is not
/// drawn while it is there: the screen would fill with the inside of a shirt or a head of hair.
class HiddenFromAnEyeInside : public engine::Component {
public:
    /// Metres from the body's upright line within which the eye counts as inside it.
    float within = 0.7f;
    /// Height of the body above its feet.
    float height = 1.8f;

private:
    void onFrame() override;
    void onDisable() override;
    void showAgain();
    std::vector<engine::Ref<engine::Drawable>> hidden_;
};

/// Where the fights' pieces went.
struct FightsPlaced {
    WalkerArms arms;
    SecondCharacter her;
    ShooterHud herHud;
    engine::GameObject* gunPanel = nullptr;
    std::vector<engine::GameObject*> pickups;
    engine::GameObject* bindings = nullptr;
};

/// What the scene already has that the fights bind to.
struct FightScene {
    engine::GameObject* player = nullptr;
    GameManager* hub = nullptr;
    const Hud* hud = nullptr;
    const MinimapView* map = nullptr;
    /// Wardrobes that switch character when used.
    std::vector<engine::GameObject*> wardrobes;
    /// Where the scrapyard's weapons and ammunition lie; barrels that burn when shot.
    std::vector<engine::Vec3> pickups;
    std::vector<engine::GameObject*> barrels;
};

FightsPlaced addFights(engine::Scene& scene, const FightScene& where);

/// The city's scrapyard, home and player, as `addFights` wants them.
FightScene fightSceneOf(const CityPlan& plan, engine::GameObject& player, GameManager& hub, const Hud& hud,
                        const MinimapView* map = nullptr);

/// A barrel that catches fire when shot enough: charred, flames and smoke.
void makeBurnable(engine::GameObject& barrel);

}  // namespace content::city

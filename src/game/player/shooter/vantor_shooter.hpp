#pragma once
/// The rigged gun: one of several gun models held in both hands by the rig's hand constraints,
/// aimed with an aim camera and an aim rig layer, fired by ray from the camera at a fixed
/// interval, reloaded from a reserve over a timed sequence, kicking the touch camera and showing
/// clip and reserve on the screen. With its input flags, the guns' data, the recoil and the
/// magazine pick-up.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class ImpulseSource;
class Rig;
class RigBuilder;
class Template;
class TwoBoneIKConstraint;
class VirtualCamera;
struct InputActionContext;
namespace ui {
class Graphic;
class Label;
}  // namespace ui
}  // namespace engine

class CineVirtualCamera;
class VantorInput;
class WeaponRecoil;

/// One gun's data, on its model.
class Weapon2 : public engine::Component {
public:
    /// Least time between shots, seconds.
    float fireRate = 0.5f;
    /// Not read.
    float recoil = 0.5f;
    /// Kicks (x vertical, y horizontal); one is picked at random per shot.
    std::vector<engine::Vec2> recoilPattern;
    /// Seconds a reload takes.
    float realoadTime = 1;
    int currentCLip = 0;
    int maxClipSize = 10;
    int currentAmmo = 0;
    int maxAmmoSize = 100;
    /// The muzzle flash, shown on each shot.
    engine::Ref<engine::GameObject> vfx;
    /// Not read.
    float vfx_Size = 0.1f;
    engine::AudioClip _bulletClip;
    engine::AudioClip _ReloadSFX;
    float range = 100;
    float damage = 4;
    /// Where the hands grip.
    engine::Ref<engine::GameObject> leftHand, rightHand;
};

class VantorShooter : public engine::Component {
public:
    engine::Ref<Weapon2> weapon;
    engine::Ref<WeaponRecoil> weaponRecoil;
    /// Origin and direction of the shot rays.
    engine::Ref<engine::GameObject> _camera;
    engine::Ref<engine::VirtualCamera> aimVirstualCam;
    const engine::Template* groundVFX = nullptr;
    const engine::Template* Bullethole = nullptr;
    engine::Ref<engine::AudioSource> audioSource;
    /// What takes impact effects and bullet holes.
    engine::LayerMask bulletImpactConcretelayer = engine::kNoLayers;
    engine::Ref<engine::TwoBoneIKConstraint> leftHandIK, RightHandIK;
    /// Share of the way the aim layer's weight moves each frame.
    float IKSmooth = 0.3f;
    engine::Ref<engine::Rig> aimRig;
    /// Not read.
    engine::Ref<engine::GameObject> aimPos;
    engine::Ref<engine::Rig> bodyIK;
    engine::Ref<engine::ui::Label> currentAmmoText, maxAmmoText, magazineTEXT;
    engine::Ref<engine::ui::Graphic> aimSprite, fireSprite;
    /// Not read.
    engine::Ref<engine::GameObject> WeaponUIS;
    /// The gun-holding and aiming layers, switched as a pair.
    engine::Ref<engine::Rig> weaponIK, aimIk;
    engine::Ref<VantorInput> vantorInput;
    /// The gun's own animator (trigger "PistolEquip").
    engine::Ref<engine::Animator> weaponAnimator;
    /// The gun models in the hands, and their holstered look-alikes, by index.
    std::vector<engine::Ref<engine::GameObject>> weapons, fakeWeapons;
    engine::Ref<engine::RigBuilder> rigBuilder;
    engine::Ref<engine::Animator> animator;
    double nextFire = 0;
    bool isReloading = false;
    engine::SequenceId currentCoroutine = 0;

    static constexpr engine::Color kAimColor{0.4571022f, 0.9056604f, 0.5365954f, 1};
    static constexpr engine::Color kFireColor{0.8955811f, 0.9433962f, 0.3871485f, 1};

    /// Takes gun `index` into the hands.
    void WeaponChange(int index);
    /// Adds to the reserve; true (and the reserve capped, the display shown) when it overflowed.
    bool AddAmmo(int amount);
    void TryToShoot();
    void RefreshUI();
    /// Points the hand constraints at the gun's grips and rebuilds the rig.
    void RefreshIK();
    void AimMode(bool on);
    void firing(bool on);
    // Animation events.
    void EquipPistol();
    void IKOn();
    void IkOff();
    void WeaponHave();
    void NoWeapon();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;
    void onAnimationEvent(const engine::AnimationEvent& e) override;

private:
    void startReload();
    engine::Sequence reload(engine::Ref<Weapon2> gun);
    void setPairWeight(float w);
};

/// The action input's fire, aim and reload callbacks as flags.
class VantorInput : public engine::Component {
public:
    bool fire = false;
    bool aim = false;
    bool reload = false;
    engine::Ref<VantorShooter> shooter;

    void OnFire(const engine::InputActionContext& context);
    void OnAim(const engine::InputActionContext& context);
    void OnReload(const engine::InputActionContext& context);

protected:
    void onCreate() override;
};

/// Kicks the touch camera up and aside over a short time, with a camera impulse.
class WeaponRecoil : public engine::Component {
public:
    engine::Ref<::CineVirtualCamera> CineVirtualCamera;
    engine::Ref<engine::ImpulseSource> viewrigImpulseSource;
    float _verticalRecoil = 0, _horizontalRecoil = 0;
    /// Seconds a kick lasts.
    float _duration = 0.1f;
    float _time = 0;

    void GenerateRecoil(float vertical, float horizontal);

protected:
    void onFrame() override;
};

/// A trigger on a child of a pick-up: a magazine refills the rigged gun's reserve.
class ZT4_PICKUP : public engine::Component {
public:
    enum class ZtType { HEALTH = 0, MAGAZINE = 1 };
    ZtType type = ZtType::MAGAZINE;

protected:
    void onTriggerEnter(engine::Collider& other) override;
};

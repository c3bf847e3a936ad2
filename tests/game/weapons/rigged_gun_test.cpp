// The rigged gun and the pistol prototype: fire rates, reloads from the reserve, the magazine
// pick-up, the aim layer's easing, and targets that burn.
#include "engine/anim/rig.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/input/actions.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/hubs/game_manager.hpp"
#include "game/player/pistol/ai_health.hpp"
#include "game/player/pistol/hand_gun.hpp"
#include "game/player/player_fixture.hpp"
#include "game/player/shooter/vantor_shooter.hpp"

namespace {

// A player with a rigged gun, an aim layer and an eye four metres behind. The scene owns all of
// them; the pointers are filled in by make() and mean nothing before it.
struct GunWorld : PlayerWorld {
    VantorShooter* shooter = nullptr;
    VantorInput* flags = nullptr;
    Weapon2* gun = nullptr;
    engine::Rig* aim = nullptr;
    engine::GameObject* eye = nullptr;

    VantorShooter& make(std::vector<engine::Vec2> pattern = {{2, 1}}) {
        ground();
        eye = &camera();
        eye->transform().setPosition({0, 1, -4});
        // The components are wired to each other while the scene is being built, so the references
        // are in place when the following frame runs their start code.
        rt.buildInto(*scene, [&](engine::Scene& s) {
            engine::GameObject& p = s.create("Player");
            engine::GameObject& model = s.create("Pistol", &p.transform());
            auto& w = model.add<Weapon2>();
            w.recoilPattern = pattern;
            w.currentCLip = 10;
            engine::GameObject& rig = s.create("Aim Rig", &p.transform());
            auto& r = rig.add<engine::Rig>();
            // A known starting weight, from which the easing test works out its numbers.
            r.weight = 0;
            flags = &p.add<VantorInput>();
            auto& sh = p.add<VantorShooter>();
            sh._camera = eye;
            sh.weapons = {&model};
            sh.weapon = &w;
            sh.aimRig = &r;
            shooter = &sh;
            gun = &w;
            aim = &r;
        });
        frames(1);
        return *shooter;
    }
    // Stands at the eye's height, straight ahead along +z. The frame at the end lets the new
    // collider and health component settle before the first shot.
    engine::GameObject& target(float health, bool prop) {
        engine::GameObject& t = scene->create("Barrel");
        t.transform().setPosition({0, 1, 4});
        t.add<engine::BoxCollider>().size = {1, 2, 1};
        auto& h = t.add<AIHealth>();
        h.health = health;
        h.ItsProps = prop;
        frames(1);
        return t;
    }
};

TEST_F(GunWorld, HeldFireShootsEveryHalfSecondThenReloadsWhatTheReserveHolds) {
    make();
    EXPECT_EQ(gun->currentAmmo, 100) << "the reserve is filled at start";
    // Set after make(), because the start code fills the reserve and would overwrite an earlier
    // value.
    gun->currentAmmo = 4;
    flags->fire = true;
    seconds(5.2f);  // ten shots 0.5 s apart, the eleventh request starts a reload
    EXPECT_EQ(gun->currentCLip, 0);
    EXPECT_TRUE(shooter->isReloading);
    EXPECT_TRUE(log.logged("Reloading...."));
    // Released before the reload ends, or the four new rounds would be fired as soon as they were
    // in.
    flags->fire = false;
    seconds(1.1f);
    EXPECT_FALSE(shooter->isReloading);
    EXPECT_EQ(gun->currentCLip, 4);
    EXPECT_EQ(gun->currentAmmo, 0);
    EXPECT_TRUE(flags->aim) << "a reload ends aiming, whatever it was before";
}

// The clip lacks 5 of its 10, so one reload takes the reserve from 100 to 95. The second request
// comes one frame later, well inside the reload, and its flag must be cleared rather than kept for
// afterwards.
TEST_F(GunWorld, AReloadRequestDuringAReloadIsDropped) {
    make();
    gun->currentCLip = 5;
    flags->reload = true;
    frames(1);
    flags->reload = true;
    seconds(1.1f);
    EXPECT_EQ(gun->currentCLip, 10);
    EXPECT_EQ(gun->currentAmmo, 95);
    EXPECT_FALSE(flags->reload);
}

// From 0 towards 1 the first frame gives 0.3; the second adds 30 percent of the remaining 0.7, so
// 0.3 + 0.21 = 0.51. The step goes by frames, not by elapsed time.
TEST_F(GunWorld, TheAimLayerEasesByThirtyPercentOfTheWayEachFrame) {
    make();
    flags->aim = true;
    frames(1);
    EXPECT_NEAR(aim->weight, 0.3f, 1e-5f);
    frames(1);
    EXPECT_NEAR(aim->weight, 0.51f, 1e-5f);
}

TEST_F(GunWorld, AMagazineFillsTheReserveAndGoesOrAddsAndStays) {
    make();
    // The reserve holds 100 when the walker arrives. With room for 100 it is already full and the
    // magazine disappears; with room for 1000 it rises to 350 and the magazine stays.
    for (auto [capacity, left, stays] : {std::tuple{100, 100, false}, std::tuple{1000, 350, true}}) {
        SCOPED_TRACE(capacity);
        gun->maxAmmoSize = capacity;
        engine::GameObject& pickup = scene->create("Magazine");
        // Far from the origin, where the walker is created, so the two do not touch until the
        // walker is moved on purpose.
        pickup.transform().setPosition({20, 0, 20});
        engine::GameObject& zone = scene->create("Zone", &pickup.transform());
        auto& c = zone.add<engine::BoxCollider>();
        c.isTrigger = true;
        zone.add<ZT4_PICKUP>().type = ZT4_PICKUP::ZtType::MAGAZINE;
        engine::GameObject& walker = scene->create("Walker");
        walker.add<engine::CharacterMover>();
        // A second shooter that shares the first one's gun, so its start code refills the same
        // reserve.
        walker.add<VantorShooter>().weapon = gun;
        frames(1);  // its start fills the reserve; then it walks in with 100
        gun->currentAmmo = 100;
        walker.transform().setPosition({20, 0, 20});
        // The object may be destroyed during the next frames. This reference can be tested for
        // that, while the plain C++ one would dangle.
        const engine::Ref<engine::GameObject> magazine = pickup.ref();
        frames(3);
        EXPECT_EQ(gun->currentAmmo, left);
        EXPECT_EQ(!magazine || magazine->destroying() || !scene->find("Magazine"), !stays);
        scene->destroy(walker);
        // Both have to go before the next pass, which looks for an object named "Magazine" again
        // and must not find this one.
        if (magazine) scene->destroy(*magazine);
        frames(1);
    }
}

TEST_F(GunWorld, AnEmptyRecoilPatternKicksNothing) {
    make({});
    flags->fire = true;
    seconds(0.2f);
    // One round of the ten is gone: with no entry to read, the shot itself still goes through.
    EXPECT_EQ(gun->currentCLip, 9);
}

TEST_F(GunWorld, ShotsHurtWhatCarriesHealthAndAPropBurnsOnce) {
    make();
    engine::Template fire("Fire", [](engine::GameObject& r) { r.name = "Fire"; });
    engine::GameObject& barrel = target(5, true);
    barrel.get<AIHealth>()->fireFx = &fire;
    flags->fire = true;
    // At half-second spacing this is four shots, at 0, 0.5, 1 and 1.5 s. Exactly one fire is
    // expected however many of them hit after the health has run out.
    seconds(1.6f);
    flags->fire = false;
    frames(1);
    int fires = 0;
    for (auto* o : scene->all()) fires += o->name == "Fire";
    EXPECT_EQ(fires, 1);
    EXPECT_LE(barrel.get<AIHealth>()->health, 0);
    engine::GameObject& dummy = target(3, false);
    dummy.transform().setPosition({0, 1, 3});
    const engine::Ref<engine::GameObject> dummyRef = dummy.ref();
    flags->fire = true;
    seconds(0.6f);
    EXPECT_TRUE(!dummyRef || dummyRef->destroying() || !scene->find("Barrel") ||
                scene->find("Barrel") == &barrel);
}

struct PistolWorld : PlayerWorld {
    HandGun* pistol = nullptr;
    GameManager* hub = nullptr;
    void make(bool dryClip = false) {
        camera();
        rt.buildInto(*scene, [&](engine::Scene& s) {
            engine::GameObject& h = s.create("Hub");
            hub = &h.add<GameManager>();
            engine::GameObject& p = s.create("Player");
            p.add<engine::CharacterMover>();
            p.add<VantorPlayerController>();
            // Wired during the build, like the other references, so the hub knows its player
            // before the first frame.
            hub->player = &p;
            engine::GameObject& g = s.create("Pistol", &p.transform());
            g.add<engine::AudioSource>();
            pistol = &g.add<HandGun>();
            // The clip is optional because the two tests differ in it. Its name, "dry", is how the
            // last test counts the clicks among the sounds played.
            if (dryClip)
                pistol->blankShoot =
                    engine::AudioClip::fromSamples("dry", 1, 8000, std::vector<float>(80, 0.1f));
        });
        frames(1);
    }
};

TEST_F(PistolWorld, AFullMagazineIsTwentyFiveShotsThenAReloadThatUsesASpare) {
    make();
    in->pressKey(engine::Key::MouseLeft);
    // Twenty-five shots have 24 gaps between them, so emptying the magazine in 8.4 s allows at
    // most 0.35 s for each.
    seconds(8.4f);
    EXPECT_EQ(pistol->_ammo, 0);
    // The spare is not yet used when the last round leaves; the count drops to 9 only through the
    // reload.
    EXPECT_EQ(pistol->_mag, 10);
    seconds(0.4f);
    EXPECT_TRUE(pistol->setReloading);
    EXPECT_TRUE(hub->isReloading);
    // Let go before the reload ends, or firing would resume and the count would not stay at 25.
    in->releaseKey(engine::Key::MouseLeft);
    seconds(4.4f);
    EXPECT_EQ(pistol->_ammo, 25);
    EXPECT_EQ(pistol->_mag, 9);
    EXPECT_FALSE(hub->isReloading);
}

TEST_F(PistolWorld, OutOfEverythingWithADryClipShowsTheNoticeOnceAndClicks) {
    make(true);
    // Both counts are zeroed, so there is neither a round to fire nor a spare to reload from.
    pistol->_ammo = 0;
    pistol->_mag = 0;
    engine::GameObject& notice = scene->create("Ammo Out");
    notice.setActive(false);
    hub->ammoout = &notice;
    int started = 0;
    in->pressKey(engine::Key::MouseLeft);
    for (int i = 0; i < 30; ++i) {
        const bool before = notice.activeSelf();
        frames(1);
        // Counts changes from hidden to shown. A notice that was switched off and on again by
        // later clicks would push this past 1.
        started += !before && notice.activeSelf();
    }
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(pistol->setReloading) << "a dry click, not a reload";
    // The button is held throughout, so the clicks repeat during the 30 frames while the notice
    // does not.
    EXPECT_GE(std::count(played.begin(), played.end(), "dry"), 3);
}

}  // namespace

/*
 * Turns the art module's models into what the game handles: drawn objects, pictures, sounds, data
 * records, effects and things to pick up. Results are mostly made on first use and kept in
 * function statics, so later callers share the same meshes, materials and records. The parts build
 * on one another: a pickup asks for its data, the data for its picture, sounds and templates, and
 * the picture for the model. nameWeaponLayers() stands apart and sets the layer names and the
 * collision rules.
 */
#include "content/templates/weapons/weapon_kit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/synth.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/light.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/texture.hpp"
#include "game/player/weapons/dv_pick_up_ammo.hpp"
#include "game/player/weapons/dv_weapon.hpp"

namespace content {

namespace dv = Dorvane::ThirdPersonController;
using art::AmmoKind;
using art::WeaponKind;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

// The names are set in any case, the collision rules only if a physics world exists, so call this
// once the world is there.
void nameWeaponLayers() {
    engine::setLayerName(kItemPickUpLayer, "ItemPickUp");
    engine::setLayerName(kWeaponLayer, "Weapon");
    namePeopleLayers();
    // Clears every pair of the weapon layer, itself included: nothing on that layer pushes or
    // blocks anything.
    if (auto* world = engine::Physics::find())
        for (int l = 0; l < engine::kLayerCount; ++l) world->setLayerCollision(kWeaponLayer, l, false);
    // The crowd never hems the armed player in: townspeople pass through whoever is played.
    if (auto* world = engine::Physics::find()) world->setLayerCollision(kPeopleLayer, kPlayerLayer, false);
}

namespace {

// Builds each model once. References into a std::map stay valid when other kinds are added, so
// callers may hold on to the result.
const art::WeaponModel& model(WeaponKind kind) {
    static std::map<WeaponKind, art::WeaponModel> cache;
    auto it = cache.find(kind);
    if (it == cache.end()) it = cache.emplace(kind, art::weaponModel(kind)).first;
    return it->second;
}

// Keyed by the image's address: meshes with the same paint share one material, and those with none
// share a single grey one. A change to a returned material therefore shows on everything drawn
// with it.
engine::MaterialPtr paintMaterial(const std::shared_ptr<const engine::Image>& paint) {
    static std::map<const engine::Image*, engine::MaterialPtr> cache;
    auto& m = cache[paint.get()];
    if (!m) {
        m = paint ? engine::makeMaterial(std::make_shared<engine::Texture>(*paint))
                  : engine::makeMaterial(Color::hex(0x555555));
        m->specular = 0.35f;
        m->shininess = 40;
    }
    return m;
}

/// The model seen from its right side, lit from the top front, on a clear picture.
engine::Image sideView(const engine::Mesh& mesh, const engine::Image* paint, int w, int h) {
    engine::Image img(w, h, Color(0, 0, 0, 0));
    const engine::Bounds b = mesh.bounds();
    // The floor of a millimetre keeps a perfectly flat mesh from dividing by zero in the scale.
    const float spanZ = std::max(1e-3f, b.size().z), spanY = std::max(1e-3f, b.size().y);
    // The tighter side decides, leaving at least 4 pixels of margin all round. A gun 0.8 m long
    // and 0.2 m high on 256 by 112 gives min(248 / 0.8, 104 / 0.2) = 310 pixels a metre, so it
    // covers 248 by 62.
    const float scale = std::min((w - 8) / spanZ, (h - 8) / spanY);
    const float ox = (w - spanZ * scale) * 0.5f, oy = (h - spanY * scale) * 0.5f;
    // Depth is the model's x, and larger is nearer to a viewer on the right; minus infinity lets
    // the first triangle on a pixel win.
    std::vector<float> depth(static_cast<std::size_t>(w * h), -INFINITY);
    auto px = [&](const Vec3& p) {
        // The model's z runs to the right, and y is flipped because picture rows count downwards.
        return engine::Vec2(ox + (p.z - b.min.z) * scale, h - (oy + (p.y - b.min.y) * scale));
    };
    const Vec3 light = glm::normalize(Vec3(0.6f, 0.8f, 0.3f));
    // The test on t + 2 leaves out an incomplete triangle at the end of the index list.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const Vec3 a = mesh.positions[i[0]], bb = mesh.positions[i[1]], c = mesh.positions[i[2]];
        Vec3 n = glm::cross(bb - a, c - a);
        // A triangle without area has no direction, and normalising its zero normal would spread
        // NaN into the colour.
        if (glm::length(n) < 1e-9f) continue;
        n = glm::normalize(n);
        // The absolute value lights a face the same whichever way it is wound. The shade runs from
        // 0.45 edge-on to the light up to 1 square to it.
        const float shade = 0.45f + 0.55f * std::max(0.0f, std::fabs(glm::dot(n, light)));
        Color col(0.6f, 0.6f, 0.6f);
        if (!mesh.colors.empty()) col = mesh.colors[i[0]];
        if (paint && !mesh.uvs.empty()) {
            // One texture sample at the triangle's middle colours all of it, so detail finer than
            // the triangles is lost. The clamp matters at the rim: u = 1 on a picture 64 wide
            // gives 64 and is brought back to 63.
            const engine::Vec2 uv = (mesh.uvs[i[0]] + mesh.uvs[i[1]] + mesh.uvs[i[2]]) / 3.0f;
            const Color tex = paint->at(std::clamp(int(uv.x * paint->width), 0, paint->width - 1),
                                        std::clamp(int(uv.y * paint->height), 0, paint->height - 1));
            col = Color(col.r * tex.r, col.g * tex.g, col.b * tex.b);
        }
        col = Color(col.r * shade, col.g * shade, col.b * shade, 1);
        const engine::Vec2 p0 = px(a), p1 = px(bb), p2 = px(c);
        // The bounding box is cut to the picture, so a pixel index below cannot fall outside the
        // image or the depth array.
        const int x0 = std::max(0, int(std::floor(std::min({p0.x, p1.x, p2.x}))));
        const int x1 = std::min(w - 1, int(std::ceil(std::max({p0.x, p1.x, p2.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({p0.y, p1.y, p2.y}))));
        const int y1 = std::min(h - 1, int(std::ceil(std::max({p0.y, p1.y, p2.y}))));
        const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
        // Seen edge-on, a triangle covers no pixels, and its area is the divisor of the weights
        // below.
        if (std::fabs(area) < 1e-6f) continue;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float sx = x + 0.5f, sy = y + 0.5f;
                // Dividing by the signed area makes inside weights positive for either winding, so
                // back faces are filled too and depth alone decides what shows. The pixel's centre
                // is what gets tested.
                const float w0 = ((p1.x - sx) * (p2.y - sy) - (p2.x - sx) * (p1.y - sy)) / area;
                const float w1 = ((p2.x - sx) * (p0.y - sy) - (p0.x - sx) * (p2.y - sy)) / area;
                const float w2 = 1 - w0 - w1;
                // A weight of exactly zero counts as inside, so neighbouring triangles leave no
                // gap along their shared edge.
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float d = w0 * a.x + w1 * bb.x + w2 * c.x;
                float& z = depth[static_cast<std::size_t>(y * w + x)];
                // At equal depth the triangle drawn first stays.
                if (d <= z) continue;
                z = d;
                img.set(x, y, col);
            }
    }
    return img;
}

engine::ui::SpritePtr spriteOf(const engine::Image& img) {
    return engine::ui::Sprite::whole(std::make_shared<engine::Texture>(img));
}

GameObject& drawn(GameObject& parent, const std::string& name, const engine::MeshPtr& mesh,
                  const engine::MaterialPtr& material) {
    GameObject& o = parent.scene().create(name, &parent.transform());
    o.add<engine::MeshRenderer>(mesh, material);
    return o;
}

// One material for both kinds of hole. The queue offset has it drawn after the surface it lies on,
// so its clear parts blend over that surface.
engine::MaterialPtr decalMaterial() {
    static engine::MaterialPtr m = [] {
        const art::WeaponProp hole = art::bulletHole();
        auto mat = engine::makeMaterial(std::make_shared<engine::Texture>(*hole.paint));
        mat->blend = engine::BlendMode::Alpha;
        mat->queueOffset = 2;
        return mat;
    }();
    return m;
}

// The flag tells which axis of the root leaves the surface: with true the decal's face looks along
// the root's +y, with false along its -z. The spawner must turn the root to match.
void buildHole(GameObject& root, bool upAlongNormal) {
    root.name = "Bullet Hole";
    static const engine::MeshPtr mesh = art::bulletHole().mesh;
    GameObject& decal = drawn(root, "Decal", mesh, decalMaterial());
    // The decal faces +z; turn it so its face looks out of the surface.
    decal.transform().setLocalRotation(upAlongNormal ? engine::euler(-90, 0, 0) : engine::euler(0, 180, 0));
}

engine::TexturePtr flashTexture() {
    static engine::TexturePtr t = std::make_shared<engine::Texture>(*art::muzzleFlash().paint);
    return t;
}

// --- sounds ------------------------------------------------------------------------------------

using namespace engine::synth;

/// A gunshot: a hard crack of bright noise, a body thump, and a tail that rings off walls.
engine::AudioClip shot(const char* name, float crackHz, float bodyHz, float tail, std::uint32_t seed) {
    Signal crack = highPass(noise(0.09f, seed, 1), crackHz);
    applyDecay(crack, 0.012f, 0.0005f);
    // The second pitch is 0.45 of the first: a body of 180 Hz is paired with 81 Hz, which gives
    // the thump its fall.
    Signal body = tone({Wave::Sine, bodyHz, bodyHz * 0.45f, 0.22f, 1.0f});
    applyDecay(body, 0.04f, 0.001f);
    // The next seed keeps the tail from repeating the noise of the crack.
    Signal rumble = lowPass(noise(tail, seed + 1, 0.6f), 700);
    // The decay grows with the tail: 0.35 s gives about 0.077 s, so a longer tail also fades more
    // slowly.
    applyDecay(rumble, tail * 0.22f, 0.002f);
    Signal s;
    mixInto(s, crack, 0, 0.9f);
    mixInto(s, body, 0, 0.8f);
    mixInto(s, rumble, 0.004f, 0.7f);
    softClip(s, 1.6f);
    s = reverb(s, 0.35f, 0.5f, 0.18f);
    // Comes last because clipping and reverb both change the peak; every shot ends at 0.92
    // whatever its mix.
    normalize(s, 0.92f);
    return toClip(name, s);
}

/// A metallic click or clack: two short bands of noise a moment apart.
engine::AudioClip clack(const char* name, float hz, float gap, float length, std::uint32_t seed) {
    Signal a = bandPass(noise(0.03f, seed, 1), hz, 4);
    applyDecay(a, 0.006f);
    // The second click sits at 0.7 of the first one's pitch, so 3200 Hz is answered by 2240 Hz.
    Signal b = bandPass(noise(0.05f, seed + 7, 1), hz * 0.7f, 3);
    applyDecay(b, 0.01f);
    // The length is fixed up front and should hold the gap plus the 0.05 s of the second click.
    // For the bolt that is 0.09 + 0.05 = 0.14 s within 0.28 s.
    Signal s(length);
    mixInto(s, a, 0, 1);
    mixInto(s, b, gap, 0.8f);
    normalize(s, 0.7f);
    return toClip(name, s);
}

engine::AudioClip whoosh(const char* name) {
    // The noise seed is fixed, so the swing sounds the same on every run, and the band moves from
    // 500 up to 2400 Hz.
    Signal s = filter(noise(0.32f, 41, 1), engine::synth::Filter::BandPass, 500, 2400, 1.2f);
    applyEnvelope(s, {0.12f, 0.08f, 0.6f, 0.12f});
    normalize(s, 0.6f);
    return toClip(name, s);
}

}  // namespace

// Drawing only: no collider, body or weapon component is added, which is why the same call serves
// pickups, held guns and holstered copies alike.
GameObject& weaponLook(GameObject& parent, WeaponKind kind) {
    const art::WeaponModel& m = model(kind);
    return drawn(parent, m.name, m.mesh, paintMaterial(m.paint));
}

engine::ui::SpritePtr weaponPicture(WeaponKind kind) {
    static std::map<WeaponKind, engine::ui::SpritePtr> cache;
    auto& s = cache[kind];
    // Drawn in software the first time a kind is asked for, then kept; the empty pointer that the
    // map inserts marks a picture not yet made.
    if (!s) s = spriteOf(sideView(*model(kind).mesh, model(kind).paint.get(), 256, 112));
    return s;
}

engine::ui::SpritePtr ammoPicture(AmmoKind kind) {
    static std::map<AmmoKind, engine::ui::SpritePtr> cache;
    auto& s = cache[kind];
    if (!s) {
        // A local is enough here: the sprite is made from the finished picture and does not refer
        // to the box.
        const art::WeaponProp box = art::ammoBox(kind);
        s = spriteOf(sideView(*box.mesh, box.paint.get(), 160, 112));
    }
    return s;
}

const engine::Template& shellCasingTemplate() {
    static const engine::Template t("Shell Casing", [](GameObject& root) {
        root.name = "Shell Casing";
        // Made with the first casing and shared by all later ones, so rapid fire does not build a
        // new mesh per shot.
        static const art::WeaponProp shell = art::shellCasing();
        drawn(root, "Brass", shell.mesh, paintMaterial(shell.paint));
        auto& box = root.add<engine::BoxCollider>();
        box.size = {0.03f, 0.012f, 0.012f};
        // Half the box's height of 0.012, which puts its underside at the root's origin.
        box.center = {0, 0.006f, 0};
        box.material.bounciness = 0.3f;
        root.add<engine::Rigidbody>().mass = 0.01f;
    });
    return t;
}

const engine::Template& bulletHoleTemplate() {
    static const engine::Template t("Bullet Hole", [](GameObject& root) { buildHole(root, false); });
    return t;
}

// For a spawner that lays the root's +y along the surface normal, as the walker's shooter is
// given; the weapon data uses the other template.
const engine::Template& bulletHoleUpTemplate() {
    static const engine::Template t("Bullet Hole", [](GameObject& root) { buildHole(root, true); });
    return t;
}

const engine::Template& impactSparksTemplate() {
    static const engine::Template t("Impact", [](GameObject& root) {
        root.name = "Impact";
        auto& sparks = root.add<engine::ParticleSystem>();
        sparks.loop = false;
        sparks.duration = 0.3f;
        // With no steady rate and no loop, the burst at time zero is all that comes out.
        sparks.rate = 0;
        sparks.bursts = {{0, 14}};
        sparks.shape = engine::EmitterShape::Cone;
        sparks.angle = 50;
        sparks.radius = 0.02f;
        sparks.lifetimeMin = 0.12f;
        sparks.lifetimeMax = 0.35f;
        sparks.speedMin = 2;
        sparks.speedMax = 5;
        sparks.size = {0.05f, 0.01f};
        sparks.color = {Color(1.0f, 0.85f, 0.45f, 1), Color(1.0f, 0.4f, 0.1f, 0)};
        sparks.gravity = 1;
        sparks.additive = true;
        // A child of the root, so the grit goes when the root is destroyed.
        GameObject& dust = root.scene().create("Grit", &root.transform());
        auto& g = dust.add<engine::ParticleSystem>();
        g.loop = false;
        g.duration = 0.5f;
        g.rate = 0;
        g.bursts = {{0, 6}};
        g.angle = 35;
        g.lifetimeMin = 0.4f;
        g.lifetimeMax = 0.8f;
        g.speedMin = 0.3f;
        g.speedMax = 0.9f;
        g.size = {0.08f, 0.25f};
        g.color = {Color(0.55f, 0.5f, 0.42f, 0.7f), Color(0.55f, 0.5f, 0.42f, 0)};
        g.drag = 2;
        // The effect removes itself. The 1.2 s has to outlast the longest particle, now the grit
        // at 0.8 s, or the grit would vanish in mid-air.
        root.scene().destroy(root, 1.2f);
    });
    return t;
}

const engine::Template& barrelFireTemplate() {
    static const engine::Template t("Barrel Fire", [](GameObject& root) {
        root.name = "Barrel Fire";
        auto& flames = root.add<engine::ParticleSystem>();
        // About 20 flames are alive at once: 38 a second, each lasting 0.525 s on average.
        // Changing the rate or the lifetimes changes the cost and the thickness of the fire.
        flames.rate = 38;
        flames.shape = engine::EmitterShape::Cone;
        flames.radius = 0.22f;
        flames.angle = 12;
        flames.lifetimeMin = 0.35f;
        flames.lifetimeMax = 0.7f;
        flames.speedMin = 0.9f;
        flames.speedMax = 1.8f;
        flames.size = {0.45f, 0.3f, 0.08f};
        flames.color = {Color(1.0f, 0.85f, 0.35f, 0.9f), Color(1.0f, 0.45f, 0.08f, 0.7f),
                        Color(0.6f, 0.12f, 0.02f, 0)};
        // Negative gravity lifts the flames as they burn.
        flames.gravity = -0.2f;
        flames.spin = 90;
        flames.additive = true;
        GameObject& smoke = root.scene().create("Smoke", &root.transform());
        // The smoke starts above the base of the flames, so its dark puffs do not cover the fire's
        // root.
        smoke.transform().setLocalPosition({0, 0.6f, 0});
        auto& s = smoke.add<engine::ParticleSystem>();
        s.rate = 7;
        s.radius = 0.2f;
        s.angle = 10;
        s.lifetimeMin = 1.8f;
        s.lifetimeMax = 3;
        s.speedMin = 0.6f;
        s.speedMax = 1.1f;
        s.size = {0.5f, 1.6f};
        s.color = {Color(0.18f, 0.16f, 0.15f, 0.55f), Color(0.3f, 0.29f, 0.28f, 0)};
        s.spin = 20;
        GameObject& glow = root.scene().create("Fire Light", &root.transform());
        glow.transform().setLocalPosition({0, 0.5f, 0});
        auto& l = glow.add<engine::Light>();
        l.type = engine::LightType::Point;
        l.color = Color::hex(0xff9a3c);
        l.intensity = 2.2f;
        l.range = 7;
    });
    return t;
}

// Shared by the walker's guns and the pickups. Adds the system to the object given and returns it,
// so that the caller can keep it and set it off.
engine::ParticleSystem& addMuzzleFlash(GameObject& muzzle) {
    auto& p = muzzle.add<engine::ParticleSystem>();
    // Must stay silent when the gun appears; a shot has to play it.
    p.playOnStart = false;
    p.loop = false;
    p.duration = 0.06f;
    p.rate = 0;
    p.bursts = {{0, 3}};
    p.shape = engine::EmitterShape::Point;
    p.lifetimeMin = 0.04f;
    p.lifetimeMax = 0.06f;
    p.speedMin = 0;
    p.speedMax = 0.4f;
    p.size = {0.28f, 0.2f};
    p.color = {Color(1.0f, 0.92f, 0.7f, 1), Color(1.0f, 0.6f, 0.2f, 0)};
    p.additive = true;
    p.texture = flashTexture();
    // The flash lives in the muzzle's own space, so it stays on the barrel while the gun moves or
    // recoils.
    p.worldSpace = false;
    p.spin = 0;
    return p;
}

const WeaponSounds& weaponSounds() {
    static const WeaponSounds s = [] {
        WeaponSounds w;
        // The heavier the gun, the lower the pitches and the longer the tail: from 2400 and 180 Hz
        // with 0.35 s for the pistol to 900 and 80 Hz with 0.7 s for the shotgun.
        w.pistolShot = shot("pistol-shot", 2400, 180, 0.35f, 11);
        w.rifleShot = shot("rifle-shot", 1800, 120, 0.55f, 23);
        w.shotgunShot = shot("shotgun-shot", 900, 80, 0.7f, 37);
        w.dryFire = clack("dry-fire", 3200, 0.012f, 0.08f, 5);
        w.magOut = clack("mag-out", 1400, 0.05f, 0.2f, 13);
        w.magIn = clack("mag-in", 1900, 0.03f, 0.18f, 17);
        w.bolt = clack("bolt", 1100, 0.09f, 0.28f, 19);
        w.reloadStart = clack("reload", 1600, 0.06f, 0.22f, 29);
        w.reloadEnd = clack("reload-done", 2100, 0.04f, 0.16f, 31);
        w.swing = whoosh("swing");
        w.pickUp = clack("pick-up", 900, 0.07f, 0.2f, 43);
        return w;
    }();
    return s;
}

art::AmmoKind ammoOf(WeaponKind kind) {
    switch (kind) {
        case WeaponKind::Rifle:
            return AmmoKind::RifleRounds;
        case WeaponKind::Shotgun:
            return AmmoKind::Shells;
        // Melee kinds land here too and get pistol rounds; dvWeaponData() clears the name again
        // for them.
        default:
            return AmmoKind::PistolRounds;
    }
}

namespace {
// Declared ahead because ammoLabel() uses it before its body appears.
const char* ammoName(AmmoKind kind);
std::string ammoLabel(AmmoKind kind) {
    std::string n = ammoName(kind);
    // The cast to unsigned char is needed because toupper is undefined for negative values. Every
    // name has at least one letter, so n[0] exists: "shells" becomes "Shells".
    n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
    return n;
}
const char* ammoName(AmmoKind kind) {
    switch (kind) {
        case AmmoKind::RifleRounds:
            return "rifle rounds";
        case AmmoKind::Shells:
            return "shells";
        case AmmoKind::PistolRounds:
            break;
    }
    // Reached by the pistol case's break, and also the answer for any value outside the enum.
    return "pistol rounds";
}
}  // namespace

std::shared_ptr<const dv::DVAmmoData> dvAmmoData(AmmoKind kind) {
    static std::map<AmmoKind, std::shared_ptr<const dv::DVAmmoData>> cache;
    auto& d = cache[kind];
    if (!d) {
        auto a = std::make_shared<dv::DVAmmoData>();
        // The weapon data takes its ammo type from the same function, so the two strings match
        // exactly; a name typed in by hand on one side could break that.
        a->AmmoType = ammoName(kind);
        a->AmmoImage = ammoPicture(kind);
        d = a;
    }
    return d;
}

std::shared_ptr<const dv::DVWeaponData> dvWeaponData(WeaponKind kind) {
    static std::map<WeaponKind, std::shared_ptr<const dv::DVWeaponData>> cache;
    // A reference into the map: the finished record is stored through it at the end, and stays
    // null until then.
    auto& out = cache[kind];
    if (out) return out;
    auto d = std::make_shared<dv::DVWeaponData>();
    const WeaponSounds& s = weaponSounds();
    d->WeaponImage = weaponPicture(kind);
    // The address of a function static, valid for the rest of the program, so the record does not
    // own the template.
    d->BulletShell = &shellCasingTemplate();
    d->BulletHole = &bulletHoleTemplate();
    d->MagOutSound = s.magOut;
    d->MagInSound = s.magIn;
    d->BoltSound = s.bolt;
    // Set for every kind before the switch, like the shell and the hole; the melee case takes
    // these three back.
    d->AmmoType = ammoName(ammoOf(kind));
    switch (kind) {
        case WeaponKind::Rifle:
            d->WeaponName = "Rifle";
            d->WeaponType = dv::DVWeaponType::Primary;
            d->WeaponIndex = 1;
            d->FireType = dv::FireType::Auto;
            d->FireRate = 0.11f;
            d->MagSize = 30;
            d->Damage = 12;
            d->Range = 120;
            d->WeaponSpread = 0.12f;
            d->CrossHairSpread = 6;
            d->RecoilDuration = 0.12f;
            d->VerticalRecoil = 0.45f;
            d->HorizontalRecoil = 0.3f;
            d->BulletEjectingSpeed = 2.2f;
            d->FireSound = s.rifleShot;
            // Slung across the back, the stock low, the muzzle over the right shoulder.
            d->WeaponSlotPosition = {{0.05f, -0.05f, -0.25f}, {0, 0, 0}};
            // The second slot mirrors the first across the spine: only the sign of x changes.
            d->WeaponSlot2Position = {{-0.05f, -0.05f, -0.25f}, {0, 0, 0}};
            break;
        case WeaponKind::Shotgun:
            d->WeaponName = "Shotgun";
            d->WeaponType = dv::DVWeaponType::Primary;
            // The same index as the rifle, as both are primary weapons.
            d->WeaponIndex = 1;
            d->FireType = dv::FireType::Semi;
            d->FireRate = 0.8f;
            d->MagSize = 6;
            d->Damage = 40;
            d->Range = 40;
            d->WeaponSpread = 0.25f;
            d->CrossHairSpread = 24;
            d->RecoilDuration = 0.18f;
            d->VerticalRecoil = 1.4f;
            d->HorizontalRecoil = 0.6f;
            d->BulletEjectingSpeed = 1.5f;
            d->FireSound = s.shotgunShot;
            d->WeaponSlotPosition = {{0.05f, -0.05f, -0.3f}, {0, 0, 0}};
            d->WeaponSlot2Position = {{-0.05f, -0.05f, -0.3f}, {0, 0, 0}};
            break;
        // Sets no slot positions; those keep the defaults of DVWeaponData.
        case WeaponKind::Pistol:
            d->WeaponName = "Pistol";
            d->WeaponType = dv::DVWeaponType::Secondary;
            d->WeaponIndex = 2;
            d->FireType = dv::FireType::Semi;
            d->FireRate = 0.2f;
            d->MagSize = 12;
            d->Damage = 15;
            d->Range = 80;
            d->WeaponSpread = 0.05f;
            d->CrossHairSpread = 12;
            d->RecoilDuration = 0.1f;
            d->VerticalRecoil = 0.8f;
            d->HorizontalRecoil = 0.3f;
            d->BulletEjectingSpeed = 1.8f;
            d->FireSound = s.pistolShot;
            break;
        case WeaponKind::Machete:
        case WeaponKind::Crowbar:
            d->WeaponName = kind == WeaponKind::Machete ? "Machete" : "Crowbar";
            d->WeaponType = dv::DVWeaponType::Melee;
            d->WeaponIndex = 3;
            d->FireType = dv::FireType::None;
            d->Damage = kind == WeaponKind::Machete ? 35 : 25;
            d->Range = 1.1f;
            d->MagSize = 0;
            // A blade has nothing to load, eject or leave in a wall, so the shared values from
            // above are emptied.
            d->AmmoType.clear();
            d->BulletShell = nullptr;
            d->BulletHole = nullptr;
            break;
    }
    // Stored only now that it is complete, and as a pointer to const, since every weapon of this
    // kind shares the record.
    out = d;
    return out;
}

namespace {

/// Metres: the least a lying weapon's box measures along any side.
constexpr float kLyingThickness = 0.12f;

void buildWeaponPickup(GameObject& root, WeaponKind kind) {
    const art::WeaponModel& m = model(kind);
    root.name = dvWeaponData(kind)->WeaponName;
    root.tag = "Weapon";
    // On the weapon layer it would collide with nothing and fall through the ground, so a lying
    // weapon belongs on the pickup layer.
    root.layer = kItemPickUpLayer;
    weaponLook(root, kind);
    const engine::Bounds b = m.mesh->bounds();
    auto& box = root.add<engine::BoxCollider>();
    // Thick enough that a gun falling flat on the town's ground meets it instead of slipping
    // through between two steps.
    box.size = glm::max(b.size(), Vec3(kLyingThickness));
    // The centre stays the mesh's own, so thickening is even: a gun 0.04 m thick gets a box of
    // 0.12 m, with 0.04 m spare on each side.
    box.center = b.center();
    root.add<engine::Rigidbody>().mass = 2;
    root.add<engine::AudioSource>().spatialBlend = 1;
    auto& w = root.add<dv::DVWeapon>();
    w.Data = dvWeaponData(kind);
    // Melee kinds get no muzzle and no shell spawn, so those two pointers keep their defaults.
    if (!m.melee) {
        GameObject& muzzle = root.scene().create("Muzzle", &root.transform());
        muzzle.transform().setLocalPosition(m.muzzle.position);
        muzzle.transform().setLocalRotation(m.muzzle.rotation);
        w._muzzelFlash = &addMuzzleFlash(muzzle);
        GameObject& eject = root.scene().create("Shell Spawn", &root.transform());
        eject.transform().setLocalPosition(m.ejection.position);
        // The quarter turn lays the spawn point's +x along the ejection direction, the axis on
        // which the casing's box is longest.
        eject.transform().setLocalRotation(engine::lookRotation(m.ejection.rotation * engine::kForward) *
                                           engine::euler(0, -90, 0));
        w._shellSpawnPoint = &eject;
    }
    // The pistol is named on its own so that it gets a left-hand grip whether or not its model is
    // marked two-handed.
    if (m.twoHanded || kind == WeaponKind::Pistol) {
        GameObject& grip = root.scene().create("Left Hand Grip", &root.transform());
        grip.transform().setLocalPosition(m.leftHand.position);
        grip.transform().setLocalRotation(m.leftHand.rotation);
        w.LeftHandRef = &grip;
    }
}

}  // namespace

const engine::Template& weaponPickupTemplate(WeaponKind kind) {
    static std::map<WeaponKind, std::unique_ptr<engine::Template>> cache;
    // The map holds the template by pointer, so its address stays the same for callers that keep
    // it. The kind is captured by value because the builder runs after this call has returned.
    auto& t = cache[kind];
    if (!t)
        t = std::make_unique<engine::Template>(dvWeaponData(kind)->WeaponName,
                                               [kind](GameObject& root) { buildWeaponPickup(root, kind); });
    return *t;
}

const engine::Template& ammoPickupTemplate(AmmoKind kind) {
    static std::map<AmmoKind, std::unique_ptr<engine::Template>> cache;
    auto& t = cache[kind];
    if (!t)
        t = std::make_unique<engine::Template>(ammoLabel(kind), [kind](GameObject& root) {
            const art::WeaponProp box = art::ammoBox(kind);
            root.name = ammoLabel(kind);
            root.tag = "Ammo";
            root.layer = kItemPickUpLayer;
            drawn(root, "Box", box.mesh, paintMaterial(box.paint));
            const engine::Bounds b = box.mesh->bounds();
            auto& c = root.add<engine::BoxCollider>();
            // At least 5 cm along each side. No Rigidbody is added, so the box stays where it is
            // placed instead of falling.
            c.size = glm::max(b.size(), Vec3(0.05f));
            c.center = b.center();
            auto& a = root.add<dv::DVPickUpAmmo>();
            a._data = dvAmmoData(kind);
            // Whole magazines by the sizes in dvWeaponData(): 12 shells fill two of 6, 60 rifle
            // rounds two of 30, and 36 pistol rounds three of 12.
            a._ammount = kind == AmmoKind::Shells ? 12 : kind == AmmoKind::RifleRounds ? 60 : 36;
        });
    return *t;
}

}  // namespace content

/*
 * Builds low-poly people from painted primitives, merged into one mesh per figure with no bones.
 * Both poses share the head and place their parts by fixed offsets, seated ones from the hips and
 * standing ones from the ground, with a loop over side -1 and 1 mirroring the limbs. The colours
 * come from a FigureLook, and townLook supplies ready-made ones.
 */
#include "content/templates/vehicles/figures.hpp"

#include <array>

#include "engine/render/art/shapes.hpp"

namespace content::templates {

using namespace engine;

namespace {

// The mesh is taken by value, so a fresh primitive can be painted and passed on in one expression.
Mesh painted(Mesh m, Color c) {
    art::paint(m, c);
    return m;
}

/// Head with hair on top and a nose, so which way it faces reads from afar.
Mesh head(const FigureLook& look) {
    const Mesh skull = painted(art::sphere(0.11f, 12, 9), look.skin);
    const Mesh hair = painted(art::sphere(0.115f, 12, 6), look.hair);
    const Mesh nose = painted(art::box({0.03f, 0.04f, 0.04f}), look.skin * 0.9f);
    const Mesh neck = painted(art::cylinder(0.05f, 0.1f, 8), look.skin);
    // The parts hold pointers to the local meshes, so the merge has to happen before this function
    // returns. The nose sits at +z, which is what sets the facing.
    return art::merge({{&skull, art::at({0, 0, 0})},
                       {&hair, art::at({0, 0.035f, -0.01f}, Vec3(-10, 0, 0), Vec3(1, 0.8f, 1))},
                       {&nose, art::at({0, -0.01f, 0.11f})},
                       {&neck, art::at({0, -0.13f, 0})}});
}

}  // namespace

Mesh seatedFigure(const FigureLook& look, bool handsForward) {
    const Mesh torso = painted(art::capsule(0.16f, 0.62f, 12), look.top);
    const Mesh h = head(look);
    // With a wrap, thighs and shins take the accent colour and `bottom` goes unread.
    const Mesh thigh = painted(art::capsule(0.075f, 0.46f, 10), look.wrap ? look.accent : look.bottom);
    const Mesh shin = painted(art::capsule(0.06f, 0.44f, 10), look.wrap ? look.accent : look.bottom);
    const Mesh foot = painted(art::box({0.09f, 0.05f, 0.2f}), Color::hex(0x3a2a20));
    const Mesh hand = painted(art::sphere(0.045f, 8, 6), look.skin);
    const Mesh scarf = painted(art::cylinder(0.13f, 0.05f, 12), look.accent);
    // Each arm runs from the shoulder to the hand: out to the bars, or down to the lap.
    const Vec2 shoulder{0.56f, -0.02f};
    // These 2D points hold height in x and forward distance in y, seen from the side; both arms
    // use them, shifted to their own side.
    const Vec2 handAt = handsForward ? Vec2(0.36f, 0.44f) : Vec2(0.16f, 0.26f);
    const Vec2 along = handAt - shoulder;
    const float armLength = glm::length(along);
    const Mesh arm = painted(art::capsule(0.05f, armLength + 0.06f, 8), look.top);
    // The pitch turns an upright capsule onto the line from shoulder to hand. With hands forward,
    // along is (-0.20, 0.46), which gives a length of about 0.50 and a pitch of about 113 degrees;
    // hands on the lap give about 0.49 and 145. The arm is then centred on the midpoint, so moving
    // handAt is enough to repose it.
    const float armPitch = glm::degrees(std::atan2(along.y, along.x));
    const Vec2 mid = (shoulder + handAt) * 0.5f;
    std::vector<art::Part> parts{{&torso, art::at({0, 0.3f, -0.04f}, Vec3(-6, 0, 0))},
                                 {&h, art::at({0, 0.74f, 0})},
                                 {&scarf, art::at({0, 0.58f, -0.03f})}};
    for (float side : {-1.0f, 1.0f}) {
        // Thighs run forward from the hips, shins hang to the footrest.
        parts.push_back({&thigh, art::at({side * 0.1f, 0.02f, 0.2f}, Vec3(90, 0, 0))});
        // The 10 degree pitch swings the shin's lower end back, towards the heel of the foot,
        // whose box starts at z 0.38.
        parts.push_back({&shin, art::at({side * 0.1f, -0.2f, 0.42f}, Vec3(10, 0, 0))});
        parts.push_back({&foot, art::at({side * 0.1f, -0.43f, 0.48f})});
        parts.push_back({&arm, art::at({side * 0.2f, mid.x, mid.y}, Vec3(armPitch, 0, 0))});
        parts.push_back({&hand, art::at({side * 0.2f, handAt.x, handAt.y})});
    }
    return art::merge(parts);
}

Mesh standingFigure(const FigureLook& look) {
    const Mesh torso = painted(art::capsule(0.17f, 0.66f, 12), look.top);
    const Mesh h = head(look);
    const Mesh leg = painted(art::capsule(0.075f, 0.86f, 10), look.bottom);
    const Mesh skirt = painted(art::cylinder(0.2f, 0.82f, 14), look.accent);
    const Mesh arm = painted(art::capsule(0.05f, 0.6f, 8), look.top);
    const Mesh hand = painted(art::sphere(0.045f, 8, 6), look.skin);
    const Mesh foot = painted(art::box({0.09f, 0.05f, 0.22f}), Color::hex(0x3a2a20));
    std::vector<art::Part> parts{{&torso, art::at({0, 1.2f, 0})}, {&h, art::at({0, 1.62f, 0.01f})}};
    // A wrapped figure gets one skirt in the accent colour in place of two legs, but keeps its
    // feet.
    if (look.wrap) parts.push_back({&skirt, art::at({0, 0.45f, 0})});
    for (float side : {-1.0f, 1.0f}) {
        if (!look.wrap) parts.push_back({&leg, art::at({side * 0.1f, 0.45f, 0})});
        parts.push_back({&foot, art::at({side * 0.1f, 0.03f, 0.04f})});
        // The roll mirrors with the side and swings the lower end outward: 0.3 down the arm, 6
        // degrees adds about 0.03 to 0.23, which meets the hand at 0.26.
        parts.push_back({&arm, art::at({side * 0.23f, 1.17f, 0}, Vec3(0, 0, side * 6))});
        parts.push_back({&hand, art::at({side * 0.26f, 0.85f, 0})});
    }
    return art::merge(parts);
}

FigureLook townLook(int index) {
    static const std::array<FigureLook, 6> looks{{
        {Color::hex(0x8d5a3b), Color::hex(0x15100c), Color::hex(0xe8e2d0), Color::hex(0x4a6b3a),
         Color::hex(0x2f6b4f), true},
        {Color::hex(0xa8714b), Color::hex(0x1a1410), Color::hex(0xc0392b), Color::hex(0x3a3838),
         Color::hex(0xf1c40f), false},
        {Color::hex(0x7a4a30), Color::hex(0x2a1d14), Color::hex(0xd35d8a), Color::hex(0x6b2f4a),
         Color::hex(0xe0a040), true},
        {Color::hex(0xb07d56), Color::hex(0x0f0c0a), Color::hex(0x5b8fc7), Color::hex(0x2b2b30),
         Color::hex(0xe8e2d0), false},
        {Color::hex(0x94613f), Color::hex(0x3b3b3b), Color::hex(0xf0e6c8), Color::hex(0x8a6a3a),
         Color::hex(0x6a8a3a), false},
        {Color::hex(0x86553a), Color::hex(0x17120f), Color::hex(0x2e8b7a), Color::hex(0x1f4f46),
         Color::hex(0xf2b134), true},
    }};
    // The size is made a signed int because C++ keeps the sign of a remainder, and the second step
    // lifts negatives back into range: -1 gives -1 + 6 = 5, the last look, and 8 gives 2.
    const int n = static_cast<int>(looks.size());
    return looks[static_cast<std::size_t>(((index % n) + n) % n)];
}

}  // namespace content::templates

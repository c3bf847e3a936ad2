/*
 * Builds the set of weighted options a look is drawn from, and turns a drawn look back into the
 * fields a person is built from. The two halves meet through strings: personWardrobe writes slot
 * and option names and lookFrom reads them, so a name changed on one side must change on the
 * other. Colours are drawn as numbered options without regard to the garment; lookFrom settles the
 * dress first and then maps each number into that dress's palette. addPersonAppearance joins both
 * halves in one component on a game object.
 */
#include "content/art/person/person_wardrobe.hpp"

#include <array>
#include <string>
#include <vector>

#include "content/art/person/person.hpp"

namespace content {

using engine::Color;
using facilities::LookOption;

namespace {

// The length of this table sets how many skin options the wardrobe offers, so a tone added here
// can be drawn without another change.
constexpr std::array<std::uint32_t, 6> kSkin{0xE0AC85, 0xC68E65, 0xAE7650, 0x94603E, 0x7A4B2F, 0x5E3A24};

// Colours by garment: the "top", "bottom" and "accent" slots pick an index into these.
struct Palette {
    // No list may be empty, because pick takes the option number modulo the list's size. The
    // lengths need not match the option counts in the wardrobe.
    std::vector<std::uint32_t> top, bottom, accent;
};
// The palettes are function statics, so the returned reference outlives the call and lookFrom can
// hold on to it.
const Palette& palette(Dress d) {
    static const Palette shirt{
        {0xE9E6DD, 0x8DB6D9, 0x3E6EA8, 0x7A2E33, 0x6E7048, 0xD8CCA8, 0x9CCBB0, 0x7D8187},
        {0x36373A, 0x5A4634, 0x2C3550, 0x9A8A66, 0x3E5573},
        {0x2A1D16}};
    // Bottom and accent are pairs here: lookFrom indexes both with the "bottom" choice, so the two
    // lists must keep the same length and order.
    static const Palette lungi{{0xEDEAE0, 0xDCD3BC, 0xB9CBD8, 0x8DA67A},
                               {0x2F4F8F, 0x2F6B45, 0x6E2230, 0x4A3568, 0x5B3B2A},
                               {0x9FB8E0, 0x7FB08A, 0xC0707A, 0x9B86C0, 0xB08A6A}};
    static const Palette panjabi{{0xEEEBE2, 0xE2D6B8, 0xA8C8E0, 0xB8D4B0, 0x7C2C36, 0xC9A040},
                                 {0xE8E4DA, 0xDCD6C6},
                                 {0xD7A23A, 0xB8B0A0, 0x7C2C36}};
    static const Palette sari{{0xB3263A, 0x2F7D4F, 0xE39B2B, 0xB0306E, 0x23787A, 0x2F4FA0, 0xEDE4D2},
                              {0xB3263A, 0x2F7D4F},
                              {0xD7A23A, 0xB3263A, 0x1F5E3A, 0x6B1F2C, 0xE8D9B0}};
    static const Palette salwar{{0xD9758F, 0xE8A47C, 0xA58AC7, 0x3FA5A0, 0xE3C34A, 0x7E2A3E},
                                {0xEFE9DC, 0xD8CBB0, 0x5A3A5E, 0x2E4A6B},
                                {0xF0E6C8, 0xC73E5A, 0x3A6B8F, 0xE8B04A, 0x6E9E6A}};
    // With one colour in each list every option number wraps to 0, so the drawn colours cannot
    // alter the uniform.
    static const Palette police{{0x9C8A5E}, {0x7D6E4B}, {0x1C1A18}};
    switch (d) {
        case Dress::ShirtTrousers:
            return shirt;
        case Dress::Lungi:
            return lungi;
        case Dress::Panjabi:
            return panjabi;
        case Dress::Sari:
            return sari;
        case Dress::SalwarKameez:
            return salwar;
        case Dress::PoliceUniform:
            return police;
    }
    return shirt;
}

std::vector<LookOption> numbered(std::string prefix, int count) {
    std::vector<LookOption> out;
    for (int i = 0; i < count; ++i) out.push_back({prefix + std::to_string(i), 1, {}});
    return out;
}

// Walks back over the trailing digits and parses them: "accent4" gives 4. An empty option, or one
// without trailing digits, gives 0.
int indexOf(std::string_view option) {
    std::size_t i = option.size();
    while (i > 0 && option[i - 1] >= '0' && option[i - 1] <= '9') --i;
    return i < option.size() ? std::stoi(std::string(option.substr(i))) : 0;
}

// Wraps the number into the list, since garments have fewer or more colours than the slot has
// options: "top6" on a lungi, with four tops, gives 6 % 4 = 2, or 0xB9CBD8. Wrapping also repeats
// colours: with seven sari tops, "top7" is the same as "top0".
Color pick(const std::vector<std::uint32_t>& colours, std::string_view option) {
    return Color::hex(colours[static_cast<std::size_t>(indexOf(option)) % colours.size()]);
}

}  // namespace

// lookFrom recognises a dress by comparing against these names, so they must equal the options of
// the "dress" slot.
std::string_view dressName(Dress d) {
    switch (d) {
        case Dress::ShirtTrousers:
            return "shirt";
        case Dress::Lungi:
            return "lungi";
        case Dress::Panjabi:
            return "panjabi";
        case Dress::Sari:
            return "sari";
        case Dress::SalwarKameez:
            return "salwar";
        case Dress::PoliceUniform:
            return "police";
    }
    return "shirt";
}

std::shared_ptr<const facilities::Wardrobe> personWardrobe(std::optional<BodyKind> only) {
    auto w = std::make_shared<facilities::Wardrobe>();
    const bool men = !only || *only == BodyKind::Man;
    const bool women = !only || *only == BodyKind::Woman;
    std::vector<LookOption> bodies;
    if (men) bodies.push_back({"man", 1, {}});
    if (women) bodies.push_back({"woman", 1, {}});
    const std::pair<std::string, std::string> man{"body", "man"}, woman{"body", "woman"};
    // Conditions name only slots declared earlier in this chain. "cap" is listed twice because
    // panjabi and lungi each allow it with a weight of their own. Options for the other kind stay
    // listed even when the body slot holds just one.
    w->slot("body", bodies)
        .slot("age", {{"young", 3, {}}, {"adult", 4, {}}, {"old", 1.5f, {}}})
        .slot("skin", numbered("skin", static_cast<int>(kSkin.size())))
        .slot("dress", {{"shirt", 4, {man}},
                        {"lungi", 3, {man}},
                        {"panjabi", 2, {man}},
                        // The uniform is given, never drawn.
                        {"police", 0, {man}},
                        {"sari", 3, {woman}},
                        {"salwar", 3, {woman}}})
        .slot("hair", {{"short", 4, {man}},
                       {"side", 3, {man}},
                       {"balding", 2.5f, {man, {"age", "old"}}},
                       {"bun", 3, {woman}},
                       {"braid", 3, {woman}},
                       {"loose", 1.5f, {woman}}})
        .slot("hairColor", {{"black", 6, {}},
                            {"brown", 2, {}},
                            {"grey", 5, {{"age", "old"}}},
                            {"henna", 1.5f, {man, {"age", "old"}}}})
        .slot("facialHair", {{"none", 3, {man}}, {"moustache", 3, {man}}, {"beard", 1.5f, {man}}})
        .slot("headwear", {{"none", 6, {}},
                           {"cap", 1.5f, {{"dress", "panjabi"}}},
                           {"cap", 0.8f, {{"dress", "lungi"}}},
                           {"veil", 2, {{"dress", "sari"}}}})
        .slot("top", numbered("top", 8))
        .slot("bottom", numbered("bottom", 5))
        .slot("accent", numbered("accent", 5))
        .slot("sleeves", {{"short", 1.3f, {}}, {"long", 1, {}}})
        .slot("tuck", {{"tucked", 1, {}}, {"untucked", 1, {}}})
        .slot("feet", {{"sandals", 5, {}}, {"shoes", 2, {}}})
        .slot("footColor", {{"brown", 2, {}}, {"black", 1, {}}})
        .range("height", 0, 1)
        .range("weight", 0, 1);
    return w;
}

// The order of steps matters: the body decides the height range and some fallbacks, the dress
// decides the palette, and the uniform overrides come after the drawn values they replace.
PersonLook lookFrom(const facilities::Look& l) {
    PersonLook p;
    p.body = l.is("body", "woman") ? BodyKind::Woman : BodyKind::Man;
    const bool woman = p.body == BodyKind::Woman;
    const float h = l.value("height", 0.5f);
    // A height of 0 to 1 spans 1.46 to 1.64 for a woman and 1.57 to 1.79 for a man; the fallback
    // 0.5 gives 1.55 and 1.68.
    p.height = woman ? 1.46f + 0.18f * h : 1.57f + 0.22f * h;
    p.weight = l.value("weight", 0.4f);
    // Guarded because pick would read an empty choice as number 0 and replace the default tone
    // with the first one.
    if (!l.choice("skin").empty()) p.skin = pick({kSkin.begin(), kSkin.end()}, l.choice("skin"));

    const std::string_view dress = l.choice("dress");
    for (Dress d : {Dress::ShirtTrousers, Dress::Lungi, Dress::Panjabi, Dress::Sari, Dress::SalwarKameez,
                    Dress::PoliceUniform})
        if (dress == dressName(d)) p.dress = d;
    // Covers only a look with no dress at all; a name that matches nothing leaves the default
    // dress in place.
    if (dress.empty() && woman) p.dress = Dress::Sari;
    const Palette& pal = palette(p.dress);
    p.top = pick(pal.top, l.choice("top"));
    p.bottom = pick(pal.bottom, l.choice("bottom"));
    p.accent = pick(pal.accent, l.choice("accent"));
    // For example "bottom3" gives the cloth 0x4A3568 and its check 0x9B86C0, whatever "accent" was
    // drawn.
    if (p.dress == Dress::Lungi)  // the check's second colour goes with its first
        p.accent = pick(pal.accent, l.choice("bottom"));
    p.longSleeves = l.is("sleeves", "long");
    p.untucked = l.is("tuck", "untucked");

    const std::string_view hair = l.choice("hair");
    // "short" has no test of its own: it reaches the last branch, as does any unknown name, which
    // gives a bun for a woman and short hair for a man.
    p.hair = hair == "side"      ? HairStyle::Side
             : hair == "balding" ? HairStyle::Balding
             : hair == "bun"     ? HairStyle::Bun
             : hair == "braid"   ? HairStyle::Braid
             : hair == "loose"   ? HairStyle::Loose
             : woman             ? HairStyle::Bun
                                 : HairStyle::Short;
    const std::string_view hc = l.choice("hairColor");
    p.hairColor = Color::hex(hc == "brown"   ? 0x2E1F16
                             : hc == "grey"  ? 0x8F8C87
                             : hc == "henna" ? 0x8A3A1A
                                             : 0x15110E);
    const std::string_view fh = l.choice("facialHair");
    p.facialHair = woman               ? FacialHair::None
                   : fh == "moustache" ? FacialHair::Moustache
                   : fh == "beard"     ? FacialHair::Beard
                                       : FacialHair::None;
    const std::string_view hw = l.choice("headwear");
    p.headwear = hw == "cap" ? Headwear::Cap : hw == "veil" ? Headwear::Veil : Headwear::None;

    p.feet = l.is("feet", "shoes") ? Footwear::Shoes : Footwear::Sandals;
    p.footwearColor = Color::hex(l.is("footColor", "black") ? 0x1E1C1B : 0x4A3426);
    // Must follow the feet, headwear and tuck assignments above, or the drawn values would
    // overwrite the uniform's.
    if (p.dress == Dress::PoliceUniform) {
        p.feet = Footwear::Boots;
        p.footwearColor = Color::hex(0x151414);
        p.headwear = Headwear::PoliceCap;
        p.untucked = false;
    }
    p.detail = l.detail;
    return p;
}

facilities::CharacterAppearance& addPersonAppearance(engine::GameObject& root, std::optional<BodyKind> only) {
    auto& a = root.add<facilities::CharacterAppearance>();
    a.wardrobe = personWardrobe(only);
    // Captures nothing, so it can be called for look after look without depending on the lifetime
    // of anything in this function.
    a.dresser = [](engine::GameObject& o, const facilities::Look& look) { dressPerson(o, lookFrom(look)); };
    return a;
}

}  // namespace content

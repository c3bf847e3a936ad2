#pragma once
/// How one person of the town looks: body, skin, hair and dress. Everything the person's mesh
/// is made from.
#include <cstdint>

#include "engine/math/math.hpp"

namespace content {

enum class BodyKind : std::uint8_t { Man, Woman };

enum class HairStyle : std::uint8_t {
    /// Cropped close all round.
    Short,
    /// Fuller on top, combed to one side.
    Side,
    /// Thin on top, a band at the back and sides.
    Balding,
    /// Long, gathered in a bun at the back.
    Bun,
    /// Long, in one plait down the back.
    Braid,
    /// Long and loose down the back.
    Loose,
};

enum class FacialHair : std::uint8_t { None, Moustache, Beard };

enum class Dress : std::uint8_t {
    ShirtTrousers,
    /// A checked wrap to the ankles with a vest or a short shirt.
    Lungi,
    /// The long men's tunic over loose white trousers.
    Panjabi,
    /// A wrap to the ankles, its end over the left shoulder, with a blouse.
    Sari,
    /// A long tunic, loose trousers and a scarf.
    SalwarKameez,
    PoliceUniform,
};

enum class Footwear : std::uint8_t { Sandals, Shoes, Boots };

enum class Headwear : std::uint8_t {
    None,
    /// The small white prayer cap.
    Cap,
    /// A peaked police cap.
    PoliceCap,
    /// The sari's end drawn over the head.
    Veil,
};

struct PersonLook {
    BodyKind body = BodyKind::Man;
    /// Standing height, metres.
    float height = 1.65f;
    /// 0 slight, 1 heavy.
    float weight = 0.4f;
    engine::Color skin = engine::Color::hex(0xA8714B);
    HairStyle hair = HairStyle::Short;
    engine::Color hairColor = engine::Color::hex(0x17120F);
    FacialHair facialHair = FacialHair::None;
    Dress dress = Dress::ShirtTrousers;
    /// Shirt, tunic, blouse or sari body.
    engine::Color top = engine::Color::hex(0x4F7FB0);
    /// Trousers, wrap or skirt.
    engine::Color bottom = engine::Color::hex(0x3B3A3A);
    /// Borders, scarf, the sari's end, checks.
    engine::Color accent = engine::Color::hex(0xD9A23A);
    bool longSleeves = false;
    /// A shirt worn outside the trousers.
    bool untucked = false;
    Footwear feet = Footwear::Sandals;
    engine::Color footwearColor = engine::Color::hex(0x4A3426);
    Headwear headwear = Headwear::None;
    /// Picks small variations (check size, which side the parting is on).
    std::uint32_t detail = 0;
};

}  // namespace content

#pragma once
/// The interface's colours, as a painter writes them (sRGB hex). The theme and the rich-text
/// colour names both read from here, so a label saying <color=gain> matches a gain badge.
#include <cstdint>

namespace engine::ui::palette {

inline constexpr std::uint32_t kCard = 0x15181f;        ///< card background (drawn translucent)
inline constexpr std::uint32_t kCardRaised = 0x252a35;  ///< a control sitting on a card
inline constexpr std::uint32_t kCardLine = 0x3a4150;    ///< hairlines and tracks
inline constexpr std::uint32_t kText = 0xffffff;
inline constexpr std::uint32_t kTextMuted = 0xaab1bf;
inline constexpr std::uint32_t kMarigold = 0xf5a623;  ///< the accent
inline constexpr std::uint32_t kMarigoldDeep = 0xd9860b;
inline constexpr std::uint32_t kGain = 0x3ccf6e;
inline constexpr std::uint32_t kRefusal = 0xe5484d;
inline constexpr std::uint32_t kSky = 0x4aa3df;

}  // namespace engine::ui::palette

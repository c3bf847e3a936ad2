#pragma once
/// The house advertisements: invented local businesses and products, each with the words and
/// colours its card is drawn with.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace facilities::ads {

/// The picture drawn on a card.
enum class Artwork { TeaCup, Phone, Sweets, PaintPot, Bus, Soap };

struct HouseAd {
    std::string id;
    /// The business, as its sign would read.
    std::string brand;
    std::string headline;
    std::string body;
    /// The button's words.
    std::string callToAction;
    /// Words the request keywords are matched against.
    std::vector<std::string> tags;
    std::uint32_t background = 0x1f2a36;
    std::uint32_t accent = 0xf2a93b;
    std::uint32_t ink = 0xffffff;
    Artwork artwork = Artwork::TeaCup;
};

/// Every house advertisement, in a fixed order.
std::span<const HouseAd> houseAds();

}  // namespace facilities::ads

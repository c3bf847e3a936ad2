#pragma once
/// Painted shop signs in Bengali and English.
///
/// Boards are painted into slots of a sign atlas (the third surface of town meshes). Lettering
/// comes from a `TextPainter`, so the signs use the interface's shaped type when it is handed in;
/// without one, each line is painted as a row of letter-like strokes (with the Bengali headline
/// bar), which reads as writing from a few metres away.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/art/town/mesh_builder.hpp"
#include "content/art/town/model.hpp"
#include "engine/render/image.hpp"

namespace content::art {

/// A box of a picture in pixels, from its top-left corner, y down.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Paints one line of UTF-8 text as large as fits, centred, in `color` (sRGB), blended over what
/// is in `target` inside `box`. Returns false when it could not, and the board paints strokes.
using TextPainter = std::function<bool(engine::Image& target, const PixelBox& box, std::string_view utf8,
                                       engine::Color color)>;

/// What a board says: a Bengali line and an English line (either may be empty), and a small
/// line under them (a phone number, "since 1982").
struct SignText {
    std::string bengali;
    std::string english;
    std::string small;
};

/// How a board is painted; `FromSeed` picks.
enum class SignStyle { FromSeed, Painted, Tin, Banner };

class SignAtlas {
public:
    /// A picture of `width` x `height` pixels cut into slots of 4:1 boards.
    explicit SignAtlas(int width = 2048, int height = 2048, int slotWidth = 512);

    /// Paints a board into the next free slot and returns where it is. Throws std::length_error
    /// when every slot is used.
    UvRect paint(const SignText& text, std::uint32_t seed, SignStyle style = SignStyle::FromSeed,
                 const TextPainter& painter = {});
    /// Takes the next free slot for a board that `paintReserved` paints later, with every other
    /// board taken so, on several threads; the picture is the same as painting each at once.
    /// Throws std::length_error when every slot is used.
    UvRect reserve(const SignText& text, std::uint32_t seed, SignStyle style = SignStyle::FromSeed);
    /// Paints the reserved boards. The painter is called for one board at a time.
    void paintReserved(const TextPainter& painter = {});
    const engine::Image& image() const { return image_; }
    int used() const { return used_; }
    int capacity() const { return columns_ * rows_; }

private:
    struct Board {
        SignText text;
        std::uint32_t seed;
        SignStyle style;
        int slot;
    };
    UvRect slotUv(int slot) const;
    void paintSlot(const Board& b, const TextPainter& painter);

    engine::Image image_;
    int slotW_, slotH_, columns_, rows_;
    int used_ = 0;
    std::vector<Board> reserved_;
};

/// A board of `size` metres (width, height) showing `face` of the sign atlas, facing -z with the
/// middle of its front at the origin: a painted frame around it, and for a hanging board two
/// brackets back to the wall at z = 0 behind it. Anchor "sign" marks its face.
Model buildSignboard(const UvRect& face, engine::Vec2 size, std::uint32_t seed, bool brackets = false);

/// A made-up shop name for a trade, in both scripts ("tea", "grocer", "tailor", "pharmacy",
/// "hardware", "sweets", "mobile", "cloth"); unknown trades get a general store's name.
SignText shopSignText(std::string_view trade, std::uint32_t seed);

}  // namespace content::art

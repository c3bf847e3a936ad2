#pragma once
/// The type faces, and the two things done with them: shaping runs of text and rasterising glyphs.
///
/// Faces come from Debian's font packages; a missing file throws `FontMissing`, whose message names
/// the package to install. All calls are serialised by one lock, so art generation may rasterise
/// signboards on a worker thread while the interface draws.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// The faces the interface draws with. Bengali has no italic: it is slanted in the rasteriser.
enum class Face : std::uint8_t { Sans, SansBold, SansItalic, SansBoldItalic, Bengali, BengaliBold, Icons };
inline constexpr int kFaceCount = 7;

/// Where a face is read from, and the Debian package that provides it.
struct FontFile {
    std::filesystem::path path;
    std::string package;
};

struct FontConfig {
    std::array<FontFile, kFaceCount> files;
    /// The system's Noto Sans, Noto Sans Bengali and Material Icons.
    static FontConfig system();
};

/// A face file that is not there or cannot be read.
class FontMissing : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Vertical metrics for a face at size 1 (multiply by the size in units).
struct FaceMetrics {
    float ascender = 0.8f;   ///< above the baseline
    float descender = 0.2f;  ///< below the baseline, positive
    float lineGap = 0;
};

/// One glyph out of the shaper, in units of the size given (positions are not rounded).
struct ShapedGlyph {
    std::uint32_t glyph = 0;
    /// Index of the first code point of its cluster within the text handed to `shape`.
    std::uint32_t cluster = 0;
    float advance = 0;
    float offsetX = 0, offsetY = 0;  ///< y up
};

/// A glyph's coverage bitmap at one pixel size. Rows run from the top.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0;  ///< pixels from the pen to the bitmap's left edge
    int top = 0;   ///< pixels from the baseline up to the bitmap's top row
    std::vector<std::uint8_t> coverage;
};

/// A glyph at a pixel size, perhaps slanted: the key of the glyph atlas.
struct GlyphKey {
    Face face = Face::Sans;
    bool slanted = false;
    std::uint16_t pixelSize = 0;
    std::uint32_t glyph = 0;
    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

class TextEngine {
public:
    /// The process's engine over the system fonts, loaded on first use. Throws `FontMissing`.
    static TextEngine& get();

    explicit TextEngine(const FontConfig& config);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    /// Held by every call below; take it to make several calls atomic.
    std::recursive_mutex& lock() const { return mutex_; }

    bool hasGlyph(Face face, char32_t c) const;
    const FaceMetrics& metrics(Face face) const;

    /// Shapes text[start, start + length) as one run in `face` at `size` units, with the rest of
    /// text as context. `bengali` selects the script and language. Clusters index into text.
    void shape(Face face, std::u32string_view text, std::size_t start, std::size_t length, float size,
               bool bengali, std::vector<ShapedGlyph>& out) const;

    /// Renders a glyph's coverage at a pixel size (clamped to 1..512).
    GlyphBitmap rasterize(const GlyphKey& key) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    mutable std::recursive_mutex mutex_;
};

/// Loads the system faces now, so a host can stop at start-up with a clear message rather than
/// fail at the first label. Empty when all is well; otherwise what is missing and its package.
std::string loadSystemFonts();

/// Which face draws a code point, given the span's bold, italic and icon flags, and whether the
/// surrounding run is Bengali. Falls back across faces when the first choice lacks the glyph.
Face chooseFace(const TextEngine& engine, char32_t c, bool bengaliRun, bool bold, bool italic, bool icon);
/// Whether a code point belongs to the Bengali block.
inline bool isBengali(char32_t c) { return c >= 0x0980 && c <= 0x09FF; }
/// Whether italic text in this face must be slanted by the rasteriser (the face has no italic).
bool needsSlant(Face face, bool italic);

}  // namespace engine::ui

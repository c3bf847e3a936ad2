/*
 * Opens each font file twice, in FreeType for glyph lookup and bitmaps and in HarfBuzz for
 * shaping, and picks the face for a character. `shape` yields glyph ids and positions, and
 * `rasterize` draws a glyph by its id in the same face. FreeType's faces and the one shaping
 * buffer are shared, so calls that use them hold `mutex_`. Construction throws `FontMissing` on
 * the first face that fails, which `loadSystemFonts` turns into a message.
 */
#include "engine/ui/text/fonts.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
constexpr const char* kNotoPackage = "fonts-noto-core";
constexpr const char* kIconsPath =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
constexpr const char* kIconsPackage = "fonts-material-design-icons-iconfont";

std::string faceName(Face f) {
    // Indexed by the value of `Face`, so the names must stay in the enum's order.
    constexpr const char* names[kFaceCount] = {"sans",    "sans bold",    "sans italic", "sans bold italic",
                                               "bengali", "bengali bold", "icons"};
    return names[static_cast<int>(f)];
}

}  // namespace

FontConfig FontConfig::system() {
    const std::string noto = kNoto;
    FontConfig c;
    // The position in this list is the face's index: the constructor loads entry i as face i, so
    // the order must match `Face` here too.
    c.files = {FontFile{noto + "NotoSans-Regular.ttf", kNotoPackage},
               FontFile{noto + "NotoSans-Bold.ttf", kNotoPackage},
               FontFile{noto + "NotoSans-Italic.ttf", kNotoPackage},
               FontFile{noto + "NotoSans-BoldItalic.ttf", kNotoPackage},
               FontFile{noto + "NotoSansBengali-Regular.ttf", kNotoPackage},
               FontFile{noto + "NotoSansBengali-Bold.ttf", kNotoPackage},
               FontFile{kIconsPath, kIconsPackage}};
    return c;
}

struct TextEngine::Impl {
    struct Loaded {
        FT_Face ft = nullptr;
        hb_font_t* hb = nullptr;
        float unitsPerEm = 1000;
        FaceMetrics metrics;
    };
    FT_Library library = nullptr;
    std::array<Loaded, kFaceCount> faces{};
    hb_buffer_t* buffer = nullptr;

    ~Impl() {
        // Faces go before the library, because `FT_Done_FreeType` frees the faces still open and a
        // later `FT_Done_Face` would free them again. The null checks matter when loading threw
        // halfway: the constructor's `impl_` is still destroyed, with some slots unfilled.
        for (Loaded& f : faces) {
            if (f.hb) hb_font_destroy(f.hb);
            if (f.ft) FT_Done_Face(f.ft);
        }
        if (buffer) hb_buffer_destroy(buffer);
        if (library) FT_Done_FreeType(library);
    }

    void load(int index, const FontFile& file) {
        const Face face = static_cast<Face>(index);
        std::error_code ec;
        // The overload with an error code returns false where the path cannot be examined, so that
        // case also ends in `FontMissing` rather than a filesystem exception.
        if (!std::filesystem::is_regular_file(file.path, ec))
            throw FontMissing("the " + faceName(face) + " font " + file.path.string() +
                              " is missing: install the Debian package " + file.package);
        Loaded& f = faces[static_cast<std::size_t>(index)];
        // Written straight into the slot, so the destructor releases the face if a later step
        // throws.
        if (FT_New_Face(library, file.path.c_str(), 0, &f.ft) != 0)
            throw FontMissing("the " + faceName(face) + " font " + file.path.string() +
                              " cannot be read: reinstall the Debian package " + file.package);
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.path.c_str());
        if (!blob)
            throw FontMissing("the " + faceName(face) + " font " + file.path.string() +
                              " cannot be read: reinstall the Debian package " + file.package);
        hb_face_t* hbFace = hb_face_create(blob, 0);
        // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the
        // face, so the local references can be dropped at once.
        hb_blob_destroy(blob);
        f.hb = hb_font_create(hbFace);
        hb_face_destroy(hbFace);
        f.unitsPerEm = static_cast<float>(f.ft->units_per_EM ? f.ft->units_per_EM : 1000);
        // With the scale equal to the em, shaping answers in font units, and one font object
        // serves every text size; `shape` scales the results afterwards.
        hb_font_set_scale(f.hb, static_cast<int>(f.unitsPerEm), static_cast<int>(f.unitsPerEm));
        // The OS/2 typographic metrics where present: they are what the designers meant for lines.
        hb_font_extents_t ext{};
        if (hb_font_get_h_extents(f.hb, &ext)) {
            // Metrics are kept as fractions of the em. HarfBuzz gives the descender as negative
            // below the baseline, so it is negated: -250 in an em of 1000 becomes 0.25.
            f.metrics.ascender = static_cast<float>(ext.ascender) / f.unitsPerEm;
            f.metrics.descender = static_cast<float>(-ext.descender) / f.unitsPerEm;
            f.metrics.lineGap = static_cast<float>(ext.line_gap) / f.unitsPerEm;
        }
    }
};

TextEngine& TextEngine::get() {
    // Built on first use, and by one thread only if several arrive together. If the constructor
    // throws, the next call tries again.
    static TextEngine engine(FontConfig::system());
    return engine;
}

TextEngine::TextEngine(const FontConfig& config) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) throw FontMissing("the font rasteriser failed to start");
    for (int i = 0; i < kFaceCount; ++i) impl_->load(i, config.files[static_cast<std::size_t>(i)]);
    impl_->buffer = hb_buffer_create();
}

TextEngine::~TextEngine() = default;

bool TextEngine::hasGlyph(Face face, char32_t c) const {
    std::lock_guard g(mutex_);
    // Index 0 is the font's missing-glyph entry, so it means the character is not covered.
    return FT_Get_Char_Index(impl_->faces[static_cast<std::size_t>(face)].ft, c) != 0;
}

const FaceMetrics& TextEngine::metrics(Face face) const {
    // Needs no lock: metrics are written only while the engine is being constructed.
    return impl_->faces[static_cast<std::size_t>(face)].metrics;
}

void TextEngine::shape(Face face, std::u32string_view text, std::size_t start, std::size_t length, float size,
                       bool bengali, std::vector<ShapedGlyph>& out) const {
    std::lock_guard g(mutex_);
    const Impl::Loaded& f = impl_->faces[static_cast<std::size_t>(face)];
    hb_buffer_t* buf = impl_->buffer;
    hb_buffer_clear_contents(buf);
    // The whole text is passed, with the run marked by `start` and `length`, so the shaper sees
    // the neighbouring characters as context. Clusters therefore index the whole text: a run
    // starting at 5 has clusters from 5 up.
    hb_buffer_add_utf32(buf, reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), static_cast<unsigned>(start),
                        static_cast<int>(length));
    // Clearing the buffer also dropped the previous run's direction, script and language, so they
    // are set for each run.
    hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
    hb_buffer_set_script(buf, bengali ? HB_SCRIPT_BENGALI : HB_SCRIPT_LATIN);
    hb_buffer_set_language(buf, hb_language_from_string(bengali ? "bn" : "en", -1));
    // Clusters whole graphemes, so a caret or a line break never splits a conjunct.
    hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
    hb_shape(f.hb, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    // From font units to the requested size: at size 32 with an em of 1000, an advance of 600
    // becomes 19.2. Glyphs are appended to `out`, which keeps what it already held. After shaping,
    // `codepoint` holds a glyph id, not a character.
    const float k = size / f.unitsPerEm;
    for (unsigned i = 0; i < n; ++i)
        out.push_back({info[i].codepoint, info[i].cluster, static_cast<float>(pos[i].x_advance) * k,
                       static_cast<float>(pos[i].x_offset) * k, static_cast<float>(pos[i].y_offset) * k});
}

GlyphBitmap TextEngine::rasterize(const GlyphKey& key) const {
    std::lock_guard g(mutex_);
    GlyphBitmap out;
    FT_Face ft = impl_->faces[static_cast<std::size_t>(key.face)].ft;
    const int px = std::clamp<int>(key.pixelSize, 1, 512);
    // The size is a setting of the shared face, left over from the previous call, so it is set
    // before each load and under the same lock. Any failure returns an empty bitmap.
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(px)) != 0) return out;
    // Light hinting snaps only vertically, so the shaper's unhinted advances still line up.
    if (FT_Load_Glyph(ft, key.glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return out;
    // Slanting works on the outline, so it has to come before rendering replaces the outline with
    // pixels.
    if (key.slanted) FT_GlyphSlot_Oblique(ft->glyph);
    if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bm = ft->glyph->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = ft->glyph->bitmap_left;
    out.top = ft->glyph->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Copied row by row because `pitch`, the step between rows, can exceed the width;
        // `coverage` is packed without padding. A glyph with no ink, such as a space, has no rows
        // and leaves it empty.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return out;
}

std::string loadSystemFonts() {
    try {
        TextEngine::get();
        return {};
    } catch (const std::exception& e) {
        return e.what();
    }
}

bool needsSlant(Face face, bool italic) {
    // The sans faces have italic files of their own; the Bengali ones come only as regular and
    // bold, so their italic is made by slanting.
    return italic && (face == Face::Bengali || face == Face::BengaliBold);
}

Face chooseFace(const TextEngine& engine, char32_t c, bool bengaliRun, bool bold, bool italic, bool icon) {
    const Face sans =
        bold ? (italic ? Face::SansBoldItalic : Face::SansBold) : (italic ? Face::SansItalic : Face::Sans);
    const Face bengali = bold ? Face::BengaliBold : Face::Bengali;
    // The requested style comes first and the rest are fallbacks. In a Bengali run a Latin letter
    // is looked up in the Bengali face and then in sans, with icons still last.
    Face order[3] = {sans, bengali, Face::Icons};
    if (icon)
        order[0] = Face::Icons, order[1] = sans, order[2] = bengali;
    else if (bengaliRun || isBengali(c))
        order[0] = bengali, order[1] = sans;
    for (Face f : order)
        if (engine.hasGlyph(f, c)) return f;
    // No face covers the character: the first choice is returned, and its missing-glyph shape
    // stands in.
    return order[0];
}

}  // namespace engine::ui

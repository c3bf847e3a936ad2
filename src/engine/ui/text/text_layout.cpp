/*
 * Turns text into placed glyphs, lines and caret stops. layoutText cuts the text into paragraphs
 * at '\n', shapeParagraph shapes each of them once at full size, and place breaks the result into
 * lines and positions them at a given scale. Best fit runs only place again with smaller scales,
 * so the shaping work is shared by all its trials. Character indices refer to the whole text
 * rather than to a paragraph, which ties glyphs, lines and carets together. Caret queries
 * afterwards read only the finished layout.
 */
#include "engine/ui/text/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// A glyph as shaped, before lines are made. Advances are at the span's size; best fit scales them.
struct Item {
    Face face;
    bool slanted;
    std::uint32_t glyph;
    std::uint32_t cluster;  // index into the whole text
    float advance, offsetX, offsetY;
    float size;
    Color color;
};

// A cluster: the smallest piece a line may be broken before.
struct Unit {
    // Items are counted within the paragraph, characters within the whole text. Both ranges leave
    // out their end.
    std::uint32_t firstItem, itemCount;
    std::uint32_t charStart, charEnd;
    float width;
    // A space does not start a wrapped line and adds nothing to the visible width at a line's end.
    bool space;
    bool breakBefore;
};

// Holds what place needs at any scale. It is only read after shaping, so one set of paragraphs
// serves each best-fit trial.
struct Paragraph {
    std::uint32_t charStart = 0, charEnd = 0;  // in the whole text, '\n' excluded
    std::vector<Item> items;
    std::vector<Unit> units;
};

// The no-break space 0x00A0 counts as blank here but is absent from breaksAfter, so it gives no
// chance to wrap.
bool isSpace(char32_t c) { return c == U' ' || c == 0x00A0 || c == 0x3000 || c == 0x200B || c == U'\t'; }
// The character stays on the line it ends: "well-known" may continue on the next line from the
// "k".
bool breaksAfter(char32_t c) {
    return c == U' ' || c == 0x200B || c == U'\t' || c == U'-' || c == U'/' || c == 0x2014;
}
// The two excluded values are the multiplication and division signs. They lie inside the letter
// range but must stay neutral, or they would end a Bengali run.
bool isLatinLetter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// Shapes one paragraph: splits it into runs of one face and style, then shapes each run.
Paragraph shapeParagraph(const RichText& rt, std::u32string_view text, std::uint32_t start, std::uint32_t end,
                         const TextStyle& style, const TextEngine& engine) {
    Paragraph p;
    p.charStart = start;
    p.charEnd = end;
    struct Run {
        std::uint32_t start, end;
        Face face;
        bool bengali;
        std::uint16_t style;
    };
    std::vector<Run> runs;
    // Neutral characters (spaces, digits, punctuation) follow the script around them, so a space
    // inside Bengali stays in the Bengali run and shapes with its neighbours.
    bool bengaliRun = false;
    // The script flag starts afresh in each paragraph, so neutral characters before its first
    // letter count as not Bengali.
    for (std::uint32_t i = start; i < end; ++i) {
        const char32_t c = text[i];
        if (isBengali(c))
            bengaliRun = true;
        else if (isLatinLetter(c))
            bengaliRun = false;
        const SpanStyle& sp = rt.styleAt(i);
        const bool bold = style.bold || sp.bold, italic = style.italic || sp.italic;
        const Face f = chooseFace(engine, c, bengaliRun, bold, italic, sp.icon);
        const bool runIsBengali = f == Face::Bengali || f == Face::BengaliBold;
        // Style indices are compared as well as faces, because one run is shaped with a single
        // size and colour. A change of colour alone therefore starts a new run.
        if (!runs.empty() && runs.back().face == f && runs.back().style == rt.styleOf[i] &&
            runs.back().end == i) {
            runs.back().end = i + 1;
        } else {
            runs.push_back({i, i + 1, f, runIsBengali, rt.styleOf[i]});
        }
    }
    std::vector<ShapedGlyph> shaped;
    for (const Run& r : runs) {
        const SpanStyle& sp = rt.styles[r.style];
        // A span's own size wins over its factor. Without one, a style of 24 and a factor of 1.5
        // give 36.
        const float size = sp.size > 0 ? sp.size : style.size * sp.sizeFactor;
        const bool italic = style.italic || sp.italic;
        // A coloured span keeps its own hue, but its alpha is multiplied by the style's, so fading
        // the whole text fades the span with it.
        const Color color = sp.color
                                ? Color(sp.color->r, sp.color->g, sp.color->b, sp.color->a * style.color.a)
                                : style.color;
        shaped.clear();
        // The paragraph is the shaping context, so a run boundary does not break joining.
        engine.shape(r.face, text.substr(start, end - start), r.start - start, r.end - r.start, size,
                     r.bengali, shaped);
        // The shaper counts clusters from the start of the paragraph it was given. Adding start
        // turns them into whole-text indices.
        for (const ShapedGlyph& g : shaped)
            p.items.push_back({r.face, needsSlant(r.face, italic), g.glyph, g.cluster + start, g.advance,
                               g.offsetX, g.offsetY, size, color});
    }
    // Group the glyphs into clusters. Clusters are monotonic for left-to-right text.
    for (std::uint32_t i = 0; i < p.items.size();) {
        std::uint32_t j = i + 1;
        float w = p.items[i].advance;
        while (j < p.items.size() && p.items[j].cluster == p.items[i].cluster) w += p.items[j++].advance;
        const std::uint32_t cs = p.items[i].cluster;
        // A cluster runs up to the next one's first character: clusters 0, 0, 3 in a paragraph
        // ending at 5 become 0..3 and 3..5. The max below keeps at least one character in a unit,
        // since place divides by that count.
        const std::uint32_t ce = j < p.items.size() ? p.items[j].cluster : end;
        p.units.push_back({i, j - i, cs, std::max(ce, cs + 1), w, isSpace(text[cs]),
                           cs > start && breaksAfter(text[cs - 1]) && !isSpace(text[cs])});
        i = j;
    }
    return p;
}

struct Metrics {
    float ascent = 0, descent = 0, gap = 0;
};

// The tallest ascent and deepest descent of any face in the text, per unit of size. Every line
// uses them, so English and Bengali lines keep one even pitch.
Metrics textMetrics(const std::vector<Paragraph>& paras, const TextEngine& engine, Face fallback) {
    Metrics m;
    bool any = false;
    for (const Paragraph& p : paras)
        for (const Item& it : p.items) {
            const FaceMetrics& fm = engine.metrics(it.face);
            m.ascent = std::max(m.ascent, fm.ascender);
            m.descent = std::max(m.descent, fm.descender);
            m.gap = std::max(m.gap, fm.lineGap);
            any = true;
        }
    // Text without glyphs still needs a line height for its caret, so the fallback face supplies
    // the metrics.
    if (!any) {
        const FaceMetrics& fm = engine.metrics(fallback);
        m = {fm.ascender, fm.descender, fm.lineGap};
    }
    return m;
}

// Lays the shaped paragraphs out at one scale (best fit's trial), in the box's top-left frame.
TextLayout place(const std::vector<Paragraph>& paras, const RichText& rt, const TextStyle& style, Vec2 box,
                 float scale, const TextEngine& engine) {
    TextLayout out;
    out.text = rt.text;
    out.fontSize = style.size * scale;
    const bool boundedW = box.x > 0, boundedH = box.y > 0;
    // With an infinite width the overflow test in the wrapping loop cannot succeed, so no separate
    // case is needed for an unbounded box.
    const float maxW = boundedW ? box.x : INFINITY;
    const Metrics pitch = textMetrics(paras, engine, style.bold ? Face::SansBold : Face::Sans);
    out.carets.assign(rt.text.size() + 1, {});

    float y = 0;
    // A line waiting for its final position. Until the last loop its baseline is measured from the
    // line's own top, because the alignment shift is known only after all lines are stacked.
    struct Pending {
        TextLine line;
        std::uint32_t para, firstUnit, endUnit;
    };
    std::vector<Pending> lines;
    for (std::uint32_t pi = 0; pi < paras.size(); ++pi) {
        const Paragraph& p = paras[pi];
        // Closes a line holding units a up to, but not including, b. The visible width catches up
        // with w only at a unit that is not a space, so trailing spaces do not disturb alignment:
        // widths 10, 10 and a space of 5 give a line width of 20.
        auto emit = [&](std::uint32_t a, std::uint32_t b) {
            Pending pl{};
            pl.para = pi;
            pl.firstUnit = a;
            pl.endUnit = b;
            float w = 0, visible = 0, size = 0;
            for (std::uint32_t k = a; k < b; ++k) {
                const Unit& u = p.units[k];
                for (std::uint32_t g = u.firstItem; g < u.firstItem + u.itemCount; ++g)
                    size = std::max(size, p.items[g].size * scale);
                w += u.width * scale;
                if (!u.space) visible = w;
            }
            // Blank lines have no items to take a size from, so they use the label's scaled size.
            if (size <= 0) size = out.fontSize;
            const Metrics m{pitch.ascent * size, pitch.descent * size, pitch.gap * size};
            pl.line.width = visible;
            pl.line.height = (m.ascent + m.descent + m.gap) * style.lineSpacing;
            // Half of the spaced gap goes above the ascent. Ascent 20, descent 5 and gap 4 with
            // spacing 1 give a height of 29 and a baseline at 22.
            pl.line.baseline = m.ascent + m.gap * 0.5f * style.lineSpacing;
            pl.line.firstChar = a < b ? p.units[a].charStart : p.charStart;
            pl.line.endChar = a < b ? p.units[b - 1].charEnd : p.charStart;
            lines.push_back(pl);
        };
        const std::uint32_t n = static_cast<std::uint32_t>(p.units.size());
        // An empty paragraph, as between two '\n' in a row, still takes up a line.
        if (n == 0) {
            emit(0, 0);
            continue;
        }
        std::uint32_t lineStart = 0;
        float w = 0;
        for (std::uint32_t k = 0; k < n; ++k) {
            const Unit& u = p.units[k];
            const float uw = u.width * scale;
            // Requiring k > lineStart gives each line at least one unit, so a cluster wider than
            // the box overflows instead of making empty lines. Spaces may hang past the edge. The
            // 0.01 absorbs rounding, and fits allows the same amount.
            if (style.wrap && k > lineStart && !u.space && w + uw > maxW + 0.01f) {
                std::uint32_t brk = k;
                if (!u.breakBefore) {
                    // Searches back for the latest unit that may start a line, stopping short of
                    // lineStart so the closed line is not empty. For "to wor" overflowing at "r"
                    // (unit 5), it finds "w" at 3: "to " is closed and "wo" carried over. If
                    // nothing is found, brk stays at k and the word is cut there.
                    for (std::uint32_t j = k; j > lineStart + 1; --j)
                        if (p.units[j - 1].breakBefore) {
                            brk = j - 1;
                            break;
                        }
                }
                emit(lineStart, brk);
                lineStart = brk;
                w = 0;
                // The carried units are already on the new line, so their widths must count before
                // the current unit is tested again.
                for (std::uint32_t j = brk; j < k; ++j) w += p.units[j].width * scale;
                // The word carried over may itself be too wide: then it is cut before this cluster.
                if (k > lineStart && w + uw > maxW + 0.01f) {
                    emit(lineStart, k);
                    lineStart = k;
                    w = 0;
                }
            }
            w += uw;
        }
        emit(lineStart, n);
    }

    // Stack the lines, measure, then align within the box.
    float widest = 0;
    for (Pending& pl : lines) {
        pl.line.top = y;
        y += pl.line.height;
        widest = std::max(widest, pl.line.width);
    }
    float total = lines.empty() ? 0 : y;
    // This extent covers all lines, even those truncation drops below. fits reads it, so best fit
    // tries to make room for the whole text before settling for dropped lines.
    out.size = {widest, total};
    out.box = {boundedW ? box.x : widest, boundedH ? box.y : total};
    std::size_t keep = lines.size();
    if (boundedH && style.truncate) {
        // Only lines that fit completely are kept: three lines of 20 in a box of 50 keep two. The
        // total then shrinks to 40, so vertical alignment works on what remains visible.
        keep = 0;
        while (keep < lines.size() && lines[keep].line.top + lines[keep].line.height <= box.y + 0.01f) ++keep;
        if (keep < lines.size()) {
            out.overflowed = true;
            total = keep ? lines[keep - 1].line.top + lines[keep - 1].line.height : 0;
        }
    }
    // An unbounded side of out.box equals the text's extent, so only a bounded side can overflow
    // here.
    if (widest > out.box.x + 0.01f || total > out.box.y + 0.01f) out.overflowed = true;
    const float vfactor = style.vAlign == VAlign::Top ? 0 : style.vAlign == VAlign::Middle ? 0.5f : 1;
    const float hfactor = style.hAlign == HAlign::Left ? 0 : style.hAlign == HAlign::Center ? 0.5f : 1;
    // Goes negative when the text is taller than the box: a total of 140 in a box of 100, aligned
    // to the middle, starts at -20 and spills equally above and below.
    const float dy = (out.box.y - total) * vfactor;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        Pending& pl = lines[li];
        const Paragraph& p = paras[pl.para];
        TextLine line = pl.line;
        line.top += dy;
        // Must follow the shift of line.top, as it turns the baseline from line-relative into box
        // space.
        line.baseline += line.top;
        line.left = (out.box.x - line.width) * hfactor;
        line.firstGlyph = static_cast<std::uint32_t>(out.glyphs.size());
        float x = line.left;
        for (std::uint32_t k = pl.firstUnit; k < pl.endUnit; ++k) {
            const Unit& u = p.units[k];
            const float uw = u.width * scale;
            // Carets inside a cluster share it evenly; a conjunct cannot be split anyway.
            const std::uint32_t span = u.charEnd - u.charStart;
            // Three characters sharing a cluster 30 wide at x 10 get carets at 10, 20 and 30.
            // Dropped lines get carets too, with a line index beyond the end of out.lines.
            for (std::uint32_t c = u.charStart; c < u.charEnd; ++c)
                out.carets[c] = {x + uw * static_cast<float>(c - u.charStart) / static_cast<float>(span),
                                 line.top, line.height, static_cast<int>(li)};
            if (li < keep) {
                float gx = x;
                for (std::uint32_t g = u.firstItem; g < u.firstItem + u.itemCount; ++g) {
                    const Item& it = p.items[g];
                    out.glyphs.push_back({it.face,
                                          it.slanted,
                                          it.glyph,
                                          it.size * scale,
                                          {gx + it.offsetX * scale, line.baseline - it.offsetY * scale},
                                          it.color,
                                          it.cluster});
                    gx += it.advance * scale;
                }
            }
            x += uw;
        }
        // The caret after the line's last character, and before the '\n' that ends it.
        const std::uint32_t after = pl.endUnit > pl.firstUnit ? line.endChar : line.firstChar;
        if (after < out.carets.size() &&
            (li + 1 == lines.size() || lines[li + 1].para != pl.para || after >= p.charEnd))
            out.carets[after] = {x, line.top, line.height, static_cast<int>(li)};
        line.glyphCount = static_cast<std::uint32_t>(out.glyphs.size()) - line.firstGlyph;
        if (li < keep) out.lines.push_back(line);
    }
    return out;
}

// Compares the text's extent, not l.box, which on a bounded side merely repeats the limit.
bool fits(const TextLayout& l, Vec2 box) {
    return (box.x <= 0 || l.size.x <= box.x + 0.01f) && (box.y <= 0 || l.size.y <= box.y + 0.01f);
}

}  // namespace

// The engine's lock is held until the layout is returned, covering both shaping and metrics. The
// UTF-8 overload does not take it again; it parses and passes on.
TextLayout layoutText(const RichText& rt, const TextStyle& style, Vec2 box, const TextEngine& engine) {
    std::lock_guard g(engine.lock());
    // Control characters have no glyphs: tabs and the like are shaped as spaces.
    std::u32string text = rt.text;
    // Replacement is one for one in a copy, so indices still match the styles in rt, and the
    // layout's own text keeps the original characters.
    for (char32_t& c : text)
        if ((c < 0x20 && c != U'\n') || c == 0x7F) c = U' ';
    std::vector<Paragraph> paras;
    std::uint32_t start = 0;
    // Running one step past the last character closes the final paragraph. "a\n" thus gives two
    // paragraphs, the second empty, and empty text gives one.
    for (std::uint32_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == U'\n') {
            paras.push_back(shapeParagraph(rt, text, start, i, style, engine));
            start = i + 1;
        }

    TextLayout best = place(paras, rt, style, box, 1, engine);
    if (!style.bestFit || fits(best, box) || style.size <= style.minSize) return best;
    // Whole sizes between the smallest allowed and the style's own: the largest that fits.
    int lo = static_cast<int>(std::ceil(std::max(1.0f, style.minSize))),
        hi = static_cast<int>(style.size) - 1;
    // Tried first because it is the fallback: when even the smallest size does not fit, it is
    // returned with overflowed set.
    TextLayout found = place(paras, rt, style, box, static_cast<float>(lo) / style.size, engine);
    if (!fits(found, box)) return found;
    // A binary search in which found always belongs to size lo. Rounding mid up is what ends it:
    // with lo 10 and hi 11, mid is 11, and either outcome closes the range.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        TextLayout trial = place(paras, rt, style, box, static_cast<float>(mid) / style.size, engine);
        if (fits(trial, box)) {
            lo = mid;
            found = std::move(trial);
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

TextLayout layoutText(std::string_view utf8, const TextStyle& style, Vec2 box, const TextEngine& engine) {
    return layoutText(parseRichText(utf8, style.richText), style, box, engine);
}

// Out-of-range indices are clamped, so a negative one gives the first caret and a large one the
// caret after the last character.
TextLayout::Caret TextLayout::caret(int charIndex) const {
    if (carets.empty()) return {};
    return carets[static_cast<std::size_t>(std::clamp(charIndex, 0, static_cast<int>(carets.size()) - 1))];
}

int TextLayout::charIndexAt(Vec2 p) const {
    if (carets.empty()) return 0;
    // The line under the point (the nearest one above or below when outside), then the nearest caret on it.
    int line = 0;
    float bestDy = INFINITY;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float dy = p.y < lines[i].top                     ? lines[i].top - p.y
                         : p.y > lines[i].top + lines[i].height ? p.y - lines[i].top - lines[i].height
                                                                : 0;
        // The strict comparison gives a point on the edge shared by two lines to the upper one.
        if (dy < bestDy) bestDy = dy, line = static_cast<int>(i);
    }
    int best = 0;
    float bestDx = INFINITY;
    for (std::size_t i = 0; i < carets.size(); ++i) {
        // Carets at the same x may belong to different lines, so those off the chosen line are
        // skipped.
        if (carets[i].line != line) continue;
        const float dx = std::fabs(carets[i].x - p.x);
        if (dx < bestDx) bestDx = dx, best = static_cast<int>(i);
    }
    return best;
}

}  // namespace engine::ui

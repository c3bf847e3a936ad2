/*
 * Paints one 512 by 512 picture holding the artwork of the goods and furniture, and hands it out
 * with the texture rectangle of each piece. A table of pixel rectangles divides the canvas; the
 * painters draw inside their own rectangles, and the builder then turns the same rectangles into
 * texture coordinates. Within a painter the order of calls matters, because later strokes cover
 * earlier ones; between painters it does not, as they share no rectangle. The work is done on the
 * first request, and later requests get the same result.
 */
#include "content/art/goods/goods_paint.hpp"

#include <cmath>

namespace content::art::thingkit {

namespace {

// Each cell is x, y, width and height in pixels. Cells touch but do not overlap, and a new one has
// to go in free space, such as x 256 to 512 above y 64, or it would paint over another model's
// art.
constexpr PixelRect kPlain{0, 0, 32, 32}, kCardboard{32, 0, 64, 64}, kBoxPrint{96, 0, 128, 64},
    kTape{224, 0, 32, 32}, kCanLabel{0, 64, 128, 64}, kCanTop{128, 64, 64, 64}, kLime{192, 64, 128, 32},
    kWater{192, 96, 128, 32}, kKetchup{320, 64, 128, 64}, kChips{0, 128, 128, 128},
    kBiscuit{128, 128, 128, 64}, kTea{256, 128, 128, 64}, kSoap{384, 128, 128, 64}, kRice{128, 192, 128, 128},
    kScreen{256, 192, 128, 80}, kKeyboard{256, 272, 128, 48}, kPizza{384, 192, 128, 128},
    kWood{0, 256, 128, 128}, kMattress{128, 320, 128, 64}, kBlanket{0, 384, 128, 128},
    kVending{384, 320, 128, 192};

constexpr std::uint32_t kRed = 0xd42a2a, kWhite = 0xfaf6ec, kMarigold = 0xf2a516, kLeaf = 0x2f9e44,
                        kNavy = 0x1d2f6f, kBrown = 0xb98a55, kInk = 0x2a2118;

void cardboard(Canvas& c) {
    c.fill(kCardboard, kBrown);
    // Corrugation shows as faint vertical flutes.
    for (int x = 0; x < kCardboard.w; x += 4)
        c.fill({kCardboard.x + x, kCardboard.y, 1, kCardboard.h}, 0xa67a48, 0.5f);
    // Grain goes on after the flutes so that it breaks up both. The box print keeps the same
    // order, and there the grain also wears the lettering.
    c.grain(kCardboard, 0.08f, 11);
    c.fill(kBoxPrint, kBrown);
    for (int x = 0; x < kBoxPrint.w; x += 4)
        c.fill({kBoxPrint.x + x, kBoxPrint.y, 1, kBoxPrint.h}, 0xa67a48, 0.5f);
    c.textCentered({kBoxPrint.x, kBoxPrint.y + 6, kBoxPrint.w, 16}, "KHANPURA", 2, kInk);
    c.textCentered({kBoxPrint.x, kBoxPrint.y + 24, kBoxPrint.w, 10}, "WHOLESALE GOODS", 1, kInk);
    // "This way up" arrows and a fragile glass.
    for (int i = 0; i < 2; ++i) {
        const float x = static_cast<float>(kBoxPrint.x) + 14 + static_cast<float>(i) * 12;
        c.line(kBoxPrint, x, static_cast<float>(kBoxPrint.y) + 58, x, static_cast<float>(kBoxPrint.y) + 42, 2,
               kInk);
        c.line(kBoxPrint, x - 4, static_cast<float>(kBoxPrint.y) + 46, x,
               static_cast<float>(kBoxPrint.y) + 41, 2, kInk);
        c.line(kBoxPrint, x + 4, static_cast<float>(kBoxPrint.y) + 46, x,
               static_cast<float>(kBoxPrint.y) + 41, 2, kInk);
    }
    const float gx = static_cast<float>(kBoxPrint.x) + 110, gy = static_cast<float>(kBoxPrint.y) + 42;
    c.line(kBoxPrint, gx - 6, gy, gx + 6, gy, 2, kInk);
    c.line(kBoxPrint, gx - 5, gy, gx, gy + 10, 2, kInk);
    c.line(kBoxPrint, gx + 5, gy, gx, gy + 10, 2, kInk);
    c.line(kBoxPrint, gx, gy + 10, gx, gy + 16, 2, kInk);
    c.grain(kBoxPrint, 0.06f, 12);
    c.fill(kTape, 0xd9b878);
    c.grain(kTape, 0.1f, 13);
}

void drinks(Canvas& c) {
    // Can: red wrap with a white wave and the brand twice round.
    c.fill(kCanLabel, kRed);
    for (int x = 0; x < kCanLabel.w; ++x) {
        // A wavelength of 64 fits twice into the 128-pixel label, so the wave meets itself where
        // the band closes round the can. The strip's top swings between 23 and 37 and it is 6
        // tall, so it ends above COLA at 46.
        const float y = 30 + 7 * std::sin(static_cast<float>(x) * 2 * engine::kPi / 64);
        c.fill({kCanLabel.x + x, kCanLabel.y + static_cast<int>(y), 1, 6}, kWhite);
    }
    c.text(kCanLabel, kCanLabel.x + 6, kCanLabel.y + 12, "FIZZ", 2, kWhite);
    // This copy sits 64 pixels on from the first, half the label, so the brand shows from opposite
    // sides of the can.
    c.text(kCanLabel, kCanLabel.x + 70, kCanLabel.y + 12, "FIZZ", 2, kWhite);
    c.fill({kCanLabel.x, kCanLabel.y, kCanLabel.w, 3}, 0xc9ccd0);
    c.fill({kCanLabel.x, kCanLabel.y + kCanLabel.h - 3, kCanLabel.w, 3}, 0xc9ccd0);
    c.text(kCanLabel, kCanLabel.x + 10, kCanLabel.y + 46, "COLA", 1, kMarigold);
    c.text(kCanLabel, kCanLabel.x + 74, kCanLabel.y + 46, "COLA", 1, kMarigold);
    c.fill(kCanTop, 0x9ea3a8);
    const float tx = static_cast<float>(kCanTop.x) + 32, ty = static_cast<float>(kCanTop.y) + 32;
    c.disc(kCanTop, tx, ty, 30, 0xc7ccd0);
    c.ring(kCanTop, tx, ty, 26, 2, 0x8d9297);
    c.ellipse(kCanTop, tx, ty - 12, 8, 5, 0, 0xb2b7bb);
    c.ellipse(kCanTop, tx, ty - 12, 4, 2, 0, 0x6e7378);
    c.disc(kCanTop, tx, ty, 2, 0x6e7378);
    // Bottle labels.
    c.fill(kLime, 0xf4f0d8);
    c.fill({kLime.x, kLime.y + 4, kLime.w, 24}, kLeaf);
    c.textCentered({kLime.x, kLime.y + 4, kLime.w, 24}, "LIME SODA", 2, kWhite);
    c.fill(kWater, 0xe6f3fb);
    c.fill({kWater.x, kWater.y + 6, kWater.w, 20}, 0x2f7fd0);
    c.textCentered({kWater.x, kWater.y + 6, kWater.w, 20}, "PURE JAL", 2, kWhite);
    c.fill(kKetchup, kRed);
    c.fill({kKetchup.x, kKetchup.y + 14, kKetchup.w, 36}, kWhite);
    c.disc(kKetchup, static_cast<float>(kKetchup.x) + 24, static_cast<float>(kKetchup.y) + 32, 12, 0xe0301e);
    c.ellipse(kKetchup, static_cast<float>(kKetchup.x) + 24, static_cast<float>(kKetchup.y) + 20, 6, 3, 0,
              kLeaf);
    c.text(kKetchup, kKetchup.x + 42, kKetchup.y + 20, "TOMATO", 1, kRed);
    c.text(kKetchup, kKetchup.x + 42, kKetchup.y + 32, "SAUCE", 2, kRed);
}

void packets(Canvas& c) {
    c.gradient(kChips, 0xffc928, 0xf07a1a);
    c.fill({kChips.x, kChips.y, kChips.w, 10}, kRed);
    c.fill({kChips.x, kChips.y + kChips.h - 10, kChips.w, 10}, kRed);
    c.textCentered({kChips.x, kChips.y + 22, kChips.w, 24}, "CRUNCH", 3, kRed);
    // Remainder and integer division lay five crisps in rows of three and two: i = 4 gives column
    // 1, row 1, which is x 64, y 94 in the cell, turned by 140 degrees.
    for (int i = 0; i < 5; ++i)
        c.ellipse(kChips, static_cast<float>(kChips.x) + 30 + static_cast<float>(i % 3) * 34,
                  static_cast<float>(kChips.y) + 70 + static_cast<float>(i / 3) * 24, 14, 9,
                  static_cast<float>(i) * 35, 0xf7dc7a);
    // Painted after the crisps because its strip, y 100 to 114, overlaps their lower row.
    c.textCentered({kChips.x, kChips.y + 100, kChips.w, 14}, "MASALA", 2, kNavy);
    c.fill(kBiscuit, 0x2a6fc0);
    c.textCentered({kBiscuit.x, kBiscuit.y + 6, kBiscuit.w, 20}, "GLUCO", 2, kWhite);
    for (int i = 0; i < 4; ++i)
        c.disc(kBiscuit, static_cast<float>(kBiscuit.x) + 22 + static_cast<float>(i) * 28,
               static_cast<float>(kBiscuit.y) + 44, 11, 0xe0b46a);
    c.fill(kTea, 0x1f6b3a);
    c.fill({kTea.x, kTea.y, kTea.w, 8}, 0xd6a935);
    c.fill({kTea.x, kTea.y + kTea.h - 8, kTea.w, 8}, 0xd6a935);
    c.textCentered({kTea.x, kTea.y + 10, kTea.w, 24}, "GOLDEN CHA", 2, 0xf2d06b);
    c.ellipse(kTea, static_cast<float>(kTea.x) + 54, static_cast<float>(kTea.y) + 44, 12, 6, -25, 0x7cc25a);
    c.ellipse(kTea, static_cast<float>(kTea.x) + 74, static_cast<float>(kTea.y) + 44, 12, 6, 25, 0x7cc25a);
    c.fill(kSoap, 0xf4a6c0);
    c.flower(kSoap, static_cast<float>(kSoap.x) + 26, static_cast<float>(kSoap.y) + 32, 18, 6, kRed,
             kMarigold);
    c.text(kSoap, kSoap.x + 52, kSoap.y + 22, "ROSE", 3, 0x8a1840);
    c.fill(kRice, 0xeee6d2);
    // Weave first, print next, grain last: the threads only tint the cloth, the print covers them,
    // and the grain then falls on both.
    for (int y = 0; y < kRice.h; y += 3) c.fill({kRice.x, kRice.y + y, kRice.w, 1}, 0xd6ccb3, 0.6f);
    for (int x = 0; x < kRice.w; x += 3) c.fill({kRice.x + x, kRice.y, 1, kRice.h}, 0xd6ccb3, 0.4f);
    c.fill({kRice.x, kRice.y + 14, kRice.w, 8}, kLeaf);
    c.textCentered({kRice.x, kRice.y + 34, kRice.w, 24}, "CHAL", 3, kRed);
    c.ellipse(kRice, static_cast<float>(kRice.x) + 64, static_cast<float>(kRice.y) + 80, 26, 14, 0,
              kMarigold);
    c.text(kRice, kRice.x + 40, kRice.y + 76, "25 KG", 1, kRed);
    c.fill({kRice.x, kRice.y + 106, kRice.w, 8}, kLeaf);
    c.grain(kRice, 0.05f, 14);
}

void things(Canvas& c) {
    c.gradient(kScreen, 0x3a7bd5, 0x1b2f6a);
    c.fill({kScreen.x, kScreen.y + kScreen.h - 10, kScreen.w, 10}, 0x111820);
    for (int i = 0; i < 4; ++i) c.fill({kScreen.x + 10 + i * 28, kScreen.y + 20, 18, 18}, 0xf2f2f2, 0.85f);
    c.textCentered({kScreen.x, kScreen.y + 48, kScreen.w, 10}, "KHANPURA", 1, kWhite);
    c.fill(kKeyboard, 0x3a3d42);
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 12; ++k)
            c.fill({kKeyboard.x + 4 + k * 10, kKeyboard.y + 4 + row * 10, 8, 8}, 0x1d1f22);
    c.fill(kPizza, kBrown);
    c.grain(kPizza, 0.06f, 15);
    c.disc(kPizza, static_cast<float>(kPizza.x) + 64, static_cast<float>(kPizza.y) + 58, 40, kRed);
    c.disc(kPizza, static_cast<float>(kPizza.x) + 64, static_cast<float>(kPizza.y) + 58, 30, kWhite);
    c.textCentered({kPizza.x, kPizza.y + 50, kPizza.w, 16}, "PIZZA", 2, kRed);
    c.textCentered({kPizza.x, kPizza.y + 104, kPizza.w, 14}, "HOT & FRESH", 1, kInk);
    // Planks: warm brown with darker grain lines and a knot.
    c.fill(kWood, 0xa46a3a);
    for (int y = 0; y < kWood.h; ++y) {
        // Two sine waves, halved and added, stay between -1 and 1, so the strength used below runs
        // from 0.05 to 0.45 and cannot go negative.
        const float w =
            std::sin(static_cast<float>(y) * 0.7f) * 0.5f + std::sin(static_cast<float>(y) * 0.23f) * 0.5f;
        c.fill({kWood.x, kWood.y + y, kWood.w, 1}, 0x7c4b26, 0.25f + 0.2f * w);
    }
    // Dark gaps split the cell into four boards of 32 pixels. They come after the grain lines so
    // that they stay solid, and the knot at y 44 falls inside the second board.
    for (int y = 0; y < kWood.h; y += 32) c.fill({kWood.x, kWood.y + y, kWood.w, 2}, 0x4a2c16);
    c.ellipse(kWood, static_cast<float>(kWood.x) + 40, static_cast<float>(kWood.y) + 44, 6, 3, 0, 0x5a3519);
    c.grain(kWood, 0.1f, 16);
    c.fill(kMattress, 0xf0ece0);
    for (int x = 0; x < kMattress.w; x += 12)
        c.fill({kMattress.x + x, kMattress.y, 5, kMattress.h}, 0x9cb6d6);
    // A stitched quilt of the kind sewn at home: red ground, running stitches, a lotus.
    c.fill(kBlanket, 0xb8262e);
    // Rows start at x 0 and 4 in turn: y = 6 gives 0, while y = 14 gives (14 / 8) % 2 * 4 = 4,
    // half the stitch pitch. The last row, y = 126, is covered by the bottom hem.
    for (int y = 6; y < kBlanket.h; y += 8)
        for (int x = (y / 8) % 2 * 4; x < kBlanket.w; x += 8)
            c.fill({kBlanket.x + x, kBlanket.y + y, 4, 1}, kMarigold);
    c.flower(kBlanket, static_cast<float>(kBlanket.x) + 64, static_cast<float>(kBlanket.y) + 64, 34, 8,
             kWhite, kMarigold);
    c.fill({kBlanket.x, kBlanket.y, kBlanket.w, 6}, kLeaf);
    c.fill({kBlanket.x, kBlanket.y + kBlanket.h - 6, kBlanket.w, 6}, kLeaf);
}

// The cell is 128 by 192 but goes on a face 0.9 wide and 1.8 high, so a pixel ends up about a
// third taller than it is wide. Round shapes painted here would come out as tall ovals.
void vending(Canvas& c) {
    const PixelRect r = kVending;
    c.fill(r, 0xc7262c);
    c.fill({r.x + 8, r.y + 8, r.w - 16, 26}, kWhite);
    c.textCentered({r.x + 8, r.y + 8, r.w - 16, 26}, "COOL DRINK", 2, kRed);
    // The window: rows of cans behind glass.
    const PixelRect win{r.x + 8, r.y + 40, 80, 120};
    c.fill(win, 0x1c2630);
    const std::uint32_t cans[] = {kRed, kLeaf, 0x2f7fd0, kMarigold};
    // Adding row to k moves the four colours one place along on each shelf, so no can has its own
    // colour directly above it. The last can ends at x 75 of 80 and y 113 of 120, inside the
    // window.
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 5; ++k)
            c.fill({win.x + 4 + k * 15, win.y + 6 + row * 29, 11, 20}, cans[(row + k) % 4]);
    c.line(win, static_cast<float>(win.x) + 10, static_cast<float>(win.y) + 110,
           static_cast<float>(win.x) + 60, static_cast<float>(win.y) + 10, 6, 0xffffff, 0.18f);
    // Buttons, coin slot and the flap.
    for (int i = 0; i < 6; ++i) c.fill({r.x + 96, r.y + 44 + i * 14, 22, 9}, i % 2 ? 0xf2f2f2 : kMarigold);
    c.fill({r.x + 100, r.y + 134, 14, 4}, 0x111111);
    c.fill({r.x + 16, r.y + 168, 64, 16}, 0x111111);
    c.grain(r, 0.05f, 17);
}

// A new piece of art needs four things kept in step: a rectangle in the table, strokes in a
// painter, a field in GoodsPaint and a line here.
GoodsPaint build() {
    Canvas c(512, 512, 0xffffff);
    c.fill(kPlain, 0xffffff);
    c.grain(kPlain, 0.04f, 10);
    cardboard(c);
    drinks(c);
    packets(c);
    things(c);
    vending(c);
    GoodsPaint p;
    p.plain = c.uv(kPlain);
    p.cardboard = c.uv(kCardboard);
    p.boxPrint = c.uv(kBoxPrint);
    p.tape = c.uv(kTape);
    p.canLabel = c.uv(kCanLabel);
    p.canTop = c.uv(kCanTop);
    p.limeLabel = c.uv(kLime);
    p.waterLabel = c.uv(kWater);
    p.ketchupLabel = c.uv(kKetchup);
    p.chips = c.uv(kChips);
    p.biscuit = c.uv(kBiscuit);
    p.tea = c.uv(kTea);
    p.soap = c.uv(kSoap);
    p.rice = c.uv(kRice);
    p.screen = c.uv(kScreen);
    p.keyboard = c.uv(kKeyboard);
    p.pizzaTop = c.uv(kPizza);
    p.wood = c.uv(kWood);
    p.mattress = c.uv(kMattress);
    p.blanket = c.uv(kBlanket);
    p.vendingFront = c.uv(kVending);
    // This has to come last: the pixels are moved out of the canvas, so neither painting nor
    // reading it may follow.
    p.image = std::make_shared<const engine::Image>(std::move(c.image()));
    return p;
}

}  // namespace

// The language runs the initialiser once even if several threads arrive together; the others wait
// while the atlas is painted. Models copy the image pointer from here, so they all share one
// picture.
const GoodsPaint& goodsPaint() {
    static const GoodsPaint paint = build();
    return paint;
}

}  // namespace content::art::thingkit

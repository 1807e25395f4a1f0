/*
 * Pins down pixel by pixel how Canvas, Bitmap and ImageList draw, and how JPEG and BMP data are
 * read. The drawing tests put figures, text or pictures on a small bitmap through its canvas,
 * whose pen, brush and font are settings that stay until changed, and read single pixels back.
 * Noise and SyntheticSheet supply pictures in which a misplaced pixel shows. The file tests encode
 * images in memory, leave them intact or damage them, and load them by path or decode them
 * directly; bad input must raise IoError, and a failed bitmap load must leave the old picture
 * alone.
 */
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontInfo>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/bytes.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Drops the alpha channel: qRgb sets it to opaque, so two colours compare equal when red, green
// and blue agree.
QRgb Rgb(const QColor& c) {
    return qRgb(c.red(), c.green(), c.blue());
}

// A picture where every pixel differs from its neighbours, so any stray write shows.
Bitmap Noise(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x * y) % 256));
    return b;
}

// How many pixels of `b` have exactly this colour.
int CountPixels(const Bitmap& b, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) n += Rgb(b.Pixel(x, y)) == Rgb(colour);
    return n;
}

}  // namespace

// NotXor turns a pixel d into not(d xor p). A second pass gives not(not(d xor p) xor p), which is
// d again, and overlapping figures do not matter because each pixel meets the same colours twice.
// With a solid brush the inside has to be combined in the same way, or the second pass could not
// bring it back.
TEST(Canvas, NotXorFiguresDrawnTwiceRestoreThePictureExactly) {
    for (BrushStyle style : {BrushStyle::Clear, BrushStyle::Solid}) {
        for (int width : {1, 3}) {
            Bitmap b = Noise(60, 50);
            const QImage before = b.image();
            Canvas& c = b.canvas();
            c.pen = Pen{QColor(255, 0, 0), width, PenMode::NotXor};
            c.brush = Brush{QColor(10, 200, 30), style};
            auto figures = [&] {
                c.Rectangle(5, 5, 40, 30);
                c.Rectangle(-10, 20, 30, 80);  // reaches past the picture
                c.Ellipse(10, 8, 55, 45);
                // Each pass must set its own start: LineTo leaves the pen at (0, 49), and without
                // this the second pass would draw a different first line that cancels nothing.
                c.MoveTo(0, 0);
                c.LineTo(59, 49);
                c.LineTo(0, 49);
            };
            figures();
            EXPECT_NE(b.image(), before) << "the figures changed nothing";
            figures();
            EXPECT_EQ(b.image(), before) << "brush " << int(style) << " pen width " << width;
        }
    }
}

TEST(Canvas, NotXorCombinesEachPixelAsNotOfDestXorPen) {
    Bitmap b(10, 10);
    // A new bitmap is white, so it is painted black first; the brush is then made clear and the
    // pen alone changes pixels.
    b.canvas().brush = Brush{colors::kBlack, BrushStyle::Solid};
    b.canvas().FillRect({0, 0, 10, 10});
    b.SetPixel(2, 2, QColor(0x12, 0x34, 0x56));
    b.canvas().pen = Pen{QColor(0xF0, 0x0F, 0xAA), 1, PenMode::NotXor};
    b.canvas().brush.style = BrushStyle::Clear;
    b.canvas().Rectangle(2, 2, 6, 6);
    // Red: 0x12 xor 0xF0 is 0xE2, its complement 0x1D; green gives 0xC4 and blue 0x03. The mask
    // 0xFF cuts off the upper bits that ~ sets in an int.
    EXPECT_EQ(Rgb(b.Pixel(2, 2)),
              qRgb(0xFF & ~(0x12 ^ 0xF0), 0xFF & ~(0x34 ^ 0x0F), 0xFF & ~(0x56 ^ 0xAA)));
    // On black, not(0 xor p) is the complement of the pen.
    EXPECT_EQ(Rgb(b.Pixel(5, 3)), qRgb(0x0F, 0xF0, 0x55));
    EXPECT_EQ(Rgb(b.Pixel(3, 3)), qRgb(0, 0, 0)) << "a clear brush leaves the inside";
}

TEST(Canvas, RectanglesAndFillsLeaveOutTheRightColumnAndBottomRow) {
    struct Case {
        const char* what;
        std::function<void(Canvas&)> draw;
        int fillRight, fillBottom;  // expected covered box is (2,3)..(fillRight-1, fillBottom-1)
    };
    // All three must cover columns 2 to 6 and rows 3 to 8, 30 pixels; corners given as (7, 9) and
    // (2, 3) must name the same box.
    const Case cases[] = {
        {"FillRect",
         [](Canvas& c) {
             c.FillRect({2, 3, 7, 9});
         },
         7, 9},
        {"Rectangle", [](Canvas& c) { c.Rectangle(2, 3, 7, 9); }, 7, 9},
        {"Rectangle given corners swapped", [](Canvas& c) { c.Rectangle(7, 9, 2, 3); }, 7, 9},
    };
    for (const Case& k : cases) {
        Bitmap b(12, 12);
        b.canvas().pen.color = colors::kRed;
        b.canvas().brush = Brush{colors::kRed, BrushStyle::Solid};
        k.draw(b.canvas());
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool inside = x >= 2 && x < k.fillRight && y >= 3 && y < k.fillBottom;
                EXPECT_EQ(Rgb(b.Pixel(x, y)), inside ? Rgb(colors::kRed) : Rgb(colors::kWhite))
                    << k.what << " at " << x << "," << y;
            }
    }
}

TEST(Canvas, RectangleOutlineInPenColourInsideInBrushColour) {
    Bitmap b(12, 12);
    b.canvas().pen.color = colors::kBlue;
    b.canvas().brush = Brush{colors::kYellow, BrushStyle::Solid};
    b.canvas().Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Rgb(b.Pixel(1, 1)), Rgb(colors::kBlue));
    EXPECT_EQ(Rgb(b.Pixel(5, 4)), Rgb(colors::kBlue));  // right column 5, bottom row 4
    EXPECT_EQ(Rgb(b.Pixel(3, 2)), Rgb(colors::kYellow));
    EXPECT_EQ(Rgb(b.Pixel(6, 4)), Rgb(colors::kWhite));
    // The box is 5 x 4, 20 pixels: two rows of 5 and two side pieces of 2 make 14 for the outline,
    // and 3 x 2 = 6 remain inside.
    EXPECT_EQ(CountPixels(b, colors::kBlue), 2 * 5 + 2 * 2);
    EXPECT_EQ(CountPixels(b, colors::kYellow), 3 * 2);
}

TEST(Canvas, AClearBrushIsHollow) {
    // Figures keep their outline and leave the inside; a fill with it paints nothing at all.
    Bitmap b = Noise(12, 12);
    const Bitmap before = b;
    Canvas& c = b.canvas();
    c.pen.color = colors::kBlue;
    c.brush = Brush{colors::kRed, BrushStyle::Clear};
    c.FillRect({0, 0, 12, 12});
    EXPECT_EQ(b.image(), before.image()) << "FillRect";
    c.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Rgb(b.Pixel(1, 1)), Rgb(colors::kBlue));
    EXPECT_EQ(b.Pixel(3, 2), before.Pixel(3, 2)) << "the inside of the rectangle";
    // The noise's red, x * 37 modulo 256, peaks at 222 for x = 6 in these 12 columns, so a full
    // red pixel could come from nothing but the brush.
    EXPECT_EQ(CountPixels(b, colors::kRed), 0);
}

TEST(Canvas, FillAndSolidRectanglePaintWhateverTheCanvasHeldAndLeaveItSet) {
    // Callers draw on after them with the brush (and pen) they leave, as the old helpers did.
    Bitmap b = Noise(12, 12);
    Canvas& c = b.canvas();
    // Settings that would spoil both calls if they were used: a clear brush paints nothing, and a
    // pen 3 wide in NotXor mode would thicken the outline and mix its colour.
    c.pen = {colors::kGreen, 3, PenMode::NotXor};
    c.brush = {colors::kBlue, BrushStyle::Clear};
    c.Fill({2, 3, 6, 5}, colors::kRed);
    EXPECT_EQ(CountPixels(b, colors::kRed), 4 * 2);
    EXPECT_EQ(Rgb(b.Pixel(2, 3)), Rgb(colors::kRed));
    EXPECT_EQ(Rgb(b.Pixel(5, 4)), Rgb(colors::kRed));
    EXPECT_EQ(Rgb(c.brush.color), Rgb(colors::kRed));
    EXPECT_EQ(c.brush.style, BrushStyle::Solid);
    EXPECT_EQ(c.pen.mode, PenMode::NotXor) << "a fill leaves the pen alone";

    c.SolidRectangle({6, 6, 11, 10}, colors::kYellow, colors::kNavy);
    EXPECT_EQ(CountPixels(b, colors::kYellow), 2 * 5 + 2 * 2) << "a 1-pixel outline, copy mode";
    EXPECT_EQ(CountPixels(b, colors::kNavy), 3 * 2);
    EXPECT_EQ(Rgb(c.pen.color), Rgb(colors::kYellow));
    EXPECT_EQ(c.pen.width, 1);
    EXPECT_EQ(c.pen.mode, PenMode::Copy);
    EXPECT_EQ(Rgb(c.brush.color), Rgb(colors::kNavy));
}

TEST(Canvas, KeepCanvasStatePutsPenBrushAndFontBackWhenItGoes) {
    Bitmap b(8, 8);
    Canvas& c = b.canvas();
    c.pen = {colors::kGreen, 2, PenMode::NotXor};
    c.brush = {colors::kBlue, BrushStyle::Clear};
    c.font = Font::Pixels("Courier New", 13, true, colors::kAqua);
    {
        // Lives to the end of this block; its destructor is what puts the settings back, so the
        // checks have to stand after the closing brace.
        KeepCanvasState keep(c);
        c.SolidRectangle({0, 0, 4, 4}, colors::kRed, colors::kRed);
        c.font = Font::Points("Arial", 9, false, colors::kRed);
        c.font.italic = true;
    }
    EXPECT_EQ(Rgb(c.pen.color), Rgb(colors::kGreen));
    EXPECT_EQ(c.pen.width, 2);
    EXPECT_EQ(c.pen.mode, PenMode::NotXor);
    EXPECT_EQ(Rgb(c.brush.color), Rgb(colors::kBlue));
    EXPECT_EQ(c.brush.style, BrushStyle::Clear);
    EXPECT_EQ(c.font.name, "Courier New");
    EXPECT_EQ(c.font.height, 13);
    // The outer font was asked for in pixels and its point size reads 8; the font set inside the
    // block was asked for at 9.
    EXPECT_EQ(c.font.size, 8);
    EXPECT_TRUE(c.font.bold);
    EXPECT_FALSE(c.font.italic);
    EXPECT_EQ(Rgb(c.font.color), Rgb(colors::kAqua));
    EXPECT_EQ(Rgb(b.Pixel(1, 1)), Rgb(colors::kRed)) << "the drawing itself stays";
}

TEST(Canvas, EllipseStaysInsideItsBoxAndTouchesEverySide) {
    Bitmap b(30, 30);
    b.canvas().pen.color = colors::kBlack;
    b.canvas().brush.style = BrushStyle::Clear;
    b.canvas().Ellipse(5, 6, 25, 20);
    // Start values no pixel of the 30 x 30 picture can have: the first black pixel replaces them
    // all, and an ellipse that drew nothing fails the checks.
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (Rgb(b.Pixel(x, y)) == Rgb(colors::kBlack)) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_EQ(minX, 5);
    // Right is 25 and bottom 20, both left out, so the last column is 24 and the last row 19.
    EXPECT_EQ(maxX, 24);
    EXPECT_EQ(minY, 6);
    EXPECT_EQ(maxY, 19);
    EXPECT_EQ(Rgb(b.Pixel(15, 13)), Rgb(colors::kWhite)) << "a clear brush leaves the inside";
}

TEST(Canvas, LineToLeavesOutItsEndPixelAndMovesThePen) {
    Bitmap b(10, 10);
    b.canvas().pen.color = colors::kBlack;
    b.canvas().MoveTo(1, 2);
    b.canvas().LineTo(6, 2);
    for (int x = 1; x <= 5; ++x) EXPECT_EQ(Rgb(b.Pixel(x, 2)), Rgb(colors::kBlack)) << x;
    EXPECT_EQ(Rgb(b.Pixel(6, 2)), Rgb(colors::kWhite));
    EXPECT_EQ(b.canvas().PenX(), 6);
    // Starts at (6, 2), the pixel the first line left out, so the corner is painted once. That
    // matters in NotXor mode, where a corner painted twice would vanish.
    b.canvas().LineTo(6, 7);
    EXPECT_EQ(Rgb(b.Pixel(6, 2)), Rgb(colors::kBlack));
    EXPECT_EQ(Rgb(b.Pixel(6, 6)), Rgb(colors::kBlack));
    EXPECT_EQ(Rgb(b.Pixel(6, 7)), Rgb(colors::kWhite));
    EXPECT_EQ(CountPixels(b, colors::kBlack), 10);
}

TEST(Canvas, TextIsOpaqueWithASolidBrushAndTransparentWithAClearOne) {
    for (BrushStyle style : {BrushStyle::Solid, BrushStyle::Clear}) {
        Bitmap b(120, 40);
        Canvas& c = b.canvas();
        c.brush = Brush{colors::kNavy, style};
        c.font.name = "Arial";
        c.font.height = 15;
        c.font.bold = true;
        c.font.color = colors::kYellow;
        c.TextOut(4, 5, "WiW");
        const int w = c.TextWidth("WiW");
        const int h = c.TextHeight("WiW");
        EXPECT_EQ(c.PenX(), 4 + w) << "the pen ends after the text";
        EXPECT_GT(w, 10);
        EXPECT_GE(h, 15);
        EXPECT_LT(w, 60);
        int yellowish = 0;  // glyph pixels
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x) {
                const QColor p = b.Pixel(x, y);
                if (Rgb(p) == Rgb(colors::kYellow)) ++yellowish;
                // Unsmoothed glyphs: no blended fringe that a key colour would miss.
                const QRgb back =
                    style == BrushStyle::Solid && x >= 4 && y >= 5 && x < 4 + w && y < 5 + h
                        ? Rgb(colors::kNavy)
                        : Rgb(colors::kWhite);
                if (Rgb(p) != Rgb(colors::kYellow)) {
                    EXPECT_EQ(Rgb(p), back) << x << "," << y;
                }
                // A glyph may overhang its advance by a pixel or two, as with the old GDI.
                if (x < 4 || y < 5 || x >= 4 + w + 2 || y >= 5 + h) {
                    // Here even yellow is wrong: two columns right of the cell are allowed for
                    // overhang, nothing above, below or to the left.
                    EXPECT_EQ(Rgb(p), Rgb(colors::kWhite))
                        << "outside the text cell " << x << "," << y;
                }
            }
        // Text that left no glyphs would pass the pixel loop, so some yellow is demanded.
        EXPECT_GT(yellowish, 20);
        // The cell's top-left corner has no glyph: navy when opaque, untouched when transparent.
        EXPECT_EQ(Rgb(b.Pixel(4, 5)),
                  style == BrushStyle::Solid ? Rgb(colors::kNavy) : Rgb(colors::kWhite));
    }
}

TEST(Canvas, TheGamesFontNamesFindMetricCompatibleFaces) {
    struct Case {
        const char* name;
        const char* family;
    };
    for (Case k :
         {Case{"Arial", "Liberation Sans"}, Case{"ARIAL", "Liberation Sans"},
          Case{"Times New Roman", "Liberation Serif"}, Case{"Courier New", "Liberation Mono"}}) {
        Font f;
        f.name = k.name;
        f.height = 13;
        // QFontInfo tells the face Qt really picked, where the QFont would just repeat the name
        // asked for. The Liberation faces must therefore be available to Qt wherever this runs.
        EXPECT_EQ(QFontInfo(MakeQFont(f)).family().toStdString(), k.family) << k.name;
    }
    Bitmap b(10, 10);
    b.canvas().font.name = "Courier New";
    EXPECT_EQ(b.canvas().TextWidth("MMMMMMMM"), b.canvas().TextWidth("iiiiiiii")) << "monospaced";
}

TEST(Canvas, FontSizesInPointsAreTakenAtNinetySixPixelsPerInch) {
    Font f;
    f.size = 8;
    EXPECT_EQ(f.PixelHeight(), 11);  // 8 * 96 / 72 = 10.67
    f.size = 9;
    EXPECT_EQ(f.PixelHeight(), 12);
    f.size = 0;
    EXPECT_EQ(f.PixelHeight(), 11) << "the default size, never an invisible font";
    f.height = 15;
    // A pixel height, once set, wins over the point size, which is still 0 here.
    EXPECT_EQ(f.PixelHeight(), 15);
}

TEST(Canvas, EveryDrawingCallTellsTheHookSoAWindowCanPresentIt) {
    Bitmap b(20, 20);
    Bitmap pic(2, 2);
    ImageList list(2, 2, false);
    list.Add(pic);
    int calls = 0;
    b.canvas().SetChangedHook([&] { ++calls; });
    // MoveTo is not among them, as it paints nothing. The lambdas that use pic or list capture by
    // reference, so both must outlive the calls below.
    const std::function<void(Canvas&)> draws[] = {
        [](Canvas& c) {
            c.FillRect({0, 0, 5, 5});
        },
        [](Canvas& c) { c.Rectangle(0, 0, 5, 5); },
        [](Canvas& c) { c.Ellipse(0, 0, 5, 5); },
        [](Canvas& c) { c.LineTo(7, 7); },
        [](Canvas& c) { c.TextOut(1, 1, "A"); },
        [&](Canvas& c) { c.Draw(1, 1, pic); },
        [&](Canvas& c) {
            c.StretchDraw({0, 0, 9, 9}, pic);
        },
        [&](Canvas& c) {
            c.CopyRect({0, 0, 2, 2}, pic, {0, 0, 2, 2});
        },
        [&](Canvas& c) { list.Draw(c, 3, 3, 0); },
        [](Canvas& c) { c.SetPixel(1, 1, colors::kRed); },
    };
    // Taken by reference because &draw - draws gives the index, which a copy outside the array
    // could not.
    for (const auto& draw : draws) {
        const int before = calls;
        draw(b.canvas());
        // Exactly one more: a call built from other drawing calls must not tell the hook once for
        // each part.
        EXPECT_EQ(calls, before + 1) << "call " << (&draw - draws);
    }
}

TEST(Bitmap, TransparentDrawLeavesOutTheKeyColour) {
    // A 3x2 picture: bottom-left is green, one magenta pixel.
    Bitmap pic(3, 2);
    pic.SetPixel(0, 0, colors::kRed);
    pic.SetPixel(1, 0, colors::kFuchsia);
    pic.SetPixel(2, 0, colors::kGreen);
    pic.SetPixel(0, 1, colors::kGreen);
    pic.SetPixel(1, 1, colors::kBlue);
    pic.SetPixel(2, 1, colors::kGreen);

    struct Case {
        const char* what;
        bool transparent;
        std::optional<QColor> fixed;
        QColor expected[6];  // (0,0) (1,0) (2,0) (0,1) (1,1) (2,1) on a white target
    };
    const QColor W = colors::kWhite;
    const Case cases[] = {
        {"opaque",
         false,
         std::nullopt,
         {colors::kRed, colors::kFuchsia, colors::kGreen, colors::kGreen, colors::kBlue,
          colors::kGreen}},
        {"auto: bottom-left pixel",
         true,
         std::nullopt,
         {colors::kRed, colors::kFuchsia, W, W, colors::kBlue, W}},
        {"fixed magenta",
         true,
         colors::kFuchsia,
         {colors::kRed, W, colors::kGreen, colors::kGreen, colors::kBlue, colors::kGreen}},
    };
    for (const Case& k : cases) {
        Bitmap p = pic;
        p.SetTransparent(k.transparent);
        // Without a fixed colour the key stays automatic: the bottom-left pixel, green in this
        // picture, which also drops the other green ones.
        if (k.fixed) p.SetTransparentColor(*k.fixed);
        Bitmap target(8, 8);
        target.canvas().Draw(4, 5, p);
        // i counts row by row: 4 is column 1, row 1, so it is read at (5, 6) on the target.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Rgb(target.Pixel(4 + i % 3, 5 + i / 3)), Rgb(k.expected[i]))
                << k.what << " " << i;
        // Drawing past the edge clips.
        target.canvas().Draw(6, 7, p);
        // At (6, 7) columns 6 and 7 of row 7 are all that fit on the 8 x 8 target; the rest is cut
        // and the target does not grow.
        EXPECT_EQ(target.Width(), 8);
    }
}

TEST(Bitmap, StretchDrawScalesAndKeepsTransparency) {
    // 4x2: left half red, right half blue, bottom-left key green.
    Bitmap pic(4, 2);
    for (int x = 0; x < 4; ++x) {
        pic.SetPixel(x, 0, x < 2 ? colors::kRed : colors::kBlue);
        pic.SetPixel(x, 1, x < 2 ? colors::kGreen : colors::kBlue);
    }
    pic.SetTransparent(true);
    Bitmap target(10, 10);
    target.canvas().StretchDraw({0, 0, 2, 1}, pic);  // half size: every other pixel of row 0
    EXPECT_EQ(Rgb(target.Pixel(0, 0)), Rgb(colors::kRed));
    EXPECT_EQ(Rgb(target.Pixel(1, 0)), Rgb(colors::kBlue));
    EXPECT_EQ(Rgb(target.Pixel(2, 0)), Rgb(colors::kWhite));
    // Each source pixel becomes 2 x 2, so target (x, y) reads source ((x - 2) / 2, (y - 2) / 2):
    // (5, 3) reads (1, 0), red, and (6, 3) reads (2, 0), blue. Scaling has to pick whole pixels,
    // since a blend of red and green would no longer match the key.
    target.canvas().StretchDraw({2, 2, 10, 6}, pic);  // double size
    EXPECT_EQ(Rgb(target.Pixel(2, 2)), Rgb(colors::kRed));
    EXPECT_EQ(Rgb(target.Pixel(5, 3)), Rgb(colors::kRed));
    EXPECT_EQ(Rgb(target.Pixel(6, 3)), Rgb(colors::kBlue));
    EXPECT_EQ(Rgb(target.Pixel(2, 4)), Rgb(colors::kWhite)) << "the key colour stays out";
    EXPECT_EQ(Rgb(target.Pixel(9, 5)), Rgb(colors::kBlue));
    EXPECT_EQ(Rgb(target.Pixel(9, 6)), Rgb(colors::kWhite));
}

TEST(Bitmap, CopyRectCopiesAndStretchesAndMayOverlapItself) {
    Bitmap src = Noise(20, 20);
    Bitmap dst(20, 20);
    dst.canvas().CopyRect({1, 2, 6, 5}, src, {10, 11, 15, 14});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(dst.Pixel(1 + x, 2 + y), src.Pixel(10 + x, 11 + y));
    EXPECT_EQ(Rgb(dst.Pixel(6, 2)), Rgb(colors::kWhite));

    // Overlapping copy within one canvas reads the source as it was.
    Bitmap self = Noise(20, 20);
    const Bitmap before = self;
    // Columns 2 to 9 are both read and written. Copying left to right in place would give column 4
    // what column 2 had just received from column 0, not column 2's old pixel.
    self.canvas().CopyRect({2, 0, 12, 10}, self.canvas(), {0, 0, 10, 10});
    for (int x = 0; x < 10; ++x) EXPECT_EQ(self.Pixel(2 + x, 3), before.Pixel(x, 3)) << x;
}

TEST(Bitmap, CopyKeepsItsOwnCanvas) {
    Bitmap a(4, 4);
    Bitmap b = a;
    // Must act on b: a copied canvas that still pointed at a's picture would turn a red instead.
    b.canvas().brush.color = colors::kRed;
    b.canvas().FillRect({0, 0, 4, 4});
    EXPECT_EQ(Rgb(a.Pixel(1, 1)), Rgb(colors::kWhite));
    EXPECT_EQ(Rgb(b.Pixel(1, 1)), Rgb(colors::kRed));
    // Assignment takes the pixels as they are now; painting b blue afterwards must not show in a.
    a = b;
    b.canvas().brush.color = colors::kBlue;
    b.canvas().FillRect({0, 0, 4, 4});
    EXPECT_EQ(Rgb(a.Pixel(1, 1)), Rgb(colors::kRed));
}

TEST(Bitmap, SetSizeKeepsWhatFitsAndPaintsTheRestWhite) {
    Bitmap b(2, 2);
    b.SetPixel(1, 1, colors::kRed);
    b.SetSize(4, 3);
    EXPECT_EQ(b.Width(), 4);
    EXPECT_EQ(b.Height(), 3);
    EXPECT_EQ(Rgb(b.Pixel(1, 1)), Rgb(colors::kRed));
    EXPECT_EQ(Rgb(b.Pixel(3, 2)), Rgb(colors::kWhite));
}

// ---------------------------------------------------------------------------------------------

namespace {

// A sheet of 3 columns x 2 rows of 5x4 frames on a pitch of 6x5; frame i has colour (i*10, 1, 2)
// everywhere but a white corner pixel, and the gaps are black.
Bitmap SyntheticSheet() {
    // 17 x 9 pixels: a gap follows each frame but the last of a row or column, so there is none at
    // the right and bottom edges.
    Bitmap sheet(3 * 6 - 1, 2 * 5 - 1);
    sheet.canvas().brush.color = colors::kBlack;
    // Black gaps betray a wrong pitch, as a frame cut one column too far right would bring black
    // in.
    sheet.canvas().FillRect({0, 0, sheet.Width(), sheet.Height()});
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 3; ++k) {
            const int i = r * 3 + k;
            sheet.canvas().brush.color = QColor(i * 10, 1, 2);
            sheet.canvas().FillRect({k * 6, r * 5, k * 6 + 5, r * 5 + 4});
            // White is what masked lists leave out, so this corner tells masked and opaque drawing
            // apart.
            sheet.SetPixel(k * 6, r * 5, colors::kWhite);
        }
    return sheet;
}

}  // namespace

TEST(ImageList, FramesAreCutOnThePitchOfFrameSizePlusOneRowByRow) {
    ImageList list(5, 4, true);
    list.AddSheet(SyntheticSheet());
    ASSERT_EQ(list.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        const QImage f = list.Frame(i);
        ASSERT_EQ(f.size(), QSize(5, 4));
        EXPECT_EQ(f.pixel(0, 0), Rgb(colors::kWhite)) << i;
        for (int y = 0; y < 4; ++y)
            for (int x = (y == 0 ? 1 : 0); x < 5; ++x)
                EXPECT_EQ(f.pixel(x, y), Rgb(QColor(i * 10, 1, 2))) << i << " " << x << "," << y;
    }
    // Explicit rows and columns take only what they name; a later sheet appends.
    list.AddSheet(SyntheticSheet(), 1, 2);
    // One row of two columns appends two frames, so index 7 is the sheet's frame 1, with red 10.
    ASSERT_EQ(list.Count(), 8);
    EXPECT_EQ(list.Frame(7).pixel(2, 2), Rgb(QColor(10, 1, 2)));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(ImageList, MaskedListsLeaveWhiteOutOpaqueListsDrawEveryPixel) {
    for (bool masked : {true, false}) {
        ImageList list(5, 4, masked);
        list.AddSheet(SyntheticSheet());
        Bitmap target(10, 10);
        target.canvas().brush.color = colors::kGreen;
        target.canvas().FillRect({0, 0, 10, 10});
        // Frame 4 has red 40 and lands on columns 2 to 6, rows 3 to 6, so (7, 6) and (6, 7) lie
        // just past it.
        list.Draw(target.canvas(), 2, 3, 4);
        EXPECT_EQ(Rgb(target.Pixel(2, 3)), masked ? Rgb(colors::kGreen) : Rgb(colors::kWhite));
        EXPECT_EQ(Rgb(target.Pixel(3, 3)), Rgb(QColor(40, 1, 2)));
        EXPECT_EQ(Rgb(target.Pixel(6, 6)), Rgb(QColor(40, 1, 2)));
        EXPECT_EQ(Rgb(target.Pixel(7, 6)), Rgb(colors::kGreen));
        EXPECT_EQ(Rgb(target.Pixel(6, 7)), Rgb(colors::kGreen));
    }
}

TEST(ImageList, AnIndexTheListDoesNotHoldDrawsNothing) {
    ImageList list(5, 4, false);
    list.AddSheet(SyntheticSheet());
    Bitmap target = Noise(10, 10);
    const QImage before = target.image();
    // The sheet fills 0 to 5: 6 is the first index past the end, -1 the last before the start.
    for (int index : {-1, 6, 7, 1000}) {
        list.Draw(target.canvas(), 0, 0, index);
        EXPECT_EQ(target.image(), before) << index;
        EXPECT_TRUE(list.Frame(index).isNull());
    }
}

TEST(ImageList, AddCutsOrPadsToTheFrameSizeAndSetSizeEmptiesTheList) {
    ImageList list(4, 4, true);
    Bitmap big = Noise(9, 9);
    list.Add(big);
    // Too small by two each way; the list pads it with white, the colour a masked list leaves out,
    // so the padding does not show when drawn.
    Bitmap small(2, 2);
    small.SetPixel(0, 0, colors::kRed);
    list.Add(small);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Frame(0).size(), QSize(4, 4));
    EXPECT_EQ(QColor(list.Frame(0).pixel(3, 3)), big.Pixel(3, 3));
    EXPECT_EQ(list.Frame(1).pixel(0, 0), Rgb(colors::kRed));
    EXPECT_EQ(list.Frame(1).pixel(3, 3), Rgb(colors::kWhite));
    list.SetSize(42, 42);
    EXPECT_EQ(list.Count(), 0);
}

// ---------------------------------------------------------------------------------------------

class PictureFiles : public ::testing::Test {
  protected:
    // Folder names are lower case here while tests ask for them in capitals, so loading relies on
    // a path lookup that ignores case.
    void SetUp() override { fs::create_directories(root / "bmp" / "meni"); }

    std::vector<std::uint8_t> EncodeJpeg(const QImage& image) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, "JPG", 100));
        return std::vector<std::uint8_t>(data.begin(), data.end());
    }
    ScratchFolder scratch_;
    fs::path root = scratch_.Root();
};

TEST_F(PictureFiles, JpegDecodesThroughLibjpegWithoutCaseTrouble) {
    // Four flat quadrants survive JPEG's loss within a small tolerance.
    QImage source(32, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            source.setPixel(x, y,
                            x < 16 ? (y < 8 ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                                   : (y < 8 ? qRgb(0, 255, 0) : qRgb(255, 255, 255)));
    WriteFileBytes((root / "bmp" / "meni" / "SSintro.jpg").string(), EncodeJpeg(source));

    const QImage image = LoadJpeg(root.string() + "\\BMP\\MENI\\SSINTRO.JPG");
    ASSERT_EQ(image.size(), QSize(32, 16));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    struct Probe {
        int x, y;
        QRgb expected;
    };
    // One probe in each quadrant, kept off the inner edges, where JPEG blurs colours into each
    // other.
    for (Probe p : {Probe{3, 3, qRgb(255, 0, 0)}, Probe{3, 12, qRgb(0, 0, 255)},
                    Probe{28, 3, qRgb(0, 255, 0)}, Probe{28, 12, qRgb(255, 255, 255)}}) {
        const QRgb got = image.pixel(p.x, p.y);
        EXPECT_NEAR(qRed(got), qRed(p.expected), 12) << p.x << "," << p.y;
        EXPECT_NEAR(qGreen(got), qGreen(p.expected), 12) << p.x << "," << p.y;
        EXPECT_NEAR(qBlue(got), qBlue(p.expected), 12) << p.x << "," << p.y;
    }
    Bitmap b;
    b.Assign(image);
    EXPECT_EQ(b.Width(), 32);

    // A one-channel (grey) JPEG comes out as RGB too.
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(200);
    const QImage decoded = DecodeJpeg(EncodeJpeg(grey), "grey");
    ASSERT_EQ(decoded.size(), QSize(8, 8));
    EXPECT_NEAR(qRed(decoded.pixel(4, 4)), 200, 3);
    EXPECT_EQ(qRed(decoded.pixel(4, 4)), qBlue(decoded.pixel(4, 4)));
}

TEST_F(PictureFiles, MissingTruncatedOrForeignJpegRaisesTheIoError) {
    QImage source(64, 64, QImage::Format_RGB32);
    source.fill(qRgb(10, 120, 200));
    std::vector<std::uint8_t> bytes = EncodeJpeg(source);
    ASSERT_GT(bytes.size(), 200u);
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + bytes.size() / 2);
    std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + 20);
    const std::vector<std::uint8_t> foreign{'B', 'M', 1, 2, 3, 4, 5, 6};

    EXPECT_THROW(LoadJpeg((root / "nope.jpg").string()), IoError);
    // libjpeg by itself only warns when the data end early and fills in what is missing, so the
    // decoder has to turn that into an error.
    EXPECT_THROW(DecodeJpeg(truncated, "half"), IoError);
    EXPECT_THROW(DecodeJpeg(header, "header"), IoError);
    EXPECT_THROW(DecodeJpeg(foreign, "bmp"), IoError);
    EXPECT_THROW(DecodeJpeg({}, "empty"), IoError);
    EXPECT_EQ(DecodeJpeg(bytes, "whole").size(), QSize(64, 64)) << "the intact file still decodes";
}

TEST_F(PictureFiles, BitmapLoadsBmpByGamePathAndRaisesOnFailure) {
    QImage source(3, 2, QImage::Format_RGB32);
    source.fill(qRgb(1, 2, 3));
    source.setPixel(0, 1, qRgb(200, 100, 50));
    ASSERT_TRUE(source.save(QString::fromStdString((root / "bmp" / "logo.bmp").string()), "BMP"));
    Bitmap b;
    // Set before loading, so the key must come from the loaded picture and not from the empty one.
    b.SetTransparent(true);
    b.LoadFromFile(root.string() + "\\BMP\\LOGO.BMP");
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
    EXPECT_EQ(Rgb(b.Pixel(2, 0)), qRgb(1, 2, 3));
    EXPECT_EQ(Rgb(b.TransparentColor()), qRgb(200, 100, 50)) << "auto mode: the bottom-left pixel";

    EXPECT_THROW(b.LoadFromFile(root.string() + "\\BMP\\NONE.BMP"), IoError);
    std::ofstream(root / "bmp" / "bad.bmp") << "not a bitmap";
    EXPECT_THROW(b.LoadFromFile(root.string() + "/bmp/bad.bmp"), IoError);
    EXPECT_EQ(b.Width(), 3) << "a failed load keeps the old picture";
}

// ---------------------------------------------------------------------------------------------
// BMP files checked against their own length

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes EncodeBmp(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "BMP"));
    return Bytes(data.begin(), data.end());
}

// 5 x 4 at 24 bits, written the way the game folder's sheets are: rows of 16 bytes from 54.
Bytes TrueColourBmp() {
    // 5 pixels of 3 bytes are 15, padded to 16; four rows and 54 bytes of headers make 118.
    QImage image(5, 4, QImage::Format_RGB888);
    image.fill(qRgb(10, 20, 30));
    // BMP rows usually run from the bottom up, so this top row lies last in the file, where a cut
    // at the end hits first.
    image.setPixel(4, 0, qRgb(200, 0, 0));
    return EncodeBmp(image);
}

// 5 x 4 with four colours: 4 bits deep, colour count 4, a 16-byte colour table, pixels from 70.
Bytes FourColourBmp() {
    // 5 pixels of 4 bits need 3 bytes, padded to 4, so the file has 70 + 4 * 4 = 86 bytes. Index 2
    // is green.
    QImage image(5, 4, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
    image.fill(2);
    return EncodeBmp(image);
}

// 4 x 2 at 8 bits run-length coded, colours black and red, around the given stream.
Bytes RunLengthBmp(const Bytes& stream) {
    ByteWriter w;
    // 14 bytes of file header, 40 of info header and two colours of 4 bytes: the pixels start at
    // 62.
    const std::uint32_t offset = 14 + 40 + 2 * 4;
    w.U8('B');
    w.U8('M');
    w.U32(offset + static_cast<std::uint32_t>(stream.size()));
    w.U32(0);
    w.U32(offset);
    w.U32(40);
    w.I32(4);
    w.I32(2);
    w.U16(1);
    w.U16(8);
    w.U32(1);  // run-length, 8 bits
    w.U32(static_cast<std::uint32_t>(stream.size()));
    w.Zeros(8);
    w.U32(2);
    w.U32(0);
    w.U32(0x000000);
    // Low byte first this is 00 00 FF 00: colours are stored as blue, green, red and a spare byte,
    // so index 1 is red.
    w.U32(0xFF0000);
    Bytes bytes = w.Bytes();
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    return bytes;
}

// Bottom row four red pixels; top row red, black, red, black written out; end of picture.
const Bytes kRunLengthStream{4, 1, 0, 0, 0, 4, 1, 0, 1, 0, 0, 1};

// Works on its own copy, so the sample stays whole for the next case. The callers pass lengths
// below the size; a longer one would add zeros.
Bytes Cut(Bytes bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

// Low byte first, as BMP stores its numbers. The caller keeps at + 1 inside the bytes.
Bytes With16(Bytes bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
    return bytes;
}

// For example 94 becomes 5E 00 00 00, and -5, cast by the caller, becomes FB FF FF FF.
Bytes With32(Bytes bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

}  // namespace

TEST_F(PictureFiles, IntactBmpsOfEachKindLoad) {
    struct Case {
        const char* what;
        Bytes bytes;
        QSize size;
        QPoint at;
        QRgb colour;
    };
    // In the run-length stream 4 1 is a run of four pixels of colour 1, 0 0 ends the row, 0 4
    // announces four pixels written out as 1 0 1 0, and 0 1 ends the picture. Hence (1, 0) on the
    // top row is black and (1, 1) on the bottom row red.
    const Case cases[] = {
        {"24 bits", TrueColourBmp(), {5, 4}, {4, 0}, qRgb(200, 0, 0)},
        {"4 bits with a colour table", FourColourBmp(), {5, 4}, {2, 3}, qRgb(0, 255, 0)},
        {"run-length", RunLengthBmp(kRunLengthStream), {4, 2}, {1, 0}, qRgb(0, 0, 0)},
        {"run-length, bottom row", RunLengthBmp(kRunLengthStream), {4, 2}, {1, 1}, qRgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        WriteFileBytes((root / "bmp" / "good.bmp").string(), c.bytes);
        Bitmap b;
        ASSERT_NO_THROW(b.LoadFromFile(root.string() + "/bmp/good.bmp")) << c.what;
        EXPECT_EQ(b.image().size(), c.size) << c.what;
        EXPECT_EQ(Rgb(b.Pixel(c.at.x(), c.at.y())), c.colour) << c.what;
    }
}

TEST_F(PictureFiles, ABmpThatDoesNotFitItsOwnFileIsNotValidAndDrawsNothing) {
    const Bytes rgb = TrueColourBmp();
    const Bytes four = FourColourBmp();
    // Pins the layout the damage relies on: if the encoder wrote other headers, the offsets below
    // would hit the wrong fields.
    ASSERT_EQ(rgb.size(), 54u + 4 * 16);
    ASSERT_EQ(four.size(), 70u + 4 * 4);
    ASSERT_EQ(four[46], 4) << "the colour count the cases below damage";
    struct Case {
        const char* what;
        std::optional<Bytes> bytes;  // none: a folder stands in the file's place
    };
    // Byte offsets: 2 is the file size, 10 the start of the pixels, 14 the info header's size, 18
    // and 22 width and height, 28 the bits per pixel, 34 the image size, 46 the colour count. Five
    // rows would need 54 + 5 * 16 = 134 of the 118 bytes, and 32-bit rows 54 + 4 * 20 = 134 too.
    // Eight colours would end at 54 + 32 = 86, past the pixels' start at 70. The stream cut to 8
    // bytes promises four written-out pixels and holds two.
    const Case cases[] = {
        {"an empty file", Bytes{}},
        {"cut inside the file header", Cut(rgb, 10)},
        {"cut inside the info header", Cut(rgb, 30)},
        {"cut after the headers", Cut(rgb, 54)},
        {"cut inside the pixel rows", Cut(rgb, 94)},
        {"one byte short", Cut(rgb, rgb.size() - 1)},
        // A tool that mended the file size after cutting still leaves rows missing.
        {"cut with its file size mended", With32(Cut(rgb, 94), 2, 94)},
        {"a file size longer than the file", With32(rgb, 2, 119)},
        {"an info header reaching past the end", With32(rgb, 14, 200)},
        {"an info header of no known size", With32(rgb, 14, 41)},
        {"a data offset past the end", With32(rgb, 10, 200)},
        {"a data offset inside the headers", With32(rgb, 10, 40)},
        {"one row more than the file holds", With32(rgb, 22, 5)},
        {"top-down, one row more", With32(rgb, 22, static_cast<std::uint32_t>(-5))},
        {"32-bit rows do not fit", With16(rgb, 28, 32)},
        {"an image size past the end", With32(rgb, 34, 65)},
        {"no width", With32(rgb, 18, 0)},
        {"more colours than 4 bits index", With32(four, 46, 17)},
        {"a colour table running into the pixels", With32(four, 46, 8)},
        {"run-length cut inside a written-out run", RunLengthBmp(Cut(kRunLengthStream, 8))},
        {"run-length ending after the first of two rows", RunLengthBmp(Cut(kRunLengthStream, 4))},
        {"a folder", std::nullopt},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so a load that cleared or partly overwrote the picture shows in the
        // comparison at the end.
        Bitmap b = Noise(3, 3);
        const QImage before = b.image();
        const std::string name = c.bytes ? "case.bmp" : "folder.bmp";
        const std::string path = root.string() + "/bmp/" + name;
        if (c.bytes)
            WriteFileBytes(path, *c.bytes);
        else
            fs::create_directories(root / "bmp" / name);
        // A try block instead of EXPECT_THROW, because the text of the error is checked too. An
        // exception of another type is not caught here and fails the test.
        try {
            b.LoadFromFile(path);
            ADD_FAILURE() << c.what << ": loaded as " << b.Width() << " x " << b.Height();
        } catch (const IoError& e) {
            EXPECT_EQ(std::string(e.what()), "Bitmap image is not valid: " + path) << c.what;
        }
        EXPECT_TRUE(b.image() == before) << c.what << ": the old picture stays, nothing of the new";
    }
}

// The pictures and files of the road into a mission: the menu, loading, difficulty, scenario
// and briefing pictures under BMP/MENI, the rank insignia and medals, and the difficulty legend
// BAZE/LEVEL.TXT. Backdrops stay quiet where the screens put their captions.
#include <cstddef>
#include <cstdio>
// After the two above, which libjpeg's header expects.

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "data/game_state.h"
#include "data/graphics.h"
#include "data/scenario.h"
#include "data/screen_files.h"
#include "data/unit_types.h"
#include "gamedata/pictures.h"
#include "gamedata/registry.h"
#include "gamedata/saved_globals.h"
#include "platform/io_error.h"
#include "platform/picture.h"

namespace gamedata {

namespace {

using pictures::Dice;
using pictures::SaveBmp;
using pictures::SaveJpeg;

// Emblem, Logo and MenuFlags fill their canvas with this first, so whatever they leave unpainted
// keeps the key. They are saved as BMP because JPEG's lossy compression would shift the colour and
// an exact match would miss it.
const QColor kKey(255, 0, 255);  // the key colour of the keyed pictures

// Deep space: a dark gradient, a faint nebula and stars.
QImage Space(int w, int h, unsigned seed, const QColor& top, const QColor& bottom,
             const QColor& nebula) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(image.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    // The dice feed both the nebula and the stars, so an extra draw in the first loop also moves
    // every star after it.
    Dice dice(seed);
    for (int i = 0; i < 5; ++i) {
        const QPointF c(dice.Below(w), dice.Below(h));
        // The max keeps the argument at 1 or more for very narrow pictures. At a width of 190 the
        // call gets 63, at 800 it gets 266.
        const double r = 60 + dice.Below(std::max(1, w / 3));
        QRadialGradient n(c, r);
        QColor inner = nebula;
        inner.setAlpha(70);
        n.setColorAt(0, inner);
        n.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(n);
        p.drawEllipse(c, r, r * 0.6);
    }
    // The star count follows the area, so density stays even across sizes: an 800 x 600 picture
    // gets 685 stars, a 190 x 36 card gets 9.
    for (int i = 0; i < w * h / 700; ++i) {
        const int v = 120 + dice.Below(130);
        // A slight blue tint. The clamp matters for the brightest stars, since a v of 240 would
        // give 260, outside QColor's range.
        p.setPen(QColor(v, v, std::min(255, v + 20)));
        p.drawPoint(dice.Below(w), dice.Below(h));
    }
    return image;
}

// Draws a lit ball and leaves its own pen and brush set on the painter, so callers must choose
// theirs again before drawing shapes.
void Planet(QPainter& p, QPointF c, double r, const QColor& base) {
    // The light sits up and to the left of the centre. The upper left limb is about 0.43 r from
    // it, or 0.31 along the gradient, and stays bright. The lower right limb is about 1.57 r away,
    // past the gradient's end at 1.4 r, so it takes the near-black last colour.
    QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.4);
    g.setColorAt(0, pictures::Lighter(base, 0.3));
    g.setColorAt(0.6, base);
    g.setColorAt(1, QColor(4, 4, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// A unit's sprite from the game's own list, scaled, keyed by the list's white.
void Sprite(QPainter& p, int type, int heading, QRectF at) {
    const int row = GUnitTypes[type].SpriteRow;
    // These types span two cells, with the second cell in the next sprite row. ShipCard repeats
    // the same range to choose its layout, so the two must change together.
    const bool two = type >= 50 && type <= 79;
    // Each sprite row holds eight headings: row 10 with heading 0 is frame 80. The row comes from
    // the unit table, so InitUnitTypeTable and LoadGameBitmaps must have run first, as WriteRoad
    // does.
    QImage a = GPlayerUnitImages.Frame(row * 8 + heading);
    // A null frame draws nothing, and the picture is still written without that ship.
    if (a.isNull()) return;
    QImage img = a.convertToFormat(QImage::Format_ARGB32);
    if (two) {
        // Heading east: the second cell lies west of the first.
        QImage b =
            GPlayerUnitImages.Frame((row + 1) * 8 + heading).convertToFormat(QImage::Format_ARGB32);
        // Two 42-pixel cells side by side. The second cell goes on the left, which suits only
        // heading 0, the one heading passed in this file.
        QImage both(84, 42, QImage::Format_ARGB32);
        // White is the colour keyed out below, so any part of the canvas the cells don't cover
        // turns transparent too.
        both.fill(Qt::white);
        QPainter q(&both);
        q.drawImage(0, 0, b);
        q.drawImage(42, 0, img);
        // Painting must end before the canvas is assigned, because QImage shares its pixels on
        // copy.
        q.end();
        img = both;
    }
    // The mask drops the alpha byte, so only the colour is compared, and a match becomes fully
    // transparent. This runs before the scaling in drawImage, while the white is still exact.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) img.setPixel(x, y, 0);
    p.drawImage(at, img);
}

// The size is in pixels, not points, so the text fills the same space whatever resolution the
// image reports.
QFont TitleFont(int px, bool bold = true) {
    QFont f("Liberation Sans");
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The title block that the main menu and the loading screen write over their pictures, in
// screen coordinates: the texts' own colours, and the ground each needs.
struct TTitleText {
    // Completes the sentence "is too busy behind ..." in CheckRoad's report.
    const char* what;
    // Screen coordinates. CheckRoad shifts the box by the picture's left edge before sampling.
    QRect box;
    QColor colour;
};
// TitleGround's rectangles are fixed numbers that have to cover these boxes. When a caption moves
// here, move its ground there as well, or CheckRoad will measure the bare backdrop.
const TTitleText kTitleTexts[] = {
    {"the product name", {550, 2, 190, 44}, QColor(255, 255, 0)},
    {"the subtitle", {570, 43, 110, 15}, QColor(255, 0, 0)},
    {"the line BATTLESHIPS IN SPACE", {531, 62, 240, 21}, QColor(255, 255, 0)},
    {"the series name", {570, 288, 105, 15}, QColor(128, 0, 0)},
    {"the word Series", {605, 305, 80, 15}, QColor(128, 0, 0)},
};

// Under the title block: plain black behind the bright title lines, and a pale plate behind
// the maroon series name, which no dark ground lets read. `dx` is the picture's left edge on
// the screen.
void TitleGround(QPainter& p, int dx) {
    // Saves the painter's state so that the shift, pen and brush set here don't reach the caller's
    // later drawing.
    p.save();
    // Lets the rest use screen coordinates. With dx 15, screen x 490 to 800 falls on picture x 475
    // to 785, exactly the right edge of the menu picture.
    p.translate(-dx, 0);
    // The ramp reaches full black at x 520, left of the first bright caption at 531, so no caption
    // stands on the half-dark part. The fill runs down to y 88, and the lowest of those captions
    // ends at 83.
    QLinearGradient edge(490, 0, 520, 0);
    edge.setColorAt(0, QColor(0, 0, 0, 0));
    edge.setColorAt(1, QColor(0, 0, 0, 255));
    p.fillRect(QRect(490, 0, 310, 88), edge);
    // Covers both maroon boxes, which together span x 570 to 685 and y 288 to 320. The half-pixel
    // origin lets the one-pixel outline fall on whole pixels under antialiasing.
    const QRectF plate(556.5, 283.5, 178, 42);
    QLinearGradient face(0, plate.top(), 0, plate.bottom());
    face.setColorAt(0, QColor(240, 240, 246));
    face.setColorAt(1, QColor(204, 208, 222));
    p.setPen(QPen(QColor(120, 124, 160), 1));
    p.setBrush(face);
    p.drawRoundedRect(plate, 6, 6);
    p.restore();
}

QImage Intro() {
    // CheckRoad demands exactly 800 x 600 for this picture, while most others have some leeway.
    QImage image = Space(800, 600, 11, QColor(2, 4, 16), QColor(10, 8, 30), QColor(90, 40, 140));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Planet(p, QPointF(250, 300), 170, QColor(40, 90, 150));
    Planet(p, QPointF(455, 170), 28, QColor(150, 110, 70));
    // A fleet crossing the planet's face, clear of the captions at the bottom and the right.
    Sprite(p, 63, 0, QRectF(90, 250, 168, 84));
    // Target sizes keep the sprites' proportions: two-cell ships are twice as wide as high, single
    // ones are square.
    Sprite(p, 53, 0, QRectF(300, 330, 126, 63));
    Sprite(p, 43, 0, QRectF(190, 400, 63, 63));
    Sprite(p, 80, 0, QRectF(410, 260, 42, 42));
    // A dark band for the loading bar and its lines.
    QLinearGradient band(0, 480, 0, 600);
    band.setColorAt(0, QColor(0, 0, 0, 0));
    // Alpha 220 is reached at y 516, which is 0.3 of the way down the 120-pixel band.
    band.setColorAt(0.3, QColor(0, 0, 0, 220));
    band.setColorAt(1, QColor(0, 0, 0, 255));
    p.fillRect(QRect(0, 480, 800, 120), band);
    // Comes last so that its black and its plate cover any star or nebula already painted there.
    TitleGround(p, 0);
    return image;
}

QImage MenuBackdrop() {
    // 785 wide because the menu places it at x 15 of an 800-pixel screen. CheckRoad rejects
    // anything wider.
    QImage image = Space(785, 600, 23, QColor(0, 0, 8), QColor(6, 6, 22), QColor(30, 60, 140));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Planet(p, QPointF(360, 420), 120, QColor(120, 60, 40));
    Sprite(p, 66, 0, QRectF(250, 180, 168, 84));
    Sprite(p, 56, 0, QRectF(300, 300, 126, 63));
    Sprite(p, 46, 0, QRectF(420, 360, 63, 63));
    // The buttons' column (x 0..160 of the window) and the titles stay dark.
    QLinearGradient left(0, 0, 200, 0);
    left.setColorAt(0, QColor(0, 0, 0, 255));
    // Up to picture x 160 the alpha stays at 200 or more. The buttons' edge at window x 160 is x
    // 145 in the picture, so the whole column lies on the dark part.
    left.setColorAt(0.8, QColor(0, 0, 0, 200));
    left.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRect(0, 0, 200, 600), left);
    TitleGround(p, 15);  // the menu draws its picture from x 15
    return image;
}

QImage Emblem() {
    QImage image(206, 120, QImage::Format_RGB32);
    image.fill(kKey);
    QPainter p(&image);
    // No antialiasing: every edge pixel is either the key or the emblem.
    const QPointF c(103, 60);
    p.setPen(QPen(QColor(200, 160, 40), 3));
    p.setBrush(QColor(20, 30, 90));
    p.drawEllipse(c, 56, 56);
    p.setBrush(QColor(230, 190, 60));
    p.setPen(Qt::NoPen);
    QPolygonF star;
    // Ten points, 36 degrees apart, alternate between the outer and inner radius to make a
    // five-pointed star. Starting at -90 degrees puts the first tip straight up, since y grows
    // downwards.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? 40 : 16;
        star << c + QPointF(r * std::cos(a), r * std::sin(a));
    }
    p.drawPolygon(star);
    // Wings.
    p.setBrush(QColor(170, 175, 190));
    // The wing's inner edge at x 50 lies inside the ring, whose left side is near x 47 at those
    // heights, so no key colour shows between wing and disc.
    p.drawPolygon(QPolygonF({QPointF(2, 40), QPointF(50, 48), QPointF(50, 72), QPointF(14, 66)}));
    p.drawPolygon(
        QPolygonF({QPointF(204, 40), QPointF(156, 48), QPointF(156, 72), QPointF(192, 66)}));
    return image;
}

QImage Logo() {
    QImage image(180, 28, QImage::Format_RGB32);
    image.fill(kKey);
    QPainter p(&image);
    p.setFont(TitleFont(22));
    p.setPen(QColor(140, 20, 20));
    // The dark copy is drawn first, two pixels down and right, and becomes the shadow of the gold
    // text drawn over it.
    p.drawText(QRect(2, 2, 178, 26), Qt::AlignCenter, "EMBERLYN");
    p.setPen(QColor(230, 180, 60));
    p.drawText(QRect(0, 0, 178, 26), Qt::AlignCenter, "EMBERLYN");
    return image;
}

QImage MenuFlags() {
    QImage image(260, 20, QImage::Format_RGB32);
    image.fill(kKey);
    QPainter p(&image);
    for (int n = 1; n <= 11; ++n) {
        const QImage flag = GSmallFlagImages.Frame(n - 1);
        // Slots are 23 pixels apart, from x 2 to x 232. A missing flag leaves its slot in the key
        // colour and the other flags keep their places.
        if (!flag.isNull()) p.drawImage(2 + (n - 1) * 23, 4, flag);
    }
    return image;
}

QImage ShipCard(int type, unsigned seed) {
    QImage image = Space(190, 36, seed, QColor(6, 10, 30), QColor(14, 20, 50), QColor(60, 80, 160));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const bool two = type >= 50 && type <= 79;
    // Both shapes are centred near x 37 and end by x 72, clear of the name that starts at x 78.
    Sprite(p, type, 0, two ? QRectF(4, 1, 68, 34) : QRectF(20, 1, 34, 34));
    p.setFont(TitleFont(12));
    p.setPen(QColor(200, 210, 240));
    p.drawText(QRect(78, 0, 110, 36), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromStdString(GUnitTypes[type].Name));
    p.setPen(QColor(60, 70, 120));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, 189, 35));
    return image;
}

QImage LevelPicture() {
    // Stands right of the level buttons' row and under "SELECT DIFFICULTY LEVEL": dark at its
    // top and left.
    QImage image = Space(380, 320, 41, QColor(0, 0, 0), QColor(10, 12, 40), QColor(40, 90, 150));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Planet(p, QPointF(300, 250), 90, QColor(50, 110, 90));
    Sprite(p, 64, 0, QRectF(150, 200, 126, 63));
    QLinearGradient fade(0, 0, 0, 200);
    fade.setColorAt(0, QColor(0, 0, 0, 255));
    fade.setColorAt(1, QColor(0, 0, 0, 0));
    // Painted after the planet, so it also dims the planet's top, which begins at y 160. The ship
    // starts at y 200, where the fade ends, and keeps its full brightness.
    p.fillRect(QRect(0, 0, 380, 200), fade);
    return image;
}

QImage BlueCorner() {
    QImage image = Space(381, 317, 57, QColor(0, 0, 0), QColor(0, 20, 70), QColor(30, 70, 200));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Planet(p, QPointF(330, 150), 70, QColor(40, 60, 170));
    // The buttons' row at the bottom stays plain.
    p.fillRect(QRect(0, 270, 381, 47), QColor(0, 0, 0, 170));
    return image;
}

QImage BriefingCorner() {
    QImage image = Space(270, 200, 71, QColor(4, 8, 24), QColor(0, 0, 0), QColor(50, 60, 120));
    QPainter p(&image);
    p.setPen(QColor(40, 60, 120));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the size given, so 269 x 199 lands on the
    // outermost pixels of the 270 x 200 picture.
    p.drawRect(QRect(0, 0, 269, 199));
    p.drawLine(10, 32, 250, 32);
    return image;
}

// Eight ranks, one every 16 rows: bars, then stars.
QImage Insignia() {
    // Eight rows of 15 pixels with a black line between them: the last starts at 112 and ends at
    // 127. CheckRoad asks for at least this height.
    QImage image(51, 16 * 8 - 1, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 0));
    QPainter p(&image);
    for (int k = 0; k < 8; ++k) {
        const int top = 16 * k;
        p.fillRect(QRect(0, top, 51, 15), QColor(20, 30, 70));
        // Set again for each row, because the star branch leaves the painter without a pen and the
        // next frame would vanish.
        p.setPen(QColor(200, 160, 40));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(0, top, 50, 14));
        const QColor gold(230, 190, 60);
        if (k < 4) {
            // Rank k gets k + 1 bars. For k = 3 the fourth bar covers x 36 to 41, inside the
            // frame.
            for (int b = 0; b <= k; ++b) p.fillRect(QRect(6 + b * 10, top + 3, 6, 9), gold);
        } else {
            // Starts over at one star for k = 4 and reaches four for k = 7, whose last star is
            // centred at x 41 and ends at 46.5.
            for (int s = 0; s < k - 3; ++s) {
                const QPointF c(8 + s * 11, top + 7.5);
                QPolygonF star;
                for (int i = 0; i < 10; ++i) {
                    const double a = -M_PI / 2 + i * M_PI / 5;
                    const double r = i % 2 == 0 ? 5.5 : 2.2;
                    star << c + QPointF(r * std::cos(a), r * std::sin(a));
                }
                p.setPen(Qt::NoPen);
                p.setBrush(gold);
                p.drawPolygon(star);
            }
        }
    }
    return image;
}

// Three unlike medals on white; nothing inside them is pure white.
QImage Medals() {
    QImage image(212, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QColor ribbons[3] = {QColor(180, 20, 30), QColor(20, 60, 170), QColor(20, 120, 50)};
    const QColor metals[3] = {QColor(230, 185, 50), QColor(190, 192, 200), QColor(180, 110, 50)};
    for (int m = 0; m < 3; ++m) {
        // Cells are 70 wide with a white column between them: 3 x 70 + 2 gives the picture's 212.
        const int x = 71 * m;
        p.setPen(Qt::NoPen);
        p.setBrush(ribbons[m]);
        p.drawPolygon(QPolygonF(
            {QPointF(x + 20, 0), QPointF(x + 50, 0), QPointF(x + 45, 45), QPointF(x + 25, 45)}));
        p.setBrush(metals[m]);
        // The darker outline also sets the metal off from the white ground.
        p.setPen(QPen(metals[m].darker(160), 2));
        const QPointF c(x + 35, 70);
        if (m == 0) {
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                const double a = -M_PI / 2 + i * M_PI / 5;
                const double r = i % 2 == 0 ? 28 : 12;
                star << c + QPointF(r * std::cos(a), r * std::sin(a));
            }
            p.drawPolygon(star);
        } else if (m == 1) {
            p.drawRect(QRectF(c.x() - 8, c.y() - 26, 16, 52));
            p.drawRect(QRectF(c.x() - 26, c.y() - 8, 52, 16));
        } else {
            p.drawEllipse(c, 24, 24);
        }
    }
    return image;
}

// The legend: per level a scene in its 5 x 5 frame and the ranks below it.
const char* kLevelLegend =
    "1 2 2 2\n1 4 3 25\n1 2 4 40\n1 4 1 20\n"
    "10 20 255 0\n10 80 255 1\n10 140 255 10\n"
    "2 1 2 40\n2 3 1 50\n2 5 2 43\n2 4 3 53\n"
    "20 20 255 2\n20 80 255 3\n20 140 255 4\n"
    "3 2 1 63\n3 4 2 70\n3 1 3 66\n3 5 4 80\n"
    "30 20 255 5\n30 80 255 6\n30 140 255 7\n";

// Paints from data already in the folder: the unit sprites and flags are loaded from dir, not made
// here, so they must have been written before this runs.
void WriteRoad(const std::filesystem::path& dir) {
    // Constructed before the first global is changed, and alive until the function returns.
    SavedGameGlobals saved;
    // Must precede the loading calls, which are meant to work on this folder.
    GBaseDir = dir.string();
    InitUnitTypeTable();
    LoadGameBitmaps();  // the sprites and flags the pictures show
    const std::filesystem::path bmp = pictures::BmpFolder(dir);
    const std::filesystem::path meni = bmp / "MENI";
    std::filesystem::create_directories(meni);
    SaveJpeg(Intro(), meni / "SSintro.JPG");
    SaveBmp(MenuBackdrop(), meni / "SSmeni.bmp");
    SaveBmp(Emblem(), meni / "SSZNAK.BMP");
    SaveBmp(Logo(), meni / "LOGO.BMP");
    SaveBmp(MenuFlags(), meni / "MENUFLAGS.BMP");
    // One single-cell type and three two-cell types, so both ShipCard layouts are used. The index
    // gives the file name, 0.BMP to 3.BMP, and a separate star seed.
    const int cards[4] = {40, 53, 63, 70};
    for (int n = 0; n < 4; ++n)
        SaveBmp(ShipCard(cards[n], 90 + static_cast<unsigned>(n)),
                meni / (std::to_string(n) + ".BMP"));
    SaveJpeg(LevelPicture(), meni / "SSlevel.JPG");
    SaveJpeg(BlueCorner(), meni / "SSBLUECORNER.JPG");
    SaveJpeg(BriefingCorner(), meni / "SSCORNER.JPG");
    SaveBmp(Insignia(), bmp / "MR_CIN.BMP");
    SaveBmp(Medals(), bmp / "MR_MED.BMP");
    // An ofstream doesn't create folders, so BAZE has to exist first.
    std::filesystem::create_directories(dir / "BAZE");
    // Binary mode keeps each line end a single byte on every platform. The temporary stream is
    // flushed and closed at the end of the statement.
    std::ofstream(dir / "BAZE" / "LEVEL.TXT", std::ios::binary) << kLevelLegend;
}

// Reads the finished files back and adds each broken rule to the report. Each section catches its
// own IoError, so one unreadable file doesn't hide the results of the others.
void CheckRoad(const std::filesystem::path& dir, CheckReport& report) {
    SavedGameGlobals saved;
    GBaseDir = dir.string();
    InitUnitTypeTable();
    struct Picture {
        const char* file;
        // Inclusive limits. Equal minimum and maximum, as for SSintro.JPG, pin the size exactly.
        int minW, minH, maxW, maxH;
    };
    const Picture pictures[] = {
        {"\\BMP\\MENI\\SSintro.JPG", 800, 600, 800, 600},
        {"\\BMP\\MENI\\SSmeni.bmp", 1, 1, 785, 600},
        {"\\BMP\\MENI\\SSZNAK.BMP", 150, 80, 214, 160},
        {"\\BMP\\MENI\\LOGO.BMP", 120, 18, 190, 40},
        {"\\BMP\\MENI\\MENUFLAGS.BMP", 200, 12, 270, 30},
        {"\\BMP\\MENI\\0.BMP", 1, 1, 190, 36},
        {"\\BMP\\MENI\\1.BMP", 1, 1, 190, 36},
        {"\\BMP\\MENI\\2.BMP", 1, 1, 190, 36},
        {"\\BMP\\MENI\\3.BMP", 1, 1, 190, 36},
        {"\\BMP\\MENI\\SSlevel.JPG", 1, 1, 380, 320},
        {"\\BMP\\MENI\\SSBLUECORNER.JPG", 1, 1, 381, 317},
        {"\\BMP\\MENI\\SSCORNER.JPG", 200, 150, 300, 230},
        {"\\BMP\\MR_CIN.BMP", 51, 16 * 7 + 15, 400, 400},
        {"\\BMP\\MR_MED.BMP", 212, 100, 400, 400},
    };
    for (const Picture& pic : pictures) {
        try {
            const Bitmap b = LoadScreenPicture(pic.file);
            if (b.Width() < pic.minW || b.Height() < pic.minH || b.Width() > pic.maxW ||
                b.Height() > pic.maxH)
                report.Fail(std::string("picture ") + pic.file + " is " +
                            std::to_string(b.Width()) + " x " + std::to_string(b.Height()));
        } catch (const IoError& e) {
            report.Fail(std::string("picture ") + pic.file + ": " + e.what());
        }
    }
    // The title block reads on both pictures.
    struct Ground {
        const char* file;
        int dx;
    };
    for (const Ground& g :
         {Ground{"\\BMP\\MENI\\SSintro.JPG", 0}, Ground{"\\BMP\\MENI\\SSmeni.bmp", 15}}) {
        try {
            const QImage image = LoadScreenPicture(g.file).image();
            for (const TTitleText& t : kTitleTexts)
                if (pictures::ReadableShare(image, t.box.translated(-g.dx, 0), t.colour) < 0.98)
                    report.Fail(std::string("picture ") + g.file + " is too busy behind " + t.what);
        } catch (const IoError&) {
            // Reported above.
        }
    }
    try {
        for (const auto& item : ReadLevelLegend(GBaseDir + "/BAZE/LEVEL.TXT")) {
            Rect box;
            const std::string text = std::to_string(item[0]) + " " + std::to_string(item[1]) + " " +
                                     std::to_string(item[2]) + " " + std::to_string(item[3]);
            if (!LevelLegendItemBox(item[0], item[1], item[2], item[3], box)) {
                report.Fail("BAZE/LEVEL.TXT item \"" + text + "\" cannot be drawn");
                // Without a box there is nothing to compare with the frame, so the item counts as
                // one failure only.
                continue;
            }
            // Scene items start with the level itself, 1 to 3, and rank items with ten times the
            // level, so 20 belongs to frame 2.
            const Rect frame = LevelLegendFrame(item[0] <= 3 ? item[0] : item[0] / 10);
            // The comparisons are strict, so an item may touch its frame's edge.
            if (box.left < frame.left || box.top < frame.top || box.right > frame.right ||
                box.bottom > frame.bottom)
                report.Fail("BAZE/LEVEL.TXT item \"" + text + "\" leaves its frame");
        }
    } catch (const IoError& e) {
        report.Fail(std::string("BAZE/LEVEL.TXT: ") + e.what());
    }
    try {
        const std::vector<TScenarioRec> records = ReadScenarioFile();
        for (const TScenarioRec& r : records) {
            // Only campaigns list codes that must lead to other records.
            if (r.Kind != gmCampaign) continue;
            bool playable = false;
            for (std::uint8_t code : r.CampaignCodes) {
                // Zero ends the list, and codes after it are ignored. A campaign whose first code
                // is zero therefore fails.
                if (code == 0) break;
                // One match is enough: with codes 7, 9, 0 and a record for 9 alone, the campaign
                // passes.
                for (const TScenarioRec& o : records) playable = playable || o.Code == code;
                if (playable) break;
            }
            if (!playable)
                report.Fail("campaign \"" + r.Name + "\" names no mission with a record");
        }
    } catch (const IoError& e) {
        report.Fail(std::string("scenario file: ") + e.what());
    }
}

// The initialiser does the registering as the program starts, and the variable only gives it a
// place to run. Order 45 must stay above that of whatever writes the sprites and flags WriteRoad
// loads.
const bool kRegistered = RegisterProducer({"road", 45, WriteRoad, CheckRoad});

}  // namespace

}  // namespace gamedata

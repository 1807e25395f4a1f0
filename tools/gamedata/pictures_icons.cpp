// Small pictures of the panels and cards: the type insignia in three styles (ssMR_OZN,
// ssMR_OZN2, ssMR_OZNpc), the attack-kind icons (MR_STETA), the technology icons (ssMR_TECH),
// the radar pattern squares (ssBRUSH1, ssBRUSH2) and the anti-stealth badge (AntiStealth).
#include <cmath>
#include <numbers>

#include "data/unit_types.h"
#include "gamedata/pictures.h"

namespace gamedata::pictures {

namespace {

using P = QPointF;
constexpr double kPi = std::numbers::pi;
const QColor kOutline(14, 14, 22);
const QColor kIconBack(44, 46, 56);

// --- insignia ----------------------------------------------------------------------------------
// A 14 x 8 tag with the type's two-letter code. Blue for the player's ships ready to act, grey
// once they have acted, red for the computer's.
struct TagStyle {
    QColor back, border, text;
};

// Each frame shows the code of the unit type whose Insignia equals the frame number. The table
// must be set up first, as the search reads it. If several named types share an insignia, the
// lowest type number with a non-empty code wins.
Sheet PaintInsignia(const TagStyle& style) {
    InitUnitTypeTable();
    Sheet sheet(14, 8, 3, 22, false);
    for (int frame = 0; frame < sheet.Count(); ++frame) {
        std::string code;
        for (int t = 0; t <= kLastTypeCode && code.empty(); ++t)
            if (!GUnitTypes[t].Name.empty() && GUnitTypes[t].Insignia == frame)
                code = GUnitTypes[t].Code;
        QImage tag(14, 8, QImage::Format_ARGB32);
        // The whole tag gets the border colour and the inner 12 x 6 is then painted over, which
        // leaves a frame one pixel wide.
        tag.fill(style.border);
        for (int y = 1; y < 7; ++y)
            for (int x = 1; x < 13; ++x) tag.setPixelColor(x, y, style.back);
        // Frames no type claims get a dash, so they are not left as empty tags.
        if (code.empty()) code = "-";
        int width = TinyTextWidth(code);
        // Centres the code: two letters are 7 wide and start at (14 - 7) / 2 = 3, while the dash
        // is 3 wide and starts at 5. The letters fill rows 1 to 5, inside the border.
        DrawTinyText(tag, (14 - width) / 2, 1, code, style.text);
        sheet.Put(frame, tag);
    }
    return sheet;
}

// --- attack kinds (17 x 17) -------------------------------------------------------------------
// 0 hit by motherships and air units, 1 by ships, 2 by stealth ships, 3 by ground guns.
void AttackIcon(QImage& icon, int kind) {
    icon.fill(kIconBack);
    QPainter p;
    BeginPainter(p, icon);
    p.setPen(QPen(QColor(220, 60, 40), 1.0));
    // The half-pixel offset puts the one-pixel pen exactly on the outermost pixels, 0 and 16. This
    // comes before a brush is set, so the rectangle stays hollow and the ground shows through.
    p.drawRect(QRectF(0.5, 0.5, 16, 16));
    p.setPen(QPen(kOutline, 1.0));
    QColor mark(240, 200, 80);
    p.setBrush(mark);
    switch (kind) {
        case 0: {  // an aircraft seen from above, nose up
            QPolygonF plane;
            // The outline runs clockwise from the nose and mirrors about x = 8.5, the middle of
            // the icon; a moved point needs its partner moved too, as 10 pairs with 7 and 15 with
            // 2.
            plane << P(8.5, 2) << P(10, 7) << P(15, 10) << P(15, 11.5) << P(10, 10) << P(9.5, 13)
                  << P(11.5, 15) << P(5.5, 15) << P(7.5, 13) << P(7, 10) << P(2, 11.5) << P(2, 10)
                  << P(7, 7);
            p.drawPolygon(plane);
            break;
        }
        case 1: {  // a shell
            QPolygonF shell;
            shell << P(8.5, 2) << P(11.5, 6) << P(11.5, 13) << P(5.5, 13) << P(5.5, 6);
            p.drawPolygon(shell);
            p.setBrush(QColor(200, 120, 40));
            // The darker base starts at y = 13, where the shell's body ends.
            p.drawRect(QRectF(5.5, 13, 6, 2.5));
            break;
        }
        case 2: {  // a stealth chevron
            QPolygonF wing;
            // The third point lies above the wing tips, at y = 10 against 14, which cuts the notch
            // that turns a triangle into a chevron.
            wing << P(8.5, 2) << P(15, 14) << P(8.5, 10) << P(2, 14);
            p.setBrush(QColor(150, 110, 230));
            p.drawPolygon(wing);
            break;
        }
        // Takes kind 3 and any other value.
        default: {  // a ground gun: a dome on a base, barrel up to the right
            // The barrel is one line drawn twice: the 3.2 wide dark stroke shows 0.8 on either
            // side of the 1.6 wide light one as its outline. It goes first so the base and dome
            // cover its lower end.
            p.setPen(QPen(kOutline, 3.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(P(8.5, 10), P(14, 3.5));
            p.setPen(QPen(mark, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(P(8.5, 10), P(14, 3.5));
            p.setPen(QPen(kOutline, 1.0));
            p.setBrush(QColor(150, 130, 100));
            p.drawRect(QRectF(2.5, 12, 12, 3.5));
            p.setBrush(mark);
            // Qt counts angles in sixteenths of a degree, so this is the upper half of the
            // ellipse. Its flat side lies at 6.5 + 11 / 2 = 12, right on the top of the base.
            p.drawChord(QRectF(3.5, 6.5, 10, 11), 0, 180 * 16);
            break;
        }
    }
    p.end();
}

// --- technology kinds (13 x 15) ---------------------------------------------------------------
// 1 shield, 2 fire, 3 speed, 4 radar, 5 energy.
void TechIcon(QImage& icon, int kind) {
    icon.fill(kIconBack);
    QPainter p;
    BeginPainter(p, icon);
    p.setPen(QPen(kOutline, 1.0));
    switch (kind) {
        case 1: {
            QPolygonF shield;
            shield << P(6.5, 1.5) << P(11.5, 3.5) << P(11, 9) << P(6.5, 13.5) << P(2, 9)
                   << P(1.5, 3.5);
            p.setBrush(QColor(70, 130, 240));
            p.drawPolygon(shield);
            p.setPen(QPen(QColor(190, 220, 255), 1.0));
            p.drawLine(P(6.5, 3.5), P(6.5, 11));
            break;
        }
        case 2: {
            QPolygonF flame;
            // Sixteen points 22.5 degrees apart, alternating between radius 6.2 and 3.2, form
            // eight spikes around (6.5, 7.5). The first point is at (12.7, 7.5).
            for (int i = 0; i < 16; ++i) {
                double t = i * kPi / 8;
                double r = i % 2 ? 3.2 : 6.2;
                flame << P(6.5 + std::cos(t) * r, 7.5 + std::sin(t) * r);
            }
            p.setBrush(QColor(255, 110, 40));
            p.drawPolygon(flame);
            // The pen is dropped so the bright core has no dark outline against the flame.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 226, 100));
            p.drawEllipse(P(6.5, 7.5), 2.6, 2.6);
            break;
        }
        case 3: {
            p.setPen(QPen(QColor(70, 230, 240), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Two open chevrons pointing up, the second 4.5 lower: their tips are at y = 3.5 and y
            // = 8.
            for (double y : {2.5, 7.0}) {
                QPolygonF chevron;
                chevron << P(2.5, y + 5) << P(6.5, y + 1) << P(10.5, y + 5);
                p.drawPolyline(chevron);
            }
            break;
        }
        case 4: {
            p.setPen(QPen(QColor(60, 210, 100), 1.4));
            p.setBrush(Qt::NoBrush);
            // Both arcs run from 30 to 150 degrees, opening upwards. Their boxes share the centre
            // (6.5, 8), so the waves stay concentric; changing one box means moving the other with
            // it.
            p.drawArc(QRectF(1.5, 3, 10, 10), 30 * 16, 120 * 16);
            p.drawArc(QRectF(3.5, 5, 6, 6), 30 * 16, 120 * 16);
            p.setPen(QPen(kOutline, 1.0));
            p.setBrush(QColor(60, 210, 100));
            // The dot and the mast are drawn after the arcs with the dark outline pen, which sets
            // them off from the waves.
            p.drawEllipse(P(6.5, 9), 1.6, 1.6);
            p.drawRect(QRectF(5.5, 10, 2, 4));
            break;
        }
        default: {
            QPolygonF bolt;
            // The bolt's last point differs from its first; drawPolygon closes the short top edge
            // between them.
            bolt << P(8, 1.5) << P(3, 8.5) << P(6.3, 8.5) << P(4.5, 13.5) << P(10, 6) << P(6.8, 6)
                 << P(8.5, 1.5);
            p.setBrush(QColor(250, 220, 60));
            p.drawPolygon(bolt);
            break;
        }
    }
    p.end();
}

// A 5 x 5 field inside a darker one-pixel rim, with one lighter pixel near the top left as a
// highlight. For the green 50, 190, 160 the rim comes out as 33, 124, 104.
QImage RadarSquare(const QColor& colour) {
    QImage square(7, 7, QImage::Format_ARGB32);
    square.fill(Darker(colour, 0.35));
    for (int y = 1; y < 6; ++y)
        for (int x = 1; x < 6; ++x) square.setPixelColor(x, y, colour);
    square.setPixelColor(2, 2, Lighter(colour, 0.5));
    return square;
}

QImage AntiStealthBadge() {
    QImage badge(51, 8, QImage::Format_ARGB32);
    badge.fill(QColor(90, 40, 150));
    // A light top row and a dark bottom row make the badge look raised. The lettering fills rows 1
    // to 5 between them.
    for (int x = 0; x < 51; ++x) {
        badge.setPixelColor(x, 0, QColor(170, 90, 240));
        badge.setPixelColor(x, 7, QColor(40, 16, 70));
    }
    // The badge is sized to this text: 12 characters are 12 * 4 - 1 = 47 wide, so starting at 2
    // leaves two columns free on both sides of the 51. Other wording needs another width.
    DrawTinyText(badge, 2, 1, "ANTI-STEALTH", QColor(250, 236, 120));
    return badge;
}

}  // namespace

// The folder must already exist, as BmpFolder provides; nothing here creates it. A failed write
// throws, so the pictures after it are not written.
void WriteIconSheets(const std::filesystem::path& bmp) {
    // The three sheets differ only in colour. Frame numbers come from the same search, so one
    // insignia number picks the same code in each.
    PaintInsignia({{36, 96, 200}, {150, 202, 255}, {250, 250, 240}}).Save(bmp / "ssMR_OZN.BMP");
    PaintInsignia({{84, 88, 100}, {130, 134, 146}, {176, 180, 192}}).Save(bmp / "ssMR_OZN2.BMP");
    PaintInsignia({{176, 36, 30}, {255, 140, 110}, {255, 226, 90}}).Save(bmp / "ssMR_OZNpc.BMP");

    Sheet attacks(17, 17, 4, 1, false);
    for (int kind = 0; kind < 4; ++kind) {
        QImage icon(17, 17, QImage::Format_ARGB32);
        AttackIcon(icon, kind);
        attacks.Put(kind, icon);
    }
    attacks.Save(bmp / "MR_STETA.BMP");

    Sheet tech(13, 15, 5, 1, false);
    for (int kind = 1; kind <= 5; ++kind) {
        QImage icon(13, 15, QImage::Format_ARGB32);
        TechIcon(icon, kind);
        // Kind 1 goes to frame 0 and kind 5 to frame 4, whereas the attack kinds above are their
        // own frame numbers.
        tech.Put(kind - 1, icon);
    }
    tech.Save(bmp / "ssMR_TECH.BMP");

    // In the colours of radar cover on the map: sea green, and lavender blue for anti-stealth.
    SaveBmp(RadarSquare(QColor(50, 190, 160)), bmp / "ssBRUSH1.BMP");
    SaveBmp(RadarSquare(QColor(125, 135, 255)), bmp / "ssBRUSH2.BMP");
    SaveBmp(AntiStealthBadge(), bmp / "AntiStealth.BMP");
}

}  // namespace gamedata::pictures

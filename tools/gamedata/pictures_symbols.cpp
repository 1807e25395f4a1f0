// The map's own pictures: the background tiles (ssMR_POZ), the map symbols (MR_SIM: stations,
// sector grid, last-seen markers, radar marks), the terrain overlays of air-spotting radar
// (MR_SARA) and the explosions (MR_BUM).
//
// Radar colours are one scheme throughout: plain radar sea green, anti-stealth radar blue
// violet, air-spotting radar sparse pale blue crosses over obstacles.
#include <cmath>
#include <numbers>

#include "data/unit_types.h"
#include "gamedata/pictures.h"

namespace gamedata::pictures {

namespace {

using P = QPointF;
constexpr double kPi = std::numbers::pi;

const QColor kSpace(6, 8, 20);
// Radar cover is drawn in cool tones: plain radar a sea green, anti-stealth radar a lavender blue.
const QColor kRadarCover(50, 190, 160);
const QColor kStealthCover(125, 135, 255);
const QColor kAirBlue(100, 185, 255);
const QColor kPlayerCyan(60, 200, 255);
const QColor kPlayerBlue(40, 100, 210);
const QColor kComputerRed(230, 60, 50);
const QColor kComputerDark(130, 24, 20);
const QColor kOutline(14, 14, 22);
const QColor kMetal(150, 156, 168);
const QColor kMetalDark(84, 88, 100);
const QColor kMetalLight(204, 210, 222);

void SetPixel(QImage& layer, int x, int y, const QColor& c) {
    if (x >= 0 && y >= 0 && x < layer.width() && y < layer.height()) layer.setPixelColor(x, y, c);
}

// --- ssMR_POZ ----------------------------------------------------------------------------------
// Frames 7..15 are laid as a 3 x 3 pattern, so they are cut from one 126 x 126 star field whose
// stars wrap around its edges. 5, 4 and 3 are the strategic view's plain, radar and anti-stealth
// backgrounds; 0..2 and 6 are plain space.
Sheet PaintBackground() {
    Sheet sheet(kCell, kCell, 16, 1, true);
    const int side = 3 * kCell;
    QImage field(side, side, QImage::Format_ARGB32);
    field.fill(kSpace);
    Dice dice(7);
    // a faint haze, so the tiles are not flat black
    for (int i = 0; i < 14; ++i) {
        int cx = dice.Below(side);
        int cy = dice.Below(side);
        int r = 10 + dice.Below(18);
        QColor tint = i % 2 ? QColor(18, 14, 40) : QColor(10, 20, 40);
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                double d = std::sqrt(double(x * x + y * y)) / r;
                if (d >= 1) continue;
                int px = (cx + x + side) % side;
                int py = (cy + y + side) % side;
                QColor was = field.pixelColor(px, py);
                field.setPixelColor(px, py, Mix(was, tint, 0.4 * (1 - d)));
            }
    }
    for (int i = 0; i < 150; ++i) {
        int x = dice.Below(side);
        int y = dice.Below(side);
        int v = 70 + dice.Below(150);
        QColor star(v, v, std::min(254, v + 30));
        if (i % 9 == 0) star = QColor(std::min(254, v + 30), v, v - 20);
        field.setPixelColor(x, y, star);
        if (i % 23 == 0) {  // a few brighter stars with a small cross
            QColor bright(250, 250, 230);
            field.setPixelColor(x, y, bright);
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                field.setPixelColor((x + dx + side) % side, (y + dy + side) % side,
                                    Mix(star, kSpace, 0.3));
        }
    }
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) sheet.Put(7 + 3 * r + k, field, k * kCell, r * kCell);

    // Strategic tiles are halved by taking every other pixel, so they are drawn in 2 x 2
    // blocks: a tinted field with an even dot screen whose period of 3 blocks divides the 21
    // pixels of a halved field, so covered fields join without a seam.
    auto strategic = [&](int index, const QColor& tint, const QColor& dots) {
        QImage layer = sheet.NewLayer();
        layer.fill(tint);
        auto block = [&](int u, int v, const QColor& c) {
            for (int k = 0; k < 4; ++k) SetPixel(layer, 2 * u + k % 2, 2 * v + k / 2, c);
        };
        if (dots.isValid()) {
            for (int v = 1; v < kCell / 2; v += 3)
                for (int u = 1; u < kCell / 2; u += 3) block(u, v, dots);
        }
        Dice d(index);
        for (int i = 0; i < 3; ++i)  // a few faint stars
            block(d.Below(kCell / 2), d.Below(kCell / 2), Mix(tint, QColor(150, 154, 180), 0.35));
        sheet.Put(index, layer);
    };
    for (int index : {0, 1, 2, 6, 5}) strategic(index, kSpace, QColor());
    strategic(4, Mix(kRadarCover, kSpace, 0.82), Mix(kRadarCover, kSpace, 0.25));
    strategic(3, Mix(kStealthCover, kSpace, 0.72), Mix(kStealthCover, kSpace, 0.1));
    return sheet;
}

// --- MR_SIM ------------------------------------------------------------------------------------

// A space station: a square hub on a cross of trusses carrying solar wings in the owner's
// colour, blue and cyan for the player, red and amber for the computer, so the owner reads from
// afar and nothing about it looks like a round WarStar. It fills the field above the flag,
// which goes under the hub at (13, 29). A major station carries two wings a side and a gold
// beacon on its mast; an ordinary one a single wing a side and a light.
void Station(QImage& layer, bool major, bool player) {
    QPainter p;
    BeginPainter(p, layer);
    const QColor wing = player ? QColor(36, 104, 226) : QColor(200, 38, 32);
    const QColor cells = player ? QColor(110, 196, 255) : QColor(255, 150, 100);
    const QColor light = player ? QColor(90, 240, 255) : QColor(255, 214, 70);
    const QColor core = player ? QColor(22, 56, 130) : QColor(120, 20, 16);
    const QColor gold(240, 200, 60);
    const P hub(21, 16);

    auto truss = [&](P a, P b) {
        p.setPen(QPen(kOutline, 4.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(a, b);
        p.setPen(QPen(kMetal, 2.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(a, b);
    };
    // A solar wing: an outlined panel in the owner's colour with its cell lines.
    auto panel = [&](const QRectF& r) {
        p.setPen(QPen(kOutline, 1.4));
        p.setBrush(wing);
        p.drawRect(r);
        p.setPen(QPen(cells, 1.0));
        for (double y = r.top() + 3; y < r.bottom() - 1; y += 3)
            p.drawLine(P(r.left() + 1, y), P(r.right() - 1, y));
        p.drawLine(P(r.center().x(), r.top() + 1), P(r.center().x(), r.bottom() - 1));
    };

    truss(P(2, hub.y()), P(40, hub.y()));  // the wing spar
    truss(P(hub.x(), 2), P(hub.x(), 29));  // mast and docking spine down to the flag
    if (major) {
        panel(QRectF(1, 4.5, 11, 9));
        panel(QRectF(1, 18.5, 11, 9));
        panel(QRectF(30, 4.5, 11, 9));
        panel(QRectF(30, 18.5, 11, 9));
    } else {
        panel(QRectF(1.5, 7.5, 10.5, 17));
        panel(QRectF(30, 7.5, 10.5, 17));
    }
    // the hub: a square of plating with a lit core in the owner's colour
    double h = major ? 8.5 : 7;
    p.setPen(QPen(kOutline, 1.5));
    p.setBrush(kMetalLight);
    p.drawRect(QRectF(hub.x() - h, hub.y() - h, 2 * h, 2 * h));
    p.setBrush(kMetalDark);
    p.drawRect(QRectF(hub.x() - h + 2.5, hub.y() - h + 2.5, 2 * h - 5, 2 * h - 5));
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(core);
    p.drawRect(QRectF(hub.x() - 4, hub.y() - 4, 8, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawRect(QRectF(hub.x() - 2, hub.y() - 2, 4, 4));
    for (P at : {P(hub.x() - h + 1.2, hub.y() - h + 1.2), P(hub.x() + h - 1.2, hub.y() - h + 1.2),
                 P(hub.x() - h + 1.2, hub.y() + h - 1.2), P(hub.x() + h - 1.2, hub.y() + h - 1.2)})
        p.drawEllipse(at, 1.1, 1.1);
    // the mast top: a gold beacon for a major station, a light in the owner's colour else
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(major ? gold : light);
    if (major)
        p.drawPolygon(
            QPolygonF({P(hub.x(), 0), P(hub.x() + 4, 4), P(hub.x(), 7), P(hub.x() - 4, 4)}));
    else
        p.drawEllipse(P(hub.x(), 3), 2.2, 2.2);
    p.end();
}

// Sector lines: a thin dashed line in a cool grey, unlike either radar stipple. It runs on
// column and row 20, which the strategic view's halving keeps, and its dashes repeat every
// 6 pixels, which divides the field.
void GridLine(QImage& layer, bool vertical, bool horizontal) {
    QColor line(92, 100, 118);
    for (int i = 0; i < kCell; ++i) {
        if (i % 6 >= 4) continue;  // dashed
        if (vertical) SetPixel(layer, 20, i, line);
        if (horizontal) SetPixel(layer, i, 20, line);
    }
    if (vertical && horizontal) {
        QPainter p;
        BeginPainter(p, layer);
        p.setPen(QPen(Lighter(line, 0.15), 2.0));
        p.drawEllipse(P(20.5, 20.5), 4.5, 4.5);
        p.end();
    }
}

// A last-seen marker: the class silhouette of the computer's colours, hatched (every other
// pixel), inside red corner brackets; the type's insignia is drawn under it at (15, 32).
void LastSeen(QImage& layer, int type) {
    QImage ghost(kCell, kCell, QImage::Format_ARGB32);
    ghost.fill(Qt::transparent);
    if (type > 0) {
        QPainter p;
        BeginPainter(p, ghost);
        p.translate(21, 16);
        p.scale(IsTwoCellType(type) ? 0.42 : 0.72, IsTwoCellType(type) ? 0.42 : 0.72);
        PaintUnitDesign(p, type, 2, 0);
        p.end();
    }
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            QColor c = ghost.pixelColor(x, y);
            if (c.alpha() >= 128 && (x + y) % 2 == 0) SetPixel(layer, x, y, Lighter(c, 0.15));
        }
    QColor bracket(236, 70, 50);
    for (int i = 0; i < 7; ++i) {
        SetPixel(layer, 1 + i, 1, bracket);
        SetPixel(layer, 1, 1 + i, bracket);
        SetPixel(layer, 40 - i, 1, bracket);
        SetPixel(layer, 40, 1 + i, bracket);
        SetPixel(layer, 1 + i, 40, bracket);
        SetPixel(layer, 1, 40 - i, bracket);
        SetPixel(layer, 40 - i, 40, bracket);
        SetPixel(layer, 40, 40 - i, bracket);
    }
    if (type <= 0) DrawTinyText(layer, 20, 14, "?", bracket);
}

// The tactical radar marks: an even stipple over the whole field and no outline, so covered
// fields join into one lit area over the star field. Plain cover lights every fourth pixel;
// anti-stealth cover lights them brighter and adds a dimmer second screen between them. Both
// periods divide the field.
void RadarMark(QImage& layer, const QColor& dots, const QColor& between = QColor()) {
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            if (x % 2 == 0 && y % 2 == 0)
                SetPixel(layer, x, y, dots);
            else if (between.isValid() && x % 2 == 1 && y % 2 == 1)
                SetPixel(layer, x, y, between);
        }
}

// Types whose marker symbol is frame f (Symbol - 1), for the silhouette.
int TypeOfSymbolFrame(int frame) {
    for (int t = 1; t <= 79; ++t)
        if (GUnitTypes[t].Symbol == frame + 1 && !GUnitTypes[t].Name.empty()) return t;
    return 0;
}

Sheet PaintMapSymbols() {
    InitUnitTypeTable();
    Sheet sheet(kCell, kCell, 21, 1, true);
    for (int i = 0; i < 21; ++i) {
        QImage layer = sheet.NewLayer();
        switch (i) {
            case 0:  // object 37: the player's major station
            case 1:  // 38: the computer's major station
            case 2:  // 39: the player's station
            case 3:  // 40: the computer's station
                Station(layer, i < 2, i % 2 == 0);
                break;
            case 4:
                GridLine(layer, true, false);
                break;
            case 5:
                GridLine(layer, false, true);
                break;
            case 6:
                GridLine(layer, true, true);
                break;
            case 19:
                RadarMark(layer, Mix(kRadarCover, kSpace, 0.3));
                break;
            case 20:
                RadarMark(layer, Mix(kStealthCover, kSpace, 0.15),
                          Mix(kStealthCover, kSpace, 0.65));
                break;
            default:
                LastSeen(layer, TypeOfSymbolFrame(i));
                break;
        }
        sheet.Put(i, layer);
    }
    return sheet;
}

// --- MR_SARA -----------------------------------------------------------------------------------
// Over obstacles in air-spotting range: sparse small sky-blue crosses around the field's middle,
// which stays free, so the obstacle under them shows whole. Frames 1 and 2, for the strategic
// view, lay each cross in 2 x 2 blocks, as that view keeps every other pixel.
Sheet PaintTerrainOverlays() {
    Sheet sheet(kCell, kCell, 3, 1, true);
    for (int i = 0; i < 3; ++i) {
        QImage layer = sheet.NewLayer();
        const int size = i == 0 ? 1 : 2;  // pixels per dot of a cross
        for (int cy : {7, 21, 35})
            for (int cx : {7, 21, 35}) {
                if (cx == 21 && cy == 21) continue;
                int x0 = size == 1 ? cx : cx / 2 * 2, y0 = size == 1 ? cy : cy / 2 * 2;
                for (auto [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                    for (int k = 0; k < size * size; ++k)
                        SetPixel(layer, x0 + dx * size + k % size, y0 + dy * size + k / size,
                                 kAirBlue);
            }
        sheet.Put(i, layer);
    }
    return sheet;
}

// --- MR_BUM ------------------------------------------------------------------------------------
void Burst(QImage& layer, double radius, double heat, int sparks, double smoke, unsigned seed) {
    QPainter p;
    BeginPainter(p, layer);
    Dice dice(seed);
    P c(21, 21);
    if (smoke > 0) {
        for (int i = 0; i < 7; ++i) {
            double t = dice.Unit() * 2 * kPi;
            double d = dice.Unit() * radius * 0.6;
            p.setBrush(Mix(QColor(90, 84, 80), QColor(40, 38, 40), dice.Unit()));
            p.drawEllipse(P(c.x() + std::cos(t) * d, c.y() + std::sin(t) * d), radius * smoke * 0.6,
                          radius * smoke * 0.6);
        }
    }
    if (heat > 0) {
        // ragged fireball: a star-shaped outer flame, then hotter layers
        QPolygonF flame;
        int points = 14;
        for (int i = 0; i < 2 * points; ++i) {
            double t = i * kPi / points + dice.Unit() * 0.2;
            double r = radius * (i % 2 ? 0.65 + 0.15 * dice.Unit() : 1.0);
            flame << P(c.x() + std::cos(t) * r, c.y() + std::sin(t) * r);
        }
        p.setBrush(Mix(QColor(150, 30, 10), QColor(230, 90, 20), heat));
        p.drawPolygon(flame);
        p.setBrush(Mix(QColor(220, 90, 20), QColor(255, 180, 40), heat));
        p.drawEllipse(c, radius * 0.62, radius * 0.62);
        p.setBrush(Mix(QColor(255, 170, 40), QColor(254, 250, 200), heat));
        p.drawEllipse(c, radius * 0.34 * heat + 1, radius * 0.34 * heat + 1);
    }
    p.setPen(QPen(QColor(255, 220, 90), 1.3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < sparks; ++i) {
        double t = dice.Unit() * 2 * kPi;
        double r0 = radius * (0.9 + dice.Unit() * 0.3);
        double r1 = r0 + 2 + dice.Unit() * 4;
        if (r1 > 20) r1 = 20;
        p.drawLine(P(c.x() + std::cos(t) * r0, c.y() + std::sin(t) * r0),
                   P(c.x() + std::cos(t) * r1, c.y() + std::sin(t) * r1));
    }
    p.end();
}

void Debris(QImage& layer, double spread, unsigned seed) {
    QPainter p;
    BeginPainter(p, layer);
    Dice dice(seed);
    p.setPen(QPen(kOutline, 0.8));
    for (int i = 0; i < 8; ++i) {
        double t = dice.Unit() * 2 * kPi;
        double d = spread * (0.6 + dice.Unit() * 0.4);
        P at(21 + std::cos(t) * d, 21 + std::sin(t) * d);
        p.setBrush(i % 2 ? kMetal : kMetalDark);
        p.drawRect(QRectF(at.x() - 1.5, at.y() - 1.5, 3, 2.5));
    }
    p.end();
}

void ShockRing(QImage& layer, double radius) {
    QPainter p;
    BeginPainter(p, layer);
    p.setPen(QPen(QColor(255, 200, 120), 2.0));
    p.drawEllipse(P(21, 21), radius, radius);
    p.end();
}

Sheet PaintExplosions() {
    Sheet sheet(kCell, kCell, 5, 3, true);
    auto put = [&](int i, auto&& paint) {
        QImage layer = sheet.NewLayer();
        paint(layer);
        sheet.Put(i, layer);
    };
    // 0..4: a hit, small and quick
    put(0, [](QImage& l) { Burst(l, 4, 1.0, 4, 0, 1); });
    put(1, [](QImage& l) { Burst(l, 7, 1.0, 6, 0, 2); });
    put(2, [](QImage& l) { Burst(l, 10, 0.8, 8, 0, 3); });
    put(3, [](QImage& l) { Burst(l, 8, 0.4, 5, 0.5, 4); });
    put(4, [](QImage& l) { Burst(l, 7, 0.0, 2, 0.6, 5); });
    // 5..9: a destruction, filling the field
    put(5, [](QImage& l) { Burst(l, 9, 1.0, 8, 0, 6); });
    put(6, [](QImage& l) { Burst(l, 15, 1.0, 12, 0, 7); });
    put(7, [](QImage& l) {
        Burst(l, 19, 0.8, 14, 0.3, 8);
        Debris(l, 18, 8);
    });
    put(8, [](QImage& l) {
        Burst(l, 15, 0.4, 8, 0.6, 9);
        ShockRing(l, 19);
        Debris(l, 19, 9);
    });
    put(9, [](QImage& l) {
        Burst(l, 14, 0.0, 4, 0.7, 10);
        Debris(l, 16, 10);
    });
    // 10..14: drifting smoke, fading
    for (int i = 10; i < 15; ++i) {
        double r = 12 - (i - 10) * 2;
        put(i, [r, i](QImage& l) { Burst(l, r, 0.0, 0, 0.6, static_cast<unsigned>(i)); });
    }
    return sheet;
}

}  // namespace

void WriteSymbolSheets(const std::filesystem::path& bmp) {
    PaintBackground().Save(bmp / "ssMR_POZ.BMP");
    PaintMapSymbols().Save(bmp / "MR_SIM.BMP");
    PaintTerrainOverlays().Save(bmp / "MR_SARA.BMP");
    PaintExplosions().Save(bmp / "MR_BUM.BMP");
}

}  // namespace gamedata::pictures

// Unit sprites of both sides (ssMR_OBJ, ssMR_OBJ2, ssMR_OBJ3 and their "pc" twins: 55 rows of 8
// headings) and the corner overlays of diagonal two-cell ships (MR_COSAK).
//
// Every design is drawn once in local coordinates, bow towards +x and the centre at the origin,
// and turned by 45 degrees per heading (east, south-east, ..., north-east). The player's units
// wear blue hulls with cyan lights, the computer's red hulls with amber lights; metal parts are
// grey on both, so one silhouette per class reads the same on either side.
//
// A two-cell ship is drawn across a 2 x 2 block of cells and cut into its two cells: the bow
// cell is its sprite row, the stern cell the next row. Standing diagonally it also pokes into the
// two other cells of the block; those corners are the overlay pictures, one grey armour belt per
// picture set, which every ship of the set carries across its middle.
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "data/graphics.h"
#include "data/unit_types.h"
#include "gamedata/pictures.h"

namespace gamedata::pictures {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kRows = 55;
constexpr int kHeadings = 8;
constexpr int kDx[kHeadings] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[kHeadings] = {0, 1, 1, 1, 0, -1, -1, -1};

struct Palette {
    QColor hull, light, dark, glow;
    QColor metal, metalDark, metalLight;  // grey parts, tinted towards the side's colour
};

const QColor kOutline(14, 14, 22);
const QColor kMetal(150, 156, 168);
const QColor kMetalDark(84, 88, 100);
const QColor kMetalLight(204, 210, 222);
const QColor kGold(230, 186, 52);
const QColor kCanopy(30, 36, 52);
// The belt is the same on both sides (the corner overlays are), so it is a dark neutral steel
// that sits under the side's colours instead of outshining them.
const QColor kBeltSteel(96, 102, 114);
const QColor kBeltLight(146, 152, 164);
const QColor kBeltDark(58, 62, 72);

Palette SidePalette(int side) {
    Palette p =
        side == 1
            ? Palette{{58, 122, 214}, {150, 202, 255}, {22, 52, 116}, {80, 240, 255}, {}, {}, {}}
            : Palette{{204, 50, 42}, {255, 156, 124}, {112, 22, 16}, {255, 206, 52}, {}, {}, {}};
    p.metal = Mix(kMetal, p.hull, 0.3);
    p.metalDark = Mix(kMetalDark, p.dark, 0.3);
    p.metalLight = Mix(kMetalLight, p.light, 0.3);
    return p;
}

using P = QPointF;

// Small drawing kit in the design's local coordinates.
class Art {
  public:
    Art(QPainter& painter, const Palette& palette) : p(painter), c(palette) {}

    void Poly(std::initializer_list<P> points, const QColor& fill, double outline = 1.3) {
        QPolygonF poly(points);
        Style(fill, outline);
        p.drawPolygon(poly);
    }
    // A polygon mirrored about the ship's axis: give the upper half (y <= 0) from bow to stern.
    void Sym(std::initializer_list<P> half, const QColor& fill, double outline = 1.3) {
        QPolygonF poly;
        for (const P& q : half) poly << q;
        std::vector<P> back(half.begin(), half.end());
        for (auto it = back.rbegin(); it != back.rend(); ++it)
            if (it->y() != 0) poly << P(it->x(), -it->y());
        Style(fill, outline);
        p.drawPolygon(poly);
    }
    void Ellipse(P centre, double rx, double ry, const QColor& fill, double outline = 1.3) {
        Style(fill, outline);
        p.drawEllipse(centre, rx, ry);
    }
    void Box(double x, double y, double w, double h, const QColor& fill, double outline = 1.3) {
        Style(fill, outline);
        p.drawRect(QRectF(x, y, w, h));
    }
    void Line(P a, P b, const QColor& color, double width = 1.2) {
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawLine(a, b);
    }
    // A gun turret with `barrels` barrels pointing forward.
    void Turret(P at, double r, double barrel, int barrels = 1) {
        double spread = barrels == 1 ? 0 : r * 0.45;
        for (int i = 0; i < barrels; ++i) {
            double y = barrels == 1 ? 0 : -spread + 2 * spread * i / (barrels - 1);
            Line(P(at.x(), at.y() + y), P(at.x() + r + barrel, at.y() + y), kOutline, 2.6);
            Line(P(at.x(), at.y() + y), P(at.x() + r + barrel - 0.6, at.y() + y), c.metalLight,
                 1.1);
        }
        Ellipse(at, r, r, c.metal, 1.2);
        Ellipse(P(at.x() - r * 0.25, at.y()), r * 0.45, r * 0.45, c.metalDark, 0);
    }
    // Engine glows at the stern, pointing backwards from x.
    void Engines(double x, std::initializer_list<double> ys, double len = 3.5, double h = 3) {
        for (double y : ys) {
            Box(x - len, y - h / 2, len, h, c.glow, 1.0);
        }
    }
    void Canopy(P at, double rx, double ry) { Ellipse(at, rx, ry, kCanopy, 0.8); }
    void Glow(P at, double r) { Ellipse(at, r, r, c.glow, 0.8); }

    QPainter& p;
    const Palette& c;

  private:
    void Style(const QColor& fill, double outline) {
        if (outline > 0)
            p.setPen(QPen(kOutline, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            p.setPen(Qt::NoPen);
        p.setBrush(fill);
    }
};

// ---------------------------------------------------------------------------------------------
// The armour belt across the middle of two-cell ships: (half length along the axis, half width).
struct Belt {
    double halfLength;
    double halfWidth;
};

Belt BeltOfSet(int set) {
    switch (set) {
        case 0:
            return {15, 11};  // motherships
        case 2:
            return {13, 10};  // cruisers
        case 3:
            return {15, 13};  // battleships
        default:
            return {10, 8};
    }
}

void PaintBelt(QPainter& p, int set) {
    Palette none{};
    Art a(p, none);
    Belt b = BeltOfSet(set);
    double l = b.halfLength;
    double w = b.halfWidth;
    a.Sym({P(l, -w + 3), P(l - 3, -w), P(-l + 3, -w), P(-l, -w + 3), P(-l, 0)}, kBeltSteel, 1.4);
    // Plate seams and a light edge make it read as armour, not as part of the hull colour.
    for (double s : {-1.0, 1.0}) {
        a.Line(P(-l + 3, s * (w - 2.2)), P(l - 3, s * (w - 2.2)), kBeltLight, 1.2);
        for (double x = -l + 5; x < l - 3; x += 6)
            a.Line(P(x, s * (w - 1)), P(x, s * (w * 0.45)), kBeltDark, 1.0);
    }
}

// ---------------------------------------------------------------------------------------------
// Designs. Each draws one unit in local coordinates, bow towards +x.

void Transporter(Art& a, int type) {
    const Palette& c = a.c;
    if (type == 2) {  // light: a short hull with two cargo pods
        a.Engines(-12, {-3.5, 3.5});
        a.Sym({P(14, 0), P(10, -5), P(-12, -6), P(-12, 0)}, c.hull);
        a.Box(-10, -8.5, 8, 6, c.metal);
        a.Box(-10, 2.5, 8, 6, c.metal);
        a.Canopy(P(8, 0), 3, 2.5);
        return;
    }
    a.Engines(-15, {-4, 4});
    a.Sym({P(17, 0), P(13, -7), P(-15, -8), P(-15, 0)}, c.hull);
    if (type == 8) {  // the treasure transporter: a gold vault with a jewel on top
        a.Box(-12, -7, 18, 14, kGold);
        a.Poly({P(-3, -4.5), P(1.5, 0), P(-3, 4.5), P(-7.5, 0)}, c.glow, 1.0);
        a.Line(P(-12, -7), P(6, 7), Darker(kGold, 0.3), 1.0);
        a.Line(P(-12, 7), P(6, -7), Darker(kGold, 0.3), 1.0);
    } else {  // three containers
        for (int i = 0; i < 3; ++i) {
            a.Box(-13 + 7 * i, -10, 6, 20, i == 1 ? c.light : c.metal);
            a.Line(P(-13 + 7 * i, 0), P(-7 + 7 * i, 0), c.metalDark, 1.0);
        }
    }
    a.Canopy(P(11.5, 0), 3, 3);
}

void Stealth(Art& a, int type) {
    const Palette& c = a.c;
    QColor body = Mix(Darker(c.hull, 0.55), kCanopy, 0.3);
    if (type == 10) {
        a.Sym({P(15, 0), P(-10, -12), P(-5, -4), P(-7, 0)}, body);
        a.Line(P(14, 0), P(-9, -11), c.light, 1.3);
        a.Line(P(14, 0), P(-9, 11), c.light, 1.3);
        a.Engines(-6, {0}, 2.5, 3);
        a.Canopy(P(5, 0), 3, 1.6);
        return;
    }
    double s = type == 16 ? 1.15 : 1.0;
    a.Sym({P(17 * s, 0), P(-12 * s, -15 * s), P(-6 * s, -6 * s), P(-8 * s, 0)}, body);
    a.Line(P(16 * s, 0), P(-11 * s, -14 * s), c.light, 1.4);
    a.Line(P(16 * s, 0), P(-11 * s, 14 * s), c.light, 1.4);
    a.Line(P(11 * s, 0), P(-6 * s, 0), Darker(c.hull, 0.2), 1.4);  // spine
    a.Engines(-7 * s, {-2.5, 2.5}, 2.5, 2.5);
    if (type == 16) {  // star stealth: an inner chevron and a star
        a.Sym({P(6, 0), P(-6, -7), P(-3, 0)}, c.hull, 0.8);
        a.Glow(P(0, 0), 1.8);
    } else {
        a.Canopy(P(6, 0), 3.5, 1.8);
    }
}

void Explorer(Art& a, int type) {
    const Palette& c = a.c;
    a.Engines(-13, {0}, 3, 3);
    a.Line(P(8, 0), P(18, 0), c.metalLight, 1.2);  // sensor probe
    a.Sym({P(12, 0), P(6, -4), P(-13, -4), P(-13, 0)}, c.hull);
    a.Line(P(-8, -9), P(-8, 9), c.metalDark, 1.6);  // boom
    a.Ellipse(P(-8, -9), 2, 2, c.light, 1.0);
    a.Ellipse(P(-8, 9), 2, 2, c.light, 1.0);
    auto dish = [&](P at, double r) {
        a.Ellipse(at, r, r, c.metalLight, 1.3);
        a.Ellipse(at, r * 0.55, r * 0.55, c.hull, 0.9);
        a.Glow(at, 1.3);
    };
    if (type == 23) {
        dish(P(4, 0), 5);
        dish(P(-5, 0), 5);
    } else {
        dish(P(0, 0), 6.5);
    }
}

void Gunboat(Art& a, int type) {
    const Palette& c = a.c;
    double s = type == 25 ? 0.9 : 1.0;
    a.Engines(-11 * s, {0}, 3, 3.5);
    if (type != 25) {
        a.Ellipse(P(-4, -8), 5, 2.6, c.metal, 1.1);  // side pods
        a.Ellipse(P(-4, 8), 5, 2.6, c.metal, 1.1);
    }
    a.Sym({P(14 * s, 0), P(2 * s, -6 * s), P(-11 * s, -5 * s), P(-11 * s, 0)}, c.hull);
    a.Turret(P(2, 0), 3.5, 9, type == 28 ? 2 : 1);
    a.Canopy(P(-5, 0), 2.5, 2);
}

void Frigate(Art& a, int type) {
    const Palette& c = a.c;
    a.Engines(-15, {-3, 3});
    if (type == 33) {  // outriggers
        a.Line(P(-6, -10), P(-6, 10), c.metalDark, 2);
        a.Ellipse(P(-5, -10), 6, 2, c.metal, 1.1);
        a.Ellipse(P(-5, 10), 6, 2, c.metal, 1.1);
    }
    a.Poly({P(-12, -6), P(-16, -11), P(-8, -6)}, c.dark, 1.1);  // fins
    a.Poly({P(-12, 6), P(-16, 11), P(-8, 6)}, c.dark, 1.1);
    a.Sym({P(18, 0), P(10, -5), P(-15, -6), P(-15, 0)}, c.hull);
    a.Line(P(14, 0), P(-12, 0), c.light, 1.0);
    if (type == 30) {
        a.Turret(P(5, 0), 3.5, 6);
    } else {
        a.Turret(P(8, 0), 3.2, 5);
        a.Turret(P(-6, 0), 3.2, 5);
    }
    a.Box(-1, -2.5, 4, 5, c.dark, 1.0);  // bridge
}

void Destroyer(Art& a, int type) {
    const Palette& c = a.c;
    double w = type == 40 ? 7.5 : (type >= 44 ? 9.5 : 8.5);
    a.Engines(-17, {-w * 0.5, w * 0.5});
    if (type >= 44) {  // wings
        a.Poly({P(-7, -w + 1), P(-13, -w - 4), P(-16, -w - 4), P(-15, -w + 1)}, c.dark, 1.1);
        a.Poly({P(-7, w - 1), P(-13, w + 4), P(-16, w + 4), P(-15, w - 1)}, c.dark, 1.1);
    }
    // A dagger: a long wedge from a sharp bow to a broad stern, unlike the slim frigates.
    a.Sym({P(19, 0), P(-8, -w), P(-17, -w + 1), P(-17, 0)}, c.hull);
    a.Sym({P(13, 0), P(-6, -w * 0.5), P(-15, -w * 0.5), P(-15, 0)}, c.dark, 0);  // deck
    a.Turret(P(6, 0), 3.3, 6, type == 40 ? 1 : 2);
    a.Box(-4, -3.5, 6, 7, c.light, 1.0);  // bridge
    a.Canopy(P(0, 0), 1.8, 2.5);
    a.Turret(P(-11, 0), 3.2, 4);
    if (type == 42 || type == 46) a.Glow(P(-6.5, 0), 1.5);  // long-range sensor / star
}

void WarStar(Art& a, int type) {
    const Palette& c = a.c;
    double r = 18;
    if (type == 38) a.Ellipse(P(0, 0), r + 1.5, r + 1.5, c.glow, 0);  // galactic halo
    a.Ellipse(P(0, 0), r, r, c.hull, 1.5);
    a.Ellipse(P(0, 0), r - 5, r - 5, kCanopy, 1.2);
    // ring segments and spokes
    for (int i = 0; i < 8; ++i) {
        double t = i * kPi / 4;
        P out(std::cos(t) * (r - 0.5), std::sin(t) * (r - 0.5));
        P in(std::cos(t) * (r - 5), std::sin(t) * (r - 5));
        a.Line(out, in, c.dark, 1.3);
    }
    for (int i = 0; i < 4; ++i) {
        double t = i * kPi / 2 + kPi / 4;
        a.Line(P(std::cos(t) * (r - 5), std::sin(t) * (r - 5)), P(std::cos(t) * 7, std::sin(t) * 7),
               c.metal, 2.2);
    }
    a.Ellipse(P(0, 0), 8, 8, c.metalDark, 1.2);  // hub (the flag is drawn over it)
    int guns = type == 37 ? 8 : 4;
    for (int i = 0; i < guns; ++i) {
        double t = i * 2 * kPi / guns;
        P at(std::cos(t) * (r - 2.5), std::sin(t) * (r - 2.5));
        a.Ellipse(at, 2.2, 2.2, c.metalLight, 1.0);
    }
    if (type == 36) {  // anti-stealth emitters
        for (int i = 0; i < 3; ++i) {
            double t = i * 2 * kPi / 3 - kPi / 2;
            a.Glow(P(std::cos(t) * (r + 0.5), std::sin(t) * (r + 0.5)), 2.4);
        }
    }
    if (type == 38) a.Ellipse(P(0, 0), r - 9, r - 9, Qt::transparent, 1.0);
}

void Auxiliary(Art& a, int type) {
    const Palette& c = a.c;
    bool big = type == 96;
    double w = big ? 10 : 8.5;
    a.Engines(-16, {-3.5, 3.5});
    a.Sym({P(17, 0), P(11, -w + 2), P(-16, -w), P(-16, 0)}, c.hull);
    int tanks = big ? 3 : 2;
    for (int i = 0; i < tanks; ++i) {
        double x = -11 + i * (big ? 8 : 9);
        a.Ellipse(P(x, 0), 4, w - 1.5, c.metal, 1.2);
        a.Line(P(x, -w + 2.5), P(x, w - 2.5), c.metalLight, 1.0);
    }
    // a green repair cross: the sign of ships that refuel and mend their neighbours
    QColor green(60, 200, 90);
    double x = big ? 11.5 : 9;
    a.Box(x - 1.5, -4.5, 3, 9, green, 0.9);
    a.Box(x - 4.5, -1.5, 9, 3, green, 0.9);
}

void Fighter(Art& a, int type) {
    const Palette& c = a.c;
    if (type == 86 || type == 87) {  // bombers: broad straight wings and engine pods
        double span = type == 87 ? 17 : 15;
        a.Sym({P(3, -2), P(-3, -span), P(-8, -span), P(-7, -2), P(-7, 0)}, c.hull);
        a.Poly({P(-12, 0), P(-16, -6), P(-17, -6), P(-15, 0), P(-17, 6), P(-16, 6)}, c.dark, 1.1);
        a.Ellipse(P(2, 0), 13, 3.5, c.hull, 1.3);
        int pods = type == 87 ? 2 : 1;
        for (int i = 1; i <= pods; ++i) {
            double y = span * (pods == 1 ? 0.55 : 0.35 * i);
            a.Ellipse(P(-2, -y), 4, 1.8, c.metal, 1.0);
            a.Ellipse(P(-2, y), 4, 1.8, c.metal, 1.0);
        }
        a.Canopy(P(10, 0), 2.5, 1.8);
        return;
    }
    if (type == 88) {  // star bomber: a flying wing
        a.Sym({P(14, 0), P(-6, -17), P(-10, -17), P(-8, -6), P(-12, 0)}, c.hull);
        a.Line(P(12, 0), P(-8, -15), c.light, 1.2);
        a.Line(P(12, 0), P(-8, 15), c.light, 1.2);
        a.Engines(-8, {-4, 4}, 2.5, 2.5);
        a.Canopy(P(5, 0), 3, 2);
        a.Glow(P(-3, 0), 1.6);
        return;
    }
    if (type == 80 || type == 81) {  // fighters: delta wings
        a.Sym({P(4, -2), P(-8, -12), P(-10, -12), P(-8, -2), P(-8, 0)}, c.hull);
        if (type == 81) {
            a.Sym({P(10, -1.5), P(5, -6), P(4, -6), P(5, -1.5), P(5, 0)}, c.dark, 1.0);
        }
        a.Ellipse(P(1, 0), 12, 2.8, c.light, 1.2);
        a.Engines(-10, {0}, 2.5, 2.4);
        a.Canopy(P(6, 0), 2.5, 1.5);
        return;
    }
    // interceptors: long nose, thin swept wings
    a.Sym({P(0, -2), P(-9, -11), P(-11, -11), P(-7, -2), P(-7, 0)}, c.hull);
    a.Sym({P(-9, -1), P(-13, -5), P(-14, -5), P(-13, -1), P(-13, 0)}, c.dark, 1.0);
    a.Ellipse(P(1, 0), 14, 2.4, c.light, 1.2);
    a.Engines(-12, {0}, 2.5, 2.2);
    a.Canopy(P(7, 0), 2.5, 1.4);
    if (type == 82) a.Glow(P(14, 0), 1.5);  // anti-stealth nose sensor
    if (type == 84) a.Glow(P(-4, 0), 1.3);
}

// Ground guns: the base keeps still, the turret turns with the heading (`turn` in degrees).
void Artillery(QPainter& p, const Palette& c, int type, double turn) {
    Art a(p, c);
    QColor earth(120, 104, 80);
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        double t = kPi / 8 + i * kPi / 4;
        octagon << P(std::cos(t) * 15, std::sin(t) * 15);
    }
    p.setPen(QPen(kOutline, 1.4));
    p.setBrush(earth);
    p.drawPolygon(octagon);
    a.Ellipse(P(0, 0), 11, 11, Darker(earth, 0.25), 1.0);
    p.save();
    p.rotate(turn);
    double r = type == 106 ? 8.5 : 6.5;
    int barrels = type == 104 ? 2 : (type == 106 ? 3 : 1);
    double len = type == 105 ? 14 : (type == 103 ? 11 : 9);
    double spread = barrels == 1 ? 0 : 3;
    for (int i = 0; i < barrels; ++i) {
        double y = barrels == 1 ? 0 : -spread + 2 * spread * i / (barrels - 1);
        double w = type == 105 ? 3.6 : 3;
        a.Line(P(0, y), P(r + len, y), kOutline, w + 1.4);
        a.Line(P(0, y), P(r + len - 0.7, y), c.metalLight, w - 0.6);
    }
    a.Ellipse(P(0, 0), r, r, c.hull, 1.4);
    a.Ellipse(P(-r * 0.3, 0), r * 0.4, r * 0.4, c.dark, 0);
    a.Glow(P(r * 0.35, 0), 1.3);
    p.restore();
}

void RadarStation(Art& a, int type) {
    const Palette& c = a.c;
    a.Box(-13, -13, 26, 26, c.dark, 1.4);
    a.Box(-10, -10, 20, 20, c.hull, 1.0);
    if (type == 109) {  // long range: lattice mast and two dishes
        for (double d : {-6.0, 6.0}) a.Line(P(d, -12), P(-d, 12), c.metalLight, 1.2);
        a.Ellipse(P(-5, -4), 6, 6, c.metalLight, 1.3);
        a.Ellipse(P(-5, -4), 3, 3, c.hull, 0.8);
        a.Ellipse(P(6, 6), 4.5, 4.5, c.metalLight, 1.2);
        a.Glow(P(6, 6), 1.5);
        return;
    }
    a.Ellipse(P(0, 0), 9, 9, c.metalLight, 1.4);
    a.Ellipse(P(0, 0), 5, 5, c.metal, 1.0);
    a.Line(P(0, 0), P(7, -7), c.metalDark, 1.6);
    if (type == 108) {  // anti-stealth emitters in the corners
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) a.Glow(P(sx * 11, sy * 11), 2.2);
    }
    a.Glow(P(0, 0), 1.8);
}

void Probe(Art& a) {
    const Palette& c = a.c;
    a.Line(P(-10, 0), P(10, 0), c.metalDark, 1.4);
    a.Line(P(0, -10), P(0, 10), c.metalDark, 1.4);
    a.Ellipse(P(0, 0), 6, 6, c.metal, 1.3);
    a.Glow(P(0, 0), 2);
}

// Two-cell ships; length about 76, the belt of their set across the middle.
void Cruiser(Art& a, int type) {
    const Palette& c = a.c;
    double w = 8;
    a.Engines(-36, {-4, 4}, 3.5, 3.5);
    if (type == 56) {  // star cruiser: swept aft wings
        a.Poly({P(-18, -w), P(-30, -w - 8), P(-35, -w - 8), P(-32, -w)}, c.dark, 1.1);
        a.Poly({P(-18, w), P(-30, w + 8), P(-35, w + 8), P(-32, w)}, c.dark, 1.1);
    }
    a.Sym({P(38, 0), P(24, -w + 1), P(14, -w), P(-30, -w), P(-36, -w + 2), P(-36, 0)}, c.hull);
    a.Sym({P(30, 0), P(20, -3), P(-32, -3), P(-32, 0)}, c.dark, 0);
    PaintBelt(a.p, 2);
    a.Turret(P(26, 0), 3.6, 6, type >= 53 ? 2 : 1);
    a.Turret(P(17, 0), 3.4, 5);
    a.Box(5, -4, 7, 8, c.light, 1.1);  // bridge, clear of the belt's corners
    a.Canopy(P(10, 0), 1.6, 2.6);
    a.Turret(P(-20, 0), 3.4, 5, type >= 53 ? 2 : 1);
    if (type >= 54) a.Turret(P(-28, 0), 3, 4);
    if (type == 52) a.Glow(P(-10, 0), 2.2);  // anti-stealth dome
    if (type == 58) a.Line(P(34, 0), P(-34, 0), c.glow, 1.0);
}

void Battleship(Art& a, int type) {
    const Palette& c = a.c;
    double w = 11;
    a.Engines(-38, {-6, 0, 6}, 3.5, 3.5);
    if (type >= 66) {
        a.Poly({P(-20, -w), P(-32, -w - 6), P(-37, -w - 6), P(-35, -w)}, c.dark, 1.1);
        a.Poly({P(-20, w), P(-32, w + 6), P(-37, w + 6), P(-35, w)}, c.dark, 1.1);
    }
    a.Sym({P(40, 0), P(30, -w + 3), P(17, -w), P(-32, -w), P(-38, -w + 3), P(-38, 0)}, c.hull);
    a.Sym({P(32, 0), P(24, -4), P(-34, -4), P(-34, 0)}, c.dark, 0);
    PaintBelt(a.p, 3);
    a.Turret(P(30, 0), 4, 6, 2);
    a.Turret(P(20, 0), 4, 5, 2);
    a.Box(6, -5, 8, 10, c.light, 1.1);
    a.Canopy(P(12, 0), 2, 3);
    a.Turret(P(-19, 0), 4, 5, type == 63 ? 2 : 3);
    a.Turret(P(-29, 0), 3.6, 4, 2);
    if (type == 64 || type == 68) {  // secondary guns on the flanks
        a.Turret(P(24, -7.5), 2.2, 3);
        a.Turret(P(24, 7.5), 2.2, 3);
    }
    if (type == 68) a.Line(P(36, 0), P(-36, 0), c.glow, 1.0);
}

void Mothership(Art& a, int type) {
    const Palette& c = a.c;
    double w = 14;
    // Two broad hangar decks joined by a narrower waist under the belt.
    a.Engines(-38, {-9, -3, 3, 9}, 3.5, 3.5);
    a.Sym({P(39, 0), P(34, -10), P(24, -w), P(14, -w), P(12, -9), P(-12, -9), P(-14, -w),
           P(-34, -w), P(-38, -w + 3), P(-38, 0)},
          c.hull);
    QColor deck = Mix(kMetalDark, c.dark, 0.45);
    QColor stripe(238, 226, 120);
    a.Box(-34, -7, 68, 14, deck, 1.0);
    for (double x = -32; x < 32; x += 8) a.Line(P(x, 0), P(x + 4, 0), stripe, 1.2);
    PaintBelt(a.p, 0);
    a.Line(P(-14, 0), P(14, 0), stripe, 1.2);
    a.Box(15, -w + 1, 14, 5, c.light, 1.1);  // island
    a.Canopy(P(26, -w + 3.5), 2.5, 1.5);
    if (type == 72) a.Glow(P(-26, -w + 3.5), 2.5);  // anti-stealth
    if (type >= 76) {
        a.Turret(P(30, 10), 2.8, 3);
        a.Turret(P(-24, -w + 3.5), 2.8, 3);
    }
    if (type == 74 || type == 78) a.Turret(P(-24, w - 3.5), 2.8, 3);
    // parked fighters
    for (double x : {-27.0, 22.0}) a.Poly({P(x + 4, 0), P(x - 2, -4), P(x - 2, 4)}, c.light, 0.9);
}

// ---------------------------------------------------------------------------------------------

using Design = std::function<void(QPainter&, const Palette&, int heading)>;

Design DesignOfType(int type) {
    auto turned = [](void (*draw)(Art&, int), int t) -> Design {
        return [draw, t](QPainter& p, const Palette& c, int h) {
            p.rotate(45.0 * h);
            Art a(p, c);
            draw(a, t);
        };
    };
    if (IsTransporterType(type)) return turned(Transporter, type);
    if (IsStealthType(type)) return turned(Stealth, type);
    if (IsExplorerType(type)) return turned(Explorer, type);
    if (type >= 25 && type <= 29) return turned(Gunboat, type);
    if (type >= 30 && type <= 34) return turned(Frigate, type);
    if (type >= 40 && type <= 49) return turned(Destroyer, type);
    if (type >= 50 && type <= 59) return turned(Cruiser, type);
    if (type >= 60 && type <= 69) return turned(Battleship, type);
    if (type >= 70 && type <= 79) return turned(Mothership, type);
    if (IsAirType(type)) return turned(Fighter, type);
    if (IsAuxiliaryType(type)) return turned(Auxiliary, type);
    if (IsArtilleryType(type))
        return [type](QPainter& p, const Palette& c, int h) { Artillery(p, c, type, 45.0 * h); };
    // WarStars and radar stations do not turn.
    if (IsZazUzoreType(type))
        return [type](QPainter& p, const Palette& c, int) {
            Art a(p, c);
            WarStar(a, type);
        };
    if (IsRadarStationType(type))
        return [type](QPainter& p, const Palette& c, int) {
            Art a(p, c);
            RadarStation(a, type);
        };
    return [](QPainter& p, const Palette& c, int) {
        Art a(p, c);
        Probe(a);
    };
}

void PaintSingle(Sheet& sheet, int row, int column, int heading, const Design& design,
                 const Palette& palette) {
    QImage layer = sheet.NewLayer();
    QPainter p;
    BeginPainter(p, layer);
    p.translate(kCell / 2.0, kCell / 2.0);
    design(p, palette, heading);
    p.end();
    sheet.Put(row * kHeadings + column, layer);
}

// Block position of the bow cell and the stern cell for a heading.
struct TwoCells {
    int bowX, bowY, sternX, sternY;
};

TwoCells CellsOfHeading(int h) {
    TwoCells t;
    t.bowX = kDx[h] > 0 ? 1 : 0;
    t.bowY = kDy[h] > 0 ? 1 : 0;
    t.sternX = t.bowX - kDx[h];
    t.sternY = t.bowY - kDy[h];
    return t;
}

void PaintDouble(Sheet& sheet, int row, int heading, const Design& design, const Palette& palette) {
    QImage layer = sheet.NewLayer(2 * kCell, 2 * kCell);
    TwoCells t = CellsOfHeading(heading);
    QPainter p;
    BeginPainter(p, layer);
    p.translate((t.bowX + t.sternX + 1) * kCell / 2.0, (t.bowY + t.sternY + 1) * kCell / 2.0);
    design(p, palette, heading);
    p.end();
    sheet.Put(row * kHeadings + heading, layer, t.bowX * kCell, t.bowY * kCell);
    sheet.Put((row + 1) * kHeadings + heading, layer, t.sternX * kCell, t.sternY * kCell);
}

// All 55 rows of one side. Each row is painted by the first type (lowest code) that uses it;
// ZazUzore and radars fill their fixed columns, and the free columns of their rows show the
// row's other pictures (ZazUzore) or the guns standing still (radar row), never a blank.
Sheet PaintUnitRows(int side) {
    Sheet sheet(kCell, kCell, kHeadings, kRows, true);
    Palette palette = SidePalette(side);
    std::vector<bool> done(kRows, false);
    for (int type = 0; type <= kLastTypeCode; ++type) {
        const TUnitTypeRec& rec = GUnitTypes[type];
        if (rec.Name.empty()) continue;
        int row = rec.SpriteRow;
        if (row >= kRows) continue;
        Design design = DesignOfType(type);
        if (IsZazUzoreType(type) || IsRadarStationType(type)) {
            int column = GetSharedSpriteColumn(type);
            PaintSingle(sheet, row, column, 0, design, palette);
            if (IsZazUzoreType(type)) PaintSingle(sheet, row, column + 4, 0, design, palette);
            continue;
        }
        if (done[row]) continue;
        done[row] = true;
        for (int h = 0; h < kHeadings; ++h) {
            if (IsTwoCellType(type))
                PaintDouble(sheet, row, h, design, palette);
            else
                PaintSingle(sheet, row, h, h, design, palette);
        }
        if (IsTwoCellType(type) && row + 1 < kRows) done[row + 1] = true;
    }
    // The radar row's free columns show the guns that share the fixed-column scheme.
    int radarRow = GUnitTypes[107].SpriteRow;
    for (int type = 100; type <= 106; ++type) {
        if (GUnitTypes[type].Name.empty()) continue;
        int column = GetSharedSpriteColumn(type);
        if (column < 5) PaintSingle(sheet, radarRow, column, 0, DesignOfType(type), palette);
    }
    // A row no type uses gets a plain probe, so no frame is left blank.
    for (int row = 0; row < kRows; ++row) {
        bool used = done[row] || row == radarRow || row == GUnitTypes[35].SpriteRow;
        if (used) continue;
        for (int h = 0; h < kHeadings; ++h)
            PaintSingle(sheet, row, h, h, DesignOfType(-1), palette);
    }
    return sheet;
}

void SaveRows(const Sheet& all, int firstRow, int rowCount, const std::filesystem::path& file) {
    Sheet part(kCell, kCell, kHeadings, rowCount, true);
    int pitch = kCell + 1;
    QImage& out = part.Image();
    const QImage& in = all.Image();
    for (int y = 0; y < out.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(in.constScanLine(firstRow * pitch + y)),
                    out.width(), reinterpret_cast<QRgb*>(out.scanLine(y)));
    part.Save(file);
}

// MR_COSAK: 4 picture sets of 4 corner shapes (1 top-left, 2 top-right, 3 bottom-right,
// 4 bottom-left of the field they are drawn in). A shape-k piece is the part of the belt that a
// diagonal ship lays into the neighbouring field whose corner k touches the ship's centre.
Sheet PaintCornerOverlays() {
    Sheet sheet(kCell, kCell, 4, 4, true);
    for (int set = 0; set < 4; ++set) {
        // Heading 1 (south-east) lays its belt into the bottom-left cell (its top-right corner,
        // shape 2) and the top-right cell (its bottom-left corner, shape 4); heading 3
        // (south-west) into the top-left cell (shape 3) and the bottom-right cell (shape 1).
        for (int heading : {1, 3}) {
            QImage layer = sheet.NewLayer(2 * kCell, 2 * kCell);
            QPainter p;
            BeginPainter(p, layer);
            p.translate(kCell, kCell);
            p.rotate(45.0 * heading);
            PaintBelt(p, set);
            p.end();
            if (heading == 1) {
                sheet.Put(set * 4 + 1, layer, 0, kCell);  // shape 2
                sheet.Put(set * 4 + 3, layer, kCell, 0);  // shape 4
            } else {
                sheet.Put(set * 4 + 2, layer, 0, 0);          // shape 3
                sheet.Put(set * 4 + 0, layer, kCell, kCell);  // shape 1
            }
        }
    }
    return sheet;
}

}  // namespace

void PaintUnitDesign(QPainter& painter, int type, int side, int heading) {
    painter.save();
    DesignOfType(type)(painter, SidePalette(side), heading);
    painter.restore();
}

void WriteUnitSheets(const std::filesystem::path& bmp) {
    InitUnitTypeTable();
    const char* files[2][3] = {{"ssMR_OBJ.BMP", "ssMR_OBJ2.BMP", "ssMR_OBJ3.BMP"},
                               {"ssMR_OBJpc.BMP", "ssMR_OBJ2pc.BMP", "ssMR_OBJ3pc.BMP"}};
    const int firstRows[3] = {0, 16, 33};
    const int rowCounts[3] = {16, 17, 22};
    for (int side = 1; side <= 2; ++side) {
        Sheet all = PaintUnitRows(side);
        for (int i = 0; i < 3; ++i)
            SaveRows(all, firstRows[i], rowCounts[i], bmp / files[side - 1][i]);
    }
    PaintCornerOverlays().Save(bmp / "MR_COSAK.BMP");
}

}  // namespace gamedata::pictures

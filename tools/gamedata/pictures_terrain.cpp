// The terrain sheets ssMR_ZEM<n>: 25 rows of 10 masked pictures, one sheet per terrain set of
// the catalogue. Single-cell objects are drawn in their picture; a multi-cell object is drawn
// once over its whole block and cut into its consecutive pictures. Pictures no object uses
// get a small grey pebble, so nothing on a map can ever show an empty obstacle.
//
// Bodies are lit from the top left. Dark terrain (clouds, the black hole) stays dark; land
// (rocks, ice, planets) is lit, so the two never look alike.
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>
#include <set>

#include "gamedata/pictures.h"
#include "gamedata/terrain_catalogue.h"

namespace gamedata::pictures {

namespace {

using P = QPointF;
constexpr double kPi = std::numbers::pi;
constexpr int kColumns = 10;
constexpr int kRowsOfTerrain = 25;
const QColor kOutline(14, 14, 22);

QColor ToColor(const Rgb& c) {
    return QColor(c.r, c.g, c.b);
}

// An irregular round outline of radius about r.
QPainterPath Lump(P c, double r, Dice& dice, double roughness = 0.22, int points = 11) {
    QPainterPath path;
    std::vector<P> pts;
    double phase = dice.Unit() * 2 * kPi;
    for (int i = 0; i < points; ++i) {
        double t = phase + i * 2 * kPi / points;
        double d = r * (1 - roughness + 2 * roughness * dice.Unit());
        pts.emplace_back(c.x() + std::cos(t) * d, c.y() + std::sin(t) * d);
    }
    // smooth through the midpoints
    auto mid = [](P a, P b) { return P((a.x() + b.x()) / 2, (a.y() + b.y()) / 2); };
    path.moveTo(mid(pts.back(), pts[0]));
    for (std::size_t i = 0; i < pts.size(); ++i)
        path.quadTo(pts[i], mid(pts[i], pts[(i + 1) % pts.size()]));
    path.closeSubpath();
    return path;
}

QBrush LitBrush(P c, double r, const QColor& main, double light = 0.35, double shade = 0.55) {
    QRadialGradient g(P(c.x() - r * 0.4, c.y() - r * 0.4), r * 1.6);
    g.setColorAt(0, Lighter(main, light));
    g.setColorAt(0.5, main);
    g.setColorAt(1, Darker(main, shade));
    return QBrush(g);
}

void Body(QPainter& p, const QPainterPath& path, const QBrush& brush, double outline = 1.2) {
    p.setPen(outline > 0 ? QPen(kOutline, outline) : Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(path);
}

void Craters(QPainter& p, const QPainterPath& body, P c, double r, const QColor& accent, Dice& dice,
             int count) {
    p.save();
    p.setClipPath(body);
    for (int i = 0; i < count; ++i) {
        double t = dice.Unit() * 2 * kPi;
        double d = dice.Unit() * r * 0.7;
        double cr = r * (0.1 + dice.Unit() * 0.16);
        P at(c.x() + std::cos(t) * d, c.y() + std::sin(t) * d);
        p.setPen(Qt::NoPen);
        p.setBrush(Lighter(accent, 0.35));
        p.drawEllipse(P(at.x() + cr * 0.25, at.y() + cr * 0.25), cr, cr);
        p.setBrush(accent);
        p.drawEllipse(at, cr, cr);
    }
    p.restore();
}

void Rock(QPainter& p, P c, double r, const QColor& main, const QColor& accent, Dice& dice,
          int craters) {
    QPainterPath body = Lump(c, r, dice);
    Body(p, body, LitBrush(c, r, main));
    Craters(p, body, c, r, accent, dice, craters);
}

// Night side of a round body: a dark crescent towards the bottom right.
void Terminator(QPainter& p, P c, double r) {
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    QPainterPath lit;
    lit.addEllipse(P(c.x() - r * 0.35, c.y() - r * 0.35), r * 1.15, r * 1.15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 10, 120));
    p.drawPath(disc.subtracted(lit));
}

void Planet(QPainter& p, P c, double r, const TerrainObject& o, Dice& dice) {
    QColor main = ToColor(o.main);
    QColor accent = ToColor(o.accent);
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    Body(p, disc, LitBrush(c, r, main, 0.25, 0.35));
    p.save();
    p.setClipPath(disc);
    p.setPen(Qt::NoPen);
    switch (o.kind) {
        case TerrainKind::GasGiant:
            for (int i = -4; i <= 4; ++i) {
                double y = c.y() + i * r / 4.5 + dice.Unit() * r * 0.05;
                p.setBrush(i % 2 ? accent : Mix(main, accent, 0.35));
                p.drawRect(QRectF(c.x() - r, y, 2 * r, r * (0.09 + dice.Unit() * 0.08)));
            }
            p.setBrush(Mix(accent, QColor(150, 40, 20), 0.4));  // a storm
            p.drawEllipse(P(c.x() + r * 0.3, c.y() + r * 0.3), r * 0.18, r * 0.1);
            break;
        case TerrainKind::Moon:
        case TerrainKind::Planetoid:
            break;
        default:  // continents
            for (int i = 0; i < 5; ++i) {
                double t = dice.Unit() * 2 * kPi;
                double d = dice.Unit() * r * 0.7;
                P at(c.x() + std::cos(t) * d, c.y() + std::sin(t) * d);
                p.setBrush(Mix(accent, main, 0.15 * (i % 2)));
                p.drawPath(Lump(at, r * (0.2 + dice.Unit() * 0.2), dice, 0.35));
            }
            p.setBrush(QColor(236, 240, 246));  // polar cap
            p.drawEllipse(P(c.x(), c.y() - r * 0.95), r * 0.35, r * 0.16);
            break;
    }
    p.restore();
    if (o.kind == TerrainKind::Moon || o.kind == TerrainKind::Planetoid)
        Craters(p, disc, c, r, accent, dice, 7);
    Terminator(p, c, r);
}

void Ring(QPainter& p, P c, double r, const QColor& colour, bool front) {
    // The ring is tilted; its back half goes behind the planet, its front half over it.
    p.save();
    p.translate(c);
    p.rotate(-18);
    QRectF outer(-r * 1.7, -r * 0.42, r * 3.4, r * 0.84);
    p.setPen(QPen(colour, r * 0.13, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    if (front)
        p.drawArc(outer, 180 * 16, 180 * 16);
    else
        p.drawArc(outer, 0, 180 * 16);
    p.setPen(QPen(Darker(colour, 0.35), r * 0.04));
    QRectF inner(-r * 1.45, -r * 0.34, r * 2.9, r * 0.68);
    if (front)
        p.drawArc(inner, 180 * 16, 180 * 16);
    else
        p.drawArc(inner, 0, 180 * 16);
    p.restore();
}

// Copies a soft picture onto a masked layer: solid where it is dense, a checker where it thins
// out, single dots at its faint edge, nothing beyond. So a comet's tail frays instead of ending
// in a hard line, and no pale halo forms.
void StampDithered(QImage& layer, const QImage& soft) {
    for (int y = 0; y < soft.height(); ++y)
        for (int x = 0; x < soft.width(); ++x) {
            QColor px = soft.pixelColor(x, y);
            int a = px.alpha();
            bool keep =
                a >= 150 || (a >= 60 && (x + y) % 2 == 0) || (a >= 25 && x % 2 == 0 && y % 2 == 0);
            if (!keep) continue;
            px.setAlpha(255);
            layer.setPixelColor(x, y, px);
        }
}

// A soft irregular texture in 0..1 that repeats every field (42 pixels) both ways: a sum of
// waves whose whole number of periods fits the field, in random directions, the finer ones
// weaker.
class FieldNoise {
  public:
    explicit FieldNoise(unsigned seed) {
        Dice dice(seed);
        for (int octave = 0; octave < 3; ++octave) {
            int reach = 2 << octave;  // 2, 4, 8 periods a field at most
            for (int i = 0; i < 6; ++i) {
                Wave w;
                do {
                    w.p = dice.Below(2 * reach + 1) - reach;
                    w.q = dice.Below(2 * reach + 1) - reach;
                } while (w.p * w.p + w.q * w.q < reach * reach / 4 || (w.p == 0 && w.q == 0));
                w.phase = dice.Unit() * 2 * kPi;
                w.amplitude = 1.0 / (1 << octave);
                total_ += w.amplitude;
                waves_.push_back(w);
            }
        }
    }
    double At(double x, double y) const {
        double sum = 0;
        for (const Wave& w : waves_)
            sum += w.amplitude * std::cos(2 * kPi * (w.p * x + w.q * y) / kCell + w.phase);
        return std::clamp(0.5 + 0.9 * sum / total_, 0.0, 1.0);
    }

  private:
    struct Wave {
        int p = 0, q = 0;
        double phase = 0, amplitude = 0;
    };
    std::vector<Wave> waves_;
    double total_ = 0;
};

// What every cloud piece of a terrain set shows at its edges: one texture and the mean colours
// of the set's clouds.
struct CloudEdge {
    unsigned seed = 0;
    QColor main;
    QColor accent;
};

// A cloud piece fills its whole field with a soft irregular texture. Near the field's edges
// every cloud piece of a set shows the same texture in the same colours (`edge`), so pieces
// laid side by side, of one kind or of two, join into one cloud without a seam; towards the
// middle each piece has its own texture (`seed`) and its own colours. Only the thinnest parts
// inside let space show through, and no part is paler than the cloud's own colours.
void FieldCloud(QImage& layer, const TerrainObject& o, unsigned seed, const CloudEdge& edge) {
    const FieldNoise shared(edge.seed);
    const FieldNoise own(seed);
    // Gas glows in its densest parts; dust only catches a little light.
    double glow = o.kind == TerrainKind::NebulaCloud ? 0.85 : 0.6;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            double d =
                std::min(std::min(x + 0.5, kCell - 0.5 - x), std::min(y + 0.5, kCell - 0.5 - y));
            double w = std::clamp((d - 1) / 11.0, 0.0, 1.0);
            w = w * w * (3 - 2 * w);
            // Blended so that the texture keeps its contrast where the two meet, but calmer at
            // the edges, where every piece repeats it, and with gaps only inside.
            double a = shared.At(x, y) - 0.5, b = own.At(x, y) - 0.5;
            double n = 0.5 + (0.7 + 0.3 * w) * ((1 - w) * a + w * b) /
                                 std::sqrt((1 - w) * (1 - w) + w * w);
            if (n < 0.18 && w > 0.5) continue;  // a thin gap
            double t = std::clamp((n - 0.18) / 0.64, 0.0, 1.0);
            QColor main = Mix(edge.main, ToColor(o.main), w);
            QColor top = Mix(main, Mix(edge.accent, ToColor(o.accent), w), glow);
            QColor c =
                t < 0.6 ? Mix(Darker(main, 0.45), main, t / 0.6) : Mix(main, top, (t - 0.6) / 0.4);
            layer.setPixelColor(x, y, c);
        }
}

bool IsCloud(const TerrainObject& o) {
    return o.kind == TerrainKind::DustCloud || o.kind == TerrainKind::NebulaCloud;
}

// The dust that stands in for a dark picture no object uses.
TerrainObject NeutralDust() {
    TerrainObject dust;
    dust.kind = TerrainKind::DustCloud;
    dust.main = {40, 38, 48};
    dust.accent = {62, 60, 72};
    return dust;
}

CloudEdge SetCloudEdge(const TerrainSet& set) {
    int count = 0;
    double sum[6] = {};
    for (const TerrainObject& o : set.objects) {
        if (!IsCloud(o)) continue;
        const Rgb* parts[2] = {&o.main, &o.accent};
        for (int k = 0; k < 2; ++k) {
            sum[3 * k] += parts[k]->r;
            sum[3 * k + 1] += parts[k]->g;
            sum[3 * k + 2] += parts[k]->b;
        }
        ++count;
    }
    CloudEdge edge;
    edge.seed = static_cast<unsigned>(set.number) * 7717u + 3u;
    if (count == 0) {
        TerrainObject dust = NeutralDust();
        edge.main = ToColor(dust.main);
        edge.accent = ToColor(dust.accent);
        return edge;
    }
    auto mean = [&](int k) { return static_cast<int>(sum[k] / count + 0.5); };
    edge.main = QColor(mean(0), mean(1), mean(2));
    edge.accent = QColor(mean(3), mean(4), mean(5));
    return edge;
}

void BlackHole(QPainter& p, P c, double r, const TerrainObject& o) {
    QColor rim = ToColor(o.accent);
    p.setPen(Qt::NoPen);
    QRadialGradient g(c, r);
    g.setColorAt(0, QColor(0, 0, 0));
    g.setColorAt(0.55, QColor(4, 2, 8));
    g.setColorAt(0.8, Darker(rim, 0.5));
    g.setColorAt(1, Darker(rim, 0.85));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {  // swirl
        p.setPen(QPen(Mix(rim, QColor(0, 0, 0), 0.2 + 0.25 * i), 1.6 - 0.4 * i));
        p.drawArc(QRectF(c.x() - r * (0.78 - 0.15 * i), c.y() - r * (0.5 - 0.1 * i),
                         r * 2 * (0.78 - 0.15 * i), r * 2 * (0.5 - 0.1 * i)),
                  (30 + 120 * i) * 16, 200 * 16);
    }
    p.setPen(QPen(rim, 1.4));
    p.drawEllipse(c, r * 0.45, r * 0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    p.drawEllipse(c, r * 0.4, r * 0.4);
}

void Crystal(QPainter& p, P c, double r, const TerrainObject& o, Dice& dice) {
    QColor main = ToColor(o.main);
    QColor accent = ToColor(o.accent);
    int shards = 4 + dice.Below(3);
    for (int i = 0; i < shards; ++i) {
        double t = -kPi / 2 + (dice.Unit() - 0.5) * 2.2;
        double len = r * (0.6 + dice.Unit() * 0.5);
        double w = r * (0.16 + dice.Unit() * 0.1);
        P base(c.x() + (dice.Unit() - 0.5) * r * 0.6, c.y() + r * 0.45);
        P tip(base.x() + std::cos(t) * len, base.y() + std::sin(t) * len);
        P n(-std::sin(t) * w, std::cos(t) * w);
        P mid(base.x() + std::cos(t) * len * 0.7, base.y() + std::sin(t) * len * 0.7);
        QPolygonF left({base, P(mid.x() + n.x(), mid.y() + n.y()), tip});
        QPolygonF right({base, tip, P(mid.x() - n.x(), mid.y() - n.y())});
        p.setPen(QPen(kOutline, 1.0));
        p.setBrush(Lighter(main, 0.3));
        p.drawPolygon(left);
        p.setBrush(accent);
        p.drawPolygon(right);
    }
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(Darker(accent, 0.3));
    p.drawEllipse(P(c.x(), c.y() + r * 0.5), r * 0.6, r * 0.18);
}

void Wreck(QPainter& p, P c, double r, const TerrainObject& o, Dice& dice) {
    QColor main = ToColor(o.main);
    QColor accent = ToColor(o.accent);
    p.save();
    p.translate(c);
    p.rotate(dice.Unit() * 360);
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(LitBrush(P(0, 0), r, main));
    // a torn hull section with a jagged break
    QPolygonF hull({P(-r * 0.8, -r * 0.3), P(r * 0.2, -r * 0.35), P(r * 0.35, -r * 0.1),
                    P(r * 0.15, 0), P(r * 0.4, r * 0.15), P(r * 0.1, r * 0.35),
                    P(-r * 0.8, r * 0.3)});
    p.drawPolygon(hull);
    p.setPen(QPen(Darker(main, 0.4), 1.0));
    for (double x = -0.6; x < 0.2; x += 0.25) p.drawLine(P(x * r, -r * 0.3), P(x * r, r * 0.3));
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(Darker(main, 0.2));
    for (int i = 0; i < 4; ++i) {  // loose plates
        double t = dice.Unit() * 2 * kPi;
        P at(std::cos(t) * r * 0.7, std::sin(t) * r * 0.7);
        p.drawRect(QRectF(at.x() - r * 0.1, at.y() - r * 0.07, r * 0.2, r * 0.14));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(accent);  // embers
    p.drawEllipse(P(r * 0.2, 0), r * 0.08, r * 0.08);
    p.drawEllipse(P(-r * 0.4, r * 0.12), r * 0.06, r * 0.06);
    p.restore();
}

void Rig(QPainter& p, P c, double r, const TerrainObject& o, Dice& dice) {
    Rock(p, c, r, ToColor(o.main), Darker(ToColor(o.main), 0.35), dice, 2);
    QColor steel(170, 176, 188);
    p.setPen(QPen(kOutline, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(P(c.x() - r * 0.5, c.y() + r * 0.2), P(c.x() + r * 0.3, c.y() - r * 0.6));
    p.drawLine(P(c.x() - r * 0.1, c.y() + r * 0.3), P(c.x() + r * 0.3, c.y() - r * 0.6));
    p.setPen(QPen(steel, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(P(c.x() - r * 0.5, c.y() + r * 0.2), P(c.x() + r * 0.3, c.y() - r * 0.6));
    p.drawLine(P(c.x() - r * 0.1, c.y() + r * 0.3), P(c.x() + r * 0.3, c.y() - r * 0.6));
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(steel);
    p.drawRect(QRectF(c.x() - r * 0.45, c.y() + r * 0.05, r * 0.5, r * 0.35));
    p.setPen(Qt::NoPen);
    p.setBrush(ToColor(o.accent));
    for (P l : {P(0.3, -0.6), P(-0.3, 0.15), P(0.0, 0.15)})
        p.drawEllipse(P(c.x() + l.x() * r, c.y() + l.y() * r), 1.6, 1.6);
}

void GunPits(QPainter& p, P c, double r, const TerrainObject& o, Dice& dice) {
    QColor main = ToColor(o.main);
    QPainterPath body = Lump(c, r, dice, 0.12, 8);
    Body(p, body, LitBrush(c, r, main));
    p.setPen(QPen(Darker(main, 0.5), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Lump(c, r * 0.75, dice, 0.08, 8));
    for (P at : {P(-0.35, -0.3), P(0.35, -0.25), P(0.0, 0.35)}) {
        P pit(c.x() + at.x() * r, c.y() + at.y() * r);
        p.setPen(QPen(kOutline, 1.0));
        p.setBrush(QColor(40, 40, 44));
        p.drawEllipse(pit, r * 0.2, r * 0.2);
        p.setPen(Qt::NoPen);
        p.setBrush(ToColor(o.accent));
        p.drawEllipse(pit, r * 0.07, r * 0.07);
    }
}

// A comet's tail streams away from the light, towards the bottom right.
void CometTail(QImage& layer, P c, double r, const TerrainObject& o) {
    QImage soft(layer.size(), QImage::Format_ARGB32);
    soft.fill(Qt::transparent);
    QPainter p;
    BeginPainter(p, soft);
    QColor accent = ToColor(o.accent);
    QLinearGradient g(c, P(c.x() + r * 1.2, c.y() + r * 1.2));
    g.setColorAt(0, accent);
    g.setColorAt(0.6, QColor(accent.red(), accent.green(), accent.blue(), 110));
    g.setColorAt(1, QColor(accent.red(), accent.green(), accent.blue(), 0));
    p.setBrush(g);
    p.drawPolygon(
        QPolygonF({P(c.x() - r * 0.35, c.y() - r * 0.25), P(c.x() + r * 1.3, c.y() + r),
                   P(c.x() + r, c.y() + r * 1.3), P(c.x() - r * 0.25, c.y() + r * 0.35)}));
    p.end();
    StampDithered(layer, soft);
}

void Ice(QPainter& p, P c, double r, const TerrainObject& o, Dice& dice) {
    QColor main = ToColor(o.main);
    QPainterPath body = Lump(c, r, dice, 0.18, 7);
    Body(p, body, LitBrush(c, r, main, 0.5, 0.45));
    p.setPen(QPen(Lighter(main, 0.7), 1.0));
    p.drawLine(P(c.x() - r * 0.3, c.y() - r * 0.2), P(c.x() - r * 0.05, c.y() - r * 0.4));
}

// Paints object o centred at c with radius r (about half the picture side it may use).
void PaintObject(QImage& layer, P c, double r, const TerrainObject& o, unsigned seed) {
    Dice dice(seed);
    QColor main = ToColor(o.main);
    QColor accent = ToColor(o.accent);
    bool comet = o.kind == TerrainKind::IceBody && o.depicts.find("comet") != std::string::npos;
    if (comet) CometTail(layer, P(c.x() - r * 0.25, c.y() - r * 0.25), r * 0.7, o);
    QPainter p;
    BeginPainter(p, layer);
    switch (o.kind) {
        case TerrainKind::Asteroid:
            Rock(p, c, r * 0.8, main, accent, dice, 3 + dice.Below(3));
            break;
        case TerrainKind::AsteroidCluster: {
            int n = 4 + dice.Below(3);
            for (int i = 0; i < n; ++i) {
                double t = dice.Unit() * 2 * kPi;
                double d = r * (0.2 + dice.Unit() * 0.5);
                Rock(p, P(c.x() + std::cos(t) * d, c.y() + std::sin(t) * d),
                     r * (0.18 + dice.Unit() * 0.16), Mix(main, accent, dice.Unit() * 0.3), accent,
                     dice, 1);
            }
            break;
        }
        case TerrainKind::IceBody:
            if (comet)
                Ice(p, P(c.x() - r * 0.25, c.y() - r * 0.25), r * 0.32, o, dice);
            else
                Ice(p, c, r * 0.8, o, dice);
            break;
        case TerrainKind::Crystal:
            Crystal(p, c, r * 0.85, o, dice);
            break;
        case TerrainKind::Wreck:
            Wreck(p, c, r * 0.9, o, dice);
            break;
        case TerrainKind::MiningRig:
            Rig(p, c, r * 0.8, o, dice);
            break;
        case TerrainKind::GunPlatform:
            GunPits(p, c, r * 0.85, o, dice);
            break;
        case TerrainKind::BlackHole:
            BlackHole(p, c, r * 0.9, o);
            break;
        case TerrainKind::RingedPlanet:
            Ring(p, c, r * 0.55, Darker(accent, 0.1), false);
            Planet(p, c, r * 0.55, o, dice);
            Ring(p, c, r * 0.55, accent, true);
            break;
        case TerrainKind::Planetoid: {
            QPainterPath body = Lump(c, r * 0.82, dice, 0.08, 9);
            Body(p, body, LitBrush(c, r, main));
            Craters(p, body, c, r * 0.82, accent, dice, 9);
            break;
        }
        default:
            Planet(p, c, r * 0.88, o, dice);
            break;
    }
    p.end();
}

// The neutral picture of a frame no object uses: a pebble, or for a dark picture number a
// piece of grey dust that joins the set's clouds, so the minimap's dark/land split still holds.
void Neutral(QImage& layer, int picture, const CloudEdge& clouds) {
    Dice dice(static_cast<unsigned>(picture));
    if (IsDarkTerrainPicture(picture)) {
        FieldCloud(layer, NeutralDust(), static_cast<unsigned>(picture), clouds);
        return;
    }
    QPainter p;
    BeginPainter(p, layer);
    Rock(p, P(21, 21), 7, QColor(110, 108, 104), QColor(70, 68, 66), dice, 1);
    p.end();
}

Sheet PaintTerrainSheet(const TerrainSet& set) {
    Sheet sheet(kCell, kCell, kColumns, kRowsOfTerrain, true);
    const CloudEdge clouds = SetCloudEdge(set);
    std::set<int> painted;
    for (const TerrainObject& o : set.objects) {
        unsigned seed = static_cast<unsigned>(set.number * 100000 + o.code * 37 + o.variant);
        if (o.footprint <= 1) {
            int picture = o.cells.front().picture;
            if (picture < 0 || picture >= sheet.Count()) continue;
            QImage layer = sheet.NewLayer();
            if (IsCloud(o))
                FieldCloud(layer, o, seed, clouds);
            else
                PaintObject(layer, P(21, 21), 20, o, seed);
            sheet.Put(picture, layer);
            painted.insert(picture);
            continue;
        }
        int e = o.footprint;
        QImage block = sheet.NewLayer(e * kCell, e * kCell);
        // A five-field object lacks its block's corners: keep the body inside the cut.
        double r = e == 5 ? 100 : e * kCell / 2.0 - 1;
        PaintObject(block, P(e * kCell / 2.0, e * kCell / 2.0), r, o, seed);
        for (const TerrainCell& cell : o.cells) {
            if (cell.picture < 0 || cell.picture >= sheet.Count()) continue;
            sheet.Put(cell.picture, block, (cell.dx - o.blockLeftDx) * kCell, cell.dy * kCell);
            painted.insert(cell.picture);
        }
    }
    for (int picture = 0; picture < sheet.Count(); ++picture) {
        if (painted.count(picture)) continue;
        QImage layer = sheet.NewLayer();
        Neutral(layer, picture, clouds);
        sheet.Put(picture, layer);
    }
    return sheet;
}

}  // namespace

void WriteTerrainSheets(const std::filesystem::path& bmp) {
    for (const TerrainSet& set : TerrainSets())
        PaintTerrainSheet(set).Save(bmp / ("ssMR_ZEM" + std::to_string(set.number) + ".BMP"));
}

}  // namespace gamedata::pictures

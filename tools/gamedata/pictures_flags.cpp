// The nations' flags, our own designs: large ones (ZASTAVE, 50 x 35) for nations 1..11 and
// small ones (MR_MZAS, 17 x 12) for all 12. Both sizes are drawn from one design on a 50 x 35
// grid, with bold shapes so the small flags stay recognisable.
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "gamedata/pictures.h"

namespace gamedata::pictures {

namespace {

using P = QPointF;
constexpr double kPi = std::numbers::pi;
const QColor kFlagWhite(246, 246, 240);
const QColor kGoldF(240, 196, 40);

QPolygonF Star(P c, double r, double inner = 0.42, double turn = -kPi / 2) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        double t = turn + i * kPi / 5;
        double d = i % 2 ? r * inner : r;
        star << P(c.x() + std::cos(t) * d, c.y() + std::sin(t) * d);
    }
    return star;
}

void Fill(QPainter& p, const QRectF& r, const QColor& c) {
    p.fillRect(r, c);
}

void Shape(QPainter& p, const QPolygonF& poly, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(poly);
}

void Disc(QPainter& p, P c, double r, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c, r, r);
}

// Paints nation n's flag on a 50 x 35 grid.
void Flag(QPainter& p, int n) {
    switch (n) {
        case 1:  // United Planets of America: a gold ringed planet on blue, red hem
            Fill(p, QRectF(0, 0, 50, 35), QColor(28, 56, 150));
            Fill(p, QRectF(0, 29, 50, 6), QColor(196, 36, 40));
            Disc(p, P(25, 15), 8, kGoldF);
            p.setPen(QPen(kFlagWhite, 2.4));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(P(25, 15), 15, 4.5);
            break;
        case 2:  // Fourth Reich: black over grey with a yellow chevron
            Fill(p, QRectF(0, 0, 50, 18), QColor(30, 30, 34));
            Fill(p, QRectF(0, 18, 50, 17), QColor(110, 112, 118));
            Shape(p, QPolygonF({P(0, 0), P(20, 17.5), P(0, 35), P(0, 27), P(11, 17.5), P(0, 8)}),
                  kGoldF);
            break;
        case 3:  // United Stars Kingdom: three gold stars on deep red within a blue border
            Fill(p, QRectF(0, 0, 50, 35), QColor(24, 40, 120));
            Fill(p, QRectF(5, 5, 40, 25), QColor(160, 24, 36));
            for (int i = 0; i < 3; ++i) Shape(p, Star(P(14 + 11 * i, 17.5), 6), kGoldF);
            break;
        case 4:  // Chipan Empire: a black triangle with a pale disc on orange
            Fill(p, QRectF(0, 0, 50, 35), QColor(236, 120, 30));
            Shape(p, QPolygonF({P(0, 0), P(30, 17.5), P(0, 35)}), QColor(26, 26, 30));
            Disc(p, P(10, 17.5), 5.5, kFlagWhite);
            break;
        case 5:  // Worlds of Canada: a red star on a white band between teal
            Fill(p, QRectF(0, 0, 50, 35), QColor(20, 130, 130));
            Fill(p, QRectF(15, 0, 20, 35), kFlagWhite);
            Shape(p, Star(P(25, 18), 9), QColor(200, 30, 36));
            break;
        case 6:  // Scandinavian Federation: a silver cross on green
            Fill(p, QRectF(0, 0, 50, 35), QColor(30, 120, 60));
            Fill(p, QRectF(14, 0, 7, 35), QColor(214, 218, 224));
            Fill(p, QRectF(0, 14, 50, 7), QColor(214, 218, 224));
            break;
        case 7:  // Stella d` Italia: a red star on a green and white diagonal
            Fill(p, QRectF(0, 0, 50, 35), kFlagWhite);
            Shape(p, QPolygonF({P(0, 0), P(50, 0), P(0, 35)}), QColor(24, 140, 70));
            Shape(p, Star(P(25, 17.5), 9), QColor(206, 36, 40));
            break;
        case 8:  // Benelux: orange over blue, a white bar with three stars
            Fill(p, QRectF(0, 0, 50, 14), QColor(240, 130, 20));
            Fill(p, QRectF(0, 21, 50, 14), QColor(30, 70, 170));
            Fill(p, QRectF(0, 14, 50, 7), kFlagWhite);
            for (int i = 0; i < 3; ++i)
                Shape(p, Star(P(13 + 12 * i, 17.5), 4.2), QColor(30, 70, 170));
            break;
        case 9:  // Australian Planets: a yellow crescent and a cross of five stars on navy
            Fill(p, QRectF(0, 0, 50, 35), QColor(16, 30, 100));
            Disc(p, P(13, 17.5), 9, QColor(250, 210, 50));
            Disc(p, P(16.5, 15.5), 8, QColor(16, 30, 100));
            for (P c : {P(35, 6), P(35, 29), P(28, 17.5), P(42, 17.5), P(35, 17.5)})
                Shape(p, Star(c, 3.6), kFlagWhite);
            break;
        case 10: {  // Great New Zealand: a silver wave on black
            Fill(p, QRectF(0, 0, 50, 35), QColor(20, 20, 24));
            p.setPen(QPen(QColor(200, 204, 210), 4.5, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath wave;
            wave.moveTo(4, 24);
            wave.cubicTo(14, 4, 22, 34, 32, 14);
            wave.cubicTo(36, 7, 42, 8, 46, 12);
            p.drawPath(wave);
            break;
        }
        case 11:  // USSP - Soviet Planets: a gold star inside a gold ring on red
            Fill(p, QRectF(0, 0, 50, 35), QColor(196, 24, 24));
            p.setPen(QPen(kGoldF, 2.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(P(16, 17.5), 11, 11);
            Shape(p, Star(P(16, 17.5), 7.5), kGoldF);
            break;
        default:  // South American Star Union: a green star on sky blue over yellow
            Fill(p, QRectF(0, 0, 50, 18), QColor(90, 170, 230));
            Fill(p, QRectF(0, 18, 50, 17), QColor(250, 214, 50));
            Disc(p, P(25, 17.5), 11, kFlagWhite);
            Shape(p, Star(P(25, 17.5), 9.5), QColor(20, 140, 60));
            break;
    }
}

QImage FlagPicture(int nation, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter p;
    BeginPainter(p, image);
    p.scale(width / 50.0, height / 35.0);
    Flag(p, nation);
    p.resetTransform();
    p.setPen(QPen(QColor(20, 20, 24), 1.0));
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(0, 0, width - 1, height - 1);  // a thin frame, so pale flags keep their edge
    p.end();
    return image;
}

}  // namespace

void WriteFlagSheets(const std::filesystem::path& bmp) {
    Sheet large(50, 35, 11, 1, false);
    for (int nation = 1; nation <= 11; ++nation) large.Put(nation - 1, FlagPicture(nation, 50, 35));
    large.Save(bmp / "ZASTAVE.BMP");
    Sheet small(17, 12, 12, 1, false);
    for (int nation = 1; nation <= 12; ++nation) small.Put(nation - 1, FlagPicture(nation, 17, 12));
    small.Save(bmp / "MR_MZAS.BMP");
}

}  // namespace gamedata::pictures

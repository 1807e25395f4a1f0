// The backgrounds of the battle map's unit cards: BMP/MENI/maska.BMP (205 x 285, the own card
// above and the empty place of the enemy card under it) and maska2.BMP (205 x 156, the enemy
// card). maska.BMP is also the ground of the list of a box-selected group, whose rows stand on
// a pitch of their own, so it is one plain slate tone inside a frame: nothing of the card's
// layout shows behind the rows, and both the card's yellow texts and its navy pips read on it.
// maska2.BMP is laid out to the places the card draws on: the title and name bands, the
// picture box and the technology grid, the flag, the four stat rows with a mid-tone track
// behind their pips (navy, red, aqua and green all read on it), and the radar grid. And
// MALIbrod.BMP (201 x 39), the strip at the foot of the command panel under the battle log.
#include <algorithm>

#include "gamedata/pictures.h"

namespace gamedata::pictures {

namespace {

struct CardTint {
    QColor face;   // the card's ground
    QColor band;   // title band
    QColor edge;   // frame and separators
    QColor rows;   // ground of the stat rows
    QColor track;  // behind the pips
    QColor radar;  // around the radar grid
};

// Yellow stands on it at 4.6 : 1 and navy at 3.2 : 1.
const QColor kOwnGround(100, 112, 142);
const QColor kOwnEdge(60, 68, 96);
const CardTint kEnemyCard{QColor(52, 28, 34), QColor(30, 14, 18),    QColor(160, 96, 104),
                          QColor(70, 40, 48), QColor(140, 116, 124), QColor(34, 18, 22)};

// One card laid out from its own top at `top`, 130 pixels tall.
void PaintCard(QPainter& p, int top, const CardTint& tint) {
    p.fillRect(QRect(0, top, 205, 130), tint.face);
    p.fillRect(QRect(1, top + 1, 203, 13), tint.band);
    p.setPen(tint.edge);
    p.drawLine(0, top + 30, 204, top + 30);
    p.drawLine(0, top + 67, 204, top + 67);
    p.fillRect(QRect(0, top + 68, 145, 61), tint.rows);
    p.fillRect(QRect(146, top + 68, 59, 61), tint.radar);
    for (int stat = 0; stat < 4; ++stat) {
        const int y = top + 75 + 15 * stat;
        p.fillRect(QRect(74, y - 3, 69, 10), tint.track);
    }
    p.setPen(tint.edge);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, top, 204, 129));
}

QImage Background(int height) {
    QImage image(205, height, QImage::Format_RGB32);
    image.fill(QColor(20, 22, 36));
    return image;
}

}  // namespace

void WritePanelBackgrounds(const std::filesystem::path& bmp) {
    const std::filesystem::path meni = bmp / "MENI";
    std::filesystem::create_directories(meni);

    QImage own = Background(285);
    {
        QPainter p(&own);
        p.fillRect(QRect(0, 0, 205, 285), kOwnGround);
        p.setPen(kOwnEdge);
        p.drawRect(QRect(0, 0, 204, 284));
    }
    SaveBmp(own, meni / "maska.BMP");

    QImage enemy = Background(156);
    {
        QPainter p(&enemy);
        PaintCard(p, 0, kEnemyCard);
        p.setPen(kEnemyCard.edge);
        p.drawRect(QRect(0, 0, 204, 155));
    }
    SaveBmp(enemy, meni / "maska2.BMP");
}

// A dark gunmetal strip with rivets: the turn, the production points and the pointer's
// coordinates stand on it in aqua and yellow, and the phase banner over its lower half.
void WritePanelStrip(const std::filesystem::path& bmp) {
    const std::filesystem::path meni = bmp / "MENI";
    std::filesystem::create_directories(meni);
    QImage strip(201, 39, QImage::Format_RGB32);
    {
        QPainter p(&strip);
        for (int y = 0; y < 39; ++y) {
            const int v = 26 + (y < 12 ? y * 2 : std::max(0, 24 - (y - 12)));
            p.setPen(QColor(v, v + 4, v + 18));
            p.drawLine(0, y, 200, y);
        }
        p.setPen(QColor(120, 128, 150));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(0, 0, 200, 38));
        p.setPen(QColor(14, 16, 26));
        p.drawRect(QRect(1, 1, 198, 36));
        for (int x : {4, 196})
            for (int y : {4, 34}) {
                p.setPen(QColor(20, 22, 30));
                p.setBrush(QColor(150, 156, 172));
                p.drawEllipse(QPoint(x, y), 1, 1);
            }
    }
    SaveBmp(strip, meni / "MALIbrod.BMP");
}

}  // namespace gamedata::pictures

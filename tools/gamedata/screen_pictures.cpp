// The pictures of the in-mission screens and what goes with them: the message window's four
// backgrounds (JPEG, 346 x 240), the purchase screen's planet, the technology centre's lab
// picture and emblem, the headquarters' side picture, the game's sign and the settings file.
// Each is calm where the screens draw text or controls over it: the message backgrounds are
// dark behind yellow lines and light behind the dark lines of station news.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "data/game_state.h"
#include "gamedata/pictures.h"
#include "gamedata/registry.h"
#include "gamedata/saved_globals.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/picture.h"
#include "platform/settings.h"

namespace gamedata {

namespace {

using pictures::Dice;
using pictures::SaveJpeg;

void Stars(QPainter& p, int w, int h, int count, unsigned seed, int maxBright = 200) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const int b = 60 + dice.Below(maxBright - 60);
        p.setPen(QColor(b, b, std::min(255, b + 30)));
        p.drawPoint(dice.Below(w), dice.Below(h));
    }
}

// A frame of two lines round the whole picture.
void Frame(QPainter& p, int w, int h, const QColor& outer, const QColor& inner) {
    p.setBrush(Qt::NoBrush);
    p.setPen(outer);
    p.drawRect(0, 0, w - 1, h - 1);
    p.setPen(inner);
    p.drawRect(2, 2, w - 5, h - 5);
}

// The turn-start and notice background: deep space, a planet's limb low on the right, a
// band for the heading; dark under every line.
QImage MessageBackgroundDark(bool deployment) {
    QImage img(346, 240, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 240);
    g.setColorAt(0, deployment ? QColor(8, 22, 20) : QColor(10, 12, 30));
    g.setColorAt(1, deployment ? QColor(4, 10, 10) : QColor(4, 4, 12));
    p.fillRect(img.rect(), g);
    Stars(p, 346, 240, 160, deployment ? 52 : 1);
    // A planet limb in the corner, dimmed where lines pass.
    QRadialGradient planet(380, 300, 170);
    planet.setColorAt(0.0, deployment ? QColor(30, 70, 50) : QColor(40, 50, 110));
    planet.setColorAt(0.85, deployment ? QColor(16, 40, 30) : QColor(22, 26, 64));
    planet.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(planet);
    p.drawEllipse(QPointF(380, 300), 170, 170);
    // Heading band behind LB1 and the flag's place.
    p.fillRect(QRect(4, 0, 338, 19), QColor(0, 0, 0, 140));
    p.setPen(deployment ? QColor(40, 120, 90) : QColor(70, 80, 150));
    p.drawLine(20, 18, 326, 18);
    p.drawLine(20, 76, 326, 76);
    p.drawLine(20, 176, 326, 176);
    // The flag's frame.
    p.setBrush(Qt::NoBrush);
    p.drawRect(145, 18, 53, 38);
    if (deployment) {
        // A deployment grid, faint, under the instruction lines.
        p.setPen(QColor(20, 50, 40));
        for (int x = 20; x < 330; x += 21) p.drawLine(x, 80, x, 172);
        for (int y = 80; y < 176; y += 21) p.drawLine(20, y, 326, y);
    }
    Frame(p, 346, 240, deployment ? QColor(50, 140, 100) : QColor(90, 100, 180),
          QColor(20, 24, 50));
    return img;
}

// Station news: a light sky with a station drawn faintly, so black, navy and red read.
QImage MessageBackgroundLight(bool lost) {
    QImage img(346, 240, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 240);
    g.setColorAt(0, lost ? QColor(250, 226, 214) : QColor(222, 232, 250));
    g.setColorAt(1, lost ? QColor(236, 206, 196) : QColor(200, 214, 240));
    p.fillRect(img.rect(), g);
    // A station silhouette on the left, a light tint only.
    const QColor ghost = lost ? QColor(230, 190, 180) : QColor(186, 200, 230);
    p.setPen(Qt::NoPen);
    p.setBrush(ghost);
    p.drawEllipse(QPointF(60, 200), 34, 34);
    p.drawRect(QRectF(4, 194, 112, 12));
    p.drawRect(QRectF(54, 150, 12, 100));
    p.setBrush(lost ? QColor(238, 200, 190) : QColor(196, 210, 236));
    p.drawEllipse(QPointF(300, 60), 26, 26);
    p.setPen(lost ? QColor(200, 90, 80) : QColor(80, 100, 170));
    p.drawLine(20, 18, 326, 18);
    p.drawLine(20, 76, 326, 76);
    p.setBrush(Qt::NoBrush);
    p.drawRect(145, 18, 53, 38);
    Frame(p, 346, 240, lost ? QColor(170, 40, 30) : QColor(40, 60, 150),
          lost ? QColor(230, 170, 160) : QColor(170, 186, 226));
    return img;
}

// A ringed planet for the purchase screen, 485 x 200 with black space, kept to the right
// half so the restriction lines above it and the buttons beside it stay clear.
QImage Saturn() {
    QImage img(485, 200, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Stars(p, 485, 200, 120, 7, 160);
    const QPointF c(330, 110);
    auto ring = [&](bool back) {
        QPainterPath outer;
        outer.addEllipse(c, 120, 26);
        QPainterPath inner;
        inner.addEllipse(c, 82, 16);
        QPainterPath band = outer.subtracted(inner);
        QPainterPath half;
        if (back)
            half.addRect(QRectF(c.x() - 130, c.y() - 40, 260, 40));
        else
            half.addRect(QRectF(c.x() - 130, c.y(), 260, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 128, 90));
        p.drawPath(band.intersected(half));
    };
    ring(true);
    QRadialGradient body(c.x() - 18, c.y() - 18, 70);
    body.setColorAt(0, QColor(220, 190, 130));
    body.setColorAt(0.7, QColor(170, 130, 80));
    body.setColorAt(1, QColor(60, 40, 24));
    p.setBrush(body);
    p.drawEllipse(c, 52, 52);
    p.setPen(QColor(150, 110, 70));
    for (int dy : {-24, -8, 10, 26}) {
        const double half = std::sqrt(std::max(0.0, 52.0 * 52.0 - dy * dy));
        p.drawLine(QPointF(c.x() - half + 4, c.y() + dy), QPointF(c.x() + half - 4, c.y() + dy));
    }
    ring(false);
    return img;
}

// The lab picture under the technology centre's grid and panel: a dark blueprint with
// faint schematics, plain where the colour legend stands.
QImage TechLab() {
    QImage img(790, 270, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 270);
    g.setColorAt(0, QColor(8, 16, 34));
    g.setColorAt(1, QColor(4, 8, 18));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(16, 30, 58));
    for (int x = 0; x < 790; x += 20) p.drawLine(x, 0, x, 269);
    for (int y = 0; y < 270; y += 20) p.drawLine(0, y, 789, y);
    // Schematics of a hull, a reactor and a dish, left and right of the legend.
    p.setPen(QPen(QColor(40, 80, 130), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(120, 150), 70, 70);
    p.drawEllipse(QPointF(120, 150), 40, 40);
    p.drawLine(50, 150, 190, 150);
    p.drawLine(120, 80, 120, 220);
    QPainterPath hull;
    hull.moveTo(530, 230);
    hull.lineTo(760, 200);
    hull.lineTo(780, 215);
    hull.lineTo(760, 230);
    hull.lineTo(530, 245);
    hull.closeSubpath();
    p.drawPath(hull);
    p.drawArc(QRectF(300, 150, 120, 80), 0, 180 * 16);
    p.drawLine(360, 190, 360, 250);
    // The legend's place stays plain.
    p.fillRect(QRect(272, 44, 228, 56), QColor(4, 8, 18));
    p.setPen(QColor(30, 60, 100));
    p.drawRect(QRect(272, 44, 227, 55));
    return img;
}

// The technology centre's emblem, 129 x 34: an atom on a badge with the word RESEARCH.
QImage TechEmblem() {
    QImage img(129, 34, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 34);
    g.setColorAt(0, QColor(30, 50, 110));
    g.setColorAt(1, QColor(10, 18, 50));
    p.setPen(QColor(120, 150, 220));
    p.setBrush(g);
    // The badge leaves the top rows black: the window's title ends over them.
    p.drawRoundedRect(QRectF(0.5, 4.5, 128, 29), 6, 6);
    p.setPen(QPen(QColor(255, 220, 60), 1.2));
    p.setBrush(Qt::NoBrush);
    for (int a : {0, 60, 120}) {
        p.save();
        p.translate(17, 19);
        p.rotate(a);
        p.drawEllipse(QPointF(0, 0), 12, 5);
        p.restore();
    }
    p.setBrush(QColor(255, 220, 60));
    p.drawEllipse(QPointF(17, 19), 2.5, 2.5);
    QFont f("Arial");
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 230, 120));
    p.drawText(QRectF(34, 4, 92, 30), Qt::AlignVCenter | Qt::AlignLeft, "RESEARCH");
    return img;
}

// The headquarters' side picture, 325 x 600: a dark command deck with a station seen through
// a window at the top right, and a plate behind each button of the menu: dark behind the yellow
// captions, light steel behind the navy and red ones. Plain dark where the roster's second
// column stands (up to x 215 of the picture).
QImage HeadquartersSide() {
    QImage img(325, 600, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 325, 0);
    g.setColorAt(0, QColor(0, 0, 0));
    g.setColorAt(0.6, QColor(4, 6, 16));
    g.setColorAt(1, QColor(10, 16, 34));
    p.fillRect(img.rect(), g);
    // The window onto space, right of the roster and under the sign.
    const QRectF window(222, 80, 96, 126);
    p.setPen(QPen(QColor(60, 80, 130), 2));
    p.setBrush(QColor(2, 4, 12));
    p.drawRoundedRect(window, 8, 8);
    p.save();
    p.setClipRect(window.adjusted(2, 2, -2, -2));
    Stars(p, 325, 220, 260, 11, 220);
    QRadialGradient planet(318, 206, 70);
    planet.setColorAt(0, QColor(50, 90, 160));
    planet.setColorAt(1, QColor(10, 20, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(planet);
    p.drawEllipse(QPointF(318, 206), 64, 64);
    p.setBrush(QColor(170, 180, 200));
    p.drawEllipse(QPointF(268, 122), 8, 8);
    p.setBrush(QColor(60, 90, 170));
    p.drawRect(QRectF(240, 119, 20, 6));
    p.drawRect(QRectF(276, 119, 20, 6));
    p.restore();
    // The menu's plates: buttons at x 636 of the screen, 150 x 33.
    struct Plate {
        int y;
        bool dark;
    };
    for (const Plate& plate :
         {Plate{220, true}, Plate{257, true}, Plate{294, false}, Plate{331, false},
          Plate{367, false}, Plate{403, false}, Plate{439, false}, Plate{476, false},
          Plate{512, false}, Plate{549, true}}) {
        const QRectF r(161, plate.y, 150, 33);
        QLinearGradient face(0, r.top(), 0, r.bottom());
        if (plate.dark) {
            face.setColorAt(0, QColor(30, 44, 96));
            face.setColorAt(1, QColor(12, 18, 48));
        } else {
            face.setColorAt(0, QColor(226, 230, 238));
            face.setColorAt(1, QColor(178, 186, 204));
        }
        p.setPen(plate.dark ? QColor(120, 110, 50) : QColor(90, 100, 130));
        p.setBrush(face);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    return img;
}

// The game's sign: a ringed emblem with CALDERYN on a key colour, 220 x 130; the bottom-left
// pixel is the key.
QImage Sign() {
    const QColor key(255, 0, 255);
    QImage img(220, 130, QImage::Format_RGB32);
    img.fill(key);
    QPainter p(&img);
    // No antialiasing: an edge blended with the key colour would show as a pink fringe.
    p.setPen(QPen(QColor(255, 210, 40), 4));
    p.setBrush(QColor(20, 40, 110));
    p.drawEllipse(QPointF(110, 50), 42, 42);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(240, 240, 250), 3));
    p.drawEllipse(QPointF(110, 50), 70, 16);
    p.setPen(QPen(QColor(255, 210, 40), 2));
    p.drawLine(110, 14, 110, 86);
    QFont f("Arial");
    f.setPixelSize(24);
    f.setBold(true);
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    p.setPen(QColor(20, 20, 40));
    p.drawText(QRectF(2, 96, 220, 30), Qt::AlignCenter, "CALDERYN");
    p.setPen(QColor(255, 220, 60));
    p.drawText(QRectF(0, 94, 220, 30), Qt::AlignCenter, "CALDERYN");
    return img;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteScreenPictures(const std::filesystem::path& dir) {
    const std::filesystem::path bmp = pictures::BmpFolder(dir);
    const std::filesystem::path meni = bmp / "MENI";
    std::filesystem::create_directories(meni);
    SaveJpeg(MessageBackgroundDark(false), meni / "PORUKA.JPG");
    SaveJpeg(MessageBackgroundDark(true), meni / "AVIO.JPG");
    SaveJpeg(MessageBackgroundLight(false), meni / "LUKAPC.JPG");
    SaveJpeg(MessageBackgroundLight(true), meni / "LUKA.JPG");
    SaveJpeg(TechLab(), meni / "ssTECH.JPG");
    pictures::SaveBmp(Saturn(), meni / "SSSATURN.BMP");
    pictures::SaveBmp(HeadquartersSide(), meni / "HQ.BMP");
    pictures::SaveBmp(Sign(), meni / "SSZNAK.BMP");
    pictures::SaveBmp(TechEmblem(), bmp / "DRAVELOR.BMP");
    WriteText(dir / "calderyn.ini", GameSettingsText(DefaultGameSettings()));
}

double MeanLuminance(const QImage& img, const QRect& area) {
    double sum = 0;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            sum += 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
            ++n;
        }
    return n > 0 ? sum / n : 0;
}

void CheckScreenPictures(const std::filesystem::path& dir, CheckReport& report) {
    SavedGameGlobals saved;
    GBaseDir = dir.string();
    // The message backgrounds: exactly the window's size; the band of the lines dark under
    // yellow text, light under black, navy or red text.
    struct Message {
        const char* file;
        bool light;
    };
    for (const Message& m : {Message{"PORUKA.JPG", false}, Message{"AVIO.JPG", false},
                             Message{"LUKAPC.JPG", true}, Message{"LUKA.JPG", true}}) {
        const std::string name = std::string("BMP/MENI/") + m.file;
        try {
            const QImage img = LoadJpeg(GBaseDir + "\\BMP\\MENI\\" + m.file);
            if (img.width() != 346 || img.height() != 240) {
                report.Fail(name + " is " + std::to_string(img.width()) + " x " +
                            std::to_string(img.height()) + ", the message window is 346 x 240");
                continue;
            }
            const double lum = MeanLuminance(img, QRect(9, 81, 330, 90));
            if (m.light ? lum < 160 : lum > 80)
                report.Fail(name + " is too " + (m.light ? "dark" : "light") +
                            " behind the message lines");
        } catch (const IoError& e) {
            report.Fail(name + ": " + e.what());
        }
    }
    struct Limit {
        const char* path;
        bool jpeg;
        int width, height;
    };
    for (const Limit& l : {Limit{"\\BMP\\MENI\\SSSATURN.BMP", false, 485, 200},
                           Limit{"\\BMP\\MENI\\ssTECH.JPG", true, 790, 270},
                           Limit{"\\BMP\\DRAVELOR.BMP", false, 129, 34},
                           Limit{"\\BMP\\MENI\\HQ.BMP", false, 325, 600},
                           Limit{"\\BMP\\MENI\\SSZNAK.BMP", false, 220, 130}}) {
        std::string name = l.path + 1;
        for (char& ch : name)
            if (ch == '\\') ch = '/';
        try {
            int w = 0;
            int h = 0;
            if (l.jpeg) {
                const QImage img = LoadJpeg(GBaseDir + l.path);
                w = img.width();
                h = img.height();
            } else {
                Bitmap b;
                b.LoadFromFile(GBaseDir + l.path);
                w = b.Width();
                h = b.Height();
            }
            if (w < 1 || h < 1 || w > l.width || h > l.height)
                report.Fail(name + " is " + std::to_string(w) + " x " + std::to_string(h) +
                            ", its place holds at most " + std::to_string(l.width) + " x " +
                            std::to_string(l.height));
        } catch (const IoError& e) {
            report.Fail(name + ": " + e.what());
        }
    }
    // The sign is drawn transparent by its bottom-left pixel: that colour must not be black,
    // or the headquarters' black would show through the emblem's outline as well.
    try {
        Bitmap sign;
        sign.LoadFromFile(GBaseDir + "\\BMP\\MENI\\SSZNAK.BMP");
        if (!sign.Empty() && sign.Pixel(0, sign.Height() - 1) == QColor(0, 0, 0))
            report.Fail("BMP/MENI/SSZNAK.BMP has black as its key colour");
    } catch (const IoError&) {
        // Reported above.
    }
    try {
        const TGameSettings s = ReadGameSettings(GBaseDir);
        if (s.WebAddress.empty()) report.Fail("calderyn.ini gives no web address");
    } catch (const IoError& e) {
        report.Fail(std::string("calderyn.ini: ") + e.what());
    }
}

const bool kRegistered =
    RegisterProducer({"screen pictures", 41, WriteScreenPictures, CheckScreenPictures});

}  // namespace

}  // namespace gamedata

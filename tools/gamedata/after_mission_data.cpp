// The data of the windows after a mission: their screen pictures, the two help pictures, the
// rank titles and the three score tables (written only when missing, so scores survive the
// next build).
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/score_table.h"
#include "gamedata/help_pictures.h"
#include "gamedata/pictures.h"
#include "gamedata/registry.h"
#include "gamedata/saved_globals.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/picture.h"

namespace gamedata {
namespace {

namespace fs = std::filesystem;
using pictures::Dice;
using pictures::SaveJpeg;

// A dark sky with stars and a soft nebula.
QImage Space(int w, int h, unsigned seed, QColor top, QColor bottom, QColor nebula) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    Dice dice(seed);
    QRadialGradient neb(w * (0.25 + 0.5 * dice.Unit()), h * (0.4 + 0.4 * dice.Unit()), w * 0.45);
    QColor inner = nebula;
    // Both stops have the nebula's colour and differ only in alpha, 110 at the centre and 0 at the
    // rim, so it thins out into the sky without a visible edge.
    inner.setAlpha(110);
    QColor outer = nebula;
    outer.setAlpha(0);
    neb.setColorAt(0, inner);
    neb.setColorAt(1, outer);
    p.fillRect(img.rect(), neb);
    // One star to 900 pixels, rounded down: 800 x 600 gets 533 and 761 x 420 gets 355.
    for (int i = 0; i < w * h / 900; ++i) {
        const int b = 90 + dice.Below(140);
        p.setPen(QColor(b, b, std::min(255, b + 20)));
        p.drawPoint(dice.Below(w), dice.Below(h));
    }
    return img;
}

// A pale, calm patch for dark-coloured text.
void CalmPatch(QImage& img, const QRectF& r, QColor colour) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(r, 10, 10);
    p.fillPath(path, colour);
}

void Planet(QImage& img, QPointF centre, double radius, QColor light, QColor dark) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The light sits up and to the left by 0.4 of the radius each way. The far edge at the lower
    // right is then about 1.57 radii from it, past the gradient's end at 1.4, so that rim is
    // wholly dark.
    QRadialGradient g(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.4);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, radius, radius);
}

QImage Victory() {
    QImage img = Space(800, 600, 11, QColor(214, 200, 150), QColor(10, 14, 40), QColor(90, 60, 20));
    // A bright dawn over the top, where the blue result lines stand.
    QPainter p(&img);
    // Opaque down to y = 168, which is 0.8 of 210, and faded out at 210. Both text boxes end above
    // that, the lower one at 148, so a taller box would run into the fading part.
    QLinearGradient dawn(0, 0, 0, 210);
    dawn.setColorAt(0, QColor(236, 228, 196));
    dawn.setColorAt(0.8, QColor(222, 210, 168));
    dawn.setColorAt(1, QColor(222, 210, 168, 0));
    p.fillRect(QRect(0, 0, 800, 210), dawn);
    // Planet opens a painter of its own on the same picture, and Qt allows one active painter to a
    // picture at a time.
    p.end();
    Planet(img, {690, 560}, 150, QColor(120, 150, 200), QColor(10, 20, 50));
    return img;
}

// The mission end's lines over its pictures: the title (lbTEXT), blue whatever the result,
// and under it the rank and score lines, yellow after a defeat and blue after a victory. Boxes
// hold the centred texts at their widest.
const QRect kResultTitle(290, 41, 225, 23);
// These two boxes serve the check at the end, which measures the finished pictures inside them.
// The painting functions carry their own numbers, so text that moves needs a change in both
// places.
const QRect kResultLines(250, 74, 305, 74);

// A bright core of light behind the blue title, flat across the title's place and gone by the
// lines under it, which stay on dark space. The tutorial shows these pictures too, where it
// reads as a glowing streak of the galaxy.
void TitleGlow(QImage& img, QColor core) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Painting a unit circle under this scale squeezes the gradient along with it. The ellipse
    // covers x from 162 to 642 and y from 33 to 71, so it ends above the lines that start at 74.
    p.translate(402, 52);
    p.scale(240, 19);
    QRadialGradient g(QPointF(0, 0), 1);
    g.setColorAt(0, core);
    // The nearly flat part reaches 0.8 of the way out. The farthest corner of the title's box is
    // 113 across and 12 down from the centre, about 0.79 in these units, so the whole box just
    // fits inside it.
    g.setColorAt(0.8, core.darker(104));
    QColor rim = core;
    rim.setAlpha(0);
    g.setColorAt(1, rim);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), 1, 1);
}

QImage Galaxy() {
    QImage img = Space(800, 600, 23, QColor(8, 6, 20), QColor(2, 2, 8), QColor(110, 40, 120));
    TitleGlow(img, QColor(240, 232, 250));
    return img;
}

QImage Skup() {
    QImage img = Space(800, 600, 37, QColor(12, 16, 34), QColor(4, 6, 14), QColor(30, 70, 110));
    TitleGlow(img, QColor(230, 238, 248));
    // A cluster of distant ships.
    QPainter p(&img);
    // TitleGlow has finished with its own painter by now. The ships start at y = 420, far below
    // the title and the lines.
    p.setRenderHint(QPainter::Antialiasing);
    Dice d(5);
    for (int i = 0; i < 14; ++i) {
        const double x = 470 + d.Below(280);
        const double y = 420 + d.Below(150);
        p.setBrush(QColor(150, 160, 180));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(x, y, 14, 4));
        p.drawRect(QRectF(x + 4, y - 2, 5, 8));
    }
    return img;
}

QImage Moon() {
    QImage img = Space(800, 600, 41, QColor(6, 10, 24), QColor(2, 4, 10), QColor(30, 40, 90));
    Planet(img, {660, 470}, 120, QColor(200, 200, 190), QColor(30, 30, 34));
    return img;
}

QImage Men1() {
    QImage img = Space(800, 600, 53, QColor(10, 8, 20), QColor(4, 4, 10), QColor(100, 30, 30));
    Planet(img, {90, 520}, 90, QColor(210, 120, 80), QColor(40, 10, 5));
    return img;
}

QImage Order() {
    return Space(800, 600, 67, QColor(6, 12, 26), QColor(2, 6, 14), QColor(20, 60, 80));
}

QImage Gubici() {
    return Space(800, 600, 71, QColor(20, 6, 8), QColor(6, 2, 4), QColor(110, 30, 20));
}

// Covers x from 408 to 564 and y from 260 to 288. The station's ring starts at y = 328 and so
// stays clear of it.
const QRectF kBlueWords(408, 260, 156, 28);

QImage Station() {
    QImage img = Space(761, 420, 83, QColor(10, 14, 30), QColor(4, 6, 14), QColor(40, 60, 110));
    // The tutorial's first page writes below its corner picture (270 x 200): a pale patch
    // where the blue "BATTLESHIP GAME" ends its third line, and the station low on the right,
    // clear of the lines.
    CalmPatch(img, kBlueWords, QColor(210, 218, 232));
    // Opened only after CalmPatch has returned, since that function paints the same picture with
    // its own painter.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 130, 150), 2));
    p.setBrush(QColor(60, 70, 90));
    p.drawEllipse(QPointF(690, 372), 44, 44);
    p.drawRect(QRectF(630, 366, 122, 12));
    return img;
}

QImage Meni() {
    QImage img = Space(761, 420, 97, QColor(10, 14, 30), QColor(4, 6, 14), QColor(40, 60, 110));
    // Calm columns under the tutorial's map page: pale under the blue text, near black under
    // the red, which reads on no pale ground.
    CalmPatch(img, QRectF(10, 64, 370, 70), QColor(212, 220, 232));
    // Starts 10 pixels right of the pale column's edge at 380, so the two grounds never touch.
    CalmPatch(img, QRectF(390, 64, 366, 50), QColor(6, 6, 14));
    return img;
}

QImage GameHelp() {
    return help::Paint(help::MapHelp());
}

QImage HelpBuy() {
    return help::Paint(help::PurchaseHelp());
}

// Pictures the start-up screens deliver too; written here only when the folder lacks them, so
// these windows never miss them.
QImage Medals() {
    // Three strips of 71 pixels make the 213. Each medal is centred 35 into its strip, and its
    // outer disc of radius 27 runs from 8 to 62, so neighbours do not overlap.
    QImage img(213, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Without antialiasing no edge pixel is mixed with the ground, which stays pure white right up
    // to each shape.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor metal[3] = {QColor(230, 190, 40), QColor(190, 190, 200), QColor(190, 120, 60)};
    const QColor ribbon[3] = {QColor(170, 20, 30), QColor(20, 60, 170), QColor(20, 130, 60)};
    for (int i = 0; i < 3; ++i) {
        const int x = 71 * i;
        p.setPen(Qt::NoPen);
        p.setBrush(ribbon[i]);
        p.drawPolygon(QPolygon(
            {QPoint(x + 20, 0), QPoint(x + 50, 0), QPoint(x + 44, 46), QPoint(x + 26, 46)}));
        p.setBrush(QColor(250, 250, 250).darker(105));
        p.drawRect(x + 33, 0, 4, 46);
        p.setBrush(metal[i].darker(140));
        p.drawEllipse(QPoint(x + 35, 70), 27, 27);
        p.setBrush(metal[i]);
        p.drawEllipse(QPoint(x + 35, 70), 23, 23);
        p.setBrush(metal[i].lighter(130));
        QPolygon star;
        // Ten corners, 36 degrees apart, take turns between radius 16 and 7, which gives five
        // points. The first is at -90 degrees, straight up, at (x + 35, 54); the next is an inner
        // one at (x + 39, 65).
        for (int k = 0; k < 10; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 5;
            const double r = k % 2 == 0 ? 16 : 7;
            star << QPoint(x + 35 + static_cast<int>(r * std::cos(a)),
                           70 + static_cast<int>(r * std::sin(a)));
        }
        p.drawPolygon(star);
    }
    return img;
}

QImage Emblem() {
    QImage img(140, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Drawn with hard edges like the medals, on the same white ground.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(0, 160, 220), 4));
    p.setBrush(QColor(20, 40, 90));
    p.drawEllipse(QPoint(70, 50), 44, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 200, 60));
    p.drawPolygon(QPolygon({QPoint(70, 14), QPoint(100, 70), QPoint(70, 58), QPoint(40, 70)}));
    p.setBrush(QColor(0, 160, 220));
    p.drawRect(4, 46, 22, 8);
    p.drawRect(114, 46, 22, 8);
    return img;
}

QImage SubmitBackground() {
    QImage img = Space(796, 596, 101, QColor(6, 8, 20), QColor(2, 2, 8), QColor(30, 30, 80));
    Planet(img, {640, 330}, 110, QColor(90, 130, 200), QColor(8, 12, 30));
    return img;
}

QImage Corner() {
    // The added planet covers x from 60 to 180, well left of the pale patch that comes with the
    // station picture.
    QImage img = Station();
    Planet(img, {120, 340}, 60, QColor(200, 150, 90), QColor(30, 15, 5));
    return img;
}

// Short enough for the hall of fame's rank column (680 to the edge at 9 points).
const char* const kRankTitles[28] = {
    "Grand Admiral",     "Fleet Admiral",  "Admiral",           "Vice Admiral",
    "Rear Admiral",      "Commodore",      "Fleet Captain",     "Senior Captain",
    "Captain",           "Junior Captain", "Commander",         "Lt. Commander",
    "Senior Lieutenant", "Lieutenant",     "Junior Lieutenant", "Sub-Lieutenant",
    "Senior Ensign",     "Ensign",         "Midshipman",        "Chief Warrant",
    "Warrant Officer",   "Master Chief",   "Petty Officer",     "Leading Spacer",
    "Able Spacer",       "Spacer",         "Recruit",           "Cadet"};

// One picture to write: its name, the function that paints it and the size its file must have. The
// size is not passed to the painter, only compared with the file afterwards, so a change to one
// needs the same change to the other.
struct TPictureFile {
    const char* file;
    int width;
    int height;
    QImage (*paint)();
};

// Writing and checking both go through this list, so a picture added here is painted and measured.
// Its spellings go into kSpellings by hand.
const std::vector<TPictureFile>& Jpegs() {
    static const std::vector<TPictureFile> files = {
        {"victory.jpg", 800, 600, Victory}, {"GALAXY.JPG", 800, 600, Galaxy},
        {"SKUP.JPG", 800, 600, Skup},       {"SSMOON.JPG", 800, 600, Moon},
        {"SSMEN1.JPG", 800, 600, Men1},     {"ORDER.JPG", 800, 600, Order},
        {"GUBICI.JPG", 800, 600, Gubici},   {"ssStation.JPG", 761, 420, Station},
        {"SSMENI.JPG", 761, 420, Meni}};
    return files;
}

const std::vector<TPictureFile>& HelpBitmaps() {
    static const std::vector<TPictureFile> files = {{"GAMEHELP.bmp", 606, 540, GameHelp},
                                                    {"HELPBUY.bmp", 667, 492, HelpBuy}};
    return files;
}

// Every spelling the game's code uses for these files.
const char* const kSpellings[] = {
    "BMP/MENI/victory.jpg", "BMP/MENI/VICTORY.JPG",  "BMP/MENI/GALAXY.JPG",
    "BMP/MENI/galaxy.jpg",  "BMP/MENI/SKUP.JPG",     "BMP/MENI/SSMOON.JPG",
    "BMP/MENI/ssMoon.jpg",  "BMP/MENI/SSMEN1.JPG",   "BMP/MENI/ssmen1.jpg",
    "BMP/MENI/ORDER.JPG",   "BMP/MENI/GUBICI.JPG",   "BMP/MENI/ssStation.JPG",
    "BMP/MENI/SSMENI.JPG",  "BMP/MENI/GAMEHELP.bmp", "BMP/MENI/HELPBUY.bmp",
    "BAZE/RANK/1RANK.TXT",  "BAZE/SK1.OBJ",          "BAZE/SK2.OBJ",
    "BAZE/SK3.OBJ"};

// A file of the folder whatever the case of its name, or empty.
fs::path FindAnyCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return {};
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string n = e.path().filename().string();
        // Equal lengths come first, so one index is valid for both names in the loop below.
        if (n.size() != name.size()) continue;
        bool same = true;
        // The casts are needed because tolower is undefined for a negative char, which a byte
        // above 127 can be.
        for (std::size_t i = 0; i < n.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(n[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return e.path();
    }
    return {};
}

// Pictures from the two lists and the rank file are written anew at every run, so edits made to
// them in the folder are lost. The other four pictures and the score tables are written only if no
// file has their name.
void WriteAfterMissionData(const fs::path& dir) {
    const fs::path meni = dir / "BMP" / "MENI";
    // Also makes the BMP folder above it, where the medals go.
    fs::create_directories(meni);
    for (const TPictureFile& f : Jpegs()) SaveJpeg(f.paint(), meni / f.file);
    for (const TPictureFile& f : HelpBitmaps()) pictures::SaveBmp(f.paint(), meni / f.file);

    // A file spelled in another case counts as present. On a file system that tells cases apart,
    // an exact test would add a second file beside it.
    const auto missing = [&meni](const char* name) { return FindAnyCase(meni, name).empty(); };
    if (FindAnyCase(dir / "BMP", "MR_MED.BMP").empty())
        pictures::SaveBmp(Medals(), dir / "BMP" / "MR_MED.BMP");
    if (missing("SSZNAK.BMP")) pictures::SaveBmp(Emblem(), meni / "SSZNAK.BMP");
    if (missing("SSmeni.bmp")) pictures::SaveBmp(SubmitBackground(), meni / "SSmeni.bmp");
    if (missing("SSCORNER.JPG")) SaveJpeg(Corner(), meni / "SSCORNER.JPG");

    // This also makes BAZE, which the score tables below need.
    fs::create_directories(dir / "BAZE" / "RANK");
    // Binary mode keeps the "\r\n" below as written; text mode on Windows would add another "\r".
    std::ofstream ranks(dir / "BAZE" / "RANK" / "1RANK.TXT", std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= 28; ++i) {
        char line[64];
        // The number takes two places and six blanks follow, so each title starts at the ninth
        // character, as in " 1      Grand Admiral". The longest title has 17 characters, which
        // makes a line of 27 and fits the buffer easily. Ranks count from 1 and the array from 0.
        std::snprintf(line, sizeof line, "%2d      %s\r\n", i, kRankTitles[i - 1]);
        ranks << line;
    }
    // Scores the player has made stay.
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "SK" + std::to_string(n) + ".OBJ";
        if (!FindAnyCase(dir / "BAZE", name).empty()) continue;
        std::ofstream table(dir / "BAZE" / name, std::ios::binary);
        // A new table is a full set of zeroed records rather than an empty file, so it has its
        // whole length from the start.
        const std::vector<char> zeros(ScoreRowCount * kScoreRecordSize, 0);
        table.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
}

// Gathers faults in the report and carries on, so one run can show several. Each part catches its
// own IoError, which keeps an unreadable file from ending the rest of the check.
void CheckAfterMissionData(const fs::path& dir, CheckReport& report) {
    // Declared ahead of the change to GBaseDir, so that it lives through the whole check.
    SavedGameGlobals saved;
    // GetRankName and ReadScoreTable take no folder, so the one under check is set through this
    // global.
    GBaseDir = dir.string();
    for (const char* spelling : kSpellings) {
        const fs::path p = ResolveGamePath(GBaseDir + "/" + spelling);
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) {
            report.Fail(std::string(spelling) + " is missing");
            continue;
        }
        // One file answers to the name: no second one differing only in case.
        int alike = 0;
        // The resolved name is the one compared, not the spelling from the list. The file counts
        // itself, so 1 is the right result and 2 means a twin such as ORDER.JPG beside order.jpg.
        const std::string want = p.filename().string();
        for (const auto& e : fs::directory_iterator(p.parent_path(), ec)) {
            const std::string n = e.path().filename().string();
            if (n.size() != want.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < n.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(n[i])) ==
                       std::tolower(static_cast<unsigned char>(want[i]));
            if (same) ++alike;
        }
        if (alike != 1)
            report.Fail(std::string(spelling) + " names " + std::to_string(alike) + " files");
    }
    for (const TPictureFile& f : Jpegs()) {
        try {
            const QImage img = LoadJpeg(GBaseDir + "/BMP/MENI/" + f.file);
            if (img.width() != f.width || img.height() != f.height)
                report.Fail(std::string("BMP/MENI/") + f.file + " is not " +
                            std::to_string(f.width) + " x " + std::to_string(f.height));
        } catch (const IoError& e) {
            report.Fail(std::string("BMP/MENI/") + f.file + ": " + e.what());
        }
    }
    // The mission end's texts read on the picture of each result.
    struct Ground {
        const char* file;
        const char* what;
        QRect box;
        QColor colour;
    };
    const QColor blue(0, 0, 255);
    const QColor yellow(255, 255, 0);
    // The lines under the title are blue on victory.jpg and yellow on GALAXY.JPG, so the same box
    // is measured against different colours. SKUP.JPG is measured for the title alone.
    for (const Ground& g : {Ground{"victory.jpg", "the result", kResultTitle, blue},
                            Ground{"victory.jpg", "the rank and score", kResultLines, blue},
                            Ground{"GALAXY.JPG", "the result", kResultTitle, blue},
                            Ground{"GALAXY.JPG", "the rank and score", kResultLines, yellow},
                            Ground{"SKUP.JPG", "the result", kResultTitle, blue}}) {
        try {
            const QImage img = LoadJpeg(GBaseDir + "/BMP/MENI/" + g.file);
            // A share of exactly 0.98 passes, so a few stars in the box do no harm.
            if (pictures::ReadableShare(img, g.box, g.colour) < 0.98)
                report.Fail(std::string("BMP/MENI/") + g.file + " is too busy behind " + g.what);
        } catch (const IoError&) {
            // Reported above.
        }
    }
    for (const TPictureFile& f : HelpBitmaps()) {
        try {
            Bitmap b;
            b.LoadFromFile(GBaseDir + "/BMP/MENI/" + f.file);
            if (b.Width() != f.width || b.Height() != f.height)
                report.Fail(std::string("BMP/MENI/") + f.file + " is not " +
                            std::to_string(f.width) + " x " + std::to_string(f.height));
        } catch (const IoError& e) {
            report.Fail(std::string("BMP/MENI/") + f.file + ": " + e.what());
        }
    }
    // Looks at the same diagrams that GameHelp and HelpBuy paint, not at the files. A fault in the
    // layout is therefore reported even when the picture has the right size.
    for (const help::TDiagram& d : {help::MapHelp(), help::PurchaseHelp()})
        for (const std::string& fault : help::LayoutFaults(d))
            report.Fail("help picture " + d.title + ": " + fault);
    // One try covers all ranks and tables, so the first IoError ends this part with a single
    // report.
    try {
        std::set<std::string> seen;
        for (int r = 1; r <= 28; ++r) {
            const std::string title = GetRankName(static_cast<std::uint8_t>(r));
            if (title.empty() || title.size() > 23)
                report.Fail("rank " + std::to_string(r) + " has no title of at most 23 characters");
            // insert gives false in second when the title is already in the set, so a title is
            // reported at its second use.
            if (!seen.insert(title).second) report.Fail("rank title " + title + " repeats");
            // The hall of fame writes it from x = 680, one point smaller past 15 characters.
            Bitmap measure(1, 1);
            Canvas& c = measure.canvas();
            c.font.name = "Times New Roman";
            // "Warrant Officer" has 15 characters and is measured at 10, "Senior Lieutenant" has
            // 17 and is measured at 9. From 680 to 798 there is room for 118 pixels, and the width
            // depends on the font the machine supplies.
            c.font.size = title.size() > 15 ? 9 : 10;
            c.font.bold = true;
            if (680 + c.TextWidth(title) > 798)
                report.Fail("rank title " + title + " runs past the hall of fame's edge");
        }
        // The tables' contents are not looked at; being read without an IoError is the whole test.
        for (int n = 1; n <= 3; ++n) ReadScoreTable(static_cast<std::uint8_t>(n));
    } catch (const IoError& e) {
        report.Fail(std::string("ranks and score tables: ") + e.what());
    }
}

// Runs during start-up, before main, for the sake of the call in its initialiser. The functions
// above are local to this source, so this entry is the only way the rest of the tool reaches them.
const bool kRegistered =
    RegisterProducer({"after-mission", 70, WriteAfterMissionData, CheckAfterMissionData});

}  // namespace
}  // namespace gamedata

// Two radar ships among clouds and stations, composed as the battle map composes its views, and
// written into the build folder to be looked at: the tactical view, the strategic view and a
// part of the tactical view at twice the size, as the game screen shows it enlarged.
//
// With CALDERYN_COMPARE_GAME_DIR naming another game folder (an older build's, say), the same
// scene drawn from that folder's pictures goes above it in a second picture, to compare art.
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/cell_drawing.h"
#include "battle_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kView = 588;
constexpr int kMapSide = 28;

class RadarCloudsStationPicture : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetMapSize(kMapSide, kMapSide);
        BuildScene();
    }

    void TearDown() override {
        LoadPictures(CALDERYN_GAME_DIR);
        BattleFixture::TearDown();
    }

    static void LoadPictures(const std::string& dir) {
        GBaseDir = dir;
        LoadGameBitmaps();
        LoadTerrainTiles(1);
        ResetBackgroundTileList();
        CreateMapBackBuffers();
    }

    // The terrain word of a field: its own, or that of the unit standing on it.
    static std::uint16_t& TerrainWord(int x, int y) {
        std::uint16_t& word = GM(x, y);
        return word >= kFirstUnitId && word <= kLastUnitId ? OBJ[word].POZADINA : word;
    }

    static void PutObject(int x, int y, int object) { TerrainWord(x, y) = MapWordOf(object); }

    // Radar cover of radius r around (cx, cy); anti-stealth cover is never lowered to plain.
    static void Cover(int cx, int cy, int r, std::uint8_t shade) {
        for (int x = cx - r; x <= cx + r; ++x)
            for (int y = cy - r; y <= cy + r; ++y) {
                if (x < 1 || y < 1 || x > GMapWidth || y > GMapHeight) continue;
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r + 1) continue;
                std::uint16_t& word = TerrainWord(x, y);
                const int had = word / 10 % 10 % 5;
                if (had == shAntiStealth && shade == shRadar) continue;
                word = static_cast<std::uint16_t>(word / 100 * 100 + shade * 10 + word % 10);
            }
    }

    void BuildScene() {
        // Sector lines every 8th column and row, on the fields nothing else takes.
        for (int i = 1; i <= kMapSide; ++i) {
            for (int line : {8, 16, 24}) {
                GM(line, i) = MapWordOf(moSectorLineV);
                GM(i, line) = MapWordOf(moSectorLineH);
            }
        }
        for (int x : {8, 16, 24})
            for (int y : {8, 16, 24}) GM(x, y) = MapWordOf(moSectorCross);

        // A violet dust cloud (pictures 30..39) and a blue gas cloud (40..49) of several fields,
        // a few rocks, a black hole.
        int piece = 0;
        for (auto [x, y] : {std::pair{14, 13},
                            {15, 13},
                            {13, 14},
                            {14, 14},
                            {15, 14},
                            {16, 14},
                            {14, 15},
                            {15, 15},
                            {16, 15},
                            {17, 15},
                            {15, 16},
                            {16, 17}})
            PutObject(x, y, 580 + piece++ % 10);
        piece = 0;
        for (auto [x, y] : {std::pair{8, 18},
                            {9, 18},
                            {8, 19},
                            {9, 19},
                            {10, 19},
                            {9, 20},
                            {10, 20},
                            {11, 20},
                            {10, 21},
                            {19, 9},
                            {20, 9},
                            {20, 10}})
            PutObject(x, y, 590 + piece++ % 10);
        for (auto [x, y, object] : {std::tuple{11, 9, 370},
                                    {18, 13, 371},
                                    {12, 17, 563},
                                    {20, 15, 372},
                                    {9, 12, 575},
                                    {21, 20, 559}})
            PutObject(x, y, object);

        // A player major station with its name under it, a computer station likewise.
        PutStation(1, 12, 11, 1);
        PutObject(12, 12, 1);
        PutStation(3, 19, 17, 2, scOrdinary);
        PutObject(19, 18, 3);

        // The two radar ships, and what their cover finds.
        PlaceUnit(60001, 20, 10, 15, hdEast);       // Explorer: plain radar
        PlaceUnit(60002, 22, 17, 11, hdSouthWest);  // AntiStealth Explorer
        PlaceUnit(60003, 40, 11, 13, hdNorthEast);  // Light Destroyer beside the station
        PlaceUnit(60201, 43, 18, 15, hdWest);       // a computer Destroyer in the cover
        PlaceUnit(60202, 13, 20, 19, hdWest, 0);    // a Stealth it does not see
        Cover(10, 15, 4, shRadar);
        Cover(17, 11, 4, shAntiStealth);
        GViewX = 7;
        GViewY = 7;
    }

    // One field by the battle map's cell picture rule.
    static void ComposeField(int x, int y) {
        const std::uint16_t word = GM(x, y);
        if (word >= kFirstUnitId && word <= kLastUnitId) {
            if (OBJ[word].VID > 0)
                DrawUnitCell(word);
            else
                DrawMapCell(OBJ[word].POZADINA, static_cast<std::uint8_t>(x),
                            static_cast<std::uint8_t>(y));
        } else {
            DrawMapCell(word, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
        }
    }

    static QImage Tactical() {
        GMapView = TMapView::Tactical;
        Bitmap view(kView, kView);
        for (int i = 1; i <= 14; ++i)
            for (int j = 1; j <= 14; ++j) {
                ComposeField(GViewX + i, GViewY + j);
                view.canvas().Draw((i - 1) * CellSize, (j - 1) * CellSize, GCellBitmap);
            }
        return view.image().copy();
    }

    // The whole 28 x 28 map at 21 pixels a field, each field stretched from its 42-pixel
    // picture.
    static QImage Strategic() {
        GMapView = TMapView::Strategic;
        Bitmap view(kView, kView);
        for (int i = 1; i <= kMapSide; ++i)
            for (int j = 1; j <= kMapSide; ++j) {
                ComposeField(i, j);
                view.canvas().StretchDraw({21 * (i - 1), 21 * (j - 1), 21 * i, 21 * j},
                                          GCellBitmap);
            }
        GMapView = TMapView::Tactical;
        return view.image().copy();
    }

    // Tactical view, strategic view, and 7 x 7 fields of the tactical view doubled.
    static QImage Row(const QString& caption) {
        const QImage tactical = Tactical();
        const QImage strategic = Strategic();
        const QImage doubled =
            tactical.copy(3 * CellSize, 2 * CellSize, 7 * CellSize, 7 * CellSize)
                .scaled(kView, kView, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QImage row(3 * kView + 16, kView + 20, QImage::Format_RGB32);
        row.fill(QColor(52, 55, 80));
        QPainter p(&row);
        p.setPen(Qt::white);
        p.drawText(QRect(4, 0, row.width() - 8, 20), Qt::AlignVCenter | Qt::AlignLeft, caption);
        p.drawImage(0, 20, tactical);
        p.drawImage(kView + 8, 20, strategic);
        p.drawImage(2 * kView + 16, 20, doubled);
        return row;
    }

    // Mean brightness of field (x, y) of a view whose fields are `cell` pixels, `top` down.
    static double FieldBrightness(const QImage& view, int x, int y, int cell) {
        double sum = 0;
        for (int py = 0; py < cell; ++py)
            for (int px = 0; px < cell; ++px)
                sum += qGray(view.pixel((x - 1) * cell + px, (y - 1) * cell + py));
        return sum / (cell * cell);
    }
};

TEST_F(RadarCloudsStationPicture, CoverLightsItsFieldsInBothViews) {
    const QImage picture = Row("this game folder: tactical view, strategic view, tactical x 2");
    const fs::path out = fs::path(CALDERYN_BUILD_DIR) / "battle_radar_clouds_station.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(out.string())));

    if (const char* other = std::getenv("CALDERYN_COMPARE_GAME_DIR"); other && *other) {
        LoadPictures(other);
        const QImage before = Row(QString("%1: the same scene").arg(other));
        LoadPictures(CALDERYN_GAME_DIR);
        QImage both(picture.width(), 2 * picture.height() + 8, QImage::Format_RGB32);
        both.fill(Qt::black);
        QPainter p(&both);
        p.drawImage(0, 0, before);
        p.drawImage(0, picture.height() + 8, picture);
        p.end();
        const fs::path compared =
            fs::path(CALDERYN_BUILD_DIR) / "battle_radar_clouds_station_compared.png";
        ASSERT_TRUE(both.save(QString::fromStdString(compared.string())));
    }

    // Open fields, seen in either view: one plainly lit by anti-stealth cover, one by plain
    // radar, one dark. Stars differ from field to field, so the margins are wide.
    struct Field {
        int x, y;
    };
    const Field antiStealth{18, 10}, plain{9, 14}, dark{21, 13};
    const QImage tactical = Tactical();
    auto inView = [](Field f) { return Field{f.x - GViewX, f.y - GViewY}; };
    const double tDark = FieldBrightness(tactical, inView(dark).x, inView(dark).y, CellSize);
    const double tPlain = FieldBrightness(tactical, inView(plain).x, inView(plain).y, CellSize);
    const double tAnti =
        FieldBrightness(tactical, inView(antiStealth).x, inView(antiStealth).y, CellSize);
    EXPECT_GT(tPlain, tDark + 12);
    EXPECT_GT(tAnti, tPlain + 6);

    const QImage strategic = Strategic();
    const double sDark = FieldBrightness(strategic, dark.x, dark.y, 21);
    const double sPlain = FieldBrightness(strategic, plain.x, plain.y, 21);
    const double sAnti = FieldBrightness(strategic, antiStealth.x, antiStealth.y, 21);
    EXPECT_GT(sPlain, sDark + 12);
    EXPECT_GT(sAnti, sPlain + 6);
}

}  // namespace

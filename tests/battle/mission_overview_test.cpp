// One overview picture of every delivered scenario as the briefing sets it up at CAPTAIN: the
// whole map composed field by field with the battle map's own cell drawing, every computer unit
// shown, scaled down and written into the build folder to be looked at. Unit fields carry a
// thin frame (green the player's, red the computer's) and stations one in their owner's colour,
// so both sides read at a glance even on the largest maps.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/cell_drawing.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/map_file.h"
#include "data/mission_setup.h"
#include "data/scenario.h"
#include "data/unit_types.h"
#include "fake_screen.h"
#include "platform/clock.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCaptionHeight = 18;

bool IsFirstCell(std::uint16_t id) {
    return (id > PlayerIdBase && id <= PlayerIdBase + 100) ||
           (id > ComputerIdBase && id <= ComputerIdBase + 100);
}

// The whole map, each field drawn at full size and scaled to `cell` pixels.
QImage ComposeOverview(int cell, const std::string& caption) {
    QImage picture(GMapWidth * cell, GMapHeight * cell + kCaptionHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int x = 1; x <= GMapWidth; ++x) {
        for (int y = 1; y <= GMapHeight; ++y) {
            const std::uint16_t word = GM(x, y);
            const bool unit = word >= kFirstUnitId && word <= kLastUnitId;
            if (unit)
                DrawUnitCell(word);
            else
                DrawMapCell(word, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
            const QRect target((x - 1) * cell, kCaptionHeight + (y - 1) * cell, cell, cell);
            painter.drawImage(target, GCellBitmap.image());
            if (unit) {
                painter.setPen(
                    QPen(word <= ComputerIdBase ? QColor(60, 255, 60) : QColor(255, 40, 40), 1));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(target.adjusted(0, 0, -1, -1));
            }
        }
    }
    for (int s = 1; s <= GStations.Count; ++s) {
        const TStationRec& st = GStations.Station[s];
        const QRect target((st.X - 2) * cell, kCaptionHeight + (st.Y - 2) * cell, 3 * cell,
                           3 * cell);
        painter.setPen(QPen(st.Owner == 1 ? QColor(80, 160, 255) : QColor(255, 170, 0), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(target);
    }
    painter.setPen(Qt::white);
    painter.drawText(QRect(4, 0, picture.width() - 8, kCaptionHeight),
                     Qt::AlignVCenter | Qt::AlignLeft, QString::fromStdString(caption));
    return picture;
}

struct OverviewCase {
    std::uint8_t mode;
    std::uint16_t number;  // the record set up
    std::string name;      // what the picture is called after
};

TEST(MissionOverview, EveryDeliveredScenarioAsThePlayerMeetsIt) {
    GBaseDir = CALDERYN_GAME_DIR;
    InitUnitTypeTable();
    LoadGameBitmaps();
    ResetBackgroundTileList();
    CreateMapBackBuffers();
    FakeClock clock;
    ScopedFakeClock useClock(clock);
    FakeScreen screen;
    ScopedScreenPort attach{&screen};

    const std::vector<TScenarioRec> records = ReadScenarioFile();
    std::vector<OverviewCase> cases;
    for (const TScenarioRec& r : records) {
        if (r.Kind == gmDeathMatch || r.Kind == gmMission) {
            cases.push_back({r.Kind, r.Number, r.Name});
        } else if (r.Kind == gmCampaign && r.CampaignCodes[1] != 0) {
            const std::uint16_t first = FindScenarioByCode(r.CampaignCodes[1]);
            if (first != 0) cases.push_back({gmCampaign, first, r.Name + " mission 1"});
        }
    }
    ASSERT_FALSE(cases.empty());

    const fs::path dir = fs::path(CALDERYN_BUILD_DIR) / "mission-overview";
    fs::create_directories(dir);
    int pictures = 0;
    for (const OverviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        GGameMode = c.mode;
        GDifficulty = dfCaptain;
        GCampaign = TCampaignRec{};
        try {
            SetUpScenarioMission(static_cast<std::uint8_t>(c.number));
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.name << " does not set up: " << e.what();
            continue;
        }
        LoadTerrainTiles(GTerrainSet);
        GMapView = TMapView::Tactical;

        // What the player relies on: both sides stand on the map, each unit inside it.
        int playerOnMap = 0, computerOnMap = 0;
        for (std::uint16_t id = kFirstUnitId; id <= kLastUnitId; ++id) {
            TUnitRec& u = OBJ[id];
            if (u.X == 0 || !IsFirstCell(id)) continue;
            EXPECT_TRUE(u.X <= GMapWidth && u.Y <= GMapHeight) << "unit " << id;
            (id <= ComputerIdBase ? playerOnMap : computerOnMap) += 1;
        }
        EXPECT_GT(playerOnMap, 0) << c.name << ": the player has nothing on the map";
        EXPECT_GT(computerOnMap, 0) << c.name << ": the computer has nothing on the map";
        EXPECT_TRUE(FindMapUnitFaults().empty());

        // For this picture every computer unit is seen.
        for (std::uint16_t id = kFirstUnitId; id <= kLastUnitId; ++id)
            if (OBJ[id].X != 0) OBJ[id].VID = 1;
        for (std::uint16_t id = kFirstUnitId; id <= kLastUnitId; ++id) {
            const TUnitRec& u = OBJ[id];
            if (IsFirstCell(id) && u.X != 0 && IsTwoCellType(u.TIP) && u.Heading % 2 == 1)
                UpdateTwoCellOverlays(id, false);
        }

        const int cell = std::clamp(1200 / std::max<int>(GMapWidth, GMapHeight), 12, 42);
        char file[64];
        std::snprintf(file, sizeof file, "%s-%02d-map-%03d.png",
                      c.mode == gmCampaign ? "campaign" : "scenario", int(c.number), int(GMapNo));
        const std::string caption =
            std::to_string(c.number) + " " + c.name + "  map " + std::to_string(GMapNo) + " " +
            std::to_string(GMapWidth) + "x" + std::to_string(GMapHeight) + "  player " +
            std::to_string(playerOnMap) + " / computer " + std::to_string(computerOnMap);
        const QImage picture = ComposeOverview(cell, caption);
        EXPECT_TRUE(picture.save(QString::fromStdString((dir / file).string())));
        ++pictures;
    }
    EXPECT_EQ(pictures, static_cast<int>(cases.size()));
}

}  // namespace

// The terrain catalogue against the game's own map decoding, and the map rules of the
// generator's check on maps broken on purpose.
#include "gamedata/maps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "data/game_state.h"
#include "data/map.h"
#include "data/map_file.h"
#include "data/map_zones.h"
#include "data/scenario.h"
#include "gamedata/maps_build.h"
#include "gamedata/maps_design.h"
#include "gamedata/scenario_table.h"
#include "gamedata/terrain_catalogue.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;
using namespace gamedata;

namespace {

class MapsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGameState();
        fs::create_directories(dir_ / "BAZE" / "ZEM");
        fs::create_directories(dir_ / "BMP");
        std::ofstream(dir_ / "BMP" / "ssMR_ZEM1.BMP") << "sheet";  // only its presence counts
        GBaseDir = dir_.string();
    }

    void Write(int n, const std::string& text) {
        std::ofstream(dir_ / "BAZE" / "ZEM" / ("A" + std::to_string(n) + "_OST.TXT"),
                      std::ios::binary)
            << text;
    }

    ScratchFolder scratch_;
    fs::path dir_ = scratch_.Root();
};

TEST_F(MapsTest, CatalogueMatchesTheGamesDecoding) {
    for (const TerrainSet& set : TerrainSets()) {
        SCOPED_TRACE(set.name);
        // Every object of the set on one map, each in its own 6 x 6 square.
        std::string text = "96 96 " + std::to_string(set.number) + "\n";
        int i = 0;
        std::vector<std::pair<int, int>> at;
        for (const TerrainObject& o : set.objects) {
            int x = 2 + 6 * (i % 15);
            int y = 1 + 6 * (i / 15);
            at.push_back({x, y});
            text += "1 " + std::to_string(o.code) + " " + std::to_string(x) + " " +
                    std::to_string(y) + " T\n";
            ++i;
        }
        text += "0 0 0 0\n";
        Write(950, text);
        InitMapSectorGrid();
        LoadMapFile(950);

        std::set<int> pictures;
        for (std::size_t k = 0; k < set.objects.size(); ++k) {
            const TerrainObject& o = set.objects[k];
            SCOPED_TRACE(o.code);
            EXPECT_EQ(o.footprint, GetMapObjectFootprint(o.code));
            std::size_t fields =
                o.footprint == 5 ? 21 : static_cast<std::size_t>(o.footprint * o.footprint);
            EXPECT_EQ(o.cells.size(), fields);
            for (const TerrainCell& c : o.cells) {
                DecodeMapCell(at[k].first + c.dx, at[k].second + c.dy);
                EXPECT_EQ(GCellInfo.TerrainPicture, c.picture);
                EXPECT_EQ(GCellInfo.Blocked, o.blocked ? 1 : 0);
                EXPECT_EQ(GCellInfo.DarkTerrain, o.dark ? 1 : 0);
                EXPECT_EQ(o.land, o.blocked && !o.dark);
                // The painter's block arithmetic gives the same picture.
                EXPECT_EQ(o.blockTopLeftPicture + (c.dx - o.blockLeftDx) + 10 * c.dy, c.picture);
                EXPECT_TRUE(pictures.insert(c.picture).second) << "picture drawn twice";
                EXPECT_LT(c.picture, 250);
            }
        }
        // Picture 59 is the artillery site and picture 8 the mining rig, both land.
        EXPECT_EQ(set.Find(130)->cells.front().picture, 59);
        EXPECT_EQ(set.Find(16)->cells.front().picture, 8);
        EXPECT_TRUE(set.Find(130)->land);
        // The pieces of a block are not objects of their own.
        EXPECT_EQ(set.Find(59), nullptr);
        EXPECT_EQ(set.Find(132), nullptr);
    }
    EXPECT_GE(TerrainSets().size(), 3u);
    EXPECT_EQ(MultiCellTerrainCodes().size(), 20u);
}

TEST_F(MapsTest, EveryDesignBuildsWithoutProblems) {
    for (const ScenarioMapPlan& plan : ScenarioMapPlans()) {
        const MapDesign* design = FindMapDesign(plan.MapNumber);
        ASSERT_NE(design, nullptr) << plan.MapNumber;
        MapFileContent content = BuildMap(*design, plan.OpenCells);
        for (const std::string& p : content.problems) ADD_FAILURE() << p;
    }
}

// Alliance side 1 enters from the west edge (zones 1 and 3), side 2 from the east: on every
// scenario's map the player's stations must lie, on average, further towards the player's own
// edge than the computer's, or the fleets start behind the enemy's front. A map whose two
// sides' stations share one mean column (an escort down the map's length) has no such front.
TEST_F(MapsTest, EveryScenarioPutsThePlayersStationsOnItsOwnEntrySide) {
    for (const TScenarioRec& r : AuthoredScenarios()) {
        if (r.MapNumber == 0) continue;
        SCOPED_TRACE("scenario " + std::to_string(r.Number) + " on map " +
                     std::to_string(r.MapNumber));
        const MapDesign* design = FindMapDesign(r.MapNumber);
        ASSERT_NE(design, nullptr);
        double sum[2] = {0, 0};
        int count[2] = {0, 0};
        for (const StationDesign& s : design->stations) {
            const int owner = (s.code == 1 || s.code == 3) ? 0 : 1;
            sum[owner] += s.x;
            ++count[owner];
        }
        ASSERT_GT(count[0], 0);
        ASSERT_GT(count[1], 0);
        const double player = sum[0] / count[0];
        const double computer = sum[1] / count[1];
        if (player == computer) continue;
        GPlayerNation = r.PlayerNation;
        GEnemyNation = r.EnemyNation;
        const int side = GetNationAlliance(r.PlayerNation, 1);
        if (side == 1)
            EXPECT_LT(player, computer) << "the player enters from the west";
        else
            EXPECT_GT(player, computer) << "the player enters from the east";
    }
}

// A small map that keeps every rule, to break one rule at a time.
MapDesign SmallDesign() {
    MapDesign d;
    d.number = 951;
    d.width = 36;
    d.height = 36;
    d.terrainSet = 1;
    d.stations = {{16, 6, 1}, {22, 28, 2}};
    d.fields = {{FieldKind::Mixed, 18, 18, 3, 3, 40}};
    d.patrolColumns = 1;
    d.patrolRows = 1;
    return d;
}

// The computer's scattered groups start within four fields of a patrol zone's centre: each
// zone moves up to half a grid cell beyond its own, and shrinks by at most a third, until that
// start area keeps five fields from the player's stations, the fixed start positions and every
// entry block.
TEST_F(MapsTest, PatrolZonesKeepTheComputersStartClearOfThePlayer) {
    MapDesign d;
    d.number = 952;
    d.width = 60;
    d.height = 60;
    d.terrainSet = 1;
    // A player station where the centred north-west zone's start area would reach it.
    d.stations = {{15, 6, 3}, {45, 45, 4}};
    d.patrolColumns = 2;
    d.patrolRows = 2;
    // And a start position where the centred north-east zone's start area would reach it.
    const MapFileContent c = BuildMap(d, {{36, 24}});
    for (const std::string& p : c.problems) ADD_FAILURE() << p;

    // Entry blocks: rows 14..19 and 41..46, columns 1..10 and 51..60; cells 30 x 30.
    struct Box {
        int left, top, right, bottom;
    };
    const std::vector<Box> avoid = {{15, 6, 15, 6},   {36, 24, 36, 24}, {1, 14, 10, 19},
                                    {51, 14, 60, 19}, {1, 41, 10, 46},  {51, 41, 60, 46}};
    int patrols = 0;
    for (const MapZoneLine& z : c.zones) {
        if (z.z < 5 || z.station != 0) continue;
        ++patrols;
        SCOPED_TRACE("zone " + std::to_string(z.z));
        const int i = (z.z - 5) % 2, j = (z.z - 5) / 2;
        EXPECT_GE(z.size, 20);
        EXPECT_LE(z.size, 30);
        // On the map, and at most half a cell beyond its own.
        EXPECT_GE(z.ox, std::max(1, 1 + 30 * i - 15));
        EXPECT_LE(z.ox + z.size - 1, std::min(60, 30 * (i + 1) + 15));
        EXPECT_GE(z.oy, std::max(1, 1 + 30 * j - 15));
        EXPECT_LE(z.oy + z.size - 1, std::min(60, 30 * (j + 1) + 15));
        const int cx = z.ox + z.size / 2, cy = z.oy + z.size / 2;
        for (const Box& b : avoid) {
            const int dx = std::max({b.left - (cx + 4), 0, (cx - 4) - b.right});
            const int dy = std::max({b.top - (cy + 4), 0, (cy - 4) - b.bottom});
            EXPECT_GE(dx * dx + dy * dy, 25) << "start area at " << cx << ", " << cy;
        }
    }
    EXPECT_EQ(patrols, 4);
}

struct Breakage {
    const char* why;
    std::function<void(MapFileContent&)> mutate;
    const char* failure;  // a part of the failure the check must report
};

TEST_F(MapsTest, CheckFindsEachBrokenRule) {
    const MapFileContent good = BuildMap(SmallDesign(), {});
    ASSERT_TRUE(good.problems.empty());
    int rowA = EntryRowA(SmallDesign());
    auto removeLand = [](MapFileContent& c) {
        std::erase_if(c.objects, [](const MapObjectLine& o) {
            return o.code >= 8 && o.code <= 57 && o.x >= 13 && o.x <= 19 && o.y <= 9;
        });
    };
    const Breakage cases[] = {
        {"a station without land", removeLand, "has no land within 3 fields"},
        {"a rock in an entry block",
         [&](MapFileContent& c) {
             c.objects.push_back({30, 3, rowA + 2, "ROCK"});
         },
         "of its block is not open"},
        {"a gap in the zone numbers", [](MapFileContent& c) { c.zones.back().z += 1; },
         "zone lines are not 1, 2, 3"},
        {"a patrol zone of size 6", [](MapFileContent& c) { c.zones[4].size = 6; },
         "a patrol zone of size 6"},
        {"a piece of a block placed alone",
         [](MapFileContent& c) {
             c.objects.push_back({59, 18, 30, "PIECE"});
         },
         "is not in the catalogue"},
        {"a terrain set without its sheet", [](MapFileContent& c) { c.terrainSet = 3; },
         "its terrain sheet"},
        {"a width the preview cannot show", [](MapFileContent& c) { c.width = 40; },
         "has no preview"},
        {"a height that leaves the minimap without a cell size",
         [](MapFileContent& c) { c.height = 40; }, "has no minimap cell size"},
        {"an entry zone leading nowhere",
         [](MapFileContent& c) {
             c.zones[1].links = {0, 0, 0, 0, 0};
         },
         "entry zone 2 leads to no patrol zone"},
        {"a station link before a patrol link",
         [](MapFileContent& c) {
             c.zones[0].links = {6, 5, 0, 0, 0};
         },
         "a patrol-zone link follows"},
        {"a station without zone", [](MapFileContent& c) { c.zones.pop_back(); }, "has no zone"},
        {"both alliances on one edge", [](MapFileContent& c) { c.zones[1].size = 0; },
         "must share one edge each"},
        {"a patrol zone reaching past the map",
         [](MapFileContent& c) { c.zones[4].ox = c.width - c.zones[4].size + 3; },
         "is cut by the reader"},
        {"a link to a zone above 26", [](MapFileContent& c) { c.zones[4].links[4] = 30; },
         "is cut by the reader"},
        {"a station line past the map's edge",
         [](MapFileContent& c) {
             c.objects.push_back({3, 40, 10, "PASTEDGE"});
         },
         "lies off the map"},
        {"a planet cut by the map's edge",
         [](MapFileContent& c) {
             c.objects.push_back({131, 35, 12, "PLANET"});
         },
         "reaches past the map's edge"},
        {"an entry block off its edge", [](MapFileContent& c) { c.zones[0].ox = 2; },
         "is not on the west edge"},
        {"a wall across the map",
         [](MapFileContent& c) {
             for (int y = 1; y <= 36; ++y) c.objects.push_back({20, 19, y, "WALL"});
         },
         "cannot be reached by ships"},
    };
    CheckReport baseline;
    Write(951, MapFileText(good));
    CheckMapFile(dir_, 951, nullptr, baseline);
    for (const std::string& f : baseline.Failures()) ADD_FAILURE() << "good map: " << f;

    for (const Breakage& b : cases) {
        SCOPED_TRACE(b.why);
        MapFileContent broken = good;
        b.mutate(broken);
        Write(951, MapFileText(broken));
        CheckReport report;
        CheckMapFile(dir_, 951, nullptr, report);
        bool found = false;
        for (const std::string& f : report.Failures())
            found = found || f.find(b.failure) != std::string::npos;
        EXPECT_TRUE(found) << "expected \"" << b.failure << "\"";
    }
}

TEST_F(MapsTest, CheckFindsScenariosThatDoNotFitTheirMap) {
    MapFileContent content = BuildMap(SmallDesign(), {});
    Write(951, MapFileText(content));
    // A land field of station 1, and an open field far from everything.
    int landX = 0, landY = 0;
    for (const MapObjectLine& o : content.objects)
        if (o.code >= 8 && o.code <= 13) {
            landX = o.x;
            landY = o.y;
            break;
        }
    ASSERT_NE(landX, 0);
    // Entry blocks are open by construction.
    const auto open = static_cast<std::uint8_t>(EntryRowA(SmallDesign()));

    struct Case {
        const char* why;
        std::function<void(TScenarioRec&)> setUp;
        const char* failure;  // nullptr: the scenario fits
    };
    const Case cases[] = {
        {"conquest of the computer's major", [](TScenarioRec& r) { r.Objectives[1].Kind = 1; },
         nullptr},
        {"defence of more majors than the map has",
         [](TScenarioRec& r) {
             r.Objectives[1].Kind = 2;
             r.Objectives[1].MajorThreshold = 2;
         },
         "player major stations"},
        {"escort to a station the map lacks",
         [](TScenarioRec& r) {
             r.Objectives[1].Kind = 4;
             r.Objectives[1].TargetStation = 3;
         },
         "is no station of the map"},
        {"a placement on land",
         [&](TScenarioRec& r) {
             r.Placements[1] = {43, static_cast<std::uint8_t>(landX),
                                static_cast<std::uint8_t>(landY)};
         },
         "is not open"},
        {"a two-cell unit with an odd facing",
         [&](TScenarioRec& r) {
             r.Placements[1] = {53, 3, open};
             r.PlacementFacing = 1;
         },
         "has no field behind"},
        {"two placements on one field move the second right",
         [&](TScenarioRec& r) {
             r.Placements[1] = {43, 3, open};
             r.Placements[2] = {43, 3, open};
         },
         nullptr},
        {"artillery sites the map lacks", [](TScenarioRec& r) { r.Object59GunChance = 50; },
         "picture-59 fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TScenarioRec record;
        record.Number = 99;
        record.MapNumber = 951;
        record.PlacementFacing = 6;
        c.setUp(record);
        CheckReport report;
        CheckScenarioOnMap(dir_, record, report);
        if (c.failure == nullptr) {
            for (const std::string& f : report.Failures()) ADD_FAILURE() << f;
            continue;
        }
        bool found = false;
        for (const std::string& f : report.Failures())
            found = found || f.find(c.failure) != std::string::npos;
        EXPECT_TRUE(found) << "expected \"" << c.failure << "\"";
    }
}

}  // namespace

#include "gamedata/scenario_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/scenario.h"
#include "gamedata/registry.h"
#include "platform/paths.h"
#include "producer_folder.h"

namespace {

namespace fs = std::filesystem;
using gamedata::AuthoredScenarios;

// Takes a Number, counted from 1, and turns it into a 0-based index. Number 0 makes at() throw
// instead of reading outside the table.
const TScenarioRec& Rec(int n) {
    return AuthoredScenarios().at(static_cast<std::size_t>(n - 1));
}

// What one record must carry. Entry n - 1 of the list belongs to Number n, so an inserted or moved
// row shifts the records behind it.
struct Listed {
    int code;
    int kind;
    const char* name;
};

// The database's records as the game lists them, by Number.
const Listed kListed[50] = {
    {120, 2, "DeathStar Reich"},
    {112, 2, "Stealth Offense"},
    {170, 2, "Space Defence"},
    {30, 2, "West Star-Front"},
    {10, 2, "Operation Bayern"},
    {200, 2, "Operation Red"},
    {62, 2, "Viking Hunt"},
    {82, 2, "Station Fox"},
    {70, 2, "Search and Destroy"},
    {90, 2, "Task Force Canada"},
    {64, 2, "Planet Gunboats"},
    {150, 1, "Free Hunt Frontier"},
    {152, 2, "Space Marines"},
    {22, 1, "Armored Stations"},
    {162, 1, "Hidden In Meteors"},
    {12, 2, "Space Bank"},
    {14, 1, "Free Hunt Britain"},
    {20, 2, "Task Force"},
    {42, 1, "Free Hunt 4th Reich"},
    {60, 2, "Light Destroyers"},
    {80, 2, "Orbital Shield"},
    {100, 2, "Operation Toronto"},
    {110, 2, "Dorvak\x60s Clone"},
    {102, 2, "Fighter Wing"},
    {124, 1, "Free Hunt Empire"},
    {122, 2, "WarStar Wing"},
    {130, 2, "Nuclear War"},
    {160, 2, "Battleships!"},
    {140, 1, "Free Hunt Cold War"},
    {142, 2, "Velkaranth 3041"},
    {32, 2, "Star Cruisers"},
    {72, 2, "Planet Interceptors"},
    {92, 2, "Stealth Force"},
    {132, 1, "Counter Attack"},
    {172, 1, "Free Hunt Tavermin"},
    {174, 2, "Operation Kestor"},
    {180, 2, "Firewall"},
    {182, 1, "Star Gate"},
    {190, 1, "Moons of Saturn"},
    {192, 2, "Hunt on Battleship"},
    {194, 1, "Free Hunt MotherShip"},
    {134, 2, "Empire Bombers"},
    {44, 2, "The Dark Force"},
    {184, 1, "Free Hunt America"},
    {24, 1, "Free Hunt Victoria"},
    {164, 1, "Free Hunt Meteors"},
    {136, 1, "Free Hunt Stealth"},
    {240, 3, "United Planets Campaign"},
    {242, 3, "4th Reich Campaign"},
    {244, 3, "United Kingdom Campaign"},
};

// Collects the mission codes in stored order and leaves out the zeros of unused slots. A zero
// between two codes therefore goes unnoticed here.
std::vector<int> Codes(const TScenarioRec& r) {
    std::vector<int> codes;
    for (std::uint8_t c : r.CampaignCodes)
        if (c != 0) codes.push_back(c);
    return codes;
}

TEST(AuthoredScenarios, ListTheFiftyRecordsByNumberCodeKindAndName) {
    ASSERT_EQ(AuthoredScenarios().size(), 50u);
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Rec(n).Number, n);
        EXPECT_EQ(Rec(n).Code, kListed[n - 1].code);
        EXPECT_EQ(Rec(n).Kind, kListed[n - 1].kind);
        EXPECT_EQ(Rec(n).Name, kListed[n - 1].name);
    }
    // "Dorvak" fills indexes 0 to 5, so index 6 is the character written as \x60, which is 96 in
    // decimal.
    EXPECT_EQ(Rec(23).Name[6], 96) << "the grave accent";
}

TEST(AuthoredScenarios, CampaignRecordsHoldTheirMissionLists) {
    EXPECT_EQ(Codes(Rec(48)),
              (std::vector<int>{80, 192, 10, 82, 50, 112, 172, 170, 64, 200, 120, 140}));
    EXPECT_EQ(Codes(Rec(49)), (std::vector<int>{92, 62, 12, 174, 142}));
    EXPECT_EQ(Codes(Rec(50)), (std::vector<int>{72, 30, 14, 190, 124, 42}));
    for (int n = 48; n <= 50; ++n) {
        SCOPED_TRACE(n);
        const TScenarioRec& r = Rec(n);
        // Numbers 48, 49 and 50 give player nations 1, 2 and 3.
        EXPECT_EQ(r.PlayerNation, n - 47);
        EXPECT_EQ(r.EnemyNation, 0);
        EXPECT_EQ(r.MapNumber, 0);
        EXPECT_EQ(r.Region, 0);
        EXPECT_EQ(r.PlacementFacing, 6);
        EXPECT_EQ(r.Objectives, TScenarioRec{}.Objectives);
        EXPECT_EQ(r.Placements, TScenarioRec{}.Placements);
        EXPECT_EQ(r.StartTechs, TScenarioRec{}.StartTechs);
    }
}

TEST(AuthoredScenarios, SharedValuesAttackPeriodsFacingsAndObjectiveKinds) {
    int kinds[7] = {};
    for (const TScenarioRec& r : AuthoredScenarios()) {
        SCOPED_TRACE(r.Number);
        EXPECT_TRUE(r.ReservedText1.empty() && r.ReservedText2.empty());
        EXPECT_EQ(r.Restriction, 0);
        EXPECT_EQ(r.GuardAllStations, 0);
        EXPECT_EQ(r.SpecialTypeA + r.SpecialTypeB, 0);
        EXPECT_TRUE(r.SpecialNameA.empty() && r.SpecialNameB.empty());
        EXPECT_EQ(r.Objectives[2].Kind, otNone);
        EXPECT_EQ(r.Object8Guns, 0);
        int period = r.Number == 3 ? 1 : (r.Number == 30 || r.Number == 36) ? 3 : 0;
        EXPECT_EQ(r.StationAttackPeriod, period);
        int facing = 6;
        if (r.Number == 4 || r.Number == 6 || r.Number == 23 || r.Number == 27) facing = 0;
        if (r.Number == 16) facing = 2;
        if (r.Number == 10 || r.Number == 36) facing = 4;
        EXPECT_EQ(r.PlacementFacing, facing);
        if (r.Kind != gmCampaign) ++kinds[r.Objectives[1].Kind];
        if (r.Kind == gmDeathMatch) {
            EXPECT_EQ(r.Objectives[1].Kind, otDestroyAll);
        }
        // rfind with start 0 can match at the beginning only, so this picks names that start with
        // "Free Hunt". Record 46 alone asks for 5, the others for 4.
        if (r.Name.rfind("Free Hunt", 0) == 0) {
            EXPECT_EQ(r.Objectives[1].MajorThreshold, r.Number == 46 ? 5 : 4);
        }
    }
    // The five counts add up to 47, the fifty records less the three campaigns, so a scenario of
    // another kind would make one of them fail.
    EXPECT_EQ(kinds[otConquerStations], 11);
    EXPECT_EQ(kinds[otDefendStations], 1);
    EXPECT_EQ(kinds[otEliminateUnits], 17);
    EXPECT_EQ(kinds[otEscortUnits], 2);
    EXPECT_EQ(kinds[otDestroyAll], 16);
    EXPECT_EQ(Rec(3).Objectives[1].Kind, otDefendStations);
    EXPECT_EQ(Rec(8).Objectives[1].Kind, otEscortUnits);
    EXPECT_EQ(Rec(16).Objectives[1].Kind, otEscortUnits);
}

// A record holding only the given fields, the rest 0 or empty.
TScenarioRec Telling(int n, int player, int enemy, int map, int region, int pp, int guns,
                     int gunClass, TObjectiveRec objective, int scatterA, int scatterB) {
    // Code, Kind and Name come from the list above. Facing is set to 6 here, so a record with
    // another one must overwrite it afterwards, as record 16 does.
    TScenarioRec r;
    r.Number = static_cast<std::uint16_t>(n);
    r.Code = static_cast<std::uint8_t>(kListed[n - 1].code);
    r.Kind = static_cast<std::uint8_t>(kListed[n - 1].kind);
    r.Name = kListed[n - 1].name;
    r.PlayerNation = static_cast<std::uint8_t>(player);
    r.EnemyNation = static_cast<std::uint8_t>(enemy);
    r.MapNumber = static_cast<std::uint16_t>(map);
    r.Region = static_cast<std::uint8_t>(region);
    r.StartPP = static_cast<std::uint16_t>(pp);
    r.StationGuns = static_cast<std::uint16_t>(guns);
    r.StationGunMaxClass = static_cast<std::uint8_t>(gunClass);
    r.Objectives[1] = objective;
    r.ScatterTypesA = static_cast<std::uint8_t>(scatterA);
    r.ScatterTypesB = static_cast<std::uint8_t>(scatterB);
    r.PlacementFacing = 6;
    return r;
}

// Fills the objective by position, so the order must follow the members of TObjectiveRec. Obj(4,
// 4, 3, 2, 3, 0, 7, 11) gives kind 4, thresholds 4, 3 and 2, type 3, no count, target station 7
// and limit 11.
TObjectiveRec Obj(int kind, int major, int victory, int minor, int type = 0, int count = 0,
                  int station = 0, int limit = 0) {
    return {static_cast<std::uint8_t>(kind),
            static_cast<std::uint8_t>(major),
            static_cast<std::uint8_t>(victory),
            static_cast<std::uint8_t>(minor),
            0,
            static_cast<std::uint8_t>(type),
            static_cast<std::uint8_t>(count),
            static_cast<std::uint8_t>(station),
            0,
            0,
            static_cast<std::uint8_t>(limit)};
}

// Puts list entry 0 into slot 1, entry 1 into slot 2 and so on, since the record counts its slots
// from 1. Slots behind the list keep what they held, which is empty for a record from Telling.
void SetPlacements(TScenarioRec& r, const std::vector<TPlacementRec>& places) {
    for (std::size_t i = 0; i < places.size(); ++i)
        r.Placements[static_cast<long>(i) + 1] = places[i];
}

TEST(AuthoredScenarios, TellingRecordsFieldByField) {
    TScenarioRec r1 = Telling(1, 1, 2, 120, 1, 3600, 200, 5, Obj(1, 14, 16, 18), 170, 0);
    SetPlacements(r1, {{53, 28, 15},
                       {13, 27, 17},
                       {43, 26, 18},
                       {43, 30, 18},
                       {13, 29, 17},
                       {73, 3, 15},
                       {43, 2, 17},
                       {33, 1, 18},
                       {33, 5, 18},
                       {43, 4, 17}});
    EXPECT_EQ(Rec(1), r1);

    TScenarioRec r2 = Telling(2, 1, 7, 112, 12, 800, 150, 3, Obj(3, 22, 25, 29, 13, 6), 110, 150);
    r2.Object59GunChance = 100;
    r2.Object59GunMaxClass = 2;
    EXPECT_EQ(Rec(2), r2);

    // Record 3's eleven placements are ours to author; the rest is fixed.
    TScenarioRec r3 = Telling(3, 1, 11, 171, 1, 1700, 90, 2, Obj(2, 6, 5, 4, 0, 0, 0, 14), 150, 0);
    r3.StationAttackPeriod = 1;
    // The first index is the side, 1 for the player and 2 for the computer; the second is the
    // slot, counted from 1.
    r3.StartTechs[1][1] = {1, 3, 1};
    r3.StartTechs[2][1] = {5, 1, 3};
    r3.StartTechs[2][2] = {10, 3, 2};
    r3.StartTechs[2][3] = {7, 1, 2};
    r3.Object59GunChance = 100;
    r3.Object59GunMaxClass = 3;
    // Copied from the record itself, so the comparison passes over the placements; their number is
    // tested on its own below.
    r3.Placements = Rec(3).Placements;
    EXPECT_EQ(Rec(3), r3);
    int placed = 0;
    for (const TPlacementRec& p : Rec(3).Placements) placed += p.X != 0;
    EXPECT_EQ(placed, 11);

    EXPECT_EQ(Rec(8), Telling(8, 1, 2, 81, 1, 1000, 100, 4, Obj(4, 4, 3, 2, 3, 0, 7, 11), 160, 0));

    // Record 9 grants the player one technology of our choice; record 12 the computer one.
    TScenarioRec r9 = Telling(9, 10, 4, 71, 4, 600, 0, 0, Obj(3, 10, 14, 17, 14, 4), 27, 35);
    r9.StartTechs = Rec(9).StartTechs;
    EXPECT_EQ(Rec(9), r9);
    // The choice is free but its shape is not: slot 1 filled, slot 2 empty, and nothing for the
    // other side.
    EXPECT_NE(Rec(9).StartTechs[1][1].Class, 0);
    EXPECT_EQ(Rec(9).StartTechs[1][2].Class, 0);
    EXPECT_EQ(Rec(9).StartTechs[2], TScenarioRec{}.StartTechs[2]);

    TScenarioRec r12 = Telling(12, 9, 4, 150, 15, 15000, 200, 5, Obj(5, 4, 46, 58), 150, 160);
    r12.StartTechs = Rec(12).StartTechs;
    EXPECT_EQ(Rec(12), r12);
    EXPECT_NE(Rec(12).StartTechs[2][1].Class, 0);
    EXPECT_EQ(Rec(12).StartTechs[2][2].Class, 0);
    EXPECT_EQ(Rec(12).StartTechs[1], TScenarioRec{}.StartTechs[1]);

    TScenarioRec r16 =
        Telling(16, 2, 3, 10, 10, 4000, 160, 4, Obj(4, 7, 6, 4, 8, 0, 4, 20), 160, 150);
    r16.PlacementFacing = 2;
    SetPlacements(
        r16,
        {{8, 9, 1}, {8, 11, 1}, {43, 8, 2}, {43, 12, 2}, {46, 9, 3}, {46, 11, 3}, {73, 10, 4}});
    EXPECT_EQ(Rec(16), r16);
}

// The accepted widths have gaps: 37 to 41, 49 to 53 and 61 to 65 are refused although narrower and
// wider maps pass.
bool PreviewWidth(int w) {
    return (w >= 18 && w <= 36) || (w >= 42 && w <= 48) || (w >= 54 && w <= 60) ||
           (w >= 66 && w <= 96);
}

// Gathers the map numbers from the records and from the plans separately and compares the two sets
// at the end, so a scenario without a plan fails just like a plan no scenario uses.
TEST(ScenarioMapPlans, EveryMapNumberHasAPlanThatFitsItsScenarios) {
    std::set<int> used;
    for (const TScenarioRec& r : AuthoredScenarios())
        if (r.MapNumber != 0) used.insert(r.MapNumber);
    std::set<int> planned;
    for (const gamedata::ScenarioMapPlan& p : gamedata::ScenarioMapPlans()) {
        SCOPED_TRACE(p.MapNumber);
        planned.insert(p.MapNumber);
        EXPECT_TRUE(PreviewWidth(p.Width));
        EXPECT_GE(p.Height, 18);
        EXPECT_LE(p.Height, 100);
        EXPECT_LE(p.PlayerMajor + p.ComputerMajor + p.PlayerOrdinary + p.ComputerOrdinary,
                  kMaxStations);
        EXPECT_FALSE(p.Scenarios.empty());
        for (int n : p.Scenarios) {
            const TObjectiveRec& o = Rec(n).Objectives[1];
            if (o.Kind == otConquerStations) {
                EXPECT_GE(p.ComputerMajor, 1) << n;
            }
            if (o.Kind == otDefendStations) {
                // The player must start with at least as many major stations as a major victory
                // asks for: record 3 has threshold 6 and so needs six.
                EXPECT_GE(p.PlayerMajor, o.MajorThreshold) << n;
            }
            if (o.Kind == otEscortUnits) {
                EXPECT_EQ(p.TargetStation, o.TargetStation) << n;
                // The target is a station number, so the plan must have at least that many
                // stations in all; target 4 of record 16 needs four.
                EXPECT_LE(o.TargetStation,
                          p.PlayerMajor + p.ComputerMajor + p.PlayerOrdinary + p.ComputerOrdinary)
                    << n;
            }
            if (Rec(n).Object59GunChance > 0) {
                EXPECT_GT(p.GunPlatforms, 0) << n;
            }
        }
        for (const auto& [x, y] : p.OpenCells) {
            EXPECT_GE(x, 1);
            EXPECT_LE(x, p.Width);
            EXPECT_GE(y, 1);
            EXPECT_LE(y, p.Height);
        }
    }
    EXPECT_EQ(planned, used);
    // The maps of records 1, 2, 3, 8, 9, 12 and 16, in that order.
    for (int fixed : {120, 112, 171, 81, 71, 150, 10}) EXPECT_TRUE(planned.count(fixed)) << fixed;
    EXPECT_GE(planned.size(), 12u);
    EXPECT_LE(planned.size(), 16u);
    // Record 1's cruiser faces north: its second cell is the field below it.
    const gamedata::ScenarioMapPlan* map120 = gamedata::FindScenarioMapPlan(120);
    ASSERT_NE(map120, nullptr);
    // The cruiser is the type 53 unit placed at (28, 15), so (28, 16) has to be kept open too.
    EXPECT_NE(std::find(map120->OpenCells.begin(), map120->OpenCells.end(), std::pair{28, 16}),
              map120->OpenCells.end());
}

// Placed and escorted units of a type are not added up: record 16 places two of type 8 and escorts
// seven, which gives 7 and not 9.
TEST(AuthoredScenarios, ForcesNeedsCountPlacementsEscortsAndTargets) {
    std::map<int, int> player1 = gamedata::RequiredPlayerTypes(Rec(1));
    EXPECT_EQ(player1, (std::map<int, int>{{13, 2}, {33, 2}, {43, 4}, {53, 1}, {73, 1}}));
    // Record 16 places two treasure transporters and must escort seven for a major victory.
    EXPECT_EQ(gamedata::RequiredPlayerTypes(Rec(16))[8], 7);
    EXPECT_EQ(gamedata::RequiredComputerTypes(Rec(2)), (std::map<int, int>{{13, 6}}));
    EXPECT_TRUE(gamedata::RequiredComputerTypes(Rec(1)).empty());
}

class ScenarioProducer : public ProducerFolder {
  protected:
    ScenarioProducer() : ProducerFolder("scenarios") {}
    fs::path File() { return dir_ / "BAZE" / "SCEN" / "SCENARIO.FLS"; }
};

TEST_F(ScenarioProducer, WritesFiftyRecordsTheGameReadsBack) {
    EXPECT_EQ(fs::file_size(File()), 50u * 260u);
    EXPECT_TRUE(Check().empty()) << Check().front();
    GBaseDir = dir_.string();
    EXPECT_EQ(FindScenarioByCode(120), 1);
    EXPECT_EQ(FindScenarioByCode(244), 50);
    EXPECT_EQ(FindScenarioByCode(50), 0);
    GDifficulty = dfCadet;
    LoadScenarioRecord(1);
    EXPECT_EQ(GObjectives[1].MajorThreshold, 16);
}

TEST_F(ScenarioProducer, CheckNamesEachBrokenRule) {
    struct Case {
        // Counted from 0 as 260 * (Number - 1) plus the place inside the record: 260 * 5 + 193 is
        // byte 193 of record 6.
        std::size_t offset;  // byte in the file
        std::uint8_t value;
        const char* expected;  // part of the failure message
    };
    // Each value spoils one field of a good record: byte 100 turns record 3's limit of 14 into 1,
    // and byte 91 turns record 1's major threshold of 14 into 2.
    const Case cases[] = {
        {260 * 1 + 41, 4, "both nations on one alliance side"},
        {260 * 5 + 193, 3, "PlacementFacing"},
        {260 * 2 + 100, 1, "a turn limit below 3"},
        {260 * 0 + 91, 2, "a turn threshold below 3"},
        {260 * 0 + 148 + 4, 0, "a placement after an empty slot"},
        {260 * 11 + 195 + 30 + 1, 6, "a technology kind outside 1..5"},
        {260 * 47 + 54 + 1, 51, "names no record"},
        {260 * 9 + 0, 11, "Number is not the record's position"},
    };
    std::vector<std::uint8_t> original = ReadFileBytes(File().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Starts again from the unbroken bytes, so the faults do not pile up.
        std::vector<std::uint8_t> bytes = original;
        bytes[c.offset] = c.value;
        WriteFileBytes(File().string(), bytes);
        std::vector<std::string> failures = Check();
        bool found = std::any_of(failures.begin(), failures.end(), [&](const std::string& f) {
            return f.find(c.expected) != std::string::npos;
        });
        EXPECT_TRUE(found);
    }
    std::vector<std::uint8_t> cut = original;
    cut.resize(cut.size() - 10);
    WriteFileBytes(File().string(), cut);
    std::vector<std::string> failures = Check();
    EXPECT_TRUE(std::any_of(failures.begin(), failures.end(), [](const std::string& f) {
        return f.find("not 50 records") != std::string::npos;
    })) << "a cut last record is reported";

    fs::remove(File());
    EXPECT_FALSE(Check().empty()) << "a missing file is reported";
}

}  // namespace

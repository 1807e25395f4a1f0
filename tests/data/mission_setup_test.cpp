/*
 * Checks how a mission's starting forces are loaded, upgraded, equipped and named, and whether
 * they stand consistently on the map. The tests write globals such as OBJ, GM and GGameMode, call
 * a set-up function and read the same globals back. That state outlives a test, so the values a
 * check relies on are set before the call. FindMapUnitFaults is first tested on hand-made
 * positions; the final test then uses it to judge the delivered death match and mission scenarios
 * at three difficulties.
 */
#include "data/mission_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data/game_state.h"
#include "data/map.h"
#include "data/map_zones.h"
#include "data/scenario.h"
#include "data/tech.h"
#include "data/unit_types.h"
#include "platform/clock.h"
#include "platform/io_error.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixture = std::string(CALDERYN_FIXTURE_DIR) + "/takt";

// A clear 40 x 40 map with an entry block for each side (player nation 1, computer nation 2),
// outside the game modes so the units get no names.
class StartingForces : public ::testing::Test {
  protected:
    // The steps build on each other: the sector grid is laid out after the map size is set, and
    // the two entry zones are written after ResetMapZones, which would otherwise discard them.
    // Side 1 enters around (2, 2) and side 2 around (30, 30), both inside the 40 x 40 map.
    void SetUp() override {
        InitUnitTypeTable();
        GGameMode = 0;
        ResetGameState();
        GBaseDir = kFixture;
        GPlayerNation = 1;
        GEnemyNation = 2;
        GMapWidth = 40;
        GMapHeight = 40;
        InitMapSectorGrid();
        ResetMapZones();
        GZones[1] = TZoneRec{};
        GZones[1].Size = 0;
        GZones[1].OriginX = 2;
        GZones[1].OriginY = 2;
        GZones[1].EntrySide = 1;
        GZones[2].Size = 4;
        GZones[2].OriginX = 30;
        GZones[2].OriginY = 30;
        GZones[2].EntrySide = 2;
    }
    // Must be declared before useClock_, which is constructed from it. Members are destroyed in
    // reverse order, so the guard goes before the clock it refers to.
    FakeClock clock_;
    ScopedFakeClock useClock_{clock_};
};

// Writes both halves of a position, the unit's record and the map word, which have to agree. A
// second Put on the same field replaces the word but leaves the earlier unit's coordinates in its
// record; the stacking cases below depend on this.
void Put(std::uint16_t id, int x, int y) {
    OBJ[id].X = static_cast<std::uint8_t>(x);
    OBJ[id].Y = static_cast<std::uint8_t>(y);
    GM(x, y) = id;
}

// Ids start one above the base, so with the player base and a count of 9 this reads 60001 to 60009
// in creation order.
std::vector<int> Types(std::uint16_t base, int count) {
    std::vector<int> types;
    for (int i = 1; i <= count; ++i) types.push_back(OBJ[base + i].TIP);
    return types;
}

}  // namespace

TEST_F(StartingForces, PlayerBlockIsKeyedByTheCodeAndKeepsGroupsToFourUnits) {
    LoadTaktForces(120, 0);
    // Group 1: three destroyers and a gunboat; group 2 has no type A and creates nothing;
    // group 3 asks for five cruisers and gets four; group 4 a fighter.
    ASSERT_EQ(GNOBROD, 9);
    EXPECT_EQ(Types(PlayerIdBase, 9), (std::vector<int>{43, 43, 43, 27, 53, 53, 53, 53, 80}));
    // Ids run on without gaps across the groups, while GRUPA keeps the group's number from the
    // block. The empty group 2 uses up no id, so 60005 directly follows group 1 and already
    // belongs to group 3.
    EXPECT_EQ(OBJ[60004].GRUPA, 1);
    EXPECT_EQ(OBJ[60005].GRUPA, 3);
    EXPECT_EQ(OBJ[60009].GRUPA, 4);
    EXPECT_NE(OBJ[60001].X, 0);  // ships stand at the entry edge
    EXPECT_EQ(OBJ[60009].X, 0);  // the fighter waits off the map
    EXPECT_EQ(GGroupCount, 0);   // player groups are not the computer's
}

TEST_F(StartingForces, ComputerBlockIsKeyedByCodePlusOneAndCountsItsGroups) {
    LoadTaktForces(120, 1);
    ASSERT_EQ(GComputerUnitCount, 5);
    EXPECT_EQ(Types(ComputerIdBase, 5), (std::vector<int>{43, 43, 53, 80, 80}));
    EXPECT_EQ(GGroupCount, 2);  // group 2 (type A 0) is no group
    EXPECT_EQ(OBJ[60204].GRUPA, 3);
    EXPECT_EQ(OBJ[60201].VID, 0);
}

TEST_F(StartingForces, ABlockReadsAcrossLineBreaksAndAnAbsentBlockLeavesTheSideEmpty) {
    LoadTaktForces(130, 0);
    EXPECT_EQ(GNOBROD, 1);
    EXPECT_EQ(OBJ[60001].TIP, 25);
    // A stale count is planted so that the zero below proves the load itself resets it, even when
    // it finds no block.
    GGroupCount = 7;
    LoadTaktForces(130, 1);  // no block 131
    EXPECT_EQ(GComputerUnitCount, 0);
    EXPECT_EQ(GGroupCount, 0);
}

TEST_F(StartingForces, AMissingFileOrANonNumericEntryRaisesTheIoError) {
    GBaseDir = kFixture + "/bad";
    EXPECT_THROW(LoadTaktForces(120, 0), IoError);
    GBaseDir = kFixture + "/none";
    EXPECT_THROW(LoadTaktForces(120, 0), IoError);
}

// An upgrade costs the price difference of the two types and is taken from a 16-bit budget that
// may go below zero: 80 - 100 is -20, stored as 65516. Since budgets above 5000 buy nothing, that
// wrap also ends the upgrades. A budget of 71 to 90 moves type 80 to 83, and one of 91 to 5000
// also moves 83 to 86.
TEST(CampaignUpgrade, TheBudgetDecidesWhichFightersAndInterceptorsMoveUp) {
    InitUnitTypeTable();
    struct Case {
        int budget, type, eliminate;  // eliminate: objective 1 of kind 3 with this target type
        int result, budgetAfter;
    };
    const std::vector<Case> cases = {
        {80, 80, 0, 83, 65516},                          // 80 - (750 - 650) wraps above 5000
        {65516, 80, 0, 80, 65516},                       // a wrapped budget upgrades nothing more
        {70, 80, 0, 80, 70},                             // 70 or less: nothing
        {71, 80, 0, 83, 65507},    {90, 83, 0, 83, 90},  // up to 90 only fighters move up
        {91, 83, 0, 86, 65427},                          // 91 - (950 - 750)
        {5000, 83, 0, 86, 4800},   {5000, 80, 0, 83, 4900},
        {5001, 80, 0, 80, 5001},   {5000, 43, 0, 43, 5000},  // only 80 and 83 are ever offered
        {5000, 80, 83, 80, 5000},  // the units to destroy keep their type, nothing spent
        {5000, 80, 86, 83, 4900},
    };
    for (const Case& c : cases) {
        GObjectives.Fill(TObjectiveRec{});
        if (c.eliminate != 0) {
            // What counts is the type the unit would become: with target 83 an offered 80 stays
            // 80, because the upgrade would add to the units to be destroyed. With target 86 the
            // same offer goes through.
            GObjectives[1].Kind = otEliminateUnits;
            GObjectives[1].TargetType = static_cast<std::uint8_t>(c.eliminate);
        }
        GUpgradeBudget = static_cast<std::uint16_t>(c.budget);
        EXPECT_EQ(UpgradeCampaignEnemyType(static_cast<std::uint8_t>(c.type)), c.result)
            << "budget " << c.budget << ", type " << c.type;
        EXPECT_EQ(GUpgradeBudget, c.budgetAfter) << "budget " << c.budget << ", type " << c.type;
    }
}

TEST_F(StartingForces, ACampaignMissionUpgradesTheComputersFirstFighterGroupOnItsBudget) {
    // In a campaign the units are named: borrow the delivered name files.
    const ScratchFolder scratch;
    // GBaseDir is a single root, so the fixture's forces and the delivered names are brought
    // together in one temporary folder. The scratch object has to outlive both loads.
    const fs::path dir = scratch.Root();
    fs::create_directories(dir / "BAZE");
    fs::copy(kFixture + "/BAZE/TAKT.TXT", dir / "BAZE" / "TAKT.TXT");
    fs::copy(fs::path(CALDERYN_GAME_DIR) / "BAZE" / "IME", dir / "BAZE" / "IME",
             fs::copy_options::recursive);
    GBaseDir = dir.string();
    GGameMode = gmCampaign;
    GCampaign.CarriedPP = 80;
    LoadTaktForces(150, 1);
    // Group 1 (two fighters) becomes interceptors for 100 points; the budget wraps and
    // group 3 keeps its fighter. A player block is never upgraded.
    EXPECT_EQ(Types(ComputerIdBase, 4), (std::vector<int>{83, 83, 43, 80}));
    LoadTaktForces(120, 0);
    EXPECT_EQ(OBJ[60009].TIP, 80);
}

// A grant reads as class, kind and value, under the index of its side. Armour is set to the type's
// base plus the bonus, not raised from its present value: the damaged 5 becomes 8 + 2, where
// adding would give 7. A unit whose class has no grant keeps its damage.
TEST(ScenarioTechnologies, GrantsSetTheBonusAndRaiseTheClassAtOnce) {
    InitUnitTypeTable();
    GGameMode = 0;
    ResetGameState();
    ClearTechBonuses();
    GScenario = TScenarioRec{};
    auto unit = [](std::uint16_t id, int type) {
        OBJ[id].TIP = static_cast<std::uint8_t>(type);
        OBJ[id].Alive = 1;
        OBJ[id].oklop = 5;  // damaged
    };
    unit(60001, 53);
    unit(60201, 53);
    unit(60202, 43);
    GNOBROD = 1;
    GComputerUnitCount = 2;
    GScenario.StartTechs[1][1] = {5, 1, 1};
    GScenario.StartTechs[1][2] = {5, 1, 2};  // a later grant of the class and kind wins
    GScenario.StartTechs[2][1] = {5, 1, 3};
    GScenario.StartTechs[2][2] = {13, 1, 9};  // no such class
    GScenario.StartTechs[2][3] = {4, 6, 9};   // no such kind
    ApplyScenarioTechnologies();
    EXPECT_EQ(OBJ[60001].oklop, 8 + 2);
    EXPECT_EQ(OBJ[60201].oklop, 8 + 3);
    EXPECT_EQ(OBJ[60202].oklop, 5);  // class 4 got nothing
    EXPECT_EQ(GTechBonus[2][5][1], 3);
    EXPECT_EQ(GTechBonus[2][4][1], 0);
}

// A plain type code is looked up among the player's units, and one with 100 added among the
// computer's. So 43 names 60002 but not the computer's 60201 of the same type, and 153 names
// 60202. The name is cut to 15 characters, and the 100 is removed from the stored code.
TEST(SpecialNames, TheFirstUnitOfEachTypeTakesItsName) {
    GGameMode = 0;
    ResetGameState();
    GScenario = TScenarioRec{};
    for (int i = 1; i <= 3; ++i) {
        OBJ[PlayerIdBase + i].TIP = static_cast<std::uint8_t>(i == 1 ? 27 : 43);
        OBJ[ComputerIdBase + i].TIP = static_cast<std::uint8_t>(i == 1 ? 43 : 53);
    }
    GNOBROD = 3;
    GComputerUnitCount = 3;
    GScenario.SpecialTypeA = 43;
    GScenario.SpecialNameA = "Hero";
    GScenario.SpecialTypeB = 153;  // a computer cruiser
    GScenario.SpecialNameB = "A name much too long";
    NameScenarioSpecialUnits();
    EXPECT_EQ(OBJ[60002].IME, "Hero");
    EXPECT_EQ(OBJ[60003].IME, "");
    EXPECT_EQ(OBJ[60202].IME, "A name much too");
    EXPECT_EQ(OBJ[60201].IME, "");
    EXPECT_EQ(GScenario.SpecialTypeB, 53);
}

// The map words and the unit records must describe the same position, and these cases break that
// agreement one way at a time. The arrange functions are plain function pointers, so the lambdas
// capture nothing and work on the globals alone.
TEST(MapUnitFaults, EachBrokenRuleOfThePositionIsFound) {
    struct Case {
        const char* what;
        void (*arrange)();
        bool faulty;
    };
    const std::vector<Case> cases = {
        {"a sound position",
         [] {
             Put(60001, 3, 3);
             Put(60201, 3, 4);
             OBJ[60201].TIP = 53;
             // The second field of a two-cell unit carries the unit's id plus 100, here 60301 for
             // 60201, and lies next to the first.
             Put(60301, 3, 5);
         },
         false},
        {"an off-map unit left in the map", [] { GM(5, 5) = 60002; }, true},
        {"a unit standing twice",
         [] {
             Put(60001, 3, 3);
             GM(4, 4) = 60001;
         },
         true},
        {"a record on the map not in it",
         [] {
             OBJ[60003].X = 7;
             OBJ[60003].Y = 7;
         },
         true},
        {"a second field far from its unit",
         [] {
             OBJ[60201].TIP = 53;
             Put(60201, 3, 4);
             Put(60301, 9, 9);
         },
         true},
        {"a two-cell unit without its second field",
         [] {
             OBJ[60201].TIP = 53;
             Put(60201, 3, 4);
         },
         true},
        {"a unit beyond the map's size", [] { Put(60001, 50, 3); }, true},
        {"an air unit over a ship whose id it keeps as its word",
         [] {
             // The lower unit goes first, as the second Put overwrites its word. 60002 is then
             // missing from the map but still accounted for, because POZADINA of the unit above
             // holds its id.
             Put(60002, 6, 6);
             Put(60001, 6, 6);
             OBJ[60001].POZADINA = 60002;
         },
         false},
        {"two units on one field, neither over the other",
         [] {
             Put(60002, 6, 6);
             Put(60001, 6, 6);
         },
         true},
        {"an upper unit naming a unit on another field",
         [] {
             Put(60002, 6, 7);
             Put(60001, 6, 6);
             OBJ[60001].POZADINA = 60002;
         },
         true},
        {"two units naming each other",
         [] {
             // Each unit claims to stand over the other, so neither is the bottom one, although
             // both links name a unit on the same field.
             Put(60002, 6, 6);
             Put(60001, 6, 6);
             OBJ[60001].POZADINA = 60002;
             OBJ[60002].POZADINA = 60001;
         },
         true},
    };
    for (const Case& c : cases) {
        GGameMode = 0;
        ResetGameState();
        // 60301 is not marked alive, being the second field of 60201 and not a unit of its own.
        for (std::uint16_t id : {60001, 60002, 60003, 60201}) OBJ[id].Alive = 1;
        GMapWidth = 20;
        GMapHeight = 20;
        c.arrange();
        EXPECT_EQ(!FindMapUnitFaults().empty(), c.faulty) << c.what;
    }
}

TEST(MissionSetUp, OutsideTheGameModesNothingIsSetUp) {
    GGameMode = 0;
    ResetGameState();
    GScenario = TScenarioRec{};
    // The code and folder would yield nine player units, as in the first test, so the zero below
    // comes from the game mode alone.
    GScenario.Code = 120;
    GBaseDir = kFixture;
    SetUpNewMission();
    EXPECT_EQ(GNOBROD, 0);
}

TEST(MissionSetUp, EveryDeliveredScenarioSetsUpSoundlyAtEveryDifficulty) {
    InitUnitTypeTable();
    FakeClock clock;
    ScopedFakeClock useClock(clock);
    GBaseDir = CALDERYN_GAME_DIR;
    const std::vector<TScenarioRec> records = ReadScenarioFile();
    int setUps = 0;
    for (const TScenarioRec& r : records) {
        if (r.Kind != gmDeathMatch && r.Kind != gmMission) continue;
        for (std::uint8_t d = dfCadet; d <= dfAdmiral; ++d) {
            // A scenario's kind doubles as the game mode. Mode and difficulty are both set before
            // the set-up call, which takes just the scenario number.
            GGameMode = r.Kind;
            GDifficulty = d;
            SetUpScenarioMission(static_cast<std::uint8_t>(r.Number));
            EXPECT_GT(GNOBROD, 0) << r.Name;
            EXPECT_GT(GComputerUnitCount, 0) << r.Name;
            for (const std::string& fault : FindMapUnitFaults())
                ADD_FAILURE() << r.Name << " at difficulty " << int(d) << ": " << fault;
            ++setUps;
        }
    }
    // Guards against a loop that passes because it skipped everything: 47 scenarios of the two
    // kinds at three difficulties make 141 set-ups.
    EXPECT_EQ(setUps, 47 * 3);
}

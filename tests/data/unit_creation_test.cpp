#include "data/unit_creation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/game_state.h"
#include "data/map.h"
#include "data/map_zones.h"
#include "data/tech.h"
#include "data/unit_types.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/io_error.h"
#include "platform/text_reader.h"

namespace {

constexpr std::uint16_t kObstacle = 37000;  // object 370: blocked, terrain picture 0, not dark
constexpr std::uint16_t kDarkRock = 58400;  // object 584: blocked, picture 34, dark
constexpr std::uint16_t kStation = 3800;    // a computer major station: not blocked

const std::string kNamesDir = std::string(CALDERYN_FIXTURE_DIR) + "/names";

void SetEntryZone(int z, int side, int heading, int ox, int oy) {
    GZones[z].EntrySide = static_cast<std::uint8_t>(side);
    GZones[z].Size = static_cast<std::uint8_t>(heading);
    GZones[z].OriginX = static_cast<std::uint8_t>(ox);
    GZones[z].OriginY = static_cast<std::uint8_t>(oy);
}

// A 20 x 20 map of empty space, the player of side 1 against a computer of side 2, no game
// mode (so no names) and the four entry zones: side 1 faces east from the west edge, side 2
// west from the east edge.
class UnitCreation : public ::testing::Test {
  protected:
    void SetUp() override {
        GGameMode = 0;
        ResetGameState();
        InitUnitTypeTable();
        ResetMapZones();
        GMapWidth = 20;
        GMapHeight = 20;
        GPlayerNation = 1;
        GEnemyNation = 2;
        GBaseDir = kNamesDir;
        SetEntryZone(1, 1, hdEast, 2, 10);
        SetEntryZone(2, 2, hdWest, 14, 10);
        SetEntryZone(3, 3, hdEast, 2, 2);
        SetEntryZone(4, 4, hdWest, 14, 2);
    }

    static void Fill(int x1, int y1, int x2, int y2, std::uint16_t word) {
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y) GM(x, y) = word;
    }
    static std::pair<int, int> At(std::uint16_t id) { return {OBJ[id].X, OBJ[id].Y}; }

    FakeClock clock_;
    ScopedFakeClock useClock_{clock_};
};

TEST_F(UnitCreation, BoughtCruiserTakesItsClassBonuses) {
    SetTechBonus(1, 5, tkShield, 1);
    SetTechBonus(1, 5, tkEnergy, 2);
    SetTechBonus(2, 5, tkShield, 3);  // the other side's bonus does not count
    ASSERT_TRUE(CreateUnit(60001, 50, 0));
    const TUnitRec& u = OBJ[60001];
    EXPECT_EQ(u.Alive, 1);
    EXPECT_EQ(u.TIP, 50);
    EXPECT_EQ(u.oklop, 8);
    EXPECT_EQ(u.ENERGY, 47);
    EXPECT_EQ(u.EKSoklop, 1);
    EXPECT_EQ(u.EnergyBonus, 2);
    EXPECT_EQ(u.PALJBA, 2);
    EXPECT_EQ(u.SPEED, 4);
    EXPECT_EQ(u.Radar, 2);
    EXPECT_EQ(u.FireBonus, 0);
    EXPECT_EQ(u.CornerOverlay, 2);
    EXPECT_EQ(u.VID, 1);
    EXPECT_EQ(GEnemyForceValue, 0);
    EXPECT_EQ(u.IME, "") << "no game mode, no name";
}

TEST_F(UnitCreation, ComputerUnitAddsItsPriceAndIsHidden) {
    GEnemyForceValue = 100;
    SetTechBonus(2, 4, tkFire, 1);
    ASSERT_TRUE(CreateUnit(60201, 43, 7));
    const TUnitRec& u = OBJ[60201];
    EXPECT_EQ(GEnemyForceValue, 100 + 550);
    EXPECT_EQ(u.VID, 0);
    EXPECT_EQ(u.GRUPA, 7);
    EXPECT_EQ(u.PALJBA, 3);
    EXPECT_EQ(u.FireBonus, 1);
    EXPECT_EQ(u.oklop, 6);
    EXPECT_NE(u.X, 0) << "placed at the computer's entry edge";
}

TEST_F(UnitCreation, ReusedSlotGetsFreshValues) {
    TUnitRec& u = OBJ[60003];
    u.oklop = 0;
    u.Moved = 1;
    u.POZADINA = 4100;
    u.X2 = 9;
    u.AttackKinds = 12;
    u.ArtilleryHit = 4;
    u.Heading = hdSouth;
    ASSERT_TRUE(CreateUnit(60003, 25, 0));
    EXPECT_EQ(u.oklop, 3);
    EXPECT_EQ(u.Moved, 0);
    EXPECT_EQ(u.X2, 0);
    EXPECT_EQ(u.AttackKinds, 0);
    EXPECT_EQ(u.ArtilleryHit, 0);
    EXPECT_EQ(u.POZADINA, 0) << "the entry field was empty space";
    EXPECT_EQ(u.Heading, hdEast);
}

TEST_F(UnitCreation, AirArtilleryAndRadarUnitsStayOffTheMap) {
    for (std::uint8_t type : {80, 88, 100, 106, 109}) {
        const std::uint16_t id = static_cast<std::uint16_t>(60001 + type % 50);
        ASSERT_TRUE(CreateUnit(id, type, 0));
        EXPECT_EQ(OBJ[id].X, 0) << "type " << int(type);
        EXPECT_EQ(OBJ[id].Y, 0) << "type " << int(type);
    }
    for (int x = 1; x <= 20; ++x)
        for (int y = 1; y <= 20; ++y) ASSERT_EQ(GM(x, y), 0);
}

TEST_F(UnitCreation, IdsBeyondTheSidesSlotsAreRefused) {
    EXPECT_FALSE(CreateUnit(60000, 25, 0));
    for (std::uint16_t id : {60090, 60100, 60101, 60200, 60301, 60400}) {
        EXPECT_FALSE(CreateUnit(id, 25, 0)) << id;
        EXPECT_EQ(OBJ[id].Alive, 0) << id;
    }
    EXPECT_TRUE(CreateUnit(60089, 25, 0));
    EXPECT_TRUE(CreateUnit(60300, 25, 0));
}

// Fill order of the entry block for both headings: the block is taken in column pairs from
// the side the units face away from, rows from the top, the left field of a pair first.
TEST_F(UnitCreation, EntryEdgeFillOrder) {
    struct Case {
        const char* why;
        std::uint16_t firstId;
        std::uint8_t type;
        int count;
        std::vector<std::pair<int, int>> fields;  // of the first cells, in creation order
    };
    const Case cases[] = {
        {"east: (2,10), (3,10), then the next row", 60001, 2, 3, {{2, 10}, {3, 10}, {2, 11}}},
        {"east: a pair full to the bottom moves on to the next pair",
         60001,
         25,
         13,
         {{2, 10},
          {3, 10},
          {2, 11},
          {3, 11},
          {2, 12},
          {3, 12},
          {2, 13},
          {3, 13},
          {2, 14},
          {3, 14},
          {2, 15},
          {3, 15},
          {4, 10}}},
        {"west: the pair at ox + 4 first", 60201, 2, 3, {{18, 10}, {19, 10}, {18, 11}}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < c.count; ++i) {
            const std::uint16_t id = static_cast<std::uint16_t>(c.firstId + i);
            ASSERT_TRUE(CreateUnit(id, c.type, 0));
            EXPECT_EQ(At(id), c.fields[i]) << c.why << ", unit " << i + 1;
            EXPECT_EQ(GM(OBJ[id].X, OBJ[id].Y), id) << c.why;
        }
    }
}

TEST_F(UnitCreation, TwoCellUnitStandsWithItsBowForward) {
    ASSERT_TRUE(CreateUnit(60001, 50, 0));
    EXPECT_EQ(At(60001), std::make_pair(3, 10));
    EXPECT_EQ(At(60101), std::make_pair(2, 10));
    EXPECT_EQ(OBJ[60001].Heading, hdEast);
    EXPECT_EQ(OBJ[60101].Heading, hdEast);
    EXPECT_EQ(OBJ[60101].TIP, 50);
    EXPECT_EQ(OBJ[60101].BMP, OBJ[60001].BMP + 1);
    EXPECT_EQ(GM(2, 10), 60101);

    // West-facing: the bow is the left field of the pair.
    ASSERT_TRUE(CreateUnit(60201, 63, 0));
    EXPECT_EQ(At(60201), std::make_pair(18, 10));
    EXPECT_EQ(At(60301), std::make_pair(19, 10));
    EXPECT_EQ(OBJ[60301].Heading, hdWest);
    EXPECT_EQ(OBJ[60301].VID, 0);

    // A two-cell unit needs both fields of a row free: with (3, 11) taken it skips row 11.
    ASSERT_TRUE(CreateUnit(60002, 2, 0));
    EXPECT_EQ(At(60002), std::make_pair(2, 11));
    ASSERT_TRUE(CreateUnit(60003, 53, 0));
    EXPECT_EQ(At(60003), std::make_pair(3, 12));
    EXPECT_EQ(At(60103), std::make_pair(2, 12));
}

TEST_F(UnitCreation, ObstaclesAndUnitsAreSkipped) {
    GM(2, 10) = kObstacle;
    GM(3, 10) = 60077;  // a unit's id
    OBJ[60077].POZADINA = 0;
    ASSERT_TRUE(CreateUnit(60001, 2, 0));
    EXPECT_EQ(At(60001), std::make_pair(2, 11));
}

TEST_F(UnitCreation, FullBlocksMoveOnToTheNextPass) {
    // Zone 1 (code 1) full: the unit goes to zone 3 (code 3).
    Fill(2, 10, 7, 15, kObstacle);
    ASSERT_TRUE(CreateUnit(60001, 2, 0));
    EXPECT_EQ(At(60001), std::make_pair(2, 2));

    // Zone 3 full as well: the last pass tries its block four columns further in (6..11).
    Fill(2, 2, 7, 7, kObstacle);
    ASSERT_TRUE(CreateUnit(60002, 2, 0));
    EXPECT_EQ(At(60002), std::make_pair(8, 2)) << "the pair 6/7 lies in the full block, 8/9 not";

    // West-facing side: four columns further in is ox - 4.
    Fill(14, 10, 19, 15, kObstacle);
    Fill(14, 2, 19, 7, kObstacle);
    ASSERT_TRUE(CreateUnit(60201, 2, 0));
    EXPECT_EQ(At(60201), std::make_pair(12, 2))
        << "pairs 14, 12, 10 of the block at 10; 14/15 is full";
}

TEST_F(UnitCreation, AFullMapEndsTheSearchOffTheMap) {
    Fill(1, 1, 20, 20, kObstacle);
    ASSERT_TRUE(CreateUnit(60001, 2, 0));
    ASSERT_TRUE(CreateUnit(60201, 53, 0));
    EXPECT_EQ(OBJ[60001].X, 0);
    EXPECT_EQ(OBJ[60201].X, 0);
    EXPECT_EQ(OBJ[60301].X, 0);
    EXPECT_FALSE(PlaceUnitAtEntryEdge(60001));
    for (int x = 1; x <= 20; ++x)
        for (int y = 1; y <= 20; ++y) ASSERT_EQ(GM(x, y), kObstacle);
}

TEST_F(UnitCreation, BlocksReachingOffTheMapStayOnIt) {
    // An entry zone left at the origin (0, 0) and one hanging over the far corner: only fields
    // of the map are tried, and nothing is read or written outside it.
    SetEntryZone(1, 1, hdEast, 0, 0);
    SetEntryZone(3, 3, hdEast, 18, 18);
    ASSERT_TRUE(CreateUnit(60001, 2, 0));
    EXPECT_EQ(At(60001), std::make_pair(1, 1));
    Fill(1, 1, 5, 5, kObstacle);
    ASSERT_TRUE(CreateUnit(60002, 50, 0));
    EXPECT_EQ(At(60002), std::make_pair(19, 18))
        << "the pair 18/19 lies on the map, 20/21 does not";
    GMapWidth = 19;
    ASSERT_TRUE(CreateUnit(60003, 50, 0));
    EXPECT_EQ(At(60003), std::make_pair(19, 19));
    SetEntryZone(3, 3, hdEast, 19, 19);
    OBJ[60004].TIP = 50;
    EXPECT_FALSE(PlaceUnitAtEntryEdge(60004))
        << "no pair of two fields fits on a 19-column map there";
    EXPECT_EQ(OBJ[60004].X, 0);
}

// Placement keeps the word it finds under the unit; the selected unit's reach marks are the
// battle's to lift around it (see the reach tests).
TEST_F(UnitCreation, PlacingKeepsTheWordUnderTheUnit) {
    GM(5, 5) = 55500;
    OBJ[60002].TIP = 2;
    PutUnitOnMapCell(60002, 5, 5, hdNorth);
    EXPECT_EQ(OBJ[60002].POZADINA, 55500);
    EXPECT_EQ(GM(5, 5), 60002);
    EXPECT_EQ(OBJ[60002].Heading, hdNorth);
}

// ---------------------------------------------------------------------------------------------
// Names

class UnitNames : public UnitCreation {
  protected:
    void SetUp() override {
        UnitCreation::SetUp();
        GGameMode = gmMission;
    }
    static std::string Path() { return kNamesDir + "/BAZE/IME/F30_NUSA.TXT"; }
    static std::string Trimmed(const std::string& s) {
        const std::size_t a = s.find_first_not_of(' ');
        const std::size_t b = s.find_last_not_of(' ');
        return a == std::string::npos ? "" : s.substr(a, b - a + 1);
    }
    // Gives living units of the side these names.
    static void Occupy(std::uint16_t firstId, const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            TUnitRec& u = OBJ[static_cast<long>(firstId + i)];
            u.Alive = 1;
            u.IME = names[i];
        }
    }
    static std::vector<std::string> SectionNames(int key) {
        std::vector<std::string> names;
        for (const std::string& n : ReadUnitNameSection(Path(), key).Names)
            names.push_back(Trimmed(n));
        return names;
    }
    static bool IsFallbackName(const std::string& name) {
        std::smatch m;
        return std::regex_match(name, m, std::regex("M-([0-9]{1,3})")) && std::stoi(m[1]) <= 998;
    }
};

TEST_F(UnitNames, SectionsOfTenFifteenAndTwentyNames) {
    struct Case {
        int key;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {2, 10, "Alpha One", "ABCDEFGHIJKLMNOP"},  // lines 3 and 4 belong to the next section
        {3, 15, "Bravo 1", "Bravo 15"},            // line 4 is the next key line
        {6, 20, "Charlie 1", "Charlie 20"},
    };
    for (const Case& c : cases) {
        const TUnitNameSection s = ReadUnitNameSection(Path(), c.key);
        ASSERT_TRUE(s.Found) << c.key;
        ASSERT_EQ(s.Names.size(), c.count) << c.key;
        EXPECT_EQ(s.Names.front(),
                  std::string(c.first).append(16 - std::string(c.first).size(), ' '));
        EXPECT_EQ(Trimmed(s.Names.back()), c.last);
    }
    EXPECT_FALSE(ReadUnitNameSection(Path(), 8).Found) << "the key line ends the file";
    EXPECT_FALSE(ReadUnitNameSection(Path(), 80).Found) << "no such section";
}

TEST_F(UnitNames, SectionKeysOfSharedTypes) {
    const std::map<int, int> keys = {
        {2, 2},
        {10, 13},
        {13, 13},
        {14, 16},
        {22, 20},
        {23, 20},
        {27, 25},
        {36, 35},
        {38, 37},
        {42, 40},
        {44, 43},
        {52, 50},
        {58, 56},
        {64, 63},
        {68, 66},
        {72, 70},
        {74, 73},
        {78, 76},
        {88, 88},
        {96, 90},
        {103, 100},
        {104, 103},
        {106, 103},
        {107, 109},
        // no type of these codes: each is its own key, not its neighbours'
        {11, 11},
        {57, 57},
        {101, 101}};
    for (const auto& [type, key] : keys) EXPECT_EQ(GetUnitNameSectionKey(type), key) << type;
    EXPECT_EQ(UnitNameSectionKeys().size(), 36u);
}

TEST_F(UnitNames, NameComesFromTheTypesSection) {
    for (std::uint8_t type : {3, 6}) {
        SetUp();
        const std::vector<std::string> names = SectionNames(GetUnitNameSectionKey(type));
        std::set<std::string> given;
        for (std::uint16_t id = 60001; id < 60001 + 8; ++id) {
            ASSERT_TRUE(CreateUnit(id, type, 0));
            const std::string name = OBJ[id].IME;
            EXPECT_NE(std::find(names.begin(), names.end(), Trimmed(name)), names.end()) << name;
            EXPECT_TRUE(given.insert(Trimmed(name)).second)
                << "names of living units differ: " << name;
        }
    }
}

TEST_F(UnitNames, TakenNamesAreDrawnAgainUntilAFreeOneComes) {
    // Fourteen names are in use (one with blanks around it, which do not count); the last one
    // is carried only in another case, which does not count either.
    std::vector<std::string> inUse = SectionNames(3);
    inUse[1] = "  Bravo 2 ";
    inUse[8] = "bravo 9";
    Occupy(60010, inUse);
    OBJ[60001].TIP = 3;
    OBJ[60001].Alive = 1;
    GenerateUnitName(60001);
    EXPECT_EQ(OBJ[60001].IME, "Bravo 9        ") << "the first 15 characters, trailing blanks kept";
}

TEST_F(UnitNames, UnitKeepsTheFirstFifteenCharacters) {
    Occupy(60010, {"Alpha One", "Alpha Two", "Alpha Three", "Alpha Four", "Alpha Five", "Alpha Six",
                   "Alpha Seven", "Alpha Eight", "Alpha Nine"});
    OBJ[60001].TIP = 2;
    OBJ[60001].Alive = 1;
    GenerateUnitName(60001);
    EXPECT_EQ(OBJ[60001].IME, "ABCDEFGHIJKLMNO");
}

TEST_F(UnitNames, OnlyLivingUnitsOfTheSameSideHoldNames) {
    std::vector<std::string> all = SectionNames(2);
    all.pop_back();
    Occupy(60201, all);  // the computer's units do not block the player's names
    Occupy(60010, {"Alpha Two"});
    OBJ[60011].Alive = 0;  // a destroyed unit's name is free again
    OBJ[60011].IME = "Alpha One";
    OBJ[60001].TIP = 2;
    OBJ[60001].Alive = 1;
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        GenerateUnitName(60001);
        seen.insert(Trimmed(OBJ[60001].IME));
        OBJ[60001].IME.clear();
    }
    EXPECT_TRUE(seen.count("Alpha One"));
    EXPECT_FALSE(seen.count("Alpha Two"));
    EXPECT_GT(seen.size(), 3u);
}

TEST_F(UnitNames, EveryNameTakenGivesTheNumberedName) {
    GEnemyNation = 1;  // the fixture holds one nation's file
    Occupy(60201, SectionNames(6));
    OBJ[60250].TIP = 6;
    OBJ[60250].Alive = 1;
    MessageRecorder messages;
    GenerateUnitName(60250);
    EXPECT_TRUE(IsFallbackName(OBJ[60250].IME)) << OBJ[60250].IME;
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(UnitNames, StoppedClockStillEndsTheNaming) {
    // A clock that never moves repeats one draw; with that name taken, the search gives up
    // with a numbered name instead of spinning for ever.
    clock_.SetStep(0);
    const std::uint32_t seed = clock_.PeekTickCount() * 134775813u + 1u;
    const std::size_t frozenDraw =
        static_cast<std::size_t>((static_cast<std::uint64_t>(seed) * 15u) >> 32);
    std::vector<std::string> inUse = SectionNames(3);
    inUse.erase(inUse.begin() + static_cast<long>((frozenDraw + 1) % 15));
    Occupy(60010, inUse);
    OBJ[60001].TIP = 3;
    OBJ[60001].Alive = 1;
    GenerateUnitName(60001);
    EXPECT_TRUE(IsFallbackName(OBJ[60001].IME)) << OBJ[60001].IME;
}

TEST_F(UnitNames, MissingSectionShowsNixAndGivesTheNumberedName) {
    for (std::uint8_t type : {8, 80}) {  // key line at the end of the file; no section at all
        MessageRecorder messages;
        ASSERT_TRUE(CreateUnit(60005, type, 0));
        EXPECT_EQ(messages.Texts(MessageKind::Notice), std::vector<std::string>{"NIX"})
            << int(type);
        EXPECT_TRUE(IsFallbackName(OBJ[60005].IME)) << OBJ[60005].IME;
    }
}

TEST_F(UnitNames, ShippedFilesNameTwentyUnitsOfASectionEach) {
    // Every nation's file in the generated game folder gives twenty cruisers of one side
    // twenty different names of its own, without the numbered fallback.
    for (std::uint8_t nation = 1; nation <= kNationCount; ++nation) {
        SetUp();
        GBaseDir = CALDERYN_GAME_DIR;
        GEnemyNation = nation;
        MessageRecorder messages;
        std::set<std::string> names;
        for (std::uint16_t id = 60201; id < 60221; ++id) {
            OBJ[id].TIP = id % 2 ? 53 : 54;
            OBJ[id].Alive = 1;
            GenerateUnitName(id);
            EXPECT_FALSE(IsFallbackName(OBJ[id].IME)) << int(nation);
            names.insert(Trimmed(OBJ[id].IME));
        }
        EXPECT_EQ(names.size(), 20u) << int(nation);
        EXPECT_TRUE(messages.messages.empty()) << int(nation);
    }
}

TEST_F(UnitNames, FileErrorsAbandonTheNaming) {
    OBJ[60001].TIP = 3;
    OBJ[60001].Alive = 1;
    GBaseDir = kNamesDir + "/bad";
    EXPECT_THROW(GenerateUnitName(60001), ConvertError) << "a number field that is no number";
    GBaseDir = kNamesDir;
    GPlayerNation = 3;  // no file for this nation in the fixture
    EXPECT_THROW(GenerateUnitName(60001), IoError);
    GPlayerNation = 0;
    EXPECT_THROW(GenerateUnitName(60001), IoError);
}

// ---------------------------------------------------------------------------------------------
// Free terrain fields

TEST_F(UnitCreation, RadiusZeroTestsTheFieldItself) {
    struct Case {
        const char* why;
        std::uint16_t word;
        bool found;
    };
    const Case cases[] = {
        {"free obstacle terrain", kObstacle, true},
        {"obstacle with radar shade and overlays", kObstacle + 23, true},
        {"dark terrain", kDarkRock, false},
        {"empty space", 0, false},
        {"a station is no terrain", kStation, false},
        {"unblocked terrain piece of a big object", 30500, true},
    };
    for (const Case& c : cases) {
        GM(7, 8) = c.word;
        const TMapField f = FindRandomFreeCellNear(7, 8, 0);
        EXPECT_EQ(f.X, c.found ? 7 : 0) << c.why;
        EXPECT_EQ(f.Y, c.found ? 8 : 0) << c.why;
    }
    GM(7, 8) = 60002;  // a unit on terrain
    OBJ[60002].POZADINA = kObstacle;
    EXPECT_EQ(FindRandomFreeCellNear(7, 8, 0).X, 0);
}

TEST_F(UnitCreation, FreeCellWithinTheRadiusOnly) {
    GM(12, 8) = kObstacle;  // two fields away from (10, 10)
    for (int i = 0; i < 20; ++i) {
        const TMapField f = FindRandomFreeCellNear(10, 10, 3);
        EXPECT_EQ(f.X, 12);
        EXPECT_EQ(f.Y, 8);
    }
    EXPECT_EQ(FindRandomFreeCellNear(10, 10, 1).X, 0);
    GM(12, 8) = 0;
    GM(14, 10) = kObstacle;  // four away
    EXPECT_EQ(FindRandomFreeCellNear(10, 10, 3).X, 0);
}

// A clock standing at t: the platform draw 0..999 after seed t is d, the multiply-with-carry
// generator is seeded with d + 1 + t, and its first word w picks candidate 1 + (w x 9 >> 32)
// of the 3 x 3 square listed column by column (dx outer, dy inner). Worked out apart from this
// code.
TEST_F(UnitCreation, FreeCellPickFollowsItsSeedAndListOrder) {
    Fill(9, 9, 11, 11, kObstacle);
    struct Case {
        std::uint32_t tick;
        std::pair<int, int> field;
    };
    const Case cases[] = {
        {5000, {11, 10}},   // d 899, candidate 8
        {5001, {10, 10}},   // d 931, candidate 5: the centre itself
        {5002, {10, 9}},    // d 962, candidate 4
        {5003, {11, 9}},    // d 993, candidate 7
        {123456, {9, 10}},  // d 41, candidate 2
    };
    clock_.SetStep(0);
    for (const Case& c : cases) {
        clock_.SetTickCount(c.tick);
        const TMapField f = FindRandomFreeCellNear(10, 10, 1);
        EXPECT_EQ(std::make_pair(int(f.X), int(f.Y)), c.field) << c.tick;
    }
}

TEST_F(UnitCreation, NearerFieldsAreChosenMoreOften) {
    // (11, 10) lies in rings 1, 2 and 3, (13, 10) only in ring 3: three entries against one.
    GM(11, 10) = kObstacle;
    GM(13, 10) = kObstacle;
    int nearCount = 0;
    int farCount = 0;
    for (int i = 0; i < 800; ++i) {
        const TMapField f = FindRandomFreeCellNear(10, 10, 3);
        if (f.X == 11) ++nearCount;
        if (f.X == 13) ++farCount;
    }
    EXPECT_EQ(nearCount + farCount, 800);
    EXPECT_GT(nearCount, 2 * farCount);
    EXPECT_LT(nearCount, 4 * farCount);
}

TEST_F(UnitCreation, LargeRadiusOnAFullMapCorner) {
    // Far more candidates than the 121 entries the search was first sized for; the corner keeps
    // every try on the map.
    Fill(1, 1, 20, 20, kObstacle);
    for (int i = 0; i < 30; ++i) {
        const TMapField f = FindRandomFreeCellNear(1, 1, 9);
        ASSERT_GE(f.X, 1);
        ASSERT_LE(f.X, 10);
        ASSERT_GE(f.Y, 1);
        ASSERT_LE(f.Y, 10);
    }
    GMapWidth = 120;  // a size beyond the layers must not reach past them
    GMapHeight = 120;
    const TMapField f = FindRandomFreeCellNear(100, 100, 3);
    EXPECT_LE(f.X, 100);
    EXPECT_LE(f.Y, 100);
}

TEST_F(UnitCreation, ImmobileUnitOnAField) {
    GM(4, 6) = kObstacle;
    SetTechBonus(2, 11, tkShield, 2);
    GEnemyForceValue = 5;
    ASSERT_TRUE(CreateUnitAtCell(60203, 104, {4, 6}));
    const TUnitRec& u = OBJ[60203];
    EXPECT_EQ(u.Alive, 1);
    EXPECT_EQ(u.TIP, 104);
    EXPECT_EQ(u.SPEED, 0);
    EXPECT_EQ(u.Heading, hdEast);
    EXPECT_EQ(u.oklop, 7) << "no technology bonus";
    EXPECT_EQ(u.PALJBA, 3);
    EXPECT_EQ(u.Radar, 2);
    EXPECT_EQ(u.VID, 0);
    EXPECT_EQ(u.POZADINA, kObstacle);
    EXPECT_EQ(GM(4, 6), 60203);
    EXPECT_EQ(u.IME, "");
    EXPECT_EQ(GEnemyForceValue, 5);
    EXPECT_FALSE(CreateUnitAtCell(60301, 100, {5, 5})) << "beyond the computer's slots";
    EXPECT_FALSE(CreateUnitAtCell(60204, 100, {0, 0})) << "no field";
    EXPECT_FALSE(CreateUnitAtCell(60204, 100, {21, 3})) << "off the map";
    EXPECT_FALSE(CreateUnitAtCell(60204, 100, {4, 6})) << "a unit stands there";
    EXPECT_EQ(GM(4, 6), 60203);
    EXPECT_EQ(OBJ[60204].Alive, 0);
}

}  // namespace

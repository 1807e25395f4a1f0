/*
 * Checks how scenario records are decoded, found by code, loaded into GScenario and GObjectives
 * and adjusted to the difficulty. The ScenarioFile tests encode records built in memory into a
 * scratch folder that GBaseDir points to and then call the loader, so the encoder takes part in
 * their results too. The ScenarioRecord tests do without that folder: they pin the byte layout,
 * write the delivered records back and reset the objectives. GScenario, GObjectives and
 * GDifficulty are globals that the fixture does not reset, so values left by one test are still
 * there when the next starts in the same process.
 */
#include "data/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Each argument is narrowed to a byte, so it must lie in 0..255 or it wraps. The target fields
// keep their defaults until a test sets them.
TObjectiveRec Objective(int kind, int major, int victory, int minor, int turnLimit = 0) {
    TObjectiveRec o;
    o.Kind = static_cast<std::uint8_t>(kind);
    o.MajorThreshold = static_cast<std::uint8_t>(major);
    o.VictoryThreshold = static_cast<std::uint8_t>(victory);
    o.MinorThreshold = static_cast<std::uint8_t>(minor);
    o.TurnLimit = static_cast<std::uint8_t>(turnLimit);
    return o;
}

TScenarioRec Record(int number, int code, int kind = gmMission) {
    TScenarioRec r;
    r.Number = static_cast<std::uint16_t>(number);
    r.Code = static_cast<std::uint8_t>(code);
    r.Kind = static_cast<std::uint8_t>(kind);
    r.Name = "Scenario " + std::to_string(number);
    r.PlayerNation = 1;
    r.EnemyNation = 2;
    r.MapNumber = static_cast<std::uint16_t>(100 + number);
    r.Region = 1;
    r.PlacementFacing = 6;
    return r;
}

// The objective 1 of the first three delivered records, and an objective 2 that no load may
// touch.
std::vector<TScenarioRec> FirstThree() {
    std::vector<TScenarioRec> records = {Record(1, 120), Record(2, 112), Record(3, 170)};
    records[0].Objectives[1] = Objective(otConquerStations, 14, 16, 18);
    records[1].Objectives[1] = Objective(otEliminateUnits, 22, 25, 29);
    records[1].Objectives[1].TargetType = 13;
    records[1].Objectives[1].TargetCount = 6;
    records[2].Objectives[1] = Objective(otDefendStations, 6, 5, 4, 14);
    for (TScenarioRec& r : records) r.Objectives[2] = Objective(otConquerStations, 10, 12, 14);
    return records;
}

class ScenarioFile : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_ / "BAZE" / "SCEN");
        GBaseDir = dir_.string();
    }

    // Replaces the file with the records laid end to end, without a header, so record n starts at
    // byte 260 * (n - 1). cutBytes takes bytes off the end to leave a partial last record.
    void Write(const std::vector<TScenarioRec>& records, std::size_t cutBytes = 0) {
        std::vector<std::uint8_t> bytes;
        for (const TScenarioRec& r : records) {
            std::vector<std::uint8_t> one = EncodeScenarioRecord(r);
            bytes.insert(bytes.end(), one.begin(), one.end());
        }
        // The subtraction is unsigned: cutBytes must not exceed the bytes collected, or the new
        // size would wrap to a huge value.
        bytes.resize(bytes.size() - cutBytes);
        WriteFileBytes((dir_ / "BAZE" / "SCEN" / "SCENARIO.FLS").string(), bytes);
    }

    // Must stay declared before dir_: members are initialized in this order and dir_ takes its
    // path from scratch_.
    ScratchFolder scratch_;
    fs::path dir_ = scratch_.Root();
};

TEST_F(ScenarioFile, DifficultyAdjustsObjectiveOneByItsKind) {
    Write(FirstThree());
    struct Case {
        int record;
        std::uint8_t difficulty;
        int major, victory, minor, turnLimit;
        const char* why;
    };
    // Record 1 is stored as 14, 16, 18, so ADMIRAL gives 14 - 1, 16 - 2 and 18 - 2. Record 3 keeps
    // 6, 5, 4 and only its turn limit of 14 moves, to 17 or 12.
    const Case cases[] = {
        {1, dfCadet, 16, 18, 20, 0, "conquest: every turn threshold + 2"},
        {1, dfCaptain, 14, 16, 18, 0, "CAPTAIN changes nothing"},
        {1, dfAdmiral, 13, 14, 16, 0, "conquest: major - 1, the others - 2"},
        {2, dfCadet, 24, 27, 31, 0, "elimination: + 2, no turn limit to raise"},
        {2, dfCaptain, 22, 25, 29, 0, "CAPTAIN changes nothing"},
        {2, dfAdmiral, 21, 23, 27, 0, "elimination: turn limit 0 stays 0"},
        {3, dfCadet, 6, 5, 4, 17, "defence: the time limit + 3, counts unchanged"},
        {3, dfCaptain, 6, 5, 4, 14, "CAPTAIN changes nothing"},
        {3, dfAdmiral, 6, 5, 4, 12, "defence: the time limit - 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GDifficulty = c.difficulty;
        LoadScenarioRecord(static_cast<std::uint8_t>(c.record));
        const TObjectiveRec& o = GObjectives[1];
        EXPECT_EQ(o.MajorThreshold, c.major);
        EXPECT_EQ(o.VictoryThreshold, c.victory);
        EXPECT_EQ(o.MinorThreshold, c.minor);
        EXPECT_EQ(o.TurnLimit, c.turnLimit);
        EXPECT_EQ(GObjectives[2], Objective(otConquerStations, 10, 12, 14))
            << "objective 2 is never adjusted";
    }
}

// Loads twice at one difficulty to show that the adjustment does not pile up. Record 1 holds 14
// and CADET makes it 16; adjusting the loaded value again would make it 18. Record 3's limit of 14
// becomes 12 under ADMIRAL, not 10.
TEST_F(ScenarioFile, EachLoadStartsFromTheFile) {
    Write(FirstThree());
    GDifficulty = dfCadet;
    LoadScenarioRecord(1);
    LoadScenarioRecord(1);
    EXPECT_EQ(GObjectives[1].MajorThreshold, 16);
    EXPECT_EQ(GObjectives[1].MinorThreshold, 20);
    GDifficulty = dfAdmiral;
    LoadScenarioRecord(3);
    LoadScenarioRecord(3);
    EXPECT_EQ(GObjectives[1].TurnLimit, 12);
}

TEST_F(ScenarioFile, AdmiralNeverWrapsBelowZeroAndCadetNeverWrapsAbove255) {
    // Victory 1 - 2 is below zero and must stop at 0; in a byte it would wrap to 255. Major 1 - 1
    // and minor 2 - 2 reach 0 exactly.
    TObjectiveRec low = Objective(otEliminateUnits, 1, 1, 2);
    AdjustObjectiveToDifficulty(low, dfAdmiral);
    EXPECT_EQ(low.MajorThreshold, 0);
    EXPECT_EQ(low.VictoryThreshold, 0);
    EXPECT_EQ(low.MinorThreshold, 0);

    TObjectiveRec shortEscort = Objective(otEscortUnits, 4, 3, 2, 1);
    AdjustObjectiveToDifficulty(shortEscort, dfAdmiral);
    EXPECT_EQ(shortEscort.TurnLimit, 0);

    // 254 + 2 and 255 + 2 do not fit a byte and would wrap to 0 and 1, so they stop at 255.
    TObjectiveRec high = Objective(otDestroyAll, 254, 255, 255);
    AdjustObjectiveToDifficulty(high, dfCadet);
    EXPECT_EQ(high.MajorThreshold, 255);
    EXPECT_EQ(high.MinorThreshold, 255);

    TObjectiveRec untouched = Objective(otDestroyTransporters, 5, 6, 7, 9);
    for (std::uint8_t d : {dfCadet, dfAdmiral}) {
        TObjectiveRec o = untouched;
        AdjustObjectiveToDifficulty(o, d);
        EXPECT_EQ(o, untouched) << "kind 6 is never adjusted";
    }
}

// Fills GScenario with marks that differ from record 2 and checks which survive. Number, Kind,
// CampaignCodes and GScenario.Objectives keep the marks, while Code and StartPP come from the
// file. The file's objectives go to GObjectives instead, so the running mission's goals must be
// read there.
TEST_F(ScenarioFile, LoadKeepsNumberKindCampaignCodesReservedAndObjectives) {
    std::vector<TScenarioRec> records = FirstThree();
    records[1].Reserved70 = 7;
    records[1].Reserved194 = 9;
    records[1].StartPP = 800;
    Write(records);
    GScenario.Number = 44;
    GScenario.Kind = gmCampaign;
    GScenario.CampaignCodes[1] = 92;
    GScenario.Objectives[1] = Objective(otEscortUnits, 1, 1, 1, 5);
    LoadScenarioRecord(2);
    EXPECT_EQ(GScenario.Number, 44);
    EXPECT_EQ(GScenario.Kind, gmCampaign);
    EXPECT_EQ(GScenario.CampaignCodes[1], 92);
    EXPECT_EQ(GScenario.Reserved70, 0);
    EXPECT_EQ(GScenario.Reserved194, 0);
    EXPECT_EQ(GScenario.Objectives[1], Objective(otEscortUnits, 1, 1, 1, 5));
    EXPECT_EQ(GScenario.Code, 112);
    EXPECT_EQ(GScenario.StartPP, 800);
    EXPECT_EQ(GObjectives[1].TargetType, 13);
}

TEST_F(ScenarioFile, FailedReadsRaiseAndLeaveTheMissionAsItWas) {
    // Three records make 780 bytes and the cut leaves 680, so record 3 starts at byte 520 with 160
    // of its 260 bytes.
    Write(FirstThree(), 100);  // record 3 cut short
    LoadScenarioRecord(1);
    // Copies taken after one good load, so a failed load that wrote even part of its data into
    // these globals is caught.
    const TScenarioRec before = GScenario;
    const CheckedArray<TObjectiveRec, 1, 2> objectivesBefore = GObjectives;

    EXPECT_THROW(LoadScenarioRecord(3), IoError) << "a partial record is a read past the end";
    EXPECT_THROW(LoadScenarioRecord(4), IoError) << "beyond the end of the file";
    EXPECT_THROW(LoadScenarioRecord(0), IoError) << "there is no record 0";
    EXPECT_EQ(GScenario, before);
    EXPECT_EQ(GObjectives, objectivesBefore);

    // With the file gone the search throws as well; its result 0 is kept for a readable file
    // without that code.
    fs::remove(dir_ / "BAZE" / "SCEN" / "SCENARIO.FLS");
    EXPECT_THROW(LoadScenarioRecord(1), IoError);
    EXPECT_THROW(FindScenarioByCode(120), IoError);
    EXPECT_EQ(GScenario, before);
}

TEST_F(ScenarioFile, BytesAfterTheLastWholeRecordAreNoRecord) {
    std::vector<TScenarioRec> records = FirstThree();
    records.push_back(Record(4, 244, gmCampaign));
    // Four records make 1040 bytes and 940 are left: three whole records and 160 spare bytes.
    // Search and list stop at byte 780 without an error, while asking for record 4 by number
    // throws.
    Write(records, 100);  // record 4 cut short: the file holds three records
    EXPECT_EQ(FindScenarioByCode(112), 2);
    EXPECT_EQ(FindScenarioByCode(244), 0) << "the cut record is no record";
    EXPECT_EQ(FindScenarioByCode(50), 0) << "the search ends at the last whole record";
    const std::vector<TScenarioRec> list = ReadScenarioFile();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].Code, 170);
    EXPECT_THROW(LoadScenarioRecord(4), IoError) << "reading the cut record is a read past the end";
}

TEST_F(ScenarioFile, FindByCodeGivesTheFirstRecordOrZero) {
    // The delivered codes in file order.
    const int codes[50] = {120, 112, 170, 30,  10,  200, 62,  82,  70,  90,  64,  150, 152,
                           22,  162, 12,  14,  20,  42,  60,  80,  100, 110, 102, 124, 122,
                           130, 160, 140, 142, 32,  72,  92,  132, 172, 174, 180, 182, 190,
                           192, 194, 134, 44,  184, 24,  164, 136, 240, 242, 244};
    std::vector<TScenarioRec> records;
    for (int n = 1; n <= 50; ++n) records.push_back(Record(n, codes[n - 1]));
    Write(records);
    EXPECT_EQ(FindScenarioByCode(120), 1);
    EXPECT_EQ(FindScenarioByCode(244), 50);
    EXPECT_EQ(FindScenarioByCode(50), 0) << "campaign 240's fifth code names no record";

    // Code 120 now stands in record 1 and in record 41. The search must give 7, the Number of
    // record 1: 41 would mean that the last match won, and 1 that the position was returned.
    records[40].Code = 120;  // a later duplicate never wins
    records[0].Number = 7;   // the result is the record's Number field
    Write(records);
    EXPECT_EQ(FindScenarioByCode(120), 7);
}

// A value beyond its range is loaded as 0 rather than refused, so the load still succeeds. Single
// fields fall to 0 alone, while a tech grant or placement with one bad part is cleared as a whole:
// {5, 6, 1} loses its valid 5 as well.
TEST_F(ScenarioFile, IndexValuesOutOfRangeReadAsAbsent) {
    TScenarioRec r = Record(1, 120);
    r.PlayerNation = 13;
    r.EnemyNation = 200;
    r.PlacementFacing = 8;
    r.Objectives[1] = Objective(otEscortUnits, 4, 3, 2, 11);
    r.Objectives[1].TargetType = 151;
    r.Objectives[1].TargetStation = 26;
    r.Objectives[2].TargetType = 150;  // the last entry of the type table is fine
    r.Objectives[2].TargetStation = 25;
    r.StartTechs[1][1] = {13, 1, 2};
    r.StartTechs[1][2] = {5, 6, 1};
    r.StartTechs[2][1] = {12, 4, 1};
    r.Placements[1] = {43, 101, 5};
    r.Placements[2] = {43, 5, 0};
    r.Placements[3] = {43, 100, 100};
    // The bad length is patched into the encoded bytes, as the name itself has only 10 characters.
    // The loader must cut 40 to 25, or the name would run into the fields from byte 30 on.
    std::vector<std::uint8_t> bytes = EncodeScenarioRecord(r);
    bytes[4] = 40;  // a name length beyond its 25 characters
    WriteFileBytes((dir_ / "BAZE" / "SCEN" / "SCENARIO.FLS").string(), bytes);

    LoadScenarioRecord(1);
    EXPECT_EQ(GScenario.PlayerNation, 0);
    EXPECT_EQ(GScenario.EnemyNation, 0);
    EXPECT_EQ(GScenario.PlacementFacing, 0);
    EXPECT_EQ(GScenario.Name.size(), 25u);
    EXPECT_EQ(GObjectives[1].TargetType, 0);
    EXPECT_EQ(GObjectives[1].TargetStation, 0);
    EXPECT_EQ(GObjectives[2].TargetType, 150);
    EXPECT_EQ(GObjectives[2].TargetStation, 25);
    EXPECT_EQ(GScenario.StartTechs[1][1], TTechGrantRec{}) << "class 13 does not exist";
    EXPECT_EQ(GScenario.StartTechs[1][2], TTechGrantRec{}) << "kind 6 does not exist";
    EXPECT_EQ(GScenario.StartTechs[2][1], (TTechGrantRec{12, 4, 1}));
    EXPECT_EQ(GScenario.Placements[1], TPlacementRec{});
    EXPECT_EQ(GScenario.Placements[2], TPlacementRec{});
    EXPECT_EQ(GScenario.Placements[3], (TPlacementRec{43, 100, 100}));
}

// Checks single offsets first and then decodes the record, which covers the bytes not checked one
// by one. A round trip alone would not notice an offset that encoder and decoder both have wrong.
TEST(ScenarioRecord, RoundTripsAtTheFileOffsets) {
    TScenarioRec r;
    r.Number = 0x1234;
    r.Code = 244;
    r.Kind = gmCampaign;
    r.Name = "Dorvak`s Clone";
    r.ReservedText1 = "ab";
    r.PlayerNation = 3;
    r.EnemyNation = 11;
    r.ReservedText2 = "cd";
    for (int i = 1; i <= 16; ++i) r.CampaignCodes[i] = static_cast<std::uint8_t>(i * 10);
    r.Reserved70 = 0x0201;
    r.MapNumber = 0x0171;
    r.Region = 17;
    r.Reserved75 = 5;
    r.CheckWord1 = 0xBEEF;
    r.CheckWord2 = 0xCAFE;
    r.StartPP = 15000;
    r.StationGuns = 250;
    r.StationGunMaxClass = 4;
    r.Reserved85 = 85;
    r.Reserved86 = 86;
    r.StationAttackPeriod = 3;
    r.Restriction = rcNoAirOrMotherships;
    r.GuardAllStations = 1;
    r.Objectives[1] = Objective(otEscortUnits, 4, 3, 2, 11);
    r.Objectives[1].TargetType = 3;
    r.Objectives[1].TargetStation = 7;
    r.Objectives[1].EscortedCount = 2;
    r.Objectives[2] = Objective(otEliminateUnits, 10, 14, 17);
    r.SpecialNameA = "Kestor";
    r.SpecialNameB = "Velkaranth";
    r.SpecialTypeA = 53;
    r.SpecialTypeB = 173;
    r.ScatterTypesA = 125;
    r.ScatterTypesB = 210;
    for (int i = 1; i <= 15; ++i)
        r.Placements[i] = {static_cast<std::uint8_t>(40 + i), static_cast<std::uint8_t>(i),
                           static_cast<std::uint8_t>(100 - i)};
    r.PlacementFacing = 4;
    r.Reserved194 = 194;
    // Ten grants of three bytes per side: side 1 fills bytes 195 to 224, side 2 fills 225 to 254.
    // The last byte belongs to grant 10 of side 2 and holds 10 + 2 = 12.
    for (int side = 1; side <= 2; ++side)
        for (int i = 1; i <= 10; ++i)
            r.StartTechs[side][i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(side),
                                     static_cast<std::uint8_t>(i + side)};
    r.Object59GunChance = 100;
    r.Object59GunMaxClass = 3;
    r.Object8Guns = 150;
    r.Object8GunMaxClass = 2;
    r.Reserved259 = 9;

    std::vector<std::uint8_t> b = EncodeScenarioRecord(r);
    ASSERT_EQ(b.size(), 260u);
    EXPECT_EQ(b[0], 0x34);
    EXPECT_EQ(b[1], 0x12);
    EXPECT_EQ(b[2], 244);
    EXPECT_EQ(b[3], 3);
    // A string is a length byte followed by a field of fixed width, so the name takes bytes 4 to
    // 29 whatever its length and the next string starts at 30.
    EXPECT_EQ(b[4], 14);  // name length
    EXPECT_EQ(b[4 + 7], 96) << "the grave accent";
    EXPECT_EQ(b[30], 2);
    EXPECT_EQ(b[31], 'a');
    EXPECT_EQ(b[41], 3);
    EXPECT_EQ(b[42], 11);
    EXPECT_EQ(b[43], 2);
    EXPECT_EQ(b[44], 'c');
    EXPECT_EQ(b[54], 10);
    EXPECT_EQ(b[69], 160);
    EXPECT_EQ(b[53 + 4], 40) << "step s reads byte 53 + s";
    EXPECT_EQ(b[70], 0x01);
    EXPECT_EQ(b[72], 0x71);
    EXPECT_EQ(b[73], 0x01);
    EXPECT_EQ(b[74], 17);
    EXPECT_EQ(b[75], 5);
    EXPECT_EQ(b[76], 0xEF);
    EXPECT_EQ(b[78], 0xFE);
    EXPECT_EQ(b[80] | (b[81] << 8), 15000);
    EXPECT_EQ(b[82] | (b[83] << 8), 250);
    EXPECT_EQ(b[84], 4);
    EXPECT_EQ(b[85], 85);
    EXPECT_EQ(b[86], 86);
    EXPECT_EQ(b[87], 3);
    EXPECT_EQ(b[88], 4);
    EXPECT_EQ(b[89], 1);
    // In order: kind, major, victory and minor threshold, then target type at 5, target station at
    // 7, escorted count at 8 and turn limit at 10. Objective 2 follows 11 bytes later, at 101.
    const std::uint8_t objective1[11] = {4, 4, 3, 2, 0, 3, 0, 7, 2, 0, 11};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(b[90 + i], objective1[i]) << "objective 1 byte " << i;
    EXPECT_EQ(b[101], 3);
    EXPECT_EQ(b[103], 14);
    EXPECT_EQ(b[112], 6);
    EXPECT_EQ(b[113], 'K');
    EXPECT_EQ(b[128], 10);
    EXPECT_EQ(b[144], 53);
    EXPECT_EQ(b[145], 173);
    EXPECT_EQ(b[146], 125);
    EXPECT_EQ(b[147], 210);
    EXPECT_EQ(b[148], 41);
    EXPECT_EQ(b[149], 1);
    EXPECT_EQ(b[150], 99);
    EXPECT_EQ(b[190], 55) << "placement 15";
    EXPECT_EQ(b[193], 4);
    EXPECT_EQ(b[194], 194);
    EXPECT_EQ(b[195], 1);
    EXPECT_EQ(b[196], 1);
    EXPECT_EQ(b[197], 2);
    EXPECT_EQ(b[225], 1) << "side 2 starts at 225";
    EXPECT_EQ(b[226], 2);
    EXPECT_EQ(b[254], 12);
    EXPECT_EQ(b[255], 100);
    EXPECT_EQ(b[256], 3);
    EXPECT_EQ(b[257], 150);
    EXPECT_EQ(b[258], 2);
    EXPECT_EQ(b[259], 9);

    EXPECT_EQ(DecodeScenarioRecord(b), r);
    b.pop_back();
    EXPECT_THROW(DecodeScenarioRecord(b), IoError);
}

// Compares bytes as well as decoded records: a byte that decoding dropped would leave both structs
// equal and show only in the bytes.
TEST(ScenarioRecord, EveryDeliveredRecordWritesBackToItsOwnBytes) {
    const std::vector<std::uint8_t> file =
        ReadFileBytes((fs::path(CALDERYN_GAME_DIR) / "BAZE" / "SCEN" / "SCENARIO.FLS").string());
    // A partial last record would send subspan past the end of the buffer, which is undefined, so
    // the test must stop here. The next check keeps an empty file from passing unnoticed.
    ASSERT_EQ(file.size() % kScenarioRecordSize, 0u);
    ASSERT_GE(file.size() / kScenarioRecordSize, 50u);
    for (std::size_t start = 0; start < file.size(); start += kScenarioRecordSize) {
        const std::span<const std::uint8_t> bytes =
            std::span(file).subspan(start, kScenarioRecordSize);
        const TScenarioRec r = DecodeScenarioRecord(bytes);
        SCOPED_TRACE("record " + std::to_string(start / kScenarioRecordSize + 1) + " " + r.Name);
        const std::vector<std::uint8_t> again = EncodeScenarioRecord(r);
        EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()));
        EXPECT_EQ(DecodeScenarioRecord(again), r);
    }
}

// Both objectives get real values first, as already empty ones would pass without any reset.
TEST(ScenarioRecord, NewGameResetClearsTheObjectives) {
    GObjectives[1] = Objective(otConquerStations, 14, 16, 18);
    GObjectives[2] = Objective(otEscortUnits, 4, 3, 2, 11);
    ResetGameState();
    EXPECT_EQ(GObjectives[1], TObjectiveRec{});
    EXPECT_EQ(GObjectives[2], TObjectiveRec{});
}

}  // namespace

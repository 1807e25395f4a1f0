/*
 * Exercises the score table on three levels: single 52-byte records, whole SK files of 15 such
 * records (780 bytes), and the entry, clear and rank title calls of the game. The record tests
 * work on byte vectors alone. The others run in a scratch game folder that SetUp builds and points
 * GBaseDir at, so every read and write goes to real files there. Inputs such as GBOD, GResult,
 * GScenario and GCampaign are globals, which is why each test sets the ones it depends on before
 * calling InsertScoreEntry. Results are checked twice over, as decoded rows and as raw bytes.
 */
#include "data/score_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/file_size_limit.h"
#include "data/game_state.h"
#include "data/scenario.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<std::uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The braces pick the vector's iterator-range constructor, because stream iterators do not
    // convert to bytes.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // With no bytes to write this still creates the file, or cuts an existing one to length zero,
    // which the file case test uses for its placeholders.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A record laid out by hand from the table file's offsets.
std::vector<std::uint8_t> HandMadeRecord() {
    // The junk filling makes a wrong offset visible: a field read from the wrong place gives 0xEE
    // instead of a plausible zero.
    std::vector<std::uint8_t> b(52, 0xEE);  // every byte the record leaves alone is junk
    const std::string name = "Alice";
    // Text is stored as a length byte followed by its characters, so "Alice" takes bytes 1 to 5
    // and bytes 6 to 15 stay junk.
    b[0] = 5;
    for (std::size_t i = 0; i < name.size(); ++i) b[1 + i] = static_cast<std::uint8_t>(name[i]);
    b[16] = 7;    // nation
    b[17] = 240;  // scenario code
    const std::string scen = "Mars";
    b[18] = 4;
    for (std::size_t i = 0; i < scen.size(); ++i) b[19 + i] = static_cast<std::uint8_t>(scen[i]);
    b[44] = 3;     // game mode
    b[45] = 0xAB;  // reserved
    b[46] = 0x34;  // score 0x1234, low byte first
    b[47] = 0x12;
    b[48] = 2;  // major victories
    b[49] = 5;
    b[50] = 1;
    b[51] = 19;  // rank
    return b;
}

// Decoding must ignore the junk behind each text, and encoding must not carry it along. The
// written record therefore differs from the input in just the two text tails and the reserved
// byte.
TEST(ScoreRecord, ReadsTheFieldsAtTheirOffsetsAndWritesTailsAndReservedAsZero) {
    const std::vector<std::uint8_t> bytes = HandMadeRecord();
    const TScoreRec row = DecodeScoreRecord(bytes);
    EXPECT_EQ(row.PlayerName, "Alice");
    EXPECT_EQ(row.Nation, 7);
    EXPECT_EQ(row.ScenarioCode, 240);
    EXPECT_EQ(row.ScenarioName, "Mars");
    EXPECT_EQ(row.GameMode, 3);
    EXPECT_EQ(row.Score, 0x1234);
    EXPECT_EQ(row.MajorVictories, 2);
    EXPECT_EQ(row.Victories, 5);
    EXPECT_EQ(row.MinorVictories, 1);
    EXPECT_EQ(row.RankIndex, 19);

    std::vector<std::uint8_t> expected = bytes;
    // The name field ends at byte 15, so its tail after five characters is 6 to 15. The scenario
    // name starts at 19 and has four characters, so its tail is 23 to 43.
    for (std::size_t i = 6; i < 16; ++i) expected[i] = 0;
    for (std::size_t i = 23; i < 44; ++i) expected[i] = 0;
    expected[45] = 0;
    EXPECT_EQ(EncodeScoreRecord(row), expected);
}

TEST(ScoreRecord, LengthsAboveCapacityAreClampedAndTextIsLatin1) {
    std::vector<std::uint8_t> bytes = HandMadeRecord();
    bytes[0] = 200;  // the name's 15 characters, then the nation byte
    // The scenario name holds 25 characters, so 99 is cut to 25: the four of "Mars" and then the
    // 21 filler bytes up to offset 43.
    bytes[18] = 99;
    for (std::size_t i = 1; i < 16; ++i) bytes[i] = 'A';
    const TScoreRec row = DecodeScoreRecord(bytes);
    EXPECT_EQ(row.PlayerName, std::string(15, 'A'));
    EXPECT_EQ(row.Nation, 7);
    EXPECT_EQ(row.ScenarioName, "Mars" + std::string(21, '\xEE'));

    struct Case {
        const char* why;
        std::string typed;
        std::vector<std::uint8_t> stored;  // length byte, then characters
    };
    // Typed text is UTF-8 and stored text is Latin-1. A character is converted as a whole, so the
    // three bytes of the snowman become one question mark, not three.
    const std::vector<Case> cases = {
        {"Latin-1 letters are one byte each", "Zo\xC3\xAB", {3, 'Z', 'o', 0xEB}},
        {"a character Latin-1 lacks",
         "a\xE2\x98\x83"
         "b",
         {3, 'a', '?', 'b'}},
        {"control characters go", "a\tb\nc", {3, 'a', 'b', 'c'}},
        {"15 accented characters are 15 bytes",
         [] {
             std::string s;
             // Sixteen characters make 32 bytes of UTF-8. The limit of 15 counts characters after
             // conversion, so one is dropped and no letter is split.
             for (int i = 0; i < 16; ++i) s += "\xC3\xA9";
             return s;
         }(),
         [] {
             // The braces make one element of value 15, the length byte. The insert then adds
             // fifteen copies of 0xE9.
             std::vector<std::uint8_t> v{15};
             v.insert(v.end(), 15, 0xE9);
             return v;
         }()},
    };
    for (const Case& c : cases) {
        TScoreRec r;
        // ScoreText does the conversion and the cut to 15; EncodeScoreRecord only has to add the
        // length byte in front.
        r.PlayerName = ScoreText(c.typed, 15);
        const std::vector<std::uint8_t> out = EncodeScoreRecord(r);
        // This has to stop the case on failure, since the next line takes iterators into the
        // record and would run past the end of a shorter one.
        ASSERT_EQ(out.size(), 52u);
        EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.begin() + c.stored.size()), c.stored)
            << c.why;
        EXPECT_EQ(DecodeScoreRecord(out).PlayerName, r.PlayerName) << c.why;
    }
}

class ScoreTableFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_ / "BAZE" / "RANK");
        GBaseDir = dir_.string();
        GGameMode = gmMission;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test can read it. Index 3 appears twice on purpose, for the test of
        // which line wins.
        std::ofstream(dir_ / "BAZE" / "RANK" / "1RANK.TXT")
            << " 3      Commodore              \r\n"
            << "16      Commander of the Fleet \r\n"
            << "28      Cadet                  \r\n"
            << " 3      Second line for 3      \r\n";
    }
    fs::path Table(int n) const { return dir_ / "BAZE" / ("SK" + std::to_string(n) + ".OBJ"); }

    // Table 2 holding `scores` in rows 1.., the rest empty.
    void WriteScores(const std::vector<std::uint16_t>& scores) {
        // Rows are numbered from 1 while the vector counts from 0, hence the + 1 throughout. A
        // table has 15 rows, so callers pass at most 15 scores.
        TScoreRows rows;
        for (std::size_t i = 0; i < scores.size(); ++i) {
            rows[static_cast<long>(i) + 1].GameMode = gmMission;
            rows[static_cast<long>(i) + 1].Score = scores[i];
            rows[static_cast<long>(i) + 1].PlayerName = "Row " + std::to_string(i + 1);
        }
        WriteScoreTable(gmMission, rows);
    }

    ScratchFolder scratch_;
    // The initializer calls scratch_.Root(), and members are initialized in the order of their
    // declaration, so scratch_ has to stay above dir_.
    fs::path dir_ = scratch_.Root();
};

TEST_F(ScoreTableFolder, MissingShortAndLongFilesGiveTheirWholeRecords) {
    struct Case {
        const char* why;
        int bytes;  // -1: no file
        int rows;   // rows read from the file
    };
    // Only whole 52-byte records count. 400 bytes are 7 records and 36 bytes left over, which are
    // ignored; 1000 bytes hold 19 whole records, of which the table takes the first 15.
    const std::vector<Case> cases = {{"no file", -1, 0},
                                     {"empty", 0, 0},
                                     {"400 bytes: 7 whole rows", 400, 7},
                                     {"1000 bytes: the first 15", 1000, 15}};
    for (const Case& c : cases) {
        // Removing a file that is not there is no error, so this also works for the first case.
        fs::remove(Table(2));
        if (c.bytes >= 0) {
            std::vector<std::uint8_t> bytes;
            for (int i = 0; i < 20; ++i) {
                TScoreRec r;
                r.GameMode = gmMission;
                r.Score = static_cast<std::uint16_t>(1000 - i);
                const auto one = EncodeScoreRecord(r);
                bytes.insert(bytes.end(), one.begin(), one.end());
            }
            bytes.resize(static_cast<std::size_t>(c.bytes));
            WriteBytes(Table(2), bytes);
        }
        const TScoreRows rows = ReadScoreTable(gmMission);
        for (int i = 1; i <= 15; ++i) {
            if (i <= c.rows)
                EXPECT_EQ(rows[i].Score, 1000 - (i - 1)) << c.why << ", row " << i;
            else
                EXPECT_EQ(rows[i], TScoreRec{}) << c.why << ", row " << i;
        }
    }
}

// A missing file reads as an empty table, but something present that cannot be read must raise an
// error and not pass for an empty table.
TEST_F(ScoreTableFolder, AFolderInPlaceOfTheFileCannotBeRead) {
    fs::create_directories(Table(2));
    EXPECT_THROW(ReadScoreTable(gmMission), IoError);
    EXPECT_THROW(FindScoreTablePosition(100), IoError);
}

TEST_F(ScoreTableFolder, ReadsAndWritesHitOneFileWhateverItsCase) {
    struct Case {
        const char* why;
        std::vector<std::string> present;
    };
    const std::vector<Case> cases = {
        {"only SK2.OBJ", {"SK2.OBJ"}},
        {"only sk2.obj", {"sk2.obj"}},
        {"both", {"SK2.OBJ", "sk2.obj"}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        for (const auto& e : fs::directory_iterator(dir_ / "BAZE"))
            if (e.is_regular_file()) fs::remove(e.path());
        // The placeholders are empty, so a size of 780 later tells which file WriteScores has
        // filled.
        for (const std::string& name : c.present) WriteBytes(dir_ / "BAZE" / name, {});
        WriteScores({777});
        EXPECT_EQ(ReadScoreTable(gmMission)[1].Score, 777) << c.why;
        // One file holds the table; nothing new appeared beside it.
        int files = 0;
        int written = 0;
        for (const auto& e : fs::directory_iterator(dir_ / "BAZE")) {
            if (!e.is_regular_file()) continue;
            ++files;
            if (fs::file_size(e.path()) == 780) ++written;
        }
        EXPECT_EQ(written, 1) << c.why;
        // With both spellings present, one is filled and the other stays as an empty file, so the
        // count remains 2. With none, one file is created, under the upper-case name.
        EXPECT_EQ(files, std::max<int>(1, static_cast<int>(c.present.size()))) << c.why;
        if (c.present.empty()) {
            EXPECT_TRUE(fs::exists(Table(2))) << c.why;
        }
    }
}

// The position is the first row whose score is strictly lower, and 0 means no row. A tie goes
// below the equal score: 900 against a top row of 900 gives row 2. A score of 0 beats nothing, not
// even an empty row.
TEST_F(ScoreTableFolder, PositionOfAScore) {
    WriteScores({});
    EXPECT_EQ(FindScoreTablePosition(1), 1);
    EXPECT_EQ(FindScoreTablePosition(0), 0);
    WriteScores({900, 800, 700, 600, 500, 400, 300, 200, 100, 0});
    const std::vector<std::pair<std::uint16_t, int>> cases = {{901, 1}, {900, 2}, {800, 3},
                                                              {50, 10}, {1, 10},  {0, 0}};
    for (const auto& [score, row] : cases) EXPECT_EQ(FindScoreTablePosition(score), row) << score;
    WriteScores(std::vector<std::uint16_t>(15, 65535));
    // All 15 rows hold the highest 16-bit score, so an equal one finds no lower row.
    EXPECT_EQ(FindScoreTablePosition(65535), 0);
}

TEST_F(ScoreTableFolder, AnEntryMovesTheRowsBelowItDown) {
    std::vector<std::uint16_t> scores;
    // Gives 1500, 1400 and so on down to 100. A score of 1250 thus falls between 1300 in row 3 and
    // 1200 in row 4, and takes row 4.
    for (int i = 0; i < 15; ++i) scores.push_back(static_cast<std::uint16_t>(1500 - 100 * i));
    GPlayerNation = 4;
    GScenario.Code = 112;
    GScenario.Name = "Stealth Offense";
    GStations = {};
    GObjectives[1] = {};

    struct Case {
        const char* why;
        std::uint16_t score;
        std::uint8_t result;
        int row;
        int rank;  // against MAX 550
    };
    const std::vector<Case> cases = {
        {"at the top", 2000, rsMajorVictory, 1, 16},
        {"into the last row", 150, rsMinorVictory, 15, 25},
        {"between", 1250, rsVictory, 4, 16},
    };
    for (const Case& c : cases) {
        // Each insertion shifts the table, so every case starts from a fresh one.
        WriteScores(scores);
        GBOD = c.score;
        GResult = c.result;
        InsertScoreEntry(gmMission, "Hero");
        const TScoreRows rows = ReadScoreTable(gmMission);
        for (int i = 1; i <= 15; ++i) {
            if (i < c.row) {
                EXPECT_EQ(rows[i].Score, scores[i - 1]) << c.why;
            } else if (i > c.row) {
                // A row below the entry holds what was one row higher before: after an entry in
                // row 4, row 5 has scores[3], which is 1200. The old row 15 drops out.
                EXPECT_EQ(rows[i].Score, scores[i - 2]) << c.why;
            }
        }
        const TScoreRec& e = rows[c.row];
        EXPECT_EQ(e.PlayerName, "Hero") << c.why;
        EXPECT_EQ(e.Nation, 4) << c.why;
        EXPECT_EQ(e.ScenarioCode, 112) << c.why;
        EXPECT_EQ(e.ScenarioName, "Stealth Offense") << c.why;
        EXPECT_EQ(e.GameMode, gmMission) << c.why;
        EXPECT_EQ(e.Score, c.score) << c.why;
        // Together with the next two checks this also proves the plain victory, where both other
        // counters are 0.
        EXPECT_EQ(e.MajorVictories + e.Victories + e.MinorVictories, 1) << c.why;
        EXPECT_EQ(e.MajorVictories, c.result == rsMajorVictory ? 1 : 0) << c.why;
        EXPECT_EQ(e.MinorVictories, c.result == rsMinorVictory ? 1 : 0) << c.why;
        EXPECT_EQ(e.RankIndex, c.rank) << c.why;
    }
    // No row: nothing is written.
    WriteScores(scores);
    const auto before = FileBytes(Table(2));
    // The lowest score in the table is 100, so 50 gets no row.
    GBOD = 50;
    InsertScoreEntry(gmMission, "Nobody");
    EXPECT_EQ(FileBytes(Table(2)), before);
}

// A campaign entry takes code, name and score from GCampaign, not from GScenario and GBOD, and its
// three victory counters are totals over the missions.
TEST_F(ScoreTableFolder, ACampaignEntryCountsItsMissions) {
    GGameMode = gmCampaign;
    GPlayerNation = 1;
    GCampaign.Code = 0x01F0;  // the low byte is stored
    GCampaign.Name = "United Planets Campaign";
    GCampaign.Score = 1500;
    // Result 3 counts as a major victory, 2 as a victory and 1 as a minor one, giving 3, 2 and 1.
    // The 0 adds to none of them.
    const std::uint8_t results[] = {3, 2, 2, 1, 0, 3, 3};
    for (int i = 0; i < 7; ++i) {
        GCampaign.Missions[i + 1].Result = results[i];
        GCampaign.Missions[i + 1].MaxScore = results[i] ? 300 : 0;
    }
    GCampaign.Missions[16].Result = 3;  // entries past 15 are not counted
    InsertScoreEntry(gmCampaign, "Admiral X");
    // The scratch folder has no campaign table yet, so the entry lands in row 1.
    const TScoreRec e = ReadScoreTable(gmCampaign)[1];
    EXPECT_EQ(e.ScenarioCode, 0xF0);
    EXPECT_EQ(e.ScenarioName, "United Planets Campaign");
    EXPECT_EQ(e.GameMode, gmCampaign);
    EXPECT_EQ(e.Score, 1500);
    EXPECT_EQ(e.MajorVictories, 3);
    EXPECT_EQ(e.Victories, 2);
    EXPECT_EQ(e.MinorVictories, 1);
    // T = 6 x 300 + the 16th's 0 = 1800; 1500 lies at or past Q(23) = 1479 and below Q(24).
    EXPECT_EQ(e.RankIndex, 29 - 24);
}

TEST_F(ScoreTableFolder, AFailedWriteKeepsTheTableByteForByte) {
    WriteScores({900, 800});
    const auto before = FileBytes(Table(2));
    // 1000 beats the top row, so the entry gets a row and a write is really attempted.
    GBOD = 1000;
    {
        // A table of 780 bytes cannot be written under this limit. Emptying the old file before
        // the new content is complete would lose the rows, which the byte comparison after the
        // block would show.
        FileSizeLimit full(100);
        EXPECT_THROW(InsertScoreEntry(gmMission, "Lost"), IoError);
        EXPECT_THROW(ClearScoreTableFile(), IoError);
    }
    EXPECT_EQ(FileBytes(Table(2)), before);
}

TEST_F(ScoreTableFolder, ClearingWritesFifteenEmptyRows) {
    WriteScores({900, 800});
    // ClearScoreTableFile has no parameter; this global tells it which table to clear.
    GScoreTable = gmMission;
    ClearScoreTableFile();
    // An empty row is 52 zero bytes, and 15 of them make 780.
    EXPECT_EQ(FileBytes(Table(2)), std::vector<std::uint8_t>(780, 0));
}

TEST_F(ScoreTableFolder, ATableReadsBackAndWritesTheSameBytes) {
    // The delivered empty tables, and a table filled through the game's own entry path.
    for (int n = 1; n <= 3; ++n)
        fs::copy_file(fs::path(CALDERYN_GAME_DIR) / "BAZE" / ("SK" + std::to_string(n) + ".OBJ"),
                      Table(n), fs::copy_options::overwrite_existing);
    // Replaces the delivered table 2; tables 1 and 3 stay as copied.
    WriteScores({1400, 1200, 1000, 800, 600, 400, 200});
    GPlayerNation = 12;
    GScenario.Code = 200;
    GScenario.Name = "Stealth Offense";
    GResult = rsVictory;
    // The names cover a converted letter, one that fills all 15 characters, a single letter and
    // accented letters alone.
    const std::string names[] = {"Zo\xC3\xAB", "fifteen letters", "a", "\xC3\xA9\xC3\xA8"};
    std::uint16_t score = 1500;
    for (const std::string& name : names) {
        GBOD = score;
        score = static_cast<std::uint16_t>(score - 300);
        InsertScoreEntry(gmMission, name);
    }
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("table " + std::to_string(n));
        const std::vector<std::uint8_t> before = FileBytes(Table(n));
        ASSERT_EQ(before.size(), 780u);
        const TScoreRows rows = ReadScoreTable(static_cast<std::uint8_t>(n));
        WriteScoreTable(static_cast<std::uint8_t>(n), rows);
        // Bytes can only match because the files already have zeros in text tails and reserved
        // bytes; writing would clear junk there.
        EXPECT_EQ(FileBytes(Table(n)), before);
        EXPECT_EQ(ReadScoreTable(static_cast<std::uint8_t>(n)), rows);
    }
    EXPECT_EQ(ReadScoreTable(gmMission)[1].PlayerName, "Zo\xEB");
}

TEST_F(ScoreTableFolder, RankTitles) {
    EXPECT_EQ(GetRankName(3), "Commodore");  // the first line with the index
    EXPECT_EQ(GetRankName(16), "Commander of the Fleet");
    EXPECT_EQ(GetRankName(28), "Cadet");
    // An index without a line gives an empty title, while a missing file, tested below, is an
    // error.
    EXPECT_EQ(GetRankName(5), "");
    fs::remove(dir_ / "BAZE" / "RANK" / "1RANK.TXT");
    EXPECT_THROW(GetRankName(3), IoError);
}

TEST_F(ScoreTableFolder, RankTitlesLoseTheirControlCharacters) {
    struct Case {
        std::string title;  // the 23 characters after the ignored six
        std::string shown;
    };
    // Control characters are those below 0x20, 0x7F and the Latin-1 range 0x80 to 0x9F. They are
    // dropped one by one, so an escape sequence loses its ESC but keeps its printable rest. Blanks
    // at the ends go too, while the double blank inside a title stays.
    const std::vector<Case> cases = {
        {std::string("Ca\0det", 6), "Cadet"},
        {"\x1b[2J\x1b[31mAdmiral", "[2J[31mAdmiral"},
        {"\tCommodore\x7f\b", "Commodore"},
        {"\x85"
         "Captain\x9f",
         "Captain"},
        {"  \x07Warrant  Officer ", "Warrant  Officer"},
        {"\x01\x02\x03", ""},
        {"Vice Admiral \xC4rger", "Vice Admiral \xC4rger"},  // Latin-1 letters stay
    };
    for (const Case& c : cases) {
        std::ofstream(dir_ / "BAZE" / "RANK" / "1RANK.TXT", std::ios::binary)
            << " 7      " << c.title << "\r\n 8      Next\r\n";
        EXPECT_EQ(GetRankName(7), c.shown) << c.shown;
        // The following line must still be found, whatever bytes the title before it contains.
        EXPECT_EQ(GetRankName(8), "Next") << c.shown;
    }
}

}  // namespace

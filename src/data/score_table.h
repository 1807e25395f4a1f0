// The three score tables (1 death match, 2 mission, 3 campaign), each a file BAZE\SK<n>.OBJ of
// 15 records of 52 bytes, and the rank titles of BAZE\RANK\1RANK.TXT.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/checked_array.h"

inline constexpr int ScoreRowCount = 15;
inline constexpr std::size_t kScoreRecordSize = 52;
inline constexpr std::size_t kScorePlayerNameCapacity = 15;
inline constexpr std::size_t kScoreScenarioNameCapacity = 25;

// One row. Its texts are Latin-1 bytes, as every text of the game's files.
struct TScoreRec {
    std::string PlayerName;           // 0: up to 15 characters
    std::uint8_t Nation = 0;          // 16
    std::uint8_t ScenarioCode = 0;    // 17
    std::string ScenarioName;         // 18: up to 25 characters
    std::uint8_t GameMode = 0;        // 44: 0 an empty row
    std::uint16_t Score = 0;          // 46 (45 is reserved)
    std::uint8_t MajorVictories = 0;  // 48
    std::uint8_t Victories = 0;       // 49
    std::uint8_t MinorVictories = 0;  // 50
    std::uint8_t RankIndex = 0;       // 51
    bool operator==(const TScoreRec&) const = default;
};

using TScoreRows = CheckedArray<TScoreRec, 1, 15>;

// The table being shown or updated, refilled from its file before every use.
extern TScoreRows GScoreRows;
// The table the hall of fame shows (1..3); the game reset leaves it alone.
extern std::uint8_t GScoreTable;

// A record's bytes and back: strings as length byte and characters (control characters go,
// lengths above the capacity are clamped), the reserved byte and string tails written 0.
std::vector<std::uint8_t> EncodeScoreRecord(const TScoreRec& row);
TScoreRec DecodeScoreRecord(std::span<const std::uint8_t> bytes);
// Text the player typed (UTF-8) as a table keeps it: at most `capacity` Latin-1 characters, "?"
// for a character Latin-1 cannot hold, control characters left out.
std::string ScoreText(const std::string& typed, std::size_t capacity);

// GBaseDir + "/BAZE/SK<n>.OBJ": a file of any case is that file, a missing one is made so.
std::string ScoreTablePath(std::uint8_t table);
// Rows 1..15 of table n: a missing file is an empty table, a short one fills the rows it holds
// wholly, a longer one gives its first 15. A file that cannot be read raises the input/output
// error.
TScoreRows ReadScoreTable(std::uint8_t table);
// All 15 rows, 780 bytes, replacing the file whole or not at all (else the error is raised).
void WriteScoreTable(std::uint8_t table, const TScoreRows& rows);

// Fills GScoreRows from table n.
void LoadScoreTable(std::uint8_t table);
// The row 1..15 that `score` would take in table GGameMode (below equal scores), 0 for none.
std::uint8_t FindScoreTablePosition(std::uint16_t score);
// Enters the result just ended into table n under the typed `name`; nothing when it takes no
// row.
void InsertScoreEntry(std::uint8_t table, const std::string& name);
// Writes table GScoreTable empty.
void ClearScoreTableFile();

// The title of a rank index from the rank title file, without control characters and outer
// blanks; empty when no line has it. A missing title file raises the input/output error.
std::string GetRankName(std::uint8_t rank);

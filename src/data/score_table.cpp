/*
 * Keeps the score tables, one file of fixed-size rows per table number, and looks up rank titles
 * in a text file. InsertScoreEntry asks FindScoreTablePosition for a place, shifts the lower rows
 * down, builds the new row from the campaign or mission globals and writes the whole table back.
 * Names typed as UTF-8 are first reduced to one byte a character, the form the rows store.
 * GScoreRows holds the rows last loaded or inserted, while the position search reads the file
 * itself.
 */
#include "data/score_table.h"

#include <filesystem>
#include <system_error>

#include "data/game_state.h"
#include "data/scenario.h"
#include "data/score_rules.h"
#include "platform/atomic_file.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/record_layout.h"
#include "platform/text_reader.h"

TScoreRows GScoreRows;
// The table that ClearScoreTableFile empties; loading and inserting take their table as a
// parameter instead.
std::uint8_t GScoreTable = 1;

namespace {

using namespace record_layout;

// Code points of UTF-8 text; a byte that starts no valid sequence stands for itself (Latin-1).
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        // The lead byte tells how many bytes must follow. ASCII, stray continuation bytes and
        // values that can never lead a sequence give 0 and are taken as single characters.
        const int extra = c >= 0xF0 && c < 0xF5   ? 3
                          : c >= 0xE0 && c < 0xF0 ? 2
                          : c >= 0xC2 && c < 0xE0 ? 1
                                                  : 0;
        // The last byte of the sequence, at i + extra, must lie inside the text. This also keeps
        // the loop below within bounds: a lone 0xC3 at the end becomes U+00C3.
        if (extra == 0 || i + static_cast<std::size_t>(extra) >= n) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 5, 4 or 3 bits for 1, 2 or 3 following
        // bytes. For C3 A9 this gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t cp = c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Only the lead byte is consumed, so the bytes after it are examined again and may start a
        // valid sequence of their own.
        if (!ok) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// What a table stores of the text: Latin-1 bytes, no control characters, at most `capacity`.
std::string Latin1Bytes(const std::string& text, std::size_t capacity) {
    std::string out;
    for (char32_t cp : CodePoints(text)) {
        // Capacity counts stored bytes, not typed ones: an accented letter of two UTF-8 bytes uses
        // one place, and a dropped control character uses none.
        if (out.size() >= capacity) break;
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) continue;
        // Latin-1 ends at 0xFF, so a character beyond it, such as U+20AC, is stored as a question
        // mark.
        out.push_back(cp <= 0xFF ? static_cast<char>(cp) : '?');
    }
    return out;
}

// Bytes as a table keeps them: no control characters, at most `capacity`.
std::string StoredBytes(const std::string& bytes, std::size_t capacity) {
    // The input is taken as Latin-1 already and is not decoded as UTF-8. The loop variable must be
    // unsigned, or on a platform with signed char a letter such as 0xE9 would be negative and
    // dropped as a control character.
    std::string out;
    for (unsigned char c : bytes) {
        if (out.size() >= capacity) break;
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) continue;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

// The row's one table: offset, codec and member of each field. Texts keep no control characters
// and never more than their capacity, both ways.
// clang-format off
constexpr auto kScoreLayout = Layout<kScoreRecordSize>(
    Field<&TScoreRec::PlayerName, Text<kScorePlayerNameCapacity, StoredBytes>>(0),
    Field<&TScoreRec::Nation, U8>(16),
    Field<&TScoreRec::ScenarioCode, U8>(17),
    Field<&TScoreRec::ScenarioName, Text<kScoreScenarioNameCapacity, StoredBytes>>(18),
    Field<&TScoreRec::GameMode, U8>(44),
    Spare(45, 1),
    Field<&TScoreRec::Score, U16>(46),
    Field<&TScoreRec::MajorVictories, U8>(48),
    Field<&TScoreRec::Victories, U8>(49),
    Field<&TScoreRec::MinorVictories, U8>(50),
    Field<&TScoreRec::RankIndex, U8>(51));
// clang-format on

std::vector<std::uint8_t> EncodeRows(const TScoreRows& rows) {
    // Row i lands at byte (i - 1) * kScoreRecordSize, where ReadScoreTable looks for it.
    std::vector<std::uint8_t> bytes;
    for (const TScoreRec& row : rows) {
        const std::vector<std::uint8_t> one = EncodeScoreRecord(row);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

}  // namespace

std::string ScoreText(const std::string& typed, std::size_t capacity) {
    return Latin1Bytes(typed, capacity);
}

std::vector<std::uint8_t> EncodeScoreRecord(const TScoreRec& row) {
    return EncodeRecord(kScoreLayout, row);
}

TScoreRec DecodeScoreRecord(std::span<const std::uint8_t> bytes) {
    return DecodeRecord(kScoreLayout, bytes, "score record");
}

std::string ScoreTablePath(std::uint8_t table) {
    return GBaseDir + "/BAZE/SK" + std::to_string(table) + ".OBJ";
}

TScoreRows ReadScoreTable(std::uint8_t table) {
    TScoreRows rows;
    const std::string path = ScoreTablePath(table);
    std::error_code ec;
    // A table without a file reads as default rows. The error_code overload does not throw for a
    // failed lookup, which therefore counts as a missing file too.
    if (!std::filesystem::exists(ResolveGamePath(path), ec)) return rows;
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    const std::span<const std::uint8_t> all(bytes);
    for (int i = 1; i <= ScoreRowCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(i - 1) * kScoreRecordSize;
        // In a short file the rows past the last whole record keep their defaults.
        if (at + kScoreRecordSize > bytes.size()) break;
        rows[i] = DecodeScoreRecord(all.subspan(at, kScoreRecordSize));
    }
    return rows;
}

void WriteScoreTable(std::uint8_t table, const TScoreRows& rows) {
    const std::string path = ScoreTablePath(table);
    const std::vector<std::uint8_t> bytes = EncodeRows(rows);
    WriteFileAtomically(path, bytes);
}

void LoadScoreTable(std::uint8_t table) {
    GScoreRows = ReadScoreTable(table);
}

// Relies on the rows being in descending order. The comparison is strict, so a tie ranks below the
// earlier entry: with 900, 700 and 500 stored, a score of 700 gets position 3. A score of 0 is
// below no row and gets 0, no place.
std::uint8_t FindScoreTablePosition(std::uint16_t score) {
    const TScoreRows rows = ReadScoreTable(GGameMode);
    for (int i = 1; i <= ScoreRowCount; ++i)
        if (rows[i].Score < score) return static_cast<std::uint8_t>(i);
    return 0;
}

// The position is searched in the table numbered GGameMode, so the table passed here must be that
// same one.
void InsertScoreEntry(std::uint8_t table, const std::string& name) {
    const bool campaign = GGameMode == gmCampaign;
    const std::uint8_t p = FindScoreTablePosition(campaign ? GCampaign.Score : GBOD);
    // Without a place, neither the file nor GScoreRows changes.
    if (p == 0) return;
    LoadScoreTable(table);
    TScoreRows rows = GScoreRows;
    // Copying from the bottom up saves each row before it is overwritten; the last row drops out.
    // With p at the last row nothing is shifted.
    for (int i = ScoreRowCount - 1; i >= p; --i) rows[i + 1] = rows[i];
    TScoreRec row;
    row.PlayerName = ScoreText(name, kScorePlayerNameCapacity);
    row.Nation = GPlayerNation;
    if (campaign) {
        // The row has one byte for the code, so only the low byte is kept.
        row.ScenarioCode = static_cast<std::uint8_t>(GCampaign.Code & 0xFF);
        row.ScenarioName = StoredBytes(GCampaign.Name, kScoreScenarioNameCapacity);
        row.GameMode = gmCampaign;
        row.Score = GCampaign.Score;
        for (int i = 1; i <= 15; ++i) {
            const std::uint8_t r = GCampaign.Missions[i].Result;
            if (r == rsMajorVictory) ++row.MajorVictories;
            if (r == rsVictory) ++row.Victories;
            if (r == rsMinorVictory) ++row.MinorVictories;
        }
        row.RankIndex = ComputeCampaignRank();
    } else {
        row.ScenarioCode = GScenario.Code;
        row.ScenarioName = StoredBytes(GScenario.Name, kScoreScenarioNameCapacity);
        row.GameMode = GGameMode;
        row.Score = GBOD;
        // A single mission sets at most one of the three counters to 1; any other result leaves
        // them all 0.
        row.MajorVictories = GResult == rsMajorVictory ? 1 : 0;
        row.Victories = GResult == rsVictory ? 1 : 0;
        row.MinorVictories = GResult == rsMinorVictory ? 1 : 0;
        row.RankIndex = ComputeMissionRank();
    }
    rows[p] = row;
    // Written before GScoreRows is replaced, so if the write throws, GScoreRows still holds the
    // table as loaded.
    WriteScoreTable(table, rows);
    GScoreRows = rows;
}

// GScoreRows keeps its rows until the table is loaded again.
void ClearScoreTableFile() {
    WriteScoreTable(GScoreTable, TScoreRows{});
}

std::string GetRankName(std::uint8_t rank) {
    TextReader reader(GBaseDir + "/BAZE/RANK/1RANK.TXT");
    while (!reader.Eof()) {
        const std::int32_t index = reader.ReadInt();
        // A 0 read together with the end of the file means that no entry was left, not an entry
        // for rank 0.
        if (reader.Eof() && index == 0) break;
        // Columns are fixed: 6 characters after the number are skipped and the next 23 are the
        // title. ReadLn then drops the rest of the line so that the next ReadInt starts on a new
        // one.
        reader.ReadString(6);
        std::string title = reader.ReadString(23);
        reader.ReadLn();
        if (index != rank) continue;
        // A title reaches the screen as text: control characters go, as they do from names.
        title = StoredBytes(title, title.size());
        const auto first = title.find_first_not_of(' ');
        // A title of blanks gives an empty string, as does a rank the file does not list.
        if (first == std::string::npos) return {};
        const auto last = title.find_last_not_of(' ');
        return title.substr(first, last - first + 1);
    }
    return {};
}

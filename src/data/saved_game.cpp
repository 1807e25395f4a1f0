/*
 * Turns the running game into a string of fixed-size records and back. Saving copies the globals
 * into a staged TSavedGame and encodes that; loading decodes a file into the same structure,
 * checks it and only then replaces the globals. Writer and reader share the layout tables, the
 * record walk and most of the value mappings, so a change to one of these alters both directions
 * and the file format together. A load can still fail while it is being applied, because some
 * checks need the scenario and the map in place; a snapshot taken beforehand then puts the old
 * game back. Faults found in a save surface as an input/output error that names the file.
 */
#include "data/saved_game.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <type_traits>
#include <vector>

#include "battle/battle_faults.h"
#include "battle/contacts.h"
#include "battle/engine_signals.h"
#include "battle/radar.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/map_file.h"
#include "data/map_zones.h"
#include "data/mission_setup.h"
#include "data/scenario.h"
#include "data/tech.h"
#include "data/unit_creation.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "opponent/groups.h"
#include "platform/atomic_file.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/record_layout.h"

namespace fs = std::filesystem;

// Both hooks may be empty: SaveGame then does nothing and LoadGame returns false. Each is handed
// the save folder, the save hook also a proposed name, and an empty optional from either means
// that the player chose nothing.
TSaveDialogHook GSaveDialogHook;
TLoadDialogHook GLoadDialogHook;

namespace {

using namespace record_layout;

// ---------------------------------------------------------------------------------------------
// The record kinds, one table each. The writer, the reader and the layout check all walk that
// table; bytes no field names are written 0 and never read. A byte kept in a word field is
// written widened and read back by its low byte.

struct TSaveGameRec {
    std::uint8_t GameMode = 0;
    std::uint8_t Turn = 0;  // the turn counter's low 8 bits
    std::uint8_t GroupCount = 0;
    // Saved together with ScenarioCode: the number finds the record in the scenario database, the
    // code proves that it is still the same scenario.
    std::uint8_t ScenarioNo = 0;
    std::uint8_t PPNegative = 0;  // 1 when the player's points are below 0
    std::uint8_t Difficulty = 0;
    std::uint8_t ScenarioCode = 0;
    std::uint8_t PlayerNation = 0;
    std::uint8_t EnemyNation = 0;
    std::uint16_t PPMagnitude = 0;  // |points|, low 16 bits
    std::uint16_t ComputerPP = 0;
    std::uint16_t MapNo = 0;
    // The two slot counts fix how many unit records must follow the fixed ones and which ids they
    // carry, so they are checked before the first unit is read.
    std::uint8_t PlayerSlots = 0;
    std::uint8_t ComputerSlots = 0;
};

// Kept apart from record 1 because of the load order: the escorted count belongs to an objective,
// and loading the scenario record would overwrite it if it were set earlier.
struct TSaveScoreRec {
    std::uint8_t EscortedCount = 0;  // objective 1's
    std::uint16_t MissionScore = 0;  // GBOD
    std::uint16_t EnemyForceValue = 0;
};

// Chunk k holds bytes 12k .. 12k + 11 of the loss list's 204 bytes.
constexpr int kLossChunks = 17;
constexpr int kLossBytesPerChunk = 12;
// The list is one count entry and kMaxLosses loss entries of two bytes each. 17 chunks of 12 bytes
// make 204, which is 2 * (101 + 1), so a change of kMaxLosses that no longer fits stops the build
// here.
static_assert(kLossChunks * kLossBytesPerChunk == 2 * (kMaxLosses + 1));

// One slice of the loss list seen as plain bytes. A chunk does not know its own number; its place
// in the file gives it.
struct TSaveLossChunkRec {
    std::array<std::uint8_t, kLossBytesPerChunk> Bytes{};
};

// The campaign record lies over TCampaignRec itself, its name cut to 15 characters; the mission
// results have records of their own.
constexpr std::size_t kSavedCampaignNameCapacity = 15;

// A station's saved values; word fields keep their whole value so a damaged one shows.
struct TSaveStation {
    // Owners are 0 for none, 1 for the player and 2 for the computer. They are held wider than
    // needed so that CheckStations can refuse a value such as 257, whose low byte alone would pass
    // as 1.
    std::uint16_t Owner = 0;
    std::uint16_t StartOwner = 0;
    std::uint8_t Class = 0;
    std::uint8_t PlayerHeld = 0;
};

// Stations 2i + 1 and 2i + 2 of pair record i.
struct TSaveStationPairRec {
    TSaveStation A;
    TSaveStation B;
};
// Thirteen pairs give room for 26 stations while a map holds 25 at most, so side B of the last
// pair has to stay 0.
constexpr int kStationPairs = 13;

// Entry 0 of the list is no marker: its X carries the number of markers and its other fields stay
// 0.
struct TSaveLastSeenRec {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint16_t SavedObject = 0;
    std::uint16_t CellWord = 0;  // the map word of the field (under a unit, the unit's), or 0
};

// One record per technology class 1..12: the player's kinds 1..5, then the computer's. Class 0
// (transporters) has no record of its own: the class 1 record keeps its kinds in bytes 4..8 (the
// player's) and 9..13 (the computer's), 0 in the other records, so a save written without them
// loads with class 0 at 0.
struct TSaveTechRec {
    TTechKindBonus Player;
    TTechKindBonus Computer;
    TTechKindBonus PlayerClass0;
    TTechKindBonus ComputerClass0;
};
constexpr int kClass0Record = 1;  // the class whose record carries class 0

// A unit record: every field of the unit. A two-cell unit's second cell has a record of the same
// kind that keeps only its place, look and under-word.
struct TSaveUnitRec {
    // Stored although the order of the records already implies it, so that the reader notices a
    // missing, doubled or swapped record.
    std::uint16_t UnitId = 0;
    TUnitRec Unit;  // POZADINA unmarked
};

// Short names for the member pointers that the layout tables below repeat.
constexpr auto StationA = &TSaveStationPairRec::A;
constexpr auto StationB = &TSaveStationPairRec::B;
constexpr auto Losses = &TSaveLossChunkRec::Bytes;
constexpr auto PlayerTech = &TSaveTechRec::Player;
constexpr auto ComputerTech = &TSaveTechRec::Computer;
constexpr auto U = &TSaveUnitRec::Unit;

// clang-format off
constexpr auto kGameLayout = Layout<kSaveRecordSize, Gaps::Zero>(
    Field<&TSaveGameRec::GameMode, U8>(2),
    Field<&TSaveGameRec::Turn, U8>(3),
    Field<&TSaveGameRec::GroupCount, U8>(22),
    Field<&TSaveGameRec::ScenarioNo, U8>(23),
    Field<&TSaveGameRec::PPNegative, U8>(24),
    Field<&TSaveGameRec::Difficulty, U8>(28),
    Field<&TSaveGameRec::ScenarioCode, U8>(29),
    Field<&TSaveGameRec::PlayerNation, U8>(36),
    Field<&TSaveGameRec::EnemyNation, U8>(37),
    Field<&TSaveGameRec::PPMagnitude, U16>(40),
    Field<&TSaveGameRec::ComputerPP, U16>(42),
    Field<&TSaveGameRec::MapNo, U16>(50),
    Field<&TSaveGameRec::PlayerSlots, U8>(53),
    Field<&TSaveGameRec::ComputerSlots, U8>(54));

// Each kind of record uses the same record size but gives the byte positions its own meaning.
// Nothing in a record tells its kind, only its place in the file does.
constexpr auto kScoreLayout = Layout<kSaveRecordSize, Gaps::Zero>(
    Field<&TSaveScoreRec::EscortedCount, U8>(3),
    Field<&TSaveScoreRec::MissionScore, U16>(40),
    Field<&TSaveScoreRec::EnemyForceValue, U16>(42));

// The twelve bytes are scattered over the record and not in rising order, so the table is the sole
// key to them. Bytes 4, 5 and 6 of a chunk sit in word fields and take two bytes each in the file.
constexpr auto kLossChunkLayout = Layout<kSaveRecordSize, Gaps::Zero>(
    Element<Losses, 0, U8>(2),
    Element<Losses, 1, U8>(3),
    Element<Losses, 2, U8>(23),
    Element<Losses, 3, U8>(29),
    Element<Losses, 4, U16>(40),
    Element<Losses, 5, U16>(42),
    Element<Losses, 6, U16>(50),
    Element<Losses, 7, U8>(36),
    Element<Losses, 8, U8>(37),
    Element<Losses, 9, U8>(53),
    Element<Losses, 10, U8>(54),
    Element<Losses, 11, U8>(22));

// Reads and writes TCampaignRec directly, without a struct of its own. The Missions array is left
// out here, since its entries follow as separate records under kResultLayout.
constexpr auto kCampaignLayout = Layout<kSaveRecordSize, Gaps::Zero>(
    Field<&TCampaignRec::Code, U16>(0),
    Field<&TCampaignRec::Number, U8>(2),
    Field<&TCampaignRec::Step, U8>(3),
    Field<&TCampaignRec::Name, Text<kSavedCampaignNameCapacity>>(6),
    Field<&TCampaignRec::CarriedPP, U16>(40),
    Field<&TCampaignRec::Score, U16>(42),
    Field<&TCampaignRec::Finished, U8>(47),
    Field<&TCampaignRec::Reserved36, U16>(50));

constexpr auto kResultLayout = Layout<kSaveRecordSize, Gaps::Zero>(
    Field<&TCampaignMissionRec::Result, U8>(2),
    Field<&TCampaignMissionRec::Score, U16>(40),
    Field<&TCampaignMissionRec::MaxScore, U16>(50));

// The two halves are not alike: station A has its owner in a byte and its start owner in a word,
// station B the other way round. Copying one half's lines to the other would break existing saves.
constexpr auto kStationPairLayout = Layout<kSaveRecordSize, Gaps::Zero>(
    Field<StationA, &TSaveStation::Owner, U8>(38),
    Field<StationA, &TSaveStation::StartOwner, U16>(40),
    Field<StationA, &TSaveStation::Class, U8>(2),
    Field<StationA, &TSaveStation::PlayerHeld, U8>(47),
    Field<StationB, &TSaveStation::Owner, U16>(42),
    Field<StationB, &TSaveStation::StartOwner, U8>(44),
    Field<StationB, &TSaveStation::Class, U8>(3),
    Field<StationB, &TSaveStation::PlayerHeld, U8>(52));

constexpr auto kLastSeenLayout = Layout<kSaveRecordSize, Gaps::Zero>(
    Field<&TSaveLastSeenRec::X, U8>(2),
    Field<&TSaveLastSeenRec::Y, U8>(3),
    Field<&TSaveLastSeenRec::SavedObject, U16>(40),
    Field<&TSaveLastSeenRec::CellWord, U16>(42));

// Class 0 has its fields in the table of every class, yet TechValues fills and reads them in the
// class 1 record alone; in the others they are written as 0.
constexpr auto kTechLayout = Layout<kSaveRecordSize, Gaps::Zero>(
    Element<PlayerTech, 1, U8>(2),
    Element<PlayerTech, 2, U8>(3),
    Element<PlayerTech, 3, U8>(23),
    Element<PlayerTech, 4, U8>(28),
    Element<PlayerTech, 5, U8>(29),
    Element<ComputerTech, 1, U16>(40),
    Element<ComputerTech, 2, U8>(24),
    Element<ComputerTech, 3, U16>(42),
    Element<ComputerTech, 4, U16>(50),
    Element<ComputerTech, 5, U8>(36),
    Field<&TSaveTechRec::PlayerClass0, Each<U8>>(4),
    Field<&TSaveTechRec::ComputerClass0, Each<U8>>(9));

// Bytes 26..27, 39, 44..45, 49..51, 56 and 61 are spare.
constexpr auto kUnitLayout = Layout<kSaveRecordSize, Gaps::Zero>(
    Field<&TSaveUnitRec::UnitId, U16>(0),
    Field<U, &TUnitRec::X, U8>(2),
    Field<U, &TUnitRec::Y, U8>(3),
    Field<U, &TUnitRec::Heading, U8>(4),
    Field<U, &TUnitRec::CornerOverlay, U8>(5),
    Field<U, &TUnitRec::IME, Text<kUnitNameCapacity>>(6),
    Field<U, &TUnitRec::STANJE, U8>(22),
    Field<U, &TUnitRec::X2, U8>(23),
    Field<U, &TUnitRec::Y2, U8>(24),
    Field<U, &TUnitRec::VID, U8>(25),
    Field<U, &TUnitRec::X3, U8>(28),
    Field<U, &TUnitRec::Y3, U8>(29),
    Field<U, &TUnitRec::ZONA, U8>(30),
    Field<U, &TUnitRec::SEKTOR, U8>(31),
    Field<U, &TUnitRec::SINA, U8>(32),
    Field<U, &TUnitRec::GRUPA, U8>(33),
    Field<U, &TUnitRec::SPEED, U8>(34),
    Field<U, &TUnitRec::Radar, U8>(35),
    Field<U, &TUnitRec::oklop, U8>(36),
    Field<U, &TUnitRec::PALJBA, U8>(37),
    Field<U, &TUnitRec::TIP, U8>(38),
    Field<U, &TUnitRec::POZADINA, U16>(40),
    Field<U, &TUnitRec::BMP, U16>(42),
    Field<U, &TUnitRec::Selected, U8>(46),
    Field<U, &TUnitRec::Moved, U8>(47),
    Field<U, &TUnitRec::LegCount, U8>(48),
    Field<U, &TUnitRec::Alive, U8>(52),
    Field<U, &TUnitRec::AttackKinds, U8>(53),
    Field<U, &TUnitRec::ArtilleryHit, U8>(54),
    Field<U, &TUnitRec::SpeedBonus, U8>(55),
    Field<U, &TUnitRec::EKSoklop, U8>(57),
    Field<U, &TUnitRec::FireBonus, U8>(58),
    Field<U, &TUnitRec::EnergyBonus, U8>(59),
    Field<U, &TUnitRec::ENERGY, U8>(60));

// Uses the same positions as kUnitLayout for the fields it keeps, and the rest of the record is 0.
// The type is repeated so that the reader can match the record with its first cell.
constexpr auto kSecondCellLayout = Layout<kSaveRecordSize, Gaps::Zero>(
    Field<&TSaveUnitRec::UnitId, U16>(0),  // the first cell's id + 100
    Field<U, &TUnitRec::X, U8>(2),
    Field<U, &TUnitRec::Y, U8>(3),
    Field<U, &TUnitRec::Heading, U8>(4),
    Field<U, &TUnitRec::VID, U8>(25),
    Field<U, &TUnitRec::TIP, U8>(38),
    Field<U, &TUnitRec::POZADINA, U16>(40),
    Field<U, &TUnitRec::BMP, U16>(42));
// clang-format on

// ---------------------------------------------------------------------------------------------
// The whole file, staged: written from the running game, or read and checked before anything
// of the game changes

struct TSavedUnit {
    // First is present for each slot of a side, also for a dead or empty one. Second must be set
    // exactly when First has a two-cell type, because the reader decides by that type whether
    // another record follows.
    TSaveUnitRec First;
    std::optional<TSaveUnitRec> Second;  // for the two-cell types
};

struct TSavedGame {
    TSaveGameRec Game;
    TSaveScoreRec Score;
    std::array<TSaveLossChunkRec, kLossChunks> Losses;
    // The one staged part that is a live game type, so it can be assigned to and from GCampaign
    // whole.
    TCampaignRec Campaign;
    std::array<TSaveStationPairRec, kStationPairs> Stations;   // station 26 is never one
    CheckedArray<TSaveLastSeenRec, 0, kMaxLastSeen> LastSeen;  // entry 0 holds the count in X
    CheckedArray<TSaveTechRec, 1, kLastTechClass> Tech;
    std::vector<TSavedUnit> Units;
};

// Records 1..91 in the order of the file, each with its kind's table: the writer and the
// reader walk this one list.
template <typename Saved, typename Visit>
void ForEachFixedRecord(Saved& s, Visit visit) {
    // The order of these visits is the file format. With 17 loss chunks, records 3 to 19 are the
    // losses and record 20 is the campaign; moving a line would make old saves decode under the
    // wrong tables. `visit` is passed by value, so a visitor that counts must capture its counter
    // by reference.
    visit(kGameLayout, s.Game);
    visit(kScoreLayout, s.Score);
    for (auto& chunk : s.Losses) visit(kLossChunkLayout, chunk);
    visit(kCampaignLayout, s.Campaign);
    for (auto& result : s.Campaign.Missions) visit(kResultLayout, result);
    for (auto& pair : s.Stations) visit(kStationPairLayout, pair);
    for (auto& entry : s.LastSeen) visit(kLastSeenLayout, entry);
    for (auto& tech : s.Tech) visit(kTechLayout, tech);
}
// Adds up what the walk above visits: the game and score records, the loss chunks, the campaign
// and its results, the station pairs, the last-seen list with its count entry, and the technology
// classes. A limit changed elsewhere would shift the first unit record, and this stops the build
// instead.
static_assert(2 + kLossChunks + 1 + kCampaignMissions + kStationPairs + (kMaxLastSeen + 1) +
                  kLastTechClass ==
              kSaveFixedRecords);
static_assert(decltype(TCampaignRec::Missions)::kSize == kCampaignMissions);
constexpr int kFirstUnitRecord = kSaveFixedRecords + 1;

// Byte i of the loss list.
template <typename Saved>
auto& LossByte(Saved& s, int i) {
    // Byte 25, for example, is byte 1 of chunk 2: 25 / 12 is 2 and the remainder is 1. Works on a
    // const and on a changeable save, so writer, reader and checks share it.
    return s.Losses[static_cast<std::size_t>(i / kLossBytesPerChunk)]
        .Bytes[static_cast<std::size_t>(i % kLossBytesPerChunk)];
}

// Station n, 1..26.
template <typename Saved>
auto& StationOf(Saved& s, int n) {
    // Station 1 is A and station 2 is B of pair 0; station 25 is A of pair 12. n must lie in
    // 1..26, as there is no range check here.
    auto& pair = s.Stations[static_cast<std::size_t>((n - 1) / 2)];
    return n % 2 == 1 ? pair.A : pair.B;
}

// ---------------------------------------------------------------------------------------------
// Between the running game and the staged file. Each mapping below is written once and walked
// in both directions: `IntoSave` when writing, `IntoGame` when loading.

constexpr auto IntoSave = [](const auto& live, auto& saved) {
    // Narrows to the type of the saved field, so a wider live value loses its high bits here. This
    // is where the turn counter is reduced to 8 bits.
    saved = static_cast<std::remove_cvref_t<decltype(saved)>>(live);
};
// Takes its parameters in the same order as IntoSave, live value first. That is what lets one
// mapping function serve both directions with only the copier exchanged.
constexpr auto IntoGame = [](auto& live, const auto& saved) {
    live = static_cast<std::remove_cvref_t<decltype(live)>>(saved);
};

// Record 1's values but the player's points, which it keeps as sign and magnitude.
template <typename Saved, typename Copy>
void GameValues(Saved& s, Copy copy) {
    // A value added here is saved and loaded at once, but it also needs a field in TSaveGameRec, a
    // line in kGameLayout and, if it indexes anything, a range test in CheckGameRecord.
    copy(GGameMode, s.Game.GameMode);
    copy(GVREME, s.Game.Turn);
    copy(GGroupCount, s.Game.GroupCount);
    copy(GScenarioNo, s.Game.ScenarioNo);
    copy(GDifficulty, s.Game.Difficulty);
    copy(GScenarioCode, s.Game.ScenarioCode);
    copy(GPlayerNation, s.Game.PlayerNation);
    copy(GEnemyNation, s.Game.EnemyNation);
    copy(GComputerPP, s.Game.ComputerPP);
    copy(GMapNo, s.Game.MapNo);
    copy(GNOBROD, s.Game.PlayerSlots);
    copy(GComputerUnitCount, s.Game.ComputerSlots);
}

// Record 2's values; loading sets them once the scenario record is read.
template <typename Saved, typename Copy>
void ScoreValues(Saved& s, Copy copy) {
    // Must not run on loading before LoadScenarioRecord, which fills the objectives anew.
    copy(GObjectives[1].EscortedCount, s.Score.EscortedCount);
    copy(GBOD, s.Score.MissionScore);
    copy(GEnemyForceValue, s.Score.EnemyForceValue);
}

// The loss list as the game holds it: entry 0 the count, then type and side pairs.
template <typename Saved, typename Copy>
void LossValues(Saved& s, Copy copy) {
    // Byte 0 is the count, byte 1 has no use and stays 0, and loss i takes bytes 2i and 2i + 1:
    // loss 3 has its type in byte 6 and its side in byte 7. Entries beyond the count are copied
    // too.
    copy(GLossList.Count, LossByte(s, 0));
    for (int i = 1; i <= kMaxLosses; ++i) {
        copy(GLossList.Entries[i].UnitType, LossByte(s, 2 * i));
        copy(GLossList.Entries[i].Side, LossByte(s, 2 * i + 1));
    }
}

// Records 80..91's bonuses, class 0's in record 80.
template <typename Saved, typename Copy>
void TechValues(Saved& s, Copy copy) {
    // The first index of GTechBonus is the side, 1 for the player and 2 for the computer; the
    // second is the technology class.
    copy(GTechBonus[1][0], s.Tech[kClass0Record].PlayerClass0);
    copy(GTechBonus[2][0], s.Tech[kClass0Record].ComputerClass0);
    for (int c = 1; c <= kLastTechClass; ++c) {
        copy(GTechBonus[1][c], s.Tech[c].Player);
        copy(GTechBonus[2][c], s.Tech[c].Computer);
    }
}

// Meant for values already checked against their range, where dropping the high byte loses
// nothing.
std::uint8_t LowByte(std::uint16_t v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}

// Tests against the size of the map arrays, not the size of the loaded map. A field can pass here
// and still lie beyond a smaller map, which is why ApplySavedGame tests the markers again.
bool OnLayers(int x, int y) {
    return MapLayerArray<std::uint16_t>::InRange(x, y);
}

// ---------------------------------------------------------------------------------------------
// Writing

std::uint16_t SavedUnderWord(std::uint16_t id) {
    // Under a unit on a last-seen marker the word to save is the one without the marker. Otherwise
    // the unit's own word is kept as it is, including the id of a unit below it.
    const std::uint16_t unmarked = GetUnmarkedUnderWord(id);
    return unmarked != kNotOnMarker ? unmarked : OBJ[id].POZADINA;
}

// Only reads the globals, so a save that fails later leaves the running game as it was.
TSavedGame CaptureRunningGame() {
    TSavedGame s;
    GameValues(s, IntoSave);
    // The points go out as a sign byte and a magnitude: -250 becomes 1 and 250. The widening to
    // long long lets the absolute value exist even for the smallest 32-bit number.
    s.Game.PPNegative = GPlayerPP < 0 ? 1 : 0;
    s.Game.PPMagnitude = static_cast<std::uint16_t>(std::llabs(static_cast<long long>(GPlayerPP)));
    ScoreValues(s, IntoSave);
    LossValues(s, IntoSave);
    s.Campaign = GCampaign;

    for (int n = 1; n <= std::min<int>(GStations.Count, kMaxStations); ++n) {
        const TStationRec& st = GStations.Station[n];
        // The skipped station keeps owner 0 in the save. Loading reads that as nothing to restore
        // and leaves the station as the map file gives it.
        if (st.X == 0) continue;  // no such station
        StationOf(s, n) = {st.Owner, st.StartOwner, st.Class, st.PlayerHeld};
    }

    s.LastSeen[0].X = GLastSeenList.Count;
    // Runs over the full list and not just up to the count, because loading also restores the
    // entries past the count.
    for (int e = 1; e <= kMaxLastSeen; ++e) {
        const TLastSeenRec& m = GLastSeenList.Entries[e];
        s.LastSeen[e] = {m.X, m.Y, m.SavedObject, 0};
        // An unused entry at (0, 0) has no field on the map, so its word stays 0 and the layers
        // are not read outside their range.
        if (OnLayers(m.X, m.Y)) s.LastSeen[e].CellWord = TerrainWordUnderUnits(m.X, m.Y);
    }

    TechValues(s, IntoSave);

    // Copies the whole live record and then replaces only the under-word. The type decides on a
    // second record, by the same test that ParseUnits makes when it reads.
    auto unit = [&s](std::uint16_t id) {
        TSavedUnit& saved = s.Units.emplace_back(TSavedUnit{{id, OBJ[id]}, std::nullopt});
        saved.First.Unit.POZADINA = SavedUnderWord(id);
        if (!IsTwoCellType(saved.First.Unit.TIP)) return;
        const std::uint16_t second = SecondCellId(id);
        saved.Second = TSaveUnitRec{second, OBJ[second]};
        saved.Second->Unit.POZADINA = SavedUnderWord(second);
    };
    // The player's units come first, then the computer's, each in slot order. ParseUnits builds
    // its list of expected ids in that order and refuses a file that departs from it.
    for (const std::uint16_t id : PlayerUnitIds()) unit(id);
    for (const std::uint16_t id : ComputerUnitIds()) unit(id);
    return s;
}

std::vector<std::uint8_t> EncodeRunningGame() {
    const TSavedGame s = CaptureRunningGame();
    std::vector<std::uint8_t> bytes;
    auto put = [&bytes](const auto& layout, const auto& record) {
        // Each record is encoded on its own and appended, so a record's number follows purely from
        // the order of the calls.
        const std::vector<std::uint8_t> one = EncodeRecord(layout, record);
        bytes.insert(bytes.end(), one.begin(), one.end());
    };
    ForEachFixedRecord(s, put);
    for (const TSavedUnit& u : s.Units) {
        put(kUnitLayout, u.First);
        // The second cell comes directly after its first cell; the reader looks for it there and
        // nowhere else.
        if (u.Second) put(kSecondCellLayout, *u.Second);
    }
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// Reading and checking

// What is wrong with a save; ReadSavedGame turns it into the input/output error.
struct SaveFault {
    std::string What;
};

// Serves the parsing as well as the applying phase. Once ApplySavedGame has begun, a call leaves
// the game half replaced, so it relies on ReadSavedGame to restore the snapshot.
[[noreturn]] void Fault(const std::string& what) {
    throw SaveFault{what};
}

std::string Num(long v) {
    return std::to_string(v);
}

std::string Where(int x, int y) {
    return "(" + Num(x) + ", " + Num(y) + ")";
}

bool IsDefinedType(int t) {
    // The range test has to stand first, since t comes from the file and is used as an index right
    // after it. A type code whose table entry has no name counts as undefined.
    return t >= 1 && t <= kLastTypeCode && !GUnitTypes[t].Name.empty();
}

// Both 0 (off the map) or both 1..100.
bool IsPlace(int x, int y) {
    return (x == 0 && y == 0) || OnLayers(x, y);
}

// Record n, from 1; the caller has made sure the file holds it.
std::span<const std::uint8_t> RecordAt(std::span<const std::uint8_t> bytes, int n) {
    // Records count from 1, so record 3 begins two record sizes into the file. A span cut beyond
    // the end is undefined behaviour, hence the precondition.
    return bytes.subspan(static_cast<std::size_t>(n - 1) * kSaveRecordSize, kSaveRecordSize);
}

template <typename L>
auto ReadRecord(const L& layout, std::span<const std::uint8_t> bytes, int n) {
    return DecodeRecord(layout, RecordAt(bytes, n), "saved game");
}

// Everything here is tested before the running game changes, and before the slot counts are used
// to work out unit ids and the number of records to read.
void CheckGameRecord(const TSaveGameRec& g) {
    if (g.GameMode < gmDeathMatch || g.GameMode > gmCampaign)
        Fault("record 1 gives the game mode " + Num(g.GameMode));
    if (g.Difficulty < dfCadet || g.Difficulty > dfAdmiral)
        Fault("record 1 gives the difficulty " + Num(g.Difficulty));
    if (g.PlayerNation < 1 || g.PlayerNation > kNationCount)
        Fault("record 1 gives the player's nation " + Num(g.PlayerNation));
    if (g.EnemyNation < 1 || g.EnemyNation > kNationCount)
        Fault("record 1 gives the computer's nation " + Num(g.EnemyNation));
    if (g.PlayerSlots > kMaxPlayerSlot)
        Fault("record 1 gives " + Num(g.PlayerSlots) + " player units");
    if (g.ComputerSlots > kMaxComputerSlot)
        Fault("record 1 gives " + Num(g.ComputerSlots) + " computer units");
    if (g.GroupCount > kMaxGroups) Fault("record 1 gives " + Num(g.GroupCount) + " groups");

    TScenarioRec scenario;
    try {
        // Reads the scenario into a local record for comparison. The running scenario stays in
        // place until ApplySavedGame loads the new one.
        scenario = ReadScenarioFileRecord(g.ScenarioNo);
    } catch (const IoError&) {
        Fault("scenario record " + Num(g.ScenarioNo) + " is not in the scenario database");
    }
    // A scenario database whose records were reordered or replaced since the save would otherwise
    // load another mission's objectives under this save's units.
    if (scenario.Code != g.ScenarioCode)
        Fault("scenario record " + Num(g.ScenarioNo) + " has the code " + Num(scenario.Code) +
              ", not " + Num(g.ScenarioCode));
    if (g.MapNo != 0 && !GameFileExists(MapFilePath(g.MapNo)))
        Fault("there is no map " + Num(g.MapNo));
}

void CheckLists(const TSavedGame& s) {
    const int losses = LossByte(s, 0);
    if (losses > kMaxLosses) Fault("the loss list holds " + Num(losses) + " entries");
    // Only the counted losses are tested. Bytes behind them are loaded as they stand, but they lie
    // outside the count.
    for (int i = 1; i <= losses; ++i) {
        const int type = LossByte(s, 2 * i);
        const int side = LossByte(s, 2 * i + 1);
        if (!IsDefinedType(type) || (side != 1 && side != 2))
            Fault("loss " + Num(i) + " is a unit of type " + Num(type) + " of side " + Num(side));
    }
    const int markers = s.LastSeen[0].X;
    if (markers > kMaxLastSeen) Fault("the last-seen list holds " + Num(markers) + " markers");
    // The listed markers, and every entry that loading writes into the map.
    for (int e = 1; e <= kMaxLastSeen; ++e) {
        const TSaveLastSeenRec& m = s.LastSeen[e];
        // Past the count, an entry with a 0 coordinate is skipped by the loader as well. One with
        // both coordinates set is written into the map, so it has to pass the tests even though
        // the list does not count it.
        if (e > markers && m.X * m.Y == 0) continue;
        if (!OnLayers(m.X, m.Y)) Fault("marker " + Num(e) + " lies at " + Where(m.X, m.Y));
        // A marker's word goes into GM as terrain. A word in the unit range would place a unit on
        // the map with no record standing there.
        if (m.CellWord >= kFirstUnitWord)
            Fault("marker " + Num(e) + " keeps the word " + Num(m.CellWord));
    }
}

void CheckStations(const TSavedGame& s) {
    for (int n = 1; n <= 2 * kStationPairs; ++n) {
        const TSaveStation& st = StationOf(s, n);
        // The spare half of the last pair has no station behind it. Any value in it shows that the
        // record is damaged.
        if (n > kMaxStations) {
            if (st.Owner != 0 || st.StartOwner != 0 || st.Class != 0 || st.PlayerHeld != 0)
                Fault("station " + Num(n) + " is saved, and a map holds 25 at most");
            continue;
        }
        // Tested on the full words, which makes the later reduction to a low byte lossless.
        if (st.Owner > 2 || st.StartOwner > 2)
            Fault("station " + Num(n) + " is held by side " +
                  Num(std::max(st.Owner, st.StartOwner)));
        // The class is tested for held stations alone, because loading ignores a station whose
        // owner is 0.
        if (st.Owner != 0 && st.Class != scMajor && st.Class != scOrdinary)
            Fault("station " + Num(n) + " is of class " + Num(st.Class));
    }
}

void CheckUnit(const TUnitRec& u, std::uint16_t id) {
    const std::string name = "unit " + Num(id);
    if (!IsPlace(u.X, u.Y)) Fault(name + " stands at " + Where(u.X, u.Y));
    // An unused slot still has a record. Type 0 is accepted for it, but only while the unit is
    // neither alive nor on the map; a living unit needs a defined type.
    const bool empty = u.Alive == 0 && u.X == 0;
    if (!IsDefinedType(u.TIP) && !(u.TIP == 0 && empty)) Fault(name + " is of type " + Num(u.TIP));
    if (u.Heading > hdNorthEast) Fault(name + " faces " + Num(u.Heading));
    if (u.Radar > 5) Fault(name + " has the radar " + Num(u.Radar));
    if (u.VID > 1 || u.Selected > 1 || u.Moved > 1 || u.Alive > 1)
        Fault(name + " has a flag that is neither 0 nor 1");
    // Zone, sector, track and group are bounded here because they come straight from the file into
    // the unit record, where other code can use them as indexes.
    if (u.ZONA > kMaxZones) Fault(name + " is in zone " + Num(u.ZONA));
    if (u.SEKTOR > kMaxSectors) Fault(name + " is in sector " + Num(u.SEKTOR));
    if (u.SINA > 3) Fault(name + " is on track " + Num(u.SINA));
    if (u.GRUPA > kMaxGroups) Fault(name + " is in group " + Num(u.GRUPA));
}

// Tests just the fields that kSecondCellLayout carries. The type was compared with the first
// cell's before this call.
void CheckSecondCell(const TSaveUnitRec& h) {
    const std::string name = "unit " + Num(h.UnitId);
    const TUnitRec& u = h.Unit;
    if (!IsPlace(u.X, u.Y)) Fault(name + " stands at " + Where(u.X, u.Y));
    if (u.Heading > hdNorthEast) Fault(name + " faces " + Num(u.Heading));
    if (u.VID > 1) Fault(name + " has a flag that is neither 0 nor 1");
}

// Where a unit's fields stand once loaded: first cells while alive, second cells while their
// first cell is.
struct TPlaced {
    std::uint16_t Id;
    int X;
    int Y;
    std::uint16_t Under;
};

std::vector<TPlaced> PlacedCells(const std::vector<TSavedUnit>& units) {
    std::vector<TPlaced> placed;
    for (const TSavedUnit& s : units) {
        const TUnitRec& u = s.First.Unit;
        // A dead unit is left out together with its second cell, as ApplySavedGame puts neither on
        // the map. It therefore cannot count as the unit beneath another one.
        if (u.Alive != 1) continue;
        if (u.X != 0) placed.push_back({s.First.UnitId, u.X, u.Y, u.POZADINA});
        if (!s.Second) continue;
        const TUnitRec& h = s.Second->Unit;
        if (h.X != 0) placed.push_back({s.Second->UnitId, h.X, h.Y, h.POZADINA});
    }
    return placed;
}

// A unit's word is a terrain word or the id of a unit on its own field (an air unit over a
// ship).
void CheckUnderWords(const std::vector<TSavedUnit>& units) {
    const std::vector<TPlaced> placed = PlacedCells(units);
    for (const TPlaced& p : placed) {
        if (p.Under < kFirstUnitWord) continue;
        const bool below = std::any_of(placed.begin(), placed.end(), [&](const TPlaced& q) {
            // The lower unit must stand on the very same field, and a unit that names itself does
            // not count. Without this, lifting the upper unit would put an id on a field where
            // that unit does not stand.
            return q.Id == p.Under && q.Id != p.Id && q.X == p.X && q.Y == p.Y;
        });
        if (!below)
            Fault("unit " + Num(p.Id) + " keeps the word " + Num(p.Under) + ", no unit under it");
    }
}

std::vector<TSavedUnit> ParseUnits(std::span<const std::uint8_t> bytes, int records,
                                   const TSaveGameRec& g) {
    // The ids a sound file must contain, in order: for 2 player slots and 1 computer slot that is
    // player 1, player 2, computer 1.
    std::vector<std::uint16_t> expected;
    for (int slot = 1; slot <= g.PlayerSlots; ++slot) expected.push_back(PlayerId(slot));
    for (int slot = 1; slot <= g.ComputerSlots; ++slot) expected.push_back(ComputerId(slot));

    std::vector<TSavedUnit> units;
    int next = kFirstUnitRecord;
    auto take = [&](std::uint16_t id) {
        if (next > records) Fault("the unit records end before unit " + Num(id));
        // Has already moved on when the caller examines the record, so messages about the record
        // just read use next - 1.
        return next++;
    };
    for (std::uint16_t id : expected) {
        TSavedUnit s;
        s.First = ReadRecord(kUnitLayout, bytes, take(id));
        if (s.First.UnitId != id)
            Fault("record " + Num(next - 1) + " holds unit " + Num(s.First.UnitId) +
                  " where unit " + Num(id) + " belongs");
        CheckUnit(s.First.Unit, id);
        // The type read from the first record decides whether another is taken. A wrong type would
        // shift all later records, which the id comparison then catches at the next unit or the
        // count test at the end.
        if (IsTwoCellType(s.First.Unit.TIP)) {
            const std::uint16_t second = SecondCellId(id);
            const TSaveUnitRec h = ReadRecord(kSecondCellLayout, bytes, take(second));
            // The id links the record to its first cell and the type must agree, so that both
            // halves belong to the same kind of unit.
            if (h.UnitId != second || h.Unit.TIP != s.First.Unit.TIP)
                Fault("record " + Num(next - 1) + " is no second field of unit " + Num(id));
            CheckSecondCell(h);
            s.Second = h;
        }
        units.push_back(std::move(s));
    }
    // Exactly as many records as the slot counts and two-cell types call for are allowed; a longer
    // file is refused, not cut short.
    if (next <= records) Fault("record " + Num(next) + " follows the last unit");
    // Has to wait until the last unit is read, since the unit beneath may come later in the file
    // than the one above it.
    CheckUnderWords(units);
    return units;
}

TSavedGame ParseSavedGame(std::span<const std::uint8_t> bytes) {
    // Settles the size first: with whole records and at least the fixed number of them, RecordAt
    // stays within the file for the whole walk below.
    if (bytes.size() % kSaveRecordSize != 0)
        Fault("its " + Num(static_cast<long>(bytes.size())) + " bytes are no whole records");
    const int records = static_cast<int>(bytes.size() / kSaveRecordSize);
    if (records < kSaveFixedRecords)
        Fault("it holds " + Num(records) + " records, fewer than the " + Num(kSaveFixedRecords) +
              " every save begins with");

    TSavedGame s;
    int next = 1;
    // The same walk the writer makes, with `next` counting the records. The layout handed in with
    // each record tells how to decode it.
    ForEachFixedRecord(s, [&](const auto& layout, auto& record) {
        DecodeRecordInto(layout, RecordAt(bytes, next++), record, "saved game");
    });
    // The order matters for the last step: ParseUnits trusts the slot counts that CheckGameRecord
    // has limited.
    CheckGameRecord(s.Game);
    CheckLists(s);
    CheckStations(s);
    s.Units = ParseUnits(bytes, records, s.Game);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Replacing the running game

std::uint16_t StationWord(std::uint8_t stationClass, std::uint16_t owner) {
    // Any owner but 1 gives the computer's station word. The caller leaves out stations with owner
    // 0 and has limited the rest to 1 and 2.
    const bool major = stationClass == scMajor;
    const bool player = owner == 1;
    return MapWordOf(major ? (player ? moPlayerMajorStation : moComputerMajorStation)
                           : (player ? moPlayerStation : moComputerStation));
}

// Everything a load replaces, copied so a failed load can put it back.
class GameSnapshot {
  public:
    // The list has to cover each global that ResetGameState, the scenario and map loading or the
    // assignments in ApplySavedGame can change. One that is left out would keep its new value
    // after a refused load, so a global added to any of them belongs here too.
    GameSnapshot() {
        Keep(OBJ);
        Keep(GM);
        Keep(GpM);
        Keep(GStations);
        Keep(GZones);
        Keep(GGroups);
        Keep(GScenario);
        Keep(GObjectives);
        Keep(GCampaign);
        Keep(GTechBonus);
        Keep(GLossList);
        Keep(GLastSeenList);
        Keep(AODSTREL);
        Keep(AGONIC);
        Keep(GContactStop);
        Keep(GGroupList);
        Keep(GTerrainSet);
        Keep(GGameMode);
        Keep(GDifficulty);
        Keep(GPlayerNation);
        Keep(GEnemyNation);
        Keep(GPlayerPP);
        Keep(GComputerPP);
        Keep(GVREME);
        Keep(GBOD);
        Keep(GMessageKind);
        Keep(GInputMode);
        Keep(GGroupMode);
        Keep(GScenarioNo);
        Keep(GScenarioCode);
        Keep(GMapNo);
        Keep(GMapWidth);
        Keep(GMapHeight);
        Keep(GViewX);
        Keep(GViewY);
        Keep(GMARKobj);
        Keep(GHoverUnit);
        Keep(GNOBROD);
        Keep(GComputerUnitCount);
        Keep(GNOAVION);
        Keep(GGroupCount);
        Keep(GZoneCount);
        Keep(GStationNameCount);
        Keep(GEnemyForceValue);
        Keep(GMissionPrepared);
        Keep(GJustLoaded);
        Keep(GRadarShown);
        Keep(GRubberBand);
        Keep(GDeployMode);
        Keep(GDeployLeft);
        Keep(GDeployUnit);
        Keep(GMiniCell);
        Keep(GMiniOffsetX);
        Keep(GMiniOffsetY);
        Keep(GResult);
        Keep(GCellInfo);
    }

    void Restore() const {
        for (const auto& restore : restores_) restore();
    }

  private:
    template <typename T>
    void Keep(T& live) {
        // Each entry holds a reference to the live variable and its own copy of the value at this
        // moment. The variable must outlive the snapshot, which holds for globals.
        restores_.emplace_back([&live, saved = live] { live = saved; });
    }
    std::vector<std::function<void()>> restores_;
};

// Expects a save that passed ParseSavedGame, and may still throw part of the way through. The
// order counts: the scenario and the map lay the ground, then stations, markers and units write
// over the map in turn.
void ApplySavedGame(const TSavedGame& s) {
    // Nothing of the game before stays.
    ResetGameState();

    GameValues(s, IntoGame);
    const TSaveGameRec& g = s.Game;
    // Undoes the split made on saving: 1 and 250 give -250 again.
    GPlayerPP = g.PPNegative != 0 ? -static_cast<std::int32_t>(g.PPMagnitude) : g.PPMagnitude;

    // Needs GScenarioNo, which the line group above has just set, and brings back the scenario's
    // fixed data that the save does not hold.
    LoadScenarioRecord(GScenarioNo);
    InitMapSectorGrid();
    if (!LoadMapFile(GMapNo)) Fault("map " + Num(GMapNo) + " cannot be read");

    // The score comes after the scenario record so that the saved escorted count replaces the one
    // the scenario starts with.
    ScoreValues(s, IntoGame);
    LossValues(s, IntoGame);
    GCampaign = s.Campaign;

    for (int n = 1; n <= kMaxStations; ++n) {
        const TSaveStation& saved = StationOf(s, n);
        if (saved.Owner == 0) continue;
        // The checks before could not know how many stations the map has; only the loaded map
        // shows it.
        if (n > GStations.Count)
            Fault("station " + Num(n) + " is saved, and map " + Num(GMapNo) + " has " +
                  Num(GStations.Count));
        TStationRec& st = GStations.Station[n];
        st.Owner = LowByte(saved.Owner);
        st.StartOwner = LowByte(saved.StartOwner);
        st.Class = saved.Class;
        st.PlayerHeld = saved.PlayerHeld;
        // The map file carries the opening owner's symbol. The field's word is written again so
        // that the map agrees with the saved owner and class.
        GM(st.X, st.Y) = StationWord(st.Class, st.Owner);
    }

    GLastSeenList.Count = s.LastSeen[0].X;
    // Markers follow the stations, so a marker on a station's field leaves its own saved word
    // there, and they precede the units, whose ids must end up on top.
    for (int e = 1; e <= kMaxLastSeen; ++e) {
        const TSaveLastSeenRec& saved = s.LastSeen[e];
        GLastSeenList.Entries[e] = {saved.X, saved.Y, saved.SavedObject};
        // The entry itself is restored in any case; only the writing to the map is skipped for one
        // without a place.
        if (saved.X * saved.Y == 0) continue;
        if (saved.X > GMapWidth || saved.Y > GMapHeight)
            Fault("marker " + Num(e) + " lies beyond map " + Num(GMapNo) + " at " +
                  Where(saved.X, saved.Y));
        GM(saved.X, saved.Y) = saved.CellWord;
    }

    TechValues(s, IntoGame);

    for (const TSavedUnit& saved : s.Units) {
        const std::uint16_t id = saved.First.UnitId;
        TUnitRec& u = OBJ[id];
        u = saved.First.Unit;
        // A dead unit keeps its record but gets no field, even if the record still holds a
        // position.
        if (u.Alive == 1 && u.X != 0) GM(u.X, u.Y) = id;
        if (!saved.Second) continue;
        // A second cell stands on the map only while its first cell lives.
        const std::uint16_t secondId = saved.Second->UnitId;
        TUnitRec& second = OBJ[secondId];
        second = saved.Second->Unit;
        // Clears the leftover position, so that neither the test below nor later code finds a
        // second cell without a living first one.
        if (u.Alive != 1) second.X = second.Y = 0;
        if (second.X != 0) GM(second.X, second.Y) = secondId;
    }
    // A unit over another keeps the lower one's id as its word; the upper one is the field's,
    // whichever of them came first in the file.
    const std::vector<TPlaced> placed = PlacedCells(s.Units);
    for (const TPlaced& p : placed) {
        // Take ship S with aircraft A above it, A's word being S. The loop above leaves whichever
        // was stored last in the field; here S is covered and skipped, and A is written, so A
        // stands in the map in either order.
        const bool covered = std::any_of(placed.begin(), placed.end(), [&](const TPlaced& q) {
            return q.Under == p.Id && q.Id != p.Id;
        });
        if (!covered) GM(p.X, p.Y) = p.Id;
    }

    // The battle's own rules: whatever they would find in the loaded game refuses the save.
    const std::vector<std::string> faults = FindBattleFaults();
    if (!faults.empty()) Fault("on map " + Num(GMapNo) + ", " + faults.front());
}

std::string FileNameOf(const std::string& path) {
    // Accepts both separators, so a path joined with either kind gives the bare name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void RaiseSaveFault(const std::string& path, const std::string& what) {
    RaiseIoError("Saved game \"" + FileNameOf(path) + "\" cannot be loaded: " + what);
}

// What save names drop when saving, so a name holding one is no save.
bool IsControlChar(char c) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would be negative, fall below
    // 0x20 and be taken for control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

// In the order of the nation numbers 1 to 4, so nation 2 takes "Cm_GER_" at index 1.
const char* const kCampaignPrefixes[] = {"Cm_US_", "Cm_GER_", "Cm_UK_", "Cm_JA_"};
constexpr std::size_t kSaveNameLimit = 33;  // prefix and scenario name

}  // namespace

// ---------------------------------------------------------------------------------------------

std::uint16_t GetUnmarkedUnderWord(std::uint16_t id) {
    const TUnitRec& u = OBJ[id];
    std::uint16_t result = kNotOnMarker;
    // An upper unit's word is the unit below it: any marker lies under that one.
    if (u.X == 0 || u.POZADINA >= kFirstUnitWord) return result;
    // The word is split into an object number in the hundreds and a remainder that must survive.
    // With a word of 2317 and a saved object of 5, the result is 2317 - 2300 + 500 = 517. If
    // several markers share the field, the last one in the list decides.
    const int object = u.POZADINA / 100;
    const int count = std::min<int>(GLastSeenList.Count, kMaxLastSeen);
    for (int e = 1; e <= count; ++e) {
        const TLastSeenRec& m = GLastSeenList.Entries[e];
        if (m.X == u.X && m.Y == u.Y)
            result = static_cast<std::uint16_t>(u.POZADINA - object * 100 + m.SavedObject * 100);
    }
    return result;
}

std::string DefaultSaveName() {
    std::string prefix;
    // The bounds protect the prefix table. Outside a campaign, or with a nation beyond 4, the name
    // goes without a prefix.
    if (GGameMode == gmCampaign && GPlayerNation >= 1 && GPlayerNation <= 4)
        prefix = kCampaignPrefixes[GPlayerNation - 1];
    std::string name = prefix + GScenario.Name;
    // The cut is made before the turn is added, so two saves of a long-named scenario still differ
    // by their turn.
    if (name.size() > kSaveNameLimit) name.resize(kSaveNameLimit);
    return name + " T" + std::to_string(GVREME);
}

std::string SaveFileNameFor(const std::string& typed) {
    std::string name;
    for (char c : typed) {
        // Control characters go before the trimming, so blanks that stood next to them at the ends
        // are removed as well. "  My/Game " comes out as "my-game.sav".
        if (IsControlChar(c)) continue;
        if (c == '/' || c == '\\') c = '-';  // the typed text never names another folder
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        name += c;
    }
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    // A name of dots alone, such as "..", would mean a folder and not a file; it gives the empty
    // string, which callers take as no name.
    if (name.find_first_not_of('.') == std::string::npos) return {};
    // The text is in lower case by now, so a typed ".SAV" is recognised and not doubled.
    if (!name.ends_with(".sav")) name += ".sav";
    return name;
}

std::string SaveFolderPath() {
    const fs::path folder = ResolveGamePath(GBaseDir + "\\SAVE");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        // Creates the last folder only: if the game folder itself is missing, this fails and the
        // error is raised.
        fs::create_directory(folder, ec);
        if (ec) RaiseIoError("Cannot create folder: " + folder.string());
    }
    return folder.string();
}

void WriteSavedGame(const std::string& path) {
    // The encoding is finished before the write function is called, so an exception during it
    // leaves an existing save of that name untouched.
    WriteFileAtomically(path, EncodeRunningGame());
}

void ReadSavedGame(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    TSavedGame saved;
    try {
        // A fault at this stage needs no restoring, as nothing has been applied yet.
        saved = ParseSavedGame(bytes);
    } catch (const SaveFault& fault) {
        RaiseSaveFault(path, fault.What);
    }
    // Must be taken before ApplySavedGame, whose first act is to reset the game state.
    const auto snapshot = std::make_unique<GameSnapshot>();
    try {
        ApplySavedGame(saved);
    } catch (const SaveFault& fault) {
        snapshot->Restore();
        RaiseSaveFault(path, fault.What);
    } catch (const IoError& error) {
        snapshot->Restore();
        RaiseSaveFault(path, error.what());
    } catch (...) {
        // Exceptions of other kinds, such as a failed allocation, also find the game half
        // replaced. It is restored first and the exception passes on unchanged.
        snapshot->Restore();
        throw;
    }
}

void SaveGame() {
    if (!GSaveDialogHook) return;
    const std::string folder = SaveFolderPath();
    // The folder is prepared before the dialog opens, so a folder that cannot be created raises
    // its error before the player types a name.
    const std::optional<std::string> typed = GSaveDialogHook(folder, DefaultSaveName());
    if (!typed) return;
    const std::string file = SaveFileNameFor(*typed);
    if (file.empty()) return;  // names no file; the dialog does not let it through
    WriteSavedGame((fs::path(folder) / file).string());
}

// True means that the game was replaced. False means that there is no dialog or that the player
// chose nothing; a save that cannot be loaded raises an error instead of returning.
bool LoadGame() {
    if (!GLoadDialogHook) return false;
    const std::string folder = SaveFolderPath();
    const std::optional<std::string> chosen = GLoadDialogHook(folder);
    if (!chosen) return false;
    // The dialog shows the save folder only: a name that would leave it is no save there.
    // Nor does a name with a control character: saving drops them, so no save carries one.
    if (std::any_of(chosen->begin(), chosen->end(), IsControlChar))
        RaiseIoError("Saved game names hold no control characters");
    // Refuses an empty name, one with a separator and one made of dots alone, before it is joined
    // to the folder. Unlike on saving, the name is not rewritten, since it has to match an
    // existing file.
    if (chosen->empty() || chosen->find_first_of("/\\") != std::string::npos ||
        chosen->find_first_not_of('.') == std::string::npos)
        RaiseFileNotFound(*chosen);
    ReadSavedGame((fs::path(folder) / *chosen).string());
    return true;
}

/*
 * Converts the 260-byte records of the scenario database to TScenarioRec and back through one
 * layout table, and sets up the running mission from one of them. Every read loads the whole file
 * and cuts records out by offset; the reads that hand out records also clamp their indices, while
 * the search by code looks at the raw values. LoadScenarioRecord merges one record into the shared
 * GScenario and GObjectives. It keeps some fields of GScenario and reads GDifficulty, so both must
 * be set before it is called.
 */
#include "data/scenario.h"

#include "data/game_state.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/record_layout.h"

TScenarioRec GScenario;
CheckedArray<TObjectiveRec, 1, 2> GObjectives;

namespace {

using namespace record_layout;

// One table per record kind: offset, codec and member of each field.
// clang-format off
constexpr auto kObjectiveLayout = Layout<kObjectiveRecordSize>(
    Field<&TObjectiveRec::Kind, U8>(0),
    Field<&TObjectiveRec::MajorThreshold, U8>(1),
    Field<&TObjectiveRec::VictoryThreshold, U8>(2),
    Field<&TObjectiveRec::MinorThreshold, U8>(3),
    Field<&TObjectiveRec::Reserved4, U8>(4),
    Field<&TObjectiveRec::TargetType, U8>(5),
    Field<&TObjectiveRec::TargetCount, U8>(6),
    Field<&TObjectiveRec::TargetStation, U8>(7),
    Field<&TObjectiveRec::EscortedCount, U8>(8),
    Field<&TObjectiveRec::Reserved9, U8>(9),
    Field<&TObjectiveRec::TurnLimit, U8>(10));

// Fifteen slots of 3 bytes start at 148 in the scenario record and fill 148..192, which is why
// PlacementFacing follows at 193.
constexpr auto kPlacementLayout = Layout<3>(
    Field<&TPlacementRec::UnitType, U8>(0),
    Field<&TPlacementRec::X, U8>(1),
    Field<&TPlacementRec::Y, U8>(2));

// Two sides of ten 3-byte grants take 60 bytes from 195, so they end at 254, just before
// Object59GunChance at 255.
constexpr auto kTechGrantLayout = Layout<3>(
    Field<&TTechGrantRec::Class, U8>(0),
    Field<&TTechGrantRec::Kind, U8>(1),
    Field<&TTechGrantRec::Points, U8>(2));

// Every byte of the record is a field, so the offsets and widths account for all 260.
constexpr auto kScenarioLayout = Layout<kScenarioRecordSize>(
    Field<&TScenarioRec::Number, U16>(0),
    Field<&TScenarioRec::Code, U8>(2),
    Field<&TScenarioRec::Kind, U8>(3),
    Field<&TScenarioRec::Name, Text<kScenarioNameCapacity>>(4),
    Field<&TScenarioRec::ReservedText1, Text<kScenarioReservedTextCapacity>>(30),
    Field<&TScenarioRec::PlayerNation, U8>(41),
    Field<&TScenarioRec::EnemyNation, U8>(42),
    Field<&TScenarioRec::ReservedText2, Text<kScenarioReservedTextCapacity>>(43),
    Field<&TScenarioRec::CampaignCodes, Each<U8>>(54),
    Field<&TScenarioRec::Reserved70, U16>(70),
    Field<&TScenarioRec::MapNumber, U16>(72),
    Field<&TScenarioRec::Region, U8>(74),
    Field<&TScenarioRec::Reserved75, U8>(75),
    Field<&TScenarioRec::CheckWord1, U16>(76),
    Field<&TScenarioRec::CheckWord2, U16>(78),
    Field<&TScenarioRec::StartPP, U16>(80),
    Field<&TScenarioRec::StationGuns, U16>(82),
    Field<&TScenarioRec::StationGunMaxClass, U8>(84),
    Field<&TScenarioRec::Reserved85, U8>(85),
    Field<&TScenarioRec::Reserved86, U8>(86),
    Field<&TScenarioRec::StationAttackPeriod, U8>(87),
    Field<&TScenarioRec::Restriction, U8>(88),
    Field<&TScenarioRec::GuardAllStations, U8>(89),
    Field<&TScenarioRec::Objectives, Each<Nested<kObjectiveLayout>>>(90),
    Field<&TScenarioRec::SpecialNameA, Text<kSpecialNameCapacity>>(112),
    Field<&TScenarioRec::SpecialNameB, Text<kSpecialNameCapacity>>(128),
    Field<&TScenarioRec::SpecialTypeA, U8>(144),
    Field<&TScenarioRec::SpecialTypeB, U8>(145),
    Field<&TScenarioRec::ScatterTypesA, U8>(146),
    Field<&TScenarioRec::ScatterTypesB, U8>(147),
    Field<&TScenarioRec::Placements, Each<Nested<kPlacementLayout>>>(148),
    Field<&TScenarioRec::PlacementFacing, U8>(193),
    Field<&TScenarioRec::Reserved194, U8>(194),
    Field<&TScenarioRec::StartTechs, Each<Each<Nested<kTechGrantLayout>>>>(195),
    Field<&TScenarioRec::Object59GunChance, U8>(255),
    Field<&TScenarioRec::Object59GunMaxClass, U8>(256),
    Field<&TScenarioRec::Object8Guns, U8>(257),
    Field<&TScenarioRec::Object8GunMaxClass, U8>(258),
    Field<&TScenarioRec::Reserved259, U8>(259));
// clang-format on

std::uint8_t AddClamped(std::uint8_t v, int delta) {
    // The sum is formed as an int, so it cannot wrap in the byte: 1 - 2 gives 0 instead of 255,
    // and 254 + 3 gives 255 instead of 1.
    int r = v + delta;
    return static_cast<std::uint8_t>(r < 0 ? 0 : (r > 255 ? 255 : r));
}

// Both ends belong to the range.
bool InRange(int v, int low, int high) {
    return v >= low && v <= high;
}

// Only the offending field is zeroed, so the objective keeps its kind and thresholds. Station 0
// passes because it means no station.
void ClampObjective(TObjectiveRec& o) {
    if (o.TargetType > 150) o.TargetType = 0;
    if (!InRange(o.TargetStation, 0, kMaxStations)) o.TargetStation = 0;
}

// The whole file; a missing file raises the input/output error.
std::vector<std::uint8_t> ReadScenarioBytes() {
    return ReadFileBytes(ScenarioFilePath());
}

}  // namespace

std::string ScenarioFilePath() {
    return GBaseDir + "/BAZE/SCEN/" + "SCENARIO.FLS";
}

// Indices come back exactly as stored, so whoever uses them to reach into a table must call
// ClampScenarioIndices first.
TScenarioRec DecodeScenarioRecord(std::span<const std::uint8_t> bytes) {
    return DecodeRecord(kScenarioLayout, bytes, "SCENARIO.FLS");
}

std::vector<std::uint8_t> EncodeScenarioRecord(const TScenarioRec& r) {
    return EncodeRecord(kScenarioLayout, r);
}

// Works in place and can be repeated without further change, because each replacement value, 0 or
// an empty slot, passes its own test.
void ClampScenarioIndices(TScenarioRec& r) {
    if (!InRange(r.PlayerNation, 0, kNationCount)) r.PlayerNation = 0;
    if (!InRange(r.EnemyNation, 0, kNationCount)) r.EnemyNation = 0;
    if (r.PlacementFacing > hdNorthEast) r.PlacementFacing = 0;
    for (TObjectiveRec& o : r.Objectives) ClampObjective(o);
    // Y is tested only when X is set, because X = 0 already marks the slot empty. A bad position
    // clears the whole slot: X = 40 with Y = 0 also loses its UnitType.
    for (TPlacementRec& p : r.Placements)
        if (p.X > 100 || (p.X != 0 && !InRange(p.Y, 1, 100))) p = TPlacementRec{};
    // A grant of class 0 is left alone whatever its other bytes hold. Class 3 with kind 6 is
    // emptied entirely, since neither value is usable without the other.
    for (auto& side : r.StartTechs)
        for (TTechGrantRec& t : side)
            if (t.Class != 0 && (!InRange(t.Class, 1, 12) || !InRange(t.Kind, 1, 5)))
                t = TTechGrantRec{};
}

TScenarioRec ReadScenarioFileRecord(std::uint16_t n) {
    // There is no record 0: position -1 lies outside the file.
    if (n == 0) RaiseIoError("Seek error: " + ScenarioFilePath());
    std::vector<std::uint8_t> bytes = ReadScenarioBytes();
    // Record 3 starts at byte 520 and needs 780 bytes in the file. The subtraction relies on the
    // test for 0 above, as it would wrap to a huge offset.
    std::size_t start = (static_cast<std::size_t>(n) - 1) * kScenarioRecordSize;
    // This test must come before subspan, which does not check its bounds.
    if (start + kScenarioRecordSize > bytes.size()) RaiseReadBeyondEnd(ScenarioFilePath());
    TScenarioRec r = DecodeScenarioRecord(std::span(bytes).subspan(start, kScenarioRecordSize));
    ClampScenarioIndices(r);
    return r;
}

// Record n of the file ends up at index n - 1 of the result. A file of 600 bytes gives two
// records, and an empty one gives an empty vector.
std::vector<TScenarioRec> ReadScenarioFile() {
    std::vector<std::uint8_t> bytes = ReadScenarioBytes();
    std::vector<TScenarioRec> records;
    for (std::size_t start = 0; start + kScenarioRecordSize <= bytes.size();
         start += kScenarioRecordSize) {
        records.push_back(
            DecodeScenarioRecord(std::span(bytes).subspan(start, kScenarioRecordSize)));
        ClampScenarioIndices(records.back());
    }
    return records;
}

// Changes the objective relative to what it holds, so a second call shifts it again; it has to be
// given values fresh from the file.
void AdjustObjectiveToDifficulty(TObjectiveRec& o, std::uint8_t difficulty) {
    bool byTurn =
        o.Kind == otConquerStations || o.Kind == otEliminateUnits || o.Kind == otDestroyAll;
    bool byTimeLimit = o.Kind == otDefendStations || o.Kind == otEscortUnits;
    if (difficulty == dfCadet) {
        if (byTurn) {
            // In these kinds the thresholds are turns, so raising them gives more time: 10, 15 and
            // 20 become 12, 17 and 22.
            o.MajorThreshold = AddClamped(o.MajorThreshold, 2);
            o.VictoryThreshold = AddClamped(o.VictoryThreshold, 2);
            o.MinorThreshold = AddClamped(o.MinorThreshold, 2);
        } else if (byTimeLimit) {
            // The thresholds of these kinds are counts and stay as they are; only the last turn
            // moves.
            o.TurnLimit = AddClamped(o.TurnLimit, 3);
        }
    } else if (difficulty == dfAdmiral) {
        if (byTurn) {
            // The major threshold loses one turn and the other two lose two: 10, 15 and 20 become
            // 9, 13 and 18.
            o.MajorThreshold = AddClamped(o.MajorThreshold, -1);
            o.VictoryThreshold = AddClamped(o.VictoryThreshold, -2);
            o.MinorThreshold = AddClamped(o.MinorThreshold, -2);
        } else if (byTimeLimit && o.TurnLimit != 0) {
            // A limit of 0 is skipped by the condition and stays 0; a limit of 12 becomes 10.
            o.TurnLimit = AddClamped(o.TurnLimit, -2);
        }
    }
}

void LoadScenarioRecord(std::uint8_t n) {
    // Read first: a failed read leaves GScenario and GObjectives as they were.
    TScenarioRec r = ReadScenarioFileRecord(n);

    // The running mission keeps its own number, kind, campaign codes, objectives (they go to
    // GObjectives) and the spare bytes the briefing never copies; the rest comes from the file.
    r.Number = GScenario.Number;
    r.Kind = GScenario.Kind;
    r.CampaignCodes = GScenario.CampaignCodes;
    r.Reserved70 = GScenario.Reserved70;
    r.Reserved75 = GScenario.Reserved75;
    r.Reserved194 = GScenario.Reserved194;
    r.Reserved259 = GScenario.Reserved259;
    // The file's objectives are set aside here because the next line overwrites them in r with
    // those GScenario already holds.
    const CheckedArray<TObjectiveRec, 1, 2> objectives = r.Objectives;
    r.Objectives = GScenario.Objectives;
    GScenario = r;

    GObjectives = objectives;
    // Only objective 1 is adjusted; objective 2 stays as the file has it. GScenario.Objectives is
    // not touched, so the adjusted values are found in GObjectives alone.
    AdjustObjectiveToDifficulty(GObjectives[1], GDifficulty);
}

// The result is the Number stored in the record, not a position counted here. When several records
// share a code, the first in file order wins.
std::uint16_t FindScenarioByCode(std::uint8_t code) {
    std::vector<std::uint8_t> bytes = ReadScenarioBytes();
    // A file of 260-byte records ends with its last whole record: bytes after it are no record.
    for (std::size_t start = 0; start + kScenarioRecordSize <= bytes.size();
         start += kScenarioRecordSize) {
        // No clamping is needed, since only Code and Number are read from the record.
        TScenarioRec r = DecodeScenarioRecord(std::span(bytes).subspan(start, kScenarioRecordSize));
        if (r.Code == code) return r.Number;
    }
    return 0;
}

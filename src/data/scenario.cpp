#include "data/scenario.h"

#include <algorithm>
#include <stdexcept>

#include "data/game_state.h"
#include "platform/bytes.h"
#include "platform/io_error.h"
#include "platform/paths.h"

TScenarioRec GScenario;
CheckedArray<TObjectiveRec, 1, 2> GObjectives;

namespace {

// Where each field starts. The codec walks the fields in this order and checks that it lands
// on each start, so the layout and the code cannot drift apart.
namespace off {
constexpr std::size_t Number = 0;
constexpr std::size_t Code = 2;
constexpr std::size_t Kind = 3;
constexpr std::size_t Name = 4;
constexpr std::size_t ReservedText1 = Name + 1 + kScenarioNameCapacity;
constexpr std::size_t PlayerNation = ReservedText1 + 1 + kScenarioReservedTextCapacity;
constexpr std::size_t EnemyNation = PlayerNation + 1;
constexpr std::size_t ReservedText2 = EnemyNation + 1;
constexpr std::size_t CampaignCodes = ReservedText2 + 1 + kScenarioReservedTextCapacity;
constexpr std::size_t Reserved70 = CampaignCodes + kCampaignCodeSlots;
constexpr std::size_t MapNumber = Reserved70 + 2;
constexpr std::size_t Region = MapNumber + 2;
constexpr std::size_t CheckWord1 = Region + 2;
constexpr std::size_t StartPP = CheckWord1 + 4;
constexpr std::size_t StationGuns = StartPP + 2;
constexpr std::size_t StationGunMaxClass = StationGuns + 2;
constexpr std::size_t StationAttackPeriod = StationGunMaxClass + 3;
constexpr std::size_t Objectives = StationAttackPeriod + 3;
constexpr std::size_t SpecialNameA = Objectives + 2 * kObjectiveRecordSize;
constexpr std::size_t SpecialTypeA = SpecialNameA + 2 * (1 + kSpecialNameCapacity);
constexpr std::size_t Placements = SpecialTypeA + 4;
constexpr std::size_t PlacementFacing = Placements + 3 * kPlacementSlots;
constexpr std::size_t StartTechs = PlacementFacing + 2;
constexpr std::size_t Object59GunChance = StartTechs + 2 * 3 * kTechGrantSlots;
constexpr std::size_t End = Object59GunChance + 5;
}  // namespace off

static_assert(off::PlayerNation == 41 && off::CampaignCodes == 54 && off::MapNumber == 72);
static_assert(off::StartPP == 80 && off::StationAttackPeriod == 87 && off::Objectives == 90);
static_assert(off::SpecialNameA == 112 && off::SpecialTypeA == 144 && off::Placements == 148);
static_assert(off::PlacementFacing == 193 && off::StartTechs == 195);
static_assert(off::Object59GunChance == 255 && off::End == kScenarioRecordSize);

void ExpectAt(std::size_t position, std::size_t offset) {
    if (position != offset) throw std::logic_error("scenario record layout out of step");
}

TObjectiveRec ReadObjective(ByteReader& in) {
    TObjectiveRec o;
    o.Kind = in.U8();
    o.MajorThreshold = in.U8();
    o.VictoryThreshold = in.U8();
    o.MinorThreshold = in.U8();
    o.Reserved4 = in.U8();
    o.TargetType = in.U8();
    o.TargetCount = in.U8();
    o.TargetStation = in.U8();
    o.EscortedCount = in.U8();
    o.Reserved9 = in.U8();
    o.TurnLimit = in.U8();
    return o;
}

void WriteObjective(ByteWriter& out, const TObjectiveRec& o) {
    out.U8(o.Kind);
    out.U8(o.MajorThreshold);
    out.U8(o.VictoryThreshold);
    out.U8(o.MinorThreshold);
    out.U8(o.Reserved4);
    out.U8(o.TargetType);
    out.U8(o.TargetCount);
    out.U8(o.TargetStation);
    out.U8(o.EscortedCount);
    out.U8(o.Reserved9);
    out.U8(o.TurnLimit);
}

std::uint8_t AddClamped(std::uint8_t v, int delta) {
    int r = v + delta;
    return static_cast<std::uint8_t>(r < 0 ? 0 : (r > 255 ? 255 : r));
}

bool InRange(int v, int low, int high) {
    return v >= low && v <= high;
}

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

TScenarioRec DecodeScenarioRecord(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes.first(std::min(bytes.size(), kScenarioRecordSize)), "SCENARIO.FLS");
    if (bytes.size() < kScenarioRecordSize) RaiseReadBeyondEnd("SCENARIO.FLS");
    TScenarioRec r;
    r.Number = in.U16();
    r.Code = in.U8();
    r.Kind = in.U8();
    r.Name = in.ShortString(kScenarioNameCapacity);
    ExpectAt(in.Position(), off::ReservedText1);
    r.ReservedText1 = in.ShortString(kScenarioReservedTextCapacity);
    r.PlayerNation = in.U8();
    r.EnemyNation = in.U8();
    r.ReservedText2 = in.ShortString(kScenarioReservedTextCapacity);
    ExpectAt(in.Position(), off::CampaignCodes);
    for (std::uint8_t& c : r.CampaignCodes) c = in.U8();
    r.Reserved70 = in.U16();
    r.MapNumber = in.U16();
    r.Region = in.U8();
    r.Reserved75 = in.U8();
    r.CheckWord1 = in.U16();
    r.CheckWord2 = in.U16();
    r.StartPP = in.U16();
    r.StationGuns = in.U16();
    r.StationGunMaxClass = in.U8();
    r.Reserved85 = in.U8();
    r.Reserved86 = in.U8();
    r.StationAttackPeriod = in.U8();
    r.Restriction = in.U8();
    r.GuardAllStations = in.U8();
    ExpectAt(in.Position(), off::Objectives);
    for (TObjectiveRec& o : r.Objectives) o = ReadObjective(in);
    r.SpecialNameA = in.ShortString(kSpecialNameCapacity);
    r.SpecialNameB = in.ShortString(kSpecialNameCapacity);
    r.SpecialTypeA = in.U8();
    r.SpecialTypeB = in.U8();
    r.ScatterTypesA = in.U8();
    r.ScatterTypesB = in.U8();
    ExpectAt(in.Position(), off::Placements);
    for (TPlacementRec& p : r.Placements) {
        p.UnitType = in.U8();
        p.X = in.U8();
        p.Y = in.U8();
    }
    r.PlacementFacing = in.U8();
    r.Reserved194 = in.U8();
    for (auto& side : r.StartTechs)
        for (TTechGrantRec& t : side) {
            t.Class = in.U8();
            t.Kind = in.U8();
            t.Points = in.U8();
        }
    ExpectAt(in.Position(), off::Object59GunChance);
    r.Object59GunChance = in.U8();
    r.Object59GunMaxClass = in.U8();
    r.Object8Guns = in.U8();
    r.Object8GunMaxClass = in.U8();
    r.Reserved259 = in.U8();
    ExpectAt(in.Position(), off::End);
    return r;
}

std::vector<std::uint8_t> EncodeScenarioRecord(const TScenarioRec& r) {
    ByteWriter out;
    out.U16(r.Number);
    out.U8(r.Code);
    out.U8(r.Kind);
    out.ShortString(r.Name, kScenarioNameCapacity);
    ExpectAt(out.Size(), off::ReservedText1);
    out.ShortString(r.ReservedText1, kScenarioReservedTextCapacity);
    out.U8(r.PlayerNation);
    out.U8(r.EnemyNation);
    out.ShortString(r.ReservedText2, kScenarioReservedTextCapacity);
    ExpectAt(out.Size(), off::CampaignCodes);
    for (std::uint8_t c : r.CampaignCodes) out.U8(c);
    out.U16(r.Reserved70);
    out.U16(r.MapNumber);
    out.U8(r.Region);
    out.U8(r.Reserved75);
    out.U16(r.CheckWord1);
    out.U16(r.CheckWord2);
    out.U16(r.StartPP);
    out.U16(r.StationGuns);
    out.U8(r.StationGunMaxClass);
    out.U8(r.Reserved85);
    out.U8(r.Reserved86);
    out.U8(r.StationAttackPeriod);
    out.U8(r.Restriction);
    out.U8(r.GuardAllStations);
    ExpectAt(out.Size(), off::Objectives);
    for (const TObjectiveRec& o : r.Objectives) WriteObjective(out, o);
    out.ShortString(r.SpecialNameA, kSpecialNameCapacity);
    out.ShortString(r.SpecialNameB, kSpecialNameCapacity);
    out.U8(r.SpecialTypeA);
    out.U8(r.SpecialTypeB);
    out.U8(r.ScatterTypesA);
    out.U8(r.ScatterTypesB);
    ExpectAt(out.Size(), off::Placements);
    for (const TPlacementRec& p : r.Placements) {
        out.U8(p.UnitType);
        out.U8(p.X);
        out.U8(p.Y);
    }
    out.U8(r.PlacementFacing);
    out.U8(r.Reserved194);
    for (const auto& side : r.StartTechs)
        for (const TTechGrantRec& t : side) {
            out.U8(t.Class);
            out.U8(t.Kind);
            out.U8(t.Points);
        }
    ExpectAt(out.Size(), off::Object59GunChance);
    out.U8(r.Object59GunChance);
    out.U8(r.Object59GunMaxClass);
    out.U8(r.Object8Guns);
    out.U8(r.Object8GunMaxClass);
    out.U8(r.Reserved259);
    ExpectAt(out.Size(), off::End);
    return out.Bytes();
}

void ClampScenarioIndices(TScenarioRec& r) {
    if (!InRange(r.PlayerNation, 0, kNationCount)) r.PlayerNation = 0;
    if (!InRange(r.EnemyNation, 0, kNationCount)) r.EnemyNation = 0;
    if (r.PlacementFacing > hdNorthEast) r.PlacementFacing = 0;
    for (TObjectiveRec& o : r.Objectives) ClampObjective(o);
    for (TPlacementRec& p : r.Placements)
        if (p.X > 100 || (p.X != 0 && !InRange(p.Y, 1, 100))) p = TPlacementRec{};
    for (auto& side : r.StartTechs)
        for (TTechGrantRec& t : side)
            if (t.Class != 0 && (!InRange(t.Class, 1, 12) || !InRange(t.Kind, 1, 5)))
                t = TTechGrantRec{};
}

TScenarioRec ReadScenarioFileRecord(std::uint16_t n) {
    // There is no record 0: position -1 lies outside the file.
    if (n == 0) RaiseIoError("Seek error: " + ScenarioFilePath());
    std::vector<std::uint8_t> bytes = ReadScenarioBytes();
    std::size_t start = (static_cast<std::size_t>(n) - 1) * kScenarioRecordSize;
    if (start + kScenarioRecordSize > bytes.size()) RaiseReadBeyondEnd(ScenarioFilePath());
    TScenarioRec r = DecodeScenarioRecord(std::span(bytes).subspan(start, kScenarioRecordSize));
    ClampScenarioIndices(r);
    return r;
}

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

void AdjustObjectiveToDifficulty(TObjectiveRec& o, std::uint8_t difficulty) {
    bool byTurn =
        o.Kind == otConquerStations || o.Kind == otEliminateUnits || o.Kind == otDestroyAll;
    bool byTimeLimit = o.Kind == otDefendStations || o.Kind == otEscortUnits;
    if (difficulty == dfCadet) {
        if (byTurn) {
            o.MajorThreshold = AddClamped(o.MajorThreshold, 2);
            o.VictoryThreshold = AddClamped(o.VictoryThreshold, 2);
            o.MinorThreshold = AddClamped(o.MinorThreshold, 2);
        } else if (byTimeLimit) {
            o.TurnLimit = AddClamped(o.TurnLimit, 3);
        }
    } else if (difficulty == dfAdmiral) {
        if (byTurn) {
            o.MajorThreshold = AddClamped(o.MajorThreshold, -1);
            o.VictoryThreshold = AddClamped(o.VictoryThreshold, -2);
            o.MinorThreshold = AddClamped(o.MinorThreshold, -2);
        } else if (byTimeLimit && o.TurnLimit != 0) {
            o.TurnLimit = AddClamped(o.TurnLimit, -2);
        }
    }
}

void LoadScenarioRecord(std::uint8_t n) {
    // Read first: a failed read leaves GScenario and GObjectives as they were.
    TScenarioRec r = ReadScenarioFileRecord(n);

    GScenario.Code = r.Code;
    GScenario.Name = r.Name;
    GScenario.ReservedText1 = r.ReservedText1;
    GScenario.PlayerNation = r.PlayerNation;
    GScenario.EnemyNation = r.EnemyNation;
    GScenario.ReservedText2 = r.ReservedText2;
    GScenario.MapNumber = r.MapNumber;
    GScenario.Region = r.Region;
    GScenario.CheckWord1 = r.CheckWord1;
    GScenario.CheckWord2 = r.CheckWord2;
    GScenario.StartPP = r.StartPP;
    GScenario.StationGuns = r.StationGuns;
    GScenario.StationGunMaxClass = r.StationGunMaxClass;
    GScenario.Reserved85 = r.Reserved85;
    GScenario.Reserved86 = r.Reserved86;
    GScenario.StationAttackPeriod = r.StationAttackPeriod;
    GScenario.Restriction = r.Restriction;
    GScenario.GuardAllStations = r.GuardAllStations;
    GScenario.SpecialNameA = r.SpecialNameA;
    GScenario.SpecialNameB = r.SpecialNameB;
    GScenario.SpecialTypeA = r.SpecialTypeA;
    GScenario.SpecialTypeB = r.SpecialTypeB;
    GScenario.ScatterTypesA = r.ScatterTypesA;
    GScenario.ScatterTypesB = r.ScatterTypesB;
    GScenario.PlacementFacing = r.PlacementFacing;
    GScenario.StartTechs = r.StartTechs;
    GScenario.Object59GunChance = r.Object59GunChance;
    GScenario.Object59GunMaxClass = r.Object59GunMaxClass;
    GScenario.Object8Guns = r.Object8Guns;
    GScenario.Object8GunMaxClass = r.Object8GunMaxClass;
    GScenario.Placements = r.Placements;

    GObjectives[1] = r.Objectives[1];
    GObjectives[2] = r.Objectives[2];
    AdjustObjectiveToDifficulty(GObjectives[1], GDifficulty);
}

std::uint16_t FindScenarioByCode(std::uint8_t code) {
    std::vector<std::uint8_t> bytes = ReadScenarioBytes();
    // A file of 260-byte records ends with its last whole record: bytes after it are no record.
    for (std::size_t start = 0; start + kScenarioRecordSize <= bytes.size();
         start += kScenarioRecordSize) {
        TScenarioRec r = DecodeScenarioRecord(std::span(bytes).subspan(start, kScenarioRecordSize));
        if (r.Code == code) return r.Number;
    }
    return 0;
}

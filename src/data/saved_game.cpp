#include "data/saved_game.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <system_error>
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
#include "data/unit_types.h"
#include "opponent/groups.h"
#include "platform/atomic_file.h"
#include "platform/bytes.h"
#include "platform/io_error.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

TSaveDialogHook GSaveDialogHook;
TLoadDialogHook GLoadDialogHook;

void ClearSaveRecord(TSaveRecord& record) {
    record.fill(0);
}

namespace {

// ---------------------------------------------------------------------------------------------
// Fields of a record and their codecs

struct ByteAt {
    std::size_t Offset;
};
struct WordAt {
    std::size_t Offset;
};
struct TextAt {
    std::size_t Offset;
    std::size_t Capacity;  // characters after the length byte
};

// The bytes a field covers.
struct TSpan {
    std::size_t Offset;
    std::size_t Width;
};
constexpr TSpan SpanOf(ByteAt f) {
    return {f.Offset, 1};
}
constexpr TSpan SpanOf(WordAt f) {
    return {f.Offset, 2};
}
constexpr TSpan SpanOf(TextAt f) {
    return {f.Offset, 1 + f.Capacity};
}
constexpr TSpan SpanOf(TSpan f) {
    return f;
}

template <typename... F>
constexpr auto Layout(F... fields) {
    return std::array<TSpan, sizeof...(F)>{SpanOf(fields)...};
}

// Every field of a kind lies inside the record and no two share a byte.
template <std::size_t N>
constexpr bool LayoutFits(const std::array<TSpan, N>& fields) {
    std::array<bool, kSaveRecordSize> used{};
    for (const TSpan& f : fields) {
        if (f.Width == 0 || f.Offset + f.Width > kSaveRecordSize) return false;
        for (std::size_t i = f.Offset; i < f.Offset + f.Width; ++i) {
            if (used[i]) return false;
            used[i] = true;
        }
    }
    return true;
}

void Place(TSaveRecord& r, std::size_t offset, const ByteWriter& out) {
    std::copy(out.Bytes().begin(), out.Bytes().end(),
              r.begin() + static_cast<std::ptrdiff_t>(offset));
}

void Put(TSaveRecord& r, ByteAt f, std::uint8_t v) {
    ByteWriter out;
    out.U8(v);
    Place(r, f.Offset, out);
}
void Put(TSaveRecord& r, WordAt f, std::uint16_t v) {
    ByteWriter out;
    out.U16(v);
    Place(r, f.Offset, out);
}
void Put(TSaveRecord& r, TextAt f, const std::string& v) {
    ByteWriter out;
    out.ShortString(v, f.Capacity);
    Place(r, f.Offset, out);
}
// A byte or a word, by the span's width.
void Put(TSaveRecord& r, TSpan f, std::uint8_t v) {
    if (f.Width == 2)
        Put(r, WordAt{f.Offset}, v);
    else
        Put(r, ByteAt{f.Offset}, v);
}

ByteReader Reader(const TSaveRecord& r, TSpan f) {
    return ByteReader(std::span<const std::uint8_t>(r).subspan(f.Offset, f.Width), "saved game");
}
std::uint8_t Get(const TSaveRecord& r, ByteAt f) {
    return Reader(r, SpanOf(f)).U8();
}
std::uint16_t Get(const TSaveRecord& r, WordAt f) {
    return Reader(r, SpanOf(f)).U16();
}
std::string Get(const TSaveRecord& r, TextAt f) {
    return Reader(r, SpanOf(f)).ShortString(f.Capacity);
}
std::uint16_t Get(const TSaveRecord& r, TSpan f) {
    return f.Width == 2 ? Get(r, WordAt{f.Offset}) : Get(r, ByteAt{f.Offset});
}
std::uint8_t LowByte(std::uint16_t v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}

// ---------------------------------------------------------------------------------------------
// The record kinds: one offset table each, and the values a record holds

namespace game_rec {
constexpr ByteAt GameMode{2}, Turn{3}, GroupCount{22}, ScenarioNo{23}, PPNegative{24},
    Difficulty{28}, ScenarioCode{29}, PlayerNation{36}, EnemyNation{37};
constexpr WordAt PPMagnitude{40}, ComputerPP{42}, MapNo{50};
constexpr ByteAt PlayerSlots{53}, ComputerSlots{54};
static_assert(LayoutFits(Layout(GameMode, Turn, GroupCount, ScenarioNo, PPNegative, Difficulty,
                                ScenarioCode, PlayerNation, EnemyNation, PPMagnitude, ComputerPP,
                                MapNo, PlayerSlots, ComputerSlots)));
}  // namespace game_rec

struct TSaveGameRec {
    std::uint8_t GameMode = 0;
    std::uint8_t Turn = 0;  // the turn counter's low 8 bits
    std::uint8_t GroupCount = 0;
    std::uint8_t ScenarioNo = 0;
    std::uint8_t PPNegative = 0;  // 1 when the player's points are below 0
    std::uint8_t Difficulty = 0;
    std::uint8_t ScenarioCode = 0;
    std::uint8_t PlayerNation = 0;
    std::uint8_t EnemyNation = 0;
    std::uint16_t PPMagnitude = 0;  // |points|, low 16 bits
    std::uint16_t ComputerPP = 0;
    std::uint16_t MapNo = 0;
    std::uint8_t PlayerSlots = 0;
    std::uint8_t ComputerSlots = 0;
};

TSaveRecord Encode(const TSaveGameRec& g) {
    namespace f = game_rec;
    TSaveRecord r;
    ClearSaveRecord(r);
    Put(r, f::GameMode, g.GameMode);
    Put(r, f::Turn, g.Turn);
    Put(r, f::GroupCount, g.GroupCount);
    Put(r, f::ScenarioNo, g.ScenarioNo);
    Put(r, f::PPNegative, g.PPNegative);
    Put(r, f::Difficulty, g.Difficulty);
    Put(r, f::ScenarioCode, g.ScenarioCode);
    Put(r, f::PlayerNation, g.PlayerNation);
    Put(r, f::EnemyNation, g.EnemyNation);
    Put(r, f::PPMagnitude, g.PPMagnitude);
    Put(r, f::ComputerPP, g.ComputerPP);
    Put(r, f::MapNo, g.MapNo);
    Put(r, f::PlayerSlots, g.PlayerSlots);
    Put(r, f::ComputerSlots, g.ComputerSlots);
    return r;
}

void Decode(const TSaveRecord& r, TSaveGameRec& g) {
    namespace f = game_rec;
    g.GameMode = Get(r, f::GameMode);
    g.Turn = Get(r, f::Turn);
    g.GroupCount = Get(r, f::GroupCount);
    g.ScenarioNo = Get(r, f::ScenarioNo);
    g.PPNegative = Get(r, f::PPNegative);
    g.Difficulty = Get(r, f::Difficulty);
    g.ScenarioCode = Get(r, f::ScenarioCode);
    g.PlayerNation = Get(r, f::PlayerNation);
    g.EnemyNation = Get(r, f::EnemyNation);
    g.PPMagnitude = Get(r, f::PPMagnitude);
    g.ComputerPP = Get(r, f::ComputerPP);
    g.MapNo = Get(r, f::MapNo);
    g.PlayerSlots = Get(r, f::PlayerSlots);
    g.ComputerSlots = Get(r, f::ComputerSlots);
}

namespace score_rec {
constexpr ByteAt EscortedCount{3};
constexpr WordAt MissionScore{40}, EnemyForceValue{42};
static_assert(LayoutFits(Layout(EscortedCount, MissionScore, EnemyForceValue)));
}  // namespace score_rec

struct TSaveScoreRec {
    std::uint8_t EscortedCount = 0;  // objective 1's
    std::uint16_t MissionScore = 0;  // GBOD
    std::uint16_t EnemyForceValue = 0;
};

TSaveRecord Encode(const TSaveScoreRec& s) {
    TSaveRecord r;
    ClearSaveRecord(r);
    Put(r, score_rec::EscortedCount, s.EscortedCount);
    Put(r, score_rec::MissionScore, s.MissionScore);
    Put(r, score_rec::EnemyForceValue, s.EnemyForceValue);
    return r;
}

void Decode(const TSaveRecord& r, TSaveScoreRec& s) {
    s.EscortedCount = Get(r, score_rec::EscortedCount);
    s.MissionScore = Get(r, score_rec::MissionScore);
    s.EnemyForceValue = Get(r, score_rec::EnemyForceValue);
}

// Chunk k holds bytes 12k .. 12k + 11 of the loss list's 204 bytes, byte i at field i.
namespace loss_rec {
constexpr int kChunks = 17;
constexpr int kBytesPerChunk = 12;
constexpr std::array<TSpan, kBytesPerChunk> Bytes =
    Layout(ByteAt{2}, ByteAt{3}, ByteAt{23}, ByteAt{29}, WordAt{40}, WordAt{42}, WordAt{50},
           ByteAt{36}, ByteAt{37}, ByteAt{53}, ByteAt{54}, ByteAt{22});
static_assert(LayoutFits(Bytes));
}  // namespace loss_rec

constexpr int kLossListBytes = 2 * (kMaxLosses + 1);
static_assert(loss_rec::kChunks * loss_rec::kBytesPerChunk == kLossListBytes);

struct TSaveLossChunkRec {
    std::array<std::uint8_t, loss_rec::kBytesPerChunk> Bytes{};
};

TSaveRecord Encode(const TSaveLossChunkRec& c) {
    TSaveRecord r;
    ClearSaveRecord(r);
    for (int i = 0; i < loss_rec::kBytesPerChunk; ++i)
        Put(r, loss_rec::Bytes[static_cast<std::size_t>(i)], c.Bytes[static_cast<std::size_t>(i)]);
    return r;
}

void Decode(const TSaveRecord& r, TSaveLossChunkRec& c) {
    // A word field carries its byte in the low half.
    for (std::size_t i = 0; i < c.Bytes.size(); ++i)
        c.Bytes[i] = LowByte(Get(r, loss_rec::Bytes[i]));
}

namespace campaign_rec {
constexpr WordAt Code{0};
constexpr ByteAt Number{2}, Step{3};
constexpr TextAt Name{6, 15};
constexpr WordAt CarriedPP{40}, Score{42};
constexpr ByteAt Finished{47};
constexpr WordAt Reserved36{50};
static_assert(LayoutFits(Layout(Code, Number, Step, Name, CarriedPP, Score, Finished, Reserved36)));
}  // namespace campaign_rec

struct TSaveCampaignRec {
    std::uint16_t Code = 0;
    std::uint8_t Number = 0;
    std::uint8_t Step = 0;
    std::string Name;  // cut to 15 characters
    std::uint16_t CarriedPP = 0;
    std::uint16_t Score = 0;
    std::uint8_t Finished = 0;
    std::uint16_t Reserved36 = 0;
};

TSaveRecord Encode(const TSaveCampaignRec& c) {
    namespace f = campaign_rec;
    TSaveRecord r;
    ClearSaveRecord(r);
    Put(r, f::Code, c.Code);
    Put(r, f::Number, c.Number);
    Put(r, f::Step, c.Step);
    Put(r, f::Name, c.Name);
    Put(r, f::CarriedPP, c.CarriedPP);
    Put(r, f::Score, c.Score);
    Put(r, f::Finished, c.Finished);
    Put(r, f::Reserved36, c.Reserved36);
    return r;
}

void Decode(const TSaveRecord& r, TSaveCampaignRec& c) {
    namespace f = campaign_rec;
    c.Code = Get(r, f::Code);
    c.Number = Get(r, f::Number);
    c.Step = Get(r, f::Step);
    c.Name = Get(r, f::Name);
    c.CarriedPP = Get(r, f::CarriedPP);
    c.Score = Get(r, f::Score);
    c.Finished = Get(r, f::Finished);
    c.Reserved36 = Get(r, f::Reserved36);
}

namespace result_rec {
constexpr ByteAt Result{2};
constexpr WordAt Score{40}, MaxScore{50};
static_assert(LayoutFits(Layout(Result, Score, MaxScore)));
}  // namespace result_rec

struct TSaveMissionResultRec {
    std::uint8_t Result = 0;
    std::uint16_t Score = 0;
    std::uint16_t MaxScore = 0;
};

TSaveRecord Encode(const TSaveMissionResultRec& m) {
    TSaveRecord r;
    ClearSaveRecord(r);
    Put(r, result_rec::Result, m.Result);
    Put(r, result_rec::Score, m.Score);
    Put(r, result_rec::MaxScore, m.MaxScore);
    return r;
}

void Decode(const TSaveRecord& r, TSaveMissionResultRec& m) {
    m.Result = Get(r, result_rec::Result);
    m.Score = Get(r, result_rec::Score);
    m.MaxScore = Get(r, result_rec::MaxScore);
}

// Stations a = 2i + 1 and b = 2i + 2 of pair record i.
namespace station_rec {
constexpr ByteAt OwnerA{38};
constexpr WordAt StartOwnerA{40};
constexpr ByteAt ClassA{2}, PlayerHeldA{47};
constexpr WordAt OwnerB{42};
constexpr ByteAt StartOwnerB{44}, ClassB{3}, PlayerHeldB{52};
static_assert(LayoutFits(Layout(OwnerA, StartOwnerA, ClassA, PlayerHeldA, OwnerB, StartOwnerB,
                                ClassB, PlayerHeldB)));
constexpr int kPairs = 13;
}  // namespace station_rec

// A station's saved values; word fields keep their whole value so a damaged one shows.
struct TSaveStation {
    std::uint16_t Owner = 0;
    std::uint16_t StartOwner = 0;
    std::uint8_t Class = 0;
    std::uint8_t PlayerHeld = 0;
};

struct TSaveStationPairRec {
    TSaveStation A;
    TSaveStation B;
};

TSaveRecord Encode(const TSaveStationPairRec& p) {
    namespace f = station_rec;
    TSaveRecord r;
    ClearSaveRecord(r);
    Put(r, f::OwnerA, LowByte(p.A.Owner));
    Put(r, f::StartOwnerA, p.A.StartOwner);
    Put(r, f::ClassA, p.A.Class);
    Put(r, f::PlayerHeldA, p.A.PlayerHeld);
    Put(r, f::OwnerB, p.B.Owner);
    Put(r, f::StartOwnerB, LowByte(p.B.StartOwner));
    Put(r, f::ClassB, p.B.Class);
    Put(r, f::PlayerHeldB, p.B.PlayerHeld);
    return r;
}

void Decode(const TSaveRecord& r, TSaveStationPairRec& p) {
    namespace f = station_rec;
    p.A.Owner = Get(r, f::OwnerA);
    p.A.StartOwner = Get(r, f::StartOwnerA);
    p.A.Class = Get(r, f::ClassA);
    p.A.PlayerHeld = Get(r, f::PlayerHeldA);
    p.B.Owner = Get(r, f::OwnerB);
    p.B.StartOwner = Get(r, f::StartOwnerB);
    p.B.Class = Get(r, f::ClassB);
    p.B.PlayerHeld = Get(r, f::PlayerHeldB);
}

namespace last_seen_rec {
constexpr ByteAt X{2}, Y{3};
constexpr WordAt SavedObject{40}, CellWord{42};
static_assert(LayoutFits(Layout(X, Y, SavedObject, CellWord)));
constexpr int kEntries = kMaxLastSeen + 1;  // entry 0 holds the count in its X
}  // namespace last_seen_rec

struct TSaveLastSeenRec {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint16_t SavedObject = 0;
    std::uint16_t CellWord = 0;  // the map word of the field (under a unit, the unit's), or 0
};

TSaveRecord Encode(const TSaveLastSeenRec& e) {
    TSaveRecord r;
    ClearSaveRecord(r);
    Put(r, last_seen_rec::X, e.X);
    Put(r, last_seen_rec::Y, e.Y);
    Put(r, last_seen_rec::SavedObject, e.SavedObject);
    Put(r, last_seen_rec::CellWord, e.CellWord);
    return r;
}

void Decode(const TSaveRecord& r, TSaveLastSeenRec& e) {
    e.X = Get(r, last_seen_rec::X);
    e.Y = Get(r, last_seen_rec::Y);
    e.SavedObject = Get(r, last_seen_rec::SavedObject);
    e.CellWord = Get(r, last_seen_rec::CellWord);
}

// One record per technology class 1..12: the player's kinds 1..5, then the computer's.
namespace tech_rec {
constexpr std::array<TSpan, 5> Player =
    Layout(ByteAt{2}, ByteAt{3}, ByteAt{23}, ByteAt{28}, ByteAt{29});
constexpr std::array<TSpan, 5> Computer =
    Layout(WordAt{40}, ByteAt{24}, WordAt{42}, WordAt{50}, ByteAt{36});
static_assert(LayoutFits(Layout(Player[0], Player[1], Player[2], Player[3], Player[4], Computer[0],
                                Computer[1], Computer[2], Computer[3], Computer[4])));
constexpr int kClasses = kLastTechClass;
// Class 0 (transporters) has no record of its own: the class 1 record keeps its kinds 1..5 in
// bytes 4..8 (the player's) and 9..13 (the computer's). No other field covers them and the
// cleared record leaves them 0, so a save written without them loads with class 0 at 0.
constexpr std::array<TSpan, 5> PlayerClass0 =
    Layout(ByteAt{4}, ByteAt{5}, ByteAt{6}, ByteAt{7}, ByteAt{8});
constexpr std::array<TSpan, 5> ComputerClass0 =
    Layout(ByteAt{9}, ByteAt{10}, ByteAt{11}, ByteAt{12}, ByteAt{13});
static_assert(LayoutFits(Layout(Player[0], Player[1], Player[2], Player[3], Player[4], Computer[0],
                                Computer[1], Computer[2], Computer[3], Computer[4], PlayerClass0[0],
                                PlayerClass0[1], PlayerClass0[2], PlayerClass0[3], PlayerClass0[4],
                                ComputerClass0[0], ComputerClass0[1], ComputerClass0[2],
                                ComputerClass0[3], ComputerClass0[4])));
constexpr int kClass0Record = 1;  // the class whose record carries class 0
}  // namespace tech_rec

struct TSaveTechRec {
    CheckedArray<std::uint8_t, 1, 5> Player;
    CheckedArray<std::uint8_t, 1, 5> Computer;
    // Class 0's, in the class 1 record only; 0 in the others.
    CheckedArray<std::uint8_t, 1, 5> PlayerClass0;
    CheckedArray<std::uint8_t, 1, 5> ComputerClass0;
};

TSaveRecord Encode(const TSaveTechRec& t) {
    TSaveRecord r;
    ClearSaveRecord(r);
    for (int k = 1; k <= 5; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        Put(r, tech_rec::Player[i], t.Player[k]);
        Put(r, tech_rec::Computer[i], t.Computer[k]);
        Put(r, tech_rec::PlayerClass0[i], t.PlayerClass0[k]);
        Put(r, tech_rec::ComputerClass0[i], t.ComputerClass0[k]);
    }
    return r;
}

void Decode(const TSaveRecord& r, TSaveTechRec& t) {
    for (int k = 1; k <= 5; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        t.Player[k] = LowByte(Get(r, tech_rec::Player[i]));
        t.Computer[k] = LowByte(Get(r, tech_rec::Computer[i]));
        t.PlayerClass0[k] = LowByte(Get(r, tech_rec::PlayerClass0[i]));
        t.ComputerClass0[k] = LowByte(Get(r, tech_rec::ComputerClass0[i]));
    }
}

// A unit record: every field of the unit. Bytes 26..27, 39, 44..45, 49..51, 56 and 61 are
// spare and stay 0.
namespace unit_rec {
constexpr WordAt UnitId{0};
constexpr ByteAt X{2}, Y{3}, Heading{4}, CornerOverlay{5};
constexpr TextAt IME{6, kUnitNameCapacity};
constexpr ByteAt STANJE{22}, X2{23}, Y2{24}, VID{25}, X3{28}, Y3{29}, ZONA{30}, SEKTOR{31},
    SINA{32}, GRUPA{33}, SPEED{34}, Radar{35}, oklop{36}, PALJBA{37}, TIP{38};
constexpr WordAt POZADINA{40}, BMP{42};
constexpr ByteAt Selected{46}, Moved{47}, LegCount{48}, Alive{52}, AttackKinds{53},
    ArtilleryHit{54}, SpeedBonus{55}, EKSoklop{57}, FireBonus{58}, EnergyBonus{59}, ENERGY{60};
static_assert(LayoutFits(Layout(UnitId, X, Y, Heading, CornerOverlay, IME, STANJE, X2, Y2, VID, X3,
                                Y3, ZONA, SEKTOR, SINA, GRUPA, SPEED, Radar, oklop, PALJBA, TIP,
                                POZADINA, BMP, Selected, Moved, LegCount, Alive, AttackKinds,
                                ArtilleryHit, SpeedBonus, EKSoklop, FireBonus, EnergyBonus,
                                ENERGY)));
}  // namespace unit_rec

struct TSaveUnitRec {
    std::uint16_t UnitId = 0;
    TUnitRec Unit;  // POZADINA unmarked
};

TSaveRecord Encode(const TSaveUnitRec& s) {
    namespace f = unit_rec;
    const TUnitRec& u = s.Unit;
    TSaveRecord r;
    ClearSaveRecord(r);
    Put(r, f::UnitId, s.UnitId);
    Put(r, f::X, u.X);
    Put(r, f::Y, u.Y);
    Put(r, f::Heading, u.Heading);
    Put(r, f::CornerOverlay, u.CornerOverlay);
    Put(r, f::IME, u.IME);
    Put(r, f::STANJE, u.STANJE);
    Put(r, f::X2, u.X2);
    Put(r, f::Y2, u.Y2);
    Put(r, f::VID, u.VID);
    Put(r, f::X3, u.X3);
    Put(r, f::Y3, u.Y3);
    Put(r, f::ZONA, u.ZONA);
    Put(r, f::SEKTOR, u.SEKTOR);
    Put(r, f::SINA, u.SINA);
    Put(r, f::GRUPA, u.GRUPA);
    Put(r, f::SPEED, u.SPEED);
    Put(r, f::Radar, u.Radar);
    Put(r, f::oklop, u.oklop);
    Put(r, f::PALJBA, u.PALJBA);
    Put(r, f::TIP, u.TIP);
    Put(r, f::POZADINA, u.POZADINA);
    Put(r, f::BMP, u.BMP);
    Put(r, f::Selected, u.Selected);
    Put(r, f::Moved, u.Moved);
    Put(r, f::LegCount, u.LegCount);
    Put(r, f::Alive, u.Alive);
    Put(r, f::AttackKinds, u.AttackKinds);
    Put(r, f::ArtilleryHit, u.ArtilleryHit);
    Put(r, f::SpeedBonus, u.SpeedBonus);
    Put(r, f::EKSoklop, u.EKSoklop);
    Put(r, f::FireBonus, u.FireBonus);
    Put(r, f::EnergyBonus, u.EnergyBonus);
    Put(r, f::ENERGY, u.ENERGY);
    return r;
}

void Decode(const TSaveRecord& r, TSaveUnitRec& s) {
    namespace f = unit_rec;
    TUnitRec& u = s.Unit;
    s.UnitId = Get(r, f::UnitId);
    u.X = Get(r, f::X);
    u.Y = Get(r, f::Y);
    u.Heading = Get(r, f::Heading);
    u.CornerOverlay = Get(r, f::CornerOverlay);
    u.IME = Get(r, f::IME);
    u.STANJE = Get(r, f::STANJE);
    u.X2 = Get(r, f::X2);
    u.Y2 = Get(r, f::Y2);
    u.VID = Get(r, f::VID);
    u.X3 = Get(r, f::X3);
    u.Y3 = Get(r, f::Y3);
    u.ZONA = Get(r, f::ZONA);
    u.SEKTOR = Get(r, f::SEKTOR);
    u.SINA = Get(r, f::SINA);
    u.GRUPA = Get(r, f::GRUPA);
    u.SPEED = Get(r, f::SPEED);
    u.Radar = Get(r, f::Radar);
    u.oklop = Get(r, f::oklop);
    u.PALJBA = Get(r, f::PALJBA);
    u.TIP = Get(r, f::TIP);
    u.POZADINA = Get(r, f::POZADINA);
    u.BMP = Get(r, f::BMP);
    u.Selected = Get(r, f::Selected);
    u.Moved = Get(r, f::Moved);
    u.LegCount = Get(r, f::LegCount);
    u.Alive = Get(r, f::Alive);
    u.AttackKinds = Get(r, f::AttackKinds);
    u.ArtilleryHit = Get(r, f::ArtilleryHit);
    u.SpeedBonus = Get(r, f::SpeedBonus);
    u.EKSoklop = Get(r, f::EKSoklop);
    u.FireBonus = Get(r, f::FireBonus);
    u.EnergyBonus = Get(r, f::EnergyBonus);
    u.ENERGY = Get(r, f::ENERGY);
}

// The second cell of a two-cell unit.
namespace half_rec {
constexpr WordAt UnitId{0};
constexpr ByteAt X{2}, Y{3}, Heading{4}, VID{25}, TIP{38};
constexpr WordAt POZADINA{40}, BMP{42};
static_assert(LayoutFits(Layout(UnitId, X, Y, Heading, VID, TIP, POZADINA, BMP)));
}  // namespace half_rec

struct TSaveHalfRec {
    std::uint16_t UnitId = 0;  // the first cell's id + 100
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint8_t Heading = 0;
    std::uint8_t VID = 0;
    std::uint8_t TIP = 0;
    std::uint16_t POZADINA = 0;  // unmarked
    std::uint16_t BMP = 0;
};

TSaveRecord Encode(const TSaveHalfRec& h) {
    namespace f = half_rec;
    TSaveRecord r;
    ClearSaveRecord(r);
    Put(r, f::UnitId, h.UnitId);
    Put(r, f::X, h.X);
    Put(r, f::Y, h.Y);
    Put(r, f::Heading, h.Heading);
    Put(r, f::VID, h.VID);
    Put(r, f::TIP, h.TIP);
    Put(r, f::POZADINA, h.POZADINA);
    Put(r, f::BMP, h.BMP);
    return r;
}

void Decode(const TSaveRecord& r, TSaveHalfRec& h) {
    namespace f = half_rec;
    h.UnitId = Get(r, f::UnitId);
    h.X = Get(r, f::X);
    h.Y = Get(r, f::Y);
    h.Heading = Get(r, f::Heading);
    h.VID = Get(r, f::VID);
    h.TIP = Get(r, f::TIP);
    h.POZADINA = Get(r, f::POZADINA);
    h.BMP = Get(r, f::BMP);
}

// ---------------------------------------------------------------------------------------------
// The whole file, as read and before anything of the game changes

struct TSavedUnit {
    TSaveUnitRec First;
    std::optional<TSaveHalfRec> Half;  // for the two-cell types
};

struct TSavedGame {
    TSaveGameRec Game;
    TSaveScoreRec Score;
    std::array<std::uint8_t, kLossListBytes> LossBytes{};
    TSaveCampaignRec Campaign;
    CheckedArray<TSaveMissionResultRec, 1, kCampaignMissions> Results;
    CheckedArray<TSaveStation, 1, 2 * station_rec::kPairs> Stations;  // 26 is never a station
    CheckedArray<TSaveLastSeenRec, 0, kMaxLastSeen> LastSeen;
    CheckedArray<TSaveTechRec, 1, tech_rec::kClasses> Tech;
    std::vector<TSavedUnit> Units;
};

// Record numbers of the kinds, from 1.
constexpr int kGameRecord = 1;
constexpr int kScoreRecord = 2;
constexpr int kFirstLossRecord = 3;
constexpr int kCampaignRecord = 20;
constexpr int kFirstResultRecord = 21;
constexpr int kFirstStationRecord = 37;
constexpr int kFirstLastSeenRecord = 50;
constexpr int kFirstTechRecord = 80;
constexpr int kFirstUnitRecord = 92;
static_assert(kFirstLossRecord + loss_rec::kChunks == kCampaignRecord);
static_assert(kFirstResultRecord + kCampaignMissions == kFirstStationRecord);
static_assert(kFirstStationRecord + station_rec::kPairs == kFirstLastSeenRecord);
static_assert(kFirstLastSeenRecord + last_seen_rec::kEntries == kFirstTechRecord);
static_assert(kFirstTechRecord + tech_rec::kClasses == kFirstUnitRecord);
static_assert(kFirstUnitRecord - 1 == kSaveFixedRecords);

// ---------------------------------------------------------------------------------------------
// Writing

std::uint16_t SecondCellOf(std::uint16_t id) {
    return static_cast<std::uint16_t>(id + kSecondCellOffset);
}

bool IsUnitWord(std::uint32_t w) {
    return w >= kFirstUnitId && w <= kLastUnitId;
}

// The terrain word of a field: down through every unit standing on it.
std::uint16_t TerrainWordAt(int x, int y) {
    std::uint16_t w = GM(x, y);
    for (int depth = 0; IsUnitWord(w) && depth <= kLastUnitId - kFirstUnitId; ++depth)
        w = OBJ[w].POZADINA;
    return w < kFirstUnitWord ? w : 0;
}

std::uint16_t SavedUnderWord(std::uint16_t id) {
    const std::uint16_t unmarked = GetUnmarkedUnderWord(id);
    return unmarked != kNotOnMarker ? unmarked : OBJ[id].POZADINA;
}

void Append(ByteWriter& out, const TSaveRecord& r) {
    for (std::uint8_t b : r) out.U8(b);
}

std::vector<std::uint8_t> EncodeRunningGame() {
    ByteWriter out;

    TSaveGameRec g;
    g.GameMode = GGameMode;
    g.Turn = LowByte(GVREME);
    g.GroupCount = GGroupCount;
    g.ScenarioNo = GScenarioNo;
    g.PPNegative = GPlayerPP < 0 ? 1 : 0;
    g.Difficulty = GDifficulty;
    g.ScenarioCode = GScenarioCode;
    g.PlayerNation = GPlayerNation;
    g.EnemyNation = GEnemyNation;
    g.PPMagnitude = static_cast<std::uint16_t>(std::llabs(static_cast<long long>(GPlayerPP)));
    g.ComputerPP = GComputerPP;
    g.MapNo = GMapNo;
    g.PlayerSlots = GNOBROD;
    g.ComputerSlots = GComputerUnitCount;
    Append(out, Encode(g));

    TSaveScoreRec s;
    s.EscortedCount = GObjectives[1].EscortedCount;
    s.MissionScore = GBOD;
    s.EnemyForceValue = GEnemyForceValue;
    Append(out, Encode(s));

    // The loss list as the game holds it: entry 0 the count, then type and side pairs.
    std::array<std::uint8_t, kLossListBytes> losses{};
    losses[0] = GLossList.Count;
    for (int i = 1; i <= kMaxLosses; ++i) {
        losses[static_cast<std::size_t>(2 * i)] = GLossList.Entries[i].UnitType;
        losses[static_cast<std::size_t>(2 * i + 1)] = GLossList.Entries[i].Side;
    }
    for (int k = 0; k < loss_rec::kChunks; ++k) {
        TSaveLossChunkRec chunk;
        std::copy_n(losses.begin() + k * loss_rec::kBytesPerChunk, loss_rec::kBytesPerChunk,
                    chunk.Bytes.begin());
        Append(out, Encode(chunk));
    }

    TSaveCampaignRec c;
    c.Code = GCampaign.Code;
    c.Number = GCampaign.Number;
    c.Step = GCampaign.Step;
    c.Name = GCampaign.Name;
    c.CarriedPP = GCampaign.CarriedPP;
    c.Score = GCampaign.Score;
    c.Finished = GCampaign.Finished;
    c.Reserved36 = GCampaign.Reserved36;
    Append(out, Encode(c));
    for (const TCampaignMissionRec& m : GCampaign.Missions)
        Append(out, Encode(TSaveMissionResultRec{m.Result, m.Score, m.MaxScore}));

    auto station = [](int n) {
        TSaveStation saved;
        if (n > GStations.Count || n > kMaxStations) return saved;
        const TStationRec& st = GStations.Station[n];
        if (st.X == 0) return saved;  // no such station
        saved.Owner = st.Owner;
        saved.StartOwner = st.StartOwner;
        saved.Class = st.Class;
        saved.PlayerHeld = st.PlayerHeld;
        return saved;
    };
    for (int i = 0; i < station_rec::kPairs; ++i)
        Append(out, Encode(TSaveStationPairRec{station(2 * i + 1), station(2 * i + 2)}));

    for (int e = 0; e < last_seen_rec::kEntries; ++e) {
        TSaveLastSeenRec saved;
        if (e == 0) {
            saved.X = GLastSeenList.Count;
        } else {
            const TLastSeenRec& m = GLastSeenList.Entries[e];
            saved.X = m.X;
            saved.Y = m.Y;
            saved.SavedObject = m.SavedObject;
            if (MapLayerArray<std::uint16_t>::InRange(m.X, m.Y))
                saved.CellWord = TerrainWordAt(m.X, m.Y);
        }
        Append(out, Encode(saved));
    }

    for (int techClass = 1; techClass <= tech_rec::kClasses; ++techClass) {
        TSaveTechRec t;
        for (int k = 1; k <= 5; ++k) {
            t.Player[k] = GTechBonus[1][techClass][k];
            t.Computer[k] = GTechBonus[2][techClass][k];
            if (techClass != tech_rec::kClass0Record) continue;
            t.PlayerClass0[k] = GTechBonus[1][0][k];
            t.ComputerClass0[k] = GTechBonus[2][0][k];
        }
        Append(out, Encode(t));
    }

    auto unit = [&out](std::uint16_t id) {
        TSaveUnitRec saved{id, OBJ[id]};
        saved.Unit.POZADINA = SavedUnderWord(id);
        Append(out, Encode(saved));
        if (!IsTwoCellType(saved.Unit.TIP)) return;
        const std::uint16_t second = SecondCellOf(id);
        const TUnitRec& h = OBJ[second];
        Append(out, Encode(TSaveHalfRec{second, h.X, h.Y, h.Heading, h.VID, h.TIP,
                                        SavedUnderWord(second), h.BMP}));
    };
    for (int slot = 1; slot <= GNOBROD && slot <= kMaxComputerSlot; ++slot)
        unit(static_cast<std::uint16_t>(PlayerIdBase + slot));
    for (int slot = 1; slot <= GComputerUnitCount && slot <= kMaxComputerSlot; ++slot)
        unit(static_cast<std::uint16_t>(ComputerIdBase + slot));
    return out.Bytes();
}

// ---------------------------------------------------------------------------------------------
// Reading and checking

// What is wrong with a save; ReadSavedGame turns it into the input/output error.
struct SaveFault {
    std::string What;
};

[[noreturn]] void Fault(const std::string& what) {
    throw SaveFault{what};
}

std::string Num(long v) {
    return std::to_string(v);
}

std::string Field(int x, int y) {
    return "(" + Num(x) + ", " + Num(y) + ")";
}

bool IsDefinedType(int t) {
    return t >= 1 && t <= kLastTypeCode && !GUnitTypes[t].Name.empty();
}

bool OnLayers(int x, int y) {
    return MapLayerArray<std::uint16_t>::InRange(x, y);
}

// Both 0 (off the map) or both 1..100.
bool IsPlace(int x, int y) {
    return (x == 0 && y == 0) || OnLayers(x, y);
}

TSaveRecord RecordAt(std::span<const std::uint8_t> bytes, int n) {
    TSaveRecord r;
    const auto start = bytes.begin() + static_cast<std::ptrdiff_t>((n - 1) * kSaveRecordSize);
    std::copy(start, start + static_cast<std::ptrdiff_t>(kSaveRecordSize), r.begin());
    return r;
}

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
        scenario = ReadScenarioFileRecord(g.ScenarioNo);
    } catch (const IoError&) {
        Fault("scenario record " + Num(g.ScenarioNo) + " is not in the scenario database");
    }
    if (scenario.Code != g.ScenarioCode)
        Fault("scenario record " + Num(g.ScenarioNo) + " has the code " + Num(scenario.Code) +
              ", not " + Num(g.ScenarioCode));
    if (g.MapNo != 0 && !GameFileExists(MapFilePath(g.MapNo)))
        Fault("there is no map " + Num(g.MapNo));
}

void CheckLists(const TSavedGame& s) {
    const int losses = s.LossBytes[0];
    if (losses > kMaxLosses) Fault("the loss list holds " + Num(losses) + " entries");
    for (int i = 1; i <= losses; ++i) {
        const int type = s.LossBytes[static_cast<std::size_t>(2 * i)];
        const int side = s.LossBytes[static_cast<std::size_t>(2 * i + 1)];
        if (!IsDefinedType(type) || (side != 1 && side != 2))
            Fault("loss " + Num(i) + " is a unit of type " + Num(type) + " of side " + Num(side));
    }
    const int markers = s.LastSeen[0].X;
    if (markers > kMaxLastSeen) Fault("the last-seen list holds " + Num(markers) + " markers");
    // The listed markers, and every entry that loading writes into the map.
    for (int e = 1; e <= kMaxLastSeen; ++e) {
        const TSaveLastSeenRec& m = s.LastSeen[e];
        if (e > markers && m.X * m.Y == 0) continue;
        if (!OnLayers(m.X, m.Y)) Fault("marker " + Num(e) + " lies at " + Field(m.X, m.Y));
        if (m.CellWord >= kFirstUnitWord)
            Fault("marker " + Num(e) + " keeps the word " + Num(m.CellWord));
    }
}

void CheckStations(const TSavedGame& s) {
    for (int n = 1; n <= 2 * station_rec::kPairs; ++n) {
        const TSaveStation& st = s.Stations[n];
        if (n > kMaxStations) {
            if (st.Owner != 0 || st.StartOwner != 0 || st.Class != 0 || st.PlayerHeld != 0)
                Fault("station " + Num(n) + " is saved, and a map holds 25 at most");
            continue;
        }
        if (st.Owner > 2 || st.StartOwner > 2)
            Fault("station " + Num(n) + " is held by side " +
                  Num(std::max(st.Owner, st.StartOwner)));
        if (st.Owner != 0 && st.Class != scMajor && st.Class != scOrdinary)
            Fault("station " + Num(n) + " is of class " + Num(st.Class));
    }
}

void CheckUnit(const TUnitRec& u, std::uint16_t id) {
    const std::string name = "unit " + Num(id);
    if (!IsPlace(u.X, u.Y)) Fault(name + " stands at " + Field(u.X, u.Y));
    const bool empty = u.Alive == 0 && u.X == 0;
    if (!IsDefinedType(u.TIP) && !(u.TIP == 0 && empty)) Fault(name + " is of type " + Num(u.TIP));
    if (u.Heading > hdNorthEast) Fault(name + " faces " + Num(u.Heading));
    if (u.Radar > 5) Fault(name + " has the radar " + Num(u.Radar));
    if (u.VID > 1 || u.Selected > 1 || u.Moved > 1 || u.Alive > 1)
        Fault(name + " has a flag that is neither 0 nor 1");
    if (u.ZONA > kMaxZones) Fault(name + " is in zone " + Num(u.ZONA));
    if (u.SEKTOR > kMaxSectors) Fault(name + " is in sector " + Num(u.SEKTOR));
    if (u.SINA > 3) Fault(name + " is on track " + Num(u.SINA));
    if (u.GRUPA > kMaxGroups) Fault(name + " is in group " + Num(u.GRUPA));
}

void CheckHalf(const TSaveHalfRec& h) {
    const std::string name = "unit " + Num(h.UnitId);
    if (!IsPlace(h.X, h.Y)) Fault(name + " stands at " + Field(h.X, h.Y));
    if (h.Heading > hdNorthEast) Fault(name + " faces " + Num(h.Heading));
    if (h.VID > 1) Fault(name + " has a flag that is neither 0 nor 1");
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
        if (u.Alive != 1) continue;
        if (u.X != 0) placed.push_back({s.First.UnitId, u.X, u.Y, u.POZADINA});
        if (s.Half && s.Half->X != 0)
            placed.push_back({s.Half->UnitId, s.Half->X, s.Half->Y, s.Half->POZADINA});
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
            return q.Id == p.Under && q.Id != p.Id && q.X == p.X && q.Y == p.Y;
        });
        if (!below)
            Fault("unit " + Num(p.Id) + " keeps the word " + Num(p.Under) + ", no unit under it");
    }
}

std::vector<TSavedUnit> ParseUnits(std::span<const std::uint8_t> bytes, int records,
                                   const TSaveGameRec& g) {
    std::vector<std::uint16_t> expected;
    for (int slot = 1; slot <= g.PlayerSlots; ++slot)
        expected.push_back(static_cast<std::uint16_t>(PlayerIdBase + slot));
    for (int slot = 1; slot <= g.ComputerSlots; ++slot)
        expected.push_back(static_cast<std::uint16_t>(ComputerIdBase + slot));

    std::vector<TSavedUnit> units;
    int next = kFirstUnitRecord;
    auto take = [&](std::uint16_t id) {
        if (next > records) Fault("the unit records end before unit " + Num(id));
        return RecordAt(bytes, next++);
    };
    for (std::uint16_t id : expected) {
        TSavedUnit s;
        Decode(take(id), s.First);
        if (s.First.UnitId != id)
            Fault("record " + Num(next - 1) + " holds unit " + Num(s.First.UnitId) +
                  " where unit " + Num(id) + " belongs");
        CheckUnit(s.First.Unit, id);
        if (IsTwoCellType(s.First.Unit.TIP)) {
            const std::uint16_t second = SecondCellOf(id);
            TSaveHalfRec h;
            Decode(take(second), h);
            if (h.UnitId != second || h.TIP != s.First.Unit.TIP)
                Fault("record " + Num(next - 1) + " is no second field of unit " + Num(id));
            CheckHalf(h);
            s.Half = h;
        }
        units.push_back(std::move(s));
    }
    if (next <= records) Fault("record " + Num(next) + " follows the last unit");
    CheckUnderWords(units);
    return units;
}

TSavedGame ParseSavedGame(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % kSaveRecordSize != 0)
        Fault("its " + Num(static_cast<long>(bytes.size())) + " bytes are no whole records");
    const int records = static_cast<int>(bytes.size() / kSaveRecordSize);
    if (records < kSaveFixedRecords)
        Fault("it holds " + Num(records) + " records, fewer than the " + Num(kSaveFixedRecords) +
              " every save begins with");

    TSavedGame s;
    Decode(RecordAt(bytes, kGameRecord), s.Game);
    CheckGameRecord(s.Game);
    Decode(RecordAt(bytes, kScoreRecord), s.Score);
    for (int k = 0; k < loss_rec::kChunks; ++k) {
        TSaveLossChunkRec chunk;
        Decode(RecordAt(bytes, kFirstLossRecord + k), chunk);
        std::copy(chunk.Bytes.begin(), chunk.Bytes.end(),
                  s.LossBytes.begin() + k * loss_rec::kBytesPerChunk);
    }
    Decode(RecordAt(bytes, kCampaignRecord), s.Campaign);
    for (int m = 1; m <= kCampaignMissions; ++m)
        Decode(RecordAt(bytes, kFirstResultRecord + m - 1), s.Results[m]);
    for (int i = 0; i < station_rec::kPairs; ++i) {
        TSaveStationPairRec pair;
        Decode(RecordAt(bytes, kFirstStationRecord + i), pair);
        s.Stations[2 * i + 1] = pair.A;
        s.Stations[2 * i + 2] = pair.B;
    }
    for (int e = 0; e < last_seen_rec::kEntries; ++e)
        Decode(RecordAt(bytes, kFirstLastSeenRecord + e), s.LastSeen[e]);
    for (int c = 1; c <= tech_rec::kClasses; ++c)
        Decode(RecordAt(bytes, kFirstTechRecord + c - 1), s.Tech[c]);
    CheckLists(s);
    CheckStations(s);
    s.Units = ParseUnits(bytes, records, s.Game);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Replacing the running game

std::uint16_t StationWord(std::uint8_t stationClass, std::uint16_t owner) {
    const bool major = stationClass == scMajor;
    const bool player = owner == 1;
    return MapWordOf(major ? (player ? moPlayerMajorStation : moComputerMajorStation)
                           : (player ? moPlayerStation : moComputerStation));
}

// Everything a load replaces, copied so a failed load can put it back.
class GameSnapshot {
  public:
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
        Keep(GShowUnitReachHook);
    }

    void Restore() const {
        for (const auto& restore : restores_) restore();
    }

  private:
    template <typename T>
    void Keep(T& live) {
        restores_.emplace_back([&live, saved = live] { live = saved; });
    }
    std::vector<std::function<void()>> restores_;
};

void ApplySavedGame(const TSavedGame& s) {
    // Nothing of the game before stays.
    ResetGameState();

    const TSaveGameRec& g = s.Game;
    GGameMode = g.GameMode;
    GVREME = g.Turn;
    GScenarioNo = g.ScenarioNo;
    GDifficulty = g.Difficulty;
    GScenarioCode = g.ScenarioCode;
    GPlayerPP = g.PPNegative != 0 ? -static_cast<std::int32_t>(g.PPMagnitude) : g.PPMagnitude;
    GComputerPP = g.ComputerPP;
    GMapNo = g.MapNo;
    GPlayerNation = g.PlayerNation;
    GEnemyNation = g.EnemyNation;
    GNOBROD = g.PlayerSlots;
    GComputerUnitCount = g.ComputerSlots;
    GGroupCount = g.GroupCount;

    LoadScenarioRecord(GScenarioNo);
    InitMapSectorGrid();
    if (!LoadMapFile(GMapNo)) Fault("map " + Num(GMapNo) + " cannot be read");

    GEnemyForceValue = s.Score.EnemyForceValue;
    GBOD = s.Score.MissionScore;
    GObjectives[1].EscortedCount = s.Score.EscortedCount;

    GLossList.Count = s.LossBytes[0];
    for (int i = 1; i <= kMaxLosses; ++i) {
        GLossList.Entries[i].UnitType = s.LossBytes[static_cast<std::size_t>(2 * i)];
        GLossList.Entries[i].Side = s.LossBytes[static_cast<std::size_t>(2 * i + 1)];
    }

    GCampaign.Number = s.Campaign.Number;
    GCampaign.Code = s.Campaign.Code;
    GCampaign.Name = s.Campaign.Name;
    GCampaign.CarriedPP = s.Campaign.CarriedPP;
    GCampaign.Score = s.Campaign.Score;
    GCampaign.Step = s.Campaign.Step;
    GCampaign.Reserved36 = s.Campaign.Reserved36;
    GCampaign.Finished = s.Campaign.Finished;
    for (int m = 1; m <= kCampaignMissions; ++m)
        GCampaign.Missions[m] = {s.Results[m].Result, s.Results[m].Score, s.Results[m].MaxScore};

    for (int n = 1; n <= kMaxStations; ++n) {
        const TSaveStation& saved = s.Stations[n];
        if (saved.Owner == 0) continue;
        if (n > GStations.Count)
            Fault("station " + Num(n) + " is saved, and map " + Num(GMapNo) + " has " +
                  Num(GStations.Count));
        TStationRec& st = GStations.Station[n];
        st.Owner = LowByte(saved.Owner);
        st.StartOwner = LowByte(saved.StartOwner);
        st.Class = saved.Class;
        st.PlayerHeld = saved.PlayerHeld;
        GM(st.X, st.Y) = StationWord(st.Class, st.Owner);
    }

    GLastSeenList.Count = s.LastSeen[0].X;
    for (int e = 1; e <= kMaxLastSeen; ++e) {
        const TSaveLastSeenRec& saved = s.LastSeen[e];
        GLastSeenList.Entries[e] = {saved.X, saved.Y, saved.SavedObject};
        if (saved.X * saved.Y == 0) continue;
        if (saved.X > GMapWidth || saved.Y > GMapHeight)
            Fault("marker " + Num(e) + " lies beyond map " + Num(GMapNo) + " at " +
                  Field(saved.X, saved.Y));
        GM(saved.X, saved.Y) = saved.CellWord;
    }

    for (int k = 1; k <= 5; ++k) {
        GTechBonus[1][0][k] = s.Tech[tech_rec::kClass0Record].PlayerClass0[k];
        GTechBonus[2][0][k] = s.Tech[tech_rec::kClass0Record].ComputerClass0[k];
    }
    for (int c = 1; c <= tech_rec::kClasses; ++c) {
        for (int k = 1; k <= 5; ++k) {
            GTechBonus[1][c][k] = s.Tech[c].Player[k];
            GTechBonus[2][c][k] = s.Tech[c].Computer[k];
        }
    }

    for (const TSavedUnit& saved : s.Units) {
        const std::uint16_t id = saved.First.UnitId;
        TUnitRec& u = OBJ[id];
        u = saved.First.Unit;
        if (u.Alive == 1 && u.X != 0) GM(u.X, u.Y) = id;
        if (!saved.Half) continue;
        const TSaveHalfRec& h = *saved.Half;
        TUnitRec& second = OBJ[h.UnitId];
        second = TUnitRec{};
        if (u.Alive == 1) {
            second.X = h.X;
            second.Y = h.Y;
            if (second.X != 0) GM(second.X, second.Y) = h.UnitId;
        }
        second.Heading = h.Heading;
        second.VID = h.VID;
        second.TIP = h.TIP;
        second.POZADINA = h.POZADINA;
        second.BMP = h.BMP;
    }
    // A unit over another keeps the lower one's id as its word; the upper one is the field's,
    // whichever of them came first in the file.
    const std::vector<TPlaced> placed = PlacedCells(s.Units);
    for (const TPlaced& p : placed) {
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
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void RaiseSaveFault(const std::string& path, const std::string& what) {
    RaiseIoError("Saved game \"" + FileNameOf(path) + "\" cannot be loaded: " + what);
}

const char* const kCampaignPrefixes[] = {"Cm_US_", "Cm_GER_", "Cm_UK_", "Cm_JA_"};
constexpr std::size_t kSaveNameLimit = 33;  // prefix and scenario name

}  // namespace

// ---------------------------------------------------------------------------------------------

std::uint16_t GetUnmarkedUnderWord(std::uint16_t id) {
    const TUnitRec& u = OBJ[id];
    std::uint16_t result = kNotOnMarker;
    // An upper unit's word is the unit below it: any marker lies under that one.
    if (u.X == 0 || u.POZADINA >= kFirstUnitWord) return result;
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
    if (GGameMode == gmCampaign && GPlayerNation >= 1 && GPlayerNation <= 4)
        prefix = kCampaignPrefixes[GPlayerNation - 1];
    std::string name = prefix + GScenario.Name;
    if (name.size() > kSaveNameLimit) name.resize(kSaveNameLimit);
    return name + " T" + std::to_string(GVREME);
}

std::string SaveFileNameFor(const std::string& typed) {
    std::string name;
    for (char c : typed) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        if (c == '/' || c == '\\') c = '-';  // the typed text never names another folder
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        name += c;
    }
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    if (name.find_first_not_of('.') == std::string::npos) return {};
    if (!name.ends_with(".sav")) name += ".sav";
    return name;
}

std::string SaveFolderPath() {
    const fs::path folder = ResolveGamePath(GBaseDir + "\\SAVE");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directory(folder, ec);
        if (ec) RaiseIoError("Cannot create folder: " + folder.string());
    }
    return folder.string();
}

void WriteSavedGame(const std::string& path) {
    WriteFileAtomically(path, EncodeRunningGame());
}

void ReadSavedGame(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    TSavedGame saved;
    try {
        saved = ParseSavedGame(bytes);
    } catch (const SaveFault& fault) {
        RaiseSaveFault(path, fault.What);
    }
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
        snapshot->Restore();
        throw;
    }
}

void SaveGame() {
    if (!GSaveDialogHook) return;
    const std::string folder = SaveFolderPath();
    const std::optional<std::string> typed = GSaveDialogHook(folder, DefaultSaveName());
    if (!typed) return;
    const std::string file = SaveFileNameFor(*typed);
    if (file.empty()) return;  // names no file; the dialog does not let it through
    WriteSavedGame((fs::path(folder) / file).string());
}

bool LoadGame() {
    if (!GLoadDialogHook) return false;
    const std::string folder = SaveFolderPath();
    const std::optional<std::string> chosen = GLoadDialogHook(folder);
    if (!chosen) return false;
    // The dialog shows the save folder only: a name that would leave it is no save there.
    // Nor does a name with a control character: saving drops them, so no save carries one.
    const bool control = std::any_of(chosen->begin(), chosen->end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
    if (control) RaiseIoError("Saved game names hold no control characters");
    if (chosen->empty() || chosen->find_first_of("/\\") != std::string::npos ||
        chosen->find_first_not_of('.') == std::string::npos)
        RaiseFileNotFound(*chosen);
    ReadSavedGame((fs::path(folder) / *chosen).string());
    return true;
}

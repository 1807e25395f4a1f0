// The scenario database BAZE/SCEN/SCENARIO.FLS: one 260-byte record per death match, mission
// and campaign, without header, record n at byte (n - 1) * 260. The briefing copies the chosen
// record into GScenario and its objectives into GObjectives, adjusted to the difficulty.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/checked_array.h"

constexpr std::size_t kScenarioRecordSize = 260;
constexpr std::size_t kObjectiveRecordSize = 11;
constexpr std::size_t kScenarioNameCapacity = 25;
constexpr std::size_t kScenarioReservedTextCapacity = 10;
constexpr std::size_t kSpecialNameCapacity = 15;
constexpr int kCampaignCodeSlots = 16;
constexpr int kPlacementSlots = 15;
constexpr int kTechGrantSlots = 10;

enum TObjectiveKind : std::uint8_t {
    otNone = 0,
    otConquerStations = 1,
    otDefendStations = 2,
    otEliminateUnits = 3,
    otEscortUnits = 4,
    otDestroyAll = 5,
    otDestroyTransporters = 6,
};

enum TRestriction : std::uint8_t {
    rcNone = 0,
    rcNoPurchases = 1,
    rcNoStealth = 2,
    rcNoAirUnits = 3,
    rcNoAirOrMotherships = 4,
};

// One objective; objective 1 decides the mission.
struct TObjectiveRec {
    std::uint8_t Kind = 0;              // TObjectiveKind
    std::uint8_t MajorThreshold = 0;    // kinds 1, 3, 5: a turn; kinds 2, 4: a count
    std::uint8_t VictoryThreshold = 0;  // kind 4: also the number of units to escort
    std::uint8_t MinorThreshold = 0;
    std::uint8_t Reserved4 = 0;
    std::uint8_t TargetType = 0;     // kind 3: type to destroy; kind 4: type to escort
    std::uint8_t TargetCount = 0;    // kind 3: how many to destroy
    std::uint8_t TargetStation = 0;  // kind 4: destination station in GStations, 0 = none
    std::uint8_t EscortedCount = 0;  // kind 4, during play: escorted units arrived
    std::uint8_t Reserved9 = 0;
    std::uint8_t TurnLimit = 0;  // kinds 2, 4, 6: the last turn
    bool operator==(const TObjectiveRec&) const = default;
};

// A fixed start position of a player unit; X = 0 is an empty slot.
struct TPlacementRec {
    std::uint8_t UnitType = 0;
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    bool operator==(const TPlacementRec&) const = default;
};

// A technology granted at set-up; Class = 0 is an empty slot.
struct TTechGrantRec {
    std::uint8_t Class = 0;
    std::uint8_t Kind = 0;  // 1 shield, 2 fire, 3 speed, 4 radar, 5 energy
    std::uint8_t Points = 0;
    bool operator==(const TTechGrantRec&) const = default;
};

// One record of the database, fields in file order (offsets in the comments).
struct TScenarioRec {
    std::uint16_t Number = 0;       // 0: position in the file, from 1
    std::uint8_t Code = 0;          // 2: key of campaigns, starting forces and scores
    std::uint8_t Kind = 0;          // 3: TGameMode
    std::string Name;               // 4: up to 25 characters
    std::string ReservedText1;      // 30: up to 10 characters
    std::uint8_t PlayerNation = 0;  // 41
    std::uint8_t EnemyNation = 0;   // 42: 0 in campaign records
    std::string ReservedText2;      // 43: up to 10 characters
    // 54: mission codes in play order, 0 ends.
    CheckedArray<std::uint8_t, 1, kCampaignCodeSlots> CampaignCodes;
    std::uint16_t Reserved70 = 0;  // 70
    std::uint16_t MapNumber = 0;   // 72: n of BAZE/ZEM/A<n>_OST.TXT; 0 in campaign records
    std::uint8_t Region = 0;       // 74: block 1..17 of the station-name table
    std::uint8_t Reserved75 = 0;
    std::uint16_t CheckWord1 = 0;         // 76: copied, never tested
    std::uint16_t CheckWord2 = 0;         // 78: copied, never tested
    std::uint16_t StartPP = 0;            // 80
    std::uint16_t StationGuns = 0;        // 82: artillery per computer station, in hundredths
    std::uint8_t StationGunMaxClass = 0;  // 84: highest artillery class 1..5
    std::uint8_t Reserved85 = 0;
    std::uint8_t Reserved86 = 0;
    std::uint8_t StationAttackPeriod = 0;  // 87: every v turns an attack on a station; 0 never
    std::uint8_t Restriction = 0;          // 88: TRestriction
    std::uint8_t GuardAllStations = 0;     // 89
    CheckedArray<TObjectiveRec, 1, 2> Objectives;  // 90 and 101
    std::string SpecialNameA;                      // 112: up to 15 characters
    std::string SpecialNameB;                      // 128
    std::uint8_t SpecialTypeA = 0;   // 144: 1..100 a player type, 101..200 a computer type + 100
    std::uint8_t SpecialTypeB = 0;   // 145
    std::uint8_t ScatterTypesA = 0;  // 146: selector of computer groups spread over the zones
    std::uint8_t ScatterTypesB = 0;  // 147
    CheckedArray<TPlacementRec, 1, kPlacementSlots> Placements;  // 148
    std::uint8_t PlacementFacing = 0;                            // 193: heading 0..7
    std::uint8_t Reserved194 = 0;
    // 195: side 1 (player) then side 2 (computer), ten grants each.
    CheckedArray<CheckedArray<TTechGrantRec, 1, kTechGrantSlots>, 1, 2> StartTechs;
    std::uint8_t Object59GunChance = 0;    // 255
    std::uint8_t Object59GunMaxClass = 0;  // 256
    std::uint8_t Object8Guns = 0;          // 257: in hundredths
    std::uint8_t Object8GunMaxClass = 0;   // 258
    std::uint8_t Reserved259 = 0;
    bool operator==(const TScenarioRec&) const = default;
};

// The running mission's record and its objectives (already adjusted to the difficulty).
extern TScenarioRec GScenario;
extern CheckedArray<TObjectiveRec, 1, 2> GObjectives;

// GBaseDir + "/BAZE/SCEN/SCENARIO.FLS".
std::string ScenarioFilePath();

// The record's exact bytes and back. Decoding needs at least 260 bytes (else the input/output
// error); strings longer than their capacity are cut to it.
TScenarioRec DecodeScenarioRecord(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> EncodeScenarioRecord(const TScenarioRec& record);

// Values that other code uses as indices, checked so a damaged record cannot reach outside a
// table: a nation outside 1..12, a facing above 7, a target type above 150, a target station
// outside 1..25, a grant's class outside 1..12 or kind outside 1..5, a placement off the
// 100 x 100 map each read as absent (0, an empty slot).
void ClampScenarioIndices(TScenarioRec& record);

// Record n of the database file, its indices checked. Record 0, a record beyond the end and a
// missing file raise the input/output error.
TScenarioRec ReadScenarioFileRecord(std::uint16_t n);
// Every whole record in file order, indices checked; bytes after the last whole record are no
// record (the file counts its records by whole 260-byte blocks).
std::vector<TScenarioRec> ReadScenarioFile();

// Objective 1's change for a difficulty: CADET gives more turns, ADMIRAL fewer (never below 0);
// CAPTAIN, and kinds 0 and 6, change nothing.
void AdjustObjectiveToDifficulty(TObjectiveRec& objective, std::uint8_t difficulty);

// Reads record n into GScenario (all but Number, Kind, CampaignCodes, the reserved bytes and
// Objectives) and its objectives into GObjectives, then adjusts objective 1 to GDifficulty. On an
// input/output error both keep what they held.
void LoadScenarioRecord(std::uint8_t n);

// Number of the first whole record whose Code is code; 0 when none has it.
std::uint16_t FindScenarioByCode(std::uint8_t code);

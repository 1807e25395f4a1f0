// The shared state of one game: unit records and their ids, the game-wide variables, the
// station table, the loss and last-seen lists, the campaign record and the twelve nations.
// Everything here is global, created once at start and alive until the program ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/checked_array.h"

// ---------------------------------------------------------------------------------------------
// Unit ids

// A player unit is PlayerIdBase + slot, a computer unit ComputerIdBase + slot, slot 1..100.
// For creation, visibility and technology an id up to ComputerIdBase is the player's.
// The walks over a side's slots and the second-cell ids are in data/unit_ids.h.
constexpr std::uint16_t PlayerIdBase = 60000;
constexpr std::uint16_t ComputerIdBase = 60200;
// A two-cell unit (types 50..79) holds its second field under id + 100.
constexpr std::uint16_t kSecondCellOffset = 100;
constexpr std::uint16_t kFirstUnitId = 60001;
constexpr std::uint16_t kLastUnitId = 60400;
// Player units are handed out in slots 1..89 only: the battle counts 60090..60100 apart.
constexpr std::uint8_t kMaxPlayerSlot = 89;
constexpr std::uint8_t kMaxComputerSlot = 100;

// Facing of a unit; also the column of its sprite.
enum THeading : std::uint8_t {
    hdEast = 0,
    hdSouthEast = 1,
    hdSouth = 2,
    hdSouthWest = 3,
    hdWest = 4,
    hdNorthWest = 5,
    hdNorth = 6,
    hdNorthEast = 7,
};

constexpr int kUnitNameCapacity = 15;

// One record per id 60001..60400, second cells included. Fields in the saved order.
struct TUnitRec {
    std::uint8_t X = 0;              // map column 1..100; 0 = not on the map
    std::uint8_t Y = 0;              // map row 1..100
    std::uint8_t Heading = 0;        // THeading
    std::uint8_t CornerOverlay = 0;  // corner overlay set; types 80..89, 100..109: waits placement
    std::string IME;                 // unit name, up to kUnitNameCapacity characters
    std::uint8_t STANJE = 0;         // order state of a computer unit; 0 = none
    std::uint8_t X2 = 0;             // move destination column, 0 = none
    std::uint8_t Y2 = 0;             // move destination row; row in the placement list
    std::uint8_t VID = 0;            // 1 = shown on the player's map
    std::uint8_t X3 = 0;             // air units: start of the move; computer: order target
    std::uint8_t Y3 = 0;
    std::uint8_t ZONA = 0;       // zone of a computer unit
    std::uint8_t SEKTOR = 0;     // sector inside the zone
    std::uint8_t SINA = 0;       // track 1..3 inside the sector
    std::uint8_t GRUPA = 0;      // starting-forces group 1..20; 0 for bought units
    std::uint8_t SPEED = 0;      // fields per turn, bonus included
    std::uint8_t Radar = 0;      // radar pattern 0..5, bonus included
    std::uint8_t oklop = 0;      // shield points; 0 = destroyed
    std::uint8_t PALJBA = 0;     // shots left this turn
    std::uint8_t TIP = 0;        // unit type
    std::uint16_t POZADINA = 0;  // map word of the field under the unit
    std::uint16_t BMP = 0;       // sprite row; second cell: first cell's + 1
    std::uint8_t Selected = 0;
    std::uint8_t Moved = 0;
    std::uint8_t LegCount = 0;  // patrol legs of a computer unit; 100 once hit
    std::uint8_t Alive = 0;     // held on first cells only
    std::uint8_t AttackKinds = 0;
    std::uint8_t ArtilleryHit = 0;
    std::uint8_t SpeedBonus = 0;
    std::uint8_t EKSoklop = 0;  // shield bonus
    std::uint8_t FireBonus = 0;
    std::uint8_t EnergyBonus = 0;
    std::uint8_t ENERGY = 0;
    bool operator==(const TUnitRec&) const = default;
};

extern CheckedArray<TUnitRec, 60001, 60400> OBJ;

// True for the player's first and second cells as the battle counts them: 60001..60089 and
// 60101..60199.
bool IsPlayerUnitId(std::uint16_t id);

// A name without its leading and trailing blanks, as the battle log and the reports show it.
std::string TrimBlanks(const std::string& name);

// ---------------------------------------------------------------------------------------------
// Game-wide variables

enum TGameMode : std::uint8_t { gmDeathMatch = 1, gmMission = 2, gmCampaign = 3 };
enum TDifficulty : std::uint8_t { dfCadet = 1, dfCaptain = 2, dfAdmiral = 3 };
enum TResult : std::uint8_t {
    rsDefeat = 0,
    rsMinorVictory = 1,
    rsVictory = 2,
    rsMajorVictory = 3,
    rsAborted = 100,
};
enum TInputMode : std::uint8_t { imNone = 0, imOrders = 1, imFire = 2 };
enum TGroupMode : std::uint8_t { grNone = 0, grSelected = 1, grMoving = 2 };

extern std::uint8_t GGameMode;
extern std::uint8_t GDifficulty;
extern std::uint8_t GPlayerNation;
extern std::uint8_t GEnemyNation;
extern std::int32_t GPlayerPP;  // may go below 0
extern std::uint16_t GComputerPP;
extern std::uint16_t GVREME;  // turn number; 0 before the first turn
extern std::uint16_t GBOD;    // mission score, wraps at 16 bits
extern std::uint8_t GResult;
extern std::uint8_t GGameOver;
extern std::uint8_t GMessageKind;
extern std::uint8_t GInputMode;
extern std::uint8_t GGroupMode;
extern std::uint8_t GScenarioNo;
extern std::uint8_t GScenarioCode;
extern std::uint16_t GMapNo;
extern std::string GBaseDir;  // the game folder, the whole current directory at start
extern std::int32_t GMapWidth;
extern std::int32_t GMapHeight;
extern std::int32_t GViewX;
extern std::int32_t GViewY;
extern std::uint16_t GMARKobj;    // selected unit, 0 = none
extern std::uint16_t GHoverUnit;  // spotted unit whose card is shown, 0 = none
extern std::uint8_t GNOBROD;      // player slots in use
extern std::uint8_t GComputerUnitCount;
extern std::uint8_t GNOAVION;
extern std::uint8_t GGroupCount;
extern std::uint8_t GZoneCount;
extern std::uint8_t GStationNameCount;
extern std::uint8_t GEnemyPhase;
extern std::uint16_t GEnemyForceValue;
extern std::uint8_t GMissionPrepared;
extern std::uint8_t GJustLoaded;
extern std::uint8_t GRadarShown;
extern std::uint8_t GRubberBand;
// Word 0: number of box-selected units; words 1..49 their ids.
extern CheckedArray<std::uint16_t, 0, 49> GGroupList;
extern std::uint8_t GDeployMode;
extern std::uint8_t GDeployLeft;
extern std::uint16_t GDeployUnit;
extern std::uint8_t GMiniCell;
// Margins that centre the map in the minimap's 200 x 200 square.
extern std::uint8_t GMiniOffsetX;
extern std::uint8_t GMiniOffsetY;

constexpr std::int32_t kInitialMapSize = 96;

// ---------------------------------------------------------------------------------------------
// Stations

enum TStationClass : std::uint8_t { scMajor = 1, scOrdinary = 2 };

struct TStationRec {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint8_t Owner = 0;  // 1 player, 2 computer
    std::uint8_t StartOwner = 0;
    std::uint8_t Zone = 0;   // linked zone of the map, 0 = none
    std::uint8_t Class = 0;  // TStationClass
    std::uint8_t PlayerHeld = 0;
    bool operator==(const TStationRec&) const = default;
};

constexpr int kMaxStations = 25;

struct TStationTable {
    std::uint8_t Count = 0;  // 0..25
    CheckedArray<TStationRec, 1, 25> Station;
    bool operator==(const TStationTable&) const = default;
};

extern TStationTable GStations;

// ---------------------------------------------------------------------------------------------
// Loss list and last-seen list. Saved games store them as entry arrays whose entry 0 holds the
// count (the loss list in its first byte, the last-seen list in its X) and zeros otherwise.

struct TLossRec {
    std::uint8_t UnitType = 0;
    std::uint8_t Side = 0;  // 1 player, 2 computer
    bool operator==(const TLossRec&) const = default;
};

constexpr int kMaxLosses = 101;

struct TLossList {
    std::uint8_t Count = 0;  // 0..101
    CheckedArray<TLossRec, 1, 101> Entries;
    bool operator==(const TLossList&) const = default;
};

extern TLossList GLossList;

struct TLastSeenRec {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint16_t SavedObject = 0;  // map object of the field before the marker replaced it
    bool operator==(const TLastSeenRec&) const = default;
};

constexpr int kMaxLastSeen = 29;

struct TLastSeenList {
    std::uint8_t Count = 0;  // 0..29
    CheckedArray<TLastSeenRec, 1, 29> Entries;
    bool operator==(const TLastSeenList&) const = default;
};

extern TLastSeenList GLastSeenList;

// ---------------------------------------------------------------------------------------------
// Campaign

struct TCampaignMissionRec {
    std::uint8_t Result = 0;  // a GResult value; 0 = not played
    std::uint16_t Score = 0;
    std::uint16_t MaxScore = 0;
    bool operator==(const TCampaignMissionRec&) const = default;
};

constexpr int kCampaignNameCapacity = 25;
constexpr int kCampaignMissions = 16;

struct TCampaignRec {
    std::uint8_t Number = 0;  // record number of the campaign's scenario record
    std::uint16_t Code = 0;
    std::string Name;  // up to kCampaignNameCapacity characters
    std::uint16_t CarriedPP = 0;
    std::uint16_t Score = 0;
    std::uint8_t Step = 0;  // running mission, from 1
    CheckedArray<TCampaignMissionRec, 1, 16> Missions;
    std::uint8_t Finished = 0;
    std::uint16_t Reserved36 = 0;  // carried through saved games, read by no rule
    bool operator==(const TCampaignRec&) const = default;
};

extern TCampaignRec GCampaign;

// ---------------------------------------------------------------------------------------------
// Nations

struct TNationRec {
    std::string_view Name;
    std::uint8_t Side = 0;          // alliance side 1 or 2
    std::string_view NameFileCode;  // BAZE\IME\F30_N<code>.TXT
};

constexpr int kNationCount = 12;

extern const CheckedArray<TNationRec, 1, 12> GNations;

// Puts the name of nation 1..12 into name; leaves it as it was for any other number.
void GetNationName(std::uint8_t nation, std::string& name);

// Alliance side of a nation, or defaultSide for a number outside 1..12. When the running game
// pits nations 2 and 11 against each other (either way round), 2 gives side 2 and 11 side 1.
std::uint8_t GetNationAlliance(std::uint8_t nation, std::uint8_t defaultSide);

// ---------------------------------------------------------------------------------------------
// Resets

// The new-game reset, in this order: map layers, unit records, computer groups, map size, the
// game-reset variables, objectives, loss list, last-seen list and stations; then the radar's
// contact list, the hunt list and the contact stop. Keeps GPlayerNation in a campaign.
void ResetGameState();

// The campaign reset: difficulty back to CAPTAIN, points, score, result, nation and the whole
// campaign record cleared.
void ResetCampaignState();

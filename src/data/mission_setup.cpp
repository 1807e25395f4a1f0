/*
 * Prepares a mission: loads the map, creates both sides' units from the force file, has them
 * placed, and adds guns, technologies and special names. PrepareNewMission is the common path;
 * SetUpScenarioMission fills the scenario globals and the map before calling it, while a campaign
 * mission has them filled inside it. The steps hand their results on through globals such as
 * GScenario, OBJ and GM, so their order matters. FindMapUnitFaults stands apart and only compares
 * unit records with map fields.
 */
#include "data/mission_setup.h"

#include <algorithm>
#include <array>

#include "data/artillery.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/map_file.h"
#include "data/placement.h"
#include "data/scenario.h"
#include "data/tech.h"
#include "data/unit_creation.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "opponent/groups.h"
#include "platform/io_error.h"
#include "platform/text_reader.h"

// Starts as the carried campaign points and shrinks with each upgrade, so groups earlier in the
// block are served first.
std::uint16_t GUpgradeBudget = 0;
bool GUpgradesOn = false;

namespace {

// One leading integer, which LoadTaktForces does not read, and 20 groups of four: 1 + 20 x 4 = 81.
constexpr int kBlockIntegers = 81;
constexpr int kBlockGroups = 20;

bool IsUnitType(int t) {
    return t >= 1 && t <= kLastTypeCode;
}

std::string TaktFilePath() {
    return GBaseDir + "\\BAZE\\TAKT.TXT";
}

// The 81 integers after the key line `key`, or all zero when no line begins with the key.
std::array<std::int32_t, kBlockIntegers + 1> ReadTaktBlock(int key) {
    // One element longer than the block, so v[1] is its first integer. The zeros matter when the
    // key is not found: 0 is no unit type, so LoadTaktForces then creates nothing.
    std::array<std::int32_t, kBlockIntegers + 1> v{};
    TextReader in(TaktFilePath());
    while (!in.Eof()) {
        const bool found = in.ReadInt() == key;
        in.ReadLn();  // the rest of a key line is free text
        if (found) {
            for (int i = 1; i <= kBlockIntegers; ++i) v[i] = in.ReadInt();
            break;
        }
    }
    return v;
}

}  // namespace

// The budget decides what may be upgraded: 71..90 only type 80, 91..5000 also type 83, other
// amounts nothing. With a budget of 95 and a price difference of 10, the next call sees 85 and no
// longer upgrades an 83.
std::uint8_t UpgradeCampaignEnemyType(std::uint8_t t) {
    const std::uint16_t b = GUpgradeBudget;
    bool allowed = false;
    if (b >= 71 && b <= 90) allowed = t == 80;
    if (b >= 91 && b <= 5000) allowed = t == 80 || t == 83;
    if (!allowed) return t;
    // Type 80 becomes 83 and 83 becomes 86. The test below looks at the new type: with 83 as the
    // target type an 80 stays 80, so no upgrade adds further targets.
    const auto upgraded = static_cast<std::uint8_t>(t + 3);
    // The units the mission asks the player to destroy keep their type.
    if (GObjectives[1].Kind == otEliminateUnits && upgraded == GObjectives[1].TargetType) return t;
    GUpgradeBudget =
        static_cast<std::uint16_t>(b - (GUnitTypes[upgraded].Price - GUnitTypes[t].Price));
    return upgraded;
}

// The computer's block has the key one above the player's: code 40 reads key 40 for side 0 and 41
// for side 1. Units are only created here; SetUpNewMission has them placed in later steps.
void LoadTaktForces(std::uint16_t code, int side) {
    GUpgradesOn = false;
    if (GGameMode == gmCampaign && side == 1 && GVREME == 0) {
        GUpgradeBudget = GCampaign.CarriedPP;
        GUpgradesOn = true;
    }
    const auto v = ReadTaktBlock(code + side);
    if (side == 1) GGroupCount = 0;
    const int maxSlots = side == 0 ? kMaxPlayerSlot : kMaxComputerSlot;
    int used = 0;
    for (int g = 1; g <= kBlockGroups; ++g) {
        int typeA = v[2 + 4 * (g - 1)];
        const int countA = v[3 + 4 * (g - 1)];
        const int typeB = v[4 + 4 * (g - 1)];
        const int countB = v[5 + 4 * (g - 1)];
        // An invalid first type skips the whole group, its second type included. GGroupCount
        // counts the groups used, while the units carry g, the group's place in the block.
        if (!IsUnitType(typeA)) continue;
        if (side == 1) ++GGroupCount;
        // Only the first type is upgraded, and the price difference is paid once for the group,
        // however many members it has.
        if (GUpgradesOn && (typeA == 80 || typeA == 83))
            typeA = UpgradeCampaignEnemyType(static_cast<std::uint8_t>(typeA));
        // A group never passes four members, nor a side its slots.
        int members = 0;
        // Both calls share members and used, so the second type gets the room the first one
        // leaves: counts 3 and 3 give three units of typeA and one of typeB. The running value of
        // used is also the slot number, so a side's slots fill without gaps.
        auto create = [&](int type, int count) {
            for (int i = 0; i < count && members < 4 && used < maxSlots; ++i) {
                ++used;
                ++members;
                CreateUnit(side == 0 ? PlayerId(used) : ComputerId(used),
                           static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(g));
            }
        };
        create(typeA, countA);
        if (IsUnitType(typeB)) create(typeB, countB);
    }
    if (side == 0)
        GNOBROD = static_cast<std::uint8_t>(used);
    else
        GComputerUnitCount = static_cast<std::uint8_t>(used);
}

void ApplyScenarioTechnologies() {
    for (int side = 1; side <= 2; ++side) {
        for (const TTechGrantRec& grant : GScenario.StartTechs[side]) {
            // Empty slots, and classes or kinds that no table holds, grant nothing.
            if (grant.Class < 1 || grant.Class > kLastTechClass) continue;
            if (grant.Kind < 1 || grant.Kind > 5) continue;
            SetTechBonus(side, grant.Class, grant.Kind, grant.Points);
            ApplyTechBonusToClass(side, grant.Class, grant.Kind, 'f', grant.Points);
        }
    }
}

void NameScenarioSpecialUnits() {
    // A type above 100 means side 2: 183 is type 83 of that side. The parameter is a reference, so
    // GScenario keeps the reduced 83 and a second run on the same record would search side 1;
    // PrepareNewMission reads the record anew beforehand.
    auto name = [](std::uint8_t& type, const std::string& text) {
        if (type == 0) return;
        int side = 1;
        if (type > 100) {
            type = static_cast<std::uint8_t>(type - 100);
            side = 2;
        }
        // Only the first match gets the name; when the side has no unit of the type, nothing is
        // renamed.
        for (std::uint16_t id : UnitIdsOfSide(side)) {
            TUnitRec& unit = OBJ[id];
            if (unit.TIP == type) {
                unit.IME = text.substr(0, kUnitNameCapacity);
                return;
            }
        }
    };
    name(GScenario.SpecialTypeA, GScenario.SpecialNameA);
    name(GScenario.SpecialTypeB, GScenario.SpecialNameB);
}

void SetUpNewMission() {
    if (GGameMode < gmDeathMatch || GGameMode > gmCampaign) return;
    // LoadMapFile returns at once for map 0 and does not reach its own grid call when the header
    // cannot be read, so in those cases this call is what empties the layers.
    InitMapSectorGrid();
    LoadMapFile(GMapNo);
    ClearTechBonuses();
    LoadTaktForces(GScenario.Code, 0);
    LoadTaktForces(GScenario.Code, 1);
    BuildComputerGroups();
    PlaceUnitsAtScenarioPositions();
    ScatterGroupsInZones();
    AssignComputerGroupsToStations();
    DeployAirUnitsAtStations();
    NameScenarioSpecialUnits();
}

// Sets the globals that PrepareNewMission fills from GScenario for a campaign mission; the points
// here are startPP alone, without a carried part.
void ApplyScenarioRow(std::uint8_t code, std::uint8_t number, std::uint16_t map,
                      std::uint8_t playerNation, std::uint8_t enemyNation, std::uint16_t startPP) {
    GScenarioCode = code;
    GScenarioNo = number;
    GMapNo = map;
    GPlayerNation = playerNation;
    GEnemyNation = enemyNation;
    GPlayerPP = startPP;
    InitMapSectorGrid();
    LoadMapFile(map);
}

void PrepareNewMission(bool campaignMission, const std::function<void()>& afterRecord) {
    if (campaignMission) {
        // Record 0 is no record: a code that names none cannot be played.
        const std::uint16_t n = FindScenarioByCode(GScenarioCode);
        if (n == 0)
            RaiseIoError("No scenario record has the mission code " +
                         std::to_string(GScenarioCode) + ".");
        GScenarioNo = static_cast<std::uint8_t>(n);
    }
    LoadScenarioRecord(GScenarioNo);
    if (campaignMission) {
        GMapNo = GScenario.MapNumber;
        GPlayerNation = GScenario.PlayerNation;
        GEnemyNation = GScenario.EnemyNation;
        // With 200 starting and 85 carried points the player gets 285. The same carried points can
        // also become the enemy's upgrade budget in LoadTaktForces.
        GPlayerPP = static_cast<std::int32_t>(GScenario.StartPP) + GCampaign.CarriedPP;
        InitMapSectorGrid();
        LoadMapFile(GMapNo);
    }
    // Runs before the unit test below, so a callback that puts the first unit on the map causes
    // SetUpNewMission to be skipped. An empty function is passed over, since calling it would
    // throw.
    if (afterRecord) afterRecord();
    if (OBJ[kFirstUnitId].X == 0) SetUpNewMission();
    DeployArtilleryNearObject59(GScenario.Object59GunChance, GScenario.Object59GunMaxClass);
    DeployStationArtillery(GScenario.StationGuns, GScenario.StationGunMaxClass);
    DeployArtilleryNearObject8(GScenario.Object8Guns, GScenario.Object8GunMaxClass);
    // Comes after SetUpNewMission, whose ClearTechBonuses call would otherwise follow the grants.
    ApplyScenarioTechnologies();
    // Set last, so an exception in an earlier step does not leave the mission marked as prepared.
    GMissionPrepared = 1;
}

void SetUpScenarioMission(std::uint8_t number) {
    ResetGameState();
    const TScenarioRec row = ReadScenarioFileRecord(number);
    // Has to come before PrepareNewMission, which loads the record by the GScenarioNo stored here.
    ApplyScenarioRow(row.Code, number, row.MapNumber, row.PlayerNation, row.EnemyNation,
                     row.StartPP);
    PrepareNewMission(false);
}

namespace {

// Whether id is the unit in GM at (x, y) or lies under it: down the words the units there keep
// as their POZADINA, each of them standing on that field.
bool StandsAtOrUnder(std::uint16_t id, int x, int y) {
    std::uint16_t w = GM(x, y);
    // There are as many steps as unit ids, so units that name each other in a circle end in false.
    for (int depth = 0; depth <= kLastUnitId - kFirstUnitId; ++depth) {
        if (w == id) return true;
        if (!IsUnitId(w)) return false;
        const TUnitRec& upper = OBJ[w];
        if (upper.X != x || upper.Y != y) return false;
        w = upper.POZADINA;
    }
    return false;
}

// Whether the words down from unit id (itself on (x, y)) name units on that same field and end
// in a terrain word, so every unit that leaves the field gives back what lay under it.
bool RestsOnTerrain(std::uint16_t id, int x, int y) {
    std::uint16_t w = OBJ[id].POZADINA;
    for (int depth = 0; depth <= kLastUnitId - kFirstUnitId; ++depth) {
        if (w < kFirstUnitWord) return true;
        // A unit that keeps its own id is caught here at once; other circles run until the step
        // limit.
        if (!IsUnitId(w) || w == id) return false;
        const TUnitRec& lower = OBJ[w];
        if (lower.X != x || lower.Y != y) return false;
        w = lower.POZADINA;
    }
    return false;
}

}  // namespace

// The first pass goes from fields to records, the second from records to fields, because a unit
// missing from GM can only be found through its record. Nothing is changed, and an empty list
// means that no test failed.
std::vector<std::string> FindMapUnitFaults() {
    std::vector<std::string> faults;
    auto where = [](int x, int y) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    };
    // Every field: a unit id stands where its record says, and only once.
    CheckedArray<int, 60001, 60400> seen;
    for (int x = 1; x <= 100; ++x) {
        for (int y = 1; y <= 100; ++y) {
            const std::uint16_t w = GM(x, y);
            if (w < kFirstUnitWord) continue;
            if (!IsUnitId(w)) {
                faults.push_back("field " + where(x, y) + " holds the word " + std::to_string(w));
                continue;
            }
            // Testing for exactly 2 reports a unit once, even when it stands on three or more
            // fields.
            if (++seen[w] == 2) faults.push_back("unit " + std::to_string(w) + " stands twice");
            const TUnitRec& u = OBJ[w];
            if (u.X == 0)
                faults.push_back("unit " + std::to_string(w) + " is off the map but stands at " +
                                 where(x, y));
            else if (u.X != x || u.Y != y)
                faults.push_back("unit " + std::to_string(w) + " at " + where(u.X, u.Y) +
                                 " stands at " + where(x, y));
            if (x > GMapWidth || y > GMapHeight)
                faults.push_back("unit " + std::to_string(w) + " stands beyond the map at " +
                                 where(x, y));
        }
    }
    // Every record on the map stands in GM, or under the unit there (an air unit back on its
    // start field above a ship keeps the ship's id as its word); a two-cell unit's second field
    // is beside it.
    for (int id = kFirstUnitId; id <= kLastUnitId; ++id) {
        const TUnitRec& u = OBJ[id];
        if (u.X == 0) continue;
        const std::string name = "unit " + std::to_string(id);
        // The range test comes first so that StandsAtOrUnder does not index GM with a position
        // outside the layers.
        if (!MapLayerArray<std::uint16_t>::InRange(u.X, u.Y) ||
            !StandsAtOrUnder(static_cast<std::uint16_t>(id), u.X, u.Y)) {
            faults.push_back(name + " at " + where(u.X, u.Y) + " is not in the map");
            continue;
        }
        if (!RestsOnTerrain(static_cast<std::uint16_t>(id), u.X, u.Y))
            faults.push_back(name + " keeps the word " + std::to_string(u.POZADINA) +
                             ", no unit under it");
        // A second field skips the tests for destroyed units and for distance; its distance is
        // checked from the first field's record.
        if (IsSecondCellId(static_cast<std::uint16_t>(id))) {
            const TUnitRec& first = OBJ[FirstCellId(static_cast<std::uint16_t>(id))];
            if (first.X == 0 || !IsTwoCellType(first.TIP))
                faults.push_back(name + " is a second field without its unit");
            continue;
        }
        if (u.Alive != 1) faults.push_back(name + " is destroyed but on the map");
        if (!IsTwoCellType(u.TIP)) continue;
        // The larger of the two differences must be 1, so diagonal neighbours pass: (11, 11)
        // beside (10, 10) gives 1. (12, 10) gives 2 and the same field gives 0, and both are
        // reported.
        const TUnitRec& second = OBJ[SecondCellId(static_cast<std::uint16_t>(id))];
        if (second.X == 0) {
            faults.push_back(name + " has no second field on the map");
        } else if (std::max(std::abs(second.X - u.X), std::abs(second.Y - u.Y)) != 1) {
            faults.push_back(name + " at " + where(u.X, u.Y) + " has its second field at " +
                             where(second.X, second.Y));
        }
    }
    return faults;
}

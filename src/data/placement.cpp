#include "data/placement.h"

#include <algorithm>
#include <vector>

#include "data/game_state.h"
#include "data/map.h"
#include "data/map_zones.h"
#include "data/scenario.h"
#include "data/unit_creation.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "opponent/groups.h"
#include "platform/random.h"

namespace {

constexpr int kMaxDrawTries = 100;

bool OnMap(int x, int y) {
    return x >= 1 && y >= 1 && x <= GMapWidth && y <= GMapHeight &&
           MapLayerArray<int>::InRange(x, y);
}

bool HoldsUnit(int x, int y) {
    return OnMap(x, y) && GM(x, y) >= kFirstUnitWord;
}

// The heading's opposite neighbour, where a two-cell unit's second field stands; false for a
// diagonal heading, which leaves it no place.
bool CellBehind(int x, int y, int heading, int& bx, int& by) {
    bx = x;
    by = y;
    switch (heading) {
        case hdEast:
            bx = x - 1;
            return true;
        case hdSouth:
            by = y - 1;
            return true;
        case hdWest:
            bx = x + 1;
            return true;
        case hdNorth:
            by = y + 1;
            return true;
        default:
            return false;
    }
}

std::uint8_t SetUpStateForGarrison() {
    return GObjectives[1].Kind == otConquerStations ? aiToStation : aiInZone;
}

// --- Scatter

struct ScatterTry {
    int x, y;
};

bool ScatterCellFits(int x, int y, bool twoCell) {
    // The last row and column of the map stay unused.
    if (!(x > 0 && x < GMapWidth && y > 0 && y < GMapHeight)) return false;
    if (!IsPlacementCellFree(x, y)) return false;
    return !twoCell || IsPlacementCellFree(x, y - 1);
}

// One try: reseed, draw both signs and both offsets below r.
ScatterTry DrawScatterCell(int cx, int cy, int r) {
    Randomize();
    const int sx = Random(2) == 0 ? -1 : 1;
    const int sy = Random(2) == 0 ? -1 : 1;
    const int dx = Random(r);
    const int dy = Random(r);
    return {cx + sx * dx, cy + sy * dy};
}

void ScatterMember(std::uint16_t id, std::uint8_t z, int r) {
    const TZoneRec& zone = GZones[z];
    const int cx = zone.OriginX + zone.Size / 2;
    const int cy = zone.OriginY + zone.Size / 2;
    const bool twoCell = IsTwoCellType(OBJ[id].TIP);
    // Every outcome of one try that lands on a fitting field, as often as the draws reach it;
    // none leaves the member where it is.
    std::vector<ScatterTry> fitting;
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            for (int dx = 0; dx < r; ++dx)
                for (int dy = 0; dy < r; ++dy)
                    if (ScatterCellFits(cx + sx * dx, cy + sy * dy, twoCell))
                        fitting.push_back({cx + sx * dx, cy + sy * dy});
    if (fitting.empty()) return;
    bool found = false;
    ScatterTry cell{0, 0};
    for (int tries = 0; tries < kMaxDrawTries && !found; ++tries) {
        cell = DrawScatterCell(cx, cy, r);
        found = ScatterCellFits(cell.x, cell.y, twoCell);
    }
    if (!found) {
        // The clock stood still through every try: one draw among the fitting outcomes.
        Randomize();
        cell = fitting[static_cast<std::size_t>(Random(static_cast<int>(fitting.size())))];
    }
    TUnitRec& unit = OBJ[id];
    unit.ZONA = z;
    unit.STANJE = aiInZone;
    MoveUnitToCells(id, cell.x, cell.y, cell.x, cell.y - 1, hdSouth);
}

// --- Garrisons

bool QualifiesForGarrison(int g) {
    const TGroupRec& group = GGroups[g];
    if (group.Zone < 1 || group.Zone > 4 || group.BRODOVI[1] == 0) return false;
    const int first = OBJ[group.BRODOVI[1]].TIP;
    if (IsStealthType(first) || IsAirType(first)) return false;
    for (std::uint16_t id : group.BRODOVI)
        if (id != 0 && OBJ[id].TIP >= 1 && OBJ[id].TIP <= 9) return false;
    return true;
}

// --- Air units

bool HasAirUnitAtStation(std::uint16_t self, int side, int station) {
    for (std::uint16_t id : UnitIdsOfSide(side)) {
        if (id == self) continue;
        const TUnitRec& u = OBJ[id];
        if (u.Alive == 1 && IsAirType(u.TIP) && u.ZONA == station) return true;
    }
    return false;
}

void DeploySideAirUnits(int side) {
    int n = 0;
    for (std::uint16_t id : UnitIdsOfSide(side)) {
        if (OBJ[id].Alive != 1 || !IsAirType(OBJ[id].TIP)) continue;
        PlaceAirUnitNearStation(id, ++n);
    }
}

}  // namespace

TTypeRange GetScatterTypeRange(std::uint8_t v) {
    if (v == 0) return {};
    if (v == 125) return {25, 28};
    if (v == 130) return {30, 34};
    if (v == 135) return {35, 39};
    if (v == 210) return {10, 49};
    if (v >= 101 && v <= 200) return {v - 100, v - 91};
    return {v, v};
}

bool IsPlacementCellFree(int x, int y) {
    if (!OnMap(x, y) || GM(x, y) >= kFirstUnitWord) return false;
    DecodeMapCell(x, y);
    return GCellInfo.Blocked == 0;
}

void LiftUnitOffMap(std::uint16_t id) {
    // A unit off the map (X = 0) has no field to give back; a field that no longer holds the
    // unit keeps what it holds.
    for (std::uint16_t cell : {id, SecondCellId(id)}) {
        if (cell > kLastUnitId) continue;
        TUnitRec& u = OBJ[cell];
        if (u.X == 0) continue;
        if (OnMap(u.X, u.Y) && GM(u.X, u.Y) == cell) GM(u.X, u.Y) = u.POZADINA;
        u.X = 0;
        u.Y = 0;
    }
}

void MoveUnitToCells(std::uint16_t id, int x, int y, int x2, int y2, std::uint8_t heading) {
    LiftUnitOffMap(id);
    PutUnitOnMapCell(id, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), heading);
    if (HasSecondCell(id))
        PutUnitOnMapCell(SecondCellId(id), static_cast<std::uint8_t>(x2),
                         static_cast<std::uint8_t>(y2), heading);
}

void PlaceUnitsAtScenarioPositions() {
    if (GScenario.Placements[1].X == 0) return;
    std::vector<std::uint16_t> taken;  // units an earlier placement moved
    const std::uint8_t heading = GScenario.PlacementFacing;
    for (const TPlacementRec& p : GScenario.Placements) {
        if (p.X == 0) continue;
        int x = p.X;
        const int y = p.Y;
        if (HoldsUnit(x, y)) x += 1;  // once, as the database expects
        std::uint16_t id = 0;
        for (std::uint16_t own : PlayerUnitIds()) {
            if (OBJ[own].TIP == p.UnitType && OBJ[own].Alive == 1 &&
                std::find(taken.begin(), taken.end(), own) == taken.end()) {
                id = own;
                break;
            }
        }
        if (id == 0) continue;
        // The field (and a second field behind it) must lie on the map and hold no unit; else
        // the placement is skipped rather than cover another unit.
        if (!OnMap(x, y) || HoldsUnit(x, y)) continue;
        int bx = x;
        int by = y;
        if (IsTwoCellType(p.UnitType)) {
            if (!CellBehind(x, y, heading, bx, by)) continue;
            if (!OnMap(bx, by) || HoldsUnit(bx, by)) continue;
        }
        taken.push_back(id);
        MoveUnitToCells(id, x, y, bx, by, heading);
    }
}

void ScatterGroupsInZones() {
    const std::uint8_t a = GScenario.ScatterTypesA;
    const std::uint8_t b = GScenario.ScatterTypesB;
    if (a == 0 && b == 0) return;
    const TTypeRange ra = GetScatterTypeRange(a);
    const TTypeRange rb = GetScatterTypeRange(b);
    const int lastZone = std::min(GZoneCount + 4, kMaxZones);
    const bool single = GZoneCount == 1;
    int zones = 0;
    for (int z = kFirstAiZone; z <= lastZone; ++z)
        if (GZones[z].Size > 6) ++zones;
    if (zones == 0) return;  // no zone large enough to spread over
    if (single) zones = 1;

    std::vector<int> eligible;
    for (int g = 1; g <= GGroupCount && g <= kMaxGroups; ++g) {
        const TGroupRec& group = GGroups[g];
        if (group.Zone > 4 || group.BRODOVI[1] == 0) continue;
        const int t = OBJ[group.BRODOVI[1]].TIP;
        if ((ra.Contains(t) || rb.Contains(t)) && !IsAirType(t)) eligible.push_back(g);
    }
    int q = std::max(1, static_cast<int>(eligible.size()) / zones);
    CheckedArray<int, 1, 26> placedIn;
    int placed = 0;
    const int r = single ? 6 : 5;
    for (int g : eligible) {
        int z = kFirstAiZone;
        if (!single) {
            const int k = DrawFittingNumber(GZoneCount, [&](int k) {
                const int zz = k + 4;
                return zz <= kMaxZones && GZones[zz].Size > 6 && placedIn[zz] < q;
            });
            if (k == 0) break;
            z = k + 4;
        }
        TGroupRec& group = GGroups[g];
        group.Zone = static_cast<std::uint8_t>(z);
        for (std::uint16_t id : group.BRODOVI)
            if (id != 0) ScatterMember(id, static_cast<std::uint8_t>(z), r);
        ++placedIn[z];
        ++placed;
        if (placed == q * zones) ++q;  // fill the zones evenly
    }
}

void AssignComputerGroupsToStations() {
    if (GStations.Count == 0) return;
    const std::uint8_t kind = GObjectives[1].Kind;
    const bool stationMission = kind == otConquerStations || kind == otDefendStations;
    if (!stationMission && GScenario.GuardAllStations == 0) return;
    for (int s = 1; s <= GStations.Count && s <= kMaxStations; ++s) {
        const TStationRec& station = GStations.Station[s];
        if (station.Owner != 2) continue;
        if (station.Zone < 1 || station.Zone > kMaxZones || GZones[station.Zone].OriginX == 0)
            continue;
        if (stationMission && station.Class != scMajor) continue;
        // Drawn among the qualifying groups only: with none the station stays unguarded.
        const int r =
            DrawFittingNumber(std::min<int>(GGroupCount, kMaxGroups), QualifiesForGarrison);
        if (r == 0) continue;
        GGroups[r].Zone = station.Zone;
        PlaceGroupInZone(static_cast<std::uint8_t>(r));
    }
}

void PlaceGroupInZone(std::uint8_t g) {
    const TGroupRec& group = GGroups[g];
    if (group.Zone < 1 || group.Zone > kMaxZones) return;
    const TZoneRec& zone = GZones[group.Zone];
    // Start offsets and steps of the members; a fourth member mirrors the second a row lower.
    static constexpr int kStart[4][3] = {{1, 1, +1}, {4, 1, -1}, {1, 4, +1}, {4, 4, -1}};
    for (int k = 1; k <= kMaxGroupMembers; ++k) {
        const std::uint16_t id = group.BRODOVI[k];
        if (id == 0) continue;
        const bool tall = OBJ[id].TIP > 46;
        const int y = zone.OriginY + kStart[k - 1][1];
        const int step = kStart[k - 1][2];
        // The walk ends at the map's edge; a member that finds no field stays where it is.
        for (int x = zone.OriginX + kStart[k - 1][0]; x >= 1 && x <= GMapWidth; x += step) {
            if (!IsPlacementCellFree(x, y)) continue;
            if (tall && !IsPlacementCellFree(x, y - 1)) continue;
            PlaceGroupMemberInZone(id, x, y);
            break;
        }
    }
}

void PlaceGroupMemberInZone(std::uint16_t id, int x, int y) {
    TUnitRec& unit = OBJ[id];
    const int g = unit.GRUPA;
    if (g >= 1 && g <= kMaxGroups) unit.ZONA = GGroups[g].Zone;
    unit.STANJE = SetUpStateForGarrison();
    MoveUnitToCells(id, x, y, x, y - 1, hdSouth);
}

void DeployAirUnitsAtStations() {
    if (GStations.Count == 0) return;
    DeploySideAirUnits(1);
    DeploySideAirUnits(2);
}

void PlaceAirUnitNearStation(std::uint16_t id, int n) {
    const int side = SideOfId(id);
    const int count = std::min<int>(GStations.Count, kMaxStations);
    int own = 0;
    for (int s = 1; s <= count; ++s)
        if (GStations.Station[s].Owner == side) ++own;
    if (own == 0) return;  // no station of its own: the unit stays off the map
    CheckedArray<bool, 1, 25> noLand;
    bool share = own < n;
    for (;;) {
        // Each station takes one air unit until every station of the side has one; stations
        // without land near them are tried once.
        auto fits = [&](int s) {
            if (GStations.Station[s].Owner != side || noLand[s]) return false;
            return share || !HasAirUnitAtStation(id, side, s);
        };
        int s = DrawFittingNumber(count, fits);
        if (s == 0 && !share) {
            share = true;
            continue;
        }
        if (s == 0) return;  // no own station has land near it
        const TStationRec& station = GStations.Station[s];
        TMapField cell = FindRandomFreeCellNear(station.X, station.Y, 3);
        if (cell.X == 0 && cell.Y == 0) {
            noLand[s] = true;
            continue;
        }
        OBJ[id].ZONA = static_cast<std::uint8_t>(s);
        PlaceAirUnitAtCell(id, cell.X, cell.Y);
        return;
    }
}

void PlaceAirUnitAtCell(std::uint16_t id, int x, int y) {
    // A unit already on the map gives its field back first.
    LiftUnitOffMap(id);
    PutUnitOnMapCell(id, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), hdNorth);
}

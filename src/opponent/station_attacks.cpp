/*
 * Chooses stations for the computer to attack and turns groups toward them, working on the shared
 * tables GStations, GGroups, GZones and OBJ. PlanStationAttack gathers undefended major stations
 * of Owner 1, draws among them, and asks ChooseGroupForStationAttack for a group until one draw
 * succeeds or none is left. The chosen group gets its new Zone before SendGroupToZone is called.
 * RecallGroupToStation leaves the zone alone and changes only its members' STANJE.
 */
#include "opponent/station_attacks.h"

#include <cmath>

#include "data/game_state.h"
#include "data/map_zones.h"
#include "data/scenario.h"
#include "opponent/enemy_phase.h"
#include "opponent/groups.h"

namespace {

constexpr int kMaxListedGroups = 10;
constexpr int kAttackReach = 24;

int GroupsInUse() {
    return GGroupCount < kMaxGroups ? GGroupCount : kMaxGroups;
}

int StationCount() {
    return GStations.Count < kMaxStations ? GStations.Count : kMaxStations;
}

bool HasLivingMember(const TGroupRec& group) {
    for (std::uint16_t id : group.BRODOVI)
        if (id != 0 && OBJ[id].Alive == 1) return true;
    return false;
}

// Goes by the group's Zone field, not by where its units stand, so a group still on its way
// already counts.
bool IsDefended(int zone) {
    for (int g = 1; g <= GroupsInUse(); ++g) {
        const TGroupRec& group = GGroups[g];
        if (group.MemberCount > 0 && group.Zone == zone && HasLivingMember(group)) return true;
    }
    return false;
}

// The cell a group is measured by: its last living member's.
bool GroupCell(const TGroupRec& group, int& x, int& y) {
    for (int k = kMaxGroupMembers; k >= 1; --k) {
        const std::uint16_t id = group.BRODOVI[k];
        if (id != 0 && OBJ[id].Alive == 1) {
            x = OBJ[id].X;
            y = OBJ[id].Y;
            return true;
        }
    }
    return false;
}

}  // namespace

void PlanStationAttack() {
    const int period = GScenario.StationAttackPeriod;
    const int count = StationCount();
    // The zero period is tested before the remainder, which would otherwise divide by zero. A
    // period of 6 passes on GVREME 6, 12 and 18; 0 is excluded because its remainder is also 0.
    if (period == 0 || GVREME == 0 || GVREME % period != 0 || count == 0) return;
    struct Candidate {
        std::uint8_t station = 0;
        std::uint8_t zone = 0;
        // Starts true because the draw runs over 1..count while only 1..found are filled: with 8
        // stations and 3 candidates, entries 4..8 can never be drawn.
        bool tried = true;
    };
    CheckedArray<Candidate, 1, 25> table;
    int found = 0;
    for (int k = 1; k <= count; ++k) {
        const TStationRec& s = GStations.Station[k];
        if (s.Owner != 1 || s.Class != scMajor || s.Zone == 0 || IsDefended(s.Zone)) continue;
        ++found;
        table[found] = {static_cast<std::uint8_t>(k), s.Zone, false};
    }
    if (found == 0) return;
    for (;;) {
        const int j = DrawFittingNumber(count, [&](int j) { return !table[j].tried; });
        if (j == 0) return;  // every candidate tried, no group to send
        // Marked before a group is sought, so each pass uses up one candidate and the loop ends.
        table[j].tried = true;
        const std::uint8_t g = ChooseGroupForStationAttack(table[j].zone);
        if (g == 0) continue;
        GGroups[g].Zone = table[j].zone;
        GGroups[g].TurnsInZone = 0;
        SendGroupToZone(g);
        return;
    }
}

std::uint8_t ChooseGroupForStationAttack(std::uint8_t tz) {
    if (tz < 1 || tz > kMaxZones) return 0;
    const TZoneRec& target = GZones[tz];
    std::uint8_t chosen = 0;
    int best = 0;
    int listed = 0;
    for (int g = 1; g <= GroupsInUse() && listed < kMaxListedGroups; ++g) {
        const TGroupRec& group = GGroups[g];
        if (group.MemberCount == 0 || group.Zone < 1 || group.Zone > kMaxZones) continue;
        const TZoneRec& zone = GZones[group.Zone];
        if (zone.Station != 0) continue;
        bool linked = false;
        for (std::uint8_t link : zone.Links) linked = linked || link == tz;
        int x = 0;
        int y = 0;
        if (!linked || !GroupCell(group, x, y)) continue;
        // Counted before the distance test, so a group too far away still uses one of the ten
        // places.
        ++listed;
        const long double dx = x - target.OriginX;
        const long double dy = y - target.OriginY;
        // The rounded distance is what gets compared: offsets 14 and 18 give 22.8, so 23 and
        // accepted; 14 and 19 give 23.6, so 24 and refused.
        const int d = static_cast<int>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
        // A later group replaces an earlier one only when strictly nearer.
        if (d < kAttackReach && (chosen == 0 || d < best)) {
            chosen = static_cast<std::uint8_t>(g);
            best = d;
        }
    }
    return chosen;
}

void RecallGroupToStation(std::uint8_t k) {
    if (k < 1 || k > StationCount()) return;
    const int z = GStations.Station[k].Zone;
    if (z == 0) return;  // a station of no zone has no group to recall
    for (int g = 1; g <= GroupsInUse(); ++g) {
        const TGroupRec& group = GGroups[g];
        if (group.Zone != z) continue;
        // Every slot is looked at: a member destroyed in an early slot hides none after it.
        for (std::uint16_t id : group.BRODOVI) {
            if (id == 0 || OBJ[id].Alive != 1) continue;
            // Members on aiHold keep that state.
            if (OBJ[id].STANJE != aiHold) OBJ[id].STANJE = aiToStation;
        }
        return;
    }
}

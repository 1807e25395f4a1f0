#include "opponent/groups.h"

#include <vector>

#include "data/game_state.h"
#include "data/map_zones.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "platform/random.h"

CheckedArray<TGroupRec, 1, 20> GGroups;

namespace {

constexpr int kMaxDrawTries = 100;

// The listed members still in play, in slot order.
std::vector<std::uint16_t> LivingMembers(const TGroupRec& group) {
    std::vector<std::uint16_t> ids;
    for (std::uint16_t id : group.BRODOVI)
        if (id != 0 && OBJ[id].Alive == 1) ids.push_back(id);
    return ids;
}

int TypeWeight(int type) {
    if (type >= 1 && type <= 49) return 1;
    if (IsTwoCellType(type)) return 2;
    return 0;
}

void ClearMembers(TGroupRec& group) {
    group.SectorKind = ' ';
    group.Zone = 0;
    group.Sector = 0;
    group.SectorZone = 0;
    group.MemberCount = 0;
    group.BRODOVI.Fill(0);
    group.TurnsInZone = 0;
}

}  // namespace

int DrawFittingNumber(int n, const std::function<bool(int)>& fits) {
    std::vector<int> fitting;
    for (int k = 1; k <= n; ++k)
        if (fits(k)) fitting.push_back(k);
    if (fitting.empty()) return 0;
    for (int tries = 0; tries < kMaxDrawTries; ++tries) {
        Randomize();
        const int k = Random(n) + 1;
        if (fits(k)) return k;
    }
    // A clock that has not moved repeats the same miss: draw among the fitting numbers, which
    // keeps every one of them equally likely.
    Randomize();
    return fitting[static_cast<std::size_t>(Random(static_cast<int>(fitting.size())))];
}

void ResetComputerGroups() {
    for (int g = 1; g <= kMaxGroups; ++g) {
        ClearMembers(GGroups[g]);
        GGroups[g].Number = static_cast<std::uint8_t>(g);
    }
}

int GroupWeight(std::uint8_t g) {
    int w = 0;
    for (std::uint16_t id : GGroups[g].BRODOVI)
        if (id != 0) w += TypeWeight(OBJ[id].TIP);
    return w;
}

void BuildComputerGroups() {
    // Built afresh each time, so a second build (after a load) lists nobody twice.
    for (TGroupRec& group : GGroups) ClearMembers(group);
    const std::uint8_t side = GetNationAlliance(GEnemyNation, 2);
    for (const std::uint16_t id : ComputerUnitIds()) {
        const TUnitRec& unit = OBJ[id];
        if (IsImmobileType(unit.TIP) || unit.Alive != 1) continue;
        const int g = unit.GRUPA;
        if (g < 1 || g > kMaxGroups) continue;
        TGroupRec& group = GGroups[g];
        int free = 0;
        for (int k = kMaxGroupMembers; k >= 1; --k)
            if (group.BRODOVI[k] == 0) free = k;
        if (free == 0) continue;  // a group holds four members at most
        ++group.MemberCount;
        for (int e = 1; e <= 4; ++e)
            if (GZones[e].EntrySide == side) group.Zone = static_cast<std::uint8_t>(e);
        group.BRODOVI[free] = id;
    }
}

void AssignGroupSector(std::uint8_t g) {
    TGroupRec& group = GGroups[g];
    int z = group.Zone;
    if (z == 0 && group.BRODOVI[1] != 0) z = OBJ[group.BRODOVI[1]].ZONA;
    TZoneRec* zone = (z >= 1 && z <= kMaxZones) ? &GZones[z] : nullptr;
    auto fits = [&](int s) {
        const TSectorRec& sector = zone->Sectors[s];
        return sector.Group == 0 && group.MemberCount <= sector.VELICINA;
    };
    bool anyFits = false;
    if (zone != nullptr)
        for (int s = 1; s <= zone->SectorCount && !anyFits; ++s) anyFits = fits(s);
    if (!anyFits) {
        for (std::uint16_t id : group.BRODOVI)
            if (id != 0) OBJ[id].STANJE = aiHold;
        return;
    }
    // Free the sector held before, in the zone where it was taken and only if still this
    // group's.
    if (group.Sector != 0 && group.SectorZone >= 1 && group.SectorZone <= kMaxZones) {
        TZoneRec& former = GZones[group.SectorZone];
        if (group.Sector <= former.SectorCount && former.Sectors[group.Sector].Group == g)
            former.Sectors[group.Sector].Group = 0;
    }
    group.Sector = 0;
    group.SectorZone = 0;
    const int s = DrawFittingNumber(zone->SectorCount, fits);
    group.Sector = static_cast<std::uint8_t>(s);
    group.SectorZone = static_cast<std::uint8_t>(z);
    group.SectorKind = zone->Sectors[s].Kind;
    zone->Sectors[s].Group = g;
    AssignGroupTracks(g);
}

void AssignGroupTracks(std::uint8_t g) {
    const std::vector<std::uint16_t> members = LivingMembers(GGroups[g]);
    const int n = static_cast<int>(members.size());
    int w = 0;
    for (std::uint16_t id : members) w += TypeWeight(OBJ[id].TIP);
    // A pair with a two-cell ship spreads to tracks 1 and 3 (five fields apart), a pair of small
    // ships to 1 and 2; a trio takes all three whatever it weighs. A fourth shares track 1.
    for (int k = 1; k <= n; ++k) {
        std::uint8_t track = 1;
        if (k == 2) track = (n == 2 && w >= 3) ? 3 : 2;
        if (k == 3) track = 3;
        OBJ[members[k - 1]].SINA = track;
    }
}

void SetGroupTrackTargets(std::uint8_t g) {
    const TGroupRec& group = GGroups[g];
    const int z = group.SectorZone;
    const int s = group.Sector;
    if (z < 1 || z > kMaxZones || s < 1 || s > GZones[z].SectorCount) return;
    const TSectorRec& sector = GZones[z].Sectors[s];
    for (std::uint16_t id : LivingMembers(group)) {
        TUnitRec& unit = OBJ[id];
        if (unit.STANJE != aiHold) unit.STANJE = aiToTrack;
        unit.SEKTOR = static_cast<std::uint8_t>(s);
        unit.LegCount = 0;
        if (unit.SINA < 1 || unit.SINA > 3) unit.SINA = 1;
        const TTrackRec& track = sector.SINA[unit.SINA];
        const long dx0 = track.EKS0X - unit.X;
        const long dy0 = track.EKS0Y - unit.Y;
        const long dx1 = track.EKS1X - unit.X;
        const long dy1 = track.EKS1Y - unit.Y;
        const long d0 = dx0 * dx0 + dy0 * dy0;
        const long d1 = dx1 * dx1 + dy1 * dy1;
        // Head for the farther end first; on a tie for the first end.
        if (d1 > d0) {
            unit.X3 = static_cast<std::uint8_t>(track.EKS1X);
            unit.Y3 = static_cast<std::uint8_t>(track.EKS1Y);
        } else {
            unit.X3 = static_cast<std::uint8_t>(track.EKS0X);
            unit.Y3 = static_cast<std::uint8_t>(track.EKS0Y);
        }
    }
}

#include "opponent/enemy_phase.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/contacts.h"
#include "battle/engine_signals.h"
#include "battle/movement.h"
#include "battle/screen_port.h"
#include "battle/services.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/map_zones.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "opponent/groups.h"
#include "opponent/pursuit.h"
#include "opponent/station_attacks.h"
#include "platform/random.h"

namespace {

constexpr int kMaxWaypointTries = 100;

bool IsZoneNumber(int z) {
    return z >= 1 && z <= kMaxZones;
}

int LastAiZone() {
    return std::min(GZoneCount + 4, kMaxZones);
}

// The sector a member patrols: its SEKTOR in the zone where its group took the sector (the
// group's zone may already be the next one). Null when the group holds no such sector.
const TSectorRec* MemberSector(const TUnitRec& u, const TGroupRec& group, int* zone) {
    const int z = group.SectorZone != 0 ? group.SectorZone : group.Zone;
    if (!IsZoneNumber(z) || u.SEKTOR < 1 || u.SEKTOR > GZones[z].SectorCount) return nullptr;
    if (zone != nullptr) *zone = z;
    return &GZones[z].Sectors[u.SEKTOR];
}

int GroupsInZone(int zone) {
    int n = 0;
    for (int g = 1; g <= GGroupCount && g <= kMaxGroups; ++g)
        if (GGroups[g].MemberCount > 0 && GGroups[g].Zone == zone) ++n;
    return n;
}

// A zone that can take the group: fewer groups than sectors (counting the newcomer) and a free
// sector big enough.
bool ZoneHasRoomFor(int zone, const TGroupRec& group) {
    if (!IsZoneNumber(zone)) return false;
    const TZoneRec& z = GZones[zone];
    if (GroupsInZone(zone) + 1 >= z.SectorCount) return false;
    for (int s = 1; s <= z.SectorCount; ++s)
        if (z.Sectors[s].Group == 0 && z.Sectors[s].VELICINA >= group.MemberCount) return true;
    return false;
}

bool IsStationNumber(int k) {
    return k >= 1 && k <= GStations.Count && k <= kMaxStations;
}

// The station of a zone; null for a zone without one.
const TStationRec* ZoneStation(int zone) {
    if (!IsZoneNumber(zone) || !IsStationNumber(GZones[zone].Station)) return nullptr;
    return &GStations.Station[GZones[zone].Station];
}

// Watches for the mission end and the program's closing while the phase runs; the phase is
// over, GEnemyPhase back at 0, however it is left.
class PhaseGuard {
  public:
    PhaseGuard() = default;
    PhaseGuard(const PhaseGuard&) = delete;
    PhaseGuard& operator=(const PhaseGuard&) = delete;
    ~PhaseGuard() { GEnemyPhase = 0; }
    bool MustUnwind() const { return watch_.Fired() || IsClosing(); }

  private:
    MissionEndWatch watch_;
};

// A unit whose patrol is used up (or that was hit) makes its group take a new sector. When
// none fits, the members that were patrolling keep their old track; the others keep what they
// were doing.
void RenewGroupSector(std::uint16_t id, std::uint8_t g) {
    TGroupRec& group = GGroups[g];
    if (group.Sector == 0) return;  // still in its entry zone: no sector to renew
    std::array<std::uint8_t, kMaxGroupMembers + 1> before{};
    for (int k = 1; k <= kMaxGroupMembers; ++k)
        if (group.BRODOVI[k] != 0) before[k] = OBJ[group.BRODOVI[k]].STANJE;
    AssignGroupSector(g);
    if (OBJ[id].STANJE != aiHold) {
        SetGroupTrackTargets(g);
        return;
    }
    for (int k = 1; k <= kMaxGroupMembers; ++k) {
        const std::uint16_t m = group.BRODOVI[k];
        if (m == 0) continue;
        TUnitRec& member = OBJ[m];
        if (before[k] == aiToTrack || before[k] == aiPatrol) {
            member.STANJE = aiPatrol;
            member.LegCount = 0;
        } else {
            member.STANJE = before[k];
        }
    }
}

void MoveToTarget(std::uint16_t id) {
    TUnitRec& u = OBJ[id];
    u.X2 = u.X3;
    u.Y2 = u.Y3;
    MoveUnit(id);
}

void TakeSectorAndStand(std::uint16_t id, std::uint8_t g) {
    if (g != 0) {
        AssignGroupSector(g);
        if (OBJ[id].STANJE != aiHold) SetGroupTrackTargets(g);
    }
    // No destination: the unit only sweeps and fires, and leaves for its track next phase.
    OBJ[id].X2 = 0;
    OBJ[id].Y2 = 0;
    MoveUnit(id);
}

// What the unit's state asks for.
void RunStateAction(std::uint16_t id) {
    TUnitRec& u = OBJ[id];
    const std::uint8_t g = GroupInUseOf(id);
    switch (u.STANJE) {
        case aiToTrack:
            MoveToTarget(id);
            // A move that made the unit a station's garrison (or its group the garrison's
            // group) leaves it as the garrison put it.
            if (g != 0 && u.STANJE == aiToTrack) CheckUnitOnTrack(id);
            break;
        case aiPatrol:
            if (g != 0) PatrolUnitTrack(id);
            MoveToTarget(id);
            break;
        case aiToZone:
            MoveToTarget(id);
            if (u.STANJE == aiToZone) CheckUnitArrivedInZone(id);
            break;
        case aiInZone:
            TakeSectorAndStand(id, g);
            break;
        case aiToStation: {
            const TStationRec* station = ZoneStation(u.ZONA);
            if (station == nullptr) {
                // Nothing to head for: the unit takes a sector of its zone instead.
                u.STANJE = aiInZone;
                TakeSectorAndStand(id, g);
                break;
            }
            u.X3 = station->X;
            u.Y3 = station->Y;
            MoveToTarget(id);
            break;
        }
        default:
            break;  // none, hold and unknown states: no order
    }
}

// One unit's action: hunts first, then its own order; false when the mission ended or the
// program closes meanwhile.
bool RunUnitAction(std::uint16_t id, const THelpList& help, const PhaseGuard& guard) {
    TUnitRec& u = OBJ[id];
    // The hunt: the ids held when it starts, slot by slot (slots are not compacted).
    const CheckedArray<std::uint16_t, 0, 30> hunted = AGONIC;
    for (int k = 1; k <= 30; ++k) {
        if (hunted[k] == 0) continue;
        ConvergeComputerUnitsOnUnit(hunted[k]);
        if (guard.MustUnwind()) return false;
    }
    for (int k = 1; k <= help.Count; ++k) {
        const THelpPoint& p = help.Entries[k];
        ConvergeComputerUnitsOnPoint(p.X, p.Y, p.Code);
        if (guard.MustUnwind()) return false;
    }
    if (u.Moved != 0) return true;
    if (IsAirType(u.TIP)) {
        // Not walked: it sweeps its radar around the waypoint.
        PickRandomWaypoint(id);
        MoveUnit(id);
        return !guard.MustUnwind();
    }
    const std::uint8_t g = GroupInUseOf(id);
    if (g != 0 && u.STANJE < aiToZone && DecideGroupZoneChange(id)) {
        // Re-sent to the zone it stays in, a group in its entry zone would arrive at once and
        // hold at the map's edge: only a group that moved is sent.
        if (PickGroupNextZone(id)) SendGroupToZone(g);
    }
    if (g != 0 && u.LegCount > 4 && u.STANJE != aiInZone && u.STANJE != aiToStation &&
        u.STANJE != aiHold)
        RenewGroupSector(id, g);
    RunStateAction(id);
    return !guard.MustUnwind();
}

}  // namespace

std::uint8_t GroupInUseOf(std::uint16_t id) {
    const int g = OBJ[id].GRUPA;
    if (g < 1 || g > GGroupCount || g > kMaxGroups || GGroups[g].MemberCount == 0) return 0;
    return static_cast<std::uint8_t>(g);
}

void RunComputerPhase() {
    const PhaseGuard guard;
    PauseMs(300);
    GEnemyPhase = 1;
    InsertBattleLogLine(0, "--------------------------End of " + std::to_string(GVREME) + ". turn");
    AGONIC.Fill(0);
    for (const std::uint16_t id : ComputerUnitIds()) OBJ[id].Moved = 0;
    THelpList help;
    ListComputerUnitsWithOrders(help);

    auto standing = [](const TUnitRec& u) { return u.Alive == 1 && u.X != 0 && u.Moved == 0; };
    // Artillery and radars, then the units holding their field: neither moves, both sweep
    // and fire.
    for (const std::uint16_t id : ComputerUnitIds()) {
        if (!standing(OBJ[id]) || !IsImmobileType(OBJ[id].TIP)) continue;
        MoveUnit(id);
        if (guard.MustUnwind()) return;
    }
    for (const std::uint16_t id : ComputerUnitIds()) {
        if (!standing(OBJ[id]) || OBJ[id].STANJE != aiHold) continue;
        MoveUnit(id);
        if (guard.MustUnwind()) return;
    }
    for (const std::uint16_t id : ComputerUnitIds()) {
        if (!standing(OBJ[id])) continue;
        if (!RunUnitAction(id, help, guard)) return;
    }

    PlanStationAttack();
    PlanStationAttack();
    for (const std::uint16_t id : ComputerUnitIds()) {
        TUnitRec& u = OBJ[id];
        if (u.X != 0) u.PALJBA = GUnitTypes[u.TIP].Fire;
    }
    for (int g = 1; g <= GGroupCount && g <= kMaxGroups; ++g)
        if (GGroups[g].MemberCount > 0) ++GGroups[g].TurnsInZone;
}

void CheckUnitOnTrack(std::uint16_t id) {
    TUnitRec& u = OBJ[id];
    const std::uint8_t g = GroupInUseOf(id);
    if (g == 0) return;
    const TSectorRec* sector = MemberSector(u, GGroups[g], nullptr);
    if (sector == nullptr) return;
    bool on = false;
    switch (sector->Kind) {
        case skHorizontal:
            on = u.Y3 - 1 <= u.Y && u.Y <= u.Y3 + 1;
            break;
        case skVertical:
            on = u.X3 - 1 <= u.X && u.X <= u.X3 + 1;
            break;
        case skDiagonal:
            on = std::abs(u.X - u.X3) <= 2 && std::abs(u.Y - u.Y3) <= 2;
            break;
        default:
            break;
    }
    if (on) u.STANJE = aiPatrol;
}

void PatrolUnitTrack(std::uint16_t id) {
    TUnitRec& u = OBJ[id];
    const std::uint8_t g = GroupInUseOf(id);
    if (g == 0) return;
    int z = 0;
    const TSectorRec* sector = MemberSector(u, GGroups[g], &z);
    if (sector == nullptr || u.SINA < 1 || u.SINA > 3) return;
    const TTrackRec& t = sector->SINA[u.SINA];
    const int x0 = t.EKS0X, y0 = t.EKS0Y, x1 = t.EKS1X, y1 = t.EKS1Y;
    const int w = GZones[z].Station != 0 ? 1 : 2;
    auto near = [](int v, int m) { return ClampNonNegative(m - 3) <= v && v <= m + 3; };
    bool atStart = false;
    bool atEnd = false;
    switch (sector->Kind) {
        case skHorizontal:
            atStart = u.X <= x0 + w && near(u.Y, y0);
            atEnd = u.X >= x1 - w && near(u.Y, y1);
            break;
        case skVertical:
            atStart = u.Y <= y0 + w && near(u.X, x0);
            atEnd = u.Y >= y1 - w && near(u.X, x1);
            break;
        case skDiagonal:
            atStart = near(u.X, x0) && near(u.Y, y0);
            atEnd = near(u.X, x1) && near(u.Y, y1);
            break;
        default:
            return;
    }
    // Both ends are tested in turn: on a track shorter than the allowance the second wins.
    if (atStart) {
        u.X3 = static_cast<std::uint8_t>(x1);
        u.Y3 = static_cast<std::uint8_t>(y1);
        ++u.LegCount;
    }
    if (atEnd) {
        u.X3 = static_cast<std::uint8_t>(x0);
        u.Y3 = static_cast<std::uint8_t>(y0);
        ++u.LegCount;
    }
}

bool DecideGroupZoneChange(std::uint16_t id) {
    const std::uint8_t g = GroupInUseOf(id);
    if (g == 0) return false;
    const TGroupRec& group = GGroups[g];
    const int z = group.Zone;
    if (!IsZoneNumber(z) || GZones[z].Station != 0) return false;  // a station's zone is kept
    int stationless = 0;
    for (int a = kFirstAiZone; a <= LastAiZone(); ++a)
        if (GZones[a].Station == 0) ++stationless;
    bool leave = z <= 4;
    if (!leave) leave = group.TurnsInZone > 12 && stationless > 1;
    if (!leave && stationless > 1 && GVREME == 1) {
        Randomize();
        leave = RandomReal() > 0.5;
    }
    return leave && FindLinkedZoneWithRoom(id);
}

bool FindLinkedZoneWithRoom(std::uint16_t id) {
    const std::uint8_t g = GroupInUseOf(id);
    if (g == 0 || !IsZoneNumber(GGroups[g].Zone)) return false;
    const TGroupRec& group = GGroups[g];
    for (std::uint8_t link : GZones[group.Zone].Links)
        if (link != 0 && ZoneHasRoomFor(link, group)) return true;
    return false;
}

bool PickGroupNextZone(std::uint16_t id) {
    const std::uint8_t g = GroupInUseOf(id);
    if (g == 0 || !IsZoneNumber(GGroups[g].Zone)) return false;
    TGroupRec& group = GGroups[g];
    // The draw runs over the links that lead somewhere (not empty, not a station's 6-field
    // zone), so none of them is out of reach.
    std::array<std::uint8_t, kMaxZoneLinks> links{};
    int n = 0;
    for (std::uint8_t link : GZones[group.Zone].Links)
        if (IsZoneNumber(link) && GZones[link].Size != 6) links[n++] = link;
    if (n == 0) return false;
    const int k = DrawFittingNumber(
        n, [&](int k) { return ZoneHasRoomFor(links[static_cast<std::size_t>(k - 1)], group); });
    group.TurnsInZone = 0;
    if (k == 0) return false;
    group.Zone = links[static_cast<std::size_t>(k - 1)];
    return true;
}

void SendGroupToZone(std::uint8_t g) {
    if (g < 1 || g > kMaxGroups) return;
    const TGroupRec& group = GGroups[g];
    if (!IsZoneNumber(group.Zone)) return;
    const TZoneRec& zone = GZones[group.Zone];
    for (std::uint16_t id : group.BRODOVI) {
        if (id == 0 || OBJ[id].Alive != 1) continue;
        TUnitRec& u = OBJ[id];
        u.STANJE = aiToZone;
        u.LegCount = 0;
        u.ZONA = group.Zone;
        u.X3 = static_cast<std::uint8_t>(zone.OriginX + zone.Size / 2);
        u.Y3 = static_cast<std::uint8_t>(zone.OriginY + zone.Size / 2);
    }
}

void CheckUnitArrivedInZone(std::uint16_t id) {
    TUnitRec& u = OBJ[id];
    int open = 0;
    for (int a = kFirstAiZone; a <= LastAiZone(); ++a)
        if (GZones[a].Size != 6) ++open;
    if (open == 1) {
        if (u.STANJE != aiHold) u.STANJE = aiInZone;
        return;
    }
    if (std::abs(u.X - u.X3) > 3 || std::abs(u.Y - u.Y3) > 3) return;
    u.STANJE = aiInZone;
    const TStationRec* station = ZoneStation(u.ZONA);
    if (station != nullptr && station->Owner == 1) u.STANJE = aiToStation;
}

void PickRandomWaypoint(std::uint16_t id) {
    TUnitRec& u = OBJ[id];
    const int s = u.SPEED;
    auto fits = [&](int dx, int dy) {
        const int x = u.X + dx;
        const int y = u.Y + dy;
        if (x < 1 || y < 1 || x > GMapWidth || y > GMapHeight) return false;
        DecodeMapCell(x, y);
        return GCellInfo.Blocked == 0;
    };
    struct Offset {
        int dx, dy;
    };
    // The at most 16 cells a draw can give: eight directions at SPEED and SPEED div 2.
    std::vector<Offset> fitting;
    for (int q = 1; q <= 2; ++q) {
        for (int sx : {1, -1}) {
            const int d = sx * s / q;
            for (const Offset o : {Offset{d, 0}, Offset{0, d}, Offset{d, s / q}, Offset{d, -s / q}})
                if (fits(o.dx, o.dy)) fitting.push_back(o);
        }
    }
    if (fitting.empty()) return;  // nowhere to go: the target stays
    Offset chosen{};
    bool found = false;
    for (int tries = 0; tries < kMaxWaypointTries && !found; ++tries) {
        Randomize();
        const int q = Random(2) + 1;
        const int m = Random(3) + 1;
        const int sx = Random(2) == 0 ? 1 : -1;
        const int sy = Random(2) == 0 ? 1 : -1;
        if (m == 1) chosen = {sx * s / q, 0};
        if (m == 2) chosen = {0, sx * s / q};
        if (m == 3) chosen = {sx * s / q, sy * s / q};
        found = fits(chosen.dx, chosen.dy);
    }
    if (!found) {
        // A clock that stood still repeats its misses: one draw among the cells that fit.
        Randomize();
        chosen = fitting[static_cast<std::size_t>(Random(static_cast<int>(fitting.size())))];
    }
    u.X3 = static_cast<std::uint8_t>(u.X + chosen.dx);
    u.Y3 = static_cast<std::uint8_t>(u.Y + chosen.dy);
}

#include "opponent/pursuit.h"

#include <cmath>

#include "battle/engine_signals.h"
#include "battle/movement.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "opponent/groups.h"

namespace {

// The rings over GSpiralOffsets: first and last entry of each.
struct Ring {
    int first;
    int last;
};
constexpr Ring kRings[5] = {{2, 5}, {6, 9}, {10, 13}, {14, 21}, {22, 37}};

enum class Pass { Air, Ships, Others };

bool IsOfPass(int type, Pass pass) {
    switch (pass) {
        case Pass::Air:
            return IsAirType(type);
        case Pass::Ships:
            return type >= 10 && type <= 79;
        case Pass::Others:
            return !IsAirType(type) && !(type >= 10 && type <= 79);
    }
    return false;
}

bool OrderMustUnwind(const MissionEndWatch& watch) {
    return watch.Fired() || IsClosing();
}

// Sends the unit to the cell next to (x, y) that it can reach; false when it has none.
bool ApproachAndMove(std::uint16_t id, std::int32_t x, std::int32_t y) {
    if (GetDistanceIfInReach(id, x, y) == 0) return false;
    const TApproachCell cell = FindApproachCell(id, x, y);
    if (cell.X == 0 && cell.Y == 0) return false;
    TUnitRec& u = OBJ[id];
    u.X2 = static_cast<std::uint8_t>(cell.X);
    u.Y2 = static_cast<std::uint8_t>(cell.Y);
    // An air unit is not walked: it sweeps its radar around its waypoint.
    if (IsAirType(u.TIP)) {
        u.X3 = u.X2;
        u.Y3 = u.Y2;
    }
    MoveUnit(id);
    return true;
}

// A unit that may join a convergence at all: in play, not yet moved, not heading for a station.
bool MayConverge(const TUnitRec& u) {
    return u.Alive == 1 && u.X != 0 && u.Moved == 0 && u.STANJE != aiToStation;
}

}  // namespace

int ApproachRingCount(int type) {
    if (type >= 10 && type <= 19) return 2;
    if (type >= 20 && type <= 34) return 1;
    if (type >= 35 && type <= 39) return 5;
    if (type >= 40 && type <= 49) return 2;
    if (type >= 50 && type <= 59) return 3;
    if (type >= 60 && type <= 69) return 4;
    if (type >= 70 && type <= 79) return 5;
    if (type >= 80 && type <= 84) return 2;
    if (type == 86 || type == 87) return 3;
    if (type == 88) return 4;
    // Transporters, auxiliaries, artillery and radars do not close in.
    return 0;
}

std::int32_t GetDistanceIfInReach(std::uint16_t id, std::int32_t x, std::int32_t y) {
    const TUnitRec& u = OBJ[id];
    const std::int64_t dx = u.X - x;
    const std::int64_t dy = u.Y - y;
    const std::int64_t squared = dx * dx + dy * dy;
    const std::int64_t reach = static_cast<std::uint8_t>(u.SPEED + u.Radar);
    // The hunts ask this of every unit for every target: most are far away. sqrt(n) of a whole
    // n never lies on a half, so it rounds below `reach` exactly when n <= reach² - reach.
    if (squared > reach * reach - reach) return 0;
    const auto root = std::sqrt(static_cast<long double>(squared));
    return static_cast<std::int32_t>(std::nearbyint(root));
}

TApproachCell FindApproachCell(std::uint16_t id, std::int32_t x, std::int32_t y) {
    const TUnitRec& u = OBJ[id];
    const int rings = ApproachRingCount(u.TIP);
    const bool air = IsAirType(u.TIP);
    const std::int32_t speedSquared = static_cast<std::int32_t>(u.SPEED) * u.SPEED;
    for (int r = 0; r < rings; ++r) {
        for (int e = kRings[r].first; e <= kRings[r].last; ++e) {
            const std::int32_t cx = x + GSpiralOffsets[e].DX;
            const std::int32_t cy = y + GSpiralOffsets[e].DY;
            if (cx < 1 || cy < 1 || cx > GMapWidth || cy > GMapHeight) continue;
            if (GM(cx, cy) >= kFirstUnitWord) continue;
            if (!air) {
                DecodeMapCell(cx, cy);
                if (GCellInfo.Blocked != 0) continue;
            }
            const std::int32_t dx = cx - u.X;
            const std::int32_t dy = cy - u.Y;
            if (dx * dx + dy * dy <= speedSquared) return {cx, cy};
        }
    }
    return {};
}

void ConvergeComputerUnitsOnUnit(std::uint16_t target) {
    const MissionEndWatch watch;
    const TUnitRec& t = OBJ[target];
    for (Pass pass : {Pass::Air, Pass::Ships, Pass::Others}) {
        // The target's cell is read afresh after every move: a shot may have destroyed it.
        for (bool moved = true; moved;) {
            moved = false;
            if (t.Alive != 1 || t.X == 0) return;
            for (const std::uint16_t id : ComputerUnitIds()) {
                const TUnitRec& u = OBJ[id];
                if (!MayConverge(u) || !IsOfPass(u.TIP, pass)) continue;
                moved = ApproachAndMove(id, t.X, t.Y);
                if (moved && OrderMustUnwind(watch)) return;
                if (moved) break;
            }
        }
    }
}

void ConvergeComputerUnitsOnPoint(std::uint8_t x, std::uint8_t y, std::uint8_t code) {
    const MissionEndWatch watch;
    const bool stealthAttack = code % 10 != 0;
    for (bool moved = true; moved;) {
        moved = false;
        for (const std::uint16_t id : ComputerUnitIds()) {
            const TUnitRec& u = OBJ[id];
            if (!MayConverge(u)) continue;
            if (stealthAttack && !GAntiStealthTypes[u.TIP]) continue;
            moved = ApproachAndMove(id, x, y);
            if (moved && OrderMustUnwind(watch)) return;
            if (moved) break;
        }
    }
}

void ListComputerUnitsWithOrders(THelpList& list) {
    list = THelpList{};
    for (const std::uint16_t id : ComputerUnitIds()) {
        if (list.Count >= kMaxHelpPoints) break;
        const TUnitRec& u = OBJ[id];
        if (u.Alive != 1 || u.X == 0 || IsAirType(u.TIP) || u.AttackKinds == 0) continue;
        ++list.Count;
        list.Entries[list.Count] = {u.X, u.Y, u.AttackKinds};
    }
}

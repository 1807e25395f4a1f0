#include "battle/paths.h"

#include <algorithm>

#include "battle/cell_drawing.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"

// Holds one unit's reach at a time, by offsets from that unit's field; 1 means it can get there.
// The next MarkReachArea for a unit with SPEED clears it.
TReachGrid GReachGrid;

namespace {

constexpr int kViewFields = 14;

bool OnMap(std::int32_t x, std::int32_t y) {
    return x >= 1 && x <= GMapWidth && y >= 1 && y <= GMapHeight;
}

// Units the reach display looks through: computer units the player has not spotted, and the
// player's units of slots 91..99.
bool IsLookedThrough(std::uint16_t w) {
    if (IsComputerId(w)) return OBJ[w].VID == 0;
    return w >= PlayerId(91) && w <= PlayerId(99);
}

// Steps of the reach, whatever SPEED and ENERGY say: the window holds no more.
int ReachSteps(const TUnitRec& u) {
    // SPEED 8 with ENERGY 3 gives 3 steps.
    return std::min({static_cast<int>(u.SPEED), static_cast<int>(u.ENERGY), kMaxReach});
}

std::uint16_t MarkedWord(const TCellInfoRec& cell, bool marked) {
    // The tens digit carries shade and mark together, 5 being added for the mark. ObjCode 12,
    // Shade 3 and Overlays 4 give 1234 unmarked and 1284 marked.
    return static_cast<std::uint16_t>(cell.ObjCode * 100 + (cell.Shade + (marked ? 5 : 0)) * 10 +
                                      cell.Overlays);
}

// The corner shape that closes a diagonal step, seen from the field the step leaves.
int ShapeClosingFrom(int dx, int dy) {
    // The shapes stand for the corners of the field looked at: 1 north-west, 2 north-east, 3
    // south-east, 4 south-west. Only diagonal steps may be asked for, since a 0 would fall into
    // one of the other cases.
    if (dx < 0) return dy < 0 ? 1 : 4;  // north-west, south-west
    return dy < 0 ? 2 : 3;              // north-east, south-east
}

// The same closed diagonal seen from the field the step enters.
int ShapeClosingInto(int dx, int dy) {
    // A step to the south-east enters through the new field's north-west corner, hence shape 1.
    // The result equals ShapeClosingFrom for the opposite direction.
    if (dx > 0) return dy > 0 ? 1 : 4;  // south-east, north-east
    return dy > 0 ? 2 : 3;              // south-west, north-west
}

// Fields beyond the tactical view would only be composed to be copied off the map view.
bool InView(std::int32_t x, std::int32_t y) {
    // The origin itself lies outside: GViewX 10 gives columns 11 to 24, which are 14 fields.
    return x > GViewX && x <= GViewX + kViewFields && y > GViewY && y <= GViewY + kViewFields;
}

void Append(TReachRing& ring, std::int32_t x, std::int32_t y) {
    // Ten rings inside the 21 x 21 window never fill a ring; a full one drops the field.
    if (ring.Count >= TReachRing::kCapacity) return;
    // Entries run from 1 to Count; entry 0 is not used.
    ++ring.Count;
    ring.X[ring.Count] = x;
    ring.Y[ring.Count] = y;
}

}  // namespace

void ShowUnitReach(std::uint16_t id, bool on) {
    if (on)
        MarkReachArea(id, rmShow);
    else
        ClearReachMarks(id);
}

ReachMarksLifted::ReachMarksLifted() : selected_(GMARKobj) {
    if (selected_ != 0) ShowUnitReach(selected_, false);
}

ReachMarksLifted::~ReachMarksLifted() {
    if (selected_ != 0) ShowUnitReach(selected_, true);
}

void MarkReachArea(std::uint16_t id, TReachMode mode) {
    if (id == 0) return;
    const TUnitRec& u = OBJ[id];
    if (u.SPEED == 0) return;
    TReachSearch search;
    search.Unit = id;
    search.Mode = mode;
    // The showing mode empties the grid too and does not fill it again, so a walk has to compute
    // the reach anew.
    GReachGrid.Clear();
    // A unit off the map reaches nothing.
    if (!OnMap(u.X, u.Y)) return;
    Append(search.Current, u.X, u.Y);
    for (int step = ReachSteps(u); step > 0; --step) {
        // A field is marked when first met and later passes skip it, so it enters one ring only,
        // the one of its fewest steps.
        for (int i = 1; i <= search.Current.Count; ++i)
            ExpandReachCell(search, search.Current.X[i], search.Current.Y[i]);
        search.Current = search.Next;
        search.Next.Count = 0;
    }
}

void ExpandReachCell(TReachSearch& search, std::int32_t x, std::int32_t y) {
    const TUnitRec& u = OBJ[search.Unit];
    const bool show = search.Mode == rmShow;
    const bool air = IsAirType(u.TIP);
    DecodeOverlayCell(x, y);
    const TOverlayRec slots[2] = {GOverlayInfo[1], GOverlayInfo[2]};

    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const std::int32_t cx = x + dx;
            const std::int32_t cy = y + dy;
            if (!OnMap(cx, cy)) continue;

            const std::uint16_t w = GM(cx, cy);
            const bool unitThere = w >= kFirstUnitWord;
            if (unitThere && (!show || !IsUnitId(w) || !IsLookedThrough(w))) continue;

            const int ox = cx - u.X;
            const int oy = cy - u.Y;
            if (ox == 0 && oy == 0) continue;  // the unit's own field
            DecodeMapCell(cx, cy);
            const TCellInfoRec cell = GCellInfo;
            if (show ? cell.Reach != 0 : GReachGrid.At(ox, oy) != 0) continue;

            if (cell.Blocked != 0 && !air) continue;

            if (dx != 0 && dy != 0) {
                const int shape = ShapeClosingFrom(dx, dy);
                bool closed = false;
                for (const TOverlayRec& slot : slots)
                    if (slot.Shape == shape && (!show || slot.Hidden == 0)) closed = true;
                if (closed) continue;
            }

            Append(search.Next, cx, cy);
            if (!show) {
                GReachGrid.Set(ox, oy, 1);
                continue;
            }
            const std::uint16_t marked = MarkedWord(cell, true);
            if (unitThere)
                OBJ[w].POZADINA = marked;
            else
                GM(cx, cy) = marked;
            if (!InView(cx, cy)) continue;
            if (unitThere)
                DrawUnitCell(w);
            else
                DrawMapCell(marked, static_cast<std::uint8_t>(cx), static_cast<std::uint8_t>(cy));
            CopyCellToMapView(cx, cy);
        }
    }
}

void ClearReachMarks(std::uint16_t id) {
    if (id == 0) return;
    const TUnitRec& u = OBJ[id];
    if (!OnMap(u.X, u.Y)) return;
    const int r = ReachSteps(u);
    for (int dx = -r; dx <= r; ++dx) {
        for (int dy = -r; dy <= r; ++dy) {
            const std::int32_t x = u.X + dx;
            const std::int32_t y = u.Y + dy;
            if (!OnMap(x, y)) continue;
            DecodeMapCell(x, y);
            if (GCellInfo.Reach != 1) continue;
            const std::uint16_t w = GM(x, y);
            const std::uint16_t unmarked = MarkedWord(GCellInfo, false);
            const bool unitThere = w >= kFirstUnitWord;
            if (!unitThere)
                GM(x, y) = unmarked;
            else if (IsUnitId(w) && IsLookedThrough(w))
                OBJ[w].POZADINA = unmarked;
            else
                continue;  // other player units' fields are left alone
            if (!InView(x, y)) continue;
            if (unitThere)
                DrawUnitCell(w);
            else
                DrawMapCell(unmarked, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
            CopyCellToMapView(x, y);
        }
    }
}

void FindMovePath(std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY,
                  std::uint8_t rounds, TPath& path) {
    path.Fill(TPathStep{});
    TPathSearch search;
    search.FromX = fromX;
    search.FromY = fromY;
    if (OnMap(fromX, fromY)) {
        search.Nodes[0] = {static_cast<std::uint8_t>(fromX), static_cast<std::uint8_t>(fromY), 0,
                           0};
        search.Count = 1;
        search.Visited[0][0] = 1;
    }

    int first = 0;
    int end = search.Count;
    for (int round = std::min<int>(rounds, kMaxPathSteps); round > 0; --round) {
        // The straight steps of the whole ring come before its diagonals, so a field open to both
        // in the same round is entered straight. Fields found now lie from end on and wait for the
        // next round, so the first way to a field has the fewest steps.
        for (int n = first; n < end; ++n) ExpandPathFrontier(search, n, false);
        for (int n = first; n < end; ++n) ExpandPathFrontier(search, n, true);
        first = end;
        end = search.Count;
    }

    int found = -1;
    for (int n = 0; n < search.Count && found < 0; ++n)
        if (search.Nodes[n].X == toX && search.Nodes[n].Y == toY) found = n;
    // Node 0 is the start, so a destination equal to it leaves the path empty, as does one that
    // was not found.
    if (found > 0) {
        int steps = 0;
        for (int n = found; n != 0; n = search.Nodes[n].Parent) ++steps;
        int i = steps;
        // The parents lead back from the destination, so the entries are written from the last to
        // the first. On open ground (5, 5) to (7, 6) gives path[1] = (6, 6) south-east and path[2]
        // = (7, 6) east.
        for (int n = found; n != 0; n = search.Nodes[n].Parent, --i) {
            const TPathNode& node = search.Nodes[n];
            path[i] = {node.X, node.Y, node.Heading};
        }
    }
    // The start field with the heading of the first step. Walk sends the second cell of a two-cell
    // unit here; without a path the heading is that of an empty step.
    path[0] = {static_cast<std::uint8_t>(std::clamp(fromX, 0, 255)),
               static_cast<std::uint8_t>(std::clamp(fromY, 0, 255)), path[1].Heading};
}

void ExpandPathFrontier(TPathSearch& search, int node, bool diagonal) {
    struct Step {
        int dx, dy;
        std::uint8_t heading;
    };
    static constexpr Step kStraight[4] = {
        {0, -1, hdNorth}, {0, 1, hdSouth}, {-1, 0, hdWest}, {1, 0, hdEast}};
    static constexpr Step kDiagonal[4] = {
        {-1, -1, hdNorthWest}, {1, -1, hdNorthEast}, {-1, 1, hdSouthWest}, {1, 1, hdSouthEast}};
    const TPathNode from = search.Nodes[node];
    for (const Step& step : diagonal ? kDiagonal : kStraight) {
        const std::int32_t cx = from.X + step.dx;
        const std::int32_t cy = from.Y + step.dy;
        if (!OnMap(cx, cy)) continue;
        const int ox = cx - search.FromX;
        const int oy = cy - search.FromY;
        // The window test has to come first, as it keeps the offsets within what Visited can hold.
        if (!TReachGrid::InWindow(ox, oy) || search.Visited[ox][oy] != 0) continue;
        if (GReachGrid.At(ox, oy) != 1) continue;
        if (diagonal) {
            // The overlays looked at are those of the field being entered, while the reach looks
            // at the field being left; hence the mirrored shape function.
            DecodeOverlayCell(cx, cy);
            const int shape = ShapeClosingInto(step.dx, step.dy);
            if (GOverlayInfo[1].Shape == shape || GOverlayInfo[2].Shape == shape) continue;
        }
        if (search.Count >= TPathSearch::kCapacity) return;
        // The parent is the node's index, which stays valid because nodes are only added at the
        // end.
        search.Nodes[search.Count] = {static_cast<std::uint8_t>(cx), static_cast<std::uint8_t>(cy),
                                      node, step.heading};
        ++search.Count;
        search.Visited[ox][oy] = 1;
    }
}

// Used for the edges of the speed box: a unit in column 3 with speed 5 would start at -2 and gets
// 1 instead.
std::int32_t ClampMapX(std::int32_t v) {
    return v < 1 ? 1 : (v > GMapWidth ? GMapWidth : v);
}
std::int32_t ClampMapY(std::int32_t v) {
    return v < 1 ? 1 : (v > GMapHeight ? GMapHeight : v);
}

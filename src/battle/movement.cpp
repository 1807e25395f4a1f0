#include "battle/movement.h"

#include <algorithm>
#include <cstdlib>

#include "battle/capture.h"
#include "battle/cell_drawing.h"
#include "battle/engine_signals.h"
#include "battle/info_panel.h"
#include "battle/map_views.h"
#include "battle/mission_checks.h"
#include "battle/paths.h"
#include "battle/radar.h"
#include "battle/screen_port.h"
#include "battle/services.h"
#include "battle/turns.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/scenario.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"

namespace {

constexpr std::uint8_t kStateHolding = 20;              // a computer unit holding its field
constexpr std::uint8_t kStateToStation = 12;            // a computer unit heading for a station
constexpr std::uint16_t kFirstUncountedSlotId = 60090;  // player ids from here are not selected

// Fields count from 1, so a unit whose X or Y is 0 is off the map and fails here.
bool OnMap(std::int32_t x, std::int32_t y) {
    return x >= 1 && x <= GMapWidth && y >= 1 && y <= GMapHeight;
}

// ENERGY plays no part here, so the box built from this value can be wider than the reach grid,
// which does heed ENERGY; the grid has the last word.
int Speed(const TUnitRec& u) {
    return std::min<int>(u.SPEED, kMaxReach);
}

// Whether a minimap repaint of the field would cut the view frame there: a band of three
// fields each side of the frame's edges. The frame spans twice the fields in the strategic
// view, and so does the band.
bool NearViewFrame(std::int32_t x, std::int32_t y) {
    // With GViewX at 10 the column bands are 10..12 and 22..26 in the tactical view, 10..12 and
    // 36..40 in the strategic one. A hit in either direction is enough, so a field in a column
    // band counts whatever its row.
    const int zoom = GMapView == TMapView::Strategic ? 2 : 1;
    auto band = [](std::int32_t v, std::int32_t origin, std::int32_t span) {
        return (v >= origin && v <= origin + 2) ||
               (v >= origin + span - 2 && v <= origin + span + 2);
    };
    return band(x, GViewX, zoom * GViewWidth) || band(y, GViewY, zoom * GViewHeight);
}

// Composes a field from what its map word holds and copies it onto the map view.
void RedrawField(std::int32_t x, std::int32_t y) {
    const std::uint16_t w = GM(x, y);
    if (IsUnitId(w))
        DrawUnitCell(w);
    else
        DrawMapCell(w, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
    CopyCellToMapView(x, y);
}

// A computer air unit stays where it is: a spotted one vanishes while its radar sweeps.
void SweepFromComputerAirUnit(std::uint16_t id) {
    TUnitRec& u = OBJ[id];
    const bool spotted = u.VID == 1;
    if (spotted) {
        PauseMs(200);
        u.VID = 0;
        // Only the picture changes: the word under the unit is drawn in its place while GM still
        // holds the unit's id.
        DrawMapCell(u.POZADINA, u.X, u.Y);
        CopyCellToMapView(u.X, u.Y);
        PauseMs(900);
    }
    const MissionEndWatch watch;
    SweepRadar(id, true);
    // When the mission ended during the sweep the unit stays unspotted and nothing more is drawn.
    if (IsClosing() || watch.Fired()) return;
    if (spotted) {
        u.VID = 1;
        DrawUnitCell(id);
        CopyCellToMapView(u.X, u.Y);
    }
}

// Brings the destination into reach and walks the path there, field by field.
void Walk(std::uint16_t id) {
    TUnitRec& u = OBJ[id];
    const bool computer = IsComputerId(id);
    if (!computer && GGroupMode == grNone) ShowUnitReach(id, false);
    ClampMoveTargetToRange(id);
    if (u.X2 == 0 || u.Y2 == 0) return;

    TPath path;
    FindMovePath(u.X, u.Y, u.X2, u.Y2, u.SPEED, path);
    int n = 0;
    for (int i = 1; i <= kMaxPathSteps; ++i)
        if (path[i].X > 0) n = i;
    if (n == 0) return;

    if (!computer) PlaySoundEffect(u.TIP);
    if (id == GMARKobj) DrawUnitInfoPanel(id, 1);
    const bool twoCells = IsTwoCellType(u.TIP);
    const bool pauses = !computer && !IsAirType(u.TIP);
    for (int i = 1; i <= n; ++i) {
        StepUnit(id, u.X, u.Y, path[i].X, path[i].Y, path[i].Heading, false);
        if (twoCells) {
            const std::uint16_t second = SecondCellId(id);
            StepUnit(second, OBJ[second].X, OBJ[second].Y, path[i - 1].X, path[i - 1].Y,
                     path[i].Heading, true);
        }
        if (pauses && i < n) PauseMs(18);
    }
}

}  // namespace

void MoveUnit(std::uint16_t id) {
    if (id == 0 || IsClosing()) return;
    // Taken before anything below can end the mission, so that an end at any later point is
    // noticed.
    const MissionEndWatch watch;
    auto interrupted = [&watch] { return IsClosing() || watch.Fired(); };
    TUnitRec& u = OBJ[id];
    // Set before the test for the map, so a unit off the map counts as having acted too.
    u.Moved = 1;
    // A unit that is not on the map has nothing to move, sweep or take.
    if (u.X == 0 || u.Y == 0) return;
    const bool computer = IsComputerId(id);
    SetBattleButtonEnabled(BattleButton::BtREPAIR, false);
    if (computer)
        GHoverUnit = 0;
    else
        DrawUnitStatusStrip();

    if (IsAirType(u.TIP)) {
        if (computer) {
            SweepFromComputerAirUnit(id);
            return;
        }
        // Keeps the field the air unit starts from, since Walk overwrites X and Y.
        u.X3 = u.X;
        u.Y3 = u.Y;
    }

    // No destination counts as standing: a column or row 0 is no field to march to.
    const bool stand = (u.X2 == u.X && u.Y2 == u.Y) || u.X2 == 0 || u.Y2 == 0;
    if (stand)
        ShowUnitReach(id, false);
    else if (!IsImmobileType(u.TIP) && !(computer && u.STANJE == kStateHolding))
        Walk(id);

    const bool escortMission = GObjectives[1].Kind == otEscortUnits;
    // Silent units go without the sweep and the radar range. The escort test comes after the walk,
    // so it sees the field the unit has reached.
    const bool silent = (u.TIP >= 1 && u.TIP <= 9) || IsAuxiliaryType(u.TIP) ||
                        (escortMission && !computer && IsEscortAtTarget(id));
    if (!silent) {
        SweepRadar(id, true);
        if (interrupted()) return;
    }
    if (!computer) {
        PauseMs(200);
        GRadarShown = 0;
        if (interrupted()) return;
    }
    if (!silent) DrawRadarRange(id);
    CheckCaptureByUnit(id, computer ? 1 : 2);
    if (interrupted()) return;
    if (computer && u.STANJE != kStateHolding && GObjectives[1].Kind == otConquerStations &&
        GVREME < 4) {
        CheckUnitAtZoneStation(id);
        if (interrupted()) return;
    }
    if (escortMission && !computer && IsEscortAtTarget(id)) {
        ExitEscortedUnit(id);
        if (interrupted()) return;
    }
    // The order is used up. With 0 left here, a later call without a new destination counts as
    // standing.
    u.X2 = 0;
    u.Y2 = 0;
    if (!computer) {
        // Only a player's order is checked for victory here, but GGameOver is looked at after a
        // computer's order as well.
        CheckMissionVictory();
        if (interrupted()) return;
    }
    if (GGameOver != 0) {
        EndMission();
        return;
    }
    if (GGroupMode == grNone && id < kFirstUncountedSlotId && !IsImmobileType(u.TIP))
        SelectNextUnmovedUnit();
}

void ClampMoveTargetToRange(std::uint16_t id) {
    TUnitRec& u = OBJ[id];
    // MarkReachArea returns before its own clearing when SPEED is 0. Without this line such a unit
    // would be measured against the grid of the unit before it.
    GReachGrid.Clear();
    MarkReachArea(id, rmCompute);
    const int x = u.X;
    const int y = u.Y;
    const int tx = u.X2;
    const int ty = u.Y2;
    const int s = Speed(u);
    const int minX = ClampMapX(x - s);
    const int maxX = ClampMapX(x + s);
    const int minY = ClampMapY(y - s);
    const int maxY = ClampMapY(y + s);
    int wx = tx;
    int wy = ty;
    // A destination outside the speed box moves to the nearer edge on the longer axis and goes
    // half its distance on the other. A unit at (10, 10) with speed 4 sent to (20, 13) aims for
    // column 14 and row 10 + 3 / 2 = 11.
    if (tx < minX || tx > maxX || ty < minY || ty > maxY) {
        if (std::abs(ty - y) > std::abs(tx - x)) {
            wy = std::abs(ty - minY) <= std::abs(ty - maxY) ? minY : maxY;
            wx = std::clamp(x + (tx - x) / 2, minX, maxX);
        } else {
            wx = std::abs(tx - minX) <= std::abs(tx - maxX) ? minX : maxX;
            wy = std::clamp(y + (ty - y) / 2, minY, maxY);
        }
    }
    TReachableCell found;
    FindReachableCellNear(id, wx, wy, found);
    u.X2 = found.X;
    u.Y2 = found.Y;
}

void FindReachableCellNear(std::uint16_t id, std::int32_t column, std::int32_t row,
                           TReachableCell& result) {
    const TUnitRec& u = OBJ[id];
    const int ox = column - u.X;
    const int oy = row - u.Y;
    const int s = Speed(u);
    result = {};
    auto take = [&](int i, int j) {
        // The grid is addressed by offsets from the unit, so it must have been filled for this
        // unit on its present field. The unit's own field is not marked in it and is therefore not
        // found.
        return GReachGrid.At(ox + i, oy + j) == 1 &&
               IsCellClearOfComputerNeighbours(id, column + i, row + j);
    };
    if (take(0, 0)) {
        result = {static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row), 0};
        return;
    }
    // Each square reaches out r fields, but a side that would pass the speed box stops at the
    // wanted field's own column or row: the game looks no further that way.
    for (int r = 1; r <= 2 * s + 1; ++r) {
        const int iLo = std::abs(ox - r) > s ? 0 : -r;
        const int iHi = std::abs(ox + r) > s ? 0 : r;
        const int jLo = std::abs(oy - r) > s ? 0 : -r;
        const int jHi = std::abs(oy + r) > s ? 0 : r;
        for (int i = iLo; i <= iHi; ++i) {
            for (int j = jLo; j <= jHi; ++j) {
                if (take(i, j)) {
                    result = {static_cast<std::uint8_t>(column + i),
                              static_cast<std::uint8_t>(row + j), static_cast<std::uint8_t>(r)};
                    return;
                }
            }
        }
    }
}

bool IsCellClearOfComputerNeighbours(std::uint16_t id, std::int32_t column, std::int32_t row) {
    if (!IsComputerId(id)) return true;
    const TUnitRec& u = OBJ[id];
    if (u.STANJE == kStateToStation || u.TIP == 20 || u.TIP == 30) return true;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const std::int32_t x = column + dx;
            const std::int32_t y = row + dy;
            if (!OnMap(x, y)) continue;
            const std::uint16_t w = GM(x, y);
            if (IsComputerId(w) && w != id && w != SecondCellId(id)) return false;
        }
    }
    return true;
}

void StepUnit(std::uint16_t id, std::int32_t cx, std::int32_t cy, std::int32_t nx, std::int32_t ny,
              std::uint8_t heading, bool second) {
    if (nx == 0 || ny == 0 || cx == 0 || cy == 0) return;
    if (!OnMap(cx, cy) || !OnMap(nx, ny)) return;
    TUnitRec& u = OBJ[id];
    const bool computer = IsComputerId(id);
    // Unspotted computer units leave the minimap alone.
    const bool onMiniMap = !computer || u.VID != 0;
    const bool frame = onMiniMap && NearViewFrame(cx, cy);
    if (frame) DrawMiniMapViewFrame(GViewX, GViewY);
    // The old heading decides this call, so it has to come before Heading is overwritten; the
    // matching call at the end goes by the new one.
    const bool twoCellHead = !second && IsTwoCellType(u.TIP);
    if (twoCellHead && (u.Heading & 1) != 0) UpdateTwoCellOverlays(id, true);

    u.Heading = heading;
    // Read before the id is written there: this word becomes the unit's POZADINA and is put back
    // when it leaves.
    const std::uint16_t w = GM(nx, ny);
    GM(cx, cy) = u.POZADINA;
    RedrawField(cx, cy);
    // The record moves first so that the unit is drawn with its new field and ground. Units out of
    // view or unspotted skip the drawing, and the lines below update their record.
    if (IsCellInView(nx, ny) && u.VID > 0) {
        u.POZADINA = w;
        u.X = static_cast<std::uint8_t>(nx);
        u.Y = static_cast<std::uint8_t>(ny);
        DrawUnitCell(id);
        CopyCellToMapView(nx, ny);
    }
    GM(nx, ny) = id;
    u.POZADINA = w;
    u.X = static_cast<std::uint8_t>(nx);
    u.Y = static_cast<std::uint8_t>(ny);
    // The minimap colours the new field by the unit standing in it, so it waits for the map.
    if (onMiniMap)
        UpdateMiniMapCells(static_cast<std::uint8_t>(cx), static_cast<std::uint8_t>(cy),
                           static_cast<std::uint8_t>(nx), static_cast<std::uint8_t>(ny));
    if (frame) DrawMiniMapViewFrame(GViewX, GViewY);

    if (!second && !computer && !IsAirType(u.TIP)) {
        // A step costs one point but does not take the last one: from ENERGY 3, three steps leave
        // 2, 1 and 1. The second cell pays nothing, so a two-cell unit pays once a step.
        if (u.ENERGY > 1) --u.ENERGY;
        DrawPanelStatBarOnPanel(id, 4, 0);
    }
    if (twoCellHead && (heading & 1) != 0) UpdateTwoCellOverlays(id, false);
}

bool IsCellInView(std::int32_t column, std::int32_t row) {
    return GViewX <= column && column <= GViewX + GViewWidth && GViewY <= row &&
           row <= GViewY + GViewHeight;
}

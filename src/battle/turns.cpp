#include "battle/turns.h"

#include <string>

#include "battle/cell_drawing.h"
#include "battle/contacts.h"
#include "battle/engine_signals.h"
#include "battle/game_screens.h"
#include "battle/info_panel.h"
#include "battle/map_views.h"
#include "battle/mission_checks.h"
#include "battle/movement.h"
#include "battle/paths.h"
#include "battle/radar.h"
#include "battle/screen_port.h"
#include "battle/services.h"
#include "battle/shots.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/message_kinds.h"
#include "data/tech.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "opponent/enemy_phase.h"
#include "platform/picture.h"

std::uint8_t GBlinkOn = 0;

namespace {

bool IsOnMap(int x, int y) {
    return x >= 1 && x <= GMapWidth && y >= 1 && y <= GMapHeight;
}

// Alive and on the map: only such a unit is drawn, refuelled, swept, returned or selected.
bool InPlay(std::uint16_t id) {
    if (!IsUnitId(id)) return false;
    const TUnitRec& u = OBJ[id];
    return u.Alive == 1 && u.X >= 1 && u.Y >= 1;
}

// An own unit of slots 1..89 that is in play: what selection and orders act on.
bool IsOwnUnitInPlay(std::uint16_t id) {
    return IsPlayerSlotId(id) && InPlay(id);
}

bool IsUnmoved(std::uint16_t id) {
    return IsOwnUnitInPlay(id) && OBJ[id].Moved == 0;
}

void RedrawUnitCell(std::uint16_t id) {
    const TUnitRec& u = OBJ[id];
    // A unit off the map has a coordinate below 1 and no field to copy.
    if (u.X < 1 || u.Y < 1) return;
    DrawUnitCell(id);
    CopyCellToMapView(u.X, u.Y);
}

// The word decides how the field is drawn, because what a unit leaves behind in POZADINA need not
// be terrain. Both branches draw first; the copy then brings the field into the visible view.
void RedrawTerrainCell(std::uint16_t word, int x, int y) {
    if (word > kFirstUnitWord)
        DrawUnitCell(word);
    else
        DrawMapCell(word, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
    CopyCellToMapView(x, y);
}

// The view in use shows 14 x 14 fields (tactical) or 28 x 28 (strategic).
std::int32_t ViewSpan() {
    return GMapView == TMapView::Strategic ? 2 * GViewWidth : GViewWidth;
}

// The origin is the field just before the first visible one. With GViewX 10, a span of 14 and
// margin 0, columns 11 to 24 are inside; margin 2 widens that to 9 to 26. Fields off the map are
// never inside, so callers may read GM after this test.
bool InViewWindow(int x, int y, int margin) {
    const std::int32_t span = ViewSpan();
    return IsOnMap(x, y) && GViewX - margin < x && x <= GViewX + span + margin &&
           GViewY - margin < y && y <= GViewY + span + margin;
}

// Keeps the view's window on the map; a map smaller than the window shows from 0.
void ClampViewOrigin() {
    const std::int32_t span = ViewSpan();
    // The upper limit is applied before the lower one, so 0 wins on a small map: width 18 with a
    // span of 28 gives -10 here, which the later test lifts to 0.
    if (GViewX > GMapWidth - span) GViewX = GMapWidth - span;
    if (GViewY > GMapHeight - span) GViewY = GMapHeight - span;
    if (GViewX < 0) GViewX = 0;
    if (GViewY < 0) GViewY = 0;
}

void DrawViewInUse() {
    if (GMapView == TMapView::Strategic)
        DrawStrategicView();
    else
        DrawTacticalView();
}

void BannerPause() {
    PauseMs(10);
}

void ShowBanner(const std::string& text, const QColor& textColor, const QColor& background) {
    Port().SetBanner(text, textColor, background, true);
    BannerPause();
}

void HideBanner(const QColor& textColor, const QColor& background) {
    Port().SetBanner("", textColor, background, false);
    BannerPause();
}

void ShowTurnStartMessage() {
    Screens().CloseMessageWindow();
    GMessageKind = mkTurnStart;
    Screens().ShowMessageWindow();
}

void RefuelUnits() {
    for (const std::uint16_t id : PlayerUnitIds()) {
        if (!InPlay(id)) continue;
        TUnitRec& u = OBJ[id];
        if (IsAirType(u.TIP) || IsImmobileType(u.TIP)) continue;
        TSupplyInfo info;
        FindAdjacentSupplier(id, info);
        if (info.SupplierCode == 0) continue;
        const int full = GUnitTypes[u.TIP].Energy + u.EnergyBonus;
        const bool due = (IsZazUzoreType(u.TIP) || IsAuxiliaryType(u.TIP)) ? u.ENERGY <= 30
                                                                           : u.ENERGY + 5 <= full;
        if (!due) continue;
        u.ENERGY = static_cast<std::uint8_t>(full);
        const std::string supplier =
            info.SupplierCode == 1 ? std::string("station") : GUnitTypes[info.SupplierCode].Name;
        InsertBattleLogLine(
            0, std::to_string(u.TIP) + " " + TrimBlanks(u.IME) + " refueled by " + supplier);
    }
}

// Where an air unit lands when its start field is taken: its own field when free, else the
// nearest field that holds no unit.
void FindLandingField(int ownX, int ownY, int& x, int& y) {
    x = ownX;
    y = ownY;
    if (GM(ownX, ownY) < kFirstUnitWord) return;
    const int reach = GMapWidth > GMapHeight ? GMapWidth : GMapHeight;
    // Searches square rings outward from the unit's own field. The longer map side as the limit
    // lets the rings reach every field from any start. If none is free, x and y keep the own field
    // set at the top.
    for (int r = 1; r <= reach; ++r) {
        int best = -1;
        for (int cx = ownX - r; cx <= ownX + r; ++cx) {
            for (int cy = ownY - r; cy <= ownY + r; ++cy) {
                // Only the border of the ring is examined; the inner fields belonged to smaller
                // rings.
                if (cx != ownX - r && cx != ownX + r && cy != ownY - r && cy != ownY + r) continue;
                if (!IsOnMap(cx, cy) || GM(cx, cy) >= kFirstUnitWord) continue;
                const int d = (cx - ownX) * (cx - ownX) + (cy - ownY) * (cy - ownY);
                // Squared distance ranks the fields within one ring: in ring 1 a side neighbour
                // has 1 and a corner 2. On a tie the field scanned first stays.
                if (best < 0 || d < best) {
                    best = d;
                    x = cx;
                    y = cy;
                }
            }
        }
        if (best >= 0) return;
    }
}

// Air units fly back to the field where their last move began. The first pass lifts every
// returning unit off the map, so two that swapped fields do not land on each other.
void ReturnAirUnits() {
    struct Lifted {
        std::uint16_t id;
        int x, y;
    };
    Lifted lifted[kMaxPlayerSlot];
    int count = 0;
    for (const std::uint16_t id : PlayerUnitIds()) {
        if (!InPlay(id)) continue;
        TUnitRec& u = OBJ[id];
        if (!IsAirType(u.TIP) || !IsOnMap(u.X3, u.Y3)) continue;
        if (u.X == u.X3 && u.Y == u.Y3) continue;
        lifted[count++] = {id, u.X, u.Y};
        GM(u.X, u.Y) = u.POZADINA;
        RedrawTerrainCell(u.POZADINA, u.X, u.Y);
        UpdateMiniMapCells(u.X, u.Y, 0, 0);
    }
    for (int i = 0; i < count; ++i) {
        TUnitRec& u = OBJ[lifted[i].id];
        int x = u.X3;
        int y = u.Y3;
        if (GM(x, y) >= kFirstUnitWord) FindLandingField(lifted[i].x, lifted[i].y, x, y);
        u.POZADINA = GM(x, y);
        u.X = static_cast<std::uint8_t>(x);
        u.Y = static_cast<std::uint8_t>(y);
        RedrawUnitCell(lifted[i].id);
        GM(x, y) = lifted[i].id;
        UpdateMiniMapCells(0, 0, u.X, u.Y);
    }
}

}  // namespace

void BeginPlayerTurn() {
    if (!IsBattleActive() || GGameOver != 0 || IsClosing()) return;
    const MissionEndWatch watch;
    const auto stop = [&] { return watch.Fired() || IsClosing(); };

    ++GVREME;

    std::uint16_t firstGun = 0;
    for (const std::uint16_t id : PlayerUnitIds()) {
        if (OBJ[id].Alive != 1) continue;
        OBJ[id].Moved = 0;
        if (!InPlay(id)) continue;
        RedrawUnitCell(id);
        if (firstGun == 0 && IsImmobileType(OBJ[id].TIP)) firstGun = id;
    }

    const bool messageFirst = firstGun != 0;
    if (messageFirst) {
        GMARKobj = firstGun;
        ShowTurnStartMessage();
        if (stop()) return;
    }

    RefuelUnits();

    // Artillery and radar units act by themselves, one after the other.
    for (const std::uint16_t id : PlayerUnitIds()) {
        if (!IsUnmoved(id) || !IsImmobileType(OBJ[id].TIP)) continue;
        GMARKobj = id;
        CenterViewOnUnit(id);
        OBJ[id].Selected = 1;
        RedrawUnitCell(id);
        ShowUnitReach(id, true);
        DrawUnitInfoPanel(id, 1);
        MoveUnit(id);
        if (stop()) return;
        GBlinkOn = 0;
        if (InPlay(id)) {
            OBJ[id].Selected = 0;
            RedrawUnitCell(id);
        }
    }

    DrawUnitStatusStrip();

    for (const std::uint16_t id : PlayerUnitIds()) {
        if (IsUnmoved(id)) {
            GMARKobj = id;
            break;
        }
    }
    if (IsOwnUnitInPlay(GMARKobj)) {
        CenterViewOnUnit(GMARKobj);
        UpdateRepairButton(GMARKobj);
        OBJ[GMARKobj].Selected = 1;
        RedrawUnitCell(GMARKobj);
        ShowUnitReach(GMARKobj, true);
        DrawUnitInfoPanel(GMARKobj, 1);
    }

    if (!messageFirst) ShowTurnStartMessage();
}

void EndPlayerPhase() {
    if (IsClosing()) return;
    const MissionEndWatch watch;
    const auto stop = [&] { return watch.Fired() || IsClosing(); };

    PauseMs(500);
    ShowBanner("END OF PLAYER PHASE", colors::kYellow, colors::kNavy);
    PauseMs(1000);
    ShowBanner("CLEARING RADAR RANGES", colors::kAqua, colors::kNavy);
    PauseMs(700);
    HideBanner(colors::kAqua, colors::kNavy);

    for (const std::uint16_t id : PlayerUnitIds()) {
        TUnitRec& u = OBJ[id];
        if (u.Alive != 1) continue;
        if (InPlay(id)) SweepRadar(id, false);
        u.PALJBA =
            static_cast<std::uint8_t>(GUnitTypes[u.TIP].Fire + GetTechBonus(1, u.TIP, tkFire));
        u.AttackKinds = 0;
        u.ArtilleryHit = 0;
    }

    ReturnAirUnits();
    HideEnemyContacts();

    ShowBanner("START OF ENEMY PHASE", colors::kYellow, colors::kRed);
    PauseMs(1000);
    ShowBanner("ENEMY PHASE", colors::kBlack, colors::kRed);

    RunComputerPhase();
    if (stop()) return;

    PauseMs(400);
    ShowBanner("END OF ENEMY PHASE", colors::kYellow, colors::kRed);
    PauseMs(900);
    HideBanner(colors::kYellow, colors::kRed);

    CheckMissionAtEndOfTurn();
    if (GGameOver != 0) {
        EndMission();
        return;
    }
    BeginPlayerTurn();
    if (stop()) return;
    DrawMiniMap();
    GBlinkOn = 1;
}

namespace {

// How far the search round the last unit reaches, in rings of cells.
constexpr int kRingReach = 10;
// How far beyond the visible window a unit is still brought in by scrolling alone.
constexpr int kScrollReach = 3;

// The own unit in play without an order at (x, y) of the visible window, by its first cell's id;
// 0 for any other cell.
std::uint16_t UnmovedUnitInViewAt(int x, int y) {
    if (!InViewWindow(x, y, 0)) return 0;
    std::uint16_t id = GM(x, y);
    if (!IsPlayerUnitId(id)) return 0;
    id = FirstCellId(id);
    return IsUnmoved(id) ? id : 0;
}

// The rings round (px, py), nearest first; each ring its top row, bottom row, left and right
// column.
std::uint16_t UnmovedUnitInRings(int px, int py) {
    for (int r = 1; r <= kRingReach; ++r) {
        for (int x = px - r; x <= px + r; ++x)
            if (const std::uint16_t id = UnmovedUnitInViewAt(x, py - r)) return id;
        for (int x = px - r; x <= px + r; ++x)
            if (const std::uint16_t id = UnmovedUnitInViewAt(x, py + r)) return id;
        for (int y = py - r + 1; y <= py + r - 1; ++y)
            if (const std::uint16_t id = UnmovedUnitInViewAt(px - r, y)) return id;
        for (int y = py - r + 1; y <= py + r - 1; ++y)
            if (const std::uint16_t id = UnmovedUnitInViewAt(px + r, y)) return id;
    }
    return 0;
}

// The first own slot whose unit is in play without an order and stands in the visible window
// widened by `margin` cells on every side; anywhere for a margin below 0.
std::uint16_t FirstUnmovedUnit(int margin) {
    for (const std::uint16_t id : PlayerUnitIds()) {
        if (!IsUnmoved(id)) continue;
        if (margin < 0 || InViewWindow(OBJ[id].X, OBJ[id].Y, margin)) return id;
    }
    return 0;
}

// Scrolls the view in use just far enough to bring (x, y) into it.
void ScrollViewToShow(int x, int y) {
    const std::int32_t span = ViewSpan();
    DrawMiniMapViewFrame(GViewX, GViewY);
    if (x <= GViewX) GViewX = x - 1;
    if (x > GViewX + span) GViewX = x - span;
    if (y <= GViewY) GViewY = y - 1;
    if (y > GViewY + span) GViewY = y - span;
    ClampViewOrigin();
    DrawViewInUse();
    DrawMiniMapViewFrame(GViewX, GViewY);
}

// A unit just outside the visible window, the nearer margins first; the view scrolls to it.
std::uint16_t UnmovedUnitNearView() {
    for (int m = 1; m <= kScrollReach; ++m) {
        const std::uint16_t id = FirstUnmovedUnit(m);
        if (id == 0) continue;
        ScrollViewToShow(OBJ[id].X, OBJ[id].Y);
        return id;
    }
    return 0;
}

// A unit anywhere on the map; the view is centred on it.
std::uint16_t UnmovedUnitAnywhere() {
    const std::uint16_t id = FirstUnmovedUnit(-1);
    if (id != 0) {
        PauseMs(150);
        CenterViewOnUnit(id);
    }
    return id;
}

}  // namespace

void SelectNextUnmovedUnit() {
    if (!IsBattleActive() || IsClosing()) return;

    const std::uint16_t p = GMARKobj;
    GBlinkOn = 0;
    if (IsOwnUnitInPlay(p)) {
        OBJ[p].Selected = 0;
        RedrawUnitCell(p);
    }

    // The nearest to the last unit first, then the view as it is, then a short scroll, then
    // anywhere.
    std::uint16_t next = 0;
    if (IsOwnUnitInPlay(p)) next = UnmovedUnitInRings(OBJ[p].X, OBJ[p].Y);
    if (next == 0) next = FirstUnmovedUnit(0);
    if (next == 0) next = UnmovedUnitNearView();
    if (next == 0) next = UnmovedUnitAnywhere();

    if (next == 0) {
        EndPlayerPhase();
        return;
    }
    GBlinkOn = 1;
    GMARKobj = next;
    OBJ[next].Selected = 1;
    RedrawUnitCell(next);
    UpdateRepairButton(next);
    DrawUnitInfoPanel(next, 1);
    ShowUnitReach(next, true);
}

void SelectUnitAt(std::uint8_t column, std::uint8_t row) {
    if (!IsOwnUnitInPlay(GMARKobj)) return;
    TUnitRec& u = OBJ[GMARKobj];
    u.Selected = 1;
    // The reach is shown only while the unit can still take an order.
    if (u.Moved == 0) ShowUnitReach(GMARKobj, true);
    DrawUnitCell(GMARKobj);
    CopyCellToMapView(column, row);
    DrawUnitInfoPanel(GMARKobj, 1);
    GBlinkOn = 1;
}

void DeselectUnit() {
    if (!IsOwnUnitInPlay(GMARKobj)) return;
    GBlinkOn = 0;
    ShowUnitReach(GMARKobj, false);
    OBJ[GMARKobj].Selected = 0;
    RedrawUnitCell(GMARKobj);
}

void CenterViewOnUnit(std::uint16_t id) {
    if (!IsBattleActive() || GGameOver != 0 || !InPlay(id)) return;
    const TUnitRec& u = OBJ[id];
    const std::int32_t span = ViewSpan();
    // A unit in the last visible column or row counts as outside.
    if (GViewX < u.X && u.X < GViewX + span && GViewY < u.Y && u.Y < GViewY + span) return;
    DrawMiniMapViewFrame(GViewX, GViewY);
    // Half a span before the unit: column 20 with a span of 14 gives origin 13 and shows columns
    // 14 to 27, unless the map edge shifts it.
    GViewX = u.X - span / 2;
    GViewY = u.Y - span / 2;
    ClampViewOrigin();
    DrawViewInUse();
    DrawMiniMapViewFrame(GViewX, GViewY);
}

void FindAdjacentSupplier(std::uint16_t id, TSupplyInfo& info) {
    info = {};
    if (!InPlay(id)) return;
    const TUnitRec& u = OBJ[id];
    const TUnitRec* second = HasSecondCell(id) ? &OBJ[SecondCellId(id)] : nullptr;
    const auto near = [](const TUnitRec& cell, int x, int y) {
        return cell.X >= 1 && cell.Y >= 1 && x - cell.X <= 1 && cell.X - x <= 1 &&
               y - cell.Y <= 1 && cell.Y - y <= 1;
    };

    for (const std::uint16_t sid : PlayerUnitIds()) {
        if (sid == id || !InPlay(sid)) continue;
        const TUnitRec& s = OBJ[sid];
        TSupplyInfo offer;
        if (IsZazUzoreType(s.TIP))
            offer = {3, 35};
        else if (s.TIP == 90 || s.TIP == 93)
            offer = {3, s.TIP};
        else if (s.TIP == 96)
            offer = {4, 96};
        else
            continue;
        if (!near(u, s.X, s.Y) && (second == nullptr || !near(*second, s.X, s.Y))) continue;
        info = offer;
        return;
    }

    for (int k = 1; k <= GStations.Count; ++k) {
        const TStationRec& st = GStations.Station[k];
        if (st.Owner != 1) continue;
        if (near(u, st.X, st.Y) || (second != nullptr && near(*second, st.X, st.Y))) {
            info = {3, 1};
            return;
        }
    }
}

bool CanRepairUnit(std::uint16_t id) {
    if (!IsUnmoved(id)) return false;
    const TUnitRec& u = OBJ[id];
    if (IsAirType(u.TIP)) return false;
    // Full shield includes the unit's bonus: with Shield 40 and a bonus of 5, a unit at 45 is
    // refused and one at 44 may repair.
    if (GUnitTypes[u.TIP].Shield + u.EKSoklop <= u.oklop) return false;
    TSupplyInfo info;
    FindAdjacentSupplier(id, info);
    return info.RepairPoints > 0;
}

void UpdateRepairButton(std::uint16_t id) {
    SetBattleButtonEnabled(BattleButton::BtREPAIR, false);
    if (CanRepairUnit(id)) SetBattleButtonEnabled(BattleButton::BtREPAIR, true);
}

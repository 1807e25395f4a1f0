#include "battle/contacts.h"

#include <string>

#include "battle/cell_drawing.h"
#include "battle/engine_signals.h"
#include "battle/info_panel.h"
#include "battle/radar.h"
#include "battle/screen_port.h"
#include "battle/services.h"
#include "battle/shots.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/scenario.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"

CheckedArray<std::uint16_t, 0, 30> AGONIC;

namespace {

bool IsInPlay(std::uint16_t id) {
    const TUnitRec& u = OBJ[id];
    return u.Alive == 1 && u.X > 0 && u.Y > 0;
}

// Shows one cell of a computer unit on the view and the minimap.
void ShowContactCell(std::uint16_t cell) {
    TUnitRec& c = OBJ[cell];
    c.VID = 1;
    DrawUnitCell(cell);
    CopyCellToMapView(c.X, c.Y);
    UpdateMiniMapCells(0, 0, c.X, c.Y);
}

bool AnyContactCanBeFiredAt(std::uint16_t attacker) {
    for (int k = 1; k <= AODSTREL[0]; ++k)
        if (CanFireAtContact(attacker, AODSTREL[k])) return true;
    return false;
}

// The player's shots: the game waits in fire mode, one shot at a time, while the unit has a
// shot and a listed contact it can fire at.
void RunFireModeWait(std::uint16_t id) {
    // The right click fires with the selected unit: only the selected unit may wait.
    if (id != GMARKobj) return;
    while (AnyContactCanBeFiredAt(id)) {
        if (IsClosing()) return;
        const std::uint8_t shotsBefore = OBJ[id].PALJBA;
        GInputMode = imFire;
        SetBattleButtonEnabled(BattleButton::btHQ, false);
        // Closing: the order stops here; nothing of it runs any more.
        if (Port().WaitForPlayerShot() == ShotWaitResult::Closing) return;
        const bool fired = OBJ[id].PALJBA < shotsBefore;
        if (GInputMode == imFire || !fired) {
            GInputMode = imOrders;
            SetBattleButtonEnabled(BattleButton::btHQ, true);
        }
        // Fire mode left without a shot: waiting again would wait for ever.
        if (!fired) return;
    }
}

// The computer's shots: by priority, each contact until it is destroyed or the shots are spent.
void FireAtContacts(std::uint16_t id) {
    if (AODSTREL[0] >= 2) SortContactsByPriority();
    const int count = AODSTREL[0];
    for (int k = 1; k <= count && OBJ[id].PALJBA > 0; ++k) {
        const std::uint16_t contact = AODSTREL[k];
        bool reported = false;
        while (OBJ[id].PALJBA > 0 && IsInPlay(contact)) {
            FireShot(id, contact);
            if (!reported) ReportUnderAttack(id, contact);
            reported = true;
        }
    }
    AddContactsToHuntList();
}

}  // namespace

int ContactPriority(std::uint16_t id) {
    const int type = OBJ[id].TIP;
    // Each objective counts on its own: its target type, when it has a target station.
    for (int k = 1; k <= 2; ++k)
        if (GObjectives[k].TargetStation != 0 && GObjectives[k].TargetType == type) return 200;
    return type;
}

void ProcessContacts(std::uint16_t id) {
    if (IsComputerId(id)) {
        FireAtContacts(id);
        return;
    }
    for (int k = 1; k <= AODSTREL[0]; ++k) RevealContact(AODSTREL[k]);
    if (OBJ[id].PALJBA == 0) return;
    RunFireModeWait(id);
}

void RevealContact(std::uint16_t id) {
    TUnitRec& t = OBJ[id];
    if (t.VID != 0 || t.Alive == 0) return;
    DrawRadarRange(GMARKobj);
    GContactStop = 1;
    ShowContactCell(id);
    if (IsTwoCellType(t.TIP)) {
        ShowContactCell(SecondCellId(id));
        if (t.Heading % 2 == 1) UpdateTwoCellOverlays(id, false);
    }
    DrawRadarRange(GMARKobj);
    InsertBattleLogLine(0, "New contact: " + GUnitTypes[t.TIP].Code + " " + TrimBlanks(t.IME));
}

void SortContactsByPriority() {
    const int n = AODSTREL[0];
    CheckedArray<std::uint16_t, 1, 20> order;
    CheckedArray<bool, 1, 20> taken;
    for (int pass = 1; pass <= n; ++pass) {
        int best = 0;
        int bestPriority = -1;
        for (int pos = 1; pos <= n; ++pos) {
            if (taken[pos]) continue;
            // A 200 always takes over, so the last of them in the list comes first.
            const int p = ContactPriority(AODSTREL[pos]);
            if (p == 200 || p > bestPriority) {
                best = pos;
                bestPriority = p;
            }
        }
        order[pass] = AODSTREL[best];
        taken[best] = true;
    }
    for (int k = 1; k <= n; ++k) AODSTREL[k] = order[k];
}

void AddContactsToHuntList() {
    for (int k = 1; k <= AODSTREL[0]; ++k) {
        const std::uint16_t id = AODSTREL[k];
        if (OBJ[id].X == 0) continue;
        int free = 0;
        bool listed = false;
        for (int slot = 1; slot <= kHuntListSlots && !listed; ++slot) {
            if (AGONIC[slot] == id) listed = true;
            if (AGONIC[slot] == 0 && free == 0) free = slot;
        }
        // A full list takes no more.
        if (listed || free == 0) continue;
        AGONIC[free] = id;
        if (AGONIC[0] < kHuntListSlots) ++AGONIC[0];
    }
}

bool CanFireAtContact(std::uint16_t attacker, std::uint16_t id) {
    if (!IsUnitId(attacker) || !IsUnitId(id) || OBJ[attacker].PALJBA == 0) return false;
    const TUnitRec& t = OBJ[id];
    if (t.TIP == 0 || !IsInPlay(id) || t.VID != 1) return false;
    if (CanDetectUnit(attacker, id)) return true;
    return HasSecondCell(id) && CanDetectUnit(attacker, SecondCellId(id));
}

std::uint8_t HeadingTowards(int dx, int dy, std::uint8_t current) {
    if (dx > 0) return dy < 0 ? hdNorthEast : dy == 0 ? hdEast : hdSouthEast;
    if (dx < 0) return dy < 0 ? hdNorthWest : dy == 0 ? hdWest : hdSouthWest;
    if (dy < 0) return hdNorth;
    if (dy > 0) return hdSouth;
    return current;
}

void RotateUnitTowards(std::uint16_t id, std::uint8_t fromX, std::uint8_t fromY, std::uint8_t toX,
                       std::uint8_t toY) {
    TUnitRec& u = OBJ[id];
    const int heading = u.Heading % 8;
    const int want = HeadingTowards(toX - fromX, toY - fromY, static_cast<std::uint8_t>(heading));
    const int clockwise = (want - heading + 8) % 8;
    if (clockwise == 0) return;
    // Within four steps clockwise (a half turn too) it turns clockwise, else the short way.
    const int step = clockwise <= 4 ? 1 : -1;
    const int steps = clockwise <= 4 ? clockwise : 8 - clockwise;
    for (int i = 1; i <= steps; ++i) {
        u.Heading = static_cast<std::uint8_t>((u.Heading % 8 + step + 8) % 8);
        DrawUnitCell(id);
        CopyCellToMapView(u.X, u.Y);
        PauseMs(120);
    }
}

std::uint16_t MarkLastSeenPosition(std::uint16_t id) {
    const TUnitRec& u = OBJ[id];
    DecodeMapCell(u.X, u.Y);
    const TCellInfoRec cell = GCellInfo;
    const std::uint16_t w = u.POZADINA;
    if (cell.StationKind >= 1 && cell.StationKind <= 4) return w;
    // With the list full the unit is hidden without a marker.
    if (GLastSeenList.Count >= kMaxLastSeen) return w;
    ++GLastSeenList.Count;
    GLastSeenList.Entries[GLastSeenList.Count] = {u.X, u.Y,
                                                  static_cast<std::uint16_t>(cell.ObjCode)};
    const int marker = GUnitTypes[u.TIP].MarkerCode + 36;
    return static_cast<std::uint16_t>(marker * 100 + (w - cell.ObjCode * 100));
}

void ClearLastSeenMarkers() {
    for (int i = 1; i <= GLastSeenList.Count; ++i) {
        const TLastSeenRec e = GLastSeenList.Entries[i];
        DecodeMapCell(e.X, e.Y);
        const std::int32_t object = GCellInfo.ObjCode;
        const std::uint16_t unit = GM(e.X, e.Y);
        const bool onUnit = IsUnitId(unit);
        std::uint16_t& word = onUnit ? OBJ[unit].POZADINA : GM(e.X, e.Y);
        // The saved object comes back; shade, reach mark and overlays stay as they are now.
        word = static_cast<std::uint16_t>(e.SavedObject * 100 + (word - object * 100));
        if (onUnit)
            DrawUnitCell(unit);
        else
            DrawMapCell(word, e.X, e.Y);
        CopyCellToMapView(e.X, e.Y);
    }
    GLastSeenList = TLastSeenList{};
}

void OrderShotAtCell(std::uint8_t column, std::uint8_t row) {
    if (column < 1 || column > GMapWidth || row < 1 || row > GMapHeight) return;
    const std::uint16_t target = GM(column, row);
    // Only computer units are targets: player slots 90..100 hold no units.
    if (!IsComputerId(target) || !IsUnitId(target)) return;
    if (OBJ[target].VID != 1 || GInputMode != imFire) return;
    if (!CanDetectUnit(GMARKobj, target)) return;
    FireShot(GMARKobj, target);
    GInputMode = imOrders;
    SetBattleButtonEnabled(BattleButton::btHQ, true);
}

#include "battle/orders.h"

#include <string>

#include "battle/engine_signals.h"
#include "battle/info_panel.h"
#include "battle/map_views.h"
#include "battle/mission_checks.h"
#include "battle/movement.h"
#include "battle/paths.h"
#include "battle/screen_port.h"
#include "battle/services.h"
#include "battle/turns.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "opponent/zones.h"

namespace {

// The selected unit, when it is an own unit on the map that has not acted yet.
bool SelectedUnitCanAct() {
    const std::uint16_t id = GMARKobj;
    if (!IsPlayerSlotId(id)) return false;
    const TUnitRec& u = OBJ[id];
    return u.Alive == 1 && u.X >= 1 && u.Y >= 1 && u.Moved == 0;
}

}  // namespace

void StartBattle() {
    GMapView = TMapView::Tactical;
    GGroupList.Fill(0);
    InitAiZones();
    GEnemyPhase = 0;
    GMARKobj = 0;
    GInputMode = imOrders;
    SetBattleButtonEnabled(BattleButton::btHQ, true);
    GGroupMode = grNone;
    GBlinkOn = 1;
    CreateMapBackBuffers();
    BuildRadarPatterns();
    ResetBackgroundTileList();
    SetUpMiniMap();
    const MissionEndWatch watch;
    BeginPlayerTurn();
    // A mission ended inside the turn start may have begun the next one: its log stays.
    if (watch.Fired() || IsClosing()) return;
    Port().ClearLog();
}

void OrderStand() {
    PlaySoundEffect(seClick);
    if (GDeployMode != 0 || GInputMode != imOrders || GGroupMode == grSelected) return;
    if (!SelectedUnitCanAct()) return;
    TUnitRec& u = OBJ[GMARKobj];
    // A destination equal to the unit's own field is what MoveUnit takes as standing.
    u.X2 = u.X;
    u.Y2 = u.Y;
    MoveUnit(GMARKobj);
}

void OrderRepair() {
    if (GDeployMode != 0 || GInputMode != imOrders || GMapView != TMapView::Tactical ||
        GGroupMode != grNone)
        return;
    const std::uint16_t id = GMARKobj;
    if (!CanRepairUnit(id)) return;
    const MissionEndWatch watch;

    TSupplyInfo info;
    FindAdjacentSupplier(id, info);
    TUnitRec& u = OBJ[id];
    const TUnitTypeRec& type = GUnitTypes[u.TIP];
    const int missing = type.Shield + u.EKSoklop - u.oklop;
    const int amount = missing < info.RepairPoints ? missing : info.RepairPoints;
    u.oklop = static_cast<std::uint8_t>(u.oklop + amount);
    InsertBattleLogLine(0, "           repaired for " + std::to_string(amount) + " armor");
    InsertBattleLogLine(0, type.Code + " " + TrimBlanks(u.IME));

    DrawUnitInfoPanel(id, 1);
    SetBattleButtonEnabled(BattleButton::BtREPAIR, false);
    ShowUnitReach(id, false);
    u.Moved = 1;
    DrawUnitStatusStrip();

    CheckMissionVictory();
    if (GGameOver != 0) {
        EndMission();
        return;
    }
    if (watch.Fired() || IsClosing()) return;
    if (GGroupMode == grNone && GMARKobj < PlayerId(90)) SelectNextUnmovedUnit();
}

void OrderMoveToCell(std::uint8_t column, std::uint8_t row) {
    if (column < 1 || column > GMapWidth || row < 1 || row > GMapHeight) return;
    if (GDeployMode != 0 || GInputMode != imOrders || GGroupMode != grNone) return;
    if (!SelectedUnitCanAct()) return;
    // The reach mark of a field with a unit lies in the word under it.
    DecodeMapCell(column, row);
    if (GCellInfo.Reach != 1) return;
    const std::uint16_t w = GM(column, row);
    const bool free = w < ComputerIdBase || (IsComputerId(w) && IsUnitId(w) && OBJ[w].VID == 0);
    if (!free) return;
    TUnitRec& u = OBJ[GMARKobj];
    u.X2 = column;
    u.Y2 = row;
    MoveUnit(GMARKobj);
}

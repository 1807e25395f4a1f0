/*
 * Decides whether the mission is over, grades it and carries out its end. Two checks, one for a
 * goal met and one for the turn running out, reset GGameOver, judge the first objective alone and
 * leave their verdict in GGameOver and GResult. EndMission does not look at GGameOver; it books
 * GResult and hands over to the end screen. Escorted units that leave the map raise the
 * objective's count, which both checks later grade.
 */
#include "battle/mission_checks.h"

#include "battle/cell_drawing.h"
#include "battle/engine_signals.h"
#include "battle/game_screens.h"
#include "battle/info_panel.h"
#include "battle/screen_port.h"
#include "battle/services.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/scenario.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "platform/dialogs.h"
#include "platform/io_error.h"

namespace {

// Alive and on the map.
bool InPlay(std::uint16_t id) {
    const TUnitRec& u = OBJ[id];
    return u.Alive == 1 && u.X >= 1 && u.Y >= 1;
}

bool AnyPlayerUnitInPlay() {
    for (const std::uint16_t id : PlayerUnitIds())
        if (InPlay(id)) return true;
    return false;
}

bool AnyComputerUnitInPlay() {
    for (const std::uint16_t id : ComputerUnitIds())
        if (InPlay(id)) return true;
    return false;
}

bool AnyPlayerUnitOfTypeInPlay(std::uint8_t type) {
    for (const std::uint16_t id : PlayerUnitIds()) {
        if (InPlay(id) && OBJ[id].TIP == type) return true;
    }
    return false;
}

// Units off the map or destroyed do not hold the turn up, and with nobody in play the answer is
// true.
bool EveryPlayerUnitInPlayHasActed() {
    for (const std::uint16_t id : PlayerUnitIds()) {
        if (InPlay(id) && OBJ[id].Moved == 0) return false;
    }
    return true;
}

bool HasComputerMajorStation() {
    for (int k = 1; k <= GStations.Count; ++k) {
        const TStationRec& s = GStations.Station[k];
        if (s.Class == scMajor && s.Owner == 2) return true;
    }
    return false;
}

int PlayerMajorStations() {
    int n = 0;
    for (int k = 1; k <= GStations.Count; ++k) {
        const TStationRec& s = GStations.Station[k];
        if (s.Class == scMajor && s.Owner == 1) ++n;
    }
    return n;
}

std::uint8_t ComputerLossesOfType(std::uint8_t type) {
    std::uint8_t n = 0;
    for (int i = 1; i <= GLossList.Count && i <= kMaxLosses; ++i) {
        const TLossRec& e = GLossList.Entries[i];
        if (e.Side == 2 && e.UnitType == type) ++n;
    }
    return n;
}

// Each satisfied grade overrides the one before, so the best satisfied grade stands.
void GradeByTurn(const TObjectiveRec& o) {
    // Lower turns are better, so the thresholds must fall from minor to major. With 20, 15 and 10,
    // turn 12 passes the first two and ends as a victory, while turn 21 stays a defeat.
    GResult = rsDefeat;
    if (GVREME <= o.MinorThreshold) GResult = rsMinorVictory;
    if (GVREME <= o.VictoryThreshold) GResult = rsVictory;
    if (GVREME <= o.MajorThreshold) GResult = rsMajorVictory;
}

void GradeByCount(const TObjectiveRec& o, int n) {
    // Here more is better and the thresholds rise: with 2, 4 and 6, a count of 5 is a victory. A
    // threshold of 0 is met even by a count of 0.
    GResult = rsDefeat;
    if (n >= o.MinorThreshold) GResult = rsMinorVictory;
    if (n >= o.VictoryThreshold) GResult = rsVictory;
    if (n >= o.MajorThreshold) GResult = rsMajorVictory;
}

// The escort ends once the player's last turn is complete or nothing is left to escort.
bool EscortIsOver(const TObjectiveRec& o) {
    return (GVREME >= o.TurnLimit && EveryPlayerUnitInPlayHasActed()) ||
           !AnyPlayerUnitOfTypeInPlay(o.TargetType);
}

// Takes one cell of a unit off the map and repaints the field it leaves.
void LiftCell(std::uint16_t id) {
    TUnitRec& u = OBJ[id];
    // A cell already lifted has coordinates 0 and is left alone, which also keeps 0 from being
    // used as a map index below.
    if (u.X < 1 || u.Y < 1) return;
    // The position is copied because the record's own is zeroed before the minimap is repainted.
    // The map word goes back to the terrain first, so that repaint finds no unit there.
    const std::uint8_t x = u.X;
    const std::uint8_t y = u.Y;
    u.VID = 0;
    DrawMapCell(u.POZADINA, x, y);
    CopyCellToMapView(x, y);
    GM(x, y) = u.POZADINA;
    u.X = 0;
    u.Y = 0;
    u.Alive = 0;
    UpdateMiniMapCells(x, y, 0, 0);
}

// A lost or aborted mission finishes the campaign and records nothing. A won one is recorded even
// when no mission follows. An input/output error in either step is shown and finishes the
// campaign, but does not stop the mission end.
void BookCampaignStep() {
    if (GResult == rsDefeat || GResult == rsAborted) {
        GCampaign.Finished = 1;
    } else {
        try {
            const auto next = static_cast<std::uint8_t>(GCampaign.Step + 1);
            if (Screens().GetNextCampaignMissionCode(GCampaign.Code, next) == 0)
                GCampaign.Finished = 1;
        } catch (const IoError& e) {
            ShowErrorBox(e.what());
            GCampaign.Finished = 1;
        }
    }
    if (GResult == rsMinorVictory || GResult == rsVictory || GResult == rsMajorVictory) {
        try {
            Screens().RecordCampaignMissionResult();
        } catch (const IoError& e) {
            ShowErrorBox(e.what());
            GCampaign.Finished = 1;
        }
    }
}

}  // namespace

// Runs the goal test for the current turn. An abort keeps its result; otherwise the objective is
// graded as soon as it is met.
void CheckMissionVictory() {
    GGameOver = 0;
    if (GResult == rsAborted) {
        GGameOver = 1;
        return;
    }
    // There is no return after this defeat: the objective is still tested, and a goal that is met
    // replaces it. If the last units of both sides are gone, a destroy-all mission is graded by
    // turn.
    if (!AnyPlayerUnitInPlay()) {
        GGameOver = 1;
        GResult = rsDefeat;
    }
    const TObjectiveRec& o = GObjectives[1];
    switch (o.Kind) {
        case otConquerStations:
            if (!HasComputerMajorStation()) {
                GGameOver = 1;
                GradeByTurn(o);
            }
            break;
        case otEliminateUnits:
            if (ComputerLossesOfType(o.TargetType) >= o.TargetCount) {
                GGameOver = 1;
                GradeByTurn(o);
            }
            break;
        case otEscortUnits:
            if (EscortIsOver(o)) {
                GGameOver = 1;
                GradeByCount(o, o.EscortedCount);
            }
            break;
        case otDestroyAll:
            if (!AnyComputerUnitInPlay()) {
                GGameOver = 1;
                GradeByTurn(o);
            }
            break;
        // Defending stations has no case here, since it is graded only once its last turn has
        // ended.
        default:
            break;
    }
}

// Unlike in CheckMissionVictory, losing every unit settles the matter at once, whatever the
// objective says.
void CheckMissionAtEndOfTurn() {
    GGameOver = 0;
    if (!AnyPlayerUnitInPlay()) {
        GGameOver = 1;
        GResult = rsDefeat;
        return;
    }
    const TObjectiveRec& o = GObjectives[1];
    switch (o.Kind) {
        case otConquerStations:
        case otEliminateUnits:
            // The last turn in which a win counts is over.
            if (GVREME >= o.MinorThreshold) {
                // The goal itself is not tested again, so a win in the last turn must already have
                // been found by CheckMissionVictory.
                GGameOver = 1;
                GResult = rsDefeat;
            }
            break;
        case otDefendStations:
            // The enemy phase of the last turn is over when this runs.
            if (GVREME >= o.TurnLimit) {
                GGameOver = 1;
                GradeByCount(o, PlayerMajorStations());
            }
            break;
        case otEscortUnits:
            if (EscortIsOver(o)) {
                GGameOver = 1;
                GradeByCount(o, o.EscortedCount);
            }
            break;
        case otDestroyAll:
            if (GVREME >= o.MinorThreshold) {
                GGameOver = 1;
                // Enemies gone by the final turn still earn the lowest grade of victory.
                GResult = AnyComputerUnitInPlay() ? rsDefeat : rsMinorVictory;
            }
            break;
        default:
            break;
    }
}

// The counter goes up first so that orders still running can see the end. The end screen comes
// last because the next mission may start inside it; after it returns, the global state may belong
// to that mission.
void EndMission() {
    if (IsClosing()) return;
    RaiseMissionEnded();
    AwardPoints(awMissionEnd, 0);
    if (GGameMode == gmCampaign) BookCampaignStep();
    Port().ClearLog();
    Port().CloseBattleWindow();
    Screens().ShowMissionEnd();
}

bool IsEscortAtTarget(std::uint16_t id) {
    // Only a first cell counts.
    if (!IsPlayerSlotId(id)) return false;
    const TObjectiveRec& o = GObjectives[1];
    if (o.TargetStation == 0 || o.TargetStation > GStations.Count) return false;
    const TUnitRec& u = OBJ[id];
    const TStationRec& s = GStations.Station[o.TargetStation];
    // The unit must stand exactly on the station's field; the X test rules out a unit that is off
    // the map.
    return u.TIP == o.TargetType && u.X >= 1 && u.X == s.X && u.Y == s.Y;
}

void ExitEscortedUnit(std::uint16_t id) {
    AwardPoints(awEscortArrived, 0);
    TObjectiveRec& o = GObjectives[1];
    // The count stops at 255, as one more would wrap the byte to 0 and lose the whole grade.
    if (o.EscortedCount < 255) ++o.EscortedCount;
    DrawUnitInfoPanel(id, 0);
    const TUnitRec& u = OBJ[id];
    // The overlays go while X and Y still say where they lie.
    if (IsTwoCellType(u.TIP) && (u.Heading % 2) == 1) UpdateTwoCellOverlays(id, true);
    LiftCell(id);
    // The second cell has its own record and map field, so it is lifted separately. Afterwards
    // neither cell is alive, and EscortIsOver can turn true once the last such unit has left.
    if (HasSecondCell(id)) LiftCell(SecondCellId(id));
}

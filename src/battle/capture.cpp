/*
 * Turns stations over to the other side when a unit stands on them, and answers where the player's
 * air units may be placed near a station. A capture runs from the unit's cells through the station
 * table to the owner change, which rewrites the map word, redraws the field and shows a message;
 * only then are computer groups given new states or the victory checked. The work is done on
 * shared globals, so the station record, the map word and the unit's saved ground word have to
 * change together.
 */
#include "battle/capture.h"

#include "battle/cell_drawing.h"
#include "battle/engine_signals.h"
#include "battle/game_screens.h"
#include "battle/mission_checks.h"
#include "battle/services.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/message_kinds.h"
#include "data/scenario.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "opponent/groups.h"
#include "opponent/station_attacks.h"
#include "platform/dialogs.h"

namespace {

bool IsOnMap(int x, int y) {
    return x >= 1 && x <= GMapWidth && y >= 1 && y <= GMapHeight;
}

// Objective 1 is a conquest or a defence: the kinds in which stations are garrisoned.
bool StationsAreFoughtFor() {
    const std::uint8_t kind = GObjectives[1].Kind;
    return kind == otConquerStations || kind == otDefendStations;
}

}  // namespace

// The owner argument names the side that holds the station now, not the one taking it: 2 means the
// player's unit captures from the computer.
void CheckCaptureByUnit(std::uint16_t id, std::uint8_t owner) {
    if (!IsUnitId(id)) return;
    const TUnitRec& u = OBJ[id];
    if (u.Alive != 1 || u.X < 1 || u.Y < 1) return;
    const MissionEndWatch watch;
    const auto capture = [&](std::uint16_t cell) {
        if (TryCaptureStation(cell, owner) && owner == 2 &&
            GObjectives[1].Kind == otConquerStations)
            CheckMissionVictory();
    };
    capture(id);
    // Capturing under the first cell can end the mission or start closing, in which case the
    // second cell must not be tried.
    if (watch.Fired() || IsClosing()) return;
    if (HasSecondCell(id)) capture(SecondCellId(id));
}

bool TryCaptureStation(std::uint16_t cell, std::uint8_t owner) {
    if (!IsUnitId(cell)) return false;
    const TUnitRec& u = OBJ[cell];
    if (TakesNoStation(u.TIP)) return false;
    if (u.X < 1 || u.Y < 1) return false;
    bool taken = false;
    for (int k = 1; k <= GStations.Count; ++k) {
        const TStationRec& s = GStations.Station[k];
        if (s.Owner != owner || s.X != u.X || s.Y != u.Y) continue;
        const auto station = static_cast<std::uint8_t>(k);
        ToggleStationOwner(station);
        taken = true;
        if (owner == 1) {
            // The state is kept on the unit's first cell, while the station may lie under its
            // second, hence the conversion.
            if (StationsAreFoughtFor()) AssignStationGarrison(station, FirstCellId(cell));
        } else if (s.Class == scMajor && StationsAreFoughtFor() && s.Zone != 0) {
            RecallGroupToStation(station);
        }
        if (IsClosing()) break;
    }
    return taken;
}

void ToggleStationOwner(std::uint8_t k) {
    if (k < 1 || k > GStations.Count) return;
    TStationRec& s = GStations.Station[k];
    if (!IsOnMap(s.X, s.Y)) return;
    const std::uint16_t onCell = GM(s.X, s.Y);
    const bool unitThere = IsUnitId(onCell);
    // With a unit on the field the map holds its id, so the station's word is the one saved in the
    // unit's record.
    std::uint16_t w = unitThere ? OBJ[onCell].POZADINA : onCell;

    if (s.Owner == 1) {
        // The object is the word divided by 100, so this moves to the next object and keeps the
        // last two digits: 37215 becomes 37315. The other branch subtracts the same 100.
        w = static_cast<std::uint16_t>(w + 100);
        s.Owner = 2;
        GMessageKind = static_cast<std::uint8_t>(mkStationLost + k);
    } else if (s.Owner == 2) {
        // Only the first capture of a station pays.
        if (s.PlayerHeld == 0)
            AwardPoints(s.Class == scMajor ? awMajorStationTaken : awStationTaken, 0);
        w = static_cast<std::uint16_t>(w - 100);
        s.Owner = 1;
        s.PlayerHeld = 1;
        GMessageKind = static_cast<std::uint8_t>(mkStationFreed + k);
    } else {
        return;
    }

    if (unitThere) {
        OBJ[onCell].POZADINA = w;
        DrawUnitCell(onCell);
    } else {
        GM(s.X, s.Y) = w;
        DrawMapCell(w, s.X, s.Y);
    }
    CopyCellToMapView(s.X, s.Y);
    // Shown in both phases: a station the computer takes stops its phase until the player
    // closes the message.
    Screens().ShowMessageWindow();
}

void CheckUnitAtZoneStation(std::uint16_t id) {
    if (!IsUnitId(id)) return;
    const TUnitRec& u = OBJ[id];
    if (u.X < 1 || u.Y < 1) return;
    int found = 0;
    for (int k = 1; k <= GStations.Count; ++k) {
        const TStationRec& s = GStations.Station[k];
        // There is no break, so the last matching major station in the table wins.
        if (s.Class == scMajor && s.Zone == u.ZONA) found = k;
    }
    if (found == 0) return;
    const TStationRec& s = GStations.Station[found];
    if (s.X == u.X && s.Y == u.Y && StationsAreFoughtFor())
        AssignStationGarrison(static_cast<std::uint8_t>(found), id);
}

// Only the first group found in the station's zone is released; without one, the unit's state
// stays as it was.
void AssignStationGarrison(std::uint8_t k, std::uint16_t id) {
    if (k < 1 || k > GStations.Count || !IsUnitId(id)) return;
    const std::uint8_t zone = GStations.Station[k].Zone;
    // A station outside every zone has no group to release.
    if (zone == 0) return;
    const int groups = GGroupCount < kMaxGroups ? GGroupCount : kMaxGroups;
    for (int g = 1; g <= groups; ++g) {
        TGroupRec& group = GGroups[g];
        if (group.Zone != zone) continue;
        for (int m = 1; m <= kMaxGroupMembers; ++m) {
            const std::uint16_t member = group.BRODOVI[m];
            if (IsUnitId(member)) OBJ[member].STANJE = aiInZone;
        }
        // Set after the loop, because the unit may itself be a member and would otherwise be put
        // back to aiInZone.
        OBJ[id].STANJE = aiHold;
        return;
    }
}

bool CanDeployAirUnitAt(std::uint8_t column, std::uint8_t row, std::uint8_t owner) {
    for (const std::uint16_t id : PlayerUnitIds()) {
        const TUnitRec& u = OBJ[id];
        if (u.Alive == 1 && u.X >= 1 && IsAirType(u.TIP) && u.Moved != 0 && u.X3 == column &&
            u.Y3 == row) {
            ShowMessage("You have already placed air unit here.");
            return false;
        }
    }
    if (!IsOnMap(column, row) || GM(column, row) >= kFirstUnitWord) return false;
    DecodeMapCell(column, row);
    // Despite the name, 1 is the value that lets a field through. DecodeMapCell leaves its result
    // in the shared GCellInfo, so it must run just before this test.
    if (GCellInfo.Blocked != 1) return false;
    for (int k = 1; k <= GStations.Count; ++k) {
        const TStationRec& s = GStations.Station[k];
        if (s.Owner != owner) continue;
        // A square, not a circle: a station at (10, 10) accepts (13, 13) but not (14, 10).
        if (s.X - column <= 3 && column - s.X <= 3 && s.Y - row <= 3 && row - s.Y <= 3) return true;
    }
    return false;
}

bool HasFreeCellNearPlayerStation() {
    for (int k = 1; k <= GStations.Count; ++k) {
        const TStationRec& s = GStations.Station[k];
        if (s.Owner != 1) continue;
        for (int dx = -3; dx <= 3; ++dx) {
            for (int dy = -3; dy <= 3; ++dy) {
                const int x = s.X + dx;
                const int y = s.Y + dy;
                // Bounds come first so that the map is never read outside: a station at column 2
                // gives x = -1.
                if (!IsOnMap(x, y) || GM(x, y) >= kFirstUnitWord) continue;
                DecodeMapCell(x, y);
                if (GCellInfo.Blocked == 1) return true;
            }
        }
    }
    return false;
}

/*
 * Resolves a shot from start to finish: FireShot takes armour and ammunition, animates the
 * explosion, records the kind of attack and calls DestroyUnit when no armour is left. Armour and
 * attack records are kept on a two-cell unit's first cell, while the main explosion follows the
 * cell shot at. DestroyUnit takes the unit off the map and out of its group and the hunt list; an
 * X of 0 then marks it as gone. ReportUnderAttack words the log from what RecordAttackKind stored,
 * and HideEnemyContacts hides seen enemies without removing them.
 */
#include "battle/shots.h"

#include <string>

#include "battle/cell_drawing.h"
#include "battle/contacts.h"
#include "battle/info_panel.h"
#include "battle/screen_port.h"
#include "battle/services.h"
#include "battle/turns.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "opponent/groups.h"

namespace {

// Composes a unit's cell with explosion frame `frame` over it (none for -1) and shows it.
void ShowCellWithExplosion(std::uint16_t cell, int frame) {
    DrawUnitCell(cell);
    if (frame >= 0) GExplosionImages.Draw(GCellBitmap.canvas(), 0, 0, frame);
    CopyCellToMapView(OBJ[cell].X, OBJ[cell].Y);
}

struct OldField {
    std::uint8_t x, y;
};

// Takes one cell off the map: its field shows and holds the word under it again.
OldField RemoveCell(std::uint16_t cell) {
    TUnitRec& c = OBJ[cell];
    // Copied before X and Y are zeroed below, since DestroyUnit still needs the field for the
    // minimap.
    const OldField old{c.X, c.Y};
    c.VID = 0;
    DrawMapCell(c.POZADINA, old.x, old.y);
    CopyCellToMapView(old.x, old.y);
    GM(old.x, old.y) = c.POZADINA;
    c.X = 0;
    c.Y = 0;
    c.Alive = 0;
    return old;
}

// A destroyed computer unit leaves its group; the group's last member empties it.
void LeaveGroup(std::uint8_t group) {
    if (group < 1 || group > kMaxGroups) return;
    TGroupRec& g = GGroups[group];
    if (g.MemberCount > 0) --g.MemberCount;
    if (g.MemberCount > 0) return;
    g.Sector = 0;
    g.Zone = 0;
    g.BRODOVI.Fill(0);
    g.TurnsInZone = 0;
}

// Hides one cell of a computer unit: its field shows the word under it.
void HideCell(std::uint16_t cell) {
    TUnitRec& c = OBJ[cell];
    c.VID = 0;
    // Unlike RemoveCell, this leaves GM and the coordinates alone: the unit still stands here and
    // only its picture goes.
    DrawMapCell(c.POZADINA, c.X, c.Y);
    CopyCellToMapView(c.X, c.Y);
    UpdateMiniMapCells(c.X, c.Y, 0, 0);
}

}  // namespace

int SurvivedShotWaitMs(std::uint8_t attackerType) {
    if (attackerType >= 10 && attackerType <= 19) return 1080;
    if (attackerType >= 20 && attackerType <= 39) return 322;
    if (attackerType >= 40 && attackerType <= 49) return 466;
    if (attackerType >= 50 && attackerType <= 59) return 416;
    if (attackerType >= 60 && attackerType <= 69) return 484;
    if (attackerType >= 70 && attackerType <= 89) return 1000;
    if (attackerType >= 100 && attackerType <= 109) return 420;
    // Types outside the ranges, such as 90 to 99, get 0, for which PauseMs presents pending
    // drawing and returns without sleeping.
    return 0;
}

void FireShot(std::uint16_t attacker, std::uint16_t target) {
    if (!IsUnitId(attacker) || !IsUnitId(target)) return;
    const std::uint16_t u = FirstCellId(target);
    TUnitRec& a = OBJ[attacker];
    TUnitRec& victim = OBJ[u];
    // Nothing to shoot with, or nothing in play to shoot at.
    if (a.PALJBA == 0 || victim.Alive == 0 || victim.X == 0 || OBJ[target].X == 0) return;
    const bool twoCell = IsTwoCellType(victim.TIP);
    const std::uint16_t other = target == u ? SecondCellId(u) : u;

    CenterViewOnUnit(u);
    if (IsArtilleryType(a.TIP)) RotateUnitTowards(attacker, a.X, a.Y, victim.X, victim.Y);

    // The guard keeps armour from going below 0, and a unit already at 0 counts as destroyed.
    // Armour 1 becomes 0 and destroys; 3 becomes 2 and the unit survives.
    if (victim.oklop > 0) --victim.oklop;
    const bool destroyed = victim.oklop == 0;
    PlaySoundEffect(destroyed ? seDestroyed : static_cast<TSoundCode>(100 + a.TIP));

    // A hit shows frames 0..4 on the field shot at; a destruction 5..9 there and, one frame
    // behind, 4..8 on the other field of a two-cell unit.
    for (int f = 1; f <= 5; ++f) {
        // The radar range is an inverting figure that a second identical call takes away, so these
        // calls must stay in pairs around the cell drawing.
        DrawRadarRange(attacker);
        ShowCellWithExplosion(target, destroyed ? f + 4 : f - 1);
        if (twoCell) ShowCellWithExplosion(other, destroyed ? f + 3 : -1);
        DrawRadarRange(attacker);
        PauseMs(60);
    }
    DrawRadarRange(attacker);
    ShowCellWithExplosion(target, -1);
    if (twoCell) ShowCellWithExplosion(other, -1);
    DrawRadarRange(attacker);

    --a.PALJBA;
    victim.LegCount = 100;
    RecordAttackKind(attacker, u);
    if (destroyed) {
        DrawRadarRange(attacker);
        DestroyUnit(u);
        DrawRadarRange(attacker);
    }

    if (!IsComputerId(attacker)) {
        if (GGroupMode == grNone)
            DrawPanelStatBarOnPanel(attacker, 1, 100);
        else
            DrawUnitInfoPanel(attacker, 1);
        // DestroyUnit has set Alive to 0 for a destroyed victim, so no panel is drawn for it here.
        if (victim.Alive == 1) {
            if (GGroupMode == grNone)
                DrawPanelStatBarOnPanel(u, 2, 100);
            else
                DrawUnitInfoPanel(u, 1);
        }
    }
    if (!IsComputerId(u)) PauseMs(destroyed ? kDestroyedShotWaitMs : SurvivedShotWaitMs(a.TIP));
}

void DestroyUnit(std::uint16_t id) {
    TUnitRec& u = OBJ[id];
    // A second call for the same unit stops here, so the award, the log line and the loss entry
    // are made only once.
    if (u.X == 0) return;
    const bool computer = IsComputerId(id);
    const std::uint8_t type = u.TIP;
    AwardPoints(computer ? awEnemyDestroyed : awOwnUnitLost, type);
    if (!computer)
        InsertBattleLogLine(0, GUnitTypes[type].Code + " " + TrimBlanks(u.IME) +
                                   "     destroyed at " + std::to_string(u.X) + "-" +
                                   std::to_string(u.Y));
    DrawUnitInfoPanel(id, 0);
    // The corner overlays go while the unit still stands where they were written.
    if (IsTwoCellType(type) && u.Heading % 2 == 1) UpdateTwoCellOverlays(id, true);

    if (!computer && AGONIC[0] > 0) {
        // Slot 0 is the count. A freed slot stays empty and the later ones don't move up, so the
        // entries in use need not be the first ones.
        for (int slot = 1; slot <= kHuntListSlots; ++slot) {
            if (AGONIC[slot] != id) continue;
            AGONIC[slot] = 0;
            if (AGONIC[0] > 0) --AGONIC[0];
        }
    }

    const OldField first = RemoveCell(id);
    if (computer && !IsImmobileType(type)) LeaveGroup(u.GRUPA);
    UpdateMiniMapCells(first.x, first.y, 0, 0);
    if (IsTwoCellType(type)) {
        const OldField second = RemoveCell(SecondCellId(id));
        UpdateMiniMapCells(second.x, second.y, 0, 0);
    }

    // Artillery and radars are not counted; a full list books no further loss.
    if (!IsImmobileType(type) && GLossList.Count < kMaxLosses) {
        ++GLossList.Count;
        GLossList.Entries[GLossList.Count] = {type, static_cast<std::uint8_t>(computer ? 2 : 1)};
    }
    if (!computer) DrawUnitStatusStrip();
}

void RecordAttackKind(std::uint16_t attacker, std::uint16_t target) {
    const int type = OBJ[attacker].TIP;
    TUnitRec& t = OBJ[target];
    // Each decimal digit remembers one class of attacker. A value of 20 hit by type 75 becomes
    // 120, and a hit by type 12 then makes it 123, which still fits the byte. A repeated hit only
    // sets the same digit again.
    int hundreds = t.AttackKinds / 100 % 10;
    int tens = t.AttackKinds / 10 % 10;
    int units = t.AttackKinds % 10;
    if (type >= 10 && type <= 19) units = 3;
    if (type >= 20 && type <= 69) tens = 2;
    if (type >= 70 && type <= 89) hundreds = 1;
    if (type >= 100 && type <= 109 && !IsComputerId(target)) t.ArtilleryHit = 4;
    t.AttackKinds = static_cast<std::uint8_t>(hundreds * 100 + tens * 10 + units);
}

std::string AttackKindText(std::uint8_t attackerType, std::uint16_t target) {
    const TUnitRec& t = OBJ[target];
    const int hundreds = t.AttackKinds / 100 % 10;
    const int tens = t.AttackKinds / 10 % 10;
    const int units = t.AttackKinds % 10;
    const int a = attackerType;
    // The digit tells only that this class has hit the target; the exact word comes from the type
    // passed in. The blanks belong to the result because ReportUnderAttack joins it without adding
    // its own.
    if (a >= 10 && a <= 19 && units == 3) return " stealth ";
    if (a >= 20 && a <= 34 && tens == 2) return " ship ";
    if (a >= 35 && a <= 39 && tens == 2) return " WarStar ";
    if (a >= 40 && a <= 69 && tens == 2) return " ship ";
    if (a >= 70 && a <= 81 && hundreds == 1) return " fighter ";
    if (a >= 82 && a <= 85 && hundreds == 1) return " interceptor ";
    if (a >= 86 && a <= 89 && hundreds == 1) return " bomber ";
    if (a >= 100 && a <= 109 && t.ArtilleryHit == 4) return " artillery ";
    return "";
}

void ReportUnderAttack(std::uint16_t attacker, std::uint16_t target) {
    const TUnitRec& t = OBJ[target];
    const std::string kind = AttackKindText(OBJ[attacker].TIP, target);
    InsertBattleLogLine(0, GUnitTypes[t.TIP].Code + " " + TrimBlanks(t.IME));
    // Index 1 puts this line under the name just inserted at the top. After a recorded hit by type
    // 75 it ends in "-under fighter attack".
    InsertBattleLogLine(1, "          -under" + kind + "attack");
}

void HideEnemyContacts() {
    // The old markers go first, so that the ones set in the loop below remain.
    ClearLastSeenMarkers();
    for (const std::uint16_t id : ComputerUnitIds()) {
        TUnitRec& u = OBJ[id];
        if (u.Alive != 1 || u.X == 0 || u.VID != 1) continue;
        // Air units, artillery and radars stay shown once seen.
        if (IsAirType(u.TIP) || IsImmobileType(u.TIP)) continue;
        u.VID = 0;
        // This must come before HideCell, which draws POZADINA: the word returned here is what
        // shows in the unit's place.
        u.POZADINA = MarkLastSeenPosition(id);
        HideCell(id);
        if (IsTwoCellType(u.TIP)) {
            HideCell(SecondCellId(id));
            if (u.Heading % 2 == 1) UpdateTwoCellOverlays(id, false);
        }
    }
}

/*
 * Sweeps a unit's radar pattern over the map, lists the enemy units it finds in AODSTREL and, for
 * player units, repaints the covered fields. SweepRadar picks the centre, reads each covered
 * field's map word, adds a contact, paints the field and copies it to the map view;
 * ProcessContacts gets the list only after the last field. Painting changes the word in GM, or the
 * POZADINA of a unit standing there, so a unit's id stays in GM. CanDetectUnit tests one pair of
 * units without touching list or map.
 */
#include "battle/radar.h"

#include <algorithm>

#include "battle/cell_drawing.h"
#include "battle/contacts.h"
#include "battle/engine_signals.h"
#include "battle/info_panel.h"
#include "battle/services.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"

CheckedArray<std::uint16_t, 0, 20> AODSTREL;

namespace {

bool IsOnMap(int x, int y) {
    return x >= 1 && x <= GMapWidth && y >= 1 && y <= GMapHeight;
}

// The word a field's picture is made from: its GM word, or the word under the unit there.
std::uint16_t& TerrainWordAt(std::uint8_t x, std::uint8_t y, std::uint16_t word) {
    return IsUnitId(word) ? OBJ[word].POZADINA : GM(x, y);
}

// Stores a painted word and composes the field's picture.
void PaintCell(std::uint8_t x, std::uint8_t y, std::uint16_t word, std::uint16_t newWord) {
    TerrainWordAt(x, y, word) = newWord;
    if (IsUnitId(word))
        DrawUnitCell(word);
    else
        DrawMapCell(newWord, x, y);
}

}  // namespace

// The target's kind picks the test. A stealth observer still finds ordinary targets through the
// last line, but finds stealth or air targets only when its own type is in the matching set.
bool DetectionRuleAllows(std::uint8_t observerType, std::uint8_t targetType) {
    if (IsStealthType(targetType)) return GAntiStealthTypes.test(observerType);
    if (IsAirType(targetType)) return GAirSpotterTypes.test(observerType);
    if (IsImmobileType(targetType)) return !IsStealthType(observerType);
    return true;
}

std::uint8_t SweptRadarShade(std::uint8_t shade, bool blocked, std::uint8_t observerType) {
    const bool antiStealth = GAntiStealthTypes.test(observerType);
    // Rows: the shade before; columns: plain radar, anti-stealth radar, air spotter over an
    // obstacle (whether anti-stealth or not).
    static const std::uint8_t kShades[5][3] = {
        {1, 2, 3}, {1, 2, 3}, {2, 2, 4}, {3, 4, 3}, {4, 4, 4}};
    // Shades above 4 share the last row, which keeps the index inside the table. On a blocked
    // field an air spotter turns shade 1 into 3 and shade 2 into 4.
    const int s = std::min<int>(shade, 4);
    if (blocked && GAirSpotterTypes.test(observerType)) return kShades[s][2];
    return kShades[s][antiStealth ? 1 : 0];
}

std::vector<TRadarField> RadarCoveredFields(std::uint8_t radar, int cx, int cy) {
    const TRadarMask& mask = GRadarPatterns[std::min<int>(radar, 5)];
    std::vector<TRadarField> fields;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            // The map test comes before the casts below, so a column of 0 or -1 at the edge is
            // dropped and can't wrap to a large byte value.
            if (mask[dx][dy] == 0 || !IsOnMap(cx + dx, cy + dy)) continue;
            fields.push_back(
                {static_cast<std::uint8_t>(cx + dx), static_cast<std::uint8_t>(cy + dy)});
        }
    }
    return fields;
}

TRadarField RadarSweepCentre(std::uint16_t id) {
    const TUnitRec& u = OBJ[id];
    // Columns start at 1, so an X of 0 in the result can't be a real field; SweepRadar relies on
    // this to stop.
    if (!IsOnMap(u.X, u.Y)) return {};
    if (IsComputerId(id) && IsAirType(u.TIP)) {
        if (!IsOnMap(u.X3, u.Y3)) return {};
        return {u.X3, u.Y3};
    }
    return {u.X, u.Y};
}

void AddRadarContact(std::uint16_t observer, std::uint16_t word) {
    if (!DetectionRuleAllows(OBJ[observer].TIP, OBJ[word].TIP)) return;
    // A second cell stands for its unit.
    word = FirstCellId(word);
    // Word 0 is the count, so with two contacts listed the next find goes into word 3.
    const int count = AODSTREL[0];
    for (int k = 1; k <= count; ++k)
        if (AODSTREL[k] == word) return;
    // Beyond the twentieth, further finds of the sweep are left out.
    if (count >= kMaxContacts) return;
    AODSTREL[0] = static_cast<std::uint16_t>(count + 1);
    AODSTREL[count + 1] = word;
}

std::uint16_t RadarSweptCellWord(std::uint8_t x, std::uint8_t y, std::uint16_t observer) {
    DecodeMapCell(x, y);
    const TCellInfoRec cell = GCellInfo;
    const std::uint8_t shade = SweptRadarShade(cell.Shade, cell.Blocked == 1, OBJ[observer].TIP);
    // The shade is the tens digit and stays at 4 or below, so it can't carry into ObjCode: code
    // 12, shade 1 and overlays 3 give 1213. The clearing pass gives 1203 for the same field.
    return static_cast<std::uint16_t>(cell.ObjCode * 100 + shade * 10 + cell.Overlays);
}

std::uint16_t RadarClearedCellWord(std::uint8_t x, std::uint8_t y) {
    DecodeMapCell(x, y);
    return static_cast<std::uint16_t>(GCellInfo.ObjCode * 100 + GCellInfo.Overlays);
}

void DrawRadarCellOverlay(std::uint8_t x, std::uint8_t y, std::uint16_t word,
                          std::uint16_t observer) {
    PaintCell(x, y, word, RadarSweptCellWord(x, y, observer));
}

void DrawRadarCellPlain(std::uint8_t x, std::uint8_t y, std::uint16_t word) {
    PaintCell(x, y, word, RadarClearedCellWord(x, y));
}

void SweepRadar(std::uint16_t id, bool draw) {
    GInputMode = imOrders;
    GContactStop = 0;
    const TUnitRec& u = OBJ[id];
    if (u.Alive == 0) return;
    // A unit off the map, or a computer air unit whose order points off it, sweeps nothing.
    const TRadarField centre = RadarSweepCentre(id);
    if (centre.X == 0) return;
    AODSTREL.Fill(0);

    const bool computer = IsComputerId(id);
    for (const TRadarField& f : RadarCoveredFields(u.Radar, centre.X, centre.Y)) {
        const std::uint16_t w = GM(f.X, f.Y);
        if (computer) {
            // Computer radar only looks; it paints nothing.
            if (w >= kFirstUnitId && w < ComputerIdBase) AddRadarContact(id, w);
            continue;
        }
        if (draw) {
            if (IsComputerId(w) && IsUnitId(w)) AddRadarContact(id, w);
            DrawRadarCellOverlay(f.X, f.Y, w, id);
        } else {
            DrawRadarCellPlain(f.X, f.Y, w);
        }
        // The painting above only composes the picture in the shared GCellBitmap, so it must be
        // copied out before the next field is composed.
        CopyCellToMapView(f.X, f.Y);
    }

    if (draw) {
        DrawRadarRange(id);
        if (!computer && IsImmobileType(u.TIP)) PauseMs(250);
        if (!computer) GRadarShown = 1;
    }
    // The clearing pass of a player unit adds no contacts, so its count is 0 and this is skipped.
    if (AODSTREL[0] >= 1) ProcessContacts(id);
}

// Unlike a sweep, this measures from the observer's own field even for a computer air unit. It
// matches just the cell given, so the two cells of one target can give different answers.
bool CanDetectUnit(std::uint16_t observer, std::uint16_t target) {
    if (!IsUnitId(observer) || !IsUnitId(target)) return false;
    const TUnitRec& o = OBJ[observer];
    const TUnitRec& t = OBJ[target];
    if (!DetectionRuleAllows(o.TIP, t.TIP)) return false;
    // A unit off the map sees nothing, and nothing off the map is seen.
    if (!IsOnMap(o.X, o.Y) || !IsOnMap(t.X, t.Y)) return false;
    for (const TRadarField& f : RadarCoveredFields(o.Radar, o.X, o.Y))
        if (f.X == t.X && f.Y == t.Y) return true;
    return false;
}

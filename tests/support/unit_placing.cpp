/*
 * Puts a unit straight into the unit table OBJ and the map GM, so a test needs no mission.
 * PlaceUnit fills the record from its type, swaps the id into the map, and for a two-cell type
 * does the same for the cell that CellBehind gives. Both cells must lie on the map.
 */
#include "support/unit_placing.h"

#include <string>

#include "data/map.h"
#include "data/unit_types.h"

TCell CellBehind(int x, int y, std::uint8_t heading) {
    // Headings run east, south-east, south, ... clockwise in eighths of a turn.
    static const int kDx[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    // Y grows southwards: heading 2, south, from (5, 5) gives (5, 4). Heading 9 wraps round to 1.
    static const int kDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    return {x + kDx[heading % 8], y + kDy[heading % 8]};
}

TUnitRec& PlaceUnit(std::uint16_t id, std::uint8_t type, int x, int y, std::uint8_t heading,
                    std::uint8_t shown) {
    const TUnitTypeRec& t = GUnitTypes[type];
    TUnitRec& u = OBJ[id];
    u = TUnitRec{};
    u.TIP = type;
    u.X = static_cast<std::uint8_t>(x);
    u.Y = static_cast<std::uint8_t>(y);
    u.Heading = heading;
    u.BMP = t.SpriteRow;
    u.CornerOverlay = t.CornerOverlay;
    u.SPEED = t.Speed;
    u.Radar = t.Radar;
    u.oklop = t.Shield;
    u.PALJBA = t.Fire;
    u.ENERGY = t.Energy;
    u.VID = shown;
    u.Alive = 1;
    u.IME = "Unit " + std::to_string(id);
    // The ground word must be read before the id goes over it, or it would be lost.
    u.POZADINA = GM(x, y);
    GM(x, y) = id;
    if (IsTwoCellType(type)) {
        const TCell behind = CellBehind(x, y, heading);
        TUnitRec& second = OBJ[id + kSecondCellOffset];
        // Copied once u is complete; only the fields that differ are set afterwards, among them
        // the ground of its own cell.
        second = u;
        second.X = static_cast<std::uint8_t>(behind.X);
        second.Y = static_cast<std::uint8_t>(behind.Y);
        second.BMP = u.BMP + 1;
        second.POZADINA = GM(behind.X, behind.Y);
        second.Alive = 0;
        GM(behind.X, behind.Y) = id + kSecondCellOffset;
    }
    // The counts only ever rise: slot 3 lifts a count of 1 to 3 and leaves a 5 alone.
    if (id <= ComputerIdBase) {
        const int slot = id - PlayerIdBase;
        if (slot >= 1 && slot <= kMaxPlayerSlot && GNOBROD < slot)
            GNOBROD = static_cast<std::uint8_t>(slot);
    } else {
        const int slot = id - ComputerIdBase;
        if (slot >= 1 && slot <= kMaxComputerSlot && GComputerUnitCount < slot)
            GComputerUnitCount = static_cast<std::uint8_t>(slot);
    }
    return u;
}

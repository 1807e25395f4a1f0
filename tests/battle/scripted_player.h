// What a scripted player does in the fire-mode wait: it fires at the first contact of the last
// sweep that is still on the map and that the selected unit can see, clicking whichever of its
// fields the unit's radar covers.
#pragma once

#include <gtest/gtest.h>

#include "battle/contacts.h"
#include "battle/radar.h"
#include "battle/screen_port.h"
#include "data/game_state.h"
#include "data/unit_types.h"

inline ShotWaitResult FireAtFirstContact() {
    for (int i = 1; i <= AODSTREL[0]; ++i) {
        const std::uint16_t id = AODSTREL[i];
        const TUnitRec& t = OBJ[id];
        if (t.Alive != 1 || t.X == 0) continue;
        for (std::uint16_t cell : {id, static_cast<std::uint16_t>(id + kSecondCellOffset)}) {
            if (cell != id && (!IsTwoCellType(t.TIP) || cell > kLastUnitId)) continue;
            if (!CanDetectUnit(GMARKobj, cell)) continue;
            OrderShotAtCell(OBJ[cell].X, OBJ[cell].Y);
            return ShotWaitResult::Fired;
        }
    }
    ADD_FAILURE() << "the game waits for a shot at no contact unit " << GMARKobj << " can see";
    GInputMode = imOrders;
    return ShotWaitResult::Fired;
}

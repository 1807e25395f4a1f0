// The turn machine on small battles: the end of the player phase with its banners, the next
// turn's start (refuelling, the automatic actions, the turn-start message), the choice of the
// next unit, the view centring, the supplier test and the air units' return.
#include "battle/turns.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/radar.h"
#include "battle_fixture.h"
#include "data/mission_setup.h"
#include "data/tech.h"
#include "recording_screens.h"

namespace {

class TurnTest : public BattleFixture {
  protected:
    // Also the start of every row of a table: a fresh battle and empty records.
    void SetUp() override {
        BattleFixture::SetUp();
        SetGameScreens(&screens);
        screen.events.clear();
        screen.log.clear();
        screens.messageKinds.clear();
        screens.onMessage = nullptr;
    }

    static std::uint16_t Player(int slot) { return static_cast<std::uint16_t>(60000 + slot); }

    // A unit that has acted this turn.
    TUnitRec& PlaceActed(int slot, std::uint8_t type, int x, int y) {
        TUnitRec& u = PlaceUnit(Player(slot), type, x, y);
        u.Moved = 1;
        return u;
    }

    // Takes a unit off the map as the purchase leaves a bought unit before it is placed.
    void LiftOffMap(std::uint16_t id) {
        TUnitRec& u = OBJ[id];
        GM(u.X, u.Y) = u.POZADINA;
        u.X = 0;
        u.Y = 0;
    }

    std::vector<std::string> EventsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& e : screen.events)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    RecordingScreens screens{screen.events};
};

TEST_F(TurnTest, TheLastOrderRunsThePhaseBannersTheEnemyPhaseAndTheNextTurn) {
    TUnitRec& ship = PlaceActed(1, 43, 5, 5);
    ship.PALJBA = 0;
    ship.AttackKinds = 123;
    ship.ArtilleryHit = 4;
    SetTechBonus(1, GetTechClassOfType(43), tkFire, 2);
    GVREME = 3;
    GMARKobj = Player(1);

    bool selectedBeforeMessage = false;
    screens.onMessage = [&] {
        selectedBeforeMessage = GMARKobj == Player(1) && OBJ[Player(1)].Selected == 1;
    };
    SelectNextUnmovedUnit();

    const std::vector<std::string> banners = {"banner END OF PLAYER PHASE",
                                              "banner CLEARING RADAR RANGES",
                                              "banner hidden",
                                              "banner START OF ENEMY PHASE",
                                              "banner ENEMY PHASE",
                                              "banner END OF ENEMY PHASE",
                                              "banner hidden"};
    EXPECT_EQ(EventsStartingWith("banner"), banners);
    EXPECT_EQ(GVREME, 4);
    // Shots and the attack record come back for the new turn, the fire technology included.
    EXPECT_EQ(ship.PALJBA, GUnitTypes[43].Fire + 2);
    EXPECT_EQ(ship.AttackKinds, 0);
    EXPECT_EQ(ship.ArtilleryHit, 0);
    EXPECT_EQ(ship.Moved, 0);
    // Without artillery or radar units the turn-start message follows the first selection.
    EXPECT_EQ(screens.messageKinds, std::vector<std::uint8_t>{1});
    EXPECT_TRUE(selectedBeforeMessage);
    EXPECT_EQ(EventsStartingWith("close message").size(), 1u);
    EXPECT_EQ(GBlinkOn, 1);
    EXPECT_EQ(screens.missionEnds, 0);
}

// The turn-start message comes before the automatic actions when the player has artillery or
// radar units on the map, else after the first unit is selected.
TEST_F(TurnTest, TheTurnStartMessageComesBeforeTheGunsActOrAfterTheFirstSelection) {
    struct Case {
        const char* why;
        std::uint8_t secondType;
        bool offMap;
        std::uint16_t current;  // GMARKobj while the message shows
        bool selected;          // ... marked as selected
    };
    const Case cases[] = {
        {"an artillery unit: shown before it acts", 100, false, Player(2), false},
        {"a radar unit: the same", 108, false, Player(2), false},
        {"no gun: after the first ship is selected", 43, false, Player(1), true},
        {"a gun waiting to be placed does not count", 100, true, Player(1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        PlaceUnit(Player(1), 43, 9, 9);
        PlaceUnit(Player(2), c.secondType, 5, 5);
        if (c.offMap) LiftOffMap(Player(2));
        std::uint16_t current = 0;
        bool acted = true;
        bool selected = false;
        screens.onMessage = [&] {
            current = GMARKobj;
            acted = OBJ[GMARKobj].Moved == 1;
            selected = OBJ[GMARKobj].Selected == 1;
        };
        BeginPlayerTurn();
        EXPECT_EQ(current, c.current);
        EXPECT_FALSE(acted);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(screens.messageKinds, std::vector<std::uint8_t>{1});
        // Either way the turn goes on with the first ship selected and the gun's turn used.
        EXPECT_EQ(GMARKobj, Player(1));
        EXPECT_EQ(OBJ[Player(1)].Selected, 1);
        if (!c.offMap && c.secondType != 43) {
            EXPECT_EQ(OBJ[Player(2)].Moved, 1);
            EXPECT_EQ(OBJ[Player(2)].Selected, 0);
        }
    }
}

TEST_F(TurnTest, NoTurnStartsWhileTheBattleIsInactiveOrOver) {
    PlaceUnit(Player(1), 43, 5, 5).Moved = 1;
    screen.active = false;
    BeginPlayerTurn();
    SelectNextUnmovedUnit();
    EXPECT_EQ(GVREME, 1);
    EXPECT_TRUE(screen.events.empty());

    screen.active = true;
    GGameOver = 1;
    BeginPlayerTurn();
    EXPECT_EQ(GVREME, 1);

    GGameOver = 0;
    SignalClosing();
    BeginPlayerTurn();
    SelectNextUnmovedUnit();
    EXPECT_EQ(GVREME, 1);
    EXPECT_TRUE(screen.events.empty());
}

// Refuelling at the turn start: a WarStar or supply ship when at 30 or below, any other ship
// when 5 or more below full, never an air, artillery or radar unit.
TEST_F(TurnTest, RefuellingBySupplierAndEnergy) {
    enum Supplier { kStation, kComputerStation, kSupplyShip, kWarStar };
    struct Case {
        const char* why;
        std::uint8_t type;
        std::uint8_t energy;
        std::uint8_t bonus;
        Supplier supplier;
        bool offMap;
        std::uint8_t expected;
        std::string log;
    };
    const Case cases[] = {
        {"destroyer 3 below full", 43, 27, 0, kStation, false, 27, ""},
        {"destroyer 5 below full", 43, 25, 0, kStation, false, 30,
         "43 Unit 60001 refueled by station"},
        {"the energy bonus raises full", 43, 27, 2, kStation, false, 32,
         "43 Unit 60001 refueled by station"},
        {"WarStar at 30 beside a supply ship", 35, 30, 0, kSupplyShip, false, 30,
         "35 Unit 60001 refueled by Light Auxiliary"},
        {"supply ship at 31", 90, 31, 0, kStation, false, 31, ""},
        {"supply ship at 30", 90, 30, 0, kStation, false, 99, "90 Unit 60001 refueled by station"},
        {"any WarStar reads as type 35", 43, 10, 0, kWarStar, false, 30,
         "43 Unit 60001 refueled by WarStar"},
        {"a computer station gives nothing", 43, 10, 0, kComputerStation, false, 10, ""},
        {"an air unit never", 80, 1, 0, kStation, false, 1, ""},
        {"a radar unit never", 108, 0, 0, kStation, false, 0, ""},
        {"a unit off the map never", 43, 10, 0, kStation, true, 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        TUnitRec& u = PlaceUnit(Player(1), c.type, 10, 10);
        u.ENERGY = c.energy;
        u.EnergyBonus = c.bonus;
        switch (c.supplier) {
            case kStation:
                PutStation(1, 11, 10, 1);
                break;
            case kComputerStation:
                PutStation(1, 11, 10, 2);
                break;
            case kSupplyShip:
                PlaceUnit(Player(2), 90, 11, 10);
                break;
            case kWarStar:
                PlaceUnit(Player(2), 37, 11, 10);
                break;
        }
        if (c.offMap) LiftOffMap(Player(1));
        BeginPlayerTurn();
        EXPECT_EQ(u.ENERGY, c.expected);
        if (c.log.empty())
            EXPECT_TRUE(screen.log.empty()) << screen.log.front();
        else
            EXPECT_EQ(screen.log, std::vector<std::string>{c.log});
    }
}

TEST_F(TurnTest, TheFirstSupplierInSlotOrderDecidesThenTheStations) {
    struct Case {
        const char* why;
        std::function<void()> setUp;
        std::int32_t points, code;
    };
    const Case cases[] = {
        {"nobody near", [] {}, 0, 0},
        {"an own station beside", [this] { PutStation(1, 11, 11, 1); }, 3, 1},
        {"standing on an own station", [this] { PutStation(1, 10, 10, 1); }, 3, 1},
        {"a computer station", [this] { PutStation(1, 11, 10, 2); }, 0, 0},
        {"two fields away", [this] { PutStation(1, 12, 10, 1); }, 0, 0},
        {"Planet Auxiliary", [this] { PlaceUnit(Player(2), 96, 9, 9); }, 4, 96},
        {"Auxiliary Ship", [this] { PlaceUnit(Player(2), 93, 10, 11); }, 3, 93},
        {"Galactic WarStar", [this] { PlaceUnit(Player(2), 38, 9, 10); }, 3, 35},
        {"supply ship before a station",
         [this] {
             PutStation(1, 11, 10, 1);
             PlaceUnit(Player(2), 90, 9, 10);
         },
         3, 90},
        {"the lower slot decides",
         [this] {
             PlaceUnit(Player(2), 90, 9, 10);
             PlaceUnit(Player(3), 96, 11, 10);
         },
         3, 90},
        {"a computer supply ship", [this] { PlaceUnit(60201, 96, 9, 10); }, 0, 0},
        {"a supply ship off the map",
         [this] {
             PlaceUnit(Player(2), 96, 9, 10);
             LiftOffMap(Player(2));
         },
         0, 0},
        {"a destroyed supply ship",
         [this] {
             PlaceUnit(Player(2), 96, 9, 10);
             OBJ[Player(2)].Alive = 0;
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        PlaceUnit(Player(1), 43, 10, 10);
        c.setUp();
        TSupplyInfo info{9, 9};
        FindAdjacentSupplier(Player(1), info);
        EXPECT_EQ(info.RepairPoints, c.points);
        EXPECT_EQ(info.SupplierCode, c.code);
    }

    // A cruiser is beside what touches its second field.
    SetUp();
    PlaceUnit(Player(1), 53, 10, 10, hdEast);  // second field (9, 10)
    PutStation(1, 8, 11, 1);
    TSupplyInfo info;
    FindAdjacentSupplier(Player(1), info);
    EXPECT_EQ(info.RepairPoints, 3);
    EXPECT_EQ(info.SupplierCode, 1);
}

TEST_F(TurnTest, TheRepairButtonFollowsTheUnitsNeed) {
    struct Case {
        const char* why;
        std::uint8_t type;
        int shieldLost;
        std::uint8_t moved;
        bool station;
        bool enabled;
    };
    const Case cases[] = {
        {"damaged beside a station", 43, 1, 0, true, true},
        {"no supplier", 43, 1, 0, false, false},
        {"full shield", 43, 0, 0, true, false},
        {"has acted", 43, 1, 1, true, false},
        {"an air unit", 80, 1, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        TUnitRec& u = PlaceUnit(Player(1), c.type, 10, 10);
        u.oklop = static_cast<std::uint8_t>(u.oklop - c.shieldLost);
        u.Moved = c.moved;
        if (c.station) PutStation(1, 11, 10, 1);
        screen.buttons[BattleButton::BtREPAIR] = !c.enabled;
        UpdateRepairButton(Player(1));
        EXPECT_EQ(screen.buttons[BattleButton::BtREPAIR], c.enabled);
    }
    // No unit at all.
    UpdateRepairButton(0);
    EXPECT_FALSE(screen.buttons[BattleButton::BtREPAIR]);
}

// After an order the next unit is the nearest in rings around the last one inside the view,
// then the first in slot order in view, then one just outside with the smallest scroll, then
// any, with the view centred on it.
TEST_F(TurnTest, TheNextUnitAfterAnOrder) {
    struct Unit {
        int slot, x, y;
        std::uint8_t type = 43;
        bool acted = false;
        bool offMap = false;
    };
    struct Case {
        const char* why;
        int map;
        int viewX, viewY;
        int lastSlot;  // the unit that has just acted, 0 = none selected
        std::vector<Unit> units;
        int expected;
        int expectedViewX, expectedViewY;
    };
    const Case cases[] = {
        {"two fields away beats a lower slot in a farther ring",
         20,
         0,
         0,
         1,
         {{1, 5, 5}, {2, 5, 8}, {3, 7, 5}},
         3,
         0,
         0},
        {"the top row before the left column",
         20,
         0,
         0,
         1,
         {{1, 5, 5}, {2, 4, 5}, {3, 6, 4}},
         3,
         0,
         0},
        {"the bottom row before the left column",
         20,
         0,
         0,
         1,
         {{1, 5, 5}, {2, 4, 5}, {3, 4, 6}},
         3,
         0,
         0},
        {"a row column by column", 20, 0, 0, 1, {{1, 5, 5}, {2, 6, 4}, {3, 4, 4}}, 3, 0, 0},
        {"the left column before the right",
         20,
         0,
         0,
         1,
         {{1, 5, 5}, {2, 6, 5}, {3, 4, 5}},
         3,
         0,
         0},
        {"a unit that has acted is passed over",
         20,
         0,
         0,
         1,
         {{1, 5, 5}, {2, 6, 5, 43, true}, {3, 7, 5}},
         3,
         0,
         0},
        {"a second field stands for its cruiser",
         20,
         0,
         0,
         1,
         {{1, 5, 5}, {2, 9, 5, 53}, {3, 5, 9}},
         2,
         0,
         0},
        {"a ring field outside the view is passed over",
         20,
         0,
         0,
         1,
         {{1, 14, 5}, {2, 15, 5}, {3, 10, 5}},
         3,
         0,
         0},
        {"beyond ten rings the lower slot in view",
         20,
         0,
         0,
         1,
         {{1, 1, 1}, {3, 12, 12}, {2, 13, 13}},
         2,
         0,
         0},
        {"no unit selected: slot order", 20, 0, 0, 0, {{3, 4, 4}, {2, 5, 5}}, 2, 0, 0},
        {"a unit off the map is never chosen",
         20,
         0,
         0,
         1,
         {{1, 5, 5}, {2, 6, 5, 43, false, true}, {3, 9, 9}},
         3,
         0,
         0},
        {"two columns outside: scrolled by two", 20, 0, 0, 1, {{1, 1, 1}, {2, 16, 3}}, 2, 2, 0},
        {"outside above and left: scrolled back by two",
         20,
         5,
         5,
         1,
         {{1, 10, 10}, {2, 4, 4}},
         2,
         3,
         3},
        {"far away: centred, kept on the map", 40, 0, 0, 1, {{1, 1, 1}, {2, 35, 30}}, 2, 26, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        SetMapSize(c.map, c.map);
        GViewX = c.viewX;
        GViewY = c.viewY;
        for (const Unit& u : c.units) {
            TUnitRec& r = PlaceUnit(Player(u.slot), u.type, u.x, u.y);
            r.Moved = u.acted || u.slot == c.lastSlot ? 1 : 0;
            if (u.offMap) LiftOffMap(Player(u.slot));
        }
        if (c.lastSlot != 0) {
            GMARKobj = Player(c.lastSlot);
            OBJ[GMARKobj].Selected = 1;
        }
        SelectNextUnmovedUnit();
        EXPECT_EQ(GMARKobj, Player(c.expected));
        EXPECT_EQ(OBJ[Player(c.expected)].Selected, 1);
        if (c.lastSlot != 0) {
            EXPECT_EQ(OBJ[Player(c.lastSlot)].Selected, 0);
        }
        EXPECT_EQ(GViewX, c.expectedViewX);
        EXPECT_EQ(GViewY, c.expectedViewY);
        EXPECT_EQ(GBlinkOn, 1);
        // The minimap frame is taken off as often as it is put on.
        EXPECT_EQ(screen.Count("view frame") % 2, 0);
        EXPECT_EQ(EventsStartingWith("banner").size(), 0u);
    }
}

TEST_F(TurnTest, WithNoUnitLeftTheSelectionEndsThePhase) {
    PlaceActed(1, 43, 5, 5);
    GMARKobj = Player(1);
    SelectNextUnmovedUnit();
    EXPECT_EQ(GVREME, 2);
    EXPECT_EQ(EventsStartingWith("banner END OF PLAYER PHASE").size(), 1u);
    EXPECT_EQ(GMARKobj, Player(1));
    EXPECT_EQ(OBJ[Player(1)].Selected, 1);
}

// Player units live in slots 1..89: a record in slot 90 is no unit of the turn, however large
// GNOBROD and GNOAVION are.
TEST_F(TurnTest, TurnLoopsStopAtSlot89) {
    PlaceActed(1, 43, 5, 5);
    PutStation(1, 6, 6, 1);
    TUnitRec& stray = PlaceUnit(Player(90), 43, 6, 5);
    stray.ENERGY = 1;
    GNOBROD = 1;
    GNOAVION = 100;
    GMARKobj = Player(1);
    SelectNextUnmovedUnit();
    EXPECT_EQ(GVREME, 2);
    EXPECT_EQ(GMARKobj, Player(1));
    EXPECT_EQ(stray.ENERGY, 1);
    EXPECT_EQ(stray.Selected, 0);
}

TEST_F(TurnTest, SelectAndDeselectActOnlyOnAnOwnUnitOnTheMap) {
    TUnitRec& u = PlaceUnit(Player(1), 43, 5, 5);
    GMARKobj = Player(1);
    SelectUnitAt(5, 5);
    EXPECT_EQ(u.Selected, 1);
    EXPECT_EQ(GBlinkOn, 1);
    DeselectUnit();
    EXPECT_EQ(u.Selected, 0);
    EXPECT_EQ(GBlinkOn, 0);

    LiftOffMap(Player(1));
    SelectUnitAt(5, 5);
    EXPECT_EQ(u.Selected, 0);
    GMARKobj = 0;
    SelectUnitAt(5, 5);
    DeselectUnit();
    EXPECT_EQ(GBlinkOn, 0);
}

// The view follows a unit that is not well inside it, and its window stays on the map of the
// view in use.
TEST_F(TurnTest, CentringTheViewOnAUnit) {
    struct Case {
        const char* why;
        int map;
        TMapView view;
        int viewX, viewY;
        int x, y;
        int expectedX, expectedY;
    };
    const Case cases[] = {
        {"well inside: no scroll", 40, TMapView::Tactical, 10, 10, 15, 15, 10, 10},
        {"the last visible column counts as outside", 40, TMapView::Tactical, 10, 10, 24, 15, 17,
         8},
        {"one before the last stays", 40, TMapView::Tactical, 10, 10, 23, 23, 10, 10},
        {"near the top-left corner", 40, TMapView::Tactical, 10, 10, 2, 3, 0, 0},
        {"near the bottom-right corner", 40, TMapView::Tactical, 0, 0, 39, 40, 26, 26},
        {"the strategic window of 28 fields", 30, TMapView::Strategic, 0, 0, 29, 29, 2, 2},
        {"a strategic window wider than the map", 24, TMapView::Strategic, 3, 3, 2, 24, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        SetMapSize(c.map, c.map);
        GMapView = c.view;
        GViewX = c.viewX;
        GViewY = c.viewY;
        PlaceUnit(Player(1), 43, c.x, c.y);
        CenterViewOnUnit(Player(1));
        EXPECT_EQ(GViewX, c.expectedX);
        EXPECT_EQ(GViewY, c.expectedY);
        EXPECT_EQ(screen.Count("view frame") % 2, 0);
    }

    // Not while the battle is inactive or over, and never toward a unit off the map.
    SetUp();
    SetMapSize(40, 40);
    PlaceUnit(Player(1), 43, 35, 35);
    screen.active = false;
    CenterViewOnUnit(Player(1));
    screen.active = true;
    GGameOver = 1;
    CenterViewOnUnit(Player(1));
    GGameOver = 0;
    LiftOffMap(Player(1));
    CenterViewOnUnit(Player(1));
    EXPECT_EQ(GViewX, 0);
    EXPECT_EQ(GViewY, 0);
}

// At the end of the player phase air units fly back to the field where their last move began;
// they never land on a unit.
TEST_F(TurnTest, AirUnitsReturnToTheirStartFields) {
    struct Air {
        int slot, startX, startY, x, y;
        int expectedX, expectedY;
    };
    struct Ship {
        int slot, x, y;
    };
    struct Case {
        const char* why;
        std::vector<Air> air;
        std::vector<Ship> ships;
    };
    const Case cases[] = {
        {"back to the start field", {{1, 5, 5, 8, 5, 5, 5}}, {}},
        {"two that swapped fields both return", {{1, 5, 5, 8, 5, 5, 5}, {2, 8, 5, 5, 5, 8, 5}}, {}},
        {"a ship on the start field: stays where it is", {{1, 5, 5, 8, 5, 8, 5}}, {{3, 5, 5}}},
        {"start and own field taken: the nearest free field",
         {{1, 8, 5, 12, 5, 8, 5}, {2, 5, 5, 8, 5, 7, 5}},
         {{3, 5, 5}}},
        {"one that stood stays", {{1, 5, 5, 5, 5, 5, 5}}, {}},
        {"one without a start field (placed this turn) stays", {{1, 0, 0, 8, 5, 8, 5}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        PutObstacle(5, 5);  // air units fly over obstacles
        for (const Air& a : c.air) {
            TUnitRec& u = PlaceActed(a.slot, 80, a.x, a.y);
            u.X3 = static_cast<std::uint8_t>(a.startX);
            u.Y3 = static_cast<std::uint8_t>(a.startY);
        }
        for (const Ship& s : c.ships) PlaceActed(s.slot, 43, s.x, s.y);
        GMARKobj = Player(1);
        EndPlayerPhase();
        for (const Air& a : c.air) {
            const TUnitRec& u = OBJ[Player(a.slot)];
            EXPECT_EQ(u.X, a.expectedX) << "slot " << a.slot;
            EXPECT_EQ(u.Y, a.expectedY) << "slot " << a.slot;
        }
        EXPECT_EQ(FindMapUnitFaults(), std::vector<std::string>{});
        if (c.ships.empty() && c.air.size() == 1 && c.air[0].startX == 5) {
            // The start field's obstacle lies under it again; the field it left is empty
            // space (the new turn may have marked it as in reach).
            EXPECT_EQ(OBJ[Player(1)].POZADINA / 100, kObstacle / 100);
            EXPECT_EQ(GM(8, 5) / 100, moEmpty);
        }
    }
}

// The radar cover is cleared where the units stand at the end of the phase, before air units
// fly back: a fighter's cover is gone from where it flew to.
TEST_F(TurnTest, TheClearingSweepComesBeforeTheAirReturn) {
    TUnitRec& fighter = PlaceActed(1, 80, 15, 5);
    fighter.X3 = 3;
    fighter.Y3 = 5;
    SweepRadar(Player(1), true);
    DecodeMapCell(16, 5);
    ASSERT_NE(GCellInfo.Shade, shNone) << "the fighter's cover";
    GMARKobj = Player(1);
    EndPlayerPhase();
    EXPECT_EQ(fighter.X, 3);
    for (int x = 12; x <= 18; ++x) {
        DecodeMapCell(x, 5);
        EXPECT_EQ(GCellInfo.Shade, shNone) << x;
    }
}

}  // namespace

// The orders of the battle map as the window and a scripted player give them: the battle
// start, STAND, REPAIR and the right click's move.
#include "battle/orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/turns.h"
#include "battle_fixture.h"
#include "recording_screens.h"

namespace {

// Two own units; the tests place computer units at 60201. SetUp selects kShip, so a GMARKobj of
// kOther afterwards shows that an order was completed and the selection passed on.
constexpr std::uint16_t kShip = 60001;
constexpr std::uint16_t kOther = 60002;

// Table tests call SetUp again for each row, with no TearDown between, so whatever a row changes
// and a later row relies on has to be put back by SetUp. The start is one where a repair succeeds,
// which lets a row break a single condition and put the refusal down to it.
class OrderTest : public BattleFixture {
  protected:
    // Also the start of every row: a destroyer two shield points down beside an own station,
    // selected, and a second ship without an order.
    void SetUp() override {
        BattleFixture::SetUp();
        SetGameScreens(&screens);
        // What the setup itself recorded is dropped here, and with it the records of the row
        // before; the exact comparisons of log and sounds count on empty lists.
        screen.events.clear();
        screen.log.clear();
        sounds.paths.clear();
        // The fresh record comes first so that no threshold from an earlier setting stays beside
        // the two fields set below.
        GObjectives[1] = TObjectiveRec{};
        GObjectives[1].Kind = otConquerStations;
        GObjectives[1].MinorThreshold = 30;
        PutStation(2, 18, 18, 2);  // the mission goes on
        TUnitRec& ship = PlaceUnit(kShip, 43, 10, 10);
        ship.oklop = static_cast<std::uint8_t>(ship.oklop - 2);
        PutStation(1, 11, 10, 1);
        PlaceUnit(kOther, 43, 4, 4);
        GMARKobj = kShip;
    }

    // Takes a unit off the map but leaves it alive. The word it covered goes back first, while X
    // and Y still name its field; with the coordinates zeroed first, the write would go to field
    // (0, 0).
    void LiftOffMap(std::uint16_t id) {
        TUnitRec& u = OBJ[id];
        GM(u.X, u.Y) = u.POZADINA;
        u.X = u.Y = 0;
    }

    // Built on the screen's own event list, so messages and screen events stand in one sequence
    // and their order can be compared.
    RecordingScreens screens{screen.events};
};

TEST_F(OrderTest, RepairAddsTheMissingShieldAndHandsOnToTheNextUnit) {
    struct Case {
        const char* why;
        std::uint8_t supplierType;  // 0: the station
        int lost;
        std::uint8_t shieldBonus;
        int added;
    };
    // The repair adds the smaller of what is missing and what the supplier gives. With 5 missing
    // and a supplier of 4, one point stays missing. In the last row full is Shield + 2, so a ship
    // at Shield - 1 lacks 3 and gets all 3 from the station.
    const Case cases[] = {
        {"2 missing beside a station of 3", 0, 2, 0, 2},
        {"5 missing beside a Planet Auxiliary of 4", 96, 5, 0, 4},
        {"the shield bonus is part of full", 0, 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        TUnitRec& ship = OBJ[kShip];
        ship.EKSoklop = c.shieldBonus;
        ship.oklop = static_cast<std::uint8_t>(GUnitTypes[43].Shield - c.lost);
        if (c.supplierType != 0) {
            // The station changes sides so that only the unit on (9, 9), diagonally beside the
            // ship, can supply. That unit has acted, which does not stop it supplying and leaves
            // kOther as the one own unit still to act.
            GStations.Station[1].Owner = 2;
            PlaceUnit(60003, c.supplierType, 9, 9).Moved = 1;
        }
        const int before = ship.oklop;
        OrderRepair();
        EXPECT_EQ(ship.oklop, before + c.added);
        EXPECT_EQ(ship.Moved, 1);
        EXPECT_EQ(screen.log, (std::vector<std::string>{"De Unit 60001",
                                                        "           repaired for " +
                                                            std::to_string(c.added) + " armor"}));
        EXPECT_FALSE(screen.buttons[BattleButton::BtREPAIR]);
        EXPECT_EQ(GMARKobj, kOther);
    }
}

TEST_F(OrderTest, RepairActsOnlyWhenTheUnitMayRepairNow) {
    struct Case {
        const char* why;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a deployment is in progress", [] { GDeployMode = 1; }},
        {"the game waits for a shot", [] { GInputMode = imFire; }},
        {"the strategic view", [] { GMapView = TMapView::Strategic; }},
        {"a group is selected", [] { GGroupMode = grSelected; }},
        {"the unit has acted", [] { OBJ[kShip].Moved = 1; }},
        {"full shield", [] { OBJ[kShip].oklop = GUnitTypes[43].Shield; }},
        {"no supplier", [] { GStations.Station[1].Owner = 2; }},
        {"no unit selected", [] { GMARKobj = 0; }},
        {"a computer unit selected",
         [this] {
             // A shield of 1 on a field next to the station leaves the unit's side as the reason
             // for the refusal, not a full shield or a missing supplier.
             PlaceUnit(60201, 43, 11, 11).oklop = 1;
             GMARKobj = 60201;
         }},
        {"the unit is off the map", [this] { LiftOffMap(kShip); }},
        {"an air unit",
         [this] {
             PlaceUnit(60003, 80, 10, 11).oklop = 1;
             GMARKobj = 60003;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        c.change();
        // Read after the change, since some rows alter the selection, the shield or Moved
        // themselves; the order must leave those altered values alone.
        const std::uint16_t selected = GMARKobj;
        const std::uint8_t shield = OBJ[kShip].oklop;
        const std::uint8_t moved = OBJ[kShip].Moved;
        OrderRepair();
        EXPECT_EQ(OBJ[kShip].oklop, shield);
        EXPECT_EQ(OBJ[kShip].Moved, moved);
        // Only the air unit row places 60003, with a shield of 1. In the other rows the record is
        // not alive and its shield has to read 0.
        EXPECT_EQ(OBJ[60003].oklop, OBJ[60003].Alive ? 1 : 0);
        EXPECT_TRUE(screen.log.empty());
        EXPECT_EQ(GMARKobj, selected);
    }
}

TEST_F(OrderTest, ARepairThatDecidesTheMissionEndsItAndSelectsNobody) {
    // SetUp places no computer unit, so this objective is already met when the repair has the
    // mission checked.
    GObjectives[1].Kind = otDestroyAll;
    GObjectives[1].MajorThreshold = 5;
    OrderRepair();
    EXPECT_EQ(screens.missionEnds, 1);
    EXPECT_EQ(screens.endResult, rsMajorVictory);
    // Unlike after an ordinary repair, the selection does not move on to kOther once the mission
    // has ended.
    EXPECT_EQ(GMARKobj, kShip);
    EXPECT_EQ(OBJ[kOther].Selected, 0);
}

TEST_F(OrderTest, StandOnlyForASelectedUnitWithoutAnOrder) {
    struct Case {
        const char* why;
        std::function<void()> change;
        bool ordered;
    };
    const Case cases[] = {
        {"the selected unit", [] {}, true},
        {"the unit has acted", [] { OBJ[kShip].Moved = 1; }, false},
        {"a group is selected", [] { GGroupMode = grSelected; }, false},
        {"the game waits for a shot", [] { GInputMode = imFire; }, false},
        {"a deployment is in progress", [] { GDeployMode = 1; }, false},
        {"no unit selected", [] { GMARKobj = 0; }, false},
        {"a destroyed unit", [] { OBJ[kShip].Alive = 0; }, false},
        {"a unit off the map", [this] { LiftOffMap(kShip); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        c.change();
        // An order sets the destination and clears it when done.
        OBJ[kShip].X2 = 3;
        // X2 is 3 at this point: a completed order leaves 0, a refused one leaves the 3.
        OrderStand();
        EXPECT_EQ(OBJ[kShip].X2 == 0, c.ordered);
        // The click sound every time.
        ASSERT_EQ(sounds.paths.size(), 1u);
        // The size is asserted first because reading element 0 of an empty list would be
        // undefined. Only the file name is matched, whatever folder precedes it.
        EXPECT_NE(sounds.paths[0].find("1CLICK.wav"), std::string::npos);
    }
}

// The right click moves the selected unit when the field carries its reach mark and holds no
// unit the player can see, other than an own one.
TEST_F(OrderTest, TheRightClicksMoveNeedsTheReachMark) {
    struct Case {
        const char* why;
        int x, y;
        std::function<void()> change;
        bool ordered;
    };
    // The mark is added to the field's word, which keeps the terrain value. On a field with a unit
    // the word is the unit's id, so those rows add the mark to the unit's POZADINA instead.
    const auto mark = [](int x, int y) {
        GM(x, y) = static_cast<std::uint16_t>(GM(x, y) + kReachMark);
    };
    const Case cases[] = {
        {"a marked field", 12, 10, [&] { mark(12, 10); }, true},
        {"an unmarked field", 12, 10, [] {}, false},
        {"a hidden computer unit on a marked field", 12, 11,
         [this] {
             PlaceUnit(60201, 43, 12, 11, hdEast, 0).POZADINA += kReachMark;
             OBJ[kShip].PALJBA = 0;  // it finds the unit, but has no shot to wait for
         },
         true},
        {"a shown computer unit on a marked field", 12, 11,
         [this] { PlaceUnit(60201, 43, 12, 11).POZADINA += kReachMark; }, false},
        {"an own unit on a marked field", 9, 9,
         [this] { PlaceUnit(60003, 43, 9, 9).POZADINA += kReachMark; }, true},
        {"beyond the map", 21, 10, [] {}, false},
        {"the game waits for a shot", 12, 10,
         [&] {
             // The field is marked here too, so the refusal comes from the input mode and not from
             // a missing mark.
             mark(12, 10);
             GInputMode = imFire;
         },
         false},
        {"a group is selected", 12, 10,
         [&] {
             mark(12, 10);
             GGroupMode = grSelected;
         },
         false},
        {"the selected unit has acted", 12, 10,
         [&] {
             mark(12, 10);
             OBJ[kShip].Moved = 1;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        c.change();
        const std::uint8_t before = OBJ[kShip].Moved;
        OrderMoveToCell(static_cast<std::uint8_t>(c.x), static_cast<std::uint8_t>(c.y));
        // Moved must go from 0 to 1; the row whose unit had already acted would otherwise count as
        // ordered. Where the ship ends is not checked, as a target field may be occupied.
        EXPECT_EQ(OBJ[kShip].Moved == 1 && before == 0, c.ordered);
    }
}

TEST_F(OrderTest, TheBattleStartsAtTurnOneInTheTacticalView) {
    // Every value set here differs from what the start must leave, so each expectation below shows
    // a change made by StartBattle.
    GVREME = 0;
    GMARKobj = 0;
    GMapView = TMapView::Strategic;
    GGroupList[0] = 2;
    GGroupList[1] = kShip;
    GGroupMode = grSelected;
    GInputMode = imNone;
    screen.log = {"from before"};

    StartBattle();

    EXPECT_EQ(GVREME, 1);
    EXPECT_EQ(GMapView, TMapView::Tactical);
    EXPECT_EQ(GGroupList[0], 0);
    EXPECT_EQ(GGroupList[1], 0);
    EXPECT_EQ(GGroupMode, grNone);
    EXPECT_EQ(GInputMode, imOrders);
    EXPECT_EQ(GMARKobj, kShip);
    EXPECT_EQ(OBJ[kShip].Selected, 1);
    EXPECT_TRUE(screen.buttons[BattleButton::btHQ]);
    EXPECT_EQ(screens.messageKinds, std::vector<std::uint8_t>{1});
    // The log is cleared once the first turn has begun, its turn-start message included.
    const auto cleared = std::find(screen.events.begin(), screen.events.end(), "clear log");
    const auto message = std::find(screen.events.begin(), screen.events.end(), "message 1");
    // A missing message fails here, since nothing lies beyond end(). A missing clear would pass,
    // because its iterator would be end() itself; the count below catches that.
    EXPECT_GT(cleared, message);
    EXPECT_EQ(std::count(screen.events.begin(), screen.events.end(), "clear log"), 1);
    EXPECT_TRUE(screen.log.empty());
}

}  // namespace

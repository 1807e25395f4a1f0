/*
 * Exercises what follows when a unit finds others on its radar: the reveal, the player's wait for
 * shots, the computer's fire and hunt list, and the markers left where an enemy was last seen.
 * Some tests place units and run a whole SweepRadar, others fill the contact list AODSTREL by hand
 * and call a single step. Player clicks are queued in screen.shotScript before the sweep, because
 * they run inside it. Results are read back from the global unit records, the map words, the hunt
 * list AGONIC, and the log, pictures and clock of the fixture. Tests that loop over cases reuse
 * the same unit ids, so each case first puts back the state it depends on.
 */
#include "battle/contacts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/cell_drawing.h"
#include "battle/radar.h"
#include "battle_fixture.h"

namespace {

class ContactsTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        clock.SetStep(0);  // pauses then sleep exactly their time less 15 ms
    }

    // Writes the list in the form the battle code reads: the count in slot 0 and the ids from slot
    // 1, so {60201, 60202} becomes 2, 60201, 60202. The fill with 0 removes ids a longer earlier
    // list would leave past the count.
    void SetContacts(const std::vector<std::uint16_t>& ids) {
        AODSTREL.Fill(0);
        AODSTREL[0] = static_cast<std::uint16_t>(ids.size());
        for (std::size_t k = 0; k < ids.size(); ++k) AODSTREL[static_cast<long>(k + 1)] = ids[k];
    }
    // Reads just as many ids as slot 0 announces, so a wrong count shows up as a list of the wrong
    // length.
    static std::vector<std::uint16_t> Contacts() {
        std::vector<std::uint16_t> ids;
        for (int k = 1; k <= AODSTREL[0]; ++k) ids.push_back(AODSTREL[k]);
        return ids;
    }
    // Reads slots by position and ignores the count in AGONIC[0], because the hunt list may have
    // gaps. Asking for one slot more than expected also proves that nothing was written behind the
    // last entry.
    static std::vector<std::uint16_t> HuntSlots(int upTo) {
        std::vector<std::uint16_t> ids;
        for (int k = 1; k <= upTo; ++k) ids.push_back(AGONIC[k]);
        return ids;
    }
    // rfind with position 0 can match at the very start of a line only, so a line with the prefix
    // further in is not counted.
    int LogLinesStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : screen.log) n += line.rfind(prefix, 0) == 0;
        return n;
    }
};

// The player's fire-mode wait, driven by scripted right clicks; (0, 0) closes the program,
// (-1, -1) leaves fire mode without a shot.
TEST_F(ContactsTest, PlayersFireModeWaitAsScripts) {
    // Targets get the ids 60201, 60202 and so on in list order; shield is what is left of it
    // before the first shot, and shown is the visibility the unit starts with.
    struct Target {
        int x, y;
        std::uint8_t type, shield, shown;
    };
    // Clicks may outnumber waits, since a click that fires nothing leaves the same wait running:
    // four clicks with one shot make one wait. The entries of shieldsAfter stand in the order of
    // the targets.
    struct Case {
        const char* why;
        std::uint8_t shots;
        bool selected;
        std::vector<Target> targets;
        std::vector<std::pair<int, int>> clicks;
        int waits;
        std::vector<int> shieldsAfter;  // 0: destroyed
        int shotsAfter;
        int newContacts;
        bool closing;
    };
    // clang-format off
    const Case cases[] = {
        // why, shots, selected, targets (x, y, type, shield, shown), clicks,
        //   waits, shields after, shots after, "New contact" lines, closing
        {"no shots: reveal without waiting", 0, true, {{11, 10, 43, 5, 0}}, {},
         0, {5}, 0, 1, false},
        {"a survivor of two shots", 2, true, {{11, 10, 43, 5, 0}}, {{11, 10}, {11, 10}},
         2, {3}, 0, 1, false},
        {"a kill with a shot to spare", 2, true, {{11, 10, 43, 1, 0}}, {{11, 10}},
         1, {0}, 1, 1, false},
        {"a contact already shown is not logged but waited for", 1, true, {{11, 10, 43, 5, 1}},
         {{11, 10}},
         1, {4}, 0, 0, false},
        {"closing ends the order at once", 2, true, {{11, 10, 43, 5, 0}}, {{0, 0}},
         1, {5}, 2, 1, true},
        {"only the selected unit fires, so another does not wait", 2, false, {{11, 10, 43, 5, 0}},
         {},
         0, {5}, 2, 1, false},
        {"clicks on nothing, an own unit and off the map leave the wait on", 1, true,
         {{11, 10, 43, 5, 0}}, {{12, 12}, {10, 10}, {30, 30}, {11, 10}},
         1, {4}, 0, 1, false},
        {"a kill, then the other contact", 2, true, {{11, 10, 43, 1, 0}, {11, 11, 40, 5, 0}},
         {{11, 10}, {11, 11}},
         2, {0, 4}, 0, 2, false},
        {"a cruiser found by its second cell is shot there", 1, true, {{12, 10, 53, 5, 0}},
         {{12, 10}, {11, 10}},
         1, {4}, 0, 1, false},
        {"fire mode left without a shot ends the waiting", 2, true, {{11, 10, 43, 5, 0}},
         {{-1, -1}},
         1, {5}, 2, 1, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetMapSize(20, 20);
        // The closing case is followed by others, which would otherwise start with the program
        // already closing.
        ClearClosingSignal();
        screen.log.clear();
        screen.events.clear();
        screen.shotWaits = 0;
        screen.buttons.clear();
        PlaceUnit(60001, 40, 10, 10).PALJBA = c.shots;
        // With 0 no unit is selected, which is how the case of the unselected unit keeps its two
        // shots and never waits.
        GMARKobj = c.selected ? 60001 : 0;
        std::uint16_t id = 60201;
        for (const Target& t : c.targets)
            PlaceUnit(id++, t.type, t.x, t.y, hdEast, t.shown).oklop = t.shield;
        for (auto [x, y] : c.clicks) {
            // The scripts run later, inside SweepRadar, so they need their own copies of the
            // click; the form x = x is used because C++17 does not let a lambda capture a
            // structured binding by its plain name.
            screen.shotScript.push_back([x = x, y = y] {
                if (x == 0) return ShotWaitResult::Closing;
                if (x < 0) {
                    // Leaving fire mode is played by setting the mode back by hand. The script
                    // still answers Fired, so the waiting has to end because of the mode, with
                    // both shots unspent.
                    GInputMode = imOrders;
                    return ShotWaitResult::Fired;
                }
                OrderShotAtCell(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
                return ShotWaitResult::Fired;
            });
        }

        // Reveal, waits, scripted clicks and shots all happen within this one call, so units,
        // selection and scripts must be ready before it.
        SweepRadar(60001, true);

        EXPECT_EQ(screen.shotWaits, c.waits);
        // Each queued click must have been used; a wait that ended too early would leave some
        // behind even if the shields happened to match.
        EXPECT_TRUE(screen.shotScript.empty());
        for (std::size_t k = 0; k < c.targets.size(); ++k) {
            const TUnitRec& t = OBJ[static_cast<long>(60201 + k)];
            EXPECT_EQ(t.oklop, c.shieldsAfter[k]) << "target " << k + 1;
            // A destroyed unit has X at 0, so an expected shield of 0 also demands that the unit
            // has left the map, and any other value that it is still there.
            EXPECT_EQ(t.X != 0, c.shieldsAfter[k] != 0) << "target " << k + 1;
        }
        EXPECT_EQ(OBJ[60001].PALJBA, c.shotsAfter);
        EXPECT_EQ(LogLinesStartingWith("New contact: "), c.newContacts);
        // The button goes off once for each wait, so two waits give two such events; below it must
        // be on again once the waiting is over.
        EXPECT_EQ(screen.Count("btHQ off"), c.waits);
        EXPECT_EQ(IsClosing(), c.closing);
        // Closing breaks the order off at once, so mode and button are not checked then.
        if (!c.closing) {
            EXPECT_EQ(GInputMode, imOrders);
            if (c.waits > 0) {
                EXPECT_TRUE(screen.buttons[BattleButton::btHQ]);
            }
        }
    }
}

TEST_F(ContactsTest, NoWaitForContactsTheUnitCannotFireAt) {
    PlaceUnit(60001, 40, 10, 10);
    GMARKobj = 60001;
    PlaceUnit(60201, 43, 15, 15);  // listed, shown, but out of the destroyer's reach
    // Within reach but no longer alive, so this contact must not start a wait either.
    PlaceUnit(60202, 43, 11, 10).Alive = 0;
    SetContacts({60201, 60202});
    // Called directly with a list made by hand. No script is queued, and the full number of shots
    // afterwards shows that nothing was fired.
    ProcessContacts(60001);
    EXPECT_EQ(screen.shotWaits, 0);
    EXPECT_EQ(GInputMode, imOrders);
    EXPECT_EQ(OBJ[60001].PALJBA, GUnitTypes[40].Fire);
}

TEST_F(ContactsTest, RightClicksOutsideFireModeOrOnUnseenUnitsDoNothing) {
    TUnitRec& gunboat = PlaceUnit(60001, 25, 10, 10);  // no anti-stealth radar
    gunboat.PALJBA = 1;
    gunboat.Radar = 1;
    PlaceUnit(60201, 43, 11, 10, hdEast, 1);
    PlaceUnit(60202, 13, 11, 11, hdEast, 1);  // a stealth unit shown by another's radar
    PlaceUnit(60203, 43, 12, 10, hdEast, 1);  // shown, outside the gunboat's pattern
    PlaceUnit(60204, 43, 9, 10, hdEast, 0);   // in the pattern, not shown
    GMARKobj = 60001;
    struct Case {
        std::uint8_t mode;
        int x, y;
        const char* why;
    };
    for (const Case& c : {Case{imOrders, 11, 10, "not in fire mode"},
                          {imFire, 11, 11, "a stealth unit the gunboat cannot see"},
                          {imFire, 12, 10, "a shown unit outside the pattern"},
                          {imFire, 9, 10, "a hidden unit"}}) {
        SCOPED_TRACE(c.why);
        // The mode is set by hand, without a sweep or a wait, so that OrderShotAtCell is tested
        // alone.
        GInputMode = c.mode;
        OrderShotAtCell(static_cast<std::uint8_t>(c.x), static_cast<std::uint8_t>(c.y));
        EXPECT_EQ(GInputMode, c.mode);
        // In the first case the mode would be imOrders after a shot as well, so there the unspent
        // shot is the real proof.
        EXPECT_EQ(OBJ[60001].PALJBA, 1);
    }
    // The counter-check: the same gunboat fires at a target that is shown and within its pattern.
    // That spends its single shot, takes 1 off the shield and ends fire mode, so the refusals
    // above are not due to the set-up.
    GInputMode = imFire;
    OrderShotAtCell(11, 10);
    EXPECT_EQ(GInputMode, imOrders);
    EXPECT_EQ(OBJ[60201].oklop, GUnitTypes[43].Shield - 1);
}

TEST_F(ContactsTest, RevealShowsBothCellsAndTheCornersAndLogsTheTrimmedName) {
    // Without shots the sweep reveals the cruiser and returns without waiting, so no script is
    // needed.
    PlaceUnit(60001, 40, 10, 10).PALJBA = 0;
    GMARKobj = 60001;
    TUnitRec& cruiser = PlaceUnit(60201, 53, 12, 11, hdSouthEast, 0);  // second cell (11, 10)
    cruiser.IME = "  Red Baron  ";
    UpdateTwoCellOverlays(60201, false);  // as placed, hidden
    SweepRadar(60001, true);
    EXPECT_EQ(OBJ[60201].VID, 1);
    // The second cell of a two-cell unit has its own record at the id plus 100, and its visibility
    // must follow that of the first.
    EXPECT_EQ(OBJ[60301].VID, 1);
    EXPECT_EQ(GContactStop, 1);
    ASSERT_FALSE(screen.log.empty());
    EXPECT_EQ(screen.log.front(), "New contact: Cr Red Baron");
    // Heading 1 casts corners on (11, 11) and (12, 10), now drawn.
    for (auto [x, y] : {std::pair{11, 11}, {12, 10}}) {
        // GOverlayInfo describes the field decoded last, so each corner must be decoded before it
        // is read.
        DecodeOverlayCell(x, y);
        EXPECT_EQ(GOverlayInfo[1].Hidden, 0) << x << "," << y;
        EXPECT_EQ(GOverlayInfo[1].Computer, 1) << x << "," << y;
    }
    // Both cells marked red on the minimap; the radar range switched off and on around it.
    for (const TUnitRec* cell : {&OBJ[60201], &OBJ[60301]})
        EXPECT_EQ(screen.miniMap.Pixel((cell->X - 1) * 4 + 1, (cell->Y - 1) * 4 + 1), colors::kRed);
    // Each such event switches the ellipse over, so an off and on pair adds two and an odd total
    // means it is still shown.
    EXPECT_EQ(screen.Count("radar range") % 2, 1);  // the sweep's own ellipse stays shown
}

TEST_F(ContactsTest, ComputerFiresAtTheHighestTypeAndHuntsTheSurvivors) {
    PlaceUnit(60201, 53, 10, 10);           // Cruiser, 3 shots, the diamond of 2
    PlaceUnit(60001, 40, 11, 10);           // Light Destroyer
    PlaceUnit(60002, 63, 10, 12, hdSouth);  // BattleShip, second cell (10, 11)
    SweepRadar(60201, true);
    // All three shots go to type 63, although the destroyer of type 40 is in reach too and has not
    // been touched.
    EXPECT_EQ(OBJ[60002].oklop, GUnitTypes[63].Shield - 3);
    EXPECT_EQ(OBJ[60001].oklop, GUnitTypes[40].Shield);
    EXPECT_EQ(OBJ[60201].PALJBA, 0);
    EXPECT_EQ(AGONIC[0], 2);
    // Both survivors are hunted, in the order of their priority and not of their ids; the 0 in
    // slot 3 shows that the list ends there.
    EXPECT_EQ(HuntSlots(3), (std::vector<std::uint16_t>{60002, 60001, 0}));
    // One report under the first shot at the battleship.
    ASSERT_EQ(screen.log.size(), 2u);
    EXPECT_EQ(screen.log[0], "Bb Unit 60002");
    EXPECT_EQ(screen.log[1], "          -under ship attack");
    EXPECT_EQ(sounds.paths.size(), 3u);
    // Each shot: five frames of 60 ms, then 416 ms for a cruiser's hit on a player unit.
    EXPECT_EQ(clock.SleptMs(), 3u * (5 * 45 + 401));
}

TEST_F(ContactsTest, EscortTargetsGoFirstTheLaterFirstAndKillsAreNotHunted) {
    // Type 3 becomes the type to be escorted, which lifts both such units above the battleship
    // despite its far higher type.
    GObjectives[1].Kind = otEscortUnits;
    GObjectives[1].TargetStation = 1;
    GObjectives[1].TargetType = 3;
    PlaceUnit(60201, 53, 10, 10);           // 3 shots
    PlaceUnit(60003, 3, 9, 10).oklop = 3;   // found first
    PlaceUnit(60001, 3, 11, 10).oklop = 1;  // found second, shot first
    PlaceUnit(60002, 63, 10, 12, hdSouth);
    // The three shots go one to 60001, whose shield of 1 is then gone, and two to 60003, whose
    // shield falls from 3 to 1. None is left for the battleship.
    SweepRadar(60201, true);
    EXPECT_EQ(OBJ[60001].Alive, 0);
    EXPECT_EQ(OBJ[60003].oklop, 1);
    EXPECT_EQ(OBJ[60002].oklop, GUnitTypes[63].Shield);
    // The destroyed 60001 is left out, while the battleship is hunted although no shot reached it.
    EXPECT_EQ(HuntSlots(3), (std::vector<std::uint16_t>{60003, 60002, 0}));
    EXPECT_EQ(AGONIC[0], 2);
}

// Hunting does not depend on firing: the contact is listed, yet its shield stays full and no
// attack is reported.
TEST_F(ContactsTest, ComputerWithoutShotsOnlyHunts) {
    PlaceUnit(60201, 43, 10, 10).PALJBA = 0;
    PlaceUnit(60001, 40, 11, 10);
    SweepRadar(60201, true);
    EXPECT_EQ(OBJ[60001].oklop, GUnitTypes[40].Shield);
    EXPECT_EQ(HuntSlots(1), std::vector<std::uint16_t>{60001});
    EXPECT_TRUE(screen.log.empty());
}

TEST_F(ContactsTest, HuntListTakesFreeSlotsOnceEachAndNoMoreThanThirty) {
    for (std::uint16_t id : {60001, 60002, 60003}) PlaceUnit(id, 40, 5 + id - 60000, 5);
    OBJ[60003].X = 0;  // off the map: not hunted
    // Slot 2 is left free between two used ones, and the count of 2 is the number of used slots,
    // not the highest one.
    AGONIC[1] = 60009;
    AGONIC[3] = 60001;
    AGONIC[0] = 2;
    SetContacts({60001, 60002, 60003});
    AddContactsToHuntList();
    // 60002 fills the gap in slot 2, 60001 is not entered again because slot 3 holds it, and 60003
    // is off the map. One id is new, so the count goes from 2 to 3.
    EXPECT_EQ(HuntSlots(4), (std::vector<std::uint16_t>{60009, 60002, 60001, 0}));
    EXPECT_EQ(AGONIC[0], 3);

    // Fills all thirty slots with 60011 to 60040, none of them the contact 60002, so finding that
    // id afterwards would mean an entry had been overwritten.
    for (int slot = 1; slot <= 30; ++slot) AGONIC[slot] = static_cast<std::uint16_t>(60010 + slot);
    AGONIC[0] = 30;
    SetContacts({60002});
    AddContactsToHuntList();
    EXPECT_EQ(AGONIC[0], 30);
    for (int slot = 1; slot <= 30; ++slot) EXPECT_NE(AGONIC[slot], 60002);
}

TEST_F(ContactsTest, SortByPriority) {
    struct Case {
        const char* why;
        std::vector<std::uint8_t> types;  // of the contacts 60001.. in list order
        TObjectiveRec first, second;
        std::vector<std::uint16_t> order;
    };
    TObjectiveRec none;
    TObjectiveRec escortTransporters;
    escortTransporters.TargetStation = 1;
    escortTransporters.TargetType = 3;
    // An objective with a type but no station gives no priority. In the last case the destroyer
    // therefore sorts by its type 40, behind the 63.
    TObjectiveRec destroyersNoStation;
    destroyersNoStation.TargetType = 40;
    const Case cases[] = {
        {"by type from high to low, equal types in list order",
         {50, 50, 63},
         none,
         none,
         {60003, 60001, 60002}},
        {"ties keep their order among others",
         {43, 25, 43, 80},
         none,
         none,
         {60004, 60001, 60003, 60002}},
        {"objective target types first, the later first",
         {3, 40, 3, 63},
         escortTransporters,
         none,
         {60003, 60001, 60004, 60002}},
        {"the second objective counts on its own",
         {40, 3, 63},
         destroyersNoStation,
         escortTransporters,
         {60002, 60003, 60001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both objectives are set in every case, so that none carries over from the case before.
        GObjectives[1] = c.first;
        GObjectives[2] = c.second;
        std::vector<std::uint16_t> ids;
        for (std::size_t k = 0; k < c.types.size(); ++k) {
            const auto id = static_cast<std::uint16_t>(60001 + k);
            // Only the type is set and the units are not placed on the map, since the order is to
            // depend on type, objectives and list position alone.
            OBJ[id].TIP = c.types[k];
            ids.push_back(id);
        }
        SetContacts(ids);
        SortContactsByPriority();
        EXPECT_EQ(Contacts(), c.order);
    }
}

TEST_F(ContactsTest, TurningTakesTheShortWayAndAHalfTurnClockwise) {
    // Headings run clockwise from 0 for east to 7 for north-east, with y growing to the south, and
    // wrap around: from north, 6, to south the steps are 7, 0, 1, 2.
    struct Case {
        std::uint8_t from;
        int dx, dy;
        std::vector<int> headings;  // after each step
        const char* why;
    };
    const Case cases[] = {
        {hdEast, -3, 0, {1, 2, 3, 4}, "due west: a half turn, clockwise"},
        {hdEast, 2, -2, {7}, "north-east: one step back"},
        {hdEast, -1, 1, {1, 2, 3}, "south-west: three steps clockwise"},
        {hdEast, 3, 0, {}, "already facing it"},
        {hdNorth, 0, 2, {7, 0, 1, 2}, "north to south, clockwise through east"},
        {hdSouthEast, 0, -1, {0, 7, 6}, "south-east to north, the short way"},
        {hdWest, 5, 1, {3, 2, 1}, "only the signs count: south-east"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetMapSize(20, 20);
        PlaceUnit(60201, 100, 10, 10, c.from);
        std::vector<int> seen;
        // Notes the heading at each picture shown, so the test sees every step the player would
        // see and not just the final heading.
        screen.onPresent = [&] { seen.push_back(OBJ[60201].Heading); };
        const std::uint64_t slept = clock.SleptMs();
        RotateUnitTowards(60201, 10, 10, static_cast<std::uint8_t>(10 + c.dx),
                          static_cast<std::uint8_t>(10 + c.dy));
        // The callback refers to seen, which ends with this pass of the loop, so it must not stay
        // installed.
        screen.onPresent = nullptr;
        EXPECT_EQ(seen, c.headings);
        // A step sleeps 105 ms, so a half turn of four takes 420 ms and a unit that already faces
        // its target takes no time.
        EXPECT_EQ(clock.SleptMs() - slept, c.headings.size() * 105);
    }
}

TEST_F(ContactsTest, LastSeenMarkersOffStationsWhileTheListHasRoom) {
    PutStation(1, 5, 5, 2);
    // A map word is the object times 100 plus shade and overlays, so 21 is empty space with 21 on
    // top, and the marker 63 over it gives 6321.
    struct Case {
        const char* why;
        std::uint8_t type;
        int x, y;
        std::uint16_t under;     // the word under the unit
        int listedBefore;        // entries already in the list
        std::uint16_t returned;  // the word the field holds from now on
        bool recorded;
    };
    const Case cases[] = {
        {"a destroyer in open space: its marker, shade and overlays kept", 43, 8, 8, 21, 0, 6321,
         true},
        {"on a station: no marker", 43, 5, 5, 3800, 0, 3800, false},
        {"an auxiliary leaves an empty label", 93, 8, 8, 10, 3, 3610, true},
        {"over terrain the object is saved", 53, 8, 8, MapWordOf(560) + 10, 0, 6810, true},
        {"with the list full, no marker", 43, 8, 8, 21, 29, 21, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GLastSeenList = TLastSeenList{};
        // Filler entries on field (1, 1) stand for earlier markers. With 3 of them the new one
        // becomes entry 4; with 29 nothing more is taken.
        for (int i = 1; i <= c.listedBefore; ++i) GLastSeenList.Entries[i] = {1, 1, 0};
        GLastSeenList.Count = static_cast<std::uint8_t>(c.listedBefore);
        // Written before the unit is placed, so that it becomes the word under it. The station's
        // field is left as PutStation made it.
        if (c.x != 5) GM(c.x, c.y) = c.under;
        TUnitRec& u = PlaceUnit(60201, c.type, c.x, c.y, hdEast);
        if (c.x == 5) u.POZADINA = c.under;
        EXPECT_EQ(MarkLastSeenPosition(60201), c.returned);
        EXPECT_EQ(GLastSeenList.Count, c.listedBefore + (c.recorded ? 1 : 0));
        if (c.recorded) {
            const TLastSeenRec& e = GLastSeenList.Entries[GLastSeenList.Count];
            EXPECT_EQ(e.X, c.x);
            EXPECT_EQ(e.Y, c.y);
            // The object alone is saved, without the last two digits: 21 gives 0, which stands for
            // empty space.
            EXPECT_EQ(e.SavedObject, c.under / 100);
        }
        // The next case uses the same unit id and mostly the same field, so the unit is taken off
        // it again; a cruiser heading east also covers the field to its west, (7, 8) here.
        GM(c.x, c.y) = u.POZADINA;
        if (IsTwoCellType(c.type)) GM(c.x - 1, c.y) = 0;
    }
}

TEST_F(ContactsTest, ClearingMarkersRestoresTheObjectUnderTodaysShade) {
    GM(11, 10) = 6300;  // a destroyer's marker over empty space
    GM(10, 11) = 6300;  // another over terrain, a player unit standing on it now
    GLastSeenList.Count = 2;
    // The third value is the object that was there before the marker: 0 for empty space, 560 for
    // the terrain under the second one.
    GLastSeenList.Entries[1] = {11, 10, 0};
    GLastSeenList.Entries[2] = {10, 11, 560};
    PlaceUnit(60002, 25, 10, 11);
    PlaceUnit(60001, 40, 10, 10).PALJBA = 0;
    SweepRadar(60001, true);  // paints anti-stealth cover over both
    // The sweep adds its shade of 20 to the marker 6300 on the open field and to the word under
    // the unit alike.
    ASSERT_EQ(GM(11, 10), 6320);
    ASSERT_EQ(OBJ[60002].POZADINA, 6320);
    ClearLastSeenMarkers();
    // The saved object 0 comes back with the shade of now, not of the time the marker was set: 0
    // plus 20.
    EXPECT_EQ(GM(11, 10), 20);
    // Where a unit stands, the map must keep its id, and the terrain is restored in the word under
    // the unit instead.
    EXPECT_EQ(GM(10, 11), 60002);
    EXPECT_EQ(OBJ[60002].POZADINA, MapWordOf(560) + 20);
    EXPECT_EQ(GLastSeenList.Count, 0);
    // The entries are emptied too, not just the count.
    EXPECT_EQ(GLastSeenList.Entries[1].X, 0);
}

}  // namespace

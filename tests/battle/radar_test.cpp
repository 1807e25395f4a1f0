/*
 * Drives radar sweeps on a small map and checks their two results: the shades painted into the
 * terrain words and the list of contacts in AODSTREL. Tests place units, run SweepRadar, mostly
 * through a helper that takes the unit's shots away, and read the fields back through TerrainWord,
 * which looks under units. CanDetectUnit answers for one pair of units without a sweep, and the
 * first test holds both against the same table. Player sweeps paint, log and may pause; computer
 * sweeps collect contacts but leave map and screen alone.
 */
#include "battle/radar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "battle/contacts.h"
#include "battle_fixture.h"

namespace {

class RadarTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        clock.SetStep(0);  // pauses then sleep exactly their time less 15 ms
    }

    // The terrain word of a field: its GM word, or the word under the unit standing there.
    static std::uint16_t TerrainWord(int x, int y) {
        // A field with a unit on it holds the unit's id in GM, while its shade and reach mark stay
        // in that unit's POZADINA.
        const std::uint16_t w = GM(x, y);
        return w > kFirstUnitWord ? OBJ[w].POZADINA : w;
    }
    // The tens digit carries the shade, plus 5 when the field has the reach mark. For 3951 it is
    // 5: mark set, shade 0. For 60 it is 6: mark set, shade 1.
    static int Shade(int x, int y) { return TerrainWord(x, y) / 10 % 10 % 5; }
    static int ReachMark(int x, int y) { return TerrainWord(x, y) / 10 % 10 / 5; }

    static std::vector<std::uint16_t> Contacts() {
        std::vector<std::uint16_t> ids;
        for (int k = 1; k <= AODSTREL[0]; ++k) ids.push_back(AODSTREL[k]);
        return ids;
    }

    // A sweep by a unit that has no shot left, so finding contacts leads to no firing.
    static void SweepWithoutShots(std::uint16_t id, bool draw = true) {
        OBJ[id].PALJBA = 0;
        SweepRadar(id, draw);
    }
};

TEST_F(RadarTest, DetectionRuleByObserverAndTargetClassOnBothSides) {
    struct Case {
        std::uint8_t observer;
        std::uint8_t target;
        bool found;
        const char* why;
    };
    const Case cases[] = {
        {25, 13, false, "a gunboat has no anti-stealth radar"},
        {40, 13, true, "a light destroyer has"},
        {72, 16, true, "so has the anti-stealth mothership"},
        {40, 80, false, "a destroyer spots no fighters"},
        {70, 80, true, "a mothership does"},
        {82, 86, true, "an interceptor spots bombers"},
        {10, 100, false, "stealth units never find artillery"},
        {16, 109, false, "nor radar stations"},
        {25, 103, true, "every other type finds artillery"},
        {13, 40, true, "a stealth unit finds ordinary ships"},
        {100, 63, true, "artillery finds ships"},
        {25, 90, true, "auxiliaries are seen by all"},
    };
    for (const Case& c : cases) {
        for (bool playerLooks : {true, false}) {
            SCOPED_TRACE(std::string(c.why) +
                         (playerLooks ? ", player looks" : ", computer looks"));
            SetMapSize(20, 20);
            AGONIC.Fill(0);
            const std::uint16_t observer = playerLooks ? 60001 : 60201;
            const std::uint16_t target = playerLooks ? 60201 : 60001;
            TUnitRec& o = PlaceUnit(observer, c.observer, 10, 10);
            o.X3 = 10;  // a computer air unit sweeps around its order's target
            o.Y3 = 10;
            PlaceUnit(target, c.target, 11, 10, hdEast, playerLooks ? 0 : 1);
            // Asked before the sweep, while a computer target is still hidden, so the answer
            // cannot lean on the unit having been revealed. The sweep must then agree with it.
            EXPECT_EQ(CanDetectUnit(observer, target), c.found);
            SweepWithoutShots(observer);
            EXPECT_EQ(Contacts(),
                      c.found ? std::vector<std::uint16_t>{target} : std::vector<std::uint16_t>{});
        }
    }
}

TEST_F(RadarTest, EachPatternPaintsItsShapeAroundTheUnit) {
    // A diamond of radius r has 2r(r + 1) + 1 fields: 5 for r = 1 and 13 for r = 2.
    auto diamond = [](int r) {
        return [r](int dx, int dy) { return std::abs(dx) + std::abs(dy) <= r; };
    };
    auto square = [](int dx, int dy) { return std::abs(dx) <= 1 && std::abs(dy) <= 1; };
    auto roundedFive = [](int dx, int dy) {
        return std::abs(dx) <= 2 && std::abs(dy) <= 2 && !(std::abs(dx) == 2 && std::abs(dy) == 2);
    };
    // Takes three fields off each corner of the 7 x 7 block, the offsets (3, 2), (3, 3) and (2, 3)
    // with their mirror images, so 49 - 12 = 37 remain.
    auto roundedSeven = [](int dx, int dy) {
        const int ax = std::abs(dx), ay = std::abs(dy);
        return !(ax == 3 && ay >= 2) && !(ax == 2 && ay == 3);
    };
    struct Case {
        std::uint8_t radar;
        int fields;
        std::function<bool(int, int)> covers;
    };
    const Case cases[] = {{0, 5, diamond(1)},   {1, 9, square},        {2, 13, diamond(2)},
                          {3, 21, roundedFive}, {4, 37, roundedSeven}, {5, 37, roundedSeven},
                          {7, 37, roundedSeven}};  // bonuses beyond 5 sweep as the widest
    for (const Case& c : cases) {
        SCOPED_TRACE("radar " + std::to_string(c.radar));
        SetMapSize(20, 20);
        PlaceUnit(60001, 25, 10, 10).Radar = c.radar;
        SweepWithoutShots(60001);
        int painted = 0;
        for (int x = 1; x <= 20; ++x) {
            for (int y = 1; y <= 20; ++y) {
                const int dx = x - 10, dy = y - 10;
                // The limit of 3 is needed because roundedSeven rules out nothing but corners and
                // would accept an offset like (4, 0).
                const bool inside = std::abs(dx) <= 3 && std::abs(dy) <= 3 && c.covers(dx, dy);
                EXPECT_EQ(Shade(x, y), inside ? shRadar : shNone) << x << "," << y;
                painted += Shade(x, y) != 0;
            }
        }
        EXPECT_EQ(painted, c.fields);
    }
}

TEST_F(RadarTest, CornerSweepsSkipTheFieldsOffTheMap) {
    for (auto [x, y] : {std::pair{1, 1}, {20, 20}, {1, 20}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        SetMapSize(20, 20);
        PlaceUnit(60001, 25, x, y).Radar = 4;
        SweepWithoutShots(60001);
        int painted = 0;
        for (int cx = 1; cx <= 20; ++cx)
            for (int cy = 1; cy <= 20; ++cy) painted += Shade(cx, cy) != 0;
        // In a corner of the map the offsets 0 to 3 remain on both axes: 16 fields, less the three
        // cut from the pattern's corner.
        EXPECT_EQ(painted, 13);  // a quarter of the 37 fields, axes included
        EXPECT_EQ(Shade(x, y), shRadar);
    }
}

// A field ends with the combination of what the sweeps brought, in either order: 32 then 70 gives
// the same shade as 70 then 32. A weaker sweep later changes nothing. Air-spotter cover shows over
// obstacles but counts as plain radar over open space.
TEST_F(RadarTest, ShadesAccumulateAndNeverWeaken) {
    struct Case {
        bool obstacle;
        std::uint8_t before;
        std::vector<std::uint8_t> observers;  // sweep one after the other from beside the field
        std::uint8_t after;
        const char* why;
    };
    const Case cases[] = {
        {true, 0, {32}, shAntiStealth, "anti-stealth frigate over an obstacle"},
        {true, 0, {70}, shAirSpotter, "air-spotting mothership over an obstacle"},
        {true, 0, {70, 32}, shAirSpotterAntiStealth, "a frigate after a mothership"},
        {true, 0, {32, 70}, shAirSpotterAntiStealth, "a mothership after a frigate"},
        {true, 0, {72}, shAirSpotter, "a type of both sets over an obstacle"},
        {false, 0, {70}, shRadar, "an air spotter over open space is plain radar"},
        {false, 0, {25}, shRadar, "plain radar"},
        {false, 0, {32, 25}, shAntiStealth, "plain radar keeps anti-stealth cover"},
        {true, 0, {70, 25}, shAirSpotter, "and air-spotter cover"},
        {false, 1, {40}, shAntiStealth, "anti-stealth over plain cover"},
        {true, 4, {25, 70, 32}, shAirSpotterAntiStealth, "the strongest stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetMapSize(20, 20);
        GM(11, 10) = static_cast<std::uint16_t>((c.obstacle ? kObstacle : 0) + c.before * 10);
        for (std::uint8_t type : c.observers) {
            PlaceUnit(60001, type, 10, 10);
            SweepWithoutShots(60001);
            // Takes the unit off again by restoring the terrain word. Otherwise the next unit
            // placed on the field would keep the id 60001 as its background.
            GM(10, 10) = OBJ[60001].POZADINA;
        }
        EXPECT_EQ(Shade(11, 10), c.after);
        EXPECT_EQ(GM(11, 10) / 100, c.obstacle ? kObstacle / 100 : 0);
    }
}

// For 3951 the sweep keeps the object 39 and the overlay digit 1 and turns the tens digit from 5
// into 2, the anti-stealth shade of type 40, which gives 3921. The word 60 under unit 60002
// becomes 20 the same way, while GM there keeps the id.
TEST_F(RadarTest, PaintingKeepsObjectAndOverlaysDropsTheReachMarkAndReachesUnderUnits) {
    GM(11, 10) = 3951;  // ordinary player station, reach mark, one overlay
    PlaceUnit(60002, 25, 10, 11);
    OBJ[60002].POZADINA = 60;  // reach mark over empty space
    PlaceUnit(60001, 40, 10, 10);
    SweepWithoutShots(60001);
    EXPECT_EQ(GM(11, 10), 3921);
    EXPECT_EQ(GM(10, 11), 60002);
    EXPECT_EQ(OBJ[60002].POZADINA, 20);
    EXPECT_EQ(OBJ[60001].POZADINA, 20);  // its own field too
}

// With draw off, the sweep takes shades away instead of painting them. A first sweep has to paint
// and fill the contact list, or the checks after the clearing pass would hold on an untouched map.
TEST_F(RadarTest, ClearingPassLeavesNoShadeNoReachMarkAndCollectsNothing) {
    PlaceUnit(60001, 40, 10, 10);
    PlaceUnit(60201, 43, 11, 11, hdEast, 0);
    SweepWithoutShots(60001);
    ASSERT_EQ(Contacts(), std::vector<std::uint16_t>{60201});
    GM(9, 9) = static_cast<std::uint16_t>(GM(9, 9) + kReachMark);
    // Hidden again by hand, so a clearing pass that revealed units would be caught by the VID
    // check below.
    OBJ[60201].VID = 0;
    screen.log.clear();

    SweepWithoutShots(60001, false);
    for (int x = 9; x <= 11; ++x) {
        for (int y = 9; y <= 11; ++y) {
            EXPECT_EQ(Shade(x, y), shNone) << x << "," << y;
            EXPECT_EQ(ReachMark(x, y), 0) << x << "," << y;
        }
    }
    EXPECT_TRUE(Contacts().empty());
    EXPECT_EQ(OBJ[60201].VID, 0);
    EXPECT_TRUE(screen.log.empty());
}

TEST_F(RadarTest, EverySweepLeavesFireModeButOnlyUnitsOnTheMapSweep) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a destroyed unit", [&] { PlaceUnit(60001, 40, 10, 10).Alive = 0; }},
        {"a unit off the map", [&] { PlaceUnit(60001, 40, 10, 10).X = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMapSize(20, 20);
        c.make();
        PlaceUnit(60201, 43, 11, 10, hdEast, 0);
        AODSTREL.Fill(0);
        // Fire mode and a set GContactStop are left standing on purpose: the call has to reset
        // both even though the unit itself cannot sweep.
        GInputMode = imFire;
        GContactStop = 1;
        const QImage before = screen.mapView.image().copy();
        SweepRadar(60001, true);
        EXPECT_EQ(GInputMode, imOrders);
        EXPECT_EQ(GContactStop, 0);
        EXPECT_EQ(Shade(11, 10), shNone);
        EXPECT_EQ(AODSTREL[0], 0);
        EXPECT_EQ(screen.mapView.image(), before);
    }
}

TEST_F(RadarTest, ComputerAirUnitsSweepAroundTheirOrderTarget) {
    PlaceUnit(60201, 80, 3, 3);
    PlaceUnit(60001, 40, 12, 12);
    // Right beside the air unit, so it would turn up in the contacts if the sweep went around the
    // unit's own field.
    PlaceUnit(60002, 25, 4, 3);
    struct Case {
        std::uint8_t x3, y3;
        std::vector<std::uint16_t> contacts;
        const char* why;
    };
    // The first target, (12, 11), has 60001 one field below it. The pair (0, 0) stands for no
    // target, and column 21 lies past the edge of the map.
    for (const Case& c : {Case{12, 11, {60001}, "around the target, not around itself"},
                          Case{0, 0, {}, "no target: no sweep"},
                          Case{21, 12, {}, "a target off the map: no sweep"}}) {
        SCOPED_TRACE(c.why);
        AODSTREL.Fill(0);
        AGONIC.Fill(0);
        OBJ[60201].X3 = c.x3;
        OBJ[60201].Y3 = c.y3;
        OBJ[60201].PALJBA = 0;
        SweepRadar(60201, true);
        EXPECT_EQ(Contacts(), c.contacts);
    }
}

TEST_F(RadarTest, ComputerSweepsPaintNothingAndDoNotPause) {
    // An artillery unit, type 100, which on the player's side makes a drawing sweep pause; here
    // the slept time must stay 0.
    PlaceUnit(60201, 100, 10, 10);
    PlaceUnit(60001, 63, 11, 11, hdSouth);  // second cell at (11, 10)
    const QImage before = screen.mapView.image().copy();
    std::vector<std::uint16_t> wordsBefore;
    for (int x = 1; x <= 20; ++x)
        for (int y = 1; y <= 20; ++y) wordsBefore.push_back(GM(x, y));
    SweepWithoutShots(60201);
    EXPECT_EQ(Contacts(), std::vector<std::uint16_t>{60001});
    std::vector<std::uint16_t> wordsAfter;
    for (int x = 1; x <= 20; ++x)
        for (int y = 1; y <= 20; ++y) wordsAfter.push_back(GM(x, y));
    EXPECT_EQ(wordsAfter, wordsBefore);
    EXPECT_EQ(OBJ[60001].POZADINA, 0);
    EXPECT_EQ(screen.mapView.image(), before);
    EXPECT_EQ(clock.SleptMs(), 0u);
    EXPECT_EQ(screen.Count("radar range"), 0);
}

TEST_F(RadarTest, PlayerDrawingSweepShowsTheRangeAndPausesForArtilleryAndRadars) {
    struct Case {
        std::uint8_t type;
        std::uint64_t slept;
        int ranges;
    };
    // With the clock's step at 0 a pause sleeps its time less 15 ms, so 235 stands for a pause of
    // 250 ms.
    for (Case c : {Case{100, 235, 1}, Case{109, 235, 1}, Case{40, 0, 1}, Case{2, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SetMapSize(20, 20);
        screen.events.clear();
        // Reset for each row, since the sweep is expected to set it even for type 2, which shows
        // no range.
        GRadarShown = 0;
        const std::uint64_t slept = clock.SleptMs();
        PlaceUnit(60001, c.type, 10, 10);
        SweepWithoutShots(60001);
        EXPECT_EQ(clock.SleptMs() - slept, c.slept);
        EXPECT_EQ(screen.Count("radar range"), c.ranges);  // a transporter has no range
        EXPECT_EQ(GRadarShown, 1);
        EXPECT_NE(Shade(10, 11), shNone);
    }
}

TEST_F(RadarTest, ContactsComeInRowOrderOncePerUnitAsTheirFirstCell) {
    PlaceUnit(60001, 70, 10, 10).Radar = 4;
    PlaceUnit(60201, 25, 12, 9, hdEast, 0);
    PlaceUnit(60202, 25, 9, 10, hdEast, 0);
    PlaceUnit(60203, 25, 11, 12, hdEast, 0);
    PlaceUnit(60204, 25, 10, 8, hdEast, 0);
    PlaceUnit(60205, 53, 9, 12, hdEast, 0);   // both cells in the pattern: (9, 12), (8, 12)
    PlaceUnit(60206, 53, 14, 10, hdEast, 0);  // only its second cell (13, 10) is
    SweepWithoutShots(60001);
    // Rows run from top to bottom and columns from left to right. In row 12 the scan meets the
    // second cell of 60205 at (8, 12) first, yet lists the unit under its first cell's id. 60206
    // is listed through (13, 10) in the same way, although its first cell lies outside.
    EXPECT_EQ(Contacts(), (std::vector<std::uint16_t>{60204, 60201, 60202, 60206, 60205, 60203}));
    // Each found unit is revealed and logged once, the last found on top.
    ASSERT_EQ(screen.log.size(), 6u);
    EXPECT_EQ(screen.log.front(), "New contact: GL Unit 60203");
    EXPECT_EQ(OBJ[60306].VID, 1);
}

TEST_F(RadarTest, TheListHoldsTwentyContactsAndTheRestStayHidden) {
    PlaceUnit(60001, 70, 10, 10).Radar = 4;
    std::vector<std::uint16_t> inRowOrder;
    std::uint16_t id = 60201;
    // Rows outside and columns inside, the scan order of a sweep, so inRowOrder is also the
    // expected order of contacts. The pattern has 36 fields besides the unit's own, enough for the
    // 25 units.
    for (int y = 7; y <= 13; ++y) {
        for (int x = 7; x <= 13; ++x) {
            const int dx = std::abs(x - 10), dy = std::abs(y - 10);
            const bool covered = !(dx == 3 && dy >= 2) && !(dx == 2 && dy == 3);
            if ((dx == 0 && dy == 0) || !covered || id > 60225) continue;
            PlaceUnit(id, 25, x, y, hdEast, 0);
            inRowOrder.push_back(id++);
        }
    }
    ASSERT_EQ(inRowOrder.size(), 25u);
    SweepWithoutShots(60001);
    EXPECT_EQ(Contacts(), std::vector<std::uint16_t>(inRowOrder.begin(), inRowOrder.begin() + 20));
    for (std::size_t k = 20; k < inRowOrder.size(); ++k) EXPECT_EQ(OBJ[inRowOrder[k]].VID, 0);
}

TEST_F(RadarTest, PlayerSweepsTakeOnlyComputerUnitsAsContacts) {
    PlaceUnit(60001, 40, 10, 10);
    PlaceUnit(60091, 25, 11, 10, hdEast, 1);  // a record in player slot 91, which holds no units
    PlaceUnit(60002, 25, 9, 10);
    SweepWithoutShots(60001);
    EXPECT_TRUE(Contacts().empty());
    // Set after the sweep, because a sweep puts the input mode back to orders and the helper has
    // zeroed the shots. With 60091 not among the contacts, the order must neither hurt it nor use
    // up one of the two shots.
    GInputMode = imFire;
    GMARKobj = 60001;
    OBJ[60001].PALJBA = 2;
    OrderShotAtCell(11, 10);
    EXPECT_EQ(OBJ[60091].oklop, GUnitTypes[25].Shield);
    EXPECT_EQ(OBJ[60001].PALJBA, 2);
}

TEST_F(RadarTest, CanDetectUnitOnlyWhereThePatternReaches) {
    PlaceUnit(60001, 40, 10, 10);            // Light Destroyer, the 3 x 3 square
    PlaceUnit(60201, 43, 12, 10);            // one field outside
    PlaceUnit(60202, 43, 11, 11);            // a corner of the square
    PlaceUnit(60204, 53, 8, 10, hdWest);     // cruiser: first cell outside, second (9, 10) in
    PlaceUnit(60205, 13, 9, 9);              // stealth, anti-stealth observer
    PlaceUnit(60002, 25, 10, 12).Radar = 2;  // gunboat, diamond of 2
    PlaceUnit(60206, 13, 10, 13);            // stealth, gunboat observer
    struct Case {
        std::uint16_t observer, target;
        bool found;
        const char* why;
    };
    // 60304 is the second cell of 60204: a cell is judged by its own position, so the same ship is
    // found by one id and not by the other. 60206 stands next to 60002, well within its diamond,
    // so its stealth is what hides it.
    for (const Case& c : {Case{60001, 60201, false, "one field outside the pattern"},
                          {60001, 60202, true, "the corner of the square"},
                          {60001, 60204, false, "a cruiser's first cell outside"},
                          {60001, 60304, true, "its second cell inside"},
                          {60001, 60205, true, "stealth found by anti-stealth radar"},
                          {60002, 60206, false, "stealth inside a gunboat's pattern"}}) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CanDetectUnit(c.observer, c.target), c.found);
    }
    OBJ[60001].X = 0;  // taken off the map: it sees nothing
    EXPECT_FALSE(CanDetectUnit(60001, 60202));
}

}  // namespace

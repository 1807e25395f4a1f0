// Orders of single units: the reach clamp, the walk cell by cell, the pauses, and the steps
// after the move.
#include "battle/movement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "battle/engine_signals.h"
#include "battle/map_views.h"
#include "battle/paths.h"
#include "battle/radar.h"
#include "data/mission_setup.h"
#include "move_fixture.h"

namespace {

using Field = std::pair<int, int>;

class MoveTest : public MoveFixture {
  protected:
    static Field At(std::uint16_t id) { return {OBJ[id].X, OBJ[id].Y}; }
    static void Order(std::uint16_t id, int x, int y) {
        OBJ[id].X2 = static_cast<std::uint8_t>(x);
        OBJ[id].Y2 = static_cast<std::uint8_t>(y);
    }
    std::string MoveSound(const char* file) const { return GBaseDir + "\\EFF\\" + file; }
};

// A player destroyer shown its reach on a small map with obstacles, a station and a hidden
// enemy is ordered onto the enemy's field: the move ends on the first free field of the scan,
// round the obstacles and over the station.
TEST_F(MoveTest, DestroyerOrderedAcrossTheMap) {
    for (int y = 9; y <= 11; ++y) PutObstacle(7, y);
    PutStation(1, 7, 8, 1, scOrdinary);
    PlaceUnit(60201, 43, 9, 10, hdWest, 0);  // hidden computer destroyer
    TUnitRec& d = PlaceUnit(60001, 40, 5, 10);
    KeepTurnOpen();
    ComposeTacticalView();
    GMARKobj = 60001;
    ShowUnitReach(60001, true);
    ASSERT_GT(MarkedFields(), 0);
    screen.events.clear();

    struct Present {
        Field unit;
        int marks;
        bool unitShown;
    };
    std::vector<Present> presents;
    screen.onPresent = [&] {
        presents.push_back({At(60001), MarkedFields(),
                            ViewCell(d.X, d.Y) == ComposedCell(d.X, d.Y) && d.VID == 1});
    };
    Order(60001, 9, 10);
    MoveUnit(60001);
    SweepRadar(60001, false);  // the radar cover off again, as at the end of the phase

    EXPECT_EQ(At(60001), (Field{8, 9}));
    EXPECT_EQ(GM(8, 9), 60001);
    EXPECT_EQ(GM(5, 10), 0);
    EXPECT_EQ(GM(7, 8), MapWordOf(moPlayerStation)) << "the station is left as it was";
    EXPECT_EQ(d.POZADINA, 0);
    EXPECT_EQ(d.Heading, hdSouthEast);
    EXPECT_EQ(d.ENERGY, 30 - 3);
    EXPECT_EQ(d.Moved, 1);
    EXPECT_EQ(d.X2, 0);
    EXPECT_EQ(d.Y2, 0);
    EXPECT_TRUE(FindMapUnitFaults().empty());

    EXPECT_EQ(screen.events.front(), "BtREPAIR off");
    EXPECT_EQ(sounds.paths, std::vector<std::string>{MoveSound("ssMovDE.WAV")});
    // Two steps with a pause after each, then the pause after the move: the unit in its new
    // field each time, and the reach gone from the first.
    ASSERT_EQ(presents.size(), 3u);
    const Field fields[] = {{6, 9}, {7, 8}, {8, 9}};
    for (std::size_t i = 0; i < presents.size(); ++i) {
        EXPECT_EQ(presents[i].unit, fields[i]) << i;
        EXPECT_EQ(presents[i].marks, 0) << i;
        EXPECT_TRUE(presents[i].unitShown) << i;
    }
    EXPECT_EQ(Sleeps(), SleepsOf({18, 18, 200}));
    // The radar range the sweep drew comes off after the pause.
    const int lastPresent =
        static_cast<int>(std::find(screen.events.rbegin(), screen.events.rend(), "present").base() -
                         screen.events.begin());
    EXPECT_GE(EventIndex("radar range", lastPresent), 0);
}

TEST_F(MoveTest, EnergyPausesAndSoundBySideAndClass) {
    struct Case {
        const char* what;
        std::uint16_t id;
        std::uint8_t type;
        std::uint8_t energy;
        Field end;
        std::uint8_t energyAfter;
        std::vector<int> pauses;
        const char* sound;  // nullptr: none
    };
    const Case cases[] = {
        {"player destroyer, three fields",
         60001,
         40,
         30,
         {13, 10},
         27,
         {18, 18, 200},
         "ssMovDE.WAV"},
        {"player fighter: no energy, no pause between steps",
         60001,
         80,
         30,
         {13, 10},
         30,
         {200},
         "ssMovFT.WAV"},
        {"computer destroyer: no energy, no pause at all",
         60201,
         43,
         30,
         {13, 10},
         30,
         {},
         nullptr},
        // One ring of reach: the scan around the wanted field finds a neighbour.
        {"player destroyer on its last energy", 60001, 40, 1, {11, 9}, 1, {200}, "ssMovDE.WAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewBattle(20, 20);
        KeepTurnOpen();
        TUnitRec& u = PlaceUnit(c.id, c.type, 10, 10);
        u.ENERGY = c.energy;
        sounds.paths.clear();
        ForgetSleeps();
        Order(c.id, 13, 10);
        MoveUnit(c.id);
        EXPECT_EQ(At(c.id), c.end);
        EXPECT_EQ(u.ENERGY, c.energyAfter);
        EXPECT_EQ(Sleeps(), SleepsOf(c.pauses));
        if (c.sound != nullptr)
            EXPECT_EQ(sounds.paths, std::vector<std::string>{MoveSound(c.sound)});
        else
            EXPECT_TRUE(sounds.paths.empty());
        if (IsAirType(c.type)) {
            EXPECT_EQ((Field{u.X3, u.Y3}), (Field{10, 10})) << "its start";
        }
        EXPECT_TRUE(FindMapUnitFaults().empty());
    }
}

// Standing, and orders without a destination, end the unit's turn where it is.
TEST_F(MoveTest, StandingUsesTheTurnWithoutAStep) {
    const Field orders[] = {{10, 10}, {0, 5}, {5, 0}, {0, 0}};
    for (auto [x2, y2] : orders) {
        SCOPED_TRACE(std::to_string(x2) + "," + std::to_string(y2));
        NewBattle(20, 20);
        KeepTurnOpen();
        TUnitRec& u = PlaceUnit(60001, 40, 10, 10);
        GMARKobj = 60001;
        ShowUnitReach(60001, true);
        sounds.paths.clear();
        ForgetSleeps();
        screen.events.clear();
        Order(60001, x2, y2);
        MoveUnit(60001);
        EXPECT_EQ(At(60001), (Field{10, 10}));
        EXPECT_EQ(GM(10, 10), 60001);
        EXPECT_EQ(GM(1, 1), 0) << "nothing marched to the first corner";
        EXPECT_EQ(MarkedFields(), 0) << "the reach display is cleared";
        EXPECT_EQ(u.ENERGY, 30);
        EXPECT_EQ(u.Moved, 1);
        EXPECT_EQ(u.X2, 0);
        EXPECT_EQ(u.Y2, 0);
        EXPECT_TRUE(sounds.paths.empty());
        EXPECT_EQ(Sleeps(), SleepsOf({200}));
        EXPECT_GE(EventIndex("radar range", EventIndex("present")), 0) << "the radar swept";
    }
}

// A unit alive but off the map has acted, and nothing else changes.
TEST_F(MoveTest, UnitOffTheMapOnlyActs) {
    TUnitRec& u = PlaceUnit(60001, 40, 10, 10);
    GM(10, 10) = 0;
    u.X = 0;
    u.Y = 0;
    Order(60001, 3, 3);
    MoveUnit(60001);
    EXPECT_EQ(u.Moved, 1);
    EXPECT_TRUE(screen.events.empty());
    EXPECT_TRUE(Sleeps().empty());
    EXPECT_EQ(GM(3, 3), 0);

    // A step from or to field 0 changes nothing.
    PlaceUnit(60002, 40, 5, 5);
    StepUnit(60002, 0, 5, 6, 5, hdEast, false);
    StepUnit(60002, 5, 5, 6, 0, hdEast, false);
    EXPECT_EQ(At(60002), (Field{5, 5}));
    EXPECT_EQ(GM(5, 5), 60002);
    EXPECT_EQ(GM(6, 5), 0);
}

// A spotted computer air unit never moves: it vanishes while its radar sweeps, then shows
// again on its field.
TEST_F(MoveTest, SpottedComputerAirUnitVanishesWhileItSweeps) {
    PutStation(1, 6, 6, 2);
    TUnitRec& f = PlaceUnit(60201, 80, 6, 6, hdWest, 1);
    ComposeTacticalView();
    const QImage shown = ViewCell(6, 6);
    DrawMapCell(f.POZADINA, 6, 6);
    const QImage terrain = GCellBitmap.image().copy();
    screen.keepPresentedViews = true;
    Order(60201, 9, 9);
    MoveUnit(60201);

    EXPECT_EQ(Sleeps(), SleepsOf({200, 900}));
    ASSERT_EQ(screen.presentedViews.size(), 2u);
    EXPECT_EQ(ViewCell(screen.presentedViews[0], 6, 6), shown);
    EXPECT_EQ(ViewCell(screen.presentedViews[1], 6, 6), terrain);
    EXPECT_EQ(ViewCell(6, 6), shown);
    EXPECT_EQ(f.VID, 1);
    EXPECT_EQ(At(60201), (Field{6, 6}));
    EXPECT_EQ(f.Moved, 1);

    // One the player has not spotted just sweeps, unseen.
    TUnitRec& g = PlaceUnit(60202, 80, 12, 12, hdWest, 0);
    ForgetSleeps();
    screen.presentedViews.clear();
    MoveUnit(60202);
    EXPECT_TRUE(Sleeps().empty());
    EXPECT_EQ(g.VID, 0);
    EXPECT_EQ(At(60202), (Field{12, 12}));
}

// A cruiser's two cells, word by word: the second trails the first by one step, and a
// diagonal cruiser keeps its corner overlays beside it and nowhere else.
TEST_F(MoveTest, CruiserStepsWordByWord) {
    KeepTurnOpen();
    GM(9, 10) = 100;
    GM(10, 10) = 4100;
    GM(11, 10) = 3900;
    TUnitRec& head = PlaceUnit(60001, 50, 10, 10, hdEast);  // second cell on (9, 10)
    const TUnitRec& tail = OBJ[60101];
    Order(60001, 12, 10);
    MoveUnit(60001);
    SweepRadar(60001, false);  // the radar cover off again, as at the end of the phase
    EXPECT_EQ(At(60001), (Field{12, 10}));
    EXPECT_EQ(At(60101), (Field{11, 10}));
    EXPECT_EQ(GM(12, 10), 60001);
    EXPECT_EQ(GM(11, 10), 60101);
    EXPECT_EQ(GM(10, 10), 4100);
    EXPECT_EQ(GM(9, 10), 100);
    EXPECT_EQ(head.POZADINA, 0);
    EXPECT_EQ(tail.POZADINA, 3900);
    EXPECT_EQ(head.Heading, hdEast);
    EXPECT_EQ(tail.Heading, hdEast);
    EXPECT_EQ(head.ENERGY, 45 - 2);
    EXPECT_EQ(tail.ENERGY, 45) << "the second cell spends nothing";

    head.Moved = 0;
    Order(60001, 14, 12);
    MoveUnit(60001);
    SweepRadar(60001, false);
    EXPECT_EQ(At(60001), (Field{14, 12}));
    EXPECT_EQ(At(60101), (Field{13, 11}));
    EXPECT_EQ(head.Heading, hdSouthEast);
    EXPECT_EQ(tail.Heading, hdSouthEast);
    EXPECT_EQ(tail.POZADINA, 0);
    EXPECT_EQ(GM(12, 10), 0);
    // Light cruiser overlays, shown: set 2, shapes 2 and 4, + 4 for visible.
    EXPECT_EQ(GpM(13, 12), 26 * 100);
    EXPECT_EQ(GpM(14, 11), 28 * 100);
    EXPECT_EQ(GM(13, 12), 1);
    EXPECT_EQ(GM(14, 11), 1);
    // Those of the first step are gone again.
    EXPECT_EQ(GpM(12, 11), 0);
    EXPECT_EQ(GpM(13, 10), 0);
    EXPECT_EQ(GM(12, 11), 0);
    EXPECT_EQ(GM(13, 10), 0);
    EXPECT_TRUE(FindMapUnitFaults().empty());
}

TEST_F(MoveTest, TargetBroughtIntoReach) {
    struct Case {
        const char* what;
        Field target;
        std::optional<Field> obstacle;
        Field aim;
    };
    const Case cases[] = {
        {"inside the box: the field itself", {22, 21}, {}, {22, 21}},
        {"the column is the main axis: the row halved, then cut", {40, 30}, {}, {23, 23}},
        {"the row is the main axis", {22, 40}, {}, {21, 23}},
        {"equal distances: the column is the main axis", {24, 16}, {}, {23, 18}},
        {"halved toward zero", {15, 40}, {}, {18, 23}},
        // The scan goes column by column, row by row within: (20, 19) before (21, 19).
        {"an obstacle: the first reachable field of the scan", {21, 20}, Field{21, 20}, {20, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewBattle(50, 50);
        if (c.obstacle) PutObstacle(c.obstacle->first, c.obstacle->second);
        TUnitRec& u = PlaceUnit(60001, 40, 20, 20);
        u.SPEED = 3;
        Order(60001, c.target.first, c.target.second);
        ClampMoveTargetToRange(60001);
        EXPECT_EQ((Field{u.X2, u.Y2}), c.aim);
    }
}

// Computer units end a move with a free field between each other, unless they are explorers
// or frigates of the first kind, or on their way to a station.
TEST_F(MoveTest, ComputerUnitsKeepAFieldApart) {
    struct Case {
        const char* what;
        std::uint16_t id;
        std::uint8_t type;
        std::uint8_t state;
        Field aim;
    };
    const Case cases[] = {
        {"a computer destroyer stops short", 60201, 43, 0, {22, 19}},
        {"an explorer goes up to it", 60201, 20, 0, {23, 20}},
        {"a frigate goes up to it", 60201, 30, 0, {23, 20}},
        {"a unit heading for a station goes up to it", 60201, 43, 12, {23, 20}},
        {"a player unit goes up to it", 60001, 43, 0, {23, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewBattle(50, 50);
        PlaceUnit(60202, 43, 24, 20, hdWest, 0);
        TUnitRec& u = PlaceUnit(c.id, c.type, 20, 20);
        u.SPEED = 3;
        u.STANJE = c.state;
        Order(c.id, 23, 20);
        ClampMoveTargetToRange(c.id);
        EXPECT_EQ((Field{u.X2, u.Y2}), c.aim);
    }
}

// The scan's squares stop at the wanted field's own column or row on a side that would pass
// the speed box, so some reachable fields are never looked at.
TEST_F(MoveTest, ScanSkipsFieldsBesideTheBoxEdge) {
    NewBattle(50, 50);
    PlaceUnit(60001, 40, 20, 20).SPEED = 3;
    struct Case {
        Field reachable;  // the one offset the grid holds
        TReachableCell found;
    };
    const Case cases[] = {
        {{3, 1}, {23, 21, 1}},
        {{3, 2}, {0, 0, 0}},
        {{-1, 0}, {19, 20, 3}},
    };
    for (const Case& c : cases) {
        GReachGrid.Clear();
        GReachGrid.Set(c.reachable.first, c.reachable.second, 1);
        TReachableCell found{9, 9, 9};
        FindReachableCellNear(60001, 22, 20, found);
        EXPECT_EQ(found.X, c.found.X) << c.reachable.first << "," << c.reachable.second;
        EXPECT_EQ(found.Y, c.found.Y);
        EXPECT_EQ(found.Ring, c.found.Ring);
    }
}

// The minimap's view frame comes through every step near it whole: the minimap ends as a
// fresh drawing of the map with the frame on it.
TEST_F(MoveTest, MiniMapViewFrameSurvivesSteps) {
    struct Case {
        const char* what;
        TMapView view;
        std::uint16_t id;
        std::uint8_t shown;
        Field from, to;
    };
    const Case cases[] = {
        {"an own unit across the frame's left edge",
         TMapView::Tactical,
         60001,
         1,
         {3, 10},
         {6, 10}},
        {"a spotted enemy across it", TMapView::Tactical, 60201, 1, {3, 10}, {6, 10}},
        {"an own unit across the right edge of the strategic frame",
         TMapView::Strategic,
         60001,
         1,
         {28, 10},
         {31, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewBattle(40, 40);
        GMapView = c.view;
        GViewX = 2;
        GViewY = 2;
        PutStation(1, 20, 20, 1);
        KeepTurnOpen();
        PlaceUnit(c.id, 40, c.from.first, c.from.second, hdEast, c.shown).SPEED = 3;

        auto freshMiniMap = [&] {
            Canvas& m = screen.miniMap.canvas();
            m.brush.style = BrushStyle::Solid;
            m.brush.color = colors::kBlack;
            m.FillRect({0, 0, screen.miniMap.Width(), screen.miniMap.Height()});
            for (int x = 1; x <= GMapWidth; ++x) {
                for (int y = 1; y <= GMapHeight; ++y) {
                    const std::uint16_t w = GM(x, y);
                    const bool mark = w >= kFirstUnitId && w <= kLastUnitId && OBJ[w].VID == 1;
                    UpdateMiniMapCells(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                       mark ? static_cast<std::uint8_t>(x) : 0,
                                       mark ? static_cast<std::uint8_t>(y) : 0);
                }
            }
            DrawMiniMapViewFrame(GViewX, GViewY);
            return screen.miniMap.image().copy();
        };
        freshMiniMap();
        Order(c.id, c.to.first, c.to.second);
        MoveUnit(c.id);
        ASSERT_EQ(At(c.id), c.to);
        const QImage after = screen.miniMap.image().copy();
        EXPECT_TRUE(after == freshMiniMap());
        const int m = GMiniCell;
        const QColor mark = after.pixelColor(m * (c.to.first - 1) + 1, m * (c.to.second - 1) + 1);
        EXPECT_EQ(mark, c.id > ComputerIdBase ? colors::kRed : colors::kAqua)
            << "the unit's colour on the minimap";
    }
}

// Closing the program, or a mission that ended inside the order, leaves the rest of the order
// undone: no further step, check or mission end.
TEST_F(MoveTest, ClosingOrMissionEndStopsTheOrder) {
    struct Case {
        const char* what;
        void (*during)();
        std::uint32_t missionEnds;  // raised while the order ran
    };
    const Case cases[] = {
        {"closing", [] { SignalClosing(); }, 0},
        {"the mission ended", [] { RaiseMissionEnded(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearClosingSignal();
        NewBattle(20, 20);
        TUnitRec& u = PlaceUnit(60001, 40, 10, 10);
        GGameOver = 1;  // the end would otherwise be taken after the move
        screen.events.clear();
        // At the pause after the sweep, standing in for what a sweep's own wait may bring.
        bool done = false;
        screen.onPresent = [&] {
            if (!done) c.during();
            done = true;
        };
        Order(60001, 10, 10);
        const std::uint32_t ends = MissionEndCount();
        MoveUnit(60001);
        screen.onPresent = nullptr;
        EXPECT_EQ(MissionEndCount() - ends, c.missionEnds) << "no EndMission of its own";
        // The sweep shows its radar range before the pause; the move adds nothing after it.
        EXPECT_EQ(EventIndex("radar range", EventIndex("present")), -1)
            << "nothing after the pause";
        EXPECT_EQ(u.X2, 10) << "the order is not completed";
    }
}

}  // namespace

// The reach of a unit, shown on the map and computed for its move, and the path of a move.
#include "battle/paths.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "battle/cell_drawing.h"
#include "battle_fixture.h"
#include "data/unit_creation.h"

// Steps read as (column, row, heading) in failure messages.
static void PrintTo(const TPathStep& s, std::ostream* os) {
    *os << "(" << int{s.X} << ", " << int{s.Y} << ", heading " << int{s.Heading} << ")";
}

namespace {

class ReachTest : public BattleFixture {
  protected:
    // Fields of the map whose word (or the word under the unit there) carries the reach mark.
    static int MarkedFields() {
        int n = 0;
        for (int x = 1; x <= GMapWidth; ++x) {
            for (int y = 1; y <= GMapHeight; ++y) {
                DecodeMapCell(x, y);
                n += GCellInfo.Reach;
            }
        }
        return n;
    }
    static int ReachGridFields() {
        int n = 0;
        for (int dx = -kMaxReach; dx <= kMaxReach; ++dx)
            for (int dy = -kMaxReach; dy <= kMaxReach; ++dy) n += GReachGrid.At(dx, dy);
        return n;
    }
    static bool MarkedAt(int x, int y) {
        DecodeMapCell(x, y);
        return GCellInfo.Reach == 1;
    }
    // Every word of both layers and every POZADINA, to compare before and after.
    static std::vector<std::uint16_t> Words() {
        std::vector<std::uint16_t> words;
        for (int x = 1; x <= 100; ++x)
            for (int y = 1; y <= 100; ++y) words.push_back(GM(x, y)), words.push_back(GpM(x, y));
        for (const TUnitRec& u : OBJ) words.push_back(u.POZADINA);
        return words;
    }
    QColor ViewCentre(int x, int y) {
        return screen.mapView.Pixel((x - GViewX - 1) * CellSize + 20,
                                    (y - GViewY - 1) * CellSize + 20);
    }
};

struct ReachCase {
    const char* what;
    int mapSize;
    std::uint8_t type;
    std::uint8_t speed;
    std::uint8_t energy;
    int x, y;
    std::vector<std::pair<int, int>> obstacles;
    int fields;  // the same in both modes: no unit or overlay in the way
};

TEST_F(ReachTest, FieldsReachedInBothModes) {
    std::vector<std::pair<int, int>> wall;
    for (int y = 13; y <= 17; ++y) wall.push_back({16, y});
    const ReachCase cases[] = {
        {"SPEED 10 in open space: the whole window", 30, 40, 10, 30, 15, 15, {}, 440},
        {"SPEED above 10 still stops at the window", 30, 40, 13, 13, 15, 15, {}, 440},
        {"ENERGY 1 below SPEED: the neighbours only", 30, 40, 3, 1, 15, 15, {}, 8},
        {"ENERGY 0: nothing", 30, 40, 3, 0, 15, 15, {}, 0},
        {"SPEED 0 (artillery): nothing", 30, 100, 0, 30, 15, 15, {}, 0},
        // The wall hides the column behind it from a ship two steps away.
        {"a ship stops at obstacles", 30, 40, 2, 30, 15, 15, wall, 24 - 5 - 5},
        {"an air unit flies over obstacles", 30, 80, 2, 30, 15, 15, wall, 24},
        {"in the map's first corner", 20, 40, 3, 30, 1, 1, {}, 15},
        {"in the map's last corner", 20, 40, 3, 30, 20, 20, {}, 15},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetMapSize(c.mapSize, c.mapSize);
        for (auto [x, y] : c.obstacles) PutObstacle(x, y);
        TUnitRec& u = PlaceUnit(60001, c.type, c.x, c.y);
        u.SPEED = c.speed;
        u.ENERGY = c.energy;

        GReachGrid.Clear();
        MarkReachArea(60001, rmCompute);
        EXPECT_EQ(ReachGridFields(), c.fields) << "computed";
        EXPECT_EQ(GReachGrid.At(0, 0), 0) << "the unit's own field";
        EXPECT_EQ(MarkedFields(), 0) << "computing marks nothing";

        ShowUnitReach(60001, true);
        EXPECT_EQ(MarkedFields(), c.fields) << "shown";
        for (auto [x, y] : c.obstacles)
            EXPECT_EQ(MarkedAt(x, y), IsAirType(c.type)) << "obstacle " << x << "," << y;
        // Nothing beyond the map's own fields is read as part of it or written.
        for (int x = 1; x <= 100; ++x)
            for (int y = 1; y <= 100; ++y)
                if (x > c.mapSize || y > c.mapSize) {
                    ASSERT_EQ(GM(x, y), 0) << x << "," << y;
                }

        ShowUnitReach(60001, false);
        EXPECT_EQ(MarkedFields(), 0) << "cleared";
    }
}

// The display looks through units the player cannot see or may share a field with; the move
// itself is blocked by every unit.
TEST_F(ReachTest, ShownAreaLooksThroughHiddenEnemiesButTheMoveDoesNot) {
    PutStation(1, 11, 10, 2, scOrdinary);
    GM(11, 10) += 20;  // anti-stealth shade under the hidden enemy
    TUnitRec& self = PlaceUnit(60001, 40, 10, 10);
    self.SPEED = 2;
    PlaceUnit(60201, 43, 11, 10, hdWest, 0);  // hidden computer destroyer, on the station
    PlaceUnit(60202, 43, 9, 10, hdEast, 1);   // spotted computer destroyer
    PlaceUnit(60002, 40, 10, 9);              // another player unit
    PlaceUnit(60091, 90, 10, 11);             // a player unit of slot 91
    const std::vector<std::uint16_t> before = Words();

    GReachGrid.Clear();
    MarkReachArea(60001, rmCompute);
    EXPECT_EQ(GReachGrid.At(1, 0), 0) << "hidden enemy";
    EXPECT_EQ(GReachGrid.At(-1, 0), 0) << "spotted enemy";
    EXPECT_EQ(GReachGrid.At(0, -1), 0) << "own unit";
    EXPECT_EQ(GReachGrid.At(0, 1), 0) << "slot 91";
    EXPECT_EQ(GReachGrid.At(2, 0), 1) << "the field behind the hidden enemy";
    EXPECT_EQ(Words(), before) << "computing writes no map word";

    ShowUnitReach(60001, true);
    EXPECT_EQ(OBJ[60201].POZADINA, 4000 + 20 + kReachMark) << "marked under the hidden enemy";
    EXPECT_EQ(OBJ[60091].POZADINA, kReachMark) << "marked under slot 91";
    EXPECT_FALSE(MarkedAt(9, 10)) << "spotted enemy";
    EXPECT_FALSE(MarkedAt(10, 9)) << "own unit";
    EXPECT_FALSE(MarkedAt(10, 10)) << "the unit itself";
    EXPECT_EQ(MarkedFields(), 24 - 2);
    EXPECT_EQ(ViewCentre(11, 10), colors::kAqua) << "the hidden enemy's field shows the mark";
    EXPECT_EQ(ViewCentre(12, 10), colors::kAqua);

    ShowUnitReach(60001, false);
    EXPECT_EQ(Words(), before) << "no mark left in GM or any POZADINA";
    EXPECT_NE(ViewCentre(11, 10), colors::kAqua);
    EXPECT_NE(ViewCentre(12, 10), colors::kAqua);
}

// A two-cell unit standing diagonally closes the other diagonal of its 2 x 2 block. Its corner
// overlays are hidden while the unit is: the display then lets the step through, the move not.
TEST_F(ReachTest, DiagonalUnitClosesTheCrossingDiagonal) {
    struct Case {
        std::uint8_t shown;
        bool markedAcross;
    };
    for (const Case& c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.shown ? "the cruiser is shown" : "the cruiser is hidden");
        SetMapSize(20, 20);
        // Light Cruiser facing south-east: (11, 11) and (10, 10); the free diagonal is
        // (10, 11) - (11, 10).
        PlaceUnit(60201, 50, 11, 11, hdSouthEast, c.shown);
        UpdateTwoCellOverlays(60201, false);
        TUnitRec& self = PlaceUnit(60001, 40, 10, 11);
        self.SPEED = 1;

        GReachGrid.Clear();
        MarkReachArea(60001, rmCompute);
        EXPECT_EQ(GReachGrid.At(1, -1), 0) << "north-east across the cruiser";
        EXPECT_EQ(GReachGrid.At(0, -1), 0) << "the cruiser's second cell";
        EXPECT_EQ(GReachGrid.At(1, 1), 1) << "south-east is open";
        ShowUnitReach(60001, true);
        EXPECT_EQ(MarkedAt(11, 10), c.markedAcross);
        ShowUnitReach(60001, false);

        // The long way round, three steps, both ways.
        self.SPEED = 3;
        TPath path;
        GReachGrid.Clear();
        MarkReachArea(60001, rmCompute);
        FindMovePath(10, 11, 11, 10, 3, path);
        EXPECT_EQ(path[3], (TPathStep{11, 10, path[3].Heading}));
        EXPECT_NE(path[1], (TPathStep{11, 10, hdNorthEast}));

        GM(10, 11) = OBJ[60001].POZADINA;
        PlaceUnit(60001, 40, 11, 10).SPEED = 3;
        GReachGrid.Clear();
        MarkReachArea(60001, rmCompute);
        EXPECT_EQ(GReachGrid.At(-1, 1), 1) << "reached round the cruiser";
        FindMovePath(11, 10, 10, 11, 3, path);
        EXPECT_EQ(path[3], (TPathStep{10, 11, path[3].Heading}));
        EXPECT_NE(path[1], (TPathStep{10, 11, hdSouthWest}));
    }
}

class PathTest : public ReachTest {
  protected:
    std::vector<TPathStep> PathOf(int tx, int ty) {
        const TUnitRec& u = OBJ[60001];
        GReachGrid.Clear();
        MarkReachArea(60001, rmCompute);
        TPath path;
        FindMovePath(u.X, u.Y, tx, ty, u.SPEED, path);
        EXPECT_EQ(path[0].X, u.X);
        EXPECT_EQ(path[0].Y, u.Y);
        EXPECT_EQ(path[0].Heading, path[1].Heading) << "the start faces the first step";
        std::vector<TPathStep> steps;
        for (int i = 1; i <= kMaxPathSteps && path[i].X != 0; ++i) steps.push_back(path[i]);
        for (int i = static_cast<int>(steps.size()) + 1; i <= kMaxPathSteps; ++i)
            EXPECT_EQ(path[i], TPathStep{}) << "entries after the last step are zero";
        return steps;
    }
};

TEST_F(PathTest, ShortestPathWithStraightStepsFirstAmongTies) {
    using Steps = std::vector<TPathStep>;
    struct Case {
        const char* what;
        int tx, ty;
        Steps steps;
    };
    PlaceUnit(60001, 40, 10, 10).SPEED = 3;
    const Case cases[] = {
        {"one field away diagonally", 11, 11, {{11, 11, hdSouthEast}}},
        {"a knight's move: the diagonal first", 12, 11, {{11, 11, hdSouthEast}, {12, 11, hdEast}}},
        {"straight north", 10, 7, {{10, 9, hdNorth}, {10, 8, hdNorth}, {10, 7, hdNorth}}},
        {"straight west", 7, 10, {{9, 10, hdWest}, {8, 10, hdWest}, {7, 10, hdWest}}},
        {"the long diagonal",
         13,
         13,
         {{11, 11, hdSouthEast}, {12, 12, hdSouthEast}, {13, 13, hdSouthEast}}},
        {"its own field: no step", 10, 10, {}},
        {"beyond SPEED: no path", 14, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PathOf(c.tx, c.ty), c.steps);
    }
}

TEST_F(PathTest, RoundAnObstacleNorthBeforeSouth) {
    for (int y = 9; y <= 11; ++y) PutObstacle(11, y);
    PlaceUnit(60001, 40, 10, 10).SPEED = 4;
    // Going round by the north and by the south take four steps each; the northern frontier
    // node comes first in every round.
    EXPECT_EQ(
        PathOf(12, 10),
        (std::vector<TPathStep>{
            {10, 9, hdNorth}, {11, 8, hdNorthEast}, {12, 9, hdSouthEast}, {12, 10, hdSouth}}));
}

TEST_F(PathTest, AlongTheMapEdge) {
    PlaceUnit(60001, 40, 1, 1).SPEED = 2;
    EXPECT_EQ(PathOf(3, 1), (std::vector<TPathStep>{{2, 1, hdEast}, {3, 1, hdEast}}));
    GM(1, 1) = 0;
    PlaceUnit(60001, 40, 20, 20).SPEED = 2;
    EXPECT_EQ(PathOf(20, 18), (std::vector<TPathStep>{{20, 19, hdNorth}, {20, 18, hdNorth}}));
}

TEST_F(ReachTest, ClampKeepsAColumnOrRowOnTheMap) {
    SetMapSize(24, 30);
    const std::pair<int, int> columns[] = {{0, 1}, {-7, 1}, {1, 1}, {12, 12}, {24, 24}, {29, 24}};
    for (auto [v, expected] : columns) EXPECT_EQ(ClampMapX(v), expected) << v;
    const std::pair<int, int> rows[] = {{0, 1}, {30, 30}, {35, 30}};
    for (auto [v, expected] : rows) EXPECT_EQ(ClampMapY(v), expected) << v;
}

// Placing a unit while another is selected takes that unit's marks off and puts them back,
// so the word kept under the new unit carries no mark.
TEST_F(ReachTest, PlacingAUnitKeepsTheSelectedUnitsMarksOffItsWord) {
    PlaceUnit(60001, 40, 10, 10).SPEED = 2;
    GMARKobj = 60001;
    ShowUnitReach(60001, true);
    OBJ[60002].TIP = 80;
    OBJ[60002].Alive = 1;
    {
        ReachMarksLifted lifted;
        PutUnitOnMapCell(60002, 11, 11, hdNorth);
    }
    EXPECT_EQ(OBJ[60002].POZADINA, 0);
    EXPECT_TRUE(MarkedAt(12, 11)) << "the marks are back";
    EXPECT_FALSE(MarkedAt(11, 11)) << "a player unit's field is not part of the area";
}

}  // namespace

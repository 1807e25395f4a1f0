// Group moves: the formation's aims, the order of the members, the flashed figure and the
// stops.
#include "battle/group_move.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/engine_signals.h"
#include "move_fixture.h"

namespace {

using Field = std::pair<int, int>;

class GroupMoveTest : public MoveFixture {
  protected:
    void Group(const std::vector<std::uint16_t>& ids) {
        GGroupList.Fill(0);
        GGroupList[0] = static_cast<std::uint16_t>(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) GGroupList[static_cast<long>(i + 1)] = ids[i];
        GGroupMode = grSelected;
    }
    static std::vector<std::uint16_t> Listed() {
        std::vector<std::uint16_t> ids;
        for (int i = 1; i <= GGroupList[0]; ++i) ids.push_back(GGroupList[i]);
        return ids;
    }
    static Field At(std::uint16_t id) { return {OBJ[id].X, OBJ[id].Y}; }
    static bool ListEmpty() {
        for (std::uint16_t id : GGroupList)
            if (id != 0) return false;
        return true;
    }
};

TEST_F(GroupMoveTest, FormationKeptAndNearestMovesFirst) {
    NewBattle(40, 30);
    KeepTurnOpen();
    for (int i = 0; i < 3; ++i) PlaceUnit(static_cast<std::uint16_t>(60001 + i), 40, 10 + i, 20);
    Group({60001, 60002, 60003});

    std::vector<Field> aims;
    std::vector<std::uint16_t> movers;
    screen.onPresent = [&] {
        if (aims.empty()) {
            for (std::uint16_t id = 60001; id <= 60003; ++id)
                aims.push_back({OBJ[id].X2, OBJ[id].Y2});
        } else if (movers.empty() || movers.back() != GMARKobj) {
            movers.push_back(GMARKobj);
        }
    };
    MoveGroup(30, 20);

    EXPECT_EQ(aims, (std::vector<Field>{{29, 20}, {30, 20}, {31, 20}}));
    EXPECT_EQ(movers, (std::vector<std::uint16_t>{60003, 60002, 60001}));
    // Each brought into reach: four fields toward its aim.
    EXPECT_EQ(At(60001), (Field{14, 20}));
    EXPECT_EQ(At(60002), (Field{15, 20}));
    EXPECT_EQ(At(60003), (Field{16, 20}));
    EXPECT_TRUE(ListEmpty());
    EXPECT_EQ(GGroupMode, grNone);
    EXPECT_EQ(Sleeps().front(), SleepsOf({800}).front()) << "the figure's pause comes first";
}

// A member whose offset would take it off the map aims at the target's own column or row.
TEST_F(GroupMoveTest, OffsetsStopAtTheMapEdge) {
    struct Case {
        const char* what;
        bool inColumn;  // members side by side in a row, else one above the other
        Field target;
        std::vector<Field> aims;
    };
    const Case cases[] = {
        {"left edge", true, {1, 20}, {{1, 20}, {1, 20}, {2, 20}}},
        {"right edge", true, {40, 20}, {{39, 20}, {40, 20}, {40, 20}}},
        {"top edge", false, {5, 1}, {{5, 1}, {5, 1}, {5, 2}}},
        {"bottom edge", false, {5, 30}, {{5, 29}, {5, 30}, {5, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewBattle(40, 30);
        KeepTurnOpen();
        for (int i = 0; i < 3; ++i)
            PlaceUnit(static_cast<std::uint16_t>(60001 + i), 40, c.inColumn ? 10 + i : 20,
                      c.inColumn ? 20 : 10 + i);
        Group({60001, 60002, 60003});
        std::vector<Field> aims;
        screen.onPresent = [&] {
            if (!aims.empty()) return;
            for (std::uint16_t id = 60001; id <= 60003; ++id)
                aims.push_back({OBJ[id].X2, OBJ[id].Y2});
        };
        MoveGroup(static_cast<std::uint8_t>(c.target.first),
                  static_cast<std::uint8_t>(c.target.second));
        EXPECT_EQ(aims, c.aims);
    }
}

// The game's exchange sort is not stable: of two members at the same distance the later
// listed may move first.
TEST_F(GroupMoveTest, SortByDistanceSwapsAsTheGameDoes) {
    PlaceUnit(60001, 40, 13, 10);  // 9 from the target
    PlaceUnit(60002, 40, 10, 13);  // 9
    PlaceUnit(60003, 40, 11, 10);  // 1
    Group({60001, 60002, 60003});
    SortGroupByDistance(10, 10);
    EXPECT_EQ(Listed(), (std::vector<std::uint16_t>{60003, 60002, 60001}));
}

TEST_F(GroupMoveTest, StopsAfterTheMemberThatEndsIt) {
    struct Case {
        const char* what;
        void (*before)();
        void (*duringFirst)();  // while the first member's order runs
        bool othersMove;
        std::uint32_t missionEnds;
    };
    const Case cases[] = {
        {"a new contact", [] {}, [] { GContactStop = 1; }, false, 0},
        {"an old contact does not stop the group", [] { GContactStop = 1; }, [] {}, true, 0},
        // The player quits: the check after the member's order decides the mission.
        {"the mission ends", [] {}, [] { GResult = rsAborted; }, false, 1},
        {"the program closes", [] {}, [] { SignalClosing(); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewBattle(30, 30);
        ClearClosingSignal();
        GGameOver = 0;
        GResult = rsDefeat;
        KeepTurnOpen();
        for (int i = 0; i < 3; ++i)
            PlaceUnit(static_cast<std::uint16_t>(60001 + i), 40, 10 + 2 * i, 10);
        Group({60001, 60002, 60003});
        c.before();
        // At the first member's pause after its move, where a contact found by its sweep or a
        // mission end in its order would be.
        bool done = false;
        screen.onPresent = [&] {
            if (!done && GGroupMode == grMoving && At(60001) == (Field{8, 14})) {
                done = true;
                c.duringFirst();
            }
        };
        const std::uint32_t ends = MissionEndCount();
        MoveGroup(10, 14);  // 60001 is nearest and aims at (8, 14)

        EXPECT_TRUE(done) << "the first member reached its aim";
        // A member that moves has acted at once; one that does not keeps its turn.
        for (std::uint16_t id : {60002, 60003})
            EXPECT_EQ(OBJ[id].Moved, c.othersMove ? 1 : 0) << id;
        EXPECT_EQ(MissionEndCount() - ends, c.missionEnds);
        if (!IsClosing()) {
            EXPECT_TRUE(ListEmpty());
            EXPECT_EQ(GGroupMode, grNone);
        }
    }
    ClearClosingSignal();
}

// Ids that are 0, destroyed or off the map are passed over; the rest move as a group of their
// own.
TEST_F(GroupMoveTest, SkipsIdsThatAreNoUnitOnTheMap) {
    KeepTurnOpen();
    PlaceUnit(60001, 40, 4, 4).Alive = 0;
    TUnitRec& away = PlaceUnit(60002, 40, 6, 4);
    GM(6, 4) = 0;
    away.X = 0;
    away.Y = 0;
    PlaceUnit(60003, 40, 10, 10);
    Group({0, 60001, 60002, 60003});
    MoveGroup(12, 11);
    EXPECT_EQ(At(60003), (Field{12, 11})) << "a group of one aims at the target itself";
    EXPECT_EQ(OBJ[60001].Moved, 0);
    EXPECT_EQ(OBJ[60002].Moved, 0);
    EXPECT_EQ(At(60001), (Field{4, 4}));
    EXPECT_TRUE(ListEmpty());
}

// The square and lines show during the pause and leave the view exactly as it was.
TEST_F(GroupMoveTest, FigureLeavesTheViewAsItWas) {
    KeepTurnOpen();
    // Transporters that stay put: no radar sweep paints over the view after the figure.
    for (int i = 0; i < 3; ++i)
        PlaceUnit(static_cast<std::uint16_t>(60001 + i), 2, 3 + i, 3).ENERGY = 0;
    Group({60001, 60002, 60003});
    ComposeTacticalView();
    const QImage before = screen.mapView.image().copy();
    screen.keepPresentedViews = true;
    MoveGroup(9, 9);

    ASSERT_GE(screen.presentedViews.size(), 2u);
    const QImage& figure = screen.presentedViews[0];
    // The square's corner at the top-left of field (6, 6), and the middle member's line.
    EXPECT_NE(figure.pixel(5 * CellSize, 5 * CellSize), before.pixel(5 * CellSize, 5 * CellSize));
    const int lx = (4 * CellSize - 21 + 9 * CellSize) / 2;
    const int ly = (3 * CellSize - 21 + 9 * CellSize) / 2;
    int changed = 0;
    for (int dy = -1; dy <= 1; ++dy)
        changed += figure.pixel(lx, ly + dy) != before.pixel(lx, ly + dy);
    EXPECT_GT(changed, 0) << "the line of march";
    // It ends on the bottom-right corner of its destination field (9, 9), not beyond it.
    auto changedAround = [&](int x, int y) {
        int n = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                n += figure.pixel(x + dx, y + dy) != before.pixel(x + dx, y + dy);
        return n;
    };
    EXPECT_GT(changedAround(9 * CellSize - 2, 9 * CellSize - 2), 0);
    EXPECT_EQ(changedAround(9 * CellSize + 5, 9 * CellSize + 5), 0);
    EXPECT_TRUE(screen.presentedViews[1] == before) << "the view at the first member's order";
}

}  // namespace

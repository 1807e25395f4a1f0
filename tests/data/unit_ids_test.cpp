/*
 * Checks which unit ids a walk over a side yields, and how an id maps to its side, its cell and
 * its slot. The count-bound walks read two globals, GNOBROD for side 1 and GComputerUnitCount for
 * side 2, so a test sets these before it walks. The ids form blocks of a hundred: 60001 to 60100
 * and 60201 to 60300 are the first cells of sides 1 and 2, and adding 100 gives the second cell of
 * the same unit.
 */
#include "data/unit_ids.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/game_state.h"
#include "data/unit_types.h"

namespace {

class UnitIds : public ::testing::Test {
  protected:
    void SetUp() override {
        GGameMode = gmMission;
        ResetGameState();
        InitUnitTypeTable();
    }

    static std::vector<std::uint16_t> Walk(const UnitIdRange& ids) {
        std::vector<std::uint16_t> seen;
        for (const std::uint16_t id : ids) seen.push_back(id);
        return seen;
    }
};

TEST_F(UnitIds, WalksStayInTheSlotsEachSideHolds) {
    struct Case {
        int players, computers;
        std::uint16_t lastPlayer, lastComputer;  // 0 = no id walked
        const char* why;
    };
    // The last id is the block's base plus the count, capped at the slots: 95 players still end at
    // 60000 + 89 = 60089, and 120 computer units at 60200 + 100 = 60300.
    const Case cases[] = {
        {0, 0, 0, 0, "no units yet"},
        {1, 1, 60001, 60201, "one slot a side"},
        {89, 100, 60089, 60300, "every slot the sides hand out"},
        {95, 120, 60089, 60300, "a count past the slots walks no further"},
    };
    for (const Case& c : cases) {
        GNOBROD = static_cast<std::uint8_t>(c.players);
        GComputerUnitCount = static_cast<std::uint8_t>(c.computers);
        const auto player = Walk(PlayerUnitIds());
        const auto computer = Walk(ComputerUnitIds());
        // Calling back() on an empty vector is undefined, so an empty walk is turned into 0 first.
        EXPECT_EQ(player.empty() ? 0 : player.back(), c.lastPlayer) << c.why;
        EXPECT_EQ(computer.empty() ? 0 : computer.back(), c.lastComputer) << c.why;
        if (!player.empty()) {
            EXPECT_EQ(player.front(), 60001) << c.why;
        }
        if (!computer.empty()) {
            EXPECT_EQ(computer.front(), 60201) << c.why;
        }
        EXPECT_EQ(Walk(UnitIdsOfSide(1)), player) << c.why;
        EXPECT_EQ(Walk(UnitIdsOfSide(2)), computer) << c.why;
        EXPECT_TRUE(Walk(UnitIdsOfSide(0)).empty()) << c.why;
        EXPECT_TRUE(Walk(UnitIdsOfSide(3)).empty()) << c.why;
    }
}

TEST_F(UnitIds, AWalkSeesAUnitAddedWhileItRuns) {
    GComputerUnitCount = 2;
    std::vector<std::uint16_t> seen;
    // A range-for asks for end() just once, before the first step. The walk must therefore look up
    // the count as it goes: a last id fixed at the start would stop it at 60202.
    for (const std::uint16_t id : ComputerUnitIds()) {
        seen.push_back(id);
        if (id == 60202) GComputerUnitCount = 3;  // e.g. an artillery unit deployed meanwhile
    }
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{60201, 60202, 60203}));
}

TEST_F(UnitIds, EverySlotOfASideIgnoresTheCounts) {
    GNOBROD = 3;
    const auto player = Walk(EverySlotIdOfSide(1));
    const auto computer = Walk(EverySlotIdOfSide(2));
    // These must be assertions that end the test, since back() and front() below need a filled
    // vector.
    ASSERT_EQ(player.size(), 100u);
    ASSERT_EQ(computer.size(), 100u);
    EXPECT_EQ(player.back(), 60100);
    EXPECT_EQ(computer.front(), 60201);
    EXPECT_EQ(computer.back(), 60300);
}

TEST_F(UnitIds, CellsAndSidesOfIds) {
    struct Case {
        std::uint16_t id;
        bool second;
        std::uint16_t first;
        int side;
        bool playerSlot, computerSlot;
    };
    // The cases sit on the borders of the blocks. 60090 to 60100 are first cells of side 1 but not
    // player slots, because those end at 60089, while the computer's slots fill their whole block
    // up to 60300.
    const Case cases[] = {
        {60001, false, 60001, 1, true, false},  {60089, false, 60089, 1, true, false},
        {60090, false, 60090, 1, false, false}, {60100, false, 60100, 1, false, false},
        {60101, true, 60001, 1, false, false},  {60200, true, 60100, 1, false, false},
        {60201, false, 60201, 2, false, true},  {60300, false, 60300, 2, false, true},
        {60301, true, 60201, 2, false, false},  {60400, true, 60300, 2, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSecondCellId(c.id), c.second) << c.id;
        EXPECT_EQ(FirstCellId(c.id), c.first) << c.id;
        EXPECT_EQ(SideOfId(c.id), c.side) << c.id;
        EXPECT_EQ(IsPlayerSlotId(c.id), c.playerSlot) << c.id;
        EXPECT_EQ(IsComputerSlotId(c.id), c.computerSlot) << c.id;
        // The round trip holds for first cells only: 60001 goes to 60101 and back.
        if (!c.second) {
            EXPECT_EQ(FirstCellId(SecondCellId(c.id)), c.id) << c.id;
        }
    }
}

TEST_F(UnitIds, OnlyTwoCellTypesHaveASecondCell) {
    OBJ[60001].TIP = 50;  // cruiser
    OBJ[60002].TIP = 79;  // mothership
    OBJ[60003].TIP = 43;  // destroyer
    OBJ[60004].TIP = 80;  // fighter
    // 60301 is the second cell of 60201, so type 50 alone must not be enough for a yes; the id
    // counts too.
    OBJ[60301].TIP = 50;  // a second cell carries its unit's type, and has none beyond it
    EXPECT_TRUE(HasSecondCell(60001));
    EXPECT_TRUE(HasSecondCell(60002));
    EXPECT_FALSE(HasSecondCell(60003));
    EXPECT_FALSE(HasSecondCell(60004));
    EXPECT_FALSE(HasSecondCell(60301));
}

}  // namespace

// Reach and paths: the area a unit can reach this turn, shown on the map or computed for its
// move, and the shortest path of a move inside it.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

// No unit moves more than this many fields a turn (type speed 7 plus a bonus of 3), so all it
// can reach lies within this offset of its field.
inline constexpr int kMaxReach = 10;

// Fields reachable by the move being prepared, by offset (dx, dy) from the unit's field, stored
// column by column. An offset outside -10..10 reads 0 and is never written.
class TReachGrid {
  public:
    std::uint8_t At(int dx, int dy) const {
        return InWindow(dx, dy) ? cells_[dx][dy] : std::uint8_t{0};
    }
    void Set(int dx, int dy, std::uint8_t value) {
        if (InWindow(dx, dy)) cells_[dx][dy] = value;
    }
    void Clear() {
        for (auto& column : cells_) column.Fill(0);
    }
    static constexpr bool InWindow(int dx, int dy) {
        return dx >= -kMaxReach && dx <= kMaxReach && dy >= -kMaxReach && dy <= kMaxReach;
    }

  private:
    CheckedArray<CheckedArray<std::uint8_t, -kMaxReach, kMaxReach>, -kMaxReach, kMaxReach> cells_;
};

extern TReachGrid GReachGrid;

enum TReachMode : std::uint8_t {
    rmShow = 0,     // marks the map words of the area and draws each field
    rmCompute = 1,  // fills GReachGrid only; hidden units and overlays block here too
};

// One ring of the reach search: the fields reached in the same number of steps.
struct TReachRing {
    static constexpr int kCapacity = 400;
    int Count = 0;
    CheckedArray<std::int32_t, 1, kCapacity> X;
    CheckedArray<std::int32_t, 1, kCapacity> Y;
};

struct TReachSearch {
    std::uint16_t Unit = 0;
    TReachMode Mode = rmShow;
    TReachRing Current;  // the ring being expanded
    TReachRing Next;     // the ring being collected
};

// on: marks and draws the reach area of a player unit; off: clears the marks again.
void ShowUnitReach(std::uint16_t id, bool on);

// The selected unit's reach marks live in the map words. While one of these lives they are off,
// so a unit placed meanwhile keeps the word under it without the mark; they go back on, for the
// map as it is then, when it ends. Placement itself (data) knows nothing of them.
class ReachMarksLifted {
  public:
    ReachMarksLifted();
    ~ReachMarksLifted();
    ReachMarksLifted(const ReachMarksLifted&) = delete;
    ReachMarksLifted& operator=(const ReachMarksLifted&) = delete;

  private:
    std::uint16_t selected_;
};

// The area the unit reaches in the smaller of SPEED and ENERGY steps (at most 10).
void MarkReachArea(std::uint16_t id, TReachMode mode);
// Takes the free neighbours of ring field (x, y) into the next ring.
void ExpandReachCell(TReachSearch& search, std::int32_t x, std::int32_t y);
// Takes the reach marks of the unit's area off the map words again.
void ClearReachMarks(std::uint16_t id);

// One step of a path; entry 0 of a path is its start.
struct TPathStep {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint8_t Heading = 0;  // THeading of the step into this field
    bool operator==(const TPathStep&) const = default;
};
inline constexpr int kMaxPathSteps = 10;
using TPath = CheckedArray<TPathStep, 0, kMaxPathSteps>;

struct TPathNode {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::int32_t Parent = 0;
    std::uint8_t Heading = 0;
};

// Breadth-first search state: one node for every field of the 21 x 21 window at most.
struct TPathSearch {
    static constexpr int kCapacity = (2 * kMaxReach + 1) * (2 * kMaxReach + 1);
    std::int32_t FromX = 0;
    std::int32_t FromY = 0;
    int Count = 0;
    CheckedArray<TPathNode, 0, kCapacity - 1> Nodes;
    CheckedArray<CheckedArray<std::uint8_t, -kMaxReach, kMaxReach>, -kMaxReach, kMaxReach> Visited;
};

// The shortest path inside GReachGrid (built for the unit at the start field) in at most
// `rounds` steps; among equally short paths straight steps win, then the earlier node. The
// path is empty (all zero after entry 0) when the destination is not reached.
void FindMovePath(std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY,
                  std::uint8_t rounds, TPath& path);
// Tries the steps of one kind (straight or diagonal) from node `node`.
void ExpandPathFrontier(TPathSearch& search, int node, bool diagonal);

// A column or row kept on the map: below 1 gives 1, above the map's size gives its size.
std::int32_t ClampMapX(std::int32_t v);
std::int32_t ClampMapY(std::int32_t v);

#include "gamedata/forces_design.h"

#include <algorithm>
#include <map>

#include "data/placement.h"
#include "data/unit_types.h"

namespace gamedata {

namespace {

constexpr std::size_t kGroupsPerBlock = 20;
constexpr int kMaxPlayerGroupUnits = 4;
constexpr int kMaxComputerGroupUnits = 3;
// Fields kept free in the entry blocks, so a two-cell ship always finds its pair of fields.
constexpr int kEntryMargin = 4;
// Forces a mission gives the player besides what its objective needs; a death match a little
// more, since the hunt runs over the whole map.
constexpr int kPlayerMissionValue = 5000;
constexpr int kPlayerDeathMatchValue = 7000;
// The computer's forces and artillery against what the player brings and can buy; the
// stations it holds and the player's choice of where to strike even it out.
constexpr double kComputerShare = 1.0;

int Price(int type) {
    return GUnitTypes[type].Price;
}
int Cells(int type) {
    if (IsAirType(type)) return 0;
    return IsTwoCellType(type) ? 2 : 1;
}
bool IsDefinedShipType(int type) {
    return type >= 1 && type <= 99 && !GUnitTypes[type].Name.empty();
}

int GroupValue(const ForcesGroup& g) {
    int v = 0;
    if (g.TypeA != 0) v += Price(g.TypeA) * g.CountA;
    if (g.TypeB != 0) v += Price(g.TypeB) * g.CountB;
    return v;
}
int GroupCells(const ForcesGroup& g) {
    int c = Cells(g.TypeA) * g.CountA;
    if (g.TypeB != 0) c += Cells(g.TypeB) * g.CountB;
    return c;
}

// Whole units of each type in chunks of at most `perGroup`, a smaller chunk joining the group
// before it as its type B when both fit in one group.
void AddUnits(ForcesBlock& block, int type, int count, int perGroup, bool pair) {
    while (count > 0 && block.size() < kGroupsPerBlock) {
        int n = std::min(count, perGroup);
        count -= n;
        if (pair && !block.empty()) {
            ForcesGroup& last = block.back();
            if (last.TypeB == 0 && last.TypeA != type && last.CountA + n <= perGroup) {
                last.TypeB = type;
                last.CountB = n;
                continue;
            }
        }
        block.push_back({type, n, 0, 0});
    }
}

// The defined ship types of a scatter selector's range that can be spread (no air units).
std::vector<int> ScatterTypes(int selector) {
    std::vector<int> types;
    if (selector == 0) return types;
    TTypeRange r = GetScatterTypeRange(static_cast<std::uint8_t>(selector));
    for (int t = std::max(r.Low, 1); t <= std::min(r.High, 99); ++t)
        if (IsDefinedShipType(t) && !IsAirType(t)) types.push_back(t);
    return types;
}

bool InScatterRange(const ForcesFacts& f, int type) {
    for (int s : {f.ScatterA, f.ScatterB}) {
        if (s == 0) continue;
        if (GetScatterTypeRange(static_cast<std::uint8_t>(s)).Contains(type)) return true;
    }
    return false;
}

// Groups that fill a block to its value, taken in turn from a start that the code chooses.
const std::vector<ForcesGroup>& PlayerCore() {
    static const std::vector<ForcesGroup> core = {
        {43, 2, 27, 1}, {53, 1, 30, 2}, {46, 2, 0, 0},  {63, 1, 40, 1},
        {50, 1, 25, 2}, {44, 2, 28, 1}, {56, 1, 32, 1}, {73, 1, 42, 1},
    };
    return core;
}
const std::vector<ForcesGroup>& ComputerCore() {
    static const std::vector<ForcesGroup> core = {
        {43, 2, 40, 1}, {53, 1, 30, 2}, {46, 3, 0, 0},  {63, 1, 27, 2},
        {44, 2, 25, 1}, {73, 1, 43, 1}, {54, 1, 33, 1}, {64, 1, 42, 1},
    };
    return core;
}

// Types that can hold a computer station: not stealth, not air, no transporter.
const std::vector<int>& GarrisonTypes() {
    static const std::vector<int> types = {43, 44, 32, 46, 53, 63, 27, 37};
    return types;
}

int BlockCellsOf(const ForcesBlock& b) {
    int c = 0;
    for (const ForcesGroup& g : b) c += GroupCells(g);
    return c;
}

}  // namespace

int BlockValue(const ForcesBlock& block) {
    int v = 0;
    for (const ForcesGroup& g : block) v += GroupValue(g);
    return v;
}

int BlockCombatValue(const ForcesBlock& block) {
    int v = 0;
    for (const ForcesGroup& g : block) {
        if (g.TypeA != 0 && !IsTransporterType(g.TypeA)) v += Price(g.TypeA) * g.CountA;
        if (g.TypeB != 0 && !IsTransporterType(g.TypeB)) v += Price(g.TypeB) * g.CountB;
    }
    return v;
}

std::vector<int> BlockIntegers(const ForcesBlock& block) {
    std::vector<int> v(81, 0);
    for (std::size_t g = 0; g < block.size() && g < kGroupsPerBlock; ++g) {
        v[1 + 4 * g] = block[g].TypeA;
        v[2 + 4 * g] = block[g].CountA;
        v[3 + 4 * g] = block[g].TypeB;
        v[4 + 4 * g] = block[g].CountB;
    }
    return v;
}

ForcesDesign DesignForces(const ForcesFacts& f) {
    ForcesDesign d;
    const int pick = f.Code / 2;  // spreads the filler groups over the scenarios

    // ---- Player: what the placements and an escort objective need, then a core fleet.
    std::map<int, int> needs;
    for (int t : f.PlacementTypes)
        if (IsDefinedShipType(t)) needs[t] += 1;
    if (f.ObjectiveKind == 4 && IsDefinedShipType(f.TargetType))
        needs[f.TargetType] = std::max(needs[f.TargetType], f.MajorThreshold);
    for (auto [type, count] : needs) AddUnits(d.Player, type, count, kMaxPlayerGroupUnits, true);

    bool computerStealth = (f.ObjectiveKind == 3 && IsStealthType(f.TargetType));
    for (int t : ScatterTypes(f.ScatterA)) computerStealth |= IsStealthType(t);
    for (int t : ScatterTypes(f.ScatterB)) computerStealth |= IsStealthType(t);
    // Stealth ships are seen only by anti-stealth radar: the player gets a pair of hunters.
    if (computerStealth) d.Player.push_back({40, 2, 22, 1});

    const int playerRoom = f.PlayerEntryCells - kEntryMargin;
    const int playerTarget = f.Kind == 1 ? kPlayerDeathMatchValue : kPlayerMissionValue;
    const auto& pcore = PlayerCore();
    for (std::size_t i = 0; i < pcore.size(); ++i) {
        if (BlockCombatValue(d.Player) >= playerTarget) break;
        if (d.Player.size() >= kGroupsPerBlock - 1) break;
        const ForcesGroup& g = pcore[(pick + i) % pcore.size()];
        if (BlockCellsOf(d.Player) + GroupCells(g) > playerRoom) continue;
        d.Player.push_back(g);
    }
    if (f.PlayerAir && !f.NoPlayerAir && d.Player.size() < kGroupsPerBlock)
        d.Player.push_back({80, 2, 0, 0});

    // ---- Computer: targets, scattered groups, garrisons, then a fleet to a fair value.
    if (f.ObjectiveKind == 3 && f.TargetType >= 1 && f.TargetType <= 99)
        AddUnits(d.Computer, f.TargetType, std::max(f.TargetCount, 1), kMaxComputerGroupUnits,
                 false);
    for (int selector : {f.ScatterA, f.ScatterB}) {
        std::vector<int> types = ScatterTypes(selector);
        if (types.empty()) continue;
        // Two groups a selector, so every zone the groups are spread over gets company.
        for (int k = 0; k < 2 && d.Computer.size() < kGroupsPerBlock - 1; ++k) {
            int t = types[(pick + k) % types.size()];
            d.Computer.push_back({t, IsTwoCellType(t) ? 1 : 2, 0, 0});
        }
    }
    for (int s = 0; s < f.GarrisonStations && d.Computer.size() < kGroupsPerBlock - 1; ++s) {
        const auto& types = GarrisonTypes();
        int t = 0;
        for (std::size_t k = 0; k < types.size() && t == 0; ++k) {
            int c = types[(pick + s + k) % types.size()];
            if (!InScatterRange(f, c)) t = c;
        }
        if (t == 0) break;
        d.Computer.push_back({t, IsTwoCellType(t) ? 1 : 2, t == 27 ? 25 : 27, 1});
    }

    const double fairValue =
        kComputerShare * (BlockCombatValue(d.Player) + f.StartPP) - f.ArtilleryValue;
    const int computerRoom = f.ComputerEntryCells - kEntryMargin;
    const auto& ccore = ComputerCore();
    const int airGroups = f.ComputerAir ? 1 : 0;
    for (std::size_t round = 0; round < 3 * ccore.size(); ++round) {
        if (BlockValue(d.Computer) >= fairValue) break;
        if (d.Computer.size() >= kGroupsPerBlock - static_cast<std::size_t>(airGroups)) break;
        const ForcesGroup& g = ccore[(pick + round) % ccore.size()];
        if (BlockCellsOf(d.Computer) + GroupCells(g) > computerRoom) continue;
        d.Computer.push_back(g);
    }
    if (f.ComputerAir && d.Computer.size() < kGroupsPerBlock) d.Computer.push_back({80, 2, 0, 0});

    // What the objective and the selectors ask of the computer may outweigh the player: the
    // player then gets more of the core fleet, ahead of its air units.
    auto share = [&] {
        return (BlockValue(d.Computer) + f.ArtilleryValue) /
               static_cast<double>(BlockCombatValue(d.Player) + f.StartPP);
    };
    for (std::size_t i = 0; i < 2 * pcore.size() && share() > kComputerShare * 1.2; ++i) {
        if (d.Player.size() >= kGroupsPerBlock) break;
        const ForcesGroup& g = pcore[(pick + i) % pcore.size()];
        if (BlockCellsOf(d.Player) + GroupCells(g) > playerRoom) continue;
        const bool airLast = !d.Player.empty() && d.Player.back().TypeA == 80;
        d.Player.insert(d.Player.end() - (airLast ? 1 : 0), g);
    }
    return d;
}

}  // namespace gamedata

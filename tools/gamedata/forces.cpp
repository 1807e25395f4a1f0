/*
 * Designs, writes and checks the starting forces of both sides in death matches and missions. For
 * writing, a record's map is loaded into the game's globals, facts such as entry room, stations
 * and artillery worth are drawn from it, and DesignForces turns them into blocks that are printed
 * as text. For checking, that text is parsed back into blocks and tested against the record and
 * the same facts, and then the game's own set-up is run over the scenario database. Facts and
 * set-up share global state, so a SavedGameGlobals is held around them; the writer and both checks
 * fill the unit type table first.
 */
#include "gamedata/forces.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/artillery.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/map_file.h"
#include "data/map_zones.h"
#include "data/mission_setup.h"
#include "data/placement.h"
#include "data/unit_types.h"
#include "gamedata/saved_globals.h"
#include "gamedata/scenario_table.h"
#include "platform/clock.h"
#include "platform/io_error.h"
#include "platform/paths.h"

namespace gamedata {

namespace fs = std::filesystem;

namespace {

// One unused leading 0 plus 20 groups of four numbers: 1 + 20 * 4 = 81.
constexpr int kBlockIntegers = 81;

bool IsBattleRecord(const TScenarioRec& r) {
    return r.Kind == gmDeathMatch || r.Kind == gmMission;
}

// Land near a station: a field the air units' free-field search can take.
bool HasLandNear(const TStationRec& s) {
    // Looks at the 7 by 7 square centred on the station. Map fields count from 1, so near an edge
    // the square is clipped instead of reading outside the map.
    for (int dx = -3; dx <= 3; ++dx) {
        for (int dy = -3; dy <= 3; ++dy) {
            const int x = s.X + dx;
            const int y = s.Y + dy;
            if (x < 1 || y < 1 || x > GMapWidth || y > GMapHeight) continue;
            const std::uint16_t w = GM(x, y);
            if (w == 0 || w >= kFirstUnitWord) continue;
            // The decoded cell lands in the global GCellInfo, so the test below must follow this
            // call directly.
            DecodeMapCell(x, y);
            if (GCellInfo.Blocked == 1 && GCellInfo.DarkTerrain == 0) return true;
        }
    }
    return false;
}

// Free fields of the entry blocks a side's new units are put in: the zone of its first side
// code, the zone of its second, and that zone's block moved four columns inward.
int EntryCells(std::uint8_t nation) {
    const int side = GetNationAlliance(nation, 1);
    // A set, because the zone's own block and the shifted one overlap: six columns moved by four
    // share two, and a field in both must count once.
    std::set<std::pair<int, int>> cells;
    // Gives 0 when no zone has the code; if several have it, the highest numbered one wins because
    // the loop runs on.
    auto zoneOf = [](int code) {
        int zone = 0;
        for (int e = 1; e <= 4; ++e)
            if (GZones[e].EntrySide == code) zone = e;
        return zone;
    };
    auto addBlock = [&](int zone, int shift) {
        if (zone == 0) return;
        int ox = GZones[zone].OriginX;
        // The zone's Size picks the direction. With OriginX 10 the shifted block covers columns 14
        // to 19 for Size 0 and 6 to 11 otherwise.
        if (shift) ox += GZones[zone].Size == 0 ? 4 : -4;
        for (int x = ox; x < ox + 6; ++x)
            for (int y = GZones[zone].OriginY; y < GZones[zone].OriginY + 6; ++y)
                if (IsPlacementCellFree(x, y)) cells.insert({x, y});
    };
    addBlock(zoneOf(side), false);
    addBlock(zoneOf(side + 2), false);
    addBlock(zoneOf(side + 2), true);
    return static_cast<int>(cells.size());
}

// What the computer's station artillery is worth on average.
int StationArtilleryValue(const TScenarioRec& r, int computerStations) {
    // Besides being the plain answer for no guns, this keeps the division by kinds below from
    // dividing by zero.
    if (r.StationGuns == 0 || r.StationGunMaxClass == 0) return 0;
    int sum = 0;
    const int kinds = std::min<int>(r.StationGunMaxClass, 5);
    for (int k = 1; k <= kinds; ++k) sum += GUnitTypes[ArtilleryTypeOfKind(k)].Price;
    // StationGuns acts as a percentage of one average gun per station. With StationGuns 50, three
    // stations and two kinds priced 600 together: 50 * 3 * 600 / 2 / 100 = 450. Multiplying first
    // keeps the integer divisions from dropping more than they must.
    return static_cast<int>(static_cast<long>(r.StationGuns) * computerStations * sum / kinds /
                            100);
}

// Overwrites the global game state with this record's map and settings, so callers keep a
// SavedGameGlobals alive around it. The result holds its own values and stays valid after the
// globals change again.
ForcesFacts GatherFacts(const TScenarioRec& r, const fs::path& dir) {
    ForcesFacts f;
    f.Code = r.Code;
    f.Kind = r.Kind;
    f.StartPP = r.StartPP;
    // Only the objective at index 1 shapes the forces.
    const TObjectiveRec& o = r.Objectives[1];
    f.ObjectiveKind = o.Kind;
    f.TargetType = o.TargetType;
    f.TargetCount = o.TargetCount;
    f.MajorThreshold = o.MajorThreshold;
    for (const TPlacementRec& p : r.Placements)
        if (p.X != 0) f.PlacementTypes.push_back(p.UnitType);
    f.ScatterA = r.ScatterTypesA;
    f.ScatterB = r.ScatterTypesB;
    f.NoPlayerAir = r.Restriction == rcNoAirUnits || r.Restriction == rcNoAirOrMotherships;

    // The order matters: the reset goes first so it cannot undo the settings below, GBaseDir is
    // set before the map is read from that folder, and the station and entry counts further down
    // need the loaded map.
    ResetGameState();
    GBaseDir = dir.string();
    GScenario = r;
    GObjectives = r.Objectives;
    GPlayerNation = r.PlayerNation;
    GEnemyNation = r.EnemyNation;
    InitMapSectorGrid();
    LoadMapFile(r.MapNumber);
    const bool stationMission = o.Kind == otConquerStations || o.Kind == otDefendStations;
    int computerStations = 0;
    for (int s = 1; s <= GStations.Count; ++s) {
        const TStationRec& st = GStations.Station[s];
        if (st.Owner == 1 && HasLandNear(st)) f.PlayerAir = true;
        if (st.Owner == 2 && HasLandNear(st)) f.ComputerAir = true;
        if (st.Owner == 2) ++computerStations;
        // Counts the stations that get a garrison group from DesignForces. In a station mission
        // only computer stations of class scMajor count; in other missions GuardAllStations brings
        // in every class. Either way the station needs a zone with an origin.
        if (st.Owner == 2 && (stationMission || r.GuardAllStations != 0) && st.Zone != 0 &&
            GZones[st.Zone].OriginX != 0 && (!stationMission || st.Class == scMajor))
            ++f.GarrisonStations;
    }
    f.PlayerEntryCells = EntryCells(r.PlayerNation);
    f.ComputerEntryCells = EntryCells(r.EnemyNation);
    f.ArtilleryValue = StationArtilleryValue(r, computerStations);
    return f;
}

std::string BlockLine(const ForcesBlock& block) {
    std::ostringstream line;
    const std::vector<int> v = BlockIntegers(block);
    // BlockIntegers pads with zeros to 81 numbers, so even an empty block gives a full line. A
    // block whose first group is 43, 2, 27, 1 starts "0 43 2 27 1".
    for (std::size_t i = 0; i < v.size(); ++i) line << (i ? " " : "") << v[i];
    return line.str();
}

void WriteForces(const fs::path& dir) {
    InitUnitTypeTable();
    SavedGameGlobals saved(/*resetOnExit=*/true);
    std::vector<ForcesEntry> entries;
    for (const TScenarioRec& r : AuthoredScenarios()) {
        if (!IsBattleRecord(r)) continue;
        entries.push_back({r.Code, r.Name, DesignForces(GatherFacts(r, dir))});
    }
    fs::create_directories(dir / "BAZE");
    // Binary mode keeps the "\r\n" endings as written; text mode on Windows would add a second
    // carriage return.
    std::ofstream(dir / "BAZE" / "TAKT.TXT", std::ios::binary) << ForcesFileText(entries);
}

// ---- The check

struct FileBlock {
    int keyLine = 0;  // 1-based line of the key, 0 = absent
    // Filled only when oneLine is true, so test that flag before indexing.
    std::vector<int> values;
    bool oneLine = false;
};

// Blank lines are kept as empty token lists, so index i is always line i + 1 of the file and
// reports can name it.
std::vector<std::vector<std::string>> SplitLines(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> tokens;
        std::string w;
        while (words >> w) tokens.push_back(w);
        lines.push_back(tokens);
    }
    return lines;
}

// Takes one optional sign and then at least one digit, so "-" alone is refused.
bool IsNumber(const std::string& s) {
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    return i < s.size() && std::all_of(s.begin() + static_cast<long>(i), s.end(), ::isdigit);
}

// The block of `key` as the game reads it: the first line whose first number is the key, and
// whether its 81 numbers stand on the next line alone.
FileBlock FindBlock(const std::vector<std::vector<std::string>>& lines, int key) {
    FileBlock b;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The tests run in this order so that an empty line is never indexed and std::stoi never
        // sees a word that is not a number.
        if (lines[i].empty() || !IsNumber(lines[i][0]) || std::stoi(lines[i][0]) != key) continue;
        b.keyLine = static_cast<int>(i) + 1;
        if (i + 1 < lines.size()) {
            const auto& data = lines[i + 1];
            b.oneLine =
                data.size() == kBlockIntegers && std::all_of(data.begin(), data.end(), IsNumber);
            if (b.oneLine)
                for (const std::string& t : data) b.values.push_back(std::stoi(t));
        }
        // The first line with the key settles the matter, even when the data after it is
        // malformed; a later duplicate is not tried.
        break;
    }
    return b;
}

// The reverse of BlockIntegers, skipping the leading 0. It needs all 81 values, since group 19
// reads v[77] to v[80]. Empty groups stay in the block as zeros, so an index still tells the group
// number.
ForcesBlock BlockOf(const std::vector<int>& v) {
    ForcesBlock block;
    for (int g = 0; g < 20; ++g)
        block.push_back({v[1 + 4 * g], v[2 + 4 * g], v[3 + 4 * g], v[4 + 4 * g]});
    return block;
}

bool IsDefined(int t) {
    // The range test comes first and guards the table index.
    return t >= 1 && t <= kLastTypeCode && !GUnitTypes[t].Name.empty();
}

// Tests one side's block without looking at the other. Faults are reported and the walk goes on,
// so one run lists them all; the computer's rules are stricter than the player's on gaps, immobile
// types and group size.
void CheckBlockRules(const TScenarioRec& r, const ForcesBlock& block, bool computer,
                     const std::string& what, CheckReport& report) {
    bool gap = false;
    int units = 0;
    for (std::size_t g = 0; g < block.size(); ++g) {
        const ForcesGroup& grp = block[g];
        const std::string name = what + " group " + std::to_string(g + 1);
        if (grp.TypeA == 0) {
            gap = true;
            if (grp.CountA != 0 || grp.TypeB != 0 || grp.CountB != 0)
                report.Fail(name + " has no type A but other numbers");
            continue;
        }
        if (computer && gap) report.Fail(name + " follows an empty group: groups need no gaps");
        for (auto [type, count] : {std::pair{grp.TypeA, grp.CountA}, {grp.TypeB, grp.CountB}}) {
            // An unused type B is fine, but a count without a type falls through and is reported
            // as no unit type.
            if (type == 0 && count == 0) continue;
            if (!IsDefined(type))
                report.Fail(name + " names no unit type: " + std::to_string(type));
            if (count < 1) report.Fail(name + " has a type without units");
            if (computer && IsImmobileType(type))
                report.Fail(name + " holds artillery or radars (type " + std::to_string(type) +
                            ")");
        }
        const int members = grp.CountA + grp.CountB;
        units += members;
        // The same limits as kMaxComputerGroupUnits and kMaxPlayerGroupUnits in the design code;
        // change them together, or freshly written files fail here.
        if (members > (computer ? 3 : 4))
            report.Fail(name + " holds " + std::to_string(members) + " units");
    }
    if (units > (computer ? kMaxComputerSlot : kMaxPlayerSlot))
        report.Fail(what + " holds " + std::to_string(units) + " units, beyond its slots");
    (void)r;
}

// Adds up a type over all groups and both halves: groups 43, 2, 27, 1 and 44, 2, 43, 1 give three
// of type 43.
std::map<int, int> TypeCounts(const ForcesBlock& block) {
    std::map<int, int> counts;
    for (const ForcesGroup& g : block) {
        if (g.TypeA == 0) continue;
        counts[g.TypeA] += g.CountA;
        if (g.TypeB != 0) counts[g.TypeB] += g.CountB;
    }
    return counts;
}

void CheckForces(const fs::path& dir, CheckReport& report) {
    CheckForcesFile(dir, report);
    CheckEveryScenarioSetUp(dir, report);
}

// The call runs during static initialisation and hands over pointers to WriteForces and
// CheckForces, which are otherwise unreachable from outside this unnamed namespace.
const bool kRegistered = RegisterProducer({"forces", 50, WriteForces, CheckForces});

}  // namespace

void CheckForcesFile(const fs::path& dir, CheckReport& report) {
    InitUnitTypeTable();
    const fs::path file = ResolveGamePath((dir / "BAZE" / "TAKT.TXT").string());
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        report.Fail("BAZE/TAKT.TXT is missing");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto lines = SplitLines(text.str());
    // Keys are found by a line's first number, so remarks in the file must open with a number too,
    // as the two heading lines do with 0. A blank line counts as a fault.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].empty() || !IsNumber(lines[i][0]))
            report.Fail("TAKT.TXT line " + std::to_string(i + 1) + " does not begin with a number");

    SavedGameGlobals saved(/*resetOnExit=*/true);
    for (const TScenarioRec& r : AuthoredScenarios()) {
        if (!IsBattleRecord(r)) continue;
        const std::string sc = "TAKT.TXT, scenario " + std::to_string(r.Code);
        FileBlock player = FindBlock(lines, r.Code);
        // The computer's key is the code plus one, so scenario codes must lie at least two apart:
        // code 12 uses keys 12 and 13.
        FileBlock computer = FindBlock(lines, r.Code + 1);
        bool complete = true;
        for (auto [b, side] : {std::pair{&player, "player"}, {&computer, "computer"}}) {
            if (b->keyLine == 0) {
                report.Fail(sc + ": no " + std::string(side) + " block");
                complete = false;
            } else if (!b->oneLine || b->values[0] != 0) {
                report.Fail(sc + ": the " + std::string(side) +
                            " block's 81 numbers are not one line starting with 0");
                complete = false;
            }
        }
        // BlockOf would read past the end of a block that is missing or short, so the remaining
        // rules wait for two complete ones.
        if (!complete) continue;
        const ForcesBlock pb = BlockOf(player.values);
        const ForcesBlock cb = BlockOf(computer.values);
        CheckBlockRules(r, pb, false, sc + " player", report);
        CheckBlockRules(r, cb, true, sc + " computer", report);

        const auto pc = TypeCounts(pb);
        const auto cc = TypeCounts(cb);
        for (auto [type, need] : RequiredPlayerTypes(r))
            if ((pc.count(type) ? pc.at(type) : 0) < need)
                report.Fail(sc + ": the player needs " + std::to_string(need) + " of type " +
                            std::to_string(type));
        for (auto [type, need] : RequiredComputerTypes(r))
            if ((cc.count(type) ? cc.at(type) : 0) < need)
                report.Fail(sc + ": the computer needs " + std::to_string(need) + " of type " +
                            std::to_string(type));
        for (int selector : {r.ScatterTypesA, r.ScatterTypesB}) {
            if (selector == 0) continue;
            const TTypeRange range = GetScatterTypeRange(static_cast<std::uint8_t>(selector));
            bool any = false;
            // Only type A counts here; a fitting type B does not satisfy the selector.
            for (const ForcesGroup& g : cb) any |= range.Contains(g.TypeA) && !IsAirType(g.TypeA);
            if (!any)
                report.Fail(sc + ": no computer group for scatter selector " +
                            std::to_string(selector));
        }
        // Loads the scenario's map again, so the air and balance rules judge the file by the facts
        // the design starts from.
        const ForcesFacts f = GatherFacts(r, dir);
        auto hasAir = [](const ForcesBlock& b) {
            for (const ForcesGroup& g : b)
                if ((g.TypeA != 0 && IsAirType(g.TypeA)) || (g.TypeB != 0 && IsAirType(g.TypeB)))
                    return true;
            return false;
        };
        if (hasAir(pb) && !f.PlayerAir)
            report.Fail(sc + ": player air units without a player station with land near it");
        if (hasAir(cb) && !f.ComputerAir)
            report.Fail(sc + ": computer air units without a computer station with land near it");
        // Player transporters are left out of the value while the computer's units all count.
        // Computer forces of 6000 with artillery of 450, against player forces of 5000 with 1000
        // points, give 6450 / 6000 = 1.075.
        const double share = (BlockValue(cb) + f.ArtilleryValue) /
                             static_cast<double>(BlockCombatValue(pb) + r.StartPP);
        if (share < kMinFairShare || share > kMaxFairShare)
            report.Fail(sc + ": the computer's forces are worth " + std::to_string(share) +
                        " of the player's forces and points");
    }
}

ForcesFacts GatherForcesFacts(const TScenarioRec& record, const fs::path& dir) {
    // The returned facts are built before this guard is destroyed, so putting the globals back
    // does not affect them.
    SavedGameGlobals saved(/*resetOnExit=*/true);
    return GatherFacts(record, dir);
}

std::string ForcesFileText(const std::vector<ForcesEntry>& entries) {
    std::ostringstream out;
    out << "0 Starting forces. Each scenario: its code and the player's block, code + 1 and the "
           "computer's block;\r\n";
    out << "0 a block is the unused 0, then per group 1..20 type A, count A, type B, count B.\r\n";
    for (const ForcesEntry& e : entries) {
        // The key must be the first word; FindBlock ignores the name behind it. An entry takes
        // four lines: key and data for the player, then key and data for the computer.
        out << e.Code << " " << e.Name << ": player\r\n" << BlockLine(e.Forces.Player) << "\r\n";
        out << e.Code + 1 << " " << e.Name << ": computer\r\n"
            << BlockLine(e.Forces.Computer) << "\r\n";
    }
    return out.str();
}

void CheckEveryScenarioSetUp(const fs::path& dir, CheckReport& report) {
    InitUnitTypeTable();
    SavedGameGlobals saved(/*resetOnExit=*/true);
    // Declared before the scope object that uses it, so it is destroyed after it.
    FakeClock clock;
    ScopedFakeClock useClock(clock);
    // ReadScenarioFile takes no path, so the folder has to be set before the call.
    GBaseDir = dir.string();
    std::vector<TScenarioRec> records;
    try {
        records = ReadScenarioFile();
    } catch (const std::exception& e) {
        report.Fail(std::string("set-up: the scenario database cannot be read: ") + e.what());
        return;
    }
    static const char* const kLevels[] = {"", "CADET", "CAPTAIN", "ADMIRAL"};
    // Runs one mission at the three difficulties. An exception is reported as a fault of that
    // level and the next level is still tried.
    auto setUp = [&](std::uint8_t mode, std::uint8_t number, const std::string& what) {
        for (std::uint8_t d = dfCadet; d <= dfAdmiral; ++d) {
            const std::string sc = "set-up of " + what + " at " + kLevels[d];
            try {
                GGameMode = mode;
                GDifficulty = d;
                SetUpScenarioMission(number);
            } catch (const std::exception& e) {
                report.Fail(sc + ": " + e.what());
                continue;
            }
            for (const std::string& fault : FindMapUnitFaults()) report.Fail(sc + ": " + fault);
            // Every starting unit stands on the map: ships at the edge or where the set-up put
            // them, air units beside a station of their side.
            for (std::uint16_t base : {PlayerIdBase, ComputerIdBase}) {
                const int count = base == PlayerIdBase ? GNOBROD : GComputerUnitCount;
                for (int slot = 1; slot <= count; ++slot) {
                    const std::uint16_t id = static_cast<std::uint16_t>(base + slot);
                    const TUnitRec& u = OBJ[id];
                    // Map columns start at 1, so a living unit with X 0 was never given a field.
                    if (u.Alive == 1 && u.X == 0)
                        report.Fail(sc + ": unit " + std::to_string(id) + " of type " +
                                    std::to_string(u.TIP) + " stays off the map");
                }
            }
        }
    };
    for (const TScenarioRec& r : records)
        if (IsBattleRecord(r))
            setUp(r.Kind, static_cast<std::uint8_t>(r.Number),
                  "scenario " + std::to_string(r.Number) + " (" + r.Name + ")");
    // Campaign missions, with points carried in so the computer's fighters move up.
    for (const TScenarioRec& c : records) {
        if (c.Kind != gmCampaign) continue;
        for (std::uint8_t code : c.CampaignCodes) {
            // The first 0 ends the list of campaign codes.
            if (code == 0) break;
            const std::uint16_t number = FindScenarioByCode(code);
            if (number == 0) continue;  // a step without a record ends the campaign there
            // Started afresh for each mission, so nothing an earlier mission left in the campaign
            // record carries over.
            GCampaign = TCampaignRec{};
            GCampaign.CarriedPP = 3000;
            setUp(gmCampaign, static_cast<std::uint8_t>(number),
                  c.Name + " mission " + std::to_string(code));
        }
    }
    GCampaign = TCampaignRec{};
}

}  // namespace gamedata

// BAZE/SCEN/SCENARIO.FLS: the authored records written with the game's own record codec, and a
// check that reads a folder's file back with the game's readers and tests every rule the
// scenarios must keep to be playable.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/game_state.h"
#include "data/placement.h"
#include "data/scenario.h"
#include "data/unit_types.h"
#include "gamedata/registry.h"
#include "gamedata/saved_globals.h"
#include "gamedata/scenario_table.h"
#include "platform/io_error.h"
#include "platform/paths.h"

namespace gamedata {
namespace {

namespace fs = std::filesystem;

// The size the finished file must have, in records. WriteScenarioFile writes however many records
// the authored table holds, so this number and the 50 in the size message must follow when the
// table grows.
constexpr std::size_t kDeliveredRecords = 50;

void WriteScenarioFile(const fs::path& dir) {
    fs::create_directories(dir / "BAZE" / "SCEN");
    // Records are joined end to end with no header, so record i starts at i * kScenarioRecordSize;
    // CheckScenarioFile cuts the bytes by that rule. The file is written once, after every record
    // is encoded.
    std::vector<std::uint8_t> bytes;
    for (const TScenarioRec& r : AuthoredScenarios()) {
        std::vector<std::uint8_t> record = EncodeScenarioRecord(r);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    WriteFileBytes((dir / "BAZE" / "SCEN" / "SCENARIO.FLS").string(), bytes);
}

bool IsDefinedType(int t) {
    // The range is tested before the lookup, so bad codes from a file never index the table. An
    // entry without a name counts as undefined, which means that InitUnitTypeTable must have run
    // first.
    return t >= 0 && t <= kLastTypeCode && !GUnitTypes[t].Name.empty();
}

// Tests one record against the rules and reports each broken one without stopping. Shared fits
// every record; the caller then picks Campaign or Battle by kind. It holds only references, so the
// record and the report must outlive it.
class RecordCheck {
  public:
    RecordCheck(const TScenarioRec& r, CheckReport& report) : r_(r), report_(report) {}

    void Fail(const std::string& what) {
        report_.Fail("SCENARIO.FLS record " + std::to_string(r_.Number) + " (" + r_.Name +
                     "): " + what);
    }

    void Shared() {
        if (!r_.ReservedText1.empty() || !r_.ReservedText2.empty())
            Fail("reserved texts not empty");
        if (r_.Reserved70 || r_.Reserved75 || r_.Reserved85 || r_.Reserved86 || r_.Reserved259)
            Fail("reserved bytes not 0");
        if (r_.Restriction != rcNone || r_.GuardAllStations != 0) Fail("restriction or guard set");
        if (r_.SpecialTypeA || r_.SpecialTypeB || !r_.SpecialNameA.empty() ||
            !r_.SpecialNameB.empty())
            Fail("special names set");
        if (r_.Objectives[2] != TObjectiveRec{}) Fail("objective 2 not empty");
        const TObjectiveRec& o = r_.Objectives[1];
        if (o.Reserved4 || o.Reserved9 || o.EscortedCount) Fail("objective 1 reserved bytes");
        if (r_.Object8Guns != 0) Fail("Object8Guns not 0");
        // Even values up to 6 pass: 3 fails as odd, 8 as too large. Placements uses this facing to
        // find a ship's second cell.
        if (r_.PlacementFacing % 2 != 0 || r_.PlacementFacing > 6)
            Fail("PlacementFacing not 0, 2, 4 or 6");
    }

    void Campaign(const std::vector<TScenarioRec>& all) {
        if (r_.PlayerNation < 1 || r_.PlayerNation > kNationCount) Fail("no player nation");
        if (r_.EnemyNation || r_.MapNumber || r_.Region) Fail("enemy, map or region set");
        if (r_.Objectives[1] != TObjectiveRec{}) Fail("a campaign has no objectives");
        if (r_.Placements != TScenarioRec{}.Placements) Fail("a campaign has no placements");
        if (r_.StartTechs != TScenarioRec{}.StartTechs) Fail("a campaign has no technologies");
        // A 0 ends the list. In 10, 12, 0, 14 the 14 is reported as lying after the end, yet it is
        // still counted and looked up like the others.
        bool ended = false;
        int steps = 0;
        for (std::uint8_t code : r_.CampaignCodes) {
            if (code == 0) {
                ended = true;
                continue;
            }
            if (ended) Fail("a mission code after the list's end");
            ++steps;
            const TScenarioRec* mission = nullptr;
            for (const TScenarioRec& s : all)
                if (s.Code == code) {
                    mission = &s;
                    break;
                }
            // The United Planets campaign names code 50, which has no record.
            if (mission == nullptr) {
                // Only this one pair is excused: code 50 in another campaign, or another unknown
                // code in campaign 240, is reported.
                if (!(r_.Code == 240 && code == 50))
                    Fail("campaign code " + std::to_string(code) + " names no record");
            } else if (mission->Kind == gmCampaign) {
                Fail("campaign code " + std::to_string(code) + " names a campaign");
            } else if (mission->PlayerNation != r_.PlayerNation) {
                Fail("campaign mission " + std::to_string(code) + " is played by another nation");
            }
        }
        if (steps == 0) Fail("a campaign without missions");
    }

    void Battle() {
        if (r_.PlayerNation < 1 || r_.PlayerNation > kNationCount || r_.EnemyNation < 1 ||
            r_.EnemyNation > kNationCount) {
            Fail("nations outside 1..12");
        } else {
            // Reached only with both nations in range. The globals are overwritten for the
            // alliance lookup, and the SavedGameGlobals in CheckScenarioFile puts the old ones
            // back at the end.
            GPlayerNation = r_.PlayerNation;
            GEnemyNation = r_.EnemyNation;
            if (GetNationAlliance(r_.PlayerNation, 1) == GetNationAlliance(r_.EnemyNation, 2))
                Fail("both nations on one alliance side");
        }
        if (r_.MapNumber == 0)
            Fail("no map");
        else if (FindScenarioMapPlan(r_.MapNumber) == nullptr)
            Fail("a map without a plan");
        if (r_.Region < 1 || r_.Region > 17) Fail("region outside 1..17");
        if (r_.StartPP == 0) Fail("no production points");
        // The class matters only when there are guns: 0 guns with class 0 passes, 3 guns with
        // class 0 fails.
        if (r_.StationGuns > 0 && (r_.StationGunMaxClass < 1 || r_.StationGunMaxClass > 5))
            Fail("station artillery class outside 1..5");
        if (r_.Object59GunChance > 0 && (r_.Object59GunMaxClass < 1 || r_.Object59GunMaxClass > 5))
            Fail("gun-platform artillery class outside 1..5");
        // Null when the map has no plan, which was reported just above; the tests that need a plan
        // are then skipped, here and in the helpers.
        const ScenarioMapPlan* plan = FindScenarioMapPlan(r_.MapNumber);
        if (plan != nullptr && r_.Object59GunChance > 0 && plan->GunPlatforms == 0)
            Fail("gun-platform artillery on a map without gun platforms");
        if (r_.CampaignCodes != TScenarioRec{}.CampaignCodes) Fail("campaign codes set");
        Objective();
        Placements();
        Technologies();
        Scatter(r_.ScatterTypesA);
        Scatter(r_.ScatterTypesB);
    }

  private:
    void Objective() {
        const TObjectiveRec& o = r_.Objectives[1];
        bool deathMatch = r_.Kind == gmDeathMatch;
        if (deathMatch && o.Kind != otDestroyAll) Fail("a death match must destroy all");
        if (!deathMatch && (o.Kind < otConquerStations || o.Kind > otEscortUnits))
            Fail("a mission's objective kind outside 1..4");
        // There are two ways of grading. These three kinds are graded by turns, where fewer is
        // better, so 8, 10, 12 for major, victory and minor passes. Defending and escorting are
        // graded by a count, where more is better, so 4, 3, 1 passes, and they need a turn limit
        // of their own.
        bool byTurn =
            o.Kind == otConquerStations || o.Kind == otEliminateUnits || o.Kind == otDestroyAll;
        if (byTurn) {
            // ADMIRAL takes up to 2 turns off, which must leave a turn to play.
            if (o.MajorThreshold < 3 || o.VictoryThreshold < 3 || o.MinorThreshold < 3)
                Fail("a turn threshold below 3");
            if (!(o.MajorThreshold <= o.VictoryThreshold && o.VictoryThreshold <= o.MinorThreshold))
                Fail("turn thresholds not major <= victory <= minor");
            if (o.TurnLimit != 0) Fail("a turn limit on a turn-graded objective");
        } else {
            if (o.MinorThreshold < 1) Fail("a count threshold of 0");
            if (!(o.MajorThreshold >= o.VictoryThreshold && o.VictoryThreshold >= o.MinorThreshold))
                Fail("count thresholds not major >= victory >= minor");
            if (o.TurnLimit < 3) Fail("a turn limit below 3");
        }
        if (o.Kind == otEliminateUnits) {
            if (!IsDefinedType(o.TargetType) || IsImmobileType(o.TargetType))
                Fail("target type is no ship the computer can field");
            if (o.TargetCount < 1) Fail("no target count");
        } else if (o.TargetCount != 0) {
            Fail("a target count without an elimination objective");
        }
        if (o.Kind == otEscortUnits) {
            if (!IsDefinedType(o.TargetType) || GUnitTypes[o.TargetType].Speed == 0)
                Fail("escorted type cannot move");
            if (o.TargetStation < 1 || o.TargetStation > kMaxStations)
                Fail("target station outside 1..25");
            const ScenarioMapPlan* plan = FindScenarioMapPlan(r_.MapNumber);
            if (plan != nullptr && plan->TargetStation != o.TargetStation)
                Fail("the map's plan has another target station");
        } else if (o.TargetStation != 0) {
            Fail("a target station without an escort objective");
        }
        if (o.Kind != otEliminateUnits && o.Kind != otEscortUnits && o.TargetType != 0)
            Fail("a target type the objective does not use");
        // The map must make the goal reachable. Conquering needs at least one computer major; when
        // defending with a major threshold of 4, a plan with 3 player majors fails.
        if (o.Kind == otConquerStations || o.Kind == otDefendStations) {
            const ScenarioMapPlan* plan = FindScenarioMapPlan(r_.MapNumber);
            if (plan != nullptr && o.Kind == otConquerStations && plan->ComputerMajor < 1)
                Fail("nothing to conquer on the map");
            if (plan != nullptr && o.Kind == otDefendStations &&
                plan->PlayerMajor < o.MajorThreshold)
                Fail("the map holds fewer player majors than the major threshold");
        }
        // Searching backwards from position 0 makes this a prefix test. It works one way: a death
        // match may have some other name.
        if (r_.Name.rfind("Free Hunt", 0) == 0 && !deathMatch) Fail("a free hunt is a death match");
    }

    void Placements() {
        // Slots are filled from the front and X = 0 marks an empty one. Once an empty slot is
        // seen, each filled slot after it is reported, though its cells are still checked.
        bool empty = false;
        std::set<std::pair<int, int>> cells;
        for (const TPlacementRec& p : r_.Placements) {
            if (p.X == 0) {
                empty = true;
                if (p.UnitType != 0 || p.Y != 0) Fail("an empty placement slot with values");
                continue;
            }
            if (empty) Fail("a placement after an empty slot");
            if (!IsDefinedType(p.UnitType)) Fail("a placement of an undefined type");
            if (p.X > 100 || p.Y < 1 || p.Y > 100) Fail("a placement off the map");
            // A two-cell ship also takes the cell behind it, which depends on the record's facing.
            // All cells go into one set, and a failed insert means overlap: a ship at 10,10 and
            // another whose rear cell is 10,10 clash there.
            std::vector<std::pair<int, int>> mine = {{p.X, p.Y}};
            if (IsTwoCellType(p.UnitType))
                mine.push_back(SecondCellBehind(p.X, p.Y, r_.PlacementFacing));
            for (const auto& cell : mine) {
                if (cell.first < 1 || cell.first > 100 || cell.second < 1 || cell.second > 100)
                    Fail("a second cell off the map");
                if (!cells.insert(cell).second)
                    Fail("two placements share the cell " + std::to_string(cell.first) + "," +
                         std::to_string(cell.second));
            }
        }
        // The loop above allows up to 100 x 100, but a planned map may be smaller. On a map 60
        // wide, a cell at x 61 passes above and fails here.
        if (!cells.empty()) {
            const ScenarioMapPlan* plan = FindScenarioMapPlan(r_.MapNumber);
            if (plan != nullptr)
                for (const auto& cell : cells)
                    if (cell.first > plan->Width || cell.second > plan->Height)
                        Fail("a placement beyond the planned map size");
        }
    }

    void Technologies() {
        for (int side = 1; side <= 2; ++side)
            for (const TTechGrantRec& t : r_.StartTechs[side]) {
                // Class 0 marks an empty grant. Unlike with placements, an empty one may stand
                // between filled ones.
                if (t.Class == 0) {
                    if (t.Kind != 0 || t.Points != 0) Fail("an empty grant with values");
                    continue;
                }
                if (t.Class > kLastTechClass) Fail("a technology class outside 1..12");
                if (t.Kind < 1 || t.Kind > 5) Fail("a technology kind outside 1..5");
                if (t.Points < 1) Fail("a technology of 0 points");
                TTechRange range;
                // Kind 4 is tested against the radar of each defined type in the class's range,
                // and the sum may reach 5 at most: radar 3 with 2 points passes, with 3 it fails.
                if (t.Kind == 4 && GetTechClassOrTypeRange(t.Class, kClassToRange, range))
                    for (int type = range.First; type <= range.Second; ++type)
                        if (IsDefinedType(type) && GUnitTypes[type].Radar + t.Points > 5)
                            Fail("a radar technology beyond pattern 5 for type " +
                                 std::to_string(type));
            }
    }

    void Scatter(int selector) {
        if (selector == 0) return;
        const TTypeRange range = GetScatterTypeRange(static_cast<std::uint8_t>(selector));
        bool any = false;
        // One defined type that is not an air type is enough. The second bound stops the loop at
        // the table's last code when the range reaches further.
        for (int t = range.Low; t <= range.High && t <= kLastTypeCode; ++t)
            if (IsDefinedType(t) && !IsAirType(t)) any = true;
        if (!any) Fail("scatter selector " + std::to_string(selector) + " names no ship type");
    }

    const TScenarioRec& r_;
    CheckReport& report_;
};

void CheckScenarioFile(const fs::path& dir, CheckReport& report) {
    // Built before any global changes. The checks below set the base folder, nations, difficulty,
    // scenario and objectives, and these go back to their old values on each return.
    SavedGameGlobals saved;
    GBaseDir = dir.string();
    InitUnitTypeTable();

    std::vector<std::uint8_t> bytes;
    std::vector<TScenarioRec> records;
    try {
        // The file is read twice: raw here, for the size and the untouched values, and through the
        // game's reader below. If either read fails there is nothing to compare, so the check
        // stops.
        bytes = ReadFileBytes(ScenarioFilePath());
    } catch (const IoError& e) {
        report.Fail(std::string("SCENARIO.FLS cannot be read: ") + e.what());
        return;
    }
    try {
        // The game's reader: every whole record; a cut record at the end is reported below.
        records = ReadScenarioFile();
    } catch (const IoError& e) {
        report.Fail(std::string("SCENARIO.FLS cannot be read: ") + e.what());
        return;
    }
    // A wrong size is reported but does not stop the check; with 49 and a half records, the 49
    // whole ones are still tested.
    if (bytes.size() != kDeliveredRecords * kScenarioRecordSize)
        report.Fail("SCENARIO.FLS holds " + std::to_string(bytes.size()) +
                    " bytes, not 50 records");

    const std::vector<TScenarioRec>& authored = AuthoredScenarios();
    std::set<int> codes;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::uint16_t n = static_cast<std::uint16_t>(i + 1);
        // The raw record, to see values the game's reader would set aside.
        TScenarioRec raw = DecodeScenarioRecord(
            std::span(bytes).subspan(i * kScenarioRecordSize, kScenarioRecordSize));
        RecordCheck check(raw, report);
        // A difference means that the reader replaced a value it could not use. The tests from
        // here on look at raw, so they judge what the file really says.
        if (raw != records[i]) check.Fail("an index value out of range");
        if (raw.Number != n) check.Fail("Number is not the record's position");
        if (i < authored.size() && raw != authored[i])
            check.Fail("differs from the authored table");
        if (!codes.insert(raw.Code).second) check.Fail("a code used twice");
        bool campaign = raw.Kind == gmCampaign;
        if (raw.Kind < gmDeathMatch || raw.Kind > gmCampaign) check.Fail("Kind outside 1..3");
        // Campaigns use just 240, 242 and 244, the other kinds even codes from 10 to 200. A
        // mission with code 11 or 242 fails, and so does a campaign with code 60.
        if (campaign ? (raw.Code != 240 && raw.Code != 242 && raw.Code != 244)
                     : (raw.Code < 10 || raw.Code > 200 || raw.Code % 2 != 0))
            check.Fail("a code outside the codes of its kind");
        check.Shared();
        if (campaign)
            check.Campaign(records);
        else
            check.Battle();

        // The game's own load: the record as the briefing sees it at CAPTAIN, and the lowest
        // time limit that ADMIRAL leaves.
        try {
            // The difficulty must be set before the load, which adjusts the objectives by it.
            // CAPTAIN is expected to leave them as stored.
            GDifficulty = dfCaptain;
            LoadScenarioRecord(static_cast<std::uint8_t>(n));
            if (GObjectives[1] != raw.Objectives[1] || GObjectives[2] != raw.Objectives[2])
                check.Fail("objectives load changed at CAPTAIN");
            if (GScenario.Code != raw.Code || GScenario.MapNumber != raw.MapNumber)
                check.Fail("the loaded record differs from the file");
            // Loaded afresh, so ADMIRAL's cut applies to the stored limit. Only defending and
            // escorting carry a turn limit; for the other kinds the field must be 0, so they are
            // left out of the test.
            GDifficulty = dfAdmiral;
            LoadScenarioRecord(static_cast<std::uint8_t>(n));
            const TObjectiveRec& o = GObjectives[1];
            if ((o.Kind == otDefendStations || o.Kind == otEscortUnits) && o.TurnLimit < 1)
                check.Fail("no turn left at ADMIRAL");
            // The lookup by code must return this record's position; with a code used twice it can
            // match for only one of them.
            if (FindScenarioByCode(raw.Code) != n) check.Fail("FindScenarioByCode misses it");
        } catch (const IoError& e) {
            check.Fail(std::string("cannot be loaded: ") + e.what());
        }
    }
}

// Order 10 runs this ahead of the road producer at 45.
const bool kRegistered = RegisterProducer({"scenarios", 10, WriteScenarioFile, CheckScenarioFile});

}  // namespace
}  // namespace gamedata

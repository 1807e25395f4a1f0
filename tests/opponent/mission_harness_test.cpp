// Whole missions played headless: every delivered scenario, and every campaign mission in
// campaign mode, at every difficulty, by a simple scripted player against the computer, with
// the battle checked after every order. A run's fake clock starts at its seed, so a failing run
// repeats exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../battle/battle_fixture.h"
#include "battle/battle_faults.h"
#include "battle/contacts.h"
#include "battle/engine_signals.h"
#include "battle/orders.h"
#include "battle/radar.h"
#include "battle/turns.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/map_file.h"
#include "data/mission_setup.h"
#include "data/scenario.h"
#include "data/unit_types.h"
#include "platform/clock.h"

namespace {

constexpr int kTurnLimit = 100;  // every delivered mission ends before it
constexpr int kMaxOrdersPerTurn = 400;

struct HarnessRun {
    std::uint8_t mode = 0;  // TGameMode
    std::uint16_t number = 0;
    std::string name;
    std::uint16_t campaignNumber = 0;  // the campaign's record, in campaign mode
    std::uint16_t campaignCode = 0;
    std::uint8_t step = 0;
    std::uint8_t difficulty = 0;
    bool chained = false;  // every later mission of the campaign follows inside the mission end
};

void PrintTo(const HarnessRun& run, std::ostream* out) {
    *out << run.name << " (record " << run.number << ") at difficulty " << int{run.difficulty};
}

std::vector<TScenarioRec> ReadDeliveredScenarios() {
    GBaseDir = CALDERYN_GAME_DIR;
    return ReadScenarioFile();
}

const char* LevelName(int d) {
    static const char* const kLevels[] = {"", "Cadet", "Captain", "Admiral"};
    return kLevels[d];
}

// Read when the tests are listed, so each mission and difficulty is a test case of its own. A
// game folder that cannot be read fails the listing itself.
std::vector<HarnessRun> ListHarnessRuns() {
    std::vector<HarnessRun> runs;
    const std::vector<TScenarioRec> records = ReadDeliveredScenarios();
    for (std::uint8_t d = dfCadet; d <= dfAdmiral; ++d) {
        for (const TScenarioRec& r : records) {
            if (r.Kind != gmDeathMatch && r.Kind != gmMission) continue;
            runs.push_back({r.Kind, r.Number, "Scenario" + std::to_string(r.Number), 0, 0, 0, d});
        }
        for (const TScenarioRec& c : records) {
            if (c.Kind != gmCampaign) continue;
            for (int step = 1; step <= kCampaignCodeSlots && c.CampaignCodes[step] != 0; ++step) {
                const std::uint16_t number = FindScenarioByCode(c.CampaignCodes[step]);
                if (number == 0) break;
                runs.push_back(
                    {gmCampaign, number,
                     "Campaign" + std::to_string(c.Number) + "Mission" + std::to_string(step),
                     c.Number, c.Code, static_cast<std::uint8_t>(step), d});
            }
        }
    }
    // One campaign played on from mission to mission. It starts at the second mission: the
    // scripted player wins it, while the opening missions, played on their own above, are lost.
    for (const TScenarioRec& c : records) {
        if (c.Kind != gmCampaign || c.CampaignCodes[3] == 0) continue;
        const std::uint16_t number = FindScenarioByCode(c.CampaignCodes[2]);
        if (number == 0) continue;
        runs.push_back({gmCampaign, number, "Campaign" + std::to_string(c.Number) + "Chained",
                        c.Number, c.Code, 2, dfCadet, true});
        break;
    }
    return runs;
}

std::string RunName(const ::testing::TestParamInfo<HarnessRun>& info) {
    return info.param.name + "_" + LevelName(info.param.difficulty);
}

// The game's other screens as the mission needs them: the campaign's book and the mission
// end, which in a chained campaign sets up and starts the next mission inside, as the real
// screen does through its briefing.
class HarnessScreens : public GameScreens {
  public:
    std::function<void()> onMissionEnd;  // may start the next mission of a chained campaign
    int missionEnds = 0;
    int playerTook = 0;
    int computerTook = 0;
    std::vector<std::uint8_t> results;

    void ShowMessageWindow() override {
        if (GMessageKind >= 101 && GMessageKind <= 125) ++playerTook;
        if (GMessageKind >= 131 && GMessageKind <= 155) ++computerTook;
    }

    void ShowMissionEnd() override {
        ++missionEnds;
        results.push_back(GResult);
        if (onMissionEnd) onMissionEnd();
    }

    std::uint16_t GetNextCampaignMissionCode(std::uint16_t code, std::uint8_t step) override {
        std::uint16_t next = 0;
        if (step >= 1 && step <= kCampaignCodeSlots)
            for (const TScenarioRec& r : ReadDeliveredScenarios())
                if (r.Kind == gmCampaign && r.Code == (code & 0xFF)) next = r.CampaignCodes[step];
        if (next == 0) GCampaign.Finished = 1;
        return next;
    }

    void RecordCampaignMissionResult() override {
        GCampaign.CarriedPP = GPlayerPP >= 0 ? static_cast<std::uint16_t>(GPlayerPP) : 0;
        GCampaign.Score = static_cast<std::uint16_t>(GCampaign.Score + GBOD);
        GCampaign.Missions[GCampaign.Step].Result = GResult;
        GCampaign.Missions[GCampaign.Step].Score = GBOD;
    }
};

class WholeMission : public BattleFixture, public ::testing::WithParamInterface<HarnessRun> {
  protected:
    void TearDown() override {
        GGameMode = gmMission;
        ResetCampaignState();
        BattleFixture::TearDown();
    }

    // Sets the mission up as the briefing does and opens the battle.
    void StartMission(std::uint16_t number) {
        SetUpScenarioMission(static_cast<std::uint8_t>(number));
        LoadTerrainTiles(GTerrainSet);
        // The units whose loss is booked: artillery and radars are not.
        for (int id = kFirstUnitId; id <= kLastUnitId; ++id)
            if (OBJ[id].Alive == 1 && OBJ[id].X != 0 && !IsImmobileType(OBJ[id].TIP))
                ++startUnits_[id > ComputerIdBase ? 1 : 0];
        running_ = true;
        StartBattle();
    }

    // The cell the unit heads for: a computer major station in a conquest, the target station
    // for the units to escort, else the nearest computer unit. False when there is none.
    static bool PolicyTarget(const TUnitRec& u, int& tx, int& ty) {
        const TObjectiveRec& o = GObjectives[1];
        long best = -1;
        auto consider = [&](int x, int y) {
            const long d =
                static_cast<long>(x - u.X) * (x - u.X) + static_cast<long>(y - u.Y) * (y - u.Y);
            if (best < 0 || d < best) {
                best = d;
                tx = x;
                ty = y;
            }
        };
        if (o.Kind == otConquerStations)
            for (int k = 1; k <= GStations.Count; ++k)
                if (GStations.Station[k].Owner == 2 && GStations.Station[k].Class == scMajor)
                    consider(GStations.Station[k].X, GStations.Station[k].Y);
        if (best < 0 && o.Kind == otEscortUnits && u.TIP == o.TargetType && o.TargetStation >= 1 &&
            o.TargetStation <= GStations.Count)
            consider(GStations.Station[o.TargetStation].X, GStations.Station[o.TargetStation].Y);
        if (best < 0)
            for (int slot = 1; slot <= GComputerUnitCount; ++slot) {
                const TUnitRec& c = OBJ[ComputerIdBase + slot];
                if (c.Alive == 1 && c.X != 0) consider(c.X, c.Y);
            }
        return best >= 0;
    }

    static bool SelectedCanAct() {
        const std::uint16_t id = GMARKobj;
        if (id <= PlayerIdBase || id > PlayerIdBase + kMaxPlayerSlot) return false;
        const TUnitRec& u = OBJ[id];
        return u.Alive == 1 && u.X != 0 && u.Moved == 0 && !IsImmobileType(u.TIP);
    }

    // The selected unit moves to the reachable free cell nearest its target, or stands.
    static void GiveOrder() {
        const TUnitRec& u = OBJ[GMARKobj];
        int tx = 0;
        int ty = 0;
        if (PolicyTarget(u, tx, ty)) {
            auto dist = [&](int x, int y) { return (x - tx) * (x - tx) + (y - ty) * (y - ty); };
            int bestX = 0;
            int bestY = 0;
            int best = dist(u.X, u.Y);
            const int s = u.SPEED;
            for (int x = std::max(1, u.X - s); x <= std::min(GMapWidth, u.X + s); ++x)
                for (int y = std::max(1, u.Y - s); y <= std::min(GMapHeight, u.Y + s); ++y) {
                    if (GM(x, y) >= kFirstUnitWord) continue;
                    DecodeMapCell(x, y);
                    if (GCellInfo.Reach == 1 && dist(x, y) < best) {
                        best = dist(x, y);
                        bestX = x;
                        bestY = y;
                    }
                }
            if (bestX != 0) {
                OrderMoveToCell(static_cast<std::uint8_t>(bestX), static_cast<std::uint8_t>(bestY));
                return;
            }
        }
        OrderStand();
    }

    // Asked in the fire-mode wait: a click on each cell of the contacts in turn (a two-cell
    // unit may be seen by one cell only), until one fires.
    static ShotWaitResult FireAtFirstContact() {
        for (int k = 1; k <= AODSTREL[0] && k <= 20 && GInputMode == imFire; ++k) {
            const std::uint16_t c = AODSTREL[k];
            if (c == 0 || OBJ[c].Alive != 1) continue;
            for (int cell : {0, 1}) {
                if (cell == 1 && !IsTwoCellType(OBJ[c].TIP)) break;
                const TUnitRec& t = OBJ[c + cell * kSecondCellOffset];
                if (t.X != 0 && GInputMode == imFire) OrderShotAtCell(t.X, t.Y);
            }
        }
        return ShotWaitResult::Fired;
    }

    // True while the battle is sound; reports the faults otherwise.
    bool Sound(const std::string& after) {
        if (!running_) return true;
        const std::vector<std::string> faults = FindBattleFaults();
        if (faults.empty()) return true;
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        ADD_FAILURE() << "turn " << GVREME << ", after " << after << ":" << all;
        return false;
    }

    int Losses(int side) const {
        int n = 0;
        for (int k = 1; k <= GLossList.Count && k <= kMaxLosses; ++k)
            if (GLossList.Entries[k].Side == side) ++n;
        return n;
    }

    HarnessScreens screens_;
    bool running_ = false;
    int startUnits_[2] = {0, 0};
};

}  // namespace

TEST_P(WholeMission, PlaysToAResult) {
    const HarnessRun& run = GetParam();
    const std::uint32_t seed = 1'000'003u * run.number + 7919u * run.difficulty + run.step;
    clock.SetTimeOfDay(seed);
    clock.SetTickCount(seed);
    std::ostringstream what;
    what << run.name << " (record " << run.number << ") at " << LevelName(run.difficulty)
         << ", seed " << seed;
    SCOPED_TRACE(what.str());

    GGameMode = run.mode;
    GDifficulty = run.difficulty;
    if (run.mode == gmCampaign) {
        ResetCampaignState();
        GGameMode = gmCampaign;
        GDifficulty = run.difficulty;
        GCampaign.Number = static_cast<std::uint8_t>(run.campaignNumber);
        GCampaign.Code = run.campaignCode;
        GCampaign.Step = run.step;
    }
    SetGameScreens(&screens_);
    screen.shotPolicy = [this] {
        const ShotWaitResult r = FireAtFirstContact();
        Sound("a shot");
        return r;
    };
    int played = 0;
    auto endOfMission = [&] {
        running_ = false;
        std::cout << "[ harness  ] " << run.name << " at " << LevelName(run.difficulty)
                  << ", record " << int{GScenarioNo} << ": result " << int{GResult} << " in turn "
                  << GVREME << ", losses player " << Losses(1) << "/" << startUnits_[0]
                  << " computer " << Losses(2) << "/" << startUnits_[1]
                  << ", stations taken player " << screens_.playerTook << " computer "
                  << screens_.computerTook << std::endl;
        ++played;
        startUnits_[0] = startUnits_[1] = 0;
        screens_.playerTook = screens_.computerTook = 0;
    };
    screens_.onMissionEnd = [&] {
        endOfMission();
        if (!run.chained || GGameMode != gmCampaign || GCampaign.Finished != 0 || GResult == 0 ||
            GResult > rsMajorVictory)
            return;
        GCampaign.Step = static_cast<std::uint8_t>(GCampaign.Step + 1);
        const std::uint16_t code = screens_.GetNextCampaignMissionCode(
            static_cast<std::uint16_t>(GCampaign.Code & 0xFF), GCampaign.Step);
        const std::uint16_t next = FindScenarioByCode(static_cast<std::uint8_t>(code));
        if (next == 0) return;
        StartMission(next);
    };

    StartMission(run.number);
    ASSERT_TRUE(Sound("the battle's start"));
    int orders = 0;
    std::uint16_t turn = GVREME;
    while (running_) {
        ASSERT_LE(GVREME, kTurnLimit) << "the mission runs past its last turn";
        if (GVREME != turn) {
            turn = GVREME;
            orders = 0;
        }
        ASSERT_LT(++orders, kMaxOrdersPerTurn) << "the player's turn does not end";
        if (SelectedCanAct()) {
            const std::uint16_t id = GMARKobj;
            const MissionEndWatch watch;
            // Acted, or the order ran on into the next turn (which clears Moved again).
            auto acted = [&, before = GVREME] {
                return watch.Fired() || GVREME != before || OBJ[id].Moved != 0 ||
                       OBJ[id].Alive != 1;
            };
            GiveOrder();
            if (!acted()) {
                // A refused move: stand instead, which every unit may.
                OrderStand();
                ASSERT_TRUE(acted()) << "unit " << id << " can neither move nor stand";
            }
        } else {
            // Nothing selectable: the empty click takes the next unit or ends the phase.
            SelectNextUnmovedUnit();
        }
        ASSERT_TRUE(Sound("an order"));
    }
    ASSERT_GE(played, 1);
    for (std::uint8_t r : screens_.results) EXPECT_LE(r, rsMajorVictory);
    EXPECT_EQ(screens_.missionEnds, played) << "each mission end is shown once";
    if (run.chained) {
        EXPECT_GE(played, 2) << "the campaign was not played on";
    }
}

INSTANTIATE_TEST_SUITE_P(Delivered, WholeMission, ::testing::ValuesIn(ListHarnessRuns()), RunName);

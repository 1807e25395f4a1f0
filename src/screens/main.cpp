// Program start-up: the game folder is the current directory, and the game runs on one
// 800 x 600 game screen, shown full-screen at the largest whole-number scale that fits.
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/window/battle_window.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map_file.h"
#include "data/mission_setup.h"
#include "data/scenario.h"
#include "data/unit_creation.h"
#include "data/unit_types.h"
#include "platform/application.h"
#include "platform/dispatch.h"
#include "platform/display_probe.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "screens/stand_ins.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void OnTerminate(int) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}

// A terminate or interrupt signal closes the game like its own exit command would.
void QuitOnSignals(QApplication& app, GameScreen& screen) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&screen] {
        char byte;
        [[maybe_unused]] ssize_t n = ::read(gSignalPipe[0], &byte, 1);
        screen.Terminate();
    });
    std::signal(SIGTERM, OnTerminate);
    std::signal(SIGINT, OnTerminate);
}

// The start for now: `--battle <record> [--difficulty 1..3] [--deploy <type>,...]` sets up a
// record as the scenario choice and briefing would and opens its battle.
struct BattleStart {
    int record = 0;
    int difficulty = dfCaptain;
    std::vector<int> deploy;
};

bool ParseBattleStart(int argc, char** argv, BattleStart& start, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--battle" && hasValue) {
            start.record = std::atoi(argv[++i]);
        } else if (a == "--difficulty" && hasValue) {
            start.difficulty = std::atoi(argv[++i]);
        } else if (a == "--deploy" && hasValue) {
            std::string list = argv[++i];
            std::size_t at = 0;
            while (at <= list.size()) {
                const std::size_t comma = list.find(',', at);
                const std::string item =
                    list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                if (!item.empty()) start.deploy.push_back(std::atoi(item.c_str()));
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
        } else {
            error = "unknown or incomplete option: " + a;
            return false;
        }
    }
    if (start.record != 0 && (start.record < 1 || start.record > 255)) {
        error = "--battle takes a scenario record number";
        return false;
    }
    if (start.difficulty < 1 || start.difficulty > 3) {
        error = "--difficulty takes 1, 2 or 3";
        return false;
    }
    for (int t : start.deploy) {
        if (!((t >= 80 && t <= 89) || (t >= 100 && t <= 109))) {
            error = "--deploy takes air types 80..89 and land types 100..109";
            return false;
        }
    }
    return true;
}

// What the scenario choice, the briefing and a purchase do before the battle map opens.
void SetUpBattle(const BattleStart& start) {
    InitUnitTypeTable();
    LoadGameBitmaps();
    ResetGameState();
    ResetCampaignState();
    GDifficulty = static_cast<std::uint8_t>(start.difficulty);
    TScenarioRec record = ReadScenarioFileRecord(static_cast<std::uint16_t>(start.record));
    int number = start.record;
    GGameMode = record.Kind;
    if (record.Kind == gmCampaign) {
        // A campaign opens with its first mission.
        GCampaign.Number = static_cast<std::uint8_t>(start.record);
        GCampaign.Code = record.Code;
        GCampaign.Name = record.Name;
        GCampaign.Step = 1;
        number = FindScenarioByCode(record.CampaignCodes[1]);
    }
    SetUpScenarioMission(static_cast<std::uint8_t>(number));
    GGameMode = record.Kind;
    GDifficulty = static_cast<std::uint8_t>(start.difficulty);
    LoadTerrainTiles(GTerrainSet);
    bool deploying = false;
    for (int type : start.deploy) {
        int slot = 1;
        while (slot <= kMaxPlayerSlot && OBJ[PlayerIdBase + slot].Alive != 0) ++slot;
        if (slot > kMaxPlayerSlot) break;
        if (CreateUnit(static_cast<std::uint16_t>(PlayerIdBase + slot),
                       static_cast<std::uint8_t>(type), 0))
            deploying = true;
    }
    if (deploying) {
        int highest = 0;
        int air = 0;
        for (int slot = 1; slot <= 100; ++slot) {
            const TUnitRec& u = OBJ[PlayerIdBase + slot];
            if (u.Alive == 0) continue;
            highest = slot;
            if (u.TIP >= 80 && u.TIP <= 89) ++air;
        }
        GNOBROD = static_cast<std::uint8_t>(highest);
        GNOAVION = static_cast<std::uint8_t>(air);
        GDeployMode = 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Without a display the window library would abort with a message of its own.
    const std::string missing = MissingDisplayMessage();
    if (!missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    PrepareGameScreenApplication();
    // The game's application object: an error a handler lets through is shown, never
    // unwound through Qt's event loop.
    GameApplication app(argc, argv);
    GBaseDir = CurrentDirectory();
    QApplication::setApplicationName("Calderyn");

    BattleStart start;
    std::string error;
    if (!ParseBattleStart(argc, argv, start, error)) {
        std::fprintf(stderr, "calderyn: %s\n", error.c_str());
        return 2;
    }

    GameScreen screen;
    QuitOnSignals(app, screen);
    screen.Open();
    StandInScreens standIns;
    AttachStandInScreens(standIns);
    auto battle = std::make_unique<TForm1>();
    if (start.record != 0) {
        QTimer::singleShot(0, [&] {
            Dispatch([&] {
                SetUpBattle(start);
                if (GDeployMode != 0) battle->TMavion.SetEnabled(true);
                battle->ShowForBattle();
            });
        });
    }
    const int code = screen.Run();
    SetGameScreens(nullptr);
    return code;
}

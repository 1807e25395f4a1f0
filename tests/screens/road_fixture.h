// The road's windows on the offscreen platform, from start-up: the delivered game folder (or a
// scratch game folder with files left out), a fake clock, a sound recorder, a message recorder in
// place of the boxes, a fake desktop and a fake battle window.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/game_screens.h"
#include "battle/view_state.h"
#include "battle/window/battle_window_access.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/saved_game.h"
#include "data/unit_types.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "screens/road.h"
#include "screens/save_dialogs.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

class Road : public ::testing::Test {
  public:
    void SetUp() override {
        screen = std::make_unique<GameScreen>();
        screen->SetScale(1);
        SetClock(&clock);
        GBaseDir = CALDERYN_GAME_DIR;
        SetGameScreens(nullptr);
        desktop = {1280, 1024, 24, 96};
        SetDesktopQueryHook([this] { return desktop; });
        SetShellOpenHook([this](const std::vector<std::string>& argv) {
            shell.push_back(argv);
            return true;
        });
        SetBattleWindow(&battleWindow);
        screen->ModalResponder = [this](Form& form) { Respond(form); };
        GExitStatus = 0;
        InstallSaveDialogs();
    }
    void TearDown() override {
        DestroyRoadWindows();
        screen.reset();
        SetClock(nullptr);
        SetDesktopQueryHook(nullptr);
        SetShellOpenHook(nullptr);
        SetBattleWindow(nullptr);
        GSaveDialogHook = nullptr;
        GLoadDialogHook = nullptr;
        GBaseDir = CALDERYN_GAME_DIR;
        ResetGameState();
        ResetCampaignState();
    }

    // The program's start: defaults, windows, the menu shown; the loading screen's timer ticks.
    bool Start() {
        InitGameDefaults();
        if (!CreateRoadWindows()) return false;
        F2_MENI->Show();
        return !screen->Terminated();
    }

    // What each modal form does when it shows; the default answers the road's screens.
    std::map<std::string, std::function<void(Form&)>> answers;
    void Respond(Form& form) {
        shown.push_back(form.Name());
        const auto at = answers.find(form.Name());
        if (at != answers.end()) {
            at->second(form);
            return;
        }
        if (&form == F0_KARA) F0_KARA->Timer1.Trigger();
    }

    // Plays the road with a level and a row of the grid (1..).
    void Road_(SpeedButton& mode, SpeedButton* level, int row) {
        answers["F130_TEKST"] = [level](Form&) {
            F130_TEKST->Repaint();
            if (level != nullptr) level->Click();
            F130_TEKST->Button1->Click();
        };
        answers["F04_SIDE"] = [row](Form&) {
            F04_SIDE->Repaint();
            F04_SIDE->dg1->SetRow(row);
            F04_SIDE->SBtNEXT->Click();
        };
        answers["F08_UVOD"] = [](Form&) {
            F08_UVOD->Repaint();
            F08_UVOD->SBTok->Click();
        };
        PressMode(mode);
    }

    // A mode button pressed; the difficulty screen that a campaign shows without modality is
    // answered once the button's handler has returned.
    void PressMode(SpeedButton& mode) {
        mode.Click();
        if (F130_TEKST->Visible() && !F130_TEKST->IsModal()) Respond(*F130_TEKST);
    }

    // The battle ends and the game goes back to the menu, as the mission end does.
    void EndBattle() {
        battleShown = false;
        ResetToMenu();
    }

    struct Battle {
        std::uint8_t mode, difficulty;
        std::uint16_t turn;
        std::uint8_t scenario;
        std::int32_t pp;
        bool unitsPlaced;
        std::uint8_t loaded, prepared;
    };

    std::unique_ptr<GameScreen> screen;
    FakeClock clock;
    SoundRecorder sounds;
    MessageRecorder messages;
    DesktopInfo desktop;
    std::vector<std::vector<std::string>> shell;
    std::vector<Battle> battles;
    std::vector<std::string> shown;
    bool battleShown = false;
    std::function<void()> onBattle;

    // The battle window as the road reaches it: each battle start is noted with what the game
    // state said then.
    class RoadBattleWindow : public BattleWindowAccess {
      public:
        explicit RoadBattleWindow(Road& road) : road_(road) {}
        void ShowForBattle() override {
            road_.battles.push_back({GGameMode, GDifficulty, GVREME, GScenarioNo, GPlayerPP,
                                     OBJ[kFirstUnitId].X != 0, GGameLoaded, GMissionPrepared});
            road_.battleShown = true;
            if (road_.onBattle) road_.onBattle();
        }
        bool Shown() override { return road_.battleShown; }

      private:
        Road& road_;
    };
    RoadBattleWindow battleWindow{*this};
};

// The in-mission screens on the offscreen game screen, over the small battle of the engine
// tests: the delivered pictures, the fake battle screen, a fake clock and the message boxes
// recorded. The battle window is a plain form standing in for the real one.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../battle/battle_fixture.h"
#include "battle/window/battle_window_access.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "screens/in_mission_screens.h"

// The plain form in the battle window's place, as the screens reach it; what they ask is logged.
class FormBattleWindow : public BattleWindowAccess {
  public:
    FormBattleWindow(std::unique_ptr<Form>& form, std::vector<std::string>& log)
        : form_(form), log_(log) {}
    void Show() override {
        log_.push_back("battle shown");
        form_->Show();
    }
    void Hide() override {
        log_.push_back("battle hidden");
        form_->Hide();
    }
    bool Shown() override { return form_->Visible(); }
    void Repaint() override { log_.push_back("battle repainted"); }
    void RepaintMapView() override { log_.push_back("map view repainted"); }
    void StartDeploymentPrompt() override { log_.push_back("deployment prompt"); }
    // Tests that look at the battle start or the desktop's close request set these.
    void ShowForBattle() override {
        if (onShowForBattle) onShowForBattle();
    }
    void DesktopClose() override {
        if (onDesktopClose) onDesktopClose();
    }
    std::function<void()> onShowForBattle;
    std::function<void()> onDesktopClose;

  private:
    std::unique_ptr<Form>& form_;
    std::vector<std::string>& log_;
};

class ScreensFixture : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        GGameOver = 0;  // the new-game reset leaves it to the battle start
        GResult = 0;
        GScenario.Restriction = rcNone;  // the new-game reset keeps the scenario record
        GScenario.Name = "Test mission";
        gameScreen = std::make_unique<GameScreen>();
        battleWindow = std::make_unique<Form>("Form1");
        battleWindow->SetColor(colors::kBlack);
        CreateInMissionScreens();
        SetBattleWindow(&battleAccess);
        SetShellOpenHook([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.empty() ? std::string() : argv.back());
            return true;
        });
        // A message window no step waits for is answered at once, as a player would click it
        // away; its kind is logged.
        gameScreen->ModalResponder = [this](Form& modal) {
            if (modal.Name() != "F70_PORUKA") return;
            for (const auto& step : loopSteps)
                if (step.first == modal.Name()) return;
            log.push_back("message " + std::to_string(GMessageKind));
            modal.Close();
        };
        battleWindow->Show();
    }

    void TearDown() override {
        SetShellOpenHook(nullptr);
        SetBattleWindow(nullptr);
        gameScreen->ModalResponder = nullptr;
        gameScreen->NestedLoopHook = nullptr;
        DestroyInMissionScreens();
        battleWindow.reset();
        gameScreen.reset();
        BattleFixture::TearDown();
    }

    // Runs `step` once inside the modal loop of the form named, each time it is shown.
    void InLoopOf(const std::string& name, std::function<void(Form&)> step) {
        loopSteps.emplace_back(name, std::move(step));
        gameScreen->NestedLoopHook = [this](Form& modal) {
            for (std::size_t i = 0; i < loopSteps.size(); ++i)
                if (loopSteps[i].first == modal.Name()) {
                    auto step = std::move(loopSteps[i].second);
                    loopSteps.erase(loopSteps.begin() + static_cast<long>(i));
                    step(modal);
                    return;
                }
        };
    }

    static void Process() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    // A left click on a control's widget at its game pixel (x, y), as the mouse gives it.
    static void ClickWidget(QWidget* widget, int x = -1, int y = -1) {
        const int k = ScreenScale();
        const QPointF at = x < 0 ? QPointF(widget->width() / 2.0, widget->height() / 2.0)
                                 : QPointF(x * k + k / 2.0, y * k + k / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
    static void Click(Control& control, int x = -1, int y = -1) {
        ClickWidget(control.Widget(), x, y);
    }

    // The form's part of the screen, in game pixels (scale 1).
    QImage GrabForm(const Form& form) {
        gameScreen->PresentPending();
        const QImage all = gameScreen->Grab();
        return all.copy(form.Left(), form.Top(), form.Width(), form.Height());
    }

    static bool Near(const QColor& a, const QColor& b, int tolerance = 0) {
        return std::abs(a.red() - b.red()) <= tolerance &&
               std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }

    std::unique_ptr<GameScreen> gameScreen;
    std::unique_ptr<Form> battleWindow;
    std::vector<std::string> log;
    FormBattleWindow battleAccess{battleWindow, log};
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, std::function<void(Form&)>>> loopSteps;
    MessageRecorder messages;
};

/*
 * Keeps the windows shown around a mission in one object and attaches an AfterMissionScreens to
 * the battle engine as its screens. The engine's calls are passed on to the in-mission screens or
 * to one of the windows, which are reached through their global pointers. Each call tests its
 * pointer first, so it opens nothing while that pointer is null.
 */
#include "screens/after_mission_screens.h"

#include <memory>

#include "data/score_rules.h"
#include "data/score_table.h"
#include "screens/fleet_report.h"
#include "screens/hall_of_fame.h"
#include "screens/mission_end.h"
#include "screens/road.h"
#include "screens/score_submission.h"
#include "screens/tutorial.h"

namespace {

// Members are destroyed in reverse order, so the windows go before the screens object that serves
// the engine.
struct TAfterWindows {
    std::unique_ptr<AfterMissionScreens> screens;
    std::unique_ptr<TF85_KRAJ> missionEnd;
    std::unique_ptr<TF88_SKOR> hallOfFame;
    std::unique_ptr<TFSUBMIT> submission;
    std::unique_ptr<TF90_FLOTA> fleet;
    std::unique_ptr<TFTUTOR> tutorial;
    std::unique_ptr<TFhelp> help;
};
std::unique_ptr<TAfterWindows> gWindows;

}  // namespace

void AfterMissionScreens::ShowMessageWindow() {
    if (messages_ != nullptr) messages_->ShowMessageWindow();
}

void AfterMissionScreens::CloseMessageWindow() {
    if (messages_ != nullptr) messages_->CloseMessageWindow();
}

void AfterMissionScreens::ShowMissionEnd() {
    if (F85_KRAJ != nullptr) F85_KRAJ->Run();
}

void AfterMissionScreens::ShowHeadquarters() {
    if (messages_ != nullptr) messages_->ShowHeadquarters();
}

void AfterMissionScreens::ShowMapHelp() {
    ShowPictureHelp(1);
}

void AfterMissionScreens::ShowBriefing() {
    if (F08_UVOD != nullptr) F08_UVOD->ShowModal();
}

void CreateAfterMissionScreens(GameScreens* messages) {
    // A second call keeps the existing set, and its messages argument is then ignored.
    if (gWindows) return;
    gWindows = std::make_unique<TAfterWindows>();
    gWindows->screens = std::make_unique<AfterMissionScreens>(messages);
    gWindows->missionEnd = std::make_unique<TF85_KRAJ>();
    gWindows->hallOfFame = std::make_unique<TF88_SKOR>();
    gWindows->submission = std::make_unique<TFSUBMIT>();
    gWindows->fleet = std::make_unique<TF90_FLOTA>();
    gWindows->tutorial = std::make_unique<TFTUTOR>();
    gWindows->help = std::make_unique<TFhelp>();
    // Attached last, so the engine cannot call in while windows are still being made.
    SetGameScreens(gWindows->screens.get());
}

void DestroyAfterMissionScreens() {
    if (!gWindows) return;
    // Detached before the reset, or the engine would keep a pointer to a destroyed object.
    SetGameScreens(nullptr);
    gWindows.reset();
}

AfterMissionScreens* GetAfterMissionScreens() {
    return gWindows ? gWindows->screens.get() : nullptr;
}

void ShowHallOfFameFromMenu() {
    GScoreTable = 1;
    if (F88_SKOR != nullptr) F88_SKOR->ShowModal();
}

void ShowTutorial() {
    if (FTUTOR != nullptr) FTUTOR->Open();
}

void ShowPictureHelp(int tag) {
    if (Fhelp == nullptr) return;
    // Set before ShowModal, which returns after the window has closed.
    Fhelp->Tag = tag;
    Fhelp->ShowModal();
}

void ShowFleetReport(std::uint8_t mode) {
    if (F90_FLOTA == nullptr) return;
    F90_FLOTA->Mode = mode;
    F90_FLOTA->ShowModal();
}

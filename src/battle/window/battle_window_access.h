// What the other screens ask of the battle map window. The window attaches itself for its whole
// life; while none is attached (tests of other screens, headless runs) the quiet defaults stand
// in: nothing is shown and the window is never on screen. Closing the window, as at a mission
// end, goes through the engine's screen port.
#pragma once

struct BattleWindowAccess {
    virtual ~BattleWindowAccess() = default;

    // The one entry into a battle: a new mission or a loaded game.
    virtual void ShowForBattle() {}
    // Shown again as it was, or hidden: no battle start, no turn start.
    virtual void Show() {}
    virtual void Hide() {}
    // The battle map is on screen.
    virtual bool Shown() { return false; }
    // The whole window, or the map view EKR, repainted at once.
    virtual void Repaint() {}
    virtual void RepaintMapView() {}
    // The view button back to "STR", the tactical view.
    virtual void ResetViewMode() {}
    virtual void EnableHQ() {}
    // Enables TMavion, the prompt for placing bought air and land units.
    virtual void StartDeploymentPrompt() {}
    // What the desktop's close request does on the battle window; the headquarters and the
    // purchase do the same on theirs.
    virtual void DesktopClose() {}
};

// Never null: the quiet defaults while no battle window is attached.
BattleWindowAccess& BattleWindow();
void SetBattleWindow(BattleWindowAccess* window);  // null restores the defaults

/*
 * Puts the platform's file dialogs behind the save and load hooks, both for .sav files; a typed
 * name counts only if SaveFileNameFor makes something of it.
 */
#include "screens/save_dialogs.h"

#include "data/saved_game.h"
#include "platform/file_dialogs.h"

void InstallSaveDialogs() {
    GSaveDialogHook = [](const std::string& folder, const std::string& name) {
        return RunSaveFileDialog(
            kSaveDialogTitle, folder, ".sav", name,
            [](const std::string& typed) { return !SaveFileNameFor(typed).empty(); },
            "Please type a name for the saved game.");
    };
    GLoadDialogHook = [](const std::string& folder) {
        return RunOpenFileDialog(kLoadDialogTitle, folder, ".sav");
    };
}

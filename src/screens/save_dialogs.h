// The save and load dialogs of the game: the layer's own file dialogs over the save folder,
// put behind SaveGame and LoadGame.
#pragma once

inline constexpr const char* kSaveDialogTitle = "1939  Save game";
inline constexpr const char* kLoadDialogTitle = "1939  load game";

void InstallSaveDialogs();

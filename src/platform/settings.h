// The settings of the game folder's calderyn.ini: lines of Key=Value (a line starting with ";"
// or "[" is ignored, keys match without regard to case). A missing file or key keeps the
// default; a file that cannot be read raises the input/output error.
#pragma once

#include <string>

struct TGameSettings {
    std::string WebAddress;   // the maker's web page, the about message's link
    std::string NoticeLine1;  // the maker's notice, two lines of the about message
    std::string NoticeLine2;
    std::string ScoreAddress;  // where score tables are mailed
};

TGameSettings DefaultGameSettings();
// Reads `folder`/calderyn.ini over the defaults.
TGameSettings ReadGameSettings(const std::string& folder);
// The file text that holds these settings.
std::string GameSettingsText(const TGameSettings& settings);

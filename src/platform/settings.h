// The settings of the game folder's calderyn.ini: lines of Key=Value (a line starting with ";"
// or "[" is ignored, keys match without regard to case, blanks around keys and values go). A
// missing file or key keeps the default; a file that cannot be read raises the input/output
// error. The two addresses are handed to other programs, so a value that is not what its key
// needs counts as none (no link, no recipient), with one line on the error output naming the key.
#pragma once

#include <string>

struct TGameSettings {
    std::string WebAddress;   // the maker's web page, the about message's link
    std::string NoticeLine1;  // the maker's notice, two lines of the about message
    std::string NoticeLine2;
    std::string ScoreAddress;  // where score tables are mailed
};

// One e-mail address and nothing more: local part "@" domain, no blank or control character,
// none of ?&,;<> and no leading "-", so the mail program reads it as its recipient only.
bool IsPlainMailAddress(const std::string& text);
// An http:// or https:// address with a host, without blanks or control characters.
bool IsWebAddress(const std::string& text);

TGameSettings DefaultGameSettings();
// Reads `folder`/calderyn.ini over the defaults.
TGameSettings ReadGameSettings(const std::string& folder);
// The same reading over other values: what the file does not give stays as `over` has it.
TGameSettings ReadGameSettings(const std::string& folder, TGameSettings over);
// The file text that holds these settings.
std::string GameSettingsText(const TGameSettings& settings);

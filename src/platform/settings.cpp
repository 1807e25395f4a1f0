/*
 * Reads the settings file by starting from the defaults and overwriting a field when a line names
 * its key. The whole file is loaded as bytes and cut at line feeds, and keys and values are
 * trimmed before use. The writer produces the same Key=Value form that the reader accepts.
 */
#include "platform/settings.h"

#include <algorithm>
#include <cctype>

#include "platform/paths.h"

namespace {

// Also drops the '\r' that CRLF files leave at the end of a line cut at '\n'.
std::string Trim(const std::string& s) {
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

TGameSettings DefaultGameSettings() {
    TGameSettings s;
    s.WebAddress = "https://calderyn.example.org";
    s.NoticeLine1 = "Calderyn, a tactical space war.";
    s.NoticeLine2 = "Made by the Calderyn team.";
    s.ScoreAddress = "scores@calderyn.example.org";
    return s;
}

TGameSettings ReadGameSettings(const std::string& folder) {
    TGameSettings s = DefaultGameSettings();
    const std::string path = folder + "/calderyn.ini";
    if (!GameFileExists(path)) return s;
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    std::string text(bytes.begin(), bytes.end());
    std::size_t at = 0;
    // With at equal to the size, substr gives an empty line, which is skipped; the next step moves
    // past the end and stops the loop.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '[') continue;
        // Only the first '=' splits, so "WebAddress=a?b=c" keeps the value "a?b=c".
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Lower(Trim(line.substr(0, eq)));
        const std::string value = Trim(line.substr(eq + 1));
        // An empty value replaces the default too, and a repeated key keeps its last value.
        if (key == "webaddress") s.WebAddress = value;
        if (key == "noticeline1") s.NoticeLine1 = value;
        if (key == "noticeline2") s.NoticeLine2 = value;
        if (key == "scoreaddress") s.ScoreAddress = value;
    }
    return s;
}

std::string GameSettingsText(const TGameSettings& s) {
    return "[Calderyn]\n"
           "WebAddress=" +
           s.WebAddress + "\nNoticeLine1=" + s.NoticeLine1 + "\nNoticeLine2=" + s.NoticeLine2 +
           "\nScoreAddress=" + s.ScoreAddress + "\n";
}

/*
 * Turns the text of calderyn.ini into a settings struct and back. Reading starts from a struct
 * that is already filled, goes through the file line by line and overwrites just the fields whose
 * keys it meets. The two addresses pass a check on the way in, and a refused one becomes empty
 * instead of falling back to the earlier value.
 */
#include "platform/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/paths.h"

namespace {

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

// Bytes from 0x80 up are not counted, so UTF-8 letters pass both address checks.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Takes an address the check refuses as no address, and says so on the error output without
// echoing it: the value may hold anything.
std::string Checked(const std::string& key, const std::string& value,
                    bool (*sound)(const std::string&), const char* wanted) {
    // An empty value is accepted without a message, which lets the file clear an address.
    if (value.empty() || sound(value)) return value;
    std::fprintf(stderr, "calderyn.ini: %s ignored, it is not %s\n", key.c_str(), wanted);
    return {};
}

}  // namespace

bool IsPlainMailAddress(const std::string& text) {
    if (text.empty() || text[0] == '-') return false;
    for (unsigned char c : text)
        if (IsControl(c) || c == ' ' ||
            std::string_view("?&,;<>").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    const std::size_t at = text.find('@');
    return at != std::string::npos && at > 0 && at + 1 < text.size() &&
           text.find('@', at + 1) == std::string::npos;
}

bool IsWebAddress(const std::string& text) {
    const std::string lower = Lower(text);
    std::size_t host = 0;
    if (lower.starts_with("http://"))
        host = 7;
    else if (lower.starts_with("https://"))
        host = 8;
    else
        return false;
    if (host >= text.size() || text[host] == '/') return false;
    return std::none_of(text.begin(), text.end(),
                        [](unsigned char c) { return IsControl(c) || c == ' '; });
}

TGameSettings DefaultGameSettings() {
    TGameSettings s;
    s.WebAddress = "https://calderyn.example.org";
    s.NoticeLine1 = "Calderyn, a tactical space war.";
    s.NoticeLine2 = "Made by the Calderyn team.";
    s.ScoreAddress = "scores@calderyn.example.org";
    return s;
}

TGameSettings ReadGameSettings(const std::string& folder) {
    return ReadGameSettings(folder, DefaultGameSettings());
}

TGameSettings ReadGameSettings(const std::string& folder, TGameSettings s) {
    const std::string path = folder + "/calderyn.ini";
    if (!GameFileExists(path)) return s;
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    std::string text(bytes.begin(), bytes.end());
    std::size_t at = 0;
    // The <= lets an empty last piece through as a blank line. Without a final line break, end
    // becomes the size and the next start lies past it, which ends the loop.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        // Trim also takes the carriage return of a CRLF line end.
        const std::string line = Trim(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '[') continue;
        // The first = splits the line, so a value may hold more of them: NoticeLine1=a=b gives
        // a=b.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Lower(Trim(line.substr(0, eq)));
        const std::string value = Trim(line.substr(eq + 1));
        // A key given twice ends with its last value, and an unknown key changes nothing.
        if (key == "webaddress")
            s.WebAddress =
                Checked("WebAddress", value, IsWebAddress, "an http:// or https:// address");
        if (key == "noticeline1") s.NoticeLine1 = value;
        if (key == "noticeline2") s.NoticeLine2 = value;
        if (key == "scoreaddress")
            s.ScoreAddress =
                Checked("ScoreAddress", value, IsPlainMailAddress, "one plain e-mail address");
    }
    return s;
}

std::string GameSettingsText(const TGameSettings& s) {
    return "[Calderyn]\n"
           "WebAddress=" +
           s.WebAddress + "\nNoticeLine1=" + s.NoticeLine1 + "\nNoticeLine2=" + s.NoticeLine2 +
           "\nScoreAddress=" + s.ScoreAddress + "\n";
}

// What the game asks of the desktop: its size, colour depth and logical resolution, and the
// shell that opens a document in its own program.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct DesktopInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int pixelsPerInch = 96;
};

// The primary screen as the player's desktop has it; tests replace it.
DesktopInfo QueryDesktop();
void SetDesktopQueryHook(std::function<DesktopInfo()> hook);  // empty: the real query

// Starts the program found on PATH with the argument vector (no shell), its standard input on
// /dev/null, and waits up to `wait`: its exit code, 0 when it is still running then (it has
// taken the work and is left to run), 127 when it could not be started.
int RunDesktopProgram(const std::vector<std::string>& argv, std::chrono::milliseconds wait);

// Opens a file or address with the desktop's program for it (xdg-open): false when xdg-open is
// missing or ends with an error, and for a target starting with "-", which it would read as an
// option. Tests see the argument vector instead.
bool ShellOpen(const std::string& target);
// The same, and when it fails the game's error box names the target ("Cannot open", then the
// target in lines of at most 80 characters, broken after a "/" where one is near), so the
// player can open it by hand.
bool ShellOpenOrShowError(const std::string& target);
void SetShellOpenHook(std::function<bool(const std::vector<std::string>& argv)> hook);

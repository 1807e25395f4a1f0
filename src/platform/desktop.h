// What the game asks of the desktop: its size, colour depth and logical resolution, and the
// shell that opens a document in its own program.
#pragma once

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

// Opens a file or address with the desktop's program for it (xdg-open, detached); false when it
// could not be started. Tests see the argument vector instead.
bool ShellOpen(const std::string& target);
void SetShellOpenHook(std::function<bool(const std::vector<std::string>& argv)> hook);

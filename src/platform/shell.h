// The desktop shell: opens a file or an address with the desktop's own program (xdg-open),
// started detached with an argument vector, so no text is ever read by a shell.
#pragma once

#include <functional>
#include <string>

// Returns whether the program could be started; the game ignores the result.
bool ShellOpen(const std::string& target);

// Tests see every open here instead; an empty hook puts the real shell back.
void SetShellOpenHook(std::function<bool(const std::string& target)> hook);

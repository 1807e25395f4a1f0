// Whether the program can reach a display before Qt tries: Qt aborts the whole process when its
// window system cannot be reached, which tells a player nothing.
#pragma once

#include <string>

// Empty when a display can be reached (or the window system chosen is not X); otherwise the one
// line to print on the error output.
std::string MissingDisplayMessage();

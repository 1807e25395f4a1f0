// The face of the window layer's own message boxes and file dialogs.
#pragma once

#include "platform/picture.h"

// 14-pixel Arial in black, bold for titles.
inline Font DialogFont(bool bold = false) {
    return Font::Pixels("Arial", 14, bold, colors::kBlack);
}

// The help page help/help.htm, a guide to the game written for a new player.
#pragma once

#include <string>

namespace gamedata {

// The whole page; the unit-type table needs InitUnitTypeTable first.
std::string HelpPageText();

}  // namespace gamedata

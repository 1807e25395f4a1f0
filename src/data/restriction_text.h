// The two lines that tell the player a mission's purchase restriction.
#pragma once

#include <cstdint>
#include <string>

struct TRestrictionText {
    std::string Line1;
    std::string Line2;
};

// For a restriction code of GScenario; a Free Hunt scenario tells its disabled major victory
// instead, whatever the code.
TRestrictionText GetRestrictionText(std::uint8_t code);

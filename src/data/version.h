// The program's version, as the menu, the loading screen and the about message show it.
#pragma once

#include <cstdint>
#include <string>

extern std::string GVersion;        // "Ver 1.18"
extern std::string GVersionSuffix;  // ".0."
extern std::uint8_t GVersionBuild;  // 1

// GVersion + GVersionSuffix + the decimal build: "Ver 1.18.0.1".
std::string FullVersionText();

// The texts that describe a mission, shared by the scenario choice, the briefing and the message
// window: the objective lines, the purchase restriction and the technology class names.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Objective n (1 or 2) of GObjectives as a line; empty for kind 0 and kinds above 6.
void GetObjectiveText(int n, std::string& text);

// The two lines of a restriction code of GScenario; a "Free Hunt" scenario has its own.
void GetRestrictionText(std::uint8_t code, std::string& line1, std::string& line2);

// The class name of technology class 0..12; empty for any other.
std::string GetTechClassName(int techClass);
// The member types of class 0..12, up to 8, the rest 0.
std::array<std::uint8_t, 8> GetTechClassUnitTypes(int techClass);
// "Extended Shield " .. "Extended Range " for kinds 1..5; empty for others.
std::string GetTechKindName(int kind);

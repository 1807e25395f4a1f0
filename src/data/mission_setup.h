// The set-up of a new mission from the running scenario: the map, both sides' starting forces
// from BAZE\TAKT.TXT, the computer's groups and their opening positions, the scenario's
// technologies and special names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Loads the map, creates and places both sides' starting forces and names the special units.
// Does nothing outside the three game modes.
void SetUpNewMission();

// side 0: the player's block (key code), side 1: the computer's (key code + 1). An absent block
// leaves the side without units.
void LoadTaktForces(std::uint16_t code, int side);

// The type a computer group of type t is created with in a campaign, spending from the budget
// of the running LoadTaktForces.
std::uint8_t UpgradeCampaignEnemyType(std::uint8_t t);

// The campaign budget and whether upgrades are on, as LoadTaktForces sets them; open so a test
// can hand UpgradeCampaignEnemyType a budget of its own.
extern std::uint16_t GUpgradeBudget;
extern bool GUpgradesOn;

// Grants the scenario's technologies of the player and then of the computer.
void ApplyScenarioTechnologies();

// Gives the scenario's special names to the first unit of their types.
void NameScenarioSpecialUnits();

// Faults of the map against the unit records: every unit on the map stands in GM at its X, Y
// (or under the unit there, whose POZADINA is its id) with a two-cell unit's second field
// beside it, no id stands twice, no unit off the map is in GM. Empty when the position is
// sound.
std::vector<std::string> FindMapUnitFaults();

// The briefing's whole set-up of a new mission for scenario record `number`: the record at the
// current difficulty, its map, SetUpNewMission, the computer artillery and the technologies.
void SetUpScenarioMission(std::uint8_t number);

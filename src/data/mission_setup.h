// The set-up of a new mission from the running scenario: the map, both sides' starting forces
// from BAZE\TAKT.TXT, the computer's groups and their opening positions, the scenario's
// technologies and special names.
#pragma once

#include <cstdint>
#include <functional>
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

// What choosing a death match or mission row sets: its code, record number, map, nations and
// points, and the map read.
void ApplyScenarioRow(std::uint8_t code, std::uint8_t number, std::uint16_t map,
                      std::uint8_t playerNation, std::uint8_t enemyNation, std::uint16_t startPP);

// The briefing's set-up of the mission of turn 0 over what the scenario choice set: for a
// campaign's mission the record of GScenarioCode (none raises the input/output error) with its
// nations, points and map; the record at the difficulty; `afterRecord` (the briefing's labels);
// SetUpNewMission while unit 60001 is not on the map; the computer artillery; the technologies.
// GMissionPrepared is 1 only once every step succeeded.
void PrepareNewMission(bool campaignMission, const std::function<void()>& afterRecord = {});

// The row of scenario record `number` chosen and the briefing's set-up of that record as a
// mission of its own, from a reset game.
void SetUpScenarioMission(std::uint8_t number);

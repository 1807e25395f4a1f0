// The scenario database we deliver: 50 records, authored in one table (scenario_table.cpp, one
// row per record), and what the maps and the starting forces must give those scenarios.
//
// The map, starting-forces and names producers read the records from here, never from the
// written file, so every producer works from the same values.
//
// Maps the scenarios name (n of BAZE/ZEM/A<n>_OST.TXT). "Major" stations are map codes 1/2,
// "ordinary" 3/4; a scenario whose objectives are not of kind 1 or 2 reads every station as
// ordinary, so a map shared by a conquest and an elimination scenario keeps its major codes.
// Every map: the four entry zones (their blocks clear of every placement cell below), at least
// one patrol zone (scatter selectors need one), land within 3 fields of every station.
//
//   map  size     used by (record: objective kind)      stations it must hold
//   120  60 x 40  1: conquer, 13: conquer                1 player major, 3 computer major,
//                                                        1 player / 3 computer ordinary;
//                                                        record 1's ten placement cells open
//   112  48 x 48  2: eliminate, 47: all                  2 player / 5 computer ordinary; at
//                                                        least 6 gun platforms (code 130)
//   171  48 x 48  3: defend, 43: eliminate               7 player major (record 3 counts up to
//                                                        6 held), 2 computer major, 2 computer
//                                                        ordinary; at least 4 gun platforms;
//                                                        record 3's eleven placement cells open,
//                                                        the player majors within 8 fields of
//                                                        them
//   81   66 x 48  8: escort to station 7, 40: eliminate  3 player / 4 computer ordinary, so at
//                                                        least 7 stations; station 7 held by the
//                                                        player, at least 30 columns from the
//                                                        player's (alliance side 1) entry blocks
//   71   60 x 60  9, 11, 42: eliminate, 45: all          2 player / 4 computer ordinary
//   150  96 x 96  12, 29, 41, 44: destroy all           3 player / 7 computer ordinary
//   10   36 x 60  16: escort to station 4                at least 4 stations: 1 player station
//                                                        near the top rows, 2 computer stations
//                                                        mid-map, station 4 held by the player
//                                                        in rows 48..60; record 16's seven
//                                                        placement cells (rows 1..4) open
//   30   48 x 36  4, 5: conquer, 20: eliminate          1 player major, 2 computer major,
//                                                        1 player / 2 computer ordinary
//   60   54 x 54  6: conquer, 23, 27: eliminate         1 player major, 3 computer major,
//                                                        1 player / 2 computer ordinary
//   90   72 x 60  10, 22: conquer, 18: eliminate        1 player major, 3 computer major,
//                                                        2 player / 3 computer ordinary
//   100  60 x 48  21, 37: conquer, 24, 32: eliminate    air war: 2 player major, 2 computer
//                                                        major, 1 player / 3 computer ordinary,
//                                                        plenty of land around each station
//   130  36 x 36  14, 25, 34: destroy all              2 player / 4 computer ordinary
//   160  80 x 64  26, 28, 31: eliminate                 2 player / 3 computer ordinary; open
//                                                        lanes for big ships
//   44   80 x 80  7, 33: eliminate, 30, 36: conquer     2 player major, 3 computer major,
//                                                        2 player / 4 computer ordinary; at
//                                                        least 6 gun platforms (code 130)
//   164  42 x 42  15, 35, 46: destroy all              1 player / 3 computer ordinary; a dense
//                                                        asteroid field
//   182  54 x 54  17, 19, 38, 39: destroy all          2 player / 3 computer ordinary
//
// The same facts as data: ScenarioMapPlans().
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/scenario.h"

namespace gamedata {

// The 50 records, in file order (element i is record i + 1).
const std::vector<TScenarioRec>& AuthoredScenarios();
// The record with that Code, or nullptr.
const TScenarioRec* FindAuthoredScenario(int code);

// What one map must offer its scenarios.
struct ScenarioMapPlan {
    int MapNumber = 0;
    int Width = 0;  // within 18..36, 42..48, 54..60 or 66..96 (the choice screen's preview)
    int Height = 0;
    int PlayerMajor = 0;       // map code 1
    int ComputerMajor = 0;     // map code 2
    int PlayerOrdinary = 0;    // map code 3
    int ComputerOrdinary = 0;  // map code 4
    int GunPlatforms = 0;      // at least this many fields of code 130 (terrain picture 59)
    // An escort destination: station number TargetStation must be held by the player (0: none).
    int TargetStation = 0;
    // Cells the scenarios' placements use (second cells of two-cell units included): open
    // (no obstacle, no station) and outside the entry blocks.
    std::vector<std::pair<int, int>> OpenCells;
    std::vector<int> Scenarios;  // record numbers that play on the map
    std::string Notes;
};

// One plan per distinct MapNumber of the records, by ascending map number.
const std::vector<ScenarioMapPlan>& ScenarioMapPlans();
const ScenarioMapPlan* FindScenarioMapPlan(int mapNumber);

// The field a placement's two-cell unit puts its second cell on, by the facing (0 east: one
// column left, 2 south: one row up, 4 west: one column right, 6 north: one row down); the
// first cell itself for other facings.
std::pair<int, int> SecondCellBehind(int x, int y, int facing);

// What the starting forces must hold, type -> count: the player's for the placements and an
// escort objective (MajorThreshold units of TargetType), the computer's for an elimination
// objective (TargetCount units of TargetType).
std::map<int, int> RequiredPlayerTypes(const TScenarioRec& record);
std::map<int, int> RequiredComputerTypes(const TScenarioRec& record);

}  // namespace gamedata

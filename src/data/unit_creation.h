// Creation of unit records: a full unit with its values, bonuses, entry-edge placement and name;
// a bare immobile unit on a given field; the step that puts a unit on a field; and the random
// choice of a free terrain field near a point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Unit names: BAZE\IME\F30_N<code>.TXT
//
// Every line starts with a 4-character section number. A section starts at its key line; the
// next four lines hold five names of 16 characters each after their number field. The first
// two always belong to the section; the third counts when it carries the key, and the fourth
// when the third and the fourth do: 10, 15 or 20 names.

constexpr int kNameKeyWidth = 4;
constexpr int kNameWidth = 16;
constexpr int kNamesPerLine = 5;
constexpr int kMaxSectionNames = 20;

// The section key of a unit type; a type outside the table is its own key.
int GetUnitNameSectionKey(int type);

// The 36 keys the name files carry, ascending.
const std::vector<int>& UnitNameSectionKeys();

// "F30_N" + the nation's name-file code + ".TXT"; empty code for a nation outside 1..12.
std::string GetUnitNameFileName(std::uint8_t nation);
// GBaseDir + "\BAZE\IME\" + the file name.
std::string GetUnitNameFilePath(std::uint8_t nation);

struct TUnitNameSection {
    bool Found = false;              // false: no such key, or the key line ends the file
    std::vector<std::string> Names;  // 10, 15 or 20 names of 16 characters, blanks kept
};

// Reads the section of key from a name file. A missing file raises the input/output error, a
// number field that is no number during the search the conversion error.
TUnitNameSection ReadUnitNameSection(const std::string& path, int key);

// ---------------------------------------------------------------------------------------------
// Creation and placement

// Creates a unit of type in slot id with the side's technology bonuses, places it at its side's
// entry edge (not air, artillery or radar units) and names it in a game. Ids outside the sides'
// slots (player 60001..60089, computer 60201..60300) are refused: returns false, nothing set.
bool CreateUnit(std::uint16_t id, std::uint8_t type, std::uint8_t group);

// Puts the unit on a free field of its side's entry zones. Returns false, leaving the unit off
// the map (X = 0), when every block is full.
bool PlaceUnitAtEntryEdge(std::uint16_t id);

// Puts the unit (or a second cell, id + 100) on the field with the heading.
void PutUnitOnMapCell(std::uint16_t id, std::uint8_t x, std::uint8_t y, std::uint8_t heading);

// Gives the unit a name from its nation's name file that no living unit of its side carries;
// "M-" and a number 0..998 when every name is taken or the section is missing ("NIX").
void GenerateUnitName(std::uint16_t id);

struct TMapField {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// Creates an immobile unit without bonus, name or force value on the field. Refuses (false) an
// id outside the sides' slots, a field off the map or a field another unit stands on.
bool CreateUnitAtCell(std::uint16_t id, std::uint8_t type, TMapField field);

// A random free, non-dark terrain field within radius of (x, y), nearer fields more likely;
// (0, 0) when none qualifies. Radius 0 tests the field itself.
TMapField FindRandomFreeCellNear(std::uint8_t x, std::uint8_t y, std::uint8_t radius);

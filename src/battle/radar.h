// Radar sweeps: which enemy units a unit finds, and the radar cover a player unit paints.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/checked_array.h"

// The contacts of the last sweep: word 0 the count (0..20), words 1..20 first-cell ids.
extern CheckedArray<std::uint16_t, 0, 20> AODSTREL;
constexpr int kMaxContacts = 20;

// The detection rule: stealth units (10..19) are found only by anti-stealth types, air units
// (80..89) only by air spotters, artillery and radars (100..109) by every type but stealth
// units, everything else by every type.
bool DetectionRuleAllows(std::uint8_t observerType, std::uint8_t targetType);

// The shade a sweep of `observerType` leaves on a field of shade `shade`: anti-stealth radar
// paints 2 over 0 and 1, and over an obstacle an air spotter paints 3, or 4 where anti-stealth
// cover (2) lies already. A covered field never falls back to a weaker shade.
std::uint8_t SweptRadarShade(std::uint8_t shade, bool blocked, std::uint8_t observerType);

struct TRadarField {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    bool operator==(const TRadarField&) const = default;
};

// The fields that radar pattern `radar` covers around (cx, cy) inside the map, row by row from
// the top, each row from left to right. Patterns above 5 sweep as 5, the widest.
std::vector<TRadarField> RadarCoveredFields(std::uint8_t radar, int cx, int cy);

// Where a unit's sweep is centred: its own field, or for a computer air unit (which stays
// where it is) the target of its current order. (0, 0) when that is not on the map.
TRadarField RadarSweepCentre(std::uint16_t id);

// draw = true: the sweep after a move (contacts; a player unit paints its cover).
// draw = false: the clearing pass of a player unit at the end of the player phase.
void SweepRadar(std::uint16_t id, bool draw);

// One step of a sweep by `observer`: enters the unit in map word `word` into AODSTREL when the
// detection rule lets the observer find it, as its first cell's id and only once.
void AddRadarContact(std::uint16_t observer, std::uint16_t word);

// The terrain word of field (x, y) once the observer's radar has painted it, or once the
// clearing pass has (shade 0); the reach mark is dropped either way.
std::uint16_t RadarSweptCellWord(std::uint8_t x, std::uint8_t y, std::uint16_t observer);
std::uint16_t RadarClearedCellWord(std::uint8_t x, std::uint8_t y);

// Paint the field (the word in GM, or the POZADINA of the unit `word` standing there) and
// compose its picture in GCellBitmap.
void DrawRadarCellOverlay(std::uint8_t x, std::uint8_t y, std::uint16_t word,
                          std::uint16_t observer);
void DrawRadarCellPlain(std::uint8_t x, std::uint8_t y, std::uint16_t word);

// Whether the observer's radar finds the target (either cell of a two-cell unit) where it is.
bool CanDetectUnit(std::uint16_t observer, std::uint16_t target);

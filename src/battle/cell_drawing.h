// Pictures of single map fields. Every field is composed in the 42 x 42 scratch bitmap
// GCellBitmap, from a terrain word or from a unit record; the caller copies it to the view.
// Only UpdateTwoCellOverlays writes map words; the rest only reads them.
#pragma once

#include <cstdint>

// Composes field (x, y) from a terrain word (its GM word or a unit's POZADINA). A word whose
// overlay digit is 5..9 leaves GCellBitmap as it was.
void DrawMapCell(std::uint16_t word, std::uint8_t x, std::uint8_t y);

// The tactical background frame of a field: a 3 x 3 pattern of frames 7..15, (1, 1) taking 7.
std::uint8_t GetTerrainTileVariant(std::uint8_t x, std::uint8_t y);

struct TMarkerType {
    std::uint8_t Symbol = 0;  // map-symbol frame + 1; 0 = none
    std::uint8_t Type = 0;    // unit type; 0 = none
};
// The unit type whose last-seen marker is map object `object` (the first of types 1..79
// whose MarkerCode + 36 is it); (0, 0) when none is.
TMarkerType FindUnitTypeByMapCode(std::int32_t object);

// Composes the field of a unit (either cell of a two-cell unit): its terrain and, when the
// unit is shown, insignia, sprite, flag of a WarStar, shield points and selection mark.
void DrawUnitCell(std::uint16_t id);

// Draws the insignia of the unit's type into GCellBitmap at its place for that heading.
void DrawUnitOverlayIcon(std::uint16_t id, std::uint8_t heading);

// Draws the shield points of a first cell into GCellBitmap: a 2 x 2 dot on a black backing for
// each point, silver for the player, red for the computer.
void DrawUnitDamageBars(std::uint16_t id);

// For the first cell of a two-cell unit facing diagonally: writes (clear = false) or removes
// (clear = true) the corner overlays in the two fields beside it, and redraws both fields.
void UpdateTwoCellOverlays(std::uint16_t id, bool clear);

// Repaints minimap field (ox, oy) in its terrain colour unless ox or oy is 0, then marks a
// unit in (nx, ny) unless either is 0.
void UpdateMiniMapCells(std::uint8_t ox, std::uint8_t oy, std::uint8_t nx, std::uint8_t ny);

// Copies GCellBitmap onto the map view at field (x, y) of the tactical view.
void CopyCellToMapView(int x, int y);

// The unit info panel ISPIS beside the map, the radar range of the selected unit and the
// unit status strip under the map.
#pragma once

#include <cstdint>

class Canvas;

// show 1 draws the unit's card (upper half for own units, lower for computer units); show 0
// clears that half.
void DrawUnitInfoPanel(std::uint16_t id, std::uint8_t show);
// One stat row: 1 FIRE, 2 SHIELD, 3 SPEED, 4 ENERGY; mode 0 normal, 100 the live update of a
// shot.
void DrawPanelStatBar(std::uint16_t id, std::uint8_t stat, Canvas& canvas, std::uint8_t mode);
// The same row drawn straight on ISPIS; nothing while no battle window is attached.
void DrawPanelStatBarOnPanel(std::uint16_t id, std::uint8_t stat, std::uint8_t mode);
void DrawGroupList();
void DrawUnitStatusStrip();
// Shows the radar ellipse of an own unit (60001..60089 whose type has a radar radius) on the
// map view; a second call removes it.
void DrawRadarRange(std::uint16_t id);

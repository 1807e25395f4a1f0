// The unit info panel ISPIS beside the map, the radar range of the selected unit and the
// unit status strip under the map.
#pragma once

#include <cstdint>

#include "platform/picture.h"

// The card's composition buffer (205 x 290) and the backgrounds of the upper card (205 x 285,
// "\BMP\MENI\maska.BMP") and the lower card (205 x 156, "\BMP\MENI\maska2.BMP"). The battle
// window makes them; LoadPanelBitmaps does it for it.
extern Bitmap GPanelBitmap;
extern Bitmap GPanelBackground;
extern Bitmap GPanelBackground2;
// Makes the buffer and loads both backgrounds from the game folder; a missing or unreadable
// file raises IoError.
void LoadPanelBitmaps();

// show 1 draws the unit's card (upper half for own units, lower for computer units); show 0
// clears that half. A card for id 0 (nothing selected) is the background alone.
void DrawUnitInfoPanel(std::uint16_t id, std::uint8_t show);
// One stat row: 1 FIRE, 2 SHIELD, 3 SPEED, 4 ENERGY; mode 0 normal, 100 the live update of a
// shot.
void DrawPanelStatBar(std::uint16_t id, std::uint8_t stat, Canvas& canvas, std::uint8_t mode);
// The same row drawn straight on ISPIS; nothing while no battle window is attached.
void DrawPanelStatBarOnPanel(std::uint16_t id, std::uint8_t stat, std::uint8_t mode);
// The inner steps of a card. The row frame of a stat row whose reference line is y, on the
// canvas of the row; the rest on GPanelBitmap.
void DrawPanelStatBackground(Canvas& canvas, int y);
void DrawUnitAttackIcons(std::uint16_t id);
void DrawPanelRadarPattern(std::uint16_t id);
void DrawPanelTechIcons(int side, int type);
void DrawGroupList();
void DrawUnitStatusStrip();
// Shows the radar ellipse of an own unit (60001..60089 whose type has a radar radius) on the
// map view; a second call removes it.
void DrawRadarRange(std::uint16_t id);

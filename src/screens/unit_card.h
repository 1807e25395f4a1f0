// The unit card: the 205 x 135 picture of one unit type with the player's technology bonuses,
// drawn off screen and copied to the purchase screen's pbISPIS and the battle window's ISPIS.
#pragma once

#include <memory>

#include "platform/picture.h"

class PaintBox;

// 205 x 145; the purchase screen makes it when shown and frees it when closed. While it does
// not exist DrawUnitCard draws nothing.
extern std::unique_ptr<Bitmap> GUnitCardBitmap;
// Where the card is copied on the purchase screen; null while that screen is closed.
extern PaintBox* GUnitCardBox;

void DrawUnitCard(int type);
void DrawUnitCardTechIcons(int side, int type);
void DrawUnitCardStatBar(int type, int row, Canvas& canvas);
void ClearUnitCardStatRow(int row);
void DrawUnitCardRadarPattern(int type);

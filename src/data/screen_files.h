// Files the road into a mission reads besides the picture lists: single screen pictures and the
// difficulty legend BAZE/LEVEL.TXT. Widget-free, so the generator's check reads them alike.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/picture.h"

// A picture of the game folder by a path under it: a JPEG by its extension, else a BMP.
Bitmap LoadScreenPicture(const std::string& relative);

// The items of the legend file: four numbers each, read across line ends, the rest of a line
// skipped; an empty file has none.
std::vector<std::array<int, 4>> ReadLevelLegend(const std::string& path);

// Whether item (K, X, Y, P) can be drawn, and the box it covers on the difficulty screen:
// K 1..3 a unit sprite (X, Y 1..5, P a defined type), K 10..39 an insignia (P 0..7) or an empty
// frame (P 10) at X, Y 0..255; anything else, a number outside 0..255 above all, is skipped.
bool LevelLegendItemBox(int k, int x, int y, int p, Rect& box);
// The frame of level 1..3 on the difficulty screen.
Rect LevelLegendFrame(int level);

// The two map views (tactical and strategic) and the minimap.
#pragma once

#include <cstdint>

void DrawTacticalView();
void DrawStrategicView();
void SetUpMiniMap();
void DrawMiniMap();
// Shows the view frame of origin (vx, vy) on the minimap; a second call removes it.
void DrawMiniMapViewFrame(std::int32_t vx, std::int32_t vy);

#include "battle/info_panel.h"

#include <cmath>

#include "battle/screen_port.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/unit_types.h"

// Not built yet: nothing is drawn.
void DrawUnitInfoPanel(std::uint16_t, std::uint8_t) {}
void DrawPanelStatBar(std::uint16_t, std::uint8_t, Canvas&, std::uint8_t) {}
void DrawGroupList() {}
void DrawUnitStatusStrip() {}

void DrawPanelStatBarOnPanel(std::uint16_t id, std::uint8_t stat, std::uint8_t mode) {
    if (GScreenPort != nullptr) DrawPanelStatBar(id, stat, GScreenPort->InfoPanelCanvas(), mode);
}

void DrawRadarRange(std::uint16_t id) {
    if (GScreenPort == nullptr || id < 60001 || id > 60089) return;
    const TUnitRec& unit = OBJ[id];
    const float radius = GUnitTypes[unit.TIP].RadarRadius;
    if (radius == 0.0f) return;
    const auto r = static_cast<int>(std::nearbyint(CellSize * static_cast<double>(radius)));
    const int x = (unit.X - 1 - GViewX) * CellSize;
    const int y = (unit.Y - 1 - GViewY) * CellSize;
    GScreenPort->ToggleRadarRange({x - r, y - r, x + CellSize + r, y + CellSize + r});
}

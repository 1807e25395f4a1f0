#include "battle/map_views.h"

#include <cmath>

#include "battle/screen_port.h"
#include "battle/view_state.h"
#include "data/game_state.h"

// Not built yet: nothing is drawn.
void DrawTacticalView() {}
void DrawStrategicView() {}
void SetUpMiniMap() {}
void DrawMiniMap() {}

void DrawMiniMapViewFrame(std::int32_t vx, std::int32_t vy) {
    if (GScreenPort == nullptr) return;
    const double zoom = GMapView == TMapView::Strategic ? 2.0 : 1.0;
    const auto span = static_cast<std::int32_t>(std::nearbyint(zoom * 14));
    std::int32_t left = GMiniCell * vx;
    std::int32_t top = GMiniCell * vy;
    std::int32_t w = span;
    std::int32_t h = span;
    if (GMapWidth < zoom * 14) {
        w = GMapWidth;
        left = 0;
    }
    if (GMapHeight < zoom * 14) {
        h = GMapHeight;
        top = 0;
    }
    GScreenPort->ToggleMiniMapViewFrame({left, top, left + GMiniCell * w, top + GMiniCell * h});
}

/*
 * Keeps the view mode and font factor that drawing code reads.
 */
#include "battle/view_state.h"

#include <cmath>

TMapView GMapView = TMapView::Tactical;
double GFontScale = 1.0;

int ScaledPoints(int points) {
    return static_cast<int>(std::nearbyint(GFontScale * points));
}

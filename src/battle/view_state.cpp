/*
 * Defines the shared view mode and font factor with defaults.
 */
#include "battle/view_state.h"

TMapView GMapView = TMapView::Tactical;
double GFontScale = 1.0;

// How the battle map is shown: which view, and the factor for drawn font sizes. The window's
// STR/TAC button shows the view; drawing reads it here, never from the button.
#pragma once

enum class TMapView {
    Tactical,   // 14 x 14 fields of 42 pixels
    Strategic,  // 28 x 28 fields of 21 pixels
};

// Set to Tactical at every battle start.
extern TMapView GMapView;

// Drawn font sizes are Round(GFontScale x nominal size): 1.0, or 96 / PixelsPerInch on a screen
// of more than 96 and at most 120 pixels per inch. Written by the loading screen only.
extern double GFontScale;
// A drawn font size: Round(GFontScale x points), halves to even.
int ScaledPoints(int points);

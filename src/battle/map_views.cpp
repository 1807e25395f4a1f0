#include "battle/map_views.h"

#include <algorithm>
#include <cmath>

#include "battle/cell_drawing.h"
#include "battle/info_panel.h"
#include "battle/screen_port.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/unit_ids.h"

namespace {

constexpr int kTacticalSpan = 14;  // fields a side of the tactical view
constexpr int kStrategicCell = 21;
constexpr int kStrategicSpan = 28;
const QColor kMiniMapBackground{52, 55, 80};

// Composes field (x, y) in GCellBitmap by the cell picture rule: terrain by its word, a shown
// unit by its record, a hidden unit by the terrain under it. False for a word that draws
// nothing (60000, above 60400) or a field outside the layers.
bool ComposeField(int x, int y) {
    if (!MapLayerArray<std::uint16_t>::InRange(x, y)) return false;
    const std::uint16_t word = GM(x, y);
    const auto cx = static_cast<std::uint8_t>(x);
    const auto cy = static_cast<std::uint8_t>(y);
    if (word < kFirstUnitWord) {
        DrawMapCell(word, cx, cy);
        return true;
    }
    if (!IsUnitId(word)) return false;
    const TUnitRec& unit = OBJ[word];
    if (unit.VID > 0)
        DrawUnitCell(word);
    else
        DrawMapCell(unit.POZADINA, cx, cy);
    return true;
}

// The colour of a unit's square on the minimap; false leaves the terrain colour.
bool MiniMapUnitColour(std::uint16_t id, QColor& colour) {
    if ((id >= 60001 && id <= 60090) || (id >= 60100 && id <= 60200)) {
        colour = colors::kAqua;
        return true;
    }
    if (id >= 60091 && id <= 60099) {
        colour = colors::kYellow;
        return true;
    }
    if (IsComputerId(id) && IsUnitId(id) && OBJ[id].VID == 1) {
        colour = colors::kRed;
        return true;
    }
    return false;
}

}  // namespace

void DrawTacticalView() {
    Port().MapViewRedrawn();
    Canvas& ekr = Port().MapCanvas();
    for (int i = 1; i <= kTacticalSpan; ++i) {
        for (int j = 1; j <= kTacticalSpan; ++j) {
            if (!ComposeField(GViewX + i, GViewY + j)) continue;
            const int left = (i - 1) * CellSize;
            const int top = (j - 1) * CellSize;
            ekr.Draw(left, top, GCellBitmap);
        }
    }
    if (GRadarShown) DrawRadarRange(GMARKobj);
}

void DrawStrategicView() {
    // An origin left over from the tactical view may lie past the last 28 columns or rows.
    GViewX = std::clamp(GViewX, 0, std::max(0, GMapWidth - kStrategicSpan));
    GViewY = std::clamp(GViewY, 0, std::max(0, GMapHeight - kStrategicSpan));
    // A 24-field axis (504 pixels at half scale) is centred in the 588 pixels.
    const int marginX = GMapWidth == 24 ? 42 : 0;
    const int marginY = GMapHeight == 24 ? 42 : 0;

    Canvas& buffer = GMapBuffer.canvas();
    {
        KeepCanvasState keep(buffer);
        buffer.SolidRectangle({0, 0, GMapBuffer.Width(), GMapBuffer.Height()}, colors::kBlack,
                              colors::kBlack);
    }

    for (int i = 1; i <= kStrategicSpan && i <= GMapWidth; ++i) {
        for (int j = 1; j <= kStrategicSpan && j <= GMapHeight; ++j) {
            if (!ComposeField(GViewX + i, GViewY + j)) continue;
            const Rect cell{kStrategicCell * (i - 1) + marginX, kStrategicCell * (j - 1) + marginY,
                            kStrategicCell * i + marginX, kStrategicCell * j + marginY};
            buffer.StretchDraw(cell, GCellBitmap);
        }
    }
    Port().MapViewRedrawn();
    Port().MapCanvas().Draw(0, 0, GMapBuffer);
}

void SetUpMiniMap() {
    Canvas& window = Port().WindowCanvas();
    {
        KeepCanvasState keep(window);
        window.SolidRectangle({591, 3, 797, 203}, kMiniMapBackground, kMiniMapBackground);
    }

    // Every size fits the 200-pixel square, also between the sizes the map set uses.
    const int larger = std::max(1, std::max(GMapWidth, GMapHeight));
    GMiniCell = static_cast<std::uint8_t>(std::clamp(200 / larger, 1, 4));
    GMiniOffsetX = static_cast<std::uint8_t>(std::max(0, (200 - GMiniCell * GMapWidth) / 2));
    GMiniOffsetY = static_cast<std::uint8_t>(std::max(0, (200 - GMiniCell * GMapHeight) / 2));
    const int left = 594 + GMiniOffsetX;
    const int top = 3 + GMiniOffsetY;
    Port().SetMiniMapBounds(
        {left, top, left + GMapWidth * GMiniCell, top + GMapHeight * GMiniCell});
}

void DrawMiniMap() {
    Canvas& window = Port().WindowCanvas();
    {
        // The same square as the set-up paints, to x 797.
        KeepCanvasState keep(window);
        window.SolidRectangle({591, 3, 797, 203}, kMiniMapBackground, kMiniMapBackground);
    }

    Port().MiniMapRedrawn();
    Canvas& mini = Port().MiniMapCanvas();
    const int m = GMiniCell;
    mini.SolidRectangle({0, 0, GMapWidth * m, GMapHeight * m}, colors::kBlack, colors::kBlack);

    const int width = std::min(GMapWidth, MapLayerArray<std::uint16_t>::kSide);
    const int height = std::min(GMapHeight, MapLayerArray<std::uint16_t>::kSide);
    for (int x = 1; x <= width; ++x)
        for (int y = 1; y <= height; ++y)
            if (GM(x, y) != 0)
                UpdateMiniMapCells(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0,
                                   0);

    // At the small sizes each station shows as a 3 x 3 mark.
    if (GStations.Count > 0 && m != 4) {
        for (int k = 1; k <= GStations.Count && k <= kMaxStations; ++k) {
            const TStationRec& s = GStations.Station[k];
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const int x = s.X + dx;
                    const int y = s.Y + dy;
                    if (x < 1 || y < 1 || x > width || y > height) continue;
                    UpdateMiniMapCells(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                       0, 0);
                }
        }
    }

    for (int x = 1; x <= width; ++x)
        for (int y = 1; y <= height; ++y) {
            QColor colour;
            if (!MiniMapUnitColour(GM(x, y), colour)) continue;
            mini.SolidRectangle({m * (x - 1), m * (y - 1), m * x, m * y}, colour, colour);
        }

    mini.pen.color = colors::kBlack;
    DrawMiniMapViewFrame(GViewX, GViewY);
}

void DrawMiniMapViewFrame(std::int32_t vx, std::int32_t vy) {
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
    Port().ToggleMiniMapViewFrame({left, top, left + GMiniCell * w, top + GMiniCell * h});
}

// Image lists whose every frame tells which list and which index it is: opaque lists are
// filled with the frame's colour, masked lists paint it only in their own patch, so a test can
// read at a telling pixel what was drawn there and in what order.
#pragma once

#include <QImage>
#include <QPainter>

#include "data/graphics.h"
#include "platform/picture.h"

namespace cell_pictures {

enum ListId {
    kBackground = 1,
    kSymbols,
    kCorners,
    kTerrain,
    kTerrainOverlay,
    kSmallFlags,
    kInsignia,
    kInsigniaMoved,
    kEnemyInsignia,
    kPlayerUnits,
    kComputerUnits,
};

inline QColor FrameColor(int list, int index) {
    return QColor(list * 16 + 8, index & 0xFF, 100 + (index >> 8) * 50);
}

// Where each masked list paints; the rest of its frames is white, the transparent colour.
inline QRect Patch(int list, int index) {
    switch (list) {
        case kSymbols:
            return index == 19 || index == 20 ? QRect(0, 36, 6, 6) : QRect(34, 10, 8, 10);
        case kCorners:
            return QRect(36, 36, 6, 6);
        case kTerrain:
            return QRect(4, 4, 26, 26);
        case kTerrainOverlay:
            return QRect(4, 30, 26, 4);
        case kPlayerUnits:
        case kComputerUnits:
            return QRect(6, 10, 30, 26);
        default:
            return QRect();
    }
}

inline void Fill(ImageList& list, int id, int count, int width, int height, bool masked) {
    list = ImageList(width, height, masked);
    for (int i = 0; i < count; ++i) {
        QImage frame(width, height, QImage::Format_RGB32);
        frame.fill(masked ? Qt::white : FrameColor(id, i));
        if (masked) {
            QPainter p(&frame);
            p.fillRect(Patch(id, i), FrameColor(id, i));
        }
        list.Add(frame);
    }
}

// Fills every list the cell drawing uses and makes a fresh GCellBitmap.
inline void Install() {
    Fill(GBackgroundTiles, kBackground, 16, 42, 42, false);
    Fill(GMapSymbolImages, kSymbols, 21, 42, 42, true);
    Fill(GCornerImages, kCorners, 16, 42, 42, true);
    Fill(GTerrainTiles, kTerrain, 250, 42, 42, true);
    Fill(GTerrainOverlayImages, kTerrainOverlay, 3, 42, 42, true);
    Fill(GSmallFlagImages, kSmallFlags, 12, 17, 12, false);
    Fill(GInsigniaImages, kInsignia, 66, 14, 8, false);
    Fill(GInsigniaMovedImages, kInsigniaMoved, 66, 14, 8, false);
    Fill(GEnemyInsigniaImages, kEnemyInsignia, 66, 14, 8, false);
    Fill(GPlayerUnitImages, kPlayerUnits, 440, 42, 42, true);
    Fill(GComputerUnitImages, kComputerUnits, 440, 42, 42, true);
    GCellBitmap = Bitmap(42, 42);
    GCellBitmap.canvas().brush.color = colors::kRed;
}

}  // namespace cell_pictures

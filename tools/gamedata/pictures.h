// The picture sheets under BMP: painted here with QPainter at the frame sizes and layouts the
// game cuts them by (frame size plus a 1-pixel gap, frames row by row), written as BMP.
//
// Masked sheets are painted on a transparent layer and stamped onto a white sheet: a pixel that
// is at least half covered takes its colour, every other pixel stays white, which the game's
// masked lists treat as transparent. So edges are crisp (no pale halo over dark space) and no
// picture ever holds pure white of its own.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <string>

#include "platform/picture.h"

namespace gamedata::pictures {

inline constexpr int kCell = 42;

// A sheet of equal frames on a pitch of the frame size plus 1 pixel.
class Sheet {
  public:
    Sheet(int frameWidth, int frameHeight, int columns, int rows, bool masked,
          QColor background = QColor(255, 255, 255));

    int FrameWidth() const { return frameWidth_; }
    int FrameHeight() const { return frameHeight_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int Count() const { return columns_ * rows_; }
    bool Masked() const { return masked_; }
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    QPoint FrameOrigin(int index) const;

    // A transparent layer to paint a frame (or a larger picture to be cut into frames) on.
    QImage NewLayer(int width = 0, int height = 0) const;
    // Puts the frame-sized part of `layer` at (sx, sy) into frame `index`: stamped by coverage
    // on a masked sheet, blended over the frame's background on an opaque one.
    void Put(int index, const QImage& layer, int sx = 0, int sy = 0);
    // Fills frame `index` with a plain colour (opaque sheets: the frame's background).
    void Fill(int index, const QColor& color);

    // Writes the sheet as a 24-bit BMP.
    void Save(const std::filesystem::path& file) const;

  private:
    int frameWidth_;
    int frameHeight_;
    int columns_;
    int rows_;
    bool masked_;
    QImage image_;
};

// Writes a picture as a 24-bit BMP.
void SaveBmp(const QImage& image, const std::filesystem::path& file);
// Writes a picture as an RGB JPEG through libjpeg, the decoder the game reads them with.
void SaveJpeg(const QImage& image, const std::filesystem::path& file);

// A painter on a layer with antialiasing on and no pen or brush yet.
void BeginPainter(QPainter& painter, QImage& layer);

// Colour helpers.
QColor Mix(const QColor& a, const QColor& b, double t);  // t = 0 gives a, 1 gives b
QColor Lighter(const QColor& c, double t);               // towards a near-white
QColor Darker(const QColor& c, double t);                // towards black

// The contrast ratio of two colours (the window layer's measure).
using ::ContrastRatio;
// The share (0 to 1) of the pixels of `area` in `image` that stand at least `ratio` apart from
// the colour `text`: how much of the ground behind a text lets it read.
double ReadableShare(const QImage& image, const QRect& area, const QColor& text,
                     double ratio = 4.5);

// A tiny 3 x 5 pixel font for insignia and badges: upper-case letters, digits and '-'.
// Draws `text` with its top-left at (x, y), one pixel between letters; returns the width used.
int DrawTinyText(QImage& image, int x, int y, const std::string& text, const QColor& color);
int TinyTextWidth(const std::string& text);

// Paints the design of a unit type at the painter's origin, turned to `heading` (0 east ..
// 7 north-east), in the colours of side 1 (player) or 2 (computer). Two-cell designs are about
// 80 pixels long.
void PaintUnitDesign(QPainter& painter, int type, int side, int heading);

// A small deterministic generator, so the folder is the same at every build.
class Dice {
  public:
    explicit Dice(unsigned seed) : seed_(seed * 2654435761u + 12345u) {}
    unsigned Next() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return seed_ >> 8;
    }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<unsigned>(n)); }
    double Unit() { return (Next() & 0xFFFF) / 65536.0; }  // 0 <= x < 1

  private:
    unsigned seed_;
};

// The folder BMP of a game folder, created on demand.
std::filesystem::path BmpFolder(const std::filesystem::path& gameDir);

// The painters, one per family of sheets; each writes its files into the BMP folder.
void WriteUnitSheets(const std::filesystem::path& bmp);        // ssMR_OBJ*, MR_COSAK
void WriteSymbolSheets(const std::filesystem::path& bmp);      // ssMR_POZ, MR_SIM, MR_SARA, MR_BUM
void WriteIconSheets(const std::filesystem::path& bmp);        // insignia, icons, single bitmaps
void WriteFlagSheets(const std::filesystem::path& bmp);        // ZASTAVE, MR_MZAS
void WriteTerrainSheets(const std::filesystem::path& bmp);     // ssMR_ZEM<n>
void WritePanelBackgrounds(const std::filesystem::path& bmp);  // MENI/maska, MENI/maska2
void WritePanelStrip(const std::filesystem::path& bmp);        // MENI/MALIbrod

}  // namespace gamedata::pictures

// Pictures the game draws on: bitmaps, their canvases and image lists, all over QImage and
// QPainter (Qt Gui only), so the rules can draw without a window.
//
// Rectangles follow the classic GDI rule: (left, top, right, bottom) covers the pixels
// left..right-1 and top..bottom-1. Colours are (red, green, blue) triples.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The standard 16-colour palette by name.
namespace colors {
inline const QColor kBlack{0, 0, 0};
inline const QColor kMaroon{128, 0, 0};
inline const QColor kGreen{0, 128, 0};
inline const QColor kOlive{128, 128, 0};
inline const QColor kNavy{0, 0, 128};
inline const QColor kPurple{128, 0, 128};
inline const QColor kTeal{0, 128, 128};
inline const QColor kGray{128, 128, 128};
inline const QColor kSilver{192, 192, 192};
inline const QColor kRed{255, 0, 0};
inline const QColor kLime{0, 255, 0};
inline const QColor kYellow{255, 255, 0};
inline const QColor kBlue{0, 0, 255};
inline const QColor kFuchsia{255, 0, 255};
inline const QColor kAqua{0, 255, 255};
inline const QColor kWhite{255, 255, 255};
}  // namespace colors

// The contrast ratio of two colours by their relative luminance, from 1 (alike) to 21 (black
// on white); 4.5 is the usual least for text read at a glance.
double ContrastRatio(const QColor& a, const QColor& b);

// A GDI-style rectangle: right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

enum class PenMode { Copy, NotXor };
enum class BrushStyle { Solid, Clear };

struct Pen {
    QColor color = colors::kBlack;
    int width = 1;
    PenMode mode = PenMode::Copy;
};

struct Brush {
    QColor color = colors::kWhite;
    BrushStyle style = BrushStyle::Solid;
};

// A font by the names the game uses ("Arial", "Times New Roman", "Courier New"); fontconfig finds
// the metric-compatible faces ("Small Fonts" is a condensed Arial). The size is in points at 96
// pixels per inch unless `height` (the character height in pixels) is set, which then wins.
struct Font {
    std::string name = "Arial";
    int size = 8;
    int height = 0;
    bool bold = false;
    bool italic = false;
    QColor color = colors::kBlack;

    // A font in one expression, every maker taking its arguments in the same order.
    static Font Pixels(std::string name, int height, bool bold, const QColor& color);
    static Font Points(std::string name, int points, bool bold, const QColor& color);

    int PixelHeight() const;  // the character height actually drawn
};

// The Qt font for it (for widgets that show the game's fonts too).
class QFont;
QFont MakeQFont(const Font& font);
// A game text for Qt: game texts are single-byte strings, each byte one character.
QString ToQString(const std::string& text);

class Bitmap;
class QPainter;

// Draws on an image it does not own (a bitmap's picture or a window's off-screen picture).
class Canvas {
  public:
    explicit Canvas(QImage* image) : image_(image) {}

    Pen pen;
    Brush brush;
    Font font;

    QImage& image() { return *image_; }
    const QImage& image() const { return *image_; }
    int Width() const { return image_->width(); }
    int Height() const { return image_->height(); }

    // Called after every drawing call, so a window can present what changed.
    void SetChangedHook(std::function<void()> hook) { changed_ = std::move(hook); }

    // Text at its cell's top-left corner in the font colour; a solid brush paints the text cell
    // behind it (opaque), a clear brush leaves the background (transparent). The pen position
    // moves to the end of the text.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    // Brush only, no outline, whatever the pen mode; a clear brush fills nothing.
    void FillRect(const Rect& rect);
    // The rectangle in one colour; the brush stays solid in that colour afterwards.
    void Fill(const Rect& rect, const QColor& color);
    // Outline with the pen, inside with the brush (when solid); the pen mode applies to both.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const Rect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
    // A 1-pixel outline in one colour round an inside in another, copy mode; the pen and the
    // brush stay so afterwards.
    void SolidRectangle(const Rect& r, const QColor& outline, const QColor& inside);
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const Rect& r) { Ellipse(r.left, r.top, r.right, r.bottom); }
    // A line from the pen position to (x, y), the end pixel excluded; the pen moves there.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    int PenX() const { return penX_; }
    int PenY() const { return penY_; }

    // The whole bitmap at (x, y); a transparent bitmap leaves its key-colour pixels out.
    void Draw(int x, int y, const Bitmap& bitmap);
    // The source rectangle into the destination one (stretched when sizes differ), opaque.
    void CopyRect(const Rect& dest, const Canvas& source, const Rect& sourceRect);
    void CopyRect(const Rect& dest, const Bitmap& source, const Rect& sourceRect);
    // The whole bitmap stretched into the rectangle; transparent bitmaps stay transparent.
    void StretchDraw(const Rect& dest, const Bitmap& bitmap);

    // A picture at (x, y), leaving out the pixels of the key colour when one is given.
    void DrawImage(int x, int y, const QImage& picture,
                   std::optional<QColor> transparent = std::nullopt);

    // Pixels outside the picture read as black and ignore writes.
    QColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, const QColor& color);

  private:
    // Runs a QPainter figure: straight onto the picture in copy mode; in NotXor mode onto a
    // scratch mask first, whose covered pixels are then combined with the picture.
    void PaintFigure(QRect bounds, const std::function<void(QPainter&)>& draw);
    void Changed() {
        if (changed_) changed_();
    }

    QImage* image_;
    int penX_ = 0;
    int penY_ = 0;
    std::function<void()> changed_;
};

// Keeps a canvas's pen, brush and font while it lives and puts them back when it goes, so a
// drawing step leaves the canvas as it found it.
class KeepCanvasState {
  public:
    explicit KeepCanvasState(Canvas& canvas)
        : canvas_(canvas), pen_(canvas.pen), brush_(canvas.brush), font_(canvas.font) {}
    ~KeepCanvasState() {
        canvas_.pen = pen_;
        canvas_.brush = brush_;
        canvas_.font = font_;
    }
    KeepCanvasState(const KeepCanvasState&) = delete;
    KeepCanvasState& operator=(const KeepCanvasState&) = delete;

  private:
    Canvas& canvas_;
    Pen pen_;
    Brush brush_;
    Font font_;
};

enum class TransparentMode { Auto, Fixed };

// A picture with its own canvas. Pixels are opaque RGB; transparency is a key colour used when
// the bitmap is drawn: a given colour, or (mode Auto) the colour of its bottom-left pixel.
class Bitmap {
  public:
    Bitmap();
    Bitmap(int width, int height);
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    ~Bitmap() = default;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull(); }
    // Keeps what fits of the old picture; new pixels are white.
    void SetSize(int width, int height);

    // A BMP file by a game path; a missing or unreadable file raises IoError.
    void LoadFromFile(const std::string& path);
    // Takes a decoded picture (a JPEG, a frame); it is converted to opaque RGB.
    void Assign(const QImage& image);

    Canvas& canvas() { return canvas_; }
    const Canvas& canvas() const { return canvas_; }
    const QImage& image() const { return image_; }

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on) { transparent_ = on; }
    TransparentMode GetTransparentMode() const { return mode_; }
    void SetTransparentMode(TransparentMode mode) { mode_ = mode; }
    // Setting the key colour fixes it (mode Fixed).
    void SetTransparentColor(const QColor& color);
    // The key colour in use: the given one, or the bottom-left pixel in mode Auto.
    QColor TransparentColor() const;

    QColor Pixel(int x, int y) const { return canvas_.Pixel(x, y); }
    void SetPixel(int x, int y, const QColor& color) { canvas_.SetPixel(x, y, color); }

  private:
    QImage image_;
    Canvas canvas_;
    bool transparent_ = false;
    TransparentMode mode_ = TransparentMode::Auto;
    QColor transparentColor_ = colors::kWhite;
};

// A JPEG file by a game path, decoded with libjpeg into an opaque RGB picture; a missing or
// damaged file raises IoError.
QImage LoadJpeg(const std::string& path);
// The same from bytes already in memory; `what` names the source in the error message.
QImage DecodeJpeg(const std::vector<std::uint8_t>& bytes, const std::string& what);

// Equal-sized pictures drawn by index. In a masked list white (255, 255, 255) is transparent.
class ImageList {
  public:
    ImageList() = default;
    ImageList(int width, int height, bool masked)
        : width_(width), height_(height), masked_(masked) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Masked() const { return masked_; }
    // Changing the frame size drops every picture, as the window library does.
    void SetSize(int width, int height);
    void SetMasked(bool masked) { masked_ = masked; }

    int Count() const { return static_cast<int>(frames_.size()); }
    void Clear() { frames_.clear(); }

    // Adds one picture; a larger one is cut to the frame size, a smaller one padded with white.
    void Add(const Bitmap& picture);
    void Add(const QImage& picture);
    // Cuts a sheet whose frames stand on a pitch of the frame size plus 1 pixel, row by row, left
    // to right. Rows or columns of 0 take as many as the sheet holds.
    void AddSheet(const Bitmap& sheet, int rows = 0, int columns = 0);

    // Draws picture `index` (0-based); an index the list does not hold draws nothing.
    void Draw(Canvas& canvas, int x, int y, int index) const;
    // Picture `index` as an image; an index the list does not hold gives a null image.
    QImage Frame(int index) const;

  private:
    int width_ = 16;
    int height_ = 16;
    bool masked_ = true;
    std::vector<QImage> frames_;
};

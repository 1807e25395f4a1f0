#include "platform/picture.h"

#include <QByteArrayView>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <span>
#include <utility>

#include "platform/io_error.h"
#include "platform/paths.h"

namespace {

constexpr QRgb kRgbMask = 0x00FFFFFF;

QRgb Opaque(const QColor& c) {
    return qRgb(c.red(), c.green(), c.blue());
}

QImage NewPicture(int width, int height) {
    if (width <= 0 || height <= 0) return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    return image;
}

QImage ToOpaque(const QImage& image) {
    if (image.isNull()) return QImage();
    if (image.format() == QImage::Format_RGB32) return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

// Copies `src` to (x, y) of `dest`, pixel for pixel, clipped to both pictures, leaving out the
// key colour when one is given.
void Blit(QImage& dest, int x, int y, const QImage& src, std::optional<QRgb> key) {
    if (dest.isNull() || src.isNull()) return;
    const QImage source = ToOpaque(src);
    const int x0 = std::max(0, -x);
    const int y0 = std::max(0, -y);
    const int x1 = std::min(source.width(), dest.width() - x);
    const int y1 = std::min(source.height(), dest.height() - y);
    for (int sy = y0; sy < y1; ++sy) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        QRgb* out = reinterpret_cast<QRgb*>(dest.scanLine(sy + y));
        for (int sx = x0; sx < x1; ++sx) {
            const QRgb c = in[sx] | 0xFF000000u;
            if (key && (c & kRgbMask) == (*key & kRgbMask)) continue;
            out[sx + x] = c;
        }
    }
}

// Stretches the whole of `src` into `dest` (nearest pixel), clipped to the picture.
void StretchBlit(QImage& picture, const Rect& dest, const QImage& src, std::optional<QRgb> key) {
    if (picture.isNull() || src.isNull()) return;
    const int dw = dest.Width();
    const int dh = dest.Height();
    if (dw <= 0 || dh <= 0) return;
    if (dw == src.width() && dh == src.height()) {
        Blit(picture, dest.left, dest.top, src, key);
        return;
    }
    const QImage source = ToOpaque(src);
    const long long sw = source.width();
    const long long sh = source.height();
    const int y0 = std::max(dest.top, 0);
    const int y1 = std::min(dest.bottom, picture.height());
    const int x0 = std::max(dest.left, 0);
    const int x1 = std::min(dest.right, picture.width());
    for (int y = y0; y < y1; ++y) {
        const int sy = static_cast<int>((y - dest.top) * sh / dh);
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        QRgb* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = x0; x < x1; ++x) {
            const int sx = static_cast<int>((x - dest.left) * sw / dw);
            const QRgb c = in[sx] | 0xFF000000u;
            if (key && (c & kRgbMask) == (*key & kRgbMask)) continue;
            out[x] = c;
        }
    }
}

// The part of `image` inside the rectangle; pixels outside the image stay white.
QImage CutOut(const QImage& image, const Rect& r) {
    QImage part = NewPicture(r.Width(), r.Height());
    if (!part.isNull() && !image.isNull()) Blit(part, -r.left, -r.top, image, std::nullopt);
    return part;
}

// Fills a rectangle of pixels with one opaque colour, clipped to the picture. The hot path of
// the small squares the maps and panels are made of: no painter is set up for them.
void FillPixels(QImage& image, const QRect& r, QRgb colour) {
    const QRect c = r.intersected(image.rect());
    if (c.isEmpty()) return;
    colour |= 0xFF000000u;
    for (int y = c.top(); y <= c.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + c.left(), line + c.right() + 1, colour);
    }
}

Rect Normalized(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return Rect{left, top, right, bottom};
}

std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Walks a run-length stream from `at` without drawing: true when it ends (the end-of-picture
// mark, or past the last row) before the file does.
bool RunLengthEndsInFile(std::span<const std::uint8_t> b, std::size_t at, std::uint64_t rows,
                         bool fourBit) {
    std::uint64_t row = 0;
    while (row < rows) {
        if (b.size() - at < 2) return false;
        const std::uint8_t count = b[at];
        const std::uint8_t code = b[at + 1];
        at += 2;
        if (count > 0 || code == 0) {  // a run of one colour, or the end of a line
            if (count == 0) ++row;
            continue;
        }
        if (code == 1) return true;
        if (code == 2) {  // a move right and down
            if (b.size() - at < 2) return false;
            row += b[at + 1];
            at += 2;
            continue;
        }
        // `code` pixels written out, padded to a 2-byte boundary
        std::size_t literal = fourBit ? (code + 1u) / 2 : code;
        literal += literal & 1;
        if (b.size() - at < literal) return false;
        at += literal;
    }
    return true;
}

// The picture size a BMP file gives, when everything its headers say fits the file itself: the
// decoder would otherwise take a cut file and leave its missing rows as whatever memory held.
std::optional<QSize> CheckedBmpSize(std::span<const std::uint8_t> b) {
    constexpr std::uint64_t kFileHeader = 14;
    constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
    const std::uint64_t length = b.size();
    if (length < kFileHeader + 4 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const std::uint32_t fileSize = Le32(b, 2);
    const std::uint32_t offset = Le32(b, 10);
    const std::uint32_t infoSize = Le32(b, 14);
    if (fileSize > length) return std::nullopt;  // the file says it is longer: it was cut
    constexpr std::uint32_t kInfoSizes[] = {12, 40, 52, 56, 64, 108, 124};
    if (std::find(std::begin(kInfoSizes), std::end(kInfoSizes), infoSize) == std::end(kInfoSizes))
        return std::nullopt;
    if (kFileHeader + infoSize > length) return std::nullopt;

    std::int64_t width = 0;
    std::int64_t height = 0;
    unsigned planes = 0;
    unsigned bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t imageSize = 0;
    std::uint32_t colours = 0;
    std::uint64_t entrySize = 4;
    std::uint64_t masks = 0;
    if (infoSize == 12) {
        width = Le16(b, 18);
        height = Le16(b, 20);
        planes = Le16(b, 22);
        bits = Le16(b, 24);
        entrySize = 3;
    } else {
        width = static_cast<std::int32_t>(Le32(b, 18));
        height = static_cast<std::int32_t>(Le32(b, 22));
        planes = Le16(b, 26);
        bits = Le16(b, 28);
        compression = Le32(b, 30);
        imageSize = Le32(b, 34);
        colours = Le32(b, 46);
        // Later headers hold the colour masks themselves.
        if (infoSize == 40 && compression == kBitFields) masks = 12;
    }
    // A negative height stores the rows top-down.
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    if (planes != 1 || width <= 0 || rows == 0 || rows > INT32_MAX) return std::nullopt;
    switch (compression) {
        case kRgb:
            if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
                return std::nullopt;
            break;
        case kRle8:
        case kRle4:
            if (bits != (compression == kRle8 ? 8u : 4u)) return std::nullopt;
            break;
        case kBitFields:
            if (bits != 16 && bits != 32) return std::nullopt;
            break;
        default:
            return std::nullopt;
    }

    // The colour table lies between the headers and the pixels, and holds no more colours
    // than the depth can index.
    const std::uint64_t depthColours = bits <= 8 ? std::uint64_t{1} << bits : 0;
    if (bits <= 8 && colours > depthColours) return std::nullopt;
    const std::uint64_t entries = colours != 0 ? colours : depthColours;
    if (kFileHeader + infoSize + masks + entries * entrySize > offset) return std::nullopt;
    if (offset > length) return std::nullopt;
    if (imageSize > length - offset) return std::nullopt;

    if (compression == kRle8 || compression == kRle4) {
        if (!RunLengthEndsInFile(b, offset, rows, compression == kRle4)) return std::nullopt;
    } else {
        const std::uint64_t rowSize = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
        if (rows > (length - offset) / rowSize) return std::nullopt;
    }
    return QSize(static_cast<int>(width), static_cast<int>(rows));
}

}  // namespace

QString ToQString(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QFont MakeQFont(const Font& font) {
    QFont f(QString::fromStdString(font.name));
    if (font.name == "Small Fonts") {
        // The old desktop's narrow face for small print has no metric twin here; a condensed
        // Arial stand-in keeps a battle log line within its list beside the scroll bar.
        f.setFamily(QStringLiteral("Liberation Sans"));
        f.setStretch(QFont::SemiCondensed);
        // Condensing squeezes a blank to two pixels, and "End of 1." then reads "End of1.": a
        // blank gets room enough to read as one.
        f.setWordSpacing(2);
    }
    f.setPixelSize(std::max(1, font.PixelHeight()));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // Crisp, unsmoothed glyphs as the old window library drew them: small labels stay legible
    // and text drawn over a key colour leaves no blended fringe.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

Font Font::Pixels(std::string name, int height, bool bold, const QColor& color) {
    Font f;
    f.name = std::move(name);
    f.height = height;
    f.bold = bold;
    f.color = color;
    return f;
}

Font Font::Points(std::string name, int points, bool bold, const QColor& color) {
    Font f;
    f.name = std::move(name);
    f.size = points;
    f.bold = bold;
    f.color = color;
    return f;
}

int Font::PixelHeight() const {
    if (height > 0) return height;
    // Points at 96 pixels per inch, rounded as the window library rounds (MulDiv).
    // A size of 0 asks for the library's default face size, 8 points.
    const int scaled = (size == 0 ? 8 : std::abs(size)) * 96;
    return (scaled + 36) / 72;
}

// ---------------------------------------------------------------------------------------------
// Canvas

void Canvas::PaintFigure(QRect bounds, const std::function<void(QPainter&)>& draw) {
    if (image_->isNull()) return;
    if (pen.mode == PenMode::Copy) {
        QPainter painter(image_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        draw(painter);
        return;
    }
    bounds = bounds.intersected(image_->rect());
    if (bounds.isEmpty()) return;
    QImage mask(bounds.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.translate(-bounds.left(), -bounds.top());
        draw(painter);
    }
    // dest = not (dest xor colour): twice the same figure gives the picture back exactly.
    for (int my = 0; my < mask.height(); ++my) {
        const QRgb* in = reinterpret_cast<const QRgb*>(mask.constScanLine(my));
        QRgb* out = reinterpret_cast<QRgb*>(image_->scanLine(my + bounds.top()));
        for (int mx = 0; mx < mask.width(); ++mx) {
            if (qAlpha(in[mx]) == 0) continue;
            QRgb& d = out[mx + bounds.left()];
            d = 0xFF000000u | (~(d ^ in[mx]) & kRgbMask);
        }
    }
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    if (image_->isNull() || text.empty()) return;
    const QFont f = MakeQFont(font);
    const QString s = ToQString(text);
    QPainter painter(image_);
    painter.setFont(f);
    const QFontMetrics metrics = painter.fontMetrics();
    if (brush.style == BrushStyle::Solid) {
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()),
                         QColor(Opaque(brush.color)));
    }
    painter.setPen(QColor(Opaque(font.color)));
    painter.drawText(QPoint(x, y + metrics.ascent()), s);
    painter.end();
    penX_ = x + metrics.horizontalAdvance(s);  // the pen ends after the text, as in GDI
    penY_ = y;
    Changed();
}

int Canvas::TextWidth(const std::string& text) const {
    return QFontMetrics(MakeQFont(font)).horizontalAdvance(ToQString(text));
}

int Canvas::TextHeight(const std::string& text) const {
    (void)text;
    return QFontMetrics(MakeQFont(font)).height();
}

void Canvas::FillRect(const Rect& rect) {
    const Rect r = Normalized(rect.left, rect.top, rect.right, rect.bottom);
    // A clear brush is a hollow one: filling with it paints nothing.
    if (brush.style == BrushStyle::Clear) return;
    if (image_->isNull() || r.Width() == 0 || r.Height() == 0) return;
    FillPixels(*image_, QRect(r.left, r.top, r.Width(), r.Height()), Opaque(brush.color));
    Changed();
}

void Canvas::Fill(const Rect& rect, const QColor& color) {
    brush = {color, BrushStyle::Solid};
    FillRect(rect);
}

void Canvas::SolidRectangle(const Rect& r, const QColor& outline, const QColor& inside) {
    pen = {outline, 1, PenMode::Copy};
    brush = {inside, BrushStyle::Solid};
    Rectangle(r);
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
    const Rect r = Normalized(left, top, right, bottom);
    if (r.Width() == 0 || r.Height() == 0) return;
    const int w = std::max(1, pen.width);
    const int before = (w - 1) / 2;  // a wide pen straddles the outline
    const QColor penColor(Opaque(pen.color));
    const QColor brushColor(Opaque(brush.color));
    const bool fill = brush.style == BrushStyle::Solid;
    const QRect bounds(r.left - before, r.top - before, r.Width() + w, r.Height() + w);
    if (pen.mode == PenMode::Copy && !image_->isNull()) {
        // The same bands as below, written straight into the picture.
        if (fill)
            FillPixels(*image_, QRect(r.left, r.top, r.Width(), r.Height()), brushColor.rgb());
        const int outerLeft = r.left - before;
        const int outerTop = r.top - before;
        const int outerWidth = r.Width() - 1 + w;
        const int outerHeight = r.Height() - 1 + w;
        const QRgb penRgb = penColor.rgb();
        FillPixels(*image_, QRect(outerLeft, outerTop, outerWidth, w), penRgb);
        FillPixels(*image_, QRect(outerLeft, r.bottom - 1 - before, outerWidth, w), penRgb);
        FillPixels(*image_, QRect(outerLeft, outerTop, w, outerHeight), penRgb);
        FillPixels(*image_, QRect(r.right - 1 - before, outerTop, w, outerHeight), penRgb);
        Changed();
        return;
    }
    PaintFigure(bounds, [&](QPainter& p) {
        if (fill) p.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), brushColor);
        // The four sides, each a band of the pen width centred on the outermost pixels.
        const int outerLeft = r.left - before;
        const int outerTop = r.top - before;
        const int outerWidth = r.Width() - 1 + w;
        const int outerHeight = r.Height() - 1 + w;
        p.fillRect(QRect(outerLeft, outerTop, outerWidth, w), penColor);
        p.fillRect(QRect(outerLeft, r.bottom - 1 - before, outerWidth, w), penColor);
        p.fillRect(QRect(outerLeft, outerTop, w, outerHeight), penColor);
        p.fillRect(QRect(r.right - 1 - before, outerTop, w, outerHeight), penColor);
    });
    Changed();
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
    const Rect r = Normalized(left, top, right, bottom);
    if (r.Width() == 0 || r.Height() == 0) return;
    const int w = std::max(1, pen.width);
    QPen qpen(QColor(Opaque(pen.color)));
    qpen.setWidth(w == 1 ? 0 : w);
    const bool fill = brush.style == BrushStyle::Solid;
    const QColor brushColor(Opaque(brush.color));
    const QRect bounds(r.left - w, r.top - w, r.Width() + 2 * w, r.Height() + 2 * w);
    PaintFigure(bounds, [&](QPainter& p) {
        p.setPen(qpen);
        p.setBrush(fill ? QBrush(brushColor) : QBrush(Qt::NoBrush));
        // A stroked QRect covers one pixel more than its size: the box below spans left..right-1.
        p.drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    });
    Changed();
}

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y) {
    const int x0 = penX_;
    const int y0 = penY_;
    penX_ = x;
    penY_ = y;
    if (x0 == x && y0 == y) return;
    const int w = std::max(1, pen.width);
    const QColor color(Opaque(pen.color));
    const QRect bounds =
        QRect(QPoint(std::min(x0, x), std::min(y0, y)), QPoint(std::max(x0, x), std::max(y0, y)))
            .adjusted(-w, -w, w, w);
    PaintFigure(bounds, [&](QPainter& p) {
        if (w > 1) {
            QPen qpen(color);
            qpen.setWidth(w);
            qpen.setCapStyle(Qt::RoundCap);
            p.setPen(qpen);
            p.drawLine(x0, y0, x, y);
            return;
        }
        // Bresenham, the last pixel left out so joined lines meet without overlapping.
        const int dx = std::abs(x - x0);
        const int dy = -std::abs(y - y0);
        const int sx = x0 < x ? 1 : -1;
        const int sy = y0 < y ? 1 : -1;
        int err = dx + dy;
        int cx = x0;
        int cy = y0;
        while (cx != x || cy != y) {
            p.fillRect(QRect(cx, cy, 1, 1), color);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                cx += sx;
            }
            if (e2 <= dx) {
                err += dx;
                cy += sy;
            }
        }
    });
    Changed();
}

void Canvas::DrawImage(int x, int y, const QImage& picture, std::optional<QColor> transparent) {
    std::optional<QRgb> key;
    if (transparent) key = Opaque(*transparent);
    Blit(*image_, x, y, picture, key);
    Changed();
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap) {
    if (bitmap.Empty()) return;
    std::optional<QColor> key;
    if (bitmap.Transparent()) key = bitmap.TransparentColor();
    DrawImage(x, y, bitmap.image(), key);
}

void Canvas::CopyRect(const Rect& dest, const Canvas& source, const Rect& sourceRect) {
    // Cut first: the source may be this very canvas.
    const Rect s = Normalized(sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom);
    if (s.Width() == 0 || s.Height() == 0) return;
    StretchBlit(*image_, dest, CutOut(source.image(), s), std::nullopt);
    Changed();
}

void Canvas::CopyRect(const Rect& dest, const Bitmap& source, const Rect& sourceRect) {
    CopyRect(dest, source.canvas(), sourceRect);
}

void Canvas::StretchDraw(const Rect& dest, const Bitmap& bitmap) {
    if (bitmap.Empty()) return;
    std::optional<QRgb> key;
    if (bitmap.Transparent()) key = Opaque(bitmap.TransparentColor());
    StretchBlit(*image_, dest, bitmap.image(), key);
    Changed();
}

QColor Canvas::Pixel(int x, int y) const {
    if (!image_->valid(x, y)) return colors::kBlack;
    return QColor(image_->pixel(x, y));
}

void Canvas::SetPixel(int x, int y, const QColor& color) {
    if (!image_->valid(x, y)) return;
    image_->setPixel(x, y, Opaque(color));
    Changed();
}

// ---------------------------------------------------------------------------------------------
// Bitmap

Bitmap::Bitmap() : canvas_(&image_) {}

Bitmap::Bitmap(int width, int height) : image_(NewPicture(width, height)), canvas_(&image_) {}

Bitmap::Bitmap(const Bitmap& other)
    : image_(other.image_),
      canvas_(&image_),
      transparent_(other.transparent_),
      mode_(other.mode_),
      transparentColor_(other.transparentColor_) {
    canvas_.pen = other.canvas_.pen;
    canvas_.brush = other.canvas_.brush;
    canvas_.font = other.canvas_.font;
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this == &other) return *this;
    image_ = other.image_;
    transparent_ = other.transparent_;
    mode_ = other.mode_;
    transparentColor_ = other.transparentColor_;
    canvas_.pen = other.canvas_.pen;
    canvas_.brush = other.canvas_.brush;
    canvas_.font = other.canvas_.font;
    return *this;
}

void Bitmap::SetSize(int width, int height) {
    if (width == Width() && height == Height()) return;
    QImage resized = NewPicture(width, height);
    if (!resized.isNull()) Blit(resized, 0, 0, image_, std::nullopt);
    image_ = resized;
}

void Bitmap::LoadFromFile(const std::string& path) {
    const std::filesystem::path resolved = ResolveGamePath(path);
    std::error_code ec;
    if (!std::filesystem::exists(resolved, ec)) RaiseFileNotFound(path);
    // A folder in the picture's place is no picture either.
    std::vector<std::uint8_t> bytes;
    std::optional<QSize> size;
    if (std::filesystem::is_regular_file(resolved, ec)) {
        bytes = ReadFileBytes(path);
        size = CheckedBmpSize(bytes);
    }
    QImage loaded;
    if (size) {
        loaded = QImage::fromData(QByteArrayView(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<qsizetype>(bytes.size())),
                                  "BMP");
    }
    // The decoder must have read the picture the checked header describes, nothing else.
    if (!size || loaded.isNull() || loaded.size() != *size)
        RaiseIoError("Bitmap image is not valid: " + path);
    image_ = ToOpaque(loaded);
}

void Bitmap::Assign(const QImage& image) {
    image_ = ToOpaque(image);
}

void Bitmap::SetTransparentColor(const QColor& color) {
    transparentColor_ = QColor(Opaque(color));
    mode_ = TransparentMode::Fixed;
}

QColor Bitmap::TransparentColor() const {
    if (mode_ == TransparentMode::Fixed) return transparentColor_;
    if (image_.isNull()) return colors::kWhite;
    return QColor(image_.pixel(0, image_.height() - 1));
}

// ---------------------------------------------------------------------------------------------
// ImageList

void ImageList::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    frames_.clear();
}

void ImageList::Add(const QImage& picture) {
    frames_.push_back(CutOut(picture, Rect{0, 0, width_, height_}));
}

void ImageList::Add(const Bitmap& picture) {
    Add(picture.image());
}

void ImageList::AddSheet(const Bitmap& sheet, int rows, int columns) {
    if (width_ <= 0 || height_ <= 0) return;
    const int pitchX = width_ + 1;
    const int pitchY = height_ + 1;
    // The last frame needs no gap after it.
    if (columns <= 0) columns = (sheet.Width() + 1) / pitchX;
    if (rows <= 0) rows = (sheet.Height() + 1) / pitchY;
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            const Rect frame{k * pitchX, r * pitchY, k * pitchX + width_, r * pitchY + height_};
            frames_.push_back(CutOut(sheet.image(), frame));
        }
    }
}

void ImageList::Draw(Canvas& canvas, int x, int y, int index) const {
    if (index < 0 || index >= Count()) return;
    std::optional<QColor> key;
    if (masked_) key = colors::kWhite;
    canvas.DrawImage(x, y, frames_[static_cast<std::size_t>(index)], key);
}

QImage ImageList::Frame(int index) const {
    if (index < 0 || index >= Count()) return QImage();
    return frames_[static_cast<std::size_t>(index)];
}

namespace {

double LinearChannel(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& c) {
    return 0.2126 * LinearChannel(c.red()) + 0.7152 * LinearChannel(c.green()) +
           0.0722 * LinearChannel(c.blue());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

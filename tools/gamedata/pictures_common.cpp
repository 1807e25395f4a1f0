/*
 * Builds picture sheets frame by frame and writes finished pictures as BMP or JPEG. A frame
 * usually starts as a transparent layer from NewLayer, is painted through a painter set up by
 * BeginPainter, and reaches the sheet's image through Put. Save then hands that image to SaveBmp.
 * Fill and Put both place their pixels by FrameOrigin, so the frame pitch is decided there and in
 * the constructor's image size. The colour, contrast and tiny-font helpers keep no state between
 * calls.
 */
#include <QImageWriter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <stdexcept>

#include "gamedata/pictures.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace gamedata::pictures {

namespace {

// Moves pure white to 254 so that a painted pixel can't be taken for the transparent ground; any
// other colour keeps its RGB and becomes fully opaque.
QRgb NotPureWhite(QRgb rgb) {
    if ((rgb & 0xFFFFFF) == 0xFFFFFF) return qRgb(254, 254, 254);
    return rgb | 0xFF000000u;
}

}  // namespace

// The gap follows every frame, the last of a row or column included: 10 columns of 42-pixel frames
// give an image 430 wide.
Sheet::Sheet(int frameWidth, int frameHeight, int columns, int rows, bool masked, QColor background)
    : frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      columns_(columns),
      rows_(rows),
      masked_(masked),
      image_(columns * (frameWidth + 1), rows * (frameHeight + 1), QImage::Format_RGB32) {
    image_.fill(QColor(255, 255, 255));
    // A masked sheet ignores `background`, since its ground must stay white. On an opaque sheet
    // only the frames are filled and the gaps remain white.
    if (!masked && background != QColor(255, 255, 255))
        for (int i = 0; i < Count(); ++i) Fill(i, background);
}

// Frames count row by row from 0: with 10 columns of 42 x 42 frames, index 12 starts at (86, 43).
// The index is not checked here.
QPoint Sheet::FrameOrigin(int index) const {
    return {(index % columns_) * (frameWidth_ + 1), (index / columns_) * (frameHeight_ + 1)};
}

QImage Sheet::NewLayer(int width, int height) const {
    QImage layer(width > 0 ? width : frameWidth_, height > 0 ? height : frameHeight_,
                 QImage::Format_ARGB32);
    // A new QImage has undefined contents, so without this fill Put would copy stray pixels.
    layer.fill(Qt::transparent);
    return layer;
}

// Parts of the frame that fall outside `layer` keep what the sheet already holds, so (sx, sy) may
// be negative or near the layer's edge.
void Sheet::Put(int index, const QImage& layer, int sx, int sy) {
    if (index < 0 || index >= Count()) throw std::logic_error("picture sheet: no such frame");
    QPoint origin = FrameOrigin(index);
    // ARGB32 is not premultiplied, which the blend below relies on because it multiplies by alpha
    // itself.
    QImage source = layer.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < frameHeight_; ++y) {
        int ly = sy + y;
        if (ly < 0 || ly >= source.height()) continue;
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(ly));
        QRgb* out = reinterpret_cast<QRgb*>(image_.scanLine(origin.y() + y));
        for (int x = 0; x < frameWidth_; ++x) {
            int lx = sx + x;
            if (lx < 0 || lx >= source.width()) continue;
            QRgb p = in[lx];
            int a = qAlpha(p);
            QRgb& q = out[origin.x() + x];
            if (masked_) {
                // Alpha only decides whether the pixel is stamped: 128 gives the full colour, 127
                // leaves the earlier pixel alone.
                if (a >= 128) q = NotPureWhite(p);
                continue;
            }
            if (a == 0) continue;
            // Integer blend over the pixel already there: 200 at alpha 128 over 100 gives 38300 /
            // 255 = 150.
            int r = (qRed(p) * a + qRed(q) * (255 - a)) / 255;
            int g = (qGreen(p) * a + qGreen(q) * (255 - a)) / 255;
            int b = (qBlue(p) * a + qBlue(q) * (255 - a)) / 255;
            q = qRgb(r, g, b);
        }
    }
}

// Overwrites the whole frame, so it belongs before any Put into it. `index` must be below Count().
void Sheet::Fill(int index, const QColor& color) {
    QPoint origin = FrameOrigin(index);
    QRgb rgb = masked_ ? NotPureWhite(color.rgb()) : color.rgb();
    for (int y = 0; y < frameHeight_; ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(image_.scanLine(origin.y() + y));
        for (int x = 0; x < frameWidth_; ++x) out[origin.x() + x] = rgb;
    }
}

void Sheet::Save(const std::filesystem::path& file) const {
    SaveBmp(image_, file);
}

void SaveJpeg(const QImage& picture, const std::filesystem::path& file) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr) throw std::runtime_error("cannot write " + file.string());
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    // The colour space has to be set before jpeg_set_defaults, which derives its settings from it.
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 92, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are fetched one at a time because QImage pads scan lines to 4 bytes. libjpeg's row
        // type is not const, hence the cast; compressing only reads the row.
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Finishing writes the remaining data to `out`, so the file is closed only afterwards.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}

void SaveBmp(const QImage& image, const std::filesystem::path& file) {
    // RGB888 has no alpha channel and makes the writer produce 24 bits per pixel.
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QImageWriter writer(QString::fromStdString(file.string()), "bmp");
    if (!writer.write(rgb))
        throw std::runtime_error("cannot write " + file.string() + ": " +
                                 writer.errorString().toStdString());
}

void BeginPainter(QPainter& painter, QImage& layer) {
    painter.begin(&layer);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // Adding 0.5 before the cut to int rounds to nearest: 100 to 50 at t = 0.25 is 87.5 and gives
    // 88.
    auto lerp = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

double ReadableShare(const QImage& image, const QRect& area, const QColor& text, double ratio) {
    // The share counts only the part of `area` inside the image; with no overlap the result is 0,
    // which also avoids dividing by zero.
    const QRect r = area.intersected(image.rect());
    if (r.isEmpty()) return 0;
    int good = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (ContrastRatio(image.pixelColor(x, y), text) >= ratio) ++good;
    return static_cast<double>(good) / (static_cast<double>(r.width()) * r.height());
}

QColor Lighter(const QColor& c, double t) {
    // The target carries the alpha of `c`, so mixing changes the colour but not the opacity.
    return Mix(c, QColor(250, 250, 250, c.alpha()), t);
}
QColor Darker(const QColor& c, double t) {
    return Mix(c, QColor(0, 0, 0, c.alpha()), t);
}

namespace {

// Rows of 3 bits, top row first, high bit left.
struct Glyph {
    char c;
    unsigned char rows[5];
};

// 'A' is {2, 5, 7, 5, 5}, in bits 010, 101, 111, 101, 101.
constexpr Glyph kGlyphs[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'-', {0, 0, 7, 0, 0}}, {' ', {0, 0, 0, 0, 0}}, {'?', {6, 1, 2, 0, 2}},
};

const Glyph* FindGlyph(char c) {
    // Lower case finds the upper-case glyph. The unsigned char cast matters because toupper is
    // undefined for negative char values.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

}  // namespace

int TinyTextWidth(const std::string& text) {
    // Each character takes 4 pixels and the last one drops its gap: two characters are 7 wide.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 - 1;
}

int DrawTinyText(QImage& image, int x, int y, const std::string& text, const QColor& color) {
    int cx = x;
    for (char c : text) {
        if (const Glyph* g = FindGlyph(c)) {
            // Bit 4 is the left column, 2 the middle and 1 the right. Pixels outside the image are
            // skipped, so text may overhang an edge.
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (g->rows[row] & (4 >> col)) {
                        int px = cx + col;
                        int py = y + row;
                        if (px >= 0 && py >= 0 && px < image.width() && py < image.height())
                            image.setPixelColor(px, py, color);
                    }
        }
        // Advances for characters without a glyph too, leaving a blank that keeps the drawn text
        // in step with TinyTextWidth.
        cx += 4;
    }
    return TinyTextWidth(text);
}

std::filesystem::path BmpFolder(const std::filesystem::path& gameDir) {
    std::filesystem::path bmp = gameDir / "BMP";
    // An existing folder is no error; a failure to create it throws.
    std::filesystem::create_directories(bmp);
    return bmp;
}

}  // namespace gamedata::pictures

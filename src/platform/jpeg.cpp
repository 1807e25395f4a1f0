// JPEG pictures through libjpeg itself. libjpeg reports failures through a callback that must not
// return; it jumps back here with longjmp, and the IoError is raised only after every libjpeg
// frame is gone, so no C++ exception ever crosses the C library.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/picture.h"

extern "C" {
#include <jpeglib.h>
}

namespace {

// Larger pictures than any screen of the game are refused before memory is taken for them.
constexpr JDIMENSION kMaxSide = 16384;

struct ErrorManager {
    jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void JpegErrorExit(j_common_ptr cinfo) {
    ErrorManager* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings are how libjpeg reports a truncated or corrupt stream (it then pads the picture with
// grey); a damaged picture is a failure for us.
extern "C" void JpegEmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0) JpegErrorExit(cinfo);
}

// Plain C-style on purpose: nothing here has a destructor that longjmp could skip.
bool DecodeInto(const unsigned char* data, std::size_t size, QImage* out, char* message) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegErrorExit;
    err.pub.emit_message = JpegEmitMessage;
    err.message[0] = '\0';
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3 || cinfo.output_width > kMaxSide ||
        cinfo.output_height > kMaxSide) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "unsupported picture layout");
        return false;
    }
    *out = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                  QImage::Format_RGB32);
    if (out->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "out of memory");
        return false;
    }
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cinfo.output_width * 3, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, row, 1);
        QRgb* line = reinterpret_cast<QRgb*>(out->scanLine(y));
        const JSAMPLE* in = row[0];
        for (JDIMENSION x = 0; x < cinfo.output_width; ++x, in += 3) {
            line[x] = qRgb(in[0], in[1], in[2]);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

QImage DecodeJpeg(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    if (bytes.empty()) RaiseIoError("JPEG error: empty file: " + what);
    QImage image;
    char message[JMSG_LENGTH_MAX];
    if (!DecodeInto(bytes.data(), bytes.size(), &image, message)) {
        RaiseIoError("JPEG error: " + std::string(message) + ": " + what);
    }
    return image;
}

QImage LoadJpeg(const std::string& path) {
    return DecodeJpeg(ReadFileBytes(path), path);
}

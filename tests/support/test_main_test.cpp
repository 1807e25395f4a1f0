// The test main's watch on Qt's warnings, which every test binary has: tried once, here.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(TestMain, APixelReadOutsideAPictureFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(QImage(4, 4, QImage::Format_RGB32).pixel(700, 10),
                            "coordinate (700,10) out of range");
    EXPECT_NONFATAL_FAILURE(QImage(4, 4, QImage::Format_RGB32).setPixel(-1, 0, 0), "out of range");
}

}  // namespace

/*
 * Checks the byte codecs and the rounding of real numbers. One group encodes numbers as 6-byte
 * reals and decodes them back, another rounds long doubles to 64-bit integers, and the last writes
 * fields with ByteWriter and reads them back with ByteReader. Numbers too large for their form,
 * infinities, NaNs and reads past the end must raise IoError, while tiny reals turn into zero and
 * overlong strings are cut.
 */
#include "platform/bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/io_error.h"

TEST(Real48, TenthIsTheStoredScoreFactor) {
    const std::uint8_t tenth[6] = {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C};
    long double v = DecodeReal48(tenth);
    EXPECT_GT(v, 0.1L);
    // The tolerance is below the spacing of doubles near 0.1, about 1.4e-17, so this asks for the
    // very same double.
    EXPECT_NEAR(static_cast<double>(v), 0.10000000000002274, 1e-17);
    std::uint8_t again[6];
    EncodeReal48(0.1L, again);
    EXPECT_EQ(0, std::memcmp(tenth, again, 6));
}

TEST(Real48, RoundTripsRepresentableValues) {
    // Each value fits in 40 significant bits, so the comparison can be exact; 0.0 has no leading 1
    // bit and needs its own encoding.
    for (long double v : {1.0L, -1.0L, 0.5L, 1.5L, 1000.0L, -12345.25L, 0.0L, 1099511627776.0L}) {
        std::uint8_t b[6];
        EncodeReal48(v, b);
        EXPECT_EQ(DecodeReal48(b), v) << static_cast<double>(v);
    }
    std::uint8_t one[6];
    EncodeReal48(1.0L, one);
    EXPECT_EQ(one[0], 0x81);  // bias 129
}

TEST(Real48, RoundsToFortySignificantBitsAndRefusesWhatItCannotHold) {
    // Near 1 a 6-byte real steps by 2^-39: half a step rounds to the even neighbour, and a
    // carry out of the mantissa moves the exponent on.
    struct Case {
        const char* what;
        long double in;
        long double out;
    };
    // Just below 2 the step is still 2^-39, so 2 - 2^-45 lies 1/64 of a step under 2 and rounds up
    // to it.
    const Case cases[] = {
        {"half a step above 1 stays at 1 (even)", 1.0L + std::ldexp(1.0L, -40), 1.0L},
        {"one and a half steps go up to two steps (even)", 1.0L + 3 * std::ldexp(1.0L, -40),
         1.0L + std::ldexp(1.0L, -38)},
        {"just below 2 carries into the exponent", 2.0L - std::ldexp(1.0L, -45), 2.0L},
        {"below the smallest 6-byte real (2^-128) is zero", std::ldexp(1.0L, -130), 0.0L},
        {"the smallest 6-byte real itself", std::ldexp(1.0L, -128), std::ldexp(1.0L, -128)},
    };
    for (const Case& k : cases) {
        std::uint8_t b[6];
        EncodeReal48(k.in, b);
        EXPECT_EQ(DecodeReal48(b), k.out) << k.what;
    }
    std::uint8_t two[6];
    EncodeReal48(2.0L - std::ldexp(1.0L, -45), two);
    // The carry must reach the exponent byte: 2 is 2^1, stored as 1 + 129 = 130.
    EXPECT_EQ(two[0], 0x82);

    // The largest 6-byte real is just below 2^127; infinities and NaNs have no 6-byte form.
    for (long double v :
         {std::ldexp(1.0L, 127), -std::ldexp(1.0L, 127), HUGE_VALL, -HUGE_VALL, std::nanl("")}) {
        // Too large throws, while too small quietly became zero above.
        std::uint8_t b[6];
        EXPECT_THROW(EncodeReal48(v, b), IoError) << static_cast<double>(v);
    }
}

TEST(Rounding, HalvesGoToEven) {
    struct Case {
        long double in;
        std::int64_t out;
    };
    for (Case c : {Case{0.5L, 0},
                   {1.5L, 2},
                   {2.5L, 2},
                   {-0.5L, 0},
                   {-1.5L, -2},
                   {2.4999L, 2},
                   {2.5001L, 3},
                   {7.0L, 7}}) {
        EXPECT_EQ(RoundToInt64(c.in), c.out) << static_cast<double>(c.in);
    }
}

TEST(Rounding, AValueOutsideTheIntegerRangeRaisesTheIoError) {
    // A 6-byte real reaches about 1.7e38 and has no infinity or NaN: every exponent byte but 0
    // is a finite number. Extended values cover the rounding at the very edge and the
    // infinities and NaN the 6-byte form lacks.
    auto real48 = [](std::initializer_list<std::uint8_t> bytes) {
        // b is not cleared, so each list must give all six bytes, exponent byte first.
        std::uint8_t b[6];
        std::copy(bytes.begin(), bytes.end(), b);
        return DecodeReal48(b);
    };
    const long double two63 = std::ldexp(1.0L, 63);
    struct Case {
        const char* what;
        long double in;
        std::optional<std::int64_t> out;  // none: raises the error
        const char* error = "Floating point overflow";
    };
    // Just below 2^63 the 6-byte reals step by 2^23, which makes the largest one 2^63 - 2^23. The
    // two cases built from two63 need a long double of 64 significant bits; in a 53-bit double
    // both would already be 2^63.
    const Case cases[] = {
        {"largest 6-byte real below 2^63", real48({0xBF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
         std::int64_t{0x7FFFFFFFFF800000}},
        {"2^63, the first that does not fit", real48({0xC0, 0, 0, 0, 0, 0}), std::nullopt},
        {"-2^63 still fits", real48({0xC0, 0, 0, 0, 0, 0x80}),
         std::numeric_limits<std::int64_t>::min()},
        {"one step beyond -2^63", real48({0xC0, 1, 0, 0, 0, 0x80}), std::nullopt},
        {"largest 6-byte real", real48({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), std::nullopt},
        {"most negative 6-byte real", real48({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), std::nullopt},
        {"2^63 - 1 exactly", two63 - 1, std::numeric_limits<std::int64_t>::max()},
        {"2^63 - 0.5 rounds to the even 2^63", two63 - 0.5L, std::nullopt},
        {"infinity", HUGE_VALL, std::nullopt},
        {"minus infinity", -HUGE_VALL, std::nullopt},
        {"NaN", std::nanl(""), std::nullopt, "Invalid floating point operation"},
    };
    for (const Case& c : cases) {
        if (c.out) {
            EXPECT_EQ(RoundToInt64(c.in), *c.out) << c.what;
            continue;
        }
        // Caught by hand because the message matters as well as the type: overflow and NaN must be
        // told apart. ADD_FAILURE runs only if nothing was thrown.
        try {
            RoundToInt64(c.in);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const IoError& e) {
            EXPECT_STREQ(e.what(), c.error) << c.what;
        }
    }
}

TEST(ByteCodecs, LittleEndianFieldsAndShortStrings) {
    ByteWriter w;
    w.U8(0xAB);
    w.U16(0x1234);
    w.I32(-2);
    w.ShortString("Hello", 8);
    w.F32(1.25f);
    // A short string field takes its capacity plus a length byte, here 8 + 1. It starts at offset
    // 1 + 2 + 4 = 7; the text fills 8 to 12 and zeros fill 13 to 15.
    ASSERT_EQ(w.Size(), 1u + 2 + 4 + 9 + 4);
    EXPECT_EQ(w.Bytes()[1], 0x34);
    EXPECT_EQ(w.Bytes()[2], 0x12);
    EXPECT_EQ(w.Bytes()[7], 5);   // length byte
    EXPECT_EQ(w.Bytes()[15], 0);  // zero-filled tail

    ByteReader r(w.Bytes());
    EXPECT_EQ(r.U8(), 0xAB);
    EXPECT_EQ(r.U16(), 0x1234);
    EXPECT_EQ(r.I32(), -2);
    // The reader needs the writer's capacity, not the text length, to step over the zeros and land
    // on the float.
    EXPECT_EQ(r.ShortString(8), "Hello");
    EXPECT_EQ(r.F32(), 1.25f);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_THROW(r.U8(), IoError);
}

TEST(ByteCodecs, OverlongStringsAreCutAndClamped) {
    ByteWriter w;
    w.ShortString("ABCDEFGHIJ", 4);
    ASSERT_EQ(w.Size(), 5u);
    EXPECT_EQ(w.Bytes()[0], 4);
    // A field wider than a length byte counts: the text stops at 255 characters.
    ByteWriter wide;
    wide.ShortString(std::string(300, 'a'), 300);
    ASSERT_EQ(wide.Size(), 301u);
    EXPECT_EQ(wide.Bytes()[0], 255);
    EXPECT_EQ(wide.Bytes()[255], 'a');
    EXPECT_EQ(wide.Bytes()[256], 0);
    EXPECT_EQ(ByteReader(wide.Bytes()).ShortString(300), std::string(255, 'a'));

    std::vector<std::uint8_t> bad = {200, 'x', 'y', 'z'};  // length far above capacity 3
    // A length of 200 would run past the field, so the reader takes at most the capacity, 3.
    ByteReader r(bad);
    EXPECT_EQ(r.ShortString(3), "xyz");
}

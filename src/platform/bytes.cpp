/*
 * Converts between raw little-endian bytes and numbers, short strings and 6-byte reals. Each read
 * checks the remaining length through Need before it touches the buffer, and pos_ moves only past
 * bytes that were there. The writer builds its wider values from U8 appends, and both sides leave
 * the 6-byte real to DecodeReal48 and EncodeReal48. RoundHalfEven serves both the encoder and
 * RoundToInt64.
 */
#include "platform/bytes.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstring>

#include "platform/io_error.h"

void ByteReader::Need(std::size_t count) const {
    // Compared with what remains rather than by adding to pos_, so a huge count cannot wrap round
    // and pass.
    if (count > Remaining()) RaiseReadBeyondEnd(source_);
}

std::uint8_t ByteReader::U8() {
    Need(1);
    return bytes_[pos_++];
}

std::uint16_t ByteReader::U16() {
    Need(2);
    std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t ByteReader::U32() {
    Need(4);
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[pos_ + static_cast<std::size_t>(i)];
    pos_ += 4;
    return v;
}

float ByteReader::F32() {
    return std::bit_cast<float>(U32());
}

long double ByteReader::Real48() {
    Need(6);
    long double v = DecodeReal48(&bytes_[pos_]);
    pos_ += 6;
    return v;
}

std::string ByteReader::ShortString(std::size_t capacity) {
    Need(1 + capacity);
    std::size_t length = bytes_[pos_];
    if (length > capacity) length = capacity;
    std::string text(reinterpret_cast<const char*>(&bytes_[pos_ + 1]), length);
    // Moves past the whole field, whatever the length byte said: capacity 8 with length 3 returns
    // 3 characters and advances 9 bytes.
    pos_ += 1 + capacity;
    return text;
}

void ByteReader::Skip(std::size_t count) {
    Need(count);
    pos_ += count;
}

void ByteWriter::U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v & 0xFF));
    U8(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void ByteWriter::F32(float v) {
    U32(std::bit_cast<std::uint32_t>(v));
}

void ByteWriter::Real48(long double v) {
    std::uint8_t b[6];
    EncodeReal48(v, b);
    bytes_.insert(bytes_.end(), b, b + 6);
}

void ByteWriter::ShortString(const std::string& text, std::size_t capacity) {
    // The length is one byte: a field wider than 255 characters still holds at most 255.
    std::size_t length = std::min({text.size(), capacity, std::size_t{255}});
    U8(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    Zeros(capacity - length);
}

long double DecodeReal48(const std::uint8_t b[6]) {
    if (b[0] == 0) return 0.0L;
    std::uint64_t mantissa = 0;
    // b[5] ends up highest, which puts the sign at bit 39, the very place where the implied 1 goes
    // once the sign is taken out.
    for (int i = 5; i >= 1; --i) mantissa = (mantissa << 8) | b[i];
    bool negative = (mantissa >> 39) & 1;
    mantissa &= (std::uint64_t{1} << 39) - 1;
    // For 1.0, b[0] is 129 and the mantissa bits are 0: 2^39 scaled by 2^-39 gives 1.
    long double value =
        std::ldexp(static_cast<long double>(mantissa | (std::uint64_t{1} << 39)), b[0] - 129 - 39);
    return negative ? -value : value;
}

void EncodeReal48(long double value, std::uint8_t b[6]) {
    // Cleared first, so the early returns below leave a complete zero.
    std::memset(b, 0, 6);
    if (std::isnan(value)) RaiseIoError("Invalid floating point operation");
    if (std::isinf(value)) RaiseIoError("Floating point overflow");
    if (value == 0.0L) return;
    bool negative = value < 0;
    long double magnitude = negative ? -value : value;
    int exponent = 0;
    long double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
    // fraction in [0.5, 1): 40 significant bits, the first of them implied.
    std::uint64_t significand = static_cast<std::uint64_t>(RoundHalfEven(std::ldexp(fraction, 40)));
    // Rounding can carry into a 41st bit: a fraction of 1 - 2^-42 becomes 2^40, which is halved
    // with the exponent raised to match.
    if (significand == (std::uint64_t{1} << 40)) {
        significand >>= 1;
        ++exponent;
    }
    // The bias is 128 here because frexp's fraction starts at 0.5, not 1: 1.0 is 0.5 * 2^1, giving
    // the 129 that DecodeReal48 expects.
    int biased = exponent + 128;
    if (biased <= 0) return;  // below the smallest 6-byte real: zero
    if (biased > 255) RaiseIoError("Floating point overflow");
    std::uint64_t mantissa = significand & ((std::uint64_t{1} << 39) - 1);
    if (negative) mantissa |= std::uint64_t{1} << 39;
    b[0] = static_cast<std::uint8_t>(biased);
    for (int i = 1; i <= 5; ++i) {
        b[i] = static_cast<std::uint8_t>(mantissa & 0xFF);
        mantissa >>= 8;
    }
}

long double RoundHalfEven(long double value) {
    // The game never changes the rounding mode, so the current one is round-to-nearest-even.
    return std::nearbyint(value);
}

std::int64_t RoundToInt64(long double value) {
    if (std::isnan(value)) RaiseIoError("Invalid floating point operation");
    const long double rounded = RoundHalfEven(value);
    // -2^63 and 2^63 are exact in extended precision; converting anything outside them (or an
    // infinity) would be undefined, and a damaged file must never get that far.
    const long double limit = std::ldexp(1.0L, 63);
    // Tests the rounded value, since rounding can itself reach the limit: 2^63 - 0.5 goes to 2^63
    // and is refused. The lower bound is inclusive because -2^63 fits.
    if (rounded < -limit || rounded >= limit) RaiseIoError("Floating point overflow");
    return static_cast<std::int64_t>(rounded);
}

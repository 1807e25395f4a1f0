// Little-endian codecs for the game's typed files. Records are read and written field by field,
// never by copying a struct, so the file layout is exactly what the code says.
#pragma once

#include <cfloat>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Score and rank arithmetic relies on 80-bit extended precision.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended type");

// Reads from a byte buffer; reading past its end raises the input/output error.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes, std::string source = "record")
        : bytes_(bytes), source_(std::move(source)) {}

    std::uint8_t U8();
    std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
    std::uint16_t U16();
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32();
    long double Real48();
    // A length byte and `capacity` characters; a length above the capacity is clamped.
    std::string ShortString(std::size_t capacity);
    void Skip(std::size_t count);

    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

  private:
    void Need(std::size_t count) const;
    std::span<const std::uint8_t> bytes_;
    std::string source_;
    std::size_t pos_ = 0;
};

// Appends to a growing buffer.
class ByteWriter {
  public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
    void U16(std::uint16_t v);
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void U32(std::uint32_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v);
    void Real48(long double v);
    // A length byte and `capacity` characters, the tail zero-filled; longer text is cut (and
    // never past 255 characters, the most a length byte counts).
    void ShortString(const std::string& text, std::size_t capacity);
    void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }

  private:
    std::vector<std::uint8_t> bytes_;
};

// The 6-byte real of the classic Pascal run-time: exponent byte (bias 129, 0 means zero),
// 39 mantissa bits with the leading 1 implied, sign in the top bit of the last byte.
long double DecodeReal48(const std::uint8_t bytes[6]);
// Rounds to the nearest 6-byte real, halves to even; a value too large, an infinity or a NaN
// raises the I/O error.
void EncodeReal48(long double value, std::uint8_t bytes[6]);

// Rounds an extended value to the nearest integer, halves to the even neighbour.
long double RoundHalfEven(long double value);
// The same as a 64-bit integer; a result outside its range raises the I/O error "Floating point
// overflow", a NaN "Invalid floating point operation".
std::int64_t RoundToInt64(long double value);

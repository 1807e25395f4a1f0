#include "platform/record_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/checked_array.h"
#include "platform/io_error.h"

namespace {

using namespace record_layout;

struct TPair {
    std::uint8_t A = 0;
    std::uint8_t B = 0;
    bool operator==(const TPair&) const = default;
};

// A record that uses every kind of field: numbers wider and narrower than their members, a
// filtered text, an array of records, array elements scattered over the record, a spare byte
// and a gap.
struct TSample {
    std::uint16_t Word = 0;
    std::uint8_t ByteInWord = 0;   // one byte in memory, two in the file
    std::uint16_t WordInByte = 0;  // two bytes in memory, one in the file
    std::uint32_t Long = 0;
    std::string Name;
    CheckedArray<TPair, 1, 2> Pairs;
    std::array<std::uint8_t, 2> Scattered{};
    TPair Spread;  // a record whose fields lie apart
    bool operator==(const TSample&) const = default;
};

std::string Upper(const std::string& text, std::size_t capacity) {
    std::string out = text.substr(0, capacity);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

constexpr auto kPairLayout = Layout<2>(Field<&TPair::A, U8>(0), Field<&TPair::B, U8>(1));

// Bytes 20 and 21 are spare, the one listed and the other a gap; the pair `Spread` lies at 25
// and 24.
// clang-format off
constexpr auto kSampleLayout = Layout<26, Gaps::Zero>(
    Field<&TSample::Word, U16>(0),
    Field<&TSample::ByteInWord, U16>(2),
    Field<&TSample::WordInByte, U8>(4),
    Field<&TSample::Long, U32>(5),
    Field<&TSample::Name, Text<5, Upper>>(9),
    Field<&TSample::Pairs, Each<Nested<kPairLayout>>>(15),
    Element<&TSample::Scattered, 1, U8>(19),
    Spare(20, 1),
    Element<&TSample::Scattered, 0, U16>(22),
    Field<&TSample::Spread, &TPair::A, U8>(25),
    Field<&TSample::Spread, &TPair::B, U8>(24));
// clang-format on

TEST(RecordLayout, EveryKindOfFieldLandsAtItsOffsetAndReadsBack) {
    TSample s;
    s.Word = 0x1234;
    s.ByteInWord = 0xAB;
    s.WordInByte = 0x0177;  // the file keeps the low byte
    s.Long = 0x89ABCDEF;
    s.Name = "abcdefg";  // cut to 5 and upper-cased
    s.Pairs[1] = {1, 2};
    s.Pairs[2] = {3, 4};
    s.Scattered = {0xC1, 0xC2};
    s.Spread = {0xD1, 0xD2};

    // clang-format off
    const std::vector<std::uint8_t> expected = {
        0x34, 0x12,              // Word
        0xAB, 0x00,              // ByteInWord, widened
        0x77,                    // WordInByte, its low byte
        0xEF, 0xCD, 0xAB, 0x89,  // Long
        5, 'A', 'B', 'C', 'D', 'E',
        1, 2, 3, 4,              // Pairs
        0xC2, 0, 0,              // Scattered[1], the spare byte and the gap
        0xC1, 0,                 // Scattered[0], widened
        0xD2, 0xD1};             // Spread, B before A
    // clang-format on
    const std::vector<std::uint8_t> bytes = EncodeRecord(kSampleLayout, s);
    EXPECT_EQ(bytes, expected);

    std::vector<std::uint8_t> junk = bytes;
    junk[20] = 0xEE;  // spare bytes are never read
    junk[21] = 0xEE;
    junk.push_back(0xEE);  // nor anything after the record
    TSample back = DecodeRecord(kSampleLayout, junk);
    EXPECT_EQ(back.WordInByte, 0x77);
    EXPECT_EQ(back.Name, "ABCDE");
    back.WordInByte = s.WordInByte;
    back.Name = s.Name;
    EXPECT_EQ(back, s);
    EXPECT_EQ(EncodeRecord(kSampleLayout, DecodeRecord(kSampleLayout, junk)), bytes);
}

TEST(RecordLayout, TextLengthsAboveTheCapacityAreClampedWhenRead) {
    std::vector<std::uint8_t> bytes(26, 'x');
    bytes[9] = 200;
    EXPECT_EQ(DecodeRecord(kSampleLayout, bytes).Name, "XXXXX");
}

TEST(RecordLayout, AShortRecordIsAReadPastTheEndOfItsSource) {
    const std::vector<std::uint8_t> bytes(25, 0);
    TSample s;
    s.Word = 7;
    try {
        DecodeRecordInto(kSampleLayout, bytes, s, "SAMPLE.DAT");
        FAIL() << "a record one byte short was read";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()), "Read beyond end of file: SAMPLE.DAT");
    }
    EXPECT_EQ(s.Word, 7) << "nothing is read from a short record";
}

TEST(RecordLayout, TheLayoutCheckFindsFieldsOutOfPlace) {
    struct Case {
        const char* why;
        std::array<TField<TPair>, 2> fields;
        Gaps gaps;
        bool fits;
    };
    const Case cases[] = {
        {"side by side, every byte", {Spare(0, 2), Spare(2, 2)}, Gaps::None, true},
        {"a gap where gaps are spare", {Spare(0, 1), Spare(2, 2)}, Gaps::Zero, true},
        {"a gap where every byte is a field", {Spare(0, 1), Spare(2, 2)}, Gaps::None, false},
        {"two fields share a byte", {Spare(0, 2), Spare(1, 2)}, Gaps::Zero, false},
        {"a field past the end", {Spare(0, 2), Spare(3, 2)}, Gaps::Zero, false},
        {"a field starting past the end", {Spare(0, 2), Spare(9, 1)}, Gaps::Zero, false},
        {"a field of no width", {Spare(0, 2), Spare(2, 0)}, Gaps::Zero, false},
    };
    for (const Case& c : cases) EXPECT_EQ(FieldsFit<4>(c.fields, c.gaps), c.fits) << c.why;
}

}  // namespace

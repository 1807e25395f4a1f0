// A fixed-size file record described once, as a table of fields: where each one starts, how it
// is stored (its codec, which fixes its width in the file) and which member of the record type
// holds it. The layout check, the writer and the reader all walk that one table, so a field
// added or moved is one line and the three cannot drift apart.
//
//   constexpr auto kPointLayout = record_layout::Layout<4>(
//       Field<&TPoint::X, U16>(0),
//       Field<&TPoint::Y, U8>(2),
//       Spare(3, 1));
//   std::vector<std::uint8_t> bytes = EncodeRecord(kPointLayout, point);
//   TPoint back = DecodeRecord(kPointLayout, bytes, "POINTS.DAT");
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/bytes.h"
#include "platform/io_error.h"

namespace record_layout {

// ---------------------------------------------------------------------------------------------
// Codecs: how one value sits in the file. Each gives its width for a member type and moves the
// value through the byte codecs.

// An unsigned little-endian number of 1, 2 or 4 bytes. The member may be narrower or wider than
// the file: writing keeps the low bytes, reading widens or keeps the low bytes.
template <std::size_t Bytes>
struct UInt {
    static_assert(Bytes == 1 || Bytes == 2 || Bytes == 4, "a number is 1, 2 or 4 bytes");

    template <typename T>
    static constexpr std::size_t Width() {
        static_assert(std::is_integral_v<T>, "a number field needs an integer member");
        return Bytes;
    }
    template <typename T>
    static void Put(ByteWriter& out, const T& v) {
        if constexpr (Bytes == 1)
            out.U8(static_cast<std::uint8_t>(v));
        else if constexpr (Bytes == 2)
            out.U16(static_cast<std::uint16_t>(v));
        else
            out.U32(static_cast<std::uint32_t>(v));
    }
    template <typename T>
    static void Get(ByteReader& in, T& v) {
        if constexpr (Bytes == 1)
            v = static_cast<T>(in.U8());
        else if constexpr (Bytes == 2)
            v = static_cast<T>(in.U16());
        else
            v = static_cast<T>(in.U32());
    }
};
using U8 = UInt<1>;
using U16 = UInt<2>;
using U32 = UInt<4>;

// What a text field keeps of a text at most `capacity` long, applied when writing and reading.
using TTextFilter = std::string (*)(const std::string& text, std::size_t capacity);

// A length byte and `Capacity` characters (see ByteReader/ByteWriter::ShortString), optionally
// passed through `Filter` on the way in and on the way out.
template <std::size_t Capacity, TTextFilter Filter = nullptr>
struct Text {
    template <typename T>
    static constexpr std::size_t Width() {
        static_assert(std::is_same_v<T, std::string>, "a text field needs a string member");
        return 1 + Capacity;
    }
    static void Put(ByteWriter& out, const std::string& v) {
        if constexpr (Filter != nullptr)
            out.ShortString(Filter(v, Capacity), Capacity);
        else
            out.ShortString(v, Capacity);
    }
    static void Get(ByteReader& in, std::string& v) {
        v = in.ShortString(Capacity);
        if constexpr (Filter != nullptr) v = Filter(v, Capacity);
    }
};

// A record of its own layout inside this one.
template <const auto& SubLayout>
struct Nested;

// Every element of an array member in turn, each by `Element`.
template <typename Element>
struct Each;

// ---------------------------------------------------------------------------------------------
// Fields and layouts

// One line of a layout. `Put` and `Get` are empty for a spare field, which is written 0 and never
// read.
template <typename Rec>
struct TField {
    std::size_t Offset = 0;
    std::size_t Width = 0;
    void (*Put)(ByteWriter& out, const Rec& record) = nullptr;
    void (*Get)(ByteReader& in, Rec& record) = nullptr;
};

// Bytes that belong to no member: written 0, never read.
struct TSpare {
    std::size_t Offset;
    std::size_t Width;
    template <typename Rec>
    constexpr operator TField<Rec>() const {
        return {Offset, Width, nullptr, nullptr};
    }
};
constexpr TSpare Spare(std::size_t offset, std::size_t width) {
    return {offset, width};
}

namespace detail {
template <typename M>
struct MemberOf;
template <typename R, typename T>
struct MemberOf<T R::*> {
    using Record = R;
    using Type = T;
};

template <typename T>
constexpr std::size_t CountOf() {
    if constexpr (requires { T::kSize; })
        return T::kSize;  // CheckedArray
    else
        return std::tuple_size_v<T>;  // std::array
}

template <typename T>
constexpr bool HasIndex(long i) {
    if constexpr (requires { T::kLow; })
        return T::InRange(i);  // CheckedArray
    else
        return i >= 0 && static_cast<std::size_t>(i) < std::tuple_size_v<T>;  // std::array
}
}  // namespace detail

// The member `Member` of the record, stored at `offset` by `Codec`.
template <auto Member, typename Codec>
constexpr auto Field(std::size_t offset) {
    using Rec = typename detail::MemberOf<decltype(Member)>::Record;
    using T = typename detail::MemberOf<decltype(Member)>::Type;
    return TField<Rec>{offset, Codec::template Width<T>(),
                       [](ByteWriter& out, const Rec& r) { Codec::Put(out, r.*Member); },
                       [](ByteReader& in, Rec& r) { Codec::Get(in, r.*Member); }};
}

// The member `Member` of the record's member `Outer` (a record held inside the record whose
// fields are spread over it), stored at `offset` by `Codec`.
template <auto Outer, auto Member, typename Codec>
constexpr auto Field(std::size_t offset) {
    using Rec = typename detail::MemberOf<decltype(Outer)>::Record;
    using Inner = typename detail::MemberOf<decltype(Outer)>::Type;
    static_assert(std::is_same_v<Inner, typename detail::MemberOf<decltype(Member)>::Record>,
                  "the member belongs to another record");
    using T = typename detail::MemberOf<decltype(Member)>::Type;
    return TField<Rec>{offset, Codec::template Width<T>(),
                       [](ByteWriter& out, const Rec& r) { Codec::Put(out, (r.*Outer).*Member); },
                       [](ByteReader& in, Rec& r) { Codec::Get(in, (r.*Outer).*Member); }};
}

// Element `Index` of the array member `Array` (indexed as the array is), stored at `offset` by
// `Codec`: for records that scatter an array's elements over the record.
template <auto Array, long Index, typename Codec>
constexpr auto Element(std::size_t offset) {
    using Rec = typename detail::MemberOf<decltype(Array)>::Record;
    using A = typename detail::MemberOf<decltype(Array)>::Type;
    static_assert(detail::HasIndex<A>(Index), "the array has no such element");
    using T = std::remove_cvref_t<decltype(std::declval<A&>()[Index])>;
    return TField<Rec>{offset, Codec::template Width<T>(),
                       [](ByteWriter& out, const Rec& r) { Codec::Put(out, (r.*Array)[Index]); },
                       [](ByteReader& in, Rec& r) { Codec::Get(in, (r.*Array)[Index]); }};
}

// What a layout says of the bytes no field covers.
enum class Gaps {
    None,  // every byte belongs to a field; spare bytes are listed as Spare
    Zero,  // bytes outside the fields are spare: written 0, never read
};

template <typename Rec, std::size_t Size, std::size_t N>
struct TRecordLayout {
    using Record = Rec;
    static constexpr std::size_t kSize = Size;
    std::array<TField<Rec>, N> Fields;
};

// Every field has a width, lies inside a record of `Size` bytes, and shares no byte with another;
// with `gaps` None, every byte belongs to a field.
template <std::size_t Size, typename Rec, std::size_t N>
constexpr bool FieldsFit(const std::array<TField<Rec>, N>& fields, Gaps gaps) {
    std::array<bool, Size> used{};
    for (const TField<Rec>& f : fields) {
        if (f.Width == 0 || f.Offset > Size || f.Width > Size - f.Offset) return false;
        for (std::size_t i = f.Offset; i < f.Offset + f.Width; ++i) {
            if (used[i]) return false;
            used[i] = true;
        }
    }
    return gaps == Gaps::Zero || std::find(used.begin(), used.end(), false) == used.end();
}

// The layout of a record of `Size` bytes, checked as it is made: a table that breaks the check
// does not compile. The first field names a member, which gives the record type.
template <std::size_t Size, Gaps G = Gaps::None, typename Rec, typename... More>
consteval auto Layout(TField<Rec> first, More... more) {
    TRecordLayout<Rec, Size, 1 + sizeof...(More)> layout{{first, TField<Rec>(more)...}};
    if (!FieldsFit<Size>(layout.Fields, G))
        throw std::logic_error("a field lies outside the record, overlaps another or leaves a gap");
    return layout;
}

// ---------------------------------------------------------------------------------------------
// The writer and the reader

// The record's bytes: each field at its offset, spare bytes 0.
template <typename Rec, std::size_t Size, std::size_t N>
std::vector<std::uint8_t> EncodeRecord(const TRecordLayout<Rec, Size, N>& layout, const Rec& r) {
    std::vector<std::uint8_t> bytes(Size, 0);
    for (const TField<Rec>& f : layout.Fields) {
        if (f.Put == nullptr) continue;
        ByteWriter out;
        f.Put(out, r);
        if (out.Size() != f.Width) throw std::logic_error("a record field wrote the wrong width");
        std::copy(out.Bytes().begin(), out.Bytes().end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(f.Offset));
    }
    return bytes;
}

// Reads the fields from the first `Size` bytes into `r`, leaving members no field names as they
// are; fewer bytes raise the input/output error for `source`.
template <typename Rec, std::size_t Size, std::size_t N>
void DecodeRecordInto(const TRecordLayout<Rec, Size, N>& layout,
                      std::span<const std::uint8_t> bytes, Rec& r,
                      const std::string& source = "record") {
    if (bytes.size() < Size) RaiseReadBeyondEnd(source);
    for (const TField<Rec>& f : layout.Fields) {
        if (f.Get == nullptr) continue;
        ByteReader in(bytes.subspan(f.Offset, f.Width), source);
        f.Get(in, r);
    }
}

template <typename Rec, std::size_t Size, std::size_t N>
Rec DecodeRecord(const TRecordLayout<Rec, Size, N>& layout, std::span<const std::uint8_t> bytes,
                 const std::string& source = "record") {
    Rec r{};
    DecodeRecordInto(layout, bytes, r, source);
    return r;
}

// ---------------------------------------------------------------------------------------------
// The codecs that hold records and arrays

template <const auto& SubLayout>
struct Nested {
    template <typename T>
    static constexpr std::size_t Width() {
        using L = std::remove_cvref_t<decltype(SubLayout)>;
        static_assert(std::is_same_v<T, typename L::Record>, "the layout is of another record");
        return L::kSize;
    }
    template <typename T>
    static void Put(ByteWriter& out, const T& v) {
        for (std::uint8_t b : EncodeRecord(SubLayout, v)) out.U8(b);
    }
    template <typename T>
    static void Get(ByteReader& in, T& v) {
        std::array<std::uint8_t, Width<T>()> bytes{};
        for (std::uint8_t& b : bytes) b = in.U8();
        DecodeRecordInto(SubLayout, bytes, v);
    }
};

template <typename Element>
struct Each {
    template <typename T>
    static constexpr std::size_t Width() {
        return detail::CountOf<T>() * Element::template Width<typename T::value_type>();
    }
    template <typename T>
    static void Put(ByteWriter& out, const T& v) {
        for (const auto& e : v) Element::Put(out, e);
    }
    template <typename T>
    static void Get(ByteReader& in, T& v) {
        for (auto& e : v) Element::Get(in, e);
    }
};

}  // namespace record_layout

// Fixed arrays whose index range is part of the type, so the game's 1-based ids and indices
// can be used as they stand and a stray index is caught instead of writing past the array.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// Raised for an index outside an array's range; the dispatcher reports it like any other
// failure of an event handler, and tests see it as an exception.
class RangeError : public std::out_of_range {
  public:
    explicit RangeError(const std::string& what) : std::out_of_range(what) {}
};

[[noreturn]] void RaiseRangeError(long index, long low, long high);

template <typename T, long Low, long High>
class CheckedArray {
    static_assert(High >= Low, "an array needs at least one element");

  public:
    using value_type = T;
    static constexpr long kLow = Low;
    static constexpr long kHigh = High;
    static constexpr std::size_t kSize = static_cast<std::size_t>(High - Low + 1);

    static constexpr bool InRange(long i) { return i >= Low && i <= High; }

    T& operator[](long i) { return items_[Offset(i)]; }
    const T& operator[](long i) const { return items_[Offset(i)]; }

    void Fill(const T& value) { items_.fill(value); }
    static constexpr std::size_t size() { return kSize; }

    // Plain iteration over all elements, first index first.
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const CheckedArray&) const = default;

  private:
    static std::size_t Offset(long i) {
        if (!InRange(i)) RaiseRangeError(i, Low, High);
        return static_cast<std::size_t>(i - Low);
    }
    std::array<T, kSize> items_{};
};

// A 100 x 100 layer of map words, indexed by column x = 1..100 and row y = 1..100 and stored
// column by column, as the map layers are.
template <typename T>
class MapLayerArray {
  public:
    static constexpr int kSide = 100;

    T& operator()(long x, long y) { return items_[Offset(x, y)]; }
    const T& operator()(long x, long y) const { return items_[Offset(x, y)]; }

    void Fill(const T& value) { items_.fill(value); }
    static constexpr bool InRange(long x, long y) {
        return x >= 1 && x <= kSide && y >= 1 && y <= kSide;
    }

    bool operator==(const MapLayerArray&) const = default;

  private:
    static std::size_t Offset(long x, long y) {
        if (x < 1 || x > kSide) RaiseRangeError(x, 1, kSide);
        if (y < 1 || y > kSide) RaiseRangeError(y, 1, kSide);
        return static_cast<std::size_t>((x - 1) * kSide + (y - 1));
    }
    std::array<T, kSide * kSide> items_{};
};

/*
 * Loads single pictures from the game folder and turns the legend's rows of four numbers into
 * screen boxes. ReadLevelLegend returns the rows unchecked, so LevelLegendItemBox must accept a
 * row before its box is used. That check consults GUnitTypes, which has to be filled by then.
 * Frames and boxes share a grid of 42-pixel cells, six columns to a level.
 */
#include "data/screen_files.h"

#include <cctype>

#include "data/game_state.h"
#include "data/unit_types.h"
#include "platform/text_reader.h"

namespace {

constexpr int kCell = 42;

bool DefinedType(int p) {
    return p >= 1 && p <= kLastTypeCode && !GUnitTypes[p].Name.empty();
}

}  // namespace

Bitmap LoadScreenPicture(const std::string& relative) {
    const std::string path = GBaseDir + relative;
    Bitmap b;
    std::string lower;
    for (char c : relative) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".jpg") == 0)
        b.Assign(LoadJpeg(path));
    else
        b.LoadFromFile(path);
    return b;
}

std::vector<std::array<int, 4>> ReadLevelLegend(const std::string& path) {
    TextReader in(path);
    std::vector<std::array<int, 4>> items;
    while (!in.Eof()) {
        std::array<int, 4> item{};
        for (int& v : item) v = static_cast<int>(in.ReadInt());
        in.ReadLn();
        items.push_back(item);
    }
    return items;
}

// Level 1 spans 39..256 across: its five sprite columns cover 42..252, with a margin of 3 before
// and 4 after.
Rect LevelLegendFrame(int level) {
    return {kCell * (6 * level - 5) - 3, 75, kCell * 6 * level + 4, 292};
}

bool LevelLegendItemBox(int k, int x, int y, int p, Rect& box) {
    // The file's numbers are bytes: anything else is a damaged item, never a far-off place.
    for (int v : {k, x, y, p})
        if (v < 0 || v > 255) return false;
    if (k >= 1 && k <= 3) {
        // A refused item leaves box as the caller passed it.
        if (x < 1 || x > 5 || y < 1 || y > 5 || !DefinedType(p)) return false;
        const int left = kCell * (6 * k + x - 6);
        const int top = 78 + kCell * (y - 1);
        const bool twoCells = p >= 50 && p <= 79;
        box = {left, top, left + kCell, top + kCell * (twoCells ? 2 : 1)};
        return true;
    }
    if (k >= 10 && k <= 39) {
        if (!((p >= 0 && p <= 7) || p == 10)) return false;
        // The tens digit is the level: K 23 with X 10 gives level 2 and left 42 * 7 + 10 = 304.
        const int level = k / 10;
        const int left = kCell * (6 * level - 5) + x;
        const int top = y + 4;
        box = {left, top, left + 51, top + 15};
        return true;
    }
    return false;
}

/*
 * Paints the information card of one unit type into a shared off-screen bitmap and then copies the
 * finished card to the screen. DrawUnitCard clears the card and calls the helpers for technology
 * icons, stat bars and the radar pattern, which rely on that cleared ground and on fixed pixel
 * positions. Values shown are the type's base figures plus technology bonuses, read afresh on each
 * call. Nothing is drawn while the bitmap does not exist.
 */
#include "screens/unit_card.h"

#include <algorithm>

#include "battle/screen_port.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/tech.h"
#include "data/unit_types.h"
#include "platform/controls.h"

// Owned here but empty at first; the drawing functions that use it return early until it has been
// created.
std::unique_ptr<Bitmap> GUnitCardBitmap;
// Optional second target, not owned. When null, the card goes to the info panel alone.
PaintBox* GUnitCardBox = nullptr;

namespace {

constexpr int kCardWidth = 205;
constexpr int kCardHeight = 135;
// Squares stop before the radar grid; more points than fit share the room.
constexpr int kStatRight = 144;

// Both ends are included.
bool InRange(int t, int a, int b) {
    return t >= a && t <= b;
}

}  // namespace

// Rows count from 1. Row 3 has y = 105, so the strip from 101 to 113 is wiped; the number to its
// left, in 57 to 72, stays.
void ClearUnitCardStatRow(int row) {
    if (!GUnitCardBitmap) return;
    const int y = 75 + 15 * (row - 1);
    GUnitCardBitmap->canvas().Fill({73, y - 4, 144, y + 8}, colors::kSilver);
}

// Draws the number and bar of one stat: k is 1 to 3 for fire, shield and speed, and any other
// value means energy. The type t indexes the table unchecked.
void DrawUnitCardStatBar(int t, int k, Canvas& c) {
    const TUnitTypeRec& u = GUnitTypes[t];
    int v = 0;
    QColor colour;
    switch (k) {
        case 1:
            v = u.Fire + GetTechBonus(1, t, tkFire);
            colour = colors::kRed;
            break;
        case 2:
            v = u.Shield + GetTechBonus(1, t, tkShield);
            colour = colors::kNavy;
            break;
        case 3:
            v = u.Speed + GetTechBonus(1, t, tkSpeed);
            colour = colors::kAqua;
            break;
        default:
            v = u.Energy + GetTechBonus(1, t, tkEnergy);
            colour = colors::kGreen;
            break;
    }
    const int y = 75 + 15 * (k - 1);
    if (k <= 3) c.Fill({73, y - 4, 144, y + 8}, colors::kSilver);
    c.Fill({57, y - 4, 72, y + 8}, colors::kSilver);
    c.font = Font::Points("Arial", ScaledPoints(9), true, colors::kNavy);
    c.brush.style = BrushStyle::Clear;
    c.TextOut(58, y - 6, std::to_string(v));
    // A value of zero or below still shows its number, but gets no bar.
    if (v <= 0) return;
    if (k <= 3) {
        // Types 35 to 39 have their shield squares joined into a solid bar; elsewhere a one-pixel
        // gap separates them.
        const int g = (k == 2 && InRange(t, 35, 39)) ? 0 : 1;
        // Up to 14 points use a pitch of 5: the 14th square starts at 138 and ends by 143. Beyond
        // that the 71 pixels are shared, so 20 points get a pitch of 3. The lower limit of 1 keeps
        // the division from giving 0, and past 71 points the loop stops at the edge.
        const int pitch = v > 14 ? std::max(1, 71 / v) : 5;
        const int width = std::max(1, pitch - g);
        for (int i = 1; i <= v; ++i) {
            const int left = 73 + pitch * (i - 1);
            if (left >= kStatRight) break;
            c.Fill({left, y - 2, std::min(left + width, kStatRight), y + 7}, colour);
        }
    } else if (!InRange(t, 80, 89) && !InRange(t, 100, 109)) {
        // Energy is one pixel per point, cut at 71. Types 80 to 89 and 100 to 109 show the number
        // alone.
        c.Fill({73, y - 2, 73 + std::min(v, 71), y + 7}, colour);
    }
}

// Fills ten boxes, two rows of five, with one icon per bonus point. The box counter runs on across
// the kinds, and icons past the tenth are dropped. Box 7, for example, falls in column 2 of the
// second row, at 113, 50.
void DrawUnitCardTechIcons(int side, int t) {
    if (!GUnitCardBitmap) return;
    Canvas& c = GUnitCardBitmap->canvas();
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 4; ++i)
            c.SolidRectangle({85 + 14 * i, 31 + 19 * j, 99 + 14 * i, 48 + 19 * j}, colors::kBlack,
                             colors::kGray);
    int box = 0;
    for (int kind = 1; kind <= 5; ++kind) {
        int b = GetTechBonus(side, t, kind);
        if (b <= 0) continue;
        // An energy bonus of any size takes a single box, so it can't crowd out the other kinds.
        if (kind == tkEnergy) b = 1;
        for (int n = 0; n < b && box < 10; ++n, ++box)
            GTechIcons.Draw(c, 85 + 14 * (box % 5), 31 + 19 * (box / 5), kind - 1);
    }
}

void DrawUnitCardRadarPattern(int t) {
    if (!GUnitCardBitmap) return;
    Canvas& c = GUnitCardBitmap->canvas();
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            c.Fill({170 + 8 * dx, 96 + 8 * dy, 177 + 8 * dx, 103 + 8 * dy}, colors::kBlack);
    // No pattern exists past 5: a scenario's starting radar can push the sum beyond it.
    const int r = std::clamp(GUnitTypes[t].Radar + GetTechBonus(1, t, tkRadar), 0, 5);
    const bool antiStealth = GAntiStealthTypes.test(static_cast<std::size_t>(t));
    // Types 1 to 9 and 90 to 99 keep a black grid with just the centre marked.
    if (!InRange(t, 1, 9) && !InRange(t, 90, 99)) {
        const Bitmap& square = antiStealth ? GRadarCellImage2 : GRadarCellImage;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                if (GRadarPatterns[r][dx][dy] != 0 && !square.Empty())
                    c.Draw(170 + 8 * dx, 96 + 8 * dy, square);
    }
    // Painted after the pattern, so the unit's own cell stays visible whatever the pattern holds
    // there.
    c.Fill({170, 96, 177, 103}, colors::kNavy);
    if (antiStealth && !GAntiStealthBadge.Empty()) c.Draw(145, 125, GAntiStealthBadge);
}

void DrawUnitCard(int t) {
    // Codes outside 0 to kLastTypeCode are refused here, before t is used as an index by this
    // function and its helpers.
    if (!GUnitCardBitmap || t < 0 || t > kLastTypeCode) return;
    Canvas& c = GUnitCardBitmap->canvas();
    const TUnitTypeRec& u = GUnitTypes[t];
    c.pen = {{72, 72, 72}, 1, PenMode::Copy};
    c.Fill({0, 0, kCardWidth, kCardHeight}, {72, 72, 72});
    DrawUnitCardTechIcons(1, t);
    c.Fill({1, 31, 85, 70}, colors::kBlack);
    const int row = u.SpriteRow * 8;
    // These types are drawn from two images side by side, the left one taken from the following
    // sprite row. With SpriteRow 3 that is image 32 on the left and 24 on the right.
    if (InRange(t, 50, 79)) {
        GPlayerUnitImages.Draw(c, 1, 30, (u.SpriteRow + 1) * 8);
        GPlayerUnitImages.Draw(c, 43, 30, row);
    } else if (InRange(t, 35, 39) || InRange(t, 107, 109)) {
        GPlayerUnitImages.Draw(c, 22, 30, row + GetSharedSpriteColumn(t));
    } else {
        GPlayerUnitImages.Draw(c, 22, 30, row);
    }
    GInsigniaImages.Draw(c, 65, 32, u.Insignia);
    DrawNationFlag(c, 155, 31, GPlayerNation);

    const std::string title = " " + u.Name + " ";
    c.font = Font::Points("Arial", ScaledPoints(9), true, colors::kBlack);
    c.brush = {colors::kBlue, BrushStyle::Solid};
    c.TextOut(2, 2, title);
    c.font.color = colors::kYellow;
    // The yellow title goes one pixel up and left of the black one. A solid brush here would paint
    // over the black text that serves as its shadow.
    c.brush.style = BrushStyle::Clear;
    c.TextOut(1, 1, title);

    std::string ability;
    // The first match wins, so a type in GAntiStealthTypes shows that line even if its code is
    // also in a later range.
    if (GAntiStealthTypes.test(static_cast<std::size_t>(t)))
        ability = "Equiped with AntiStealth Radar";
    else if (InRange(t, 10, 19))
        ability = "Invisible for standard radars";
    else if (InRange(t, 90, 96))
        ability = "Unit can repair/refuel neighboring units";
    if (!ability.empty()) {
        c.font = Font::Points("Arial", ScaledPoints(8), true, colors::kYellow);
        c.TextOut(3, 16, ability);
    }

    const char* labels[4] = {"FIRE", "SHIELD", "SPEED", "ENERGY"};
    c.font = Font::Points("Arial", ScaledPoints(9), false, colors::kYellow);
    for (int k = 0; k < 4; ++k) c.TextOut(3, 70 + 15 * k, labels[k]);
    c.font.color = colors::kBlue;
    for (int k = 0; k < 4; ++k) c.TextOut(2, 69 + 15 * k, labels[k]);
    for (int k = 1; k <= 4; ++k) DrawUnitCardStatBar(t, k, c);
    DrawUnitCardRadarPattern(t);

    const Rect card{0, 0, kCardWidth, kCardHeight};
    // Copying comes last, so the screen receives only a complete card.
    if (GUnitCardBox != nullptr) {
        GUnitCardBox->SetSize(kCardWidth, kCardHeight);
        GUnitCardBox->GetCanvas().CopyRect(card, *GUnitCardBitmap, card);
    }
    Port().InfoPanelCanvas().CopyRect(card, *GUnitCardBitmap, card);
}

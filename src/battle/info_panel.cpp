/*
 * Composes a unit's card off screen in GPanelBitmap and copies it to the panel in one draw, so no
 * half-built card shows. DrawUnitInfoPanel drives this: it lays the background, calls the icon,
 * stat row and radar steps, which paint into that same buffer, and then copies it out. Own cards
 * land at the top of the panel, computer cards lower down. The group list, the status strip and
 * the radar range bypass the buffer. LoadPanelBitmaps sizes the buffer and loads the backgrounds,
 * so it belongs before the first card.
 */
#include "battle/info_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/screen_port.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/tech.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"

Bitmap GPanelBitmap;
Bitmap GPanelBackground;
Bitmap GPanelBackground2;

namespace {

constexpr int kPanelWidth = 205;
constexpr int kPanelHeight = 290;
// A computer card is composed from row 0 of the buffer and shifted down by this much when copied.
// Only its first 160 rows then fit on the panel (130 + 160 = 290), so the contents of that card
// must stay above row 160.
constexpr int kLowerCardTop = 130;
constexpr int kStatRight = 144;  // pips, stubs and bars end before the row frame's right edge
const QColor kGrey = colors::kGray;

void Outline(Canvas& c, const Rect& r, const QColor& pen) {
    c.pen = {pen, 1, PenMode::Copy};
    c.brush.style = BrushStyle::Clear;
    c.Rectangle(r);
}

// The picture of a unit facing `column`, or its type's fixed column.
int SpriteFrame(int row, int type, int column) {
    if (IsZazUzoreType(type) || IsRadarStationType(type))
        return row * 8 + GetSharedSpriteColumn(type);
    // Eight pictures per sprite row, one for each facing: row 3, column 4 is picture 28.
    return row * 8 + column;
}

}  // namespace

void LoadPanelBitmaps() {
    GPanelBitmap = Bitmap(kPanelWidth, kPanelHeight);
    GPanelBackground = Bitmap(kPanelWidth, 285);
    GPanelBackground2 = Bitmap(kPanelWidth, 156);
    GPanelBackground.LoadFromFile(GBaseDir + "\\BMP\\MENI\\maska.BMP");
    GPanelBackground2.LoadFromFile(GBaseDir + "\\BMP\\MENI\\maska2.BMP");
}

// Both kinds of unit share one composition at the same buffer coordinates; the side only decides
// the colours, the image lists, the background and where the finished buffer lands. Since
// GPanelBitmap is overwritten by each call, a card has to be copied out before another is drawn.
void DrawUnitInfoPanel(std::uint16_t id, std::uint8_t show) {
    Port().SetInfoPanelSize(kPanelWidth, kPanelHeight);
    Canvas& ispis = Port().InfoPanelCanvas();
    Canvas& pb = GPanelBitmap.canvas();
    KeepCanvasState keep(pb);
    const bool computer = IsComputerId(id);
    pb.pen = {kGrey, 1, PenMode::Copy};
    pb.brush = {kGrey, BrushStyle::Solid};
    pb.Draw(0, 0, id < ComputerIdBase ? GPanelBackground : GPanelBackground2);

    // The own card covers the lower half too: the card under the pointer comes back on it.
    const auto redrawHover = [&] {
        // Calls the enclosing function again, one level deep at most: the inner call has a
        // computer id, so its own redrawHover does nothing. It reuses GPanelBitmap and must
        // therefore come after the own card has reached the panel.
        if (!computer && IsComputerId(GHoverUnit) && IsUnitId(GHoverUnit))
            DrawUnitInfoPanel(GHoverUnit, 1);
    };

    if (show == 0) {
        if (computer)
            ispis.Draw(0, kLowerCardTop, GPanelBackground2);
        else
            ispis.Draw(0, 0, GPanelBackground);
        // The list's rows run on below the top of the computer card, so clearing that card would
        // leave the list cut off. DrawGroupList repaints the panel from the top and so has to
        // follow the clearing.
        if (GGroupMode > grNone && computer && GInputMode != imFire) DrawGroupList();
        redrawHover();
        return;
    }
    // Nothing selected yet: the background alone, no record read.
    if (!IsUnitId(id)) {
        ispis.Draw(0, 0, GPanelBitmap);
        redrawHover();
        return;
    }

    const TUnitRec& unit = OBJ[id];
    const TUnitTypeRec& type = GUnitTypes[unit.TIP];
    const bool player = IsPlayerUnitId(id);
    const QColor sideColour = player ? colors::kBlue : colors::kRed;

    DrawPanelTechIcons(SideOfId(id), unit.TIP);
    pb.SolidRectangle({1, 31, 85, 70}, colors::kBlack, colors::kBlack);

    const ImageList& sprites = player ? GPlayerUnitImages : GComputerUnitImages;
    const int row = type.SpriteRow;
    if (IsTwoCellType(unit.TIP)) {
        // A two-cell unit fills the box with two pictures 42 pixels apart, the one from the
        // following sprite row on the left. A single picture starts at 22, midway between them.
        sprites.Draw(pb, 1, 30, (row + 1) * 8);
        sprites.Draw(pb, 43, 30, row * 8);
    } else {
        sprites.Draw(pb, 22, 30, SpriteFrame(row, unit.TIP, 0));
    }
    (player ? GInsigniaImages : GEnemyInsigniaImages).Draw(pb, 65, 32, type.Insignia);
    DrawNationFlag(pb, 155, 31, player ? GPlayerNation : GEnemyNation);

    const std::string title = " " + type.Name + " ";
    pb.font = Font::Points("Arial", ScaledPoints(9), true, colors::kBlack);
    pb.brush = {sideColour, BrushStyle::Solid};
    pb.TextOut(2, 2, title);
    // The text is written twice, one pixel apart, so that the first copy forms a shadow. The brush
    // must be clear for the second copy, or its background would cover the first; the name and the
    // labels below rely on this too.
    pb.brush.style = BrushStyle::Clear;
    pb.font.color = colors::kYellow;
    pb.TextOut(1, 1, title);

    pb.font = Font::Points("Arial", ScaledPoints(10), true, colors::kYellow);
    pb.TextOut(3, 16, unit.IME);
    pb.font.color = player ? colors::kAqua : colors::kRed;
    pb.TextOut(2, 15, unit.IME);

    static const char* const kLabels[] = {"FIRE", "SHIELD", "SPEED", "ENERGY"};
    pb.font = Font::Points("Arial", ScaledPoints(9), false, colors::kYellow);
    for (int i = 0; i < 4; ++i) pb.TextOut(3, 70 + 15 * i, kLabels[i]);
    pb.font.color = sideColour;
    for (int i = 0; i < 4; ++i) pb.TextOut(2, 69 + 15 * i, kLabels[i]);

    // These rows go to the buffer, so DrawPanelStatBar adds no offset for a computer unit; the
    // copy further down shifts the whole card.
    for (std::uint8_t stat = 1; stat <= 4; ++stat) DrawPanelStatBar(id, stat, pb, 0);
    if (unit.Alive && id < 60090) DrawUnitAttackIcons(id);
    DrawPanelRadarPattern(id);

    ispis.Draw(0, computer ? kLowerCardTop : 0, GPanelBitmap);
    redrawHover();
}

void DrawPanelStatBackground(Canvas& canvas, int y) {
    KeepCanvasState keep(canvas);
    Outline(canvas, {73, y - 4, kStatRight, y + 8}, colors::kSilver);
}

// Draws the current value as a number and as tall pips, then the maximum as low stubs along the
// bottom of the same row. Lost points thus remain visible: value 3 of 5 gives three tall pips
// followed by two stubs.
void DrawPanelStatBar(std::uint16_t id, std::uint8_t stat, Canvas& canvas, std::uint8_t mode) {
    if (!IsUnitId(id) || stat < 1 || stat > 4) return;
    KeepCanvasState keep(canvas);
    const TUnitRec& unit = OBJ[id];
    const TUnitTypeRec& type = GUnitTypes[unit.TIP];
    // The target is recognised by its address. Straight on the panel a computer unit's row needs
    // the lower card's offset: SHIELD sits at 130 + 75 + 15 = 220, but at 90 in the buffer.
    const bool onPanel = &canvas == &Port().InfoPanelCanvas();
    const int offset = onPanel && IsComputerId(id) ? kLowerCardTop : 0;
    const int y = offset + 75 + 15 * (stat - 1);

    int value = 0;
    int maximum = 0;
    QColor colour;
    switch (stat) {
        case 1:
            value = unit.PALJBA;
            maximum = type.Fire + unit.FireBonus;
            colour = colors::kRed;
            break;
        case 2:
            value = unit.oklop;
            maximum = type.Shield + unit.EKSoklop;
            colour = colors::kNavy;
            break;
        case 3:
            value = unit.SPEED;
            maximum = type.Speed + unit.SpeedBonus;
            colour = colors::kAqua;
            break;
        // Only ENERGY gets here, as other stats were turned away above. Its maximum stays 0, so it
        // has neither stubs nor a frame.
        default:
            value = unit.ENERGY;
            colour = colors::kGreen;
            break;
    }

    if (stat <= 3) DrawPanelStatBackground(canvas, y);
    canvas.SolidRectangle({57, y - 4, 72, y + 8}, colors::kSilver, colors::kSilver);
    canvas.font = Font::Points("Arial", ScaledPoints(9), true,
                               IsPlayerUnitId(id) ? colors::kNavy : colors::kRed);
    canvas.brush.style = BrushStyle::Clear;
    canvas.TextOut(58, y - 6, std::to_string(value));

    const int gap = mode == 100 ? 2 : 1;
    // Pips of 5 pixels fit 14 points before the frame's edge; more points share its 71 pixels.
    const int points = std::max(value, maximum);
    // With 14 points the last pip starts at 73 + 65 = 138 and ends at 142, inside the frame. With
    // 20 points the pitch is 71 / 20 = 3 and the width 2. Beyond 71 points the pitch stays 1 and
    // pips starting at 144 or later are left out.
    const int pitch = points > 14 ? std::max(1, 71 / points) : 5;
    const int width = std::max(1, pitch - gap);
    const auto pip = [&](int i, int top) {
        const int left = 73 + pitch * (i - 1);
        if (left >= kStatRight) return;
        Outline(canvas, {left, top, std::min(left + width, kStatRight), y + 7}, colour);
    };
    if (value > 0) {
        if (stat <= 3) {
            for (int i = 1; i <= value; ++i) pip(i, y - 2);
        } else if (!IsAirType(unit.TIP) && !IsImmobileType(unit.TIP)) {
            // One pixel per point, cut at the frame's right edge: 30 gives a bar from 73 to 103,
            // 100 one that ends at 144. Air and immobile types show the number alone.
            Outline(canvas, {73, y - 2, 73 + std::min(value, 71), y + 7}, colour);
        }
    }
    if (stat <= 3)
        for (int i = 1; i <= maximum; ++i) pip(i, y + 4);
}

// Handing over the panel's own canvas is what makes DrawPanelStatBar apply the lower card's
// offset.
void DrawPanelStatBarOnPanel(std::uint16_t id, std::uint8_t stat, std::uint8_t mode) {
    DrawPanelStatBar(id, stat, Port().InfoPanelCanvas(), mode);
}

void DrawUnitAttackIcons(std::uint16_t id) {
    if (!IsUnitId(id)) return;
    const TUnitRec& unit = OBJ[id];
    Canvas& pb = GPanelBitmap.canvas();
    int n = 0;
    const auto icon = [&](int index) {
        GAttackIcons.Draw(pb, 145 + 20 * n, 2, index);
        ++n;
    };
    // AttackKinds holds one attack kind per decimal digit, and any digit above 0 shows its icon.
    // Icons close up to the left: 101 draws icon 0 at x 145 and icon 2 at x 165.
    if (unit.AttackKinds / 100 % 10 > 0) icon(0);
    if (unit.AttackKinds / 10 % 10 > 0) icon(1);
    if (unit.AttackKinds % 10 > 0) icon(2);
    if (unit.ArtilleryHit > 0) {
        if (n == 3) n = 2;  // three places only: the artillery icon takes the third
        icon(3);
    }
}

// Draws a 7 x 7 grid of 8-pixel steps centred on the unit, from (146, 72) to (201, 127). The black
// squares come first, so types without radar still show an empty grid.
void DrawPanelRadarPattern(std::uint16_t id) {
    if (!IsUnitId(id)) return;
    const TUnitRec& unit = OBJ[id];
    Canvas& pb = GPanelBitmap.canvas();
    KeepCanvasState keep(pb);
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            pb.SolidRectangle({170 + 8 * dx, 96 + 8 * dy, 177 + 8 * dx, 103 + 8 * dy},
                              colors::kBlack, colors::kBlack);
    const bool antiStealth = GAntiStealthTypes.test(unit.TIP);
    const bool noRadar = (unit.TIP >= 1 && unit.TIP <= 9) || IsAuxiliaryType(unit.TIP);
    if (!noRadar) {
        const TRadarMask& mask = GRadarPatterns[unit.Radar];
        const Bitmap& square = antiStealth ? GRadarCellImage2 : GRadarCellImage;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                if (mask[dx][dy] != 0) pb.Draw(170 + 8 * dx, 96 + 8 * dy, square);
    }
    // The unit's own field is painted last so that it stays marked even when the mask sets the
    // centre.
    pb.Fill({170, 96, 177, 103}, colors::kNavy);
    if (antiStealth) pb.Draw(146, 127, GAntiStealthBadge);
}

void DrawPanelTechIcons(int side, int type) {
    Canvas& pb = GPanelBitmap.canvas();
    KeepCanvasState keep(pb);
    for (int j = 0; j <= 1; ++j)
        for (int i = 0; i <= 4; ++i)
            pb.SolidRectangle({85 + 14 * i, 31 + 19 * j, 99 + 14 * i, 48 + 19 * j}, colors::kBlack,
                              kGrey);
    int n = 0;
    for (int kind = 1; kind <= 5; ++kind) {
        const int bonus = GetTechBonus(side, type, kind);
        // Energy shows once however large; the others once per point.
        const int icons = kind == 5 ? (bonus > 0 ? 1 : 0) : bonus;
        for (int k = 0; k < icons; ++k) {
            ++n;
            // The grid has two rows of five places; further icons are dropped. Place 7, for
            // example, lies at x 85 + 14 * 1 = 99 and y 31 + 19 * 1 = 50.
            if (n > 10) return;
            GTechIcons.Draw(pb, 85 + 14 * ((n - 1) % 5), 31 + 19 * ((n - 1) / 5), kind - 1);
        }
    }
}

void DrawGroupList() {
    Canvas& ispis = Port().InfoPanelCanvas();
    KeepCanvasState keep(ispis);
    Bitmap background;
    background.LoadFromFile(GBaseDir + "\\BMP\\MENI\\maska.BMP");
    ispis.Draw(0, 0, background);

    const int rows = std::min<int>(GGroupList[0], 10);
    for (int r = 1; r <= rows; ++r) {
        const std::uint16_t id = GGroupList[r];
        // The row position follows the list index, so a skipped id leaves its row empty instead of
        // moving the others up.
        if (!IsUnitId(id)) continue;
        const TUnitRec& unit = OBJ[id];
        const TUnitTypeRec& type = GUnitTypes[unit.TIP];
        const int y = 25 * (r - 1) + 6;
        ispis.font = Font::Points("Arial", ScaledPoints(8), false, colors::kBlack);
        ispis.brush = {colors::kYellow, BrushStyle::Solid};
        ispis.TextOut(2, y, " " + type.Code + " ");
        ispis.brush.style = BrushStyle::Clear;
        ispis.font.color = colors::kYellow;
        ispis.TextOut(22, y, " " + unit.IME);

        GPlayerUnitImages.Draw(ispis, 120, y - 15, SpriteFrame(unit.BMP, unit.TIP, 4));
        if (IsTwoCellType(unit.TIP))
            GPlayerUnitImages.Draw(ispis, 162, y - 15, (unit.BMP + 1) * 8 + 4);

        const int yb = 25 * (r - 1) + 22;
        const auto bars = [&](int value, int x0, const QColor& colour) {
            for (int i = 1; i <= value; ++i) {
                const int x = x0 + 5 * (i - 1);
                Outline(ispis, {x + 1, yb + 1, x + 4, yb + 4}, colors::kSilver);
                Outline(ispis, {x, yb, x + 3, yb + 3}, colour);
            }
        };
        // At 5 pixels a point, six FIRE points fit before the SHIELD column at 35, and eleven
        // SHIELD points before the SPEED column at 90.
        bars(unit.PALJBA, 2, colors::kRed);
        bars(unit.oklop, 35, colors::kBlue);
        bars(unit.SPEED, 90, colors::kAqua);
    }
}

// The boxes are a tally, not places for particular units. The first pass draws one per living
// unit, the second repaints from the left one per unit that has moved: with five alive and two
// moved, the first two boxes change. Box 49 ends at 594, just inside the band.
void DrawUnitStatusStrip() {
    Canvas& c = Port().WindowCanvas();
    KeepCanvasState keep(c);
    c.SolidRectangle({0, 592, 595, 598}, kGrey, kGrey);
    // The grey band under the map holds 49 boxes.
    constexpr int kBoxes = 49;
    const auto box = [&](int b) { return Rect{9 + 12 * (b - 1), 592, 18 + 12 * (b - 1), 598}; };
    int b = 0;
    for (const std::uint16_t id : PlayerUnitIds()) {
        if (b == kBoxes) break;
        if (OBJ[id].Alive) c.SolidRectangle(box(++b), colors::kYellow, colors::kNavy);
    }
    b = 0;
    for (const std::uint16_t id : PlayerUnitIds()) {
        if (b == kBoxes) break;
        const TUnitRec& u = OBJ[id];
        if (u.Alive && u.Moved) c.SolidRectangle(box(++b), colors::kNavy, colors::kSilver);
    }
}

// The ellipse's bounds are the unit's own field widened by the radius on every side, so a radius
// of 3 fields spans 7.
void DrawRadarRange(std::uint16_t id) {
    if (!IsPlayerSlotId(id)) return;
    const TUnitRec& unit = OBJ[id];
    const float radius = GUnitTypes[unit.TIP].RadarRadius;
    if (radius == 0.0f) return;
    const auto r = static_cast<int>(std::nearbyint(CellSize * static_cast<double>(radius)));
    const int x = (unit.X - 1 - GViewX) * CellSize;
    const int y = (unit.Y - 1 - GViewY) * CellSize;
    Port().ToggleRadarRange({x - r, y - r, x + CellSize + r, y + CellSize + r});
}

/*
 * Composes map fields layer by layer in the shared GCellBitmap and paints fields of the minimap.
 * DrawMapCell splits a word into its digits and draws the terrain; DrawUnitCell starts from the
 * same call with the unit's POZADINA, then adds the unit's own layers. The bitmap is reused from
 * field to field, so CopyCellToMapView has to run before another field is composed.
 * DecodeOverlayCell and DecodeMapCell report through the globals GOverlayInfo and GCellInfo, so
 * values needed after a second decode are copied first. UpdateTwoCellOverlays stores changed words
 * and GpM codes, then redraws through this same path.
 */
#include "battle/cell_drawing.h"

#include <string>

#include "battle/screen_port.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "platform/picture.h"

namespace {

const QColor kDarkGrey{72, 72, 72};

// Small flags are indexed nation - 1; nation 0 (none) has no flag.
void DrawSmallFlag(Canvas& canvas, int x, int y, std::uint8_t nation) {
    if (nation == 0) return;
    GSmallFlagImages.Draw(canvas, x, y, nation - 1);
}

// A pixel position inside one field, counted from its top left corner.
struct Offset {
    int x, y;
};
using HeadingOffsets = Offset[8];

// Place of the insignia by type group and heading.
const Offset& InsigniaOffset(int type, std::uint8_t heading) {
    // The tables are static because the function returns a reference into them; a local table
    // would be gone by the time the caller reads it.
    static const HeadingOffsets kCruiserBattleship = {{20, 3}, {0, 21}, {0, 29}, {0, 21},
                                                      {0, 4},  {1, 19}, {0, 4},  {26, 18}};
    static const HeadingOffsets kMothership = {{28, 3}, {0, 31}, {0, 31}, {0, 31},
                                               {0, 4},  {1, 8},  {0, 2},  {26, 8}};
    static const HeadingOffsets kImmobile = {{0, 0}, {0, 0}, {0, 0}, {0, 0},
                                             {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    static const HeadingOffsets kWarStar = {{30, 1}, {30, 1}, {30, 1}, {30, 1},
                                            {30, 1}, {30, 1}, {30, 1}, {30, 1}};
    static const HeadingOffsets kStealth = {{28, 0}, {0, 34}, {0, 34}, {0, 0},
                                            {0, 0},  {28, 0}, {0, 0},  {0, 0}};
    static const HeadingOffsets kOthers = {{0, 0}, {0, 34}, {0, 34}, {0, 0},
                                           {0, 0}, {28, 0}, {0, 0},  {0, 0}};
    // The mask keeps the index within the eight entries whatever the heading holds: 8 becomes 0
    // and 11 becomes 3.
    const int h = heading & 7;
    // The type ranges do not overlap, so the order of these tests does not matter; a type outside
    // them takes kOthers.
    if (type >= 50 && type <= 69) return kCruiserBattleship[h];
    if (type >= 70 && type <= 79) return kMothership[h];
    if (type >= 100 && type <= 109) return kImmobile[h];
    if (type >= 35 && type <= 39) return kWarStar[h];
    if (type >= 10 && type <= 19) return kStealth[h];
    return kOthers[h];
}

// Origin of the row of shield points by type group and heading.
const Offset& ShieldOrigin(int type, std::uint8_t heading) {
    static const HeadingOffsets kWarStar = {{0, 0}, {0, 0}, {0, 0}, {0, 0},
                                            {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    static const HeadingOffsets kCruiserBattleship = {{0, 0}, {0, 29}, {0, 39}, {0, 31},
                                                      {0, 0}, {0, 15}, {0, 0},  {0, 14}};
    static const HeadingOffsets kMothership = {{0, 0}, {0, 39}, {0, 39}, {0, 41},
                                               {0, 0}, {0, 4},  {0, 0},  {0, 4}};
    static const HeadingOffsets kImmobile = {{16, 0}, {16, 0}, {16, 0}, {16, 0},
                                             {16, 0}, {16, 0}, {16, 0}, {16, 0}};
    static const HeadingOffsets kStealth = {{0, 0},  {16, 39}, {16, 39}, {16, 0},
                                            {16, 0}, {0, 0},   {16, 0},  {16, 0}};
    static const HeadingOffsets kOthers = {{16, 0}, {16, 39}, {16, 39}, {16, 0},
                                           {16, 0}, {0, 0},   {16, 0},  {16, 0}};
    const int h = heading & 7;
    if (type >= 35 && type <= 39) return kWarStar[h];
    if (type >= 50 && type <= 69) return kCruiserBattleship[h];
    if (type >= 70 && type <= 79) return kMothership[h];
    if (type >= 100 && type <= 109) return kImmobile[h];
    // This range starts at 16, while the one in InsigniaOffset starts at 10, so types 10 to 15
    // take their shield origin from kOthers. Keep that in mind when changing either range.
    if (type >= 16 && type <= 19) return kStealth[h];
    return kOthers[h];
}

// The terrain picture of a terrain object, or -1 for any other object.
int TerrainPictureOf(std::int32_t object) {
    // The ranges map to picture blocks in a different order than the object codes: 370 gives
    // picture 0, 375 gives 50, 509 gives 184, and 296 carries on with 185.
    if (object >= 296 && object <= 369) return object - 111;
    if (object >= 370 && object <= 374) return object - 370;
    if (object >= 375 && object <= 509) return object - 325;
    if (object >= 555 && object <= 628) return object - 550;
    return -1;
}

// A station's name over its suffix, in yellow. The field is all the label has: a name too wide
// for it goes on two lines when the suffix line is free, and a line still too wide is set a
// pixel or two smaller, so the player reads the whole name rather than its first letters.
void DrawStationLabel(Canvas& c, const TStationNameRec& pair) {
    c.brush.style = BrushStyle::Clear;
    c.font = Font::Points("ARIAL", ScaledPoints(8), false, colors::kYellow);

    std::string first = pair.Name;
    std::string second = pair.Suffix;
    // The width is measured at the full font size. Only the last word moves down, so "Old North
    // Gate" would become "Old North" over "Gate". A name whose only blank is its first character
    // stays whole, since a split would leave the upper line empty.
    if (second.empty() && c.TextWidth(first) > CellSize) {
        const std::size_t blank = first.rfind(' ');
        if (blank != std::string::npos && blank > 0) {
            // The tail has to be copied before the name is cut at the blank, or it would be lost.
            second = first.substr(blank + 1);
            first.resize(blank);
        }
    }
    // A line too wide loses a pixel of height at a time, at most three.
    auto write = [&c](int y, const std::string& line) {
        if (line.empty()) return;
        // Back to the unreduced height for each line; otherwise the second line would start from
        // the size the first one was shrunk to.
        c.font.height = 0;
        const int full = c.font.PixelHeight();
        // With a full height of 11 the heights tried are 10, 9 and 8, stopping as soon as the line
        // fits. After the third step the line is written even if it is still too wide.
        for (int h = full - 1; h >= full - 3 && h > 0 && c.TextWidth(line) > CellSize; --h)
            c.font.height = h;
        c.TextOut(0, y, line);
    };
    write(2, first);
    write(12, second);
}

}  // namespace

std::uint8_t GetTerrainTileVariant(std::uint8_t x, std::uint8_t y) {
    // Adding 2 instead of subtracting 1 keeps both remainders at 0 to 2 even for coordinate 0.
    // Field (2, 3) gives 3 * 2 + 1 + 7 = 14.
    return static_cast<std::uint8_t>(3 * ((y + 2) % 3) + ((x + 2) % 3) + 7);
}

TMarkerType FindUnitTypeByMapCode(std::int32_t object) {
    // Reverses the code that MarkLastSeenPosition puts in the word: a type with MarkerCode 4 is
    // found from object 40. Types above 79 are not searched.
    for (int t = 1; t <= 79; ++t) {
        const TUnitTypeRec& type = GUnitTypes[t];
        if (type.MarkerCode + 36 == object) return {type.Symbol, static_cast<std::uint8_t>(t)};
    }
    return {};
}

void DrawMapCell(std::uint16_t word, std::uint8_t x, std::uint8_t y) {
    Canvas& c = GCellBitmap.canvas();
    const bool tactical = GMapView == TMapView::Tactical;
    if (word == 0) {
        GBackgroundTiles.Draw(c, 0, 0, tactical ? GetTerrainTileVariant(x, y) : 5);
        return;
    }
    // The word reads as object * 100 + (reach * 5 + shade) * 10 + overlay count. For 29683 that is
    // object 296, tens digit 8, so shade 3 with the reach mark, and overlay digit 3.
    const std::int32_t object = word / 100;
    const int tens = word / 10 % 10;
    const int shade = tens % 5;
    const int reach = tens / 5;
    const int overlays = word % 10;
    if (overlays >= 5) return;
    KeepCanvasState keep(c);

    if (tactical) {
        GBackgroundTiles.Draw(c, 0, 0, GetTerrainTileVariant(x, y));
        if (shade == 1 || shade == 3) GMapSymbolImages.Draw(c, 0, 0, 19);
        if (shade == 2 || shade == 4) GMapSymbolImages.Draw(c, 0, 0, 20);
    } else {
        // Outside the tactical view the shade picks the whole background frame; in the tactical
        // view it is a symbol laid over the pattern.
        GBackgroundTiles.Draw(c, 0, 0, shade == 0 ? 5 : (shade == 1 || shade == 3) ? 4 : 3);
    }

    if (object >= moFirstLabel && object <= moLastLabel) {
        DrawStationLabel(c, GetStationNamePair(object));
    } else if (object >= moPlayerMajorStation && object <= moSectorCross) {
        GMapSymbolImages.Draw(c, 0, 0, object - 37);
        if (object == moPlayerMajorStation || object == moPlayerStation)
            DrawSmallFlag(c, 13, 29, GPlayerNation);
        if (object == moComputerMajorStation || object == moComputerStation)
            DrawSmallFlag(c, 13, 29, GEnemyNation);
    } else if (object >= moFirstLastSeen && object <= moLastLastSeen) {
        const TMarkerType marker = FindUnitTypeByMapCode(object);
        if (marker.Symbol != 0) GMapSymbolImages.Draw(c, 0, 0, marker.Symbol - 1);
        GEnemyInsigniaImages.Draw(c, 15, 32, GUnitTypes[marker.Type].Insignia);
    } else if (int picture = TerrainPictureOf(object); picture >= 0) {
        GTerrainTiles.Draw(c, 0, 0, picture);
        // Shades 3 and 4 share their background with 1 and 2; what sets them apart is this extra
        // picture on terrain objects.
        if (shade == 3 || shade == 4) {
            const int v = tactical ? 0 : GMapWidth == 24 ? 1 : 2;
            GTerrainOverlayImages.Draw(c, 0, 0, v);
        }
    }

    // The overlay digit decides whether the corner codes are looked at, so a word ending in 0
    // shows no corners whatever GpM holds for the field.
    if (overlays > 0) {
        DecodeOverlayCell(x, y);
        for (int slot = 1; slot <= 2; ++slot) {
            const TOverlayRec& o = GOverlayInfo[slot];
            if (o.Code != 0 && o.Hidden == 0)
                GCornerImages.Draw(c, 0, 0, o.PicSet * 4 + o.Shape - 1);
        }
    }
    // Drawn last, so that neither terrain nor corner overlays cover the mark.
    if (reach == 1) c.Fill({19, 19, 22, 22}, colors::kAqua);
}

void DrawUnitOverlayIcon(std::uint16_t id, std::uint8_t heading) {
    // Draws over what GCellBitmap already holds, so the field's terrain has to be composed first.
    const TUnitRec& u = OBJ[id];
    const ImageList& list = IsComputerId(id) ? GEnemyInsigniaImages
                            : u.Moved == 1   ? GInsigniaMovedImages
                                             : GInsigniaImages;
    const Offset& at = InsigniaOffset(u.TIP, heading);
    list.Draw(GCellBitmap.canvas(), at.x, at.y, GUnitTypes[u.TIP].Insignia);
}

void DrawUnitDamageBars(std::uint16_t id) {
    // Second cells show no points.
    if (IsSecondCellId(id)) return;
    const TUnitRec& u = OBJ[id];
    Canvas& c = GCellBitmap.canvas();
    KeepCanvasState keep(c);
    const Offset& origin = ShieldOrigin(u.TIP, u.Heading);
    const int n = u.oklop;
    for (int i = 1; i <= n; ++i) {
        // Points are 3 pixels apart and each backing is 4 wide, so neighbouring backings join into
        // one strip. From origin 16 the third point has its dot at 22 and its backing from 21 to
        // 25.
        const int left = origin.x + 3 * (i - 1);
        c.Fill({left - 1, origin.y, left + 3, origin.y + 3}, colors::kBlack);
    }
    const QColor& dot = IsComputerId(id) ? colors::kRed : colors::kSilver;
    for (int i = 1; i <= n; ++i) {
        const int left = origin.x + 3 * (i - 1);
        c.Fill({left, origin.y, left + 2, origin.y + 2}, dot);
    }
}

void DrawUnitCell(std::uint16_t id) {
    const TUnitRec& u = OBJ[id];
    // The map word of an occupied field is the unit's id, so the terrain beneath has to come from
    // POZADINA. A unit that is not shown ends here and leaves plain terrain.
    DrawMapCell(u.POZADINA, u.X, u.Y);
    if (u.VID != 1) return;

    const bool firstCellSlot1To99 =
        (id >= PlayerId(1) && id <= PlayerId(99)) || (id >= ComputerId(1) && id <= ComputerId(99));
    // Drawn before the sprite, which therefore covers the insignia where the two overlap.
    if (firstCellSlot1To99) DrawUnitOverlayIcon(id, u.Heading);

    Canvas& c = GCellBitmap.canvas();
    KeepCanvasState keep(c);
    const ImageList& sprites = IsComputerId(id) ? GComputerUnitImages : GPlayerUnitImages;
    // Sprite sheets hold eight columns per BMP row, normally one per heading: BMP 3 with heading 5
    // is frame 29. These two kinds of type choose the column by type, so their heading does not
    // change the picture.
    const int column = (IsZazUzoreType(u.TIP) || IsRadarStationType(u.TIP))
                           ? GetSharedSpriteColumn(u.TIP)
                           : u.Heading;
    sprites.Draw(c, 0, 0, u.BMP * 8 + column);

    if (IsZazUzoreType(u.TIP)) {
        DrawSmallFlag(c, 12, 16, IsComputerId(id) ? GEnemyNation : GPlayerNation);
        c.pen.mode = PenMode::Copy;
        c.pen.width = 1;
        c.pen.color = colors::kYellow;
        // A clear brush leaves the inside of the frame unpainted; a solid one would cover the flag
        // just drawn.
        c.brush.style = BrushStyle::Clear;
        c.Rectangle(11, 15, 29, 29);
    }

    DrawUnitDamageBars(id);

    if (u.Selected == 1 || u.Selected == 2)
        c.SolidRectangle({0, 0, 6, 6}, colors::kYellow, colors::kNavy);
}

void CopyCellToMapView(int x, int y) {
    // GViewX is the number of columns left of the view: with GViewX 10, column 11 lands at pixel 0
    // and column 10 at a negative position. Nothing here checks that the field is in view.
    const int left = (x - GViewX - 1) * CellSize;
    const int top = (y - GViewY - 1) * CellSize;
    Port().MapCanvas().CopyRect({left, top, left + CellSize, top + CellSize}, GCellBitmap,
                                {0, 0, CellSize, CellSize});
}

void UpdateTwoCellOverlays(std::uint16_t id, bool clear) {
    const TUnitRec& u = OBJ[id];
    struct Corner {
        int dx1, dy1, shape1, dx2, dy2, shape2;
    };
    Corner corners;
    // Each case gives two fields relative to the unit, each with its corner shape. A unit at (5,
    // 5) with heading 1 marks (4, 5) with shape 2 and (5, 4) with shape 4.
    switch (u.Heading) {
        case 1:
            corners = {-1, 0, 2, 0, -1, 4};
            break;
        case 3:
            corners = {0, -1, 3, 1, 0, 1};
            break;
        case 5:
            corners = {0, 1, 2, 1, 0, 4};
            break;
        case 7:
            corners = {-1, 0, 3, 0, 1, 1};
            break;
        default:
            return;  // only diagonal units cast corner overlays
    }
    // Computer units use the picture sets 5 above the player's, which keeps the two sides' corners
    // apart.
    const int picSet = u.CornerOverlay + (IsComputerId(id) ? 5 : 0);
    const int visible = u.VID == 1 ? 4 : 0;

    for (int k = 1; k <= 2; ++k) {
        const int cx = u.X + (k == 1 ? corners.dx1 : corners.dx2);
        const int cy = u.Y + (k == 1 ? corners.dy1 : corners.dy2);
        const int shape = k == 1 ? corners.shape1 : corners.shape2;
        // A unit on the map's edge has a corner beyond it: nothing to mark there.
        if (cx < 1 || cy < 1 || cx > GMapWidth || cy > GMapHeight) continue;

        const std::uint16_t word = GM(cx, cy);
        const bool onUnit = IsUnitId(word);
        // On an occupied field the terrain word, with its overlay digit, is in the occupant's
        // POZADINA. Changing GM there would corrupt the unit id.
        std::uint16_t b = onUnit ? OBJ[word].POZADINA : word;
        DecodeOverlayCell(cx, cy);
        int code1 = GOverlayInfo[1].Code;
        int code2 = GOverlayInfo[2].Code;
        const int shapeOf1 = GOverlayInfo[1].Shape;
        const int shapeOf2 = GOverlayInfo[2].Shape;

        if (clear) {
            // A single code is removed whatever its shape. With two codes, only one matching this
            // unit's shape goes, so another unit's corner in the same field survives.
            if ((code1 != 0) != (code2 != 0)) {
                code1 = 0;
                code2 = 0;
            } else if (code1 != 0 && code2 != 0) {
                if (shapeOf1 == shape) code1 = 0;
                if (shapeOf2 == shape) code2 = 0;
            }
            // The count digit never borrows from the shade digit above it.
            if (b % 10 > 0) b = static_cast<std::uint16_t>(b - 1);
        } else {
            int target = code1 == 0 ? 1 : 2;
            bool grows = true;
            // A shape already present is overwritten in its own slot and the count stays. Calling
            // this again for the same unit, for instance once it has become visible, therefore
            // does not count its corner twice.
            if (code1 != 0 && shapeOf1 == shape) {
                target = 1;
                grows = false;
            } else if (code2 != 0 && shapeOf2 == shape) {
                target = 2;
                grows = false;
            }
            // The last digit is the shape, plus 4 when the unit is shown: set 6 with shape 2 gives
            // 62 hidden and 66 shown.
            const int code = picSet * 10 + shape + visible;
            (target == 1 ? code1 : code2) = code;
            // Nor does it carry into it.
            if (grows && b % 10 < 9) b = static_cast<std::uint16_t>(b + 1);
        }
        // Two codes share one word: 66 and 23 are stored as 6623. This comes before the redraw
        // because DrawMapCell decodes the field's overlays again.
        GpM(cx, cy) = static_cast<std::uint16_t>(code1 * 100 + code2);

        if (onUnit) {
            OBJ[word].POZADINA = b;
            DrawUnitCell(word);
        } else {
            GM(cx, cy) = b;
            DrawMapCell(b, static_cast<std::uint8_t>(cx), static_cast<std::uint8_t>(cy));
        }
        // Copied inside the loop, since the second corner is composed in the same bitmap.
        CopyCellToMapView(cx, cy);
    }
}

void UpdateMiniMapCells(std::uint8_t ox, std::uint8_t oy, std::uint8_t nx, std::uint8_t ny) {
    Canvas& c = Port().MiniMapCanvas();
    KeepCanvasState keep(c);
    const int m = GMiniCell;

    // The old field is painted before the new one, so the unit's mark wins when both are the same.
    // Callers that only add a mark pass 0, 0 here.
    if (ox != 0 && oy != 0) {
        DecodeMapCell(ox, oy);
        // A copy, because decoding the neighbours below overwrites GCellInfo.
        const TCellInfoRec cell = GCellInfo;
        QColor fill = colors::kBlack;
        // Later tests override earlier ones: a station colour beats grey terrain, which beats dark
        // terrain, which beats blocked.
        if (cell.Blocked) fill = colors::kGreen;
        if (cell.DarkTerrain) fill = kDarkGrey;
        if (cell.GreyTerrain) fill = colors::kGray;
        if (cell.StationKind == 1 || cell.StationKind == 3) fill = colors::kAqua;
        if (cell.StationKind == 2 || cell.StationKind == 4) fill = colors::kRed;
        QColor outline = fill;
        if (m == 4) {
            if (cell.StationKind == 1 || cell.StationKind == 2) outline = colors::kYellow;
            if (cell.StationKind == 3 || cell.StationKind == 4) outline = colors::kSilver;
        } else {
            // Small minimaps ring each station with its neighbours.
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const int x = ox + dx;
                    const int y = oy + dy;
                    if ((dx == 0 && dy == 0) || x < 1 || y < 1 || x > GMapWidth || y > GMapHeight)
                        continue;
                    DecodeMapCell(x, y);
                    // The ring colour replaces the field's own, so a field a unit leaves beside a
                    // station is not repainted as plain terrain. With several stations around, the
                    // last one visited sets the colour.
                    if (GCellInfo.StationKind == 1 || GCellInfo.StationKind == 2)
                        fill = outline = colors::kYellow;
                    if (GCellInfo.StationKind == 3 || GCellInfo.StationKind == 4)
                        fill = outline = colors::kSilver;
                }
            }
            // Leaves GCellInfo describing (ox, oy) again instead of the last neighbour.
            GCellInfo = cell;
        }
        c.SolidRectangle({m * (ox - 1), m * (oy - 1), m * ox, m * oy}, outline, fill);
    }

    // A field needs both coordinates; a half-given one names no field.
    if (nx != 0 && ny != 0) {
        // The side is read from the map word, so the unit's id must already be in GM at (nx, ny);
        // any word below ComputerIdBase is marked as the player's.
        const QColor mark = GM(nx, ny) < ComputerIdBase ? colors::kAqua : colors::kRed;
        c.SolidRectangle({m * (nx - 1), m * (ny - 1), m * nx, m * ny}, mark, mark);
    }
}

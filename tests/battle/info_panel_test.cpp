// The unit info panel, its stat rows, icons and radar pattern, the group list and the status
// strip, drawn through the fake screen; a sheet of cards and the strip go into the build folder.
#include "battle/info_panel.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "battle_fixture.h"
#include "data/tech.h"

namespace {

namespace fs = std::filesystem;

// qRgb sets alpha to 255, so comparing the result with QImage::pixel only matches where the
// picture is opaque.
QRgb Rgb(const QColor& c) {
    return qRgb(c.red(), c.green(), c.blue());
}

// Alpha is masked off, so a bitmap with an alpha channel can be compared with the panel by colour
// alone. There is no clipping: both w x h blocks must lie inside their pictures.
bool SamePixels(const QImage& a, int ax, int ay, const QImage& b, int bx, int by, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((a.pixel(ax + x, ay + y) & 0xFFFFFF) != (b.pixel(bx + x, by + y) & 0xFFFFFF))
                return false;
    return true;
}

// QRect::right() and bottom() are the last column and row inside the rectangle, hence the <= in
// both loops: QRect(57, y, 15, 12) covers x 57 to 71. The match is exact, so blended edge pixels
// of text are not counted.
int CountColour(const QImage& image, const QRect& r, const QColor& colour) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += image.pixel(x, y) == Rgb(colour);
    return n;
}

class InfoPanel : public BattleFixture {
  protected:
    // The base set-up is hidden by this override and has to be called by hand, before the panel's
    // own pictures and patterns are prepared. The bonuses are cleared because the tests below set
    // them with SetTechBonus and then count icons.
    void SetUp() override {
        BattleFixture::SetUp();
        LoadPanelBitmaps();
        BuildRadarPatterns();
        ClearTechBonuses();
    }
    // This is the live picture, not a snapshot: a later draw call changes what an earlier
    // reference shows. A test that needs a state again must copy it, as the sheet does.
    const QImage& Panel() { return screen.infoPanel.image(); }
};

// One stat row drawn on a black card: pips on the row line, stubs under them, the energy bar.
TEST_F(InfoPanel, StatRowsShowValueAndMaximum) {
    struct Case {
        const char* what;
        std::uint8_t type;
        // 1 is fire, 2 shield, 3 speed and 4 energy; the number picks the unit field, the row and
        // the colour below.
        std::uint8_t stat;
        int value;
        int bonus;  // added to the type's maximum
        std::uint8_t mode;
        int pips, stubs, pitch, pipWidth;
        int bar;  // energy bar length, -1 none
    };
    const std::uint8_t destroyer = 40;
    const int fire = GUnitTypes[destroyer].Fire;
    // The bonus of the 16-point case is worked out from the type's own shield, so the maximum is
    // 16 whatever the unit table says. 71 / 16 leaves 4 whole pixels a point: the last pip starts
    // at 73 + 4 * 15 = 133 and is 3 wide, which keeps it short of x 144.
    const Case cases[] = {
        {"3 shots of the full fire", destroyer, 1, 3, 0, 0, 3, fire, 5, 4, -1},
        {"the live update of a shot: thinner pips", destroyer, 1, 3, 0, 100, 3, fire, 5, 3, -1},
        {"no shot left: stubs only", destroyer, 1, 0, 0, 0, 0, fire, 5, 4, -1},
        {"a shield bonus lengthens the stubs", destroyer, 2, 2, 3, 0, 2,
         GUnitTypes[destroyer].Shield + 3, 5, 4, -1},
        {"16 shield points share the 71 pixels", 35, 2, 16, 16 - GUnitTypes[35].Shield, 0, 16, 16,
         4, 3, -1},
        {"energy 0: no bar", destroyer, 4, 0, 0, 0, 0, 0, 5, 4, 0},
        {"energy 45", 50, 4, 45, 0, 0, 0, 0, 5, 4, 45},
        {"energy 71", 50, 4, 71, 0, 0, 0, 0, 5, 4, 71},
        {"energy 99 stops at 71", 50, 4, 99, 0, 0, 0, 0, 5, 4, 71},
        {"a fighter has no energy bar", 80, 4, 50, 0, 0, 0, 0, 5, 4, 0},
        {"artillery has no energy bar", 100, 4, 50, 0, 0, 0, 0, 5, 4, 0},
    };
    const QColor colours[] = {colors::kRed, colors::kNavy, colors::kAqua, colors::kGreen};
    for (const Case& k : cases) {
        TUnitRec& u = PlaceUnit(60001, k.type, 3, 3);
        // All four stats are zeroed before the one under test is set, so a row drawn from the
        // wrong field would show 0 and fail.
        u.PALJBA = u.oklop = u.SPEED = u.ENERGY = 0;
        (k.stat == 1   ? u.PALJBA
         : k.stat == 2 ? u.oklop
         : k.stat == 3 ? u.SPEED
                       : u.ENERGY) = static_cast<std::uint8_t>(k.value);
        // Only fire and shield have a bonus field here; a bonus given in a speed or energy case
        // would have no effect.
        if (k.stat == 1) u.FireBonus = static_cast<std::uint8_t>(k.bonus);
        if (k.stat == 2) u.EKSoklop = static_cast<std::uint8_t>(k.bonus);
        // A fresh black card for each case keeps the pips of the case before from being counted
        // again.
        Bitmap card(205, 290);
        card.canvas().brush = {colors::kBlack, BrushStyle::Solid};
        card.canvas().FillRect({0, 0, 205, 290});
        DrawPanelStatBar(60001, k.stat, card.canvas(), k.mode);
        const QImage& img = card.image();
        // Rows are 15 pixels apart: fire at 75, shield at 90, speed at 105, energy at 120.
        const int y = 75 + 15 * (k.stat - 1);
        const QRgb colour = Rgb(colours[k.stat - 1]);

        int pips = 0, stubs = 0;
        // Each place is probed one pixel in from its left edge, above the row line for a pip and
        // below it for a stub. The scan runs on to x 144 rather than stopping at the expected
        // count, so surplus pips are found too: 15 places at pitch 5, 18 at pitch 4. The energy
        // row skips the loop and keeps both counts at 0, as its cases expect.
        for (int i = 1; k.stat <= 3 && 73 + k.pitch * (i - 1) < 144; ++i) {
            const int left = 73 + k.pitch * (i - 1);
            pips += img.pixel(left + 1, y - 2) == colour;
            stubs += img.pixel(left + 1, y + 4) == colour;
        }
        EXPECT_EQ(pips, k.pips) << k.what;
        EXPECT_EQ(stubs, k.stubs) << k.what;
        // The first pip's width is pinned from both sides: for a width of 4, x 76 has the colour
        // and x 77 has not; for the live update's 3, the change comes between 75 and 76.
        if (k.pips > 0) {
            EXPECT_EQ(img.pixel(73 + k.pipWidth - 1, y - 2), colour) << k.what;
            EXPECT_NE(img.pixel(73 + k.pipWidth, y - 2), colour) << k.what;
        }
        for (int x = 144; x < 205; ++x)
            ASSERT_NE(img.pixel(x, y - 2), colour) << k.what << ": nothing past x 144";
        if (k.bar >= 0) {
            // The bar is measured as an unbroken run from x 73. The loop above has already
            // asserted that x 144 is not in this colour, so the run ends there at the latest, with
            // a length of 71.
            int bar = 0;
            while (img.pixel(73 + bar, y - 2) == colour) ++bar;
            EXPECT_EQ(bar, k.bar) << k.what;
        } else {
            EXPECT_EQ(img.pixel(73, y - 4), Rgb(colors::kSilver)) << k.what << ": row frame";
        }
        EXPECT_EQ(img.pixel(57, y - 4), Rgb(colors::kSilver)) << k.what << ": value box";
        EXPECT_GT(CountColour(img, QRect(57, y - 4, 15, 12), colors::kNavy), 0)
            << k.what << ": the value in navy";
    }
}

// The lower card is the upper one moved down by 130, so the shield row at 90 is looked for at 220.
// Shield pips stay navy while the value turns from navy to red. The last check makes sure that the
// player's own card was not drawn on instead.
TEST_F(InfoPanel, ALiveUpdateOfAComputerUnitLandsOnTheLowerCard) {
    PlaceUnit(60201, 43, 5, 5, hdWest);
    DrawPanelStatBarOnPanel(60201, 2, 100);
    EXPECT_EQ(Panel().pixel(74, 130 + 90 - 2), Rgb(colors::kNavy));
    EXPECT_GT(CountColour(Panel(), QRect(57, 130 + 86, 15, 12), colors::kRed), 0);
    EXPECT_NE(Panel().pixel(74, 90 - 2), Rgb(colors::kNavy));
}

TEST_F(InfoPanel, AttackAndTechnologyIcons) {
    struct Case {
        // The kinds are decimal digits: hundreds give icon 0, tens icon 1, units icon 2. So 11
        // shows icons 1 and 2, and 110 shows 0 and 1. A set artillery hit adds icon 3.
        int attackKinds, artillery;
        std::vector<int> icons;  // at x 145, 165, 185
    };
    const Case cases[] = {
        {0, 0, {}},          {100, 0, {0}},       {11, 0, {1, 2}},
        {110, 4, {0, 1, 3}}, {111, 4, {0, 1, 3}},  // three kinds before it: the artillery icon
                                                   // takes the third place
    };
    for (const Case& k : cases) {
        TUnitRec& u = PlaceUnit(60001, 40, 3, 3);
        u.AttackKinds = static_cast<std::uint8_t>(k.attackKinds);
        u.ArtilleryHit = static_cast<std::uint8_t>(k.artillery);
        DrawUnitInfoPanel(60001, 1);
        // Each place is compared with all four icons, not just the expected one, so a wrong icon
        // and an icon in a place that should be empty both fail.
        for (int n = 0; n < 3; ++n) {
            bool shown = false;
            for (int icon = 0; icon < 4; ++icon)
                if (SamePixels(Panel(), 145 + 20 * n, 2, GAttackIcons.Frame(icon), 0, 0, 17, 17)) {
                    shown = true;
                    if (n < static_cast<int>(k.icons.size())) {
                        EXPECT_EQ(icon, k.icons[n]) << k.attackKinds << " place " << n;
                    }
                }
            EXPECT_EQ(shown, n < static_cast<int>(k.icons.size())) << k.attackKinds << " " << n;
        }
    }
    // A computer unit's card shows none.
    TUnitRec& enemy = PlaceUnit(60201, 40, 6, 6);
    enemy.AttackKinds = 111;
    DrawUnitInfoPanel(60201, 1);
    EXPECT_FALSE(SamePixels(Panel(), 145, 132, GAttackIcons.Frame(0), 0, 0, 17, 17));

    // Shield 2, fire 1 and energy 20 give four icons, row by row; eleven and more stop at ten.
    SetTechBonus(1, GetTechClassOfType(40), tkShield, 2);
    SetTechBonus(1, GetTechClassOfType(40), tkFire, 1);
    SetTechBonus(1, GetTechClassOfType(40), tkEnergy, 20);
    DrawUnitInfoPanel(60001, 1);
    // These are frames of GTechIcons: shield 2 gives frame 0 twice, fire 1 gives frame 1 once, and
    // energy 20 gives a single frame 4, not twenty.
    const int expected[] = {0, 0, 1, 4};
    for (int n = 1; n <= 5; ++n) {
        // Five boxes to a row, 14 pixels apart, with rows 19 apart: box 4 is at (127, 31), box 6
        // would be at (85, 50).
        const int x = 85 + 14 * ((n - 1) % 5), y = 31 + 19 * ((n - 1) / 5);
        const bool icon =
            n <= 4 && SamePixels(Panel(), x, y, GTechIcons.Frame(expected[n - 1]), 0, 0, 13, 15);
        EXPECT_EQ(icon, n <= 4) << "box " << n;
    }
    // Nine for speed bring the wanted icons from 4 to 13. Box 10, the last of the second row at
    // (141, 50), must then hold frame 2, the speed icon.
    SetTechBonus(1, GetTechClassOfType(40), tkSpeed, 9);
    DrawUnitInfoPanel(60001, 1);
    EXPECT_TRUE(SamePixels(Panel(), 85 + 14 * 4, 50, GTechIcons.Frame(2), 0, 0, 13, 15));
}

TEST_F(InfoPanel, RadarPatternOfTransportersExplorersAndAntiStealthTypes) {
    // The top-left corner of the middle square. Squares are 7 wide on a pitch of 8, so the grid
    // starts three squares back at (146, 72) and takes 56 x 56 pixels with its gaps.
    const int centreX = 170, centreY = 96;
    // A transporter: the black grid with only the navy centre (the card shows between squares).
    PlaceUnit(60001, 1, 3, 3);
    DrawUnitInfoPanel(60001, 1);
    EXPECT_EQ(CountColour(Panel(), QRect(146, 72, 56, 56), colors::kBlack) +
                  CountColour(Panel(), QRect(146, 72, 56, 56), colors::kNavy),
              49 * 49)
        << "49 squares of 7 x 7, the card between them";
    EXPECT_EQ(Panel().pixel(centreX + 3, centreY + 3), Rgb(colors::kNavy));

    // The anti-stealth explorer: its squares and the badge.
    ASSERT_TRUE(GAntiStealthTypes.test(22));
    TUnitRec& explorer = PlaceUnit(60002, 22, 5, 5);
    DrawUnitInfoPanel(60002, 1);
    const TRadarMask& mask = GRadarPatterns[explorer.Radar];
    int squares = 0;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) {
            // The centre marks the unit itself and is navy whatever the mask holds.
            if (dx == 0 && dy == 0) continue;
            const bool drawn = SamePixels(Panel(), centreX + 8 * dx, centreY + 8 * dy,
                                          GRadarCellImage2.image(), 0, 0, 7, 7);
            EXPECT_EQ(drawn, mask[dx][dy] != 0) << dx << "," << dy;
            squares += drawn;
        }
    // Without this an empty mask would pass the loop above with nothing drawn at all.
    EXPECT_GT(squares, 0);
    // The compared block is cut to what fits on the 205 x 290 panel from (146, 127), as SamePixels
    // does not clip.
    EXPECT_TRUE(SamePixels(Panel(), 146, 127, GAntiStealthBadge.image(), 0, 0,
                           std::min(GAntiStealthBadge.Width(), 205 - 146),
                           std::min(GAntiStealthBadge.Height(), 290 - 127)));
}

TEST_F(InfoPanel, CardPlacesColoursAndTheHoverCard) {
    PlaceUnit(60001, 40, 3, 3);
    PlaceUnit(60201, 50, 8, 8, hdWest);
    // Own card on top with a blue title, the enemy's at y 130 with a red one.
    DrawUnitInfoPanel(60001, 1);
    // Titles and names are checked by a minimum of pixels in the right colour, which leaves the
    // exact letter shapes open.
    EXPECT_GT(CountColour(Panel(), QRect(2, 2, 60, 12), colors::kBlue), 20);
    DrawUnitInfoPanel(60201, 1);
    EXPECT_GT(CountColour(Panel(), QRect(2, 132, 60, 12), colors::kRed), 20);
    EXPECT_GT(CountColour(Panel(), QRect(2, 145, 80, 14), colors::kRed), 5) << "the red name";
    EXPECT_GT(CountColour(Panel(), QRect(2, 2, 60, 12), colors::kBlue), 20) << "own card stays";
    // Leaving the enemy clears the lower part back to its background.
    DrawUnitInfoPanel(60201, 0);
    EXPECT_TRUE(SamePixels(Panel(), 0, 130, GPanelBackground2.image(), 0, 0, 205, 156));

    // Redrawing the own card while a card is under the pointer brings that card back.
    GHoverUnit = 60201;
    DrawUnitInfoPanel(60001, 1);
    EXPECT_GT(CountColour(Panel(), QRect(2, 132, 60, 12), colors::kRed), 20);
    GHoverUnit = 0;
    DrawUnitInfoPanel(60001, 1);
    // With no unit under the pointer, redrawing the own card also wipes the lower card left by the
    // draw before.
    EXPECT_EQ(CountColour(Panel(), QRect(2, 132, 60, 12), colors::kRed), 0);

    // Nothing selected: the background alone.
    DrawUnitInfoPanel(0, 1);
    EXPECT_TRUE(SamePixels(Panel(), 0, 0, GPanelBackground.image(), 0, 0, 205, 285));

    // Nation 12 has no large flag: its small one, stretched.
    GPlayerNation = 12;
    DrawUnitInfoPanel(60001, 1);
    // The reference flag is drawn alone on a bitmap of the size its place has on the card: x 155
    // plus 50 reaches the panel's right edge at 205.
    Bitmap flag(50, 35);
    DrawNationFlag(flag.canvas(), 0, 0, 12);
    EXPECT_TRUE(SamePixels(Panel(), 155, 31, flag.image(), 0, 0, 50, 35));
}

TEST_F(InfoPanel, AGroupOfTwelveListsTen) {
    GGroupList.Fill(0);
    for (int i = 1; i <= 12; ++i) {
        PlaceUnit(static_cast<std::uint16_t>(60000 + i), i % 2 ? 40 : 50, 2 + i, 5);
        GGroupList[i] = static_cast<std::uint16_t>(60000 + i);
    }
    // Element 0 holds the count and the ids follow from element 1. Twelve is more than the list
    // has rows for.
    GGroupList[0] = 12;
    DrawGroupList();
    for (int r = 1; r <= 11; ++r) {
        // Rows are 25 pixels apart: row 10 starts at 231, and row 11 would start at 256, still on
        // the panel, so an eleventh name would be seen.
        const int y = 25 * (r - 1) + 6;
        const int yellow = CountColour(Panel(), QRect(2, y, 18, 10), colors::kYellow);
        EXPECT_EQ(yellow > 10, r <= 10) << "row " << r;
    }
    // A row's mini-bars: one red outline per shot.
    const int yb = 22;
    EXPECT_EQ(Panel().pixel(2, yb), Rgb(colors::kRed));
    // Outlines are 5 pixels apart, so the last shot's left edge is at 2 + 5 * (shots - 1) and the
    // place after it must not be red. The unit needs at least one shot for this to hold.
    EXPECT_EQ(Panel().pixel(2 + 5 * (OBJ[60001].PALJBA - 1), yb), Rgb(colors::kRed));
    EXPECT_NE(Panel().pixel(2 + 5 * OBJ[60001].PALJBA, yb), Rgb(colors::kRed));
}

// The list's rows stand on a pitch of their own: nothing of the card's layout may show
// between them, and its yellow names (and the card's navy pips) must read on the ground.
TEST_F(InfoPanel, TheGroupListStandsOnOnePlainGround) {
    // With a count of 0 no names or mini-bars are drawn, so any pixel that differs from the ground
    // belongs to the background. The outermost pixels are left out of the scan.
    GGroupList.Fill(0);
    DrawGroupList();
    const QRgb ground = Panel().pixel(1, 1);
    int others = 0;
    for (int y = 1; y < 256; ++y)
        for (int x = 1; x < 204; ++x) others += Panel().pixel(x, y) != ground;
    EXPECT_EQ(others, 0);
    EXPECT_GE(ContrastRatio(QColor(ground), colors::kYellow), 4.5);
    EXPECT_GE(ContrastRatio(QColor(ground), colors::kNavy), 3.0);
}

TEST_F(InfoPanel, TheStatusStripHoldsFortyNineBoxes) {
    for (int i = 1; i <= 60; ++i) {
        // Twenty units to a map row, so that no two share a field: unit 21 stands at (1, 2).
        TUnitRec& u = PlaceUnit(static_cast<std::uint16_t>(60000 + i), 40, 1 + (i - 1) % 20,
                                1 + (i - 1) / 20);
        u.Moved = i <= 5 ? 1 : 0;
    }
    OBJ[60003].Alive = 0;  // a lost unit has no box
    // The fake window starts out grey. Painting it black first lets the grey check at x 3 prove
    // that the strip itself drew there, and the black check prove that nothing was drawn past the
    // last box.
    screen.window.canvas().brush = {colors::kBlack, BrushStyle::Solid};
    screen.window.canvas().FillRect({0, 0, 800, 600});
    DrawUnitStatusStrip();
    const QImage& w = screen.window.image();
    // Boxes are 12 pixels apart from x 9; the probe sits 4 pixels in, clear of the outline.
    auto boxFill = [&](int b) { return w.pixel(9 + 12 * (b - 1) + 4, 595); };
    // Units 1 to 5 have moved, but the lost third one leaves no gap, so only four boxes are silver
    // and box 5 belongs to 60006.
    for (int b = 1; b <= 4; ++b) EXPECT_EQ(boxFill(b), Rgb(colors::kSilver)) << b;
    for (int b = 5; b <= 49; ++b) EXPECT_EQ(boxFill(b), Rgb(colors::kNavy)) << b;
    EXPECT_EQ(w.pixel(9 + 12 * 48, 592), Rgb(colors::kYellow)) << "box 49's outline";
    // Box 49 starts at 585; a fiftieth would start at 597, inside the stretch that must stay
    // black.
    for (int x = 595; x < 800; ++x) ASSERT_EQ(w.pixel(x, 595), Rgb(colors::kBlack)) << x;
    EXPECT_EQ(w.pixel(3, 595), Rgb(colors::kGray));
}

// Cards to look at, side by side, and the strip under them.
TEST_F(InfoPanel, SheetOfCardsAndTheStrip) {
    // Six columns of 215, each a 205-wide panel and a gap, for exactly the six calls of put below;
    // a seventh picture would fall outside the sheet. The strip goes under them at y 300.
    QImage sheet(6 * 215, 300 + 20, QImage::Format_RGB32);
    sheet.fill(QColor(64, 64, 64));
    QPainter p(&sheet);
    int column = 0;
    // The panel is copied at the moment of the call, so put has to come after each draw and before
    // the next.
    auto put = [&] {
        p.drawImage(column * 215, 0, Panel());
        ++column;
    };

    // Own destroyer with bonuses, hit by several kinds; enemy cruiser under the pointer.
    SetTechBonus(1, GetTechClassOfType(42), tkShield, 2);
    SetTechBonus(1, GetTechClassOfType(42), tkFire, 1);
    SetTechBonus(1, GetTechClassOfType(42), tkEnergy, 20);
    TUnitRec& destroyer = PlaceUnit(60001, 42, 3, 3);
    destroyer.IME = "Valiant";
    destroyer.EKSoklop = 2;
    destroyer.FireBonus = 1;
    destroyer.PALJBA = 1;
    destroyer.AttackKinds = 110;
    destroyer.ArtilleryHit = 4;
    TUnitRec& cruiser = PlaceUnit(60201, 52, 8, 8, hdWest);
    cruiser.IME = "Hostile";
    cruiser.oklop = 3;
    // Set before the own card is drawn, because that draw adds the enemy's card below it; cleared
    // afterwards so that the next cards stand alone.
    GHoverUnit = 60201;
    DrawUnitInfoPanel(60001, 1);
    put();
    GHoverUnit = 0;

    PlaceUnit(60002, 22, 4, 4).IME = "Seeker";
    DrawUnitInfoPanel(60002, 1);
    put();
    PlaceUnit(60003, 80, 5, 5).IME = "Hornet";
    DrawUnitInfoPanel(60003, 1);
    put();
    TUnitRec& warStar = PlaceUnit(60004, 35, 6, 6);
    warStar.IME = "Bastion";
    // The bonus lifts the maximum to 16, and the shield is set to the same figure, which shows the
    // narrow pips in a full row.
    warStar.EKSoklop = static_cast<std::uint8_t>(16 - GUnitTypes[35].Shield);
    warStar.oklop = 16;
    DrawUnitInfoPanel(60004, 1);
    put();

    GGroupList.Fill(0);
    for (int i = 1; i <= 12; ++i) {
        const auto id = static_cast<std::uint16_t>(60010 + i);
        PlaceUnit(id, i % 3 == 0 ? 50 : (i % 3 == 1 ? 40 : 25), 2 + i, 12).IME =
            "Ship " + std::to_string(i);
        GGroupList[i] = id;
    }
    GGroupList[0] = 12;
    DrawGroupList();
    put();

    DrawUnitInfoPanel(0, 1);
    put();

    for (int i = 1; i <= 30; ++i) OBJ[static_cast<std::uint16_t>(60000 + i)].Moved = i % 4 == 0;
    GNOBROD = 30;
    for (int i = 1; i <= 30; ++i) {
        TUnitRec& u = OBJ[static_cast<std::uint16_t>(60000 + i)];
        // Not all of these thirty were placed in this test, 60005 to 60010 for one; they are
        // marked alive because a unit that is not alive gets no box.
        u.Alive = 1;
    }
    DrawUnitStatusStrip();
    // The strip is the bottom 12 rows of the 600-high window. Thirty boxes end at x 369, well
    // within the 600 columns copied.
    p.drawImage(0, 300, screen.window.image().copy(0, 588, 600, 12));
    // The painter must let go of the sheet before it is scaled and saved.
    p.end();
    // Doubled in size for viewing. save returns false when the file cannot be written, so a
    // missing build folder fails the test.
    ASSERT_TRUE(sheet.scaled(sheet.size() * 2)
                    .save(QString::fromStdString(
                        (fs::path(CALDERYN_BUILD_DIR) / "battle_unit_cards.png").string())));
}

}  // namespace

// The unit card by its pixels: the picture box, the technology icons, the stat rows with their
// squares and bar, the radar grid, and the copies to pbISPIS and ISPIS.
#include "screens/unit_card.h"

#include "data/tech.h"
#include "screens_fixture.h"

namespace {

class UnitCard : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        ClearTechBonuses();
        BuildRadarPatterns();
        GUnitCardBitmap = std::make_unique<Bitmap>(205, 145);
    }
    void TearDown() override {
        GUnitCardBitmap.reset();
        ScreensFixture::TearDown();
    }
    QColor At(int x, int y) const { return GUnitCardBitmap->Pixel(x, y); }
    // Squares of a stat row: the number of runs of the colour on the row's middle line, and
    // where the last one ends.
    std::pair<int, int> Squares(int row, const QColor& colour) const {
        const int y = 75 + 15 * (row - 1) + 2;
        int runs = 0;
        int end = 0;
        bool in = false;
        for (int x = 73; x < 160; ++x) {
            const bool on = At(x, y).rgb() == colour.rgb();
            if (on && !in) ++runs;
            if (on) end = x + 1;
            in = on;
        }
        return {runs, end};
    }
    int IconsDrawn() const {
        int n = 0;
        for (int j = 0; j <= 1; ++j)
            for (int i = 0; i <= 4; ++i) {
                // An icon covers the box's gray inside.
                const QColor c = At(85 + 14 * i + 6, 31 + 19 * j + 7);
                if (c.rgb() != colors::kGray.rgb()) ++n;
            }
        return n;
    }
};

TEST_F(UnitCard, PictureBoxHalvesAndFixedColumns) {
    // A cruiser's two halves side by side from x = 1; the picture box is black around them.
    DrawUnitCard(50);
    Bitmap expected(84, 39);
    Canvas& e = expected.canvas();
    e.brush = {colors::kBlack, BrushStyle::Solid};
    e.FillRect({0, 0, 84, 39});
    const TUnitTypeRec& c = GUnitTypes[50];
    GPlayerUnitImages.Draw(e, 0, -1, (c.SpriteRow + 1) * 8);
    GPlayerUnitImages.Draw(e, 42, -1, c.SpriteRow * 8);
    GInsigniaImages.Draw(e, 64, 1, c.Insignia);
    EXPECT_EQ(GUnitCardBitmap->image().copy(1, 31, 84, 39), expected.image());
    // A radar shows its fixed column, not column 0.
    DrawUnitCard(108);
    Bitmap radar(42, 39);
    radar.canvas().brush = {colors::kBlack, BrushStyle::Solid};
    radar.canvas().FillRect({0, 0, 42, 39});
    GPlayerUnitImages.Draw(radar.canvas(), 0, -1,
                           GUnitTypes[108].SpriteRow * 8 + GetSharedSpriteColumn(108));
    GInsigniaImages.Draw(radar.canvas(), 43, 1, GUnitTypes[108].Insignia);
    EXPECT_EQ(GUnitCardBitmap->image().copy(22, 31, 42, 39), radar.image());
}

TEST_F(UnitCard, TechnologyIcons) {
    struct Case {
        const char* why;
        int shield, fire, speed, radar, energy;
        int icons;
    };
    const Case cases[] = {
        {"no bonus: ten empty boxes", 0, 0, 0, 0, 0, 0},
        {"three shield marks and energy: three icons and one", 3, 0, 0, 0, 50, 4},
        {"twelve marks: capped at ten", 3, 3, 3, 3, 40, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ClearTechBonuses();
        SetTechBonus(1, 5, tkShield, static_cast<std::uint8_t>(c.shield));
        SetTechBonus(1, 5, tkFire, static_cast<std::uint8_t>(c.fire));
        SetTechBonus(1, 5, tkSpeed, static_cast<std::uint8_t>(c.speed));
        SetTechBonus(1, 5, tkRadar, static_cast<std::uint8_t>(c.radar));
        SetTechBonus(1, 5, tkEnergy, static_cast<std::uint8_t>(c.energy));
        DrawUnitCard(52);
        EXPECT_EQ(IconsDrawn(), c.icons);
        // Icons sit at the boxes' top-left corners; the right and bottom borders stay black.
        EXPECT_EQ(At(98, 40).rgb(), colors::kBlack.rgb());
        EXPECT_EQ(At(90, 47).rgb(), colors::kBlack.rgb());
    }
    // The icons fill the top row first: shield icons in boxes 0..2, energy in box 3.
    ClearTechBonuses();
    SetTechBonus(1, 5, tkShield, 3);
    SetTechBonus(1, 5, tkEnergy, 50);
    DrawUnitCard(52);
    Bitmap icon(13, 15);
    GTechIcons.Draw(icon.canvas(), 0, 0, tkEnergy - 1);
    EXPECT_EQ(At(85 + 14 * 3 + 6, 31 + 7), icon.Pixel(6, 7));
}

TEST_F(UnitCard, StatRowsSquaresAndBars) {
    // A WarStar's 14 shield points: touching squares, one run ending before x 144.
    DrawUnitCard(35);
    ASSERT_EQ(GUnitTypes[35].Shield, 14);
    const auto shield = Squares(2, colors::kNavy);
    EXPECT_EQ(shield.first, 1);
    EXPECT_EQ(shield.second, 73 + 5 * 14);
    EXPECT_EQ(At(73 + 30 - 1, 122).rgb(), colors::kGreen.rgb());  // its energy bar of 30
    EXPECT_NE(At(73 + 30, 122).rgb(), colors::kGreen.rgb());
    // A cruiser's squares keep a gap: 7 runs.
    DrawUnitCard(50);
    EXPECT_EQ(Squares(2, colors::kNavy).first, GUnitTypes[50].Shield);
    // More points than fit share the room and stop at x 144, short of the radar grid.
    SetTechBonus(1, 10, tkShield, 9);
    DrawUnitCard(35);
    EXPECT_LE(Squares(2, colors::kNavy).second, 144);
    // Air and land units show their energy number but no bar.
    for (int t : {80, 86, 100, 108}) {
        SCOPED_TRACE(t);
        DrawUnitCard(t);
        for (int x = 73; x < 144; ++x) EXPECT_NE(At(x, 122).rgb(), colors::kGreen.rgb()) << x;
        EXPECT_EQ(At(60, 120).rgb(), colors::kSilver.rgb());  // the number's box
    }
}

TEST_F(UnitCard, RadarGridAndCopies) {
    auto covered = [&] {
        int n = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                if (At(170 + 8 * dx + 3, 96 + 8 * dy + 3).rgb() != colors::kBlack.rgb()) ++n;
        return n - 1;  // less the navy centre
    };
    // Transporters and auxiliaries: only the grid and the centre.
    DrawUnitCard(90);
    EXPECT_EQ(covered(), 0);
    EXPECT_EQ(At(173, 99).rgb(), colors::kNavy.rgb());
    // A radar bonus beyond the patterns uses the widest one.
    SetTechBonus(1, 5, tkRadar, 6);
    DrawUnitCard(50);
    int widest = 0;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) widest += GRadarPatterns[5][dx][dy] != 0 ? 1 : 0;
    EXPECT_EQ(covered(), widest - (GRadarPatterns[5][0][0] != 0 ? 1 : 0));
    // The card lands in the battle window's ISPIS and, while set, in pbISPIS.
    PaintBox box(*battleWindow);
    GUnitCardBox = &box;
    DrawUnitCard(20);
    GUnitCardBox = nullptr;
    const QImage card = GUnitCardBitmap->image().copy(0, 0, 205, 135);
    EXPECT_EQ(box.Picture().image().copy(0, 0, 205, 135), card);
    EXPECT_EQ(screen.infoPanel.image().copy(0, 0, 205, 135), card);
    EXPECT_EQ(box.Width(), 205);
    EXPECT_EQ(box.Height(), 135);
}

TEST_F(UnitCard, FontSizesRoundHalvesToEven) {
    GFontScale = 1.25;  // 10 points: 12.5 rounds to 12
    EXPECT_EQ(ScaledPoints(10), 12);
    GFontScale = 1.5;  // 9 points: 13.5 rounds to 14
    EXPECT_EQ(ScaledPoints(9), 14);
}

}  // namespace

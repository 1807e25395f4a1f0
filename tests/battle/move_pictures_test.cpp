// Pictures of orders written into the build folder to be looked at: the reach of a ship and of
// an air unit among obstacles with the path of a move drawn over it, and a group move's figure
// during its pause.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/group_move.h"
#include "battle/movement.h"
#include "battle/paths.h"
#include "move_fixture.h"

namespace {

class MovePictures : public MoveFixture {
  protected:
    void SetUp() override {
        MoveFixture::SetUp();
        // Asteroids and planet pieces as a map file lays them, a station with its label, and
        // a radar-covered strip.
        for (int y = 3; y <= 9; ++y) GM(7, y) = MapWordOf(370 + y % 5);
        for (int x = 9; x <= 12; ++x) GM(x, 5) = MapWordOf(560 + x);
        GM(10, 6) = MapWordOf(575);
        GM(11, 6) = MapWordOf(576);
        GM(3, 11) = MapWordOf(584);
        GM(4, 11) = MapWordOf(585);
        GM(5, 12) = MapWordOf(372);
        PutStation(1, 10, 10, 2, scOrdinary);
        GM(10, 11) = MapWordOf(1);  // its name label
        for (int x = 1; x <= 14; ++x)
            for (int y = 12; y <= 14; ++y) GM(x, y) = static_cast<std::uint16_t>(GM(x, y) + 10);
        PlaceUnit(60201, 43, 9, 8, hdWest, 0);  // hidden: the display looks through it
        PlaceUnit(60202, 50, 12, 9, hdSouthWest, 1);
        UpdateTwoCellOverlays(60202, false);
        KeepTurnOpen();
    }

    // The order's path as the move would walk it, drawn in yellow from field centre to field
    // centre with a dot on each step, over a copy of the view.
    QImage WithPath(std::uint16_t id, int tx, int ty) {
        TUnitRec& u = OBJ[id];
        u.X2 = static_cast<std::uint8_t>(tx);
        u.Y2 = static_cast<std::uint8_t>(ty);
        ClampMoveTargetToRange(id);
        TPath path;
        FindMovePath(u.X, u.Y, u.X2, u.Y2, u.SPEED, path);
        Bitmap picture;
        picture.Assign(screen.mapView.image());
        Canvas& c = picture.canvas();
        c.pen = {colors::kYellow, 3, PenMode::Copy};
        c.brush = {colors::kYellow, BrushStyle::Solid};
        auto centre = [](int v, int origin) { return (v - origin - 1) * CellSize + CellSize / 2; };
        c.MoveTo(centre(u.X, GViewX), centre(u.Y, GViewY));
        for (int i = 1; i <= kMaxPathSteps && path[i].X != 0; ++i)
            c.LineTo(centre(path[i].X, GViewX), centre(path[i].Y, GViewY));
        for (int i = 1; i <= kMaxPathSteps && path[i].X != 0; ++i) {
            const int x = centre(path[i].X, GViewX);
            const int y = centre(path[i].Y, GViewY);
            c.Ellipse(x - 4, y - 4, x + 5, y + 5);
        }
        return picture.image().copy();
    }

    static void Save(const QImage& image, const char* name) {
        const std::filesystem::path file = std::filesystem::path(CALDERYN_BUILD_DIR) / name;
        ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
    }
};

TEST_F(MovePictures, ShipReachAmongObstaclesWithItsPath) {
    PlaceUnit(60001, 43, 4, 7).Selected = 1;  // Destroyer, SPEED 3
    ComposeTacticalView();
    GMARKobj = 60001;
    ShowUnitReach(60001, true);
    EXPECT_GT(MarkedFields(), 0);
    Save(WithPath(60001, 9, 8), "move_reach_ship.png");
}

TEST_F(MovePictures, AirUnitReachOverObstaclesWithItsPath) {
    PlaceUnit(60001, 86, 5, 6).Selected = 1;  // Bomber, SPEED 7
    ComposeTacticalView();
    GMARKobj = 60001;
    ShowUnitReach(60001, true);
    EXPECT_GT(MarkedFields(), 0);
    Save(WithPath(60001, 11, 4), "move_reach_air.png");
}

TEST_F(MovePictures, GroupMoveFigureAtItsPause) {
    for (int i = 0; i < 4; ++i) {
        TUnitRec& u = PlaceUnit(static_cast<std::uint16_t>(60001 + i), 40, 2 + i % 2, 2 + i / 2);
        u.Selected = 1;
    }
    GGroupList[0] = 4;
    for (int i = 1; i <= 4; ++i) GGroupList[i] = static_cast<std::uint16_t>(60000 + i);
    GGroupMode = grSelected;
    ComposeTacticalView();
    screen.keepPresentedViews = true;
    MoveGroup(10, 8);
    ASSERT_FALSE(screen.presentedViews.empty());
    Save(screen.presentedViews.front(), "move_group_figure.png");
}

}  // namespace

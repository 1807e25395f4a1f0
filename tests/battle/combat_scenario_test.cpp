// A small battle from a player's move to the hiding of the enemy at the end of the phase:
// radar, contacts, the fire-mode wait, the computer's fire and the last-seen markers together,
// with the delivered pictures. The pictures a player sees are written into the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/cell_drawing.h"
#include "battle/contacts.h"
#include "battle/info_panel.h"
#include "battle/movement.h"
#include "battle/radar.h"
#include "battle/shots.h"
#include "battle_fixture.h"
#include "data/mission_setup.h"
#include "opponent/groups.h"

namespace {

class CombatScenario : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        clock.SetStep(0);  // pauses then sleep exactly their time less 15 ms
    }

    // The tactical view as the battle map composes it, field by field.
    static void ComposeView() {
        for (int x = GViewX + 1; x <= GViewX + 14; ++x) {
            for (int y = GViewY + 1; y <= GViewY + 14; ++y) {
                const std::uint16_t word = GM(x, y);
                if (word >= kFirstUnitId && word <= kLastUnitId && OBJ[word].VID > 0)
                    DrawUnitCell(word);
                else if (word >= kFirstUnitId && word <= kLastUnitId)
                    DrawMapCell(OBJ[word].POZADINA, static_cast<std::uint8_t>(x),
                                static_cast<std::uint8_t>(y));
                else
                    DrawMapCell(word, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
                CopyCellToMapView(x, y);
            }
        }
    }

    static void Save(const QImage& image, const char* name) {
        const std::filesystem::path file = std::filesystem::path(CALDERYN_BUILD_DIR) / name;
        EXPECT_TRUE(image.save(QString::fromStdString(file.string()))) << file;
    }

    // The explosion frame whose painted pixels a view shows in field (x, y), or -1. A few
    // pixels may differ where the radar ellipse crosses the field.
    static int ExplosionFrameIn(const QImage& view, int x, int y) {
        const int left = (x - 1 - GViewX) * 42, top = (y - 1 - GViewY) * 42;
        for (int k = 0; k < GExplosionImages.Count(); ++k) {
            const QImage frame = GExplosionImages.Frame(k);
            int painted = 0, same = 0;
            for (int py = 0; py < 42; ++py) {
                for (int px = 0; px < 42; ++px) {
                    const QRgb p = frame.pixel(px, py) & 0xFFFFFF;
                    if (p == 0xFFFFFF) continue;
                    ++painted;
                    same += (view.pixel(left + px, top + py) & 0xFFFFFF) == p;
                }
            }
            if (painted > 0 && same * 10 >= painted * 9) return k;
        }
        return -1;
    }

    // Obstacles of the terrain set around the fields the units sweep.
    void LayTerrain() {
        for (auto [x, y, object] : {std::tuple{12, 7, 370},
                                    {13, 7, 371},
                                    {13, 8, 372},
                                    {12, 12, 373},
                                    {13, 12, 565},
                                    {12, 13, 580},
                                    {8, 12, 560},
                                    {7, 12, 565},
                                    {8, 13, 580},
                                    {4, 4, 374},
                                    {5, 4, 584},
                                    {4, 5, 590},
                                    {5, 5, 575},
                                    {3, 8, 371}})
            GM(x, y) = MapWordOf(object);
    }
};

TEST_F(CombatScenario, SweepHitKillComputerFireAndMarkers) {
    LayTerrain();
    PlaceUnit(60001, 40, 6, 10, hdEast).IME = "Halsey";           // Light Destroyer, 2 shots
    PlaceUnit(60002, 25, 12, 9, hdWest);                          // Light GunBoat
    PlaceUnit(60201, 13, 11, 9, hdWest, 0).IME = "Shade";         // Stealth, hidden
    TUnitRec& cruiser = PlaceUnit(60202, 53, 11, 11, hdEast, 0);  // second cell (10, 11)
    cruiser.oklop = 2;
    cruiser.IME = "Tirpitz";
    cruiser.GRUPA = 1;
    GGroups[1].MemberCount = 2;
    GMARKobj = 60001;
    const std::int32_t pointsBefore = GPlayerPP;
    ComposeView();
    const QImage beforeMove = screen.mapView.image().copy();

    // The destroyer moves beside them; its sweep reveals both and waits for two shots.
    screen.keepPresentedViews = true;
    std::vector<QImage> hitFrames, killFrames;
    QImage waiting;
    screen.shotScript.push_back([&] {
        waiting = screen.mapView.image().copy();
        screen.presentedViews.clear();
        OrderShotAtCell(10, 11);
        hitFrames = screen.presentedViews;
        return ShotWaitResult::Fired;
    });
    screen.shotScript.push_back([&] {
        screen.presentedViews.clear();
        OrderShotAtCell(11, 11);
        killFrames = screen.presentedViews;
        return ShotWaitResult::Fired;
    });
    OBJ[60001].X2 = 10;
    OBJ[60001].Y2 = 10;
    MoveUnit(60001);
    screen.keepPresentedViews = false;
    EXPECT_EQ(GM(10, 10), 60001);

    // The shade the sweep painted (the gunboat, selected next, lays its reach mark over it).
    for (int x = 9; x <= 11; ++x)
        for (int y = 9; y <= 11; ++y) {
            const std::uint16_t w = GM(x, y) > kFirstUnitWord ? OBJ[GM(x, y)].POZADINA : GM(x, y);
            EXPECT_EQ(w / 10 % 5, shAntiStealth) << x << "," << y;
        }
    EXPECT_EQ(screen.shotWaits, 2);
    ASSERT_GE(screen.log.size(), 2u);
    EXPECT_EQ(screen.log[1], "New contact: St Shade");
    EXPECT_EQ(screen.log[0], "New contact: Cr Tirpitz");
    EXPECT_EQ(OBJ[60201].VID, 1);

    // A hit on the second cell, then the kill on the first: frames 5..9 there, 4..8 behind.
    ASSERT_EQ(hitFrames.size(), 5u);
    ASSERT_EQ(killFrames.size(), 5u);
    std::vector<int> hitShot, killShot, killOther;
    for (int f = 0; f < 5; ++f) {
        hitShot.push_back(ExplosionFrameIn(hitFrames[f], 10, 11));
        killShot.push_back(ExplosionFrameIn(killFrames[f], 11, 11));
        killOther.push_back(ExplosionFrameIn(killFrames[f], 10, 11));
    }
    EXPECT_EQ(hitShot, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(killShot, (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(killOther, (std::vector<int>{4, 5, 6, 7, 8}));
    ASSERT_EQ(sounds.paths.size(), 3u);  // the move, the hit, the kill
    EXPECT_NE(sounds.paths[1].find("40ssBumDE.WAV"), std::string::npos);
    EXPECT_NE(sounds.paths[2].find("POTOP.WAV"), std::string::npos);
    EXPECT_EQ(GPlayerPP - pointsBefore, 112);  // 14 % of the cruiser's price
    ASSERT_EQ(GLossList.Count, 1);
    EXPECT_EQ(GLossList.Entries[1].UnitType, 53);
    EXPECT_EQ(GLossList.Entries[1].Side, 2);
    // The fields the cruiser left: empty space under the destroyer's cover.
    for (int x : {10, 11}) {
        EXPECT_EQ(GM(x, 11) / 100, moEmpty) << x;
        EXPECT_EQ(GM(x, 11) / 10 % 5, shAntiStealth) << x;
    }
    EXPECT_EQ(GGroups[1].MemberCount, 1);
    EXPECT_EQ(OBJ[60001].PALJBA, 0);
    EXPECT_EQ(GInputMode, imOrders);

    // The stealth unit's move, standing: both shots at the destroyer, the higher type, 1080 ms
    // after each.
    const std::uint64_t slept = clock.SleptMs();
    screen.log.clear();
    MoveUnit(60201);
    EXPECT_EQ(OBJ[60001].oklop, GUnitTypes[40].Shield - 2);
    EXPECT_EQ(OBJ[60002].oklop, GUnitTypes[25].Shield);
    EXPECT_EQ(clock.SleptMs() - slept, 2u * (5 * 45 + 1065));
    ASSERT_EQ(screen.log.size(), 2u);
    EXPECT_EQ(screen.log[0], "DL Halsey");
    EXPECT_EQ(screen.log[1], "          -under stealth attack");
    EXPECT_EQ(AGONIC[0], 2);
    EXPECT_EQ(AGONIC[1], 60001);
    EXPECT_EQ(AGONIC[2], 60002);
    EXPECT_EQ(OBJ[60001].AttackKinds, 3);

    // The end of the player phase: radar cover cleared, the stealth unit hidden with a marker.
    for (std::uint16_t id : {60001, 60002}) SweepRadar(id, false);
    HideEnemyContacts();
    EXPECT_EQ(OBJ[60201].VID, 0);
    EXPECT_EQ(OBJ[60201].POZADINA, MapWordOf(GUnitTypes[13].MarkerCode + 36));
    EXPECT_EQ(GLastSeenList.Count, 1);
    EXPECT_EQ(GM(11, 9), 60201);
    EXPECT_TRUE(FindMapUnitFaults().empty());

    // Pictures: before, the kill's frames side by side, the markers left.
    Save(beforeMove, "battle_combat_before.png");
    Save(waiting, "battle_fire_mode_wait.png");
    // The hit's frames over the kill's, the cruiser's two fields each, at twice the size.
    QImage sheet(5 * 86 + 2, 2 * 44 + 1, QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    for (int f = 0; f < 5; ++f) {
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 84; ++x) {
                sheet.setPixel(2 + f * 86 + x, 1 + y, hitFrames[f].pixel(9 * 42 + x, 10 * 42 + y));
                sheet.setPixel(2 + f * 86 + x, 45 + y,
                               killFrames[f].pixel(9 * 42 + x, 10 * 42 + y));
            }
    }
    Save(sheet.scaled(sheet.width() * 2, sheet.height() * 2), "battle_kill_frames.png");
    Save(screen.mapView.image(), "battle_last_seen_markers.png");
}

TEST_F(CombatScenario, RadarShadesOverOpenSpaceAndObstacles) {
    LayTerrain();
    // Plain radar, anti-stealth radar and air spotting, overlapping over the obstacles.
    PlaceUnit(60001, 25, 2, 9).Radar = 1;    // Light GunBoat
    PlaceUnit(60002, 40, 6, 6);              // Light Destroyer, anti-stealth
    PlaceUnit(60003, 70, 11, 10, hdNorth);   // Light MotherShip, air spotter
    PlaceUnit(60004, 32, 13, 13).Radar = 2;  // Frigate, anti-stealth
    for (std::uint16_t id = 60001; id <= 60004; ++id) OBJ[id].PALJBA = 0;
    ComposeView();
    for (std::uint16_t id = 60001; id <= 60004; ++id) {
        SweepRadar(id, true);
        DrawRadarRange(id);  // one ellipse at a time, as each move ends
    }
    // Over open space the mothership paints plain cover, over obstacles air-spotter cover, and
    // where the frigate's anti-stealth cover lies too, both.
    EXPECT_EQ(GM(9, 10) / 10 % 10, shRadar);
    EXPECT_EQ(GM(13, 8) / 10 % 10, shAirSpotter);
    for (auto [x, y] : {std::pair{12, 12}, {13, 12}, {12, 13}})
        EXPECT_EQ(GM(x, y) / 10 % 10, shAirSpotterAntiStealth) << x << "," << y;
    EXPECT_EQ(GM(5, 5) / 10 % 10, shAntiStealth);
    EXPECT_EQ(GM(3, 8) / 10 % 10, shRadar);
    Save(screen.mapView.image(), "battle_radar_shades.png");
}

}  // namespace

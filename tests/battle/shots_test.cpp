/*
 * Checks what a shot does to the units, the map, the screen, the sound and the clock, and what
 * remains after a unit is destroyed or hidden. Tests place units in the global tables, call one
 * engine function and read the same tables back, along with what the fake screen, sound and clock
 * recorded. Player units have ids from 60001 and computer units from 60201; the second cell of a
 * two-cell unit has the id 100 higher, so 60301 belongs to 60201. Table-driven tests set the map
 * and the records up again for each row, because the tables are global.
 */
#include "battle/shots.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <string>
#include <vector>

#include "battle/cell_drawing.h"
#include "battle/contacts.h"
#include "battle_fixture.h"
#include "data/mission_setup.h"
#include "opponent/groups.h"

namespace {

class ShotsTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        clock.SetStep(0);  // pauses then sleep exactly their time less 15 ms
    }

    // Explosion frames that tell their number: frame k paints a patch in its own colour.
    static QColor FrameColour(int k) { return QColor(200, 20 * k + 10, 77); }
    // Replaces the global explosion images. The patch covers pixels 8 to 19 of each 42-pixel
    // frame, so the point 12, 12 that FrameIn samples lies inside it.
    static void InstallTellingExplosions() {
        GExplosionImages = ImageList(42, 42, true);
        for (int k = 0; k < 10; ++k) {
            QImage frame(42, 42, QImage::Format_RGB32);
            frame.fill(Qt::white);
            QPainter(&frame).fillRect(8, 8, 12, 12, FrameColour(k));
            GExplosionImages.Add(frame);
        }
    }
    // The explosion frame a view shows in field (x, y), or -1 for none.
    static int FrameIn(const QImage& view, int x, int y) {
        // Fields count from 1 and are 42 pixels wide. With the view at 0, 0, field (12, 10) is
        // sampled at pixel (474, 390).
        const QColor c = view.pixelColor((x - 1 - GViewX) * 42 + 12, (y - 1 - GViewY) * 42 + 12);
        for (int k = 0; k < 10; ++k)
            if (c == FrameColour(k)) return k;
        return -1;
    }
};

TEST_F(ShotsTest, AHitShowsFramesZeroToFourAKillFiveToNineAndTheOtherCellOneBehind) {
    struct Case {
        const char* why;
        std::uint8_t shield;
        std::uint16_t shotAt;  // the cruiser's first cell (12, 10) or second (11, 10)
        std::vector<int> first, second;
        const char* sound;
    };
    // The cell that was shot at gets the main sequence. On a plain hit the other cell shows
    // nothing; on a kill it runs one frame behind, 4 to 8 against 5 to 9. A shield of 1 makes the
    // shot a kill, since each shot takes one point.
    const Case cases[] = {
        {"a hit", 2, 60201, {0, 1, 2, 3, 4}, {-1, -1, -1, -1, -1}, "40ssBumDE.WAV"},
        {"a hit on the second cell",
         2,
         60301,
         {-1, -1, -1, -1, -1},
         {0, 1, 2, 3, 4},
         "40ssBumDE.WAV"},
        {"a kill", 1, 60201, {5, 6, 7, 8, 9}, {4, 5, 6, 7, 8}, "POTOP.WAV"},
        {"a kill shot at the second cell", 1, 60301, {4, 5, 6, 7, 8}, {5, 6, 7, 8, 9}, "POTOP.WAV"},
    };
    InstallTellingExplosions();
    // Without the kept views only the final picture could be examined, and by then the explosion
    // is gone.
    screen.keepPresentedViews = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetMapSize(20, 20);
        sounds.paths.clear();
        screen.presentedViews.clear();
        PlaceUnit(60001, 40, 10, 10);
        PlaceUnit(60201, 53, 12, 10).oklop = c.shield;
        // The second cell's id is a valid target as well; damage is still booked on the first
        // cell's record, which is why the checks below read 60201 in each row.
        FireShot(60001, c.shotAt);
        // One present per frame; a shot at a computer unit has no wait after it.
        ASSERT_EQ(screen.presentedViews.size(), 5u);
        std::vector<int> first, second;
        for (const QImage& view : screen.presentedViews) {
            first.push_back(FrameIn(view, 12, 10));
            second.push_back(FrameIn(view, 11, 10));
        }
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(FrameIn(screen.mapView.image(), 12, 10), -1);  // the smoke clears
        EXPECT_EQ(FrameIn(screen.mapView.image(), 11, 10), -1);
        ASSERT_EQ(sounds.paths.size(), 1u);
        EXPECT_NE(sounds.paths[0].find(c.sound), std::string::npos) << sounds.paths[0];
        EXPECT_EQ(OBJ[60201].oklop, c.shield - 1);
        EXPECT_EQ(OBJ[60201].Alive, c.shield > 1 ? 1 : 0);
        EXPECT_EQ(OBJ[60201].LegCount, 100);
        EXPECT_EQ(OBJ[60001].PALJBA, GUnitTypes[40].Fire - 1);
    }
}

TEST_F(ShotsTest, NoShotWithoutAShotLeftOrAtAUnitNotInPlay) {
    struct Case {
        const char* why;
        std::uint8_t shots;
        bool targetAlive;
        bool targetOnMap;
    };
    // Both target rows lie off the map and differ only in Alive, so the last one shows that a
    // living unit without a position is refused as well.
    for (const Case& c : {Case{"no shot left", 0, true, true},
                          {"a destroyed target", 2, false, false},
                          {"a target waiting to be placed", 2, true, false}}) {
        SCOPED_TRACE(c.why);
        SetMapSize(20, 20);
        sounds.paths.clear();
        screen.events.clear();
        PlaceUnit(60201, 43, 10, 10).PALJBA = c.shots;
        TUnitRec& target = PlaceUnit(60001, 40, 11, 10);
        target.Alive = c.targetAlive ? 1 : 0;
        if (!c.targetOnMap) {
            // The map field and the record are cleared together, so that neither still points at
            // the other.
            GM(11, 10) = 0;
            target.X = 0;
            target.Y = 0;
        }
        FireShot(60201, 60001);
        // A refused shot must leave no trace: no damage, no shot spent, no sound and no frame
        // presented.
        EXPECT_EQ(target.oklop, GUnitTypes[40].Shield);
        EXPECT_EQ(OBJ[60201].PALJBA, c.shots);
        EXPECT_TRUE(sounds.paths.empty());
        EXPECT_EQ(screen.Count("present"), 0);
    }
}

TEST_F(ShotsTest, WaitsAfterShotsAtPlayerUnitsByAttacker) {
    struct Case {
        std::uint8_t attacker;
        std::uint8_t targetShield;
        int wait;  // after the five 60 ms frames
    };
    // The wait depends on the attacker's type, but a kill gives 1560 whoever fired: 43 drops its
    // 466 and 103 its 420.
    const Case cases[] = {{13, 5, 1080}, {25, 5, 322},  {35, 5, 322},  {43, 5, 466},
                          {53, 5, 416},  {63, 5, 484},  {70, 5, 1000}, {86, 5, 1000},
                          {103, 5, 420}, {43, 1, 1560}, {103, 1, 1560}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.attacker) + (c.targetShield == 1 ? ", a kill" : ""));
        SetMapSize(20, 20);
        PlaceUnit(60201, c.attacker, 10, 10, hdEast);  // artillery already faces the target
        PlaceUnit(60001, 40, 11, 10).oklop = c.targetShield;
        const std::uint64_t slept = clock.SleptMs();
        FireShot(60201, 60001);
        // Each pause sleeps 15 ms less than asked, so five 60 ms frames take 225. Type 13 adds
        // 1080 - 15 = 1065, which makes 1290 in all.
        EXPECT_EQ(clock.SleptMs() - slept, 5u * 45 + static_cast<std::uint64_t>(c.wait - 15));
    }
    SetMapSize(20, 20);
    PlaceUnit(60001, 40, 10, 10);
    PlaceUnit(60201, 43, 11, 10);
    const std::uint64_t slept = clock.SleptMs();
    FireShot(60001, 60201);
    EXPECT_EQ(clock.SleptMs() - slept, 5u * 45);  // no wait after a shot at a computer unit
}

TEST_F(ShotsTest, ArtilleryTurnsToItsTargetOtherTypesDoNot) {
    // The target at (9, 11) lies south-west of (10, 10), as y grows southward. Both attackers have
    // their target in the same direction, so only the type can explain a different heading.
    PlaceUnit(60201, 100, 10, 10, hdEast);
    PlaceUnit(60202, 53, 10, 14, hdEast);
    PlaceUnit(60001, 40, 9, 11);
    PlaceUnit(60002, 40, 9, 15);
    const std::uint64_t slept = clock.SleptMs();
    FireShot(60201, 60001);
    EXPECT_EQ(OBJ[60201].Heading, hdSouthWest);
    // From east over south-east and south to south-west is three steps, each a 120 ms pause that
    // sleeps 105. With 225 for the frames and 420 - 15 = 405 for the wait, that makes 945.
    EXPECT_EQ(clock.SleptMs() - slept, 3u * 105 + 5 * 45 + 405);
    FireShot(60202, 60002);
    EXPECT_EQ(OBJ[60202].Heading, hdEast);
}

TEST_F(ShotsTest, AttackKindsOneDigitPerKindOfAttacker) {
    struct Case {
        const char* why;
        bool playerTarget;
        std::vector<std::uint8_t> attackers;
        std::uint8_t kinds;
        std::uint8_t artilleryHit;
    };
    // Each kind owns one decimal digit: 1 in the hundreds for stealth, 2 in the tens for ships, 3
    // in the ones for aircraft. A repeated kind does not add up: 43 and 53 together still leave a
    // 2, giving 123. Artillery sets ArtilleryHit to 4 instead, and only on player units.
    const Case cases[] = {
        {"stealth, then a mothership", true, {13, 70}, 103, 0},
        {"every kind", true, {88, 43, 16, 53}, 123, 0},
        {"artillery leaves the digits alone", true, {103}, 0, 4},
        {"artillery is not recorded on computer units", false, {103, 25}, 20, 0},
        {"units without fire record nothing", true, {2, 93}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::uint16_t target = c.playerTarget ? 60001 : 60201;
        const std::uint16_t attacker = c.playerTarget ? 60201 : 60001;
        // The digits gather over several attackers, so the record must start empty for each row.
        OBJ[target] = TUnitRec{};
        for (std::uint8_t type : c.attackers) {
            OBJ[attacker].TIP = type;
            RecordAttackKind(attacker, target);
        }
        EXPECT_EQ(OBJ[target].AttackKinds, c.kinds);
        EXPECT_EQ(OBJ[target].ArtilleryHit, c.artilleryHit);
    }
}

TEST_F(ShotsTest, UnderAttackLinesNameTheKind) {
    struct Case {
        std::uint8_t attacker;
        const char* kind;
    };
    const Case cases[] = {{13, " stealth "},   {25, " ship "},        {35, " WarStar "},
                          {43, " ship "},      {63, " ship "},        {70, " fighter "},
                          {81, " fighter "},   {82, " interceptor "}, {86, " bomber "},
                          {103, " artillery "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.attacker));
        SetMapSize(20, 20);
        screen.log.clear();
        PlaceUnit(60201, c.attacker, 10, 10, hdEast);
        PlaceUnit(60001, 40, 11, 10).IME = "  Nimitz ";
        // The shot has to come first: it records the attack kind on the target, and the report
        // names only a kind found there.
        FireShot(60201, 60001);
        ReportUnderAttack(60201, 60001);
        ASSERT_EQ(screen.log.size(), 2u);
        EXPECT_EQ(screen.log[0], "DL Nimitz");
        EXPECT_EQ(screen.log[1], std::string("          -under") + c.kind + "attack");
    }
    // The kind is named only once the target's record shows it.
    OBJ[60001].AttackKinds = 20;
    // The value 20 holds the ship digit alone, so a stealth attacker finds no digit of its own and
    // gets an empty text.
    EXPECT_EQ(AttackKindText(13, 60001), "");
    EXPECT_EQ(AttackKindText(43, 60001), " ship ");
}

TEST_F(ShotsTest, DestroyedPlayerUnitIsLoggedBookedAndLeavesTheHuntList) {
    SetMapSize(40, 40);
    GPlayerPP = 1000;
    // The station must be on the map before the unit is placed on it, so that the unit keeps it as
    // its background and DestroyUnit can put it back.
    GM(12, 34) = 4021;  // a computer station
    TUnitRec& u = PlaceUnit(60001, 40, 12, 34);
    u.IME = "  Enterprise  ";
    // Draws the unit on the minimap first; otherwise the station's colour at the end would prove
    // nothing.
    UpdateMiniMapCells(0, 0, 12, 34);
    AGONIC[2] = 60001;
    AGONIC[4] = 60003;
    AGONIC[5] = 60001;  // a slot twice over counts twice
    // Slot 0 holds the number of entries in use. Unit 60001 fills two of the three, so destroying
    // it must bring the count down to 1 and leave 60003 in its slot.
    AGONIC[0] = 3;
    DestroyUnit(60001);
    ASSERT_FALSE(screen.log.empty());
    EXPECT_EQ(screen.log.front(), "DL Enterprise     destroyed at 12-34");
    EXPECT_EQ(GM(12, 34), 4021);
    EXPECT_EQ(u.X, 0);
    EXPECT_EQ(u.Y, 0);
    EXPECT_EQ(u.Alive, 0);
    EXPECT_EQ(u.VID, 0);
    EXPECT_EQ(AGONIC[0], 1);
    EXPECT_EQ(AGONIC[2], 0);
    EXPECT_EQ(AGONIC[4], 60003);
    EXPECT_EQ(AGONIC[5], 0);
    ASSERT_EQ(GLossList.Count, 1);
    EXPECT_EQ(GLossList.Entries[1].UnitType, 40);
    EXPECT_EQ(GLossList.Entries[1].Side, 1);
    EXPECT_LT(GPlayerPP, 1000);
    EXPECT_EQ(screen.Label(BattleLabel::LBpare), "PP:" + std::to_string(GPlayerPP));
    // The minimap shows the station's colour again, not the unit's.
    EXPECT_EQ(screen.miniMap.Pixel(11 * 4 + 1, 33 * 4 + 1), colors::kRed);
    EXPECT_TRUE(FindMapUnitFaults().empty());
}

TEST_F(ShotsTest, DestroyedComputerCruiserTakesBothCellsAndItsCornersAway) {
    GGroups[3].MemberCount = 2;
    GGroups[3].Sector = 4;
    GGroups[3].BRODOVI[1] = 60201;
    GGroups[3].BRODOVI[2] = 60202;
    // Gives the second cell a background other than 0, so the test can tell restoring a field from
    // merely clearing it.
    GM(9, 9) = 20;
    TUnitRec& u = PlaceUnit(60201, 53, 10, 10, hdSouthEast);  // second cell (9, 9)
    u.GRUPA = 3;
    UpdateTwoCellOverlays(60201, false);
    // Makes sure the corner overlays were really drawn, since the checks for 0 after the
    // destruction would pass on an untouched map too.
    ASSERT_EQ(GM(9, 10) % 10, 1);
    const std::int32_t pointsBefore = GPlayerPP;
    DestroyUnit(60201);
    EXPECT_TRUE(screen.log.empty());
    EXPECT_EQ(GM(10, 10), 0);
    EXPECT_EQ(GM(9, 9), 20);
    // A diagonal unit on (10, 10) and (9, 9) also touches the two fields beside its middle; both
    // map layers must be cleared there.
    for (auto [x, y] : {std::pair{9, 10}, {10, 9}}) {
        EXPECT_EQ(GpM(x, y), 0) << x << "," << y;
        EXPECT_EQ(GM(x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(OBJ[60301].X, 0);
    EXPECT_EQ(OBJ[60301].VID, 0);
    EXPECT_EQ(GGroups[3].MemberCount, 1);
    EXPECT_EQ(GGroups[3].Sector, 4);
    EXPECT_EQ(GGroups[3].BRODOVI[1], 60201);  // a dead member keeps its place while others live
    ASSERT_EQ(GLossList.Count, 1);
    EXPECT_EQ(GLossList.Entries[1].Side, 2);
    EXPECT_GT(GPlayerPP, pointsBefore);
    EXPECT_TRUE(FindMapUnitFaults().empty());
}

TEST_F(ShotsTest, GroupsAndLossesOfDestroyedComputerUnits) {
    struct Case {
        const char* why;
        std::uint8_t type;
        std::uint8_t group;
        std::uint8_t membersBefore;
        std::uint8_t membersAfter;
        bool emptied;
        int losses;
    };
    // Only groups 1 to 20 exist, so GRUPA 0 and 21 must not touch any record. The radar row starts
    // with one member because a wrong decrement would then empty the group and show in every
    // field. The row with 0 members guards the unsigned count, which would wrap to 255.
    const Case cases[] = {
        {"the last member empties the group", 43, 3, 1, 0, true, 1},
        {"a count already 0 empties it without wrapping", 43, 3, 0, 0, true, 1},
        {"a bought unit has no group", 43, 0, 2, 2, false, 1},
        {"nor has a number beyond the twenty groups", 43, 21, 2, 2, false, 1},
        {"artillery leaves group and losses alone", 103, 3, 2, 2, false, 0},
        {"so does a radar", 109, 3, 1, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetMapSize(20, 20);
        GLossList = TLossList{};
        // A reference, so the checks after DestroyUnit see the live group and not a copy.
        TGroupRec& g = GGroups[3];
        g = TGroupRec{};
        g.Number = 3;
        g.Zone = 6;
        g.Sector = 2;
        g.TurnsInZone = 4;
        g.MemberCount = c.membersBefore;
        g.BRODOVI[1] = 60201;
        PlaceUnit(60201, c.type, 10, 10).GRUPA = c.group;
        DestroyUnit(60201);
        EXPECT_EQ(g.MemberCount, c.membersAfter);
        EXPECT_EQ(g.Zone, c.emptied ? 0 : 6);
        EXPECT_EQ(g.Sector, c.emptied ? 0 : 2);
        EXPECT_EQ(g.TurnsInZone, c.emptied ? 0 : 4);
        EXPECT_EQ(g.BRODOVI[1], c.emptied ? 0 : 60201);
        EXPECT_EQ(GLossList.Count, c.losses);
        EXPECT_EQ(OBJ[60201].Alive, 0);
    }
}

TEST_F(ShotsTest, AFullLossListBooksNoMore) {
    GLossList.Count = 101;
    // The entries hold type 25 while the destroyed unit is type 43, so an overwritten last entry
    // would show.
    for (int k = 1; k <= 101; ++k) GLossList.Entries[k] = {25, 1};
    PlaceUnit(60201, 43, 10, 10);
    DestroyUnit(60201);
    EXPECT_EQ(GLossList.Count, 101);
    EXPECT_EQ(GLossList.Entries[101].UnitType, 25);
    // A full list stops only the booking; the unit still has to leave the map.
    EXPECT_EQ(OBJ[60201].X, 0);
}

TEST_F(ShotsTest, HidingLeavesMarkersAndKeepsAirArtilleryAndRadarsShown) {
    GLastSeenList.Count = 1;
    // A marker from an earlier phase, in both the list and the map; hiding must remove it before
    // new ones are listed.
    GLastSeenList.Entries[1] = {2, 2, 0};
    GM(2, 2) = 6300;  // last phase's marker
    PutStation(1, 10, 10, 2);
    PlaceUnit(60201, 43, 5, 5);               // Destroyer in open space
    PlaceUnit(60202, 53, 8, 8, hdSouthEast);  // Cruiser standing diagonally
    UpdateTwoCellOverlays(60202, false);
    PlaceUnit(60203, 80, 3, 3);               // Fighter
    PlaceUnit(60204, 100, 12, 3);             // Light Artillery
    PlaceUnit(60205, 107, 14, 3);             // Radar
    PlaceUnit(60206, 43, 10, 10);             // on the station
    PlaceUnit(60207, 43, 12, 12, hdEast, 0);  // not seen this phase
    PlaceUnit(60208, 93, 14, 12);             // Auxiliary
    PlaceUnit(60209, 43, 15, 15).Alive = 0;   // destroyed, record left on the map
    GM(15, 15) = 0;
    OBJ[60209].X = 0;
    // The dead unit is marked visible on purpose: its VID must stay 1, which shows that hiding
    // passes over units that are not alive.
    OBJ[60209].VID = 1;
    UpdateMiniMapCells(0, 0, 5, 5);
    ASSERT_EQ(screen.miniMap.Pixel(4 * 4 + 1, 4 * 4 + 1), colors::kRed);

    HideEnemyContacts();

    EXPECT_EQ(GM(2, 2), 0);
    for (std::uint16_t id : {60201, 60202, 60302, 60206, 60207, 60208})
        EXPECT_EQ(OBJ[id].VID, 0) << id;
    for (std::uint16_t id : {60203, 60204, 60205, 60209}) EXPECT_EQ(OBJ[id].VID, 1) << id;
    EXPECT_EQ(OBJ[60201].POZADINA, MapWordOf(GUnitTypes[43].MarkerCode + 36));
    // Dividing by 100 drops the last two digits of the map word and leaves the marker's code.
    EXPECT_EQ(OBJ[60202].POZADINA / 100, GUnitTypes[53].MarkerCode + 36);
    EXPECT_EQ(OBJ[60302].POZADINA, 0);  // the marker is on the first cell's field only
    // On a station the station itself stays as the background, so this unit leaves no marker.
    EXPECT_EQ(OBJ[60206].POZADINA, MapWordOf(moComputerMajorStation));
    EXPECT_EQ(OBJ[60207].POZADINA, 0);
    EXPECT_EQ(OBJ[60208].POZADINA, MapWordOf(36));
    // The old entry is gone and three new ones stand for 60201, 60202 and 60208. The unit on the
    // station, the one not seen and the cruiser's second cell add none.
    EXPECT_EQ(GLastSeenList.Count, 3);
    // The cruiser stands on (8, 8) and (7, 7), so its corner overlays lie on these two fields.
    // They stay on the map but are flagged hidden.
    for (auto [x, y] : {std::pair{7, 8}, {8, 7}}) {
        DecodeOverlayCell(x, y);
        EXPECT_EQ(GOverlayInfo[1].Hidden, 1) << x << "," << y;
    }
    // The units stay on the map; only their pictures went.
    EXPECT_EQ(GM(5, 5), 60201);
    // The minimap uses 4 by 4 pixels per field, so field (5, 5) is read at pixel (17, 17), one
    // pixel inside its edge. It was red before the units were hidden.
    EXPECT_EQ(screen.miniMap.Pixel(4 * 4 + 1, 4 * 4 + 1), colors::kBlack);
    EXPECT_TRUE(FindMapUnitFaults().empty());
}

}  // namespace

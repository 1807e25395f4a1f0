// What the road's screens draw: the legend, the map previews, the technologies block, the
// briefing's texts and medals. Grabs go to $CALDERYN_SHOTS when it is set, to be looked at.
#include <QImage>
#include <algorithm>
#include <fstream>

#include "data/map.h"
#include "data/map_file.h"
#include "data/mission_texts.h"
#include "data/scenario.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "road_fixture.h"
#include "support/scratch_folder.h"

namespace {

// Checks what the road's screens paint, by comparing pixels of canvases and by comparing label
// texts. At and Differs are the probes: one reads a single colour, the other tells whether
// anything was drawn in a box. RoadPictures runs the program's start before each of its tests, and
// the drawing functions then read global state such as GScenario, GObjectives, GCampaign and
// GBaseDir, which a test must set before it calls them. Shot checks nothing: it saves the screen
// as a PNG when CALDERYN_SHOTS names a folder, and otherwise returns at once.
void Shot(GameScreen& screen, const std::string& name) {
    const char* dir = std::getenv("CALDERYN_SHOTS");
    if (dir == nullptr) return;
    screen.PresentPending();
    QCoreApplication::processEvents();
    screen.Grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

// The alpha byte is masked off. qRgb sets alpha to 255, so the colour compared with this result
// must be masked in the same way, or the two would never be equal.
QRgb At(const Canvas& c, int x, int y) {
    return c.Pixel(x, y).rgb() & 0xFFFFFF;
}

// Whether any pixel of the box differs from the colour.
bool Differs(const Canvas& c, const Rect& r, QRgb colour) {
    // Right and bottom are exclusive, so an empty box never differs.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (At(c, x, y) != (colour & 0xFFFFFF)) return true;
    return false;
}

class RoadPictures : public Road {
  public:
    void SetUp() override {
        Road::SetUp();
        // A fatal failure in SetUp keeps the test's body from running, so no test goes on with
        // windows that were not created.
        ASSERT_TRUE(Start());
    }
};

TEST_F(RoadPictures, EveryScreenOfTheRoadAsThePlayerSeesIt) {
    Shot(*screen, "menu");
    for (std::uint8_t mode : {gmMission, gmDeathMatch, gmCampaign}) {
        const std::string tag = std::to_string(mode);
        // The answers hold references to this round's mode and tag, so every round installs its
        // own before the button is pressed.
        answers["F130_TEKST"] = [&](Form&) {
            F130_TEKST->Repaint();
            F130_TEKST->SBtADM->Click();
            Shot(*screen, "difficulty");
            F130_TEKST->Button1->Click();
        };
        answers["F04_SIDE"] = [&](Form&) {
            F04_SIDE->Repaint();
            F04_SIDE->dg1->SetRow(mode == gmCampaign ? 2 : 5);
            // Painted again after the row is chosen, so that the shot shows the chosen scenario.
            F04_SIDE->Repaint();
            Shot(*screen, "scenario_" + tag);
            F04_SIDE->SBtNEXT->Click();
        };
        answers["F08_UVOD"] = [&](Form&) {
            // Results and score are put in before the repaint, so that the campaign's shot has
            // medals and a score to show.
            if (mode == gmCampaign) {
                GCampaign.Missions[1].Result = 3;
                GCampaign.Missions[2].Result = 2;
                GCampaign.Missions[3].Result = 1;
                GCampaign.Score = 1234;
            }
            F08_UVOD->Repaint();
            Shot(*screen, "briefing_" + tag);
            F08_UVOD->SBTok->Click();
        };
        SpeedButton& b = mode == gmMission      ? *F2_MENI->BTsSCEN
                         : mode == gmDeathMatch ? *F2_MENI->SBtDEATH
                                                : *F2_MENI->SBtCAMP;
        // PressMode also answers the difficulty screen when it is shown without modality, which a
        // plain Click would leave waiting.
        PressMode(b);
        EndBattle();
    }
    // One battle per mode: each path went through its screens as far as the battle window, without
    // a message box.
    EXPECT_EQ(battles.size(), 3u);
    EXPECT_TRUE(messages.messages.empty());
}

// Built on Road and not on RoadPictures, because Start would have run the loading screen before
// this test could install its own answer.
TEST_F(Road, TheLoadingScreenStepsItsBarOncePerSheetGroup) {
    InitGameDefaults();
    ASSERT_TRUE(CreateRoadWindows());
    // Replaces the default answer, which would trigger the timer at once, so the bar can be
    // examined before the first tick.
    answers["F0_KARA"] = [&](Form&) {
        F0_KARA->Repaint();
        EXPECT_FALSE(F0_KARA->ProgressBar1->Visible()) << "hidden until the timer shows it";
        // Half way, as the player sees it.
        F0_KARA->ProgressBar1->Show();
        F0_KARA->ProgressBar1->SetPosition(9);
        Shot(*screen, "loading");
        // Put back to the start after the picture, since the expected end, 1 + 16 = 17, counts
        // from 1.
        F0_KARA->ProgressBar1->SetPosition(1);
        F0_KARA->Timer1.Trigger();
        F0_KARA->Timer1.Trigger();  // a later tick does nothing
    };
    // The loading screen is answered during this call, so the checks below see it finished.
    F2_MENI->Show();
    EXPECT_EQ(F0_KARA->ProgressBar1->Position(), 17) << "16 steps from 1";
    EXPECT_FALSE(F0_KARA->Visible());
    EXPECT_EQ(GBitmapsLoaded, 1);
}

TEST_F(RoadPictures, LegendItemsLandWhereTheyShouldAndBadOnesAreSkipped) {
    ImageList insignia;
    LoadRankInsigniaImages(insignia);
    Bitmap sheet(800, 600);
    Canvas& c = sheet.canvas();
    c.brush = {colors::kBlack, BrushStyle::Solid};
    c.FillRect({0, 0, 800, 600});
    struct Case {
        const char* why;
        int k, x, y, p;
        bool drawn;
        Rect box;
    };
    // The small boxes are 51 by 15 with their top at Y + 4. For K 10 the left edge is X + 42, so X
    // 5 gives 47 and X 255 gives 297. The battleship's box is 42 wide and 84 high, two frames
    // stacked. In the last rows 266 would turn into 10 if it were cut to a byte, and the extreme
    // numbers would overflow an int if an offset were added before the range check.
    const Case cases[] = {
        {"a battleship's two halves, second frame", 2, 3, 1, 63, true, {378, 78, 420, 162}},
        {"an empty grey frame", 20, 10, 200, 10, true, {304, 204, 355, 219}},
        {"the far corner of the bytes", 10, 255, 255, 7, true, {297, 259, 348, 274}},
        {"an insignia", 10, 5, 20, 3, true, {47, 24, 98, 39}},
        {"level 4 does not exist", 4, 1, 1, 40, false, {}},
        {"column 6 is outside the frame", 1, 6, 1, 40, false, {}},
        {"no such type", 1, 1, 1, 99, false, {}},
        {"insignia 8 does not exist", 10, 0, 0, 8, false, {}},
        {"K 40 is no level", 40, 0, 0, 1, false, {}},
        // The numbers are bytes: beyond them an item is damaged, never drawn far off.
        {"Y 300 is no byte", 20, 10, 300, 10, false, {}},
        {"X 256 is no byte", 10, 256, 0, 3, false, {}},
        {"a negative X", 10, -1, 0, 3, false, {}},
        {"the largest X", 10, 2147483647, 0, 0, false, {}},
        {"the smallest Y", 39, 0, -2147483648, 7, false, {}},
        {"a K that is a level as a byte", 266, 0, 0, 1, false, {}},
    };
    for (const Case& t : cases) {
        Rect box;
        // The box function and the drawing function must agree on which items are valid, so both
        // are asked about each case.
        EXPECT_EQ(LevelLegendItemBox(t.k, t.x, t.y, t.p, box), t.drawn) << t.why;
        if (t.drawn) {
            EXPECT_EQ(box, t.box) << t.why;
        }
        EXPECT_EQ(DrawLevelLegendItem(c, insignia, t.k, t.x, t.y, t.p), t.drawn) << t.why;
    }
    // The halves are the north-facing pictures of their rows.
    const int row = GUnitTypes[63].SpriteRow;
    // A sheet row holds 8 frames, so frame 6 of a row has the index row * 8 + 6. The second half
    // comes from the next row and is drawn 42 pixels lower, at 78 + 42 = 120.
    for (auto [index, top] : {std::pair{row * 8 + 6, 78}, {(row + 1) * 8 + 6, 120}}) {
        const QImage frame = GPlayerUnitImages.Frame(index);
        int same = 0, inked = 0;
        for (int y = 0; y < 42; ++y)
            for (int x = 0; x < 42; ++x) {
                // White in the frame is its background and is not drawn, so only the other pixels
                // are compared.
                if ((frame.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
                ++inked;
                same += At(c, 378 + x, top + y) == (frame.pixel(x, y) & 0xFFFFFF);
            }
        // Keeps a blank frame from passing, where 0 matching pixels of 0 would be equal.
        EXPECT_GT(inked, 50);
        EXPECT_EQ(same, inked);
    }
    EXPECT_EQ(At(c, 305, 210), qRgb(128, 128, 128) & 0xFFFFFF);
    EXPECT_EQ(At(c, 330, 211), 0u) << "the frame is empty inside";
    // (25, 7) is the middle of the 51 by 15 box, whose corner lies at (47, 24).
    EXPECT_EQ(At(c, 47 + 25, 24 + 7), insignia.Frame(3).pixel(25, 7) & 0xFFFFFF);
    // Nothing of the skipped items reached the sheet: only the boxes of the drawn ones.
    Bitmap clean(800, 600);
    // A second black sheet receives only the areas of the drawn items. If the two sheets are
    // equal, nothing was painted anywhere else.
    clean.canvas().brush = {colors::kBlack, BrushStyle::Solid};
    clean.canvas().FillRect({0, 0, 800, 600});
    for (const Case& t : cases)
        if (t.drawn) {
            // The 3-pixel pen of the empty frame stands one pixel over its box.
            const Rect r{t.box.left - 1, t.box.top - 1, t.box.right + 1, t.box.bottom + 1};
            clean.canvas().CopyRect(r, c, r);
        }
    EXPECT_EQ(clean.image(), sheet.image());
}

TEST_F(RoadPictures, LegendFileReadsAcrossLineEnds) {
    const ScratchFolder scratch;
    const fs::path file = scratch / "level.txt";
    struct Case {
        const char* text;
        std::vector<std::array<int, 4>> items;
    };
    // An item is four numbers, and the rest of the line in which it ends is dropped. In the third
    // text the 4 is taken from the second line to complete 1 2 3, then 5 6 7 is lost and reading
    // goes on at 8. The reader does not check ranges: 300 comes through, and rejecting it is left
    // to the drawing.
    const Case cases[] = {
        {"", {}},
        {"2 3 1 63\n20 10 300 10\n", {{2, 3, 1, 63}, {20, 10, 300, 10}}},
        {"1 2 3\n4 5 6 7\n8 9 10 11\n", {{1, 2, 3, 4}, {8, 9, 10, 11}}},
        {"1 2 3 4 99 99\n5 6 7 8", {{1, 2, 3, 4}, {5, 6, 7, 8}}},
    };
    for (const Case& t : cases) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is read.
        std::ofstream(file, std::ios::binary) << t.text;
        EXPECT_EQ(ReadLevelLegend(file.string()), t.items) << t.text;
    }
}

TEST_F(RoadPictures, AHostileLegendFileDrawsOnlyItsSoundItems) {
    ImageList insignia;
    LoadRankInsigniaImages(insignia);
    // Draws the legend from a folder of its own holding just the given text. GBaseDir is put back
    // before that folder goes out of scope.
    auto draw = [&](const std::string& text) {
        const ScratchFolder dir("legend");
        fs::create_directories(dir / "BAZE");
        std::ofstream(dir / "BAZE" / "LEVEL.TXT", std::ios::binary) << text;
        const std::string base = GBaseDir;
        GBaseDir = dir.Root().string();
        Bitmap sheet(800, 600);
        DrawLevelLegend(sheet.canvas(), insignia);
        GBaseDir = base;
        return sheet.image();
    };
    // Three of the four items have a coordinate that is not a byte. The picture must equal that of
    // the third item alone, so a bad line neither draws nor stops the lines after it.
    const QImage hostile = draw("10 2147483647 0 0\n39 0 -2147483648 7\n2 3 1 63\n20 -5 7 10\n");
    EXPECT_EQ(hostile, draw("2 3 1 63\n"));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(RoadPictures, PreviewRectanglesAndEveryDeliveredMap) {
    struct Case {
        int w, h;
        Rect r;
    };
    // The map is centred in a 300 by 300 square. In these cases a cell is 5 pixels up to 60 cells
    // a side and 3 for the larger maps: 66 x 48 becomes 198 x 144, so left is (300 - 198) / 2 = 51
    // and top is (300 - 144) / 2 = 78.
    for (const Case& t : {Case{36, 60, {60, 0, 240, 300}}, Case{66, 48, {51, 78, 249, 222}},
                          Case{96, 96, {6, 6, 294, 294}}, Case{36, 96, {96, 6, 204, 294}},
                          Case{40, 40, {50, 50, 250, 250}}, Case{36, 30, {60, 75, 240, 225}}})
        EXPECT_EQ(ScenarioPreviewMapRect(t.w, t.h), t.r) << t.w << " x " << t.h;

    // A set, because several scenarios may share a map; number 0 is left out.
    std::set<std::uint16_t> maps;
    for (const TScenarioRec& r : ReadScenarioFile())
        if (r.MapNumber != 0) maps.insert(r.MapNumber);
    // With no maps the loop below would pass without checking anything.
    ASSERT_FALSE(maps.empty());
    int stationsSeen = 0;
    for (std::uint16_t n : maps) {
        InitMapSectorGrid();
        ASSERT_TRUE(LoadMapFile(n)) << n;
        Bitmap preview;
        DrawScenarioMapPreview(preview);
        const Rect area = ScenarioPreviewMapRect(GMapWidth, GMapHeight);
        EXPECT_GE(area.left, 0);
        EXPECT_GE(area.top, 0);
        EXPECT_LE(area.right, 300);
        EXPECT_LE(area.bottom, 300);
        const int s = ScenarioPreviewCellSize(GMapWidth, GMapHeight);
        // Each station's cell has the yellow outline and its side's colour inside.
        for (int x = 1; x <= GMapWidth; ++x)
            for (int y = 1; y <= GMapHeight; ++y) {
                // Fills the global GCellInfo for this cell, so it has to come before StationKind
                // is read.
                DecodeMapCell(x, y);
                if (GM(x, y) == 0 || GCellInfo.StationKind == 0) continue;
                // Map cells count from 1, so cell 1 starts at the area's own edge.
                const int px = area.left + (x - 1) * s;
                const int py = area.top + (y - 1) * s;
                EXPECT_EQ(At(preview.canvas(), px, py), qRgb(255, 255, 0) & 0xFFFFFF);
                // The middle of the cell: with 3-pixel cells the offset is 1, just inside the
                // one-pixel outline.
                const QRgb inside = At(preview.canvas(), px + s / 2, py + s / 2);
                EXPECT_TRUE(inside == (qRgb(0, 0, 128) & 0xFFFFFF) ||
                            inside == (qRgb(255, 0, 0) & 0xFFFFFF));
                ++stationsSeen;
            }
        if (const char* dir = std::getenv("CALDERYN_SHOTS"))
            preview.image().save(QString::fromStdString(std::string(dir) + "/preview_" +
                                                        std::to_string(n) + ".png"));
    }
    EXPECT_GT(stationsSeen, 0);
}

TEST_F(RoadPictures, TechnologiesBlock) {
    Bitmap window(800, 600);
    Canvas& c = window.canvas();
    const Rect block{1, 450, 351, 600};
    // White is laid down first, so that anything painted outside the block shows up. All ten slots
    // are emptied, since entries of an earlier call would otherwise remain; the slots count from
    // 1, the vector from 0.
    auto draw = [&](std::vector<TTechGrantRec> entries) {
        c.brush = {colors::kWhite, BrushStyle::Solid};
        c.FillRect({0, 0, 800, 600});
        for (int i = 1; i <= 10; ++i) GScenario.StartTechs[1][i] = {};
        for (std::size_t i = 0; i < entries.size(); ++i)
            GScenario.StartTechs[1][static_cast<int>(i) + 1] = entries[i];
        DrawImplementedTechnologies(c);
    };
    draw({});
    EXPECT_FALSE(Differs(c, block, qRgb(0, 0, 0))) << "no entry: black, no heading";

    // Extended Fire 3 for cruisers: three icons and the two halves of a cruiser.
    draw({{5, 2, 3}});
    // The first entry's row, 496: the block's top at 450, 30 more, and one row of 16.
    const int y = 450 + 30 + 16;
    // Icons stand 16 pixels apart from 193, so the three start at 193, 209 and 225.
    for (int m = 1; m <= 3; ++m)
        EXPECT_TRUE(Differs(c, {193 + 16 * (m - 1), y, 206 + 16 * (m - 1), y + 15}, qRgb(0, 0, 0)))
            << "icon " << m;
    EXPECT_FALSE(Differs(c, {193 + 48, y + 16, 351, y + 30}, qRgb(0, 0, 0)));
    // Each half is 21 pixels wide, half the size of a 42-pixel frame, with the front to the right
    // of the rear.
    EXPECT_TRUE(Differs(c, {72, y, 93, y + 21}, qRgb(0, 0, 0))) << "front half";
    EXPECT_TRUE(Differs(c, {51, y, 72, y + 21}, qRgb(0, 0, 0))) << "rear half";
    EXPECT_EQ(GetTechKindName(2) + std::to_string(3), "Extended Fire 3");
    EXPECT_EQ(GetTechClassName(5), "Cruiser");

    // Eight entries: six rows, the window's bottom edge is never passed; energy 30 stops at 351.
    draw(std::vector<TTechGrantRec>(8, TTechGrantRec{4, 5, 30}));
    // Row 6 starts at 450 + 30 + 96 = 576 and ends at 591. A seventh would end at 607, below the
    // window's 600 lines.
    EXPECT_TRUE(Differs(c, {1, 450 + 30 + 16 * 6, 351, 450 + 30 + 16 * 6 + 15}, qRgb(0, 0, 0)));
    // Thirty icons would put the last one at 193 + 16 * 29 = 657, so the row has to be cut off at
    // the block's edge.
    EXPECT_FALSE(Differs(c, {352, 440, 800, 600}, qRgb(255, 255, 255))) << "nothing right of 351";
    EXPECT_FALSE(Differs(c, {0, 0, 800, 450}, qRgb(255, 255, 255)));
}

TEST_F(RoadPictures, ObjectiveRestrictionAndThresholdTexts) {
    GScenario.Region = 1;
    LoadMapFile(1);
    const TStationNameRec station = GetStationNamePair(1);
    struct Obj {
        std::uint8_t kind, count, turns, type;
        std::string text;
    };
    const std::string type40 = GUnitTypes[40].Name;
    // The plural s depends on the count: 1 leaves the type's name as it is, 4 adds the s. Kind 7
    // is unknown and must give an empty text.
    const Obj objectives[] = {
        {0, 0, 0, 0, ""},
        {1, 0, 0, 0, "Conquer all enemy major stations"},
        {2, 0, 12, 0, "Defend your major stations for 12 turns"},
        {3, 1, 0, 40, "Eliminate 1 enemy " + type40},
        {3, 4, 0, 40, "Eliminate 4 enemy " + type40 + "s"},
        {5, 0, 0, 0, "Destroy all enemy units."},
        {6, 0, 20, 0, "Destroy as many as possible enemy transporters in 20 turns"},
        {7, 3, 3, 40, ""},
    };
    for (const Obj& o : objectives) {
        GObjectives[1] = {};
        GObjectives[1].Kind = o.kind;
        GObjectives[1].TargetCount = o.count;
        GObjectives[1].TurnLimit = o.turns;
        GObjectives[1].TargetType = o.type;
        std::string text;
        GetObjectiveText(1, text);
        EXPECT_EQ(text, o.text) << int(o.kind);
    }
    // An escort takes its number of ships from VictoryThreshold; TargetCount stays 0 here.
    GObjectives[1] = {};
    GObjectives[1].Kind = otEscortUnits;
    GObjectives[1].VictoryThreshold = 2;
    GObjectives[1].TargetType = 40;
    GObjectives[1].TargetStation = 1;
    GObjectives[1].TurnLimit = 9;
    std::string escort;
    GetObjectiveText(1, escort);
    // A suffix that is already "Station" suppresses the extra word but not the spaces around it,
    // so two spaces are expected in that case.
    const std::string word = station.Suffix == "Station" ? "" : "Station";
    EXPECT_EQ(escort, "Escort your 2 " + type40 + "s to the " + word + " " + station.Name + " " +
                          station.Suffix + " in 9 turns");

    struct Rest {
        std::string name;
        std::uint8_t code;
        std::string one, two;
    };
    // An unknown code gives two empty lines. In a free hunt the second line is the notice about
    // the major victory, and code 1 no longer gives its factory text.
    const Rest rests[] = {
        {"X", 0, "None", ""},
        {"X", 1, "Our factories are under attack:", "No purchases in this mission."},
        {"X", 2, "Storm ocean:", "Submarines can not operate."},
        {"X", 3, "No airfields on islands:", "Planes can not operate."},
        {"X", 4, "Bad weather:", "Carriers and planes can not operate"},
        {"X", 5, "", ""},
        {"Free Hunt Britain", 1, "", "MAJOR VICTORY DISABLED IN FREE HUNT MISSIONS"},
    };
    for (const Rest& r : rests) {
        GScenario.Name = r.name;
        std::string one, two;
        GetRestrictionText(r.code, one, two);
        EXPECT_EQ(one, r.one) << int(r.code);
        EXPECT_EQ(two, r.two) << int(r.code);
    }

    // The briefing's labels: headings by the second objective, threshold words, turns.
    GGameMode = gmMission;
    struct Brief {
        std::uint8_t kind1, kind2;
        std::uint16_t turn;
        std::string heading1, heading2, t1, vreme;
    };
    // The headings are numbered only when the second objective has a kind. Turn 0, before the
    // first turn, is shown as 1, while 5 stays 5. The major threshold of 3 gets its word from the
    // first objective's kind, and kind 6 shows the bare number.
    const Brief briefs[] = {
        {2, 0, 0, "OBJECTIVE: ", "", "3 FRIENDLY STATIONS", "1. TURN"},
        {1, 5, 5, "OBJECTIVE 1: ", "OBJECTIVE 2: ", "3 TURNS", "5. TURN"},
        {4, 0, 0, "OBJECTIVE: ", "", "3 ESCORTED SHIPS", "1. TURN"},
        {6, 0, 0, "OBJECTIVE: ", "", "3", "1. TURN"},
    };
    for (const Brief& b : briefs) {
        GObjectives[1] = {};
        GObjectives[1].Kind = b.kind1;
        GObjectives[1].MajorThreshold = 3;
        GObjectives[1].VictoryThreshold = 2;
        GObjectives[1].MinorThreshold = 1;
        GObjectives[2] = {};
        GObjectives[2].Kind = b.kind2;
        GVREME = b.turn;
        // Fills the labels directly, so the briefing need not be shown for each case.
        F08_UVOD->FillBriefingLabels();
        EXPECT_EQ(F08_UVOD->LBtextOBJ1->Caption(), b.heading1);
        EXPECT_EQ(F08_UVOD->LBtextOBJ2->Caption(), b.heading2);
        EXPECT_EQ(F08_UVOD->lbT1->Caption(), b.t1);
        EXPECT_EQ(F08_UVOD->LBvreme->Caption(), b.vreme);
    }
}

TEST_F(RoadPictures, MedalsOfThreeWonMissions) {
    GGameMode = gmCampaign;
    GPlayerNation = 1;
    GCampaign.Missions[1].Result = 3;
    GCampaign.Missions[2].Result = 2;
    GCampaign.Missions[3].Result = 1;
    Bitmap window(800, 600);
    window.canvas().brush = {colors::kBlack, BrushStyle::Solid};
    window.canvas().FillRect({0, 0, 800, 600});
    F08_UVOD->DrawCampaignMedals(window.canvas());
    ImageList medals;
    LoadBriefingMedalImages(medals);
    for (int i = 0; i < 3; ++i) {
        // Medals are 22 wide and 24 apart, so they start at 37, 61 and 85.
        const Rect box{37 + 24 * i, 160, 37 + 24 * i + 22, 191};
        EXPECT_TRUE(Differs(window.canvas(), box, qRgb(0, 0, 0))) << i;
        // The medal's metal at its centre: medal i for result 3 - i.
        const QRgb metal = medals.Frame(i).pixel(35, 70) & 0xFFFFFF;
        // The medal is drawn smaller than its picture: point (35, 70) of the frame is looked for
        // at (11, 21) of the box.
        EXPECT_EQ(At(window.canvas(), box.left + 11, box.top + 21), metal) << i;
    }
    // 37 + 72 = 109 is where a fourth medal would start; three results must leave that area black,
    // as well as the one below the row.
    EXPECT_FALSE(Differs(window.canvas(), {37 + 72, 160, 200, 260}, qRgb(0, 0, 0)));
    EXPECT_FALSE(Differs(window.canvas(), {37, 192, 200, 260}, qRgb(0, 0, 0)));
}

}  // namespace

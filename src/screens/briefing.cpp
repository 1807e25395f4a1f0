// The briefing: the mission's name, objectives, thresholds, turn, restriction, points, level and
// flag, and in a campaign its score and medals. Its first activation sets a new mission up.
#include "battle/game_screens.h"
#include "battle/services.h"
#include "battle/window/battle_window_access.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map_file.h"
#include "data/mission_setup.h"
#include "data/mission_texts.h"
#include "data/scenario.h"
#include "platform/dialogs.h"
#include "platform/io_error.h"
#include "screens/road.h"

// Builds the briefing form and carries it from showing to the start of the battle. OnShow clears
// the failure flag, OnActivate sets up a new mission or refills the labels, and OnPaint redraws
// the canvas from the game's globals. The OK button and a click on free area both end in
// StartMissionFromBriefing, which picks its way out by GGameLoaded, GVREME, GMissionPrepared and
// setUpFailed_. The medal pictures are cut from one sheet at x = 0, 71 and 142, as its 70-pixel
// cells stand one pixel apart.
void LoadBriefingMedalImages(ImageList& list) {
    list = ImageList(70, 100, true);
    const Bitmap sheet = LoadScreenPicture("\\BMP\\MR_MED.BMP");
    for (int m = 0; m < 3; ++m) list.Add(sheet.image().copy(71 * m, 0, 70, 100));
}

TF08_UVOD::TF08_UVOD() : Form("F08_UVOD") {
    SetColor(colors::kBlack);
    const Font head = Font::Pixels("Arial", 13, true, colors::kAqua);
    const Font value = Font::Pixels("Arial", 12, true, colors::kYellow);
    auto label = [&](const std::string& text, int x, int y, const Font& f, const char* hint) {
        auto l = MakeScreenLabel(*this, nullptr, text, x, y, f);
        if (hint != nullptr) l->SetHint(hint);
        return l;
    };
    LbIMEkamp = label("", 21, 13, head, "NAME OF THE CURRENT CAMPAIGN");
    IMzastava = std::make_unique<Image>(*this);
    IMzastava->SetBounds(21, 40, 50, 35);
    IMzastava->SetHint("PLAYER SIDE");
    lbKSC = label("", 77, 38, value, "SALDO OF ALL PREVIOUS MISSION SCORES IN CURRENT CAMPAIGN");
    LBvreme = label("", 21, 141, value, nullptr);
    LBtxSCEN = label("MISSION:", 276, 14, head, "NAME OF THE CURRENT MISSION");
    LbIMEsc = label("", 275, 28, value, "NAME OF THE CURRENT MISSION");
    LBtextOBJ1 = label("OBJECTIVE: ", 276, 65, head, "MISSION GOAL ");
    lbCILJ1 = label("", 275, 81, value, "MISSION GOAL ");
    LBtextOBJ2 = label("", 317, 91, head, nullptr);
    lbCILJ2 = label("", 316, 107, value, nullptr);
    lbTXrest = label("RESTRICTION:", 276, 123, head, "RESTRICTION FOR PURCHASING NEW UNITS");
    lbREST1 = label("", 277, 138, value, "RESTRICTION FOR PURCHASING NEW UNITS");
    lbREST2 = label("", 277, 151, value, "RESTRICTION FOR PURCHASING NEW UNITS");
    Label20 = label("PRODUCTION POINTS:", 276, 176, head, "NUMBER OF PRODUCTION POINTS");
    lbPP = label("", 424, 176, value, "NUMBER OF PRODUCTION POINTS");
    LBLEVtext = label("LEVEL:", 276, 235, head, "Level");
    lbLEV = label("", 331, 235, value, "Level");
    const char* victory = "VICTORY CONDITIONS FOR CURRENT MISSION";
    Label1 = label("MAJOR VICTORY", 525, 16, head, victory);
    lbT1 = label("", 645, 16, value, victory);
    Label2 = label("VICTORY", 526, 39, head, victory);
    lbT2 = label("", 645, 39, value, victory);
    Label3 = label("MINOR VICTORY", 526, 61, head, victory);
    lbT3 = label("", 645, 61, value, victory);
    SBTok =
        MakeScreenButton(*this, "OK", 672, 546, 121, 33,
                         Font::Pixels("Arial", 16, true, colors::kRed), [this] { SBTokClick(); });
    SBTok->SetHint("TO THE GAME WINDOW");

    pnHELP = std::make_unique<Panel>(*this);
    pnHELP->SetColor(colors::kGray);
    pnHELP->SetBounds(2, 407, 255, 189);
    pnHELP->SetFont(Font::Pixels("Arial", 11, true, colors::kYellow));
    auto help = [&](const std::string& text, int x, int y, std::optional<QColor> ground) {
        auto l = MakeScreenLabel(*this, pnHELP.get(), text, x, y,
                                 Font::Pixels("Arial", 11, true, colors::kYellow), !ground);
        if (ground) {
            // A filled label's ground keeps clear of its caption's last letter.
            l->SetColor(*ground);
            l->SetAutoSize(false);
            l->SetBounds(x, y, l->Width() + 4, l->Height());
        }
        // Taken before the move, which leaves l empty; helpLabels_ owns the label and the caller
        // merely borrows it.
        Label* raw = l.get();
        helpLabels_.push_back(std::move(l));
        return raw;
    };
    const QColor red = colors::kRed;
    const QColor blue = colors::kBlue;
    const QColor navy = colors::kNavy;
    // Rows 15 pixels apart, so the last one clears " close help "; the area's explanation
    // takes its own row, as it would not fit beside the long DRAG label.
    help(" QUICK HELP ", 170, 3, QColor(0, 128, 0));
    help(" MOVE UNIT ", 6, 19, red);
    help(" LEFTCLICK ", 14, 34, blue);
    help("to select unit", 100, 34, std::nullopt);
    help(" RIGHTCLICK ", 14, 49, blue);
    help("to select destination", 100, 49, std::nullopt);
    help(" FIRE ", 6, 66, red);
    help(" RIGHTCLICK ", 14, 81, blue);
    help("to select target and fire", 100, 81, std::nullopt);
    help(" GROUP MOVE ", 6, 98, red);
    help(" DRAG (LEFTCLICK)", 14, 113, blue);
    help("to select area (rectangle)", 100, 128, std::nullopt);
    help("( All units in area are ready for move )", 14, 143, std::nullopt);
    help(" RIGHTCLICK ", 14, 158, blue);
    help("to select destination", 100, 158, std::nullopt);
    Label19 = MakeScreenLabel(*this, pnHELP.get(), " close help ", 180, 173,
                              Font::Pixels("Arial", 11, true, colors::kYellow), false);
    Label19->SetColor(navy);
    Label19->SetAutoSize(false);
    Label19->SetBounds(178, 173, Label19->Width() + 4, Label19->Height());
    Label19->SetCursor(TCursor::Hand);
    Label19->SetOnClick([this] { Label19Click(); });

    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    // Labels without a click handler count as free area, so clicking a caption on the form starts
    // the mission just as OK does.
    OnClick = [this] { FormClick(); };
    // From the battle's headquarters the briefing only closes; on the road it ends the game.
    OnDesktopClose = [this] {
        if (GVREME > 0 && GGameLoaded == 0)
            Close();
        else
            DesktopCloseEndsGame();
    };
}

// Runs once per showing and ahead of OnActivate, so FormActivate sees the cleared flag. Later
// activations within the same showing do not pass here and keep it.
void TF08_UVOD::FormShow() {
    // A failed set-up is not tried again until the briefing is shown anew.
    setUpFailed_ = false;
}

// Runs at each activation, also when a modal form above has closed, so its steps must bear
// repeating. A loaded game or a running battle refills the labels; turn 0 with nothing prepared
// sets the mission up.
void TF08_UVOD::FormActivate() {
    Canvas& c = GetCanvas();
    c.brush.style = BrushStyle::Clear;
    c.font = Font::Pixels("Arial", 12, true, colors::kYellow);
    c.TextOut(350, 290, "L O A D I N G");
    // The set-up below keeps the event loop waiting, so without this call the text would not reach
    // the screen until the handler had returned. The black fill in FormPaint wipes it afterwards.
    PresentPendingDrawing();
    GGameOver = 0;
    BattleWindow().EnableHQ();
    if (GGameMode == gmMission) {
        LbIMEkamp->Hide();
    } else {
        LbIMEkamp->SetCaption(GGameMode == gmDeathMatch ? "DEATH MATCH" : GCampaign.Name);
        LbIMEkamp->Show();
    }
    // A loaded game leaves here and so skips both the set-up and the help panel's visibility
    // below.
    if (GGameLoaded == 1) {
        FillBriefingLabels();
        return;
    }
    if (GVREME > 0) FillBriefingLabels();
    // GMissionPrepared keeps a second activation on turn 0 from setting up the same mission again,
    // and setUpFailed_ does the same after an error.
    if (GVREME == 0 && GMissionPrepared == 0 && !setUpFailed_) SetUpMission();
    pnHELP->SetVisible(GQuickHelp == 1);
}

// Hands PrepareNewMission a callback that fills the labels. An IoError is dealt with here; other
// exceptions pass through to the caller.
void TF08_UVOD::SetUpMission() {
    try {
        PrepareNewMission(GGameMode == gmCampaign, [this] { FillBriefingLabels(); });
    } catch (const IoError& error) {
        // Nothing half set up may reach the battle: the box once, then a clean game.
        setUpFailed_ = true;
        // The flag is already set at this point because a modal box, on closing, activates the
        // form beneath it. FormActivate would otherwise start the failed set-up again.
        ShowErrorBox(error.what());
        ResetToMenu();
    }
}

void TF08_UVOD::FillBriefingLabels() {
    LbIMEsc->SetCaption(GScenario.Name);
    std::string one;
    std::string two;
    GetObjectiveText(1, one);
    GetObjectiveText(2, two);
    // The first objective gets a number when a second one has text; otherwise the second heading
    // is emptied.
    LBtextOBJ1->SetCaption(two.empty() ? "OBJECTIVE: " : "OBJECTIVE 1: ");
    LBtextOBJ2->SetCaption(two.empty() ? "" : "OBJECTIVE 2: ");
    lbCILJ1->SetCaption(one);
    lbCILJ2->SetCaption(two);
    // The thresholds come from objective 1 alone, even when two objectives are listed.
    const TObjectiveRec& o = GObjectives[1];
    std::string word;
    // The word names what the thresholds count: otEscortUnits with a major threshold of 5 gives "5
    // ESCORTED SHIPS". Other kinds leave it empty and show the bare number.
    if (o.Kind == otDefendStations) word = " FRIENDLY STATIONS";
    if (o.Kind == otEscortUnits) word = " ESCORTED SHIPS";
    if (o.Kind == otConquerStations || o.Kind == otEliminateUnits || o.Kind == otDestroyAll)
        word = " TURNS";
    lbT1->SetCaption(std::to_string(o.MajorThreshold) + word);
    lbT2->SetCaption(std::to_string(o.VictoryThreshold) + word);
    lbT3->SetCaption(std::to_string(o.MinorThreshold) + word);
    // Turn 0, before the battle, is shown as "1. TURN"; turn 4 is shown as "4. TURN".
    LBvreme->SetCaption(std::to_string(GVREME == 0 ? 1 : GVREME) + ". TURN");
    // Reuses one and two, so the objective captions must have been set before this call.
    GetRestrictionText(GScenario.Restriction, one, two);
    lbREST1->SetCaption(one);
    lbREST2->SetCaption(two);
    lbPP->SetCaption(std::to_string(GPlayerPP) + " PP");
    // Values other than 1 and 3 read as CAPTAIN.
    lbLEV->SetCaption(GDifficulty == 1 ? "CADET" : GDifficulty == 3 ? "ADMIRAL" : "CAPTAIN");
    if (GGameMode == gmCampaign) {
        lbKSC->SetCaption("Current Campaign Score: " + std::to_string(GCampaign.Score));
        lbKSC->Show();
    } else {
        lbKSC->Hide();
    }
}

// Repaints from the bottom up: the black fill erases the previous picture, then the corner, the
// sign and the medals go on top.
void TF08_UVOD::FormPaint() {
    Canvas& c = GetCanvas();
    c.Fill({0, 0, Width(), Height()}, colors::kBlack);
    c.Draw(2, 4, LoadScreenPicture("\\BMP\\MENI\\SSCORNER.JPG"));
    // The flag goes to the image control, not to the canvas; its 50 x 35 matches the control's
    // bounds.
    Bitmap flag(50, 35);
    flag.canvas().Fill({0, 0, 50, 35}, colors::kBlack);
    DrawNationFlag(flag.canvas(), 0, 0, GPlayerNation);
    IMzastava->SetPicture(flag);
    Bitmap sign = LoadScreenPicture("\\BMP\\MENI\\SSZNAK.BMP");
    sign.SetTransparent(true);
    // Drawn at half size with whole-number division, so a sign 121 pixels wide comes out 60 wide.
    c.StretchDraw({4, 80, 4 + sign.Width() / 2, 80 + sign.Height() / 2}, sign);
    if (GGameMode == gmCampaign) DrawCampaignMedals(c);
}

// Lays out missions 1 to 15 as three rows of five, one small medal per mission won.
void TF08_UVOD::DrawCampaignMedals(Canvas& canvas) {
    ImageList medals;
    LoadBriefingMedalImages(medals);
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 5; ++i) {
            // Row 2, column 3 gives k = 5 + 3 = 8, drawn at x = 37 + 48 = 85 and y = 160 + 33 =
            // 193.
            const int k = 5 * (j - 1) + i;
            const std::uint8_t result = GCampaign.Missions[k].Result;
            // Other results leave their place empty, which also keeps the index 3 - result within
            // the list's 0 to 2: result 1 takes the last picture, result 3 the first.
            if (result < 1 || result > 3) continue;
            Bitmap medal(70, 100);
            // White is the key colour set below, so the ground around the medal drops out when it
            // is drawn on the form.
            medal.canvas().Fill({0, 0, 70, 100}, colors::kWhite);
            medals.Draw(medal.canvas(), 0, 0, 3 - result);
            medal.SetTransparentColor(colors::kWhite);
            medal.SetTransparent(true);
            const int x = 37 + 24 * (i - 1);
            const int y = 160 + 33 * (j - 1);
            // Each medal shrinks to 22 x 31; the steps of 24 and 33 leave two pixels between
            // neighbours.
            canvas.StretchDraw({x, y, x + 22, y + 31}, medal);
        }
}

// The order of the tests matters: a loaded game passes both early exits whatever its turn, while
// an unloaded one must be on turn 0 and prepared to reach the battle.
void TF08_UVOD::StartMissionFromBriefing() {
    PlaySoundEffect(seClick);
    Screens().CloseMessageWindow();
    auto close = [this] { Close(); };
    const bool loaded = GGameLoaded == 1;
    if (!loaded && GVREME > 0) {
        close();  // opened during the battle: back to it
        return;
    }
    if (!loaded && (GMissionPrepared == 0 || setUpFailed_)) {
        close();  // nothing to start: back to the menu
        ResetToMenu();
        return;
    }
    try {
        // Loaded while the briefing is still open, so a failure goes back to the menu without the
        // battle window having been shown.
        LoadTerrainTiles(GTerrainSet);
    } catch (const IoError& error) {
        close();
        ShowErrorBox(error.what());
        ResetToMenu();
        return;
    }
    // Cleared once the tiles are in. A briefing opened later in this battle then takes the early
    // exit for GVREME > 0 instead of starting the mission over.
    GGameLoaded = 0;
    close();
    // Still runs inside the click handler: when the briefing is modal, its ShowModal returns after
    // this call has finished.
    BattleWindow().ShowForBattle();
}

void TF08_UVOD::SBTokClick() {
    StartMissionFromBriefing();
}

void TF08_UVOD::FormClick() {
    StartMissionFromBriefing();
}

// Clearing GQuickHelp makes the choice last, since FormActivate sets the panel's visibility from
// it and would otherwise bring the panel back.
void TF08_UVOD::Label19Click() {
    PlaySoundEffect(seClick);
    pnHELP->Hide();
    GQuickHelp = 0;
}

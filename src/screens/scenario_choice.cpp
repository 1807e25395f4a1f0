// The scenario choice: the scenarios of the chosen mode in a grid, with the chosen one's map,
// sides, objectives, turns, points and starting technologies.
#include <algorithm>

#include "battle/services.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/map_file.h"
#include "data/mission_setup.h"
#include "data/mission_texts.h"
#include "data/scenario.h"
#include "data/unit_types.h"
#include "platform/io_error.h"
#include "screens/road.h"

// The table shared by the grid, the flags and LoadRow. Grid row 0 is the heading, so grid row r
// shows entry r - 1 and the grid's row count has to be size() + 1 whenever the table changes.
std::vector<TScenarioChoiceRec> GScenarioChoice;

namespace {

const QColor kMapColour(52, 55, 80);
constexpr int kPreviewSize = 300;
constexpr int kTechX0 = 1;
constexpr int kTechY0 = 450;
constexpr int kTechRows = 6;
// Right limit for the technology icons, equal to the right edge of the block that each redraw
// blackens (1 + 350); an icon beyond it would not be wiped.
constexpr int kTechRight = 351;

}  // namespace

// Appends to GScenarioChoice without clearing it, so calling it again without ResetScenarioTable
// would repeat the entries. Reading stops once kScenarioChoiceRows entries are held.
void LoadScenarioList() {
    const std::vector<TScenarioRec> records = ReadScenarioFile();
    for (const TScenarioRec& r : records) {
        if (r.Kind != GGameMode) continue;
        if (static_cast<int>(GScenarioChoice.size()) >= kScenarioChoiceRows) break;
        TScenarioChoiceRec row;
        row.Number = r.Number;
        row.Code = r.Code;
        row.Name = r.Name.substr(0, kScenarioNameCapacity);
        row.PlayerNation = r.PlayerNation;
        row.EnemyNation = r.EnemyNation;
        if (GGameMode == gmCampaign) {
            // The first code that names a record; a campaign without one cannot start.
            for (int step = 1; step <= kCampaignCodeSlots; ++step) {
                // Slots count from 1 and a zero ends the list. With codes 7, 9, 0, where no record
                // has code 7 but one has 9, the row gets FirstMissionCode 9 and FirstMissionStep
                // 2: the step is the slot number, skipped slots included.
                const std::uint8_t code = r.CampaignCodes[step];
                if (code == 0) break;
                // The search covers the whole file, not just the rows of this mode, so a campaign
                // can name records of another kind.
                const bool named =
                    std::any_of(records.begin(), records.end(),
                                [code](const TScenarioRec& o) { return o.Code == code; });
                if (named) {
                    row.FirstMissionCode = code;
                    row.FirstMissionStep = static_cast<std::uint8_t>(step);
                    break;
                }
            }
        } else {
            row.MapNumber = r.MapNumber;
            row.StartPP = r.StartPP;
        }
        GScenarioChoice.push_back(row);
    }
}

void ResetScenarioTable() {
    GScenarioChoice.clear();
    if (F04_SIDE != nullptr) {
        // The details on screen match nothing once the table is empty, so FormPaint must not draw
        // them. The grid drops to its heading row before new entries arrive.
        F04_SIDE->RowLoaded = false;
        F04_SIDE->dg1->SetRowCount(1);
    }
    LoadScenarioList();
    if (F04_SIDE != nullptr)
        F04_SIDE->dg1->SetRowCount(static_cast<int>(GScenarioChoice.size()) + 1);
}

// The longer side decides. 60 cells at 5 pixels and 100 cells at 3 both make 300, the preview's
// full side, while 61 cells already drop to 3 pixels and take 183. Sides above 100 would not fit.
int ScenarioPreviewCellSize(int width, int height) {
    return std::max(width, height) <= 60 ? 5 : 3;
}

// Centres the map in the preview. A 40 x 30 map has 5-pixel cells and takes 200 x 150, so the
// result is {50, 75, 250, 225}.
Rect ScenarioPreviewMapRect(int width, int height) {
    const int s = ScenarioPreviewCellSize(width, height);
    const int x0 = (kPreviewSize - width * s) / 2;
    const int y0 = (kPreviewSize - height * s) / 2;
    return {x0, y0, x0 + width * s, y0 + height * s};
}

// Paints the map held in the map globals at this moment, so the scenario's map has to be set up
// before the call. The shared GCellInfo is overwritten on the way.
void DrawScenarioMapPreview(Bitmap& preview) {
    if (preview.Width() != kPreviewSize || preview.Height() != kPreviewSize)
        preview.SetSize(kPreviewSize, kPreviewSize);
    Canvas& c = preview.canvas();
    c.SolidRectangle({0, 0, kPreviewSize, kPreviewSize}, kMapColour, colors::kBlack);
    // Cells are read for 1 to 100 only, so larger sizes are cut and negative ones become 0.
    // Without a map just the framed square remains.
    const int w = std::clamp(GMapWidth, 0, 100);
    const int h = std::clamp(GMapHeight, 0, 100);
    if (w == 0 || h == 0) return;
    const int s = ScenarioPreviewCellSize(w, h);
    const Rect area = ScenarioPreviewMapRect(w, h);
    c.Fill(area, kMapColour);
    for (int i = 1; i <= w; ++i)
        for (int j = 1; j <= h; ++j) {
            // The view offset is added to each cell: with GViewX at 20, column i = 1 shows cell
            // 21. Cells past 100 or holding 0 keep the ground colour.
            const int x = GViewX + i;
            const int y = GViewY + j;
            if (x < 1 || x > 100 || y < 1 || y > 100 || GM(x, y) == 0) continue;
            DecodeMapCell(x, y);
            const TCellInfoRec cell = GCellInfo;
            // Later tests override earlier ones: a blocked cell that is also grey terrain comes
            // out grey, and a station colour beats any terrain. A cell that matches nothing stays
            // unset and shows the ground filled in before the loop.
            std::optional<QColor> colour;
            if (cell.Blocked) colour = QColor(0, 128, 0);
            if (cell.DarkTerrain) colour = QColor(72, 72, 72);
            if (cell.GreyTerrain) colour = colors::kGray;
            const bool station = cell.StationKind >= 1 && cell.StationKind <= 4;
            if (cell.StationKind == 1 || cell.StationKind == 3) colour = colors::kNavy;
            if (cell.StationKind == 2 || cell.StationKind == 4) colour = colors::kRed;
            if (!colour) continue;
            const Rect r{area.left + (i - 1) * s, area.top + (j - 1) * s, area.left + i * s,
                         area.top + j * s};
            if (station) {
                c.SolidRectangle(r, colors::kYellow, *colour);
            } else {
                c.Fill(r, *colour);
            }
        }
}

// Paints straight on the given canvas and keeps no copy, which is why FormPaint has to call it
// again. The area is blackened before the test for no entries, so a scenario without technologies
// wipes the block of the one shown before.
void DrawImplementedTechnologies(Canvas& canvas) {
    canvas.Fill({kTechX0, kTechY0, kTechX0 + 350, kTechY0 + 250}, colors::kBlack);
    std::vector<TTechGrantRec> entries;
    for (const TTechGrantRec& e : GScenario.StartTechs[1])
        if (e.Class != 0) entries.push_back(e);
    if (entries.empty()) return;
    canvas.brush.style = BrushStyle::Clear;
    canvas.font = Font::Points("Arial", ScaledPoints(11), true, colors::kYellow);
    canvas.TextOut(kTechX0 + 50, kTechY0, "IMPLEMENTED TECHNOLOGY");
    canvas.font = Font::Points("Arial", ScaledPoints(8), false, colors::kYellow);
    canvas.TextOut(kTechX0 + 92, kTechY0 + 20, "CLASS:");
    canvas.TextOut(kTechX0 + 240, kTechY0 + 20, "Technology:");
    // Six rows fit above the window's bottom edge.
    const int rows = std::min(static_cast<int>(entries.size()), kTechRows);
    for (int k = 1; k <= rows; ++k) {
        const TTechGrantRec& e = entries[static_cast<std::size_t>(k - 1)];
        const int y = kTechY0 + 30 + 16 * k;
        canvas.brush.style = BrushStyle::Clear;
        canvas.font = Font::Points("Arial", ScaledPoints(8), false, colors::kYellow);
        canvas.TextOut(kTechX0 + 92, y + 2, GetTechClassName(e.Class).substr(0, 20));
        canvas.TextOut(kTechX0 + 240, y + 2,
                       (GetTechKindName(e.Kind) + std::to_string(e.Points)).substr(0, 20));
        // The first type of the class supplies the picture. A code outside 1 to kLastTypeCode gets
        // none, and the row's texts and icons still appear.
        const int type = GetTechClassUnitTypes(e.Class)[0];
        if (type > 0 && type <= kLastTypeCode) {
            const int row = GUnitTypes[type].SpriteRow;
            auto shrunk = [&](int index, int left) {
                Bitmap ground(42, 42);
                ground.canvas().Fill({0, 0, 42, 42}, colors::kBlack);
                GPlayerUnitImages.Draw(ground.canvas(), 0, 0, index);
                canvas.StretchDraw({left, y, left + 21, y + 21}, ground);
            };
            // Pictures are numbered eight to a sprite row, so row 5 and column 0 give index 40.
            // Only types 100 to 109 take another column.
            const int column = type >= 100 && type <= 109 ? GetSharedSpriteColumn(type) : 0;
            shrunk(row * 8 + column, kTechX0 + 71);
            // Types 50 to 79 have a second picture one sprite row further on. It goes to the left,
            // covering 51 to 72, and the first covers 72 to 93, where the class name begins.
            if (type >= 50 && type <= 79) shrunk((row + 1) * 8, kTechX0 + 50);
        }
        // One icon for each point until the next would cross kTechRight. With icons 16 pixels wide
        // the ninth would end at 337 and the tenth at 353, so nine would be drawn.
        for (int m = 1; m <= e.Points; ++m) {
            const int x = kTechX0 + 192 + 16 * (m - 1);
            if (x + GTechIcons.Width() > kTechRight) break;
            GTechIcons.Draw(canvas, x, y, e.Kind - 1);
        }
    }
}

// Places the controls at fixed pixels and ties their handlers to this object. No scenario is read
// here: captions and flags that depend on the choice stay empty until FormShow leads to LoadRow.
TF04_SIDE::TF04_SIDE() : Form("F04_SIDE") {
    SetColor(colors::kBlack);
    const Font y13 = Font::Pixels("Arial", 13, true, colors::kYellow);
    // The nation names fill their boxes at 12 pixels: "United Planets of America".
    const Font aqua13 = Font::Pixels("Arial", 12, true, colors::kAqua);
    const Font red13 = Font::Pixels("Arial", 12, true, colors::kRed);
    Label2 = MakeScreenLabel(*this, nullptr, "SELECT GAME:", 52, 12, y13);
    LBtipIGRE = MakeScreenLabel(*this, nullptr, "", 50, 27,
                                Font::Pixels("Courier New", 19, true, colors::kBlue));
    LBtipIGRE->SetAutoSize(false);
    LBtipIGRE->SetAlignment(TAlignment::Centre);
    LBtipIGRE->SetBounds(50, 27, 278, 19);
    dg1 = std::make_unique<DrawGrid>(*this);
    dg1->SetFont(Font::Pixels("Courier New", 16, true, colors::kYellow));
    dg1->SetColor(colors::kBlack);
    dg1->SetBounds(51, 46, 278, 153);
    dg1->SetDefaultRowHeight(21);
    dg1->SetColCount(5);
    dg1->SetFixedRows(1);
    dg1->SetHint("SELECT GAME");
    dg1->OnDrawCell = [this](int col, int row, const Rect& r, TGridDrawState) {
        dg1DrawCell(col, row, r);
    };
    dg1->OnSelectCell = [this](int col, int row, bool&) { dg1SelectCell(col, row); };
    SetScenarioGridColumns();
    IM1zastava = std::make_unique<Image>(*this);
    IM1zastava->SetBounds(71, 216, 50, 35);
    IM1zastava->SetHint("PLAYER SIDE");
    IM2zastava = std::make_unique<Image>(*this);
    IM2zastava->SetBounds(258, 216, 50, 35);
    IM2zastava->SetHint("ENEMY SIDE");
    LbVS = MakeScreenLabel(*this, nullptr, "VS", 175, 220,
                           Font::Pixels("MS Sans Serif", 19, true, colors::kSilver));
    // A fixed 167-pixel box centres each nation name under its flag: 12 + 83 = 95 is within a
    // pixel of the middle of the flag from 71 to 121. These bounds replace the position given to
    // MakeScreenLabel.
    auto centred = [](Label& l, int x, int y) {
        l.SetAutoSize(false);
        l.SetAlignment(TAlignment::Centre);
        l.SetBounds(x, y, 167, 18);
    };
    lbIME1 = MakeScreenLabel(*this, nullptr, "", 16, 252, aqua13);
    centred(*lbIME1, 12, 252);
    lbIME2 = MakeScreenLabel(*this, nullptr, "", 196, 252, red13);
    centred(*lbIME2, 199, 252);
    lbHUMAN = MakeScreenLabel(*this, nullptr, "HUMAN", 74, 270, y13);
    lbPC = MakeScreenLabel(*this, nullptr, "PC", 273, 269, y13);
    lbOBJ1 = MakeScreenLabel(*this, nullptr, "OBJECTIVE:", 52, 300, y13);
    lbCILJ1 = MakeScreenLabel(*this, nullptr, "", 51, 318, y13);
    lbOBJ2 = MakeScreenLabel(*this, nullptr, "", 50, 335, y13);
    lbCILJ2 = MakeScreenLabel(*this, nullptr, "", 50, 351, y13);
    lbTIME = MakeScreenLabel(*this, nullptr, "TIME:", 49, 367, y13);
    lbVREME = MakeScreenLabel(*this, nullptr, "", 143, 367, y13);
    Label1 = MakeScreenLabel(*this, nullptr, "RESOURCE:", 51, 393, y13);
    lbPARE = MakeScreenLabel(*this, nullptr, "", 143, 392, y13);
    for (Label* l : {lbOBJ1.get(), lbCILJ1.get(), Label2.get()})
        l->SetHint("GAME OBJECTIVE FOR SELECTED MISSION");
    for (Label* l : {lbTIME.get(), lbVREME.get()})
        l->SetHint("NUMBER OF GAME TURNS FOR SELECTED MISSION");
    for (Label* l : {Label1.get(), lbPARE.get()})
        l->SetHint("AMOUNT OF PRODUCTION POINTS FOR SELECTED MISSION");
    for (Label* l : {lbHUMAN.get(), lbIME1.get(), lbIME2.get()}) l->SetHint("PLAYER SIDE");
    lbPC->SetHint("ENEMY SIDE");
    SBtBACK =
        MakeScreenButton(*this, "BACK TO MENU", 330, 560, 217, 33,
                         Font::Pixels("Arial", 16, true, colors::kRed), [this] { SBtBACKClick(); });
    SBtNEXT = MakeScreenButton(*this, "START GAME", 572, 560, 217, 33,
                               Font::Pixels("Arial", 19, true, colors::kBlue),
                               [this] { SBtNEXTClick(); });
    OnShow = [this] { FormShow(); };
    OnPaint = [this] { FormPaint(); };
    KeyPreview = true;
    OnKeyDown = [this](std::uint16_t& key, TShiftState) { dg1->HandleKey(key); };
    OnDesktopClose = [] { DesktopCloseEndsGame(); };
}

// The first flag and both nation names are not in the list; for a campaign LoadRow blanks the
// second name itself. Hiding LbVS reaches beyond the label, as DrawSideFlags draws neither flag
// while it is hidden.
void TF04_SIDE::SetSingleScenarioLabelsVisible(bool on) {
    for (Control* c : std::initializer_list<Control*>{
             lbOBJ1.get(), lbOBJ2.get(), lbCILJ1.get(), lbCILJ2.get(), lbTIME.get(), Label1.get(),
             lbVREME.get(), lbPARE.get(), LbVS.get(), lbPC.get(), IM2zastava.get(), lbHUMAN.get()})
        c->SetVisible(on);
}

void TF04_SIDE::SetScenarioGridColumns() {
    // Zero width hides columns 1, 2 and 4, and the other two, 25 + 250, fit the grid's 278 pixels.
    // dg1DrawCell writes only into columns 0 and 3.
    static const int kWidths[5] = {25, 0, 0, 250, 0};
    for (int c = 0; c < 5; ++c) dg1->SetColWidth(c, kWidths[c]);
}

void TF04_SIDE::dg1DrawCell(int col, int row, const Rect& rect) {
    Canvas& c = dg1->GetCanvas();
    c.brush.style = BrushStyle::Clear;
    if (col == 0) c.TextOut(rect.left + 5, rect.top + 2, std::to_string(row));
    if (col == 3) {
        if (row == 0)
            c.TextOut(rect.left + 5, rect.top + 2, "Name");
        else if (row <= static_cast<int>(GScenarioChoice.size()))
            c.TextOut(rect.left + 5, rect.top + 2,
                      GScenarioChoice[static_cast<std::size_t>(row - 1)].Name);
    }
}

void TF04_SIDE::DrawSideFlags(std::uint8_t player, std::uint8_t enemy) {
    // The row being chosen is not the grid's row yet while its selection runs.
    if (GScenarioChoice.empty() || !LbVS->Visible()) return;
    for (auto [image, nation] : {std::pair{IM1zastava.get(), player}, {IM2zastava.get(), enemy}}) {
        Bitmap flag(50, 35);
        flag.canvas().Fill({0, 0, 50, 35}, colors::kBlack);
        DrawNationFlag(flag.canvas(), 0, 0, nation);
        image->SetPicture(flag);
    }
}

// The record is loaded first because the captions and the technology block are then taken from
// globals. n is narrowed to eight bits for that call, so scenario numbers have to stay below 256.
void TF04_SIDE::ShowScenarioDetails(std::uint16_t n) {
    LoadScenarioRecord(static_cast<std::uint8_t>(n));
    lbPARE->SetCaption(std::to_string(GPlayerPP) + " PP");
    lbOBJ2->SetCaption("");
    LbVS->Show();
    lbTIME->Show();
    std::string text;
    GetObjectiveText(1, text);
    lbCILJ1->SetCaption(text);
    GetObjectiveText(2, text);
    lbCILJ2->SetCaption(text);
    DrawImplementedTechnologies(GetCanvas());
    std::string name;
    GetNationName(GPlayerNation, name);
    lbIME1->SetCaption(name);
    GetNationName(GEnemyNation, name);
    lbIME2->SetCaption(name);
    const TObjectiveRec& o = GObjectives[1];
    // These three kinds show TurnLimit, the others VictoryThreshold. A first objective of kind
    // otEscortUnits with a TurnLimit of 20 shows "20 TURNS".
    const int turns =
        o.Kind == otDefendStations || o.Kind == otEscortUnits || o.Kind == otDestroyTransporters
            ? o.TurnLimit
            : o.VictoryThreshold;
    lbVREME->SetCaption(std::to_string(turns) + " TURNS");
}

// Makes a grid row the current choice by setting the game globals and showing its details. The
// heading row and rows past the table change nothing. RowLoaded and START go off first and come
// back only at the end, so the early return for a campaign without a first mission leaves both
// off.
void TF04_SIDE::LoadRow(int rowNumber) {
    if (rowNumber < 1 || rowNumber > static_cast<int>(GScenarioChoice.size())) return;
    const TScenarioChoiceRec& row = GScenarioChoice[static_cast<std::size_t>(rowNumber - 1)];
    RowLoaded = false;
    SBtNEXT->SetEnabled(false);
    if (GGameMode == gmCampaign) {
        GScenarioCode = row.FirstMissionCode;
        GPlayerNation = row.PlayerNation;
        std::string name;
        GetNationName(GPlayerNation, name);
        lbIME1->SetCaption(name);
        lbIME2->SetCaption("");
        Bitmap flag(50, 35);
        flag.canvas().Fill({0, 0, 50, 35}, colors::kBlack);
        DrawNationFlag(flag.canvas(), 0, 0, GPlayerNation);
        IM1zastava->SetPicture(flag);
        GCampaign.Name = row.Name.substr(0, 25);
        GCampaign.Step = row.FirstMissionStep;
        GCampaign.Number = static_cast<std::uint8_t>(row.Number);
        GCampaign.Code = row.Code;
        if (row.FirstMissionCode == 0) return;  // nothing to play: START stays disabled
    } else {
        DrawSideFlags(row.PlayerNation, row.EnemyNation);
        // This has to come before the preview, which reads the map globals. The preview is kept in
        // Preview and also painted on the form at once, without waiting for a repaint.
        ApplyScenarioRow(row.Code, static_cast<std::uint8_t>(row.Number), row.MapNumber,
                         row.PlayerNation, row.EnemyNation, row.StartPP);
        DrawScenarioMapPreview(Preview);
        GetCanvas().Draw(446, 9, Preview);
        ShowScenarioDetails(row.Number);
    }
    RowLoaded = true;
    SBtNEXT->SetEnabled(true);
}

// Each showing begins at the first scenario. If the grid already stands on row 1, the row is
// loaded directly; otherwise the move to row 1 is left to load it through dg1SelectCell. An empty
// table leaves START off.
void TF04_SIDE::FormShow() {
    SBtNEXT->SetEnabled(false);
    GPlayerNation = 1;
    GEnemyNation = 2;
    RowLoaded = false;
    if (GScenarioChoice.empty()) return;
    if (dg1->Row() == 1)
        LoadRow(1);
    else
        dg1->SetRow(1);
}

void TF04_SIDE::dg1SelectCell(int, int row) {
    LoadRow(row);
}

// The black fill wipes what LoadRow painted straight on the form, so the preview and the
// technology block are drawn again after it. RowLoaded guards both, since they read globals that
// fit the screen only once a row has been loaded.
void TF04_SIDE::FormPaint() {
    Canvas& c = GetCanvas();
    c.Fill({0, 0, Width(), Height()}, colors::kBlack);
    c.Draw(419, 283, LoadScreenPicture("\\BMP\\MENI\\SSBLUECORNER.JPG"));
    SetScenarioGridColumns();
    if (GGameMode != gmCampaign && RowLoaded) {
        DrawScenarioMapPreview(Preview);
        c.Draw(446, 9, Preview);
    }
    LBtipIGRE->SetCaption(GGameMode == gmDeathMatch ? "DEATH MATCH:"
                          : GGameMode == gmMission  ? "MISSION:"
                                                    : "CAMPAIGN:");
    // A repaint would lose the block otherwise.
    if (GGameMode != gmCampaign && RowLoaded) DrawImplementedTechnologies(c);
}

// LoadRow has already put the choice into the globals, so nothing is passed on; F08_UVOD has to
// exist by now.
void TF04_SIDE::SBtNEXTClick() {
    PlaySoundEffect(seClick);
    Close();
    F08_UVOD->ShowModal();
}

void TF04_SIDE::SBtBACKClick() {
    PlaySoundEffect(seClick);
    if (!GScenarioChoice.empty()) dg1->SetRow(1);
    Close();
}

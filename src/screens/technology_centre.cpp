/*
 * Sells technologies for production points, from the price tables to the window that shows them.
 * FormShow fills GTechList, BuildTechnologyList copies one kind of it into GTechRows with a status
 * for each row, and the grid and the description panel both draw from GTechRows. BUY asks
 * CanBuyTechnology and then calls BuyTechnology, which rebuilds the rows so that the new status
 * shows. InitTechnologyTable has to run before any list is built, and GTechKind has to name the
 * kind the rows were built for.
 */
#include "screens/technology_centre.h"

#include <algorithm>
#include <vector>

#include "battle/services.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/message_kinds.h"
#include "data/mission_texts.h"
#include "data/scenario.h"
#include "data/tech.h"
#include "data/unit_types.h"
#include "platform/dialogs.h"
#include "screens/in_mission_screens.h"
#include "screens/message_window.h"
#include "screens/unit_card.h"

// Slots count from 1. The tables below fill 94 of the 100 (27 shield, 20 fire, 27 speed, 12 radar,
// 8 energy), so longer price lists soon need a larger array.
CheckedArray<TTechRec, 1, 100> GTechList;
// Indexed by grid row, as the grid's row 0 is the heading. Kind 0 marks a row without a
// technology.
CheckedArray<TTechRowRec, 1, 50> GTechRows;
std::uint8_t GTechKind = 1;

namespace {

struct TClassMarks {
    int techClass;
    std::vector<int> prices;  // mark 1, 2, 3
};

// Energy technologies: one mark, their own points.
struct TEnergyTech {
    int techClass;
    int price;
    // Far above the single mark, so a bonus of 20 against mark 1 counts as owned in TechStatus.
    int points;
};

// Prices stand in order of mark, and a class's marks become neighbouring rows. CanBuyTechnology
// relies on that when it names the technology needed first.
const std::vector<TClassMarks> kShield = {
    {0, {450, 460, 500}}, {1, {300, 400}},       {2, {220}},
    {3, {230}},           {4, {500, 600}},       {5, {650, 660, 670}},
    {6, {670, 675, 680}}, {7, {700, 720, 730}},  {8, {550, 555, 560}},
    {9, {200, 240, 260}}, {10, {550, 650, 750}},
};
const std::vector<TClassMarks> kFire = {
    {1, {780}},           {3, {650, 670}},      {4, {750, 780}},      {5, {850, 860, 865}},
    {6, {860, 870, 880}}, {7, {880, 900, 920}}, {8, {650, 690, 700}}, {10, {730, 750, 755}},
};
const std::vector<TClassMarks> kSpeed = {
    {1, {710, 850}},      {2, {520, 550}},          {3, {600, 610, 622}},    {4, {790, 830}},
    {5, {900, 920, 990}}, {6, {990, 1100, 1200}},   {7, {1000, 1100, 1250}}, {8, {750, 850, 1200}},
    {9, {650, 670, 690}}, {10, {1350, 1450, 1600}},
};
const std::vector<TClassMarks> kRadar = {
    {1, {1010, 1020, 1030}}, {2, {310}},        {3, {920, 940, 960}},
    {4, {1000, 1100}},       {5, {1150, 1360}}, {6, {1200}},
};
const std::vector<TEnergyTech> kEnergy = {
    {1, 310, 20}, {2, 210, 30}, {3, 290, 40}, {4, 440, 40},
    {5, 510, 50}, {6, 550, 50}, {7, 570, 50}, {9, 600, 50},
};

// Indexed by kind, with an empty text at 0. The trailing space takes the mark, as in "Extended
// Fire 2".
const char* const kTechNames[6] = {"",
                                   "Extended Shield ",
                                   "Extended Fire ",
                                   "Extended Speed ",
                                   "Extended Radar ",
                                   "Extended Range "};
const char* const kDescriptionWords[6] = {"", "shield", "fire", "speed", "radar range", "energy"};

// FormPaint's legend uses the same three colours, so change both together.
QColor StatusColour(int status) {
    if (status == tsOwned) return colors::kTeal;
    if (status == tsPreviousNeeded) return colors::kGray;
    return colors::kSilver;
}

// A 42 x 42 unit picture on navy, halved into the rectangle.
void DrawHalfPicture(Canvas& c, int x, int y, int index) {
    Bitmap cell(42, 42);
    cell.canvas().Fill({0, 0, 42, 42}, colors::kNavy);
    GPlayerUnitImages.Draw(cell.canvas(), 0, 0, index);
    c.CopyRect({x, y, x + 21, y + 21}, cell, {0, 0, 42, 42});
}

// Yellow on the silver rows reads only with a dark shadow under it.
void ShadowText(Canvas& c, int x, int y, const std::string& text) {
    // The colour is kept because the shadow overwrites it in the canvas font; the caller gets it
    // back with the second text.
    const QColor colour = c.font.color;
    c.brush.style = BrushStyle::Clear;
    c.font.color = colors::kBlack;
    c.TextOut(x + 1, y + 1, text);
    c.font.color = colour;
    c.TextOut(x, y, text);
}

}  // namespace

// Safe to repeat, as all slots are emptied before the count restarts. The three shield marks of
// class 0 take slots 1 to 3; class 1 with prices 300 and 400 then gives slot 4 mark 1 and slot 5
// mark 2, with 1 and 2 points.
void InitTechnologyTable() {
    for (int i = 1; i <= 100; ++i) GTechList[i] = TTechRec{};
    int n = 0;
    auto add = [&](int techClass, int kind, int mark, int points, int price) {
        GTechList[++n] = {static_cast<std::uint8_t>(techClass), static_cast<std::uint8_t>(kind),
                          static_cast<std::uint8_t>(mark), static_cast<std::uint8_t>(points),
                          static_cast<std::uint16_t>(price)};
    };
    // The order is part of the data: the table at position k gets kind k + 1, which also indexes
    // kTechNames.
    const std::vector<TClassMarks>* kinds[4] = {&kShield, &kFire, &kSpeed, &kRadar};
    for (int k = 0; k < 4; ++k)
        for (const TClassMarks& m : *kinds[k])
            for (std::size_t i = 0; i < m.prices.size(); ++i)
                add(m.techClass, k + 1, static_cast<int>(i) + 1, static_cast<int>(i) + 1,
                    m.prices[i]);
    for (const TEnergyTech& e : kEnergy) add(e.techClass, tkEnergy, 1, e.points, e.price);
}

// Compares a mark with the bonus already held. With a bonus of 1, mark 1 gives 0 and is owned,
// mark 2 gives 1 and is available, and mark 3 gives 2 and needs the previous one.
TTechStatus TechStatus(int mark, int bonus) {
    const int d = mark - bonus;
    if (d == 1) return tsAvailable;
    if (d < 1) return tsOwned;
    return tsPreviousNeeded;
}

// Returns the number of rows filled. Old rows are emptied first, so a shorter list leaves none of
// the longer one behind. A kind outside 1 to 5 matches nothing and returns 0.
int BuildTechnologyList(int kind) {
    for (int i = 1; i <= 50; ++i) GTechRows[i] = TTechRowRec{};
    int n = 0;
    for (int i = 1; i <= kTechEntries && n < 50; ++i) {
        const TTechRec& t = GTechList[i];
        if (t.Kind != kind || kind < 1 || kind > 5) continue;
        TTechRowRec& row = GTechRows[++n];
        row.Class = t.Class;
        row.Kind = t.Kind;
        row.ClassName = GetTechClassName(t.Class);
        row.TechName = kTechNames[kind] + std::to_string(t.Mark);
        row.Mark = t.Mark;
        row.Points = t.Points;
        row.Price = t.Price;
        // The status is worked out here once and stored, so any change to GTechBonus needs a
        // rebuild before the grid shows it.
        row.Status = TechStatus(t.Mark, GTechBonus[1][t.Class][t.Kind]);
    }
    return n;
}

// Tests the row and explains a refusal to the player; nothing is spent here. Rows out of range or
// without a technology are refused silently.
bool CanBuyTechnology(int r) {
    if (r < 1 || r > 50) return false;
    const TTechRowRec& row = GTechRows[r];
    if (row.Kind == 0) return false;
    if (row.Status == tsOwned) {
        ShowMessage("You already have this technology");
        return false;
    }
    if (row.Status == tsPreviousNeeded) {
        // The row above is the mark before, since marks of a class are neighbours. On the shield
        // list with no bonus, row 5 is mark 2 of class 1, and the message names row 4, "Extended
        // Shield 1".
        const std::string before = r > 1 ? GTechRows[r - 1].TechName : std::string();
        ShowMessage("You should have " + before + " first.");
        return false;
    }
    // Widened to 64 bits so that a shortfall comes out negative and does not wrap. Having exactly
    // the price is enough: 300 PP against 300 leaves 0 and passes.
    if (static_cast<std::int64_t>(GPlayerPP) - row.Price < 0) {
        ShowMessageOfKind(mkOutOfResources);
        return false;
    }
    const int rest = GScenario.Restriction;
    // Any restriction above 10 forbids buying. Values 11 to 14 also show message kinds 251 to 254,
    // while higher ones refuse without a message.
    if (rest > 10) {
        if (rest >= 11 && rest <= 14) ShowMessageOfKind(static_cast<std::uint8_t>(240 + rest));
        return false;
    }
    return true;
}

// Makes no checks of its own, so CanBuyTechnology has to have accepted the row. The row is copied
// because the rebuild overwrites GTechRows while its values are still needed. The bonus is set
// before the rebuild, which reads it for the status.
void BuyTechnology(int r) {
    const TTechRowRec row = GTechRows[r];
    GPlayerPP -= row.Price;
    SetTechBonus(1, row.Class, row.Kind, row.Points);
    BuildTechnologyList(GTechKind);
    // Mode 'd': the units of the class keep their damage and gain one shield point.
    ApplyTechBonusToClass(1, row.Class, row.Kind, 'd', row.Points);
}

// ---------------------------------------------------------------------------------------------
// The window

TF_TECH::TF_TECH() : Form("F_TECH") {
    SetColor(colors::kBlack);
    Label1 = std::make_unique<Label>(*this);
    Label1->SetTransparent(true);
    Label1->SetFont(Font::Pixels("Arial", 16, true, colors::kYellow));
    Label1->SetPosition(33, 3);
    Label1->SetCaption("Technology Center");
    lbPare = std::make_unique<Label>(*this);
    lbPare->SetColor(colors::kBlue);
    lbPare->SetFont(Font::Pixels("Arial", 13, true, colors::kYellow));
    lbPare->SetPosition(505, 6);

    auto kindButton = [this](int x, const char* caption, const QColor& colour, int kind) {
        auto b = std::make_unique<Button>(*this);
        b->SetFont(Font::Pixels("Arial", 12, true, colour));
        b->SetBounds(x, 30, 65, 19);
        b->SetCaption(caption);
        // kind is captured by value, as the handler runs long after this helper has returned.
        b->OnClick = [this, kind] { KindClick(kind); };
        return b;
    };
    btOKL = kindButton(163, "SHIELD", colors::kNavy, tkShield);
    btFIR = kindButton(227, "FIRE", colors::kRed, tkFire);
    btV = kindButton(291, "SPEED", colors::kBlack, tkSpeed);
    btRANGE = kindButton(355, "RANGE", colors::kBlack, tkRadar);
    btFuel = kindButton(419, "ENERGY", colors::kBlack, tkEnergy);

    DG1 = std::make_unique<DrawGrid>(*this);
    DG1->SetLook(GridLook::Framed);
    DG1->SetFont(Font::Pixels("Arial", 12, true, colors::kYellow));
    DG1->SetColor(colors::kBlack);
    DG1->SetFixedColor(colors::kSilver);
    DG1->SetBounds(32, 53, 450, 237);
    DG1->OnDrawCell = [this](int c, int r, const Rect& rect, TGridDrawState s) {
        DG1DrawCell(c, r, rect, s);
    };
    DG1->OnSelectCell = [this](int c, int r, bool& ok) { DG1SelectCell(c, r, ok); };

    btKUPI = std::make_unique<Button>(*this);
    btKUPI->SetFont(Font::Pixels("Arial", 12, true, colors::kGreen));
    btKUPI->SetBounds(591, 123, 129, 35);
    btKUPI->SetCaption("BUY TECHNOLOGY");
    btKUPI->OnClick = [this] { btKUPIClick(); };
    btKraj = std::make_unique<Button>(*this);
    btKraj->SetFont(Font::Pixels("Arial", 12, true, colors::kBlack));
    btKraj->SetBounds(717, 544, 73, 41);
    btKraj->SetCaption("Back to HQ");
    btKraj->OnClick = [this] { btKrajClick(); };

    OnShow = [this] { FormShow(); };
    OnPaint = [this] { FormPaint(); };
    OnKeyDown = [this](std::uint16_t& key, TShiftState) { DG1->HandleKey(key); };
}

TF_TECH::~TF_TECH() = default;

void TF_TECH::ShowPoints() {
    lbPare->SetCaption(" Available Production Points: " + std::to_string(GPlayerPP) + " PP ");
}

// Each showing starts again on the shield list at its first row. The table and rows are built
// before the grid gets its size, n technologies plus the heading.
void TF_TECH::FormShow() {
    GTechKind = 1;
    InitTechnologyTable();
    const int n = BuildTechnologyList(1);
    DG1->SetColCount(8);
    DG1->SetFixedRows(1);
    DG1->SetRowCount(n + 1);
    DG1->SetDefaultRowHeight(24);
    DG1->SetRowHeight(0, 20);
    const int widths[8] = {2, 50, 2, 120, 52, 110, 55, 40};
    for (int c = 0; c < 8; ++c) DG1->SetColWidth(c, widths[c]);
    DG1->SetTopRow(1);
    DG1->SetRow(1);
    ShowPoints();
}

// The black fill comes first and wipes the description, which is painted straight on the form, so
// the panel is drawn again here for the selected row.
void TF_TECH::FormPaint() {
    Canvas& c = GetCanvas();
    c.Fill({0, 0, Width(), Height()}, colors::kBlack);
    c.DrawImage(2, 250, LoadJpeg(GBaseDir + "\\BMP\\MENI\\ssTECH.JPG"));
    c.font = Font::Points("Arial", ScaledPoints(8), false, colors::kYellow);
    const QColor boxes[3] = {colors::kTeal, colors::kSilver, colors::kGray};
    const char* texts[3] = {"Owned technology", "Avaliable technology",
                            "Previous technology needed"};
    for (int i = 0; i < 3; ++i) {
        c.Fill({280, 302 + 15 * i, 320, 312 + 15 * i}, boxes[i]);
        c.brush.style = BrushStyle::Clear;
        c.TextOut(325, 300 + 15 * i, texts[i]);
    }
    DrawTechnologyDescription(DG1->Row());
    Bitmap logo;
    logo.LoadFromFile(GBaseDir + "\\BMP\\DRAVELOR.BMP");
    c.Draw(34, 19, logo);
    std::string name;
    GetNationName(GPlayerNation, name);
    Label1->SetCaption("Technology Center - " + name);
}

void TF_TECH::DG1DrawCell(int j, int r, const Rect& rect, TGridDrawState) {
    Canvas& c = DG1->GetCanvas();
    const int x = rect.left;
    const int y = rect.top;
    c.brush.style = BrushStyle::Clear;
    if (r == 0) {
        const char* head = j == 3   ? "Class"
                           : j == 4 ? "Mark"
                           : j == 5 ? "Description"
                           : j == 7 ? "Price"
                                    : "";
        ShadowText(c, x + 1, y + 2, head);
        return;
    }
    // GTechRows ends at 50, so rows beyond it are left undrawn.
    if (r > 50) return;
    const TTechRowRec& row = GTechRows[r];
    // The whole cell takes the status colour, including columns 0, 2 and 6, which have no content
    // of their own.
    c.Fill(rect, StatusColour(row.Status));
    c.brush.style = BrushStyle::Clear;
    switch (j) {
        case 1: {
            c.Fill({x, y + 1, x + 42, y + 22}, colors::kNavy);
            const int t = GetTechClassUnitTypes(row.Class)[2];
            if (t == 0) break;
            const TUnitTypeRec& u = GUnitTypes[t];
            // Types 50 to 79 need two pictures of 21 pixels, which fill the 42-pixel navy box side
            // by side, the next sprite row on the left. Other types have one, set near the middle.
            if (t >= 50 && t <= 79) {
                DrawHalfPicture(c, x + 21, y + 1, u.SpriteRow * 8);
                DrawHalfPicture(c, x, y + 1, (u.SpriteRow + 1) * 8);
            } else {
                DrawHalfPicture(c, x + 10, y + 1, u.SpriteRow * 8);
            }
            break;
        }
        case 3:
            ShadowText(c, x + 1, y + 3, row.ClassName);
            break;
        case 4: {
            QColor frame = colors::kNavy;
            switch (row.Class) {
                case 1:
                    frame = colors::kYellow;
                    break;
                case 2:
                    frame = colors::kRed;
                    break;
                case 3:
                    frame = colors::kGreen;
                    break;
                case 4:
                    frame = colors::kBlue;
                    break;
                case 6:
                    frame = colors::kBlack;
                    break;
                default:
                    break;
            }
            // One framed icon for each mark, 17 pixels apart. Mark 3 puts frames at x + 1, x + 18
            // and x + 35, the last ending at x + 49 inside the 52-pixel column.
            for (int b = 1; b <= row.Mark; ++b) {
                const int dx = 17 * (b - 1);
                GTechIcons.Draw(c, x + 2 + dx, y + 3, GTechKind - 1);
                c.pen = {frame, 1, PenMode::Copy};
                c.brush.style = BrushStyle::Clear;
                c.Rectangle(x + 1 + dx, y + 2, x + 15 + dx, y + 18);
            }
            break;
        }
        case 5:
            ShadowText(c, x + 2, y + 2, row.TechName);
            break;
        case 7:
            ShadowText(c, x + 7, y + 2, std::to_string(row.Price));
            break;
        default:
            break;
    }
}

// Paints straight on the form, not in a control, so it has to be called after whatever changes the
// row, its status or the background.
void TF_TECH::DrawTechnologyDescription(int r) {
    if (r < 1 || r > 50) return;
    Canvas& c = GetCanvas();
    const TTechRowRec& row = GTechRows[r];
    const QColor panel{17, 18, 20};
    c.Fill({500, 50, 800, 140}, panel);
    const Font label = Font::Points("Arial", ScaledPoints(10), false, colors::kAqua);
    const Font value = Font::Points("Arial", ScaledPoints(10), true, colors::kYellow);
    auto text = [&](int x, int y, const Font& f, const std::string& s) {
        c.font = f;
        c.brush.style = BrushStyle::Clear;
        c.TextOut(x, y, s);
    };
    text(500, 50, label, "Technology name:");
    text(500, 65, value, row.TechName);
    text(500, 80, label, "Description:");
    // Keeps the index inside kDescriptionWords; a row without a technology gets the empty word.
    const int kind = std::clamp<int>(row.Kind, 0, 5);
    text(500, 95, value,
         std::string("Increases default unit`s ") + kDescriptionWords[kind] + " for " +
             std::to_string(row.Points) + " point" + (row.Points > 1 ? "s" : "") + ".");
    text(500, 110, label, "Price:");
    text(500, 125, value, std::to_string(row.Price) + " PP");
    text(500, 140, label, "Applies to:");
    const auto members = GetTechClassUnitTypes(row.Class);
    for (int i = 1; i <= 8; ++i) {
        // Both areas are cleared before the test for an empty place, so a class with fewer types
        // wipes the pictures and names of the class shown before. Place 1 has its picture from y
        // 162 to 204, place 8 from 456 to 498.
        c.Fill({500, 120 + 42 * i, 584, 162 + 42 * i}, panel);
        c.Fill({589, 128 + 42 * i, 739, 148 + 42 * i}, panel);
        const int t = members[static_cast<std::size_t>(i - 1)];
        if (t == 0) continue;
        const TUnitTypeRec& u = GUnitTypes[t];
        GPlayerUnitImages.Draw(c, 542, 120 + 42 * i, u.SpriteRow * 8);
        if (t >= 50 && t <= 79) GPlayerUnitImages.Draw(c, 500, 120 + 42 * i, (u.SpriteRow + 1) * 8);
        text(589, 132 + 42 * i, value, u.Name);
    }
}

// Uses the row handed over by the grid, the one being selected, and does not ask DG1 for its
// current row.
void TF_TECH::DG1SelectCell(int, int row, bool&) {
    DrawTechnologyDescription(row);
}

void TF_TECH::KindClick(int kind) {
    PlaySoundEffect(seClick);
    GTechKind = static_cast<std::uint8_t>(kind);
    const int n = BuildTechnologyList(kind);
    // The selection stays where it was when that row exists, and the panel follows it, so
    // BUY buys what the panel shows.
    DG1->SetRowCount(n + 1);
    // Selecting the current row again after the count has changed settles the grid on a row of the
    // new list.
    DG1->SetRow(DG1->Row());
    DrawTechnologyDescription(DG1->Row());
    DG1->Redraw();
}

// A rebuild keeps the order of the rows, so r still means the same technology after the purchase
// and the panel can be redrawn with it. A refusal leaves the points and the list as they were.
void TF_TECH::btKUPIClick() {
    PlaySoundEffect(seClick);
    const int r = DG1->Row();
    if (!CanBuyTechnology(r)) return;
    BuyTechnology(r);
    ShowPoints();
    DG1->Redraw();
    DrawTechnologyDescription(r);
}

// There is nothing to confirm or undo on leaving, as BuyTechnology applies each purchase at once.
void TF_TECH::btKrajClick() {
    PlaySoundEffect(seClick);
    Close();
}

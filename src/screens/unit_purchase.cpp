/*
 * Keeps a shopping list of units per table row, checks each purchase against points, mission and
 * limits, and turns the list into living units. The counts and grid pictures in GBoughtCount and
 * GBoughtPictures share the row numbers of the fixed type list, so one row number links grid, type
 * and purchases. Buying and returning change only the list and GPlayerPP; no unit record is
 * touched until FINISH runs CreatePurchasedUnits. The window clears the list when shown and again
 * after creation, and its grid draws straight from these shared arrays.
 */
#include "screens/unit_purchase.h"

#include <array>

#include "battle/capture.h"
#include "battle/paths.h"
#include "battle/services.h"
#include "battle/window/battle_window_access.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/message_kinds.h"
#include "data/mission_texts.h"
#include "data/scenario.h"
#include "data/tech.h"
#include "data/unit_creation.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "platform/dialogs.h"
#include "platform/picture.h"
#include "screens/after_mission_screens.h"
#include "screens/in_mission_screens.h"
#include "screens/message_window.h"
#include "screens/unit_card.h"

CheckedArray<std::uint8_t, 0, 57> GBoughtCount;
CheckedArray<CheckedArray<std::uint16_t, 0, 57>, 0, 28> GBoughtPictures;

namespace {

// The initializer_list does not own its numbers but refers to the array behind the braces, so
// groups have to stay local to the code that reads them.
struct TPurchaseGroup {
    std::initializer_list<int> types;
    std::uint8_t band;
};

// Built once, on the first call, by flattening the groups in order: 20, 22, 23 become rows 1 to 3
// in band 1, then 25, 27, 28 rows 4 to 6 in band 2. Reordering the groups moves the units in the
// grid.
const std::array<TPurchaseEntryRec, 58>& PurchaseList() {
    static const std::array<TPurchaseEntryRec, 58> list = [] {
        const TPurchaseGroup groups[] = {
            {{20, 22, 23}, 1},
            {{25, 27, 28}, 2},
            {{30, 32, 33}, 1},
            {{10, 13, 14, 16}, 2},
            {{40, 42, 43, 44, 46}, 1},
            {{50, 52, 53, 54, 56, 58}, 2},
            {{90, 93, 96}, 1},
            {{63, 64, 66, 68}, 2},
            {{80, 81, 82, 83, 84, 86, 87, 88}, 1},
            {{70, 72, 73, 74, 76, 78}, 2},
            {{35, 36, 37, 38}, 1},
            {{107, 108, 109}, 2},
            {{100, 103, 104, 105, 106}, 1},
        };
        // Entry 0 stays zeroed so that list rows equal grid rows, where row 0 is the heading. The
        // groups must add up to exactly 57 types: the index is unchecked, so a longer table would
        // write past the array, and a shorter one would leave rows of type 0.
        std::array<TPurchaseEntryRec, 58> l{};
        int row = 1;
        for (const TPurchaseGroup& g : groups)
            for (int t : g.types)
                l[static_cast<std::size_t>(row++)] = {static_cast<std::uint8_t>(t), g.band};
        return l;
    }();
    return list;
}

bool InRange(int t, int a, int b) {
    return t >= a && t <= b;
}

// These types take two pictures in the grid, two cells in GBoughtPictures and a second unit
// record, so listing, drawing and taking back all branch on this one test.
bool IsTwoCell(int t) {
    return InRange(t, 50, 79);
}

// Such units may be created without a map position, so a zero X is no failure for them. The ranges
// do not overlap those of IsTwoCell.
bool NeedsDeployment(int t) {
    return InRange(t, 80, 89) || InRange(t, 100, 109);
}

QColor BandColour(std::uint8_t band) {
    return band == 1 ? colors::kNavy : colors::kGray;
}

// Counts units, not picture cells: a listed two-cell unit adds 1 here although it fills two cells.
int ListedTotal() {
    int n = 0;
    for (int r = 1; r <= PurchaseRowCount; ++r) n += GBoughtCount[r];
    return n;
}

// Listed units do not occupy slots yet, so the caller compares this with ListedTotal. With 3 free
// slots, a third unit can still be listed while 2 are on the list, but a fourth is refused.
int FreePlayerSlots() {
    int n = 0;
    for (int i = 1; i <= kMaxPlayerSlot; ++i)
        if (OBJ[PlayerId(i)].Alive == 0) ++n;
    return n;
}

// Picture numbers run eight to a sprite row. Most types use the first picture of their row, so
// SpriteRow 5 gives 40; the types 35..39 and 107..109 add a column of their own, and column 2 of
// that row gives 42.
std::uint16_t SinglePicture(int t) {
    const TUnitTypeRec& u = GUnitTypes[t];
    if (InRange(t, 35, 39) || InRange(t, 107, 109))
        return static_cast<std::uint16_t>(u.SpriteRow * 8 + GetSharedSpriteColumn(t));
    return static_cast<std::uint16_t>(u.SpriteRow * 8);
}

}  // namespace

// A valid row wins and the type is then ignored, which is why callers pass 0 for whichever
// argument they do not use. When neither matches, the result is an entry of type 0 and foundRow is
// set to 0.
TPurchaseEntryRec GetPurchaseListEntry(int row, int type, int* foundRow) {
    const auto& list = PurchaseList();
    if (row >= 1 && row <= PurchaseRowCount) {
        if (foundRow != nullptr) *foundRow = row;
        return list[static_cast<std::size_t>(row)];
    }
    // The search starts at 1 because the zeroed entry 0 would otherwise match type 0.
    for (int r = 1; r <= PurchaseRowCount; ++r)
        if (list[static_cast<std::size_t>(r)].UnitType == type) {
            if (foundRow != nullptr) *foundRow = r;
            return list[static_cast<std::size_t>(r)];
        }
    if (foundRow != nullptr) *foundRow = 0;
    return {};
}

// Only forgets the list; GPlayerPP is not changed. Row 0 is cleared too, as a type missing from
// the list is counted under it.
void ClearPurchaseList() {
    for (int r = 0; r <= PurchaseRowCount; ++r) {
        GBoughtCount[r] = 0;
        for (int cell = 0; cell <= 28; ++cell) GBoughtPictures[cell][r] = kNoPicture;
    }
}

// The first failing test decides the answer, so a player short of points hears of that before any
// mission rule. It changes no game state, which lets BTfinishClick probe all rows with it. A
// message kind of 0 means the caller has its own text or there is nothing to report.
TPurchaseRefusal CheckUnitPurchase(int t, std::uint8_t* messageKind) {
    auto refuse = [&](TPurchaseRefusal why, std::uint8_t kind) {
        if (messageKind != nullptr) *messageKind = kind;
        return why;
    };
    const std::int64_t price = GUnitTypes[t].Price;
    // Computed in 64 bits so the subtraction cannot wrap. Spending the last point is allowed: 50
    // points against a price of 50 leaves 0 and passes.
    if (static_cast<std::int64_t>(GPlayerPP) - price < 0)
        return refuse(TPurchaseRefusal::prPoints, mkOutOfResources);
    switch (GScenario.Restriction) {
        case rcNoPurchases:
            return refuse(TPurchaseRefusal::prRestriction, mkFactories);
        case rcNoStealth:
            if (InRange(t, 10, 19)) return refuse(TPurchaseRefusal::prRestriction, mkMagneticStorm);
            break;
        case rcNoAirUnits:
            if (InRange(t, 80, 89)) return refuse(TPurchaseRefusal::prRestriction, mkBadFields);
            break;
        case rcNoAirOrMotherships:
            if (InRange(t, 70, 89)) return refuse(TPurchaseRefusal::prRestriction, mkAsteroidStorm);
            break;
        default:
            break;
    }
    // These units need a station owned by side 1 and a free cell near a player station. Ownership
    // is tested first so that the message names the more basic lack.
    if (NeedsDeployment(t)) {
        bool own = false;
        for (int s = 1; s <= GStations.Count && s <= kMaxStations; ++s)
            if (GStations.Station[s].Owner == 1) own = true;
        if (!own) return refuse(TPurchaseRefusal::prNoStation, mkNoStation);
        if (!HasFreeCellNearPlayerStation())
            return refuse(TPurchaseRefusal::prNoFreeArea, mkNoFreeArea);
    }
    int row = 0;
    GetPurchaseListEntry(0, t, &row);
    // The type limit covers living and listed units together: 17 alive and 3 listed make 20, and a
    // further one-cell unit is refused.
    int n = 0;
    for (const std::uint16_t id : PlayerUnitIds()) {
        const TUnitRec& u = OBJ[id];
        if (u.Alive != 0 && u.TIP == t) ++n;
    }
    // The two-cell limit of 14 also guards the picture array: 14 units at two cells each end at
    // cell 28, its last index. Raising either limit needs a look at that bound.
    const int limit = IsTwoCell(t) ? MaxTwoCellUnitsPerType : MaxUnitsPerType;
    if (n + GBoughtCount[row] >= limit) return refuse(TPurchaseRefusal::prTypeLimit, 0);
    // Player units live in slots 1..89 only.
    if (FreePlayerSlots() <= ListedTotal()) return refuse(TPurchaseRefusal::prFleetFull, 0);
    return refuse(TPurchaseRefusal::prNone, 0);
}

// Buying takes the full price at once and returning gives the same price back, so the two are
// exact opposites. The count and the pictures must change together, because the return path works
// out from the count which cells to empty.
void BuyOrReturnUnit(int t, int buy) {
    if (t < 0 || t > kLastTypeCode) return;
    const int price = GUnitTypes[t].Price;
    int r = 0;
    GetPurchaseListEntry(0, t, &r);
    if (buy == 1) {
        std::uint8_t kind = 0;
        switch (CheckUnitPurchase(t, &kind)) {
            case TPurchaseRefusal::prNone:
                break;
            case TPurchaseRefusal::prTypeLimit:
                ShowMessage("YOU CANT HAVE MORE UNITS OF THIS TYPE.");
                return;
            case TPurchaseRefusal::prFleetFull:
                ShowMessage("YOU CANT HAVE MORE UNITS IN THIS MISSION.");
                return;
            // The remaining refusals each carry a nonzero message kind, so the kind alone picks
            // the message.
            default:
                ShowMessageOfKind(kind);
                return;
        }
        if (r == 0) return;
        GPlayerPP -= price;
        // The count before the purchase gives the next free cells. With two two-cell units listed,
        // m is 2 and the third goes to cells 5 and 6, the picture of the higher sprite row first,
        // as in column 0 of the grid.
        const int m = GBoughtCount[r];
        const TUnitTypeRec& u = GUnitTypes[t];
        if (IsTwoCell(t)) {
            GBoughtPictures[2 * m + 1][r] = static_cast<std::uint16_t>((u.SpriteRow + 1) * 8);
            GBoughtPictures[2 * m + 2][r] = static_cast<std::uint16_t>(u.SpriteRow * 8);
        } else {
            GBoughtPictures[m + 1][r] = SinglePicture(t);
        }
        GBoughtCount[r] = static_cast<std::uint8_t>(m + 1);
    } else {
        // Without a listed unit nothing is refunded; otherwise repeated clicks would create points
        // and wrap the 8-bit count.
        if (r == 0 || GBoughtCount[r] == 0) return;
        GPlayerPP += price;
        // Here m still includes the unit being removed: with three two-cell units listed, m is 3
        // and cells 5 and 6 are emptied, the same pair the third purchase filled.
        const int m = GBoughtCount[r];
        if (IsTwoCell(t)) {
            GBoughtPictures[2 * m - 1][r] = kNoPicture;
            GBoughtPictures[2 * m][r] = kNoPicture;
        } else {
            GBoughtPictures[m][r] = kNoPicture;
        }
        GBoughtCount[r] = static_cast<std::uint8_t>(m - 1);
    }
    // The list can be changed without a window, so the label is refreshed only if there is one.
    if (F6_KUPI != nullptr) F6_KUPI->ShowPoints();
}

bool HasAlivePlayerUnit() {
    for (int i = 1; i <= kMaxPlayerSlot; ++i)
        if (OBJ[PlayerId(i)].Alive != 0) return true;
    return false;
}

// Works through the rows in list order and leaves GBoughtCount as it was; the caller must clear
// the list afterwards, or a second call would create the same units again.
int CreatePurchasedUnits() {
    GDeployMode = 0;
    bool any = false;
    int takenBack = 0;
    for (int r = 1; r <= PurchaseRowCount; ++r) {
        if (GBoughtCount[r] == 0) continue;
        any = true;
        const int t = GetPurchaseListEntry(r, 0).UnitType;
        // Deployment mode is switched on before the units of the row are created, and one such row
        // is enough to set it for the whole purchase.
        if (NeedsDeployment(t)) {
            GDeployMode = 1;
            BattleWindow().StartDeploymentPrompt();
        }
        for (int n = 0; n < GBoughtCount[r]; ++n) {
            int slot = 0;
            // The search restarts at slot 1 for each unit, so a slot emptied by a ship that was
            // taken back is found again by the next one.
            for (int i = 1; i <= kMaxPlayerSlot && slot == 0; ++i)
                if (OBJ[PlayerId(i)].Alive == 0) slot = i;
            if (slot == 0) break;  // the listing kept within the free slots
            const std::uint16_t id = PlayerId(slot);
            bool created = false;
            {
                // A ship takes its entry field now, maybe in the selected unit's reach.
                ReachMarksLifted lifted;
                created = CreateUnit(id, static_cast<std::uint8_t>(t), 0);
            }
            if (!created) continue;
            // A ship without an entry field would stand nowhere: it is taken back.
            if (!NeedsDeployment(t) && OBJ[id].X == 0) {
                OBJ[id] = TUnitRec{};
                // A two-cell ship has a second record under its own id, which must go with the
                // first or half a ship would remain.
                if (IsTwoCell(t)) OBJ[SecondCellId(id)] = TUnitRec{};
                // The price was paid when the unit was listed, so the whole of it goes back.
                GPlayerPP += GUnitTypes[t].Price;
                ++takenBack;
            }
        }
    }
    // With an empty list both totals keep their values. Otherwise they are rebuilt from the
    // records: GNOBROD ends as the highest living slot, not a count, so units in slots 1, 4 and 7
    // give 7, while GNOAVION counts the living types 80..89.
    if (any) {
        GNOBROD = 0;
        GNOAVION = 0;
        // Over all the side's slots, though a purchase hands out only the first 89.
        for (int i = 1; i <= kSlotsPerSide; ++i) {
            const TUnitRec& u = OBJ[PlayerId(i)];
            if (u.Alive == 0) continue;
            GNOBROD = static_cast<std::uint8_t>(i);
            if (InRange(u.TIP, 80, 89)) ++GNOAVION;
        }
    }
    return takenBack;
}

// Writes the value as text with a row of ticks below it, one per point, bonus points last and in
// yellow. Base 3 with bonus 2 gives "3+2" and five ticks starting 2, 6, 10, 14 and 18 pixels from
// the left edge.
void DrawPurchaseGridStatCell(Canvas& c, int base, int bonus, int column, const Rect& rect) {
    int s = 2;
    int g = 2;
    // Above a base of 10 the tick step shrinks from 4 to 3 pixels, for energy by a thinner tick
    // and for fire by a smaller gap. Only the base decides; the bonus does not count here.
    if (column == 5 && base > 10) s = 1;
    if (column == 2 && base > 10) g = 1;
    std::string text = std::to_string(base);
    if (bonus > 0) text += "+" + std::to_string(bonus);
    c.brush.style = BrushStyle::Clear;
    c.TextOut(rect.left + 2, rect.top + 4, text);
    // A type without the ability shows its number but no ticks, even when it has a bonus.
    if (base <= 0) return;
    QColor colour = colors::kSilver;
    if (column == 3) colour = colors::kRed;
    if (column == 4) colour = colors::kBlue;
    if (column == 5) colour = colors::kGreen;
    for (int i = 0; i < base + bonus; ++i) {
        const int left = rect.left + 2 + i * (s + g);
        c.Fill({left, rect.top + 21, left + s + 1, rect.top + 21 + s + 4},
               i < base ? colour : colors::kYellow);
    }
}

// ---------------------------------------------------------------------------------------------
// The window

namespace {

std::unique_ptr<Label> MakeLabel(Form& form, int x, int y, const std::string& caption,
                                 const Font& font) {
    auto l = std::make_unique<Label>(form);
    l->SetTransparent(true);
    l->SetFont(font);
    l->SetPosition(x, y);
    l->SetCaption(caption);
    return l;
}

std::unique_ptr<Button> MakeButton(Form& form, int x, int y, int w, int h,
                                   const std::string& caption, const Font& font) {
    auto b = std::make_unique<Button>(form);
    b->SetFont(font);
    b->SetBounds(x, y, w, h);
    b->SetCaption(caption);
    return b;
}

}  // namespace

// Creates the controls at fixed positions and connects their events. The grid's rows, columns and
// contents are left to FormShow, since they are set afresh each time the window is shown.
TF6_KUPI::TF6_KUPI() : Form("F6_KUPI") {
    SetColor(colors::kBlack);
    Label1 = MakeLabel(*this, 72, 20, "Unit Production Command",
                       Font::Pixels("Arial", 19, true, colors::kYellow));
    IMzastava = std::make_unique<Image>(*this);
    IMzastava->SetBounds(7, 6, 50, 35);
    IMzastava->Picture().SetSize(50, 35);
    lbIMEZEM = MakeLabel(*this, 73, 5, "", Font::Pixels("Arial", 12, true, colors::kYellow));
    const Font plain = Font::Pixels("Arial", 13, true, colors::kYellow);
    Label2 = MakeLabel(*this, 9, 387, "PRODUCTION POINTS:", plain);
    Label2->SetHint("CURRENT AMOUNT OF PRODUCTION POINTS");
    Font courier = Font::Pixels("Arial", 16, true, colors::kRed);
    courier.name = "Courier New";
    LbLOVA = MakeLabel(*this, 184, 387, "", courier);
    lbTXrest = MakeLabel(*this, 518, 388, "RESTRICTION:", plain);
    courier.height = 13;
    lbREST1 = MakeLabel(*this, 518, 407, "", courier);
    lbREST2 = MakeLabel(*this, 518, 428, "", courier);
    lbREST1->SetHint("Types of purchase restrictions in current mission");
    lbREST2->SetHint("Types of purchase restrictions in current mission");
    pbISPIS = std::make_unique<PaintBox>(*this);
    pbISPIS->SetColor({72, 72, 72});
    pbISPIS->SetBounds(8, 438, 205, 135);

    DG1 = std::make_unique<DrawGrid>(*this);
    DG1->SetLook(GridLook::Framed);
    DG1->SetFont(Font::Pixels("Arial", 12, true, colors::kYellow));
    DG1->SetColor(colors::kBlack);
    DG1->SetFixedColor(colors::kTeal);
    DG1->SetBounds(4, 42, 794, 335);
    DG1->SetHint("CLICK ANY ROW TO SELECT UNIT FOR PURCHASING");
    DG1->OnDrawCell = [this](int c, int r, const Rect& rect, TGridDrawState s) {
        DG1DrawCell(c, r, rect, s);
    };
    DG1->OnSelectCell = [this](int c, int r, bool& ok) { DG1SelectCell(c, r, ok); };

    btKUPI = MakeButton(*this, 224, 438, 108, 33, "Purchase Unit",
                        Font::Pixels("Arial", 13, true, colors::kGreen));
    btKUPI->SetHint("PURCHASE SELECTED UNIT");
    btKUPI->OnClick = [this] { btKUPIClick(); };
    btVRATI = MakeButton(*this, 336, 438, 108, 33, "Remove Unit",
                         Font::Pixels("Arial", 13, true, colors::kRed));
    btVRATI->SetHint("REMOVE SELECTED UNIT FROM THE LIST");
    btVRATI->OnClick = [this] { btVRATIClick(); };
    btHELP =
        MakeButton(*this, 449, 438, 33, 33, "?", Font::Pixels("Arial", 16, true, colors::kBlack));
    btHELP->OnClick = [this] { btHELPClick(); };
    BTfinish = MakeButton(*this, 628, 565, 164, 26, "FINISH",
                          Font::Pixels("Arial", 13, true, colors::kBlack));
    BTfinish->SetHint("FINISH PURCHASING AND BACK TO BATTLE");
    BTfinish->OnClick = [this] { BTfinishClick(); };

    OnShow = [this] { FormShow(); };
    OnPaint = [this] { FormPaint(); };
    // Runs for both ways of closing. FormClose comes first in either case; closingByUs_ tells a
    // FINISH from a close the player asked of the desktop.
    OnClose = [this] {
        FormClose();
        // The desktop's close request: what the battle window does with it.
        if (!closingByUs_) BattleWindow().DesktopClose();
    };
    OnKeyDown = [this](std::uint16_t& key, TShiftState) { DG1->HandleKey(key); };
}

TF6_KUPI::~TF6_KUPI() {
    // The global pointer would dangle if the window were destroyed while still shown. The
    // comparison leaves it alone when it points to some other box.
    if (GUnitCardBox == pbISPIS.get()) GUnitCardBox = nullptr;
}

void TF6_KUPI::ShowPoints() {
    LbLOVA->SetCaption(std::to_string(GPlayerPP));
}

// Prepares everything that lasts only while the window is open. The card's bitmap and target box
// are set first, since drawing a unit card depends on them.
void TF6_KUPI::FormShow() {
    SetColor(colors::kBlack);
    GUnitCardBitmap = std::make_unique<Bitmap>(205, 145);
    GUnitCardBox = pbISPIS.get();
    DG1->SetColCount(28);
    // One row more than the list, for the heading.
    DG1->SetRowCount(PurchaseRowCount + 1);
    DG1->SetFixedRows(1);
    DG1->SetDefaultRowHeight(42);
    DG1->SetRowHeight(0, 20);
    const int widths[8] = {88, 130, 45, 45, 45, 45, 50, 40};
    // The first eight columns hold the type's data; the other 20, each 42 wide, hold pictures of
    // listed units, enough for 20 one-cell units.
    for (int c = 0; c < 28; ++c) DG1->SetColWidth(c, c < 8 ? widths[c] : 42);
    ClearPurchaseList();
    DG1->SetTopRow(1);
    DG1->SetLeftCol(0);
    DG1->SetRow(1);
    std::string line1;
    std::string line2;
    GetRestrictionText(GScenario.Restriction, line1, line2);
    lbREST1->SetCaption(line1);
    lbREST2->SetCaption(line2);
    ShowPoints();
    BuildRadarPatterns();
}

void TF6_KUPI::FormPaint() {
    BTfinish->SetCaption("FINISH");
    Canvas& c = GetCanvas();
    // The fill covers the whole window, so the picture at the bottom has to be drawn after it.
    c.Fill({0, 0, Width(), Height()}, colors::kBlack);
    Canvas& flag = IMzastava->GetCanvas();
    flag.Fill({0, 0, 50, 35}, colors::kBlack);
    DrawNationFlag(flag, 0, 0, GPlayerNation);
    std::string name;
    GetNationName(GPlayerNation, name);
    lbIMEZEM->SetCaption(name);
    DrawUnitCard(GetPurchaseListEntry(DG1->Row(), 0).UnitType);
    Bitmap saturn;
    saturn.LoadFromFile(GBaseDir + "\\BMP\\MENI\\SSSATURN.BMP");
    c.Draw(315, 400, saturn);
}

void TF6_KUPI::FormClose() {
    GUnitCardBitmap.reset();
    GUnitCardBox = nullptr;
}

// Draws one cell from the type list, the unit type table and the purchase arrays, keeping nothing
// itself. A change to those arrays therefore shows only after a Redraw of the grid.
void TF6_KUPI::DG1DrawCell(int j, int r, const Rect& rect, TGridDrawState) {
    Canvas& c = DG1->GetCanvas();
    const int x = rect.left;
    const int y = rect.top;
    if (r == 0) {
        static const char* heads[8] = {"",       " Type",  " Fire",    " Armor",
                                       " Speed", "Energy", "ST radar", " Price"};
        if (j >= 1 && j <= 7) {
            c.brush.style = BrushStyle::Clear;
            c.TextOut(x + 1, y, heads[j]);
        }
        return;
    }
    const TPurchaseEntryRec e = GetPurchaseListEntry(r, 0);
    const int t = e.UnitType;
    const TUnitTypeRec& u = GUnitTypes[t];
    const QColor band = BandColour(e.BandColour);
    c.Fill(rect, band);
    // The class is -1 or lower for types without technology. The index is raised to 0 to stay
    // within GTechBonus, and classed keeps such a type from showing the bonuses of class 0.
    int k = GetTechClassOfType(t);
    if (k < 0) k = 0;
    auto bonus = [&](int kind) { return static_cast<int>(GTechBonus[1][k][kind]); };
    const bool classed = GetTechClassOfType(t) >= 0;
    c.brush.style = BrushStyle::Clear;
    switch (j) {
        case 0: {
            c.Fill(rect, colors::kBlack);
            c.Fill({rect.left, rect.top, rect.right, rect.top + 1}, band);
            // The two halves stand side by side, 42 pixels apart; a single picture is shifted by
            // 21 so that it sits in the middle of the same space.
            if (IsTwoCell(t)) {
                GPlayerUnitImages.Draw(c, x, y, (u.SpriteRow + 1) * 8);
                GPlayerUnitImages.Draw(c, x + 42, y, u.SpriteRow * 8);
            } else {
                GPlayerUnitImages.Draw(c, x + 21, y, SinglePicture(t));
            }
            if (!InRange(t, 35, 39)) GInsigniaImages.Draw(c, x + 60, y + 1, u.Insignia);
            break;
        }
        case 1:
            c.TextOut(x + 1, y + 3, u.Name);
            break;
        case 2:
            DrawPurchaseGridStatCell(c, u.Fire, classed ? bonus(tkFire) : 0, 2, rect);
            break;
        case 3:
            DrawPurchaseGridStatCell(c, u.Shield, classed ? bonus(tkShield) : 0, 3, rect);
            break;
        case 4:
            DrawPurchaseGridStatCell(c, u.Speed, classed ? bonus(tkSpeed) : 0, 4, rect);
            break;
        case 5:
            DrawPurchaseGridStatCell(c, u.Energy, classed ? bonus(tkEnergy) : 0, 5, rect);
            break;
        case 6:
            if (GAntiStealthTypes.test(static_cast<std::size_t>(t)))
                c.TextOut(x + 1, y + 4, "   YES");
            break;
        case 7:
            c.TextOut(x + 10, y + 4, std::to_string(u.Price));
            break;
        default:
            if (j >= 8 && j <= 27) {
                // Column 8 shows cell 1 and column 27 cell 20. An empty cell keeps just the band
                // colour filled in above.
                const std::uint16_t pic = GBoughtPictures[j - 7][r];
                if (pic != kNoPicture) GPlayerUnitImages.Draw(c, x, y, pic);
            }
            break;
    }
}

// Uses the row handed in by the event, not DG1->Row(), and leaves the permission flag untouched,
// so no row is refused here.
void TF6_KUPI::DG1SelectCell(int, int row, bool&) {
    DrawUnitCard(GetPurchaseListEntry(row, 0).UnitType);
}

void TF6_KUPI::btKUPIClick() {
    PlaySoundEffect(seShopClick);
    BuyOrReturnUnit(GetPurchaseListEntry(DG1->Row(), 0).UnitType, 1);
    // The purchase changes only the arrays and the points label; the grid must be redrawn to show
    // the new picture.
    DG1->Redraw();
}

void TF6_KUPI::btVRATIClick() {
    PlaySoundEffect(seShopClick);
    BuyOrReturnUnit(GetPurchaseListEntry(DG1->Row(), 0).UnitType, 0);
    DG1->Redraw();
}

// Creates the listed units, reports ships that came back, and closes only if the player has a
// living unit or can buy nothing more. Otherwise the window stays open with an empty list and the
// refunded points.
void TF6_KUPI::BTfinishClick() {
    PlaySoundEffect(seClick);
    BTfinish->SetCaption("GENERATING NAMES...");
    // Creation runs inside this click handler, so the changed caption has to be put on screen now
    // or it would not be seen while the work goes on.
    PresentPendingDrawing();
    const int takenBack = CreatePurchasedUnits();
    // The listed units exist now; a second FINISH must not make them again.
    ClearPurchaseList();
    DG1->Redraw();
    ShowPoints();
    BTfinish->SetCaption("FINISH");
    if (takenBack > 0)
        ShowMessage(std::to_string(takenBack) + " UNITS COULD NOT ENTER THE MAP. POINTS RETURNED.");
    if (!HasAlivePlayerUnit()) {
        ShowMessage("YOU MUST BUY SOMETHING.");
        // With nothing left to buy the player could never leave.
        bool anyBuyable = false;
        // Runs after the list is cleared and points are refunded, so it judges what the player can
        // really afford now. One type that passes is enough to keep the window open.
        for (int r = 1; r <= PurchaseRowCount && !anyBuyable; ++r)
            anyBuyable =
                CheckUnitPurchase(GetPurchaseListEntry(r, 0).UnitType) == TPurchaseRefusal::prNone;
        if (anyBuyable) return;
    }
    // Must be set before Close, whose OnClose handler reads it, and reset afterwards so that a
    // later close from the desktop is still passed to the battle window.
    closingByUs_ = true;
    Close();
    closingByUs_ = false;
}

void TF6_KUPI::btHELPClick() {
    PlaySoundEffect(seClick);
    ShowPictureHelp(2);
}

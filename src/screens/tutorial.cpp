/*
 * Builds a tutorial window with one sheet per page, and a smaller window that shows a single help
 * picture chosen by a tag. The tutorial's constructor creates the labels and empty images up
 * front, taking the wording from a per-page table; picture files are read later, when the window
 * is activated or a page is turned. NEXT and BACK first change the active page and then load its
 * picture, since the loader asks the page control which page is showing. Each load ends by
 * painting that page's diagram over the picture. Both windows publish themselves through a global
 * pointer that their destructors clear.
 */
#include "screens/tutorial.h"

#include "battle/services.h"
#include "data/game_state.h"

TFTUTOR* FTUTOR = nullptr;
TFhelp* Fhelp = nullptr;

namespace {

// Only a marker compared with ==, so the colour itself is not painted. A text that really wanted
// this exact ground would come out transparent instead.
const QColor kNone{1, 2, 3};  // no background: the text stands on the page

// One text of a page; x < 0 follows the previous text on its line, -x pixels on.
struct TPageText {
    // Zero counts as an absolute position, not as a continuation. A continued text still carries
    // its own y, which has to repeat that of the text before it to stay on the same line.
    int x;
    int y;
    const char* text;
    QColor fg;
    QColor bg = kNone;
    // Font height in pixels. It comes after bg in the initializer order, so a transparent text in
    // another size has to spell out kNone first, as the 11-pixel ones on page 4 do.
    int px = 15;
};

using namespace colors;

// Indexed by page number, 0 to 6. The paths are appended straight to GBaseDir, so each one keeps
// its leading separator. Entry 0 serves twice: as the backdrop of page 0 and as that page's
// picture after BACK.
const char* const kPictures[7] = {"\\BMP\\MENI\\ssStation.JPG", "\\BMP\\MENI\\SSMENI.JPG",
                                  "\\BMP\\MENI\\SKUP.JPG",      "\\BMP\\MENI\\ORDER.JPG",
                                  "\\BMP\\MENI\\ssmen1.jpg",    "\\BMP\\MENI\\ssMoon.jpg",
                                  "\\BMP\\MENI\\galaxy.jpg"};

const char* const kTabs[8] = {"main",  "map",       "move",    "find enemy",
                              "radar", "game turn", "victory", ""};

// Both columns' headings of pages 1 to 4, and the page's title under the badge.
std::vector<TPageText> Headings(const char* title, const char* right, int rightX = 400) {
    return {{40, 8, title, kYellow},
            {20, 40, " CLASSIC BATTLESHIP GAME ", kYellow, kGreen},
            {rightX, 40, right, kYellow, kGreen}};
}

// Returns the texts of one page in the order they are to be laid out. The order matters: a
// negative x is measured from the entry just before it, so inserting or moving a line also shifts
// whatever continues it. A page outside 0 to 6 gives an empty list.
std::vector<TPageText> PageTexts(int page) {
    std::vector<TPageText> t;
    // Appends to t, so the headings and the body can be added in separate steps while keeping
    // their order.
    const auto add = [&t](std::vector<TPageText> more) {
        t.insert(t.end(), more.begin(), more.end());
    };
    switch (page) {
        case 0:
            // Below the corner picture the page opens with, on the station picture behind
            // it, so no line runs from one picture onto the other.
            add({{60, 214, "WELCOME TO THE CALDERYN TUTORIAL", kAqua},
                 {60, 244, "WE'LL EXPLAIN BASIC GAME CONCEPTS", kYellow},
                 {60, 264, "BY COMPARING THE GAME WITH THE CLASSIC ", kYellow},
                 {-1, 264, "BATTLESHIP GAME", kBlue},
                 {60, 298, "CALDERYN ", kYellow, kGreen},
                 {-6, 298, "DIFFERS FROM THE", kYellow},
                 {-6, 298, " CLASSIC BATTLESHIP GAME ", kYellow, kGreen},
                 {-6, 298, "IN THE FOLLOWING:", kYellow},
                 {60, 334, " 1 ", kYellow, kRed},
                 {-8, 334, " UNITS OF BOTH PLAYERS ARE ON THE SAME MAP (GRID) ", kYellow, kRed},
                 {60, 360, " 2 ", kYellow, kRed},
                 {-8, 360, " UNITS (SHIPS, FIGHTERS, BOMBERS)  CAN MOVE ", kYellow, kRed},
                 {60, 386, " 3 ", kYellow, kRed},
                 {-8, 386, " UNITS CAN DISCOVER ENEMY UNITS BY USING RADAR ", kYellow, kRed}});
            break;
        case 1:
            add(Headings("MAP", "CALDERYN "));
            add({{20, 70, "IN CLASSIC BATTLESHIPS, YOUR SHIPS AND ", kBlue},
                 {20, 90, "ENEMY SHIPS ARE PLACED ON 2 DIFFERENT", kBlue},
                 {20, 110, "MAPS (10x10 GRID)", kBlue},
                 {400, 70, "IN CALDERYN, ALL SHIPS ARE PLACED", kRed},
                 {400, 90, "ON THE SAME MAP (GRID FROM 18x18 TO 96x96)", kRed}});
            break;
        case 2:
            add(Headings("MOVING UNITS", " CALDERYN "));
            add({{20, 70, "IN CLASSIC BATTLESHIPS ", kYellow},
                 {20, 90, "SHIPS CAN NOT MOVE", kYellow},
                 {400, 70, "IN CALDERYN", kYellow},
                 {400, 90, "UNITS CAN MOVE", kYellow},
                 {400, 280, " MOVE UNIT ", kYellow, kRed},
                 {400, 302, " LEFTCLICK ", kYellow, kBlue},
                 {-6, 302, "to select unit", kYellow},
                 {400, 324, " RIGHTCLICK ", kYellow, kBlue},
                 {-6, 324, "to select destination", kYellow},
                 {400, 352, " GROUP MOVE ", kYellow, kRed},
                 {400, 374, " DRAG (LEFTCLICK)", kYellow, kBlue},
                 {-6, 374, "to select area (rectangle)", kYellow},
                 {400, 396, " RIGHTCLICK ", kYellow, kBlue},
                 {-6, 396, "to select destination", kYellow}});
            break;
        case 3:
            add(Headings("FINDING ENEMY", "CALDERYN "));
            add({{20, 70, "IN CLASSIC BATTLESHIPS ", kYellow},
                 {20, 90, "YOU CAN OPEN FIRE (MAKE SOME FIELD VISIBLE)", kYellow},
                 {20, 110, "ANYWHERE ON THE ENEMY'S MAP", kYellow},
                 {400, 70, "IN CALDERYN", kYellow},
                 {400, 90, "YOUR UNITS DISCOVER ENEMY BY TURNING", kYellow},
                 {400, 110, "THEIR RADAR ON (AND MAKING FIELDS ", kYellow},
                 {400, 130, "AROUND THEM VISIBLE)", kYellow},
                 {400, 320, "WHEN UNIT DISCOVERS ENEMY, ", kRed},
                 {400, 340, "IT CAN OPEN FIRE", kRed},
                 {400, 370, " FIRE ", kYellow, kRed},
                 {-6, 370, " RIGHTCLICK ", kYellow, kBlue},
                 {-6, 370, " to select target and fire ", kRed, kYellow}});
            break;
        case 4:
            // The right column starts further left: its long red lines fit the page.
            add(Headings("RADAR OFF", " CALDERYN ", 380));
            add({{400, 164, "BLUE SHIPS AFTER MOVING", kAqua, kNone, 11},
                 {400, 178, " WITH THEIR RADAR ON", kAqua, kNone, 11},
                 {580, 164, "AFTER THE END OF TURN,", kAqua, kNone, 11},
                 {580, 178, "RADAR RANGES ARE DISABLED", kAqua, kNone, 11},
                 {20, 70, "IN CLASSIC BATTLESHIPS ", kYellow},
                 {20, 90, "OPEN FIELDS       REMAIN OPEN (VISIBLE)", kYellow},
                 {20, 110, "TILL THE END OF THE GAME", kYellow},
                 {380, 70, "IN CALDERYN", kYellow},
                 {380, 90, " OPEN (VISIBLE) FIELDS ARE DISABLED OR ", kRed, kYellow},
                 {380, 110, " BECOME INVISIBLE AT THE END OF GAME TURN ", kRed, kYellow}});
            break;
        case 5:
            add({{40, 8, " GAME TURN ", kYellow},
                 {200, 36, " START OF GAME TURN", kYellow, kGreen},
                 {200, 60, " START OF PLAYER PHASE", kYellow, kBlue},
                 {220, 82, "Player moves unit ", kAqua},
                 {220, 100, "Unit turns radar on ", kAqua},
                 {220, 118, "and discovers enemy ship ", kAqua},
                 {220, 136, "Player opens fire to the enemy ", kAqua},
                 {200, 160, " When player moves all his units, ", kYellow, kGreen},
                 {200, 178, " that will be the end of player's phase", kYellow, kGreen},
                 {200, 204, " END OF PLAYER PHASE", kYellow, kBlue},
                 {200, 230, " All radar ranges are disabled and", kYellow, kGreen},
                 {200, 248, " all discovered enemy units become invisible", kYellow, kGreen},
                 {200, 276, " START OF ENEMY (PC) PHASE", kYellow, kRed},
                 {200, 300, " Enemy (PC) manage his units the same way as player does ", kYellow},
                 {200, 324, " END OF ENEMY (PC) PHASE", kYellow, kRed},
                 {200, 350, " END OF GAME TURN", kYellow, kGreen}});
            break;
        case 6: {
            add({{40, 8, " VICTORY ", kYellow},
                 {10, 36,
                  "  DEPENDING OF THE MISSION TYPE, you are victorious when you achieve the "
                  "following  ",
                  kYellow, kNavy},
                 {10, 66, " MISSION TYPE ", kYellow, kBlue},
                 {262, 66, " VICTORY CONDITIONS", kYellow, kBlue}});
            // Each cell in two lines, so both columns fit the page.
            static const char* const rows[6][4] = {
                {" Conquer all enemy", " major stations", " All MAJOR enemy stations must be under",
                 " your control (blue color)"},
                {" Defend your stations", "", " At the end of last turn all yours MAJOR",
                 " stations must be still yours"},
                {" Destroy specific", " enemy ships", " Till the end of last turn you must destroy",
                 " given number of enemy ships "},
                {" Secure transporters", " the friendly station ",
                 " Till the end of last turn you must put your",
                 " transport ships in the given station"},
                {" DEATH-MATCH:", " Eliminate enemy units ",
                 " You must destroy all enemy ships, fighters and",
                 " artillery till the end of the last turn"},
                {" FREE HUNT -", " Eliminate enemy units ",
                 " Same as Death-Match, with allmost unlimited time", " (major victory dissabled)"},
            };
            // Mission rows are 42 pixels apart, with the second line of a cell 17 below the first.
            // Row 0 starts at 92 and row 5 at 302, its second line at 319, which leaves room for
            // the closing line at 354. Another row would start at 344 and run into it.
            for (int r = 0; r < 6; ++r) {
                const int y = 92 + 42 * r;
                t.push_back({10, y, rows[r][0], kYellow, kRed, 13});
                // A left cell without a second line gets no label at all, rather than an empty
                // coloured strip.
                if (rows[r][1][0] != 0) t.push_back({10, y + 17, rows[r][1], kYellow, kRed, 13});
                t.push_back({262, y, rows[r][2], kYellow, kGreen, 13});
                t.push_back({262, y + 17, rows[r][3], kYellow, kGreen, 13});
            }
            t.push_back(
                {180, 354, "  FOR DETAIL INFORMATION, GO TO THE MAIN HELP  ", kNavy, kGreen});
            break;
        }
        default:
            break;
    }
    return t;
}

}  // namespace

// Creates every control once; no picture file is read here. The images stay at zero size until
// ShowPicture gives them one.
TFTUTOR::TFTUTOR() : Form("FTUTOR", 765, 489) {
    SetColor(kGray);
    SetPlacement(FormPlacement::Centred);
    Label1 = std::make_unique<Label>(*this);
    Label1->SetFont(Font::Pixels("Arial", 21, true, kAqua));
    Label1->SetTransparent(true);
    Label1->SetCaption("Calderyn Tutorial");
    Label1->SetPosition(6, 5);

    PC = std::make_unique<PageControl>(*this);
    PC->SetBounds(1, 43, 761, 443);
    PC->SetTabWidth(107);
    PC->SetFont(Font::Pixels("Arial", 13, false, kBlack));
    PC->SetPageColor(kGray);
    // Eight sheets are added, but the last is skipped before anything is put on it, so images
    // holds exactly seven entries and its index equals the page number. ShowPicture and
    // DrawDiagram depend on that match.
    for (int p = 0; p < 8; ++p) {
        Panel& page = PC->AddPage(kTabs[p]);
        page.SetFont(Font::Pixels("Arial", 15, true, kYellow));
        if (p == 7) continue;  // the eighth sheet stays empty and is never selected
        if (p == 0) {
            // The station picture stands behind the page from the start, so the texts below
            // the small corner picture have the same ground before and after BACK.
            backdrop = std::make_unique<Image>(*this, &page);
            backdrop->SetBounds(0, 0, 0, 0);
        }
        auto image = std::make_unique<Image>(*this, &page);
        image->SetBounds(0, 0, 0, 0);
        images.push_back(std::move(image));
        // The number badge, then the texts in reading order.
        std::vector<TPageText> items = {{0, 0, nullptr, kYellow, kRed}};
        const std::vector<TPageText> more = PageTexts(p);
        items.insert(items.end(), more.begin(), more.end());
        const std::string badge = " " + std::to_string(p) + " ";
        // Starts again at 0 for each page, so a continued text can't be placed after a label of
        // another page.
        int lastRight = 0;
        for (const TPageText& item : items) {
            auto l = std::make_unique<Label>(*this, &page);
            l->SetFont(Font::Pixels("Arial", item.px, true, item.fg));
            if (item.bg == kNone) {
                l->SetTransparent(true);
            } else {
                l->SetColor(item.bg);
            }
            // Font and caption are set before the width is read further down, because the next
            // text may be placed from this label's right edge.
            l->SetCaption(item.text != nullptr ? item.text : badge);
            // Subtracting the negative x adds the gap. If the previous label ends at 160 and x is
            // -6, this one starts at 166; with x of 60 it starts at 60 whatever came before.
            const int x = item.x < 0 ? lastRight - item.x : item.x;
            l->SetPosition(x, item.y);
            lastRight = l->Left() + l->Width();
            texts.push_back(std::move(l));
            // Pushed together with texts, so both vectors share one index. Adding a label to one
            // without the other would pair later texts with the wrong ground.
            grounds.push_back(item.bg == kNone ? QColor() : item.bg);
        }
    }

    // Gives the three buttons the same font and owner; only bounds and caption differ. The caller
    // keeps ownership of the result and wires the click itself.
    const auto button = [this](int x, int y, int w, int h, const char* caption) {
        auto b = std::make_unique<Button>(*this);
        b->SetBounds(x, y, w, h);
        b->SetFont(Font::Pixels("Arial", 15, true, kBlack));
        b->SetCaption(caption);
        return b;
    };
    btBACK = button(429, 6, 108, 27, "BACK");
    btBACK->OnClick = [this] { btBACKClick(); };
    btNEXT = button(539, 6, 102, 27, "NEXT");
    btNEXT->OnClick = [this] { btNEXTClick(); };
    btCLOSE = button(700, 4, 61, 27, "CLOSE");
    btCLOSE->OnClick = [this] { btCLOSEClick(); };
    PC->SetActivePage(0);
    OnActivate = [this] { FormActivate(); };
    // The pointer follows the window built last. It does not own the window.
    FTUTOR = this;
}

TFTUTOR::~TFTUTOR() {
    // Cleared only if it still refers to this window, so destroying an older window leaves the
    // pointer to a newer one intact.
    if (FTUTOR == this) FTUTOR = nullptr;
}

// Loads no picture itself. That is left to FormActivate, which also switches BACK off again, since
// page 0 has nothing before it.
void TFTUTOR::Open() {
    btNEXT->SetEnabled(true);
    btBACK->SetEnabled(true);
    PC->SetActivePage(0);
    ShowModal();
}

// Replaces the picture of one page. The page number indexes images without a check, so it must be
// 0 to 6; both callers ensure this. The file name is added to GBaseDir as it stands.
void TFTUTOR::ShowPicture(int page, const char* file) {
    Image& image = *images[static_cast<std::size_t>(page)];
    Bitmap picture;
    picture.Assign(LoadJpeg(GBaseDir + file));
    // The image takes the size of the loaded picture, so nothing is scaled and diagram coordinates
    // stay in plain pixels.
    image.SetBounds(0, 0, picture.Width(), picture.Height());
    image.SetPicture(picture);
    // Has to follow SetPicture, because the diagram is painted on this same image and belongs on
    // top of the new picture.
    DrawDiagram(page);
}

// Runs whenever the window is activated and puts it back to the first page with only NEXT usable.
// It also reads the backdrop again.
void TFTUTOR::FormActivate() {
    btNEXT->SetEnabled(true);
    btBACK->SetEnabled(false);
    PC->SetActivePage(0);
    Bitmap station;
    station.Assign(LoadJpeg(GBaseDir + kPictures[0]));
    backdrop->SetBounds(0, 0, station.Width(), station.Height());
    backdrop->SetPicture(station);
    // Page 0 opens with the small corner picture, not with kPictures[0]. Coming back to it with
    // BACK goes through LoadTutorialPagePicture and shows the station picture instead.
    ShowPicture(0, "\\BMP\\MENI\\SSCORNER.JPG");
}

// Shows the table's picture for whichever page is active, so the page must be switched before the
// call. The range test leaves out the empty eighth sheet and a negative page number.
void TFTUTOR::LoadTutorialPagePicture() {
    const int p = PC->ActivePage();
    if (p >= 0 && p <= 6) ShowPicture(p, kPictures[p]);
}

// Moves one page on from 0 to 5. From page 5, for example, it shows page 6, switches NEXT off and
// plays the click; from page 2 it turns the page silently.
void TFTUTOR::btNEXTClick() {
    const int n = PC->ActivePage();
    if (n == 6) PlaySoundEffect(seClick);
    if (n < 0 || n > 5) return;
    PC->SetActivePage(n + 1);
    LoadTutorialPagePicture();
    // BACK is switched off only for page 0, so leaving that page is the one moment it has to come
    // on.
    if (n == 0) btBACK->SetEnabled(true);
    if (n + 1 == 6) {
        btNEXT->SetEnabled(false);
        PlaySoundEffect(seClick);
    }
}

// The reverse of btNEXTClick, valid from pages 1 to 6. The click sounds only on arriving at page
// 0, where BACK is switched off.
void TFTUTOR::btBACKClick() {
    const int n = PC->ActivePage();
    if (n < 1 || n > 6) return;
    PC->SetActivePage(n - 1);
    LoadTutorialPagePicture();
    if (n - 1 == 0) {
        btBACK->SetEnabled(false);
        PlaySoundEffect(seClick);
    }
    // Tests the page that was left, not the new one: NEXT goes off on reaching page 6, so stepping
    // back from there must restore it.
    if (n == 6) btNEXT->SetEnabled(true);
}

// Resets the buttons and the page before closing, so the window is not left standing on the page
// where the reader stopped.
void TFTUTOR::btCLOSEClick() {
    PlaySoundEffect(seClick);
    btNEXT->SetEnabled(true);
    btBACK->SetEnabled(true);
    PC->SetActivePage(0);
    Close();
}

// Ship outlines and grids in filled and outlined rectangles.
void TFTUTOR::DrawDiagram(int page) {
    // The images sit at 0, 0 of their sheet, so these coordinates are the same as those in
    // PageTexts. Moving a diagram means checking it against the labels of that page.
    Canvas& c = images[static_cast<std::size_t>(page)]->GetCanvas();
    // Draws cells by cells squares. The extra pixel makes room for the far border: ten cells of 16
    // from x 20 put their last line at 180, so the rectangle ends at 181. The loop adds just the
    // inner lines, 1 to cells - 1.
    const auto grid = [&c](int x, int y, int cells, int size, const QColor& line) {
        c.SolidRectangle({x, y, x + cells * size + 1, y + cells * size + 1}, line,
                         QColor(20, 28, 60));
        for (int i = 1; i < cells; ++i) {
            c.MoveTo(x + i * size, y);
            c.LineTo(x + i * size, y + cells * size);
            c.MoveTo(x, y + i * size);
            c.LineTo(x + cells * size, y + i * size);
        }
    };
    // Takes pixels, not cells, so callers have to line ships up with their grid by hand.
    const auto ship = [&c](int x, int y, int w, int h, const QColor& fill) {
        c.SolidRectangle({x, y, x + w, y + h}, colors::kWhite, fill);
    };
    switch (page) {
        case 1:
            grid(20, 150, 10, 16, kSilver);
            grid(200, 150, 10, 16, kSilver);
            // Lies on the left grid at column 1, row 2, counted from 0: 20 + 16 = 36 and 150 + 2 *
            // 16 = 182. A width of 64 covers four cells.
            ship(36, 182, 64, 16, kBlue);
            ship(248, 214, 16, 48, kRed);
            grid(400, 130, 18, 15, kSilver);
            ship(430, 160, 60, 15, kBlue);
            ship(565, 235, 15, 45, kRed);
            break;
        case 2:
            grid(20, 130, 10, 20, kSilver);
            ship(60, 170, 80, 20, kBlue);
            grid(400, 120, 8, 20, kSilver);
            ship(420, 140, 40, 20, kBlue);
            // The arrowless course line starts beside the first ship, at half its height, and ends
            // at 540, 230, the middle of the second. That ship is drawn afterwards and so covers
            // the end of the line.
            c.pen = {kYellow, 2, PenMode::Copy};
            c.MoveTo(462, 150);
            c.LineTo(540, 230);
            ship(520, 220, 40, 20, kBlue);
            break;
        case 3:
            grid(20, 150, 10, 16, kSilver);
            c.Fill({85, 198, 101, 214}, kRed);
            grid(400, 160, 9, 16, kSilver);
            // The lit area is five cells square, 80 pixels at 16 each. The blue ship is in its
            // middle cell and the red one in its lower right corner, so both must be drawn after
            // it.
            c.SolidRectangle({416, 176, 496, 256}, kAqua, QColor(0, 90, 120));
            ship(448, 208, 16, 16, kBlue);
            ship(480, 240, 16, 16, kRed);
            break;
        case 4:
            grid(20, 150, 10, 16, kSilver);
            c.Fill({37, 167, 85, 199}, kSilver);
            grid(400, 200, 10, 16, kSilver);
            // A lit area of four by four cells leaves one cell free around the two-cell ship. The
            // grid at 580 repeats the ship in the same cells without that area, which shows the
            // state after the turn.
            c.SolidRectangle({417, 217, 481, 281}, kAqua, QColor(0, 90, 120));
            ship(433, 233, 32, 16, kBlue);
            grid(580, 200, 10, 16, kSilver);
            ship(613, 233, 32, 16, kBlue);
            break;
        // Pages 0, 5 and 6 have no diagram; their pictures stay as loaded.
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Help pictures

TFhelp::TFhelp() : Form("Fhelp", 606, 540) {
    SetPlacement(FormPlacement::Centred);
    clickArea_ = std::make_unique<PaintBox>(*this);
    clickArea_->SetTransparent(true);
    // Wide enough for the larger width and tall enough for the larger height of the two window
    // sizes, 606 by 540 and 667 by 492, so a click anywhere on either picture lands on it.
    clickArea_->SetBounds(0, 0, 667, 540);
    // The button and position are ignored: pressing any mouse button closes the window.
    clickArea_->OnMouseDown = [this](TMouseButton, TShiftState, int, int) { FormClick(); };
    OnActivate = [this] { FormActivate(); };
    OnPaint = [this] { FormPaint(); };
    Fhelp = this;
}

TFhelp::~TFhelp() {
    if (Fhelp == this) Fhelp = nullptr;
}

// Tag has to be set before the window is activated, because the size is chosen here. Any value
// other than 1 or 2 leaves the size alone.
void TFhelp::FormActivate() {
    if (Tag == 1) SetClientSize(606, 540);
    if (Tag == 2) SetClientSize(667, 492);
}

// Reads the bitmap from disk on every repaint and keeps no copy. With another Tag nothing is
// loaded, the bitmap stays empty and nothing is drawn.
void TFhelp::FormPaint() {
    Bitmap picture;
    if (Tag == 1) picture.LoadFromFile(GBaseDir + "\\BMP\\MENI\\GAMEHELP.bmp");
    if (Tag == 2) picture.LoadFromFile(GBaseDir + "\\BMP\\MENI\\HELPBUY.bmp");
    if (!picture.Empty()) GetCanvas().Draw(0, 0, picture);
}

void TFhelp::FormClick() {
    Close();
}

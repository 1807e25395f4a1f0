/*
 * Holds the two help screens as plain tables of boxes and notes in picture pixels, and works on
 * such a table in three ways. Paint draws it, LayoutFaults measures it and AllText strings its
 * words together. Paint and LayoutFaults share the fonts, NameRect, NoteRect and NotesTop, so a
 * changed margin or size moves the drawing and its check together. Text flags and the side margin
 * of the notes are written out in both functions and have to be changed in both.
 */
#include "gamedata/help_pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace gamedata::help {

namespace {

constexpr int kNameTop = 4;     // the box's name, one line
constexpr int kNoteTop = 22;    // its note, wrapped below the name
constexpr int kInset = 6;       // left, right and bottom margin inside a box
constexpr int kNoteLine = 17;   // pitch of the notes under the boxes
constexpr int kCloseLine = 22;  // the closing line at the bottom

// The size is in pixels, like the boxes, so the proportion of text to box does not depend on the
// screen's resolution.
QFont Arial(int px, bool bold) {
    QFont f("Arial");
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QFont TitleFont() {
    return Arial(20, true);
}
QFont NameFont() {
    return Arial(13, true);
}
QFont NoteFont() {
    return Arial(12, false);
}

const char* const kClose = "Click anywhere to close this help";

// For the 194 by 58 box MINIMAP this leaves 182 by 48 pixels.
QRect NameRect(const TBox& b) {
    return b.rect.adjusted(kInset, kNameTop, -kInset, -kInset);
}
// Starts lower than NameRect but ends at the same bottom margin; in MINIMAP 182 by 30 pixels
// remain for the wrapped note.
QRect NoteRect(const TBox& b) {
    return b.rect.adjusted(kInset, kNoteTop, -kInset, -kInset);
}
// Counts up from the bottom edge, so each added note pushes the block 17 pixels nearer to the
// boxes. The battle map's six notes start at 540 - 102 - 22 - 6 = 410.
int NotesTop(const TDiagram& d) {
    return d.height - kNoteLine * static_cast<int>(d.notes.size()) - kCloseLine - 6;
}

}  // namespace

// The map box ends at x 386 and the right column runs from 398 to 592, which leaves the same 14
// pixels at both sides of the 606.
TDiagram MapHelp() {
    TDiagram d;
    d.width = 606;
    d.height = 540;
    d.title = "THE BATTLE MAP";
    // Laid out as the window is: the map on the left, the right column from the minimap down.
    d.boxes = {
        {{14, 44, 372, 360},
         "MAP VIEW",
         "Your units, and the enemy units your radar has found. The fields your selected unit "
         "can reach are marked. STR shows the strategic view, which takes no clicks; TAC "
         "brings the tactical view back for orders."},
        {{398, 44, 194, 58}, "MINIMAP", "the whole map: click it to move the view there"},
        {{398, 108, 194, 84},
         "UNIT CARD",
         "the selected unit, or the group after a selection box; a spotted enemy under the "
         "pointer; ? opens this help"},
        {{398, 198, 194, 112},
         "STAND  REPAIR  STR  HQ",
         "STAND: the unit stays and sweeps its radar. REPAIR: shield back beside your station "
         "or supply ship. STR / TAC: the two views. HQ: the headquarters."},
        {{398, 316, 194, 42}, "BATTLE LOG", "what happened, newest on top"},
        {{398, 362, 194, 44}, "STATUS", "turn, points, pointer's field"},
    };
    // Each string is one drawn line and is not wrapped, so a longer sentence has to be split by
    // hand, as the fourth and fifth are.
    d.notes = {
        "LEFT CLICK your unit: select it.   RIGHT CLICK a marked field: it moves there.",
        "LEFT DRAG a box round your units, then RIGHT CLICK a field: the group moves together.",
        "A unit whose radar finds enemies waits for your shot: RIGHT CLICK a spotted enemy.",
        "Every unit acts once a turn; STAND is an order too. When the last unit has acted,",
        "the turn ends by itself and the enemy moves. There is no end-turn button.",
        "Scroll: rest the pointer on the screen's edge, or click the minimap.",
    };
    return d;
}

// All three rows of boxes end at x 653, so a box made wider has to take the pixels from its
// neighbour in the row.
TDiagram PurchaseHelp() {
    TDiagram d;
    d.width = 667;
    d.height = 492;
    d.title = "BUYING UNITS";
    d.boxes = {
        {{14, 44, 639, 92},
         "UNIT LIST",
         "Every type you may buy, with its fire, armor (shield), speed, energy, radar and price. "
         "Click "
         "a row to see the type's card. The units you list show as small pictures in their "
         "row."},
        {{14, 142, 310, 52},
         "PRODUCTION POINTS",
         "what you have left; a listed unit costs its price"},
        {{330, 142, 323, 52}, "RESTRICTION", "the types this mission does not let you buy"},
        {{14, 200, 200, 118},
         "UNIT CARD",
         "the selected type: its ability, FIRE, SHIELD, SPEED and ENERGY with your "
         "technologies, and its radar cover"},
        {{220, 200, 262, 118},
         "Purchase Unit   Remove Unit   ?",
         "Purchase Unit lists one more unit of the selected type. Remove Unit takes the last "
         "one off again and gives its points back. ? opens this help."},
        {{488, 200, 165, 118},
         "FINISH",
         "creates the listed units and takes you back to the headquarters"},
    };
    d.notes = {
        "Ships enter the map at once, at your side's edge.",
        "Fighters, bombers, artillery and radars are placed by you on the battle map: pick one",
        "in the list there, then click a free obstacle field (one no ship can enter) within",
        "3 fields of one of your stations.",
        "Better shields, fire, speed, radar and energy: TECHNOLOGY CENTER in the headquarters.",
    };
    return d;
}

// Fonts need a running QGuiApplication, here as well as in LayoutFaults.
QImage Paint(const TDiagram& d) {
    QImage img(d.width, d.height, QImage::Format_RGB32);
    // A new QImage starts with undefined pixels, so the background has to be filled before
    // anything is drawn.
    img.fill(QColor(18, 24, 44));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(TitleFont());
    p.setPen(QColor(255, 255, 0));
    p.drawText(QRect(0, 6, d.width, 28), Qt::AlignHCenter, QString::fromStdString(d.title));
    for (const TBox& b : d.boxes) {
        // Pen and font are set again for every box, because the texts of the box before have
        // changed them.
        p.setPen(QPen(QColor(0, 200, 255), 2));
        p.setBrush(QColor(30, 44, 80));
        p.drawRect(b.rect);
        p.setFont(NameFont());
        p.setPen(QColor(255, 255, 255));
        p.drawText(NameRect(b), Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(b.name));
        p.setFont(NoteFont());
        p.setPen(QColor(200, 220, 255));
        // LayoutFaults measures with the same word wrap; without it here, a long note would run on
        // in one line and be cut at the box.
        p.drawText(NoteRect(b), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   QString::fromStdString(b.note));
    }
    p.setFont(NoteFont());
    p.setPen(QColor(255, 255, 160));
    int y = NotesTop(d);
    for (const std::string& n : d.notes) {
        p.drawText(QRect(16, y, d.width - 32, kNoteLine), Qt::AlignLeft, QString::fromStdString(n));
        y += kNoteLine;
    }
    p.setPen(QColor(255, 120, 120));
    p.drawText(QRect(0, d.height - kCloseLine, d.width, 18), Qt::AlignHCenter, kClose);
    return img;
}

// Goes on after a fault, so one call lists them all.
std::vector<std::string> LayoutFaults(const TDiagram& d) {
    std::vector<std::string> faults;
    const QRect picture(0, 0, d.width, d.height);
    const QFontMetrics name(NameFont());
    const QFontMetrics note(NoteFont());
    // Stands in for the boxes when there are none: the title's strip ends at 34, and the notes
    // must keep below it.
    int lowest = 40;
    for (std::size_t i = 0; i < d.boxes.size(); ++i) {
        const TBox& b = d.boxes[i];
        if (!picture.contains(b.rect)) faults.push_back("box " + b.name + " leaves the picture");
        // Compares with earlier boxes only, so an overlapping pair is reported once.
        for (std::size_t j = 0; j < i; ++j)
            if (d.boxes[j].rect.intersects(b.rect))
                faults.push_back("box " + b.name + " overlaps box " + d.boxes[j].name);
        const QRect nameBox = NameRect(b);
        if (name.horizontalAdvance(QString::fromStdString(b.name)) > nameBox.width())
            faults.push_back("the name " + b.name + " is wider than its box");
        const QRect noteBox = NoteRect(b);
        // The result may be larger than the rectangle passed in, for instance with a single word
        // wider than the box, and that excess is what the next test looks for.
        const QRect used = note.boundingRect(noteBox, Qt::AlignHCenter | Qt::TextWordWrap,
                                             QString::fromStdString(b.note));
        if (used.height() > noteBox.height() || used.width() > noteBox.width())
            faults.push_back("the note of " + b.name + " does not fit its box");
        lowest = std::max(lowest, b.rect.bottom());
    }
    // The battle map's lowest box has its bottom at 405, so 409 is needed and 410 is there. A
    // seventh note would start the block at 393 and be reported.
    if (NotesTop(d) < lowest + 4) faults.push_back("the notes run into the boxes");
    for (const std::string& n : d.notes)
        if (note.horizontalAdvance(QString::fromStdString(n)) > d.width - 32)
            faults.push_back("the note \"" + n + "\" runs past the edge");
    return faults;
}

// The line breaks keep the last word of one text from joining the first of the next.
std::string AllText(const TDiagram& d) {
    std::string all = d.title;
    for (const TBox& b : d.boxes) all += "\n" + b.name + "\n" + b.note;
    for (const std::string& n : d.notes) all += "\n" + n;
    return all + "\n" + kClose;
}

}  // namespace gamedata::help

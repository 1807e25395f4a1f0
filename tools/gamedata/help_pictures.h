// The two help pictures of the game: the battle map's (GAMEHELP.bmp) and the purchase
// screen's (HELPBUY.bmp). Each is a labelled diagram of its screen with a few lines of notes;
// the layout is checked so no word leaves its box.
#pragma once

#include <QImage>
#include <QRect>
#include <string>
#include <vector>

namespace gamedata::help {

struct TBox {
    QRect rect;
    std::string name;
    std::string note;
};

struct TDiagram {
    int width = 0;
    int height = 0;
    std::string title;
    std::vector<TBox> boxes;
    std::vector<std::string> notes;
};

TDiagram MapHelp();
TDiagram PurchaseHelp();

QImage Paint(const TDiagram& d);

// Every text of the diagram that does not fit its place: a name or note wider or taller than
// its box, boxes that overlap or leave the picture, notes that run into the boxes or past the
// edge. Empty when the picture reads whole.
std::vector<std::string> LayoutFaults(const TDiagram& d);

// Every word the diagram draws, for tests of what it says.
std::string AllText(const TDiagram& d);

}  // namespace gamedata::help

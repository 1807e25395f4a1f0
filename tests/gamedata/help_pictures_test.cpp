// The help pictures say what their screens do, in words that fit their boxes.
#include "gamedata/help_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gamedata::help::AllText;
using gamedata::help::LayoutFaults;
using gamedata::help::MapHelp;
using gamedata::help::PurchaseHelp;
using gamedata::help::TDiagram;

bool Says(const TDiagram& d, const std::string& words) {
    return AllText(d).find(words) != std::string::npos;
}

// Comparing with an empty list, rather than asking whether it is empty, makes a failing run print
// the faults themselves.
TEST(HelpPictures, EveryTextFitsItsBox) {
    EXPECT_EQ(LayoutFaults(MapHelp()), std::vector<std::string>{});
    EXPECT_EQ(LayoutFaults(PurchaseHelp()), std::vector<std::string>{});
}

// Shows that the check for faults can fail at all, since an empty list from it would otherwise
// prove little.
TEST(HelpPictures, LayoutFaultsAreFound) {
    struct Case {
        const char* why;
        void (*spoil)(TDiagram&);
        const char* fault;
    };
    // The cases rely on the order of the boxes in MapHelp(): boxes[1] has to be MINIMAP, as the
    // expected texts name it. The lambdas capture nothing, which lets them convert to the plain
    // function pointer in Case.
    const Case cases[] = {
        {"a note too long for its box",
         [](TDiagram& d) { d.boxes[1].note = std::string(40, 'W') + " " + std::string(40, 'W'); },
         "the note of MINIMAP does not fit its box"},
        {"a name wider than its box",
         [](TDiagram& d) { d.boxes[1].name = "MINIMAP OF THE WHOLE MAP AND MORE"; },
         "is wider than its box"},
        {"two boxes on one place",
         [](TDiagram& d) { d.boxes[2].rect.moveTop(d.boxes[1].rect.top() + 10); },
         "overlaps box MINIMAP"},
        {"a box past the right edge", [](TDiagram& d) { d.boxes[1].rect.moveLeft(500); },
         "box MINIMAP leaves the picture"},
        {"so many notes they reach the boxes",
         [](TDiagram& d) { d.notes.insert(d.notes.end(), 4, "one more line"); },
         "the notes run into the boxes"},
        {"a note line past the edge", [](TDiagram& d) { d.notes.back() = std::string(120, 'x'); },
         "runs past the edge"},
    };
    for (const Case& c : cases) {
        // Each case spoils a new diagram, so no damage carries over to the next one.
        TDiagram d = MapHelp();
        c.spoil(d);
        const std::vector<std::string> faults = LayoutFaults(d);
        // One change may cause several faults, for instance when a moved box also meets others, so
        // it is enough that one of them holds the expected text.
        bool found = false;
        for (const std::string& f : faults) found = found || f.find(c.fault) != std::string::npos;
        EXPECT_TRUE(found) << c.why;
    }
}

TEST(HelpPictures, TheMapHelpNamesTheBattleMapsOwnControls) {
    const TDiagram d = MapHelp();
    for (const char* words :
         {"STAND", "REPAIR", "STR", "TAC", "HQ", "?", "MINIMAP", "RIGHT CLICK", "LEFT DRAG",
          "STAND is an order", "by itself", "screen's edge", "click the minimap"})
        EXPECT_TRUE(Says(d, words)) << words;
    // The battle map has no end-turn or exit button, and keys do not scroll.
    for (const char* words : {"END TURN", "EXIT", "Arrow", "arrow"})
        EXPECT_FALSE(Says(d, words)) << words;
}

TEST(HelpPictures, ThePurchaseHelpNamesTheButtonsAsTheyRead) {
    const TDiagram d = PurchaseHelp();
    for (const char* words : {"Purchase Unit", "Remove Unit", "FINISH", "?", "RESTRICTION",
                              "PRODUCTION POINTS", "TECHNOLOGY CENTER", "3 fields"})
        EXPECT_TRUE(Says(d, words)) << words;
    // "BUY\n" matches only where BUY ends a line of the text, so BUY followed by more words on its
    // line passes, unless "press" stands before it.
    for (const char* words : {"press BUY", "BUY\n", "appear at your station"})
        EXPECT_FALSE(Says(d, words)) << words;
}

}  // namespace

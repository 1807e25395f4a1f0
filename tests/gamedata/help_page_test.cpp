// The help page: plain HTML a new player can learn the game from, naming the controls as the
// game shows them and the unit values the game plays with.
#include "gamedata/help_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/unit_types.h"
#include "producer_folder.h"

namespace {

namespace fs = std::filesystem;

// Adds just the page's path to the folder and the Check() that come from the base class.
class HelpPageFolder : public ProducerFolder {
  public:
    HelpPageFolder() : ProducerFolder("help page") {}
    fs::path Page() const { return dir_ / "help" / "help.htm"; }
};

// The steps build on each other, each one damaging the file the step before left. Whole lists are
// compared, so every kind of damage must give exactly one failure and no side effects.
TEST_F(HelpPageFolder, WrittenWholeAndCheckedByEachRule) {
    EXPECT_EQ(Check(), std::vector<std::string>{});
    // The unnamed stream closes at the end of the statement, so the text is on disk before Check()
    // reads it. The script lands behind a complete page, which must not count as cut short as
    // well.
    std::ofstream(Page(), std::ios::app) << "<script>alert(1)</script>";
    EXPECT_EQ(Check(), std::vector<std::string>{"help/help.htm holds <script"});
    // Truncating also drops the script added above, which is why that failure is gone from the
    // next list.
    std::ofstream(Page(), std::ios::trunc) << "<html><body><h1>Calderyn";
    EXPECT_EQ(Check(), std::vector<std::string>{"help/help.htm is cut short"});
    fs::remove(Page());
    EXPECT_EQ(Check(), std::vector<std::string>{"help/help.htm is missing"});
}

// The searches are plain and case-sensitive: the page must say "no end-turn button", yet "END
// TURN" is refused. Lower-case "arrow" is refused only as "arrow key", so a word such as "narrow"
// may still appear.
TEST(HelpPage, CoversWhatANewPlayerNeeds) {
    // The page prints values from the unit table, so the table has to be filled before the text is
    // built.
    InitUnitTypeTable();
    const std::string page = gamedata::HelpPageText();
    // The controls as the screens name them, and each topic a first battle runs into.
    for (const char* words : {"no end-turn button",
                              "STAND",
                              "REPAIR",
                              "STR",
                              "TAC",
                              "HQ",
                              "minimap",
                              "Selection box",
                              "right-click",
                              "END OF PLAYER PHASE",
                              "START OF ENEMY PHASE",
                              "END OF ENEMY PHASE",
                              "anti-stealth",
                              "Air units",
                              "every shot hits",
                              "shield",
                              "energy",
                              "Refuelling",
                              "takes stations",
                              "Purchase Unit",
                              "Remove Unit",
                              "FINISH",
                              "within 3 fields",
                              "TECHNOLOGY CENTER",
                              "three marks",
                              "Conquer all enemy major stations",
                              "Defend your stations",
                              "Escort ships",
                              "Destroy all enemy units",
                              "MINOR VICTORY",
                              "CADET",
                              "CAPTAIN",
                              "ADMIRAL",
                              "SAVE GAME",
                              "LOAD GAME",
                              "rank",
                              "HALL OF FAME",
                              "Campaigns",
                              "MISSION ABORTED"})
        EXPECT_NE(page.find(words), std::string::npos) << words;
    // Buttons and keys the game does not have.
    for (const char* words : {"END TURN", "Arrow", "arrow key", "press BUY"})
        EXPECT_EQ(page.find(words), std::string::npos) << words;
}

TEST(HelpPage, TheUnitTableHoldsTheGamesOwnValues) {
    InitUnitTypeTable();
    const std::string page = gamedata::HelpPageText();
    struct Row {
        int type;
        const char* abilities;
    };
    // A destroyer finds stealth and takes stations; a mothership finds air units and fills two
    // fields; a stealth ship does neither; an auxiliary supplies; a radar never moves.
    for (const Row& r : {Row{40, "finds stealth, takes stations"},
                         Row{73, "finds air, takes stations, two fields"}, Row{13, "</td></tr>"},
                         Row{93, "refuels and repairs"}, Row{109, "placed, never moves"}}) {
        const TUnitTypeRec& u = GUnitTypes[r.type];
        // Joining the cells into one string checks their order too: speed, radar, shield, fire,
        // energy, price, then abilities. Two swapped columns fail even if both numbers are in the
        // row. The abilities cell is left open at its end, so the expected words need only begin
        // it; for type 13 the closing tags stand in their place, which proves that cell empty.
        const std::string cells =
            "<td class=\"num\">" + std::to_string(u.Speed) + "</td><td class=\"num\">" +
            std::to_string(u.Radar) + "</td><td class=\"num\">" + std::to_string(u.Shield) +
            "</td><td class=\"num\">" + std::to_string(u.Fire) + "</td><td class=\"num\">" +
            std::to_string(u.Energy) + "</td><td class=\"num\">" + std::to_string(u.Price) +
            "</td><td>" + r.abilities;
        // The name is matched with its cell tags around it, so a name that is part of a longer one
        // doesn't find the wrong row.
        const std::size_t row = page.find("<tr><td>" + u.Name + "</td>");
        // Without a row the substr below would start at npos and throw, so the test ends here.
        ASSERT_NE(row, std::string::npos) << u.Name;
        // The 5 is the length of the closing row tag. It keeps that tag in the cut-out line, where
        // the expected text of type 13 needs it, and ends the line before the next unit's values.
        const std::string line = page.substr(row, page.find("</tr>", row) + 5 - row);
        EXPECT_NE(line.find(cells), std::string::npos) << line;
    }
}

}  // namespace

// The help page help/help.htm that HELP opens in the desktop's browser: a guide for a new
// player, plain HTML without scripts. The table of unit types is written from the game's own
// type table, so its values are the ones the game plays with.
#include "gamedata/help_page.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "data/unit_types.h"
#include "gamedata/registry.h"

namespace gamedata {

namespace {

// The opening fragment of the page, up to and including the start of the body. The raw string
// begins directly at the doctype, so nothing stands before it in the file, as browsers need for
// standards mode. The styles sit inside the page, so it shows correctly as a single file with no
// stylesheet beside it. Two class names are shared with the other fragments: "tip" marks the hint
// box in kGuide, and "num" right-aligns the figures that UnitTable writes. Renaming one here means
// renaming it there too. Text added in any fragment has to be UTF-8, as the meta line declares.
const char* const kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Calderyn help</title>
<style>
body { background: #0a0c1e; color: #e8e8f0; font-family: Arial, Helvetica, sans-serif;
       line-height: 1.45; max-width: 52em; margin: 2em auto; padding: 0 1em; }
h1, h2, h3 { color: #ffdc3c; }
h2 { border-bottom: 1px solid #3c4680; padding-bottom: 0.2em; margin-top: 1.8em; }
a { color: #7fdfff; }
b, th { color: #7fdfff; }
table { border-collapse: collapse; margin: 0.6em 0; }
td, th { border: 1px solid #3c4680; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }
.num { text-align: right; }
.tip { background: #16204a; border-left: 4px solid #ffdc3c; padding: 0.4em 0.8em; }
</style>
</head>
<body>
)";

// The hand-written part: title, contents list and sections 1 to 16. The contents list has 17
// entries, because its last link, "#units", leads to the heading that UnitTable writes. Each other
// link needs an h2 here with the same id. The prices, turn counts and limits in the prose are
// fixed text and don't follow the game's tables, so a changed rule has to be changed here by hand.
// The phrases quoted from the table, such as "finds stealth" and "takes stations", must match the
// ability texts in UnitTable. Inside this raw string a closing parenthesis directly followed by a
// double quote would end the literal.
const char* const kGuide = R"(<h1>Calderyn: battleships in space</h1>
<p>Calderyn is a turn-based tactical war in space. You command a fleet against the computer on
a map of square fields. You see an enemy only where the radar of one of your units reaches,
and you fire only at what you see. Every shot hits. Take stations, destroy what the mission
asks for, and do it in as few turns as you can: the faster you win, the better the result.</p>

<p class="tip">New here? Start a <b>DEATH MATCH</b> at <b>CADET</b>. Select a unit by clicking it,
right-click a marked field to move it, and right-click a spotted enemy to fire. The turn moves
on by itself when every unit has had its order.</p>

<h2>Contents</h2>
<ol>
<li><a href="#start">Starting a game</a></li>
<li><a href="#map">The battle map</a></li>
<li><a href="#turn">How a turn runs</a></li>
<li><a href="#orders">Orders</a></li>
<li><a href="#radar">Radar, stealth and air units</a></li>
<li><a href="#shots">Shots, shields and destruction</a></li>
<li><a href="#energy">Energy, refuelling and repair</a></li>
<li><a href="#stations">Stations</a></li>
<li><a href="#hq">The headquarters</a></li>
<li><a href="#buy">Buying units</a></li>
<li><a href="#tech">Technologies</a></li>
<li><a href="#objectives">Objectives and results</a></li>
<li><a href="#difficulty">Difficulty levels</a></li>
<li><a href="#save">Saving and loading</a></li>
<li><a href="#score">Score, ranks and the hall of fame</a></li>
<li><a href="#campaign">Campaigns</a></li>
<li><a href="#units">Unit types</a></li>
</ol>

<h2 id="start">1. Starting a game</h2>
<p>The main menu offers three ways to play:</p>
<table>
<tr><th>NEW MISSION</th><td>one mission with its own objective.</td></tr>
<tr><th>NEW CAMPAIGN</th><td>a row of missions; your points and medals carry on from one mission
to the next (see <a href="#campaign">Campaigns</a>).</td></tr>
<tr><th>DEATH MATCH</th><td>one battle: destroy every enemy unit.</td></tr>
</table>
<p>LOAD GAME resumes a saved game, TUTORIAL opens a short picture book, HELP opens this page,
HALL OF FAME shows the score tables, ABOUT names the game and its version, and EXIT GAME ends
the program.</p>
<p>After choosing the mode you pick a difficulty level (CADET, CAPTAIN or ADMIRAL) and press
OK. The scenario screen lists the scenarios of that mode: click a row to see its map, both
sides, the objective, the turns and the production points you start with. START GAME opens the
briefing; BACK TO MENU goes back.</p>
<p>The <b>briefing</b> shows the mission, its objective and the turns for a major victory, a
victory and a minor victory, any purchase restriction, your production points and the level.
Its QUICK HELP box sums up the mouse; "close help" hides it for the rest of the session. Press
OK, or click anywhere, to go to the battle map. The headquarters' OBJECTIVE button brings the
briefing back during the battle.</p>

<h2 id="map">2. The battle map</h2>
<table>
<tr><th>Map view</th><td>the large square on the left: your units, the enemy units your radar has
found, stations, obstacles and the fields the selected unit can reach.</td></tr>
<tr><th>Minimap</th><td>top right: the whole map, your units and stations in cyan, spotted
enemies and enemy stations in red. A red frame shows the part in the map view; click the minimap to move the
view there.</td></tr>
<tr><th>Unit card</th><td>under the minimap: the selected unit with its fire (shots left), shield,
speed and energy; below it the card of a spotted enemy while the pointer rests on it; after a
selection box, the list of the group. The <b>?</b> button on it opens the help picture of the
battle map.</td></tr>
<tr><th>STAND, REPAIR</th><td>orders for the selected unit (see <a href="#orders">Orders</a>).</td></tr>
<tr><th>STR / TAC</th><td>switches the view. The <b>tactical</b> view shows 14 &times; 14 fields;
STR shows the <b>strategic</b> view, 28 &times; 28 fields at half size, for looking around. The
strategic view takes no clicks: press TAC to return to the tactical view and give orders. On
the smallest maps (18 fields a side) the button is off.</td></tr>
<tr><th>HQ</th><td>opens the headquarters (see <a href="#hq">The headquarters</a>).</td></tr>
<tr><th>Battle log</th><td>what happened: shots, losses, refuelling and repairs, the newest line
on top.</td></tr>
<tr><th>Status line</th><td>under the battle log: the turn, your production points (PP) and
the field under the pointer.</td></tr>
<tr><th>Unit strip</th><td>under the map view: one small box per unit of yours, which fills as
the unit acts, so you see how many still wait for an order.</td></tr>
</table>
<p><b>Scrolling:</b> rest the pointer on the very edge of the screen and the view moves one field
at a time in that direction; or click the minimap. The keyboard does not scroll.
Alt+F4 ends the program at once, without saving: leave through the headquarters instead.</p>

<h2 id="turn">3. How a turn runs</h2>
<p>There is <b>no end-turn button</b>. In your phase every unit gets one order: move, STAND,
REPAIR, or an order given to a group. After each order the game selects the next unit that has
not acted, nearest first. When no unit is left without an order, the turn goes on by itself:</p>
<ol>
<li>the banner "END OF PLAYER PHASE", then "CLEARING RADAR RANGES": the radar cover of your units
is cleared, and the enemy units you had found are hidden again (a marker stays where each was
last seen); your units' shots are restored and air units fly back to where their move
began;</li>
<li>"START OF ENEMY PHASE" and "ENEMY PHASE": the computer moves, finds and fires by the same
rules as you. When it takes one of your stations you are told at once;</li>
<li>"END OF ENEMY PHASE": the mission is checked (see <a href="#objectives">Objectives</a>);</li>
<li>the next turn starts: units beside a supplier are refuelled, your artillery and radar units
act by themselves (their radar sweeps, and you may fire with them), and the turn-start message
shows the turn and how many turns are left for each result. Click it, or press a key, to
play; its SAVE GAME button saves the game.</li>
</ol>
<p>Plan each turn: once your last unit has its order, the enemy moves at once.</p>

<h2 id="orders">4. Orders</h2>
<table>
<tr><th>Select</th><td>left-click one of your units. It blinks, its card shows and the fields it
can reach this turn are marked. A unit that has acted cannot be given another order this
turn.</td></tr>
<tr><th>Move</th><td>right-click a marked field. The unit moves there field by field (in any of the
eight directions, around other units and obstacles), then its radar sweeps. Reaching a field
ends the unit's order for the turn.</td></tr>
<tr><th>STAND</th><td>the unit stays where it is: its radar sweeps and it may fire, and it counts as
having acted. STAND is how a unit fires without moving, and how you pass with it.</td></tr>
<tr><th>REPAIR</th><td>on only for a damaged unit beside one of your stations or a supply unit:
it gets shield back (see <a href="#energy">Repair</a>) and counts as having acted.</td></tr>
<tr><th>Selection box</th><td>press the left button on an empty field and drag a box over your
units. The units in it that have not acted yet are selected, except air units; the unit card
lists them. Then right-click a field: the group moves together, keeping its formation, the
unit nearest the target first. When one of them finds an enemy, the group stops after that
unit's move.</td></tr>
<tr><th>Fire</th><td>when a unit's radar finds enemies after its move or STAND, the game waits for
your shot: right-click one of the spotted enemies within that unit's radar cover. Each shot
takes one of the unit's shots; the game keeps waiting while the unit has shots left and a found
enemy is still there. During this wait other orders and the HQ button are off.</td></tr>
</table>

<h2 id="radar">5. Radar, stealth and air units</h2>
<p>Every unit has a radar pattern around it (up to 3 fields in each direction). Its radar sweeps
after each of its orders: the covered fields are shaded and every enemy in them that the unit
can see becomes visible on your map until the end of your phase. You can fire only at an enemy
in the radar cover of the firing unit.</p>
<ul>
<li><b>Stealth units</b> are seen only by units with <b>anti-stealth</b> radar (marked "finds
stealth" in the <a href="#units">table</a>).</li>
<li><b>Air units</b> (fighters, interceptors, bombers) are seen only by units that spot air units
(motherships and air units; "finds air" in the table).</li>
<li>Stealth units never see artillery and radar units.</li>
</ul>
<p>The shade tells what a field is watched by: a plain radar, anti-stealth radar, or (on obstacle
fields, where air units may be) air-spotting radar. At the end of your phase all radar cover is
cleared, so the enemy you found must be found again next turn.</p>
<p>Air units fly over obstacles, move without spending energy and return to the field where their
move began at the end of your phase. Artillery and radar units never move; they act by
themselves at the start of each turn.</p>

<h2 id="shots">6. Shots, shields and destruction</h2>
<p>There is no chance in combat: every shot hits and takes exactly one shield point (the
lists call the shield "Armor"). A unit has as
many shots a turn as its FIRE value; they come back at the end of your phase. A unit whose
shield reaches 0 is destroyed and leaves the map. The battle log reports every attack on your
units, and DESTROYED UNITS in the headquarters counts the losses of both sides.</p>
<p>Destroying an enemy unit gives you production points and score; losing one of yours costs
production points.</p>

<h2 id="energy">7. Energy, refuelling and repair</h2>
<p>Each field a ship moves costs one energy. A unit reaches no further a turn than its speed
and its energy allow; with energy 1 it still moves one field, as energy never drops below 1.
Air units spend no energy and are never refuelled.</p>
<p><b>Refuelling</b> happens by itself at the start of a turn for a unit that stands beside one
of your stations or a supply unit (an auxiliary ship or a WarStar): it is filled up when 5 or
more below full (an auxiliary or a WarStar itself when at 30 or less). The battle log names who
refuelled it.</p>
<p><b>REPAIR</b> gives a damaged unit beside the same kinds of supplier 3 shield points (4 beside a
Planet Auxiliary), never above its full shield, and uses the unit's order for the turn.</p>

<h2 id="stations">8. Stations</h2>
<p>Stations are the fields that count. A station changes hands when a unit of the other side ends
an order on it. <b>Not every type takes stations:</b> transporters, stealth units, explorers,
air units and auxiliaries never do; gunboats, frigates, WarStars, destroyers, cruisers,
battleships and motherships do ("takes stations" in the <a href="#units">table</a>).</p>
<p>The first time you take a station you gain production points: 300 for a major station, 150
(and 8 score) for an ordinary one. A station of yours refuels and repairs the units beside it,
and bought air units, artillery and radars are placed near your stations. In a conquest mission
the major stations decide the result; the computer sends a group to take a major station back.</p>

<h2 id="hq">9. The headquarters</h2>
<p>HQ on the battle map opens the headquarters: your nation and a roster of your units with
their fire (shots left), armor (shield), speed and energy (and, for escort and destroy-all missions, the progress of
the objective). Its buttons:</p>
<table>
<tr><th>UNIT PRODUCTION</th><td>buy units (see <a href="#buy">Buying units</a>).</td></tr>
<tr><th>TECHNOLOGY CENTER</th><td>buy technologies (see <a href="#tech">Technologies</a>).</td></tr>
<tr><th>OBJECTIVE</th><td>the briefing again.</td></tr>
<tr><th>ORDER OF BATTLE</th><td>your ships by class.</td></tr>
<tr><th>DESTROYED UNITS</th><td>the losses of both sides.</td></tr>
<tr><th>TUTORIAL, HELP</th><td>the tutorial and this page.</td></tr>
<tr><th>EXIT TO MENU</th><td>abandons the mission (after a question): the result is
"MISSION ABORTED".</td></tr>
<tr><th>EXIT TO WINDOWS</th><td>ends the program (after a question).</td></tr>
<tr><th>RETURN TO GAME</th><td>back to the battle map.</td></tr>
</table>

<h2 id="buy">10. Buying units</h2>
<p>UNIT PRODUCTION opens "Unit Production Command". Click a row of the list to see the type's
card. <b>Purchase Unit</b> lists one unit of the selected type and takes its price from your
production points at once; <b>Remove Unit</b> takes the last listed one of that type off again
and gives the points back; <b>?</b> shows the purchase help. <b>FINISH</b> creates the listed units
and returns to the headquarters. You may have at most 20 units of one type (14 of a two-field
type); the mission's RESTRICTION may forbid some types.</p>
<p>Bought ships enter the map at once at your side's edge. Bought <b>air units, artillery and
radars</b> are placed by you: back on the battle map the unit card becomes a list of the units to
place. Click a row to pick a unit, then left-click a free obstacle field (one that no ship can
enter) within 3 fields of one of your stations. LATER leaves the rest for a later turn; PAGE
shows the next page of the list. So you need a station of your own with a free obstacle field
near it to buy these types.</p>

<h2 id="tech">11. Technologies</h2>
<p>The TECHNOLOGY CENTER sells improvements for a whole class of your units: SHIELD, FIRE, SPEED,
RANGE (radar) or ENERGY. Each raises that value of every unit of the class at once, and of units
of the class bought later. A class and value has up to three marks, which must be bought in
order; artillery and radars have no technologies. "Back to HQ" returns to the headquarters.
Some scenarios start you, or the computer, with technologies already bought.</p>

<h2 id="objectives">12. Objectives and results</h2>
<p>Each mission has one objective that decides it. The result is graded: <b>MAJOR VICTORY</b>,
<b>VICTORY</b>, <b>MINOR VICTORY</b> or <b>DEFEAT</b>. The briefing and every turn-start message
tell you the limits.</p>
<table>
<tr><th>Objective</th><th>You win when</th><th>Graded by</th></tr>
<tr><td>Conquer all enemy major stations</td><td>no major station is left to the enemy</td>
<td>the turn you finish in: by the major-victory turn a major victory, by the victory turn a
victory, by the minor-victory turn a minor victory; after that a defeat</td></tr>
<tr><td>Destroy specific enemy ships</td><td>you have destroyed the given number of enemy units of
the given type</td><td>the turn, as above</td></tr>
<tr><td>Destroy all enemy units (death match)</td><td>no enemy unit is left</td><td>the turn, as
above; when the minor-victory turn ends with enemies left it is a defeat</td></tr>
<tr><td>Defend your stations</td><td>you hold out until the last turn</td><td>how many major
stations are still yours after the last enemy phase</td></tr>
<tr><td>Escort ships to a station</td><td>each escorted ship that reaches the station leaves the map
(200 points for each)</td><td>how many arrived by the last turn, or when no escorted ship is left</td></tr>
</table>
<p>In the <b>free hunt</b> death matches the time is long, but a major victory would need a win
within the first turns, so the game shows it as disabled. You
lose at once when you have no unit left. EXIT TO MENU in the headquarters ends the mission as
aborted.</p>
<p>The mission end shows the result, the score, the rank reached, the losses of both sides and,
for a victory, a medal.</p>

<h2 id="difficulty">13. Difficulty levels</h2>
<table>
<tr><th>CADET</th><td>2 more turns for every result of a conquest, destroy or death-match
objective; 3 more turns to defend or escort; 50 score taken off at the end.</td></tr>
<tr><th>CAPTAIN</th><td>the mission as written.</td></tr>
<tr><th>ADMIRAL</th><td>1 turn less for a major victory and 2 less for a victory and a minor
victory; 2 turns less to defend or escort; 50 score added at the end.</td></tr>
</table>

<h2 id="save">14. Saving and loading</h2>
<p>You save at the start of a turn: the turn-start message has a <b>SAVE GAME</b> button, which
opens the save dialog in the game folder's SAVE folder. The name is kept in small letters and
ends in ".sav". A saved game resumes at the start of that turn. <b>LOAD GAME</b> on the main
menu opens the load dialog; the briefing follows, then the battle map.</p>

<h2 id="score">15. Score, ranks and the hall of fame</h2>
<p>You score by destroying enemy units (except in death matches, where only the result
counts), by taking ordinary stations for the first time and, at
the end, by the result: 100 for a minor victory, 300 for a victory, 500 for a major victory,
plus a bonus for every turn to spare; the difficulty level then adds or takes 50. The score sets
your officer rank on the mission end. After a won mission, a score good enough for a place in its table (death
match, mission or campaign, 15 rows each) asks for your name and opens the <b>HALL OF FAME</b>.
There DEATH MATCH, MISSION and CAMPAIGN switch the table, CLEAR TABLE empties the one shown (after
a question), SUBMIT YOUR SCORE TO THE WEB prepares an e-mail with the tables in the desktop's
mail program, and OK returns.</p>

<h2 id="campaign">16. Campaigns</h2>
<p>A campaign is a row of missions for one nation. After each won mission its score is added to
the campaign score, its medal is shown on the briefing of the next mission, and the production
points you did not spend are carried on. A defeat or an abort ends the campaign. After its last
mission, or a defeat, the mission end shows your final rank; a campaign score good enough for the
campaign table asks for your name.</p>
)";

// Closes the body and the document that kHead opened. It must stay the last fragment:
// CheckHelpPage takes the closing html tag as the sign that the page was written to its end, so a
// page that breaks off earlier lacks it.
const char* const kTail = R"(</body>
</html>
)";

// The page's own word for each unit class, by the class number the game gives a type.
const char* ClassName(int t) {
    // The position in this list is the class number, counted from 0: class 0 is "transporter",
    // class 3 "gunboat, frigate" and class 12 "radar". Inserting or reordering a name shifts the
    // label of each class behind it, so the order has to follow the numbers GetTechClassOfType
    // returns.
    static const char* const kNames[] = {
        "transporter", "stealth",    "explorer",   "gunboat, frigate", "destroyer",
        "cruiser",     "battleship", "mothership", "air unit",         "auxiliary",
        "WarStar",     "artillery",  "radar"};
    // The index is used without a range check, so the function is only for types whose class lies
    // in 0 to 12. UnitTable calls it for types that have a name. The result points to a string
    // literal, which stays valid for the whole run.
    return kNames[GetTechClassOfType(t)];
}

// Whether a unit of the type takes a station by ending an order on it.
bool TakesStations(int t) {
    // Guns and radars never move onto a station either.
    return t >= 1 && !TakesNoStation(t) && !IsImmobileType(t);
}

// Builds section 17 as one string, with a row for each named entry of GUnitTypes in order of type
// code. It reads the global tables as they are at the moment of the call, so InitUnitTypeTable
// must have run before. The ability column is worked out from the type predicates and bit sets
// rather than from stored text, so it changes along with them.
std::string UnitTable() {
    // The section is collected in memory and returned, so HelpPageText can join it to the fixed
    // fragments and no file is touched here.
    std::ostringstream out;
    // The id "units" is the target of the contents list and of the links in the radar and station
    // sections. The number 17 continues the hand-numbered headings of kGuide, so a section added
    // there moves it. The nine header cells fix the column order that each row below has to
    // repeat; a column added here needs its cell there.
    out << "<h2 id=\"units\">17. Unit types</h2>\n"
           "<p>Speed is in fields a turn, radar the size of the radar pattern (0 to 5), fire the "
           "shots a turn. Two-field units (cruisers, battleships, motherships) take two fields "
           "of the map.</p>\n"
           "<table>\n<tr><th>Type</th><th>Class</th><th>Speed</th><th>Radar</th><th>Shield</th>"
           "<th>Fire</th><th>Energy</th><th>Price</th><th>Abilities</th></tr>\n";
    // The bound is inclusive, so the type with the code kLastTypeCode gets its row too. Code 0 is
    // visited as well and is kept or dropped by the same name test as the others.
    for (int t = 0; t <= kLastTypeCode; ++t) {
        // A reference, so the record is read in place and not copied for each type.
        const TUnitTypeRec& u = GUnitTypes[t];
        // Codes without a name are gaps in the type table. Leaving them out here, before any
        // lookup, avoids blank rows and also keeps ClassName from being asked about a code that
        // stands for no unit.
        if (u.Name.empty()) continue;
        // Declared inside the loop, so each type starts with an empty list. A type that matches
        // none of the tests below keeps it empty and gets an empty last cell.
        std::string abilities;
        // Joins the phrases with commas without knowing which one comes first: the separator is
        // left out while the list is still empty. For a type that passes the first and third tests
        // the text grows from "" to "finds stealth" and then to "finds stealth, takes stations",
        // with no comma at either end.
        const auto add = [&abilities](const char* a) {
            // Emptiness has to be tested before the phrase is appended. With the two lines
            // swapped, the list would never be empty here and each phrase would be followed by a
            // comma.
            abilities += abilities.empty() ? "" : ", ";
            // The capture is by reference, so this extends the string of the current row and not a
            // copy held by the lambda.
            abilities += a;
        };
        // The order of these tests is the order of the phrases in the cell. The bit sets are
        // indexed by the type code itself, with no offset; the cast only turns the signed loop
        // counter into the unsigned position that test() takes.
        if (GAntiStealthTypes.test(static_cast<std::size_t>(t))) add("finds stealth");
        // Independent of the test above: a type set in both bit sets shows both phrases.
        if (GAirSpotterTypes.test(static_cast<std::size_t>(t))) add("finds air");
        // Derived from two exclusions, the types that take no station and the immobile ones. A row
        // therefore never shows this phrase together with "placed, never moves".
        if (TakesStations(t)) add("takes stations");
        // Both kinds share one phrase, so they are joined in a single test; two separate calls
        // would print it twice for a type that is both.
        if (IsAuxiliaryType(t) || IsZazUzoreType(t)) add("refuels and repairs");
        // The same predicate gives such a unit two cells in DesignForces, so the table and the
        // room reckoned for the starting forces agree on which types are large.
        if (IsTwoCellType(t)) add("two fields");
        // The wording follows the purchase section, where the player puts bought artillery and
        // radars on the map by hand.
        if (IsImmobileType(t)) add("placed, never moves");
        // One row, its cells in the order of the header. The casts to int make the stream print
        // digits even where a field is a byte-sized type, which it would otherwise write as a
        // character: a speed of 7 has to appear as "7". The cells from speed to price carry the
        // class "num" for right alignment, while name, class and abilities stay left-aligned.
        out << "<tr><td>" << u.Name << "</td><td>" << ClassName(t) << "</td><td class=\"num\">"
            << int(u.Speed) << "</td><td class=\"num\">" << int(u.Radar)
            << "</td><td class=\"num\">" << int(u.Shield) << "</td><td class=\"num\">"
            << int(u.Fire) << "</td><td class=\"num\">" << int(u.Energy)
            << "</td><td class=\"num\">" << u.Price << "</td><td>" << abilities << "</td></tr>\n";
    }
    // Closes only the table. The body and the document are left open for kTail, which HelpPageText
    // puts straight after this string.
    out << "</table>\n";
    // Even with no named type the result is a complete section, with the heading, the explanation
    // and a table of one header row.
    return out.str();
}

// The producer's writing half: makes the page afresh under `dir` and replaces the one that is
// there. A failure leaves by an exception, either from the file system calls or from the test at
// the end, so the caller gets no return value to look at.
void WriteHelpPage(const std::filesystem::path& dir) {
    // Has to come before HelpPageText, which reads the type table but doesn't set it up.
    InitUnitTypeTable();
    // An output stream creates a file but not its folder, so the folder has to exist first. The
    // call also makes missing parent folders, and a folder that is already there is no error, so
    // the page can be written again and again.
    std::filesystem::create_directories(dir / "help");
    // Binary mode keeps the line ends as the single newlines of the string literals, so the file
    // has the same bytes on Windows as elsewhere. Opening it this way empties an older page first,
    // so no remainder of a longer one can follow the new text.
    std::ofstream out(dir / "help" / "help.htm", std::ios::binary);
    // The whole page is built in memory before this one insertion. If the file could not be
    // opened, the stream is already in its failed state and the insertion does nothing.
    out << HelpPageText();
    // One test serves two cases, because a stream keeps its failed state: it catches a file that
    // did not open as well as an insertion that failed.
    if (!out) throw std::runtime_error("cannot write help/help.htm");
}

// The producer's checking half: works on the finished file alone, so it needs neither the type
// table nor a fresh page to compare with. Faults go to the report and don't stop the check, so one
// run can name several; only a file that can't be opened ends it early.
void CheckHelpPage(const std::filesystem::path& dir, CheckReport& report) {
    // Read in binary mode, as it was written, so the text searched below is exactly what the file
    // holds.
    std::ifstream in(dir / "help" / "help.htm", std::ios::binary);
    if (!in) {
        // A file that exists but can't be opened ends up here too and is reported as missing.
        report.Fail("help/help.htm is missing");
        // Without this return the empty text would also be reported as cut short, a second message
        // for the same cause.
        return;
    }
    // Takes the file as one piece, so a searched string is found wherever it stands, across line
    // ends or not.
    std::ostringstream text;
    // Copies the whole stream buffer at once. An empty file puts nothing in and sets the failed
    // state of `text`, but its string is then simply empty, and the last test reports the page.
    text << in.rdbuf();
    // Taken out once, as str() may return a new copy at each call. The searches below are plain
    // and case-sensitive and look at prose as well as tags, so the guide can't quote one of the
    // banned strings even as an example.
    const std::string page = text.str();
    // Readable in any browser as it is: no script, nothing fetched from elsewhere.
    for (const char* banned : {"<script", "javascript:", "<iframe", "src=\"http"})
        if (page.find(banned) != std::string::npos)
            report.Fail(std::string("help/help.htm holds ") + banned);
    // Looks for the tag anywhere rather than at the very end, so the newline that kTail puts after
    // it doesn't matter.
    if (page.find("</html>") == std::string::npos) report.Fail("help/help.htm is cut short");
}

// The initializer runs during the program's static initialization, so the page joins the registry
// without a call from elsewhere; the constant exists to make that happen. It stands below both
// functions because it passes them on. RegisterProducer is therefore called before main and can't
// count on globals of other source files that are set up at run time.
const bool kRegistered = RegisterProducer({"help page", 46, WriteHelpPage, CheckHelpPage});

}  // namespace

// Joins the fixed fragments and the generated table into the complete page. It stands outside the
// unnamed namespace so that other files can call it, and such a caller has to run
// InitUnitTypeTable first, as WriteHelpPage does. The text is built anew on each call, so a later
// change of the type table shows in the next result.
std::string HelpPageText() {
    // The first operand has to be a std::string, since two plain character pointers can't be
    // added. The order matters: the table follows section 16 of the guide as section 17, and the
    // tail closes what the head opened.
    return std::string(kHead) + kGuide + UnitTable() + kTail;
}

}  // namespace gamedata

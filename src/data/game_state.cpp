/*
 * Defines the game's global state and the two resets that return it to its starting values, along
 * with the nation table and small lookups on ids and names. ResetGameState clears what belongs to
 * one game, including state owned by other modules, while ResetCampaignState clears what carries
 * over between missions. The lookups guard their nation number before touching the table, and the
 * alliance lookup also depends on the two nations currently at war.
 */
#include "data/game_state.h"

#include "battle/contacts.h"
#include "battle/engine_signals.h"
#include "battle/radar.h"
#include "data/map.h"
#include "data/scenario.h"
#include "data/unit_creation.h"
#include "opponent/groups.h"

// Indexed by the unit id itself, not by slot: computer slot 5 is OBJ[60205], and its second cell,
// if it has one, OBJ[60305].
CheckedArray<TUnitRec, 60001, 60400> OBJ;

std::uint8_t GGameMode = 0;
std::uint8_t GDifficulty = dfCaptain;
std::uint8_t GPlayerNation = 0;
std::uint8_t GEnemyNation = 0;
std::int32_t GPlayerPP = 0;
std::uint16_t GComputerPP = 0;
std::uint16_t GVREME = 0;
std::uint16_t GBOD = 0;
std::uint8_t GResult = 0;
std::uint8_t GGameOver = 0;
std::uint8_t GMessageKind = 0;
std::uint8_t GInputMode = imNone;
std::uint8_t GGroupMode = grNone;
std::uint8_t GScenarioNo = 0;
std::uint8_t GScenarioCode = 0;
std::uint16_t GMapNo = 0;
std::string GBaseDir;
// The starting size is the one ResetGameState restores, so both paths begin alike.
std::int32_t GMapWidth = kInitialMapSize;
std::int32_t GMapHeight = kInitialMapSize;
std::int32_t GViewX = 0;
std::int32_t GViewY = 0;
std::uint16_t GMARKobj = 0;
std::uint16_t GHoverUnit = 0;
std::uint8_t GNOBROD = 0;
// Also marks the last slot handed out: the artillery set-up gives its next unit slot count + 1.
std::uint8_t GComputerUnitCount = 0;
std::uint8_t GNOAVION = 0;
std::uint8_t GGroupCount = 0;
std::uint8_t GZoneCount = 0;
std::uint8_t GStationNameCount = 0;
std::uint8_t GEnemyPhase = 0;
std::uint16_t GEnemyForceValue = 0;
std::uint8_t GMissionPrepared = 0;
std::uint8_t GJustLoaded = 0;
std::uint8_t GRadarShown = 0;
std::uint8_t GRubberBand = 0;
CheckedArray<std::uint16_t, 0, 49> GGroupList;
std::uint8_t GDeployMode = 0;
std::uint8_t GDeployLeft = 0;
std::uint16_t GDeployUnit = 0;
std::uint8_t GMiniCell = 0;
std::uint8_t GMiniOffsetX = 0;
std::uint8_t GMiniOffsetY = 0;

TStationTable GStations;
TLossList GLossList;
TLastSeenList GLastSeenList;
TCampaignRec GCampaign;

namespace {

CheckedArray<TNationRec, 1, 12> MakeNations() {
    // The names and codes are views onto string literals, which live as long as the program; a
    // view onto a temporary string would dangle.
    CheckedArray<TNationRec, 1, 12> n;
    n[1] = {"United Planets of America", 1, "USA"};
    n[2] = {"Fourth Reich", 2, "GER"};
    n[3] = {"United Stars Kingdom", 1, "BRI"};
    n[4] = {"Chipan Empire", 2, "JAP"};
    n[5] = {"Worlds of Canada", 1, "CAN"};
    n[6] = {"Scandinavian Federation", 1, "SCA"};
    n[7] = {"Stella d` Italia", 2, "ITA"};
    n[8] = {"Benelux", 2, "BNX"};
    n[9] = {"Australian Planets", 1, "AUS"};
    n[10] = {"Great New Zealand", 1, "NEZ"};
    n[11] = {"USSP - Soviet Planets", 2, "SSR"};
    n[12] = {"South American Star Union", 2, "SAM"};
    return n;
}

}  // namespace

// Filled by a function call at start-up, so static initialisers in other source files cannot count
// on it being ready.
const CheckedArray<TNationRec, 1, 12> GNations = MakeNations();

bool IsPlayerUnitId(std::uint16_t id) {
    // The bounds are exclusive, so 60090..60100 fail, and so does 60200, which would be the second
    // cell of slot 100.
    return (id > PlayerIdBase && id < PlayerIdBase + 90) ||
           (id > PlayerIdBase + 100 && id < PlayerIdBase + 200);
}

std::string TrimBlanks(const std::string& name) {
    const auto first = name.find_first_not_of(' ');
    // An empty or all-blank name ends here, which guarantees that the search for the last
    // character finds one. For two blanks, "AB" and a blank, first is 2, last is 3 and the length
    // 2. Only spaces count as blanks, not tabs.
    if (first == std::string::npos) return "";
    const auto last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

void GetNationName(std::uint8_t nation, std::string& name) {
    if (nation >= 1 && nation <= kNationCount) name = std::string(GNations[nation].Name);
}

std::uint8_t GetNationAlliance(std::uint8_t nation, std::uint8_t defaultSide) {
    if (nation < 1 || nation > kNationCount) return defaultSide;
    // In a war between these two the Reich and the Soviet Planets stand on opposite sides
    // of their usual alliance, so each still gets an entry side of its own.
    const bool reichAgainstSoviets =
        (GPlayerNation == 2 && GEnemyNation == 11) || (GPlayerNation == 11 && GEnemyNation == 2);
    // Both nations have side 2 in the table, so in effect only nation 11 changes, to side 1. Any
    // other nation asked about during that war still gets its table side.
    if (reichAgainstSoviets) {
        if (nation == 2) return 2;
        if (nation == 11) return 1;
    }
    return GNations[nation].Side;
}

// Every module's part of the new game is cleared here by name, so none can drop out of the
// reset unnoticed: the game's own steps first, in their fixed order, then the battle engine's
// working lists.
void ResetGameState() {
    // Both layers whatever the map size.
    GM.Fill(0);
    GpM.Fill(0);
    // Covers all 400 records, second cells included, so no unit of the last game survives under an
    // unused id.
    for (TUnitRec& unit : OBJ) unit = {};
    ResetComputerGroups();

    GMapWidth = kInitialMapSize;
    GMapHeight = kInitialMapSize;

    // Reads GGameMode, which therefore has to be set before the reset. Points, difficulty and
    // result are left alone here; ResetCampaignState clears those.
    if (GGameMode != gmCampaign) GPlayerNation = 0;  // a campaign keeps its nation
    GEnemyNation = 0;
    GVREME = 0;
    GBOD = 0;
    GMessageKind = 0;
    GInputMode = imNone;
    GGroupMode = grNone;
    GScenarioNo = 0;
    GScenarioCode = 0;
    GMapNo = 0;
    GViewX = 0;
    GViewY = 0;
    GMARKobj = 0;
    GHoverUnit = 0;
    GNOBROD = 0;
    GComputerUnitCount = 0;
    GNOAVION = 0;
    GGroupCount = 0;
    GZoneCount = 0;
    GStationNameCount = 0;
    GEnemyForceValue = 0;
    GMissionPrepared = 0;
    GJustLoaded = 0;
    GRadarShown = 0;
    GRubberBand = 0;
    GGroupList.Fill(0);
    GDeployMode = 0;
    GDeployLeft = 0;
    GDeployUnit = 0;
    GMiniCell = 0;
    GMiniOffsetX = 0;
    GMiniOffsetY = 0;

    GObjectives.Fill(TObjectiveRec{});
    // Replacing the whole list clears count and entries together, so no old entry remains behind a
    // zero count.
    GLossList = {};
    GLastSeenList = {};
    GStations = {};

    AODSTREL.Fill(0);
    AGONIC.Fill(0);
    GContactStop = 0;
}

void ResetCampaignState() {
    GDifficulty = dfCaptain;
    GPlayerPP = 0;
    GBOD = 0;
    GComputerPP = 0;
    GResult = 0;
    // Clears the nation that ResetGameState would keep in a campaign, so a nation has to be chosen
    // after this call, not before it.
    GPlayerNation = 0;
    // Drops the results of all 16 missions together with the name, carried points and step.
    GCampaign = {};
}

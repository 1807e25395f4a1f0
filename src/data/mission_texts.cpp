/*
 * Builds display text from the current mission's globals and from fixed tables. The objective and
 * restriction functions read GObjectives and GScenario at the moment of the call, so those must
 * already hold the mission being described. The technology functions depend only on their
 * argument. Input outside the handled codes gives empty text or zeros rather than an error.
 */
#include "data/mission_texts.h"

#include "data/map.h"
#include "data/scenario.h"
#include "data/unit_types.h"

namespace {

std::string TypeName(std::uint8_t type) {
    // The bound check keeps a type code above the table's end from indexing GUnitTypes; such a
    // code gives an empty name.
    return type <= kLastTypeCode ? GUnitTypes[type].Name : std::string();
}

}  // namespace

void GetObjectiveText(int n, std::string& text) {
    text.clear();
    // The text is already cleared, so a bad n returns an empty line instead of the caller's old
    // text.
    if (n < 1 || n > 2) return;
    const TObjectiveRec& o = GObjectives[n];
    // Any count but 1 takes the plural, 0 included: a TargetCount of 3 ends the type name in "s".
    const std::string s = o.TargetCount == 1 ? "" : "s";
    switch (o.Kind) {
        case otConquerStations:
            text = "Conquer all enemy major stations";
            break;
        case otDefendStations:
            text = "Defend your major stations for " + std::to_string(o.TurnLimit) + " turns";
            break;
        case otEliminateUnits:
            text = "Eliminate " + std::to_string(o.TargetCount) + " enemy " +
                   TypeName(o.TargetType) + s;
            break;
        case otEscortUnits: {
            const TStationNameRec station = GetStationNamePair(o.TargetStation);
            // Keeps "Station" from appearing twice: it goes before the name only when the suffix
            // is not that word itself.
            const std::string word = station.Suffix == "Station" ? "" : "Station";
            text = "Escort your " + std::to_string(o.VictoryThreshold) + " " +
                   TypeName(o.TargetType) + s + " to the " + word + " " + station.Name + " " +
                   station.Suffix + " in " + std::to_string(o.TurnLimit) + " turns";
            break;
        }
        case otDestroyAll:
            text = "Destroy all enemy units.";
            break;
        case otDestroyTransporters:
            text = "Destroy as many as possible enemy transporters in " +
                   std::to_string(o.TurnLimit) + " turns";
            break;
        default:
            break;
    }
}

void GetRestrictionText(std::uint8_t code, std::string& line1, std::string& line2) {
    line1.clear();
    line2.clear();
    // Tested before the switch, so a name starting with these nine characters overrides any code
    // and leaves line1 empty.
    if (GScenario.Name.compare(0, 9, "Free Hunt") == 0) {
        line2 = "MAJOR VICTORY DISABLED IN FREE HUNT MISSIONS";
        return;
    }
    switch (code) {
        case rcNone:
            line1 = "None";
            break;
        case rcNoPurchases:
            line1 = "Our factories are under attack:";
            line2 = "No purchases in this mission.";
            break;
        case rcNoStealth:
            line1 = "Storm ocean:";
            line2 = "Submarines can not operate.";
            break;
        case rcNoAirUnits:
            line1 = "No airfields on islands:";
            line2 = "Planes can not operate.";
            break;
        case rcNoAirOrMotherships:
            line1 = "Bad weather:";
            line2 = "Carriers and planes can not operate";
            break;
        // An unknown code leaves both lines empty, unlike rcNone, which says "None".
        default:
            break;
    }
}

std::string GetTechClassName(int techClass) {
    static const char* const kNames[] = {
        "Tranporter", "Stealth",    "Explorer",   "Gunboats/Frigate",     "Destroyer",
        "Cruiser",    "BattleShip", "MotherShip", "Fight./Interc./Bomb.", "Auxiliary",
        "WarStar",    "Artillery",  "Radar"};
    if (techClass < 0 || techClass > 12) return {};
    return kNames[techClass];
}

std::array<std::uint8_t, 8> GetTechClassUnitTypes(int techClass) {
    // The row number is the class number, in the same order as kNames: row 10 holds 35 to 38, the
    // "WarStar" types. Short rows are filled up with 0, but row 8 uses all eight places, so a loop
    // over the members must stop at the array's size as well as at 0.
    static const std::array<std::uint8_t, 8> kMembers[] = {
        {2, 3, 6, 8},
        {10, 13, 14, 16},
        {20, 22, 23},
        {25, 27, 28, 30, 32, 33},
        {40, 42, 43, 44, 46},
        {50, 52, 53, 54, 56, 58},
        {63, 64, 66, 68},
        {70, 72, 73, 74, 76, 78},
        {80, 81, 82, 83, 84, 86, 87, 88},
        {90, 93, 96},
        {35, 36, 37, 38},
        {100, 103, 104, 105, 106},
        {107, 108, 109},
    };
    if (techClass < 0 || techClass > 12) return {};
    return kMembers[techClass];
}

std::string GetTechKindName(int kind) {
    static const char* const kKinds[] = {"Extended Shield ", "Extended Fire ", "Extended Speed ",
                                         "Extended Radar ", "Extended Range "};
    if (kind < 1 || kind > 5) return {};
    // Kinds count from 1 and the table from 0: kind 3 reads entry 2, "Extended Speed ".
    return kKinds[kind - 1];
}

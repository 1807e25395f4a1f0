/*
 * Chooses a mission's two restriction lines by the scenario name first and the code second; an
 * unlisted code gives two empty lines.
 */
#include "data/restriction_text.h"

#include "data/scenario.h"

TRestrictionText GetRestrictionText(std::uint8_t code) {
    // Compares just the first nine characters, so "Free Hunt 2" matches too.
    if (GScenario.Name.compare(0, 9, "Free Hunt") == 0)
        return {"", "MAJOR VICTORY DISABLED IN FREE HUNT MISSIONS"};
    switch (code) {
        case 0:
            return {"None", ""};
        case 1:
            return {"Our factories are under attack:", "No purchases in this mission."};
        case 2:
            return {"Storm ocean:", "Submarines can not operate."};
        case 3:
            return {"No airfields on islands:", "Planes can not operate."};
        case 4:
            return {"Bad weather:", "Carriers and planes can not operate"};
        default:
            return {"", ""};
    }
}

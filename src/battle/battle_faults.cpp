/*
 * Compares the global battle tables with each other and with the map, and returns one line of text
 * for each contradiction found. FindBattleFaults starts from the list of FindMapUnitFaults and
 * passes it through four checks, which append to it and do not depend on one another. The checks
 * repair nothing, but the station check decodes map fields into the shared GCellInfo, so a caller
 * must not expect its own decoded field to survive.
 */
#include "battle/battle_faults.h"

#include "battle/contacts.h"
#include "battle/radar.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/mission_setup.h"
#include "data/unit_types.h"
#include "opponent/groups.h"

namespace {

std::string Id(int id) {
    return "unit " + std::to_string(id);
}

void CheckStations(std::vector<std::string>& faults) {
    // A count beyond the table would send the loop below past its end, so the check stops here.
    if (GStations.Count > kMaxStations) {
        faults.push_back("the station table holds " + std::to_string(GStations.Count));
        return;
    }
    for (int k = 1; k <= GStations.Count; ++k) {
        const TStationRec& s = GStations.Station[k];
        if (s.X < 1 || s.Y < 1 || s.X > GMapWidth || s.Y > GMapHeight) {
            faults.push_back("station " + std::to_string(k) + " lies off the map");
            // A station off the map has no field to decode, so its object is not compared.
            continue;
        }
        const bool major = s.Class == scMajor;
        // An owner other than 1 is expected to show a computer station.
        const int want = s.Owner == 1 ? (major ? moPlayerMajorStation : moPlayerStation)
                                      : (major ? moComputerMajorStation : moComputerStation);
        DecodeMapCell(s.X, s.Y);
        if (GCellInfo.ObjCode != want)
            faults.push_back("station " + std::to_string(k) + " of owner " +
                             std::to_string(s.Owner) + " shows the object " +
                             std::to_string(GCellInfo.ObjCode));
    }
}

// Serves lists that keep their count in slot 0 and their entries from slot 1 to cap. Gaps are
// accepted: a count of 3 with entries in slots 1, 2 and 5 passes. A count above cap gives two
// faults, because the entries found cannot exceed cap.
template <typename List>
void CheckIdList(std::vector<std::string>& faults, const std::string& name, const List& list,
                 int cap) {
    int held = 0;
    for (long k = 1; k <= cap; ++k)
        if (list[k] != 0) ++held;
    if (list[0] > cap) faults.push_back(name + " counts " + std::to_string(list[0]));
    if (list[0] != held)
        faults.push_back(name + " counts " + std::to_string(list[0]) + " but holds " +
                         std::to_string(held));
}

void CheckLists(std::vector<std::string>& faults) {
    CheckIdList(faults, "the hunt list", AGONIC, 30);
    // For this list and the two below only the count is tested against its cap, not the entries.
    if (AODSTREL[0] > 20)
        faults.push_back("the contact list counts " + std::to_string(AODSTREL[0]));
    if (GLossList.Count > kMaxLosses)
        faults.push_back("the loss list counts " + std::to_string(GLossList.Count));
    if (GLastSeenList.Count > kMaxLastSeen)
        faults.push_back("the last-seen list counts " + std::to_string(GLastSeenList.Count));
}

void CheckGroups(std::vector<std::string>& faults) {
    // Runs over the whole table and not just the groups in use, so an unused group must have a
    // count of 0.
    for (int g = 1; g <= kMaxGroups; ++g) {
        const TGroupRec& group = GGroups[g];
        int living = 0;
        // A dead member's id may stay in its slot as long as the count no longer includes it.
        for (std::uint16_t id : group.BRODOVI)
            if (id != 0 && OBJ[id].Alive == 1) ++living;
        if (group.MemberCount != living)
            faults.push_back("group " + std::to_string(g) + " counts " +
                             std::to_string(group.MemberCount) + " members, " +
                             std::to_string(living) + " alive");
    }
}

void CheckUnitValues(std::vector<std::string>& faults) {
    auto check = [&](int base, int slots) {
        for (int slot = 1; slot <= slots; ++slot) {
            const int id = base + slot;
            const TUnitRec& u = OBJ[id];
            // Dead units and those with X at 0 are passed over, so old values left in free slots
            // raise no fault.
            if (u.Alive != 1 || u.X == 0) continue;
            const TUnitTypeRec& t = GUnitTypes[u.TIP];
            if (u.oklop == 0) faults.push_back(Id(id) + " is alive without shield");
            // The ceiling for shield, and likewise for energy and shots, is the type's value plus
            // the unit's own bonus.
            if (u.oklop > t.Shield + u.EKSoklop)
                faults.push_back(Id(id) + " has shield " + std::to_string(u.oklop));
            if (u.ENERGY > t.Energy + u.EnergyBonus)
                faults.push_back(Id(id) + " has energy " + std::to_string(u.ENERGY));
            if (u.PALJBA > t.Fire + u.FireBonus)
                faults.push_back(Id(id) + " has " + std::to_string(u.PALJBA) + " shots");
        }
    };
    check(PlayerIdBase, kMaxPlayerSlot);
    check(ComputerIdBase, kMaxComputerSlot);
}

}  // namespace

std::vector<std::string> FindBattleFaults() {
    std::vector<std::string> faults = FindMapUnitFaults();
    CheckStations(faults);
    CheckLists(faults);
    CheckGroups(faults);
    CheckUnitValues(faults);
    return faults;
}

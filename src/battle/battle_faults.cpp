#include "battle/battle_faults.h"

#include <algorithm>

#include "battle/contacts.h"
#include "battle/radar.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/mission_setup.h"
#include "data/tech.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"
#include "opponent/groups.h"

namespace {

std::string Id(int id) {
    return "unit " + std::to_string(id);
}

void CheckStations(std::vector<std::string>& faults) {
    if (GStations.Count > kMaxStations) {
        faults.push_back("the station table holds " + std::to_string(GStations.Count));
        return;
    }
    for (int k = 1; k <= GStations.Count; ++k) {
        const TStationRec& s = GStations.Station[k];
        if (s.X < 1 || s.Y < 1 || s.X > GMapWidth || s.Y > GMapHeight) {
            faults.push_back("station " + std::to_string(k) + " lies off the map");
            continue;
        }
        const bool major = s.Class == scMajor;
        const int want = s.Owner == 1 ? (major ? moPlayerMajorStation : moPlayerStation)
                                      : (major ? moComputerMajorStation : moComputerStation);
        // Under every unit on the field: a fighter back over a ship on the station too.
        const int object = TerrainWordUnderUnits(s.X, s.Y) / 100;
        if (object != want)
            faults.push_back("station " + std::to_string(k) + " of owner " +
                             std::to_string(s.Owner) + " shows the object " +
                             std::to_string(object));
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

bool IsMarkerObject(int object) {
    // 36 is the label an auxiliary's marker shows; then the marker objects of the types.
    return object == 36 || (object >= moFirstLastSeen && object <= moLastLastSeen);
}

// A marker stands where its object is on the map (or where a load put the object it replaced
// back under a unit), and what it replaced is a terrain object, so taking it away, or saving
// the game, gives back the field it found.
void CheckMarkers(std::vector<std::string>& faults) {
    const int count = std::min<int>(GLastSeenList.Count, kMaxLastSeen);
    for (int e = 1; e <= count; ++e) {
        const TLastSeenRec& m = GLastSeenList.Entries[e];
        const std::string name = "marker " + std::to_string(e) + " at (" + std::to_string(m.X) +
                                 ", " + std::to_string(m.Y) + ")";
        if (m.X < 1 || m.Y < 1 || m.X > GMapWidth || m.Y > GMapHeight) {
            faults.push_back(name + " lies off the map");
            continue;
        }
        if (m.SavedObject * 100 + 99 >= kFirstUnitWord || IsMarkerObject(m.SavedObject)) {
            faults.push_back(name + " replaced the object " + std::to_string(m.SavedObject));
            continue;
        }
        const int object = TerrainWordUnderUnits(m.X, m.Y) / 100;
        if (!IsMarkerObject(object) && object != m.SavedObject)
            faults.push_back(name + " shows the object " + std::to_string(object) +
                             ", and replaced " + std::to_string(m.SavedObject));
    }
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

// The shield points the technology centre's purchases may have added beyond the full shield: a
// purchase gives each unit of a class with a shield bonus one point, whatever it bought. A
// shield mark's point is the bonus it adds; each other mark bought may add one more (the centre
// sells each mark once, a mark's points are the mark, and energy has one mark).
int PurchaseShieldPoints(int id, const TUnitRec& u) {
    if (IsComputerId(id) || u.EKSoklop == 0) return 0;
    const int techClass = GetTechClassOfType(u.TIP);
    if (techClass < 0) return 0;
    const TTechKindBonus& bought = GTechBonus[1][techClass];
    return bought[tkFire] + bought[tkSpeed] + bought[tkRadar] + (bought[tkEnergy] > 0 ? 1 : 0);
}

void CheckUnitValues(std::vector<std::string>& faults) {
    auto check = [&](const UnitIdRange& ids) {
        for (const std::uint16_t id : ids) {
            const TUnitRec& u = OBJ[id];
            if (u.Alive != 1 || u.X == 0) continue;
            const TUnitTypeRec& t = GUnitTypes[u.TIP];
            if (u.oklop == 0) faults.push_back(Id(id) + " is alive without shield");
            if (u.oklop > t.Shield + u.EKSoklop + PurchaseShieldPoints(id, u))
                faults.push_back(Id(id) + " has shield " + std::to_string(u.oklop));
            if (u.ENERGY > t.Energy + u.EnergyBonus)
                faults.push_back(Id(id) + " has energy " + std::to_string(u.ENERGY));
            if (u.PALJBA > t.Fire + u.FireBonus)
                faults.push_back(Id(id) + " has " + std::to_string(u.PALJBA) + " shots");
        }
    };
    // Every slot a side can fill, whatever its count says.
    check(UnitIdRange(PlayerIdBase, kMaxPlayerSlot));
    check(UnitIdRange(ComputerIdBase, kMaxComputerSlot));
}

}  // namespace

std::vector<std::string> FindBattleFaults() {
    std::vector<std::string> faults = FindMapUnitFaults();
    CheckStations(faults);
    CheckLists(faults);
    CheckMarkers(faults);
    CheckGroups(faults);
    CheckUnitValues(faults);
    return faults;
}

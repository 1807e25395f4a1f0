// The battle fixture grown by the computer's zones and groups: an open 40 x 40 map with
//   zone 2  the computer's entry zone (side 2), bottom left, linked to zone 5;
//   zone 5  an AI zone of 12 fields without station at (1, 1): 2 + 2 strips and 6 diagonals,
//           linked to zones 6 and 7;
//   zone 6  an AI zone of 12 fields at (20, 1) with the player's major station 1 at (26, 6);
//   zone 7  an AI zone of 6 fields without station at (1, 20), whose short diagonals are two
//           fields long.
// Turn 2, so no first-turn draw interferes, and no station attacks.
#pragma once

#include <initializer_list>

#include "../battle/battle_fixture.h"
#include "data/map_zones.h"
#include "opponent/groups.h"
#include "opponent/zones.h"

class OpponentFixture : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetMapSize(40, 40);
        ResetMapZones();
        GVREME = 2;
        GScenario.StationAttackPeriod = 0;
        for (int e = 1; e <= 4; ++e) GZones[e].EntrySide = static_cast<std::uint8_t>(e);
        PutZone(2, 1, 34, 0, {5});
        PutZone(5, 1, 1, 12, {6, 7});
        PutZone(6, 20, 1, 12, {5});
        PutZone(7, 1, 20, 6, {5});
        PutStation(1, 26, 6, 1, scMajor, 6);
        GZones[6].Station = 1;
        GZoneCount = 3;
        InitAiZones();
    }

  public:
    // Public, so the set-up steps of table rows (lambdas given the fixture) can use them.
    void PutZone(int z, int ox, int oy, int size, std::initializer_list<int> links) {
        TZoneRec& zone = GZones[z];
        zone.OriginX = static_cast<std::uint8_t>(ox);
        zone.OriginY = static_cast<std::uint8_t>(oy);
        zone.Size = static_cast<std::uint8_t>(size);
        int k = 1;
        for (int l : links) zone.Links[k++] = static_cast<std::uint8_t>(l);
    }

    // A computer unit of group g in zone z (its ZONA), in state `state`.
    TUnitRec& PutComputer(int slot, int type, int x, int y, int g, int z,
                          std::uint8_t state = aiNone) {
        TUnitRec& u = PlaceUnit(static_cast<std::uint16_t>(ComputerIdBase + slot),
                                static_cast<std::uint8_t>(type), x, y, hdEast, 0);
        u.GRUPA = static_cast<std::uint8_t>(g);
        u.ZONA = static_cast<std::uint8_t>(z);
        u.STANJE = state;
        return u;
    }

    TUnitRec& PutPlayer(int slot, int type, int x, int y) {
        return PlaceUnit(static_cast<std::uint16_t>(PlayerIdBase + slot),
                         static_cast<std::uint8_t>(type), x, y);
    }

    // Group g in zone z with the computer units of the slots `members`.
    TGroupRec& PutGroup(int g, int z, std::initializer_list<int> members) {
        TGroupRec& group = GGroups[g];
        group.Zone = static_cast<std::uint8_t>(z);
        int k = 1;
        for (int s : members) group.BRODOVI[k++] = static_cast<std::uint16_t>(ComputerIdBase + s);
        group.MemberCount = static_cast<std::uint8_t>(members.size());
        if (GGroupCount < g) GGroupCount = static_cast<std::uint8_t>(g);
        return group;
    }

    // The group holds sector s of its zone; its members patrol track `track` of it.
    void HoldSector(int g, int s, int track = 1) {
        TGroupRec& group = GGroups[g];
        group.Sector = static_cast<std::uint8_t>(s);
        group.SectorZone = group.Zone;
        group.SectorKind = GZones[group.Zone].Sectors[s].Kind;
        GZones[group.Zone].Sectors[s].Group = static_cast<std::uint8_t>(g);
        for (std::uint16_t id : group.BRODOVI) {
            if (id == 0) continue;
            OBJ[id].SEKTOR = static_cast<std::uint8_t>(s);
            OBJ[id].SINA = static_cast<std::uint8_t>(track);
        }
    }

    // Every free sector of zone z taken by a group that is not in play.
    static void FillZone(int z) {
        for (int s = 1; s <= GZones[z].SectorCount; ++s)
            if (GZones[z].Sectors[s].Group == 0) GZones[z].Sectors[s].Group = 19;
    }

    static const TTrackRec& TrackOf(const TUnitRec& u, int z) {
        return GZones[z].Sectors[u.SEKTOR].SINA[u.SINA];
    }
};

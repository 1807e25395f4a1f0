/*
 * Turns scenario amounts and chances into computer artillery on the map. The deploy functions walk
 * either the station table or the whole map, decide what each spot gets, draw a kind and hand it,
 * with a free field found nearby, to one shared creation step. GComputerUnitCount ties them
 * together: it gives the next id and ends a walk once the slots are used up, so whichever runs
 * first takes slots from the others. Map and stations must be in place beforehand.
 */
#include "data/artillery.h"

#include <algorithm>

#include "data/game_state.h"
#include "data/map.h"
#include "data/mother_random.h"
#include "data/unit_creation.h"
#include "data/unit_ids.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

constexpr int kHighestKind = 5;
constexpr std::uint8_t kArtilleryTypes[kHighestKind] = {100, 103, 104, 105, 106};

int MapColumns() {
    // Held to the layer side, so a larger GMapWidth cannot carry a walk past the arrays.
    return std::clamp(GMapWidth, 0, MapLayerArray<std::uint16_t>::kSide);
}
int MapRows() {
    return std::clamp(GMapHeight, 0, MapLayerArray<std::uint16_t>::kSide);
}

// The computer never fields more than its 100 slots, whatever the draws ask for.
bool ComputerSlotLeft() {
    return GComputerUnitCount < kMaxComputerSlot;
}

// Creates the next computer unit of the kind on the field, when a field was found.
void CreateArtilleryAt(int kind, TMapField field) {
    if (field.X == 0 || !ComputerSlotLeft()) return;
    const std::uint16_t id = ComputerId(GComputerUnitCount + 1);
    // The count moves on only after a successful creation, so a failed one leaves its id to the
    // next unit and no slot is skipped.
    if (CreateUnitAtCell(id, ArtilleryTypeOfKind(kind), field)) ++GComputerUnitCount;
}

// A blocked field of the terrain picture, read through any unit on it.
bool IsTerrainPicture(int x, int y, int picture) {
    if (GM(x, y) == 0) return false;
    // The result lands in the shared GCellInfo and must be tested before another cell is decoded.
    DecodeMapCell(x, y);
    return GCellInfo.Blocked == 1 && GCellInfo.TerrainPicture == picture;
}

}  // namespace

std::uint8_t ArtilleryTypeOfKind(int kind) {
    return kArtilleryTypes[std::clamp(kind, 1, kHighestKind) - 1];
}

int ArtilleryAmount(int v) {
    Randomize();
    // v = 250 gives 2 units, and a third on a draw of 0..50. A draw of 0 passes even without a
    // remainder, so 200 can give 3.
    return v / 100 + (Random(101) <= v % 100 ? 1 : 0);
}

void DeployStationArtillery(std::uint16_t v, std::uint16_t highestKind) {
    // An amount of 0 has to stop here, because ArtilleryAmount(0) can still give 1.
    if (v == 0 || GStations.Count == 0) return;
    const int count = std::min<int>(GStations.Count, kMaxStations);
    for (int s = 1; s <= count; ++s) {
        const TStationRec& station = GStations.Station[s];
        if (station.Owner != 2) continue;
        const int n = ArtilleryAmount(v);
        for (int j = 1; j <= n; ++j) {
            if (!ComputerSlotLeft()) return;
            // Units of one station placed within the same clock tick still get seeds 10 apart.
            SeedMotherRandom(TickCount() + 15u * static_cast<std::uint32_t>(s) +
                             10u * static_cast<std::uint32_t>(j));
            const int kind = MotherRandomRange(1, highestKind + 1);
            CreateArtilleryAt(kind, FindRandomFreeCellNear(station.X, station.Y, 3));
        }
    }
}

void DeployArtilleryNearObject59(std::uint8_t chance, std::uint8_t highestKind) {
    if (chance == 0) return;
    for (int x = 1; x <= MapColumns(); ++x) {
        for (int y = 1; y <= MapRows(); ++y) {
            if (!IsTerrainPicture(x, y, 59)) continue;
            Randomize();
            // A chance of 100 or more never skips a field, as the draw ends at 100.
            if (Random(101) > chance) continue;
            if (!ComputerSlotLeft()) return;
            SeedMotherRandom(TickCount() + 5u * static_cast<std::uint32_t>(x) +
                             3u * static_cast<std::uint32_t>(y));
            const int kind = MotherRandomRange(1, highestKind + 1);
            CreateArtilleryAt(kind, FindRandomFreeCellNear(static_cast<std::uint8_t>(x),
                                                           static_cast<std::uint8_t>(y), 0));
        }
    }
}

void DeployArtilleryNearObject8(std::uint16_t v, std::uint16_t highestKind) {
    for (int x = 1; x <= MapColumns(); ++x) {
        for (int y = 1; y <= MapRows(); ++y) {
            if (!IsTerrainPicture(x, y, 8)) continue;
            const int n = ArtilleryAmount(v);
            for (int j = 1; j <= n; ++j) {
                if (!ComputerSlotLeft()) return;
                Randomize();
                const int kind = Random(highestKind) + 1;
                CreateArtilleryAt(kind, FindRandomFreeCellNear(static_cast<std::uint8_t>(x),
                                                               static_cast<std::uint8_t>(y), 3));
            }
        }
    }
}

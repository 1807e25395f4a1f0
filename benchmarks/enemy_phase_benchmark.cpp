// The enemy phase runs inside the event of the player's last order: with a hundred computer
// units on the largest map, a full hunt list and a full help list it must stay under 20 ms of
// computation, the pauses and sounds aside (a fake clock makes the pauses free). Run at 10, 25,
// 50 and 100 computer units, so the growth shows: it must be no worse than linear.
#include <benchmark/benchmark.h>

#include "battle/contacts.h"
#include "battle/screen_port.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/map_zones.h"
#include "data/scenario.h"
#include "opponent/enemy_phase.h"
#include "opponent/groups.h"
#include "opponent/zones.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "quiet_screen.h"
#include "support/unit_placing.h"

namespace {

// No unit is shown on the player's map when the phase starts.
constexpr std::uint8_t kHidden = 0;

// A 100 x 100 map cut into 16 AI zones of 24 fields, linked to their neighbours. Of the
// computer's units a fifth are artillery and radar units on the bottom edge, the rest groups of
// four ships in the zones, travelling, patrolling or arriving; a player ship beside every other
// group member and every gun, so the sweeps fill the hunt list, and up to 12 computer ships that
// were attacked before, so the help list fills. At 100 units: 20 groups, 20 guns, 60 player ships.
void SetUpBattle(int computerUnits) {
    const int guns = computerUnits / 5;
    const int groups = (computerUnits - guns) / 4;
    LoadBattlePicturesOnce();
    ResetGameState();
    GGameMode = gmMission;
    GPlayerNation = 1;
    GEnemyNation = 2;
    GMapWidth = 100;
    GMapHeight = 100;
    GMapView = TMapView::Tactical;
    GM.Fill(0);
    GpM.Fill(0);
    GViewX = 0;
    GViewY = 0;
    GVREME = 5;
    GScenario.StationAttackPeriod = 5;
    ResetMapZones();
    GZoneCount = 16;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            TZoneRec& z = GZones[5 + 4 * i + j];
            z.OriginX = static_cast<std::uint8_t>(1 + 25 * i);
            z.OriginY = static_cast<std::uint8_t>(1 + 25 * j);
            z.Size = 24;
            int k = 1;
            auto link = [&](int di, int dj) {
                if (i + di >= 0 && i + di < 4 && j + dj >= 0 && j + dj < 4)
                    z.Links[k++] = static_cast<std::uint8_t>(5 + 4 * (i + di) + (j + dj));
            };
            link(1, 0);
            link(0, 1);
            link(-1, 0);
            link(0, -1);
        }
    }
    InitAiZones();

    int slot = 0;
    GGroupCount = static_cast<std::uint8_t>(groups);
    for (int g = 1; g <= groups; ++g) {
        const TZoneRec& zone = GZones[5 + (g - 1) % 16];
        const int cx = zone.OriginX + 6 + (g > 16 ? 10 : 0);
        const int cy = zone.OriginY + 6 + (g > 16 ? 10 : 0);
        TGroupRec& group = GGroups[g];
        group.Zone = static_cast<std::uint8_t>(5 + (g - 1) % 16);
        group.MemberCount = 4;
        for (int m = 1; m <= 4; ++m) {
            const auto id = static_cast<std::uint16_t>(ComputerIdBase + ++slot);
            const std::uint8_t type = m == 4 ? 63 : 43;
            TUnitRec& u = PlaceUnit(id, type, cx + 3 * m, cy, hdEast, kHidden);
            u.GRUPA = static_cast<std::uint8_t>(g);
            u.ZONA = group.Zone;
            u.STANJE = g % 3 == 0 ? aiToZone : (g % 3 == 1 ? aiPatrol : aiInZone);
            u.X3 = static_cast<std::uint8_t>(zone.OriginX + 12);
            u.Y3 = static_cast<std::uint8_t>(zone.OriginY + 12);
            u.SEKTOR = 1;
            u.SINA = static_cast<std::uint8_t>(m < 4 ? m : 1);
            if (slot <= 12) u.AttackKinds = 20;
            group.BRODOVI[m] = id;
            // Every other member has a player ship beside it.
            if (m % 2 == 0)
                PlaceUnit(static_cast<std::uint16_t>(PlayerIdBase + slot / 2), 43, cx + 3 * m,
                          cy + 1, hdEast, kHidden)
                    .oklop = 200;
        }
        if (g % 3 == 1) {
            group.Sector = 1;
            group.SectorZone = group.Zone;
            GZones[group.Zone].Sectors[1].Group = static_cast<std::uint8_t>(g);
        }
    }
    for (int a = 1; a <= guns; ++a) {
        const auto id = static_cast<std::uint16_t>(ComputerIdBase + ++slot);
        PlaceUnit(id, static_cast<std::uint8_t>(a % 2 == 0 ? 103 : 108), 4 * a, 97, hdEast,
                  kHidden);
        PlaceUnit(static_cast<std::uint16_t>(PlayerIdBase + 40 + a), 43, 4 * a + 1, 98, hdEast,
                  kHidden)
            .oklop = 200;
    }
}

// Everything a phase changes, to put the position back between runs.
struct Position {
    decltype(OBJ) units;
    decltype(GM) map;
    decltype(GpM) overlays;
    decltype(GGroups) groups;
    decltype(GZones) zones;
    decltype(GStations) stations;
    decltype(GLossList) losses;
    decltype(GLastSeenList) lastSeen;
    decltype(AGONIC) hunt;
    std::int32_t pp;
    std::uint16_t score;

    void Take() {
        units = OBJ;
        map = GM;
        overlays = GpM;
        groups = GGroups;
        zones = GZones;
        stations = GStations;
        losses = GLossList;
        lastSeen = GLastSeenList;
        hunt = AGONIC;
        pp = GPlayerPP;
        score = GBOD;
    }
    void Restore() const {
        OBJ = units;
        GM = map;
        GpM = overlays;
        GGroups = groups;
        GZones = zones;
        GStations = stations;
        GLossList = losses;
        GLastSeenList = lastSeen;
        AGONIC = hunt;
        GPlayerPP = pp;
        GBOD = score;
    }
};

void BM_RunComputerPhase(benchmark::State& state) {
    QuietScreen screen;
    ScopedScreenPort attach(&screen);
    FakeClock clock;
    ScopedFakeClock useClock(clock);
    SoundRecorder sounds;  // no sound is played
    SetUpBattle(static_cast<int>(state.range(0)));
    static Position start;  // large: kept off the stack
    start.Take();
    int hunted = 0;
    for (auto _ : state) {
        RunComputerPhase();
        state.PauseTiming();
        hunted = AGONIC[0];
        start.Restore();
        state.ResumeTiming();
    }
    state.counters["hunted"] = hunted;
    state.counters["units"] = GComputerUnitCount;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RunComputerPhase)
    ->ArgName("units")
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

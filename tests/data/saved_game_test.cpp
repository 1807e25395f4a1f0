// Saved games: the bytes of the file at the offsets its layout fixes, round trips of delivered
// missions, the names, the atomic save, and damaged saves that must change nothing.
#include "data/saved_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../platform/file_size_limit.h"
#include "battle/battle_faults.h"
#include "battle/contacts.h"
#include "battle/engine_signals.h"
#include "battle/radar.h"
#include "data/game_state.h"
#include "data/map.h"
#include "data/map_file.h"
#include "data/map_zones.h"
#include "data/mission_setup.h"
#include "data/placement.h"
#include "data/scenario.h"
#include "data/tech.h"
#include "data/unit_creation.h"
#include "data/unit_types.h"
#include "opponent/groups.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/dispatch.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Size in bytes of one record. A save is a plain row of such records: 91 fixed ones, then one for
// each unit and each second field.
constexpr std::size_t kRecord = 62;

// ---------------------------------------------------------------------------------------------
// A game folder of our own: the delivered data linked in, no saves, and one map file that breaks
// off at its first number.

class BrokenMapGameFolder : public ScratchGameFolder {
  public:
    BrokenMapGameFolder() : ScratchGameFolder({}, {"BAZE/ZEM"}) {
        // Map 999 exists but cannot be parsed, since an x stands where a number belongs. The
        // damaged saves point to it to tell an unreadable map from a missing one.
        WriteFileBytes((Root() / "BAZE" / "ZEM" / "A999_OST.TXT").string(), {'x', '\n'});
    }
};

// ---------------------------------------------------------------------------------------------
// Everything of the game a load may touch, to see that a failed load changed nothing.

struct Fingerprint {
    // The initialisers copy the globals when the object is made, so a plain "const Fingerprint
    // before;" is a snapshot taken at that line. A global without a member here can change without
    // any test that compares fingerprints noticing.
    CheckedArray<TUnitRec, 60001, 60400> units = OBJ;
    MapLayerArray<std::uint16_t> map = GM;
    MapLayerArray<std::uint16_t> overlays = GpM;
    TStationTable stations = GStations;
    CheckedArray<TZoneRec, 1, 26> zones = GZones;
    CheckedArray<TGroupRec, 1, 20> groups = GGroups;
    TScenarioRec scenario = GScenario;
    CheckedArray<TObjectiveRec, 1, 2> objectives = GObjectives;
    TCampaignRec campaign = GCampaign;
    CheckedArray<TTechSideBonus, 1, 2> bonuses = GTechBonus;
    TLossList losses = GLossList;
    TLastSeenList lastSeen = GLastSeenList;
    CheckedArray<std::uint16_t, 0, 20> contacts = AODSTREL;
    CheckedArray<std::uint16_t, 0, 30> huntList = AGONIC;
    CheckedArray<std::uint16_t, 0, 49> groupList = GGroupList;
    // Single values are widened to long and kept under their names, so one loop can compare them
    // and print which one differs.
    std::map<std::string, long> values = {
        {"GGameMode", GGameMode},
        {"GDifficulty", GDifficulty},
        {"GPlayerNation", GPlayerNation},
        {"GEnemyNation", GEnemyNation},
        {"GPlayerPP", GPlayerPP},
        {"GComputerPP", GComputerPP},
        {"GVREME", GVREME},
        {"GBOD", GBOD},
        {"GResult", GResult},
        {"GGameOver", GGameOver},
        {"GMessageKind", GMessageKind},
        {"GInputMode", GInputMode},
        {"GGroupMode", GGroupMode},
        {"GScenarioNo", GScenarioNo},
        {"GScenarioCode", GScenarioCode},
        {"GMapNo", GMapNo},
        {"GMapWidth", GMapWidth},
        {"GMapHeight", GMapHeight},
        {"GViewX", GViewX},
        {"GViewY", GViewY},
        {"GMARKobj", GMARKobj},
        {"GHoverUnit", GHoverUnit},
        {"GNOBROD", GNOBROD},
        {"GComputerUnitCount", GComputerUnitCount},
        {"GNOAVION", GNOAVION},
        {"GGroupCount", GGroupCount},
        {"GZoneCount", GZoneCount},
        {"GStationNameCount", GStationNameCount},
        {"GEnemyPhase", GEnemyPhase},
        {"GEnemyForceValue", GEnemyForceValue},
        {"GMissionPrepared", GMissionPrepared},
        {"GJustLoaded", GJustLoaded},
        {"GRadarShown", GRadarShown},
        {"GRubberBand", GRubberBand},
        {"GDeployMode", GDeployMode},
        {"GDeployLeft", GDeployLeft},
        {"GDeployUnit", GDeployUnit},
        {"GMiniCell", GMiniCell},
        {"GTerrainSet", GTerrainSet},
        {"GContactStop", GContactStop},
    };
};

// Names what differs, so a failure says where.
std::vector<std::string> Differences(const Fingerprint& a, const Fingerprint& b) {
    // An empty result means the two snapshots are equal in all they hold.
    std::vector<std::string> d;
    for (int id = kFirstUnitId; id <= kLastUnitId; ++id)
        if (!(a.units[id] == b.units[id])) d.push_back("unit " + std::to_string(id));
    // Goes over all 100 x 100 fields and not just the map's size, so words left behind outside a
    // smaller map are found too.
    for (int x = 1; x <= 100; ++x)
        for (int y = 1; y <= 100; ++y) {
            if (a.map(x, y) != b.map(x, y))
                d.push_back("GM(" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                            std::to_string(a.map(x, y)) + " / " + std::to_string(b.map(x, y)));
            if (a.overlays(x, y) != b.overlays(x, y))
                d.push_back("GpM(" + std::to_string(x) + ", " + std::to_string(y) + ")");
        }
    if (!(a.stations == b.stations)) d.push_back("stations");
    if (!(a.zones == b.zones)) d.push_back("zones");
    if (!(a.groups == b.groups)) d.push_back("groups");
    if (!(a.scenario == b.scenario)) d.push_back("scenario");
    if (!(a.objectives == b.objectives)) d.push_back("objectives");
    if (!(a.campaign == b.campaign)) d.push_back("campaign");
    if (!(a.bonuses == b.bonuses)) d.push_back("bonuses");
    if (!(a.losses == b.losses)) d.push_back("losses");
    if (!(a.lastSeen == b.lastSeen)) d.push_back("last-seen list");
    if (!(a.contacts == b.contacts)) d.push_back("contacts");
    if (!(a.huntList == b.huntList)) d.push_back("hunt list");
    if (!(a.groupList == b.groupList)) d.push_back("group list");
    // Both maps are filled from the same list, so at() finds each name. It would throw if the
    // lists ever differed.
    for (const auto& [name, value] : a.values)
        if (b.values.at(name) != value)
            d.push_back(name + " " + std::to_string(value) + " / " +
                        std::to_string(b.values.at(name)));
    // A load gone wrong can differ in thousands of fields. The first 12 are enough to see where.
    if (d.size() > 12) d.resize(12);
    return d;
}

// ---------------------------------------------------------------------------------------------
// Bytes and records

std::vector<std::uint8_t> B(int v) {
    return {static_cast<std::uint8_t>(v)};
}
// Low byte first: 4660 is 0x1234 and becomes 0x34, 0x12.
std::vector<std::uint8_t> W(int v) {
    return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF)};
}
// One length byte, then the characters with no end mark: "Ark" gives 3, 'A', 'r', 'k'. A single
// byte holds the length, so the text may have at most 255 characters.
std::vector<std::uint8_t> S(const std::string& text) {
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(text.size())};
    for (char c : text) bytes.push_back(static_cast<std::uint8_t>(c));
    return bytes;
}

// Records count from 1 and offsets from 0: record 92, offset 2 is 91 * 62 + 2 = 5644.
std::size_t At(int record, int offset) {
    return static_cast<std::size_t>(record - 1) * kRecord + static_cast<std::size_t>(offset);
}
void SetByte(std::vector<std::uint8_t>& bytes, int record, int offset, int v) {
    // at() throws when a test aims past the end, where plain indexing would write outside the
    // buffer.
    bytes.at(At(record, offset)) = static_cast<std::uint8_t>(v);
}
void SetWord(std::vector<std::uint8_t>& bytes, int record, int offset, int v) {
    // Writes two neighbouring bytes, low one first, so the word at offset 40 also fills offset 41.
    SetByte(bytes, record, offset, v & 0xFF);
    SetByte(bytes, record, offset + 1, (v >> 8) & 0xFF);
}
int GetByte(const std::vector<std::uint8_t>& bytes, int record, int offset) {
    return bytes.at(At(record, offset));
}
// The bytes are joined as int, so the result runs from 0 to 65535 and is never negative.
int GetWord(const std::vector<std::uint8_t>& bytes, int record, int offset) {
    return GetByte(bytes, record, offset) | (GetByte(bytes, record, offset + 1) << 8);
}

// The record numbers of the unit records in the order the file holds them: player slots, then
// computer slots, a two-cell unit's second field right after it.
std::map<std::uint16_t, int> UnitRecords() {
    // Reads the live globals, so call it while OBJ and both slot counts still describe the game
    // that is saved.
    std::map<std::uint16_t, int> records;
    // Records 1 to 91 are fixed, so units begin at 92. In the byte-for-byte test 60001 gets 92,
    // its second field 93, 60002 gets 94 and 60201 gets 95.
    int r = 92;
    auto add = [&](std::uint16_t id) {
        records[id] = r++;
        if (IsTwoCellType(OBJ[id].TIP)) records[static_cast<std::uint16_t>(id + 100)] = r++;
    };
    // Slots count whether their unit lives or not: a destroyed unit keeps its record, so the
    // numbers after it do not move.
    for (int s = 1; s <= GNOBROD; ++s) add(static_cast<std::uint16_t>(PlayerIdBase + s));
    for (int s = 1; s <= GComputerUnitCount; ++s)
        add(static_cast<std::uint16_t>(ComputerIdBase + s));
    return records;
}

// Does not keep the word it overwrites. Where the field is not empty, the caller has to put that
// word into POZADINA first.
void Put(std::uint16_t id, int x, int y) {
    OBJ[id].X = static_cast<std::uint8_t>(x);
    OBJ[id].Y = static_cast<std::uint8_t>(y);
    GM(x, y) = id;
}

// ---------------------------------------------------------------------------------------------

class SavedGames : public ::testing::Test {
  protected:
    void SetUp() override {
        InitUnitTypeTable();
        GGameMode = 0;
        ResetGameState();
        ResetCampaignState();
        ClearTechBonuses();
        // Points the game at the scratch folder, so saves made by a test never land in the
        // delivered one.
        GBaseDir = folder_.Root().string();
    }
    void TearDown() override {
        // The hooks are globals, and some hold lambdas with references to a test's locals. Left
        // set, they would outlive those locals.
        GSaveDialogHook = nullptr;
        GLoadDialogHook = nullptr;
    }

    // A delivered scenario as the briefing sets it up at CAPTAIN.
    void SetUpMission(std::uint8_t mode, std::uint8_t number) {
        // The mode is set before the scenario is set up. The assertion at the end only leaves this
        // helper, so a test that fails here still runs on.
        GGameMode = mode;
        GDifficulty = dfCaptain;
        SetUpScenarioMission(number);
        ASSERT_TRUE(FindMapUnitFaults().empty());
    }

    // Lies in the game folder itself and not in SAVE. Tests that use it go around the dialogs and
    // the rule for file names.
    std::string SavePath(const std::string& name) const { return (folder_.Root() / name).string(); }

    // Returns what is really on the disk, so tests compare the written file and not a buffer in
    // memory.
    std::vector<std::uint8_t> Save(const std::string& name) {
        WriteSavedGame(SavePath(name));
        return ReadFileBytes(SavePath(name));
    }

    BrokenMapGameFolder folder_;
    FakeClock clock_;
    ScopedFakeClock useClock_{clock_};
    // Collects the messages the code would show, so tests can count the error boxes and read their
    // text.
    MessageRecorder messages_;
};

// ---------------------------------------------------------------------------------------------
// The file, byte for byte

TEST_F(SavedGames, EveryValueLandsAtItsOffsetAndEveryOtherByteIsZero) {
    // A campaign mission of nation 2 in turn 263, -250 points.
    GGameMode = 3;
    // 263 is 256 + 7, and the file has one byte for the turn, so 7 is expected.
    GVREME = 263;
    GGroupCount = 1;
    GScenarioNo = 7;
    GDifficulty = 3;
    GScenarioCode = 62;
    GPlayerNation = 2;
    GEnemyNation = 3;
    // A negative total is split in two: a flag byte of 1 at offset 24 and the magnitude 250 as a
    // word at offset 40.
    GPlayerPP = -250;
    // 4660 is 0x1234 and map 258 is 0x0102. Their two bytes differ, so a swapped byte order would
    // show.
    GComputerPP = 4660;
    GMapNo = 258;
    GNOBROD = 2;
    GComputerUnitCount = 1;
    GObjectives[1].EscortedCount = 3;
    GBOD = 1200;
    GEnemyForceValue = 550;
    // Two losses: a computer destroyer and a player fighter.
    GLossList.Count = 2;
    GLossList.Entries[1] = {43, 2};
    GLossList.Entries[2] = {80, 1};
    GCampaign.Number = 49;
    GCampaign.Code = 242;
    // Longer than the file allows: the name is cut to 15 characters, which with the length byte
    // fill offsets 6 to 21, right up to the next value at 22.
    GCampaign.Name = "4th Reich Campaign";
    GCampaign.CarriedPP = 900;
    GCampaign.Score = 1500;
    GCampaign.Step = 2;
    GCampaign.Finished = 1;
    GCampaign.Reserved36 = 7;
    GCampaign.Missions[1] = {2, 300, 400};
    GCampaign.Missions[2] = {1, 150, 380};
    // Three stations: a major one of the player, one the computer took, one of the computer.
    GStations.Count = 3;
    // Column, row and zone are not 0 here, but they are missing from the expected bytes. The test
    // thus also proves that the file leaves them out.
    GStations.Station[1] = {10, 10, 1, 1, 5, scMajor, 1};
    // Owner 2 with start owner 1 keeps the two apart, so a mix-up of their offsets would fail.
    GStations.Station[2] = {20, 20, 2, 1, 0, scOrdinary, 1};
    GStations.Station[3] = {40, 40, 2, 2, 0, scOrdinary, 0};
    // A marker (a destroyer's, object 63, over a grid line 42) with the fighter standing on it.
    GLastSeenList.Count = 1;
    // Column 30, row 31, and the object 42 that the marker replaced. This is the field where the
    // fighter is put further down.
    GLastSeenList.Entries[1] = {30, 31, 42};
    // Bonuses of classes 4, 5 and 12, and of class 0, which the class 1 record carries.
    GTechBonus[1][0][1] = 9;
    // The indexes are side, class and kind, with the kinds in the order shield, fire, speed,
    // radar, energy. Class c has record 79 + c, so class 4 is in 83 and class 12 in 91.
    GTechBonus[1][0][5] = 20;
    GTechBonus[2][0][2] = 1;
    GTechBonus[1][4][4] = 1;
    GTechBonus[2][4][2] = 3;
    GTechBonus[2][4][4] = 5;
    GTechBonus[1][5][1] = 2;
    GTechBonus[1][5][3] = 1;
    GTechBonus[1][12][2] = 1;
    GTechBonus[1][12][5] = 2;
    GTechBonus[2][12][1] = 6;
    GTechBonus[2][12][3] = 7;
    GTechBonus[2][12][5] = 4;

    // Player slot 1: a cruiser facing south-east, every field its own value.
    OBJ[60001] = {.X = 12,
                  .Y = 14,
                  .Heading = hdSouthEast,
                  .CornerOverlay = 2,
                  .IME = "Ark",
                  .STANJE = 5,
                  .X2 = 20,
                  .Y2 = 21,
                  .VID = 1,
                  .X3 = 22,
                  .Y3 = 23,
                  .ZONA = 6,
                  .SEKTOR = 7,
                  .SINA = 2,
                  .GRUPA = 3,
                  .SPEED = 4,
                  .Radar = 2,
                  .oklop = 9,
                  .PALJBA = 3,
                  .TIP = 53,
                  .POZADINA = 12,
                  .BMP = 5,
                  .Selected = 1,
                  .Moved = 1,
                  .LegCount = 8,
                  .Alive = 1,
                  .AttackKinds = 12,
                  .ArtilleryHit = 4,
                  .SpeedBonus = 1,
                  .EKSoklop = 2,
                  .FireBonus = 1,
                  .EnergyBonus = 3,
                  .ENERGY = 40};
    // Needed although the record already holds both coordinates, because the field in GM must
    // carry the id as well.
    Put(60001, 12, 14);
    TUnitRec& h = OBJ[60101];
    h.Heading = 1;
    h.VID = 1;
    h.TIP = 53;
    h.POZADINA = 55601;
    h.BMP = 6;
    h.SPEED = 9;  // a second field carries no such value in the file
    // The second field lives under the unit's id plus 100 and gets its own record, 93, directly
    // behind the unit's 92.
    Put(60101, 13, 15);
    // Player slot 2: a fighter on the marker.
    TUnitRec& f = OBJ[60002];
    f.Heading = 4;
    f.IME = "Wasp";
    f.VID = 1;
    f.X3 = 29;
    f.Y3 = 30;
    f.SPEED = 5;
    f.Radar = 1;
    f.oklop = 5;
    f.PALJBA = 2;
    f.TIP = 80;
    // Object 63 with 12 in the lower digits. The file holds it in two forms: as it is in the
    // marker's record 51, and as 4212 in the fighter's record.
    f.POZADINA = 6312;
    f.BMP = 7;
    f.Alive = 1;
    f.ENERGY = 30;
    Put(60002, 30, 31);
    // Computer slot 1: a destroyer.
    TUnitRec& d = OBJ[60201];
    d.Heading = 6;
    d.IME = "Hun";
    d.STANJE = 2;
    d.X3 = 55;
    d.Y3 = 56;
    d.ZONA = 9;
    d.SEKTOR = 3;
    d.SINA = 1;
    d.GRUPA = 1;
    d.SPEED = 3;
    d.Radar = 1;
    d.oklop = 6;
    d.PALJBA = 2;
    d.TIP = 43;
    d.BMP = 4;
    d.LegCount = 100;
    d.Alive = 1;
    d.ENERGY = 30;
    Put(60201, 50, 52);

    // One expected run of bytes. The name in it serves only to make a failure readable.
    struct Golden {
        int record;
        int offset;
        std::vector<std::uint8_t> bytes;
        const char* what;
    };
    // The list has to be complete. A byte that no entry covers is expected to be 0, so a new value
    // in the file needs an entry here.
    const std::vector<Golden> golden = {
        {1, 2, B(3), "game mode"},
        {1, 3, B(7), "turn 263, low 8 bits"},
        {1, 22, B(1), "groups"},
        {1, 23, B(7), "scenario record"},
        {1, 24, B(1), "points negative"},
        {1, 28, B(3), "difficulty"},
        {1, 29, B(62), "scenario code"},
        {1, 36, B(2), "player's nation"},
        {1, 37, B(3), "computer's nation"},
        {1, 40, W(250), "points' magnitude"},
        {1, 42, W(4660), "computer's points"},
        {1, 50, W(258), "map"},
        {1, 53, B(2), "player slots"},
        {1, 54, B(1), "computer slots"},
        {2, 3, B(3), "escorted units"},
        {2, 40, W(1200), "mission score"},
        {2, 42, W(550), "computer force value"},
        // Loss list bytes 0..5: count 2, 0, then (43, 2) and (80, 1).
        {3, 2, B(2), "loss byte 0, the count"},
        {3, 23, B(43), "loss byte 2"},
        {3, 29, B(2), "loss byte 3"},
        {3, 40, W(80), "loss byte 4, as a word"},
        {3, 42, W(1), "loss byte 5, as a word"},
        {20, 0, W(242), "campaign code"},
        {20, 2, B(49), "campaign record"},
        {20, 3, B(2), "campaign step"},
        {20, 6, S("4th Reich Campa"), "campaign name, 15 characters"},
        {20, 40, W(900), "carried points"},
        {20, 42, W(1500), "campaign score"},
        {20, 47, B(1), "campaign finished"},
        {20, 50, W(7), "campaign reserved word"},
        {21, 2, B(2), "mission 1 result"},
        {21, 40, W(300), "mission 1 score"},
        {21, 50, W(400), "mission 1 maximum"},
        {22, 2, B(1), "mission 2 result"},
        {22, 40, W(150), "mission 2 score"},
        {22, 50, W(380), "mission 2 maximum"},
        {37, 38, B(1), "station 1 owner"},
        {37, 40, W(1), "station 1 start owner"},
        {37, 2, B(1), "station 1 class"},
        {37, 47, B(1), "station 1 held"},
        {37, 42, W(2), "station 2 owner"},
        {37, 44, B(1), "station 2 start owner"},
        {37, 3, B(2), "station 2 class"},
        {37, 52, B(1), "station 2 held"},
        {38, 38, B(2), "station 3 owner"},
        {38, 40, W(2), "station 3 start owner"},
        {38, 2, B(2), "station 3 class"},
        {50, 2, B(1), "last-seen count"},
        {51, 2, B(30), "marker column"},
        {51, 3, B(31), "marker row"},
        {51, 40, W(42), "marker's saved object"},
        {51, 42, W(6312), "the field's word under the fighter"},
        {80, 4, B(9), "player shield, class 0"},
        {80, 8, B(20), "player energy, class 0"},
        {80, 10, B(1), "computer fire, class 0"},
        {83, 28, B(1), "player radar, class 4"},
        {83, 24, B(3), "computer fire, class 4"},
        {83, 50, W(5), "computer radar, class 4"},
        {84, 2, B(2), "player shield, class 5"},
        {84, 23, B(1), "player speed, class 5"},
        {91, 3, B(1), "player fire, class 12"},
        {91, 29, B(2), "player energy, class 12"},
        {91, 40, W(6), "computer shield, class 12"},
        {91, 42, W(7), "computer speed, class 12"},
        {91, 36, B(4), "computer energy, class 12"},
        // The cruiser.
        {92, 0, W(60001), "cruiser id"},
        {92, 2, B(12), "X"},
        {92, 3, B(14), "Y"},
        {92, 4, B(1), "Heading"},
        {92, 5, B(2), "CornerOverlay"},
        {92, 6, S("Ark"), "IME"},
        {92, 22, B(5), "STANJE"},
        {92, 23, B(20), "X2"},
        {92, 24, B(21), "Y2"},
        {92, 25, B(1), "VID"},
        {92, 28, B(22), "X3"},
        {92, 29, B(23), "Y3"},
        {92, 30, B(6), "ZONA"},
        {92, 31, B(7), "SEKTOR"},
        {92, 32, B(2), "SINA"},
        {92, 33, B(3), "GRUPA"},
        {92, 34, B(4), "SPEED"},
        {92, 35, B(2), "Radar"},
        {92, 36, B(9), "oklop"},
        {92, 37, B(3), "PALJBA"},
        {92, 38, B(53), "TIP"},
        {92, 40, W(12), "POZADINA"},
        {92, 42, W(5), "BMP"},
        {92, 46, B(1), "Selected"},
        {92, 47, B(1), "Moved"},
        {92, 48, B(8), "LegCount"},
        {92, 52, B(1), "Alive"},
        {92, 53, B(12), "AttackKinds"},
        {92, 54, B(4), "ArtilleryHit"},
        {92, 55, B(1), "SpeedBonus"},
        {92, 57, B(2), "EKSoklop"},
        {92, 58, B(1), "FireBonus"},
        {92, 59, B(3), "EnergyBonus"},
        {92, 60, B(40), "ENERGY"},
        // Its second field.
        {93, 0, W(60101), "second field id"},
        {93, 2, B(13), "second field X"},
        {93, 3, B(15), "second field Y"},
        {93, 4, B(1), "second field heading"},
        {93, 25, B(1), "second field VID"},
        {93, 38, B(53), "second field TIP"},
        {93, 40, W(55601), "second field POZADINA"},
        {93, 42, W(6), "second field BMP"},
        // The fighter: its word with the marker's object put back (6312 - 6300 + 4200).
        {94, 0, W(60002), "fighter id"},
        {94, 2, B(30), "fighter X"},
        {94, 3, B(31), "fighter Y"},
        {94, 4, B(4), "fighter heading"},
        {94, 6, S("Wasp"), "fighter name"},
        {94, 25, B(1), "fighter VID"},
        {94, 28, B(29), "fighter X3"},
        {94, 29, B(30), "fighter Y3"},
        {94, 34, B(5), "fighter SPEED"},
        {94, 35, B(1), "fighter Radar"},
        {94, 36, B(5), "fighter oklop"},
        {94, 37, B(2), "fighter PALJBA"},
        {94, 38, B(80), "fighter TIP"},
        {94, 40, W(4212), "fighter POZADINA, unmarked"},
        {94, 42, W(7), "fighter BMP"},
        {94, 52, B(1), "fighter Alive"},
        {94, 60, B(30), "fighter ENERGY"},
        // The computer's destroyer.
        {95, 0, W(60201), "destroyer id"},
        {95, 2, B(50), "destroyer X"},
        {95, 3, B(52), "destroyer Y"},
        {95, 4, B(6), "destroyer heading"},
        {95, 6, S("Hun"), "destroyer name"},
        {95, 22, B(2), "destroyer STANJE"},
        {95, 28, B(55), "destroyer X3"},
        {95, 29, B(56), "destroyer Y3"},
        {95, 30, B(9), "destroyer ZONA"},
        {95, 31, B(3), "destroyer SEKTOR"},
        {95, 32, B(1), "destroyer SINA"},
        {95, 33, B(1), "destroyer GRUPA"},
        {95, 34, B(3), "destroyer SPEED"},
        {95, 35, B(1), "destroyer Radar"},
        {95, 36, B(6), "destroyer oklop"},
        {95, 37, B(2), "destroyer PALJBA"},
        {95, 38, B(43), "destroyer TIP"},
        {95, 42, W(4), "destroyer BMP"},
        {95, 48, B(100), "destroyer LegCount"},
        {95, 52, B(1), "destroyer Alive"},
        {95, 60, B(30), "destroyer ENERGY"},
    };

    const std::vector<std::uint8_t> bytes = Save("golden.sav");
    // 91 fixed records and 4 for units make 95, or 5890 bytes. It is an assertion because the
    // loops below index the bytes without a bounds check.
    ASSERT_EQ(bytes.size(), 95 * kRecord);
    std::vector<bool> listed(bytes.size(), false);
    for (const Golden& g : golden) {
        for (std::size_t i = 0; i < g.bytes.size(); ++i) {
            const std::size_t at = At(g.record, g.offset) + i;
            EXPECT_EQ(bytes[at], g.bytes[i])
                << g.what << " (record " << g.record << ", offset " << g.offset + i << ")";
            listed[at] = true;
        }
    }
    // The second pass finds stray writes: a value that stands at its own offset and also somewhere
    // else passes the first loop but not this one.
    for (std::size_t at = 0; at < bytes.size(); ++at)
        if (!listed[at]) {
            // Turns a position back into record and offset, the reverse of At: 5644 / 62 + 1 is
            // 92, and the remainder is 2.
            EXPECT_EQ(bytes[at], 0) << "record " << at / kRecord + 1 << ", offset " << at % kRecord;
        }
}

TEST_F(SavedGames, FourteenStationsFillRecords37To43AndLeaveTheRestZero) {
    GStations.Count = 14;
    for (int s = 1; s <= 14; ++s)
        GStations.Station[s] = {1, static_cast<std::uint8_t>(s), 2, 2, 0, scOrdinary, 0};
    const std::vector<std::uint8_t> bytes = Save("stations.sav");
    // Two stations share a record, the odd one with its owner as a byte at 38 and the even one
    // with a word at 42. Stations 13 and 14 thus fill record 43.
    for (int r = 37; r <= 43; ++r) {
        EXPECT_EQ(GetByte(bytes, r, 38), 2) << "station " << 2 * (r - 37) + 1;
        EXPECT_EQ(GetWord(bytes, r, 42), 2) << "station " << 2 * (r - 37) + 2;
    }
    // Records 44 to 49 belong to stations 15 and up. With only 14 stations they must be empty, or
    // a load would see stations that do not exist.
    for (std::size_t at = At(44, 0); at < At(50, 0); ++at) EXPECT_EQ(bytes[at], 0) << at;
}

TEST_F(SavedGames, TheUnmarkedWordPutsBackTheObjectTheMarkerReplaced) {
    // The result is the entry's object times 100 plus the last two digits of the word: 42 and 6312
    // give 4212. 65000 is the answer for a unit that stands on no marker.
    struct Case {
        const char* what;
        std::vector<TLastSeenRec> entries;
        std::uint16_t under;
        std::uint16_t expected;
    };
    const std::vector<Case> cases = {
        // A destroyer's marker (object 63) with shade 1 and 2 overlays over a grid line (42).
        {"on a marker", {{7, 8, 42}}, 6312, 4212},
        {"on a marker over empty space", {{7, 8, 0}}, 6300, 0},
        {"off every marker", {{7, 9, 42}, {8, 8, 42}}, 6312, 65000},
        {"two entries for the field: the last wins",
         {{7, 8, 42}, {1, 1, 5}, {7, 8, 41}},
         6312,
         4112},
        {"over another unit: the marker lies under that one", {{7, 8, 42}}, 60002, 65000},
    };
    for (const Case& c : cases) {
        GLastSeenList = {};
        GLastSeenList.Count = static_cast<std::uint8_t>(c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            GLastSeenList.Entries[static_cast<long>(i + 1)] = c.entries[i];
        // Clears the unit between cases, so nothing but the word and the field given here can
        // decide the result.
        OBJ[60001] = {};
        OBJ[60001].POZADINA = c.under;
        Put(60001, 7, 8);
        EXPECT_EQ(GetUnmarkedUnderWord(60001), c.expected) << c.what;
    }
    // A unit off the map stands on no marker.
    OBJ[60003].POZADINA = 6312;
    // Column and row 0 equal the coordinates of a unit off the map, and the count is still 1 from
    // the last case. A bare comparison of coordinates would therefore find a match here.
    GLastSeenList.Entries[1] = {0, 0, 42};
    EXPECT_EQ(GetUnmarkedUnderWord(60003), 65000);
}

// ---------------------------------------------------------------------------------------------
// Names

TEST_F(SavedGames, TheOfferedNameCarriesTheCampaignPrefixTheScenarioAndTheTurn) {
    // Covers the parts of an offered name one by one: the prefix by mode and nation, the cut, and
    // the turn at the end.
    struct Case {
        std::uint8_t mode, nation;
        std::string scenario;
        std::uint16_t turn;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {3, 1, "Orbital Shield", 1, "Cm_US_Orbital Shield T1"},
        {3, 2, "Viking Hunt", 6, "Cm_GER_Viking Hunt T6"},
        {3, 3, "Star Gate", 12, "Cm_UK_Star Gate T12"},
        {3, 4, "Empire Bombers", 300, "Cm_JA_Empire Bombers T300"},
        {3, 5, "Task Force Canada", 2, "Task Force Canada T2"},  // no prefix for nation 5
        {2, 2, "Viking Hunt", 6, "Viking Hunt T6"},              // nor outside a campaign
        // Prefix and name are cut to 33 characters together.
        {3, 2, "Dorvak`s Clone of the Deep Space", 4, "Cm_GER_Dorvak`s Clone of the Deep T4"},
    };
    for (const Case& c : cases) {
        GGameMode = c.mode;
        GPlayerNation = c.nation;
        GScenario.Name = c.scenario;
        // The name carries the whole turn, as T300 shows, although the file itself keeps only its
        // low 8 bits.
        GVREME = c.turn;
        // In the long case "Cm_GER_" takes 7 of the 33 characters and leaves 26 for "Dorvak`s
        // Clone of the Deep". The turn is added after the cut and is never shortened.
        EXPECT_EQ(DefaultSaveName(), c.expected) << c.scenario;
    }
}

TEST_F(SavedGames, TypedNamesBecomeFileNamesInTheSaveFolderOnly) {
    struct Case {
        std::string typed;
        std::string file;  // empty: refused
    };
    // Slashes of both kinds become dashes, so a typed path turns into one plain name. Control
    // characters drop out, outer spaces are trimmed, and a name made only of dots is refused.
    const std::vector<Case> cases = {
        {"Cm_GER_Viking Hunt T6", "cm_ger_viking hunt t6.sav"},
        {"  Game One  ", "game one.sav"},
        {"mine.sav", "mine.sav"},
        {"MINE.SAV", "mine.sav"},  // ends so in any case: no second ".sav"
        {"mine.sav.bak", "mine.sav.bak.sav"},
        {"..\\..\\autoexec", "..-..-autoexec.sav"},
        {"/etc/passwd", "-etc-passwd.sav"},
        {"tab\there\n", "tabhere.sav"},
        {"\xC4rger", "\xC4rger.sav"},  // only A..Z are lowered
        {"", ""},
        {"   ", ""},
        {"\t\n", ""},
        {".", ""},
        {" .. ", ""},
        {"...", ""},
    };
    const fs::path saves = folder_.Root() / "SAVE";
    // Sorted because a directory is listed in no fixed order.
    auto entries = [](const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    // The scratch folder holds the delivered folder's entries and SAVE, nothing more.
    std::vector<std::string> expected = entries(CALDERYN_GAME_DIR);
    // The delivered folder may or may not have a SAVE of its own. Adding it without this check
    // could list it twice and fail the comparison.
    if (std::find(expected.begin(), expected.end(), "SAVE") == expected.end())
        expected.push_back("SAVE");
    std::sort(expected.begin(), expected.end());
    for (const Case& c : cases) {
        // The dialog refuses what names no file; what it lets through is saved under the rule.
        EXPECT_EQ(SaveFileNameFor(c.typed), c.file) << c.typed;
        // Starts each case without a save folder, so the files found afterwards come from this
        // name alone.
        fs::remove_all(saves);
        // Capturing the case by reference works because SaveGame calls the hook within the same
        // round of the loop.
        GSaveDialogHook = [&c](const std::string&, const std::string&) {
            return std::optional<std::string>(c.typed);
        };
        SaveGame();
        // Also holds for refused names: listing a missing folder would throw, so the folder has to
        // be made again even when nothing is saved.
        EXPECT_EQ(entries(saves),
                  c.file.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.file})
            << c.typed;
        // Looks beside SAVE as well. A name such as "..\\..\\autoexec" must not leave a file in
        // the game folder.
        EXPECT_EQ(entries(folder_.Root()), expected) << c.typed;
    }
}

TEST_F(SavedGames, TheSaveFolderIsFoundWithoutRegardToCaseAndMadeWhenMissing) {
    EXPECT_EQ(SaveFolderPath(), (folder_.Root() / "SAVE").string());
    EXPECT_TRUE(fs::is_directory(folder_.Root() / "SAVE"));
    // remove() deletes a directory only when it is empty, which fits here because nothing has been
    // saved yet.
    fs::remove(folder_.Root() / "SAVE");
    fs::create_directory(folder_.Root() / "Save");
    EXPECT_EQ(SaveFolderPath(), (folder_.Root() / "Save").string());
    // A second folder beside "Save" would split the player's saves over two places.
    EXPECT_FALSE(fs::exists(folder_.Root() / "SAVE"));
}

// ---------------------------------------------------------------------------------------------
// Saving and loading through the dialogs' seam

TEST_F(SavedGames, VikingHuntSavedAtTheStartOfTurn7ResumesInTurn7) {
    GCampaign.Number = 49;
    GCampaign.Code = 242;
    GCampaign.Name = "4th Reich Campaign";
    GCampaign.Step = 2;
    SetUpMission(gmCampaign, 7);
    ASSERT_EQ(GScenario.Name, "Viking Hunt");
    // Nation 2 is what gives the offered name its "Cm_GER_" prefix, so it is set before saving.
    GPlayerNation = 2;
    GVREME = 7;

    std::string offered;
    GSaveDialogHook = [&](const std::string& folder, const std::string& name) {
        // The hook stands in for the dialog, so this is the place to see which folder and name the
        // player would be offered.
        EXPECT_EQ(folder, (folder_.Root() / "SAVE").string());
        offered = name;
        return std::optional<std::string>(name);
    };
    // The message window's SAVE GAME at a turn start.
    GVREME -= 1;
    // Dispatch returns false after an error, so this also shows that the save raised none. The
    // counter is 6 during the call, which is why the name ends in T6.
    ASSERT_TRUE(Dispatch(SaveGame));
    GVREME += 1;
    EXPECT_EQ(offered, "Cm_GER_Viking Hunt T6");
    const fs::path file = folder_.Root() / "SAVE" / "cm_ger_viking hunt t6.sav";
    ASSERT_TRUE(fs::exists(file));
    // The turn's byte is at offset 3 of record 1 and holds the lowered counter, 6.
    EXPECT_EQ(GetByte(ReadFileBytes(file.string()), 1, 3), 6);

    GGameMode = 0;
    // Empties the game first, so that turn, mode, nation and scenario can only come back from the
    // file.
    ResetGameState();
    ResetCampaignState();
    std::string shown;
    GLoadDialogHook = [&](const std::string& folder) {
        shown = folder;
        // The dialog answers with a bare file name. LoadGame has to join it to the save folder by
        // itself.
        return std::optional<std::string>("cm_ger_viking hunt t6.sav");
    };
    bool loaded = false;
    ASSERT_TRUE(Dispatch([&] { loaded = LoadGame(); }));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(shown, (folder_.Root() / "SAVE").string());
    EXPECT_EQ(GVREME, 6);  // the battle map starts turn GVREME + 1 = 7
    EXPECT_EQ(GGameMode, gmCampaign);
    EXPECT_EQ(GPlayerNation, 2);
    EXPECT_EQ(GScenario.Name, "Viking Hunt");
}

TEST_F(SavedGames, CancelledDialogsWriteAndLoadNothing) {
    SetUpMission(gmMission, 1);
    const Fingerprint before;
    GSaveDialogHook = [](const std::string&, const std::string&) {
        // An empty optional is how the dialog reports that the player cancelled.
        return std::optional<std::string>();
    };
    SaveGame();
    // A name the dialog would refuse writes nothing either.
    GSaveDialogHook = [](const std::string&, const std::string&) {
        return std::optional<std::string>(" .. ");
    };
    SaveGame();
    EXPECT_TRUE(fs::is_empty(folder_.Root() / "SAVE"));
    GLoadDialogHook = [](const std::string&) { return std::optional<std::string>(); };
    EXPECT_FALSE(LoadGame());
    // Without a hook LoadGame reports false as well, and the snapshot must still match.
    GLoadDialogHook = nullptr;
    EXPECT_FALSE(LoadGame());
    // Covers both directions: neither the two saves nor the two loads may leave a trace in the
    // running game.
    EXPECT_TRUE(Differences(before, Fingerprint()).empty());
}

TEST_F(SavedGames, ALoadNeverLeavesTheSaveFolder) {
    SetUpMission(gmMission, 1);
    // This is a good save, so a name that did reach it would load. The refusal must come from the
    // name and not from the contents.
    WriteSavedGame(SavePath("outside.sav"));  // beside SAVE, in the game folder itself
    const Fingerprint before;
    for (const char* name : {"../outside.sav", "..\\outside.sav", "..", ""}) {
        GLoadDialogHook = [name](const std::string&) { return std::optional<std::string>(name); };
        // LoadGame is called without Dispatch here, so the exception reaches the test instead of
        // becoming an error box.
        EXPECT_THROW(LoadGame(), IoError) << name;
    }
    EXPECT_TRUE(Differences(before, Fingerprint()).empty());
}

TEST_F(SavedGames, ALoadNameWithAControlCharacterIsRefused) {
    SetUpMission(gmMission, 1);
    // Puts a good save under the very name that the bad names come close to.
    WriteSavedGame((fs::path(SaveFolderPath()) / "fuzz.sav").string());
    const Fingerprint before;
    // A name that stops at its NUL would load "fuzz.sav".
    for (const std::string name : {std::string("fuzz.sav\0x", 10), std::string("fuzz.sav\n"),
                                   std::string("\tfuzz.sav"), std::string("fuzz\x1b.sav")}) {
        // The name is captured by value, and it keeps its NUL because the string was made with an
        // explicit length of 10.
        GLoadDialogHook = [name](const std::string&) { return std::optional<std::string>(name); };
        // Empties the recorder, so the count of 1 applies to this name alone.
        messages_.messages.clear();
        EXPECT_FALSE(Dispatch([] { LoadGame(); }));
        EXPECT_EQ(messages_.Texts(MessageKind::Error).size(), 1u);
    }
    EXPECT_TRUE(Differences(before, Fingerprint()).empty());
    // The plain name loads from the same folder, so the refusals above were due to the control
    // characters and not to the file.
    GLoadDialogHook = [](const std::string&) { return std::optional<std::string>("fuzz.sav"); };
    EXPECT_TRUE(LoadGame());
}

TEST_F(SavedGames, AFailedSaveShowsTheErrorBoxAndKeepsTheEarlierSave) {
    SetUpMission(gmMission, 1);
    GSaveDialogHook = [](const std::string&, const std::string&) {
        return std::optional<std::string>("mine");
    };
    ASSERT_TRUE(Dispatch(SaveGame));
    const fs::path file = folder_.Root() / "SAVE" / "mine.sav";
    // Taken before the failing attempt, to compare the file with it byte for byte afterwards.
    const std::vector<std::uint8_t> earlier = ReadFileBytes(file.string());

    // Changes a value that the file stores. If the second save got through, even in part, the
    // bytes would differ.
    GVREME = 9;  // the game went on
    {
        // Even a save without units has 91 * 62 = 5642 bytes, so the write breaks off in the
        // middle. The braces lift the limit again before the test reads files.
        FileSizeLimit full(1000);  // the disk is full after 1000 bytes
        EXPECT_FALSE(Dispatch(SaveGame));
    }
    EXPECT_EQ(messages_.Texts(MessageKind::Error).size(), 1u);
    EXPECT_EQ(ReadFileBytes(file.string()), earlier);
    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(folder_.Root() / "SAVE"))
        entries.push_back(e.path().filename());
    // Exactly one entry: the failed attempt may not leave a half-written file beside the earlier
    // save.
    EXPECT_EQ(entries, std::vector<std::string>{"mine.sav"});
}

// ---------------------------------------------------------------------------------------------
// Round trips

// Puts a new player fighter of slot GNOBROD + 1 on the field of the ship, over it, as an air
// unit back on its start field is.
std::uint16_t PutFighterOver(std::uint16_t ship) {
    const std::uint16_t air = static_cast<std::uint16_t>(PlayerIdBase + GNOBROD + 1);
    // EXPECT and not ASSERT, because an assertion that returns early cannot be used in a function
    // with a result.
    EXPECT_TRUE(CreateUnit(air, 80, 0));
    GNOBROD = static_cast<std::uint8_t>(GNOBROD + 1);
    // The field can show only one id and will show the fighter's. The ship below is found through
    // this word, so it must be set along with Put.
    OBJ[air].POZADINA = ship;
    Put(air, OBJ[ship].X, OBJ[ship].Y);
    return air;
}

std::uint16_t FirstUnit(std::uint16_t base, int slots,
                        const std::function<bool(const TUnitRec&)>& pick) {
    // Goes by slot number and so never returns a second field. Destroyed units and units off the
    // map are passed over.
    for (int s = 1; s <= slots; ++s) {
        const auto id = static_cast<std::uint16_t>(base + s);
        if (OBJ[id].Alive == 1 && OBJ[id].X != 0 && pick(OBJ[id])) return id;
    }
    // 0 is no unit's id, so callers have to test for it before they index OBJ.
    return 0;
}

// The units ChangeInPlay picked.
struct InPlay {
    std::uint16_t destroyed = 0;  // a computer two-cell ship
    std::uint16_t fighter = 0;    // over a player ship
    std::uint16_t ship = 0;
    std::uint16_t onMarker = 0;  // a computer unit come back onto a marker
};

// A computer two-cell ship destroyed, a fighter over a player ship, a station taken, a marker
// on open space and one under a unit, bonuses, points, groups and overlays: a game in play.
void ChangeInPlay(std::uint16_t turn, std::int32_t points, InPlay& picked) {
    // The picks go out through a parameter because the assertions need a void function. One that
    // fails leaves the later picks at 0, and the caller can test for that.
    const std::uint16_t cruiser = FirstUnit(ComputerIdBase, GComputerUnitCount,
                                            [](const TUnitRec& u) { return IsTwoCellType(u.TIP); });
    ASSERT_NE(cruiser, 0);
    // Taken off the map while still alive, so its fields get their words back. A destroyed unit
    // that still stands on the map counts as a fault.
    LiftUnitOffMap(cruiser);
    OBJ[cruiser].Alive = 0;
    OBJ[cruiser].oklop = 0;
    picked.destroyed = cruiser;
    GLossList.Count = 1;
    GLossList.Entries[1] = {OBJ[cruiser].TIP, 2};

    // Neither an air unit nor a two-cell ship, so that a single fighter covers all of it.
    const std::uint16_t ship = FirstUnit(PlayerIdBase, GNOBROD, [](const TUnitRec& u) {
        return !IsAirType(u.TIP) && !IsTwoCellType(u.TIP);
    });
    ASSERT_NE(ship, 0);
    picked.ship = ship;
    picked.fighter = PutFighterOver(ship);

    ASSERT_GE(GStations.Count, 1);
    TStationRec& st = GStations.Station[1];
    // Swaps the sides: 3 - 1 is 2 and 3 - 2 is 1.
    st.Owner = static_cast<std::uint8_t>(3 - st.Owner);
    st.PlayerHeld = 1;
    // A unit on the station hides its word in GM, and writing there would erase the unit.
    // Otherwise the new object is 37 or 38 for a major station and 39 or 40 for any other.
    if (GM(st.X, st.Y) < kFirstUnitWord)
        GM(st.X, st.Y) = MapWordOf(st.Class == scMajor ? 36 + st.Owner : 38 + st.Owner);

    // A marker on open space, and a computer unit come back onto an earlier marker.
    int free = 0;
    // Takes the first open field in row 2. The marker there replaces nothing, so its entry keeps
    // object 0 and the field shows 6300.
    for (int x = 2; x < GMapWidth && free == 0; ++x)
        if (GM(x, 2) == 0) free = x;
    ASSERT_NE(free, 0);
    // Chosen after the cruiser was destroyed, and FirstUnit skips dead units, so the two picks
    // never coincide.
    const std::uint16_t enemy =
        FirstUnit(ComputerIdBase, GComputerUnitCount, [](const TUnitRec& u) { return u.TIP < 50; });
    ASSERT_NE(enemy, 0);
    picked.onMarker = enemy;
    GLastSeenList.Count = 2;
    GLastSeenList.Entries[1] = {static_cast<std::uint8_t>(free), 2, 0};
    GM(free, 2) = 6300;
    // The entry has to read POZADINA before the next statement changes it. With 4200 under the
    // unit the entry keeps 42, and the word becomes 6310.
    GLastSeenList.Entries[2] = {OBJ[enemy].X, OBJ[enemy].Y,
                                static_cast<std::uint16_t>(OBJ[enemy].POZADINA / 100)};
    OBJ[enemy].POZADINA = static_cast<std::uint16_t>(6310 + OBJ[enemy].POZADINA % 10);

    GTechBonus[1][0][1] = 3;  // transporters' bonuses, kept in the class 1 record
    GTechBonus[2][0][4] = 2;
    GTechBonus[1][5][1] = 2;
    GTechBonus[2][4][2] = 1;
    GVREME = turn;
    GPlayerPP = points;
    GComputerPP = 777;
    GBOD = 345;
    // Any value but 0 will do: it shows later that a load leaves no overlay behind.
    GpM(5, 5) = 1857;
    // Comes last, so the groups are built without the destroyed cruiser being on the map.
    BuildComputerGroups();
    ASSERT_TRUE(FindMapUnitFaults().empty());
}

// Takes a snapshot, applies the listed losses of the format to it, loads the save over a different
// game, and expects exactly the adjusted snapshot.
TEST_F(SavedGames, ADeliveredMissionDeathMatchAndCampaignMissionComeBackAsTheyWere) {
    struct Case {
        const char* what;
        std::uint8_t mode;
        std::uint8_t number;
        std::uint16_t turn;
        std::int32_t points;
    };
    const std::vector<Case> cases = {
        // Saved from the message window in turn 300: 299 in 8 bits is 43, resumed in turn 44.
        {"mission DeathStar Reich", gmMission, 1, 299, 70000},
        {"death match Free Hunt Frontier", gmDeathMatch, 12, 12, -250},
        {"campaign mission Viking Hunt", gmCampaign, 7, 5, 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GGameMode = 0;
        ResetGameState();
        ResetCampaignState();
        // The file has campaign fields in any case, but only the campaign round fills them. The
        // other two rounds expect them to come back in their reset state.
        if (c.mode == gmCampaign) {
            GCampaign.Number = 49;
            GCampaign.Code = 242;
            GCampaign.Name = "4th Reich Campaign";
            GCampaign.Step = 2;
            GCampaign.CarriedPP = 500;
            GCampaign.Score = 310;
            GCampaign.Missions[1] = {2, 310, 420};
        }
        SetUpMission(c.mode, c.number);
        InPlay picked;
        ChangeInPlay(c.turn, c.points, picked);
        // An assertion that fails inside ChangeInPlay ends only that function. This check, on the
        // pick made last, ends the test too.
        ASSERT_NE(picked.onMarker, 0);
        const std::uint16_t enemyOnMarker = picked.onMarker;
        // Worked out before saving, since it needs the marker list of this game, and another game
        // replaces that list below.
        const std::uint16_t unmarked = GetUnmarkedUnderWord(enemyOnMarker);
        Fingerprint expected;
        WriteSavedGame(SavePath("trip.sav"));

        // What the file does not keep, or keeps cut, as the format fixes it.
        const std::vector<std::pair<const char*, std::function<void(Fingerprint&)>>> kept = {
            {"the turn's low 8 bits", [](Fingerprint& f) { f.values["GVREME"] &= 0xFF; }},
            {"the points' magnitude in 16 bits",
             [](Fingerprint& f) {
                 // 70000 comes back as 70000 - 65536 = 4464. The sign is kept apart from the
                 // magnitude, so -250 survives as it is.
                 const long p = f.values["GPlayerPP"];
                 f.values["GPlayerPP"] = p < 0 ? -((-p) & 0xFFFF) : (p & 0xFFFF);
             }},
            {"the campaign name cut to 15 characters",
             [](Fingerprint& f) {
                 if (f.campaign.Name.size() > 15) f.campaign.Name.resize(15);
             }},
            {"a unit on a marker keeps the word the marker replaced",
             [&](Fingerprint& f) { f.units[enemyOnMarker].POZADINA = unmarked; }},
            {"the overlay layer, which the battle map draws again",
             [](Fingerprint& f) { f.overlays.Fill(0); }},
            {"the groups, which the main menu builds again",
             [](Fingerprint& f) {
                 // After a load each group is blank except for its own number.
                 for (int g = 1; g <= 20; ++g) {
                     f.groups[g] = TGroupRec{};
                     f.groups[g].Number = static_cast<std::uint8_t>(g);
                 }
             }},
            {"what the briefing and the battle map set for themselves",
             [](Fingerprint& f) {
                 f.values["GMissionPrepared"] = 0;
                 f.values["GViewX"] = 0;
                 f.values["GViewY"] = 0;
             }},
        };
        // Each entry loosens the comparison in one place only. Everything not adjusted here must
        // come back unchanged.
        for (const auto& [why, adjust] : kept) adjust(expected);

        // Loaded over another game in play: nothing of it may stay.
        GGameMode = 0;
        ResetGameState();
        ResetCampaignState();
        // Another mission with its own map, units and markers, so anything the load forgets to
        // replace shows up as a difference.
        SetUpMission(gmDeathMatch, 14);
        InPlay other;
        ChangeInPlay(3, 50, other);
        // This selection, like the view, deploy mode, contacts and hunt list below, belongs to the
        // other game and must be replaced by the load.
        GMARKobj = other.ship;
        GViewX = 7;
        GDeployMode = 1;
        AODSTREL[0] = 1;
        AODSTREL[1] = 60201;
        AGONIC[0] = 1;
        AGONIC[1] = other.ship;
        ReadSavedGame(SavePath("trip.sav"));
        for (const std::string& d : Differences(expected, Fingerprint())) ADD_FAILURE() << d;
    }
}

TEST_F(SavedGames, TransporterTechnologiesComeBackAndAnOlderSaveLoadsWithoutThem) {
    SetUpMission(gmMission, 1);
    // Bought in the technology centre: "Transporter Extended Shield" (class 0, mark 1).
    SetTechBonus(1, 0, tkShield, 1);
    // SetTechBonus records the purchase, and this call raises the units that already exist. The
    // centre does both, so the test does too.
    ApplyTechBonusToClass(1, 0, tkShield, 'd', 1);
    SetTechBonus(2, 0, tkSpeed, 2);
    // A shield and then a fire technology for the first unit's class, as the centre sells them:
    // the second purchase lifts its shield one point above the full one.
    const int techClass = GetTechClassOfType(OBJ[60001].TIP);
    // The class must not be 0, because class 0 is the one cleared below to imitate an older save.
    ASSERT_GE(techClass, 1);
    const int full = OBJ[60001].oklop;
    for (const TTechKind kind : {tkShield, tkFire}) {
        SetTechBonus(1, techClass, kind, 1);
        ApplyTechBonusToClass(1, techClass, kind, 'd', 1);
    }
    // One point comes from the shield technology and one from the fire purchase. The loader has to
    // accept a shield above the full value here.
    ASSERT_EQ(OBJ[60001].oklop, full + 2);
    const CheckedArray<TTechSideBonus, 1, 2> bought = GTechBonus;
    std::vector<std::uint8_t> bytes = Save("transport.sav");

    GGameMode = 0;
    ResetGameState();
    ClearTechBonuses();
    ReadSavedGame(SavePath("transport.sav"));
    EXPECT_EQ(GTechBonus[1][0][tkShield], 1);
    EXPECT_EQ(GTechBonus[2][0][tkSpeed], 2);
    EXPECT_TRUE(GTechBonus == bought);
    EXPECT_EQ(OBJ[60001].oklop, full + 2);

    // A save written without them: class 0 loads as 0 over a game that had them, the rest alike.
    for (int offset = 4; offset <= 13; ++offset) SetByte(bytes, 80, offset, 0);
    // In record 80 class 0 stands at offset 3 + kind for the player and 8 + kind for the computer.
    // Clearing offsets 4 to 13 removes all ten values and leaves class 1 as it is.
    WriteFileBytes(SavePath("older.sav"), bytes);
    // Loaded over a game that still has the class 0 bonuses, so their being 0 afterwards proves
    // that the load overwrote them.
    ReadSavedGame(SavePath("older.sav"));
    for (int side = 1; side <= 2; ++side)
        for (int c = 0; c <= 12; ++c)
            for (int k = 1; k <= 5; ++k)
                EXPECT_EQ(GTechBonus[side][c][k], c == 0 ? 0 : bought[side][c][k])
                    << side << " " << c << " " << k;
}

// Records follow the slots, so the ship may be read before or after the fighter above it. Writing
// ids to the map in file order would let the later record win, and that would be wrong in one of
// the two rounds.
TEST_F(SavedGames, AUnitOverAnotherStaysOnTopWhateverTheirSlotOrder) {
    for (bool airFirst : {true, false}) {
        SCOPED_TRACE(airFirst ? "the fighter's slot before the ship's" : "the ship's slot first");
        GGameMode = 0;
        ResetGameState();
        SetUpMission(gmMission, 1);
        const auto first = static_cast<std::uint16_t>(PlayerIdBase + GNOBROD + 1);
        const auto second = static_cast<std::uint16_t>(first + 1);
        // The same two slots serve in both rounds, and only their roles change.
        const std::uint16_t ship = airFirst ? second : first;
        const std::uint16_t air = airFirst ? first : second;
        // The ship is created first in either round, because the fighter takes over its field.
        ASSERT_TRUE(CreateUnit(ship, 43, 0));
        ASSERT_NE(OBJ[ship].X, 0);
        ASSERT_TRUE(CreateUnit(air, 80, 0));
        // Raised by two at once, so the count covers both slots whichever of them holds the ship.
        GNOBROD = static_cast<std::uint8_t>(GNOBROD + 2);
        OBJ[air].POZADINA = ship;
        Put(air, OBJ[ship].X, OBJ[ship].Y);
        // The word at the bottom of the stack. It must still belong to the ship after loading and
        // not to the fighter.
        const std::uint16_t terrain = OBJ[ship].POZADINA;

        WriteSavedGame(SavePath("stack.sav"));
        GGameMode = 0;
        ResetGameState();
        ReadSavedGame(SavePath("stack.sav"));
        EXPECT_EQ(GM(OBJ[ship].X, OBJ[ship].Y), air);
        EXPECT_EQ(OBJ[air].POZADINA, ship);
        EXPECT_EQ(OBJ[ship].POZADINA, terrain);
        for (const std::string& fault : FindMapUnitFaults()) ADD_FAILURE() << fault;
    }
}

TEST_F(SavedGames, ADestroyedCruisersSecondFieldLoadsOffTheMap) {
    SetUpMission(gmMission, 1);
    const std::uint16_t cruiser = FirstUnit(ComputerIdBase, GComputerUnitCount,
                                            [](const TUnitRec& u) { return IsTwoCellType(u.TIP); });
    ASSERT_NE(cruiser, 0);
    // Read before the unit is lifted, since lifting sets both positions to 0.
    const std::uint8_t x = OBJ[cruiser + 100].X, y = OBJ[cruiser + 100].Y;
    const std::map<std::uint16_t, int> records = UnitRecords();
    LiftUnitOffMap(cruiser);
    OBJ[cruiser].Alive = 0;
    std::vector<std::uint8_t> bytes = Save("destroyed.sav");
    // Its second field's record still names the field it held.
    const int half = records.at(static_cast<std::uint16_t>(cruiser + 100));
    // Offsets 2 and 3 are column and row. The record now claims a field although its unit is
    // destroyed and off the map.
    SetByte(bytes, half, 2, x);
    SetByte(bytes, half, 3, y);
    WriteFileBytes(SavePath("destroyed.sav"), bytes);

    GGameMode = 0;
    ResetGameState();
    ReadSavedGame(SavePath("destroyed.sav"));
    // A dead unit's stored position must not count: taking it over would put an id on the map that
    // belongs to no living unit.
    EXPECT_EQ(OBJ[cruiser + 100].X, 0);
    EXPECT_EQ(OBJ[cruiser + 100].Y, 0);
    EXPECT_NE(GM(x, y), cruiser + 100);
    EXPECT_EQ(OBJ[cruiser + 100].TIP, OBJ[cruiser].TIP);
}

// ---------------------------------------------------------------------------------------------
// Damaged saves

TEST_F(SavedGames, ADamagedSaveShowsTheErrorBoxAndChangesNothing) {
    // The save: a mission in play. The running game: another one.
    SetUpMission(gmMission, 1);
    InPlay picked;
    ChangeInPlay(20, 900, picked);
    // The map has to be smaller than the largest one, so that column 100 is a valid number but
    // lies beyond this map.
    ASSERT_LT(GMapWidth, 100);
    ASSERT_GE(GStations.Count, 2);
    // One of the cases needs a station after the map's last, and the file has room for 25.
    ASSERT_LT(GStations.Count, 25);
    // A player destroyer on station 2's field, the station's word under it.
    const TStationRec& held = GStations.Station[2];
    ASSERT_LT(GM(held.X, held.Y), kFirstUnitWord);
    const auto onStationId = static_cast<std::uint16_t>(PlayerIdBase + GNOBROD + 1);
    ASSERT_TRUE(CreateUnit(onStationId, 43, 0));
    GNOBROD = static_cast<std::uint8_t>(GNOBROD + 1);
    // CreateUnit may already have placed the ship, so it is lifted first and cannot stay on two
    // fields.
    LiftUnitOffMap(onStationId);
    // Has to come before Put, which overwrites the station's word on the map.
    OBJ[onStationId].POZADINA = GM(held.X, held.Y);
    Put(onStationId, held.X, held.Y);
    // The undamaged game must be free of faults. Otherwise a case could be refused for something
    // other than its own damage.
    ASSERT_EQ(FindBattleFaults(), std::vector<std::string>{});
    const std::map<std::uint16_t, int> records = UnitRecords();
    const int onStation = records.at(onStationId);
    const int stations = GStations.Count;
    int playerShip = 0, cruiser = 0, fighterOverShip = 0;
    std::uint16_t cruiserId = 0;
    for (const auto& [id, r] : records) {
        const TUnitRec& u = OBJ[id];
        if (id <= ComputerIdBase && u.Alive == 1 && u.X != 0 && u.TIP == 43 && playerShip == 0)
            playerShip = r;
        // The limit of slot 100 leaves out second fields, so this is the cruiser's own record and
        // the one after it, cruiser + 1, is its second field's.
        if (id <= PlayerIdBase + 100 && u.Alive == 1 && IsTwoCellType(u.TIP) && cruiser == 0) {
            cruiser = r;
            cruiserId = id;
        }
        // A word from kFirstUnitWord up is the id of a unit underneath, so this finds the fighter
        // above the ship.
        if (u.POZADINA >= kFirstUnitWord && u.X != 0) fighterOverShip = r;
    }
    ASSERT_NE(playerShip, 0);
    ASSERT_NE(cruiser, 0);
    ASSERT_NE(fighterOverShip, 0);
    // Copied out of OBJ because the cases run later, when OBJ already holds the units of another
    // mission.
    const std::uint16_t cruiserX = OBJ[cruiserId].X, cruiserY = OBJ[cruiserId].Y;
    // An open field far from the cruiser.
    int openX = 0, openY = 0;
    for (int x = 1; x <= GMapWidth && openX == 0; ++x)
        for (int y = 1; y <= GMapHeight && openX == 0; ++y)
            if (GM(x, y) == 0 && std::abs(x - cruiserX) > 2) {
                openX = x;
                openY = y;
            }
    // More than two columns away from the cruiser, so a second field moved there can never lie
    // next to its unit.
    ASSERT_NE(openX, 0);
    const std::vector<std::uint8_t> good = Save("good.sav");
    // A file of another format. Its case leaves the expected text empty, and an empty text is
    // found in any message, so only the refusal and the file's name are checked there.
    const std::vector<std::uint8_t> otherKind = ReadFileBytes(ScenarioFilePath());

    GGameMode = 0;
    ResetGameState();
    ResetCampaignState();
    // The running game differs in mission and map from the saved one, so a load that applies even
    // part of a damaged file shows in the snapshot.
    SetUpMission(gmDeathMatch, 12);
    GVREME = 4;
    GPlayerPP = 2000;
    BuildComputerGroups();
    const Fingerprint running;

    using Bytes = std::vector<std::uint8_t>;
    // Each case makes one change to a good file and names a piece of the message, so it must fail
    // for that reason.
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* fault;  // part of the error box's text
    };
    const std::vector<Case> cases = {
        {"an empty file", [](Bytes& b) { b.clear(); }, "0 records"},
        {"a file cut inside a record", [](Bytes& b) { b.resize(b.size() - 10); },
         "no whole records"},
        {"a file cut inside the fixed records", [](Bytes& b) { b.resize(50 * kRecord); },
         "fewer than the 91"},
        {"a file cut after a unit", [](Bytes& b) { b.resize(b.size() - kRecord); },
         "end before unit"},
        {"a file of another kind", [&](Bytes& b) { b = otherKind; }, ""},
        {"a game mode 0", [](Bytes& b) { SetByte(b, 1, 2, 0); }, "game mode 0"},
        {"a game mode 4", [](Bytes& b) { SetByte(b, 1, 2, 4); }, "game mode 4"},
        {"a difficulty 0", [](Bytes& b) { SetByte(b, 1, 28, 0); }, "difficulty 0"},
        {"a difficulty 4", [](Bytes& b) { SetByte(b, 1, 28, 4); }, "difficulty 4"},
        {"no player nation", [](Bytes& b) { SetByte(b, 1, 36, 0); }, "player's nation 0"},
        {"a computer nation 13", [](Bytes& b) { SetByte(b, 1, 37, 13); }, "nation 13"},
        {"90 player slots", [](Bytes& b) { SetByte(b, 1, 53, 90); }, "90 player units"},
        {"101 computer slots", [](Bytes& b) { SetByte(b, 1, 54, 101); }, "101 computer units"},
        {"21 groups", [](Bytes& b) { SetByte(b, 1, 22, 21); }, "21 groups"},
        {"scenario record 0", [](Bytes& b) { SetByte(b, 1, 23, 0); }, "not in the scenario"},
        {"a scenario beyond the database", [](Bytes& b) { SetByte(b, 1, 23, 51); },
         "not in the scenario"},
        {"a code that is not the scenario's", [](Bytes& b) { SetByte(b, 1, 29, 121); },
         "has the code 120"},
        {"a map without file", [](Bytes& b) { SetWord(b, 1, 50, 998); }, "no map 998"},
        {"a map that cannot be read", [](Bytes& b) { SetWord(b, 1, 50, 999); }, "cannot be read"},
        {"102 losses", [](Bytes& b) { SetByte(b, 3, 2, 102); }, "102 entries"},
        {"a loss of no type", [](Bytes& b) { SetByte(b, 3, 23, 1); }, "loss 1"},
        {"a loss of side 3", [](Bytes& b) { SetByte(b, 3, 29, 3); }, "loss 1"},
        {"30 markers", [](Bytes& b) { SetByte(b, 50, 2, 30); }, "30 markers"},
        {"a marker in column 0", [](Bytes& b) { SetByte(b, 51, 2, 0); }, "marker 1 lies at"},
        {"a marker in row 101", [](Bytes& b) { SetByte(b, 51, 3, 101); }, "marker 1 lies at"},
        {"an entry past the count in column 101",
         [](Bytes& b) {
             // Marker n is in record 50 + n, so this is entry 5 of a list that counts only 2.
             // Entries past the count are checked as well.
             SetByte(b, 55, 2, 101);
             SetByte(b, 55, 3, 4);
         },
         "marker 5 lies at"},
        {"a marker keeping a unit id", [](Bytes& b) { SetWord(b, 51, 42, 60001); },
         "keeps the word 60001"},
        {"a marker beyond the map", [](Bytes& b) { SetByte(b, 51, 2, 100); }, "beyond map"},
        {"a station of side 3", [](Bytes& b) { SetByte(b, 37, 38, 3); }, "held by side 3"},
        {"a start owner with a high byte", [](Bytes& b) { SetWord(b, 37, 40, 257); },
         "held by side 257"},
        {"a held station of class 0", [](Bytes& b) { SetByte(b, 37, 2, 0); }, "of class 0"},
        {"a held station of class 3", [](Bytes& b) { SetByte(b, 37, 3, 3); }, "of class 3"},
        {"a station 26", [](Bytes& b) { SetWord(b, 49, 42, 1); }, "station 26"},
        {"a station beyond the map's",
         [&](Bytes& b) {
             const int n = stations + 1;  // the first station the map does not have
             const int record = 37 + (n - 1) / 2;
             // Follows the layout of two stations to a record: station 9 would go to record 41 at
             // offset 38, and station 10 to the same record at offset 42.
             if (n % 2 == 1) {
                 SetByte(b, record, 38, 1);
                 SetByte(b, record, 2, scOrdinary);
             } else {
                 SetWord(b, record, 42, 1);
                 SetByte(b, record, 3, scOrdinary);
             }
         },
         "is saved, and map"},
        {"another unit's id in the first record", [](Bytes& b) { SetWord(b, 92, 0, 60002); },
         "holds unit 60002"},
        {"a second field with another id", [&](Bytes& b) { SetWord(b, cruiser + 1, 0, 60001); },
         "no second field"},
        {"a second field of another type", [&](Bytes& b) { SetByte(b, cruiser + 1, 38, 43); },
         "no second field"},
        {"a record after the last unit",
         [&](Bytes& b) {
             // Copied out first, because insert must not be given a range of the vector it is
             // changing. The slot counts say the units have ended, so the extra record is refused.
             const Bytes last(b.end() - kRecord, b.end());
             b.insert(b.end(), last.begin(), last.end());
         },
         "follows the last unit"},
        {"a unit in column 0 of row 5", [&](Bytes& b) { SetByte(b, playerShip, 2, 0); },
         "stands at (0, "},
        {"a unit in column 101", [&](Bytes& b) { SetByte(b, playerShip, 2, 101); },
         "stands at (101, "},
        {"a second field in row 200", [&](Bytes& b) { SetByte(b, cruiser + 1, 3, 200); },
         "stands at ("},
        {"a unit of no type", [&](Bytes& b) { SetByte(b, playerShip, 38, 1); }, "of type 1"},
        {"a living unit of type 0", [&](Bytes& b) { SetByte(b, playerShip, 38, 0); }, "of type 0"},
        {"a heading 8", [&](Bytes& b) { SetByte(b, playerShip, 4, 8); }, "faces 8"},
        {"a second field heading 9", [&](Bytes& b) { SetByte(b, cruiser + 1, 4, 9); }, "faces 9"},
        {"a radar 6", [&](Bytes& b) { SetByte(b, playerShip, 35, 6); }, "radar 6"},
        {"a moved flag 2", [&](Bytes& b) { SetByte(b, playerShip, 47, 2); }, "flag"},
        {"an alive flag 2", [&](Bytes& b) { SetByte(b, playerShip, 52, 2); }, "flag"},
        {"a selected flag 3", [&](Bytes& b) { SetByte(b, playerShip, 46, 3); }, "flag"},
        {"a second field seen 2", [&](Bytes& b) { SetByte(b, cruiser + 1, 25, 2); }, "flag"},
        {"zone 27", [&](Bytes& b) { SetByte(b, playerShip, 30, 27); }, "zone 27"},
        {"sector 30", [&](Bytes& b) { SetByte(b, playerShip, 31, 30); }, "sector 30"},
        {"track 4", [&](Bytes& b) { SetByte(b, playerShip, 32, 4); }, "track 4"},
        {"group 21", [&](Bytes& b) { SetByte(b, playerShip, 33, 21); }, "group 21"},
        {"a word that is no unit", [&](Bytes& b) { SetWord(b, playerShip, 40, 60450); },
         "keeps the word 60450"},
        {"the id of a unit elsewhere", [&](Bytes& b) { SetWord(b, fighterOverShip, 40, 60201); },
         "no unit under it"},
        {"two units naming each other",
         [&](Bytes& b) {
             // Finds the ship through the fighter's own word and makes the ship name the fighter
             // in return. The chain then runs in a circle and never reaches the ground.
             const int ship = GetWord(b, fighterOverShip, 40);
             SetWord(b, records.at(static_cast<std::uint16_t>(ship)), 40,
                     GetWord(b, fighterOverShip, 0));
         },
         "no unit under it"},
        {"a unit beyond the map", [&](Bytes& b) { SetByte(b, playerShip, 2, 99); },
         "beyond the map"},
        {"two units on one field",
         [&](Bytes& b) {
             // Ship and cruiser now claim the same field, but neither names the other as lying
             // under it, and the map has room for one id only.
             SetByte(b, playerShip, 2, cruiserX);
             SetByte(b, playerShip, 3, cruiserY);
         },
         "not in the map"},
        {"a second field away from its unit",
         [&](Bytes& b) {
             // The field is open and on the map, so the only thing wrong is its distance from the
             // cruiser.
             SetByte(b, cruiser + 1, 2, openX);
             SetByte(b, cruiser + 1, 3, openY);
         },
         "second field at"},
        {"a destroyed unit still standing", [&](Bytes& b) { SetByte(b, playerShip, 52, 0); },
         "not in the map"},
        // Units the battle's rules do not allow.
        {"101 shots", [&](Bytes& b) { SetByte(b, playerShip, 37, 101); }, "has 101 shots"},
        {"a shield above the type's", [&](Bytes& b) { SetByte(b, playerShip, 36, 200); },
         "has shield 200"},
        {"energy above the type's", [&](Bytes& b) { SetByte(b, playerShip, 60, 250); },
         "has energy 250"},
        {"a living unit without shield", [&](Bytes& b) { SetByte(b, playerShip, 36, 0); },
         "without shield"},
        {"a unit on a station keeping open space under it",
         [&](Bytes& b) { SetWord(b, onStation, 40, 0); }, "station 2"},
        // Markers that do not match the map: taking them away or saving again would change it.
        {"a marker that replaced a unit's id", [](Bytes& b) { SetWord(b, 51, 40, 600); },
         "marker 1 at"},
        {"a marker that replaced another marker", [](Bytes& b) { SetWord(b, 51, 40, 63); },
         "marker 1 at"},
        {"a marker whose field shows a grid line", [](Bytes& b) { SetWord(b, 51, 42, 4200); },
         "marker 1 at"},
        {"a unit on a marker standing on another object than the marker replaced",
         [](Bytes& b) { SetWord(b, 52, 40, GetWord(b, 52, 40) + 1); }, "marker 2 at"},
    };
    for (const Case& c : cases) {
        // Starts from the good bytes each time, so the damage of one case never carries over into
        // the next.
        Bytes bytes = good;
        c.damage(bytes);
        WriteFileBytes(SavePath("damaged.sav"), bytes);
        messages_.messages.clear();
        EXPECT_FALSE(Dispatch([&] { ReadSavedGame(SavePath("damaged.sav")); })) << c.what;
        const std::vector<std::string> errors = messages_.Texts(MessageKind::Error);
        // Has to stop the test on failure, since the lines below read errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("\"damaged.sav\""), std::string::npos)
            << c.what << ": " << errors[0];
        // Makes sure the file was refused for the intended fault and did not trip over an earlier
        // check.
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << c.what << ": " << errors[0];
        // A load is all or nothing: the checks must be finished before the first global changes.
        // Any difference here means that some state was replaced too early.
        for (const std::string& d : Differences(running, Fingerprint()))
            ADD_FAILURE() << c.what << ": " << d;
    }
    // The good one loads.
    WriteFileBytes(SavePath("damaged.sav"), good);
    // Loads under the same name as the damaged files, so neither the name nor the running game was
    // the reason for the refusals.
    EXPECT_NO_THROW(ReadSavedGame(SavePath("damaged.sav")));
}

// Every delivered scenario as the briefing sets it up: its save loads, and the loaded game saves
// to the very same bytes, so the writer and the reader keep every field where the other finds it.
TEST_F(SavedGames, EveryDeliveredScenarioSavedLoadsAndSavesTheSameBytesAgain) {
    int scenarios = 0;
    for (const TScenarioRec& r : ReadScenarioFile()) {
        // Scenarios of any other kind are left out, as the loop sets up only these two modes.
        if (r.Kind != gmDeathMatch && r.Kind != gmMission) continue;
        SCOPED_TRACE(r.Name);
        GGameMode = 0;
        ResetGameState();
        ResetCampaignState();
        ClearTechBonuses();
        SetUpMission(r.Kind, static_cast<std::uint8_t>(r.Number));
        const std::vector<std::uint8_t> first = Save("first.sav");
        ReadSavedGame(SavePath("first.sav"));
        // Comparing whole files catches a value that writer and reader place differently, without
        // the test having to know a single offset.
        EXPECT_EQ(Save("again.sav"), first);
        ++scenarios;
    }
    // Without this the test would pass on an empty scenario file, where the loop compares nothing.
    EXPECT_GT(scenarios, 0);
}

}  // namespace

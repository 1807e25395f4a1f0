/*
 * Builds the catalogue of map terrain: three sets that cover the same object codes, with the same
 * footprints and pictures but different looks. MakeSet walks the codes, asks the set's own look
 * functions for kind, words and colours, and has MakeObject combine these with the cells and
 * picture numbers. Single-cell looks are chosen by picture number, larger ones by footprint and
 * then code. TerrainPictureAt is the one place that turns a code and a cell offset into a picture,
 * and the set builder relies on it throughout. The sets and the list of multi-cell codes are built
 * on first use and then shared, so lookups return pointers into data that lasts for the program.
 */
#include "gamedata/terrain_catalogue.h"

#include <algorithm>

#include "data/map_file.h"

namespace gamedata {

namespace {

// Codes placed alone. 130 is the one single code above 57 we use: its picture 59 marks the
// enemy's artillery sites.
constexpr int kFirstSingleCode = 8;
constexpr int kLastSingleCode = 57;
constexpr int kGunPlatformCode = 130;

// Offsets count from the object's anchor cell. Most footprints are a plain square with the anchor
// at its top left. A footprint of 5 reaches one column to the left, covering columns -1 to 3 and
// rows 0 to 4, and loses its four corners, which leaves 21 cells.
bool IsOffsetInFootprint(int e, int dx, int dy) {
    if (e != 5) return dx >= 0 && dx < e && dy >= 0 && dy < e;
    if (dx < -1 || dx > 3 || dy < 0 || dy > 4) return false;
    bool corner = (dx == -1 || dx == 3) && (dy == 0 || dy == 4);
    return !corner;
}

// The part of an object that differs between sets; MakeObject copies it into the TerrainObject.
struct Look {
    TerrainKind kind;
    const char* words;
    Rgb main;
    Rgb accent;
};

// --- Deep Space: brown and grey rocks, violet dust, blue and green worlds ---------------------

Look DeepSpaceSingle(int picture) {
    // The tests run in ascending order, so each range starts where the one before ended: 10 to 19
    // is what reaches the `<= 19` test. The picture is the code minus 8 for codes 8 to 57, so code
    // 17 arrives as 9.
    if (picture <= 4)
        return {TerrainKind::Asteroid, "grey-brown asteroid", {132, 112, 92}, {78, 64, 52}};
    if (picture <= 7)
        return {TerrainKind::AsteroidCluster, "small grey rocks", {150, 146, 140}, {90, 88, 84}};
    if (picture == 8)
        return {TerrainKind::MiningRig,
                "rock with a mining rig and lights",
                {128, 120, 110},
                {230, 200, 40}};
    if (picture == 9)
        return {TerrainKind::BlackHole,
                "black hole, orange accretion rim",
                {10, 6, 16},
                {240, 140, 40}};
    if (picture <= 19)
        return {TerrainKind::Asteroid, "dark cratered asteroid", {104, 96, 90}, {60, 54, 50}};
    if (picture <= 24)
        return {TerrainKind::AsteroidCluster, "rusty rock swarm", {150, 100, 70}, {90, 60, 40}};
    if (picture <= 27)
        return {TerrainKind::Wreck, "burnt-out hull debris", {120, 124, 130}, {200, 80, 40}};
    if (picture <= 29)
        return {
            TerrainKind::IceBody, "comet head with a short tail", {210, 230, 245}, {120, 170, 220}};
    if (picture <= 39)
        return {TerrainKind::DustCloud, "violet dust cloud", {54, 34, 74}, {90, 60, 120}};
    // MakeSet passes pictures 0 to 49 and 59, so in practice 40 to 49 land here and 59 alone falls
    // through to the gun platform.
    if (picture <= 55)
        return {TerrainKind::NebulaCloud, "dark blue gas cloud", {26, 34, 78}, {60, 80, 150}};
    return {
        TerrainKind::GunPlatform, "armoured rock with gun pits", {110, 110, 104}, {200, 40, 40}};
}

Look DeepSpaceMulti(int code) {
    // Size is decided first, so a code named inside a case has effect only if its footprint
    // matches that case. The default takes the remaining sizes above 1.
    switch (GetMapObjectFootprint(code)) {
        case 5:
            return code == 58 ? Look{TerrainKind::GasGiant,
                                     "banded gas giant, tan and brown",
                                     {200, 160, 110},
                                     {140, 96, 60}}
                              : Look{TerrainKind::Planet,
                                     "blue ocean world with green land",
                                     {40, 90, 190},
                                     {60, 160, 70}};
        case 3:
            if (code == 161 || code == 216)
                return {TerrainKind::RingedPlanet,
                        "ochre planet with a pale ring",
                        {190, 150, 80},
                        {230, 220, 190}};
            return {
                TerrainKind::Planet, "green and brown rocky planet", {80, 140, 70}, {130, 100, 60}};
        default:
            if (code == 63 || code == 83 || code == 191 || code == 219)
                return {TerrainKind::Moon, "grey cratered moon", {170, 170, 170}, {110, 110, 110}};
            return {TerrainKind::Planetoid, "brown planetoid", {140, 110, 80}, {90, 70, 50}};
    }
}

// --- Nebula: pale ice and crystal, crimson and magenta clouds, giants ------------------------

Look NebulaSingle(int picture) {
    // The ranges match the Deep Space ones, but most change kind: picture 12 is an asteroid there
    // and a crystal here.
    if (picture <= 4)
        return {TerrainKind::IceBody, "pale blue ice chunk", {200, 225, 245}, {120, 160, 210}};
    if (picture <= 7)
        return {TerrainKind::Crystal, "violet crystal shards", {190, 150, 230}, {110, 70, 170}};
    if (picture == 8)
        return {TerrainKind::MiningRig,
                "ice rock with a mining rig and lights",
                {180, 200, 220},
                {230, 200, 40}};
    // Pictures 8, 9 and 59 keep the same kind in all three sets (mining rig, black hole, gun
    // platform); just the words and colours vary.
    if (picture == 9)
        return {TerrainKind::BlackHole, "black hole, magenta rim", {12, 4, 14}, {230, 60, 200}};
    if (picture <= 19)
        return {TerrainKind::Crystal, "cyan crystal spire", {120, 220, 230}, {40, 130, 160}};
    if (picture <= 24)
        return {TerrainKind::IceBody, "comet with a long tail", {225, 240, 250}, {150, 200, 240}};
    if (picture <= 27)
        return {
            TerrainKind::AsteroidCluster, "frosted rock swarm", {170, 180, 195}, {110, 120, 140}};
    if (picture <= 29)
        return {TerrainKind::Wreck, "frozen hull debris", {150, 170, 190}, {80, 90, 110}};
    // Pictures 30 to 55 are a gas or dust kind in every set. This has to agree with
    // IsDarkTerrainPicture, which knows the picture number but not the set.
    if (picture <= 39)
        return {TerrainKind::NebulaCloud, "crimson nebula gas", {90, 20, 40}, {170, 50, 80}};
    if (picture <= 55)
        return {TerrainKind::NebulaCloud, "deep magenta nebula gas", {70, 16, 80}, {150, 50, 160}};
    return {TerrainKind::GunPlatform,
            "armoured ice rock with gun pits",
            {160, 175, 190},
            {200, 40, 40}};
}

Look NebulaMulti(int code) {
    switch (GetMapObjectFootprint(code)) {
        case 5:
            return code == 58 ? Look{TerrainKind::GasGiant,
                                     "orange and yellow gas giant",
                                     {230, 150, 50},
                                     {180, 90, 30}}
                              : Look{TerrainKind::RingedPlanet,
                                     "violet giant with a bright ring",
                                     {140, 90, 180},
                                     {230, 210, 240}};
        case 3:
            // The exceptions are per set: 134 and 164 stand out here, 161 and 216 in Deep Space,
            // 137 and 167 in the belt.
            if (code == 134 || code == 164)
                return {TerrainKind::GasGiant, "rose gas giant", {210, 120, 140}, {150, 70, 90}};
            return {TerrainKind::RingedPlanet,
                    "teal planet with a ring",
                    {60, 150, 150},
                    {200, 230, 230}};
        default:
            if (code == 65 || code == 85 || code == 193 || code == 239)
                return {TerrainKind::IceBody, "icy moon", {210, 230, 240}, {140, 170, 200}};
            return {TerrainKind::Moon, "pale cratered moon", {190, 190, 200}, {120, 120, 135}};
    }
}

// --- Asteroid Belt: ochre and rust rocks everywhere, brown dust, planetoids ------------------

Look BeltSingle(int picture) {
    if (picture <= 4)
        return {
            TerrainKind::AsteroidCluster, "dense ochre rock swarm", {170, 130, 70}, {110, 80, 40}};
    if (picture <= 7)
        return {TerrainKind::Asteroid, "rust-red asteroid", {160, 80, 50}, {100, 50, 30}};
    if (picture == 8)
        return {TerrainKind::MiningRig,
                "ore rock with a mining rig and lights",
                {150, 110, 70},
                {230, 200, 40}};
    if (picture == 9)
        return {TerrainKind::BlackHole, "black hole, white-hot rim", {8, 8, 8}, {250, 240, 200}};
    if (picture <= 19)
        return {TerrainKind::Asteroid, "tan boulder asteroid", {180, 150, 110}, {120, 95, 65}};
    if (picture <= 24)
        return {TerrainKind::AsteroidCluster, "grey gravel swarm", {140, 140, 135}, {85, 85, 80}};
    // Wreckage covers 25 to 29 in one range here, where the other two sets split it after 27.
    if (picture <= 29)
        return {TerrainKind::Wreck, "mining wreckage", {130, 120, 100}, {220, 170, 40}};
    if (picture <= 39)
        return {TerrainKind::DustCloud, "brown dust cloud", {60, 44, 30}, {105, 80, 55}};
    if (picture <= 55)
        return {TerrainKind::DustCloud, "black soot cloud", {34, 30, 28}, {80, 70, 62}};
    return {
        TerrainKind::GunPlatform, "armoured boulder with gun pits", {140, 120, 90}, {200, 40, 40}};
}

Look BeltMulti(int code) {
    switch (GetMapObjectFootprint(code)) {
        case 5:
            // Code 58 gets no look of its own in this set. Objects that share a look can still be
            // told apart by the `variant` number from MakeSet.
            return {TerrainKind::Planetoid,
                    "huge cratered planetoid, ochre",
                    {170, 130, 80},
                    {110, 80, 45}};
        case 3:
            if (code == 137 || code == 167)
                return {TerrainKind::Moon,
                        "grey moon with deep craters",
                        {160, 160, 155},
                        {100, 100, 95}};
            return {TerrainKind::Planetoid, "rust-red planetoid", {160, 85, 55}, {100, 50, 30}};
        default:
            return {TerrainKind::Asteroid, "large split boulder", {150, 125, 95}, {95, 75, 55}};
    }
}

// The code must be one that TerrainPictureAt knows and have a footprint of at least 1, because the
// first entry of `cells` is read below.
TerrainObject MakeObject(int code, const Look& look, int variant) {
    TerrainObject object;
    object.code = code;
    object.footprint = GetMapObjectFootprint(code);
    object.kind = look.kind;
    object.depicts = look.words;
    object.main = look.main;
    object.accent = look.accent;
    object.variant = variant;
    int e = object.footprint;
    object.blockLeftDx = e == 5 ? -1 : 0;
    // The block's top-left cell is a cut corner when the footprint is 5, and TerrainPictureAt
    // would answer -1 for it. The number is therefore worked out from the anchor: for a 5-wide
    // object with code 58, the anchor is 185 and the block starts at 184.
    object.blockTopLeftPicture = TerrainPictureAt(code, 0, 0) + object.blockLeftDx;
    int left = object.blockLeftDx;
    // Cells are stored row by row. With the corner at -1, 0 left out, the first one stored is the
    // anchor at 0, 0 for every footprint.
    for (int dy = 0; dy < e; ++dy)
        for (int dx = left; dx < left + e; ++dx)
            if (IsOffsetInFootprint(e, dx, dy))
                object.cells.push_back({dx, dy, TerrainPictureAt(code, dx, dy)});
    // The anchor's picture decides for the whole object, and `land` needs the result, so this
    // order matters.
    object.dark = IsDarkTerrainPicture(object.cells.front().picture);
    object.land = object.blocked && !object.dark;
    return object;
}

// `single` is called with a picture number but `multi` with a code; both have the same signature,
// so the compiler won't notice if they are swapped. Objects end up as codes 8 to 57, then 130,
// then the larger ones in ascending order.
TerrainSet MakeSet(int number, const char* name, const char* look, Look (*single)(int),
                   Look (*multi)(int)) {
    TerrainSet set;
    set.number = number;
    set.name = name;
    set.look = look;
    for (int code = kFirstSingleCode; code <= kLastSingleCode; ++code) {
        int picture = TerrainPictureAt(code, 0, 0);
        set.objects.push_back(MakeObject(code, single(picture), picture));
    }
    // The literal 59 equals TerrainPictureAt(130, 0, 0), which is 130 - 71.
    set.objects.push_back(MakeObject(kGunPlatformCode, single(59), 59));
    // Larger objects are numbered from 0 in list order, so a code has the same variant in every
    // set. Single ones use their picture number instead, and the two ranges can overlap.
    int variant = 0;
    for (int code : MultiCellTerrainCodes())
        set.objects.push_back(MakeObject(code, multi(code), variant++));
    return set;
}

}  // namespace

// Returns null for a code the set doesn't hold. The pointer goes into `objects`, so it is good
// only while that vector is unchanged.
const TerrainObject* TerrainSet::Find(int code) const {
    for (const TerrainObject& object : objects)
        if (object.code == code) return &object;
    return nullptr;
}

const std::vector<TerrainSet>& TerrainSets() {
    // Built once, on the first call. FindTerrainSet and its callers can keep pointers into the
    // list because it is constant and never rebuilt.
    static const std::vector<TerrainSet> sets = {
        MakeSet(1, "Deep Space",
                "open black space: scattered grey-brown asteroids, violet and blue dust, blue "
                "and green worlds",
                DeepSpaceSingle, DeepSpaceMulti),
        MakeSet(2, "Nebula",
                "inside a nebula: pale ice and crystals, crimson and magenta gas, bright giants",
                NebulaSingle, NebulaMulti),
        MakeSet(3, "Asteroid Belt",
                "a crowded belt: ochre and rust rocks, brown soot, huge cratered planetoids",
                BeltSingle, BeltMulti),
    };
    return sets;
}

// Returns null for any number other than 1, 2 or 3.
const TerrainSet* FindTerrainSet(int number) {
    for (const TerrainSet& set : TerrainSets())
        if (set.number == number) return &set;
    return nullptr;
}

const std::vector<int>& MultiCellTerrainCodes() {
    static const std::vector<int> codes = [] {
        std::vector<int> list;
        // Codes 101 to 120 are left out because TerrainPictureAt has no picture for them; the two
        // sets of limits must stay in step. Ascending order also fixes the variant numbers given
        // out by MakeSet.
        for (int code = 58; code <= 255; ++code)
            if ((code <= 100 || code >= 121) && GetMapObjectFootprint(code) > 1)
                list.push_back(code);
        return list;
    }();
    return codes;
}

// Returns -1 when the code has no picture or the offset lies outside the object, cut corners
// included.
int TerrainPictureAt(int code, int dx, int dy) {
    if (code >= 8 && code <= 57) return dx == 0 && dy == 0 ? code - 8 : -1;
    // Going right adds 1 and going down adds 10. Code 58 at offset 1, 2 gives 58 + 127 + 1 + 20 =
    // 206, if its footprint covers that cell. Anchors from the two ranges don't collide: low codes
    // give 185 to 227, high codes 50 to 184.
    bool low = code >= 58 && code <= 100;
    bool high = code >= 121 && code <= 255;
    if (!low && !high) return -1;
    if (!IsOffsetInFootprint(GetMapObjectFootprint(code), dx, dy)) return -1;
    // Stamped words are (code + dx + 10 dy + base) x 100; objects 296..369 show object - 111
    // (base 238) and objects 375..509 object - 325 (base 254).
    return low ? code + 127 + dx + 10 * dy : code - 71 + dx + 10 * dy;
}

// Covers the black hole and the gas and dust clouds. MakeObject never marks such an object as
// land.
bool IsDarkTerrainPicture(int picture) {
    return picture == 9 || (picture >= 30 && picture <= 55);
}

const char* TerrainKindName(TerrainKind kind) {
    // There is no default case, so compilers that warn about unhandled enumerators can point out a
    // new kind. The final return serves values outside the listed ones.
    switch (kind) {
        case TerrainKind::Asteroid:
            return "asteroid";
        case TerrainKind::AsteroidCluster:
            return "asteroid cluster";
        case TerrainKind::IceBody:
            return "ice body";
        case TerrainKind::Crystal:
            return "crystal";
        case TerrainKind::Wreck:
            return "wreck";
        case TerrainKind::MiningRig:
            return "mining rig";
        case TerrainKind::GunPlatform:
            return "gun platform";
        case TerrainKind::BlackHole:
            return "black hole";
        case TerrainKind::DustCloud:
            return "dust cloud";
        case TerrainKind::NebulaCloud:
            return "nebula cloud";
        case TerrainKind::Planet:
            return "planet";
        case TerrainKind::GasGiant:
            return "gas giant";
        case TerrainKind::RingedPlanet:
            return "ringed planet";
        case TerrainKind::Moon:
            return "moon";
        case TerrainKind::Planetoid:
            return "planetoid";
    }
    return "terrain";
}

}  // namespace gamedata

/*
 * Turns a map design and the fixed start positions into the content of a map file, and that
 * content into text. Builder keeps one Use value per field and claims fields in a fixed order:
 * what must stay open first, then stations, then terrain, so scattered rocks cannot take a field
 * something else needs. A check that ships can get everywhere follows, and last the zones are laid
 * out and linked from the stations that found room. Trouble is collected as sentences in the
 * content's problems while the work goes on, so a caller has to look there before using the
 * result.
 */
#include "gamedata/maps_build.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>

#include "data/map_file.h"
#include "gamedata/terrain_catalogue.h"

namespace gamedata {

namespace {

// What a field of the map under construction holds.
enum class Use {
    Free,
    Entry,     // an entry block: stays open
    OpenCell,  // a fixed start position: stays open
    Zone,      // inside a station's zone: stays open
    // The one use that CheckConnected treats as closed to ships.
    Terrain,
    Station,
    Label,
};

// Every step can be undone (the multipliers are odd), so two different inputs never give the same
// output. Unsigned arithmetic wraps, which the multiplications rely on.
std::uint32_t Mix(std::uint32_t a) {
    a ^= a >> 16;
    a *= 0x7feb352dU;
    a ^= a >> 15;
    a *= 0x846ca68bU;
    a ^= a >> 16;
    return a;
}

// A fixed pseudo-random number per field, so the same description always gives the same map.
std::uint32_t FieldHash(std::uint32_t seed, int x, int y, std::uint32_t salt) {
    // The coordinates become unsigned before they are multiplied, because a signed product could
    // overflow. The salt gives overlapping fields of one map separate draws for the same place.
    return Mix(seed * 0x9e3779b1U ^
               Mix(static_cast<std::uint32_t>(x) * 73856093U ^
                   static_cast<std::uint32_t>(y) * 19349663U ^ salt * 83492791U));
}

// Spaces are dropped because MapFileText separates its columns with them. At most ten letters are
// kept: "gun platform" would become GUNPLATFOR.
std::string ObjectName(TerrainKind kind) {
    std::string name;
    for (const char* c = TerrainKindName(kind); *c != 0 && name.size() < 10; ++c)
        if (*c != ' ')
            name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*c))));
    return name;
}

// Fits asks for this many free land fields, and PlaceStations never aims for fewer.
constexpr std::size_t kStationLandMinimum = 6;

// Good for one Build only, since the claimed fields and the output pile up in the members. It
// keeps references to the design and the start positions, so both must outlive it.
class Builder {
  public:
    Builder(const MapDesign& design, const std::vector<Cell>& openCells)
        : d_(design),
          open_(openCells),
          set_(FindTerrainSet(design.terrainSet)),
          use_(static_cast<std::size_t>(design.width * design.height), Use::Free) {}

    // The order of the steps decides who wins a field, as later steps take only what earlier ones
    // left. Moving terrain ahead of the reservations would let it close entry blocks or start
    // positions.
    MapFileContent Build() {
        out_.width = d_.width;
        out_.height = d_.height;
        out_.terrainSet = d_.terrainSet;
        // Not the end of the build: stations and zones are still laid out, only the steps that
        // read the set are skipped.
        if (set_ == nullptr)
            Problem("terrain set " + std::to_string(d_.terrainSet) + " has no sheet");
        // Everything below indexes fields by these sizes, so a bad size returns at once, without
        // objects or zones.
        if (d_.width < 1 || d_.width > 100 || d_.height < 1 || d_.height > 100) {
            Problem("map size outside 1..100");
            return out_;
        }
        rowA_ = EntryRowA(d_);
        rowB_ = EntryRowB(d_);
        ReserveEntryBlocks();
        ReserveOpenCells();
        PlaceStations();
        if (set_ != nullptr) {
            PlaceBodies();
            PlaceSingles(d_.gunPlatforms, 130, "gun platform");
            PlaceSingles(d_.miningRigs, 16, "mining rig");
            PlaceFields();
        }
        // Has to wait until the last terrain is down, since any single rock may close a passage.
        CheckConnected();
        // Terrain first, then stations (their order numbers them), then the labels.
        out_.objects = terrain_;
        out_.objects.insert(out_.objects.end(), stations_.begin(), stations_.end());
        out_.objects.insert(out_.objects.end(), labels_.begin(), labels_.end());
        BuildZones();
        return out_;
    }

  private:
    // The station's own field and the north-west corner of its zone.
    struct PlacedStation {
        int x = 0;
        int y = 0;
        int zoneX = 0;
        int zoneY = 0;
    };

    // Fields count from 1, as in the map file.
    bool OnMap(int x, int y) const { return x >= 1 && x <= d_.width && y >= 1 && y <= d_.height; }
    // Has no bounds check, so callers ask OnMap first. Fields lie row by row: on a map 40 wide,
    // (3, 2) is index 40 + 2 = 42.
    Use& At(int x, int y) { return use_[static_cast<std::size_t>((y - 1) * d_.width + (x - 1))]; }
    void Problem(const std::string& what) {
        out_.problems.push_back("map " + std::to_string(d_.number) + ": " + what);
    }
    static std::string Where(int x, int y) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }

    // Each of the two rows gets a block at the west edge and its mirror image at the east edge: dx
    // 0 is column 1 and the last column. The first field off the map ends the whole reservation
    // with one problem.
    void ReserveEntryBlocks() {
        for (int row : {rowA_, rowB_}) {
            for (int dy = 0; dy < kEntryBlockRows; ++dy) {
                for (int dx = 0; dx < kEntryBlockColumns; ++dx) {
                    int y = row + dy;
                    int west = 1 + dx;
                    int east = d_.width - dx;
                    if (!OnMap(west, y) || !OnMap(east, y)) {
                        Problem("an entry block leaves the map");
                        return;
                    }
                    At(west, y) = Use::Entry;
                    At(east, y) = Use::Entry;
                }
            }
        }
    }

    // A position inside an entry block is reported but still claimed; either way the field stays
    // open and must be reachable.
    void ReserveOpenCells() {
        for (auto [x, y] : open_) {
            if (!OnMap(x, y)) {
                Problem("a start position " + Where(x, y) + " lies off the map");
                continue;
            }
            if (At(x, y) == Use::Entry)
                Problem("a start position " + Where(x, y) + " lies in an entry block");
            At(x, y) = Use::OpenCell;
        }
        // Two placements on one field: the second moves one column right.
        for (std::size_t i = 0; i < open_.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (open_[i] == open_[j] && OnMap(open_[i].first + 1, open_[i].second))
                    At(open_[i].first + 1, open_[i].second) = Use::OpenCell;
    }

    // The six land fields and the zone origin of a station for a corner (hx, hy).
    struct StationLayout {
        std::vector<Cell> land;
        Cell label;
        int zoneX = 0;
        int zoneY = 0;
    };

    // hx and hy are -1 or 1 and point to the corner where the land goes. For a station at (20, 10)
    // with (1, 1), land starts at (23, 13), the label is at (20, 9), and the zone covers columns
    // 17 to 22 and rows 7 to 12, just short of the land.
    static StationLayout Layout(int sx, int sy, int hx, int hy) {
        StationLayout l;
        // Offsets of kStationLandReach (3) fields. The L round the corner first, then outward along
        // its row and column.
        const int steps[13][2] = {{3, 3}, {2, 3},  {1, 3},  {0, 3},  {3, 2},  {3, 1}, {-1, 3},
                                  {3, 0}, {-2, 3}, {3, -1}, {-3, 3}, {3, -2}, {3, -3}};
        // The order matters: the first six entries are the ones Fits insists on, so they have to
        // form a usable piece of land by themselves.
        for (const auto& s : steps) l.land.push_back({sx + s[0] * hx, sy + s[1] * hy});
        // On the side of the station away from the land, and so inside the zone.
        l.label = {sx, sy - hy};
        // The zone keeps clear of the land: it reaches three fields the other way.
        l.zoneX = hx < 0 ? sx - 2 : sx - 3;
        l.zoneY = hy < 0 ? sy - 2 : sy - 3;
        return l;
    }

    // The first six land fields must be free; the others are taken where they are.
    bool Fits(const StationLayout& l) {
        for (std::size_t i = 0; i < kStationLandMinimum; ++i) {
            auto [x, y] = l.land[i];
            if (!OnMap(x, y) || At(x, y) != Use::Free) return false;
        }
        auto [lx, ly] = l.label;
        // The label may lie in the zone of an earlier station, because a zone only keeps terrain
        // out.
        if (!OnMap(lx, ly) || (At(lx, ly) != Use::Free && At(lx, ly) != Use::Zone)) return false;
        // The zone must lie wholly on the map, but its fields are not tested, so zones of
        // neighbouring stations may overlap.
        return l.zoneX >= 1 && l.zoneY >= 1 && l.zoneX + kStationZoneSize - 1 <= d_.width &&
               l.zoneY + kStationZoneSize - 1 <= d_.height;
    }

    // Stations are handled in the order of the design, and an earlier one takes its land before a
    // later one is tried. For each, the first corner whose layout fits is used.
    void PlaceStations() {
        std::vector<const TerrainObject*> rocks;
        if (set_ != nullptr) {
            // Station land: plain rocks of the set, a different one on each field.
            for (int code : {8, 9, 10, 11, 12, 13, 18, 19, 20, 21, 22, 23, 24})
                rocks.push_back(set_->Find(code));
        }
        // The upper limit is the number of offsets in Layout, the lower one what Fits guarantees.
        // A design value of 0 gives six fields.
        int wanted = std::clamp(d_.stationLand, static_cast<int>(kStationLandMinimum), 13);
        int number = 0;
        for (const StationDesign& s : d_.stations) {
            ++number;
            std::string which = "station " + std::to_string(number) + " " + Where(s.x, s.y);
            if (!OnMap(s.x, s.y) || (At(s.x, s.y) != Use::Free && At(s.x, s.y) != Use::Zone)) {
                Problem(which + " has no free field");
                continue;
            }
            if (s.code < 1 || s.code > 4) Problem(which + " has no station code");
            std::vector<std::pair<int, int>> corners;
            auto corner = [](LandCorner c) -> std::pair<int, int> {
                switch (c) {
                    case LandCorner::NorthWest:
                        return {-1, -1};
                    case LandCorner::NorthEast:
                        return {1, -1};
                    case LandCorner::SouthWest:
                        return {-1, 1};
                    default:
                        return {1, 1};
                }
            };
            // A corner named in the design is a preference: it is tried first, and if it does not
            // fit, the four corners below still follow.
            if (s.land != LandCorner::Auto) corners.push_back(corner(s.land));
            // Otherwise land toward the nearer edges, keeping the middle of the map open.
            std::vector<std::pair<int, int>> all = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
            // The sort is stable, so equal corners keep the order written above. On a 40 by 30 map
            // a station at (8, 20) scores 8 for north-west, 20 for north-east, 8 for south-west
            // and 11 for south-east, and they are tried as north-west, south-west, south-east,
            // north-east.
            std::stable_sort(all.begin(), all.end(), [&](auto a, auto b) {
                auto edge = [&](std::pair<int, int> h) {
                    int ex = h.first < 0 ? s.x : d_.width + 1 - s.x;
                    int ey = h.second < 0 ? s.y : d_.height + 1 - s.y;
                    return std::min(ex, ey);
                };
                return edge(a) < edge(b);
            });
            corners.insert(corners.end(), all.begin(), all.end());
            bool placed = false;
            for (auto [hx, hy] : corners) {
                StationLayout l = Layout(s.x, s.y, hx, hy);
                if (!Fits(l)) continue;
                At(s.x, s.y) = Use::Station;
                for (std::size_t i = 0; i < static_cast<std::size_t>(wanted); ++i) {
                    auto [x, y] = l.land[i];
                    // Only land past the sixth field can fail here; it is left out, and the
                    // station stands with less land.
                    if (!OnMap(x, y) || At(x, y) != Use::Free) continue;
                    At(x, y) = Use::Terrain;
                    if (i < rocks.size() && rocks[i] != nullptr)
                        terrain_.push_back({rocks[i]->code, x, y, ObjectName(rocks[i]->kind)});
                }
                // Only free fields become zone, so entry blocks, start positions and earlier
                // terrain inside the square keep their use.
                for (int y = l.zoneY; y < l.zoneY + kStationZoneSize; ++y)
                    for (int x = l.zoneX; x < l.zoneX + kStationZoneSize; ++x)
                        if (At(x, y) == Use::Free) At(x, y) = Use::Zone;
                stations_.push_back({s.code, s.x, s.y, "STATION"});
                // Label codes run from 101 to 110; an eleventh station is placed without one.
                if (number <= 10) {
                    At(l.label.first, l.label.second) = Use::Label;
                    labels_.push_back({100 + number, l.label.first, l.label.second, "LABEL"});
                }
                placed_.push_back({s.x, s.y, l.zoneX, l.zoneY});
                placed = true;
                break;
            }
            if (!placed) Problem(which + " has no room for its land and zone");
        }
    }

    // A body is placed whole or not at all: every cell is tested before the first is claimed. The
    // file gets a single line for it, at the position the cells are offset from.
    void PlaceBodies() {
        for (const BodyDesign& b : d_.bodies) {
            const TerrainObject* object = set_->Find(b.code);
            if (object == nullptr || object->footprint < 2) {
                Problem("code " + std::to_string(b.code) + " is no multi-field object of the set");
                continue;
            }
            bool free = true;
            for (const TerrainCell& c : object->cells) {
                int x = b.x + c.dx;
                int y = b.y + c.dy;
                if (!OnMap(x, y) || At(x, y) != Use::Free) free = false;
            }
            if (!free) {
                Problem("object " + std::to_string(b.code) + " at " + Where(b.x, b.y) +
                        " covers a reserved field");
                continue;
            }
            for (const TerrainCell& c : object->cells) At(b.x + c.dx, b.y + c.dy) = Use::Terrain;
            terrain_.push_back({b.code, b.x, b.y, ObjectName(object->kind)});
        }
    }

    // An object the set lacks is reported through the same message, once for each wanted position.
    void PlaceSingles(const std::vector<Cell>& cells, int code, const char* what) {
        const TerrainObject* object = set_->Find(code);
        for (auto [x, y] : cells) {
            if (object == nullptr || !OnMap(x, y) || At(x, y) != Use::Free) {
                Problem(std::string(what) + " at " + Where(x, y) + " has no free field");
                continue;
            }
            At(x, y) = Use::Terrain;
            terrain_.push_back({code, x, y, ObjectName(object->kind)});
        }
    }

    // Strews single-field objects over ellipses. Each field decides from its own hash, not from a
    // running generator, so a field taken by something else does not shift the draws of the
    // others.
    void PlaceFields() {
        std::vector<const TerrainObject*> rocks;
        std::vector<const TerrainObject*> dust;
        const TerrainObject* blackHole = nullptr;
        for (const TerrainObject& o : set_->objects) {
            if (o.footprint != 1) continue;
            // These two stand only where the design puts them, so they must not enter the random
            // pools.
            if (o.kind == TerrainKind::MiningRig || o.kind == TerrainKind::GunPlatform) continue;
            // Kept out of the dust pool so that it stays rare; it is drawn separately below.
            if (o.kind == TerrainKind::BlackHole) {
                blackHole = &o;
                continue;
            }
            (o.dark ? dust : rocks).push_back(&o);
        }
        std::uint32_t salt = 0;
        for (const FieldDesign& f : d_.fields) {
            ++salt;
            for (int y = f.cy - f.ry; y <= f.cy + f.ry; ++y) {
                for (int x = f.cx - f.rx; x <= f.cx + f.rx; ++x) {
                    if (!OnMap(x, y) || At(x, y) != Use::Free) continue;
                    // The max avoids a division by zero: a radius of 0 leaves a single column or
                    // row, whose offset is 0 anyway.
                    double ex = static_cast<double>(x - f.cx) / std::max(f.rx, 1);
                    double ey = static_cast<double>(y - f.cy) / std::max(f.ry, 1);
                    double e = ex * ex + ey * ey;
                    if (e > 1.0) continue;
                    // Full density reaches to about 0.7 of the radius, then two thirds of it,
                    // rounded down: 60 percent becomes 40 and 50 becomes 33.
                    int chance = e < 0.5 ? f.percent : f.percent * 2 / 3;
                    std::uint32_t h = FieldHash(d_.seed, x, y, salt);
                    if (static_cast<int>(h % 100) >= chance) continue;
                    // This and the next two draws shift the same hash by different amounts, so
                    // they do not simply repeat the density draw.
                    bool dark = f.kind == FieldKind::Dust ||
                                (f.kind == FieldKind::Mixed && (h >> 8) % 2 == 0);
                    const std::vector<const TerrainObject*>& pool = dark ? dust : rocks;
                    if (pool.empty()) continue;
                    const TerrainObject* o = pool[(h >> 12) % pool.size()];
                    // Replaces about one dark object in sixty.
                    if (dark && blackHole != nullptr && (h >> 20) % 60 == 0) o = blackHole;
                    At(x, y) = Use::Terrain;
                    terrain_.push_back({o->code, x, y, ObjectName(o->kind)});
                }
            }
        }
    }

    // Every entry block, station and start position must be reachable by ships from the
    // first entry block, through open fields in the eight directions.
    void CheckConnected() {
        std::vector<char> seen(use_.size(), 0);
        std::deque<Cell> queue;
        // Starts at the upper west entry block; the fill then spreads breadth first, and seen lets
        // each field into the queue only once.
        queue.push_back({1, rowA_});
        seen[static_cast<std::size_t>((rowA_ - 1) * d_.width)] = 1;
        while (!queue.empty()) {
            auto [x, y] = queue.front();
            queue.pop_front();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx;
                    int ny = y + dy;
                    // Stations, labels and zones let the fill through. A diagonal step also passes
                    // between two terrain fields that touch at their corners.
                    if (!OnMap(nx, ny) || At(nx, ny) == Use::Terrain) continue;
                    std::size_t i = static_cast<std::size_t>((ny - 1) * d_.width + (nx - 1));
                    if (seen[i]) continue;
                    seen[i] = 1;
                    queue.push_back({nx, ny});
                }
            }
        }
        for (int y = 1; y <= d_.height; ++y) {
            for (int x = 1; x <= d_.width; ++x) {
                Use u = At(x, y);
                // A free field or a zone field cut off by terrain is allowed.
                bool needed = u == Use::Entry || u == Use::Station || u == Use::OpenCell;
                if (needed && !seen[static_cast<std::size_t>((y - 1) * d_.width + (x - 1))]) {
                    // Reports only the first field found, since one wall usually cuts off many.
                    Problem("field " + Where(x, y) + " cannot be reached from the entry blocks");
                    return;
                }
            }
        }
    }

    // The patrol zones form a grid over the map; each takes a square no larger than its cell.
    struct PatrolGrid {
        int columns = 1;
        int rows = 1;
        int cellWidth = 0;
        int cellHeight = 0;
        int zoneSize = 0;  // before a zone gives way to the player's start areas
    };
    // Edges are field coordinates that belong to the box, so a single field has left equal to
    // right.
    struct Box {
        double left, top, right, bottom;
    };
    using Point = std::pair<double, double>;

    // The computer's scattered groups start within four fields of a patrol zone's centre.
    static constexpr int kScatterReach = 4;
    // Clear enough is enough: a start area this far from the player's is not moved further.
    static constexpr double kPatrolClearance = 5.0;
    // How many links LinkPatrolZones may fill in one zone.
    static constexpr std::size_t kZoneLinks = 5;

    // Numbers follow the order of writing: 1 to 4 entry, then patrol, then stations. With a 3 by 2
    // grid the patrol zones are 5 to 10 and the first station zone is 11. That number has to be
    // known early, because patrol zones link to station zones before those are made.
    void BuildZones() {
        std::array<MapZoneLine, 4> entry = EntryZones();
        const PatrolGrid grid = MakePatrolGrid();
        std::vector<MapZoneLine> patrol = PatrolZones(grid);
        const int firstStationZone = 5 + static_cast<int>(patrol.size());
        if (patrol.size() + placed_.size() > 22)
            Problem("more than 22 zones besides the entry zones");
        LinkPatrolZones(grid, firstStationZone, patrol);
        LinkEntryZones(patrol, entry);

        for (const MapZoneLine& e : entry) out_.zones.push_back(e);
        for (const MapZoneLine& p : patrol) out_.zones.push_back(p);
        AddStationZones(patrol, firstStationZone);
    }

    // 1 and 3 on the west edge facing east, 2 and 4 on the east edge facing west; side code =
    // zone number.
    std::array<MapZoneLine, 4> EntryZones() const {
        // The east blocks are six columns wide: 35 to 40 on a map 40 wide. In these four lines the
        // second value is 0 in the west and 4 in the east, where other zones have their side
        // length.
        const int eastX = d_.width - 5;
        return {{{1, 0, 1, rowA_, {}, 1, 0},
                 {2, 4, eastX, rowA_, {}, 2, 0},
                 {3, 0, 1, rowB_, {}, 3, 0},
                 {4, 4, eastX, rowB_, {}, 4, 0}}};
    }

    // Cell sizes round down, so a remainder at the east and south edges belongs to no cell: 50
    // columns in 3 cells give 16 each and leave 2. The zone is the largest square that fits a
    // cell, up to the size limit.
    PatrolGrid MakePatrolGrid() {
        PatrolGrid g;
        g.columns = std::max(d_.patrolColumns, 1);
        g.rows = std::max(d_.patrolRows, 1);
        g.cellWidth = d_.width / g.columns;
        g.cellHeight = d_.height / g.rows;
        g.zoneSize = std::min({g.cellWidth, g.cellHeight, kMaxPatrolZoneSize});
        if (g.zoneSize <= kStationZoneSize) Problem("patrol zones of size 6 or less");
        return g;
    }

    // Where no computer group should start: the player's stations, the fixed start positions
    // and the entry blocks.
    std::vector<Box> PlayerStartAreas() const {
        std::vector<Box> areas;
        // Codes 1 and 3 count as the player's. The design is read here, not the placed stations,
        // so one that found no room still keeps groups away.
        for (const StationDesign& s : d_.stations)
            if (s.code == 1 || s.code == 3)
                areas.push_back({1.0 * s.x, 1.0 * s.y, 1.0 * s.x, 1.0 * s.y});
        for (auto [x, y] : open_) areas.push_back({1.0 * x, 1.0 * y, 1.0 * x, 1.0 * y});
        for (int row : {rowA_, rowB_})
            for (int left : {1, d_.width - kEntryBlockColumns + 1})
                areas.push_back({1.0 * left, 1.0 * row, left + kEntryBlockColumns - 1.0,
                                 row + kEntryBlockRows - 1.0});
        return areas;
    }

    // How far the scatter area round (cx, cy) keeps from the nearest of `avoid`.
    static double Clearance(const std::vector<Box>& avoid, int cx, int cy) {
        const Box start{1.0 * cx - kScatterReach, 1.0 * cy - kScatterReach,
                        1.0 * cx + kScatterReach, 1.0 * cy + kScatterReach};
        double best = 1e9;
        for (const Box& b : avoid) {
            const double dx = std::max({b.left - start.right, 0.0, start.left - b.right});
            const double dy = std::max({b.top - start.bottom, 0.0, start.top - b.bottom});
            best = std::min(best, std::hypot(dx, dy));
        }
        return best;
    }

    // One zone per grid cell, numbered from 5 row by row. Zones may overlap: each keeps its own
    // sectors.
    std::vector<MapZoneLine> PatrolZones(const PatrolGrid& grid) const {
        const std::vector<Box> avoid = PlayerStartAreas();
        std::vector<MapZoneLine> patrol;
        for (int j = 0; j < grid.rows; ++j)
            for (int i = 0; i < grid.columns; ++i)
                patrol.push_back(
                    PlacePatrolZone(grid, avoid, i, j, 5 + static_cast<int>(patrol.size())));
        return patrol;
    }

    // The zone of cell (i, j) takes the square, at most a third smaller and at most half a cell
    // beyond its own cell, that keeps its scatter area clear of `avoid`, or as clear as it can,
    // so no group starts on top of the player's fleet or stations. Among the squares clear
    // enough, the larger and then the one nearest the cell's centre.
    MapZoneLine PlacePatrolZone(const PatrolGrid& grid, const std::vector<Box>& avoid, int i, int j,
                                int number) const {
        const int cw = grid.cellWidth;
        const int ch = grid.cellHeight;
        const int size = grid.zoneSize;
        MapZoneLine z;
        z.z = number;
        z.size = size;
        // The first choice is the middle of the cell: with cells 20 wide and size 16, the second
        // column starts at 1 + 20 + 2 = 23.
        z.ox = 1 + i * cw + (cw - size) / 2;
        z.oy = 1 + j * ch + (ch - size) / 2;
        // Capped, so that all squares beyond the wanted clearance count as equal and the distance
        // to the cell's centre decides between them.
        auto score = [&](int ox, int oy, int s) {
            return std::min(Clearance(avoid, ox + s / 2, oy + s / 2), kPatrolClearance);
        };
        // Always larger than a station zone: size 15 may shrink to 10, but size 9 only to 7.
        const int smallest = std::max(kStationZoneSize + 1, size * 2 / 3);
        const int cx0 = z.ox + size / 2, cy0 = z.oy + size / 2;
        double best = score(z.ox, z.oy, size);
        int bestShift = 0;
        // Not entered when the centred square is clear enough. The clearance is tested only
        // between sizes, so a size is searched to its end and the nearest good square of that size
        // still wins.
        for (int s = size; s >= smallest && best < kPatrolClearance; --s) {
            // For the second column of cells 20 wide, the square may start at 21 - 10 = 11 and
            // must end by column 50, or at the map's edge if that comes first.
            const int firstX = std::max(1, 1 + i * cw - cw / 2);
            const int lastX = std::min(d_.width, (i + 1) * cw + cw / 2) - s + 1;
            const int firstY = std::max(1, 1 + j * ch - ch / 2);
            const int lastY = std::min(d_.height, (j + 1) * ch + ch / 2) - s + 1;
            for (int ox = firstX; ox <= lastX; ++ox) {
                for (int oy = firstY; oy <= lastY; ++oy) {
                    const double c = score(ox, oy, s);
                    const int shift = std::abs(ox + s / 2 - cx0) + std::abs(oy + s / 2 - cy0);
                    // A move or a smaller size has to gain more than half a field of clearance. At
                    // the size already chosen, a square no less clear also wins if it lies nearer
                    // the centre. The centred square starts with shift 0, so it never gives way to
                    // an equal one.
                    if (c > best + 0.5 || (c >= best && s == z.size && shift < bestShift)) {
                        best = c;
                        bestShift = shift;
                        z.size = s;
                        z.ox = ox;
                        z.oy = oy;
                    }
                }
            }
        }
        return z;
    }

    static Point Centre(const MapZoneLine& z) { return {z.ox + z.size / 2.0, z.oy + z.size / 2.0}; }
    static double Distance(Point a, Point b) {
        return std::hypot(a.first - b.first, a.second - b.second);
    }
    // k counts placed stations only, from 0.
    Point StationAt(std::size_t k) const { return {1.0 * placed_[k].x, 1.0 * placed_[k].y}; }

    // The index of the patrol zone whose centre lies nearest `at` among those `accept` takes, the
    // first of equals; -1 when it takes none.
    template <class Accept>
    static int NearestPatrolZone(const std::vector<MapZoneLine>& patrol, Point at, Accept accept) {
        int best = -1;
        for (std::size_t p = 0; p < patrol.size(); ++p)
            if (accept(p) &&
                (best < 0 || Distance(Centre(patrol[p]), at) <
                                 Distance(Centre(patrol[static_cast<std::size_t>(best)]), at)))
                best = static_cast<int>(p);
        return best;
    }
    static int NearestPatrolZone(const std::vector<MapZoneLine>& patrol, Point at) {
        return NearestPatrolZone(patrol, at, [](std::size_t) { return true; });
    }

    // The zone numbers of the grid cells beside patrol zone p: east, west, south, north.
    static std::vector<int> GridNeighbours(const PatrolGrid& grid, std::size_t p) {
        const int i = static_cast<int>(p) % grid.columns;
        const int j = static_cast<int>(p) / grid.columns;
        std::vector<int> neighbours;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            const int ni = i + s[0];
            const int nj = j + s[1];
            if (ni >= 0 && ni < grid.columns && nj >= 0 && nj < grid.rows)
                neighbours.push_back(5 + nj * grid.columns + ni);
        }
        return neighbours;
    }

    // Patrol links: the grid neighbours first (the computer draws among the first links that
    // are patrol zones), then the station zones a group there may go and retake: each station
    // those of the patrol zone nearest to it, a station left over the nearest with a free link.
    void LinkPatrolZones(const PatrolGrid& grid, int firstStationZone,
                         std::vector<MapZoneLine>& patrol) const {
        std::vector<std::vector<std::size_t>> stationsOf(patrol.size());
        for (std::size_t k = 0; k < placed_.size(); ++k) {
            // Cannot be -1, since the grid has at least one cell.
            const int nearest = NearestPatrolZone(patrol, StationAt(k));
            stationsOf[static_cast<std::size_t>(nearest)].push_back(k);
        }
        std::vector<bool> linked(placed_.size(), false);
        // The number of links each zone has so far, which is also the next slot to fill.
        std::vector<std::size_t> used(patrol.size(), 0);
        const auto link = [&](std::size_t p, std::size_t k) {
            patrol[p].links[used[p]++] = firstStationZone + static_cast<int>(k);
            linked[k] = true;
        };
        for (std::size_t p = 0; p < patrol.size(); ++p) {
            const std::vector<int> neighbours = GridNeighbours(grid, p);
            const int own = static_cast<int>(stationsOf[p].size());
            // Stations push out neighbours, but two neighbours stay if there are that many. A zone
            // with one station keeps up to 4 neighbours, with three or more it keeps 2; north and
            // south are dropped first, being last in the list.
            const std::size_t keep = static_cast<std::size_t>(
                std::min(static_cast<int>(neighbours.size()), std::max(2, 5 - own)));
            for (std::size_t n = 0; n < keep; ++n) patrol[p].links[used[p]++] = neighbours[n];
            for (std::size_t k : stationsOf[p]) {
                // Stations that find the zone full stay unlinked here and are picked up by the
                // loop below.
                if (used[p] == kZoneLinks) break;
                link(p, k);
            }
        }
        for (std::size_t k = 0; k < placed_.size(); ++k) {
            if (linked[k]) continue;
            // When every patrol zone is full the answer is -1, and the station gets no link from a
            // patrol zone.
            const int best = NearestPatrolZone(patrol, StationAt(k),
                                               [&](std::size_t p) { return used[p] < kZoneLinks; });
            if (best >= 0) link(static_cast<std::size_t>(best), k);
        }
    }

    // Each entry zone leads to the three patrol zones nearest to it.
    static void LinkEntryZones(const std::vector<MapZoneLine>& patrol,
                               std::array<MapZoneLine, 4>& entry) {
        for (MapZoneLine& e : entry) {
            // The middle of the six columns; the stored size cannot be used, because in entry
            // zones it is not a length.
            const Point at{e.ox + 3.0, e.oy + 3.0};
            std::vector<std::size_t> order(patrol.size());
            for (std::size_t p = 0; p < order.size(); ++p) order[p] = p;
            // Of equally near zones the lower number comes first. A map with fewer than three
            // patrol zones leaves the other links at 0.
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return Distance(Centre(patrol[a]), at) < Distance(Centre(patrol[b]), at);
            });
            for (std::size_t k = 0; k < std::min<std::size_t>(3, order.size()); ++k)
                e.links[k] = patrol[order[k]].z;
        }
    }

    // A zone of size 6 round each placed station, linked back to the patrol zone nearest to it.
    void AddStationZones(const std::vector<MapZoneLine>& patrol, int firstStationZone) {
        // The same k and the same first number as in LinkPatrolZones, or the links would lead to
        // the wrong stations. z.station counts from 1, in the order the station lines are written.
        for (std::size_t k = 0; k < placed_.size(); ++k) {
            MapZoneLine z;
            z.z = firstStationZone + static_cast<int>(k);
            z.size = kStationZoneSize;
            z.ox = placed_[k].zoneX;
            z.oy = placed_[k].zoneY;
            const int nearest = NearestPatrolZone(patrol, StationAt(k));
            if (nearest >= 0) z.links[0] = patrol[static_cast<std::size_t>(nearest)].z;
            z.station = static_cast<int>(k) + 1;
            out_.zones.push_back(z);
        }
    }

    const MapDesign& d_;
    const std::vector<Cell>& open_;
    // Null when the design names an unknown set; the steps that place bodies, singles and fields
    // rely on Build to have tested it.
    const TerrainSet* set_;
    std::vector<Use> use_;
    int rowA_ = 1;
    int rowB_ = 1;
    std::vector<MapObjectLine> terrain_;
    std::vector<MapObjectLine> stations_;
    std::vector<MapObjectLine> labels_;
    // Only stations that found room, so its size can be smaller than the design's list.
    std::vector<PlacedStation> placed_;
    MapFileContent out_;
};

}  // namespace

// 0 in the design means a row worked out from the height: 40 rows give 40 / 4 - 1 = 9.
int EntryRowA(const MapDesign& design) {
    return design.entryRowA != 0 ? design.entryRowA : std::max(1, design.height / 4 - 1);
}

// Worked out so that the block ends one row below three quarters of the height: at row 31 on a map
// of 40 rows.
int EntryRowB(const MapDesign& design) {
    return design.entryRowB != 0 ? design.entryRowB
                                 : std::max(1, design.height * 3 / 4 - kEntryBlockRows + 2);
}

// Content comes back even when there are problems, and may then be incomplete.
MapFileContent BuildMap(const MapDesign& design, const std::vector<Cell>& openCells) {
    return Builder(design, openCells).Build();
}

std::string MapFileText(const MapFileContent& content) {
    const char* eol = "\r\n";
    std::string text = std::to_string(content.width) + " " + std::to_string(content.height) + " " +
                       std::to_string(content.terrainSet) + eol;
    // A leading 1 marks an object, and the line that begins with 0 ends the list. A station of
    // code 2 at (12, 5) is written as "1 2 12 5 STATION".
    for (const MapObjectLine& o : content.objects)
        text += "1 " + std::to_string(o.code) + " " + std::to_string(o.x) + " " +
                std::to_string(o.y) + " " + o.name.substr(0, 10) + eol;
    text += std::string("0 0 0 0 END") + eol;
    // Three lines the game reads past: station count, zone count, a spare.
    int stations = 0;
    // Recognises stations by their codes 1 to 4 among all objects, because the content keeps no
    // separate list of them.
    for (const MapObjectLine& o : content.objects)
        if (o.code >= 1 && o.code <= 4) ++stations;
    text += std::to_string(stations) + eol;
    text += std::to_string(content.zones.size()) + eol;
    text += std::string("0") + eol;
    // The columns are number, size, west column, north row, the links, side and station.
    for (const MapZoneLine& z : content.zones) {
        text += std::to_string(z.z) + " " + std::to_string(z.size) + " " + std::to_string(z.ox) +
                " " + std::to_string(z.oy);
        for (int l : z.links) text += " " + std::to_string(l);
        text += " " + std::to_string(z.side) + " " + std::to_string(z.station) + eol;
    }
    // Ends the zone list; zone numbers start at 1, so no zone line can begin with 0.
    text += std::string("0 0 0 0 0 0 0 0 0 0 0") + eol;
    return text;
}

}  // namespace gamedata

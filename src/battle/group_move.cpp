#include "battle/group_move.h"

#include <algorithm>

#include "battle/cell_drawing.h"
#include "battle/engine_signals.h"
#include "battle/movement.h"
#include "battle/screen_port.h"
#include "battle/services.h"
#include "battle/turns.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/unit_ids.h"
#include "platform/picture.h"

namespace {

constexpr int kMaxMembers = static_cast<int>(decltype(GGroupList)::kHigh);

bool IsMember(std::uint16_t id) {
    if (!IsUnitId(id)) return false;
    const TUnitRec& u = OBJ[id];
    return u.Alive == 1 && u.X != 0 && u.Y != 0;
}

// Drops ids that are 0, destroyed or off the map, keeping the order of the rest.
int CompactGroupList() {
    const int listed = std::min<int>(GGroupList[0], kMaxMembers);
    int n = 0;
    for (int i = 1; i <= listed; ++i)
        if (IsMember(GGroupList[i])) GGroupList[++n] = GGroupList[i];
    for (int i = n + 1; i <= kMaxMembers; ++i) GGroupList[i] = 0;
    GGroupList[0] = static_cast<std::uint16_t>(n);
    return n;
}

void WithInvertingRedPen(const std::function<void(Canvas&)>& draw) {
    Canvas& c = Port().MapCanvas();
    KeepCanvasState keep(c);
    c.pen = {colors::kRed, 1, PenMode::NotXor};
    c.brush.style = BrushStyle::Clear;
    draw(c);
}

// The 7 x 7 square around the target and every member's line: drawn twice, it is gone.
void DrawGroupMoveFigure(int tx, int ty, int members) {
    WithInvertingRedPen([&](Canvas& c) {
        c.Rectangle((tx - 3 - GViewX - 1) * CellSize, (ty - 3 - GViewY - 1) * CellSize,
                    (tx + 3 - GViewX) * CellSize, (ty + 3 - GViewY) * CellSize);
    });
    for (int i = 1; i <= members; ++i) DrawGroupMoveLine(GGroupList[i]);
}

}  // namespace

void SortGroupByDistance(std::uint8_t column, std::uint8_t row) {
    const int n = std::min<int>(GGroupList[0], kMaxMembers);
    CheckedArray<std::uint16_t, 1, kMaxMembers> d;
    for (int i = 1; i <= n; ++i) {
        const TUnitRec& u = OBJ[GGroupList[i]];
        const int dx = u.X - column;
        const int dy = u.Y - row;
        d[i] = static_cast<std::uint16_t>(dx * dx + dy * dy);
    }
    // The game's own exchange sort: equal distances keep no particular order, and the order
    // decides who moves first.
    for (int i = 1; i <= n - 1; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            if (d[i] > d[j]) {
                std::swap(d[i], d[j]);
                std::swap(GGroupList[i], GGroupList[j]);
            }
        }
    }
}

void DrawGroupMoveLine(std::uint16_t id) {
    const TUnitRec& u = OBJ[id];
    // From the centre of the member's field to the bottom-right corner of its destination.
    auto corner = [](int v, int origin) { return (v - origin) * CellSize; };
    WithInvertingRedPen([&](Canvas& c) {
        c.MoveTo(corner(u.X, GViewX) - 21, corner(u.Y, GViewY) - 21);
        c.LineTo(corner(u.X2, GViewX), corner(u.Y2, GViewY));
    });
}

void MoveGroup(std::uint8_t column, std::uint8_t row) {
    if (IsClosing()) return;
    const int n = CompactGroupList();
    const int tx = column;
    const int ty = row;

    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 1; i <= n; ++i) {
        const TUnitRec& u = OBJ[GGroupList[i]];
        minX = i == 1 ? u.X : std::min<int>(minX, u.X);
        maxX = i == 1 ? u.X : std::max<int>(maxX, u.X);
        minY = i == 1 ? u.Y : std::min<int>(minY, u.Y);
        maxY = i == 1 ? u.Y : std::max<int>(maxY, u.Y);
    }
    const int cx = (minX + maxX) / 2;
    const int cy = (minY + maxY) / 2;

    SortGroupByDistance(column, row);

    // Each member aims at the target shifted by its place in the formation, unless that
    // would put it off the map.
    for (int i = 1; i <= n; ++i) {
        const std::uint16_t id = GGroupList[i];
        TUnitRec& u = OBJ[id];
        int dx = u.X - cx;
        int dy = u.Y - cy;
        if (tx + dx < 1 || tx + dx > GMapWidth) dx = 0;
        if (ty + dy < 1 || ty + dy > GMapHeight) dy = 0;
        u.X2 = static_cast<std::uint8_t>(tx + dx);
        u.Y2 = static_cast<std::uint8_t>(ty + dy);
        u.Selected = 0;
        DrawUnitCell(id);
        CopyCellToMapView(u.X, u.Y);
    }

    DrawGroupMoveFigure(tx, ty, n);
    PauseMs(800);
    DrawGroupMoveFigure(tx, ty, n);

    const MissionEndWatch watch;
    for (int i = 1; i <= n; ++i) {
        const std::uint16_t id = GGroupList[i];
        GGroupMode = grMoving;
        GMARKobj = id;
        // Only this member's own finds may stop the group.
        GContactStop = 0;
        MoveUnit(id);
        if (IsClosing()) return;
        GGroupMode = grSelected;
        if (GContactStop != 0 || watch.Fired()) break;
    }

    GGroupList.Fill(0);
    GGroupMode = grNone;
    if (!watch.Fired()) SelectNextUnmovedUnit();
}

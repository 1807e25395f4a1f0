// A small battle for engine tests: an open 20 x 20 map with the delivered pictures, no units,
// the fake screen attached, a fake clock (pauses cost nothing) and a sound recorder. Tests put
// the units, obstacles and stations they need with the helpers below.
#pragma once

#include <gtest/gtest.h>

#include "battle/engine_signals.h"
#include "battle/game_screens.h"
#include "battle/view_state.h"
#include "data/game_state.h"
#include "data/graphics.h"
#include "data/map.h"
#include "data/scenario.h"
#include "data/unit_types.h"
#include "fake_screen.h"
#include "platform/clock.h"
#include "platform/sound.h"

class BattleFixture : public ::testing::Test {
  protected:
    // An obstacle word that every unit but an air unit is stopped by.
    static constexpr std::uint16_t kObstacle = MapWordOf(300);

    void SetUp() override {
        GBaseDir = CALDERYN_GAME_DIR;
        InitUnitTypeTable();
        BuildRadarPatterns();
        LoadGameBitmaps();
        LoadTerrainTiles(1);
        ResetBackgroundTileList();
        CreateMapBackBuffers();
        ResetGameState();
        ClearClosingSignal();
        SetGameScreens(nullptr);
        GGameMode = gmMission;
        GDifficulty = dfCaptain;
        GPlayerNation = 1;
        GEnemyNation = 2;
        GScenario.Region = 1;
        SetMapSize(20, 20);
        GMapView = TMapView::Tactical;
        GMiniCell = 4;
        GInputMode = imOrders;
        GVREME = 1;
        // No reset clears these: the briefing does, so an earlier test's mission end stays out.
        GGameOver = 0;
        GResult = rsDefeat;
    }

    void TearDown() override {
        ClearClosingSignal();
        SetGameScreens(nullptr);
    }

    // An empty map of the size, without sector lines, the view at (0, 0).
    void SetMapSize(int width, int height) {
        GMapWidth = width;
        GMapHeight = height;
        GM.Fill(0);
        GpM.Fill(0);
        GViewX = 0;
        GViewY = 0;
    }

    // A unit in play at (x, y), shown unless told otherwise, with its type's values. A two-cell
    // unit's second cell stands behind the first, against the heading. The player's slot
    // count GNOBROD and the computer's GComputerUnitCount grow to cover the id.
    TUnitRec& PlaceUnit(std::uint16_t id, std::uint8_t type, int x, int y,
                        std::uint8_t heading = hdEast, std::uint8_t shown = 1) {
        const TUnitTypeRec& t = GUnitTypes[type];
        TUnitRec& u = OBJ[id];
        u = TUnitRec{};
        u.TIP = type;
        u.X = static_cast<std::uint8_t>(x);
        u.Y = static_cast<std::uint8_t>(y);
        u.Heading = heading;
        u.BMP = t.SpriteRow;
        u.CornerOverlay = t.CornerOverlay;
        u.SPEED = t.Speed;
        u.Radar = t.Radar;
        u.oklop = t.Shield;
        u.PALJBA = t.Fire;
        u.ENERGY = t.Energy;
        u.VID = shown;
        u.Alive = 1;
        u.IME = "Unit " + std::to_string(id);
        u.POZADINA = GM(x, y);
        GM(x, y) = id;
        if (IsTwoCellType(type)) {
            static const int kDx[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
            static const int kDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
            const int bx = x + kDx[heading], by = y + kDy[heading];
            TUnitRec& second = OBJ[id + kSecondCellOffset];
            second = u;
            second.X = static_cast<std::uint8_t>(bx);
            second.Y = static_cast<std::uint8_t>(by);
            second.BMP = u.BMP + 1;
            second.POZADINA = GM(bx, by);
            second.Alive = 0;
            GM(bx, by) = id + kSecondCellOffset;
        }
        if (id <= ComputerIdBase) {
            const int slot = id - PlayerIdBase;
            if (slot >= 1 && slot <= kMaxPlayerSlot && GNOBROD < slot)
                GNOBROD = static_cast<std::uint8_t>(slot);
        } else {
            const int slot = id - ComputerIdBase;
            if (slot >= 1 && slot <= kMaxComputerSlot && GComputerUnitCount < slot)
                GComputerUnitCount = static_cast<std::uint8_t>(slot);
        }
        return u;
    }

    void PutObstacle(int x, int y) { GM(x, y) = kObstacle; }

    // Station k at (x, y): owner 1 player, 2 computer; its word in the field (under a unit
    // standing there, when one does).
    TStationRec& PutStation(int k, int x, int y, std::uint8_t owner, std::uint8_t cls = scMajor,
                            std::uint8_t zone = 0) {
        TStationRec& s = GStations.Station[k];
        s = TStationRec{};
        s.X = static_cast<std::uint8_t>(x);
        s.Y = static_cast<std::uint8_t>(y);
        s.Owner = owner;
        s.StartOwner = owner;
        s.Zone = zone;
        s.Class = cls;
        s.PlayerHeld = owner == 1 && cls == scMajor ? 1 : 0;
        if (GStations.Count < k) GStations.Count = static_cast<std::uint8_t>(k);
        const int object = cls == scMajor
                               ? (owner == 1 ? moPlayerMajorStation : moComputerMajorStation)
                               : (owner == 1 ? moPlayerStation : moComputerStation);
        std::uint16_t& word = GM(x, y) > kFirstUnitWord ? OBJ[GM(x, y)].POZADINA : GM(x, y);
        word = MapWordOf(object);
        return s;
    }

    FakeScreen screen;
    ScopedScreenPort attach{&screen};
    FakeClock clock;
    ScopedFakeClock useClock{clock};
    SoundRecorder sounds;
};

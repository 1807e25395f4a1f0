// A small battle for engine tests: an open 20 x 20 map with the delivered pictures, no units,
// the fake screen attached, a fake clock (pauses cost nothing) and a sound recorder. Tests put
// the units (PlaceUnit), obstacles and stations they need with the helpers below.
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
#include "support/unit_placing.h"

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

// The battle fixture with what tests of orders need on top: the pauses an order makes, the
// whole tactical view composed as the battle map shows it, and a spare own unit that keeps the
// player's turn open after an order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/cell_drawing.h"
#include "battle/services.h"
#include "battle_fixture.h"

// The fixture's fake clock, with every sleep written down.
class SleepRecorder : public Clock {
  public:
    explicit SleepRecorder(FakeClock& fake) : fake_(fake) {}
    std::uint32_t TimeOfDayMs() override { return fake_.TimeOfDayMs(); }
    std::uint32_t TickCount() override { return fake_.TickCount(); }
    void SleepMs(std::uint32_t ms) override {
        sleeps.push_back(ms);
        fake_.SleepMs(ms);
    }
    std::vector<std::uint32_t> sleeps;

  private:
    FakeClock& fake_;
};

class MoveFixture : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetClock(&sleeps_);
        // A radar that finds an enemy waits for the player's shot: the player passes.
        screen.shotPolicy = [] {
            GInputMode = imOrders;
            return ShotWaitResult::Fired;
        };
    }
    void TearDown() override {
        SetClock(&clock);
        BattleFixture::TearDown();
    }

    // The sleeps that pauses of these lengths make, one after another.
    std::vector<std::uint32_t> SleepsOf(const std::vector<int>& pauses) {
        ScopedScreenPort none(nullptr);
        const std::vector<std::uint32_t> kept = std::move(sleeps_.sleeps);
        sleeps_.sleeps.clear();
        for (int ms : pauses) PauseMs(ms);
        std::vector<std::uint32_t> result = std::move(sleeps_.sleeps);
        sleeps_.sleeps = kept;
        return result;
    }
    const std::vector<std::uint32_t>& Sleeps() const { return sleeps_.sleeps; }
    void ForgetSleeps() { sleeps_.sleeps.clear(); }

    // An empty map of the size and no unit anywhere, for the next case of a table.
    void NewBattle(int width, int height) {
        OBJ.Fill(TUnitRec{});
        SetMapSize(width, height);
    }

    // An own artillery unit in the view's top-right field that has not acted, so the
    // selection after an order goes to it at once (no pause, no scroll, no reach shown) and
    // the player's phase goes on.
    void KeepTurnOpen() {
        const int x = GViewX + 14 < GMapWidth ? GViewX + 14 : GMapWidth;
        PlaceUnit(60089, 100, x, GViewY + 1);
    }

    // Every field of the tactical view composed and copied, as the battle map draws it.
    void ComposeTacticalView() {
        for (int x = GViewX + 1; x <= std::min(GViewX + 14, GMapWidth); ++x) {
            for (int y = GViewY + 1; y <= std::min(GViewY + 14, GMapHeight); ++y) {
                const std::uint16_t w = GM(x, y);
                if (w >= kFirstUnitId && w <= kLastUnitId)
                    DrawUnitCell(w);
                else
                    DrawMapCell(w, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
                CopyCellToMapView(x, y);
            }
        }
    }

    // The field's picture on the map view.
    QImage ViewCell(const QImage& view, int x, int y) const {
        return view.copy((x - GViewX - 1) * CellSize, (y - GViewY - 1) * CellSize, CellSize,
                         CellSize);
    }
    QImage ViewCell(int x, int y) { return ViewCell(screen.mapView.image(), x, y); }
    // What the field shows when composed now from the map.
    static QImage ComposedCell(int x, int y) {
        const std::uint16_t w = GM(x, y);
        if (w >= kFirstUnitId && w <= kLastUnitId)
            DrawUnitCell(w);
        else
            DrawMapCell(w, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
        return GCellBitmap.image().copy();
    }

    static int MarkedFields() {
        int n = 0;
        for (int x = 1; x <= GMapWidth; ++x) {
            for (int y = 1; y <= GMapHeight; ++y) {
                DecodeMapCell(x, y);
                n += GCellInfo.Reach;
            }
        }
        return n;
    }

    // Index of the first recorded event that starts with `prefix` at or after `from`; -1 if none.
    int EventIndex(const std::string& prefix, int from = 0) const {
        for (int i = from; i < static_cast<int>(screen.events.size()); ++i)
            if (screen.events[i].rfind(prefix, 0) == 0) return i;
        return -1;
    }

    SleepRecorder sleeps_{clock};
};

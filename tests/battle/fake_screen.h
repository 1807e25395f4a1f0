// A battle window for tests: off-screen map view, minimap and info panel, and a record of
// everything the engine asked of the window, in order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/engine_signals.h"
#include "battle/screen_port.h"
#include "data/game_state.h"
#include "platform/picture.h"

class FakeScreen : public ScreenPort {
  public:
    // All start black, as the window's paint boxes do.
    FakeScreen() : mapView(588, 588), miniMap(300, 300), infoPanel(205, 290), window(800, 600) {
        for (Bitmap* b : {&mapView, &miniMap, &infoPanel}) {
            b->canvas().brush.color = colors::kBlack;
            b->canvas().FillRect({0, 0, b->Width(), b->Height()});
        }
        window.canvas().brush.color = colors::kGray;
        window.canvas().FillRect({0, 0, 800, 600});
    }

    Canvas& MapCanvas() override { return mapView.canvas(); }
    Canvas& MiniMapCanvas() override { return miniMap.canvas(); }
    Canvas& InfoPanelCanvas() override { return infoPanel.canvas(); }
    Canvas& WindowCanvas() override { return window.canvas(); }

    void SetInfoPanelSize(int width, int height) override { infoPanel.SetSize(width, height); }
    void SetMiniMapBounds(const Rect& bounds) override {
        miniMapBounds = bounds;
        miniMap.SetSize(bounds.Width(), bounds.Height());
        events.push_back("minimap at " + RectText(bounds));
    }
    // The figures shown stay listed until toggled off or wiped by a full redraw.
    void MapViewRedrawn() override {
        events.push_back("map view redrawn");
        radarRangesShown.clear();
    }
    void MiniMapRedrawn() override {
        events.push_back("minimap redrawn");
        viewFramesShown.clear();
    }

    void SetLabelCaption(BattleLabel label, const std::string& caption) override {
        labels[label] = caption;
        events.push_back("label " + caption);
    }

    void SetButtonEnabled(BattleButton button, bool on) override {
        buttons[button] = on;
        events.push_back(std::string(button == BattleButton::BtREPAIR ? "BtREPAIR" : "btHQ") +
                         (on ? " on" : " off"));
    }

    // The figures are drawn straight into the pictures in inverting mode, as the window of old
    // did, so a test sees an unpaired call as debris.
    void ToggleRadarRange(const Rect& ellipse) override {
        events.push_back("radar range " + RectText(ellipse));
        Toggle(radarRangesShown, ellipse);
        Invert(mapView.canvas(), colors::kBlack, [&](Canvas& c) { c.Ellipse(ellipse); });
    }
    void ToggleMiniMapViewFrame(const Rect& frame) override {
        events.push_back("view frame " + RectText(frame));
        Toggle(viewFramesShown, frame);
        Invert(miniMap.canvas(), colors::kRed, [&](Canvas& c) { c.Rectangle(frame); });
    }

    void InsertLogLine(int index, const std::string& text) override {
        const int at =
            index < 0
                ? 0
                : (index > static_cast<int>(log.size()) ? static_cast<int>(log.size()) : index);
        log.insert(log.begin() + at, text);
        events.push_back("log " + std::to_string(index) + " " + text);
    }
    void ClearLog() override {
        log.clear();
        events.push_back("clear log");
    }

    void SetBanner(const std::string& text, const QColor& textColor, const QColor& background,
                   bool visible) override {
        bannerText = text;
        bannerTextColor = textColor;
        bannerBackground = background;
        bannerVisible = visible;
        events.push_back(visible ? "banner " + text : "banner hidden");
    }

    // Runs the script, one step per round, until the engine leaves the fire mode. A step
    // stands for what the player does in the wait (usually OrderShotAtCell); returning
    // Closing closes the program. A wait that nothing is scripted for fails the test and
    // leaves the fire mode, so a test never hangs.
    ShotWaitResult WaitForPlayerShot() override {
        events.push_back("wait for shot");
        ++shotWaits;
        for (int rounds = 0; GInputMode == imFire; ++rounds) {
            std::function<ShotWaitResult()> step;
            if (!shotScript.empty()) {
                step = std::move(shotScript.front());
                shotScript.pop_front();
            } else if (shotPolicy && rounds < 100) {
                step = shotPolicy;
            } else {
                ADD_FAILURE() << "the engine waits for a shot that nothing is scripted for";
                GInputMode = imOrders;
                break;
            }
            if (step() == ShotWaitResult::Closing) {
                SignalClosing();
                return ShotWaitResult::Closing;
            }
        }
        return ShotWaitResult::Fired;
    }

    bool IsBattleActive() override { return active; }
    void CloseBattleWindow() override {
        events.push_back("close battle window");
        ++closes;
    }

    void PresentPending() override {
        events.push_back("present");
        if (keepPresentedViews) presentedViews.push_back(mapView.image().copy());
        if (onPresent) onPresent();
    }

    std::string Label(BattleLabel label) const {
        auto it = labels.find(label);
        return it == labels.end() ? std::string() : it->second;
    }

    // How many recorded events start with `prefix`.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& e : events)
            if (e.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    Bitmap mapView;
    Bitmap miniMap;
    Bitmap infoPanel;
    Bitmap window;  // the battle window's own picture
    Rect miniMapBounds;
    std::vector<Rect> radarRangesShown;
    std::vector<Rect> viewFramesShown;
    std::map<BattleLabel, std::string> labels;
    std::map<BattleButton, bool> buttons;
    std::vector<std::string> log;  // the battle log, top line first
    std::string bannerText;
    QColor bannerTextColor;
    QColor bannerBackground;
    bool bannerVisible = false;
    bool active = true;
    int closes = 0;
    int shotWaits = 0;
    std::deque<std::function<ShotWaitResult()>> shotScript;
    std::function<ShotWaitResult()> shotPolicy;  // asked when the script is used up
    bool keepPresentedViews = false;
    std::vector<QImage> presentedViews;  // the map view at each present, when kept
    // Runs at each present, that is whenever the engine is about to pause: a test looks at the
    // state there, or plays what the player or another part does while an order is under way.
    std::function<void()> onPresent;
    std::vector<std::string> events;

  private:
    static void Toggle(std::vector<Rect>& shown, const Rect& r) {
        auto it = std::find(shown.begin(), shown.end(), r);
        if (it != shown.end())
            shown.erase(it);
        else
            shown.push_back(r);
    }
    static std::string RectText(const Rect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom);
    }
    static void Invert(Canvas& c, const QColor& color, const std::function<void(Canvas&)>& draw) {
        const Pen pen = c.pen;
        const Brush brush = c.brush;
        c.pen = {color, 1, PenMode::NotXor};
        c.brush.style = BrushStyle::Clear;
        draw(c);
        c.pen = pen;
        c.brush = brush;
    }
};

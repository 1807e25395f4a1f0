// A battle window for tests: off-screen map view and minimap, and a record of everything the
// engine asked of the window, in order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/screen_port.h"
#include "platform/picture.h"

class FakeScreen : public ScreenPort {
  public:
    // Both start black, as the window's paint boxes do.
    FakeScreen() : mapView(588, 588), miniMap(300, 300) {
        for (Bitmap* b : {&mapView, &miniMap}) {
            b->canvas().brush.color = colors::kBlack;
            b->canvas().FillRect({0, 0, b->Width(), b->Height()});
        }
    }

    Canvas& MapCanvas() override { return mapView.canvas(); }
    Canvas& MiniMapCanvas() override { return miniMap.canvas(); }

    void SetLabelCaption(BattleLabel label, const std::string& caption) override {
        labels[label] = caption;
        events.push_back("label " + caption);
    }

    void PresentPending() override { events.push_back("present"); }

    std::string Label(BattleLabel label) const {
        auto it = labels.find(label);
        return it == labels.end() ? std::string() : it->second;
    }

    Bitmap mapView;
    Bitmap miniMap;
    std::map<BattleLabel, std::string> labels;
    std::vector<std::string> events;
};

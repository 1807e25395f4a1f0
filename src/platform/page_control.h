// A page control for the window layer, with game-pixel geometry like the other controls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"

// Pages with a row of tabs above them. The tabs only show which page is up: they take no click,
// so the game changes pages itself.
class PageControl : public Control {
  public:
    explicit PageControl(Form& form, Panel* parent = nullptr);
    ~PageControl() override;
    void SetTabWidth(int width);
    int TabHeight() const { return tabHeight_; }
    // A new page with its tab; the page is a panel filling the control below the tabs.
    Panel& AddPage(const std::string& caption);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    Panel& Page(int index) { return *pages_[static_cast<std::size_t>(index)]; }
    const std::string& PageCaption(int index) const {
        return captions_[static_cast<std::size_t>(index)];
    }
    int ActivePage() const { return active_; }
    void SetActivePage(int index);
    void SetPageColor(const QColor& color);

    void Layout() override;

  private:
    void PlacePages();
    int tabWidth_ = 80;
    int tabHeight_ = 20;
    int active_ = -1;
    QColor pageColor_ = colors::kSilver;
    std::vector<std::unique_ptr<Panel>> pages_;
    std::vector<std::string> captions_;
};

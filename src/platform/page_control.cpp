/*
 * Draws a strip of tabs and lays one panel per page below it. The panels share the control's
 * parent instead of being its children, so PlacePages must position them whenever the control is
 * laid out. Pages start hidden and no page is active until SetActivePage is called.
 */
#include "platform/page_control.h"

#include <QPainter>
#include <algorithm>

namespace {

// Draws the tab row; the pages are panels laid over the rest.
class TabsWidget : public QWidget {
  public:
    TabsWidget(PageControl* control, QWidget* parent) : QWidget(parent), control_(control) {
        setFocusPolicy(Qt::NoFocus);
    }
    int tabWidth = 80;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The scale comes from the widget's real size: 640 screen pixels for a control 320 wide
        // give 2.
        const int k = std::max(1, width() / std::max(1, control_->Width()));
        const int th = control_->TabHeight() * k;
        p.fillRect(QRect(0, 0, width(), th), QColor(128, 128, 128));
        p.setFont(font());
        for (int i = 0; i < control_->PageCount(); ++i) {
            const bool up = i == control_->ActivePage();
            // Tabs that are not up start 2 game pixels lower but share the same bottom edge.
            const QRect r(i * tabWidth * k, up ? 0 : 2 * k, tabWidth * k, th - (up ? 0 : 2 * k));
            p.fillRect(r, up ? QColor(192, 192, 192) : QColor(168, 168, 168));
            p.setPen(QPen(Qt::white, k));
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.drawLine(r.topLeft(), r.topRight());
            p.setPen(QPen(QColor(64, 64, 64), k));
            p.drawLine(r.topRight(), r.bottomRight());
            p.setPen(Qt::black);
            p.drawText(r, Qt::AlignCenter, ToQString(control_->PageCaption(i)));
        }
    }

  private:
    PageControl* control_;
};

}  // namespace

PageControl::PageControl(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* hostParent = parent != nullptr ? parent->Widget() : form.Widget();
    auto* tabs = new TabsWidget(this, hostParent);
    // The tabs take no click.
    tabs->setAttribute(Qt::WA_TransparentForMouseEvents);
    Attach(tabs, true);
}

PageControl::~PageControl() {
    pages_.clear();
}

void PageControl::SetTabWidth(int width) {
    tabWidth_ = width;
    // The widget paints from its own copy of the width, so both are set together.
    static_cast<TabsWidget*>(widget_.data())->tabWidth = width;
    widget_->update();
}

Panel& PageControl::AddPage(const std::string& caption) {
    auto page = std::make_unique<Panel>(form_, parent_);
    page->SetColor(pageColor_);
    page->Hide();
    pages_.push_back(std::move(page));
    // Captions and pages share one index, so they must grow together.
    captions_.push_back(caption);
    PlacePages();
    widget_->update();
    // The reference outlasts later additions: the vector moves its pointers, not the panels.
    return *pages_.back();
}

void PageControl::SetActivePage(int index) {
    if (index < 0 || index >= PageCount()) return;
    active_ = index;
    for (int i = 0; i < PageCount(); ++i)
        pages_[static_cast<std::size_t>(i)]->SetVisible(i == index);
    widget_->update();
    if (GameScreen* screen = GameScreen::Instance()) screen->MarkDirty(widget_);
}

void PageControl::SetPageColor(const QColor& color) {
    pageColor_ = color;
    // The stored colour serves pages added later; this recolours those already there.
    for (auto& p : pages_) p->SetColor(color);
}

void PageControl::PlacePages() {
    for (auto& p : pages_) {
        // In the parent's coordinates: a 300 by 200 control at (10, 10) with tabs 20 high gets
        // pages at (12, 30), 296 by 178.
        p->SetBounds(left_ + 2, top_ + tabHeight_, width_ - 4, height_ - tabHeight_ - 2);
        // The tabs widget covers the same area, so each page has to be stacked above it.
        p->Widget()->raise();
    }
}

void PageControl::Layout() {
    Control::Layout();
    PlacePages();
}

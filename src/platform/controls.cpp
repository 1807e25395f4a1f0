/*
 * Wraps Qt widgets as controls whose geometry is kept in game pixels and multiplied by the screen
 * scale when laid out. The constructors of the visible controls make a widget under the panel's or
 * form's widget and hand it to Control::Attach, which records the control and fixes its place in
 * the stacking order. Changes of bounds and font go through the virtual Layout, which sets the
 * geometry, restyles through FontChanged and then sets the scaled font. Mouse events travel the
 * other way: the small widget classes turn them into game pixels and run the control's handlers
 * through Dispatch. Paint boxes and images draw into retained pictures and report changes to
 * GameScreen, while Timer stands apart and only shares the use of Dispatch.
 */
#include "platform/controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/dispatch.h"

namespace {

// Alpha is dropped, so the colour is always written as an opaque one.
QString CssColour(const QColor& c) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The Qt font of a game font at scale k: k times its pixel height, crisp.
QFont ScaledFont(const Font& font, int k) {
    QFont f = MakeQFont(font);
    // Qt refuses a pixel size of zero or less, hence the lower bound of 1.
    f.setPixelSize(std::max(1, font.PixelHeight() * k));
    // Word spacing is a distance in pixels, so it must grow with the letters or the words would
    // crowd together at higher scales.
    f.setWordSpacing(f.wordSpacing() * k);
    return f;
}

TShiftState MouseShift(const QMouseEvent* e) {
    TShiftState s = 0;
    if (e->modifiers() & Qt::ShiftModifier) s |= ssShift;
    if (e->modifiers() & Qt::AltModifier) s |= ssAlt;
    if (e->modifiers() & Qt::ControlModifier) s |= ssCtrl;
    // On a release Qt no longer lists the button in buttons(), only in button(). Joining the two
    // names the button for presses and releases alike; the release handler then takes it out
    // again.
    const Qt::MouseButtons held = e->buttons() | e->button();
    if (held & Qt::LeftButton) s |= ssLeft;
    if (held & Qt::RightButton) s |= ssRight;
    if (held & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

// Screen position to game pixels: whole game pixels, rounding down also left of and above the
// control (a held button reports positions beyond its edges).
QPoint GamePoint(const QMouseEvent* e) {
    const double k = ScreenScale();
    // At scale 2 a position of -1 becomes -0.5 and then pixel -1. A plain cast would give 0, a
    // pixel inside the control.
    return QPoint(static_cast<int>(std::floor(e->position().x() / k)),
                  static_cast<int>(std::floor(e->position().y() / k)));
}

// Returns false for any other button and leaves the output untouched, so callers must check the
// result before they read it.
bool ButtonOf(const QMouseEvent* e, TMouseButton& button) {
    switch (e->button()) {
        case Qt::LeftButton:
            button = TMouseButton::mbLeft;
            return true;
        case Qt::RightButton:
            button = TMouseButton::mbRight;
            return true;
        case Qt::MiddleButton:
            button = TMouseButton::mbMiddle;
            return true;
        default:
            return false;
    }
}

using MoveHandler = std::function<void(TShiftState, int, int)>;

// Position and shift state are read from the event before the handler runs. The lambda holds
// references to these locals, so it is valid only until this function returns.
void DeliverMove(const MoveHandler& handler, QMouseEvent* e) {
    if (!handler) return;
    const QPoint p = GamePoint(e);
    const TShiftState s = MouseShift(e);
    Dispatch([&] { handler(s, p.x(), p.y()); });
}

// A plain widget that forwards pointer moves and paints with a function.
class HostWidget : public QWidget {
  public:
    explicit HostWidget(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::NoFocus);
        // Without tracking, Qt reports moves only while a button is held.
        setMouseTracking(true);
    }
    std::function<void(QPainter&)> paint;
    // Points at the owner's handler member instead of copying it, so a handler assigned after
    // construction is used from the next move on.
    const MoveHandler* move = nullptr;

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!paint) return;
        QPainter p(this);
        paint(p);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (move != nullptr) DeliverMove(*move, e);
    }
};

// Shows the box's picture and feeds its mouse handlers. Handlers, picture and overlays are read
// from the box at each event, so nothing here needs updating when they change.
class PaintBoxWidget : public QWidget {
  public:
    PaintBoxWidget(PaintBox* box, QWidget* parent) : QWidget(parent), box_(box) {
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
    }
    // A copy of the box's own flag, kept in step by PaintBox::SetTransparent.
    bool transparent = false;

  protected:
    void paintEvent(QPaintEvent*) override {
        if (transparent) return;
        QPainter p(this);
        // Without overlays the retained image is drawn directly, which saves the full copy
        // Composed makes. Drawing into rect() stretches the picture to the scaled widget: 100 by
        // 50 game pixels fill 200 by 100 at scale 2.
        if (box_->Overlays().empty())
            p.drawImage(rect(), box_->Picture().image());
        else
            p.drawImage(rect(), box_->Composed());
    }
    void mousePressEvent(QMouseEvent* e) override { Press(e, 0); }
    // Qt sends a double click in place of the second press, so it takes the same path with
    // ssDouble added; otherwise the handler would miss that press.
    void mouseDoubleClickEvent(QMouseEvent* e) override { Press(e, ssDouble); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        TMouseButton b;
        if (!box_->OnMouseUp || !ButtonOf(e, b)) return;
        const QPoint p = GamePoint(e);
        TShiftState s = MouseShift(e);
        // The button going up is no longer held.
        if (b == TMouseButton::mbLeft) s &= static_cast<TShiftState>(~ssLeft);
        if (b == TMouseButton::mbRight) s &= static_cast<TShiftState>(~ssRight);
        if (b == TMouseButton::mbMiddle) s &= static_cast<TShiftState>(~ssMiddle);
        Dispatch([&] { box_->OnMouseUp(b, s, p.x(), p.y()); });
    }
    void mouseMoveEvent(QMouseEvent* e) override { DeliverMove(box_->OnMouseMove, e); }

  private:
    void Press(QMouseEvent* e, TShiftState extra) {
        TMouseButton b;
        if (!box_->OnMouseDown || !ButtonOf(e, b)) return;
        const QPoint p = GamePoint(e);
        const TShiftState s = static_cast<TShiftState>(MouseShift(e) | extra);
        Dispatch([&] { box_->OnMouseDown(b, s, p.x(), p.y()); });
    }
    PaintBox* box_;
};

class ButtonWidget : public QPushButton {
  public:
    ButtonWidget(Button* button, QWidget* parent) : QPushButton(parent), button_(button) {
        setFocusPolicy(Qt::NoFocus);
        // In a dialog Qt can let an auto-default button answer Enter even when it has no focus.
        setAutoDefault(false);
        setDefault(false);
        setMouseTracking(true);
    }

  protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        DeliverMove(button_->OnMouseMove, e);
        // The base class still needs the move: it raises or sinks the button as the held pointer
        // leaves and re-enters it.
        QPushButton::mouseMoveEvent(e);
    }
    // Keys never press a button: Space and Enter go to the form, never here.
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
    void keyReleaseEvent(QKeyEvent* e) override { e->ignore(); }

  private:
    Button* button_;
};

class ListWidget : public QListWidget {
  public:
    ListWidget(ListBox* box, QWidget* parent) : QListWidget(parent), box_(box) {
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
        // Mouse events of a scroll area arrive at its viewport, so tracking must be on there as
        // well for moves without a button held.
        viewport()->setMouseTracking(true);
        setSelectionMode(QAbstractItemView::NoSelection);
        // Makes the scroll bar count whole items, which TopIndex and SetTopIndex rely on.
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Lets Qt measure one item for all of them; it holds because Insert and Restyle give every
        // item the same height.
        setUniformItemSizes(true);
        setFrameShape(QFrame::Box);
        setLineWidth(1);
    }

  protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        DeliverMove(box_->OnMouseMove, e);
        QListWidget::mouseMoveEvent(e);
    }

  private:
    ListBox* box_;
};

// Turns a left press and release on a label into its click.
class LabelClickFilter : public QObject {
  public:
    explicit LabelClickFilter(Label* label, QObject* parent) : QObject(parent), label_(label) {}
    // Returning true ends the event here, so presses and releases of any button neither reach the
    // label nor pass to the widget under it. Other events go on as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) pressed_ = true;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton && pressed_) {
                // Cleared before the click, so that a handler running its own event loop finds the
                // filter ready for a new press.
                pressed_ = false;
                label_->Click();
            }
            return true;
        }
        return false;
    }

  private:
    Label* label_;
    bool pressed_ = false;
};

Qt::CursorShape CursorShape(TCursor cursor) {
    switch (cursor) {
        case TCursor::Default:
            return Qt::ArrowCursor;
        case TCursor::Cross:
            return Qt::CrossCursor;
        case TCursor::SizeWE:
            return Qt::SizeHorCursor;
        case TCursor::SizeNS:
            return Qt::SizeVerCursor;
        case TCursor::Hand:
            return Qt::PointingHandCursor;
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn about a newly added cursor that is not handled.
    return Qt::ArrowCursor;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Control

Control::Control(Form& form, Panel* parent) : form_(form), parent_(parent) {}

// Uses the form and the parent panel, so both must outlive the control. The widget may already be
// gone, deleted by Qt with its parent widget; the QPointer is then null and the delete does
// nothing.
Control::~Control() {
    auto& list = form_.controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (parent_ != nullptr) {
        auto& kids = parent_->children;
        kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
    }
    delete widget_.data();
}

int Control::Scale() const {
    return ScreenScale();
}

void Control::Attach(QWidget* widget, bool windowed) {
    widget_ = widget;
    windowed_ = windowed;
    widget_->setFocusPolicy(Qt::NoFocus);
    // Registered before the search below, which is why that search has to skip this control
    // itself.
    form_.controls_.push_back(this);
    if (parent_ != nullptr) parent_->children.push_back(this);
    // Windowed controls stand above the paint boxes, images and labels of their parent.
    if (windowed) {
        widget_->raise();
    } else {
        // The list is in order of creation and each windowed control was raised when attached, so
        // the first one found is the lowest of them. Going under it puts the new widget below all
        // windowed siblings but above earlier plain ones: with label A, button B and panel C
        // present, a new label D gives A, D, B, C. Only controls of the same parent count, because
        // Qt stacks siblings only.
        QWidget* firstWindowed = nullptr;
        for (Control* c : form_.controls_)
            if (c != this && c->windowed_ && c->parent_ == parent_) {
                firstWindowed = c->widget_;
                break;
            }
        if (firstWindowed != nullptr)
            widget_->stackUnder(firstWindowed);
        else
            widget_->raise();
    }
    // A child added to a parent that is already on screen stays hidden until it is shown
    // explicitly.
    widget_->show();
}

// Negative sizes become 0. The new bounds take effect through the virtual Layout, so a paint box
// resizes its picture and a label refits its text.
void Control::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    Layout();
}

// Adds up the offsets of the enclosing panels: a control at (5, 6) in a panel at (10, 20), itself
// in a panel at (100, 50), starts at (115, 76). Right and bottom are one past the last pixel.
Rect Control::FormBounds() const {
    int x = left_;
    int y = top_;
    for (const Panel* p = parent_; p != nullptr; p = p->ParentPanel()) {
        x += p->Left();
        y += p->Top();
    }
    return {x, y, x + width_, y + height_};
}

void Control::Layout() {
    if (widget_ == nullptr) return;
    const int k = Scale();
    // Both position and size are multiplied by the whole-number scale, so controls that touch in
    // game pixels also touch on the screen, without gaps from rounding.
    widget_->setGeometry(left_ * k, top_ * k, width_ * k, height_ * k);
    // The style sheet first: setting one polishes the widget anew, font included.
    FontChanged();
    widget_->setFont(ScaledFont(GetFont(), k));
}

// Records the control's own flag only: one inside a hidden panel still reports itself visible.
void Control::SetVisible(bool on) {
    visible_ = on;
    if (widget_ != nullptr) widget_->setVisible(on);
}

void Control::SetEnabled(bool on) {
    enabled_ = on;
    if (widget_ != nullptr) widget_->setEnabled(on);
}

void Control::SetHint(const std::string& hint) {
    hint_ = hint;
    if (widget_ != nullptr) widget_->setToolTip(ToQString(hint));
}

// From here on the control no longer follows its panel's font, and nothing switches that back. For
// a panel the layout also carries the new font to its children.
void Control::SetFont(const Font& font) {
    font_ = font;
    ownFont_ = true;
    Layout();
}

// Climbs from panel to panel until one has a font of its own; a control directly on the form ends
// with its own font_, set or not.
const Font& Control::GetFont() const {
    if (!ownFont_ && parent_ != nullptr) return parent_->GetFont();
    return font_;
}

// ---------------------------------------------------------------------------------------------
// PaintBox

PaintBox::PaintBox(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* host = parent != nullptr ? parent->Widget() : form.Widget();
    Attach(new PaintBoxWidget(this, host), false);
    // Lets drawing on the canvas report back, so that the game need not ask for a repaint itself.
    picture_.canvas().SetChangedHook([this] { Changed(); });
}

PaintBox::~PaintBox() = default;

void PaintBox::Changed() {
    if (GameScreen* screen = GameScreen::Instance()) screen->MarkDirty(widget_);
}

// Fills the whole picture, so earlier drawing is lost. The colour is also kept for the area Layout
// adds when the box grows.
void PaintBox::SetColor(const QColor& color) {
    color_ = color;
    Canvas& c = picture_.canvas();
    // The brush belongs to whoever draws on the canvas, so it is put back after the fill.
    const Brush keep = c.brush;
    c.brush = {color, BrushStyle::Solid};
    c.FillRect({0, 0, picture_.Width(), picture_.Height()});
    c.brush = keep;
}

void PaintBox::SetTransparent(bool on) {
    transparent_ = on;
    auto* w = static_cast<PaintBoxWidget*>(widget_.data());
    w->transparent = on;
    // The attribute promises Qt that the widget paints all its pixels, so Qt need not paint what
    // lies under it. A transparent box paints none and must not make that promise, or old pixels
    // would remain.
    w->setAttribute(Qt::WA_OpaquePaintEvent, !on);
    w->update();
}

void PaintBox::SetCursor(TCursor cursor) {
    widget_->setCursor(CursorShape(cursor));
}

void PaintBox::Layout() {
    // New pixels take the box's colour; the old picture keeps what fits.
    const int oldW = picture_.Width();
    const int oldH = picture_.Height();
    // A layout at the same size, as after a change of scale, leaves the picture untouched.
    if (oldW != width_ || oldH != height_) {
        picture_.SetSize(width_, height_);
        Canvas& c = picture_.canvas();
        const Brush keep = c.brush;
        c.brush = {color_, BrushStyle::Solid};
        // The two fills cover the new area without overlap. Growing from 100 by 50 to 120 by 80
        // fills columns 100 to 119 at full height, then rows 50 to 79 of the first 100 columns.
        if (width_ > oldW) c.FillRect({oldW, 0, width_, height_});
        // The smaller width matters when the box grows taller but narrower: from 100 by 50 to 80
        // by 60 only 80 columns are filled.
        if (height_ > oldH) c.FillRect({0, oldH, std::min(oldW, width_), height_});
        c.brush = keep;
    }
    Control::Layout();
    widget_->setAttribute(Qt::WA_OpaquePaintEvent, !transparent_);
    Changed();
}

// Figures match by shape, rectangle and colour without alpha. To move one, toggle it with its
// exact old values and then with the new ones; a differing value adds a second figure instead.
void PaintBox::ToggleOverlay(const OverlayFigure& figure) {
    const auto at = std::find(overlays_.begin(), overlays_.end(), figure);
    if (at != overlays_.end())
        overlays_.erase(at);
    else
        overlays_.push_back(figure);
    Changed();
}

void PaintBox::ClearOverlays() {
    if (overlays_.empty()) return;
    overlays_.clear();
    Changed();
}

QImage PaintBox::Composed() const {
    // Works on a deep copy, so the retained picture never holds an overlay and removing one needs
    // no redrawing by the game.
    QImage shown = picture_.image().copy();
    Canvas c(&shown);
    // With a clear brush only the outlines are drawn and the insides keep the picture.
    c.brush.style = BrushStyle::Clear;
    for (const OverlayFigure& f : overlays_) {
        // NotXor gives the inverse of pen xor pixel: a black pen turns a channel of 0xC0 into
        // 0x3F, while a white pen changes nothing. Where two black outlines cross, the pixel
        // returns to its old value.
        c.pen = {f.color, 1, PenMode::NotXor};
        switch (f.shape) {
            case OverlayShape::Rectangle:
                c.Rectangle(f.rect);
                break;
            case OverlayShape::Ellipse:
                c.Ellipse(f.rect);
                break;
            case OverlayShape::Line:
                c.MoveTo(f.rect.left, f.rect.top);
                c.LineTo(f.rect.right, f.rect.bottom);
                break;
        }
    }
    return shown;
}

// ---------------------------------------------------------------------------------------------
// Image

Image::Image(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* hostParent = parent != nullptr ? parent->Widget() : form.Widget();
    auto* host = new HostWidget(hostParent);
    host->move = &OnMouseMove;
    host->paint = [this](QPainter& p) {
        const int k = Scale();
        const QImage& img = picture_.image();
        if (img.isNull()) return;
        // The picture is cropped to the bounds, never stretched to them. A 50 by 40 picture in a
        // 30 by 60 image shows its left 30 columns and all 40 rows, drawn as 60 by 80 at scale 2.
        const int w = std::min(img.width(), width_);
        const int h = std::min(img.height(), height_);
        p.drawImage(QRect(0, 0, w * k, h * k), img, QRect(0, 0, w, h));
    };
    Attach(host, false);
    picture_.canvas().SetChangedHook([this] { Changed(); });
}

void Image::SetPicture(const Bitmap& picture) {
    picture_ = picture;
    Changed();
}

void Image::Changed() {
    if (GameScreen* screen = GameScreen::Instance()) screen->MarkDirty(widget_);
}

// ---------------------------------------------------------------------------------------------
// Panel

Panel::Panel(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* hostParent = parent != nullptr ? parent->Widget() : form.Widget();
    auto* host = new HostWidget(hostParent);
    host->move = &OnMouseMove;
    host->paint = [this](QPainter& p) { p.fillRect(widget_->rect(), color_); };
    // Holds because the paint function fills the whole widget.
    host->setAttribute(Qt::WA_OpaquePaintEvent);
    Attach(host, true);
}

void Panel::SetColor(const QColor& color) {
    color_ = color;
    widget_->update();
}

// Control::Layout calls this, so laying out a panel lays out everything inside it, nested panels
// included. That is how inherited fonts and a new scale reach the children.
void Panel::FontChanged() {
    for (Control* c : children) c->Layout();
}

// ---------------------------------------------------------------------------------------------
// Label

Label::Label(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* hostParent = parent != nullptr ? parent->Widget() : form.Widget();
    auto* label = new QLabel(hostParent);
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    label->setIndent(0);
    // A label starts without a click handler and lets the mouse through to what is under it;
    // SetOnClick changes this.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    Attach(label, false);
    FontChanged();
}

void Label::SetCaption(const std::string& caption) {
    caption_ = caption;
    static_cast<QLabel*>(widget_.data())->setText(ToQString(caption));
    Fit();
}

void Label::SetColor(const QColor& color) {
    color_ = color;
    FontChanged();
}

void Label::SetTransparent(bool on) {
    transparent_ = on;
    FontChanged();
}

void Label::SetAlignment(TAlignment alignment) {
    // Turning right-aligned fixes the present right edge as the anchor. It is tested before
    // alignment_ changes, so that setting Right again does not take a new anchor.
    if (autoSize_ && alignment == TAlignment::Right && alignment_ != TAlignment::Right)
        anchorRight_ = left_ + width_;
    alignment_ = alignment;
    FontChanged();
    Fit();
}

void Label::SetCursor(TCursor cursor) {
    widget_->setCursor(CursorShape(cursor));
}

void Label::SetOnClick(std::function<void()> handler) {
    const bool had = static_cast<bool>(onClick_);
    onClick_ = std::move(handler);
    const bool has = static_cast<bool>(onClick_);
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents, !has);
    // The widget owns the filter, which ends with it. The filter calls Click, which reads onClick_
    // each time, so swapping one handler for another needs no second filter.
    if (has && !had) widget_->installEventFilter(new LabelClickFilter(this, widget_));
}

void Label::Click() {
    // Code may call this directly, without Qt holding back events for a disabled widget, so the
    // flag is tested here.
    if (!enabled_ || !onClick_) return;
    Dispatch(onClick_);
}

void Label::SetAutoSize(bool on) {
    autoSize_ = on;
    Fit();
}

// Measures with the unscaled font, since width_ and height_ are game pixels; the layout scales
// them afterwards.
void Label::Fit() {
    if (!autoSize_) return;
    const QFontMetrics m(MakeQFont(GetFont()));
    const int w = m.horizontalAdvance(ToQString(caption_));
    const int h = m.height();
    if (alignment_ == TAlignment::Right) {
        // Zero stands for no anchor taken yet. A label at 100 with width 50 is anchored at 150,
        // and a caption 30 wide then moves its left edge to 120.
        if (anchorRight_ == 0) anchorRight_ = left_ + width_;
        left_ = anchorRight_ - w;
    }
    width_ = w;
    height_ = h;
    // Calls the base version on purpose: Label::Layout may call Fit, and the two would otherwise
    // run into each other.
    Control::Layout();
}

void Label::Layout() {
    // New bounds also move the right edge, so the anchor is taken from them before the text is
    // fitted again.
    if (alignment_ == TAlignment::Right && autoSize_) anchorRight_ = left_ + width_;
    Control::Layout();
    if (autoSize_) {
        // A new font, perhaps inherited from the panel, can change the text's size without any
        // change of caption. Fit runs only if the measured size differs, which spares a second
        // layout.
        const QFontMetrics m(MakeQFont(GetFont()));
        const int w = m.horizontalAdvance(ToQString(caption_));
        if (w != width_ || m.height() != height_) Fit();
    }
}

// Serves as the label's general restyling: changes of colour, transparency and alignment come here
// too, because the style sheet is built as a whole.
void Label::FontChanged() {
    auto* label = static_cast<QLabel*>(widget_.data());
    const QColor text = GetFont().color;
    label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border: none; padding: 0; }")
            .arg(CssColour(text),
                 transparent_ ? QStringLiteral("transparent") : CssColour(color_)));
    Qt::Alignment a = Qt::AlignVCenter;
    switch (alignment_) {
        case TAlignment::Left:
            a |= Qt::AlignLeft;
            break;
        case TAlignment::Right:
            a |= Qt::AlignRight;
            break;
        case TAlignment::Centre:
            a |= Qt::AlignHCenter;
            break;
    }
    label->setAlignment(a);
}

// ---------------------------------------------------------------------------------------------
// Button

Button::Button(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* hostParent = parent != nullptr ? parent->Widget() : form.Widget();
    auto* b = new ButtonWidget(this, hostParent);
    QObject::connect(b, &QPushButton::clicked, [this] { Click(); });
    Attach(b, true);
    FontChanged();
}

void Button::SetCaption(const std::string& caption) {
    caption_ = caption;
    static_cast<QPushButton*>(widget_.data())->setText(ToQString(caption));
}

void Button::Click() {
    if (!enabled_ || !OnClick) return;
    Dispatch(OnClick);
}

void Button::SetFlat(bool on) {
    flat_ = on;
    FontChanged();
}

void Button::SetUnderline(bool on) {
    underline_ = on;
    // The layout sets a fresh font from GetFont, which is what removes the underline when it is
    // switched off.
    Layout();
}

void Button::Layout() {
    Control::Layout();
    if (widget_ == nullptr || !underline_) return;
    // Must follow Control::Layout, which replaces the widget's font and with it any earlier
    // underline.
    QFont f = widget_->font();
    f.setUnderline(true);
    widget_->setFont(f);
}

void Button::FontChanged() {
    const int k = Scale();
    const QColor text = GetFont().color;
    if (flat_) {
        // The border keeps its width of one game pixel even while transparent, so the caption does
        // not shift when the frame appears. Colours run top, right, bottom, left: white at top and
        // left looks raised, the reverse sunken.
        widget_->setStyleSheet(
            QStringLiteral(
                "QPushButton { color: %1; background: transparent; padding: 0;"
                " border-style: solid; border-width: %2px; border-color: transparent; }"
                "QPushButton:hover { border-color: white rgb(64,64,64) rgb(64,64,64) white; }"
                "QPushButton:pressed { border-color: rgb(64,64,64) white white rgb(64,64,64); }"
                "QPushButton:disabled { color: rgb(128,128,128); }")
                .arg(CssColour(text))
                .arg(k));
        return;
    }
    // A raised grey face, sunken while pressed, as the old buttons looked; text crisp at any scale.
    widget_->setStyleSheet(
        QStringLiteral(
            "QPushButton { color: %1; background: rgb(192,192,192); padding: 0;"
            " border-style: solid; border-width: %2px;"
            " border-color: white rgb(64,64,64) rgb(64,64,64) white; }"
            "QPushButton:pressed { border-color: rgb(64,64,64) white white rgb(64,64,64); }"
            "QPushButton:disabled { color: rgb(128,128,128); }")
            .arg(CssColour(text))
            .arg(k));
}

// ---------------------------------------------------------------------------------------------
// ListBox

ListBox::ListBox(Form& form, Panel* parent) : Control(form, parent) {
    QWidget* hostParent = parent != nullptr ? parent->Widget() : form.Widget();
    Attach(new ListWidget(this, hostParent), true);
    Restyle();
}

void ListBox::Insert(int index, const std::string& text) {
    auto* list = static_cast<QListWidget*>(widget_.data());
    // An index out of range is moved to the nearest end: -3 inserts at the top, and one beyond the
    // count appends.
    index = std::clamp(index, 0, list->count());
    auto* item = new QListWidgetItem(ToQString(text));
    item->setSizeHint(QSize(0, itemHeight_ * Scale()));
    // The list takes ownership of the item and deletes it when cleared or destroyed.
    list->insertItem(index, item);
}

void ListBox::Add(const std::string& text) {
    Insert(Count(), text);
}

void ListBox::Clear() {
    static_cast<QListWidget*>(widget_.data())->clear();
}

int ListBox::Count() const {
    return static_cast<QListWidget*>(widget_.data())->count();
}

// An index out of range gives an empty string. The text comes back as Latin-1, one byte to a
// character.
std::string ListBox::Item(int index) const {
    const auto* item = static_cast<QListWidget*>(widget_.data())->item(index);
    return item != nullptr ? item->text().toLatin1().toStdString() : std::string();
}

void ListBox::SetItemHeight(int height) {
    itemHeight_ = std::max(1, height);
    Restyle();
}

void ListBox::SetColor(const QColor& color) {
    color_ = color;
    Restyle();
}

int ListBox::TopIndex() const {
    return static_cast<QListWidget*>(widget_.data())->verticalScrollBar()->value();
}

// The scroll bar limits the value to its range, so an index beyond the last full page stops at
// that page.
void ListBox::SetTopIndex(int index) {
    static_cast<QListWidget*>(widget_.data())->verticalScrollBar()->setValue(index);
}

void ListBox::Layout() {
    Control::Layout();
    Restyle();
}

void ListBox::FontChanged() {
    Restyle();
}

// Rebuilds everything that depends on colour, font, scale and item height. It can be repeated
// freely, as it sets values afresh and leaves the texts alone.
void ListBox::Restyle() {
    if (widget_ == nullptr) return;
    auto* list = static_cast<QListWidget*>(widget_.data());
    const int k = Scale();
    list->setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; border: %3px solid"
                                       " rgb(64,64,64); padding: 0; }"
                                       "QListWidget::item { padding: 0; margin: 0; border: none; }")
                            .arg(CssColour(color_), CssColour(GetFont().color))
                            .arg(k));
    // Items store their height in screen pixels, so existing ones must be set again: a height of
    // 13 becomes 26 at scale 2.
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(QSize(0, itemHeight_ * k));
}

// ---------------------------------------------------------------------------------------------
// Timer

Timer::Timer() : timer_(std::make_unique<QTimer>()) {
    // Qt's default coarse timers may drift by about five per cent of the interval.
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(interval_);
    // The connection holds this object's address, which is one reason a Timer cannot be copied.
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
}

// Defined here because the header only declares QTimer, and unique_ptr needs the complete type to
// delete it.
Timer::~Timer() = default;

void Timer::SetInterval(int ms) {
    // Negative values become 0, at which Qt fires as often as the event loop comes round to it.
    interval_ = std::max(0, ms);
    timer_->setInterval(interval_);
}

// Enabling a timer that already runs starts its current interval over.
void Timer::SetEnabled(bool on) {
    enabled_ = on;
    if (on)
        timer_->start();
    else
        timer_->stop();
}

// Works on a disabled timer too, but like any tick it does nothing while the handler is running.
void Timer::Trigger() {
    Tick();
}

void Timer::Tick() {
    // A handler that runs a nested loop (a modal box) must not be entered again from it.
    if (running_ || !OnTimer) return;
    running_ = true;
    Dispatch(OnTimer);
    running_ = false;
}

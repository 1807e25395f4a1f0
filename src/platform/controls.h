// Controls on a form, thin wrappers over Qt widgets: paint boxes, images, panels, labels, buttons,
// speed buttons, list boxes and timers. Geometry is in game pixels relative to the parent (the
// form or a panel); the layer lays them out at the screen's scale. Windowed controls (panels,
// buttons, list boxes) stand above paint boxes and images; no control takes keyboard focus, so
// Space or Enter never clicks a button.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/window.h"

class QTimer;
class Panel;

class Control {
  public:
    // A control on the form, or inside a panel of the form.
    Control(Form& form, Panel* parent);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& OwnerForm() const { return form_; }
    Panel* ParentPanel() const { return parent_; }

    void SetBounds(int left, int top, int width, int height);
    void SetPosition(int left, int top) { SetBounds(left, top, width_, height_); }
    void SetSize(int width, int height) { SetBounds(left_, top_, width, height); }
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The bounds in the form's own coordinates.
    Rect FormBounds() const;

    void SetVisible(bool on);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Visible() const { return visible_; }
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    void SetHint(const std::string& hint);
    const std::string& Hint() const { return hint_; }

    // The font; a control inside a panel takes the panel's until given its own.
    void SetFont(const Font& font);
    const Font& GetFont() const;

    QWidget* Widget() const { return widget_; }
    // Lays the widget out at the screen's scale.
    virtual void Layout();

  protected:
    void Attach(QWidget* widget, bool windowed);
    virtual void FontChanged() {}
    int Scale() const;

    Form& form_;
    Panel* parent_;
    QPointer<QWidget> widget_;
    bool windowed_ = false;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool ownFont_ = false;
    Font font_;
    std::string hint_;
};

// The kinds of inverting figure a paint box can keep over its picture.
enum class OverlayShape { Rectangle, Ellipse, Line };
struct OverlayFigure {
    OverlayShape shape = OverlayShape::Rectangle;
    Rect rect;  // a line runs from (left, top) to (right, bottom)
    QColor color = colors::kBlack;
    bool operator==(const OverlayFigure& o) const {
        return shape == o.shape && rect == o.rect && color.rgb() == o.color.rgb();
    }
};

enum class TCursor { Default, Cross, SizeWE, SizeNS, Hand };

// A surface the game draws on, with its own retained picture.
class PaintBox : public Control {
  public:
    explicit PaintBox(Form& form, Panel* parent = nullptr);
    ~PaintBox() override;

    // The picture starts in this colour; setting it fills the picture.
    void SetColor(const QColor& color);
    QColor Color() const { return color_; }
    // A transparent box draws nothing of its own (what lies under it shows) and only takes
    // the mouse.
    void SetTransparent(bool on);
    void SetCursor(TCursor cursor);

    Canvas& GetCanvas() { return picture_.canvas(); }
    const Bitmap& Picture() const { return picture_; }

    // NotXor figures composed over the picture when it is shown. Toggling a figure that is
    // there removes it.
    void ToggleOverlay(const OverlayFigure& figure);
    void ClearOverlays();
    const std::vector<OverlayFigure>& Overlays() const { return overlays_; }
    // The picture with its overlays, as the screen shows it.
    QImage Composed() const;

    // Mouse handlers; positions in the box's game pixels. A held button keeps the pointer,
    // so moves and the release may lie beyond the edges; a double click is a second press.
    std::function<void(TMouseButton button, TShiftState shift, int x, int y)> OnMouseDown;
    std::function<void(TShiftState shift, int x, int y)> OnMouseMove;
    std::function<void(TMouseButton button, TShiftState shift, int x, int y)> OnMouseUp;

    void Layout() override;
    void Changed();

  private:
    QColor color_ = colors::kWhite;
    bool transparent_ = false;
    Bitmap picture_;
    std::vector<OverlayFigure> overlays_;
};

// A picture shown at its place, opaque.
class Image : public Control {
  public:
    explicit Image(Form& form, Panel* parent = nullptr);
    Bitmap& Picture() { return picture_; }
    Canvas& GetCanvas() { return picture_.canvas(); }
    // Takes a picture; the image shows what fits its bounds.
    void SetPicture(const Bitmap& picture);
    void Changed();
    std::function<void(TShiftState shift, int x, int y)> OnMouseMove;

  private:
    Bitmap picture_;
};

// A plain coloured panel: it hides form drawing under it and its children take its font.
class Panel : public Control {
  public:
    explicit Panel(Form& form, Panel* parent = nullptr);
    void SetColor(const QColor& color);
    QColor Color() const { return color_; }
    std::function<void(TShiftState shift, int x, int y)> OnMouseMove;

    std::vector<Control*> children;

  protected:
    void FontChanged() override;

  private:
    QColor color_ = colors::kSilver;
};

enum class TAlignment { Left, Right, Centre };

// A caption in the label's font colour, on its colour (filled) or on what is under it
// (transparent). With auto size the box fits the text (a right-aligned label keeps its right
// edge); otherwise the text stands left, right or centred in the fixed box.
class Label : public Control {
  public:
    explicit Label(Form& form, Panel* parent = nullptr);
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }
    void SetColor(const QColor& color);
    void SetTransparent(bool on);
    void SetAlignment(TAlignment alignment);
    void SetAutoSize(bool on);
    void SetCursor(TCursor cursor);
    // A click on the label; without one the click goes to the form under it.
    void SetOnClick(std::function<void()> handler);
    void Click();

    void Layout() override;

  protected:
    void FontChanged() override;

  private:
    void Fit();
    std::string caption_;
    QColor color_ = colors::kSilver;
    bool transparent_ = false;
    TAlignment alignment_ = TAlignment::Left;
    bool autoSize_ = true;
    int anchorRight_ = 0;
    std::function<void()> onClick_;
};

// A push button; clicks only, never keys.
class Button : public Control {
  public:
    explicit Button(Form& form, Panel* parent = nullptr);
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }
    std::function<void()> OnClick;
    std::function<void(TShiftState shift, int x, int y)> OnMouseMove;
    // Clicks it as the mouse would (tests).
    void Click();
    // A flat button shows only its caption on what lies under it, a thin raised frame while the
    // mouse is over it and a sunken one while pressed.
    void SetFlat(bool on);
    bool Flat() const { return flat_; }
    // Underlined caption (the font has no such style of its own).
    void SetUnderline(bool on);
    void Layout() override;

  protected:
    void FontChanged() override;

  private:
    std::string caption_;
    bool flat_ = false;
    bool underline_ = false;
};

// The old library's speed button is a button like any other here.
using SpeedButton = Button;

// A list of text lines, one item height each, scrolled when they do not fit.
class ListBox : public Control {
  public:
    explicit ListBox(Form& form, Panel* parent = nullptr);
    void Insert(int index, const std::string& text);  // 0 is the top
    void Add(const std::string& text);
    void Clear();
    int Count() const;
    std::string Item(int index) const;
    void SetItemHeight(int height);
    void SetColor(const QColor& color);
    // The first line shown (scrolling).
    int TopIndex() const;
    void SetTopIndex(int index);
    std::function<void(TShiftState shift, int x, int y)> OnMouseMove;

    void Layout() override;

  protected:
    void FontChanged() override;

  private:
    void Restyle();
    int itemHeight_ = 13;
    QColor color_ = colors::kWhite;
};

// A timer run by any event loop (the main one and every nested one), never inside a pause and
// never re-entered: a tick that comes while its handler runs is dropped.
class Timer {
  public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void SetInterval(int ms);
    int Interval() const { return interval_; }
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    std::function<void()> OnTimer;

    // One tick now, as the event loop would give it (tests).
    void Trigger();

  private:
    void Tick();
    std::unique_ptr<QTimer> timer_;
    int interval_ = 1000;
    bool enabled_ = false;
    bool running_ = false;
};

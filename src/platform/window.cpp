/*
 * Runs the game's forms as child widgets of one stage inside a single top-level window. Mouse
 * events reach a form through its own widget, while keys arrive at the window and are passed to
 * the active form; both are held back from a form that is disabled, hidden or blocked by a modal
 * one. The screen keeps the forms in z-order and a stack of modal frames, and showing, hiding and
 * modal loops all work through these lists. Painting has two stages: a form's OnPaint draws into
 * its picture, and the widget later copies that picture, scaled, to the window. A GameScreen must
 * exist before the first Form is made.
 */
#include "platform/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/dispatch.h"

namespace {

// Set by the GameScreen constructor and cleared by its destructor; it does not own the screen.
GameScreen* gScreen = nullptr;
std::set<std::uint16_t> gKeysDown;

// Qt's codes for letters and digits are their ASCII values, which the virtual keys share, so they
// pass unchanged. Function keys are shifted by their distance from F1: F5 gives VK_F1 + 4. A
// result of 0 means the key has no code here, and the key handler drops it.
std::uint16_t VirtualKey(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<std::uint16_t>(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<std::uint16_t>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return 0x21;
        case Qt::Key_PageDown:
            return 0x22;
        case Qt::Key_End:
            return 0x23;
        case Qt::Key_Home:
            return 0x24;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return 0x2D;
        case Qt::Key_Delete:
            return 0x2E;
        default:
            return 0;
    }
}

// Mouse buttons are not part of the keyboard modifiers; the mouse handler adds them itself.
TShiftState KeyShift(Qt::KeyboardModifiers m) {
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    return s;
}

// The form a widget belongs to, found through its parents.
Form* FormOf(QObject* object);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Widgets

class FormWidget : public QWidget {
  public:
    FormWidget(Form* form, QWidget* parent) : QWidget(parent), form_(form) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        // Without tracking, Qt reports moves only while a button is held.
        setMouseTracking(true);
    }
    Form* form_;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The picture is in game pixels and the widget is larger by the scale, so drawing into
        // rect() does the enlarging. OnPaint is not run from here.
        p.drawImage(rect(), form_->Picture().image());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!form_->OnMouseMove) return;
        const int k = ScreenScale();
        // Rounding down matters left of or above the form during a drag: at scale 2, x = -1 gives
        // -0.5 and so -1, where a plain cast would give 0, a point inside the form.
        const int x = static_cast<int>(std::floor(e->position().x() / k));
        const int y = static_cast<int>(std::floor(e->position().y() / k));
        TShiftState s = KeyShift(e->modifiers());
        if (e->buttons() & Qt::LeftButton) s |= ssLeft;
        if (e->buttons() & Qt::RightButton) s |= ssRight;
        Dispatch([&] { form_->OnMouseMove(s, x, y); });
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) pressed_ = true;
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A click needs both the press and the release on this form, so the release of a press
        // that began elsewhere does nothing.
        if (e->button() != Qt::LeftButton || !pressed_) return;
        pressed_ = false;
        if (form_->OnClick && rect().contains(e->position().toPoint())) Dispatch(form_->OnClick);
    }

    // Labels let the mouse through, so their hints are found here.
    bool event(QEvent* e) override {
        if (e->type() != QEvent::ToolTip) return QWidget::event(e);
        auto* help = static_cast<QHelpEvent*>(e);
        const int k = ScreenScale();
        const int x = help->pos().x() / k;
        const int y = help->pos().y() / k;
        const auto& controls = form_->Controls();
        // The list is walked from its end, so where two controls overlap the later one gives the
        // hint. Controls that are hidden or have no hint are passed over, and one beneath may
        // answer instead.
        for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
            const Control* c = *it;
            const Rect r = c->FormBounds();
            if (!c->Visible() || c->Hint().empty() || x < r.left || x >= r.right || y < r.top ||
                y >= r.bottom)
                continue;
            QToolTip::showText(help->globalPos(), ToQString(c->Hint()), this);
            return true;
        }
        // Over a spot without a hint, one left from the last spot has to go.
        QToolTip::hideText();
        e->ignore();
        return true;
    }

  private:
    bool pressed_ = false;
};

class GameScreenWidget : public QWidget {
  public:
    explicit GameScreenWidget(GameScreen* screen) : screen_(screen) {
        setWindowFlag(Qt::FramelessWindowHint);
        setWindowTitle(QStringLiteral("Calderyn"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::black);
        setPalette(pal);
        // The window alone takes the keyboard focus; the stage and the forms refuse it, so key
        // events arrive here whichever form was clicked.
        setFocusPolicy(Qt::StrongFocus);
        stage = new QWidget(this);
        stage->setAutoFillBackground(true);
        stage->setPalette(pal);
        stage->setFocusPolicy(Qt::NoFocus);
    }
    QWidget* stage;

    void Centre() {
        const int k = screen_->Scale();
        const int w = kGameScreenWidth * k;
        const int h = kGameScreenHeight * k;
        // A window 1920 wide with a stage of 1600 leaves 160 on each side. A stage larger than the
        // window gets a negative offset and is cut evenly.
        stage->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    }

  protected:
    void resizeEvent(QResizeEvent*) override { Centre(); }
    void closeEvent(QCloseEvent* e) override {
        // Ignoring the event keeps Qt from closing the window; DesktopClose decides what happens.
        e->ignore();
        screen_->DesktopClose();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const std::uint16_t key = VirtualKey(e->key());
        if (key == 0) return;
        // The key is noted before the form is looked at, so IsKeyDown also answers while no form
        // takes input.
        gKeysDown.insert(key);
        Form* form = screen_->ActiveForm();
        if (form != nullptr && form->TakesInput())
            form->HandleKeyDown(key, KeyShift(e->modifiers()));
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        // A held key can send repeated releases between its repeated presses; skipping those keeps
        // it down until it is really let go.
        if (!e->isAutoRepeat()) gKeysDown.erase(VirtualKey(e->key()));
    }
    // A key let go while another window has the focus sends no release here and would otherwise
    // stay down.
    void focusOutEvent(QFocusEvent*) override { gKeysDown.clear(); }

  private:
    GameScreen* screen_;
};

namespace {

// Starts with the object itself, so a form's own widget and anything nested in it give the same
// form. The window and the stage lie outside every form and give null.
Form* FormOf(QObject* object) {
    for (QObject* o = object; o != nullptr; o = o->parent()) {
        if (auto* fw = dynamic_cast<FormWidget*>(o)) return fw->form_;
    }
    return nullptr;
}

// Drops the input of forms that take none (under a modal form, or disabled).
class InputFilter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::ContextMenu: {
                // Qt offers a mouse event to the native window object before the widgets; that one
                // is let through and judged when it reaches a widget.
                if (!watched->isWidgetType()) return false;
                Form* form = FormOf(watched);
                // Returning true swallows the event. Keys are not filtered here, as the window's
                // key handler asks TakesInput itself.
                return form != nullptr && !form->TakesInput();
            }
            default:
                return false;
        }
    }
};

// Made by the first GameScreen and kept for later ones, so the filter is installed on the
// application just once.
InputFilter* gFilter = nullptr;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Keys and small helpers

bool IsKeyDown(std::uint16_t key) {
    return gKeysDown.count(key) > 0;
}

// Without a screen the scale is 1, so callers can multiply and divide by it at any time.
int ScreenScale() {
    return gScreen != nullptr ? gScreen->Scale() : 1;
}

void PresentPendingDrawing() {
    if (gScreen != nullptr) gScreen->PresentPending();
}

// Qt takes this policy only before the application object is made, so this call has to come first.
// Rounding turns a desktop factor of 1.25 into 1, which keeps the pixel ratio whole.
void PrepareGameScreenApplication() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

// ---------------------------------------------------------------------------------------------
// GameScreen

GameScreen::GameScreen() {
    // The pointer, the key set and the form lists assume a single screen at a time. A second may
    // be made once the first is destroyed.
    if (gScreen != nullptr) throw std::logic_error("a game screen exists already");
    gScreen = this;
    window_ = std::make_unique<GameScreenWidget>(this);
    stage_ = window_->stage;
    if (gFilter == nullptr) {
        gFilter = new InputFilter;
        // The application object must exist by now.
        qApp->installEventFilter(gFilter);
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr)
        scale_ = ScaleFor(screen->geometry().width(), screen->geometry().height());
    window_->Centre();
}

GameScreen::~GameScreen() {
    // A form may outlive the screen: its destructor then finds a null widget and no instance, and
    // leaves both alone.
    for (Form* f : forms_) f->widget_ = nullptr;  // the stage deletes their widgets
    window_.reset();
    gKeysDown.clear();
    gScreen = nullptr;
}

GameScreen* GameScreen::Instance() {
    return gScreen;
}

// Whole steps only, so that each game pixel becomes a square of equal size: a display 3.7 times as
// wide and 2.9 times as high as the stage gives min(3, 2) = 2. A display smaller than the stage
// gives 0, raised to 1.
int GameScreen::ScaleFor(int availableWidth, int availableHeight) {
    const int k = std::min(availableWidth / kGameScreenWidth, availableHeight / kGameScreenHeight);
    return std::max(1, k);
}

QWidget* GameScreen::Stage() {
    return stage_;
}

QWidget* GameScreen::Window() {
    return window_.get();
}

void GameScreen::Open() {
    // ShowInternal calls this for each form shown; only a window not yet visible needs the work
    // below.
    if (window_->isVisible()) return;
    if (scaleSet_) {
        // A scale set by hand may need more than the display: the window fits the stage.
        window_->setGeometry(0, 0, kGameScreenWidth * scale_, kGameScreenHeight * scale_);
        window_->show();
    } else {
        // Without a window manager (a bare X server) the full-screen state is never applied:
        // the window takes the whole screen by its geometry too.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window_->setGeometry(screen->geometry());
        window_->showFullScreen();
    }
    window_->Centre();
    window_->activateWindow();
    window_->setFocus();
    WaitUntilExposed();
}

void GameScreen::WaitUntilExposed() {
    // Drawing presented before the window system has exposed the window is lost, and a pause
    // handles no events that would expose it later: the first pause of a run would see black.
    // The window is mapped at once on every desktop; the deadline only keeps a broken one from
    // hanging the game. Input waits in the queue meanwhile.
    QWindow* handle = window_->windowHandle();
    if (handle == nullptr) return;
    QElapsedTimer waited;
    waited.start();
    while (!handle->isExposed() && waited.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!handle->isExposed()) QThread::msleep(2);
    }
}

// Also fixes the choice for later: once a scale is set by hand, Open sizes the window to the stage
// instead of going full screen. A visible window only grows here, and a smaller stage is centred
// in it.
void GameScreen::SetScale(int k) {
    scale_ = std::max(1, k);
    scaleSet_ = true;
    if (window_->isVisible())
        window_->setGeometry(0, 0, std::max(window_->width(), kGameScreenWidth * scale_),
                             std::max(window_->height(), kGameScreenHeight * scale_));
    window_->Centre();
    // Forms store their place in game pixels, so only their widgets need new geometry.
    for (Form* f : forms_) f->Layout();
}

int GameScreen::Run() {
    // Tells Terminate whether there is a main loop to leave.
    mainRunning_ = true;
    const int result = QApplication::exec();
    mainRunning_ = false;
    return result;
}

void GameScreen::MarkDirty(QWidget* widget) {
    if (widget != nullptr) widget->update();
}

void GameScreen::PresentPending() {
    if (!window_->isVisible()) return;
    // Every change (a picture drawn, a caption, a list line, a control hidden) is marked in the
    // window's backing store and waits for the event loop's update; a pause runs no loop, so
    // the store is painted and flushed here, all of it in one pass. A control shown since the
    // last pass has its first paint still posted to it: that is marked first. Only painting is
    // done: no input, no timer, no handler of the game.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    // Sent directly instead of posted, so the painting is done by the time sendEvent returns.
    QEvent update(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_.get(), &update);
}

QImage GameScreen::Grab() {
    // The stage is a direct child of the window, so its geometry is already in window coordinates,
    // which both ways of grabbing below expect.
    const QRect r = stage_->geometry();
    QImage shot;
    if (window_->isVisible() && window_->windowHandle() != nullptr) {
        QScreen* screen = window_->windowHandle()->screen();
        if (screen != nullptr)
            shot =
                screen->grabWindow(window_->winId(), r.x(), r.y(), r.width(), r.height()).toImage();
    }
    // A platform that cannot grab the screen renders the window instead.
    if (shot.isNull()) shot = window_->grab(r).toImage();
    return shot.convertToFormat(QImage::Format_RGB32);
}

void GameScreen::Terminate() {
    // Set before the loops are told to exit: each ShowModal then returns without activating
    // another form, and later Show and ShowModal calls do nothing. A frame whose loop has not
    // started has a null loop, and ShowModal checks the flag before starting one.
    terminated_ = true;
    for (ModalFrame* frame : modalFrames_)
        if (frame->loop != nullptr) frame->loop->exit(0);
    if (mainRunning_) QCoreApplication::exit(0);
}

void GameScreen::AddForm(Form* form) {
    forms_.push_back(form);
}

// Clears each list that holds the bare pointer, the blocked lists of running modal frames
// included, so none is left pointing at a destroyed form.
void GameScreen::RemoveForm(Form* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), form), zOrder_.end());
    for (ModalFrame* frame : modalFrames_)
        frame->blocked.erase(std::remove(frame->blocked.begin(), frame->blocked.end(), form),
                             frame->blocked.end());
    if (active_ == form) active_ = nullptr;
}

void GameScreen::FormShown(Form* form) {
    // Taking the form out first keeps it in the list once; the back of the list is the topmost
    // form.
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), form), zOrder_.end());
    zOrder_.push_back(form);
}

void GameScreen::FormHidden(Form* form) {
    const auto at = std::find(zOrder_.begin(), zOrder_.end(), form);
    // A form that is not in the z-order was not showing, so there is nothing to uncover.
    if (at == zOrder_.end()) return;
    const Rect gone{form->Left(), form->Top(), form->Left() + form->Width(),
                    form->Top() + form->Height()};
    // The forms it covered are painted again.
    for (auto below = zOrder_.begin(); below != at; ++below) {
        Form* f = *below;
        const bool overlaps = f->Left() < gone.right && gone.left < f->Left() + f->Width() &&
                              f->Top() < gone.bottom && gone.top < f->Top() + f->Height();
        // Invalidate only posts the paint, so no handler can change the z-order during this walk.
        if (overlaps) f->Invalidate();
    }
    zOrder_.erase(at);
    if (active_ == form) active_ = nullptr;
}

void GameScreen::Activate(Form* form) {
    if (active_ == form) return;
    // Stored before the handler runs, so OnActivate already sees itself as active, and a second
    // call for the same form from inside it returns at once.
    active_ = form;
    if (form != nullptr) form->RunActivate();
}

void GameScreen::ActivateTopmost() {
    Activate(zOrder_.empty() ? nullptr : zOrder_.back());
}

// The blocked lists are taken when a modal form opens, so a form first shown after that is not
// blocked by it.
bool GameScreen::Blocked(const Form* form) const {
    for (const ModalFrame* frame : modalFrames_)
        if (std::find(frame->blocked.begin(), frame->blocked.end(), form) != frame->blocked.end())
            return true;
    return false;
}

// The active form's own handler comes first, then a plain close of that form; with no active form
// the whole game ends.
void GameScreen::DesktopClose() {
    if (active_ != nullptr && active_->OnDesktopClose)
        Dispatch(active_->OnDesktopClose);
    else if (active_ != nullptr)
        active_->Close();
    else
        Terminate();
}

// ---------------------------------------------------------------------------------------------
// Form

Form::Form(std::string name, int width, int height)
    : name_(std::move(name)), picture_(width, height), color_(colors::kSilver) {
    GameScreen* screen = GameScreen::Instance();
    if (screen == nullptr) throw std::logic_error("no game screen for form " + name_);
    // A form smaller or larger than the stage starts centred.
    if (width != kGameScreenWidth || height != kGameScreenHeight)
        placement_ = FormPlacement::Centred;
    widget_ = new FormWidget(this, screen->Stage());
    widget_->hide();
    picture_.canvas().brush.color = color_;
    // Filled before the hook is set, so this first drawing does not report a change while the form
    // is still being built.
    picture_.canvas().FillRect({0, 0, width, height});
    picture_.canvas().SetChangedHook([this] { PictureChanged(); });
    screen->AddForm(this);
    Place();
}

Form::~Form() {
    if (GameScreen* screen = GameScreen::Instance()) {
        if (modalDepth_ > 0) {
            // A form never dies inside its own loop, but if it did the loop must not hang.
            for (auto* frame : screen->modalFrames_)
                if (frame->form == this && frame->loop != nullptr) frame->loop->exit(0);
        }
        screen->RemoveForm(this);
    }
    // Null if the screen went first, and deleting null does nothing.
    delete widget_.data();
}

QWidget* Form::Widget() {
    return widget_;
}

// Fills the whole picture, so anything drawn on it is lost. The canvas brush is put back
// afterwards.
void Form::SetColor(const QColor& color) {
    color_ = color;
    Canvas& c = picture_.canvas();
    const Brush keep = c.brush;
    c.brush = {color, BrushStyle::Solid};
    c.FillRect({0, 0, Width(), Height()});
    c.brush = keep;
}

void Form::SetPlacement(FormPlacement placement) {
    placement_ = placement;
    Place();
}

void Form::SetPosition(int left, int top) {
    left_ = left;
    top_ = top;
    // With this placement Place keeps the position just stored instead of working out its own.
    placement_ = FormPlacement::Placed;
    Place();
}

void Form::SetClientSize(int width, int height) {
    picture_.SetSize(width, height);
    // Full-screen placement would set the picture back to the stage size in Place, so it gives way
    // to centring first.
    if (placement_ == FormPlacement::FullScreen &&
        (width != kGameScreenWidth || height != kGameScreenHeight))
        placement_ = FormPlacement::Centred;
    Place();
}

void Form::Place() {
    switch (placement_) {
        case FormPlacement::FullScreen:
            picture_.SetSize(kGameScreenWidth, kGameScreenHeight);
            left_ = 0;
            top_ = 0;
            break;
        case FormPlacement::Centred:
            // A form larger than the stage gets a negative offset and sticks out evenly on both
            // sides.
            left_ = (kGameScreenWidth - Width()) / 2;
            top_ = (kGameScreenHeight - Height()) / 2;
            break;
        case FormPlacement::Placed:
            break;
    }
    Layout();
}

void Form::Layout() {
    if (widget_ == nullptr) return;
    const int k = ScreenScale();
    // The one step from game pixels to window pixels for a form: at scale 2, left 10 and width 100
    // become 20 and 200.
    widget_->setGeometry(left_ * k, top_ * k, Width() * k, Height() * k);
    for (Control* c : controls_) c->Layout();
    widget_->update();
}

void Form::PictureChanged() {
    if (GameScreen* screen = GameScreen::Instance()) screen->MarkDirty(widget_);
}

bool Form::IsActive() const {
    GameScreen* screen = GameScreen::Instance();
    return screen != nullptr && screen->ActiveForm() == this;
}

// Asked for keys by the window and for the mouse by the input filter, so both follow one rule.
bool Form::TakesInput() const {
    GameScreen* screen = GameScreen::Instance();
    return enabled_ && visible_ && screen != nullptr && !screen->Blocked(this);
}

void Form::ShowInternal() {
    GameScreen* screen = GameScreen::Instance();
    screen->Open();
    // A form already visible is only raised and activated; OnShow does not run again. A fresh show
    // also lets paint and activate errors be reported once more.
    if (!visible_) {
        visible_ = true;
        paintErrorShown_ = false;
        activateErrorShown_ = false;
        widget_->show();
        Invalidate();  // the first paint comes from the event loop
        if (OnShow) Dispatch(OnShow);
    }
    widget_->raise();
    screen->FormShown(this);
    screen->Activate(this);
}

void Form::Show() {
    GameScreen* screen = GameScreen::Instance();
    if (screen == nullptr || screen->Terminated()) return;
    ShowInternal();
}

// Returns only when the form has closed or the game is ending. The frame lives on this stack and
// the screen holds a pointer to it, so it must leave modalFrames_ before the return. Forms that
// are showing now are blocked until then.
int Form::ShowModal() {
    GameScreen* screen = GameScreen::Instance();
    if (screen == nullptr || screen->Terminated()) return mrCancel;
    ModalResult = mrNone;
    closeRequested_ = false;
    GameScreen::ModalFrame frame{this, {}, nullptr};
    for (Form* f : screen->ZOrder())
        if (f != this) frame.blocked.push_back(f);
    screen->modalFrames_.push_back(&frame);
    ++modalDepth_;
    // The form above takes the active place even when it was already visible.
    if (screen->ActiveForm() == this) screen->active_ = nullptr;
    ShowInternal();
    if (screen->ModalResponder && visible_ && !closeRequested_) screen->ModalResponder(*this);
    // OnShow, OnActivate or the responder may have closed the form already. Its exit call found no
    // loop then, so a loop started now would have nothing to end it.
    if (visible_ && !closeRequested_ && !screen->Terminated()) {
        QEventLoop loop;
        frame.loop = &loop;
        if (screen->NestedLoopHook) {
            QPointer<QWidget> alive = widget_.data();
            // The zero timer fires once the loop is running. With the loop as its context it is
            // dropped if the loop ends first, and the guarded pointer covers a widget that is
            // gone.
            QTimer::singleShot(0, &loop, [this, screen, alive] {
                if (alive && visible_ && screen->NestedLoopHook) screen->NestedLoopHook(*this);
            });
        }
        loop.exec();
        frame.loop = nullptr;
    }
    // Lowered before the Hide below, which would otherwise still take the form for one in its
    // modal loop.
    --modalDepth_;
    screen->modalFrames_.erase(
        std::remove(screen->modalFrames_.begin(), screen->modalFrames_.end(), &frame),
        screen->modalFrames_.end());
    if (visible_) Hide();  // the loop ended by Terminate
    if (!screen->Terminated()) screen->ActivateTopmost();
    // Whatever the handlers left there; mrNone if the form closed without an answer.
    return ModalResult;
}

void Form::Hide() {
    if (!visible_) return;
    GameScreen* screen = GameScreen::Instance();
    visible_ = false;
    // Turns a paint that is still queued into a no-op.
    paintPosted_ = false;
    widget_->hide();
    // Has to be read before FormHidden, which clears the active form.
    const bool wasActive = IsActive();
    screen->FormHidden(this);
    if (modalDepth_ > 0) {
        closeRequested_ = true;
        for (auto* frame : screen->modalFrames_)
            if (frame->form == this && frame->loop != nullptr) frame->loop->exit(0);
        return;  // ShowModal activates the next form once its loop has ended
    }
    if (wasActive) screen->ActivateTopmost();
}

// OnClose is told but cannot refuse: the form is hidden afterwards in any case. If the handler
// hides it itself, the second Hide returns at once.
void Form::Close() {
    if (!visible_) return;
    if (OnClose) Dispatch(OnClose);
    Hide();
}

void Form::SetModalResult(int result) {
    // Stored before closing, so OnClose can read it. Outside a modal run the value is only kept.
    ModalResult = result;
    if (result != mrNone && modalDepth_ > 0) Close();
}

// Several calls before the event loop runs lead to one paint. The generation sorts out stale
// calls: Invalidate posts 1, Repaint paints and counts to 2, a new Invalidate posts 3; call 1 then
// finds 3 and drops out, and call 3 paints.
void Form::Invalidate() {
    if (paintPosted_ || widget_ == nullptr) return;
    paintPosted_ = true;
    const unsigned generation = ++paintGeneration_;
    QMetaObject::invokeMethod(
        widget_.data(),
        [this, generation] {
            if (!paintPosted_ || generation != paintGeneration_) return;
            // Cleared before painting, so OnPaint may ask for another paint.
            paintPosted_ = false;
            RunPaint();
        },
        Qt::QueuedConnection);
}

// Paints at once and makes a paint already queued worthless, so the same change is not drawn
// twice.
void Form::Repaint() {
    paintPosted_ = false;
    ++paintGeneration_;
    RunPaint();
}

void Form::RunPaint() {
    if (!visible_ || !OnPaint) return;
    std::string error;
    // The handler runs first and the flag is tested after, so painting goes on after an error.
    // Only the box is held to one per showing, since a handler that fails on each paint would
    // bring it up again and again.
    if (!DispatchQuietly(OnPaint, error) && !paintErrorShown_) {
        paintErrorShown_ = true;
        ShowErrorBox(error);
    }
}

void Form::RunActivate() {
    if (!OnActivate) return;
    std::string error;
    if (!DispatchQuietly(OnActivate, error) && !activateErrorShown_) {
        activateErrorShown_ = true;
        ShowErrorBox(error);
    }
}

void Form::HandleKeyDown(std::uint16_t key, TShiftState shift) {
    if (!OnKeyDown) return;
    Dispatch([&] {
        // The handler works on a local copy, so nothing it does to the key reaches the caller.
        std::uint16_t k = key;
        OnKeyDown(k, shift);
    });
}

// ---------------------------------------------------------------------------------------------
// The modal recorder

ModalRecorder::ModalRecorder(GameScreen& screen, int answer) : answer(answer), screen_(screen) {
    // The responder holds this recorder's address, so the recorder must stay in place until its
    // destructor takes the responder out. The answer is read at each dialog, so changing it
    // between two dialogs takes effect.
    screen_.ModalResponder = [this](Form& form) {
        shown.push_back({form.Name(), MessageBoxText(form)});
        // With close off the form stays open and ShowModal goes on into its real loop. An answer
        // of mrNone does not close it either.
        if (close) form.SetModalResult(this->answer);
    };
}

ModalRecorder::~ModalRecorder() {
    // Leaves no responder at all; one that was set before this recorder does not come back.
    screen_.ModalResponder = nullptr;
}

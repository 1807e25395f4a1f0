// The window layer: one game screen of 800 x 600 game pixels, shown at a whole-number scale k in
// one frameless full-screen window, and the forms that live on it.
//
// Every form keeps a retained picture (its canvas) and every paint box one of its own: drawing
// changes the picture at once, and the screen shows it when control returns to an event loop or
// at PresentPending. Qt's paint events only show those pictures; the game's OnPaint runs when the
// layer asks for it (Repaint, Invalidate, a first showing, a form above closing), coalesced.
//
// The layer keeps its own bookkeeping of the active form, never Qt's activation: Show activates a
// form and runs its OnActivate before returning; ShowModal drops input for the forms that were
// visible when it began, runs a nested loop until the form closes, then activates the topmost
// visible form. Handlers always run through Dispatch. Positions handed to handlers and taken by
// controls are game pixels.
#pragma once

#include <QImage>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/picture.h"

class QWidget;
class Control;
class GameScreenWidget;
class FormWidget;

// Shift state of a mouse or key event, as a set of these bits.
using TShiftState = std::uint8_t;
inline constexpr TShiftState ssShift = 1;
inline constexpr TShiftState ssAlt = 2;
inline constexpr TShiftState ssCtrl = 4;
inline constexpr TShiftState ssLeft = 8;
inline constexpr TShiftState ssRight = 16;
inline constexpr TShiftState ssMiddle = 32;
inline constexpr TShiftState ssDouble = 64;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Key codes handed to key handlers: the classic virtual-key numbers.
inline constexpr std::uint16_t VK_BACK = 0x08;
inline constexpr std::uint16_t VK_TAB = 0x09;
inline constexpr std::uint16_t VK_RETURN = 0x0D;
inline constexpr std::uint16_t VK_SHIFT = 0x10;
inline constexpr std::uint16_t VK_CONTROL = 0x11;
inline constexpr std::uint16_t VK_MENU = 0x12;  // Alt
inline constexpr std::uint16_t VK_ESCAPE = 0x1B;
inline constexpr std::uint16_t VK_SPACE = 0x20;
inline constexpr std::uint16_t VK_LEFT = 0x25;
inline constexpr std::uint16_t VK_UP = 0x26;
inline constexpr std::uint16_t VK_RIGHT = 0x27;
inline constexpr std::uint16_t VK_DOWN = 0x28;
inline constexpr std::uint16_t VK_F1 = 0x70;
inline constexpr std::uint16_t VK_F4 = 0x73;
// Letters and digits are their upper-case character codes ('A', '0').

// Whether a key is held down now (the key-state query).
bool IsKeyDown(std::uint16_t key);

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

inline constexpr int kGameScreenWidth = 800;
inline constexpr int kGameScreenHeight = 600;

// Where a form stands on the game screen.
enum class FormPlacement {
    FullScreen,  // fills the 800 x 600 screen
    Centred,     // its size, centred
    Placed,      // its size, at the position given by SetPosition
};

class Form {
  public:
    explicit Form(std::string name, int width = kGameScreenWidth, int height = kGameScreenHeight);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }

    // The form's retained picture; it starts in the form's colour.
    Canvas& GetCanvas() { return picture_.canvas(); }
    const Bitmap& Picture() const { return picture_; }
    int Width() const { return picture_.Width(); }
    int Height() const { return picture_.Height(); }
    int Left() const { return left_; }
    int Top() const { return top_; }

    // The background colour; setting it fills the whole picture.
    void SetColor(const QColor& color);
    QColor Color() const { return color_; }
    void SetPlacement(FormPlacement placement);
    void SetPosition(int left, int top);  // placement Placed
    // A new client size; the picture keeps what fits.
    void SetClientSize(int width, int height);
    // A disabled form takes no input.
    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }

    // Handlers, each run through Dispatch.
    std::function<void()> OnActivate;
    // Once per showing (a hidden form shown), before OnActivate.
    std::function<void()> OnShow;
    // A left click on the form's free area (labels without a click handler count as free).
    std::function<void()> OnClick;
    std::function<void()> OnPaint;
    std::function<void()> OnClose;
    // The desktop asks to close the game window while this form is active; without a handler
    // the form closes.
    std::function<void()> OnDesktopClose;
    std::function<void(std::uint16_t& key, TShiftState shift)> OnKeyDown;
    std::function<void(TShiftState shift, int x, int y)> OnMouseMove;
    // With key preview on the form sees every key before its controls; the layer gives no
    // control keyboard focus, so keys reach the active form either way.
    bool KeyPreview = false;

    void Show();
    int ShowModal();
    void Hide();
    // Runs OnClose and hides the form; a modal form's loop then ends.
    void Close();
    // Runs OnPaint now.
    void Repaint();
    // Asks for one OnPaint from the event loop; several requests give one paint.
    void Invalidate();
    bool IsActive() const;
    bool Visible() const { return visible_; }
    bool IsModal() const { return modalDepth_ > 0; }
    // Does this form take input now (not under a modal form shown after it, not disabled)?
    bool TakesInput() const;

    int ModalResult = mrNone;
    // Sets the modal result and closes the form.
    void SetModalResult(int result);

    QWidget* Widget();
    // The controls on the form, in creation order.
    const std::vector<Control*>& Controls() const { return controls_; }

    // The layer's own: the form's picture changed and must be shown.
    void PictureChanged();
    void Layout();
    void HandleKeyDown(std::uint16_t key, TShiftState shift);

  private:
    friend class Control;
    friend class GameScreen;
    friend class FormWidget;

    void RunPaint();
    void RunActivate();
    void ShowInternal();
    void Place();

    std::string name_;
    Bitmap picture_;
    QColor color_;
    FormPlacement placement_ = FormPlacement::FullScreen;
    int left_ = 0;
    int top_ = 0;
    bool enabled_ = true;
    bool visible_ = false;
    bool paintPosted_ = false;
    int modalDepth_ = 0;
    bool closeRequested_ = false;
    // An OnPaint or OnActivate error is shown once until the form is shown anew.
    bool paintErrorShown_ = false;
    bool activateErrorShown_ = false;
    unsigned paintGeneration_ = 0;
    QPointer<FormWidget> widget_;
    std::vector<Control*> controls_;
};

// The game screen: one frameless full-screen window, black, with the 800 x 600 screen centred in
// it at scale k. One exists while forms do; forms are made on it.
class GameScreen {
  public:
    GameScreen();
    ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    static GameScreen* Instance();

    // Shows the window full-screen (it is shown anyway with the first form).
    void Open();
    // The main event loop, until Terminate.
    int Run();
    int Scale() const { return scale_; }
    // Sets the scale by hand (tests); every form and control is laid out anew.
    void SetScale(int k);
    // The largest whole k for which 800k x 600k fits `available`, at least 1.
    static int ScaleFor(int availableWidth, int availableHeight);

    // The active form, or null.
    Form* ActiveForm() const { return active_; }
    // Visible forms, bottom to top.
    const std::vector<Form*>& ZOrder() const { return zOrder_; }

    // Shows every changed part now, in one synchronous repaint; no input is handled.
    void PresentPending();
    // What the screen shows, in device pixels of the 800k x 600k game screen.
    QImage Grab();

    // Ends the main loop and every nested one; ShowModal then returns at once.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Seams for tests. The modal responder is called with each modal form as ShowModal
    // activates it (it may close it at once); the nested-loop hook once inside each modal loop,
    // after what was posted before the loop began.
    std::function<void(Form& modal)> ModalResponder;
    std::function<void(Form& modal)> NestedLoopHook;

    QWidget* Stage();
    QWidget* Window();

    // The layer's own bookkeeping.
    void MarkDirty(QWidget* widget);
    void AddForm(Form* form);
    void RemoveForm(Form* form);
    void FormShown(Form* form);
    void FormHidden(Form* form);
    void Activate(Form* form);
    void ActivateTopmost();
    bool Blocked(const Form* form) const;
    void DesktopClose();

  private:
    friend class Form;
    void WaitUntilExposed();
    struct ModalFrame {
        Form* form;
        std::vector<Form*> blocked;
        class QEventLoop* loop = nullptr;
    };

    std::unique_ptr<GameScreenWidget> window_;
    QWidget* stage_ = nullptr;
    int scale_ = 1;
    bool scaleSet_ = false;
    bool mainRunning_ = false;
    bool terminated_ = false;
    Form* active_ = nullptr;
    std::vector<Form*> forms_;
    std::vector<Form*> zOrder_;
    std::vector<ModalFrame*> modalFrames_;
};

// The scale of the screen in use (1 while none exists).
int ScreenScale();
// PresentPending of the screen in use; nothing while none exists.
void PresentPendingDrawing();

// Called before the application object is made: Qt's device-pixel ratio is rounded to a whole
// number, so pixels repeat exactly.
void PrepareGameScreenApplication();

// The layer's own modal box in the game screen: a notice (OK) or a Yes/No question. Enter
// answers OK or Yes, Escape No. Returns true for OK or Yes.
bool ShowGameMessageBox(MessageKind kind, const std::string& text);
// Whether the layer can show its box now: a screen exists, and someone can answer it (a real
// display, or a modal responder).
bool GameScreenShowsBoxes();

// A box form, as a responder sees it.
class MessageBoxForm;
const MessageBoxForm* AsMessageBox(const Form& form);
std::string MessageBoxText(const Form& form);  // empty for other forms

// Records every modal form as it is shown and closes it with `answer` (message boxes: mrYes
// answers Yes, mrNo No); set for one scope.
class ModalRecorder {
  public:
    explicit ModalRecorder(GameScreen& screen, int answer = mrOk);
    ~ModalRecorder();
    ModalRecorder(const ModalRecorder&) = delete;
    ModalRecorder& operator=(const ModalRecorder&) = delete;

    struct Entry {
        std::string form;
        std::string text;  // a message box's text
    };
    std::vector<Entry> shown;
    int answer;
    bool close = true;  // false: record only

  private:
    GameScreen& screen_;
};

// The window layer on the offscreen platform: activation, modal loops, paints, present, overlays,
// timers, input at scale 2, and every control grabbed at scale 1 and 2.
#include "platform/window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/io_error.h"

namespace {

// Handling one event can post another, such as a paint asked for by a handler, so several passes
// let such chains run out.
void ProcessEvents() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Grabbed pixels carry an alpha byte. qRgb sets it to 255, so opaque pixels can be compared as
// whole values.
QRgb Rgb(const QColor& c) {
    return qRgb(c.red(), c.green(), c.blue());
}

// Queues the event, to be handled when an event loop next runs. It is allocated with new because
// postEvent takes ownership and deletes it.
void PostMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QCoreApplication::postEvent(
        widget, new QMouseEvent(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held,
                                Qt::NoModifier));
}

// Delivers the event before returning, so it can live on the stack. Positions are in the widget's
// own pixels, which are screen pixels and not game pixels at scale 2.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held,
                  Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

// Holds one game screen, the forms made on it and a log that the forms' handlers write to. The
// members are public because the scripted cases reach them through a WindowLayer reference.
class WindowLayer : public ::testing::Test {
  public:
    void SetUp() override { screen = std::make_unique<GameScreen>(); }
    // The forms go before the screen they were made on. One test also calls this between its
    // cases, so it must bear being run more than once.
    void TearDown() override {
        SetMessageHook(nullptr);
        forms.clear();
        screen.reset();
    }

    // A named form that logs its activations and paints.
    Form& MakeForm(const std::string& name, int width = kGameScreenWidth,
                   int height = kGameScreenHeight) {
        // Forms are held by pointer so that their addresses stay put when the vector grows. The
        // handlers below and the tests keep references to them.
        forms.push_back(std::make_unique<Form>(name, width, height));
        Form& f = *forms.back();
        f.OnActivate = [this, &f] { log.push_back("activate " + f.Name()); };
        f.OnPaint = [this, &f] { log.push_back("paint " + f.Name()); };
        return f;
    }

    std::vector<std::string> Activations() const {
        std::vector<std::string> a;
        // Matches the prefix only at the start of the entry; "activate " has 9 characters, so
        // substr(9) leaves the form's name.
        for (const std::string& e : log)
            if (e.rfind("activate ", 0) == 0) a.push_back(e.substr(9));
        return a;
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    // Runs `step` inside the modal loop of the form named.
    void InLoopOf(const std::string& name, std::function<void(Form&)> step) {
        // A later step for the same name replaces the earlier one. The hook looks names up when it
        // is called, so steps for several forms can be registered in any order, and a modal form
        // without a step is left alone.
        loopSteps[name] = std::move(step);
        screen->NestedLoopHook = [this](Form& modal) {
            auto it = loopSteps.find(modal.Name());
            if (it != loopSteps.end()) it->second(modal);
        };
    }

    // Every control of the layer on one form at scale k, grabbed from the screen.
    void ShowEveryControl(int k, QImage& grab) {
        Form& f = MakeForm("controls " + std::to_string(k));
        f.SetColor(QColor(128, 128, 128));
        f.GetCanvas().font = Font{"Arial", 0, 13, true, false, colors::kYellow};
        f.GetCanvas().brush.style = BrushStyle::Clear;
        f.GetCanvas().TextOut(10, 8, "Form canvas text at scale " + std::to_string(k));

        PaintBox box(f);
        box.SetBounds(10, 30, 120, 90);
        box.SetColor(colors::kBlack);
        // Twelve columns of 10 pixels fill the width of 120, but only down to row 60. The rows
        // below keep the black background, so the overlays cross both.
        for (int i = 0; i < 12; ++i) {
            box.GetCanvas().brush = {QColor(20 * i, 255 - 20 * i, 128), BrushStyle::Solid};
            box.GetCanvas().FillRect({i * 10, 0, i * 10 + 10, 60});
        }
        box.ToggleOverlay({OverlayShape::Ellipse, {20, 10, 100, 80}, colors::kBlack});
        box.ToggleOverlay({OverlayShape::Rectangle, {2, 2, 50, 40}, colors::kRed});

        Image image(f);
        image.SetBounds(140, 30, 60, 40);
        Bitmap chequer(60, 40);
        // Neighbouring pixels always differ in this pattern, so smoothing or a shift in the scaled
        // picture would show.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                chequer.SetPixel(x, y, ((x + y) % 2) ? colors::kWhite : colors::kBlue);
        image.SetPicture(chequer);

        // These controls are locals and are destroyed in reverse order: the panel's children
        // before the panel, and all of them before the form, which `forms` keeps.
        Panel panel(f);
        panel.SetBounds(220, 30, 207, 131);
        panel.SetColor(colors::kSilver);
        panel.SetFont(Font{"Arial", 0, 12, true, false, colors::kBlack});
        Button hq(f, &panel);
        hq.SetBounds(158, 4, 44, 17);
        hq.SetCaption("HQ");
        SpeedButton str(f, &panel);
        str.SetBounds(116, 4, 39, 17);
        str.SetFont(Font{"Courier New", 0, 12, true, false, colors::kBlack});
        str.SetCaption("STR");
        ListBox log(f, &panel);
        log.SetBounds(1, 23, 200, 74);
        log.SetColor(colors::kGray);
        log.SetFont(Font{"Small Fonts", 0, 9, true, false, colors::kYellow});
        log.SetItemHeight(11);
        for (int i = 1; i <= 9; ++i) log.Insert(0, "Log line " + std::to_string(i));
        Label turn(f, &panel);
        turn.SetFont(Font{"Arial", 0, 13, true, false, colors::kAqua});
        turn.SetTransparent(true);
        turn.SetCaption("1.turn");
        turn.SetPosition(15, 98);
        Label banner(f, &panel);
        banner.SetFont(Font{"Arial", 0, 13, true, false, colors::kBlack});
        banner.SetColor(colors::kYellow);
        // With automatic sizing off the label keeps the width of 200 given below, which leaves
        // room for the caption to be centred.
        banner.SetAutoSize(false);
        banner.SetAlignment(TAlignment::Centre);
        banner.SetBounds(0, 118, 200, 13);
        banner.SetCaption(" END OF PLAYER PHASE ");
        Label right(f);
        right.SetFont(Font{"Arial", 0, 12, false, false, colors::kWhite});
        right.SetColor(colors::kNavy);
        right.SetAutoSize(false);
        right.SetAlignment(TAlignment::Right);
        right.SetBounds(10, 130, 120, 16);
        right.SetCaption("right 12");
        Button stand(f);
        stand.SetFont(Font{"Arial", 0, 12, true, false, colors::kBlack});
        stand.SetBounds(10, 150, 44, 17);
        stand.SetCaption("STAND");
        Button repair(f);
        repair.SetFont(Font{"Arial", 0, 12, true, false, colors::kBlack});
        repair.SetBounds(57, 150, 50, 17);
        repair.SetCaption("REPAIR");
        repair.SetEnabled(false);

        f.Show();
        // Show only posts the first paint, so the events must run before the grab.
        ProcessEvents();
        grab = screen->Grab();
        SaveGrab(grab, "window_controls_scale" + std::to_string(k) + ".png");

        // The box with its overlays, pixel for pixel and repeated k times.
        const QImage composed = box.Composed();
        // The samples take in the first and last rows and columns of the 120 by 90 box, and points
        // on and around the overlays.
        for (int y : {0, 2, 10, 45, 89})
            for (int x : {0, 2, 20, 59, 119}) {
                const QRgb want = composed.pixel(x, y);
                // d walks the k by k block that one game pixel covers: at scale 2 it gives the
                // offsets 0,0 1,0 0,1 and 1,1. Box pixel 59,45 then starts at screen pixel
                // 138,150.
                for (int d = 0; d < k * k; ++d)
                    ASSERT_EQ(grab.pixel((10 + x) * k + d % k, (30 + y) * k + d / k), want)
                        << x << "," << y << " at scale " << k;
            }
    }

    // ASSERT_TRUE returns from the function it stands in, so this must be void, and a failed save
    // does not stop the caller.
    static void SaveGrab(const QImage& image, const std::string& name) {
        const auto file = std::filesystem::path(CALDERYN_BUILD_DIR) / name;
        ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
    }

    // Declared before the forms so that it is destroyed after them, even when TearDown has not
    // run.
    std::unique_ptr<GameScreen> screen;
    std::vector<std::unique_ptr<Form>> forms;
    std::vector<std::string> log;
    std::map<std::string, std::function<void(Form&)>> loopSteps;
};

// Each case is a script of shows, modals and closes; it records which forms take input at the
// moments that matter, and the test compares the order of activations and those records.
TEST_F(WindowLayer, ActivationAndInputFollowShowsModalsAndCloses) {
    struct Case {
        const char* what;
        std::function<void(WindowLayer&, std::vector<std::string>& input)> script;
        std::vector<std::string> activations;
        std::vector<std::string> input;
    };
    // Lists the forms in the order they were made, not the order they are stacked. Message boxes
    // are not in `forms`, so while one blocks everything the line is just "box:".
    auto takes = [](WindowLayer& t, std::vector<std::string>& input, const char* moment) {
        std::string line = std::string(moment) + ":";
        for (auto& f : t.forms)
            if (f->TakesInput()) line += " " + f->Name();
        input.push_back(line);
    };
    const Case cases[] = {
        {"two forms shown one after the other",
         [&](WindowLayer& t, auto& input) {
             t.MakeForm("A").Show();
             t.MakeForm("B").Show();
             takes(t, input, "shown");
         },
         {"A", "B"},
         {"shown: A B"}},
        {"hiding the active form activates the one under it",
         [&](WindowLayer& t, auto&) {
             t.MakeForm("A").Show();
             Form& b = t.MakeForm("B");
             b.Show();
             b.Hide();
         },
         {"A", "B", "A"},
         {}},
        {"a modal form over a form, closed inside its loop",
         [&](WindowLayer& t, auto& input) {
             Form& a = t.MakeForm("A");
             a.Show();
             Form& b = t.MakeForm("B");
             // The step may capture the script's locals by reference, because it runs inside the
             // ShowModal call below.
             t.InLoopOf("B", [&](Form& m) {
                 takes(t, input, "in B");
                 // Setting a result ends the modal loop, and ShowModal returns that same value.
                 m.SetModalResult(mrOk);
             });
             EXPECT_EQ(b.ShowModal(), mrOk);
             takes(t, input, "after B");
         },
         {"A", "B", "A"},
         {"in B: B", "after B: A"}},
        {"a form shown from a modal one takes input and stays active after it closes",
         [&](WindowLayer& t, auto& input) {
             t.MakeForm("A").Show();
             Form& b = t.MakeForm("B");
             Form& c = t.MakeForm("C");
             t.InLoopOf("B", [&](Form& m) {
                 // C is shown while B's loop runs, so both take input. When B closes, C is still
                 // the active form: A takes input again but is not activated, and the expected
                 // order ends with C.
                 c.Show();
                 takes(t, input, "C from B");
                 m.Close();
             });
             b.ShowModal();
             takes(t, input, "after B");
         },
         {"A", "B", "C"},
         {"C from B: B C", "after B: A C"}},
        {"a message box over a modal form, then the form closes",
         [&](WindowLayer& t, auto& input) {
             t.MakeForm("A").Show();
             Form& b = t.MakeForm("B");
             // The responder is called for every modal form, B included, so B has to be passed
             // over; its own step drives it.
             t.screen->ModalResponder = [&](Form& m) {
                 if (m.Name() == "B") return;
                 takes(t, input, "box");
                 // Logged by hand so that the box's place in the order is checked too, between the
                 // two activations of B.
                 t.log.push_back("activate box");  // the box has no handler of its own
                 m.SetModalResult(mrOk);
             };
             t.InLoopOf("B", [&](Form& m) {
                 ShowMessage("Notice");
                 takes(t, input, "box closed");
                 m.Close();
             });
             b.ShowModal();
         },
         {"A", "B", "box", "B", "A"},
         {"box:", "box closed: B"}},
        {"a modal form over a modal form",
         [&](WindowLayer& t, auto& input) {
             t.MakeForm("A").Show();
             Form& b = t.MakeForm("B");
             Form& c = t.MakeForm("C");
             t.InLoopOf("C", [&](Form& m) {
                 takes(t, input, "in C");
                 m.Close();
             });
             // The inner ShowModal returns only after C's step has closed it, so "C closed" is
             // recorded while B's loop is still running.
             t.InLoopOf("B", [&](Form& m) {
                 c.ShowModal();
                 takes(t, input, "C closed");
                 m.Close();
             });
             b.ShowModal();
         },
         {"A", "B", "C", "B", "A"},
         {"in C: C", "C closed: B"}},
    };
    for (const Case& k : cases) {
        // Each case starts on a new screen with no forms, so the names A, B and C can be used
        // again and no responder of the last case survives.
        TearDown();
        SetUp();
        log.clear();
        // The steps left from the last case refer to locals of a script that has ended, so they
        // must not be run again.
        loopSteps.clear();
        std::vector<std::string> input;
        k.script(*this, input);
        EXPECT_EQ(Activations(), k.activations) << k.what;
        EXPECT_EQ(input, k.input) << k.what;
    }
}

TEST_F(WindowLayer, PaintsArePostedCoalescedAndRunInsideModalLoops) {
    Form& a = MakeForm("A");
    a.Show();
    EXPECT_EQ(Count("paint A"), 0) << "the first paint is posted, not run in Show";
    ProcessEvents();
    EXPECT_EQ(Count("paint A"), 1);

    a.Invalidate();
    a.Invalidate();
    ProcessEvents();
    EXPECT_EQ(Count("paint A"), 2) << "two requests give one paint";

    a.Invalidate();
    a.Repaint();
    ProcessEvents();
    EXPECT_EQ(Count("paint A"), 3) << "Repaint runs at once and takes the pending request";

    // A modal form's first paint runs in its own loop; when it closes, the form under it paints.
    Form& b = MakeForm("B", 300, 200);
    InLoopOf("B", [&](Form& m) {
        // The hook finds the first paint already done, so a step may rely on its form having been
        // drawn.
        EXPECT_EQ(Count("paint B"), 1);
        m.Close();
    });
    b.ShowModal();
    ProcessEvents();
    EXPECT_EQ(Count("paint B"), 1);
    // One more than before: the area that B covered has to be painted again.
    EXPECT_EQ(Count("paint A"), 4);
}

TEST_F(WindowLayer, PresentPendingShowsTheDrawingWhileAQueuedClickWaits) {
    Form& a = MakeForm("A");
    PaintBox box(a);
    box.SetBounds(10, 10, 50, 50);
    box.SetColor(colors::kBlack);
    int clicks = 0;
    box.OnMouseDown = [&](TMouseButton, TShiftState, int, int) { ++clicks; };
    a.Show();
    ProcessEvents();
    EXPECT_EQ(screen->Grab().pixel(30, 30), Rgb(colors::kBlack));

    // Queued before the drawing, so the click would be counted by the time of the check below if
    // PresentPending ran the event queue.
    PostMouse(box.Widget(), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    Canvas& c = box.GetCanvas();
    c.brush = {colors::kRed, BrushStyle::Solid};
    c.FillRect({0, 0, 50, 50});
    screen->PresentPending();
    // The box starts at 10,10 and is 50 wide, so screen pixel 30,30 lies inside the area just
    // filled.
    EXPECT_EQ(screen->Grab().pixel(30, 30), Rgb(colors::kRed));
    EXPECT_EQ(clicks, 0) << "present handles no input";
    ProcessEvents();
    EXPECT_EQ(clicks, 1);
}

// A pause runs no event loop: what the controls changed before it (a label's colour and
// caption, a label on a panel shown for the first time, one hidden) must be on the screen when
// PresentPending returns.
TEST_F(WindowLayer, PresentPendingShowsWhatTheControlsChanged) {
    Form& a = MakeForm("A");
    a.SetColor(colors::kBlack);
    Label banner(a);
    banner.SetAutoSize(false);
    banner.SetBounds(10, 10, 100, 16);
    banner.SetColor(colors::kNavy);
    Panel panel(a);
    panel.SetBounds(0, 30, 200, 50);
    panel.SetColor(colors::kBlack);
    Label later(a, &panel);
    later.SetAutoSize(false);
    later.SetBounds(10, 10, 100, 16);
    later.SetColor(colors::kRed);
    // Hidden before the form is first shown, so this label has never been painted when
    // PresentPending has to show it.
    later.Hide();
    a.Show();
    ProcessEvents();
    // Both sample points lie inside a label, near its right end. The second label sits at 10
    // within a panel whose top is 30, so it covers screen rows 40 to 55, and row 42 falls in it.
    ASSERT_EQ(screen->Grab().pixel(105, 12), Rgb(colors::kNavy));
    ASSERT_EQ(screen->Grab().pixel(105, 42), Rgb(colors::kBlack));

    banner.SetColor(colors::kRed);
    banner.SetCaption("END OF PLAYER PHASE");
    later.Show();
    screen->PresentPending();
    EXPECT_EQ(screen->Grab().pixel(105, 12), Rgb(colors::kRed));
    EXPECT_EQ(screen->Grab().pixel(105, 42), Rgb(colors::kRed));
    banner.Hide();
    // Hiding draws nothing of its own, so the form's black must be painted where the label was.
    screen->PresentPending();
    EXPECT_EQ(screen->Grab().pixel(105, 12), Rgb(colors::kBlack));
}

TEST_F(WindowLayer, OverlaysAreComposedOverThePictureAndToggleOff) {
    Form& a = MakeForm("A");
    PaintBox box(a);
    box.SetBounds(0, 0, 60, 60);
    box.SetColor(colors::kNavy);
    box.GetCanvas().SetPixel(20, 20, colors::kYellow);
    // A deep copy, so that later drawing on the picture cannot change what it is compared with.
    const QImage before = box.Picture().image().copy();

    const OverlayFigure ring{OverlayShape::Ellipse, {5, 5, 40, 40}, colors::kBlack};
    const OverlayFigure frame{OverlayShape::Rectangle, {0, 0, 30, 30}, colors::kRed};
    box.ToggleOverlay(ring);
    box.ToggleOverlay(frame);
    EXPECT_EQ(box.Picture().image(), before) << "figures never touch the picture";
    EXPECT_NE(box.Composed(), before);
    // A cell drawn under a figure leaves no debris once the figure goes.
    box.GetCanvas().brush = {colors::kGreen, BrushStyle::Solid};
    // This fill crosses the corner of the red frame, so the picture changes while figures lie over
    // it.
    box.GetCanvas().FillRect({0, 0, 10, 10});
    // Toggling a figure equal to one already there removes it, and the order of removal need not
    // mirror the order of adding.
    box.ToggleOverlay(ring);
    box.ToggleOverlay(frame);
    EXPECT_TRUE(box.Overlays().empty());
    EXPECT_EQ(box.Composed(), box.Picture().image());
    // The frame's corner lay over this pixel. It must show the fill drawn beneath, not the frame's
    // red or the old navy.
    EXPECT_EQ(box.Picture().Pixel(0, 0), colors::kGreen);
}

TEST_F(WindowLayer, ATimerIsNeverReenteredAndKeepsRunningAfterAnError) {
    MessageRecorder boxes;
    Timer timer;
    int entered = 0;
    int depth = 0;
    int deepest = 0;
    timer.OnTimer = [&] {
        ++entered;
        ++depth;
        deepest = std::max(deepest, depth);
        // If this tick were let in, the handler would call itself without end; `deepest` staying
        // at 1 shows that it was dropped.
        timer.Trigger();  // a tick while the handler runs is dropped
        --depth;
        // Raised on the first run only. Trigger must catch the error and report it, or it would
        // leave the test here and the second tick would never come.
        if (entered == 1) RaiseIoError("Timer failed");
    };
    timer.Trigger();
    timer.Trigger();
    EXPECT_EQ(entered, 2) << "the timer keeps running after its error";
    EXPECT_EQ(deepest, 1);
    // The reported text ends in a full stop that the raised one did not have.
    EXPECT_EQ(boxes.Texts(MessageKind::Error), std::vector<std::string>{"Timer failed."});

    // Run by the event loop, also inside a modal one.
    Form& m = MakeForm("M", 100, 100);
    int ticks = 0;
    timer.OnTimer = [&] {
        // Only a tick can close this form, so ShowModal returns only if timers also run inside a
        // modal loop.
        if (++ticks == 2) m.Close();
    };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    m.ShowModal();
    timer.SetEnabled(false);
    EXPECT_EQ(ticks, 2);
}

TEST_F(WindowLayer, AnErrorBoxOverAFailingPaintIsShownOnceUntilTheFormIsShownAnew) {
    ModalRecorder boxes(*screen);
    Form& a = MakeForm("A");
    // Replaces the logging handler from MakeForm, so every paint of this form now fails.
    a.OnPaint = [] { RaiseIoError("No picture"); };
    a.Show();
    ProcessEvents();  // the paint fails, its box closes, the form paints (and fails) again
    ProcessEvents();
    // A third failing paint, made directly this time, must not bring up a second box.
    a.Repaint();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "No picture.");
    a.Hide();
    // Showing the form again lifts the suppression, so the next failing paint is reported once
    // more.
    a.Show();
    ProcessEvents();
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(WindowLayer, TerminateEndsEveryLoopAndLaterModalsReturnAtOnce) {
    Form& a = MakeForm("A");
    Form& b = MakeForm("B", 200, 100);
    // B's loop runs inside A's, and neither step closes its own form. Both ShowModal calls can
    // return only because Terminate ends the two loops.
    InLoopOf("A", [&](Form&) { b.ShowModal(); });
    InLoopOf("B", [&](Form&) { screen->Terminate(); });
    a.ShowModal();
    EXPECT_FALSE(a.Visible());
    // After Terminate a modal form is not shown at all and its result is mrCancel, so callers must
    // be ready for that answer.
    EXPECT_EQ(b.ShowModal(), mrCancel);
    EXPECT_FALSE(b.Visible());
}

TEST_F(WindowLayer, MessageBoxesAnswerEnterAndEscape) {
    Form& a = MakeForm("A");
    a.Show();
    struct Case {
        std::uint16_t key;
        bool question;
        bool answer;
    };
    // Enter answers yes and Escape no. Space answers nothing, so its false comes from the fallback
    // in the responder.
    for (const Case& k : {Case{VK_RETURN, true, true}, Case{VK_ESCAPE, true, false},
                          Case{VK_RETURN, false, true}, Case{VK_SPACE, true, false}}) {
        screen->ModalResponder = [&](Form& box) {
            EXPECT_EQ(MessageBoxText(box), "Quit?");
            box.HandleKeyDown(k.key, 0);
            // A box still visible has not taken the key as an answer. Without this its loop would
            // wait for ever.
            if (box.Visible()) box.SetModalResult(mrNo);  // a key that answers nothing
        };
        if (k.question) {
            EXPECT_EQ(AskYesNo("Quit?"), k.answer) << k.key;
        } else {
            // A plain message returns no answer, so `answer` is not compared here.
            ShowMessage("Quit?");
        }
    }
    // The responder refers to the loop variable k, which no longer exists after the loop, so it
    // must not be called again.
    screen->ModalResponder = nullptr;
    EXPECT_TRUE(a.IsActive());
}

TEST_F(WindowLayer, TheDesktopCloseRequestGoesToTheActiveForm) {
    Form& a = MakeForm("A");
    Form& b = MakeForm("B", 300, 200);
    int closes = 0;
    b.OnClose = [&] { ++closes; };
    a.Show();
    b.Show();
    QCloseEvent close;
    // The request goes to the one desktop window that holds all the forms. It must close just B,
    // the active one, and leave the program running.
    QApplication::sendEvent(screen->Window(), &close);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(b.Visible());
    EXPECT_TRUE(a.IsActive());
    EXPECT_FALSE(screen->Terminated());
}

TEST_F(WindowLayer, AtScaleTwoHandlersGetGamePixels) {
    // Set before the form and its box exist, so the bounds below are given in game pixels and
    // appear doubled in the widget's geometry.
    screen->SetScale(2);
    Form& a = MakeForm("A");
    PaintBox box(a);
    box.SetBounds(100, 50, 200, 200);
    std::vector<std::string> seen;
    box.OnMouseDown = [&](TMouseButton b, TShiftState s, int x, int y) {
        seen.push_back("down " + std::to_string(x) + "," + std::to_string(y) +
                       (b == TMouseButton::mbLeft ? " left" : " other") +
                       ((s & ssDouble) ? " double" : ""));
    };
    box.OnMouseMove = [&](TShiftState s, int x, int y) {
        seen.push_back("move " + std::to_string(x) + "," + std::to_string(y) +
                       ((s & ssLeft) ? " held" : ""));
    };
    box.OnMouseUp = [&](TMouseButton, TShiftState, int x, int y) {
        seen.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    a.Show();
    ProcessEvents();
    QWidget* w = box.Widget();
    EXPECT_EQ(w->geometry(), QRect(200, 100, 400, 400));
    // Screen pixels are halved and rounded down: 10,11 becomes 5,5 and 86,84 becomes 43,42.
    SendMouse(w, QEvent::MouseMove, {10, 11}, Qt::NoButton, Qt::NoButton);
    SendMouse(w, QEvent::MouseButtonPress, {86, 84}, Qt::LeftButton, Qt::LeftButton);
    // Outside the box on two sides, as in a drag with the button held. The position is passed on
    // unclipped, and -3 rounds down to -2, not towards zero to -1.
    SendMouse(w, QEvent::MouseMove, {-3, 900}, Qt::NoButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, {-3, 900}, Qt::LeftButton, Qt::NoButton);
    // A double click arrives through OnMouseDown with ssDouble set, so there is no separate
    // handler for it.
    SendMouse(w, QEvent::MouseButtonDblClick, {87, 85}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(seen, (std::vector<std::string>{"move 5,5", "down 43,42 left", "move -2,450 held",
                                              "up -2,450", "down 43,42 left double"}));

    // A form under a modal one gets none of it.
    seen.clear();
    Form& m = MakeForm("M", 100, 100);
    InLoopOf("M", [&](Form& modal) {
        // Sent straight to the box's widget, so the layer itself must drop it while M is modal.
        SendMouse(w, QEvent::MouseButtonPress, {86, 84}, Qt::LeftButton, Qt::LeftButton);
        modal.Close();
    });
    m.ShowModal();
    EXPECT_TRUE(seen.empty());
}

// Every control on one form, grabbed from the screen at scale 1 and 2: pictures repeat their
// pixels, texts are drawn at the larger size.
TEST_F(WindowLayer, EveryControlAtScaleOneAndTwo) {
    QImage grabs[2];
    for (int k = 1; k <= 2; ++k) {
        screen->SetScale(k);
        ShowEveryControl(k, grabs[k - 1]);
        // The form of scale 1 must be gone before the scale changes, or it would lie under the
        // next one.
        forms.clear();
    }
    EXPECT_EQ(grabs[0].size(), QSize(800, 600));
    EXPECT_EQ(grabs[1].size(), QSize(1600, 1200));

    // The message box in the game screen.
    screen->SetScale(2);
    Form& under = MakeForm("under");
    under.Show();
    QImage boxGrab;
    screen->ModalResponder = [&](Form& box) {
        // The responder is called before the box is sure to be drawn, so its paint is run here,
        // ahead of the grab.
        ProcessEvents();
        boxGrab = screen->Grab();
        box.SetModalResult(mrNo);
    };
    // The mrNo set by the responder comes back as false.
    EXPECT_FALSE(AskYesNo("Quit the mission?"));
    SaveGrab(boxGrab, "window_message_box_scale2.png");
}

}  // namespace

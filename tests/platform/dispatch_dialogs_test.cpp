/*
 * Checks that Dispatch runs a handler, turns whatever it throws into one error box and returns
 * false, so a failure ends that handler but not the program. A MessageRecorder stands in for the
 * boxes: it keeps the kind and text of each and gives its answer field as the reply to a question.
 * The message hook is shared by the whole process, so a test that sets it by hand has to clear it
 * again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "platform/checked_array.h"
#include "platform/dialogs.h"
#include "platform/dispatch.h"
#include "platform/io_error.h"
#include "platform/text_reader.h"

TEST(Dispatch, ShowsTheErrorAndAbandonsOnlyThatHandler) {
    MessageRecorder boxes;
    CheckedArray<int, 1, 3> small{};
    struct Case {
        const char* what;
        std::function<void()> fail;
        // The text expected in the box; a full stop is added only where the message does not
        // already end in one.
        std::string shown;
    };
    const Case cases[] = {
        {"input/output error", [] { RaiseFileNotFound("BAZE\\TAKT.TXT"); },
         "File not found: BAZE\\TAKT.TXT."},
        {"range error", [&] { small[4] = 1; }, "Range check error: index 4 outside 1..3."},
        {"conversion error", [] { StrToInt("x1"); }, "'x1' is not a valid integer value."},
        {"any standard exception", [] { throw std::logic_error("broken rule"); }, "broken rule."},
        {"a text already ending in a full stop", [] { RaiseIoError("Disk full."); }, "Disk full."},
        {"something that is no exception", [] { throw 42; }, "Unknown error."},
    };
    for (const Case& k : cases) {
        boxes.messages.clear();
        // Stays 0 if the handler never starts, 1 if it stops at the failure and 2 if it runs on
        // past it.
        int reached = 0;
        EXPECT_FALSE(Dispatch([&] {
            reached = 1;
            k.fail();
            reached = 2;
        })) << k.what;
        EXPECT_EQ(reached, 1) << k.what << ": the rest of the handler is abandoned";
        ASSERT_EQ(boxes.messages.size(), 1u) << k.what;
        EXPECT_EQ(boxes.messages[0].first, MessageKind::Error) << k.what;
        EXPECT_EQ(boxes.messages[0].second, k.shown) << k.what;
    }
    // A handler that runs to its end shows nothing.
    boxes.messages.clear();
    EXPECT_TRUE(Dispatch([] {}));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST(Dispatch, KeepsTheEventLoopRunningAfterAFailingTimerHandler) {
    MessageRecorder boxes;
    int later = 0;
    QTimer::singleShot(0, [] { Dispatch([] { RaiseIoError("Bitmap image is not valid"); }); });
    // Due after the failing timer, so it can run only if the loop outlived that failure. Its exit
    // call is what makes exec return.
    QTimer::singleShot(5, [&] {
        Dispatch([&] { later = 1; });
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(boxes.Texts(MessageKind::Error),
              std::vector<std::string>{"Bitmap image is not valid."});
}

TEST(Dispatch, AnErrorInsideTheErrorBoxStaysInside) {
    // With a hook that throws, reporting the first error fails as well; Dispatch has to swallow
    // the second exception and still return false.
    SetMessageHook(
        [](MessageKind, const std::string&) -> bool { throw std::runtime_error("box"); });
    EXPECT_FALSE(Dispatch([] { RaiseIoError("first"); }));
    SetMessageHook(nullptr);
}

// A notice needs no reply, while a question returns whatever answer holds at that moment, so it is
// set before each call.
TEST(MessageBoxes, TheHookSeesNoticesAndAnswersQuestions) {
    MessageRecorder boxes;
    ShowMessage("FATAL ERROR LOADING FILE");
    boxes.answer = false;
    EXPECT_FALSE(AskYesNo("Quit the mission?"));
    boxes.answer = true;
    EXPECT_TRUE(AskYesNo("Really?"));
    EXPECT_EQ(boxes.Texts(MessageKind::Notice),
              std::vector<std::string>{"FATAL ERROR LOADING FILE"});
    EXPECT_EQ(boxes.Texts(MessageKind::YesNo),
              (std::vector<std::string>{"Quit the mission?", "Really?"}));
}

TEST(MessageBoxes, WithoutAHookTheOffscreenPlatformNeverBlocks) {
    // No one can click a box on the offscreen platform: the notice returns, a question reads No.
    ASSERT_EQ(QGuiApplication::platformName(), QString("offscreen"));
    ShowMessage("nobody sees this");
    EXPECT_FALSE(AskYesNo("nobody answers this"));
    EXPECT_TRUE(Dispatch([] {}));
}

// Every test binary runs inside a Qt application on the off-screen platform, so pictures and
// windows work without a display. Each test starts from a fresh game state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

#include "support/game_state_reset.h"

namespace {

QtMessageHandler gQtDefaultHandler = nullptr;

// Qt answers a pixel read or write outside a picture with a warning and a 0, which a comparison
// of two such reads takes for a match: the warning fails the test that caused it.
void FailOnOutOfRange(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("out of range")))
        ADD_FAILURE() << "Qt warned: " << text.toStdString();
    if (gQtDefaultHandler) gQtDefaultHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestGameState);
    gQtDefaultHandler = qInstallMessageHandler(FailOnOutOfRange);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

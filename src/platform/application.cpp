/*
 * Routes Qt event delivery through Dispatch; a delivery cut short returns false.
 */
#include "platform/application.h"

#include "platform/dispatch.h"

bool GameApplication::notify(QObject* receiver, QEvent* event) {
    bool result = false;
    Dispatch([&] { result = QApplication::notify(receiver, event); });
    return result;
}

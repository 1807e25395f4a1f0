// The game's application object: a QApplication whose event delivery stops any exception that
// a handler let through, shows it in the default error box and carries on, so nothing ever
// unwinds through Qt. Handlers still enter through Dispatch; this is the net below them.
#pragma once

#include <QApplication>

class GameApplication : public QApplication {
  public:
    GameApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

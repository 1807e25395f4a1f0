/*
 * An installed hook takes the target and its answer is returned; otherwise xdg-open gets the
 * target as its single argument.
 */
#include "platform/shell.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace {
std::function<bool(const std::string&)> gHook;
}

void SetShellOpenHook(std::function<bool(const std::string& target)> hook) {
    gHook = std::move(hook);
}

bool ShellOpen(const std::string& target) {
    if (gHook) return gHook(target);
    return QProcess::startDetached(QStringLiteral("xdg-open"),
                                   QStringList{QString::fromStdString(target)});
}

/*
 * Plays sounds through one shared effect object, created on first use, unless a sink is installed,
 * which then receives the path unresolved. The checks for file, audio device and application each
 * end the request quietly.
 */
#include "platform/sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"

namespace {

SoundSink gSink;
// Owned by the application object, so it goes with it and never outlives Qt.
QPointer<QSoundEffect> gEffect;

QSoundEffect* Effect() {
    // The QPointer turns null when the application deletes the effect, so a stale pointer is not
    // returned.
    if (gEffect) return gEffect;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    gEffect = new QSoundEffect(app);
    return gEffect;
}

bool HasAudioOutput() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

}  // namespace

void SetSoundSink(SoundSink sink) {
    gSink = std::move(sink);
}

void StopSound() {
    if (gEffect) gEffect->stop();
}

void PlaySoundFile(const std::string& path) {
    if (gSink) {
        gSink(path);
        return;
    }
    // Stopping comes before the checks, so a request for a missing file still silences the
    // previous sound.
    StopSound();
    std::error_code ec;
    const std::filesystem::path resolved = ResolveGamePath(path);
    if (!std::filesystem::is_regular_file(resolved, ec)) return;
    if (!HasAudioOutput()) return;
    QSoundEffect* effect = Effect();
    if (effect == nullptr) return;
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(resolved.string())));
    effect->play();  // starts once loaded; a broken file just ends in the error status
}

SoundRecorder::SoundRecorder() {
    SetSoundSink([this](const std::string& path) { paths.push_back(path); });
}

SoundRecorder::~SoundRecorder() {
    // Removes the sink that captured this object; an earlier sink is not restored.
    SetSoundSink(nullptr);
}

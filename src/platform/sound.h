// Sound: one WAV at a time, played asynchronously; a new sound cuts off the one still playing.
// A file that is missing (or a machine without sound) plays nothing and never fails the caller.
// Tests put a sink in place to see every request.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Starts the WAV file at a game path and returns at once.
void PlaySoundFile(const std::string& path);
// Cuts off the sound that is playing, if any.
void StopSound();

// Receives every path handed to PlaySoundFile, as given; an empty sink puts the player back.
using SoundSink = std::function<void(const std::string& path)>;
void SetSoundSink(SoundSink sink);

// Records every request while it lives, in place of the player.
class SoundRecorder {
  public:
    SoundRecorder();
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    std::vector<std::string> paths;
};

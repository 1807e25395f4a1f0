/*
 * Checks sound requests from both ends: what a recorder is handed, and how the real player copes
 * with good, missing and broken files. While a SoundRecorder is alive it collects the paths given
 * to PlaySoundFile; the second test has none, so its requests go to the player. That test writes
 * its own wave file, runs the event loop for a moment and then stops the sound.
 */
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// A short mono 8-bit WAV of a square wave.
void WriteWav(const fs::path& file, int samples) {
    // Writes the low byte first whatever the host's byte order, as RIFF wants: 11025 is 0x2B11 and
    // goes out as 11 2B 00 00.
    auto le32 = [](std::ofstream& o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto le16 = [](std::ofstream& o, std::uint16_t v) {
        o.put(static_cast<char>(v & 0xFF));
        o.put(static_cast<char>(v >> 8));
    };
    std::ofstream o(file, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header, then one byte per sample.
    le32(o, 36 + static_cast<std::uint32_t>(samples));
    o.write("WAVEfmt ", 8);
    le32(o, 16);
    le16(o, 1);
    le16(o, 1);
    le32(o, 11025);
    le32(o, 11025);
    le16(o, 1);
    le16(o, 8);
    o.write("data", 4);
    le32(o, static_cast<std::uint32_t>(samples));
    // 8-bit WAV samples are unsigned around 128, so 200 and 56 lie 72 above and below silence. The
    // level flips every 20 samples, about 276 Hz at this rate.
    for (int i = 0; i < samples; ++i) o.put(static_cast<char>((i / 20) % 2 ? 200 : 56));
}

// Handles events until the time is up. The limit of 10 ms per pass keeps a steady stream of events
// from holding the loop.
void RunEventsFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

TEST(Sound, TheRecorderSeesEveryRequestAsGiven) {
    SoundRecorder sounds;
    PlaySoundFile("C:\\GAME\\EFF\\1CLICK.wav");
    PlaySoundFile("/game/EFF/POTOP.WAV");
    PlaySoundFile("/game/EFF/POTOP.WAV");
    // Repeats are kept, and separators and case stay as the caller wrote them.
    EXPECT_EQ(sounds.paths,
              (std::vector<std::string>{"C:\\GAME\\EFF\\1CLICK.wav", "/game/EFF/POTOP.WAV",
                                        "/game/EFF/POTOP.WAV"}));
}

TEST(Sound, ThePlayerNeverFailsNorHangsWithoutASoundDevice) {
    const ScratchFolder scratch;
    const fs::path root = scratch.Root();
    fs::create_directories(root / "eff");
    // 11025 samples at 11025 per second last one second, so the later requests arrive while this
    // sound could still be playing.
    WriteWav(root / "eff" / "potop.wav", 11025);
    std::ofstream(root / "eff" / "broken.wav") << "not a wave";

    QElapsedTimer t;
    t.start();
    // Each request cuts off the last; missing and broken files play nothing.
    PlaySoundFile(root.string() + "\\EFF\\POTOP.WAV");
    PlaySoundFile(root.string() + "\\EFF\\NONE.WAV");
    PlaySoundFile(root.string() + "\\EFF\\BROKEN.WAV");
    PlaySoundFile(root.string() + "\\EFF\\POTOP.WAV");
    RunEventsFor(100);
    StopSound();
    EXPECT_LT(t.elapsed(), 5000) << "playing returns at once";
}

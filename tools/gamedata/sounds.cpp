// The sound effects under EFF: synthesised here so every build has them. Each is short and
// soft-edged: engines hum by ship class (bigger ships lower and slower), shots zap by weapon
// class (heavier guns lower, with a thump), one explosion, one click.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "battle/services.h"
#include "gamedata/registry.h"
#include "platform/bytes.h"
#include "platform/paths.h"

namespace gamedata {
namespace {

// The sample counts, the time steps in the generators and the WAV header depend on this one rate.
// WavProblem accepts just 22050 and 44100, so another value makes the written files fail
// CheckSounds.
constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;
constexpr double kPeak = 0.6;  // of full scale: loud enough, never harsh
// Applied by WavProblem when a file is checked; the generators don't clamp to it. The longest
// recipe here is the 1.3 second explosion.
constexpr double kMaxSeconds = 2.0;

using Samples = std::vector<double>;

// A small deterministic noise source, so the folder is the same at every build.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}
    // Unsigned arithmetic wraps at 32 bits, so a seed gives the same sequence on every platform.
    // The low 8 bits, the least random in this kind of generator, are dropped. That leaves 0 to
    // 16777215, which the division and subtraction turn into -1 up to just under 1.
    double Next() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<double>(seed_ >> 8) / 8388608.0 - 1.0;
    }
    // One-pole low-passed noise: a rumble rather than a hiss.
    double Low(double smoothing) {
        // Moves part of the way towards a new random value. A smaller `smoothing` sounds duller
        // but is also quieter, which the factors 3.0 and 2.2 in Engine, Thump and Jet make up for.
        low_ += (Next() - low_) * smoothing;
        return low_;
    }

  private:
    std::uint32_t seed_;
    double low_ = 0;
};

Samples Silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// Adds rather than overwrites, and grows `into` with zeros when the part runs past its end, so a
// sound can be built up from an empty buffer. Sums may exceed 1 because Finish rescales the
// result. `at_seconds` must not be negative.
void Mix(Samples& into, const Samples& part, double at_seconds, double gain = 1.0) {
    std::size_t start = static_cast<std::size_t>(at_seconds * kRate);
    if (into.size() < start + part.size()) into.resize(start + part.size(), 0.0);
    for (std::size_t i = 0; i < part.size(); ++i) into[start + i] += part[i] * gain;
}

// Engine hum: a fundamental with two soft harmonics, a throb, some low-passed thrust noise, a
// slight spool-up of the pitch, a gentle attack and a longer fade.
Samples Engine(double freq, double seconds, double throb, double noise, std::uint32_t seed) {
    Samples out = Silence(seconds);
    Noise rng(seed);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch climbs by 18 percent, from 210 to about 248 Hz for a 210 Hz engine. Because it
        // changes, the phase is summed step by step; computing sin(2 pi f t) directly would make
        // the pitch rise faster than `f` says.
        double f = freq * (1.0 + 0.18 * t / seconds);
        phase += 2 * kPi * f / kRate;
        double tone = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
        // Swings between 0.5 and 1.0, `throb` times a second, and acts on the tone alone, so the
        // thrust noise stays steady beneath it.
        double mod = 0.75 + 0.25 * std::sin(2 * kPi * throb * t);
        double env = std::min(1.0, t / 0.08) * std::min(1.0, (seconds - t) / 0.3);
        out[i] = env * (mod * tone + noise * 3.0 * rng.Low(0.05));
    }
    return out;
}

// Jet of an air unit: a rising whoosh with a thin whistle on top.
Samples Jet(double seconds, std::uint32_t seed) {
    Samples out = Silence(seconds);
    Noise rng(seed);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = 520 + 500 * t / seconds;
        phase += 2 * kPi * f / kRate;
        // For sounds shorter than 0.4 seconds the attack and the fade overlap. The 0.3 second jet
        // of 85ssBumIN.WAV therefore tops out at 0.6, halfway through.
        double env = std::min(1.0, t / 0.15) * std::min(1.0, (seconds - t) / 0.25);
        out[i] = env * (0.35 * std::sin(phase) + 2.2 * rng.Low(0.12 + 0.2 * t / seconds));
    }
    return out;
}

// One energy bolt: a sine sweeping down from `from` to `to` Hz, decaying.
Samples Zap(double from, double to, double seconds) {
    Samples out = Silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The sweep is geometric, so equal times drop the pitch by equal ratios: 1400 to 500 Hz
        // passes about 837 Hz at the midpoint. Both ends must be above zero.
        double f = from * std::pow(to / from, t / seconds);
        phase += 2 * kPi * f / kRate;
        // The 4 ms attack avoids a click at the start. The decay scales with the length, leaving
        // about 5 percent at the end whatever `seconds` is.
        double env = std::min(1.0, t / 0.004) * std::exp(-3.0 * t / seconds);
        out[i] = env * (std::sin(phase) + 0.2 * std::sin(2 * phase));
    }
    return out;
}

// A gun's thump or a blast: falling low tone under low-passed noise, decaying.
Samples Thump(double from, double to, double seconds, double noise, std::uint32_t seed) {
    Samples out = Silence(seconds);
    Noise rng(seed);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = from * std::pow(to / from, t / seconds);
        phase += 2 * kPi * f / kRate;
        double env = std::min(1.0, t / 0.005) * std::exp(-4.0 * t / seconds);
        out[i] = env * (std::sin(phase) + noise * 3.0 * rng.Low(0.08));
    }
    return out;
}

// Shots: `count` bolts `spacing` seconds apart, optionally followed by a thump.
Samples Volley(double from, double to, double bolt, int count, double spacing, double thump,
               std::uint32_t seed) {
    // Bolts overlap when `spacing` is less than `bolt`: 0.12 second bolts 0.1 apart share 0.02
    // seconds. The seed matters only when there is a thump, since Zap uses no noise.
    Samples out;
    for (int k = 0; k < count; ++k) Mix(out, Zap(from, to, bolt), k * spacing);
    // The thump starts halfway through the last bolt. For 56ssBumCH.WAV that is 0.14 + 0.09 = 0.23
    // seconds, so the sound lasts 0.63. `count` has to be at least 1 to keep this start from going
    // negative.
    if (thump > 0)
        Mix(out, Thump(140, 45, thump, 0.6, seed), (count - 1) * spacing + bolt * 0.5, 0.9);
    return out;
}

Samples Explosion() {
    Samples out = Thump(90, 30, 1.3, 1.0, 77);
    // A separate seed keeps the crackle from following the noise inside Thump. It is smoothed
    // less, so it sounds brighter, and it dies away sooner than the rumble.
    Noise crackle(91);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] += 0.8 * crackle.Low(0.3) * std::exp(-5.0 * t) * (t > 0.05 ? 1.0 : t / 0.05);
    }
    return out;
}

Samples Click() {
    Samples out = Silence(0.03);
    Noise rng(5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.001) * std::exp(-t / 0.006);
        out[i] = env * (std::sin(2 * kPi * 1700 * t) + 0.3 * rng.Low(0.5));
    }
    return out;
}

// Every sound by the file name the game plays it from.
const std::map<std::string, std::function<Samples()>>& Recipes() {
    // Holds functions, not samples, so nothing is synthesised until WriteSounds calls them. The
    // names must cover those from SoundEffectFileNames, or CheckSounds reports the absent ones as
    // missing.
    static const std::map<std::string, std::function<Samples()>> kRecipes = {
        {"ssMovSU.WAV", [] { return Engine(210, 0.55, 6, 0.35, 1); }},
        {"ssMovEX.WAV", [] { return Engine(330, 0.45, 9, 0.15, 2); }},
        {"ssMovGB.WAV", [] { return Engine(260, 0.5, 13, 0.2, 3); }},
        {"ssMovFR.WAV", [] { return Engine(185, 0.6, 8, 0.2, 4); }},
        {"ssMovDE.WAV", [] { return Engine(150, 0.65, 7, 0.25, 5); }},
        {"ssMovCR.WAV", [] { return Engine(118, 0.75, 5, 0.3, 6); }},
        {"ssMovBB.WAV", [] { return Engine(88, 0.9, 4, 0.35, 7); }},
        {"ssMovMM.WAV", [] { return Engine(66, 1.0, 3, 0.4, 8); }},
        {"ssMovFT.WAV", [] { return Jet(0.6, 9); }},
        {"10ssBumSU.WAV", [] { return Volley(1400, 500, 0.22, 1, 0, 0, 10); }},
        {"20ssBumGB.WAV", [] { return Volley(1250, 420, 0.12, 2, 0.1, 0, 11); }},
        {"25ssBumFR.WAV", [] { return Volley(1000, 320, 0.15, 2, 0.13, 0, 12); }},
        {"40ssBumDE.WAV", [] { return Volley(900, 260, 0.12, 3, 0.09, 0, 13); }},
        {"50ssBumCR.WAV", [] { return Volley(720, 200, 0.2, 1, 0, 0.3, 14); }},
        {"56ssBumCH.WAV", [] { return Volley(620, 160, 0.18, 2, 0.14, 0.4, 15); }},
        {"60ssBumBB.WAV", [] { return Volley(460, 110, 0.28, 1, 0, 0.55, 16); }},
        {"70ssBumMM.WAV", [] { return Volley(360, 90, 0.2, 3, 0.15, 0.5, 17); }},
        {"80ssBumFT.WAV", [] { return Volley(1900, 1200, 0.04, 6, 0.05, 0, 18); }},
        {"85ssBumIN.WAV",
         [] {
             Samples s = Jet(0.3, 19);
             Mix(s, Thump(160, 60, 0.3, 0.5, 20), 0.25, 0.9);
             return s;
         }},
        {"90ssBumAR.WAV", [] { return Thump(130, 50, 0.35, 0.5, 21); }},
        {"95ssBumAH.WAV",
         [] {
             Samples s = Thump(110, 40, 0.4, 0.6, 22);
             Mix(s, Thump(100, 38, 0.4, 0.6, 23), 0.22);
             return s;
         }},
        {"POTOP.WAV", Explosion},
        {"1CLICK.wav", Click},
    };
    return kRecipes;
}

// Scales to the common peak and fades the last few milliseconds so nothing ends in a click.
std::vector<std::int16_t> Finish(Samples s) {
    // Each sound is scaled by its own peak, so gains in a recipe set only the balance between its
    // parts, not its loudness against other sounds.
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    // 22050 / 200 gives 110 samples, about 5 ms, or the whole sound if it is shorter. The loop
    // runs backwards from the end, so the very last sample becomes exactly 0.
    std::size_t fade = std::min<std::size_t>(s.size(), kRate / 200);
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / fade;
    std::vector<std::int16_t> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(s[i] / peak * kPeak * 32767));
    return pcm;
}

// Writes a 44-byte header and then the samples. The RIFF size leaves out its own tag and size
// field, hence 36 rather than 44: 661 samples make 1322 data bytes, a RIFF size of 1358 and a file
// of 1366 bytes.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& pcm) {
    auto tag = [](ByteWriter& w, const char* four) {
        for (int i = 0; i < 4; ++i) w.U8(static_cast<std::uint8_t>(four[i]));
    };
    std::uint32_t data_size = static_cast<std::uint32_t>(pcm.size() * 2);
    ByteWriter w;
    tag(w, "RIFF");
    w.U32(36 + data_size);
    tag(w, "WAVE");
    tag(w, "fmt ");
    w.U32(16);
    w.U16(1);  // PCM
    w.U16(1);  // mono
    w.U32(kRate);
    // Bytes per second, then bytes per frame. Both follow from mono 16-bit samples and must change
    // together with the channel count or sample width.
    w.U32(kRate * 2);
    w.U16(2);
    w.U16(16);
    tag(w, "data");
    w.U32(data_size);
    for (std::int16_t v : pcm) w.I16(v);
    return w.Bytes();
}

void WriteSounds(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "EFF");
    for (const auto& [name, recipe] : Recipes()) {
        std::vector<std::uint8_t> bytes = WavBytes(Finish(recipe()));
        std::ofstream out(dir / "EFF" / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + (dir / "EFF" / name).string());
    }
}

// Reads a file as a WAV the way a player would: RIFF/WAVE, a PCM fmt chunk, a data chunk
// inside the file. Returns what is wrong, or an empty string.
std::string WavProblem(const std::vector<std::uint8_t>& bytes) {
    ByteReader r(bytes, "wav");
    auto tag = [&r] {
        std::string s;
        for (int i = 0; i < 4; ++i) s += static_cast<char>(r.U8());
        return s;
    };
    // Any exception thrown while reading becomes a message, so one broken file doesn't stop
    // CheckSounds from looking at the rest.
    try {
        if (tag() != "RIFF") return "no RIFF header";
        std::uint32_t riff_size = r.U32();
        if (riff_size + 8 != bytes.size()) return "RIFF size does not match the file";
        if (tag() != "WAVE") return "not a WAVE file";
        bool have_fmt = false;
        std::uint16_t channels = 0, bits = 0, block = 0;
        std::uint32_t rate = 0;
        while (r.Remaining() >= 8) {
            std::string id = tag();
            std::uint32_t size = r.U32();
            // Tested before the chunk body is read, so a false size is reported by chunk name.
            if (size > r.Remaining()) return "chunk " + id + " runs past the end";
            if (id == "fmt ") {
                if (size < 16) return "fmt chunk too short";
                if (r.U16() != 1) return "not PCM";
                channels = r.U16();
                rate = r.U32();
                r.U32();
                block = r.U16();
                bits = r.U16();
                // A fmt chunk may carry extra bytes after the 16 read here; a size of 18 skips 2.
                r.Skip(size - 16);
                have_fmt = true;
            } else if (id == "data") {
                // The layout and duration tests below need the values from fmt, so it has to come
                // first.
                if (!have_fmt) return "data before fmt";
                if (bits != 16) return "not 16-bit";
                if (rate != 22050 && rate != 44100) return "rate " + std::to_string(rate);
                if (channels < 1 || channels > 2 || block != channels * 2) return "bad layout";
                if (size == 0 || size % block != 0) return "empty or ragged data";
                double seconds = static_cast<double>(size / block) / rate;
                if (seconds > kMaxSeconds) return "longer than a sound effect should be";
                return "";
            } else {
                // RIFF pads odd chunks to an even length without counting the pad byte, so a size
                // of 3 skips 4.
                r.Skip(size + (size & 1));
            }
        }
        return "no data chunk";
    } catch (const std::exception&) {
        return "cut short";
    }
}

void CheckSounds(const std::filesystem::path& dir, CheckReport& report) {
    // Keyed by the whole file contents. The first name with given bytes stays in the map, and
    // later files with the same bytes are reported against it.
    std::map<std::vector<std::uint8_t>, std::string> seen;
    for (const std::string& name : SoundEffectFileNames()) {
        std::string path = dir.string() + "/EFF/" + name;
        if (!GameFileExists(path)) {
            report.Fail("sound EFF/" + name + " is missing");
            continue;
        }
        std::vector<std::uint8_t> bytes = ReadFileBytes(path);
        std::string problem = WavProblem(bytes);
        if (!problem.empty()) report.Fail("sound EFF/" + name + ": " + problem);
        auto [it, fresh] = seen.emplace(bytes, name);
        if (!fresh) report.Fail("sound EFF/" + name + " is the same as " + it->second);
    }
}

// The value itself is unimportant: initialising it makes the registration call during program
// start-up, which is how these two functions become reachable from outside the unnamed namespace.
const bool kRegistered = RegisterProducer({"sounds", 60, WriteSounds, CheckSounds});

}  // namespace
}  // namespace gamedata

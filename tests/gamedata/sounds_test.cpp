/*
 * Checks the sounds the producer writes: each listed name must be a mono 16-bit wave file of
 * moderate loudness, and the producer's check must report missing, broken and duplicate ones. The
 * first test also parses the header itself, so it does not rest on that check alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/services.h"
#include "gamedata/registry.h"
#include "platform/bytes.h"
#include "platform/paths.h"
#include "producer_folder.h"

namespace {

namespace fs = std::filesystem;

class SoundFolder : public ProducerFolder {
  protected:
    SoundFolder() : ProducerFolder("sounds") {}
    fs::path Eff(const std::string& name) { return dir_ / "EFF" / name; }
};

TEST_F(SoundFolder, EveryPlayedFileIsAShortSixteenBitWav) {
    EXPECT_TRUE(Check().empty());
    std::vector<std::string> names = SoundEffectFileNames();
    EXPECT_EQ(names.size(), 23u);
    for (const std::string& name : names) {
        ASSERT_TRUE(fs::exists(Eff(name))) << name;  // written with the exact case
        std::vector<std::uint8_t> bytes = ReadFileBytes(Eff(name).string());
        ByteReader r(bytes);
        // Moves to byte 22, the channel count of a plain WAV header; the reads and skips after it
        // add up to 44, where the samples start.
        r.Skip(22);
        EXPECT_EQ(r.U16(), 1) << name;  // mono
        std::uint32_t rate = r.U32();
        EXPECT_TRUE(rate == 22050 || rate == 44100) << name;
        r.Skip(6);
        EXPECT_EQ(r.U16(), 16) << name;
        // Not harsh: the loudest sample stays well below full scale.
        r.Skip(8);
        int peak = 0;
        while (r.Remaining() >= 2) peak = std::max(peak, std::abs(int{r.I16()}));
        EXPECT_GT(peak, 8000) << name;
        // Full scale is 32767, so the peak stays below about 73 percent of it.
        EXPECT_LT(peak, 24000) << name;
    }
    EXPECT_TRUE(fs::exists(Eff("1CLICK.wav")));
}

TEST_F(SoundFolder, CheckFindsMissingBrokenAndDuplicateSounds) {
    fs::remove(Eff("POTOP.WAV"));
    fs::resize_file(Eff("ssMovCR.WAV"), 30);
    {
        // The block closes the stream, so its bytes are written out before the check reads them.
        std::ofstream junk(Eff("1CLICK.wav"), std::ios::binary | std::ios::trunc);
        junk << "not a wave at all";
    }
    fs::copy_file(Eff("ssMovBB.WAV"), Eff("ssMovMM.WAV"), fs::copy_options::overwrite_existing);

    std::vector<std::string> failures = Check();
    auto mentions = [&](const std::string& what) {
        for (const std::string& f : failures)
            if (f.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("POTOP.WAV is missing"));
    EXPECT_TRUE(mentions("ssMovCR.WAV"));
    EXPECT_TRUE(mentions("1CLICK.wav"));
    EXPECT_TRUE(mentions("ssMovMM.WAV is the same as ssMovBB.WAV") ||
                mentions("ssMovBB.WAV is the same as ssMovMM.WAV"));
    // Four files were spoiled, so a fifth message would repeat a fault or blame an untouched file.
    EXPECT_EQ(failures.size(), 4u);
}

}  // namespace

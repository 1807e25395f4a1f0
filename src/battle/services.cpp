#include "battle/services.h"

#include <algorithm>

#include "platform/bytes.h"

std::string SoundEffectFileName(TSoundCode code) {
    struct Row {
        int low, high;
        const char* file;
    };
    static const Row kRows[] = {
        {2, 19, "ssMovSU.WAV"},      {90, 99, "ssMovSU.WAV"},     {20, 24, "ssMovEX.WAV"},
        {25, 29, "ssMovGB.WAV"},     {30, 34, "ssMovFR.WAV"},     {35, 39, "ssMovCR.WAV"},
        {50, 59, "ssMovCR.WAV"},     {40, 49, "ssMovDE.WAV"},     {60, 69, "ssMovBB.WAV"},
        {70, 79, "ssMovMM.WAV"},     {80, 89, "ssMovFT.WAV"},     {110, 119, "10ssBumSU.WAV"},
        {125, 129, "20ssBumGB.WAV"}, {130, 134, "25ssBumFR.WAV"}, {135, 139, "60ssBumBB.WAV"},
        {160, 169, "60ssBumBB.WAV"}, {140, 149, "40ssBumDE.WAV"}, {150, 153, "50ssBumCR.WAV"},
        {154, 159, "56ssBumCH.WAV"}, {170, 179, "70ssBumMM.WAV"}, {180, 181, "80ssBumFT.WAV"},
        {182, 189, "85ssBumIN.WAV"}, {200, 203, "90ssBumAR.WAV"}, {204, 206, "95ssBumAH.WAV"},
        {250, 250, "POTOP.WAV"},     {253, 254, "1CLICK.wav"},
    };
    for (const Row& row : kRows)
        if (code >= row.low && code <= row.high) return row.file;
    return "";
}

std::vector<std::string> SoundEffectFileNames() {
    std::vector<std::string> names;
    for (int code = 0; code <= 255; ++code) {
        std::string name = SoundEffectFileName(static_cast<TSoundCode>(code));
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

long double ScoreFactor() {
    static const std::uint8_t kTenth[6] = {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C};
    static const long double kFactor = DecodeReal48(kTenth);
    return kFactor;
}

/*
 * Paces the game with blocking pauses, turns event codes into sound files, and changes production
 * points and score by events. AwardPoints works on GPlayerPP and GBOD through AddProductionPoints
 * and AddScore. It passes the end of a mission to AwardMissionEnd, which reads the result, the
 * turn and objective 1, so GResult must be set beforehand.
 */
#include "battle/services.h"

#include <algorithm>

#include "battle/screen_port.h"
#include "data/game_state.h"
#include "data/scenario.h"
#include "data/unit_types.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/window.h"

void PauseMs(std::int32_t ms) {
    // The thread blocks from here on: show what was drawn before it does.
    Port().PresentPending();
    PresentPendingDrawing();  // every other form of the game screen too
    constexpr std::int64_t kDayMs = 86'400'000;
    const std::int64_t start = TimeOfDayMs();
    for (;;) {
        // Counted across midnight, where the time of day starts again from 0.
        const std::int64_t now = TimeOfDayMs();
        // The 15 counts as time already passed, so a pause of 60 ends once 45 are measured, and
        // one of 15 or less doesn't sleep at all. Across midnight, a start at 86,399,990 and a now
        // of 20 give 30 measured.
        const std::int64_t elapsed = (now - start + kDayMs) % kDayMs + 15;
        if (elapsed >= ms) return;
        // Reached only while ms is above elapsed, so the cast never sees a negative number. The
        // loop then measures again in case the sleep ended early.
        SleepMs(static_cast<std::uint32_t>(ms - elapsed));
    }
}

void PlaySoundEffect(TSoundCode code) {
    if (code == seHQOpen || code == seHQClose) return;
    const std::string path = GBaseDir + "\\EFF\\" + SoundEffectFileName(code);
    // A code without a file hands over the bare folder, which plays nothing.
    if ((code >= 2 && code <= seDestroyed) || code == seClick || code == seShopClick)
        PlaySoundFile(path);
}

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
    // The ranges don't overlap, so their order has no effect; a code in a gap gets the empty name.
    // A hit by type 45 that the target survives is code 145 and gives 40ssBumDE.WAV.
    for (const Row& row : kRows)
        if (code >= row.low && code <= row.high) return row.file;
    return "";
}

std::vector<std::string> SoundEffectFileNames() {
    std::vector<std::string> names;
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would never
    // end.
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

namespace {

void AddScore(std::int64_t points) {
    // The sum is taken modulo 65536, which lets negative points subtract: -50 becomes 65486, and a
    // score of 60 ends as 10.
    GBOD = static_cast<std::uint16_t>(GBOD + static_cast<std::uint16_t>(points & 0xFFFF));
}

void AddProductionPoints(std::int64_t points) {
    GPlayerPP = static_cast<std::int32_t>(static_cast<std::uint32_t>(GPlayerPP) +
                                          static_cast<std::uint32_t>(points));
}

// Turns left before a threshold of objective 1; none once the turn has reached or passed it.
std::int64_t TurnsToSpare(std::uint8_t threshold) {
    return threshold > GVREME ? threshold - GVREME : 0;
}

void AwardMissionEnd() {
    const TObjectiveRec& objective = GObjectives[1];
    if (GResult == rsMinorVictory) AddScore(100);
    if (GResult == rsVictory) AddScore(300);
    if (GResult == rsMajorVictory) AddScore(500);

    std::int64_t spare = 0;
    const bool won = GResult >= rsMinorVictory && GResult <= rsMajorVictory;
    switch (objective.Kind) {
        case otConquerStations:
        case otEliminateUnits:
        case otDestroyAll:
            if (GResult == rsMinorVictory) spare = TurnsToSpare(objective.MinorThreshold);
            if (GResult == rsVictory) spare = TurnsToSpare(objective.VictoryThreshold);
            if (GResult == rsMajorVictory) spare = TurnsToSpare(objective.MajorThreshold);
            break;
        // These kinds count from the turn limit whatever level of victory was reached, while the
        // kinds above use the threshold of that level.
        case otDefendStations:
        case otEscortUnits:
            if (won) spare = TurnsToSpare(objective.TurnLimit);
            break;
        default:
            break;
    }
    // With 8 turns to spare this adds 200 points when the major threshold is below 47, otherwise
    // 8.
    AddScore(objective.MajorThreshold < 47 ? spare * 25 : spare);

    // Tested after the awards above, so this mission's points count towards the 50. The test also
    // keeps the deduction from wrapping the score below 0.
    if (GDifficulty == dfCadet && GBOD >= 50) AddScore(-50);
    if (GDifficulty == dfAdmiral) AddScore(50);
}

}  // namespace

void AwardPoints(TAwardCode code, std::uint8_t type) {
    const long double price = GUnitTypes.InRange(type) ? GUnitTypes[type].Price : 0;
    switch (code) {
        case awMajorStationTaken:
            AddProductionPoints(300);
            break;
        case awStationTaken:
            AddProductionPoints(150);
            AddScore(8);
            break;
        case awEnemyDestroyed:
            // For a price of 1000 the player gains 140 production points and, unless the objective
            // is otDestroyAll, 10 score. Losing a unit of that price costs 14, because the factor
            // of about 0.1 applies there too.
            AddProductionPoints(RoundToInt64(price * 0.14L));
            if (GObjectives[1].Kind != otDestroyAll)
                AddScore(RoundToInt64(ScoreFactor() * 0.1L * price));
            break;
        case awOwnUnitLost:
            AddProductionPoints(-RoundToInt64(ScoreFactor() * 0.14L * price));
            break;
        case awEscortArrived:
            AddProductionPoints(200);
            break;
        case awMissionEnd:
            AwardMissionEnd();
            break;
        default:
            break;
    }
    Port().SetLabelCaption(BattleLabel::LBpare, "PP:" + std::to_string(GPlayerPP));
}

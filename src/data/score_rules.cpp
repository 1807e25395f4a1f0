/*
 * Scores a finished mission and moves a campaign on to its next one. Each rank comes from cutting
 * a maximum into equal slices and walking up the thresholds until one is above the score, so more
 * points give a smaller index. Results travel through globals: RecordCampaignMissionResult writes
 * into the slot of GCampaign.Step, so it has to run before LeaveMissionEndState raises Step.
 */
#include "data/score_rules.h"

#include "battle/services.h"
#include "data/game_state.h"
#include "data/message_kinds.h"
#include "data/scenario.h"
#include "platform/bytes.h"
#include "platform/io_error.h"

namespace {

// Extended-precision reciprocals, as the rank rules form them.
const long double kThirteenth = 1.0L / 13.0L;
const long double kTwentyEighth = 1.0L / 28.0L;

std::uint16_t Threshold(std::uint16_t base, long double reciprocal, int k) {
    // With base 1300, a thirteenth and k = 3 this gives 300. The rank loops keep k below the
    // divisor, so the result stays below 65536.
    const long double product = (static_cast<long double>(base) * reciprocal) * k;
    return static_cast<std::uint16_t>(RoundToInt64(product));
}

}  // namespace

std::uint16_t ComputeMissionMaxScore() {
    int ordinary = 0;
    for (int i = 1; i <= GStations.Count && i <= kMaxStations; ++i) {
        const TStationRec& s = GStations.Station[i];
        if (s.StartOwner == 2 && s.Class == scOrdinary) ++ordinary;
    }
    // Cleared before it is read below, so a destroy-all mission has no force share: with 3 counted
    // stations its maximum is 24 + 550 = 574.
    if (GObjectives[1].Kind == otDestroyAll) GEnemyForceValue = 0;
    const long double w = GEnemyForceValue;
    const std::int64_t share = RoundToInt64(ScoreFactor() * 0.07L * w);
    return static_cast<std::uint16_t>(share + 8 * ordinary + 550);
}

std::uint16_t MissionRankThreshold(std::uint16_t max, int k) {
    return Threshold(max, kThirteenth, k);
}

std::uint16_t CampaignRankThreshold(std::uint16_t total, int k) {
    return Threshold(total, kTwentyEighth, k);
}

std::uint8_t ComputeMissionRank() {
    const std::uint16_t max = ComputeMissionMaxScore();
    // For a maximum of 1300 and 250 points, k = 3 is the first threshold above the score (300),
    // which gives rank 26.
    for (int k = 1; k <= 12; ++k)
        if (GBOD < MissionRankThreshold(max, k)) return static_cast<std::uint8_t>(29 - k);
    return kHighestMissionRank;
}

std::uint8_t ComputeCampaignRank() {
    std::uint16_t total = 0;
    for (int i = 1; i <= kCampaignMissions; ++i)
        if (GCampaign.Missions[i].Result != 0)
            total = static_cast<std::uint16_t>(total + GCampaign.Missions[i].MaxScore);
    // Without this exit every threshold would be 0, no score would lie below one, and the loop
    // would end in rank 1.
    if (total == 0) return kLowestRank;
    for (int k = 1; k <= 27; ++k)
        if (GCampaign.Score < CampaignRankThreshold(total, k))
            return static_cast<std::uint8_t>(29 - k);
    return 1;
}

void RecordCampaignMissionResult() {
    GCampaign.CarriedPP = GPlayerPP >= 0 ? static_cast<std::uint16_t>(GPlayerPP) : 0;
    // The points are added before the step is checked, so a step outside the table still counts
    // them but leaves no mission entry.
    GCampaign.Score = static_cast<std::uint16_t>(GCampaign.Score + GBOD);
    const std::uint8_t s = GCampaign.Step;
    if (s < 1 || s > kCampaignMissions) return;
    TCampaignMissionRec& m = GCampaign.Missions[s];
    m.Result = GResult;
    m.MaxScore = ComputeMissionMaxScore();
    m.Score = GBOD;
}

TNextCampaignMission FindNextCampaignMission(std::uint8_t campaignCode, std::uint8_t step) {
    TNextCampaignMission next;
    const std::vector<TScenarioRec> records = ReadScenarioFile();
    const TScenarioRec* campaign = nullptr;
    for (const TScenarioRec& r : records)  // a later record overrides an earlier one
        if (r.Kind == gmCampaign && r.Code == campaignCode) campaign = &r;
    if (campaign == nullptr) return next;
    // A code without a record is passed over: with codes 5, 9, 0, step 1 and no record for 5, the
    // result is 9 at step 2. A step of 0 or above 16 finds nothing.
    for (int s = step; s >= 1 && s <= kCampaignCodeSlots; ++s) {
        const std::uint8_t code = campaign->CampaignCodes[s];
        if (code == 0) break;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].Code != code) continue;
            next.Code = code;
            next.Step = static_cast<std::uint8_t>(s);
            next.Record = static_cast<std::uint16_t>(i + 1);
            next.Name = records[i].Name;
            return next;
        }
    }
    return next;
}

std::uint8_t GetNextCampaignMissionCode(std::uint8_t campaignCode, std::uint8_t step) {
    const std::uint8_t code = FindNextCampaignMission(campaignCode, step).Code;
    if (code == 0) GCampaign.Finished = 1;
    return code;
}

TMissionEndExit LeaveMissionEndState() {
    TMissionEndExit exit;
    ResetGameState();
    // Falling back to mission mode here makes the next test reset the campaign too.
    if (GGameMode == gmCampaign && (GResult == rsDefeat || GResult == rsAborted))
        GGameMode = gmMission;
    if (GGameMode == gmDeathMatch || GGameMode == gmMission) ResetCampaignState();
    if (GGameMode != gmCampaign) return exit;

    GCampaign.Step = static_cast<std::uint8_t>(GCampaign.Step + 1);
    TNextCampaignMission next;
    try {
        next = FindNextCampaignMission(static_cast<std::uint8_t>(GCampaign.Code), GCampaign.Step);
    } catch (const IoError& e) {
        exit.Error = e.what();
        GScenarioCode = 0;
        ResetCampaignState();
        GGameMode = gmMission;
        return exit;
    }
    GScenarioCode = next.Code;
    if (next.Code == 0) {
        GCampaign.Finished = 1;
    } else {
        // The search may have skipped steps, so Step follows the mission found; otherwise the next
        // result would be booked into the wrong slot.
        GCampaign.Step = next.Step;
    }
    if (GCampaign.Finished == 1) {
        ResetCampaignState();
        return exit;
    }
    GMessageKind = mkNextMission;
    exit.NextMission = true;
    exit.NextMissionName = next.Name;
    return exit;
}

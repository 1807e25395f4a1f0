// The score rules the mission end and the score tables share: a mission's maximum score, the
// mission and campaign ranks, and the campaign bookkeeping around a mission's end.
#pragma once

#include <cstdint>
#include <string>

// Rank indices: 1 the highest a campaign earns, 16 the highest of a mission, 28 the lowest.
inline constexpr std::uint8_t kLowestRank = 28;
inline constexpr std::uint8_t kHighestMissionRank = 16;

// MAX of the running mission: the enemy force's share, 8 a computer-held ordinary station and
// 550. A mission of kind 5 (destroy all) clears GEnemyForceValue for every later reader.
std::uint16_t ComputeMissionMaxScore();
// The rank 16..28 of GBOD against the running mission's MAX.
std::uint8_t ComputeMissionRank();
// The rank 1..28 of GCampaign.Score against the maximum of the campaign's won missions; a
// campaign without a won mission has nothing to measure against and gets the lowest rank.
std::uint8_t ComputeCampaignRank();

// The thresholds themselves, for the ranks above: mission R(k), k = 1..12, and campaign Q(k),
// k = 1..27.
std::uint16_t MissionRankThreshold(std::uint16_t max, int k);
std::uint16_t CampaignRankThreshold(std::uint16_t total, int k);

// Books the ended mission into GCampaign at its Step: the points carried on (0 when negative),
// the campaign score and the step's result, maximum and score.
void RecordCampaignMissionResult();

// The campaign's next mission that the scenario database holds: from `step` on, the first
// code that names a record; a 0 ends the list, and so does step 16. Code 0 when there is none.
// May raise the input/output error.
struct TNextCampaignMission {
    std::uint8_t Code = 0;
    std::uint8_t Step = 0;     // the step of that code
    std::uint16_t Record = 0;  // its record number
    std::string Name;          // its name, the message window's caption
};
TNextCampaignMission FindNextCampaignMission(std::uint8_t campaignCode, std::uint8_t step);
// FindNextCampaignMission's code; 0 also sets GCampaign.Finished.
std::uint8_t GetNextCampaignMissionCode(std::uint8_t campaignCode, std::uint8_t step);

// What leaving the mission end does to the game state, in its order: the game reset, a lost or
// aborted campaign falls back to mode 2, the campaign reset outside a campaign, and in a
// campaign the next step. A scenario-file error ends the campaign (its text is handed back for
// the box) so the player is back at the menu, never at the same mission end again.
struct TMissionEndExit {
    bool NextMission = false;  // the message and the briefing of GScenarioCode follow
    std::string NextMissionName;
    std::string Error;  // a scenario-file error, shown by the screen
};
TMissionEndExit LeaveMissionEndState();

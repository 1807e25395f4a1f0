/*
 * Holds one replaceable screens pointer, initially aimed at a static default object.
 */
#include "battle/game_screens.h"

#include "data/score_rules.h"

namespace {
GameScreens gHeadless;
GameScreens* gScreens = &gHeadless;
}  // namespace

GameScreens& Screens() {
    return *gScreens;
}

void SetGameScreens(GameScreens* screens) {
    // Not owned: the caller keeps the object alive until it is replaced.
    gScreens = screens != nullptr ? screens : &gHeadless;
}

std::uint16_t GameScreens::GetNextCampaignMissionCode(std::uint16_t campaignCode,
                                                      std::uint8_t step) {
    // Only the low byte counts: 0x0102 is looked up as 2.
    return ::GetNextCampaignMissionCode(static_cast<std::uint8_t>(campaignCode & 0xFF), step);
}

void GameScreens::RecordCampaignMissionResult() {
    ::RecordCampaignMissionResult();
}

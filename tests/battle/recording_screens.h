// The game's other screens for engine tests: every call the battle engine makes of them is
// written into an event list (usually the fake screen's, so both read in one order), with what
// the game state said at that moment. A test may hang behaviour on the mission end (a new
// mission starting inside it) and on the campaign calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle/game_screens.h"
#include "data/game_state.h"

class RecordingScreens : public GameScreens {
  public:
    explicit RecordingScreens(std::vector<std::string>& events) : events_(events) {
        SetGameScreens(this);
    }
    ~RecordingScreens() override { SetGameScreens(nullptr); }
    RecordingScreens(const RecordingScreens&) = delete;
    RecordingScreens& operator=(const RecordingScreens&) = delete;

    void ShowMessageWindow() override {
        messageKinds.push_back(GMessageKind);
        events_.push_back("message " + std::to_string(GMessageKind));
        if (onMessage) onMessage();
    }
    void CloseMessageWindow() override { events_.push_back("close message"); }

    void ShowMissionEnd() override {
        ++missionEnds;
        endTurn = GVREME;
        endResult = GResult;
        events_.push_back("mission end " + std::to_string(GResult));
        if (onMissionEnd) onMissionEnd();
    }

    std::uint16_t GetNextCampaignMissionCode(std::uint16_t campaignCode,
                                             std::uint8_t step) override {
        events_.push_back("next code " + std::to_string(campaignCode) + " step " +
                          std::to_string(step));
        if (nextCode) return nextCode();
        return 0;
    }
    void RecordCampaignMissionResult() override {
        events_.push_back("record result " + std::to_string(GResult));
        if (onRecord) onRecord();
    }

    std::vector<std::uint8_t> messageKinds;  // GMessageKind at every showing
    int missionEnds = 0;
    std::uint16_t endTurn = 0;  // GVREME and GResult when the mission end showed
    std::uint8_t endResult = 0;
    std::function<void()> onMessage;
    std::function<void()> onMissionEnd;
    std::function<std::uint16_t()> nextCode;
    std::function<void()> onRecord;

  private:
    std::vector<std::string>& events_;
};

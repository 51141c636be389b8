#pragma once

#include "services/analytics/HireTarget.hpp"

#include <string_view>

namespace Alpha {

class Building;
class Faction;

// The game's design events for the analytics service: dialog results at once, and at the end
// of a game its summary and what the player did in it. The per-game counters and their block
// in the session file are core's GameSessionCache; this class counts into it and sends from
// it. One instance for the run; main thread only.
class AnalyticsHelper {
public:
    static AnalyticsHelper& Instance();

    // Counting only; sent when the game ends.
    void LogQuestionEvent(const Faction* faction, bool decision);
    void LogBuildingEvent(const Building* building);
    void LogBuildingUpgradeEvent(const Building* building);

    // `offerKey` empty: the market closed with no offer taken, the one case that is sent.
    void LogStoreDialogEvent(std::string_view offerKey);
    // A use also counts towards the game's summary.
    void LogConsulDialogEvent(bool used);
    // 10, 1 and 0 send the bundle, single and cancelled results; every count is sent as
    // "CardsDialog:CardsCount".
    void LogCardsDialogEvent(int count);
    void LogHireEvent(HireTarget target, bool hired);

    // Games of 3 turns or fewer, or without a session, send nothing. Otherwise the eight
    // summary events, again with the game's number in their prefix for the player's 1st,
    // 3rd, 8th and 16th reported game, then the answers and the region management. The
    // profile's count of reported games grows by one.
    void LogGameResultEvent();
    // Each sends its counters and then drops them.
    void SubmitQuestionEvents();
    void SubmitManageRegionEvent();
    void SubmitGameSessionCache();

    void ResetQuestionEvents();
    void ResetManageRegionEvent();
    void ResetConsulDialogEvent();
    void ResetGameSessionCache();

private:
    AnalyticsHelper() = default;
};

}  // namespace Alpha

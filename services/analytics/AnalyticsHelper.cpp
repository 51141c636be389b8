/*
 * Reports player choices and game results to the analytics SDK as named design events. Dialog
 * outcomes are sent at once, while question answers, buildings, upgrades and consul uses are
 * gathered in the session cache. LogGameResultEvent sends the finished game's summary and then
 * submits the gathered answers and region counters, which are reset once sent.
 * SubmitGameSessionCache sends those two groups without a summary.
 */
#include "services/analytics/AnalyticsHelper.hpp"

#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/session/GameSessionCache.hpp"
#include "platform/sdk/GameAnalyticsSdk.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

namespace Alpha {
namespace {

using platform::sdk::GameAnalyticsSdk;

void Send(const std::string& name) { GameAnalyticsSdk::NewDesignEvent(name); }
// The SDK takes single-precision values; the counters are converted.
void Send(const std::string& name, int value) { GameAnalyticsSdk::NewDesignEvent(name, static_cast<float>(value)); }

GameSessionCache& Cache() { return GameSessionCache::Instance(); }

// The summary's names after the prefix, with the session's values, in the order sent.
void SendSummary(const std::string& prefix, const std::array<int, 8>& values) {
    // Paired with the values by position, so a change of order here needs the same change in the
    // array that LogGameResultEvent builds.
    static constexpr std::array<const char*, 8> names = {
        "TurnsCount",      "MaxCapturedRegions", "CompletedQuestsCount", "CoinsFromQuestions",
        "CoinsFromQuests", "CoinsSpent",         "MoneySpent",           "UsingConsulCount",
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        Send(prefix + names[i], values[i]);
    }
}

// Reported games whose summary is sent a second time under their number: the 1st, 3rd, 8th
// and 16th (the stored count before this game).
bool IsMilestone(int reportedBefore) {
    static constexpr std::array<int, 4> milestones = {0, 2, 7, 15};
    return std::find(milestones.begin(), milestones.end(), reportedBefore) != milestones.end();
}

// Sends one event per key, named prefix plus key, with the count as its value. A missing map sends
// nothing, and counts below 1 are skipped.
void SendCounters(const std::optional<GameSessionCache::CounterMap>& counters, const std::string& prefix) {
    if (!counters) {
        return;
    }
    for (const auto& [key, count] : *counters) {
        if (count >= 1) {
            Send(prefix + key, count);
        }
    }
}

}  // namespace

AnalyticsHelper& AnalyticsHelper::Instance() {
    static AnalyticsHelper instance;
    return instance;
}

// Only recorded here; SubmitQuestionEvents sends the totals for each faction later.
void AnalyticsHelper::LogQuestionEvent(const Faction* faction, bool decision) {
    Cache().LogQuestionEvent(faction, decision);
}

void AnalyticsHelper::LogBuildingEvent(const Building* building) { Cache().LogBuildingEvent(building); }

void AnalyticsHelper::LogBuildingUpgradeEvent(const Building* building) { Cache().LogBuildingUpgradeEvent(building); }

void AnalyticsHelper::LogStoreDialogEvent(std::string_view offerKey) {
    // Only a dialog closed without an offer is reported here; a non-empty key sends nothing.
    if (offerKey.empty()) {
        Send("StoreDialog:Result:Nothing");
    }
}

void AnalyticsHelper::LogConsulDialogEvent(bool used) {
    if (used) {
        Send("ConsulDialog:Result:Used");
        // The use is also counted in the cache, from which the game summary takes its
        // UsingConsulCount.
        Cache().LogConsulUse();
    } else {
        Send("ConsulDialog:Result:Cancelled");
    }
}

void AnalyticsHelper::LogCardsDialogEvent(int count) {
    // Only 10, 1 and 0 have a named result. Any other count, such as 3, sends just the CardsCount
    // event below, which follows the named results too.
    switch (count) {
        case 10: Send("CardsDialog:Result:OpenBundle"); break;
        case 1: Send("CardsDialog:Result:OpenOne"); break;
        case 0: Send("CardsDialog:Result:Cancelled"); break;
        default: break;
    }
    Send("CardsDialog:CardsCount", count);
}

void AnalyticsHelper::LogHireEvent(HireTarget target, bool hired) {
    switch (target) {
        case HireTarget::Security:
            Send(hired ? "HireGuardDialog:Result:Hired" : "HireGuardDialog:Result:Cancelled");
            break;
        case HireTarget::Mayor:
            Send(hired ? "HireMayorDialog:Result:Hired" : "HireMayorDialog:Result:Cancelled");
            break;
    }
}

void AnalyticsHelper::LogGameResultEvent() {
    GameSession* session = GameSession::Current();
    // A game needs at least 4 turns to be reported. A shorter one is not counted towards the
    // milestones either, and its gathered answers and region counters stay in the cache.
    if (session == nullptr || session->Turns() <= 3) {
        return;
    }
    // Built once, so that a milestone's second summary carries the same numbers as the first.
    const std::array<int, 8> values = {
        session->Turns(),           session->MaxCapturedRegions, session->CompletedQuestsCount,
        session->CoinsFromQuestions, session->CoinsFromQuests,   session->CoinsSpend,
        session->MoneySpend(),      Cache().UsingConsulCounter(),
    };
    SendSummary("GameResult:", values);

    Player& player = Player::RealPlayer();
    const int reportedBefore = player.Analytics_LastGameSessionNumber();
    // The count only grows; at the top of the range it stays there.
    if (reportedBefore < INT_MAX) {
        player.SetAnalytics_LastGameSessionNumber(reportedBefore + 1);
    }
    // Tests the count from before this game: with 2 games reported earlier this is the 3rd, and
    // its events are named like "GameResult:3:TurnsCount". The largest milestone is 15, so the + 1
    // cannot overflow here.
    if (IsMilestone(reportedBefore)) {
        SendSummary("GameResult:" + std::to_string(reportedBefore + 1) + ":", values);
    }
    SubmitQuestionEvents();
    SubmitManageRegionEvent();
}

void AnalyticsHelper::SubmitQuestionEvents() {
    const auto& answers = Cache().QuestionEvents();
    if (!answers || answers->Empty()) {
        return;
    }
    for (const auto& [faction, values] : *answers) {
        // Yes and No are separate events, and a zero total sends none: 3 yes and 0 no give a
        // single ":Yes" event with the value 3.
        if (values.Yes > 0) {
            Send("Question:" + faction + ":Yes", values.Yes);
        }
        if (values.No > 0) {
            Send("Question:" + faction + ":No", values.No);
        }
    }
    // Reset after sending, so that a later submission does not count the same answers again.
    Cache().ResetQuestionEvents();
}

void AnalyticsHelper::SubmitManageRegionEvent() {
    GameSessionCache& cache = Cache();
    // The name is part of the event's own name and the value is a fixed 1, so each submission adds
    // one for the building that came first. An empty name means that there was none.
    if (!cache.FirstBuildingName().empty()) {
        Send("ManageRegion:FirstBuilding:" + cache.FirstBuildingName(), 1);
    }
    if (!cache.FirstUpgradeName().empty()) {
        Send("ManageRegion:FirstUpgrade:" + cache.FirstUpgradeName(), 1);
    }
    SendCounters(cache.BuildingsCounter(), "ManageRegion:Buildings:");
    SendCounters(cache.UpgradesCounter(), "ManageRegion:Upgrades:");
    // The first keys go with the maps, so a second submission sends nothing twice.
    cache.ResetManageRegionEvent();
}

// Sends what has been gathered whatever the number of turns, and leaves the stored count of
// reported games alone.
void AnalyticsHelper::SubmitGameSessionCache() {
    SubmitQuestionEvents();
    SubmitManageRegionEvent();
}

// The reset methods from here on pass straight to the cache and send no events.
void AnalyticsHelper::ResetQuestionEvents() { Cache().ResetQuestionEvents(); }

void AnalyticsHelper::ResetManageRegionEvent() { Cache().ResetManageRegionEvent(); }

void AnalyticsHelper::ResetConsulDialogEvent() { Cache().ResetConsulDialogEvent(); }

void AnalyticsHelper::ResetGameSessionCache() { Cache().ResetGameSessionCache(); }

}  // namespace Alpha

#pragma once

#include "services/gamecenter/GameCenter.hpp"

namespace Ostra::GameCenter {

// The platform instance where there are no game services: every request is answered
// NotSupported at once, so a synchronisation ends at once with NotSupported and raises no
// sync events. This program never chooses it (the facade makes the Google Play variant).
class GameCenter_Dummy : public GameCenter {
public:
    Ostra::LogLevel LogLevelImpl() override { return Ostra::LogLevel::Debug; }
    void SetLogLevelImpl(Ostra::LogLevel) override {}
    bool SupportedImpl() override { return false; }
    void StartImpl(const GameCenterSettings&) override {}
    std::string PlayerNameImpl() override { return {}; }
    bool AuthenticatedImpl() override { return false; }
    bool ShowsCompletionBannerImpl() override { return false; }
    void SetShowsCompletionBannerImpl(bool) override {}
    void ShowAchievementsImpl(GameCenterEventHandler callback) override;
    void ShowLeaderboardsImpl(GameCenterEventHandler callback) override;
    std::shared_ptr<IRoutine> RequestData(std::shared_ptr<ISyncOperationContext> context) override;
    std::shared_ptr<IRoutine> SubmitData(std::shared_ptr<ISyncOperationContext> context) override;
    void ResetAllDataImpl() override {}
};

}  // namespace Ostra::GameCenter

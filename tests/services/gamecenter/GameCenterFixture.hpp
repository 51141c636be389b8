#pragma once

#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "framework/core/OstraFoundation.hpp"
#include "platform/io/Log.hpp"
#include "services/gamecenter/GameCenter.hpp"
#include "services/gamecenter/GameCenterMobile.hpp"
#include "services/gamecenter/GameCenterSettings.hpp"
#include "tests/framework/core/FrameworkFixture.hpp"

#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace gamecenter_test {

using namespace Ostra::GameCenter;
using Codes = GameCenterResultCodes;

// A mobile platform over an in-memory service: loads report what the service holds, submits
// raise it and report it back, both at once (during the call) unless told to hold the
// answer. Scripted codes replace the outcome of the next batch calls, in order; a throwing
// batch call or sign-in check can be asked for. Every call is journalled.
class FakeMobile : public GameCenterMobile {
public:
    bool supported = true;
    bool signedIn = true;
    bool throwOnAuthentication = false;
    bool holdAnswers = false;
    std::deque<Codes> nextCodes;
    // The next batch call throws.
    bool throwNext = false;
    std::map<std::string, std::int32_t> serviceAchievements;
    std::map<std::string, std::int64_t> serviceLeaderboards;
    std::vector<std::string> journal;
    std::vector<std::function<void()>> held;

    void ReleaseHeld() {
        auto answers = std::exchange(held, {});
        for (auto& answer : answers) {
            answer();
        }
    }

    Ostra::LogLevel LogLevelImpl() override { return Ostra::LogLevel::Info; }
    void SetLogLevelImpl(Ostra::LogLevel) override {}
    bool SupportedImpl() override { return supported; }
    void StartImpl(const GameCenterSettings&) override { journal.push_back("Start"); }
    std::string PlayerNameImpl() override { return "player"; }
    bool AuthenticatedImpl() override {
        journal.push_back("IsConnected");
        if (throwOnAuthentication) {
            throw std::runtime_error("sign-in check failed");
        }
        return signedIn;
    }
    bool ShowsCompletionBannerImpl() override { return false; }
    void SetShowsCompletionBannerImpl(bool) override {}
    void ShowAchievementsImpl(GameCenterEventHandler) override {}
    void ShowLeaderboardsImpl(GameCenterEventHandler) override {}
    void ResetAllDataImpl() override { journal.push_back("ResetAllData"); }

    void LoadAchievementsImpl(const AchievementBatch& batch, GameCenterEventHandler callback) override {
        Batch("LoadAchievements", batch, std::move(callback), [this, batch] {
            for (const auto& achievement : batch) {
                if (const auto it = serviceAchievements.find(achievement->Identifier); it != serviceAchievements.end()) {
                    achievement->SetScore(DataSource::Remote, it->second, true);
                }
            }
        });
    }
    void SubmitAchievementsImpl(const AchievementBatch& batch, GameCenterEventHandler callback) override {
        Batch("SubmitAchievements", batch, std::move(callback), [this, batch] {
            for (const auto& achievement : batch) {
                std::int32_t& stored = serviceAchievements[achievement->Identifier];
                stored = std::max(stored, achievement->Score());
                achievement->SetScore(DataSource::Remote, stored, true);
            }
        });
    }
    void LoadLeaderboardsImpl(const LeaderboardBatch& batch, GameCenterEventHandler callback) override {
        Batch("LoadLeaderboards", batch, std::move(callback), [this, batch] {
            for (const auto& leaderboard : batch) {
                if (const auto it = serviceLeaderboards.find(leaderboard->Identifier); it != serviceLeaderboards.end()) {
                    leaderboard->SetScore(DataSource::Remote, it->second);
                }
            }
        });
    }
    void SubmitLeaderboardsImpl(const LeaderboardBatch& batch, GameCenterEventHandler callback) override {
        Batch("SubmitLeaderboards", batch, std::move(callback), [this, batch] {
            for (const auto& leaderboard : batch) {
                std::int64_t& stored = serviceLeaderboards[leaderboard->Identifier];
                stored = std::max(stored, leaderboard->Score());
                leaderboard->SetScore(DataSource::Remote, stored);
            }
        });
    }

private:
    template <class Items, class Merge>
    void Batch(const std::string& name, const Items& batch, GameCenterEventHandler callback, Merge merge) {
        std::string entry = name + "(";
        for (const auto& item : batch) {
            entry += (entry.back() == '(' ? "" : ",") + item->Identifier;
        }
        journal.push_back(entry + ")");
        if (std::exchange(throwNext, false)) {
            throw std::runtime_error(name + " failed");
        }
        Codes code = Codes::Ok;
        if (!nextCodes.empty()) {
            code = nextCodes.front();
            nextCodes.pop_front();
        }
        auto answer = [this, code, callback = std::move(callback), merge] {
            if (code == Codes::Ok) {
                merge();
            }
            callback(this, GameCenterEventArgs{code, {}});
        };
        if (holdAnswers) {
            held.push_back(std::move(answer));
        } else {
            answer();
        }
    }
};

// A started framework foundation with the game-services module's class-wide state clean
// before and after, a fresh player profile, and helpers to start the module on a platform
// instance of the test's choice.
class GameCenterFixture : public Ostra::testing::FrameworkFixture {
protected:
    GameCenterFixture() {
        GameCenter::ResetStatics();
        Alpha::Player::SetRealPlayer(nullptr);
        Alpha::AchievementProgress::SetRegistry(nullptr);
        Ostra::OstraFoundation::CreateHost().BuildAndRun();
    }

    ~GameCenterFixture() override {
        // Before the engine goes: waiting callbacks may refer to the test's locals.
        GameCenter::ResetStatics();
        Alpha::AchievementProgress::SetRegistry(nullptr);
        Alpha::Player::SetRealPlayer(nullptr);
    }

    template <class T = FakeMobile>
    T& UsePlatform() {
        T& platform = Ostra::OstraFoundation::Instance().GetExtensionComponentInstance<T>(GameCenter::UNIQUE_NAME);
        GameCenter::SetInstance(&platform);
        return platform;
    }

    // Starts the module with the given objects on the platform instance in use.
    void StartModule(std::vector<std::shared_ptr<GcAchievement>> achievements = {},
                     std::vector<std::shared_ptr<GcLeaderboard>> leaderboards = {}) {
        GameCenterSettings settings;
        for (auto& achievement : achievements) {
            settings.Achievements->Add(std::move(achievement));
        }
        for (auto& leaderboard : leaderboards) {
            settings.Leaderboards->Add(std::move(leaderboard));
        }
        GameCenter::Run(settings);
    }

    // Steps frames of `seconds` each until the predicate holds, at most `frames` of them.
    template <class Predicate>
    bool StepUntil(Predicate predicate, int frames = 600, float seconds = FrameSeconds) {
        for (int i = 0; i < frames; ++i) {
            if (predicate()) {
                return true;
            }
            engine->Step(seconds);
        }
        return predicate();
    }

    // Callbacks that record each result they get.
    GameCenterEventHandler Recorder(std::vector<Codes>& results) {
        return [&results](GameCenter*, const GameCenterEventArgs& args) { results.push_back(args.ResultCode); };
    }
};

}  // namespace gamecenter_test

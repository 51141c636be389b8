/*
 * Stands in for the screens behind a game session: from construction to destruction it is the
 * installed host, and it appends scene switches, resets and button hides to lists that a test
 * compares afterwards. Destruction leaves no host installed, even if another was set before.
 */
#pragma once

#include "core/session/GameSession.hpp"
#include "core/session/IGameSessionHost.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Alpha::Testing {

// Records what the session asks of the screens while it is installed as the session's host.
class FakeSessionHost : public IGameSessionHost {
public:
    struct Switch {
        std::string scene;
        float delay;
        bool operator==(const Switch&) const = default;
    };

    FakeSessionHost() { GameSession::SetHost(this); }
    ~FakeSessionHost() override { GameSession::SetHost(nullptr); }
    FakeSessionHost(const FakeSessionHost&) = delete;
    FakeSessionHost& operator=(const FakeSessionHost&) = delete;

    void SwitchScene(std::string_view sceneName, float delaySeconds) override {
        Switches.push_back({std::string(sceneName), delaySeconds});
    }
    void ResetGame(bool startNew) override {
        Resets.push_back(startNew);
        // Taken during the call, since the current session may be another one by the time the test
        // looks. The pointer is not owned.
        SessionAtReset = GameSession::Current();
    }
    void SaveRootState(GameSession& session) override {
        // Setting the callback is optional, and calling an empty std::function throws.
        if (OnSaveRootState) {
            OnSaveRootState(session);
        }
    }
    void HideQuestButton(bool animate) override { QuestButtonHides.push_back(animate); }

    std::vector<Switch> Switches;
    std::vector<bool> Resets;
    GameSession* SessionAtReset = nullptr;
    std::vector<bool> QuestButtonHides;
    std::function<void(GameSession&)> OnSaveRootState;
};

}  // namespace Alpha::Testing

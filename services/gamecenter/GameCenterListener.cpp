/*
 * Receives the plug-in's calls and passes them to the bridge on the main thread. Each handler
 * copies what it needs out of the Java arguments, queues the work and returns an empty value at
 * once, so the calling thread does not wait for the bridge.
 */
#include "services/gamecenter/GameCenterListener.hpp"

#include "platform/io/Log.hpp"
#include "services/gamecenter/GameCenter_GooglePlay.hpp"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace Ostra::GameCenter {

namespace {

// A null reply becomes an empty string, so AsString is not asked of a null value.
std::string Text(const platform::JavaValue& value) { return value.IsNull() ? std::string() : value.AsString(); }

}  // namespace

GameCenterListener::GameCenterListener(GameCenter_GooglePlay& bridge,
                                       std::shared_ptr<platform::MainThreadQueue> mainThread)
    : platform::JavaProxy(INTERFACE), _bridge(&bridge), _mainThread(std::move(mainThread)) {
    using Arguments = std::vector<platform::JavaValue>;
    // Answered on the calling thread; nothing is queued for a connection change.
    Implement("onConnectionStateChanged", 1, [](const Arguments&) { return platform::JavaValue(); });
    for (const char* method : {"onClosedAchievementsView", "onClosedLeaderboardsView"}) {
        Implement(method, 2, [this](const Arguments& arguments) {
            const std::int32_t code = arguments.at(1).AsInt();
            OnMainThread([code](GameCenter_GooglePlay& bridge) { bridge.OnClosedNativeView(code); });
            return platform::JavaValue();
        });
    }
    // The request number argument is not used: the reply's own "rId" decides.
    for (const char* method : {"onLoadAchievementsResult", "onSubmitAchievementsResult"}) {
        // Load and submit replies share one handler. The text is copied into the queued work,
        // which therefore does not depend on the Java arguments.
        Implement(method, 2, [this](const Arguments& arguments) {
            OnMainThread([json = Text(arguments.at(1))](GameCenter_GooglePlay& bridge) { bridge.UpdateAchievements(json); });
            return platform::JavaValue();
        });
    }
    for (const char* method : {"onLoadLeaderboardsResult", "onSubmitLeaderboardsResult"}) {
        Implement(method, 2, [this](const Arguments& arguments) {
            OnMainThread([json = Text(arguments.at(1))](GameCenter_GooglePlay& bridge) { bridge.UpdateLeaderboards(json); });
            return platform::JavaValue();
        });
    }
}

void GameCenterListener::OnMainThread(std::function<void(GameCenter_GooglePlay&)> work) const {
    _mainThread->Run([bridge = _bridge, work = std::move(work)] {
        // Looked up when the work runs, not when it is queued, because the bridge may disappear in
        // between; the reply is then dropped.
        GameCenter_GooglePlay* target = bridge.Get();
        if (target == nullptr) {
            return;
        }
        try {
            work(*target);
        } catch (const std::exception& error) {
            platform::Log::Error("Game services: handling a reply of the plug-in failed");
            platform::Log::Exception(error);
        }
    });
}

}  // namespace Ostra::GameCenter

#pragma once

#include "platform/native/JavaValue.hpp"
#include "platform/sdk/ReplyThread.hpp"
#include "platform/sdk/ServiceStore.hpp"

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class JavaBridge;
}

namespace platform::sdk {

// The desktop's stand-in for the phone's game-services plug-in: the Java classes
// "org.ostra.gamecenter.googleplay.GameCenter" and "org.ostra.gamecenter.googleplay.Log" on
// the Java bridge, over a local service that keeps the best score per identifier in its own
// file in the data folder (ServiceStore, apart from the player's files) and accepts any
// identifier. Request numbers count from 1. Each load or submit is answered through the
// listener with a JSON reply {"rId", "rc", "data": [{"oId", "oVal"}]} from the stand-in's
// own thread after the set latency; signed in by default.
//
// Tests script faults, each used by the next load or submit request (in the order given),
// switch the sign-in, and wait for the replies sent so far. The platform views are a plain
// list of the stored scores (ServicesView), closed by a tap or the back key.
//
// Threads: the Java calls come from the main thread; the replies go out from the reply
// thread, which only calls the listener with ready-made text.
class GameServicesStandIn : public std::enable_shared_from_this<GameServicesStandIn> {
public:
    static constexpr const char* NATIVE_CLASS = "org.ostra.gamecenter.googleplay.GameCenter";
    static constexpr const char* NATIVE_LOG_CLASS = "org.ostra.gamecenter.googleplay.Log";
    static constexpr const char* LISTENER_INTERFACE = "org.ostra.gamecenter.googleplay.GameCenterListener";

    enum class Fault {
        NativeCode,          // the reply carries `nativeCode` and no data
        MalformedJson,       // the reply is not JSON
        MissingRequestId,    // no "rId"
        MissingResultCode,   // no "rc"
        MissingValue,        // data elements without "oVal"
        UnknownRequestId,    // "rId" names no request made
        AnsweredRequestId,   // "rId" names the request answered last
        LostReply,           // no reply at all
        DuplicateRequestNumber,  // the request gets the number of the one before
    };
    struct ScriptedFault {
        Fault kind;
        std::int32_t nativeCode = 0;
    };

    // Registers the two classes on `bridge` (replacing earlier ones); the bridge's classes
    // keep the stand-in alive.
    static std::shared_ptr<GameServicesStandIn> Install(JavaBridge& bridge);

    GameServicesStandIn();

    bool SignedIn() const { return _signedIn; }
    void SetSignedIn(bool signedIn) { _signedIn = signedIn; }
    void SetLatency(std::chrono::milliseconds latency) { _latency = latency; }
    void ScriptFault(ScriptedFault fault) { _faults.push_back(fault); }
    // The result code the next closed view reports (0, Ok, until set).
    void SetViewCloseCode(std::int32_t code) { _viewCloseCode = code; }
    // Blocks until every reply sent so far has reached the listener (tests).
    void WaitForReplies() { _replies.WaitUntilIdle(); }

    ServiceStore& Store() { return _store; }
    std::int32_t LastRequestNumber() const { return _nextRequest - 1; }

    // The view's close: calls onClosedAchievementsView or onClosedLeaderboardsView.
    void CloseView(bool achievements);

private:
    JavaValue Start();
    JavaValue ShowView(bool achievements);
    // A load or submit: the reply's data are the stored scores of `identifiers` (all stored
    // achievements for a load of achievements).
    // Stores the scores (only for a signed-in player), then answers.
    template <class Scores>
    JavaValue Submit(const char* callback, bool achievements, const JavaValue::StringArray& identifiers,
                     const Scores& scores);
    JavaValue Answer(const char* callback, bool achievements, const JavaValue::StringArray& identifiers);
    std::string ReplyText(std::int32_t requestNumber, const std::optional<ScriptedFault>& fault, bool achievements,
                          const JavaValue::StringArray& identifiers);

    bool _signedIn = true;
    bool _started = false;
    std::chrono::milliseconds _latency{50};
    std::deque<ScriptedFault> _faults;
    std::int32_t _nextRequest = 1;
    std::int32_t _lastAnswered = 0;
    std::int32_t _viewCloseCode = 0;
    std::int32_t _logLevel = 2;
    JavaValue::Proxy _listener;
    ServiceStore _store;
    // Last: joined before the rest goes.
    ReplyThread _replies;
};

}  // namespace platform::sdk

#pragma once

#include "platform/native/JavaClass.hpp"
#include "services/gamecenter/GameCenterMobile.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Ostra::GameCenter {

// The platform instance on Android: a bridge to the framework's game-services plug-in
// "org.ostra.gamecenter.googleplay.GameCenter" through the Java bridge. Batch requests are
// answered later through the listener (GameCenterListener) with a JSON reply
// {"rId": n, "rc": code, "data": [{"oId": id, "oVal": score}]}, matched by its request
// number; the data of load and submit replies alike are merged as what the service holds.
// The listener hands every callback to the main thread, so nothing here is locked.
//
// A request whose reply has not come within ReplyTimeoutSeconds of unscaled time ends with
// UnknownException and leaves the table, so a lost reply never holds a synchronisation.
class GameCenter_GooglePlay : public GameCenterMobile {
public:
    static constexpr const char* NATIVE_CLASS = "org.ostra.gamecenter.googleplay.GameCenter";
    static constexpr const char* NATIVE_LOG_CLASS = "org.ostra.gamecenter.googleplay.Log";
    static constexpr const char* JSON_KEY_REQUEST_ID = "rId";
    static constexpr const char* JSON_KEY_RESULT_CODE = "rc";
    static constexpr const char* JSON_KEY_DATA = "data";
    static constexpr const char* JSON_KEY_OBJECT_ID = "oId";
    static constexpr const char* JSON_KEY_OBJECT_VALUE = "oVal";
    static constexpr std::int32_t RESULT_CODE_OK = 0;
    static constexpr std::int32_t RESULT_CODE_FAILED = 1;
    static constexpr std::int32_t RESULT_CODE_BUSY = 2;
    static constexpr std::int32_t RESULT_CODE_NOT_CONNECTED = -100;
    static constexpr std::int32_t RESULT_CODE_INTERNAL_EXCEPTION = -101;
    static constexpr double ReplyTimeoutSeconds = 60.0;

    // An outstanding load or submit request.
    struct Request {
        std::int32_t RequestId = 0;
        GameCenterEventHandler Callback;
        // Engine unscaled time at which it times out.
        double Deadline = 0.0;
    };

    // The module's code for a native result code (0 Ok, 1 Failed, 2 Busy, −100 not
    // authenticated, anything else UnknownException).
    static GameCenterResultCodes GetResultCode(std::int32_t nativeCode);

    Ostra::LogLevel LogLevelImpl() override;
    void SetLogLevelImpl(Ostra::LogLevel level) override;
    bool SupportedImpl() override { return true; }
    void StartImpl(const GameCenterSettings& settings) override;
    std::string PlayerNameImpl() override;
    bool AuthenticatedImpl() override;
    bool ShowsCompletionBannerImpl() override { return true; }
    void SetShowsCompletionBannerImpl(bool) override {}
    void ShowAchievementsImpl(GameCenterEventHandler callback) override;
    void ShowLeaderboardsImpl(GameCenterEventHandler callback) override;
    void ResetAllDataImpl() override;

    void LoadAchievementsImpl(const AchievementBatch& achievements, GameCenterEventHandler callback) override;
    void SubmitAchievementsImpl(const AchievementBatch& achievements, GameCenterEventHandler callback) override;
    void LoadLeaderboardsImpl(const LeaderboardBatch& leaderboards, GameCenterEventHandler callback) override;
    void SubmitLeaderboardsImpl(const LeaderboardBatch& leaderboards, GameCenterEventHandler callback) override;

    // Signs the player out on the plug-in side; nothing before the start.
    void SignOut();

    // The listener's entries, on the main thread. A reply that is not JSON raises the JSON
    // reader's FormatError (the listener logs it); one without a known request number is
    // dropped.
    void UpdateAchievements(const std::string& message);
    void UpdateLeaderboards(const std::string& message);
    void OnClosedNativeView(std::int32_t resultCode);

    std::size_t OutstandingRequests() const { return _requests.size(); }

protected:
    // Also ends the requests that timed out.
    void Update() override;

private:
    const platform::JavaClass& NativeClass() const;
    void AddRequest(std::int32_t requestId, GameCenterEventHandler callback);
    // The batch's identifiers and local scores (as `Scores`, the Java array type) to `method`.
    template <class Scores, class Batch>
    void Submit(const char* method, const Batch& batch, GameCenterEventHandler callback);
    void ShowView(const char* method, GameCenterEventHandler callback);
    // Matches a reply to its request and answers its callback; `merge` takes each data
    // element's identifier and value when the reply is Ok.
    template <class Merge>
    void HandleReply(const std::string& message, const Merge& merge);
    void ExpireRequests();

    std::optional<platform::JavaClass> _nativeClass;
    std::map<std::int32_t, Request> _requests;
    GameCenterEventHandler _showViewCallback;
};

}  // namespace Ostra::GameCenter

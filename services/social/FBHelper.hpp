#pragma once

#include "core/turn/ILeadersLoader.hpp"
#include "framework/core/Event.hpp"
#include "platform/engine/RoutineHandle.hpp"
#include "platform/engine/Vector2.hpp"
#include "services/social/FBEventArgs.hpp"
#include "services/social/FBUserData.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Routine;
}

namespace Social {

// The game's entry to the social network: the SDK's initialisation, the login with the
// configured permissions, the player's record and picture, graph requests with one retry
// after an expired token is refreshed, and the friends' score table with the submission of
// the player's score. Operations that wait for the SDK run as routines on the framework
// foundation, at most one of each kind; every callback may be empty and runs on the main
// thread. As the result screen's ILeadersLoader, Instance() loads the table.
class FBHelper final : public Alpha::ILeadersLoader {
public:
    static FBHelper& Instance();
    // Back to the state of a new run (tests): no user, no table, no routines, no settings;
    // event handlers stay (their owners remove them).
    static void Reset();

    static inline std::vector<std::string> ReadPermissions;
    static inline std::vector<std::string> PublishPermissions;
    // Pixels.
    static inline platform::Vector2 DefaultUserPictureSize{128.0f, 128.0f};

    // Null until a user-data load succeeds; kept when the SDK's session expires by itself,
    // so callers null-check it.
    static const FBUserDataPtr& User() { return _user; }
    // Highest score first; null until the first successful load and after a logout.
    static const std::shared_ptr<std::vector<FBUserDataPtr>>& Leaders() { return _leaders; }
    static int LeadersMaxCount() { return _leadersMaxCount; }
    // A negative value becomes 0.
    static void SetLeadersMaxCount(int value) { _leadersMaxCount = value < 0 ? 0 : value; }

    static inline Ostra::Event<const FBEventArgs&> Inited;
    static inline Ostra::Event<const FBEventArgs&> LoggedIn;
    static inline Ostra::Event<> LoggedOut;

    static void Init(FBEventHandler callback) { Run(std::move(callback)); }
    static void Run(FBEventHandler callback);
    static void Login(FBEventHandler callback) { Login(false, std::move(callback)); }
    static void Login(bool forceRelogin, FBEventHandler callback);
    static void Logout() { Logout(true); }
    // LoggedOut's handlers still see the old user and table.
    static void Logout(bool raiseEvent);
    static void LoadUserData(bool forceReload, FBEventHandler callback);

    static void SubmitUserScore(FBEventHandler callback);
    static void SubmitUserScore(std::int32_t score, FBEventHandler callback);
    static void LoadLeadersData(FBEventHandler callback);
    void LoadLeadersData() override { LoadLeadersData(FBEventHandler()); }

    using FormData = std::map<std::string, std::string>;
    static void CallApi(const std::string& query, platform::sdk::HttpMethod method, const FormData& formData,
                        bool refreshAccessTokenIfNeed, FBEventHandler callback);
    static void RequestUserIdAndName(const std::string& userId, FBDataHandler<FBUserDataPtr> callback);
    // 0 or less: the default picture size; `type` empty: none sent.
    static void RequestUserPicture(const std::string& userId, int width, int height, const std::string& type,
                                   FBDataHandler<std::shared_ptr<platform::Texture>> callback);
    static void RequestAppScores(FBDataHandler<std::shared_ptr<std::vector<FBUserDataPtr>>> callback);

private:
    FBHelper() = default;

    static platform::Routine LoginRoutine(bool forceRelogin, FBEventHandler callback);
    static platform::Routine LoadUserDataRoutine(FBEventHandler callback);
    static platform::Routine LoadLeadersRoutine(FBEventHandler callback);
    static void OnFoundationResume();
    static void RequestPicture(const FBUserDataPtr& record);

    static inline FBUserDataPtr _user;
    static inline std::shared_ptr<std::vector<FBUserDataPtr>> _leaders;
    static inline int _leadersMaxCount = 4;
    static inline platform::RoutineHandle _loginRoutine;
    static inline platform::RoutineHandle _loadUserDataRoutine;
    static inline platform::RoutineHandle _loadLeadersDataRoutine;
    static inline std::optional<Ostra::Event<>::Token> _resumeToken;
};

}  // namespace Social

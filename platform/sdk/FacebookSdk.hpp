#pragma once

#include "platform/engine/Component.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Texture;
}

namespace platform::sdk {

// A reply of the social network's SDK: cancelled or carrying an error text, the raw text of
// the reply (JSON for graph requests) and, for a picture request, its texture.
struct FacebookResult {
    bool Cancelled = false;
    std::string Error;
    std::string RawResult;
    std::shared_ptr<platform::Texture> Texture;
};
using FacebookResultPtr = std::shared_ptr<const FacebookResult>;
using FacebookCallback = std::function<void(FacebookResultPtr)>;

enum class HttpMethod { Get, Post };

// Local stand-in of the social network's SDK over a graph of its own: the player and a few
// friends with their scores in this application's score board. It answers "me" and a user
// identifier with "?fields=id,name", "/picture" as a generated avatar (the initials' colour
// blocks on a square coloured from the name), "{AppId}/scores" and a POST to "me/scores".
// Every reply reaches its callback on the main thread in the frame after the request, from
// the persistent object "SocialNetworkSdk". Nothing leaves the machine and no key is needed.
//
// Tests script the login outcome, a token that expires once (OAuthException 190) with a
// refresh that works or fails, an initialisation that fails, and raw replies in place of the
// next graph answers. Main thread only.
class FacebookSdk {
public:
    enum class LoginOutcome { Ok, Cancelled, Error, PublishRefused };
    struct Person {
        std::string Id;
        std::string Name;
        std::optional<std::int32_t> Score;
    };

    static FacebookSdk& Instance();
    // A fresh stand-in with the seeded graph; the delivering object is made on first need.
    static void Reset();

    // SDK operations.
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity);
    bool IsInitialized() const { return _initialized; }
    bool IsLoggedIn() const { return _loggedIn; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, FacebookCallback callback);
    void LogInWithPublishPermissions(const std::vector<std::string>& permissions, FacebookCallback callback);
    void LogOut() { _loggedIn = false; }
    void ActivateApp() { ++ActivateAppCount; }
    void API(const std::string& query, HttpMethod method, FacebookCallback callback,
             const std::map<std::string, std::string>& formData);
    void RefreshCurrentAccessToken(FacebookCallback callback);
    const std::string& AppId() const { return _appId; }

    // Script.
    bool InitFails = false;
    LoginOutcome NextLogin = LoginOutcome::Ok;
    // The next graph request answers OAuthException 190 once; the refresh then succeeds
    // unless RefreshFails.
    bool TokenExpiresOnce = false;
    bool RefreshFails = false;
    // Answers the next graph requests with these texts, in order, whatever they ask.
    std::deque<std::string> ScriptedReplies;
    void SetLoggedIn(bool loggedIn) { _loggedIn = loggedIn; }
    Person Me{"10001", "Alex Player", std::nullopt};
    std::vector<Person> Friends{{"20001", "Boris Friend", 50}, {"20002", "Clara Friend", 40}, {"20003", "Dmitri Friend", 20}};

    // What was asked, for tests: "GET me?fields=id,name", "POST me/scores score=12".
    std::vector<std::string> Requests;
    int ActivateAppCount = 0;
    int LoginDialogs = 0;
    // Replies queued and not yet delivered.
    std::size_t Pending() const { return _queue.size(); }

private:
    friend class FacebookSdkPump;
    struct Queued {
        std::int64_t frame;
        std::function<void()> work;
    };

    void Post(std::function<void()> work);
    void Reply(FacebookCallback callback, FacebookResult result);
    void DeliverDue();
    FacebookResult Answer(const std::string& query, HttpMethod method, const std::map<std::string, std::string>& form);
    const Person* Find(const std::string& id) const;

    std::string _appId = "local-app";
    bool _initialized = false;
    bool _loggedIn = false;
    std::deque<Queued> _queue;
};

// Delivers the stand-in's replies once per frame, on the persistent "SocialNetworkSdk".
class FacebookSdkPump final : public Component {
protected:
    void Update() override { FacebookSdk::Instance().DeliverDue(); }
};

}  // namespace platform::sdk

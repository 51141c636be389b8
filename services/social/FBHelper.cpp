#include "services/social/FBHelper.hpp"

#include "framework/core/OstraFoundation.hpp"
#include "framework/data/JsonNode.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/io/Log.hpp"

#include <functional>
#include <utility>

namespace Social {
namespace {

using platform::sdk::FacebookResultPtr;
using platform::sdk::FacebookSdk;
using platform::sdk::HttpMethod;

FacebookSdk& Sdk() { return FacebookSdk::Instance(); }

void Call(const FBEventHandler& callback, const FBEventArgs& args) {
    if (callback) {
        callback(args);
    }
}

// A reply slot a routine polls once per frame.
template <class T>
struct Pending {
    bool done = false;
    std::optional<FBEventArgs> args;
    T data{};
};

enum class Trigger { Go, Waiting, Done, Failed };

}  // namespace

FBHelper& FBHelper::Instance() {
    static FBHelper instance;
    return instance;
}

void FBHelper::Reset() {
    ReadPermissions.clear();
    PublishPermissions.clear();
    DefaultUserPictureSize = {128.0f, 128.0f};
    _user.reset();
    _leaders.reset();
    _leadersMaxCount = 4;
    _loginRoutine = {};
    _loadUserDataRoutine = {};
    _loadLeadersDataRoutine = {};
    _resumeToken.reset();
}

void FBHelper::Run(FBEventHandler callback) {
    if (Sdk().IsInitialized()) {
        Call(callback, FBEventArgs(FBResultCode::Ok, std::nullopt));
        return;
    }
    Sdk().Init(
        [callback = std::move(callback)] {
            std::optional<FBEventArgs> result;
            if (Sdk().IsInitialized()) {
                result.emplace(FBResultCode::Ok, std::nullopt);
                Sdk().ActivateApp();
                Ostra::OstraFoundation& foundation = Ostra::OstraFoundation::Instance();
                if (_resumeToken) {
                    foundation.Resume.Remove(*_resumeToken);
                }
                _resumeToken = foundation.Resume.Add(&FBHelper::OnFoundationResume);
            } else {
                platform::Log::Error("Failed to initialize Facebook SDK");
                result.emplace(FBResultCode::Failed, "Initialization failed");
            }
            Inited.Raise(*result);
            Call(callback, *result);
        },
        [](bool) {});
}

void FBHelper::OnFoundationResume() {
    if (Sdk().IsInitialized()) {
        Sdk().ActivateApp();
    } else {
        platform::Log::Error("not initialized Facebook SDK");
    }
}

void FBHelper::Login(bool forceRelogin, FBEventHandler callback) {
    if (_loginRoutine.IsRunning()) {
        platform::Log::Error("FacebookHelper.Login(): you can't call tihs method twice");
        // Every refusal is also answered, so a caller waiting on its callback goes on.
        Call(callback, FBEventArgs(FBResultCode::Busy, "Operation is already in progress"));
        return;
    }
    Ostra::OstraFoundation::Instance().StartRoutine(LoginRoutine(forceRelogin, std::move(callback)), _loginRoutine);
}

platform::Routine FBHelper::LoginRoutine(bool forceRelogin, FBEventHandler callback) {
    auto trigger = std::make_shared<Trigger>(Trigger::Go);
    auto result = std::make_shared<std::optional<FBEventArgs>>();
    // Named: a capturing lambda made inside a co_await expression is destroyed twice by GCC.
    const std::function<bool()> waitTrigger = [trigger] { return *trigger != Trigger::Waiting; };
    if (!Sdk().IsInitialized()) {
        *trigger = Trigger::Waiting;
        Run([trigger, result](const FBEventArgs& args) {
            *result = args;
            *trigger = Sdk().IsInitialized() ? Trigger::Go : Trigger::Failed;
        });
        co_await platform::WaitUntil(waitTrigger);
    }
    if (*trigger == Trigger::Go && !forceRelogin && Sdk().IsLoggedIn()) {
        result->emplace(FBResultCode::Ok, "Already logged in");
        *trigger = Trigger::Done;
    }
    const auto logIn = [trigger, result](const std::vector<std::string>& permissions, bool publish) {
        *trigger = Trigger::Waiting;
        auto reply = [trigger, result](FacebookResultPtr sdkReply) {
            *result = FBEventArgs(std::move(sdkReply));
            const FBEventArgs& args = **result;
            if (args.Succeeded()) {
                *trigger = Trigger::Go;
                return;
            }
            *trigger = Trigger::Failed;
            if (args.Cancelled()) {
                platform::Log::Warning(args.ToString());
            } else {
                platform::Log::Error(args.ToString());
            }
        };
        if (publish) {
            Sdk().LogInWithPublishPermissions(permissions, reply);
        } else {
            Sdk().LogInWithReadPermissions(permissions, reply);
        }
    };
    if (*trigger == Trigger::Go) {
        logIn(ReadPermissions, false);
        co_await platform::WaitUntil(waitTrigger);
    }
    if (*trigger == Trigger::Go && !PublishPermissions.empty()) {
        logIn(PublishPermissions, true);
        co_await platform::WaitUntil(waitTrigger);
    }
    _loginRoutine = {};
    if (*trigger == Trigger::Failed && Sdk().IsLoggedIn()) {
        Logout(false);
    }
    const FBEventArgs outcome = result->value_or(FBEventArgs(FBResultCode::UnknownError, "Missing response data"));
    if (outcome.Succeeded()) {
        LoadUserData(true, [outcome, callback](const FBEventArgs&) {
            LoggedIn.Raise(outcome);
            Call(callback, outcome);
        });
    } else {
        LoggedIn.Raise(outcome);
        Call(callback, outcome);
    }
}

void FBHelper::Logout(bool raiseEvent) {
    if (Sdk().IsLoggedIn()) {
        Sdk().LogOut();
    }
    if (raiseEvent) {
        LoggedOut.Raise();
    }
    _user.reset();
    _leaders.reset();
}

void FBHelper::LoadUserData(bool forceReload, FBEventHandler callback) {
    if (!forceReload && _user) {
        Call(callback, FBEventArgs(FBResultCode::Ok, std::nullopt));
        return;
    }
    if (_loadUserDataRoutine.IsRunning()) {
        Call(callback, FBEventArgs(FBResultCode::Busy, "Operation is already in progress"));
        return;
    }
    Ostra::OstraFoundation::Instance().StartRoutine(LoadUserDataRoutine(std::move(callback)), _loadUserDataRoutine);
}

platform::Routine FBHelper::LoadUserDataRoutine(FBEventHandler callback) {
    auto user = std::make_shared<Pending<FBUserDataPtr>>();
    RequestUserIdAndName("me", [user](const FBEventArgs& args, FBUserDataPtr data) {
        user->args = args;
        user->data = std::move(data);
        user->done = true;
    });
    const std::function<bool()> userDone = [user] { return user->done; };
    co_await platform::WaitUntil(userDone);
    if (user->args->Succeeded() && user->data) {
        _user = user->data;
        auto picture = std::make_shared<Pending<std::shared_ptr<platform::Texture>>>();
        RequestUserPicture("me", 0, 0, "", [picture](const FBEventArgs&, std::shared_ptr<platform::Texture> texture) {
            picture->data = std::move(texture);
            picture->done = true;
        });
        const std::function<bool()> pictureDone = [picture] { return picture->done; };
        co_await platform::WaitUntil(pictureDone);
        user->data->Picture = picture->data;
    }
    _loadUserDataRoutine = {};
    Call(callback, *user->args);
}

void FBHelper::CallApi(const std::string& query, HttpMethod method, const FormData& formData,
                       bool refreshAccessTokenIfNeed, FBEventHandler callback) {
    Sdk().API(
        query, method,
        [query, method, formData, refreshAccessTokenIfNeed, callback](FacebookResultPtr reply) {
            const FBEventArgs result(std::move(reply));
            if (!result.Succeeded() && !result.Cancelled()) {
                if (refreshAccessTokenIfNeed && result.ResultCode == FBResultCode::AccessTokenExpiredError) {
                    Sdk().RefreshCurrentAccessToken([query, method, formData, callback, result](FacebookResultPtr refresh) {
                        const FBEventArgs refreshed(std::move(refresh));
                        platform::Log::Info("Facebook REFRESH TOKEN: result = '" + refreshed.ToString() + "'");
                        if (refreshed.Succeeded()) {
                            CallApi(query, method, formData, false, callback);
                        } else {
                            Call(callback, result);
                        }
                    });
                    return;
                }
                platform::Log::Error(result.ToString());
            }
            Call(callback, result);
        },
        formData);
}

void FBHelper::RequestUserIdAndName(const std::string& userId, FBDataHandler<FBUserDataPtr> callback) {
    if (!callback) {
        return;
    }
    if (!Sdk().IsLoggedIn()) {
        callback(FBEventArgs(FBResultCode::AuthenticationError, std::nullopt), nullptr);
        return;
    }
    CallApi(userId + "?fields=id,name", HttpMethod::Get, {}, true, [callback](const FBEventArgs& args) {
        if (!args.Succeeded()) {
            callback(args, nullptr);
            return;
        }
        Ostra::Json::JsonNodePtr json;
        if (!Ostra::Json::JsonNode::TryParseJsonString(args.GetRawData().value_or(""), json) || !json) {
            callback(FBEventArgs(FBResultCode::FormatError, "Failed to parse JSON data"), nullptr);
            return;
        }
        callback(args, std::make_shared<FBUserData>(*json));
    });
}

void FBHelper::RequestUserPicture(const std::string& userId, int width, int height, const std::string& type,
                                  FBDataHandler<std::shared_ptr<platform::Texture>> callback) {
    if (!callback) {
        return;
    }
    FormData form;
    if (!type.empty()) {
        form["type"] = type;
    }
    form["height"] = std::to_string(height > 0 ? height : static_cast<int>(DefaultUserPictureSize.y));
    form["width"] = std::to_string(width > 0 ? width : static_cast<int>(DefaultUserPictureSize.x));
    CallApi(userId + "/picture", HttpMethod::Get, form, true, [callback](const FBEventArgs& args) {
        callback(args, args.Succeeded() ? args.GetTexture() : nullptr);
    });
}

}  // namespace Social

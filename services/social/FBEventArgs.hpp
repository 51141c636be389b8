#pragma once

#include "platform/sdk/FacebookSdk.hpp"
#include "services/social/FBResultCode.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Texture;
}

namespace Social {

// The outcome of a social-network operation: its code, an explanation, and the SDK's reply
// it was classified from.
class FBEventArgs {
public:
    FBEventArgs(FBResultCode code, std::optional<std::string> message) : ResultCode(code), Message(std::move(message)) {}
    // Classifies the reply (none: UnknownError "Missing response data").
    explicit FBEventArgs(platform::sdk::FacebookResultPtr reply);

    bool Succeeded() const { return ResultCode == FBResultCode::Ok; }
    bool Cancelled() const { return ResultCode == FBResultCode::Cancelled; }
    std::shared_ptr<platform::Texture> GetTexture() const;
    std::optional<std::string> GetRawData() const;
    // "FBEventArgs ResultCode = {code name}, Message = {message}".
    std::string ToString() const;

    FBResultCode ResultCode;
    std::optional<std::string> Message;
    platform::sdk::FacebookResultPtr FacebookResult;
};

using FBEventHandler = std::function<void(const FBEventArgs& args)>;
// `data` is empty unless the outcome is Ok.
template <class T>
using FBDataHandler = std::function<void(const FBEventArgs& args, T data)>;

}  // namespace Social

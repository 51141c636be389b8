#include "services/social/FBEventArgs.hpp"

#include "framework/data/JsonNode.hpp"
#include "framework/data/JsonValue.hpp"

namespace Social {
namespace {

using Ostra::Json::JsonNode;
using Ostra::Json::JsonNodePtr;
using Ostra::Json::JsonNodeType;

std::optional<std::string> StringOf(const JsonNodePtr& node) {
    if (node && node->NodeType() == JsonNodeType::String) {
        return node->As<Ostra::Json::JsonText>();
    }
    return std::nullopt;
}

// A dictionary "error" entry: message, type and integer code.
void ClassifyError(const JsonNode& error, FBResultCode& code, std::optional<std::string>& message) {
    std::string text = StringOf(error.OptNode("message")).value_or("");
    const std::string type = StringOf(error.OptNode("type")).value_or("");
    long long errorCode = 0;
    if (const JsonNodePtr node = error.OptNode("code"); node && node->NodeType() == JsonNodeType::Numeric) {
        const double number = node->As<double>();
        if (number == static_cast<double>(static_cast<long long>(number))) {
            errorCode = static_cast<long long>(number);
        }
    }
    code = FBResultCode::UnknownError;
    if (type == "OAuthException") {
        code = FBResultCode::AuthenticationError;
        if (text.empty()) {
            text = "Authentication error";
        }
        if (errorCode < 1) {
            message = text;
            return;
        }
    }
    if (errorCode == 190 || errorCode == 102) {
        code = FBResultCode::AccessTokenExpiredError;
        if (text.empty()) {
            text = "Access Token has expired";
        }
    } else if (text.empty()) {
        text = "Unknown error";
    }
    message = text;
}

}  // namespace

const char* FBResultCodeName(FBResultCode code) {
    switch (code) {
        case FBResultCode::Ok: return "Ok";
        case FBResultCode::Cancelled: return "Cancelled";
        case FBResultCode::Failed: return "Failed";
        case FBResultCode::Busy: return "Busy";
        case FBResultCode::UnknownError: return "UnknownError";
        case FBResultCode::FormatError: return "FormatError";
        case FBResultCode::AuthenticationError: return "AuthenticationError";
        case FBResultCode::AccessTokenExpiredError: return "AccessTokenExpiredError";
    }
    return "?";
}

FBEventArgs::FBEventArgs(platform::sdk::FacebookResultPtr reply)
    : ResultCode(FBResultCode::Ok), FacebookResult(std::move(reply)) {
    if (!FacebookResult) {
        ResultCode = FBResultCode::UnknownError;
        Message = "Missing response data";
        return;
    }
    if (FacebookResult->Cancelled) {
        ResultCode = FBResultCode::Cancelled;
        Message = FacebookResult->Error.empty() ? std::string("Operation cancelled") : FacebookResult->Error;
        return;
    }
    // The SDK's own error text (a failed login) counts as an "error" string entry.
    if (!FacebookResult->Error.empty()) {
        ResultCode = FBResultCode::UnknownError;
        Message = FacebookResult->Error;
        return;
    }
    JsonNodePtr parsed;
    if (!JsonNode::TryParseJsonString(FacebookResult->RawResult, parsed) || !parsed ||
        parsed->NodeType() != JsonNodeType::Object) {
        return;
    }
    JsonNodePtr error;
    if (!parsed->TryGetNode("error", error)) {
        return;
    }
    if (error && error->NodeType() == JsonNodeType::String) {
        ResultCode = FBResultCode::UnknownError;
        Message = error->As<Ostra::Json::JsonText>().value_or("");
    } else if (error && error->NodeType() == JsonNodeType::Object && error->Count() > 0) {
        ClassifyError(*error, ResultCode, Message);
    } else {
        ResultCode = FBResultCode::FormatError;
        Message = "Failed to parse response data";
    }
}

std::shared_ptr<platform::Texture> FBEventArgs::GetTexture() const {
    return FacebookResult ? FacebookResult->Texture : nullptr;
}

std::optional<std::string> FBEventArgs::GetRawData() const {
    if (!FacebookResult) {
        return std::nullopt;
    }
    return FacebookResult->RawResult;
}

std::string FBEventArgs::ToString() const {
    return std::string("FBEventArgs ResultCode = ") + FBResultCodeName(ResultCode) + ", Message = " + Message.value_or("");
}

}  // namespace Social

/*
 * Checks how a raw Facebook reply is turned into a result code and an optional message. A table of
 * replies goes through Classify, which wraps the fields in a result object and lets the
 * FBEventArgs constructor decide; a null reply is checked on its own at the end.
 */
#include "services/social/FBEventArgs.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace Social::Testing {
namespace {

using platform::sdk::FacebookResult;

FBEventArgs Classify(const std::string& raw, bool cancelled = false, const std::string& error = "") {
    auto reply = std::make_shared<FacebookResult>();
    reply->RawResult = raw;
    reply->Cancelled = cancelled;
    reply->Error = error;
    return FBEventArgs(std::move(reply));
}

TEST(FBEventArgsTest, ClassifiesReplies) {
    struct Case {
        const char* raw;
        bool cancelled;
        const char* error;
        FBResultCode code;
        const char* message;  // null: none
    };
    // The rows fix the precedence. Code 190 means an expired token with either type shown, and 102
    // does so with OAuthException, while 2500 or no code with that type is an authentication
    // error. The reply's own message wins over the built-in text, and text that is not JSON still
    // counts as Ok.
    const Case cases[] = {
        {"{\"id\":\"1\"}", false, "", FBResultCode::Ok, nullptr},
        {"not json", false, "", FBResultCode::Ok, nullptr},
        {"", true, "", FBResultCode::Cancelled, "Operation cancelled"},
        {"", true, "User closed", FBResultCode::Cancelled, "User closed"},
        {"{\"error\":\"boom\"}", false, "", FBResultCode::UnknownError, "boom"},
        {"{\"error\":{\"type\":\"OAuthException\",\"code\":190}}", false, "", FBResultCode::AccessTokenExpiredError,
         "Authentication error"},
        {"{\"error\":{\"type\":\"GraphMethodException\",\"code\":190}}", false, "",
         FBResultCode::AccessTokenExpiredError, "Access Token has expired"},
        {"{\"error\":{\"type\":\"OAuthException\",\"code\":102,\"message\":\"Session\"}}", false, "",
         FBResultCode::AccessTokenExpiredError, "Session"},
        {"{\"error\":{\"type\":\"OAuthException\"}}", false, "", FBResultCode::AuthenticationError,
         "Authentication error"},
        {"{\"error\":{\"type\":\"OAuthException\",\"code\":2500,\"message\":\"No token\"}}", false, "",
         FBResultCode::AuthenticationError, "No token"},
        {"{\"error\":{\"code\":4}}", false, "", FBResultCode::UnknownError, "Unknown error"},
        {"{\"error\":{}}", false, "", FBResultCode::FormatError, "Failed to parse response data"},
        {"{\"error\":12}", false, "", FBResultCode::FormatError, "Failed to parse response data"},
        {"", false, "Login failed", FBResultCode::UnknownError, "Login failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        const FBEventArgs args = Classify(c.raw, c.cancelled, c.error);
        EXPECT_EQ(args.ResultCode, c.code);
        // A null message must become nullopt, because building a std::string from a null pointer
        // is undefined.
        EXPECT_EQ(args.Message, c.message ? std::optional<std::string>(c.message) : std::nullopt);
    }
    // Without a reply there is still a code and a message, but no raw data.
    const FBEventArgs missing(platform::sdk::FacebookResultPtr{});
    EXPECT_EQ(missing.ResultCode, FBResultCode::UnknownError);
    EXPECT_EQ(missing.ToString(), "FBEventArgs ResultCode = UnknownError, Message = Missing response data");
    EXPECT_EQ(missing.GetRawData(), std::nullopt);
}

}  // namespace
}  // namespace Social::Testing

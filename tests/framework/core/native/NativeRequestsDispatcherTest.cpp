/*
 * Checks the table that pairs asynchronous native answers with the requests waiting for them. A
 * request is added under its identifier, and a JSON answer naming that identifier hands it back
 * and removes it, so a repeated answer finds nothing. Unmatched answers return false, while
 * malformed JSON throws.
 */
#include "framework/core/native/NativeRequestsDispatcher.hpp"
#include "framework/data/JsonObject.hpp"
#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace Ostra {
namespace {

struct ScoreRequest : NativeRequest {
    explicit ScoreRequest(std::int32_t id) : NativeRequest(id) {}
};

TEST(NativeRequestsDispatcherTest, AnAnswerTakesItsRequestOutOnce) {
    NativeRequestsDispatcher<ScoreRequest> dispatcher;
    auto seven = std::make_shared<ScoreRequest>(7);
    dispatcher.Add(seven);
    dispatcher.Add(std::make_shared<ScoreRequest>(8));

    Json::JsonNodePtr json;
    std::shared_ptr<ScoreRequest> request;
    EXPECT_TRUE(dispatcher.ParseJsonResponse(R"({"requestId":7})", json, request));
    EXPECT_EQ(request, seven);
    ASSERT_TRUE(json);
    EXPECT_EQ(json->Opt<std::int32_t>("requestId", -1), 7);

    // The request was taken out by the first answer, and the output still holding it must be reset
    // to null.
    EXPECT_FALSE(dispatcher.ParseJsonResponse(R"({"requestId":7})", json, request));
    EXPECT_EQ(request, nullptr);
    EXPECT_TRUE(json) << "the parsed answer is handed out even when no request matches";
    EXPECT_TRUE(dispatcher.Remove(8));
}

TEST(NativeRequestsDispatcherTest, AnswersThatNameNoWaitingRequestAreRefused) {
    NativeRequestsDispatcher<ScoreRequest> dispatcher;
    // Identifier 0 is waiting on purpose: an answer without an identifier would match it if a
    // missing value were read as 0.
    dispatcher.Add(std::make_shared<ScoreRequest>(0));
    struct Case {
        const char* answer;
        bool parsed;
    };
    for (const Case& c : {Case{R"({"score":3})", true}, Case{R"({"requestId":-1})", true},
                          Case{R"({"requestId":5})", true}, Case{"[1,2]", true}, Case{"", false}}) {
        // Both outputs start out filled, so a null afterwards proves that the call cleared them.
        Json::JsonNodePtr json = Json::JsonNode::ParseJsonString("{}");
        auto request = std::make_shared<ScoreRequest>(99);
        EXPECT_FALSE(dispatcher.ParseJsonResponse(c.answer, json, request)) << c.answer;
        EXPECT_EQ(request, nullptr) << c.answer;
        EXPECT_EQ(json != nullptr, c.parsed) << c.answer;
    }
    Json::JsonNodePtr json;
    std::shared_ptr<ScoreRequest> request;
    EXPECT_THROW(dispatcher.ParseJsonResponse("{\"requestId\":", json, request), platform::FormatError);
    // Request 0 has survived all the refused answers, and zero is a valid identifier.
    EXPECT_TRUE(dispatcher.ParseJsonResponse(R"({"requestId":0})", json, request));
}

TEST(NativeRequestsDispatcherTest, AddAndRemoveKeepOneRequestPerIdentifier) {
    NativeRequestsDispatcher<ScoreRequest> dispatcher;
    auto first = std::make_shared<ScoreRequest>(3);
    dispatcher.Add(first);
    // A null request is ignored, while a second one with a waiting identifier throws.
    dispatcher.Add(nullptr);
    EXPECT_THROW(dispatcher.Add(std::make_shared<ScoreRequest>(3)), platform::ArgumentError);
    EXPECT_FALSE(dispatcher.Remove(std::shared_ptr<ScoreRequest>()));
    EXPECT_TRUE(dispatcher.Remove(first));
    EXPECT_FALSE(dispatcher.Remove(first));
    dispatcher.Add(first);
    dispatcher.Clear();
    EXPECT_FALSE(dispatcher.Remove(3));
}

}  // namespace
}  // namespace Ostra

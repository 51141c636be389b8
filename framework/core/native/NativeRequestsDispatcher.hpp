#pragma once

#include "framework/core/native/NativeRequest.hpp"
#include "framework/data/JsonNode.hpp"
#include "platform/io/errors.hpp"

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace Ostra {

// The requests of one kind waiting for the plug-in's answer, by identifier. An answer is a
// JSON object whose "requestId" names its request; matching it takes the request out.
// Main thread only.
template <std::derived_from<NativeRequest> T>
class NativeRequestsDispatcher {
public:
    // A null request is ignored; an identifier already waiting raises ArgumentError.
    void Add(std::shared_ptr<T> req) {
        if (!req) {
            return;
        }
        if (!_requests.emplace(req->RequestId, req).second) {
            throw platform::ArgumentError("An item with the same key has already been added.");
        }
    }

    bool Remove(std::int32_t reqId) { return _requests.erase(reqId) > 0; }
    // False for null and for a request that is not (or no longer) waiting.
    bool Remove(const std::shared_ptr<T>& req) { return req && Remove(req->RequestId); }
    void Clear() { _requests.clear(); }

    // Both outputs are cleared first. Empty text answers false; otherwise the text is parsed
    // into `json` (text that is not JSON raises the parser's FormatError) and kept whatever
    // follows. A missing or negative "requestId", or one no request waits for, answers
    // false; else the request is taken out into `req` and the answer is true.
    bool ParseJsonResponse(std::string_view msg, Json::JsonNodePtr& json, std::shared_ptr<T>& req) {
        json = nullptr;
        req = nullptr;
        if (msg.empty()) {
            return false;
        }
        json = Json::JsonNode::ParseJsonString(msg);
        const std::int32_t reqId = json ? json->Opt<std::int32_t>("requestId", -1) : -1;
        if (reqId < 0) {
            return false;
        }
        const auto it = _requests.find(reqId);
        if (it == _requests.end()) {
            return false;
        }
        req = std::move(it->second);
        _requests.erase(it);
        return true;
    }

private:
    std::map<std::int32_t, std::shared_ptr<T>> _requests;
};

}  // namespace Ostra

#pragma once

#include <cstdint>

namespace Ostra {

// A request made to a native plug-in that waits for its JSON answer, matched by RequestId
// (NativeRequestsDispatcher). Requests of a kind derive from it and carry their callback.
class NativeRequest {
public:
    explicit NativeRequest(std::int32_t reqId) : RequestId(reqId) {}
    virtual ~NativeRequest() = default;

    std::int32_t RequestId;
};

}  // namespace Ostra

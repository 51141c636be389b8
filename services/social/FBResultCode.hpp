/*
 * Outcomes that the social operations hand to their callbacks, and a text name for a code.
 */
#pragma once

namespace Social {

enum class FBResultCode {
    Ok = 0,
    Cancelled = 1,
    Failed = 2,
    Busy = 3,
    UnknownError = 100,
    FormatError = 101,
    AuthenticationError = 102,
    AccessTokenExpiredError = 103,
};

const char* FBResultCodeName(FBResultCode code);

}  // namespace Social

#pragma once

#include <string>

namespace Ostra::GameCenter {

// The outcome of a game-services operation. NotAvailableException, InvalidStateException
// and BadRequestException are part of the contract but produced by nothing here.
enum class GameCenterResultCodes {
    None = 0,
    Ok = 1,
    Failed = 2,
    NotSupported = 3,
    Busy = 4,
    UnknownException = 5,
    NotAvailableException = 6,
    NotAuthenticatedException = 7,
    InvalidStateException = 8,
    BadRequestException = 9,
};

// The enumerator's name, "Ok"; the number itself for a value outside the enumeration.
std::string ResultCodeName(GameCenterResultCodes code);

}  // namespace Ostra::GameCenter

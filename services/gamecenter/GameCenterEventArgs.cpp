/*
 * Turns results into text for people to read: the code by its name, then the message, even when
 * that is empty.
 */
#include "services/gamecenter/GameCenterEventArgs.hpp"

#include <string>

namespace Ostra::GameCenter {

std::string ResultCodeName(GameCenterResultCodes code) {
    switch (code) {
        case GameCenterResultCodes::None: return "None";
        case GameCenterResultCodes::Ok: return "Ok";
        case GameCenterResultCodes::Failed: return "Failed";
        case GameCenterResultCodes::NotSupported: return "NotSupported";
        case GameCenterResultCodes::Busy: return "Busy";
        case GameCenterResultCodes::UnknownException: return "UnknownException";
        case GameCenterResultCodes::NotAvailableException: return "NotAvailableException";
        case GameCenterResultCodes::NotAuthenticatedException: return "NotAuthenticatedException";
        case GameCenterResultCodes::InvalidStateException: return "InvalidStateException";
        case GameCenterResultCodes::BadRequestException: return "BadRequestException";
    }
    // Reached only by a value outside the enumeration, which is shown as its number, so 42 gives
    // "42". The switch has no default, which lets a compiler warn when a new code lacks its name.
    return std::to_string(static_cast<int>(code));
}

std::string GameCenterEventArgs::ToString() const {
    return "GameCenterEventArgs: ResultCode = " + ResultCodeName(ResultCode) +
           ", Message = " + ResultMessage;
}

}  // namespace Ostra::GameCenter

#pragma once

#include "services/gamecenter/GameCenterResultCodes.hpp"

#include <functional>
#include <string>

namespace Ostra::GameCenter {

class GameCenter;

// The result of a synchronisation, a batch request or a platform view, as callbacks and the
// sync events receive it.
struct GameCenterEventArgs {
    GameCenterResultCodes ResultCode = GameCenterResultCodes::None;
    // Every producer in this module leaves it empty.
    std::string ResultMessage;

    bool Succeeded() const { return ResultCode == GameCenterResultCodes::Ok; }
    // "GameCenterEventArgs: ResultCode = Ok, Message = ".
    std::string ToString() const;
};

// A result callback; `sender` is the module's platform instance (null when the instance is
// already gone, as at the end of the run).
using GameCenterEventHandler = std::function<void(GameCenter* sender, const GameCenterEventArgs& args)>;

}  // namespace Ostra::GameCenter

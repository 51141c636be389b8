/*
 * Lets the module's start call return before handing control on to the next plug-in.
 */
#include "services/gamecenter/GameCenterPlugin.hpp"

#include "services/gamecenter/GameCenter.hpp"

namespace Ostra::GameCenter {

void GameCenterPlugin::Run(std::shared_ptr<IHostRunningContext> context) {
    GameCenter::Run(_settings);
    context->RunNext();
}

}  // namespace Ostra::GameCenter

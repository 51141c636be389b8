#pragma once

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/native/JavaProxy.hpp"
#include "platform/native/MainThreadQueue.hpp"

#include <functional>
#include <memory>

namespace Ostra::GameCenter {

class GameCenter_GooglePlay;

// The plug-in's listener "org.ostra.gamecenter.googleplay.GameCenterListener". The plug-in
// calls it from its own threads; every call is handed to the main thread's queue (drained
// once per frame by the foundation) and runs there on the bridge, if it still exists. A
// reply the bridge cannot read is logged there and goes no further, so the plug-in's call
// never fails for it.
class GameCenterListener final : public platform::JavaProxy {
public:
    static constexpr const char* INTERFACE = "org.ostra.gamecenter.googleplay.GameCenterListener";

    GameCenterListener(GameCenter_GooglePlay& bridge, std::shared_ptr<platform::MainThreadQueue> mainThread);

private:
    void OnMainThread(std::function<void(GameCenter_GooglePlay&)> work) const;

    platform::WeakHandle<GameCenter_GooglePlay> _bridge;
    std::shared_ptr<platform::MainThreadQueue> _mainThread;
};

}  // namespace Ostra::GameCenter

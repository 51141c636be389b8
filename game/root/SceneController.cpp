#include "game/root/SceneController.hpp"

#include "platform/engine/Engine.hpp"

namespace Alpha {

SceneController* SceneController::Instance() {
    if (SceneController* cached = s_instance.Get()) {
        return cached;
    }
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) {
        return nullptr;
    }
    s_instance = engine->Scenes().FindObjectOfType<SceneController>();
    return s_instance.Get();
}

void SceneController::Reset() {
    s_instance.Reset();
    s_shuttingDown = false;
}

Alpha::ActionManager& SceneController::ActionManager() {
    if (!_actionManager) {
        _actionManager = std::make_unique<Alpha::ActionManager>();
    }
    return *_actionManager;
}

void SceneController::Update() {
    ActionManager().Update(platform::Engine::Get().Time().DeltaTime());
}

void SceneController::OnApplicationQuit() {
    s_shuttingDown = true;
}

}  // namespace Alpha

#pragma once

#include "framework/core/scenes/RootObject.hpp"
#include "framework/core/scenes/SceneScreen.hpp"
#include "framework/core/scenes/WaitScreen.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ostra::testing {

// A root that records what reaches it, in a log shared by the case.
class RecordingRoot : public SceneScreen {
public:
    explicit RecordingRoot(std::shared_ptr<std::vector<std::string>> calls) : _calls(std::move(calls)) {}

    std::function<void(RecordingRoot&)> onBack;

    void OnLoaded(const std::any& data) override {
        const auto* text = std::any_cast<std::string>(&data);
        _calls->push_back(Object().GetScene().Name() + " loaded " + (text != nullptr ? *text : std::string("-")));
    }
    void OnBackButtonPressed() override {
        _calls->push_back(Object().GetScene().Name() + " back");
        if (onBack) {
            onBack(*this);
        }
    }

private:
    std::shared_ptr<std::vector<std::string>> _calls;
};

class Spinner : public WaitScreen {
public:
    static constexpr const char* SceneName = "Spinner";
};

// A scene whose root carries a RecordingRoot and an animation controller with the clips
// "AnimationIn" and "AnimationOut" of `clipSeconds`, ending as a root's clips end.
inline void RegisterRootScene(platform::Engine& engine, const std::string& name,
                              std::shared_ptr<std::vector<std::string>> calls, float clipSeconds = 0.5f) {
    engine.Scenes().RegisterScene(name, [calls, clipSeconds](platform::SceneObject& sceneRoot) {
        auto& root = sceneRoot.AddComponent<RecordingRoot>(calls);
        auto& animator = sceneRoot.AddComponent<platform::Animator>();
        animator.AddClip("AnimationIn", clipSeconds, [&root] { root.SetHidedFalse(); });
        animator.AddClip("AnimationOut", clipSeconds, [&root] { root.SetHidedTrue(); });
    });
}

}  // namespace Ostra::testing

#pragma once

#include "game/root/SceneComponent.hpp"
#include "game/root/SceneTranslator.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Alpha {

// The scene switcher, on the root controller's object: loads the next scene beside the
// current one, lets a translator animate the two "SceneRoot" objects with touch input off,
// then merges the old scene's leftovers into the new one. A small state machine advanced
// once a frame:
//   idle -> loading (SwitchScene) -> animating (load done) -> completing (translator done)
//   -> idle (next frame).
// TransitionInProgress reads true from SwitchScene until the frame after completion, so the
// completion callbacks still see it set. Main thread only.
class SceneTranslatorManager : public SceneComponent {
public:
    static constexpr const char* ROOT_NAME = "SceneRoot";

    // Added to the root controller's object on first use; null without a controller.
    static SceneTranslatorManager* Instance();

    // Starts a switch to the registered scene `name`. Refused with a warning while a switch
    // is under way (the first one's translator would be orphaned with touch left off);
    // an unregistered name logs an error and the current scene stays.
    virtual void SwitchScene(const std::string& name, std::shared_ptr<SceneTranslator> translator);

    bool TransitionInProgress() const { return _transitionInProgress; }
    bool AnimationInProgress() const { return _animationInProgress; }
    // Runs once, in the order added, at the end of the next switch to complete.
    void AddCallback(std::function<void()> callback);

protected:
    void Awake() override;
    void Update() override;

private:
    void StartTranslation();
    void Complete();

    static inline platform::WeakHandle<SceneTranslatorManager> _instance;

    std::shared_ptr<SceneTranslator> _translator;
    bool _animationInProgress = false;
    bool _transitionInProgress = false;
    std::vector<std::function<void()>> _callback;
};

}  // namespace Alpha

#pragma once

#include "framework/core/Event.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Rect.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AudioClip;
class Camera;
class Resources;
}  // namespace platform

namespace Ostra {

class AppDelegateBase;
class IFrameworkTweens;
class LoadingSplash;

// The framework's application object, on its core scene object (the scene asset
// "Prefabs/worldCamera", kept across scene loads): it holds the world and dialog cameras
// that framework screens and dialogs draw with, raises the simple life-cycle events (and
// hands them to an AppDelegateBase on the same object), steps the tween library every
// frame, shows the loading splash, and makes framework managers as components of the core
// object (InitSingleton). The first one created registers itself; any later one removes
// itself. The game's start-up scene carries it.
//
// The user-interface event system of the original object has no counterpart: input goes
// through the touch manager.
class FrameworkGame : public platform::Component {
public:
    static constexpr const char* CoreAssetPath = "Prefabs/worldCamera";

    // The values authored with the core asset.
    struct Setup {
        platform::Camera* worldCamera = nullptr;
        platform::Camera* dialogCamera = nullptr;
        Ostra::LoadingSplash* loadingSplash = nullptr;
    };

    FrameworkGame() = default;
    explicit FrameworkGame(Setup setup);

    // The registered object, made through InitSingleton when there is none; null once the
    // application quits.
    static FrameworkGame* Instance();

    // Null while the application shuts down; else a T in the loaded scenes; else the T on
    // the core object (loading the core asset first when there is none), added when it has
    // none. A missing core asset raises std::runtime_error and registers nothing.
    template <class T>
    static T* InitSingleton() {
        if (_isShuttingDown) {
            return nullptr;
        }
        if (T* existing = platform::Engine::Get().Scenes().FindObjectOfType<T>()) {
            return existing;
        }
        platform::SceneObject& core = Core();
        if (T* own = core.GetComponent<T>()) {
            return own;
        }
        return &core.AddComponent<T>();
    }

    // Registers the core asset in code: a world camera, a dialog camera (drawn over it, on
    // the dialog layer) and an inactive loading splash under one object with a FrameworkGame.
    static void RegisterCoreAsset(platform::Resources& resources);

    static bool IsShuttingDown() { return _isShuttingDown; }
    static bool IsApplicationPaused() { return _isApplicationPaused; }

    // The tween library's hooks (see IFrameworkTweens); null until it installs them.
    static IFrameworkTweens* Tweens() { return _tweens; }
    static void SetTweens(IFrameworkTweens* tweens) { _tweens = tweens; }

    // Tests begin each case from a run in which nothing was registered or shut down.
    static void ResetStatics();

    platform::Camera* WorldCamera() const;
    platform::Camera* DialogCamera() const;
    Ostra::LoadingSplash* LoadingSplash() const;

    // The world rectangle that the world camera sees, taken at registration.
    platform::Rect ScreenCoords() const { return _screenCoords; }

    bool ActiveTouch() const { return _simulateActiveTouch; }
    void SetActiveTouch(bool active) { _simulateActiveTouch = active; }

    virtual void OnLaunch();
    virtual void OnResume();
    virtual void OnPause();
    virtual void OnQuit();

    Event<> Launch;
    Event<> Resume;
    Event<> Pause;
    Event<> Quit;

    // The plane distance of dialog canvases.
    static inline int DialogsDepthShift = -15;
    // Defaults for framework buttons and dialogs, drawn at random when set; none here.
    static inline std::vector<std::shared_ptr<platform::AudioClip>> DefaultButtonSfxs;
    static inline std::vector<std::shared_ptr<platform::AudioClip>> DefaultDialogOpenSfxs;
    static inline std::vector<std::shared_ptr<platform::AudioClip>> DefaultDialogCloseSfxs;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    static platform::SceneObject& Core();

    static inline platform::WeakHandle<FrameworkGame> _instance;
    static inline platform::WeakHandle<platform::SceneObject> _core;
    static inline bool _isShuttingDown = false;
    static inline bool _isApplicationPaused = true;
    static inline IFrameworkTweens* _tweens = nullptr;

    platform::WeakHandle<platform::Camera> _worldCamera;
    platform::WeakHandle<platform::Camera> _dialogCamera;
    platform::WeakHandle<Ostra::LoadingSplash> _loadingSplash;
    platform::WeakHandle<AppDelegateBase> _appDelegate;
    platform::Rect _screenCoords;
    bool _simulateActiveTouch = true;
};

}  // namespace Ostra

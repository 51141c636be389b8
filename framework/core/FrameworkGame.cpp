/*
 * Runs the registration and life cycle of the core object. Instance() goes through InitSingleton()
 * and Core(), which instantiates the core asset and relies on Awake() of the FrameworkGame in it
 * to fill the static handles. Engine callbacks for pause, quit and destruction lead to the On...
 * methods, which tell the app delegate first and raise the event second. The static paused flag
 * makes pause and resume alternate, however often the callbacks come.
 */
#include "framework/core/FrameworkGame.hpp"

#include "framework/core/AppDelegateBase.hpp"
#include "framework/core/IFrameworkTweens.hpp"
#include "framework/core/LoadingSplash.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/render/Camera.hpp"

namespace Ostra {

namespace {

// The layer framework dialogs are drawn on.
constexpr int kDialogLayer = 8;
constexpr float kSplashDelaySeconds = 0.5f;

}  // namespace

FrameworkGame::FrameworkGame(Setup setup)
    : _worldCamera(setup.worldCamera), _dialogCamera(setup.dialogCamera), _loadingSplash(setup.loadingSplash) {}

FrameworkGame* FrameworkGame::Instance() {
    if (!_instance) {
        // The returned pointer is ignored because Awake() fills the handle. During shutdown
        // nothing is made, so the answer is null unless the registered object is still alive.
        InitSingleton<FrameworkGame>();
    }
    return _instance.Get();
}

platform::SceneObject& FrameworkGame::Core() {
    if (!_core) {
        const std::shared_ptr<platform::SceneAsset> asset =
            platform::Engine::Get().Resources().Load<platform::SceneAsset>(CoreAssetPath);
        if (!asset) {
            throw std::runtime_error(std::string("The framework's core asset was not found: '") + CoreAssetPath + "'");
        }
        // Its FrameworkGame registers itself, and the object with it, as it is created.
        asset->Instantiate();
        if (!_core) {
            throw std::runtime_error(std::string("The framework's core asset '") + CoreAssetPath +
                                     "' carries no FrameworkGame");
        }
    }
    return *_core;
}

void FrameworkGame::RegisterCoreAsset(platform::Resources& resources) {
    resources.RegisterSceneAsset(CoreAssetPath, [](platform::SceneObject& object) {
        const auto height = static_cast<float>(platform::Engine::Get().Screen().Height());
        auto& world = platform::SceneObject::Create("WorldCamera", &object).AddComponent<platform::Camera>();
        // Half the screen height, 540 for 1080 pixels, makes one world unit cover one pixel.
        world.SetOrthographicSize(height / 2.0f);
        // The dialog layer is bit 1 << 8 = 256. The world camera leaves out that bit and the
        // dialog camera draws it alone, so no layer is drawn twice.
        world.SetCullingMask(platform::Camera::AllLayers & ~(1u << kDialogLayer));
        auto& dialog = platform::SceneObject::Create("DialogCamera", &object).AddComponent<platform::Camera>();
        dialog.SetOrthographicSize(height / 2.0f);
        dialog.SetCullingMask(1u << kDialogLayer);
        dialog.SetDepth(10.0f);
        // Clearing depth only keeps the world camera's picture behind the dialogs.
        dialog.SetClearFlags(platform::CameraClearFlags::Depth);
        platform::SceneObject& splashObject = platform::SceneObject::Create("LoadingSplash", &object);
        // Switched off before the component is added, so the splash starts on an inactive object
        // until Awake() calls Show().
        splashObject.SetActive(false);
        auto& splash = splashObject.AddComponent<Ostra::LoadingSplash>(kSplashDelaySeconds);
        // Added last, because its Setup points at the cameras and the splash made above.
        object.AddComponent<FrameworkGame>(Setup{&world, &dialog, &splash});
    });
}

void FrameworkGame::ResetStatics() {
    _instance.Reset();
    _core.Reset();
    _isShuttingDown = false;
    // Paused is the starting state: with false here, the OnResume() call in Awake() would return
    // early and the first Resume would be lost.
    _isApplicationPaused = true;
    _tweens = nullptr;
}

platform::Camera* FrameworkGame::WorldCamera() const {
    return _worldCamera.Get();
}

platform::Camera* FrameworkGame::DialogCamera() const {
    return _dialogCamera.Get();
}

LoadingSplash* FrameworkGame::LoadingSplash() const {
    return _loadingSplash.Get();
}

void FrameworkGame::Awake() {
    if (!_instance) {
        // Registered before OnLaunch(), so a delegate or handler that asks for Instance() gets
        // this object instead of starting another creation.
        _instance = this;
        _core = &Object();
        _appDelegate = Object().GetComponent<AppDelegateBase>();
        Object().MarkPersistent();
        if (const platform::Camera* camera = _worldCamera.Get()) {
            const platform::Vector3 min = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
            const platform::Vector3 max = camera->ViewportToWorldPoint({1.0f, 1.0f, 1.0f});
            // Stored as corner and size: corners (-960, -540) and (960, 540) give {-960, -540,
            // 1920, 1080}.
            _screenCoords = {min.x, min.y, max.x - min.x, max.y - min.y};
        }
        if (Ostra::LoadingSplash* splash = _loadingSplash.Get()) {
            splash->Show();
        }
        OnLaunch();
        OnResume();
    } else if (_instance.Get() != this) {
        // Destroy() only takes effect at the end of the frame, so the duplicate is switched off at
        // once.
        Object().SetActive(false);
        platform::Destroy(&Object());
    }
}

void FrameworkGame::Update() {
    // A duplicate waiting for its destruction must not step the tweens a second time in the frame.
    if (_instance.Get() == this && _tweens != nullptr) {
        _tweens->Step();
    }
}

void FrameworkGame::OnLaunch() {
    if (AppDelegateBase* appDelegate = _appDelegate.Get()) {
        appDelegate->OnLaunch();
    }
    Launch.Raise();
}

void FrameworkGame::OnResume() {
    if (!_isApplicationPaused) {
        return;
    }
    _isApplicationPaused = false;
    if (AppDelegateBase* appDelegate = _appDelegate.Get()) {
        appDelegate->OnResume();
    }
    Resume.Raise();
}

void FrameworkGame::OnPause() {
    if (_isApplicationPaused) {
        return;
    }
    _isApplicationPaused = true;
    if (AppDelegateBase* appDelegate = _appDelegate.Get()) {
        appDelegate->OnPause();
    }
    Pause.Raise();
}

void FrameworkGame::OnQuit() {
    if (AppDelegateBase* appDelegate = _appDelegate.Get()) {
        appDelegate->OnQuit();
    }
    Quit.Raise();
}

void FrameworkGame::OnApplicationPause(bool paused) {
    if (paused) {
        OnPause();
    } else {
        OnResume();
    }
}

void FrameworkGame::OnApplicationQuit() {
    // Set before the handlers run, so one that calls InitSingleton() gets null rather than a new
    // object.
    _isShuttingDown = true;
    OnPause();
    OnQuit();
}

void FrameworkGame::OnDestroy() {
    // A duplicate's destruction must neither raise Pause nor clear the handles of the registered
    // object.
    if (_instance.Get() != this) {
        return;
    }
    // Raised while the handles are still set, so handlers can use Instance(). After a quit the
    // paused flag is already true and this does nothing.
    OnPause();
    _instance.Reset();
    _core.Reset();
}

}  // namespace Ostra

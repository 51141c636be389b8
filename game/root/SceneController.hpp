#pragma once

#include "game/root/IDialogsPool.hpp"
#include "game/root/SceneComponent.hpp"
#include "game/root/ViewType.hpp"
#include "game/root/actions/ActionManager.hpp"
#include "platform/engine/Rect.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class Camera;
class MobileInput;
class MouseInput;
class SceneObject;
class SpriteCamera;
class Texture;
class TouchManager;
class WebRequest;
}  // namespace platform

namespace Alpha {

class AppDelegateBase;

// The game's root controller: the one component that lives for the whole run, on the root
// camera object ("Prefabs/RootCamera", root_camera.hpp). Created, it initialises the
// application delegate beside it and the dialog pool; each frame it steps every running
// action with the engine's scaled frame seconds (a time scale of 0 pauses them); it hands
// the application's pause, resume and quit to the delegate. Screens switch touch input
// through it, the screen metrics read its 2D camera, and it offers screenshots, a plain web
// request and walks over the loaded scenes' root objects.
class SceneController : public SceneComponent {
public:
    using ForEachRootObjectDelegate = std::function<void(platform::SceneObject&)>;
    using ScreenshotCallback = std::function<void(std::shared_ptr<platform::Texture>)>;
    using HttpCallback = std::function<void(std::shared_ptr<platform::WebRequest>)>;

    static constexpr const char* RootCameraAsset = "Prefabs/RootCamera";

    // The controller whose object still lives; else the first one on an active object of
    // the loaded scenes (which initialised itself when it was created); else, unless the
    // application is quitting, a new instance of RootCameraAsset. Null when none can be
    // had (no engine, quitting, or the asset is missing, which is logged).
    static SceneController* Instance();
    // True once the application has begun to quit: from then on actions are neither run
    // nor stopped through their targets, no manager is created, no controller made and the
    // component caches look nothing up.
    static bool IsShuttingDown() { return s_shuttingDown; }
    // Forgets the controller, the quitting state and the dialog pool factory, for tests and
    // a new engine run.
    static void Reset();
    // What Init makes the dialog pool with; without one no pool is made.
    static void SetDialogsPoolFactory(DialogsPoolFactory factory) { s_dialogsPoolFactory = std::move(factory); }

    // Runs once per controller: keeps the object across scene loads, takes the delegate
    // on the same object and calls its ApplicationInit, then its ApplicationBecomeActive,
    // then makes the dialog pool.
    void Init();

    // Created on first use.
    Alpha::ActionManager& ActionManager();

    // Components of the root object, looked up on first use and kept; null when missing.
    // While quitting, whatever is kept (possibly null) is answered without a lookup. The
    // sprite kit's camera is the root object's camera, so both read the same component.
    // The metrics and screenshots below raise NullReferenceError without their camera.
    platform::Camera* camera();
    platform::SpriteCamera* SpriteCamera();
    platform::TouchManager* TouchManager();
    platform::MobileInput* MobileInput();
    platform::MouseInput* MouseInput();

    // The 2D camera's pixels per world unit, its native (design) resolution in pixels, the
    // size of its screen extents in world units and half of that.
    float PixelsPerMeter();
    platform::Vector2 CameraResolution();
    platform::Vector2 CameraViewSize();
    platform::Vector2 CameraViewCenter();

    // True when the touch-screen or the mouse source is there and enabled. Setting it
    // enables or disables each source that is there; the touch manager is left alone.
    bool TouchEnabled();
    void SetTouchEnabled(bool enabled);

    // Calls `proc` for every root object of the loaded scenes and the persistent scene, in
    // walk order, except this controller's own object, objects hidden from the hierarchy,
    // those in `exclusions` and the SDK stand-ins' objects (plugin_objects.hpp). Objects
    // created or destroyed by `proc` do not change the walk.
    void ForEachRootObject(std::span<platform::SceneObject* const> exclusions, const ForEachRootObjectDelegate& proc);
    // Destroys, at the end of the frame, every object ForEachRootObject would visit.
    void DestroyAllObjects(std::span<platform::SceneObject* const> exclusions = {});
    // Offers the named message (SceneObject::BroadcastMessage) to every visited object and
    // its descendants; components that do not take it are passed over silently.
    void BroadcastMessageInScene(std::string_view methodName);

    // At the end of this frame, reads the rectangle's pixels (its size truncated to whole
    // pixels) into a new RGB texture and hands it to `callback`, which owns it from then
    // on. A World rectangle is converted to screen pixels through camera(). No callback:
    // nothing happens; Local (or any other view type) logs "<type>is not supported".
    void TakeScreenshot(ViewType vt, platform::Rect rect, ScreenshotCallback callback);
    // The same for the whole screen.
    void TakeScreenshot(ScreenshotCallback callback);
    // GETs the URL off the main thread and hands the finished request to `callback`
    // whatever its outcome; no callback: nothing happens.
    void HttpRequest(std::string url, HttpCallback callback);

    // The pool Init made, or null (no factory installed).
    std::unique_ptr<IDialogsPool> DialogsPool;

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    template <class T>
    T* Cached(platform::WeakHandle<T>& cache);
    platform::SpriteCamera& RequireSpriteCamera();

    static inline platform::WeakHandle<SceneController> s_instance;
    static inline bool s_shuttingDown = false;
    static inline DialogsPoolFactory s_dialogsPoolFactory;

    bool _inited = false;
    platform::WeakHandle<platform::Camera> _camera;
    platform::WeakHandle<platform::SpriteCamera> _spriteCamera;
    platform::WeakHandle<platform::TouchManager> _touchManager;
    platform::WeakHandle<platform::MobileInput> _mobileInput;
    platform::WeakHandle<platform::MouseInput> _mouseInput;
    std::unique_ptr<Alpha::ActionManager> _actionManager;
    platform::WeakHandle<AppDelegateBase> _appDelegate;
};

}  // namespace Alpha

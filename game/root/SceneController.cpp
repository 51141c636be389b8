/*
 * Keeps one root controller reachable through a static weak handle and routes engine events, touch
 * switching, camera metrics and scene walks through it. A controller normally claims the handle in
 * Awake and then runs Init; Instance finds or instantiates one and makes the same claim only if
 * creation has not. The component getters share one lookup helper, and the quitting flag raised in
 * OnApplicationQuit stops both new lookups and new controllers. Screenshots and web requests run
 * as routines started on this component and report through callbacks.
 */
#include "game/root/SceneController.hpp"

#include "game/root/AppDelegateBase.hpp"
#include "game/root/plugin_objects.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/WebRequest.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/MobileInput.hpp"
#include "platform/gestures/MouseInput.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/SpriteCamera.hpp"

#include <algorithm>
#include <string>

namespace Alpha {
namespace {

std::string ViewTypeName(ViewType vt) {
    switch (vt) {
        case ViewType::Screen:
            return "Screen";
        case ViewType::World:
            return "World";
        case ViewType::Local:
            return "Local";
    }
    // Reached only by a value outside the three named ones, which a cast can produce; it is
    // spelled as its number, so 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(vt));
}

bool IsPluginObject(const std::string& name) {
    return std::find(PluginObjectNames.begin(), PluginObjectNames.end(), name) != PluginObjectNames.end();
}

// The arguments are taken by value because the routine is still suspended after the caller has
// returned; references to the caller's rectangle or callback would dangle.
platform::Routine CaptureAtEndOfFrame(platform::Rect rect, SceneController::ScreenshotCallback callback) {
    co_await platform::EndOfFrame();
    // The casts drop fractions: a rectangle of 100.9 by 50.2 makes a 100 by 50 texture, while
    // ReadPixels still receives the unrounded rectangle.
    auto texture = std::make_shared<platform::Texture>(static_cast<int>(rect.width), static_cast<int>(rect.height),
                                                       platform::TextureFormat::RGB24);
    texture->ReadPixels(rect, 0, 0);
    texture->Apply();
    callback(std::move(texture));
}

// Both the routine and its predicate hold the request, so it stays alive across the wait. The
// outcome is not examined here, so the callback has to tell success from failure itself.
platform::Routine AwaitRequest(std::string url, SceneController::HttpCallback callback) {
    std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(std::move(url));
    request->SendWebRequest();
    // A named predicate: GCC 12 destroys a capturing temporary inside co_await twice.
    std::function<bool()> finished = [request] { return request->isDone(); };
    co_await platform::WaitUntil(finished);
    callback(request);
}

}  // namespace

SceneController* SceneController::Instance() {
    if (SceneController* kept = s_instance.Get()) {
        return kept;
    }
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) {
        return nullptr;
    }
    s_instance = engine->Scenes().FindObjectOfType<SceneController>();
    // While quitting, the search result is returned even when it is null, so teardown code that
    // asks for the controller cannot bring a new one into being.
    if (s_instance || s_shuttingDown) {
        return s_instance.Get();
    }
    const auto asset = engine->Resources().Load<platform::SceneAsset>(RootCameraAsset);
    if (!asset) {
        platform::Log::Error(std::string("Scene Controller: the scene asset '") + RootCameraAsset + "' is missing");
        return nullptr;
    }
    // The new controller's creation takes it as the singleton and initialises it.
    SceneController* created = asset->Instantiate().GetComponent<SceneController>();
    // Skipped when Awake has already claimed the handle during Instantiate; otherwise the claim
    // and the initialisation are made here, in the same order as in Awake.
    if (created != nullptr && !s_instance) {
        s_instance = created;
        created->Init();
    }
    return s_instance.Get();
}

// Only the statics are cleared. A controller object that is still alive is not destroyed, and a
// later Instance call can find it again through the scene search.
void SceneController::Reset() {
    s_instance.Reset();
    s_shuttingDown = false;
    s_dialogsPoolFactory = nullptr;
}

void SceneController::Awake() {
    SceneController* current = s_instance.Get();
    // A second controller removes its whole object, not just this component, and leaves before
    // Init, so the delegate on the duplicate object is not started from here.
    if (current != nullptr && current != this) {
        platform::Destroy(&Object());
        return;
    }
    if (current == this && _inited) {
        return;
    }
    // The handle is set before Init so that delegate code calling Instance from ApplicationInit
    // gets this controller at once instead of searching for or creating one.
    s_instance = this;
    Init();
}

void SceneController::Init() {
    if (_inited) {
        return;
    }
    // Raised before the delegate is called, so a nested Init call returns immediately instead of
    // starting the delegate twice.
    _inited = true;
    Object().MarkPersistent();
    _appDelegate = Object().GetComponent<AppDelegateBase>();
    if (AppDelegateBase* appDelegate = _appDelegate.Get()) {
        appDelegate->ApplicationInit();
        appDelegate->ApplicationBecomeActive();
    }
    // Runs after the delegate's start-up calls, so a factory installed during ApplicationInit is
    // already in place here.
    if (s_dialogsPoolFactory) {
        DialogsPool = s_dialogsPoolFactory();
    }
}

Alpha::ActionManager& SceneController::ActionManager() {
    if (!_actionManager) {
        _actionManager = std::make_unique<Alpha::ActionManager>();
    }
    return *_actionManager;
}

// An empty handle means the component was not found yet or has been destroyed since. Absence is
// therefore not remembered: each call searches again, and a component added later is picked up.
template <class T>
T* SceneController::Cached(platform::WeakHandle<T>& cache) {
    if (!cache && !s_shuttingDown) {
        cache = Object().GetComponent<T>();
    }
    return cache.Get();
}

platform::Camera* SceneController::camera() {
    return Cached(_camera);
}

platform::SpriteCamera* SceneController::SpriteCamera() {
    return Cached(_spriteCamera);
}

platform::TouchManager* SceneController::TouchManager() {
    return Cached(_touchManager);
}

platform::MobileInput* SceneController::MobileInput() {
    return Cached(_mobileInput);
}

platform::MouseInput* SceneController::MouseInput() {
    return Cached(_mouseInput);
}

// Turns a missing camera into an exception in one place, so the metric getters below can use the
// reference without null checks of their own.
platform::SpriteCamera& SceneController::RequireSpriteCamera() {
    platform::SpriteCamera* camera = SpriteCamera();
    if (camera == nullptr) {
        throw platform::NullReferenceError("Scene Controller: the root object has no 2D camera");
    }
    return *camera;
}

float SceneController::PixelsPerMeter() {
    return RequireSpriteCamera().PixelsPerMeter();
}

platform::Vector2 SceneController::CameraResolution() {
    return RequireSpriteCamera().NativeResolution();
}

platform::Vector2 SceneController::CameraViewSize() {
    const platform::Rect extents = RequireSpriteCamera().ScreenExtents();
    return {extents.width, extents.height};
}

// This is half the view size, not a world position: extents of 16 by 9 units give (8, 4.5),
// whatever the x and y of the extents are.
platform::Vector2 SceneController::CameraViewCenter() {
    return CameraViewSize() * 0.5f;
}

bool SceneController::TouchEnabled() {
    const platform::MobileInput* mobile = MobileInput();
    const platform::MouseInput* mouse = MouseInput();
    return (mobile != nullptr && mobile->Enabled()) || (mouse != nullptr && mouse->Enabled());
}

void SceneController::SetTouchEnabled(bool enabled) {
    if (platform::MobileInput* mobile = MobileInput()) {
        mobile->SetEnabled(enabled);
    }
    if (platform::MouseInput* mouse = MouseInput()) {
        mouse->SetEnabled(enabled);
    }
}

void SceneController::ForEachRootObject(std::span<platform::SceneObject* const> exclusions,
                                        const ForEachRootObjectDelegate& proc) {
    // The roots of all scenes are collected before the first call, so scenes or objects that the
    // callback adds cannot disturb the loops.
    std::vector<platform::SceneObject*> roots;
    for (platform::Scene* scene : platform::Engine::Get().Scenes().WalkOrder()) {
        const std::vector<platform::SceneObject*> sceneRoots = scene->GetRootObjects();
        roots.insert(roots.end(), sceneRoots.begin(), sceneRoots.end());
    }
    // Handles, so that an object destroyed by an earlier call is passed over.
    std::vector<platform::WeakHandle<platform::SceneObject>> handles(roots.begin(), roots.end());
    for (const auto& handle : handles) {
        platform::SceneObject* object = handle.Get();
        // The filters are tested right before each call rather than when the list was built, so an
        // object that an earlier call destroyed, hid or placed under a parent is skipped.
        if (object == nullptr || object->IsDestroying() || object->Parent() != nullptr || object == &Object() ||
            object->HiddenInHierarchy() ||
            std::find(exclusions.begin(), exclusions.end(), object) != exclusions.end() ||
            IsPluginObject(object->Name())) {
            continue;
        }
        proc(*object);
    }
}

// Even with no exclusions, this controller's object and the plugin objects survive, because the
// walk filters them out.
void SceneController::DestroyAllObjects(std::span<platform::SceneObject* const> exclusions) {
    ForEachRootObject(exclusions, [](platform::SceneObject& object) { platform::Destroy(&object); });
}

void SceneController::BroadcastMessageInScene(std::string_view methodName) {
    ForEachRootObject({}, [methodName](platform::SceneObject& object) {
        object.BroadcastMessage(methodName, {}, platform::SceneObject::SendMessageOptions::DontRequireReceiver);
    });
}

void SceneController::TakeScreenshot(ViewType vt, platform::Rect rect, ScreenshotCallback callback) {
    if (!callback) {
        return;
    }
    switch (vt) {
        case ViewType::Screen:
            break;
        case ViewType::World: {
            const platform::Camera* eye = camera();
            if (eye == nullptr) {
                throw platform::NullReferenceError("Scene Controller: the root object has no camera");
            }
            // Two opposite corners in the z = 0 plane are projected, and their difference is the
            // pixel size. If (0, 0) lands on pixel (400, 300) and (2, 1) on (600, 400), the
            // rectangle {0, 0, 2, 1} becomes {400, 300, 200, 100}.
            const platform::Vector3 far = eye->WorldToScreenPoint({rect.x + rect.width, rect.y + rect.height, 0.0f});
            const platform::Vector3 near = eye->WorldToScreenPoint({rect.x, rect.y, 0.0f});
            rect = {near.x, near.y, far.x - near.x, far.y - near.y};
            break;
        }
        default:
            platform::Log::Error(ViewTypeName(vt) + "is not supported");
            return;
    }
    StartRoutine(CaptureAtEndOfFrame(rect, std::move(callback)));
}

void SceneController::TakeScreenshot(ScreenshotCallback callback) {
    const platform::Screen& screen = platform::Engine::Get().Screen();
    TakeScreenshot(ViewType::Screen,
                   {0.0f, 0.0f, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())},
                   std::move(callback));
}

void SceneController::HttpRequest(std::string url, HttpCallback callback) {
    if (!callback) {
        return;
    }
    StartRoutine(AwaitRequest(std::move(url), std::move(callback)));
}

void SceneController::Update() {
    ActionManager().Update(platform::Engine::Get().Time().DeltaTime());
}

// Comparing with IsActive drops repeated notifications: of two pauses in a row, only the first
// reaches ApplicationResignActive. The flag is written after the delegate's call has returned.
void SceneController::OnApplicationPause(bool paused) {
    AppDelegateBase* appDelegate = _appDelegate.Get();
    if (appDelegate == nullptr) {
        return;
    }
    if (paused && appDelegate->IsActive()) {
        appDelegate->ApplicationResignActive();
        appDelegate->SetIsActive(false);
    } else if (!paused && !appDelegate->IsActive()) {
        appDelegate->ApplicationBecomeActive();
        appDelegate->SetIsActive(true);
    }
}

void SceneController::OnApplicationQuit() {
    // Raised first, so nothing the delegate does in its last calls can create a controller or
    // start a component lookup. Resigning comes before quitting and is left out when the delegate
    // is already inactive, as after a pause.
    s_shuttingDown = true;
    OnApplicationPause(true);
    if (AppDelegateBase* appDelegate = _appDelegate.Get()) {
        appDelegate->ApplicationQuit();
    }
}

}  // namespace Alpha

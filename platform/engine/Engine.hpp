#pragma once

// The engine layer's core: one Engine owns the clocks, the scenes and their objects, the
// routines, the resources and the application services, and runs the frame loop.
//
// Frame order. Engine::Step(dt) runs one frame, always in this order:
//   1. Time: the frame count grows by one; the deltas become dt (unscaled) and dt times the
//      time scale (scaled). Then the FrameStarted handlers run (work that other threads'
//      stand-ins deliver on the main thread in game time).
//   2. Scene phase: asynchronous unloads finish (objects destroyed, SceneUnloaded raised,
//      operation done), then asynchronous loads advance or finish (the scene is built, so
//      its components are created, SceneLoaded is raised, the operation is done).
//   3. Start pass: Start on every enabled component on an active object that has not
//      started yet, including components created by those Start calls.
//   4. Update on every enabled component on an active object.
//   5. Routine pass: routines waiting for the next frame, for seconds, for a condition or
//      for an operation resume when their wait is over.
//   6. LateUpdate.
//   7. Drawing (the render hook, when one is set).
//   8. End-of-frame routine pass: routines waiting for the end of the frame resume.
//   9. OnEndOfFrame.
//  10. Destroys requested with Destroy that are due run (their hooks run now).
//  11. The memory of everything destroyed during the frame is released.
// Walks 3, 4, 6 and 9 visit scenes in load order and then the persistent scene, each root
// depth first, parents before children, components in the order they were added. Each
// walk works on the list of components it found when it began: a component added during
// a walk is first visited by the next walk of that kind, one destroyed or disabled is no
// longer visited. Walks 4, 6 and 9 pass over components that have not started: one added
// or activated after the start pass gets its Start, Update, LateUpdate and OnEndOfFrame
// from the next frame on.
//
// Life-cycle order of one component:
//   Awake, at once inside AddComponent (whether or not the object is active);
//   OnEnable, right after Awake when enabled and active, and at every later change to
//     enabled and active (SetEnabled, SetActive, SetParent);
//   Start, once, in the start pass of the first frame in which it is enabled and active,
//     so always before its first Update;
//   Update, LateUpdate and OnEndOfFrame each frame while enabled and active, from the
//     frame of its Start on;
//   OnDisable at every change away from enabled and active; leaving the active hierarchy
//     also stops the component's routines;
//   on destruction: its object's children are destroyed first (recursively), then its
//     object's components in order; each one stops its routines, gets OnDisable when it
//     was enabled and active, then OnDestroy; then handles to it read as null.
//   OnApplicationPause(true/false), OnApplicationFocus(true/false) and OnApplicationQuit
//     when the application reports them (ApplicationPause, ApplicationFocus, Quit),
//     to enabled components on active objects, in walk order.
// A hook that throws is logged; the engine goes on with the next call.

#include "platform/engine/Application.hpp"
#include "platform/engine/DestroyQueue.hpp"
#include "platform/engine/Lifecycle.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/RoutineRunner.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/engine/Signal.hpp"
#include "platform/engine/Time.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class FileSystem;

struct EngineOptions {
    // The folder of the game's files (--data-dir); empty: Application::DefaultDataPath().
    std::string dataDir;
    // The built asset folder that resource paths are read from.
    std::string assetRoot;
    // The file system for the preferences store; null: the real disk.
    FileSystem* fileSystem = nullptr;
};

class Engine {
public:
    // The file name of the preferences store inside the data folder.
    static constexpr const char* PreferencesFileName = "preferences.txt";

    // Becomes Current(); raises InvalidOperationError when another engine is running.
    explicit Engine(EngineOptions options = {});
    // Destroys every scene and object (their destroy hooks run), then stops being Current().
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return s_current; }
    // Current(), or InvalidOperationError when no engine runs.
    static Engine& Get();

    // One frame of `unscaledDelta` seconds (see the frame order above). Raises
    // InvalidOperationError when called from inside a frame or after Quit.
    void Step(float unscaledDelta);
    // One frame of the fixed step in fixed-step mode, else of the real time measured since
    // the last frame began.
    void Step();

    // The application's reports, delivered to the components at once.
    void ApplicationPause(bool paused);
    void ApplicationFocus(bool focused);
    // OnApplicationQuit to the components, the preferences saved, then every scene and
    // object destroyed (their hooks run now, their memory is released with the engine).
    // Safe from any hook. HasQuit() is true from the start of the call; later calls do
    // nothing and later frames are refused.
    void Quit();
    bool HasQuit() const { return _hasQuit; }

    // Raised once per frame, right after the time advanced (step 1).
    Signal<>& FrameStarted() { return _frameStarted; }

    // Drawing, called once per frame at step 7 (the renderer's seam).
    void SetRenderHook(std::function<void()> hook) { _renderHook = std::move(hook); }

    platform::Time& Time() { return _time; }
    platform::SceneManager& Scenes() { return _scenes; }
    platform::RoutineRunner& Routines() { return _routines; }
    platform::Resources& Resources() { return _resources; }
    platform::Application& Application() { return _application; }
    platform::Preferences& Preferences() { return _preferences; }
    platform::Screen& Screen() { return _screen; }
    platform::DestroyQueue& Destroyer() { return _destroyer; }
    // The file system of the data folder (EngineOptions::fileSystem, or the real disk).
    FileSystem& Files() { return _fileSystem; }

private:
    static FileSystem& ChooseFileSystem(const EngineOptions& options, std::unique_ptr<FileSystem>& own);
    void Broadcast(Lifecycle::Hook hook);

    static inline Engine* s_current = nullptr;

    std::unique_ptr<FileSystem> _ownFileSystem;
    FileSystem& _fileSystem;
    platform::Time _time;
    platform::DestroyQueue _destroyer;
    platform::RoutineRunner _routines;
    platform::SceneManager _scenes;
    platform::Resources _resources;
    platform::Application _application;
    platform::Preferences _preferences;
    platform::Screen _screen;
    std::function<void()> _renderHook;
    Signal<> _frameStarted;
    bool _inFrame = false;
    bool _hasQuit = false;
};

}  // namespace platform

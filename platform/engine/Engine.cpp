#include "platform/engine/Engine.hpp"

#include "platform/io/Log.hpp"
#include "platform/io/RealFileSystem.hpp"
#include "platform/io/errors.hpp"
#include "platform/io/paths.hpp"

namespace platform {

namespace {

std::string DataPathOf(const EngineOptions& options) {
    return options.dataDir.empty() ? Application::DefaultDataPath() : options.dataDir;
}

}  // namespace

FileSystem& Engine::ChooseFileSystem(const EngineOptions& options, std::unique_ptr<FileSystem>& own) {
    if (options.fileSystem != nullptr) {
        return *options.fileSystem;
    }
    own = std::make_unique<RealFileSystem>();
    return *own;
}

Engine::Engine(EngineOptions options)
    : _fileSystem(ChooseFileSystem(options, _ownFileSystem)),
      _destroyer(_time),
      _routines(_time),
      _scenes(_destroyer),
      _application(DataPathOf(options)),
      _preferences(_fileSystem, JoinPath(_application.PersistentDataPath(), PreferencesFileName)) {
    if (s_current != nullptr) {
        throw InvalidOperationError("Another engine is already running.");
    }
    s_current = this;
    _resources.SetAssetRoot(options.assetRoot);
    try {
        _fileSystem.CreateDirectory(_application.PersistentDataPath());
    } catch (const IOError& error) {
        Log::Error("Engine: cannot create the data folder '" + _application.PersistentDataPath() + "'");
        Log::Exception(error);
    }
}

Engine::~Engine() {
    if (!_hasQuit) {
        _scenes.UnloadAll();
    }
    _routines.StopAllRoutines();
    _destroyer.Collect();
    s_current = nullptr;
}

Engine& Engine::Get() {
    if (s_current == nullptr) {
        throw InvalidOperationError("No engine is running.");
    }
    return *s_current;
}

void Engine::Step() {
    const std::optional<float> fixed = _time.FixedStep();
    Step(fixed ? *fixed : _time.MeasureFrame());
}

void Engine::Step(float unscaledDelta) {
    if (_inFrame) {
        throw InvalidOperationError("A frame cannot be stepped from inside a frame.");
    }
    if (_hasQuit) {
        throw InvalidOperationError("The engine has quit.");
    }
    _inFrame = true;
    // Cleared however the frame ends: an exception that escapes a frame (from the render
    // hook or a scene or operation handler) must not make every later frame refused.
    struct FrameScope {
        bool& inFrame;
        ~FrameScope() { inFrame = false; }
    } scope{_inFrame};
    _time.BeginFrame(unscaledDelta);
    _frameStarted.Raise();
    _scenes.AdvanceOperations();
    Lifecycle::RunStartPass([this] { return _scenes.WalkOrder(); });
    Broadcast(Lifecycle::Hook::Update);
    _routines.RunFramePass();
    Broadcast(Lifecycle::Hook::LateUpdate);
    if (_renderHook) {
        _renderHook();
    }
    _routines.RunEndOfFramePass();
    Broadcast(Lifecycle::Hook::EndOfFrame);
    _destroyer.ProcessDue();
    _destroyer.Collect();
}

void Engine::ApplicationPause(bool paused) {
    Broadcast(paused ? Lifecycle::Hook::Pause : Lifecycle::Hook::Resume);
}

void Engine::ApplicationFocus(bool focused) {
    Broadcast(focused ? Lifecycle::Hook::FocusGained : Lifecycle::Hook::FocusLost);
}

void Engine::Quit() {
    if (_hasQuit) {
        return;
    }
    // Set first, so that a hook that quits again during the quit does nothing. The memory
    // of what the quit destroys is released only by the destructor: a hook that called
    // Quit, and the walk that called the hook, may still be reading it.
    _hasQuit = true;
    Broadcast(Lifecycle::Hook::Quit);
    _preferences.Save();
    _scenes.UnloadAll();
    _routines.StopAllRoutines();
}

void Engine::Broadcast(Lifecycle::Hook hook) {
    Lifecycle::Walk(_scenes.WalkOrder(), hook);
}

}  // namespace platform

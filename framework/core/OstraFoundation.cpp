/*
 * Drives the framework from native start to quit. The three stages each set a flag that later
 * steps test: native started, started, completely ready. Once ready, the engine's pause, resume
 * and quit callbacks pass through the ProcessOn methods, where _paused drops repeated calls and
 * the time of the last pause decides whether a return continues the play session or starts a new
 * one.
 */
#include "framework/core/OstraFoundation.hpp"

#include "framework/core/OstraFoundation_Android.hpp"
#include "framework/data/StorageEnvironment.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/ticks.hpp"

#include <exception>

namespace Ostra {

namespace {

platform::DateTime UtcNow() { return platform::DateTime::UtcNow(platform::Engine::Get().Time().UtcClock()); }

}  // namespace

OstraFoundation& OstraFoundation::Instance() { return GetFoundationInstance<OstraFoundation_Android>(); }

OstraHostBuilder OstraFoundation::CreateHost() { return OstraHostBuilder(); }

void OstraFoundation::AssertStarted() {
    if (!Instance()._started) {
        throw platform::InvalidOperationError("Operation failed due Foundation is not started yet");
    }
}

void OstraFoundation::AssertNativeStarted() { Instance().RequireNativeStarted(); }

void OstraFoundation::RequireNativeStarted() const {
    if (!_runNative) {
        throw platform::InvalidOperationError("Operation failed due Foundation native plugin is not started yet");
    }
}

void OstraFoundation::UpdateAdvertisingIdentifier(bool force) {
    if (!force && !_advertisingIdentifier.empty()) {
        return;
    }
    // The answer may arrive after this object is destroyed, so the callback holds a weak handle
    // and tests it first. An empty answer keeps the identifier already stored, even when forced.
    const platform::WeakHandle<OstraFoundation> self(this);
    platform::Engine::Get().Application().RequestAdvertisingIdentifierAsync(
        [self](const std::string& advertisingId, bool, const std::string&) {
            if (self && !advertisingId.empty()) {
                self->_advertisingIdentifier = advertisingId;
            }
        });
}

std::string OstraFoundation::InternalStoragePath() {
    RequireNativeStarted();
    return FoundationBase::InternalStoragePath();
}

std::string OstraFoundation::ExternalStoragePath() {
    RequireNativeStarted();
    return FoundationBase::ExternalStoragePath();
}

void OstraFoundation::ShowApplicationSettings() {
    RequireNativeStarted();
    ShowApplicationSettingsImpl();
}

void OstraFoundation::RequestPermission(NativePermission permission, NativePermissionCallback callback) {
    RequireNativeStarted();
    RequestPermissionImpl(permission, std::move(callback));
}

void OstraFoundation::RequestPermissionImpl(NativePermission, NativePermissionCallback callback) {
    if (callback) {
        callback(NativePermissionStatus::Granted);
    }
}

void OstraFoundation::AddLatePauseHandler(std::function<void()> handler) { LatePause.Add(std::move(handler)); }

void OstraFoundation::RunStage1() {
    if (_runNative) {
        return;
    }
    try {
        StartImpl();
        // Set only after StartImpl returns, so a failed start leaves the flag false and a later
        // RunStage1 tries again.
        _runNative = true;
    } catch (const std::exception& error) {
        platform::Log::Exception(error);
    } catch (...) {
        platform::Log::Error("The foundation's native start failed with an exception of unknown type");
    }
}

void OstraFoundation::RunStage2() {
    if (!_started) {
        UpdateAdvertisingIdentifier(false);
        _started = true;
    }
}

void OstraFoundation::RunStage3() {
    if (_started) {
        // Set before the launch events, so their handlers already see CompletelyReady() as true.
        _completelyReady = true;
        ProcessOnLaunch();
    }
}

void OstraFoundation::ProcessOnLaunch() {
    Launch.Raise();
    ProcessOnResume(true);
}

void OstraFoundation::ProcessOnPause(bool quit) {
    // A quit while in the background stops here, so it raises no SeanceComplete and no second
    // Pause.
    if (_paused) {
        return;
    }
    _paused = true;
    if (quit) {
        OnSeanceComplete();
    } else {
        OnSeancePause();
        _lastSeancePauseTime = UtcNow();
    }
    Pause.Raise();
    LatePause.Raise();
}

void OstraFoundation::ProcessOnResume(bool launch) {
    if (!_paused) {
        return;
    }
    // Cleared before the events, so handlers see Paused() as false and a nested resume returns at
    // once.
    _paused = false;
    EarlyResume.Raise();
    Resume.Raise();
    bool newSeance = launch;
    if (!newSeance && _lastSeancePauseTime) {
        const std::int64_t elapsed = UtcNow().Ticks() - _lastSeancePauseTime->Ticks();
        // The comparison is strict: a gap of exactly 5.0 minutes resumes the session, while 5.5
        // starts a new one.
        newSeance = static_cast<double>(elapsed) / static_cast<double>(platform::Ticks::PerMinute) > SeanceTimeoutMinutes;
    }
    if (newSeance) {
        OnSeanceStart();
    } else {
        OnSeanceResume();
    }
}

void OstraFoundation::ProcessOnQuit() {
    if (_quitProcessed) {
        return;
    }
    // Set first, because OnApplicationQuit and OnDestroy both lead here and a handler might too.
    _quitProcessed = true;
    ProcessOnPause(true);
    OnQuit();
}

void OstraFoundation::Awake() { IO::StorageEnvironment::InstallFoundation(this); }

void OstraFoundation::OnDestroy() {
    if (_completelyReady) {
        ProcessOnQuit();
    }
    // Uninstalls only itself, so a foundation installed since then stays in place.
    if (IO::StorageEnvironment::Foundation() == this) {
        IO::StorageEnvironment::InstallFoundation(nullptr);
    }
}

void OstraFoundation::OnApplicationPause(bool paused) {
    if (!_completelyReady) {
        return;
    }
    if (paused) {
        ProcessOnPause(false);
    } else {
        ProcessOnResume(false);
    }
}

void OstraFoundation::OnApplicationQuit() {
    if (_completelyReady) {
        ProcessOnQuit();
    }
}

void OstraFoundation::Update() { _scheduler.ProcessScheduledTasks(platform::Engine::Get().Time().DeltaTime()); }

}  // namespace Ostra

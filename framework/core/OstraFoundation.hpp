#pragma once

#include "framework/core/Event.hpp"
#include "framework/core/FoundationBase.hpp"
#include "framework/core/NativePermission.hpp"
#include "framework/core/OstraHostBuilder.hpp"
#include "framework/core/Scheduler.hpp"
#include "framework/data/IStorageFoundation.hpp"
#include "platform/io/DateTime.hpp"

#include <functional>
#include <optional>
#include <string>

namespace Ostra {

// The framework's foundation: it starts the native library (RunStage1, when a host builder
// is made), is marked started by the host's BuildAndRun (RunStage2), and becomes completely
// ready when the last plug-in has started (RunStage3). From then on it turns the engine's
// pause, resume and quit into the framework's life-cycle and play-session ("seance") events:
//   launch:                         Launch, EarlyResume, Resume, SeanceStart
//   to the background:              SeancePause, Pause, LatePause
//   back within five minutes:       EarlyResume, Resume, SeanceResume
//   back after more than five:      EarlyResume, Resume, SeanceStart
//   quit from the foreground:       SeanceComplete, Pause, LatePause, Quit
//   quit while in the background:   Quit
// Before it is completely ready the engine's callbacks raise nothing. Quit is raised once
// per run, although the engine both reports the quit and destroys the object. A handler
// that throws is logged and the step goes on (Event.hpp), so the storage layer's save on
// LatePause happens whatever a Pause handler does.
//
// Every frame it runs its scheduler's pass. It installs itself as the storage layers'
// foundation (Ostra::IO::StorageEnvironment) while it lives.
class OstraFoundation : public FoundationBase, public IO::IStorageFoundation {
public:
    // The run's foundation, the Android variant, created on first use.
    static OstraFoundation& Instance();
    // A host builder; making it runs the native start (RunStage1).
    static OstraHostBuilder CreateHost();
    // InvalidOperationError "Operation failed due Foundation is not started yet" until
    // BuildAndRun has begun.
    static void AssertStarted();
    // InvalidOperationError "Operation failed due Foundation native plugin is not started
    // yet" until a native start succeeded.
    static void AssertNativeStarted();

    bool Started() const { return _started; }
    bool Paused() const { return _paused; }
    bool NativeStarted() const { return _runNative; }
    bool CompletelyReady() const { return _completelyReady; }
    Ostra::Scheduler& Scheduler() { return _scheduler; }

    const std::string& AdvertisingIdentifier() const { return _advertisingIdentifier; }
    void SetAdvertisingIdentifier(std::string identifier) { _advertisingIdentifier = std::move(identifier); }
    // When `force` or while the identifier is empty, asks the engine for it; a non-empty
    // answer is stored.
    void UpdateAdvertisingIdentifier(bool force);

    // AssertNativeStarted, then the engine's data folder (the Android variant asks Java).
    std::string InternalStoragePath() override;
    std::string ExternalStoragePath() override;
    void ShowApplicationSettings();
    // AssertNativeStarted, then asks; the callback (may be empty) gets the answer on the
    // main thread. This class grants at once.
    void RequestPermission(NativePermission permission, NativePermissionCallback callback);

    // The storage layers' late-pause handlers.
    void AddLatePauseHandler(std::function<void()> handler) override;

    // The start stages and life-cycle steps (see the class comment); the host drives the
    // stages.
    void RunStage1();
    void RunStage2();
    void RunStage3();
    void ProcessOnLaunch();
    void ProcessOnPause(bool quit);
    void ProcessOnResume(bool launch);
    void ProcessOnQuit();

    Event<> Launch;
    Event<> EarlyResume;
    Event<> Resume;
    Event<> Pause;
    Event<> LatePause;
    Event<> Quit;
    Event<> SeanceStart;
    Event<> SeancePause;
    Event<> SeanceResume;
    Event<> SeanceComplete;

    // A return later than this after the last pause starts a new play session.
    static constexpr double SeanceTimeoutMinutes = 5.0;

protected:
    OstraFoundation() = default;

    // The native library's start; an error leaves the native side not started.
    virtual void StartImpl() = 0;
    virtual void ShowApplicationSettingsImpl() {}
    virtual void RequestPermissionImpl(NativePermission permission, NativePermissionCallback callback);
    virtual void OnQuit() { Quit.Raise(); }
    virtual void OnSeanceStart() { SeanceStart.Raise(); }
    virtual void OnSeancePause() { SeancePause.Raise(); }
    virtual void OnSeanceResume() { SeanceResume.Raise(); }
    virtual void OnSeanceComplete() { SeanceComplete.Raise(); }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void Update() override;

private:
    // AssertNativeStarted of this foundation (the run's one, whatever its variant).
    void RequireNativeStarted() const;

    bool _started = false;
    bool _completelyReady = false;
    // True from construction, so that the launch's resume processing runs.
    bool _paused = true;
    std::string _advertisingIdentifier;
    Ostra::Scheduler _scheduler;
    bool _runNative = false;
    // The time of the last ordinary pause, UTC; never cleared.
    std::optional<platform::DateTime> _lastSeancePauseTime;
    bool _quitProcessed = false;
};

}  // namespace Ostra

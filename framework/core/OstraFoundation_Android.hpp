#pragma once

#include "framework/core/OstraFoundation.hpp"
#include "platform/native/JavaClass.hpp"
#include "platform/native/JavaProxy.hpp"
#include "platform/native/MainThreadQueue.hpp"

#include <memory>
#include <string>

namespace Ostra {

// The foundation over the framework's Java library "org.ostra.foundation" (on the desktop,
// platform/native's stand-in): the native start, the storage paths (asked anew at every
// read), the native log level, the settings page and permission requests go through Java.
// Each frame it first runs the Java answers handed to the main thread, then the scheduler.
class OstraFoundation_Android : public OstraFoundation {
public:
    // The proxy "org.ostra.foundation.EngineMessageHandler" that receives a permission
    // answer through onComplete(String). Java may call it on any thread; the answer is read
    // and the callback called on the main thread, at the next drain of the bridge's queue.
    class RequestPermissionsHandler : public platform::JavaProxy {
    public:
        RequestPermissionsHandler(NativePermissionCallback callback, std::shared_ptr<platform::MainThreadQueue> mainThread);

        // The answer is a JSON object of statuses 0, 1 or 2 (keys not read): one Denied wins,
        // else one Unauthorized, else (an empty object too) Granted. Empty text or JSON that
        // is not an object logs "Failed to parse json" and calls nothing; text that is not
        // JSON at all raises the parser's error.
        static void Deliver(const NativePermissionCallback& callback, const std::string& answer);

    private:
        NativePermissionCallback _callback;
        std::shared_ptr<platform::MainThreadQueue> _mainThread;
    };

    Ostra::LogLevel LogLevel() override;
    void SetLogLevel(Ostra::LogLevel level) override;
    std::string InternalStoragePath() override;
    std::string ExternalStoragePath() override;

protected:
    // Needs an Android profile: any other raises InvalidCastError before the first Java call.
    void StartImpl() override;
    void ShowApplicationSettingsImpl() override;
    void RequestPermissionImpl(NativePermission permission, NativePermissionCallback callback) override;
    void Update() override;

private:
    platform::JavaClass _foundationClass{"org.ostra.foundation.Foundation"};
};

}  // namespace Ostra

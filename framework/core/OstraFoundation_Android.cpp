/*
 * Carries the foundation's platform work to static methods of Java classes: native start, storage
 * paths, log level, settings page and permission requests. Most of these are one direct call. A
 * permission request takes a longer path: the permission's name goes to Java together with a
 * proxy, Java answers the proxy with JSON text, and that text is posted to the bridge's
 * main-thread queue. Update drains the queue, where the text is reduced to one status for the
 * callback.
 */
#include "framework/core/OstraFoundation_Android.hpp"

#include "framework/core/profile/AndroidAppProfile.hpp"
#include "framework/data/JsonObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/native/JavaBridge.hpp"

#include <cstdint>
#include <vector>

namespace Ostra {

namespace {

platform::JavaClass LogClass() { return platform::JavaClass("org.ostra.foundation.Log"); }

// The Android permission a request asks for; null for a value that names no permission.
const char* AndroidPermissionName(NativePermission permission) {
    switch (permission) {
        case NativePermission::Gallery: return "android.permission.WRITE_EXTERNAL_STORAGE";
        case NativePermission::Camera: return "android.permission.CAMERA";
        case NativePermission::None:
        case NativePermission::LocalNotifications: break;
    }
    // Also reached by a value outside the enumerators, which RequestPermissionImpl then reports
    // with a warning.
    return nullptr;
}

}  // namespace

OstraFoundation_Android::RequestPermissionsHandler::RequestPermissionsHandler(
    NativePermissionCallback callback, std::shared_ptr<platform::MainThreadQueue> mainThread)
    : JavaProxy("org.ostra.foundation.EngineMessageHandler"),
      _callback(std::move(callback)),
      _mainThread(std::move(mainThread)) {
    Implement("onComplete", 1, [this](const std::vector<platform::JavaValue>& arguments) {
        if (_callback) {
            // A Java null becomes empty text, which Deliver reports as a parse failure.
            std::string answer = arguments[0].IsNull() ? std::string() : arguments[0].AsString();
            // The job holds its own copies of the callback and the text instead of `this`, so it
            // stays valid if the proxy is gone before the queue is drained.
            _mainThread->Post([callback = _callback, answer = std::move(answer)] { Deliver(callback, answer); });
        }
        return platform::JavaValue();
    });
}

void OstraFoundation_Android::RequestPermissionsHandler::Deliver(const NativePermissionCallback& callback,
                                                                 const std::string& answer) {
    const Json::JsonNodePtr json = Json::JsonNode::ParseJsonString(answer);
    const Json::JsonObject* statuses = json ? json->AsObject() : nullptr;
    if (statuses == nullptr) {
        platform::Log::Error("Failed to parse json");
        return;
    }
    // The result starts at Granted and can only get worse. Unauthorized followed by Granted stays
    // Unauthorized, because a granted value matches neither branch below; Unauthorized followed by
    // Denied ends as Denied.
    NativePermissionStatus status = NativePermissionStatus::Granted;
    for (const Json::JsonObject::Member member : *statuses) {
        // A member without a value node counts as 0.
        const std::int32_t value = member.value ? member.value->As<std::int32_t>() : 0;
        if (value == static_cast<std::int32_t>(NativePermissionStatus::Unauthorized)) {
            status = NativePermissionStatus::Unauthorized;
        } else if (value == static_cast<std::int32_t>(NativePermissionStatus::Denied)) {
            status = NativePermissionStatus::Denied;
            break;
        }
    }
    // Called without a test: onComplete posts only when the callback is set, and a direct caller
    // must pass a set one too.
    callback(status);
}

Ostra::LogLevel OstraFoundation_Android::LogLevel() {
    // The number is cast unchecked, so the Java levels must be numbered like LogLevel; SetLogLevel
    // sends the same numbers back.
    return static_cast<Ostra::LogLevel>(LogClass().CallStatic("getLevel").AsInt());
}

void OstraFoundation_Android::SetLogLevel(Ostra::LogLevel level) {
    LogClass().CallStatic("setLevel", static_cast<std::int32_t>(level));
}

std::string OstraFoundation_Android::InternalStoragePath() {
    return _foundationClass.CallStatic("getInternalStoragePath").AsString();
}

std::string OstraFoundation_Android::ExternalStoragePath() {
    return _foundationClass.CallStatic("getExternalStoragePath").AsString();
}

void OstraFoundation_Android::StartImpl() {
    const AndroidAppProfile& profile = AppProfile::Android();
    _foundationClass.CallStatic("setSharedFileProviderAuthorities", profile.GetSharedFilesProviderAuthorities());
    _foundationClass.CallStatic("start");
}

void OstraFoundation_Android::ShowApplicationSettingsImpl() { _foundationClass.CallStatic("openApplicationSettings"); }

void OstraFoundation_Android::RequestPermissionImpl(NativePermission permission, NativePermissionCallback callback) {
    // Separates values that need no permission from values that are not mapped. Both are granted,
    // but only the second kind logs a warning: LocalNotifications passes silently, an unknown
    // number does not.
    const bool needsNone = permission == NativePermission::None || permission == NativePermission::LocalNotifications;
    const char* name = needsNone ? nullptr : AndroidPermissionName(permission);
    if (name == nullptr) {
        if (!needsNone) {
            platform::Log::Warning("Failed to associate permission '" +
                                   std::to_string(static_cast<std::int32_t>(permission)) + "' with native permissions.");
        }
        if (callback) {
            // Runs before this method returns, whereas an answer from Java comes through the
            // queue; callers must cope with both timings.
            callback(NativePermissionStatus::Granted);
        }
        return;
    }
    platform::JavaBridge& bridge = platform::JavaBridge::Instance();
    auto handler = std::make_shared<RequestPermissionsHandler>(std::move(callback), bridge.MainThread());
    _foundationClass.CallStatic("requestPermissions", platform::JavaValue::StringArray{name}, handler);
}

void OstraFoundation_Android::Update() {
    // A task scheduled by a callback run here is already listed when the base update makes its
    // scheduler pass, so it can run in the same frame.
    platform::JavaBridge::Instance().MainThread()->Drain();
    OstraFoundation::Update();
}

}  // namespace Ostra

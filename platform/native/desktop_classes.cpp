/*
 * Builds the foundation and log classes that Java calls reach on a desktop, and registers them
 * together with the service classes. Each class is a table of lambdas, and methods that need to
 * remember something share one heap value captured by shared pointer. Storage paths are asked of
 * the engine at call time, so the engine must exist by then, though not yet at registration. A
 * permission request is answered by a JSON text posted to the main-thread queue.
 */
#include "platform/native/desktop_classes.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/paths.hpp"
#include "platform/native/JavaBridge.hpp"
#include "platform/native/JavaProxy.hpp"
#include "platform/native/desktop_services.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

namespace {

constexpr std::int32_t DesktopStartLogLevel = 2;
constexpr const char* ExternalFolderName = "external";

std::string JsonQuoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            // The cast to unsigned matters where char is signed: bytes from 0x80 up would be
            // negative there, compare below 0x20 and be escaped as control characters.
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += hex[(c >> 4) & 0xF];
            quoted += hex[c & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// {"android.permission.CAMERA":1}: every permission granted.
std::string GrantAll(const JavaValue::StringArray& permissions) {
    // An empty request gives "{}", and two permissions A and B give {"A":1,"B":1}; the comma goes
    // before each entry but the first.
    std::string json = "{";
    for (std::size_t i = 0; i < permissions.size(); ++i) {
        json += (i == 0 ? "" : ",") + JsonQuoted(permissions[i]) + ":1";
    }
    return json + "}";
}

JavaClassDefinition FoundationClass(const std::shared_ptr<MainThreadQueue>& mainThread) {
    // Written by "setSharedFileProviderAuthorities" and read by "start", so the authority has to
    // be set first to appear in the start message.
    auto authority = std::make_shared<std::string>();
    JavaClassDefinition foundation("org.ostra.foundation.Foundation");
    foundation
        .Method("setSharedFileProviderAuthorities",
                [authority](const std::vector<JavaValue>& arguments) {
                    *authority = arguments.at(0).AsString();
                    return JavaValue();
                })
        .Method("start",
                [authority](const std::vector<JavaValue>&) {
                    Log::Info("Native foundation started (shared files: " + *authority + ")");
                    return JavaValue();
                })
        .Method("getInternalStoragePath",
                [](const std::vector<JavaValue>&) {
                    return JavaValue(Engine::Get().Application().PersistentDataPath());
                })
        .Method("getExternalStoragePath",
                [](const std::vector<JavaValue>&) {
                    return JavaValue(JoinPath(Engine::Get().Application().PersistentDataPath(), ExternalFolderName));
                })
        .Method("openApplicationSettings",
                [](const std::vector<JavaValue>&) {
                    Log::Info("Native foundation: the desktop has no application settings page");
                    return JavaValue();
                })
        .Method("requestPermissions", [mainThread](const std::vector<JavaValue>& arguments) {
            // The answer is built during the call, so a first argument that is not a String[]
            // raises in the caller, not later in the drain.
            std::string answer = GrantAll(arguments.at(0).AsStringArray());
            JavaValue::Proxy handler = arguments.at(1).AsProxy();
            // The handler is captured by value, which keeps the proxy alive until the drain. The
            // test inside covers a proxy value that holds an empty pointer.
            mainThread->Post([handler, answer] {
                if (handler) {
                    handler->Invoke("onComplete", {JavaValue(answer)});
                }
            });
            return JavaValue();
        });
    return foundation;
}

JavaClassDefinition LogClass() {
    // Both methods share this one number, so "getLevel" returns what was last set, or 2 before
    // that. It is stored only; nothing here filters log output by it.
    auto level = std::make_shared<std::int32_t>(DesktopStartLogLevel);
    JavaClassDefinition log("org.ostra.foundation.Log");
    log.Method("getLevel", [level](const std::vector<JavaValue>&) { return JavaValue(*level); })
        .Method("setLevel", [level](const std::vector<JavaValue>& arguments) {
            *level = arguments.at(0).AsInt();
            return JavaValue();
        });
    return log;
}

}  // namespace

void RegisterDesktopClasses(JavaBridge& bridge) {
    bridge.RegisterClass(FoundationClass(bridge.MainThread()));
    bridge.RegisterClass(LogClass());
    RegisterDesktopServiceClasses(bridge);
}

}  // namespace platform

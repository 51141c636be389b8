#pragma once

namespace platform {

class JavaBridge;

// The desktop library's stand-ins for the framework's Java classes, registered in every new
// bridge. They never answer through a proxy inside the call: answers are posted to the
// bridge's main-thread queue, as Java's come later from its own threads.
//
// "org.ostra.foundation.Foundation":
//   setSharedFileProviderAuthorities(String)  keeps the authority
//   start()                                   logs that the native library started
//   getInternalStoragePath() -> String        the engine's data folder (--data-dir)
//   getExternalStoragePath() -> String        the folder "external" inside it
//   openApplicationSettings()                 logs (a desktop has no settings page)
//   requestPermissions(String[], EngineMessageHandler)
//                                             posts onComplete with a JSON object that
//                                             grants (1) every permission asked for
// "org.ostra.foundation.Log":
//   getLevel() -> int, setLevel(int)          keep the native log level (2 at start)
void RegisterDesktopClasses(JavaBridge& bridge);

}  // namespace platform

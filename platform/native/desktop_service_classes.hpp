#pragma once

#include "platform/native/JavaClassDefinition.hpp"
#include "platform/native/MainThreadQueue.hpp"

#include <memory>
#include <string>

namespace platform {

// The makers of the classes of desktop_services.hpp (desktop_notifications.cpp,
// desktop_share_dialog.cpp, desktop_alerts.cpp, desktop_video.cpp).
JavaClassDefinition DesktopLocalNotificationsClass();
JavaClassDefinition DesktopShareDialogClass(const std::shared_ptr<MainThreadQueue>& mainThread);
JavaClassDefinition DesktopAlertDialogClass(const std::shared_ptr<MainThreadQueue>& mainThread);
JavaClassDefinition DesktopToastsManagerClass();
JavaClassDefinition DesktopVideoRecorderHelperClass();

// `name` as one folder name: letters, digits, spaces, '-', '_' and non-ASCII characters kept,
// anything else (separators, dots, control characters) turned into '_', outer spaces
// trimmed; "Album" when nothing is left.
std::string SafeFolderName(const std::string& name);

// A String argument, null read as empty.
inline std::string StringOrEmpty(const JavaValue& value) { return value.IsNull() ? std::string() : value.AsString(); }

}  // namespace platform

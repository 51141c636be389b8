/*
 * Creates the five service classes and registers them in the given bridge.
 */
#include "platform/native/desktop_services.hpp"

#include "platform/native/JavaBridge.hpp"
#include "platform/native/desktop_service_classes.hpp"

namespace platform {

void RegisterDesktopServiceClasses(JavaBridge& bridge) {
    bridge.RegisterClass(DesktopLocalNotificationsClass());
    // The share and alert classes get the bridge's queue because they answer through callbacks;
    // the others reply with their return value alone.
    bridge.RegisterClass(DesktopShareDialogClass(bridge.MainThread()));
    bridge.RegisterClass(DesktopAlertDialogClass(bridge.MainThread()));
    bridge.RegisterClass(DesktopToastsManagerClass());
    bridge.RegisterClass(DesktopVideoRecorderHelperClass());
}

}  // namespace platform

#pragma once

#include "platform/engine/Component.hpp"

namespace Ostra {

// Short vibration feedback, as a component that controls can be bound to and as static
// calls. The desktop has no haptic engine: every call does nothing and IsAvailable() is
// false, before and after the framework has started.
class Haptic : public platform::Component {
public:
    enum class HapticForce { Light = 0, Medium = 1, Heavy = 2 };
    enum class NotificationType { Error = 0, Success = 1, Warning = 2 };

    void DoNotificationHapticError() {}
    void DoNotificationHapticSuccess() {}
    void DoNotificationHapticWarning() {}
    // "Imapact" is the framework's own spelling.
    void DoLightImapactHaptic() {}
    void DoMediumImapactHaptic() {}
    void DoHeavyImapactHaptic() {}
    void DoSelectionHaptic() {}

    static void DoHaptic() {}
    static void DoHaptic(HapticForce type) { (void)type; }
    static void DoHaptic(NotificationType type) { (void)type; }
    static void DoFallbackHapticNope() {}
    static bool IsAvailable() { return false; }
};

}  // namespace Ostra

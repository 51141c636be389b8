#pragma once

#include <cstdint>
#include <functional>

namespace Ostra {

// What a native service may ask the player to allow.
enum class NativePermission : std::int32_t {
    None = 0,
    Gallery = 1,
    Camera = 2,
    LocalNotifications = 3,
};

// The answer to a permission request; the Java side answers these numbers.
enum class NativePermissionStatus : std::int32_t {
    Unauthorized = 0,
    Granted = 1,
    Denied = 2,
};

using NativePermissionCallback = std::function<void(NativePermissionStatus status)>;

}  // namespace Ostra

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Ostra {

// The answer of a share, a gallery save or a hand-over to Instagram.
enum class SharingResult : std::int32_t {
    None = 0,
    Ok = 1,
    Cancelled = 2,
    Failed = 3,
    NotSupported = 100,
    EmptyRequest = 101,
    Unauthorized = 102,
    PermissionDenied = 103,
};

// Which services the share sheet leaves out; the Android library ignores them.
enum class ShareDialogOptions : std::int32_t {
    None = 0,
    Default = 0,
    ExcludeLocalServices = 1,
    ExcludeNetworkServices = 2,
};

enum class GalleryPermissionStatus : std::int32_t {
    Unauthorized = 0,
    Granted = 1,
    Denied = 2,
};

// Sharing's callbacks run on the main thread (the proxies hand Java's answers over).
using SharingResultDelegate = std::function<void(SharingResult result)>;
using GalleryPermissionDelegate = std::function<void(GalleryPermissionStatus result)>;
// A gallery save's answer with the saved asset's identifier (its uri), none when Java gave none.
using GalleryResultDelegate = std::function<void(SharingResult result, std::optional<std::string> assetId)>;

// Calls the callback with the result when one is given: every answer of the service is optional.
inline void Answer(const SharingResultDelegate& callback, SharingResult result) {
    if (callback) {
        callback(result);
    }
}

}  // namespace Ostra

#pragma once

#include "framework/core/android/AndroidCallbackProxy.hpp"
#include "framework/core/sharing/sharing_types.hpp"

namespace Ostra {

// A gallery permission answer onComplete(int permissionStatus) of
// "org.ostra.foundation.dialogs.GalleryPermissionsCallback". The Android permission request
// does not use it yet.
class GalleryPermissionDelegateProxy : public Android::AndroidCallbackProxy<GalleryPermissionStatus> {
public:
    static constexpr const char* Interface = "org.ostra.foundation.dialogs.GalleryPermissionsCallback";

    explicit GalleryPermissionDelegateProxy(GalleryPermissionDelegate callback)
        : AndroidCallbackProxy(Interface, std::move(callback)) {}
};

}  // namespace Ostra

#pragma once

#include "framework/core/android/AndroidCallbackProxy.hpp"
#include "framework/core/sharing/sharing_types.hpp"

#include <optional>
#include <string>

namespace Ostra {

// A gallery save's answer onComplete(int result, String uri) of
// "org.ostra.foundation.dialogs.GalleryCallback".
class GalleryResultDelegateProxy : public Android::AndroidCallbackProxy<SharingResult, std::optional<std::string>> {
public:
    static constexpr const char* Interface = "org.ostra.foundation.dialogs.GalleryCallback";

    explicit GalleryResultDelegateProxy(GalleryResultDelegate callback)
        : AndroidCallbackProxy(Interface, std::move(callback)) {}
};

}  // namespace Ostra

#pragma once

#include "framework/core/android/AndroidCallbackProxy.hpp"
#include "framework/core/sharing/sharing_types.hpp"

namespace Ostra {

// The share's answer onComplete(int) of "org.ostra.foundation.callbacks.AndroidCallbackProxy1",
// passed on as a SharingResult.
class SharingResultDelegateProxy : public Android::AndroidCallbackProxy<SharingResult> {
public:
    explicit SharingResultDelegateProxy(SharingResultDelegate callback) : AndroidCallbackProxy(std::move(callback)) {}
};

}  // namespace Ostra

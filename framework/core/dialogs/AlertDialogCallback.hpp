#pragma once

#include "framework/core/android/AndroidCallbackProxyBase.hpp"
#include "framework/core/dialogs/alert_dialog_types.hpp"

namespace Ostra::NativeDialogs {

// The proxy of "org.ostra.foundation.dialogs.AlertDialogCallback": onResult(int) reaches the
// delegate, when there is one, as an AlertDialogResult on the main thread.
class AlertDialogCallback : public Android::AndroidCallbackProxyBase<AlertDialogResult> {
public:
    static constexpr const char* Interface = "org.ostra.foundation.dialogs.AlertDialogCallback";

    explicit AlertDialogCallback(AlertDialogDelegate callback) : AndroidCallbackProxyBase(Interface, std::move(callback)) {
        ImplementWithInvoke("onResult");
    }
};

}  // namespace Ostra::NativeDialogs

/*
 * Turns a dialog request into one static Java call, answered through a callback proxy.
 */
#include "framework/core/dialogs/AlertDialog_Android.hpp"

#include "framework/core/dialogs/AlertDialogCallback.hpp"

namespace Ostra::NativeDialogs {

void AlertDialog_Android::ShowImpl(const std::optional<std::string>& title, const std::string& text,
                                   AlertDialogButtons buttons, AlertDialogDelegate callback) {
    // Java receives the enum's number, YesNo as 2, so renumbering AlertDialogButtons changes the
    // request.
    _class.CallStatic("show", title ? platform::JavaValue(*title) : platform::JavaValue(), text,
                      static_cast<std::int32_t>(buttons), std::make_shared<AlertDialogCallback>(std::move(callback)));
}

}  // namespace Ostra::NativeDialogs

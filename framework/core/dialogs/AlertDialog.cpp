/*
 * Forwards the static alert dialog calls to the one platform instance, so even Supported() needs a
 * started framework.
 */
#include "framework/core/dialogs/AlertDialog.hpp"

#include "framework/core/dialogs/AlertDialog_Android.hpp"

namespace Ostra::NativeDialogs {

bool AlertDialog::Supported() { return Instance().SupportedImpl(); }

void AlertDialog::Show(const std::string& title, const std::string& text, AlertDialogButtons buttons,
                       AlertDialogDelegate callback) {
    Instance().ShowImpl(title, text, buttons, std::move(callback));
}

void AlertDialog::Show(const std::string& text, AlertDialogButtons buttons, AlertDialogDelegate callback) {
    // std::nullopt reaches Java as null, whereas an empty title would go over as an empty string.
    Instance().ShowImpl(std::nullopt, text, buttons, std::move(callback));
}

}  // namespace Ostra::NativeDialogs

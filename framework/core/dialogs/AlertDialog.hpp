#pragma once

#include "framework/core/dialogs/alert_dialog_types.hpp"
#include "framework/core/native/NativeService.hpp"

#include <optional>
#include <string>

namespace Ostra::NativeDialogs {

class AlertDialog_Android;

// The operating system's alert dialog: a title, a text, a set of buttons, and the button
// pressed answered later on the main thread. The game itself shows none. Passes the
// framework's start guard on first use (NativeService).
class AlertDialog : public NativeService<AlertDialog, AlertDialog_Android> {
public:
    static bool Supported();
    static void Show(const std::string& title, const std::string& text, AlertDialogButtons buttons,
                     AlertDialogDelegate callback);
    // Without a title.
    static void Show(const std::string& text, AlertDialogButtons buttons, AlertDialogDelegate callback);

protected:
    virtual bool SupportedImpl() = 0;
    // `title`: none for a dialog without one.
    virtual void ShowImpl(const std::optional<std::string>& title, const std::string& text, AlertDialogButtons buttons,
                          AlertDialogDelegate callback) = 0;
};

}  // namespace Ostra::NativeDialogs

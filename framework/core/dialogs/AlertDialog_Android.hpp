#pragma once

#include "framework/core/dialogs/AlertDialog.hpp"
#include "platform/native/JavaClass.hpp"

namespace Ostra::NativeDialogs {

// The alert dialog through "org.ostra.foundation.dialogs.AlertDialog": show(title or null,
// text, buttons as int, AlertDialogCallback). The callback proxy is made even without a
// delegate, so the dialog still shows and its answer is dropped.
class AlertDialog_Android : public AlertDialog {
public:
    bool SupportedImpl() override { return true; }
    void ShowImpl(const std::optional<std::string>& title, const std::string& text, AlertDialogButtons buttons,
                  AlertDialogDelegate callback) override;

private:
    platform::JavaClass _class{"org.ostra.foundation.dialogs.AlertDialog"};
};

}  // namespace Ostra::NativeDialogs

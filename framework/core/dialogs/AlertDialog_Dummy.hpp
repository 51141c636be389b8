#pragma once

#include "framework/core/dialogs/AlertDialog.hpp"

namespace Ostra::NativeDialogs {

// The alert dialog where there is no native plug-in: nothing shows and a given delegate is
// answered None at once.
class AlertDialog_Dummy : public AlertDialog {
public:
    bool SupportedImpl() override { return false; }
    void ShowImpl(const std::optional<std::string>&, const std::string&, AlertDialogButtons,
                  AlertDialogDelegate callback) override {
        if (callback) {
            callback(AlertDialogResult::None);
        }
    }
};

}  // namespace Ostra::NativeDialogs

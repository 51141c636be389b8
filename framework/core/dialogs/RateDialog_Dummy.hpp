#pragma once

#include "framework/core/dialogs/RateDialog.hpp"

namespace Ostra::NativeDialogs {

// The rate dialog where there is none to show.
class RateDialog_Dummy : public RateDialog {
public:
    bool SupportedImpl() override { return false; }
    void ShowImpl() override {}
};

}  // namespace Ostra::NativeDialogs

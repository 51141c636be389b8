/*
 * Forwards the static rate dialog calls to the shared instance, here the dummy.
 */
#include "framework/core/dialogs/RateDialog.hpp"

#include "framework/core/dialogs/RateDialog_Dummy.hpp"

namespace Ostra::NativeDialogs {

bool RateDialog::Supported() { return Instance().SupportedImpl(); }

void RateDialog::Show() { Instance().ShowImpl(); }

}  // namespace Ostra::NativeDialogs

#pragma once

#include "framework/core/native/NativeService.hpp"

namespace Ostra::NativeDialogs {

class RateDialog_Dummy;

// The store's rate-this-app dialog. Only the dummy exists on this platform, so Show (which
// the result screen calls each time it loads) passes the start guard and does nothing.
class RateDialog : public NativeService<RateDialog, RateDialog_Dummy> {
public:
    static bool Supported();
    static void Show();

protected:
    virtual bool SupportedImpl() = 0;
    virtual void ShowImpl() = 0;
};

}  // namespace Ostra::NativeDialogs

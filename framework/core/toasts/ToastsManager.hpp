#pragma once

#include "framework/core/native/NativeService.hpp"

#include <string>

namespace Ostra::NativeToasts {

class ToastsManager_Android;

// Short texts the operating system shows over the game for a moment. Passes the framework's
// start guard on first use (NativeService).
class ToastsManager : public NativeService<ToastsManager, ToastsManager_Android> {
public:
    static bool Supported();
    static void ShowText(const std::string& text);

protected:
    virtual bool SupportedImpl() = 0;
    virtual void ShowTextImpl(const std::string& text) = 0;
};

}  // namespace Ostra::NativeToasts

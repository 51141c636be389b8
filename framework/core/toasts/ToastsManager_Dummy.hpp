#pragma once

#include "framework/core/toasts/ToastsManager.hpp"

namespace Ostra::NativeToasts {

// Toasts where there is no native plug-in: nothing shows.
class ToastsManager_Dummy : public ToastsManager {
public:
    bool SupportedImpl() override { return false; }
    void ShowTextImpl(const std::string&) override {}
};

}  // namespace Ostra::NativeToasts

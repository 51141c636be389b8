/*
 * Shows toasts by calling a static Java method by name through a class handle kept as a member.
 * The name is a plain string, so the C++ compiler cannot notice a rename on the Java side.
 */
#pragma once

#include "framework/core/toasts/ToastsManager.hpp"
#include "platform/native/JavaClass.hpp"

namespace Ostra::NativeToasts {

// Toasts through "org.ostra.foundation.toasts.ToastsManager": showText(text).
class ToastsManager_Android : public ToastsManager {
public:
    bool SupportedImpl() override { return true; }
    void ShowTextImpl(const std::string& text) override { _class.CallStatic("showText", text); }

private:
    platform::JavaClass _class{"org.ostra.foundation.toasts.ToastsManager"};
};

}  // namespace Ostra::NativeToasts

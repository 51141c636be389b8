/*
 * Static entry points that fetch the service instance on each call and forward to its virtual
 * implementation.
 */
#include "framework/core/toasts/ToastsManager.hpp"

#include "framework/core/toasts/ToastsManager_Android.hpp"

namespace Ostra::NativeToasts {

bool ToastsManager::Supported() { return Instance().SupportedImpl(); }

void ToastsManager::ShowText(const std::string& text) { Instance().ShowTextImpl(text); }

}  // namespace Ostra::NativeToasts

#pragma once

#include <functional>

namespace Ostra::Android {

// What a callback proxy calls with the values the Java side passed back (none to eight).
template <class... T>
using AndroidCallbackDelegate = std::function<void(T...)>;

// The interface of the callback family for `arity` values:
// "org.ostra.foundation.callbacks.AndroidCallbackProxy0" to "...AndroidCallbackProxy8".
inline constexpr const char* CallbackInterfacePrefix = "org.ostra.foundation.callbacks.AndroidCallbackProxy";

}  // namespace Ostra::Android

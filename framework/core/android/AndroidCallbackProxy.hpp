#pragma once

#include "framework/core/android/AndroidCallbackProxyBase.hpp"

#include <string>
#include <utility>

namespace Ostra::Android {

// A delegate behind a Java completion interface whose one method onComplete passes the
// values T... back: AndroidCallbackProxy<> for none up to eight values. The one-argument
// constructor implements the family's interface for that many values
// ("org.ostra.foundation.callbacks.AndroidCallbackProxy2" for two); the other names another
// interface with the same onComplete. Make it with std::make_shared and pass it to the Java
// call.
template <class... T>
class AndroidCallbackProxy : public AndroidCallbackProxyBase<T...> {
public:
    static std::string FamilyInterface() { return CallbackInterfacePrefix + std::to_string(sizeof...(T)); }

    explicit AndroidCallbackProxy(AndroidCallbackDelegate<T...> callback)
        : AndroidCallbackProxy(FamilyInterface(), std::move(callback)) {}
    AndroidCallbackProxy(std::string javaInterface, AndroidCallbackDelegate<T...> callback)
        : AndroidCallbackProxyBase<T...>(std::move(javaInterface), std::move(callback)) {
        this->ImplementWithInvoke("onComplete");
    }
};

}  // namespace Ostra::Android

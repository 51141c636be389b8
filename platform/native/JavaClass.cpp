/*
 * Forwards a class handle's calls to the shared bridge, which is fetched anew for each call.
 */
#include "platform/native/JavaClass.hpp"

#include "platform/native/JavaBridge.hpp"

namespace platform {

JavaValue JavaClass::Call(const std::string& method, std::vector<JavaValue> arguments) const {
    return JavaBridge::Instance().CallStatic(_name, method, std::move(arguments));
}

}  // namespace platform

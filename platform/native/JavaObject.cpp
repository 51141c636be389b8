/*
 * Passes an object's calls to the shared bridge along with the method table that its copies share.
 */
#include "platform/native/JavaObject.hpp"

#include "platform/native/JavaBridge.hpp"

namespace platform {

JavaValue JavaObject::Invoke(const std::string& method, std::vector<JavaValue> arguments) const {
    return JavaBridge::Instance().CallInstance(*_methods, method, std::move(arguments));
}

}  // namespace platform

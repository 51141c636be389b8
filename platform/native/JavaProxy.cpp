/*
 * Picks a proxy's method by name and argument count together, so overloads that differ in their
 * count can coexist.
 */
#include "platform/native/JavaProxy.hpp"

#include "platform/native/JavaError.hpp"

namespace platform {

JavaValue JavaProxy::Invoke(const std::string& method, const std::vector<JavaValue>& arguments) const {
    for (const Entry& entry : _methods) {
        if (entry.name == method && entry.argumentCount == arguments.size()) {
            return entry.body(arguments);
        }
    }
    throw JavaError("Java proxy of " + _interfaceName + " has no method " + method + " taking " +
                    std::to_string(arguments.size()) + " arguments");
}

// A second entry with the same name and count is not reached, since Invoke stops at the first
// match.
void JavaProxy::Implement(std::string method, std::size_t argumentCount, Method body) {
    _methods.push_back({std::move(method), argumentCount, std::move(body)});
}

}  // namespace platform

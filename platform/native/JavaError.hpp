#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Raised by the Java bridge: an unknown class or method, a proxy method the proxy does not
// implement, or a value read as the wrong Java type. Errors thrown by a Java method itself
// pass through unchanged.
class JavaError : public std::runtime_error {
public:
    explicit JavaError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform

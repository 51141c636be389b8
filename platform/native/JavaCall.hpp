#pragma once

#include "platform/native/JavaValue.hpp"

#include <string>
#include <vector>

namespace platform {

// One static call made through the Java bridge, as its call log keeps it.
struct JavaCall {
    std::string className;
    std::string method;
    std::vector<JavaValue> arguments;

    // "org.ostra.foundation.Log.setLevel(3)".
    std::string ToString() const;

    bool operator==(const JavaCall&) const = default;
};

}  // namespace platform

#pragma once

#include "platform/native/JavaValue.hpp"

#include <string>
#include <utility>
#include <vector>

namespace platform {

// A handle on a Java class of the bridge by its full name, for static calls:
//   JavaClass("org.ostra.foundation.Log").CallStatic("setLevel", 3);
// The class is looked up at each call, so a handle may be made before the class is
// registered; an unknown class or method raises JavaError at the call.
class JavaClass {
public:
    explicit JavaClass(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    template <class... Args>
    JavaValue CallStatic(const std::string& method, Args&&... arguments) const {
        return Call(method, std::vector<JavaValue>{JavaValue(std::forward<Args>(arguments))...});
    }

private:
    JavaValue Call(const std::string& method, std::vector<JavaValue> arguments) const;

    std::string _name;
};

}  // namespace platform

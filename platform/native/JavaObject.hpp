#pragma once

#include "platform/native/JavaClassDefinition.hpp"
#include "platform/native/JavaValue.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A reference to a Java object with instance methods, such as the helper object a plug-in's
// Java library hands out to receive engine messages. Copies refer to the same object. Calls
// go through the bridge, which logs them with the object's class name as static calls are
// logged; an unknown method raises JavaError at the call.
//
// On the desktop the library (or a test) that makes the object defines its methods.
class JavaObject {
public:
    explicit JavaObject(std::string className)
        : _methods(std::make_shared<JavaClassDefinition>(std::move(className))) {}

    const std::string& ClassName() const { return _methods->Name(); }

    // Adds or replaces an instance method; returns the object for chaining.
    JavaObject& Method(const std::string& name, JavaClassDefinition::StaticMethod body) {
        _methods->Method(name, std::move(body));
        return *this;
    }

    template <class... Args>
    JavaValue Call(const std::string& method, Args&&... arguments) const {
        return Invoke(method, std::vector<JavaValue>{JavaValue(std::forward<Args>(arguments))...});
    }

private:
    JavaValue Invoke(const std::string& method, std::vector<JavaValue> arguments) const;

    std::shared_ptr<JavaClassDefinition> _methods;
};

}  // namespace platform

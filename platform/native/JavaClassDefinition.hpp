#pragma once

#include "platform/native/JavaValue.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// A Java class as the bridge knows it: its full name and its static methods by name. The
// desktop library defines the framework's classes this way, and tests define recording
// fakes. A method answers null for void.
class JavaClassDefinition {
public:
    using StaticMethod = std::function<JavaValue(const std::vector<JavaValue>& arguments)>;

    explicit JavaClassDefinition(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    // Adds or replaces the method; returns the definition for chaining.
    JavaClassDefinition& Method(const std::string& name, StaticMethod body);
    // Null when the class has no method of that name.
    const StaticMethod* Find(const std::string& name) const;

private:
    std::string _name;
    std::map<std::string, StaticMethod, std::less<>> _methods;
};

}  // namespace platform

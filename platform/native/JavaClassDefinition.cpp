/*
 * Stores and finds method bodies by exact name.
 */
#include "platform/native/JavaClassDefinition.hpp"

namespace platform {

JavaClassDefinition& JavaClassDefinition::Method(const std::string& name, StaticMethod body) {
    _methods[name] = std::move(body);
    return *this;
}

const JavaClassDefinition::StaticMethod* JavaClassDefinition::Find(const std::string& name) const {
    const auto it = _methods.find(name);
    // Points into the map, so the pointer must not outlive the definition.
    return it == _methods.end() ? nullptr : &it->second;
}

}  // namespace platform

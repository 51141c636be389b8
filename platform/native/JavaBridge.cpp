/*
 * Runs static calls on classes registered by name, and instance calls on the method table passed
 * in. Both paths log the call first, then look up the body, raise JavaError when there is none,
 * and run it. One mutex guards the class map and the log, and it is not held while a body runs.
 * The shared bridge is made on first use, and its constructor registers the desktop classes.
 */
#include "platform/native/JavaBridge.hpp"

#include "platform/native/JavaError.hpp"
#include "platform/native/desktop_classes.hpp"

namespace platform {

namespace {

std::unique_ptr<JavaBridge>& Slot() {
    static std::unique_ptr<JavaBridge> bridge;
    return bridge;
}

}  // namespace

JavaBridge::JavaBridge() { RegisterDesktopClasses(*this); }

JavaBridge& JavaBridge::Instance() {
    std::unique_ptr<JavaBridge>& slot = Slot();
    if (!slot) {
        slot.reset(new JavaBridge());
    }
    return *slot;
}

// The new bridge is complete before the old one is destroyed; references taken earlier from
// Instance() dangle afterwards.
void JavaBridge::Reset() { Slot().reset(new JavaBridge()); }

void JavaBridge::RegisterClass(JavaClassDefinition definition) {
    std::lock_guard lock(_mutex);
    std::string name = definition.Name();
    _classes[std::move(name)] = std::make_shared<const JavaClassDefinition>(std::move(definition));
}

JavaValue JavaBridge::CallStatic(const std::string& className, const std::string& method,
                                 std::vector<JavaValue> arguments) {
    std::shared_ptr<const JavaClassDefinition> definition;
    {
        std::lock_guard lock(_mutex);
        _log.push_back({className, method, arguments});
        const auto it = _classes.find(className);
        if (it == _classes.end()) {
            throw JavaError("Java class " + className + " is not found");
        }
        // Sharing ownership keeps the definition, and the body found in it, alive if the class is
        // registered again during the call.
        definition = it->second;
    }
    const JavaClassDefinition::StaticMethod* body = definition->Find(method);
    if (body == nullptr) {
        throw JavaError("Java class " + className + " has no static method " + method);
    }
    // Outside the lock: a method may call the bridge again.
    return (*body)(arguments);
}

// The object's class name need not be registered: here it only labels the log entry and the error.
JavaValue JavaBridge::CallInstance(const JavaClassDefinition& object, const std::string& method,
                                   std::vector<JavaValue> arguments) {
    {
        std::lock_guard lock(_mutex);
        _log.push_back({object.Name(), method, arguments});
    }
    const JavaClassDefinition::StaticMethod* body = object.Find(method);
    if (body == nullptr) {
        throw JavaError("Java object of class " + object.Name() + " has no method " + method);
    }
    return (*body)(arguments);
}

std::vector<JavaCall> JavaBridge::CallLog() const {
    std::lock_guard lock(_mutex);
    return _log;
}

void JavaBridge::ClearCallLog() {
    std::lock_guard lock(_mutex);
    _log.clear();
}

}  // namespace platform

#pragma once

#include "platform/native/JavaValue.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A native object that implements a Java interface, handed to Java as a call argument; the
// Java side calls its methods by name with their arguments. Subclasses declare each method
// they implement, by name and argument count, in their constructor.
//
// Threads: Java may call a proxy from any thread. The method table is fixed once the
// constructor has run, so Invoke itself is safe from any thread; what a method does with
// its arguments is the subclass's concern (hand the work to the main thread through the
// bridge's MainThreadQueue).
class JavaProxy {
public:
    using Method = std::function<JavaValue(const std::vector<JavaValue>& arguments)>;

    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    // The full name of the Java interface, "org.ostra.foundation.EngineMessageHandler".
    const std::string& InterfaceName() const { return _interfaceName; }

    // Runs the method of that name taking that many arguments; JavaError when the proxy
    // implements none.
    JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& arguments) const;

protected:
    explicit JavaProxy(std::string interfaceName) : _interfaceName(std::move(interfaceName)) {}

    void Implement(std::string method, std::size_t argumentCount, Method body);

private:
    struct Entry {
        std::string name;
        std::size_t argumentCount;
        Method body;
    };

    std::string _interfaceName;
    std::vector<Entry> _methods;
};

}  // namespace platform

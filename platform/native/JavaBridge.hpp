#pragma once

#include "platform/native/JavaCall.hpp"
#include "platform/native/JavaClassDefinition.hpp"
#include "platform/native/JavaValue.hpp"
#include "platform/native/MainThreadQueue.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The desktop stand-in for the phone's Java interop: classes registered by full name, static
// calls by method name with ordered Java values, a log of every call, and the queue through
// which Java answers reach the main thread. On first use the bridge holds the desktop
// library's own classes (desktop_classes.hpp); tests replace or add classes with recording
// fakes and read the log.
class JavaBridge {
public:
    // The run's bridge, made with the desktop classes on first use (on the main thread).
    static JavaBridge& Instance();
    // A fresh bridge: only the desktop classes, an empty log, an empty queue. For tests.
    static void Reset();

    // Adds the class, replacing one of the same name.
    void RegisterClass(JavaClassDefinition definition);

    // Logs the call, then runs the method. JavaError for a class or method that is not
    // registered; what the method throws passes unchanged.
    JavaValue CallStatic(const std::string& className, const std::string& method, std::vector<JavaValue> arguments);
    // A call of a Java object's instance method (JavaObject), logged under the object's
    // class name; JavaError when the object has no such method.
    JavaValue CallInstance(const JavaClassDefinition& object, const std::string& method, std::vector<JavaValue> arguments);

    // Every call made so far, in order, also those that failed.
    std::vector<JavaCall> CallLog() const;
    void ClearCallLog();

    // Shared so that a proxy answering after the bridge was reset still has somewhere to post.
    const std::shared_ptr<MainThreadQueue>& MainThread() const { return _mainThread; }

private:
    JavaBridge();

    mutable std::mutex _mutex;
    std::map<std::string, std::shared_ptr<const JavaClassDefinition>, std::less<>> _classes;
    std::vector<JavaCall> _log;
    std::shared_ptr<MainThreadQueue> _mainThread = std::make_shared<MainThreadQueue>();
};

}  // namespace platform

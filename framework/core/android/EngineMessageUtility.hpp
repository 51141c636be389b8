#pragma once

namespace platform {
class Component;
class JavaObject;
}  // namespace platform

namespace Ostra::Android {

// Tells a Java helper object which scene object receives its engine messages, through its
// instance method setSceneObjectName(String).
class EngineMessageUtility {
public:
    // The name of the component's scene object.
    static void Link(const platform::JavaObject& javaObject, const platform::Component& component);
    // A null name: the Java side stops sending.
    static void Unlink(const platform::JavaObject& javaObject);
};

}  // namespace Ostra::Android

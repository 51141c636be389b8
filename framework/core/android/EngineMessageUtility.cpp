/*
 * Calls one Java setter to tie a helper object to a component's scene object by name, or to untie
 * it. The name is read at the call, so a later rename needs another Link.
 */
#include "framework/core/android/EngineMessageUtility.hpp"

#include "platform/engine/Component.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/native/JavaObject.hpp"

namespace Ostra::Android {

namespace {

constexpr const char* SetNameMethod = "setSceneObjectName";

}  // namespace

void EngineMessageUtility::Link(const platform::JavaObject& javaObject, const platform::Component& component) {
    javaObject.Call(SetNameMethod, component.Object().Name());
}

void EngineMessageUtility::Unlink(const platform::JavaObject& javaObject) { javaObject.Call(SetNameMethod, nullptr); }

}  // namespace Ostra::Android

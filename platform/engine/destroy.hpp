#pragma once

// Destroying scene objects and components. Destroying an object destroys its children
// first, each with its own children first, then its components in order (OnDisable when
// enabled and active, then OnDestroy); afterwards every WeakHandle to any of them reads as
// null and the object has left its parent. A null target, or one already destroyed or
// being destroyed, is passed over.

namespace platform {

class EngineObject;

// At the end of the current frame (after the end-of-frame work), or once `delaySeconds` of
// scaled time have passed. The target stays fully usable until then.
void Destroy(EngineObject* target, float delaySeconds = 0.0f);
// At once, inside this call. Memory is still released only at the end of the frame, so an
// object may destroy itself or its parent from any hook.
void DestroyImmediate(EngineObject* target);

}  // namespace platform

#pragma once

#include "platform/engine/Color.hpp"
#include "platform/particles/Gradient.hpp"

#include <memory>

namespace platform {
class Material;
class ParticleSystem;
class SceneObject;
}  // namespace Alpha

namespace Alpha {

using platform::Color;
using platform::Gradient;
using platform::Material;
using platform::ParticleSystem;
using platform::SceneObject;

// Building blocks the preset families share.

// A ParticleSystem and its renderer drawing with `material`; `velocityScale` as the
// renderer's (above 0: streaks).
ParticleSystem& AddEmitter(SceneObject& object, const std::shared_ptr<Material>& material,
                           float velocityScale = 0.0f);

// A burst of `count` particles the moment the system plays (in its first frame); the run
// does not loop and the object is destroyed once the last particle has died.
void MakeOneShot(ParticleSystem& system, int count);

// `color` that fades in to `peak` opacity by `inEnd` of the lifetime, holds it until
// `outStart` and fades out to clear by the end.
Gradient Fade(Color color, float peak, float inEnd, float outStart);

}  // namespace Alpha

#pragma once

#include "platform/engine/Vector3.hpp"

namespace platform {

class ParticleRandom;

// Where new particles start and where they head: a random point of a box centred on the
// system, and the shape's direction turned by a random angle about z. The box is in the
// system's local units, so the transform's scale stretches it: a box of width 1 on an
// object scaled 2000 along x emits along a line 2000 units long. Only the box scales;
// directions, speeds and sizes of particles do not.
class ParticleShape {
public:
    struct Sample {
        Vector3 position;
        // Unit length, or zero when the shape has no direction.
        Vector3 direction;
    };

    Vector3 BoxSize() const { return _boxSize; }
    void SetBoxSize(Vector3 size) { _boxSize = size; }
    // The emission width: the box's size along x.
    float Width() const { return _boxSize.x; }
    void SetWidth(float width) { _boxSize.x = width; }

    // Along the system's rotated axes; stored normalised (zero stays zero).
    Vector3 Direction() const { return _direction; }
    void SetDirection(Vector3 direction);
    // Degrees: new directions fall within half of it on either side (360: all around).
    float SpreadAngle() const { return _spreadAngle; }
    void SetSpreadAngle(float degrees) { _spreadAngle = degrees; }

    // A start point and heading in the system's rotated, unscaled frame; `scale` is the
    // transform's scale. Always four draws, in the order x, y, z, angle.
    Sample Pick(ParticleRandom& random, Vector3 scale) const;

private:
    Vector3 _boxSize;
    Vector3 _direction{0.0f, 1.0f, 0.0f};
    float _spreadAngle = 0.0f;
};

}  // namespace platform

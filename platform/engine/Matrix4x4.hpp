#pragma once

#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Vector3.hpp"

#include <array>

namespace platform {

// A 4x4 matrix acting on column vectors (p' = M p), stored by rows: m[row][column].
// Transforms build their world matrix as parent * translate * rotate * scale.
struct Matrix4x4 {
    std::array<std::array<float, 4>, 4> m{};

    static Matrix4x4 Identity();
    static Matrix4x4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale);

    float operator()(int row, int column) const { return m[row][column]; }
    float& operator()(int row, int column) { return m[row][column]; }

    // An affine point (w = 1), ignoring the projective row.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // A direction or offset (w = 0): rotation and scale, no translation.
    Vector3 MultiplyVector(Vector3 v) const;
    // The general inverse; a singular matrix (a zero scale) gives the zero matrix.
    Matrix4x4 Inverse() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

}  // namespace platform

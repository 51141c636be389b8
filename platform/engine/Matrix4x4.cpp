/*
 * Builds, combines, applies and inverts 4x4 matrices for column vectors. In a product the
 * right-hand matrix acts first, so a parent's world matrix stands to the left of its child's local
 * one. Results start as all zeros, which Identity and the singular case of Inverse rely on.
 */
#include "platform/engine/Matrix4x4.hpp"

namespace platform {

Matrix4x4 Matrix4x4::Identity() {
    Matrix4x4 result;
    for (int i = 0; i < 4; ++i) {
        result.m[i][i] = 1.0f;
    }
    return result;
}

// Scales first, then rotates, then moves, which is why each scale factor multiplies a whole
// column. The rotation must have unit length for these formulas to give a pure rotation. A quarter
// turn about z has z = w = 0.7071, so zz = wz = 0.5; with scale (2, 1, 1) and position (5, 0, 0),
// the point (1, 0, 0) goes to (5, 2, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, const Quaternion& rotation, Vector3 scale) {
    const Quaternion& q = rotation;
    const float xx = q.x * q.x;
    const float yy = q.y * q.y;
    const float zz = q.z * q.z;
    const float xy = q.x * q.y;
    const float xz = q.x * q.z;
    const float yz = q.y * q.z;
    const float wx = q.w * q.x;
    const float wy = q.w * q.y;
    const float wz = q.w * q.z;

    Matrix4x4 result;
    result.m[0] = {(1.0f - 2.0f * (yy + zz)) * scale.x, 2.0f * (xy - wz) * scale.y,
                   2.0f * (xz + wy) * scale.z, position.x};
    result.m[1] = {2.0f * (xy + wz) * scale.x, (1.0f - 2.0f * (xx + zz)) * scale.y,
                   2.0f * (yz - wx) * scale.z, position.y};
    result.m[2] = {2.0f * (xz - wy) * scale.x, 2.0f * (yz + wx) * scale.y,
                   (1.0f - 2.0f * (xx + yy)) * scale.z, position.z};
    result.m[3] = {0.0f, 0.0f, 0.0f, 1.0f};
    return result;
}

// There is no division by w, so the result is exact only for matrices whose last row is 0, 0, 0,
// 1, as TRS makes them.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.m[row][k] * b.m[k][column];
            }
            result.m[row][column] = sum;
        }
    }
    return result;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion through the 2x2 minors of the top and bottom row pairs.
    const auto& a = m;
    // The s values are minors of rows 0 and 1, the c values those of rows 2 and 3, each pair
    // sharing a number covering complementary columns or their mirror, as the determinant needs.
    const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    Matrix4x4 r;
    // An exact test: a small determinant, such as 0.001 for a scale of 0.1 on each axis, is still
    // inverted.
    if (det == 0.0f) {
        return r;
    }
    // For a diagonal of 2, 4, 5, 1, s0 = 8 and c5 = 5 give det = 40, and the first entry becomes 4
    // * 5 / 40 = 0.5.
    const float k = 1.0f / det;
    r.m[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * k;
    r.m[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * k;
    r.m[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * k;
    r.m[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * k;
    r.m[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * k;
    r.m[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * k;
    r.m[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * k;
    r.m[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * k;
    r.m[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * k;
    r.m[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * k;
    r.m[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * k;
    r.m[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * k;
    r.m[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * k;
    r.m[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * k;
    r.m[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * k;
    r.m[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * k;
    return r;
}

}  // namespace platform

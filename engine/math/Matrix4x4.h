#pragma once
// 4x4 float matrix acting on column vectors (p' = M * p). mRC is row R, column C.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0; // column 0
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0; // column 1
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0; // column 2
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0; // column 3

    static Matrix4x4 identity()
    {
        Matrix4x4 m;
        m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
        return m;
    }
    static Matrix4x4 zero() { return Matrix4x4(); }

    float& operator()(int row, int col) { return (&m00)[col * 4 + row]; }
    float operator()(int row, int col) const { return (&m00)[col * 4 + row]; }

    Vector4 GetColumn(int i) const { return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)}; }
    Vector4 GetRow(int i) const { return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)}; }
    void SetColumn(int i, Vector4 v);
    void SetRow(int i, Vector4 v);
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    Matrix4x4 inverse() const { return Inverse(*this); }
    Matrix4x4 transpose() const { return Transpose(*this); }
    float determinant() const;
    bool isIdentity() const { return *this == identity(); }
    // Rotation part (for a TRS matrix with positive scale).
    Quaternion rotation() const;
    Vector3 lossyScale() const;

    // Full projective transform of a point.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point (no projective divide).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: rotation and scale only.
    Vector3 MultiplyVector(Vector3 v) const;

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s);
    static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    static Matrix4x4 Scale(Vector3 s) { return TRS(Vector3::zero(), Quaternion::identity(), s); }
    // General inverse; a singular matrix gives the zero matrix.
    static Matrix4x4 Inverse(const Matrix4x4& m);
    static Matrix4x4 Transpose(const Matrix4x4& m);
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

} // namespace Engine

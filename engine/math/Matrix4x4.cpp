/*
 * Builds transforms and projections and applies them to points, directions and other matrices.
 * Elements are stored column by column, while the inversion helper works on a row-major array, so
 * Inverse copies the values across by row and column in both directions. TRS composes position,
 * rotation and scale; lossyScale and rotation read the latter two back from the columns. The
 * projections look down the negative z axis and map depth to -1..1.
 */
#include "engine/math/Matrix4x4.h"

namespace Engine {

void Matrix4x4::SetColumn(int i, Vector4 v)
{
    for (int r = 0; r < 4; ++r) (*this)(r, i) = v[static_cast<size_t>(r)];
}
void Matrix4x4::SetRow(int i, Vector4 v)
{
    for (int c = 0; c < 4; ++c) (*this)(i, c) = v[static_cast<size_t>(c)];
}

// The product applies o first and this matrix second. The result is built in a separate matrix, so
// both operands may be the same object.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += (*this)(i, k) * o(k, j);
            r(i, j) = s;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const
{
    return {m00 * v.x + m01 * v.y + m02 * v.z + m03 * v.w, m10 * v.x + m11 * v.y + m12 * v.z + m13 * v.w,
            m20 * v.x + m21 * v.y + m22 * v.z + m23 * v.w, m30 * v.x + m31 * v.y + m32 * v.z + m33 * v.w};
}

bool Matrix4x4::operator==(const Matrix4x4& o) const
{
    // Walks the sixteen floats as one run from m00, so the fields must stay contiguous and in
    // order. The comparison is exact: rounding noise makes matrices unequal, and a NaN makes a
    // matrix unequal to itself.
    for (int i = 0; i < 16; ++i)
        if ((&m00)[i] != (&o.m00)[i]) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    Vector3 r = MultiplyPoint3x4(p);
    float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    // With w at 0 the point has no finite image, so the undivided result is returned. For a bottom
    // row of 0, 0, 0, 1, w is 1 and the division changes nothing.
    if (w == 0.0f) return r;
    return r / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion q, Vector3 s)
{
    // Each axis is scaled first and then rotated, and becomes one column. With no rotation and s.x
    // = 2, the first column is (2, 0, 0, 0).
    Vector3 cx = q * Vector3(s.x, 0.0f, 0.0f);
    Vector3 cy = q * Vector3(0.0f, s.y, 0.0f);
    Vector3 cz = q * Vector3(0.0f, 0.0f, s.z);
    Matrix4x4 m;
    m.SetColumn(0, Vector4(cx, 0.0f));
    m.SetColumn(1, Vector4(cy, 0.0f));
    m.SetColumn(2, Vector4(cz, 0.0f));
    // The 1 in the last row makes the translation apply to points; the axis columns carry 0 there.
    m.SetColumn(3, Vector4(pos, 1.0f));
    return m;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& m)
{
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r(i, j) = m(j, i);
    return r;
}

namespace {
// Cofactor expansion over a plain row-major array.
bool Invert(const float m[16], float out[16])
{
    // Holds the adjugate, the transposed cofactors not yet divided by the determinant. A separate
    // array is needed because later entries still read m, and out stays untouched if the inversion
    // fails.
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
              m[8] * m[2] * m[5];
    // The first row of m times the first column of the adjugate is the determinant, so the
    // cofactors are reused. Summing in double limits the rounding when large terms cancel.
    double det = static_cast<double>(m[0]) * inv[0] + static_cast<double>(m[1]) * inv[4] +
                 static_cast<double>(m[2]) * inv[8] + static_cast<double>(m[3]) * inv[12];
    // Just an exact zero is refused; a nearly singular matrix still gives an inverse, with very
    // large entries.
    if (det == 0.0) return false;
    double id = 1.0 / det;
    for (int i = 0; i < 16; ++i) out[i] = static_cast<float>(inv[i] * id);
    return true;
}
} // namespace

float Matrix4x4::determinant() const
{
    // Expansion along the first row using 3x3 minors.
    auto minor3 = [this](int skipCol) {
        // Collects the three remaining columns in ascending order, so skipCol = 1 gives 0, 2, 3.
        // The alternating signs of the expansion rely on that order.
        int c[3], k = 0;
        for (int j = 0; j < 4; ++j)
            if (j != skipCol) c[k++] = j;
        const Matrix4x4& a = *this;
        return a(1, c[0]) * (a(2, c[1]) * a(3, c[2]) - a(2, c[2]) * a(3, c[1])) -
               a(1, c[1]) * (a(2, c[0]) * a(3, c[2]) - a(2, c[2]) * a(3, c[0])) +
               a(1, c[2]) * (a(2, c[0]) * a(3, c[1]) - a(2, c[1]) * a(3, c[0]));
    };
    return m00 * minor3(0) - m01 * minor3(1) + m02 * minor3(2) - m03 * minor3(3);
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& m)
{
    float a[16], out[16];
    // Reading through m(r, c) turns the column-major storage into the row-major layout Invert
    // works on; copying the fields straight across would mix the two.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) a[r * 4 + c] = m(r, c);
    Matrix4x4 res;
    // out has not been filled in this case, so the still zeroed res is returned.
    if (!Invert(a, out)) return res;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) res(r, c) = out[r * 4 + c];
    return res;
}

Vector3 Matrix4x4::lossyScale() const
{
    // The scale is the length of each column, so signs are lost: an x scale of -2 reads back as 2.
    return {Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(), Vector3(m02, m12, m22).magnitude()};
}

Quaternion Matrix4x4::rotation() const
{
    // Forward and up are the z and y columns. They may still carry scale, as LookRotation
    // normalises them; the x column is not consulted, so a mirrored x axis goes unnoticed.
    Vector3 f(m02, m12, m22), u(m01, m11, m21);
    return Quaternion::LookRotation(f, u);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar)
{
    // fov is the full vertical angle in degrees; 90 gives f = 1.
    float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 m;
    m.m00 = f / aspect;
    m.m11 = f;
    // These two terms send z = -zNear to -1 and z = -zFar to 1 after the divide by w. With planes
    // at 1 and 3, m22 is -2 and m23 is -3: z = -3 gives 6 - 3 = 3, and w = 3 makes that 1. The
    // planes must differ.
    m.m22 = (zFar + zNear) / (zNear - zFar);
    m.m23 = 2.0f * zFar * zNear / (zNear - zFar);
    // Copies -z into w, which makes distant points shrink in the divide. m33 has to stay 0 for
    // this, so m starts from zero, not from identity.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f)
{
    // Starting from identity leaves the bottom row at 0, 0, 0, 1, so w stays 1 and there is no
    // perspective.
    Matrix4x4 m = identity();
    // Each axis is scaled to a width of 2 and then shifted: with l = 0 and r = 4, m00 is 0.5 and
    // m03 is -1, so 0 maps to -1 and 4 to 1. Opposite planes must not coincide.
    m.m00 = 2.0f / (r - l);
    m.m11 = 2.0f / (t - b);
    m.m22 = -2.0f / (f - n);
    m.m03 = -(r + l) / (r - l);
    m.m13 = -(t + b) / (t - b);
    m.m23 = -(f + n) / (f - n);
    return m;
}

} // namespace Engine

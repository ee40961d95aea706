/*
 * Builds, combines, applies and inverts 4x4 transforms stored column by column, so index 12 to 14
 * hold the translation. The builders write elements directly, and TRS starts from Rotate and folds
 * scale and translation into it. Element, row and column access goes through one index check,
 * while the arithmetic reads the array unchecked. The determinant and the inverse share a single
 * cofactor routine that works in double precision.
 */
#include "engine/math/Matrix4x4.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {
float* Data(Matrix4x4& m) { return m.m; }
const float* Data(const Matrix4x4& m) { return m.m; }

// Throws before any element is touched. Column and row access pass 0 for the index they do not
// use, so the message for GetColumn(7) reads (0, 7).
void CheckIndex(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3)
        throw std::out_of_range("Invalid Matrix4x4 index (" + std::to_string(row) + ", " + std::to_string(column) + ")");
}
}  // namespace

Matrix4x4 Matrix4x4::FromColumns(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3) {
    Matrix4x4 m;
    m.SetColumn(0, c0);
    m.SetColumn(1, c1);
    m.SetColumn(2, c2);
    m.SetColumn(3, c3);
    return m;
}

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    // With column * 4 + row, the diagonal falls on multiples of 5.
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
    return m;
}

float& Matrix4x4::operator()(int row, int column) {
    CheckIndex(row, column);
    return Data(*this)[column * 4 + row];
}

float Matrix4x4::operator()(int row, int column) const {
    CheckIndex(row, column);
    return Data(*this)[column * 4 + row];
}

Vector4 Matrix4x4::GetColumn(int i) const {
    CheckIndex(0, i);
    // A column is four adjacent floats, so column 3 starts at element 12.
    const float* d = Data(*this) + i * 4;
    return {d[0], d[1], d[2], d[3]};
}

Vector4 Matrix4x4::GetRow(int i) const {
    CheckIndex(i, 0);
    const float* d = Data(*this);
    // A row's elements lie 4 apart: row 1 is elements 1, 5, 9 and 13.
    return {d[i], d[4 + i], d[8 + i], d[12 + i]};
}

void Matrix4x4::SetColumn(int i, const Vector4& c) {
    CheckIndex(0, i);
    float* d = Data(*this) + i * 4;
    d[0] = c.x;
    d[1] = c.y;
    d[2] = c.z;
    d[3] = c.w;
}

void Matrix4x4::SetRow(int i, const Vector4& r) {
    CheckIndex(i, 0);
    float* d = Data(*this);
    d[i] = r.x;
    d[4 + i] = r.y;
    d[8 + i] = r.z;
    d[12 + i] = r.w;
}

// Expects a quaternion of unit length; it is not normalised here, and another length would add
// scaling or skew. A quarter turn about z, (0, 0, 0.7071, 0.7071), gives zz = wz = 1, so m[0] = 0,
// m[1] = 1 and m[4] = -1, which takes (1, 0, 0) to (0, 1, 0).
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m[0] = 1 - (yy + zz); m.m[4] = xy - wz;       m.m[8] = xz + wy;
    m.m[1] = xy + wz;       m.m[5] = 1 - (xx + zz); m.m[9] = yz - wx;
    m.m[2] = xz - wy;       m.m[6] = yz + wx;       m.m[10] = 1 - (xx + yy);
    // The other elements of the last row and column stay 0 from the default constructor.
    m.m[15] = 1;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 m = identity();
    m.m[12] = v.x;
    m.m[13] = v.y;
    m.m[14] = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 m;
    m.m[0] = v.x;
    m.m[5] = v.y;
    m.m[10] = v.z;
    m.m[15] = 1;
    return m;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4x4 m = Rotate(r);
    m.m[0] *= s.x; m.m[1] *= s.x; m.m[2] *= s.x;
    m.m[4] *= s.y; m.m[5] *= s.y; m.m[6] *= s.y;
    m.m[8] *= s.z; m.m[9] *= s.z; m.m[10] *= s.z;
    m.m[12] = t.x;
    m.m[13] = t.y;
    m.m[14] = t.z;
    return m;
}

// The product applies b first and then a: (a * b) * v equals a * (b * v). The sums go into a
// separate matrix, so a and b may be the same object.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    const float* A = Data(a);
    const float* B = Data(b);
    float* R = Data(r);
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            // Row of a times column of b: A steps by 4 along its row while B runs through adjacent
            // elements.
            for (int k = 0; k < 4; ++k) sum += A[k * 4 + row] * B[c * 4 + k];
            R[c * 4 + row] = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z + m.m[12] * v.w,
            m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z + m.m[13] * v.w,
            m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z + m.m[14] * v.w,
            m.m[3] * v.x + m.m[7] * v.y + m.m[11] * v.z + m.m[15] * v.w};
}

// No tolerance: matrices that differ by a rounding error are unequal, and one holding a NaN does
// not even equal itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    const float* A = Data(a);
    const float* B = Data(b);
    for (int i = 0; i < 16; ++i)
        if (A[i] != B[i]) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    // A w of 0 has no finite point, so x, y and z are then returned undivided. Otherwise (2, 4, 6,
    // 2) becomes (1, 2, 3).
    float w = r.w == 0.0f ? 1.0f : 1.0f / r.w;
    return {r.x * w, r.y * w, r.z * w};
}

// Skips the bottom row and the divide, so it matches MultiplyPoint only when that row is 0 0 0 1.
// A projection matrix needs MultiplyPoint.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out elements 12 to 14, so moving an object does not change its directions. The result is
// not normalised: a scale of 2 doubles the length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
            m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Fills a new matrix, since swapping in place would overwrite elements still to be read.
Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r(c, row) = (*this)(row, c);
    return r;
}

// An exact test, so a matrix times its own inverse may fail it through rounding.
bool Matrix4x4::isIdentity() const { return *this == identity(); }

namespace {
// Cofactor expansion in double precision; out receives the adjugate (column-major) when given.
double Adjugate(const float* m, double* out) {
    // Widening to double cuts the rounding error where large products cancel, and products of up
    // to four floats cannot overflow a double.
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    double inv[16];
    // Each inv[column * 4 + row] is the cofactor of a[row * 4 + column], so the transpose an
    // adjugate needs is already built in. For example inv[4] belongs to a[1]: it uses no element
    // of row 1 or column 0, and its sign is flipped because 1 + 0 is odd. A slip in one index or
    // sign spoils the inverse, and in inv[0], inv[4], inv[8] or inv[12] the determinant too.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column, reusing cofactors found above. Scale (2, 3, 4) has inv[0] =
    // 3 * 4 * 1 = 12, so the determinant is 2 * 12 = 24.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (out)
        for (int i = 0; i < 16; ++i) out[i] = inv[i];
    return det;
}
}  // namespace

// Passing null skips copying out the adjugate; the cofactors are computed all the same.
float Matrix4x4::determinant() const { return static_cast<float>(Adjugate(Data(*this), nullptr)); }

Matrix4x4 Matrix4x4::inverse() const {
    double adj[16];
    double det = Adjugate(Data(*this), adj);
    Matrix4x4 r;
    // Must come before the division, which would otherwise fill the result with infinities and
    // NaNs. Only a determinant of exactly 0 counts as singular; callers get the zero matrix, not
    // an exception.
    if (det == 0.0) return r;
    float* R = Data(r);
    // The inverse is the adjugate over the determinant: for scale (2, 3, 4) the first element is
    // 12 / 24 = 0.5. Dividing in double and narrowing last rounds each element to float once.
    for (int i = 0; i < 16; ++i) R[i] = static_cast<float>(adj[i] / det);
    return r;
}

}  // namespace engine

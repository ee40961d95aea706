#include "MorvLib/Types/Triangle.h"

namespace MorvLib::Types {

using engine::Vector3;

engine::Vector2 Triangle::GetUV(const Vector3& p) const {
    Vector3 f0 = _v0 - p;
    Vector3 f1 = _v1 - p;
    Vector3 f2 = _v2 - p;
    Vector3 n = Vector3::Cross(_v0 - _v1, _v0 - _v2);
    float area = n.magnitude();
    Vector3 n0 = Vector3::Cross(f1, f2);
    Vector3 n1 = Vector3::Cross(f2, f0);
    Vector3 n2 = Vector3::Cross(f0, f1);
    auto weight = [&](const Vector3& ni) { return ni.magnitude() / area * (Vector3::Dot(n, ni) >= 0 ? 1.0f : -1.0f); };
    float w0 = weight(n0);
    float w1 = weight(n1);
    float w2 = weight(n2);
    return _uv0 * w0 + _uv1 * w1 + _uv2 * w2;
}

}  // namespace MorvLib::Types

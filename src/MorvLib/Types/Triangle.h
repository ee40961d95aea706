#pragma once
// A mesh triangle with its corners' texture coordinates.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace MorvLib::Types {

class Triangle {
public:
    Triangle(const engine::Vector3& vertex0, const engine::Vector3& vertex1, const engine::Vector3& vertex2,
             const engine::Vector2& uv0, const engine::Vector2& uv1, const engine::Vector2& uv2)
        : _v0(vertex0), _v1(vertex1), _v2(vertex2), _uv0(uv0), _uv1(uv1), _uv2(uv2) {}

    // The texture coordinate of a point by signed-area barycentric weights. A point outside the
    // triangle gets an extrapolated coordinate; the point is not projected onto the plane first.
    // The triangle must have an area.
    engine::Vector2 GetUV(const engine::Vector3& p) const;

    engine::Vector3 _v0, _v1, _v2;
    engine::Vector2 _uv0, _uv1, _uv2;
};

}  // namespace MorvLib::Types

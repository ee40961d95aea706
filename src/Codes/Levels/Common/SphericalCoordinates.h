#pragma once
// SphericalCoordinates: a point as radius, polar angle (in the x-z plane from x towards z) and
// elevation (from that plane towards y), angles in radians. The origin converts to radius 0 and
// an elevation that is not a number (0 / 0).
#include "engine/math/Vector3.h"

class SphericalCoordinates {
public:
    float radius = 0.0f;
    float polar = 0.0f;
    float elevation = 0.0f;

    SphericalCoordinates() = default;
    SphericalCoordinates(float radius, float polar, float elevation)
        : radius(radius), polar(polar), elevation(elevation) {}

    engine::Vector3 ToCartesian() const;

    static void SphericalToCartesian(float radius, float polar, float elevation, engine::Vector3& outCart);
    // An x of 0 counts as the smallest positive float, so the polar angle is defined.
    static void CartesianToSpherical(engine::Vector3 cartCoords, float& outRadius, float& outPolar,
                                     float& outElevation);
};

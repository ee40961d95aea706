/*
 * Converts between Cartesian and spherical coordinates, with y as the vertical axis and angles in
 * radians.
 */
#include "Codes/Levels/Common/SphericalCoordinates.h"

#include <cmath>
#include <numbers>

#include "engine/math/Mathf.h"

engine::Vector3 SphericalCoordinates::ToCartesian() const {
    engine::Vector3 out;
    SphericalToCartesian(radius, polar, elevation, out);
    return out;
}

void SphericalCoordinates::SphericalToCartesian(float radius, float polar, float elevation, engine::Vector3& outCart) {
    // Length of the point's projection onto the x-z plane.
    const float a = radius * std::cos(elevation);
    outCart = {a * std::cos(polar), radius * std::sin(elevation), a * std::sin(polar)};
}

void SphericalCoordinates::CartesianToSpherical(engine::Vector3 cartCoords, float& outRadius, float& outPolar,
                                                float& outElevation) {
    if (cartCoords.x == 0.0f) cartCoords.x = engine::Mathf::Epsilon;
    outRadius = std::sqrt(cartCoords.x * cartCoords.x + cartCoords.y * cartCoords.y + cartCoords.z * cartCoords.z);
    outPolar = std::atan(cartCoords.z / cartCoords.x);
    // atan covers only the half with positive x, so the other half is turned by pi: x = -1, z = -1
    // gives pi/4, corrected to 5pi/4. The result therefore runs from -pi/2 to 3pi/2.
    if (cartCoords.x < 0.0f) outPolar += std::numbers::pi_v<float>;
    outElevation = std::asin(cartCoords.y / outRadius);
}

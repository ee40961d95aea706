#pragma once
// Outlines of the opaque parts of an image, for sprite physics shapes: marching squares over the
// pixels' alpha (a pixel is solid when its alpha is above the threshold), then each closed contour
// simplified (Douglas-Peucker) so that no point of the contour lies further than `tolerance`
// pixels from the simplified path. Points are in pixels, the image's bottom-left corner at the
// origin, y up; a pixel (x, y) covers [x, x+1] x [y, y+1]. Outlines run counter-clockwise.
//
// The physics-shape file kept beside a sprite's image ("<image>.physics.json"):
//   {"width": W, "height": H, "shapes": [[[x, y], ...], ...]}
// with the outlines in the pixel space above.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry/PolygonClipping.h"

namespace engine::geometry {

struct AlphaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;  // width * height, bottom row first
    uint8_t At(int x, int y) const { return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

struct TraceSettings {
    uint8_t alphaThreshold = 0;  // solid: alpha > threshold
    float tolerance = 0.25f;     // pixels
    float minArea = 1.0f;        // outlines enclosing less (in pixels squared) are dropped
};

// The outer outlines of the solid regions, largest first. Holes inside a region are not kept:
// a collider built from the outlines is solid across them.
Paths2D TraceOutlines(const AlphaImage& image, const TraceSettings& settings = {});

// Douglas-Peucker on a closed path.
Path2D SimplifyClosed(const Path2D& path, float tolerance);

struct PhysicsShapeFile {
    int width = 0;
    int height = 0;
    Paths2D shapes;
};
// "<image path without .png>.physics.json" beside the image.
std::string PhysicsShapePathFor(const std::string& imagePath);
std::string WritePhysicsShapes(const PhysicsShapeFile& file);
// False with `error` naming what is wrong in `text` (read from `name`).
bool ReadPhysicsShapes(const std::string& text, const std::string& name, PhysicsShapeFile& out, std::string& error);

}  // namespace engine::geometry

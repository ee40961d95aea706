// A sprite's physics shapes (the outlines colliders take from it).
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/geometry/OutlineTracing.h"
#include "engine/platform/FileRead.h"
#include "engine/render/Sprite.h"

namespace engine {

int Sprite::GetPhysicsShapePointCount(int shapeIndex) const {
    if (shapeIndex < 0 || shapeIndex >= GetPhysicsShapeCount()) return 0;
    return static_cast<int>(physicsShapes_[static_cast<size_t>(shapeIndex)].size());
}

// The points are cleared before the index is checked, so a bad index leaves them empty rather than
// holding an earlier shape.
int Sprite::GetPhysicsShape(int shapeIndex, std::vector<Vector2>& points) const {
    points.clear();
    if (shapeIndex < 0 || shapeIndex >= GetPhysicsShapeCount()) return 0;
    points = physicsShapes_[static_cast<size_t>(shapeIndex)];
    return static_cast<int>(points.size());
}

bool Sprite::LoadPhysicsShapes(const std::string& fileText, const std::string& name) {
    geometry::PhysicsShapeFile file;
    std::string error;
    if (!geometry::ReadPhysicsShapes(fileText, name, file, error)) {
        Log::Error("Sprite '" + this->name + "': " + error);
        return false;
    }
    // The outlines of the whole image, cut to this sprite's part of it.
    geometry::Path2D box{{rect_.x, rect_.y}, {rect_.xMax(), rect_.y}, {rect_.xMax(), rect_.yMax()}, {rect_.x, rect_.yMax()}};
    geometry::Paths2D inside = geometry::Intersection(file.shapes, {box});
    // The pivot in the image's pixels, the space the outlines are in. For a 32 x 32 rect at (64,
    // 0) with a centred pivot it is (80, 16), so at 100 pixels per unit the corner (96, 32)
    // becomes (0.16, 0.16).
    Vector2 origin(rect_.x + pivot().x, rect_.y + pivot().y);
    std::vector<std::vector<Vector2>> shapes;
    for (geometry::Path2D& path : inside) {
        // The sign of the area tells an outer outline from a hole; outlines with no area are
        // dropped too.
        if (geometry::SignedArea(path) <= 0.0) continue;  // holes are not kept
        for (Vector2& p : path) p = (p - origin) / pixelsPerUnit_;
        shapes.push_back(std::move(path));
    }
    // Replaced only once the file has parsed. Outlines that all miss the rect leave the sprite
    // with no shapes, and that still counts as success.
    physicsShapes_ = std::move(shapes);
    return true;
}

bool Sprite::LoadPhysicsShapesBeside(const std::string& imagePath) {
    std::string path = geometry::PhysicsShapePathFor(imagePath);
    std::error_code ec;
    // exists() follows links, so a link to a missing target looks absent; the second test sends it
    // on to the read, where the failure is logged.
    if (!std::filesystem::exists(path, ec) && !std::filesystem::is_symlink(path, ec)) return false;  // none beside it
    constexpr std::size_t kMaxShapeBytes = 16u << 20;
    std::string text, why;
    if (!FileRead::Whole(path, kMaxShapeBytes, text, why)) {
        Log::Error("Sprite '" + name + "': cannot read " + path + ": " + why);
        return false;
    }
    return LoadPhysicsShapes(text, path);
}

}  // namespace engine

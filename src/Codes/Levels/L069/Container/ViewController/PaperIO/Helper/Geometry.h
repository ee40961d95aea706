#pragma once
// The plane geometry of the polygon territory: point in polygon, segment crossings, the nearest
// vertex, the field's rectangle, the shoelace area and a bounding box. Points compare equal when
// their squared distance is below 1e-10 (the engine's Vector2 equality), everywhere below.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Codes::Levels::L069::Container::ViewController::PaperIO::Helper {

// The territory's own bounding box (not engine::Rect). A new box is all zeros; owners ResetTo the
// first point before they Encapsulate the rest.
class Rect {
public:
    float minY = 0.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;

    void ResetTo(const engine::Vector2& point);
    void Clear();
    // Grows the box to hold the point; x below minX, else above maxX (likewise y).
    void Encapsulate(const engine::Vector2& point);
    // Both boxes grown by `margin` on every side overlap; boxes that touch overlap.
    bool Overlaps(const Rect& other, float margin) const;
};

class Geometry {
public:
    using Path = std::vector<engine::Vector2>;

    // Even-odd crossing count. The exclusive form takes the left and bottom edges of a square as
    // inside and the right and top ones as outside; the inclusive form the reverse.
    static bool IsPointInPolygon(const Path& polygon, const engine::Vector2& point, bool inclusive);
    // A proper crossing of a1-a2 and b1-b2; segments sharing an end never cross. `point` is (0, 0)
    // unless they cross.
    static bool IntersectSegments(const engine::Vector2& a1, const engine::Vector2& a2, const engine::Vector2& b1,
                                  const engine::Vector2& b2, engine::Vector2& point);
    // The segment against the path's edges in index order (the closing edge only when `closed`);
    // the first crossed edge wins and, with `edge`, appends its two vertex indices.
    static bool IntersectSegmentWithPath(const engine::Vector2& from, const engine::Vector2& to, const Path* path,
                                         engine::Vector2& point, std::vector<int>* edge, bool closed);
    static bool IntersectSegmentWithPath(const engine::Vector2 (&segment)[2], const Path* path, engine::Vector2& point,
                                         bool closed);
    // -1 for an empty list; of equally near points the first.
    static int FindNearestPointIndex(const Path& points, const engine::Vector3& point);
    // Bottom-left, top-left, top-right, bottom-right (clockwise).
    static Path CreateRectangle(float width, float height, const engine::Vector2& center);
    static engine::Vector3 ClampToRectangle(const engine::Vector3& point, float width, float height,
                                            const engine::Vector2& center);
};

class Triangulator {
public:
    // Shoelace area, positive for counter-clockwise order.
    static float SignedArea(const std::vector<engine::Vector2>& polygon);
};

}  // namespace Codes::Levels::L069::Container::ViewController::PaperIO::Helper

#pragma once
// The cells of the texture territory: a point on the field (a pixel, or in a cell its column and
// row in cells) and one cell of the grid, with whose territory it is, whose open trail crosses it
// and at which trail step that trail reached it.
#include <cmath>
#include <cstddef>
#include <functional>

#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"

namespace Codes::Levels::L069::Container::ViewController::PaperIO::Helper {

struct CanvasPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const CanvasPoint& a, const CanvasPoint& b) { return a.x == b.x && a.y == b.y; }
    // The differences in integers, the squares and the root in single precision.
    float DistanceTo(int ox, int oy) const {
        const float dx = static_cast<float>(x - ox);
        const float dy = static_cast<float>(y - oy);
        return std::sqrt(dx * dx + dy * dy);
    }
    float DistanceTo(const CanvasPoint& other) const { return DistanceTo(other.x, other.y); }
};

class GridData {
public:
    GridBelong territoryBelong = GridBelong::None;
    GridBelong pathBelong = GridBelong::None;
    int pathStep = 0;
    CanvasPoint point;
    int index = 0;
};

}  // namespace Codes::Levels::L069::Container::ViewController::PaperIO::Helper

template <>
struct std::hash<Codes::Levels::L069::Container::ViewController::PaperIO::Helper::CanvasPoint> {
    std::size_t operator()(const Codes::Levels::L069::Container::ViewController::PaperIO::Helper::CanvasPoint& p) const noexcept {
        return std::hash<long long>{}((static_cast<long long>(p.x) << 32) ^ static_cast<unsigned>(p.y));
    }
};

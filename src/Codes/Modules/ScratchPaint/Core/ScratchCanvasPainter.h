#pragma once
// ScratchCanvasPainter: turns the positions a pointer reports once a frame into draw requests:
// a hole when the pointer has not moved since the last frame (or has just gone down), a segment
// from the last position to the new one otherwise. It draws nothing itself; its owner binds the
// four callbacks. State is kept per pointer for ten pointers; the canvas uses pointer 0.
//
// The position converter may find no image position for a screen point (a ray that misses the
// surface): that frame's update is skipped, and the pointer's next mapped position starts its
// segment afresh instead of joining a line across the place where the pointer was off the
// surface.
#include <array>
#include <functional>
#include <optional>

#include "engine/math/Vector2.h"

namespace Codes::Modules::ScratchPaint::Core {

class ScratchCanvasPainter {
public:
    static constexpr int MaxPointers = 10;

    std::function<void()> onPaint;
    std::function<std::optional<engine::Vector2>(const engine::Vector2&)> positionConverter;
    std::function<void(const engine::Vector2&, const engine::Vector2&)> onLine;
    std::function<void(const engine::Vector2&)> onHole;

    std::array<engine::Vector2, MaxPointers> previousPositions{};
    std::array<engine::Vector2, MaxPointers> currentPositions{};
    engine::Vector2 lastMappedPosition;
    std::array<bool, MaxPointers> pointerDown{};
    std::array<bool, MaxPointers> firstPoint{};

    ScratchCanvasPainter() { firstPoint.fill(true); }

    // Pointer 0 up with its next position starting a stroke.
    void StartStroke();
    // Pointer 0 up.
    void EndStroke();
    // UpdatePointer for pointer 0.
    bool UpdateInput(const engine::Vector2& screenPosition);
    // Takes a pointer's new screen position. False (and nothing changed but the pointer's next
    // position starting afresh) when the converter found no image position for it. An index
    // outside 0..9 is ignored (false).
    bool UpdatePointer(int index, const engine::Vector2& screenPosition);
    // The draw requests of every pointer that is down, in index order: onPaint, then a hole at
    // the last mapped position when the segment is shorter than 0.00001 pixels, else the line.
    void Paint();
    // Some pointer is down.
    bool IsPainting() const;
};

}  // namespace Codes::Modules::ScratchPaint::Core

/*
 * Turns pointer positions into dots and line segments and hands them to callbacks. StartStroke
 * resets pointer 0, each update shifts the previous and current positions, and Paint reports the
 * pair of every pointer that is down.
 */
#include "Codes/Modules/ScratchPaint/Core/ScratchCanvasPainter.h"

#include <algorithm>

namespace Codes::Modules::ScratchPaint::Core {

void ScratchCanvasPainter::StartStroke() {
    pointerDown[0] = false;
    firstPoint[0] = true;
}

void ScratchCanvasPainter::EndStroke() { pointerDown[0] = false; }

bool ScratchCanvasPainter::UpdateInput(const engine::Vector2& screenPosition) { return UpdatePointer(0, screenPosition); }

bool ScratchCanvasPainter::UpdatePointer(int i, const engine::Vector2& screenPosition) {
    if (i < 0 || i >= MaxPointers) return false;
    if (positionConverter) {
        std::optional<engine::Vector2> mapped = positionConverter(screenPosition);
        if (!mapped) {
            // Off the surface: no position this frame, and no line across the gap later.
            firstPoint[i] = true;
            return false;
        }
        lastMappedPosition = *mapped;
    }
    // A first point has no predecessor, so both ends are set to it.
    if (firstPoint[i]) {
        previousPositions[i] = lastMappedPosition;
        currentPositions[i] = lastMappedPosition;
        firstPoint[i] = false;
    } else {
        previousPositions[i] = currentPositions[i];
        currentPositions[i] = lastMappedPosition;
    }
    // The first update after a press collapses the segment to zero length, so Paint makes a dot.
    if (!pointerDown[i]) {
        currentPositions[i] = previousPositions[i];
        pointerDown[i] = true;
    }
    return true;
}

void ScratchCanvasPainter::Paint() {
    for (int i = 0; i < MaxPointers; ++i) {
        if (!pointerDown[i]) continue;
        if (onPaint) onPaint();
        // Compares squared lengths: 1e-10 means ends closer than 0.00001 count as a dot.
        if ((previousPositions[i] - currentPositions[i]).sqrMagnitude() < 1e-10f) {
            if (onHole) onHole(lastMappedPosition);
        } else if (onLine) {
            onLine(previousPositions[i], currentPositions[i]);
        }
    }
}

bool ScratchCanvasPainter::IsPainting() const {
    return std::any_of(pointerDown.begin(), pointerDown.end(), [](bool down) { return down; });
}

}  // namespace Codes::Modules::ScratchPaint::Core

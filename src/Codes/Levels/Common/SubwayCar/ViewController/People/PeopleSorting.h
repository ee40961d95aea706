#pragma once
// Draw order of a passenger from its world height: one order step per world unit above the
// height where the order is 0, a higher passenger drawn behind a lower one. The distance is
// rounded to the nearest integer with halves going to the even one (2.5 gives 2, 3.5 gives 4).
#include <cmath>
#include <cstdlib>

namespace Codes::Levels::Common::SubwayCar::ViewController::People {

inline int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// The order a standing or riding passenger takes once on entering its state.
inline int StandingOrderInLayer(float worldY, float startSortingYPosition) {
    return -RoundHalfToEven(worldY - startSortingYPosition);
}

// The order a walking passenger takes every frame: never above 0.
inline int WalkingOrderInLayer(float worldY, float startSortingYPosition) {
    return -std::abs(RoundHalfToEven(worldY - startSortingYPosition));
}

}  // namespace Codes::Levels::Common::SubwayCar::ViewController::People

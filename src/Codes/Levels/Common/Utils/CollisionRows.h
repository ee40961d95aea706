#pragma once
// The process-wide physics collision rows a level changes while it lives. A level keeps the rows
// as they were before its scene changed them and, when its flow goes, puts back only the pairs
// of the layers it owns: the next level, built beside it during the page hand-over, may have set
// rows of its own by then.
#include <array>
#include <span>

#include "engine/physics/Physics2D.h"

namespace Codes::Levels::Common::Utils {

using CollisionRows = std::array<int, 32>;

inline CollisionRows CurrentCollisionRows() {
    CollisionRows rows{};
    for (int layer = 0; layer < 32; ++layer) rows[layer] = engine::Physics2D::GetLayerCollisionMask(layer);
    return rows;
}

// Every pair that has one of ownLayers on a side goes back to its state in rowsBefore.
inline void PutBackOwnCollisionPairs(const CollisionRows& rowsBefore, std::span<const int> ownLayers) {
    for (int layer : ownLayers) {
        for (int other = 0; other < 32; ++other)
            engine::Physics2D::IgnoreLayerCollision(layer, other, (rowsBefore[layer] & (1 << other)) == 0);
    }
}

}  // namespace Codes::Levels::Common::Utils

/*
 * Turns an obstacle's enabling and disabling alike into one call that dirties all maps.
 */
#include "engine/navigation/NavObstacle2D.h"

#include "engine/navigation/NavMap2D.h"

namespace engine {

void NavObstacle2D::OnEnable() { NavMap2D::MarkAllDirty(); }

void NavObstacle2D::OnDisable() { NavMap2D::MarkAllDirty(); }

}  // namespace engine

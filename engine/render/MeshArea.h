#pragma once
// Whether a mesh draws anything at all.
#include "engine/render/Mesh.h"

namespace engine {

// True when drawing `mesh` covers no pixel whatever the transform: no line and every triangle of
// no area (a mask closed to nothing). A mesh of more than 16 triangles is taken as covering.
bool CoversNoArea(const Mesh& mesh);

}  // namespace engine

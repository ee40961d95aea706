#pragma once
// The markers found on the other side of a 2D trigger contact: grandma's shield, a flying
// firework's detector, a wall of the maze.
#include "engine/scene/Component.h"

namespace Codes::Levels::L082::Gameplay {

class ShieldDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(ShieldDetector)
};

class FireworkDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(FireworkDetector)
};

class MazeWallDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(MazeWallDetector)
};

}  // namespace Codes::Levels::L082::Gameplay

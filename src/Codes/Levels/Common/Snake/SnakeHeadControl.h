#pragma once
// SnakeHeadControl: the head of the snake minigame on a SnakeGrid. It sits directly under the
// grid's object, starts in the middle cell (gridX / 2, gridY / 2) and steps one cell every
// moveStepDuration seconds of scaled time (the remainder of a frame is dropped), wrapping at
// the edges. The arrow keys pressed in a frame turn it, tested Up, Left, Down, Right: the first
// one that does not point back along the last step's direction sets the next direction.
// Each step the body follows (each segment takes the place of the one before it, the first the
// head's), and a head landing on the apple grows a segment (a copy of snakeBody under the grid)
// where the tail was and the grid places a new apple anywhere. A step onto the body logs "dead"
// once per segment there and the game goes on.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Snake/SnakeGrid.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

class SnakeHeadControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(SnakeHeadControl)

    engine::Ref<SnakeGrid> grid;
    std::shared_ptr<engine::Prefab> snakeBody;
    std::vector<engine::Ref<engine::GameObject>> snakeBodyList;
    float moveStepDuration = 0.5f;

    void InitSnakeBody();
    void MoveToNextStep();
    // Growth happens inside the step.
    void Grow() {}

    int cellX() const { return cellX_; }
    int cellY() const { return cellY_; }
    const engine::Vector3& direction() const { return direction_; }
    const engine::Vector3& nextDirection() const { return nextDirection_; }

    void Start() override;
    void Update() override;

private:
    void ReadTurnInput();
    void TickStepTimer();
    engine::Vector3 GetTailPosition() const;

    engine::Vector3 direction_{0.0f, 1.0f, 0.0f};
    int cellX_ = 0;
    int cellY_ = 0;
    engine::Vector3 nextDirection_{0.0f, 1.0f, 0.0f};
    float stepTimer_ = 0.0f;
};

#pragma once
// SnakeGrid: the board of the snake minigame. InitGrid lays out gridX x gridY copies of the
// cell template as children of its object, centred on it (cell (0, 0) at the lower left, one
// gridUnit apart) and remembers each cell's local position; GenApple puts the apple (a child
// of the grid's object) on a random cell, occupied by the snake or not. The snake head drives
// it: InitGrid first, once.
//
// GenApple before InitGrid (or on a grid without cells) has no cell to use: it logs an error
// and leaves the apple where it is.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

class SnakeGrid : public engine::Component {
public:
    ENGINE_TYPE_NAME(SnakeGrid)

    std::shared_ptr<engine::Prefab> gridPrefab;
    engine::Ref<engine::GameObject> apple;
    int appleX = 0;
    int appleY = 0;
    int gridX = 0;
    int gridY = 0;
    float gridUnit = 1.0f;
    // gridMatrix[column][row]: the cell's local position; empty until InitGrid.
    std::vector<std::vector<engine::Vector3>> gridMatrix;

    void InitGrid();
    void GenApple();
    bool isAppleHere(int x, int y) const { return appleX == x && appleY == y; }

    // The local position of cell (i, j) of a columns x rows grid of `unit` cells.
    static engine::Vector3 CellPosition(int i, int j, int columns, int rows, float unit);
};

/*
 * Builds the board and picks apple cells. InitGrid fills the position table that GenApple, and the
 * snake head, then index by column and row.
 */
#include "Codes/Levels/Common/Snake/SnakeGrid.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

engine::Vector3 SnakeGrid::CellPosition(int i, int j, int columns, int rows, float unit) {
    // The second term shifts the row of cells by half its span to centre it: 4 columns of unit 1
    // give x = -1.5, -0.5, 0.5, 1.5, and 3 columns give -1, 0, 1.
    return {static_cast<float>(i) * unit + static_cast<float>(1 - columns) * 0.5f * unit,
            static_cast<float>(j) * unit + static_cast<float>(1 - rows) * 0.5f * unit, 0.0f};
}

void SnakeGrid::InitGrid() {
    // Negative sizes are raised to 0 first, since casting them to size_t would ask for a huge
    // vector.
    gridMatrix.assign(static_cast<size_t>(std::max(gridX, 0)), std::vector<engine::Vector3>(static_cast<size_t>(std::max(gridY, 0))));
    if (gridX < 1 || gridY < 1) return;
    if (!gridPrefab) engine::Log::Error("SnakeGrid on '" + gameObject().name() + "': no cell template; the cells are laid out without objects");
    for (int i = 0; i < gridX; ++i) {
        for (int j = 0; j < gridY; ++j) {
            const engine::Vector3 local = CellPosition(i, j, gridX, gridY, gridUnit);
            if (gridPrefab) {
                engine::GameObject& cell = engine::Instantiate(*gridPrefab, &transform());
                cell.transform().SetLocalPosition(local);
            }
            gridMatrix[static_cast<size_t>(i)][static_cast<size_t>(j)] = local;
        }
    }
}

void SnakeGrid::GenApple() {
    if (gridMatrix.empty() || gridMatrix.front().empty()) {
        engine::Log::Error("SnakeGrid on '" + gameObject().name() + "': GenApple before InitGrid, or a grid without cells; the apple stays where it is");
        return;
    }
    // The bounds come from the table as built, not from gridX and gridY, which may have been
    // changed since.
    const int columns = static_cast<int>(gridMatrix.size());
    const int rows = static_cast<int>(gridMatrix.front().size());
    appleX = engine::Random::Range(0, columns);
    appleY = engine::Random::Range(0, rows);
    if (apple) apple->transform().SetLocalPosition(gridMatrix[static_cast<size_t>(appleX)][static_cast<size_t>(appleY)]);
}

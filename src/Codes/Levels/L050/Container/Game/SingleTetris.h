#pragma once
// The smaller game of the roommates' TV: single blocks drop one at a time into a board 5 columns
// wide and 9 rows high (row 0 at the top), the remote steers each block left, right or down, a
// full row vanishes and scores one point, and the game ends when a new block's column is full.
// `score` counts the rows of every game since the level was loaded.
//
// Steering stops with the game: after a game over the last landed block no longer moves. The
// colours are drawn from the first four of `blockColors` (fewer when the scene gives fewer; with
// none the blocks stay white, said once at Warning).
#include <memory>
#include <vector>

#include "Codes/Levels/Common/AppModule/TvApp/AbstractTvAppGame.h"
#include "Codes/Levels/L050/Container/TetrisGame/TetrisGame.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L050::Container::Game {

class SingleTetris : public Common::AppModule::TvApp::AbstractTvAppGame {
public:
    ENGINE_TYPE_NAME(SingleTetris)
    // Scene data.
    std::shared_ptr<engine::Prefab> blockTemplate;
    std::vector<engine::Color> blockColors;
    engine::Ref<engine::WorldText> scoreText;
    engine::ReactiveProperty<int> score{0};
    engine::Ref<TetrisGame::TetrisRanking> ranking;
    engine::Ref<engine::Transform> containerRoot;
    int width = 5;
    int height = 9;
    float unitSize = 1.5f;
    engine::Vector2 topLeftCorner{0, 0};
    float tickInterval = 1.0f;
    engine::Ref<engine::SpriteRenderer> nextBlock;
    // Run time.
    bool isClearingRow = false;
    bool isSpawning = false;
    bool isGameOver = false;
    engine::Ref<TetrisGame::TetrisBlock> fallingBlock;
    engine::Color nextColor{1, 1, 1, 1};
    float tickTimer = 0.0f;

    void Start() override;
    void EnterGame() override;
    void ExitGame() override;
    void Tick(float deltaTime) override;
    void HandleInput(engine::Vector2 direction) override;
    TetrisGame::TetrisBlock* BlockAt(int column, int row) const;

private:
    void NewBoard();
    engine::Color DrawColor();
    void SpawnBlock();
    bool TryMoveBlock(TetrisGame::TetrisBlock& block, int dx, int dy);
    void PlaceOnCell(TetrisGame::TetrisBlock& block);
    void LandBlock(TetrisGame::TetrisBlock& block);
    void ClearRow(int row);
    std::vector<engine::Ref<TetrisGame::TetrisBlock>> grid_;
    bool warnedColors_ = false;
};

}  // namespace Codes::Levels::L050::Container::Game

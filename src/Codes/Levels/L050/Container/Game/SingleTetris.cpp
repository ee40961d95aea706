/*
 * Runs a falling-block game on a grid of block references. EnterGame must come first: it builds
 * the grid and spawns a block, Tick lowers it, and landing clears a full row and spawns the next
 * one until the chosen column is full. The falling block is held in the grid as well as in
 * fallingBlock, and TryMoveBlock keeps its indices, its position and the grid in step.
 */
#include "Codes/Levels/L050/Container/Game/SingleTetris.h"

#include <algorithm>
#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Codes::Levels::L050::Container::Game {

using MorvLib::Core::Logger::D;
using TetrisGame::TetrisBlock;

void SingleTetris::Start() {
    score.Subscribe(*this, [this](int value) {
        if (auto* text = scoreText.get()) text->SetText(std::to_string(value));
    });
}

void SingleTetris::NewBoard() {
    // Negative sizes count as zero, as they would otherwise turn into a huge unsigned cell count.
    grid_.assign(static_cast<size_t>(std::max(0, width) * std::max(0, height)), engine::Ref<TetrisBlock>());
}

TetrisBlock* SingleTetris::BlockAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return nullptr;
    // Cells are stored column by column: with height 9, column 2, row 3 is index 21. Null means
    // either an empty cell or one off the board, so moves check the bounds themselves.
    const size_t i = static_cast<size_t>(column * height + row);
    return i < grid_.size() ? grid_[i].get() : nullptr;
}

engine::Color SingleTetris::DrawColor() {
    const int count = std::min(4, static_cast<int>(blockColors.size()));
    if (count < 4 && !warnedColors_) {
        warnedColors_ = true;
        engine::Log::Warning("[" + gameObject().name() + "] has " + std::to_string(blockColors.size()) +
                             " block colours, fewer than four: " + (count > 0 ? "the blocks take those" : "the blocks stay white"));
    }
    if (count == 0) return {1, 1, 1, 1};
    return blockColors[static_cast<size_t>(engine::Random::Range(0, count))];
}

void SingleTetris::EnterGame() {
    NewBoard();
    // SpawnBlock uses nextColor for the new block and then draws another, so the first colour must
    // exist beforehand.
    nextColor = DrawColor();
    // SpawnBlock leaves this flag set when it finds a full column or no template; unless cleared,
    // the next game would spawn nothing.
    isSpawning = false;
    isGameOver = false;
    gameObject().SetActive(true);
    SpawnBlock();
}

void SingleTetris::SpawnBlock() {
    if (isSpawning) return;
    isSpawning = true;
    const int column = engine::Random::Range(0, width);
    bool full = true;
    // Landed blocks stack without gaps, so a column that isn't full has its top cell free for the
    // new block.
    for (int r = 0; r < height && full; ++r) full = BlockAt(column, r) != nullptr;
    if (full) {
        D::Info("The column is already full. End game.");
        isGameOver = true;
        fallingBlock = engine::Ref<TetrisBlock>();
        if (auto* r = ranking.get()) r->gameObject().SetActive(true);
        return;
    }
    if (!blockTemplate) {
        D::Err("[" + gameObject().name() + "] has no block template: no block can fall");
        return;
    }
    auto& copy = engine::Instantiate(*blockTemplate, containerRoot.get(), true);
    auto* block = copy.GetComponent<TetrisBlock>();
    if (!block) block = &copy.AddComponent<TetrisBlock>();
    block->Init(nextColor, 0, column);
    copy.SetName(engine::Format(" block {0}, {1}", column, 0));
    fallingBlock = block;
    // A move by nothing enters the block into the grid and places it on its cell.
    TryMoveBlock(*block, 0, 0);
    nextColor = DrawColor();
    if (auto* preview = nextBlock.get()) preview->SetColor(nextColor);
    isSpawning = false;
    // Gives the new block a full interval in the top row.
    tickTimer = 0.0f;
}

void SingleTetris::PlaceOnCell(TetrisBlock& block) {
    // Rows grow downwards while y grows upwards: with unit size 1.5 and the corner at (0, 0),
    // column 2, row 3 lies at (3, -4.5).
    block.transform().SetLocalPosition({topLeftCorner.x + unitSize * static_cast<float>(block.columnIndex),
                                        topLeftCorner.y - unitSize * static_cast<float>(block.rowIndex), 0});
}

bool SingleTetris::TryMoveBlock(TetrisBlock& block, int dx, int dy) {
    // dy points up, so -1 takes a block from row 3 to row 4.
    const int row = block.rowIndex - dy, column = block.columnIndex + dx;
    if (row < 0 || column < 0 || row >= height || column >= width) return false;
    TetrisBlock* there = BlockAt(column, row);
    if (there && there != &block) return false;
    // The old cell is emptied before the new one is written; the other way round, a move by
    // nothing would erase the block. A newly spawned block isn't in the grid yet, hence the test.
    if (BlockAt(block.columnIndex, block.rowIndex) == &block)
        grid_[static_cast<size_t>(block.columnIndex * height + block.rowIndex)] = engine::Ref<TetrisBlock>();
    block.rowIndex = row;
    block.columnIndex = column;
    PlaceOnCell(block);
    grid_[static_cast<size_t>(column * height + row)] = &block;
    return true;
}

void SingleTetris::Tick(float deltaTime) {
    if (isGameOver || isSpawning || isClearingRow) {
        tickTimer = 0.0f;
        return;
    }
    tickTimer += deltaTime;
    TetrisBlock* block = fallingBlock.get();
    if (!block || tickTimer < tickInterval) return;
    tickTimer = 0.0f;
    TryMoveBlock(*block, 0, -1);
    // Checked after the move, so a block lands in the same tick that brings it to rest. One
    // steered down onto the stack can still slide sideways until that tick.
    if (block->rowIndex == height - 1 || BlockAt(block->columnIndex, block->rowIndex + 1)) LandBlock(*block);
}

void SingleTetris::HandleInput(engine::Vector2 direction) {
    TetrisBlock* block = fallingBlock.get();
    if (isGameOver || !block || block->isForcedFalling) return;
    // Sideways wins over down, and each call moves one cell whatever the size of the direction.
    if (direction.x != 0)
        TryMoveBlock(*block, direction.x > 0 ? 1 : -1, 0);
    else if (direction.y < 0)
        TryMoveBlock(*block, 0, -1);
}

void SingleTetris::LandBlock(TetrisBlock& block) {
    if (isGameOver) return;
    D::Info(engine::Format(" block hit block at {0}, {1}", block.columnIndex, block.rowIndex), engine::Color(1, 0, 0, 1));
    bool full = true;
    // Only this row gained a block, so it is the only one that can have become full.
    for (int c = 0; c < width && full; ++c) full = BlockAt(c, block.rowIndex) != nullptr;
    if (full) {
        ClearRow(block.rowIndex);
        score.SetValue(score.Value() + 1);
    }
    // Released before spawning, so steering can't reach the landed block even if the spawn ends
    // the game.
    fallingBlock = engine::Ref<TetrisBlock>();
    SpawnBlock();
}

void SingleTetris::ClearRow(int row) {
    isClearingRow = true;
    for (int c = 0; c < width; ++c)
        if (TetrisBlock* b = BlockAt(c, row)) {
            engine::Destroy(b->gameObject());
            grid_[static_cast<size_t>(c * height + row)] = engine::Ref<TetrisBlock>();
        }
    // Works upwards from the row above the gap, so each block finds the cell below already empty:
    // when row 8 is cleared, row 7 moves first, then row 6.
    for (int r = row - 1; r >= 0; --r)
        for (int c = 0; c < width; ++c)
            if (TetrisBlock* b = BlockAt(c, r)) TryMoveBlock(*b, 0, -1);
    tickTimer = 0.0f;
    isClearingRow = false;
}

void SingleTetris::ExitGame() {
    NewBoard();
    // Every child of containerRoot is destroyed, not just blocks. Going backwards keeps the
    // remaining indices valid if children leave the list at once.
    if (auto* root = containerRoot.get())
        for (int i = root->childCount() - 1; i >= 0; --i) engine::Destroy(root->GetChild(i)->gameObject());
    fallingBlock = engine::Ref<TetrisBlock>();
    gameObject().SetActive(false);
    if (auto* r = ranking.get()) r->Close();
}

}  // namespace Codes::Levels::L050::Container::Game

/*
 * Runs a falling-block game in which a shape moves first, asks whether the new place is free, and
 * goes back if it is not. Questions and placements go from the shape through the controller to the
 * model, which alone writes the grid. When a shape can sink no further it hands its blocks to the
 * model and then reports to the manager, and that order matters because the game-over test reads
 * the grid just filled. Full rows pause the manager until their blocks have shrunk away and the
 * rows above have dropped. The manager spawns a new shape only while it is unpaused and its
 * current slot is empty.
 */
#include "Codes/Levels/L050/Container/TetrisGame/TetrisGame.h"

#include <cmath>
#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L050::Container::TetrisGame {

using MorvLib::Core::Logger::D;
using MorvLib::Core::Logger::LogType;
namespace tween = engine::tween;

namespace {
// Visits direct children only, so blocks nested deeper are not seen. The child list is read live
// by index, so the callback must not reparent or remove children.
template <class F>
void ForEachTetrisBlock(engine::GameObject& shape, F&& f) {
    engine::Transform& t = shape.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::Transform* child = t.GetChild(i);
        if (child && child->gameObject().CompareTag(kBlockTag)) f(*child);
    }
}
}  // namespace

engine::Vector2 Vector3Extension::RoundToVector2(const engine::Vector3& v) {
    // Under the default rounding mode halves go to the even neighbour: 4.5 becomes 4 and 5.5
    // becomes 6.
    return {std::nearbyint(v.x), std::nearbyint(v.y)};
}

// ---- the board

void TetrisGameModel::NewGrid() {
    // Replaces every cell with an empty reference but destroys no block; the objects are removed
    // separately by the manager's RestartGame. A negative dimension counts as 0 and gives an empty
    // grid.
    grid_.assign(static_cast<size_t>(std::max(0, maxColumns) * std::max(0, maxRows)), engine::Ref<engine::GameObject>());
}

// Falls back to the world position when mapRoot is gone.
engine::Vector2 TetrisGameModel::CellOf(const engine::Transform& block) const {
    engine::Vector3 local = block.position();
    if (auto* root = mapRoot.get()) local = root->InverseTransformPoint(local);
    return Vector3Extension::RoundToVector2(local);
}

engine::GameObject* TetrisGameModel::BlockAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= maxColumns || y >= maxRows) return nullptr;
    // The grid is stored column by column: with 22 rows, cell (3, 5) is at index 3 * 22 + 5 = 71.
    // Cell() uses the same formula without the range check, so its callers must pass coordinates
    // already known to be inside.
    return grid_[static_cast<size_t>(x * maxRows + y)].get();
}

// Tests the shape where it stands now, so callers move it first and undo the move on false. A
// falling shape is not in the grid yet and cannot collide with itself. A shape without tagged
// blocks passes.
bool TetrisGameModel::IsShapePositionValid(engine::GameObject& shape) const {
    bool valid = true;
    ForEachTetrisBlock(shape, [&](engine::Transform& block) {
        // The callback cannot end the loop, so after the first failure the remaining blocks are
        // skipped here.
        if (!valid) return;
        const engine::Vector2 c = CellOf(block);
        const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
        if (x < 0 || y < 0 || x >= maxColumns || y >= maxRows || BlockAt(x, y)) valid = false;
    });
    return valid;
}

void TetrisGameModel::PlaceShape(engine::GameObject& shape) {
    ForEachTetrisBlock(shape, [&](engine::Transform& block) {
        const engine::Vector2 c = CellOf(block);
        const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
        // A shape that passed the position test lies inside the board; anything else is skipped.
        if (x < 0 || y < 0 || x >= maxColumns || y >= maxRows) return;
        // Stores a reference only; the block stays a child of its shape.
        Cell(x, y) = &block.gameObject();
    });
    // Runs once after all blocks are stored, since one shape can complete several rows together.
    CheckMap();
}

void TetrisGameModel::CheckMap() {
    std::vector<int> full;
    for (int y = 0; y < maxRows; ++y) {
        // Starts false on a board without columns, which would otherwise count every row as full.
        bool rowFull = maxColumns > 0;
        for (int x = 0; x < maxColumns && rowFull; ++x) rowFull = BlockAt(x, y) != nullptr;
        if (!rowFull) continue;
        ++ClearedLines;
        full.push_back(y);
    }
    if (!full.empty()) {
        // Pausing comes before the animation so that Tick spawns nothing while the rows are still
        // shrinking; the sequence's completion calls StartGame again.
        if (auto* manager = TetrisGameManager::Instance()) manager->PauseGame();
        RemoveRows(full);
    }
    // Also called with 0 lines, so the prank threshold is checked again after every placement.
    AddScore(static_cast<int>(full.size()));
    if (!full.empty()) UpdateLevel();
    if (auto* controller = TetrisGameController::Instance()) controller->UpdateScoreView(score_);
}

// Blocks stay in the grid until their own tween completes, so during the animation the rows still
// read as occupied.
void TetrisGameModel::RemoveRows(const std::vector<int>& rows) {
    removeSequence.Kill(false);
    removeSequence = tween::NewSequence();
    for (int y : rows)
        for (int x = 0; x < maxColumns; ++x) {
            engine::GameObject* block = BlockAt(x, y);
            if (!block) continue;
            engine::Ref<engine::GameObject> held = block;
            removeSequence.Join(tween::Scale(block->transform(), 0.0f, blockRemoveDuration).OnComplete(*this, [this, held, x, y] {
                if (auto* b = held.get()) engine::Destroy(b);
                // Clears the cell only if it still refers to the block this tween shrank; a
                // different block found there is left alone.
                if (BlockAt(x, y) == held.get()) Cell(x, y) = engine::Ref<engine::GameObject>();
            }));
        }
    removeSequence.SetEase(engine::Ease::OutCubic);
    removeSequence.OnComplete(*this, [this, rows] {
        // The drop must finish before play resumes, or the next shape would be tested against rows
        // that are about to move.
        DropRows(rows);
        if (auto* manager = TetrisGameManager::Instance()) manager->StartGame();
    });
}

// Moves each surviving row down by the number of removed rows beneath it. With rows 0 and 2
// removed, row 1 drops by 1 and row 3 by 2, landing in rows 0 and 1. Going upwards ensures the
// target row has already been emptied or moved. Rows from normalRows up are not shifted.
void TetrisGameModel::DropRows(const std::vector<int>& rows) {
    for (int y = 0; y < std::min(normalRows, maxRows); ++y) {
        int below = 0;
        bool removed = false;
        for (int r : rows) {
            if (r < y) ++below;
            if (r == y) removed = true;
        }
        if (removed || below == 0) continue;
        for (int x = 0; x < maxColumns; ++x) {
            engine::GameObject* block = BlockAt(x, y);
            if (!block) continue;
            Cell(x, y - below) = block;
            Cell(x, y) = engine::Ref<engine::GameObject>();
            // The grid entry and the object must move by the same amount, because later shapes are
            // tested against the grid while the player sees the transform.
            block->transform().SetPosition(block->transform().position() - engine::Vector3(0, static_cast<float>(below), 0));
        }
    }
}

void TetrisGameModel::AddScore(int lines) {
    // Scoring is linear: with 10 points per line, three lines together give 30.
    if (lines > 0) score_ += lines * scorePerLine;
    // Follows the player's best even below Johnny's record; the controller decides whether it is
    // shown.
    if (highScore_ < score_) {
        highScore_ = score_;
        if (auto* controller = TetrisGameController::Instance()) controller->UpdateHighScoreView(highScore_);
    }
    if (score_ >= prankScore) SendWhileLive(Command::JohnnyPrankCommand(true));
}

void TetrisGameModel::UpdateLevel() {
    // Integer division: with a step of 40, scores 0 to 39 are level 0 and 40 to 79 are level 1. A
    // step of 0 or less keeps the level at 0.
    const int level = scoreStep > 0 ? score_ / scoreStep : 0;
    if (Level >= level) return;
    Level = level;
    if (auto* manager = TetrisGameManager::Instance()) manager->UpgradeLevel();
}

bool TetrisGameModel::IsGameOver() const {
    // With 22 rows this looks at row 20 only, the first row above the 20 normal ones.
    const int row = maxRows - 2;
    for (int x = 0; x < maxColumns; ++x)
        if (BlockAt(x, row)) return true;
    return false;
}

bool TetrisGameModel::GetShapeDirectionInMap(const engine::Transform& point) const {
    // With 10 columns the limit is 5, so columns 6 to 9 count as right and column 5 still counts
    // as left.
    return static_cast<int>(CellOf(point).x) > maxColumns / 2;
}

// Starts a fresh game but keeps highScore_, so the ranking can still use the best result of
// earlier games. Level must return to 0 as well, since UpdateLevel reacts only to a level higher
// than the stored one.
void TetrisGameModel::RefreshGame() {
    NewGrid();
    if (auto* manager = TetrisGameManager::Instance()) manager->RestartGame();
    score_ = ClearedLines = Level = 0;
    if (auto* controller = TetrisGameController::Instance()) controller->UpdateScoreView(0);
    SendWhileLive(Command::JohnnyPrankCommand(false));
}

// ---- the controller

void TetrisGameController::Awake() {
    // The first live controller keeps the slot; a later one does not replace it.
    if (!instance_) instance_ = this;
    if (auto* root = tetrisGameModelRoot.get()) model = root->GetComponent<TetrisGameModel>();
    if (auto* text = hightscoreViewText.get()) text->SetText(std::to_string(johnnyScore));
}

// Without a model every position is refused, while the game-over and direction questions answer
// false.
bool TetrisGameController::CheckShapePositionValid(engine::GameObject& shape) {
    auto* m = model.get();
    return m && m->IsShapePositionValid(shape);
}
bool TetrisGameController::CheckIsGameOver() {
    auto* m = model.get();
    return m && m->IsGameOver();
}
bool TetrisGameController::GetShapeDirectionInMap(const engine::Transform& point) {
    auto* m = model.get();
    return m && m->GetShapeDirectionInMap(point);
}
void TetrisGameController::PlaceShape(engine::GameObject& shape) {
    if (auto* m = model.get()) m->PlaceShape(shape);
}
void TetrisGameController::RefreshGame() {
    if (auto* m = model.get()) m->RefreshGame();
}
void TetrisGameController::ShowRankMean() {
    if (auto* ranking = tetrisRanking.get()) ranking->ShowRanking(johnnyScore, model ? model->HighScore() : 0);
}
void TetrisGameController::CloseRankMean() {
    if (auto* ranking = tetrisRanking.get()) ranking->Close();
}
void TetrisGameController::UpdateScoreView(int score) {
    if (auto* text = scoreViewText.get()) text->SetText(std::to_string(score));
}
void TetrisGameController::UpdateHighScoreView(int highScore) {
    // A tie does not count: with a record of 70, a best of 70 leaves label and icon alone, and 80
    // replaces both.
    if (!(johnnyScore < highScore)) return;
    if (auto* text = hightscoreViewText.get()) text->SetText(std::to_string(highScore));
    if (auto* icon = winnerIconRenderer.get()) icon->SetSprite(adamIcon);
}

// ---- the shape

void TetrisShape::Awake() {
    // A pivot assigned in the scene wins over the child lookup.
    if (!pivot) pivot = transform().Find("Pivot");
}

void TetrisShape::Init(const engine::Color& color, float stepTime) {
    ForEachTetrisBlock(gameObject(), [&](engine::Transform& block) {
        if (auto* sprite = block.gameObject().GetComponent<engine::SpriteRenderer>()) sprite->SetColor(color);
    });
    normalStepTime = stepTime;
}

void TetrisShape::Update() { Step(engine::Time::deltaTime()); }

void TetrisShape::Step(float deltaTime) {
    if (isStopped) return;
    stepTimer += deltaTime;
    // Fast fall divides the step time by 20, so 0.8 s becomes 0.04 s. The flag is set by a Down
    // press and holds for the rest of this shape's fall.
    const float threshold = isFastFalling ? normalStepTime / 20.0f : normalStepTime;
    if (stepTimer > threshold) {
        // The surplus time is dropped, so one call moves the shape at most one cell even after a
        // long frame.
        stepTimer = 0.0f;
        MoveDown(1);
    }
}

bool TetrisShape::IsValid() {
    auto* controller = TetrisGameController::Instance();
    return controller && controller->CheckShapePositionValid(gameObject());
}

// Checks the destination only, not the columns passed on the way, which lets a rotation kick of
// several cells jump past an occupied one.
bool TetrisShape::MoveBy(int dx) {
    const engine::Vector3 old = transform().position();
    transform().SetPosition(old + engine::Vector3(static_cast<float>(dx), 0, 0));
    if (IsValid()) return true;
    transform().SetPosition(old);
    return false;
}

// Tries the full distance, then one cell less each time. With steps 3 and one free cell below, 3
// and 2 fail and 1 succeeds. Only when a single cell fails does the shape land.
void TetrisShape::MoveDown(int steps) {
    while (!isStopped) {
        const engine::Vector3 old = transform().position();
        transform().SetPosition(old - engine::Vector3(0, static_cast<float>(steps), 0));
        if (IsValid()) return;
        transform().SetPosition(old);
        if (--steps > 0) continue;
        // Ends the loop and blocks further input and falling.
        isStopped = true;
        if (auto* controller = TetrisGameController::Instance()) controller->PlaceShape(gameObject());
        if (auto* manager = TetrisGameManager::Instance()) manager->ShapeFallDown();
    }
}

void TetrisShape::RotateBy(float degrees) {
    engine::Transform* p = pivot.get();
    const engine::Vector3 before = p ? p->position() : transform().position();
    transform().Rotate(engine::Vector3(0, 0, degrees), false);
    const engine::Vector3 after = p ? p->position() : transform().position();
    // Shifts the shape so that the pivot returns to its world position, making the turn go round
    // the pivot. Without a pivot the shape turns round its own origin and the shift is zero.
    transform().SetPosition(transform().position() + (before - after));
}

// Turns the shape, and if it does not fit tries one sideways kick towards the middle of the board
// before turning back. The kick length is the largest local x distance from the pivot to a block
// on one side. With the pivot at 0 and blocks at -1, 0, 1 and 2, a shape on the left is moved 2 to
// the right, and one on the right is moved 1 to the left.
void TetrisShape::RotateShape() {
    if (!pivot) pivot = transform().Find("Pivot");
    RotateBy(-90.0f);
    if (IsValid()) return;
    auto* controller = TetrisGameController::Instance();
    const bool isRight = controller && pivot && controller->GetShapeDirectionInMap(*pivot);
    D::Info(engine::Format("the shape is in the right: {0}", isRight));
    float kick = 0.0f;
    const float px = pivot ? pivot->localPosition().x : 0.0f;
    ForEachTetrisBlock(gameObject(), [&](engine::Transform& block) {
        const float d = px - block.localPosition().x;
        if ((isRight && d > 0) || (!isRight && d <= 0)) kick = std::max(kick, std::fabs(d));
    });
    // Truncates, so a distance of 1.5 gives a kick of 1; a result of 0 means no kick is tried.
    const int maxStep = static_cast<int>(kick);
    D::Info(engine::Format("the maxStep: {0}", maxStep));
    if (maxStep > 0 && (isRight ? MoveLeft(maxStep) : MoveRight(maxStep))) return;
    D::Info("RotateShape fail");
    RotateBy(90.0f);
}

void TetrisShape::InputControl(EPressDirection direction) {
    // Covers both a paused shape and one that has landed.
    if (isStopped) return;
    switch (direction) {
        case EPressDirection::Up: RotateShape(); return;
        case EPressDirection::Down: isFastFalling = true; return;
        case EPressDirection::Left: MoveLeft(1); return;
        case EPressDirection::Right: MoveRight(1); return;
        case EPressDirection::None: return;
    }
}

// ---- the driver

void TetrisGameManager::Awake() {
    instance_ = this;
    currentSpeed = initSpeed;
}

void TetrisGameManager::Tick(float) {
    // After a landing the slot is empty, so the next unpaused tick brings the next shape.
    if (!isPaused && !currentTetrisShape) SpawnShape();
}

// Returns null when there are no templates or the chosen entry is empty; the current slot then
// stays empty and a later tick tries again.
TetrisShape* TetrisGameManager::NewShape(engine::Transform* parent) {
    if (shapes.empty()) {
        D::Err("[TetrisGameManager] has no shape templates: no shape can fall");
        return nullptr;
    }
    const auto& prefab = shapes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(shapes.size())))];
    const engine::Color color = colors.empty() ? engine::Color(1, 1, 1, 1)
                                               : colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
    if (!prefab) return nullptr;
    auto& copy = engine::Instantiate(*prefab, parent, false);
    copy.transform().SetLocalPosition({0, 0, 0});
    auto* shape = copy.GetComponent<TetrisShape>();
    if (!shape) shape = &copy.AddComponent<TetrisShape>();
    shape->Init(color, currentSpeed);
    return shape;
}

// Promotes the preview to current and builds a new preview. On the first spawn there is no
// preview, so both are made.
void TetrisGameManager::SpawnShape() {
    TetrisShape* shape = nextTetrisShape.get();
    if (!shape) shape = NewShape(blockContainer.get());
    if (!shape) return;
    currentTetrisShape = shape;
    shape->transform().SetParent(blockContainer.get(), true);
    shape->transform().SetLocalPosition({0, 0, 0});
    shape->Resume();
    TetrisShape* next = NewShape(nextShapeRoot.get());
    nextTetrisShape = next;
    // A preview runs its own Update too, so it must be stopped or it would fall inside the preview
    // area.
    if (next) next->Pause();
}

void TetrisGameManager::EnterGame() {
    gameObject().SetActive(true);
    StartGame();
}

void TetrisGameManager::ExitGame() {
    // Pausing first keeps Tick from spawning into the board being cleared.
    PauseGame();
    if (auto* controller = TetrisGameController::Instance()) {
        controller->RefreshGame();
        controller->CloseRankMean();
    }
    gameObject().SetActive(false);
}

void TetrisGameManager::HandleInput(engine::Vector2 direction) {
    auto* shape = currentTetrisShape.get();
    if (!shape) return;
    EPressDirection d = EPressDirection::None;
    // Vertical input wins: (1, 1) rotates the shape and does not move it sideways.
    if (direction.y > 0) d = EPressDirection::Up;
    else if (direction.y < 0) d = EPressDirection::Down;
    else if (direction.x > 0) d = EPressDirection::Right;
    else if (direction.x < 0) d = EPressDirection::Left;
    shape->InputControl(d);
}

void TetrisGameManager::StartGame() {
    isPaused = false;
    // The pause flag is already cleared here, but the ended shape still fills the current slot, so
    // nothing spawns.
    if (isGameOver) return;
    if (auto* shape = currentTetrisShape.get()) shape->Resume();
}

void TetrisGameManager::PauseGame() {
    isPaused = true;
    if (auto* shape = currentTetrisShape.get()) shape->Pause();
}

void TetrisGameManager::RestartGame() {
    speedLevel = 0;
    isGameOver = false;
    if (auto* container = blockContainer.get())
        for (int i = container->childCount() - 1; i >= 0; --i) engine::Destroy(container->GetChild(i)->gameObject());
    currentTetrisShape = engine::Ref<TetrisShape>();
    ResetSpeed();
    D::Info("Reset Tetris Game");
}

void TetrisGameManager::ResetSpeed() {
    if (auto* shape = currentTetrisShape.get()) shape->SetSpeed(initSpeed);
    if (auto* next = nextTetrisShape.get()) next->SetSpeed(initSpeed);
    currentSpeed = initSpeed;
}

void TetrisGameManager::UpgradeLevel() {
    ++speedLevel;
    if (speedLevel > maxSpeedLevel) return;
    // The landing shape is still current here, because placing comes before ShapeFallDown; its new
    // step time becomes the one for shapes built later.
    if (auto* shape = currentTetrisShape.get()) currentSpeed = shape->Upgrade();
    if (auto* next = nextTetrisShape.get()) next->Upgrade();
    D::Info(engine::Format("[{0}] speed upgrade to {1}", "TetrisGameManager", currentSpeed));
}

void TetrisGameManager::ShapeFallDown() {
    auto* controller = TetrisGameController::Instance();
    if (controller && controller->CheckIsGameOver()) {
        isGameOver = true;
        controller->ShowRankMean();
        SendWhileLive(Command::JohnnyPrankCommand(false));
        return;
    }
    // Emptying the slot lets Tick spawn; a shape that ended the game skips this and so blocks
    // further spawns.
    currentTetrisShape = engine::Ref<TetrisShape>();
}

// ---- the ranking and the single block

void TetrisRanking::ShowRanking(int johnnyScore, int adamScore) {
    gameObject().SetActive(true);
    // A tie goes to Johnny: at 70 against 70 he stays first and no achievement is unlocked.
    const bool adamWins = johnnyScore < adamScore;
    if (adamWins) UnlockAchievement("L050_A3");
    const auto& firstIcon = adamWins ? adamIcon : johnnyIcon;
    const auto& secondIcon = adamWins ? johnnyIcon : adamIcon;
    if (auto* r = firstSpriteRenderer.get()) r->SetSprite(firstIcon);
    if (auto* r = secondSpriteRenderer.get()) r->SetSprite(secondIcon);
    if (auto* t = firstScoreText.get()) t->SetText(std::to_string(adamWins ? adamScore : johnnyScore));
    if (auto* t = secondScoreText.get()) t->SetText(std::to_string(adamWins ? johnnyScore : adamScore));
    SendWhileLive(Command::JohnnyPrankCommand(false));
}

// Sets colour and bookkeeping only: row and column are stored, while the position changes just in
// z, which becomes 0.
void TetrisBlock::Init(const engine::Color& color, int row, int column) {
    tintColor = color;
    if (auto* r = spriteRenderer.get()) r->SetColor(color);
    engine::Vector3 p = transform().position();
    p.z = 0;
    transform().SetPosition(p);
    rowIndex = row;
    columnIndex = column;
}

}  // namespace Codes::Levels::L050::Container::TetrisGame

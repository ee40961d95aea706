/*
 * Moves the snake in timed steps. Each frame first reads the arrow keys into nextDirection_, then
 * advances the timer; a due step shifts the body, turns and moves the head, and then checks for
 * the apple and for the body. The logical position is cellX_ and cellY_, and the grid's table
 * turns it into a local position, so the grid must be laid out before the first step.
 */
#include "Codes/Levels/Common/Snake/SnakeHeadControl.h"

#include "engine/core/Log.h"
#include "engine/input/InputDevice.h"
#include "engine/time/Time.h"

namespace {

const engine::Vector3 kUp{0.0f, 1.0f, 0.0f};
const engine::Vector3 kLeft{-1.0f, 0.0f, 0.0f};
const engine::Vector3 kDown{0.0f, -1.0f, 0.0f};
const engine::Vector3 kRight{1.0f, 0.0f, 0.0f};

}  // namespace

void SnakeHeadControl::Start() {
    if (!grid) {
        engine::Log::Error("SnakeHeadControl on '" + gameObject().name() + "': no grid; the snake does not move");
        SetEnabled(false);
        return;
    }
    // The order matters: InitGrid fills the table from which the other two calls take their
    // positions.
    grid->InitGrid();
    InitSnakeBody();
    grid->GenApple();
}

void SnakeHeadControl::InitSnakeBody() {
    cellX_ = grid->gridX / 2;
    cellY_ = grid->gridY / 2;
    // The column test guards the subscript in the row test. On a grid without cells both indices
    // are 0, the test fails and the head stays put.
    if (cellX_ < static_cast<int>(grid->gridMatrix.size()) &&
        cellY_ < static_cast<int>(grid->gridMatrix[static_cast<size_t>(cellX_)].size()))
        transform().SetLocalPosition(grid->gridMatrix[static_cast<size_t>(cellX_)][static_cast<size_t>(cellY_)]);
}

void SnakeHeadControl::Update() {
    if (!grid) return;
    ReadTurnInput();
    TickStepTimer();
}

void SnakeHeadControl::ReadTurnInput() {
    const engine::Keyboard& keyboard = engine::Keyboard::current();
    const struct {
        engine::Key key;
        const engine::Vector3& dir;
    } keys[] = {{engine::Key::UpArrow, kUp}, {engine::Key::LeftArrow, kLeft}, {engine::Key::DownArrow, kDown},
                {engine::Key::RightArrow, kRight}};
    for (const auto& k : keys) {
        if (!keyboard[k.key].wasPressedThisFrame()) continue;
        // Compared with the last step taken, not with the pending turn. Moving up, Left and then
        // Down before the next step leaves Left pending; testing against Left would let Down
        // through and send the head back onto its first segment.
        if (k.dir == -direction_) continue;  // straight back along the last step
        nextDirection_ = k.dir;
        return;
    }
}

void SnakeHeadControl::TickStepTimer() {
    stepTimer_ += engine::Time::deltaTime();
    // One step at most per frame: with a duration of 0.5, a frame of 1.2 seconds moves the snake
    // one cell, not two.
    if (stepTimer_ >= moveStepDuration) {
        MoveToNextStep();
        stepTimer_ = 0.0f;
    }
}

engine::Vector3 SnakeHeadControl::GetTailPosition() const {
    // Searches from the end for the last segment that still exists; with none, the head itself is
    // the tail.
    for (auto it = snakeBodyList.rbegin(); it != snakeBodyList.rend(); ++it)
        if (const engine::GameObject* segment = it->get()) return segment->transform().localPosition();
    return transform().localPosition();
}

void SnakeHeadControl::MoveToNextStep() {
    const int columns = grid->gridX;
    const int rows = grid->gridY;
    if (columns < 1 || rows < 1) return;
    // Taken before anything moves, because the shift below vacates this place and a new segment
    // may need it.
    const engine::Vector3 tail = GetTailPosition();

    // Runs from the back so that each segment copies its predecessor's place before that one
    // moves. Three segments handle index 2, then 1; index 0 follows the head below, and an empty
    // list ends the loop at once.
    for (size_t i = snakeBodyList.size(); i-- > 1;)
        if (snakeBodyList[i] && snakeBodyList[i - 1])
            snakeBodyList[i]->transform().SetLocalPosition(snakeBodyList[i - 1]->transform().localPosition());
    if (!snakeBodyList.empty() && snakeBodyList.front())
        snakeBodyList.front()->transform().SetLocalPosition(transform().localPosition());

    direction_ = nextDirection_;
    // Adding the size less one steps back without going negative: with 5 rows, down from row 0
    // gives (0 + 4) % 5 = 4.
    if (direction_ == kUp) cellY_ = (cellY_ + 1) % rows;
    else if (direction_ == kDown) cellY_ = (cellY_ + rows - 1) % rows;
    else if (direction_ == kLeft) cellX_ = (cellX_ + columns - 1) % columns;
    else if (direction_ == kRight) cellX_ = (cellX_ + 1) % columns;
    transform().SetLocalPosition(grid->gridMatrix[static_cast<size_t>(cellX_)][static_cast<size_t>(cellY_)]);

    if (grid->isAppleHere(cellX_, cellY_)) {
        if (snakeBody) {
            engine::GameObject& segment = engine::Instantiate(*snakeBody, &grid->transform());
            segment.transform().SetLocalPosition(tail);
            snakeBodyList.emplace_back(&segment);
        } else {
            engine::Log::Error("SnakeHeadControl on '" + gameObject().name() + "': no body template; the snake cannot grow");
        }
        grid->GenApple();
    }

    const engine::Vector3 head = transform().localPosition();
    // Exact comparison works because places are copied from the grid's table rather than computed
    // anew at each step.
    for (const auto& segment : snakeBodyList)
        if (segment && segment->transform().localPosition() == head) engine::Log::Info("dead");
}

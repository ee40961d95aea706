#pragma once
// GridMoverController: moves its object from point to point of an authored grid. One input in
// one of the four directions makes one step, a two-half tween to the neighbouring point
// (midpoint halfway); Skip points are crossed in the same step, Block points and steps over the
// edge bump (out by invalidMoveDist and back), unless canLeaveGrid sends the object to one of
// four outside positions, from which only the step back in from the opposite side is possible.
// A direction given in the last bufferWindowPercentage of a step is queued (the last one wins)
// and played right after it; earlier ones are dropped. Row 0 is the bottom row; Up raises the
// row index; rows may differ in length.
//
// Only exact axis inputs count: (0.9, 0.1) or a diagonal is no direction.
//
// Indices are checked wherever a point is read: SetGridPosition with indices outside the grid
// and a start point outside it are refused with an error line; a step onto a point that does
// not exist (an empty row, or a subclass's ValidateStep letting a step out) bumps, after an
// error line. Each step's buffer timer replaces the previous one, so a timer left from a short
// (speed-based or cancelled) step cannot open the window of the next step early.
//
// Level classes derive from it and react through the protected hooks.
#include <utility>
#include <vector>

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/core/Format.h"
#include "engine/tween/Ease.h"

namespace Codes::Levels::Common::Characters::Mover {

class GridMoverController : public engine::Component {
public:
    ENGINE_TYPE_NAME(GridMoverController)

    enum class EGridDirection { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };
    enum class EGridState { InGrid = 0, NorthOfGrid = 1, SouthOfGrid = 2, WestOfGrid = 3, EastOfGrid = 4 };
    enum class EGridPointType { Default = 0, Skip = 1, Block = 2 };

    struct GridPoint {
        engine::Ref<engine::Transform> point;
        EGridPointType pointType = EGridPointType::Default;
    };
    struct GridRow {
        std::vector<GridPoint> columns;  // left to right
    };

    // Scene data.
    std::vector<GridRow> rows;
    engine::Ref<engine::Transform> northOfGridPos, southOfGridPos, westOfGridPos, eastOfGridPos;
    bool canLeaveGrid = false;
    // A whole step's seconds, or with speedBased the speed of each half in units per second.
    float tweenTime = 1;
    float invalidMoveDist = 0.5f;
    bool speedBased = false;
    float bufferWindowPercentage = 0.5f;
    // Keep the logical column when a shorter row puts the object on its last point.
    bool preserveRowPosition = false;
    engine::Ease startMoveEase = engine::Ease::InQuad;
    engine::Ease endMoveEase = engine::Ease::OutQuad;
    int initialRowIndex = 0;
    int initialColumnIndex = 0;
    // Used only when canLeaveGrid.
    EGridState initialGridState = EGridState::InGrid;

    // State.
    int rowIndex = 0;
    int columnIndex = 0;
    bool inTween = false;
    bool canBuffer = false;
    bool hasBufferedMove = false;
    EGridDirection bufferMoveDir = EGridDirection::Up;
    EGridState gridState = EGridState::InGrid;
    int cacheRowIndex = 0;
    int cacheColumnIndex = 0;
    // The direction of the last step begun inside the grid.
    EGridDirection cacheDir = EGridDirection::Up;
    // Set by a subclass: the next step over the edge ends at once, silently.
    bool cancelMove = false;

    void TryMove(engine::Vector2 input);
    // InGrid at that point, placed at once (a running tween goes on to its own target). Indices
    // outside the grid are refused with an error line.
    void SetGridPosition(int row, int column);
    // (column, row).
    std::pair<int, int> GetCurrentCoord() const { return {columnIndex, rowIndex}; }
    void ClearBuffer() { hasBufferedMove = false; }
    bool IsInTween() const { return inTween; }

    static EGridDirection GetDirection(engine::Vector2 input);

    void Start() override;

protected:
    virtual void OnMoveStarted(EGridDirection direction) {}
    virtual void OnMoveHalfway() {}
    // Clamps a step that left the grid back onto its edge and answers false.
    virtual bool ValidateStep(EGridDirection direction);
    virtual void OnInvalidMoveCompleted() {}
    virtual void OnMoveCompleted() {}
    virtual void InitGridMover() {}
    virtual void OnInvalidMoveStarted() {}
    // On a Block point: back to the point before the step, true.
    virtual bool RevertIfBlocked();

    bool IsCoordInGrid() const { return IsInGrid(rowIndex, columnIndex); }
    bool IsInGrid(int row, int column) const;
    int RowLength(int row) const;

private:
    void MoveOneStep(EGridDirection d);
    void AdvanceIndex(EGridDirection d);
    void MoveToCurrentPoint();
    void EnterGrid(EGridDirection d);
    void LeaveGrid(EGridDirection d);
    void PlayInvalidMove(EGridDirection d);
    void TweenStep(const engine::Vector3& midpoint, const engine::Vector3& target, bool valid);
    void SecondHalf(const engine::Vector3& target, bool valid);
    void EndStep(bool valid);
    void PlaceAtGridState();
    engine::Transform* OutsidePosition(EGridState state) const;
    float HalfDuration() const { return speedBased ? tweenTime : tweenTime / 2; }

    TesskUtil::Core::FluentExt::RxTimerInfo bufferTimer_;
};

ENGINE_ENUM_NAMES(GridMoverController::EGridDirection, "Up", "Down", "Left", "Right", "None")
ENGINE_ENUM_NAMES(GridMoverController::EGridState, "InGrid", "NorthOfGrid", "SouthOfGrid", "WestOfGrid", "EastOfGrid")
ENGINE_ENUM_NAMES(GridMoverController::EGridPointType, "Default", "Skip", "Block")

}  // namespace Codes::Levels::Common::Characters::Mover

/*
 * Moves an object from cell to cell over rows of points, and optionally out to one position on
 * each side of the grid. TryMove starts a step or buffers it; MoveOneStep changes the indices
 * first and then picks a move, a bump or an exit. Moves, bumps and exits all run through
 * TweenStep, SecondHalf and EndStep, which unlocks the mover and starts a buffered step. The
 * inTween flag guards this chain, so a path that starts no tween has to clear it itself.
 */
#include "Codes/Levels/Common/Characters/Mover/GridMoverController.h"

#include <algorithm>
#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Characters::Mover {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
engine::Vector3 Unit(GridMoverController::EGridDirection d) {
    using D = GridMoverController::EGridDirection;
    switch (d) {
        case D::Up: return {0, 1, 0};
        case D::Down: return {0, -1, 0};
        case D::Left: return {-1, 0, 0};
        case D::Right: return {1, 0, 0};
        default: return {0, 0, 0};
    }
}

std::string Where(int row, int column) {
    return "(row " + std::to_string(row) + ", column " + std::to_string(column) + ")";
}
}  // namespace

GridMoverController::EGridDirection GridMoverController::GetDirection(engine::Vector2 input) {
    // Normalizing drops the strength of the input, so (0, 0.5) counts as Up. The comparisons are
    // exact: a diagonal such as (1, 1) matches no direction and gives None.
    const engine::Vector2 n = input.normalized();
    if (n.x == 0 && n.y == 1) return EGridDirection::Up;
    if (n.x == 0 && n.y == -1) return EGridDirection::Down;
    if (n.x == -1 && n.y == 0) return EGridDirection::Left;
    if (n.x == 1 && n.y == 0) return EGridDirection::Right;
    return EGridDirection::None;
}

// A row outside the grid has length 0, so callers may ask before they have checked the row index.
int GridMoverController::RowLength(int row) const {
    return row >= 0 && row < static_cast<int>(rows.size()) ? static_cast<int>(rows[row].columns.size()) : 0;
}

bool GridMoverController::IsInGrid(int row, int column) const {
    return row >= 0 && row < static_cast<int>(rows.size()) && column >= 0 && column < RowLength(row);
}

void GridMoverController::Start() {
    rowIndex = initialRowIndex;
    columnIndex = initialColumnIndex;
    // Without canLeaveGrid the initial state from the scene is ignored and the object starts on
    // its cell.
    gridState = canLeaveGrid ? initialGridState : EGridState::InGrid;
    PlaceAtGridState();
    InitGridMover();
}

engine::Transform* GridMoverController::OutsidePosition(EGridState state) const {
    switch (state) {
        case EGridState::NorthOfGrid: return northOfGridPos.get();
        case EGridState::SouthOfGrid: return southOfGridPos.get();
        case EGridState::WestOfGrid: return westOfGridPos.get();
        case EGridState::EastOfGrid: return eastOfGridPos.get();
        default: return nullptr;
    }
}

void GridMoverController::PlaceAtGridState() {
    switch (gridState) {
        case EGridState::InGrid: {
            engine::Transform* point = IsCoordInGrid() ? rows[rowIndex].columns[columnIndex].point.get() : nullptr;
            if (!point) {
                D::Err(gameObject().name() + " : the grid has no point at " + Where(rowIndex, columnIndex) +
                       "; the object stays where it is");
                return;
            }
            transform().SetPosition(point->position());
            return;
        }
        case EGridState::NorthOfGrid:
        case EGridState::SouthOfGrid:
        case EGridState::WestOfGrid:
        case EGridState::EastOfGrid: {
            engine::Transform* outside = OutsidePosition(gridState);
            if (!outside) {
                D::Err(gameObject().name() + " : no position is set for " + engine::ToText(gridState) +
                       "; the object stays where it is");
                return;
            }
            transform().SetPosition(outside->position());
            return;
        }
    }
    // Reached only by a state that has no case above.
    transform().SetPosition(engine::Vector3(0, 0, 0));
}

void GridMoverController::SetGridPosition(int row, int column) {
    // The point is looked up before anything is written, so a failed call leaves state, indices
    // and position unchanged.
    engine::Transform* point = IsInGrid(row, column) ? rows[row].columns[column].point.get() : nullptr;
    if (!point) {
        D::Err(gameObject().name() + " : SetGridPosition " + Where(row, column) + " is not a point of the grid");
        return;
    }
    gridState = EGridState::InGrid;
    rowIndex = row;
    columnIndex = column;
    transform().SetPosition(point->position());
}

// During a step just one direction is remembered, and a later one replaces it. Input before the
// buffer window opens is dropped.
void GridMoverController::TryMove(engine::Vector2 input) {
    const EGridDirection d = GetDirection(input);
    if (!inTween) {
        MoveOneStep(d);
    } else if (canBuffer && d != EGridDirection::None) {
        hasBufferedMove = true;
        bufferMoveDir = d;
    }
}

void GridMoverController::MoveOneStep(EGridDirection d) {
    // None has to leave before inTween is set, because no tween would follow to clear it.
    if (d == EGridDirection::None) return;
    inTween = true;
    canBuffer = false;
    // The timer of the previous step is dropped first; left running, it could open the window too
    // early in this one.
    bufferTimer_.DisposableTimer.Dispose();
    engine::Ref<GridMoverController> self(this);
    // With a tweenTime of 0.4 and a window of 0.25 the buffer opens after 0.3 seconds. The
    // callback holds a Ref and tests it, since the mover may be gone by then.
    bufferTimer_ = RxTimerExtension::AttachRxTimer(*this, tweenTime * (1 - bufferWindowPercentage), [self] {
        if (auto* me = self.get()) me->canBuffer = true;
    });

    if (gridState != EGridState::InGrid) {
        EnterGrid(d);
        return;
    }
    // Kept before the advance because skipped cells can carry the index more than one cell, so
    // stepping back by one would not undo it.
    cacheRowIndex = rowIndex;
    cacheColumnIndex = columnIndex;
    cacheDir = d;
    AdvanceIndex(d);
    if (RevertIfBlocked()) {
        PlayInvalidMove(d);
        return;
    }
    if (ValidateStep(d)) {
        MoveToCurrentPoint();
        return;
    }
    // Read only after ValidateStep has refused the step. No tween runs in this case, so EndStep
    // will not come and the flags are cleared here.
    if (cancelMove) {
        cancelMove = false;
        inTween = false;
        canBuffer = false;
        return;
    }
    if (canLeaveGrid) {
        LeaveGrid(d);
        return;
    }
    PlayInvalidMove(d);
}

// Up raises the row index, so row 0 is the southern edge. Skip cells are passed by recursion:
// moving right from column 1 with a Skip at 2 lands on 3. The recursion ends at the latest when
// the index leaves the grid, which ValidateStep then handles.
void GridMoverController::AdvanceIndex(EGridDirection d) {
    switch (d) {
        case EGridDirection::Up: ++rowIndex; break;
        case EGridDirection::Down: --rowIndex; break;
        case EGridDirection::Left:
            // The stored column may lie beyond a shorter row. With 5 stored in a row of 3 the
            // figure stands on column 2, so Left first pulls the index to 2 and then steps to 1.
            if (columnIndex >= RowLength(rowIndex)) columnIndex = RowLength(rowIndex) - 1;
            --columnIndex;
            break;
        case EGridDirection::Right: ++columnIndex; break;
        default: return;
    }
    if (IsCoordInGrid() && rows[rowIndex].columns[columnIndex].pointType == EGridPointType::Skip) AdvanceIndex(d);
}

bool GridMoverController::RevertIfBlocked() {
    if (IsCoordInGrid() && rows[rowIndex].columns[columnIndex].pointType == EGridPointType::Block) {
        rowIndex = cacheRowIndex;
        columnIndex = cacheColumnIndex;
        return true;
    }
    return false;
}

// Returns false when the step passed the edge, after putting the index back in range. In a grid of
// 4 rows, Up from row 3 gives 4, which goes back to 3. An exit keeps these indices, and EnterGrid
// later returns to them.
bool GridMoverController::ValidateStep(EGridDirection d) {
    const int rowCount = static_cast<int>(rows.size());
    switch (d) {
        case EGridDirection::Up:
            if (rowIndex >= rowCount) {
                rowIndex = rowCount - 1;
                return false;
            }
            return true;
        case EGridDirection::Down:
            if (rowIndex < 0) {
                rowIndex = 0;
                return false;
            }
            return true;
        case EGridDirection::Left:
            if (columnIndex < 0) {
                columnIndex = 0;
                return false;
            }
            return true;
        case EGridDirection::Right:
            if (columnIndex >= RowLength(rowIndex)) {
                // With preserveRowPosition only the increment is undone, so a remembered column
                // survives: 5 in a row of 3 becomes 6 and then 5 again, not 2.
                columnIndex = preserveRowPosition ? columnIndex - 1 : RowLength(rowIndex) - 1;
                return false;
            }
            return true;
        default: return true;
    }
}

void GridMoverController::MoveToCurrentPoint() {
    engine::tween::Kill(transform());
    const int length = RowLength(rowIndex);
    // A row shorter than the stored column uses its last point. With preserveRowPosition the
    // stored column stays, so a later, longer row brings the object back to it.
    const int i = std::min(columnIndex, length - 1);
    engine::Transform* point = length > 0 && i >= 0 ? rows[rowIndex].columns[i].point.get() : nullptr;
    if (!point) {
        D::Err(gameObject().name() + " : the grid has no point at " + Where(rowIndex, i) +
               "; the step bumps back to " + Where(cacheRowIndex, cacheColumnIndex));
        rowIndex = cacheRowIndex;
        columnIndex = cacheColumnIndex;
        PlayInvalidMove(cacheDir);
        return;
    }
    if (!preserveRowPosition) columnIndex = i;
    const engine::Vector3 target = point->position();
    TweenStep((transform().position() + target) * 0.5f, target, true);
}

void GridMoverController::EnterGrid(EGridDirection d) {
    // The object can only come back in from the side where it stands: from the north only Down
    // enters, and other directions bump.
    const bool fromOpposite = (d == EGridDirection::Up && gridState == EGridState::SouthOfGrid) ||
                              (d == EGridDirection::Down && gridState == EGridState::NorthOfGrid) ||
                              (d == EGridDirection::Left && gridState == EGridState::EastOfGrid) ||
                              (d == EGridDirection::Right && gridState == EGridState::WestOfGrid);
    if (!fromOpposite) {
        PlayInvalidMove(d);
        return;
    }
    gridState = EGridState::InGrid;
    MoveToCurrentPoint();
}

void GridMoverController::LeaveGrid(EGridDirection d) {
    EGridState next = EGridState::InGrid;
    switch (d) {
        case EGridDirection::Up: next = EGridState::NorthOfGrid; break;
        case EGridDirection::Down: next = EGridState::SouthOfGrid; break;
        case EGridDirection::Left: next = EGridState::WestOfGrid; break;
        case EGridDirection::Right: next = EGridState::EastOfGrid; break;
        default: break;
    }
    // The state changes only once the outside position is known; a side without one acts as a
    // wall.
    engine::Transform* outside = OutsidePosition(next);
    if (!outside) {
        PlayInvalidMove(d);
        return;
    }
    gridState = next;
    const engine::Vector3 target = outside->position();
    TweenStep((transform().position() + target) * 0.5f, target, true);
}

void GridMoverController::PlayInvalidMove(EGridDirection d) {
    // The current position is both start and final target, so a bump ends exactly where it began.
    const engine::Vector3 p = transform().position();
    TweenStep(p + Unit(d) * invalidMoveDist, p, false);
}

void GridMoverController::TweenStep(const engine::Vector3& midpoint, const engine::Vector3& target, bool valid) {
    // A tween still running on this transform would compete with the new one for its position.
    engine::tween::Kill(transform());
    if (valid)
        OnMoveStarted(cacheDir);
    else
        OnInvalidMoveStarted();
    engine::Ref<GridMoverController> self(this);
    auto half = engine::tween::Move(transform(), midpoint, HalfDuration()).SetEase(startMoveEase);
    if (speedBased) half.SetSpeedBased();
    half.OnComplete([self, target, valid] {
        if (auto* me = self.get()) me->SecondHalf(target, valid);
    });
}

void GridMoverController::SecondHalf(const engine::Vector3& target, bool valid) {
    // A bump has no halfway event, since its midpoint is just the turning point.
    if (valid) OnMoveHalfway();
    engine::Ref<GridMoverController> self(this);
    auto half = engine::tween::Move(transform(), target, HalfDuration()).SetEase(endMoveEase);
    if (speedBased) half.SetSpeedBased();
    half.OnComplete([self, valid] {
        if (auto* me = self.get()) me->EndStep(valid);
    });
}

void GridMoverController::EndStep(bool valid) {
    // The hooks run while inTween is still set, so a TryMove made from one does not start a step
    // at once; if the window is open it is buffered and starts below.
    if (valid)
        OnMoveCompleted();
    else
        OnInvalidMoveCompleted();
    // Cleared before the buffered step starts, because MoveOneStep sets inTween again; clearing it
    // afterwards would unlock the mover in the middle of that step.
    inTween = false;
    canBuffer = false;
    if (hasBufferedMove) {
        hasBufferedMove = false;
        MoveOneStep(bufferMoveDir);
    }
}

}  // namespace Codes::Levels::Common::Characters::Mover

#pragma once
// The falling-block grid inside the desk. Grid line (0, 0) is the local position of
// `leftBottomPoint`; cells are X_UNIT_LENGTH wide and Y_UNIT_LENGTH high in the manager's local
// units, and a coordinate's local position is the bottom-left corner of its cell.
//
// The loop of play: the desk hand lets a block go -> the block falls -> drop pass (one pass over
// the blocks in list order; each block's row changes at once, so later blocks see it) -> 0.5 s
// -> row check -> 0.1 s -> clear (0.2 s) -> drop pass -> ... until a check finds no filled row.
// A block two cells high belongs to both of its rows; a filled row holding one waits for a
// second filled row, and both vanish in one clear. Only rows 0 to yUnitNumber - 2 are examined.
// The blocks come in waves (`bookGroups`); emptying one brings the next, and emptying the last
// shows the phone. Entering the Down view again reloads the wave in play from its start.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Levels/L004/Desk/TetrisObjectInteractable.h"
#include "Codes/Levels/L004/Gameplay/ClassGameplay.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace engine {
class ParticleSystem;
}

namespace Codes::Levels::L004::Desk {

class MovableObjectsManager : public Container::WaitInClassViewController {
public:
    ENGINE_TYPE_NAME(MovableObjectsManager)

    static constexpr float X_UNIT_LENGTH = 2.05f;
    static constexpr float Y_UNIT_LENGTH = 1.8f;

    // Scene data.
    std::vector<engine::Ref<engine::Transform>> bookGroups;
    engine::Ref<engine::Transform> activeBookGroup;
    engine::Ref<engine::Transform> nextBookGroup;
    engine::Ref<engine::Transform> leftBottomPoint;
    engine::Ref<engine::Transform> mobilePhone;
    engine::Ref<engine::ParticleSystem> poofParticle;
    engine::Ref<TetrisHandController> tetrisHandController;
    engine::Ref<Gameplay::DeskBookView> deskBookView;
    int xUnitNumber = 0;
    int yUnitNumber = 0;

    void Start() override;

    // Queries.
    engine::Vector2 CoordToLocalPosition(const int2& coordinate) const;
    int FindClosestCoordinate(float leftLocalPos, int sizeX) const;
    engine::Vector2 FindHandGrabbingPositionOn(const TetrisObjectInteractable& block) const;
    bool IsCoordinateTaken(const int2& bottomLeft, const int2& bottomRight, const int2& topLeft, const int2& topRight,
                           const TetrisObjectInteractable* except) const;
    bool IsCoordinateTaken(const TetrisObjectInteractable& block) const;
    int CalculateFallingCoordinateY(const TetrisObjectInteractable& block) const;
    engine::Transform* ActiveBookGroup() const { return activeBookGroup.get(); }

    // Actions.
    void DropAllMovableObjects(TetrisObjectInteractable* except);
    void BuildGridPositions();
    void OnGameViewChanged(EGameView view);
    void LoadCurrentWave();
    void CheckFilledRows();
    void ClearRows(std::vector<engine::Ref<TetrisObjectInteractable>> objectsInRow,
                   const std::vector<engine::Ref<TetrisObjectInteractable>>* extraRow);

    // Read by tests and the scene.
    const std::vector<engine::Ref<TetrisObjectInteractable>>& MovableObjects() const { return movableObjects; }
    int CurrentGroupIndex() const { return currentGroupIndex; }
    bool IsClearingRows() const { return isClearingRows; }
    const std::vector<float>& XLocalPositions() const { return xLocalPositions; }
    const std::vector<float>& YLocalPositions() const { return yLocalPositions; }

private:
    void SetHandCanInteract(bool value);

    std::vector<engine::Ref<TetrisObjectInteractable>> movableObjects;
    int currentGroupIndex = 0;
    bool isClearingRows = false;
    engine::Vector2 initialLocalPosition;
    engine::Vector2 enterLocalPosition;
    std::vector<float> xLocalPositions;
    std::vector<float> yLocalPositions;
};

}  // namespace Codes::Levels::L004::Desk

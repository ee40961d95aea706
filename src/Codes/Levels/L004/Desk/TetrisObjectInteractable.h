#pragma once
// A block of the falling-block puzzle inside the desk: a book or another thing lying in the desk
// that stands on the grid of MovableObjectsManager. It covers the columns [x, x + sizeX) and the
// rows [y, y + sizeY) from its bottom-left cell (x, y); its own origin is that cell's bottom-left
// corner. The desk hand (TetrisHandController) grabs it, carries it sideways and lets it go; the
// grid drives its falls, its wave colours and its sleep once its row is cleared.
//
// Every frame: the sorting order from the coordinate (a = y * 100 - x * 10: ghost a - 1, block a,
// upper picture a + 100) and, from its first grab on, the column nearest to where it is (its row
// kept) with its ghost on that column. A move to a coordinate locks the hand's interaction until
// it lands (OutBounce), and the coordinate changes at once.
//
// The tween animation on `spriteGroup`'s object restarts at each grab and release.
#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {
class BoxCollider2D;
class SortingGroup;
class SpriteRenderer;
}  // namespace engine

namespace Codes::Levels::L004::Desk {

using Container::Model::EGameView;
// A grid coordinate: column x from the left, row y from the bottom.
struct int2 {
    int x = 0;
    int y = 0;
    bool operator==(const int2&) const = default;
};
// "int2(x, y)", as the log lines write a coordinate.
std::string ToString(const int2& c);

class MovableObjectsManager;
class TetrisHandController;

class TetrisObjectInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(TetrisObjectInteractable)

    // Scene data.
    engine::Ref<engine::Transform> spriteGroup;
    engine::Ref<engine::SpriteRenderer> objectSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> objectSpriteRendererUpper;  // may be empty
    engine::Ref<engine::Transform> ghost;
    engine::Ref<engine::SpriteRenderer> ghostSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> ghostSpriteRendererUpper;  // may be empty
    int2 initialCoordinate;
    int sizeX = 1;
    int sizeY = 1;
    int2 bottomLeftCoordinate;

    void Start() override;
    void Update() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

    // Coordinates (the right and top values are exclusive edges).
    int2 GetCoord() const { return bottomLeftCoordinate; }
    int2 GetSize() const { return {sizeX, sizeY}; }
    int2 GetBottomRightCoordinate() const { return {bottomLeftCoordinate.x + sizeX, bottomLeftCoordinate.y}; }
    int2 GetTopLeftCoordinate() const { return {bottomLeftCoordinate.x, bottomLeftCoordinate.y + sizeY}; }
    int2 GetTopRightCoordinate() const { return {bottomLeftCoordinate.x + sizeX, bottomLeftCoordinate.y + sizeY}; }
    bool IsTwoLayer() const { return sizeY == 2; }
    engine::Vector2 GetCoordinateLocalPosition();
    int2 FindCoordinateAt(const engine::Vector2& worldPosition);
    engine::Vector2 GetAnchorPosition() const;

    // Whether the columns of another block (given by its corners; rows and tops unused) overlap
    // this block's columns [x, x + sizeX): the half-open spans share a column.
    bool IsCoordinateTaken(const int2& bottomLeft, const int2& bottomRight, const int2& topLeft, const int2& topRight) const;
    // This block lies under `other` (its top line at or below other's bottom row) and their
    // columns share at least one column.
    bool IsBelowOtherMovableObject(const TetrisObjectInteractable& other) const;

    void MoveToCoordinate(const int2& coordinate, float duration, std::function<void()> onDone);
    bool HasDroppedDown(int row, float duration);
    void MoveToInitialPosition();
    void Initialize(TetrisHandController* hand, MovableObjectsManager* grid, engine::Transform* hibernation);
    void Hibernate();
    void EnableCollider(bool enabled);

    void Grab();
    void PlayGrabbingReleasingEffects(bool grabbing);
    void Release(int row);

    void DoCurrentGroupColor(float duration, float delay);
    void DoNextGroupColor(float duration, float delay);

    // Read by tests.
    bool IsGrabbed() const { return isGrabbed; }
    engine::BoxCollider2D* BoxCollider() const { return boxCollider.get(); }
    MovableObjectsManager* Manager();
    TetrisHandController* Hand() const { return handController.get(); }

    void FitColliderToSize();
    void UpdateSortingOrder();

private:
    void CopyLookToGhost();
    void FollowHand();
    void SetHandCanInteract(bool value);
    std::vector<engine::SpriteRenderer*> GetSpriteRenderers() const;

    engine::Ref<engine::SortingGroup> objectSortingGroup;
    engine::Ref<engine::SortingGroup> ghostSortingGroup;
    engine::Ref<TetrisHandController> handController;
    engine::Ref<MovableObjectsManager> manager;
    engine::Ref<engine::Transform> hibernationParent;
    engine::Vector3 spriteGroupStartPosition;
    bool isGrabbed = false;
    engine::Ref<engine::BoxCollider2D> boxCollider;
};

}  // namespace Codes::Levels::L004::Desk

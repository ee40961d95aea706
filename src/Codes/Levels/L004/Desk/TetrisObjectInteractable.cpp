/*
 * Keeps a block's grid coordinate, picture, ghost and collider in step while the desk hand takes
 * it, carries it and lets it fall. The shared state is bottomLeftCoordinate: FollowHand rewrites
 * its column from where the block is, MoveToCoordinate sets it before the fall starts, and sorting
 * and ghost placement read it. A take runs from InteractWith through Grab to the hand's
 * GrabObject; Release ends in the grid's DropAllMovableObjects. Initialize hands over the hand,
 * the grid and the parent for sleeping blocks, and without a hand the locking and lifting are
 * skipped.
 */
#include "Codes/Levels/L004/Desk/TetrisObjectInteractable.h"

#include <algorithm>

#include "Codes/Levels/L004/Desk/MovableObjectsManager.h"
#include "Codes/Levels/L004/Desk/TetrisHandController.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L004::Desk {

namespace tween = engine::tween;
using engine::Ease;

std::string ToString(const int2& c) { return "int2(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

void TetrisObjectInteractable::Start() {
    InteractableItemStatic::Start();
    // The rest position is stored before any grab lifts the picture, because a release slides the
    // group back to it.
    if (auto* group = spriteGroup.get()) spriteGroupStartPosition = group->localPosition();
    if (auto* r = objectSpriteRenderer.get()) objectSortingGroup = r->gameObject().GetComponent<engine::SortingGroup>();
    if (auto* g = ghost.get()) ghostSortingGroup = g->gameObject().GetComponent<engine::SortingGroup>();
    MoveToInitialPosition();
    FitColliderToSize();
    CopyLookToGhost();
}

void TetrisObjectInteractable::Update() {
    UpdateSortingOrder();
    if (isGrabbed) FollowHand();
}

void TetrisObjectInteractable::UpdateSortingOrder() {
    // A row weighs 100 and a column 10, so higher rows draw in front and, within a row, blocks
    // further left do. For (3, 2) a is 200 - 30 = 170, the ghost gets 169 and the upper picture
    // 270. The order by row holds as long as columns stay below 10.
    const int a = bottomLeftCoordinate.y * 100 - bottomLeftCoordinate.x * 10;
    if (auto* g = ghostSortingGroup.get()) g->SetSortingOrder(a - 1);
    if (auto* g = objectSortingGroup.get()) g->SetSortingOrder(a);
    if (auto* upper = objectSpriteRendererUpper.get()) upper->SetSortingOrder(a + 100);
}

void TetrisObjectInteractable::FitColliderToSize() {
    if (!boxCollider) boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    auto* box = boxCollider.get();
    if (!box) return;
    const float w = MovableObjectsManager::X_UNIT_LENGTH, h = MovableObjectsManager::Y_UNIT_LENGTH;
    // The origin is the bottom-left corner, so the box centre lies half the size away: two columns
    // give an offset of one unit length. The 0.1 taken off the size leaves a 0.05 gap on each
    // side, which keeps the boxes of neighbouring blocks from touching.
    box->SetOffset({static_cast<float>(sizeX) * w * 0.5f, static_cast<float>(sizeY) * h * 0.5f});
    box->SetSize({static_cast<float>(sizeX) * w - 0.1f, static_cast<float>(sizeY) * h - 0.1f});
}

// Sprite, draw mode, size, scale and local position are copied, but not the colour: Grab sets the
// ghost's alpha itself.
void TetrisObjectInteractable::CopyLookToGhost() {
    auto copy = [](engine::SpriteRenderer* from, engine::SpriteRenderer* to) {
        if (!from || !to) return;
        to->SetSprite(from->sprite());
        to->SetDrawMode(from->drawMode());
        to->SetSize(from->size());
        to->transform().SetLocalScale(from->transform().localScale());
        to->transform().SetLocalPosition(from->transform().localPosition());
    };
    copy(objectSpriteRenderer.get(), ghostSpriteRenderer.get());
    if (objectSpriteRendererUpper) copy(objectSpriteRendererUpper.get(), ghostSpriteRendererUpper.get());
}

MovableObjectsManager* TetrisObjectInteractable::Manager() {
    // The parent search runs only while no grid is stored. The stored one stays in use after the
    // block is moved under another parent, such as the one for sleeping blocks.
    if (!manager) manager = gameObject().GetComponentInParent<MovableObjectsManager>();
    return manager.get();
}

engine::Vector2 TetrisObjectInteractable::GetCoordinateLocalPosition() {
    auto* grid = Manager();
    return grid ? grid->CoordToLocalPosition(bottomLeftCoordinate) : engine::Vector2();
}

int2 TetrisObjectInteractable::FindCoordinateAt(const engine::Vector2& worldPosition) {
    auto* grid = Manager();
    if (!grid) return bottomLeftCoordinate;
    // Only the grid's position is subtracted, so the x handed over is a world distance from the
    // grid's origin. The width goes along with it, and the row is kept because carrying is
    // sideways only.
    return {grid->FindClosestCoordinate(worldPosition.x - grid->transform().position().x, sizeX), bottomLeftCoordinate.y};
}

engine::Vector2 TetrisObjectInteractable::GetAnchorPosition() const {
    const engine::Vector3 p = transform().position();
    engine::Vector2 anchor(p.x, p.y);
    if (isGrabbed) {
        // Takes the pick-up offset back out of the position. With the default offset (0, 0.5) only
        // y changes, so the column that FindCoordinateAt derives from x stays the same.
        if (auto* hand = handController.get()) anchor = anchor - hand->PickedUpOffset;
    }
    return anchor;
}

void TetrisObjectInteractable::FollowHand() {
    bottomLeftCoordinate = FindCoordinateAt(GetAnchorPosition());
    if (auto* g = ghost.get()) {
        const engine::Vector2 local = GetCoordinateLocalPosition();
        g->SetLocalPosition({local.x, local.y, 0});
    }
}

bool TetrisObjectInteractable::IsCoordinateTaken(const int2& bottomLeft, const int2& bottomRight, const int2&,
                                                 const int2&) const {
    // The other block's columns [bottomLeft.x, bottomRight.x) against [x, x + sizeX).
    return bottomLeft.x < bottomLeftCoordinate.x + sizeX && bottomRight.x > bottomLeftCoordinate.x;
}

bool TetrisObjectInteractable::IsBelowOtherMovableObject(const TetrisObjectInteractable& other) const {
    // Touching counts as below: a block at row 0 with sizeY 2 passes against another at row 2,
    // since 2 > 2 is false.
    if (bottomLeftCoordinate.y + sizeY > other.bottomLeftCoordinate.y) return false;
    const int a0 = bottomLeftCoordinate.x, a1 = bottomLeftCoordinate.x + sizeX;
    const int b0 = other.bottomLeftCoordinate.x, b1 = other.bottomLeftCoordinate.x + other.sizeX;
    return a0 < b1 && b0 < a1;
}

void TetrisObjectInteractable::SetHandCanInteract(bool value) {
    if (auto* hand = handController.get()) hand->canInteract = value;
}

void TetrisObjectInteractable::MoveToCoordinate(const int2& coordinate, float duration, std::function<void()> onDone) {
    SetHandCanInteract(false);
    // The coordinate must change before GetCoordinateLocalPosition is called, as the target is
    // computed from it. Other code therefore sees the block in its new cell while the picture is
    // still falling.
    bottomLeftCoordinate = coordinate;
    // An earlier tween on this transform would pull against the new one.
    tween::Kill(transform());
    const engine::Vector2 local = GetCoordinateLocalPosition();
    engine::Ref<TetrisObjectInteractable> self(this);
    tween::LocalMove(transform(), {local.x, local.y, 0}, duration)
        .SetEase(Ease::OutBounce)
        .OnComplete([self, onDone = std::move(onDone)] {
            if (!self) return;
            // The hand is unlocked before onDone runs, so a further move started by onDone can
            // lock it again.
            self->SetHandCanInteract(true);
            if (onDone) onDone();
        });
}

// True means that a fall has started, not that it has landed; a block already in that row is left
// alone and does not lock the hand.
bool TetrisObjectInteractable::HasDroppedDown(int row, float duration) {
    if (row == bottomLeftCoordinate.y) return false;
    MoveToCoordinate({bottomLeftCoordinate.x, row}, duration, nullptr);
    return true;
}

void TetrisObjectInteractable::MoveToInitialPosition() {
    bottomLeftCoordinate = initialCoordinate;
    const engine::Vector2 local = GetCoordinateLocalPosition();
    transform().SetLocalPosition({local.x, local.y, 0});
}

void TetrisObjectInteractable::Initialize(TetrisHandController* hand, MovableObjectsManager* grid,
                                          engine::Transform* hibernation) {
    handController = hand;
    manager = grid;
    hibernationParent = hibernation;
    // The grid must be stored by now, because the placement goes through Manager(). Activating
    // comes last, so the block is already in its start cell when it appears.
    MoveToInitialPosition();
    gameObject().SetActive(true);
}

void TetrisObjectInteractable::Hibernate() {
    if (auto* parent = hibernationParent.get()) transform().SetParent(parent);
    gameObject().SetActive(false);
}

void TetrisObjectInteractable::EnableCollider(bool enabled) {
    // Looked up here as well, so the call also works before Start has found the collider.
    if (!boxCollider) boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    if (auto* box = boxCollider.get()) box->SetEnabled(enabled);
}

void TetrisObjectInteractable::InteractWith(const engine::RaycastHit2D& hit,
                                            Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    Grab();
}

void TetrisObjectInteractable::Grab() {
    auto* grid = Manager();
    if (auto* g = ghost.get()) {
        // The ghost is placed in the grid's local space, so it hangs under the grid while the
        // block is carried; as a child of the block it would move along with it.
        if (grid) g->SetParent(&grid->transform());
        const engine::Vector2 local = GetCoordinateLocalPosition();
        g->SetLocalPosition({local.x, local.y, 0});
        g->gameObject().SetActive(true);
    }
    for (engine::SpriteRenderer* r : {ghostSpriteRenderer.get(), ghostSpriteRendererUpper.get()}) {
        if (!r) continue;
        engine::Color c = r->color();
        // Starting from alpha 0 lets the ghost fade in to half transparency at each grab, whatever
        // alpha the last one left.
        c.a = 0.0f;
        r->SetColor(c);
        tween::Fade(*r, 0.5f, 0.5f);
    }
    if (auto* hand = handController.get()) hand->GrabObject(this);
    isGrabbed = true;
}

void TetrisObjectInteractable::PlayGrabbingReleasingEffects(bool grabbing) {
    auto* group = spriteGroup.get();
    if (group) {
        tween::Kill(*group);
        if (auto* tweens = group->gameObject().GetComponent<engine::TweenAnimation>()) tweens->RestartAll();
    }
    if (grabbing) {
        auto* hand = handController.get();
        if (group && hand) {
            const engine::Vector3 lift =
                hand->transform().TransformDirection({hand->PickedUpOffset.x, hand->PickedUpOffset.y, 0});
            // Only the picture group is lifted, along the hand's own axes; the block's transform
            // stays where it is.
            tween::Move(*group, group->position() + lift, 0.2f).SetEase(Ease::OutSine);
        }
        return;
    }
    if (group) tween::LocalMove(*group, spriteGroupStartPosition, 0.2f).SetEase(Ease::OutSine);
    if (auto* grid = Manager()) {
        // The parent is set before the slide starts, because the slide's target is a local
        // position.
        if (auto* active = grid->ActiveBookGroup()) transform().SetParent(active);
    }
    const engine::Vector2 local = GetCoordinateLocalPosition();
    tween::LocalMove(transform(), {local.x, local.y, 0}, 0.2f);
    if (auto* g = ghost.get()) {
        g->gameObject().SetActive(false);
        // The ghost returns under the block, so it follows the block until the next grab puts it
        // under the grid again.
        g->SetParent(&transform());
    }
}

// With nothing to fall, the grid drops the other blocks at once; otherwise it waits until this one
// has landed after 0.5 s. In that second case the log line already shows the target row, because
// MoveToCoordinate sets it immediately.
void TetrisObjectInteractable::Release(int row) {
    if (row == bottomLeftCoordinate.y) {
        if (auto* grid = Manager()) grid->DropAllMovableObjects(nullptr);
    } else {
        engine::Ref<TetrisObjectInteractable> self(this);
        MoveToCoordinate({bottomLeftCoordinate.x, row}, 0.5f, [self] {
            if (!self) return;
            if (auto* grid = self->Manager()) grid->DropAllMovableObjects(nullptr);
        });
    }
    engine::Log::Info(gameObject().name() + " is released, coordinate: " + ToString(bottomLeftCoordinate));
}

std::vector<engine::SpriteRenderer*> TetrisObjectInteractable::GetSpriteRenderers() const {
    std::vector<engine::SpriteRenderer*> out;
    for (auto* r : gameObject().GetComponents<engine::SpriteRenderer>()) out.push_back(r);
    // Active descendants, depth first.
    std::vector<engine::Transform*> stack;
    for (auto* child : transform().children()) stack.push_back(child);
    // Children are pushed in reverse so that the first child is popped first.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        // An inactive child is skipped with its whole subtree, so a ghost hidden by a release is
        // not recoloured.
        if (!t->gameObject().activeSelf()) continue;
        for (auto* r : t->gameObject().GetComponents<engine::SpriteRenderer>()) out.push_back(r);
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

void TetrisObjectInteractable::DoCurrentGroupColor(float duration, float delay) {
    for (engine::SpriteRenderer* r : GetSpriteRenderers()) {
        // A colour tween still running from an earlier wave change would fight the fade to white.
        tween::Kill(*r);
        tween::ToColor(*r, engine::Color(1, 1, 1, 1), duration).SetDelay(delay);
    }
}

void TetrisObjectInteractable::DoNextGroupColor(float duration, float delay) {
    for (engine::SpriteRenderer* r : GetSpriteRenderers()) {
        tween::Kill(*r);
        engine::Ref<engine::SpriteRenderer> ref(r);
        tween::Fade(*r, 0.0f, 0.0f).SetDelay(delay).OnComplete([ref, duration] {
            if (auto* renderer = ref.get()) tween::Fade(*renderer, 1.0f, duration);
        });
        // Takes effect at once, before the delayed tweens begin, so the block stands black during
        // the delay and then brightens to mid grey. DoCurrentGroupColor is what brings it to full
        // white.
        r->SetColor(engine::Color(0, 0, 0, 1));
        tween::ToColor(*r, engine::Color(0.5f, 0.5f, 0.5f, 1), duration).SetDelay(delay);
    }
}

}  // namespace Codes::Levels::L004::Desk

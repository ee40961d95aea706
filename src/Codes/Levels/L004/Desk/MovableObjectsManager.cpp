/*
 * Runs the block puzzle from one shared list, movableObjects, which LoadCurrentWave fills,
 * ClearRows shrinks and the overlap, landing and row queries read. The blocks hold their own
 * coordinates; this code compares them and tells the blocks where to go. Control enters through
 * the model's view changes and through the drop pass, then moves on by timers and tween callbacks:
 * DropAllMovableObjects leads to CheckFilledRows, that to ClearRows, and that back to a drop pass
 * or to the next wave. The hand's canInteract flag is switched off while a wave slides in or a
 * clear is under way, and the closing callbacks switch it on again.
 */
#include "Codes/Levels/L004/Desk/MovableObjectsManager.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/L004/Desk/TetrisHandController.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L004::Desk {

namespace tween = engine::tween;
using engine::Ease;
using BlockRef = engine::Ref<TetrisObjectInteractable>;

// The manager's place in the scene is its rest position, and the entry position is that plus the
// offset of nextBookGroup. The offset is read here, once, because LoadCurrentWave drops
// nextBookGroup at the last wave while the slide-in still needs the entry position.
void MovableObjectsManager::Start() {
    const engine::Vector3 own = transform().localPosition();
    initialLocalPosition = {own.x, own.y};
    enterLocalPosition = initialLocalPosition;
    if (auto* next = nextBookGroup.get()) {
        const engine::Vector3 n = next->localPosition();
        enterLocalPosition = {initialLocalPosition.x + n.x, initialLocalPosition.y + n.y};
    }
    // The grid lines come before the subscription, so that no view change can find the tables
    // empty.
    BuildGridPositions();
    if (auto* model = Container::WaitInClassContainer::StartingModel())
        model->GameView.Subscribe(*this, [this](EGameView v) { OnGameViewChanged(v); });
}

// Both loops include their end value, so n cells give n + 1 lines, the last being the far edge.
// With an origin x of 1.0 and xUnitNumber 3 the x lines are 1.0, 3.05, 5.1 and 7.15. Clearing
// first lets the method run again without doubling the lines.
void MovableObjectsManager::BuildGridPositions() {
    xLocalPositions.clear();
    yLocalPositions.clear();
    engine::Vector3 origin;
    if (auto* point = leftBottomPoint.get()) origin = point->localPosition();
    for (int i = 0; i <= xUnitNumber; ++i) xLocalPositions.push_back(origin.x + static_cast<float>(i) * X_UNIT_LENGTH);
    for (int j = 0; j <= yUnitNumber; ++j) yLocalPositions.push_back(origin.y + static_cast<float>(j) * Y_UNIT_LENGTH);
}

engine::Vector2 MovableObjectsManager::CoordToLocalPosition(const int2& c) const {
    auto at = [](const std::vector<float>& v, int i) {
        if (v.empty()) return 0.0f;
        return v[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(v.size()) - 1))];
    };
    return {at(xLocalPositions, c.x), at(yLocalPositions, c.y)};
}

int MovableObjectsManager::FindClosestCoordinate(float leftLocalPos, int sizeX) const {
    if (xLocalPositions.empty()) return 0;
    float candidate = xLocalPositions.front();
    for (size_t k = 1; k < xLocalPositions.size(); ++k) {
        const float value = xLocalPositions[k];
        // A tie goes to the later line, further right.
        if (!(std::fabs(candidate - leftLocalPos) < std::fabs(value - leftLocalPos))) candidate = value;
    }
    // The exact float comparison in find works because candidate was copied from this same vector.
    const int i = static_cast<int>(std::find(xLocalPositions.begin(), xLocalPositions.end(), candidate) - xLocalPositions.begin());
    return std::min(i + sizeX, xUnitNumber) - sizeX;
}

engine::Vector2 MovableObjectsManager::FindHandGrabbingPositionOn(const TetrisObjectInteractable& block) const {
    const engine::Vector2 p = CoordToLocalPosition(block.bottomLeftCoordinate);
    const engine::Vector3 world = transform().position();
    // 1.025 is half of X_UNIT_LENGTH and 0.9 half of Y_UNIT_LENGTH, so the sum reaches the block's
    // centre, and the hand then sits 1.15 below it. A block 2 wide and 1 high gives +2.05 across
    // and 0.9 - 1.15 = -0.25 up from its corner.
    return {world.x + p.x + static_cast<float>(block.sizeX) * 1.025f,
            world.y + p.y + static_cast<float>(block.sizeY) * 0.9f - 1.15f};
}

// The corner test is left to each block and runs for those whose bottom row equals the tested one.
// The except argument leaves out the block being tested, which stays in movableObjects while it is
// carried and would otherwise be compared with itself.
bool MovableObjectsManager::IsCoordinateTaken(const int2& bottomLeft, const int2& bottomRight, const int2& topLeft,
                                              const int2& topRight, const TetrisObjectInteractable* except) const {
    for (const BlockRef& ref : movableObjects) {
        const TetrisObjectInteractable* o = ref.get();
        if (!o || o == except) continue;
        if (o->bottomLeftCoordinate.y != bottomLeft.y) continue;
        if (o->IsCoordinateTaken(bottomLeft, bottomRight, topLeft, topRight)) return true;
    }
    return false;
}

// Tests a block at the coordinate it holds now. The hand asks this before letting go, and a true
// answer keeps the block in the hand.
bool MovableObjectsManager::IsCoordinateTaken(const TetrisObjectInteractable& block) const {
    return IsCoordinateTaken(block.bottomLeftCoordinate, block.GetBottomRightCoordinate(), block.GetTopLeftCoordinate(),
                             block.GetTopRightCoordinate(), &block);
}

// The landing row is the highest top edge among the blocks that lie below this one: tops at 1 and
// 3 give 3. With nothing below, the result stays 0, the floor.
int MovableObjectsManager::CalculateFallingCoordinateY(const TetrisObjectInteractable& block) const {
    int result = 0;
    for (const BlockRef& ref : movableObjects) {
        const TetrisObjectInteractable* o = ref.get();
        if (!o || o == &block) continue;
        if (o->IsBelowOtherMovableObject(block)) result = std::max(result, o->GetTopLeftCoordinate().y);
    }
    return result;
}

void MovableObjectsManager::SetHandCanInteract(bool value) {
    if (auto* hand = tetrisHandController.get()) hand->canInteract = value;
}

void MovableObjectsManager::OnGameViewChanged(EGameView view) {
    switch (view) {
        case EGameView::Down: LoadCurrentWave(); break;
        case EGameView::Middle: {
            // On the way out, the blocks in play return to their own group, because
            // LoadCurrentWave collects a wave from its group and would find nothing there on the
            // next entry.
            auto* active = activeBookGroup.get();
            if (!active || active->childCount() == 0) break;
            // The index equals the number of groups once the last wave is emptied, so it has to be
            // checked before it is used on the vector.
            if (currentGroupIndex < 0 || currentGroupIndex >= static_cast<int>(bookGroups.size()) || !bookGroups[static_cast<size_t>(currentGroupIndex)]) {
                engine::Log::Error(gameObject().name() + ": no book group " + std::to_string(currentGroupIndex) +
                                   " to put the blocks in play back into; they stay where they are");
                break;
            }
            // Giving child 0 a new parent takes it out of the active group, so the loop below
            // takes the first child until none is left; counting an index upwards would skip
            // children.
            engine::Transform* group = bookGroups[static_cast<size_t>(currentGroupIndex)].get();
            while (active->childCount() > 0) active->GetChild(0)->SetParent(group);
            break;
        }
        case EGameView::Top: break;
    }
}

// Called on entering the Down view and again by ClearRows when a wave is emptied. It takes its
// blocks from the wave's own group, so they must have been put back there before the call.
void MovableObjectsManager::LoadCurrentWave() {
    const int index = currentGroupIndex;
    const int n = static_cast<int>(bookGroups.size());
    // Past the last wave there is nothing to load, so each later entry shows the phone and keeps
    // the groups hidden.
    if (index >= n) {
        if (auto* phone = mobilePhone.get()) phone->gameObject().SetActive(true);
        for (auto& group : bookGroups)
            if (auto* g = group.get()) g->gameObject().SetActive(false);
        return;
    }
    if (index > 0) {
        if (auto* previous = bookGroups[static_cast<size_t>(index - 1)].get()) previous->gameObject().SetActive(false);
    }
    engine::Transform* group = bookGroups[static_cast<size_t>(index)].get();
    if (!group) {
        engine::Log::Error(gameObject().name() + ": book group " + std::to_string(index) + " is missing");
        return;
    }
    if (auto* view = deskBookView.get()) view->SetBookViewSprite(index);
    group->gameObject().SetActive(true);

    // The following wave is shown ahead under nextBookGroup with its colliders off, so that its
    // blocks take no part in physics yet. ClearRows hands them back to their group before that
    // wave is loaded.
    if (index + 1 < n) {
        if (auto* nextGroup = bookGroups[static_cast<size_t>(index + 1)].get()) {
            for (auto* block : nextGroup->gameObject().GetComponentsInChildren<TetrisObjectInteractable>(true)) {
                block->EnableCollider(false);
                if (auto* next = nextBookGroup.get()) block->transform().SetParent(next);
                block->MoveToInitialPosition();
                block->DoNextGroupColor(1.0f, 0.2f);
            }
        }
    } else {
        nextBookGroup = nullptr;
    }

    // The list is completed before the second loop moves and initialises the blocks, so a query
    // made during that loop already covers the whole wave.
    movableObjects.clear();
    for (auto* block : group->gameObject().GetComponentsInChildren<TetrisObjectInteractable>(true)) movableObjects.emplace_back(block);
    for (const BlockRef& ref : movableObjects) {
        TetrisObjectInteractable* block = ref.get();
        block->EnableCollider(true);
        if (auto* active = activeBookGroup.get()) block->transform().SetParent(active);
        block->MoveToInitialPosition();
        block->Initialize(tetrisHandController.get(), this, group);
        block->DoCurrentGroupColor(1.0f, 0.2f);
    }

    // The jump to the entry position comes before the tween, which starts from wherever the
    // transform stands. The hand stays locked through the 0.2 s delay and the 0.5 s move, about
    // 0.7 s together.
    transform().SetLocalPosition({enterLocalPosition.x, enterLocalPosition.y, 0});
    SetHandCanInteract(false);
    if (auto* active = activeBookGroup.get()) active->gameObject().SetActive(true);
    tween::LocalMove(transform(), {initialLocalPosition.x, initialLocalPosition.y, 0}, 0.5f)
        .SetEase(Ease::OutBack)
        .SetDelay(0.2f)
        .OnComplete(engine::LiveHandler<void()>::Bind(this, [this] { SetHandCanInteract(true); }));
}

void MovableObjectsManager::DropAllMovableObjects(TetrisObjectInteractable* except) {
    engine::Log::Info("Check all objects if they have empty space below and need to drop, " +
                      (except ? except->gameObject().name() + " is the exception" : std::string()));
    bool dropped = false;
    // The pass walks a copy, so a change to movableObjects during it cannot invalidate the loop.
    for (const BlockRef& ref : std::vector<BlockRef>(movableObjects)) {
        TetrisObjectInteractable* o = ref.get();
        if (!o || o == except) continue;
        const int y = CalculateFallingCoordinateY(*o);
        if (o->HasDroppedDown(y, 0.5f)) dropped = true;
    }
    engine::Log::Info(dropped ? "Something has dropped. The drop might create new empty space below other objects,so do another check."
                              : "No else object has empty space below, nothing dropped.");
    // The row check is scheduled even if nothing dropped, since the block just placed may itself
    // have filled a row. The 0.5 s equals the value given to HasDroppedDown.
    engine::AttachTimer(*this, 0.5f, [this] { CheckFilledRows(); });
}

void MovableObjectsManager::CheckFilledRows() {
    // The waiting row lives for this one check. If no second filled row follows, it is forgotten,
    // its blocks stay, and a later check has to find it again.
    std::vector<BlockRef> pendingRow;
    bool hasPending = false;
    bool scheduled = false;
    BlockRef layerObject;
    for (int i = 0; i <= yUnitNumber - 2; ++i) {
        std::vector<BlockRef> objectsInRow;
        for (const BlockRef& ref : movableObjects) {
            const TetrisObjectInteractable* o = ref.get();
            if (!o) continue;
            const int y = o->bottomLeftCoordinate.y;
            if (y == i || (o->IsTwoLayer() && y == i - 1)) objectsInRow.push_back(ref);
        }
        // The scan below walks from left to right, while the list is in the order the blocks were
        // collected. Empty references were left out above, so the comparison may dereference both
        // sides.
        std::stable_sort(objectsInRow.begin(), objectsInRow.end(), [](const BlockRef& a, const BlockRef& b) {
            return a->bottomLeftCoordinate.x < b->bottomLeftCoordinate.x;
        });
        // reach is the right edge covered so far, and each block must begin exactly there. With
        // xUnitNumber 6, (0,2)(2,5)(5,6) fills the row, while (0,2)(3,6) fails because 3 is not 2.
        int reach = 0;
        bool contiguous = true;
        bool hasTall = false;
        std::string text = std::to_string(i) + " row check: ";
        for (const BlockRef& ref : objectsInRow) {
            const TetrisObjectInteractable* o = ref.get();
            if (o->bottomLeftCoordinate.x != reach) contiguous = false;
            const int right = o->bottomLeftCoordinate.x + o->sizeX;
            // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict, wrongly) of "(" + a string.
            text += '(';
            text += std::to_string(o->bottomLeftCoordinate.x);
            text += ',';
            text += std::to_string(right);
            text += ')';
            reach = right;
            if (o->sizeY >= 2) {
                layerObject = ref;
                hasTall = true;
            }
        }
        engine::Log::Info(text);
        if (!(contiguous && reach == xUnitNumber)) continue;
        engine::Log::Info("Row " + std::to_string(i) + " is filled!");
        // With a tall block in rows 0 and 1 and both filled, row 0 is set aside here and row 1
        // goes on to schedule one clear for the two.
        if (hasTall && !hasPending) {
            pendingRow = objectsInRow;
            hasPending = true;
            continue;
        }
        if (!scheduled) SetHandCanInteract(false);
        // These copies go into the callback, as the locals are gone when the 0.1 s have passed.
        const bool withRow = hasPending;
        std::vector<BlockRef> row = pendingRow;
        BlockRef layer = layerObject;
        engine::AttachTimer(*this, 0.1f, engine::LiveHandler<void()>::Bind(this, [this, objectsInRow, row, withRow, layer]() mutable {
            if (withRow) {
                // The tall block is in both lists; taking it out of the waiting row keeps it from
                // being shrunk twice in one clear.
                row.erase(std::remove_if(row.begin(), row.end(), [&](const BlockRef& b) { return b.get() == layer.get(); }), row.end());
                ClearRows(objectsInRow, &row);
            } else {
                ClearRows(objectsInRow, nullptr);
            }
        }));
        scheduled = true;
    }
}

void MovableObjectsManager::ClearRows(std::vector<BlockRef> objectsInRow, const std::vector<BlockRef>* extraRow) {
    // Two rows filled in one check each get a timer. The first clears, the second returns here;
    // its blocks are still in movableObjects, so the check after the next drop pass finds them.
    if (isClearingRows) return;
    isClearingRows = true;
    engine::Log::Info("A row has been cleared");
    if (extraRow) objectsInRow.insert(objectsInRow.end(), extraRow->begin(), extraRow->end());
    // The blocks leave the list before their animation starts, so from now on they no longer hold
    // up others in the landing query.
    for (const BlockRef& ref : objectsInRow)
        movableObjects.erase(std::remove_if(movableObjects.begin(), movableObjects.end(),
                                            [&](const BlockRef& m) { return m.get() == ref.get(); }),
                             movableObjects.end());
    const bool hasClearedAllBooks = movableObjects.empty();
    // The index moves on at once, so the closing callback already sees the next wave. With 3
    // groups, emptying the one at index 2 gives 3, which marks the last clear.
    if (hasClearedAllBooks) currentGroupIndex += 1;
    const int n = static_cast<int>(bookGroups.size());
    const bool isLastClear = hasClearedAllBooks && currentGroupIndex == n;

    if (auto* poof = poofParticle.get()) poof->Play();
    engine::Sequence sequence = tween::NewSequence();
    sequence.SetTarget(*this);
    bool first = true;
    for (const BlockRef& ref : objectsInRow) {
        TetrisObjectInteractable* block = ref.get();
        if (!block || !block->spriteGroup) continue;
        engine::Ref<engine::Transform> group = block->spriteGroup;
        engine::Tween shrink = tween::Scale(*group, 0.0f, 0.2f).SetEase(Ease::InBack);
        if (first && isLastClear) {
            shrink.OnStart(engine::LiveHandler<void()>::Bind(this, [this] {
                if (auto* phone = mobilePhone.get()) phone->gameObject().SetActive(true);
                SetHandCanInteract(true);
                if (auto* view = deskBookView.get()) view->ShowPhone();
            }));
        }
        // The scale goes back to 1 after the shrink, or the sprites would still have size zero
        // when the wave is loaded again.
        shrink.OnComplete([ref, group] {
            if (auto* b = ref.get()) b->Hibernate();
            if (auto* g = group.get()) g->SetLocalScale({1, 1, 1});
        });
        // The first shrink is appended and the others joined to it, so they run together and the
        // clear takes 0.2 s for any number of blocks.
        if (first) sequence.Append(shrink);
        else sequence.Join(shrink);
        first = false;
    }
    sequence.AppendCallback(engine::LiveHandler<void()>::Bind(this, [this, hasClearedAllBooks] {
        if (hasClearedAllBooks) {
            if (currentGroupIndex < static_cast<int>(bookGroups.size())) {
                engine::Transform* group = bookGroups[static_cast<size_t>(currentGroupIndex)].get();
                // The previewed blocks go back to their own group first, because LoadCurrentWave
                // searches that group for them.
                if (auto* next = nextBookGroup.get(); next && group) {
                    for (auto* block : next->gameObject().GetComponentsInChildren<TetrisObjectInteractable>(true)) {
                        block->transform().SetParent(group);
                        block->MoveToInitialPosition();
                    }
                }
            }
            LoadCurrentWave();
            engine::Log::Info("All rows cleared, load next wave");
        } else {
            DropAllMovableObjects(nullptr);
            SetHandCanInteract(true);
        }
        // The guard opens last. The check started by the drop pass comes 0.5 s later and so finds
        // it open.
        isClearingRows = false;
    }));
}

}  // namespace Codes::Levels::L004::Desk

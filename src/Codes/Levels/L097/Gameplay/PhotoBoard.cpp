/*
 * Runs the photo board from its fall off the wall to its repair. The board components follow
 * PhotoBoardCondition and HandState in the shared model and change them through commands. In the
 * close-up, a press leads from the hand's reach to a keepsake's InteractWith, and the pick notice
 * makes the hand hinge that keepsake to its body. The release sets it Free, which lets a slot's
 * next Update take it. The tracker's list ties the parts together: a snap removes an entry, and an
 * arrival that finds the list empty ends the puzzle.
 */
#include "Codes/Levels/L097/Gameplay/PhotoBoard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L097::Gameplay {

namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;
using MorvLib::Core::Base::FluentExtension::Standard::ListExtensions;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using namespace Container::Command;
using namespace Container::Event;

namespace {

// The colour is read into a copy, so it has to be written back before the renderer shows the new
// alpha.
void SetAlpha(engine::SpriteRenderer& r, float a) {
    auto c = r.color();
    c.a = a;
    r.SetColor(c);
}

}  // namespace

// ---- the keepsake

void PhotoBoardItemInteractable::Awake() {
    LevelInteractable::Awake();
    itemCollider = gameObject().GetComponent<engine::Collider2D>();
    itemBody = gameObject().GetComponent<engine::Rigidbody2D>();
    itemRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
}

void PhotoBoardItemInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    // Only the open close-up's hand picks: once closed, the close-up keeps its place in the right
    // panel, over the room's right half, where the room hand must not reach its keepsakes.
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    // This test stands before the base handling, so a touch outside the close-up has no effect at
    // all on the keepsake.
    if (!model || model->HandState.Value() != EHandState::PhotoBoard) return;
    LevelInteractable::InteractWith(hit, actor);
    // A keepsake that is already held or sits in its slot still gets the base handling, but is not
    // picked again.
    if (currentState != EItemState::Free) return;
    SendWhileLive(PickPhotoBoardItemCommand(this));
    currentState = EItemState::Picked;
    // A held keepsake gets more angular drag (5) than a loose one (2, set in BeReleased), which
    // damps its swing on the hinge.
    if (auto* body = itemBody.get()) body->SetAngularDrag(5.0f);
    BringToFront();
    // Must follow BringToFront, which may have renumbered everything: depth and name are read from
    // the order the renderer has now.
    ApplyDepthFromOrder();
    RefreshObjectName();
    // Stops a tween still running on the keepsake, such as the punch from its last release, before
    // a new one starts.
    tween::Kill(transform());
    D::Info("L097: the keepsake " + std::string(PhotoBoardItemName(itemType)) + " is picked");
    if (transform().localPosition().x > kPickPunchMinX) {
        tween::PunchScale(transform(), {-0.03f, -0.03f, -0.03f}, 0.2f, 10, 1.0f).SetEase(engine::Ease::InOutSine).OnComplete(*this, [this] {
            ResetScale();
        });
    }
}

// Eases back to full size in case the punch ended or was joined at another scale.
void PhotoBoardItemInteractable::ResetScale() { tween::Scale(transform(), {1, 1, 1}, 0.1f); }

// Puts the keepsake one above the highest order in use. Without a tracker it only rises one above
// its own order. The renderer must get the new order before the tracker is told, because
// SetHighestOrder may renumber at once and sorts by what the renderers hold; in the other sequence
// the touched keepsake would be sorted by its old place and not end up in front.
void PhotoBoardItemInteractable::BringToFront() {
    auto* t = tracker.get();
    const int order = (t ? t->GetHighestOrder() : GetSortingOrder()) + 1;
    if (auto* r = itemRenderer.get()) r->SetSortingOrder(order);
    if (t) t->SetHighestOrder(order);
}

// Going back to Free is what allows a slot to take the keepsake. Both velocities are cleared so
// that it stays where it was let go instead of flying on with the speed of the hand.
void PhotoBoardItemInteractable::BeReleased() {
    currentState = EItemState::Free;
    if (auto* body = itemBody.get()) {
        body->SetAngularDrag(2.0f);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0.0f);
    }
    tween::PunchScale(transform(), {-0.03f, -0.03f, -0.03f}, 0.2f, 10, 1.0f).SetEase(engine::Ease::InOutSine);
}

// Called by the slot once distance and angle fit. InSlot is final: no code here leads back to
// Free, and the disabled collider keeps later touches and the physics away from the keepsake.
void PhotoBoardItemInteractable::MoveToSlot(engine::Transform& slot) {
    currentState = EItemState::InSlot;
    if (auto* c = itemCollider.get()) c->SetEnabled(false);
    // As a child of the slot, the keepsake can simply be moved and turned to local zero, which is
    // the slot's own place and angle.
    transform().SetParent(&slot, true);
    D::Info("L097: the keepsake " + std::string(PhotoBoardItemName(itemType)) + " slides into its place");
    tween::LocalRotate(transform(), {0, 0, 0}, kMoveToSlot);
    tween::LocalMove(transform(), {0, 0, 0}, kMoveToSlot).OnComplete(*this, [this] { OnArrivedInSlot(); });
    if (auto* r = itemRenderer.get()) tween::Fade(*r, 0.5f, kMoveToSlot);
}

void PhotoBoardItemInteractable::OnArrivedInSlot() {
    tween::PunchScale(transform(), {0.05f, 0.05f, 0.05f}, 0.1f, 10, 1.0f);
    auto* t = tracker.get();
    // Entries leave the list at the snap, not on arrival, so an empty list means that no keepsake
    // is loose any more. A missing tracker never reports the board as repaired.
    if (!t || !t->IsListEmpty()) return;
    SendWhileLive(ChangePhotoBoardConditionCommand(EPhotoBoardCondition::Repaired));
    SendWhileLive(ChangeHandStateCommand(EHandState::Empty));
}

// Depth and name are both derived from the drawing order, so the order is changed first and they
// follow.
void PhotoBoardItemInteractable::SetSortingOrder(int order) {
    if (auto* r = itemRenderer.get()) r->SetSortingOrder(order);
    ApplyDepthFromOrder();
    RefreshObjectName();
}

int PhotoBoardItemInteractable::GetSortingOrder() const {
    auto* r = itemRenderer.get();
    return r ? r->sortingOrder() : 0;
}

void PhotoBoardItemInteractable::ApplyDepthFromOrder() {
    auto p = transform().localPosition();
    // A higher order gives a slightly smaller z: with the default step, order 5 lies at -0.000005.
    // Only z is touched, so the keepsake does not shift on the board.
    p.z = depthPerOrder * static_cast<float>(GetSortingOrder());
    transform().SetLocalPosition(p);
}

void PhotoBoardItemInteractable::RefreshObjectName() {
    gameObject().SetName("INT_" + std::string(PhotoBoardItemName(itemType)) + ", order: " + std::to_string(GetSortingOrder()));
}

// ---- the place

void PhotoBoardItemSlot::Start() {
    tracker = gameObject().GetComponentInParent<PhotoBoardItemsTracker>();
    slotRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
}

// Lists each keepsake over the slot once, however often it enters, but only the one whose type
// matches becomes the target.
void PhotoBoardItemSlot::OnItemEnter(engine::Collider2D& other) {
    auto* item = other.gameObject().GetComponent<PhotoBoardItemInteractable>();
    if (!item) return;
    if (std::any_of(currentItems.begin(), currentItems.end(), [item](const auto& r) { return r.get() == item; })) return;
    currentItems.emplace_back(item);
    if (item->GetItemType() == itemType) targetItem = item;
}

void PhotoBoardItemSlot::OnItemExit(engine::Collider2D& other) {
    auto* item = other.gameObject().GetComponent<PhotoBoardItemInteractable>();
    if (!item) return;
    auto it = std::find_if(currentItems.begin(), currentItems.end(), [item](const auto& r) { return r.get() == item; });
    // After a keepsake leaves the list, a repeated exit ends here and leaves targetItem alone.
    if (it == currentItems.end()) return;
    currentItems.erase(it);
    if (item->GetItemType() == itemType) targetItem = nullptr;
}

// Runs every frame. The flags are cleared first, so they hold false whenever there is no free
// target to measure.
void PhotoBoardItemSlot::CheckTargetItem() {
    isDistanceValid = false;
    isRotationValid = false;
    auto* item = targetItem.get();
    // A held keepsake is Picked and so cannot snap while it is dragged across the slot. One that
    // has not been touched yet counts as Free too.
    if (!item || !item->IsFree()) return;
    isDistanceValid = (item->transform().position() - transform().position()).magnitude() < kSnapDistance;
    // Brings the angle into the range above -180 up to 180, so that a small turn either way counts
    // as small: 358 becomes -2 and passes the limit of 3, while 356 becomes -4 and fails.
    float angle = std::fmod(item->transform().localEulerAngles().z, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    if (angle > 180.0f) angle -= 360.0f;
    isRotationValid = std::fabs(angle) < kSnapAngle;
    if (!isDistanceValid || !isRotationValid) return;
    // The removal has to come before the slide, since OnArrivedInSlot asks the tracker whether the
    // list is empty. Clearing targetItem keeps the next Update from starting the slide again.
    if (auto* t = tracker.get()) t->RemoveItemFromList(item);
    targetItem = nullptr;
    item->MoveToSlot(transform());
    if (auto* r = slotRenderer.get()) tween::Fade(*r, 0.0f, kOutlineFade);
}

// ---- the tracker

void PhotoBoardItemsTracker::Start() {
    itemList.clear();
    for (auto* item : gameObject().GetComponentsInChildren<PhotoBoardItemInteractable>()) itemList.emplace_back(item);
    // The shuffle decides which keepsake lies on top of which; orders then run from 1 to the
    // number of keepsakes, and the highest order starts at that number.
    ListExtensions::Shuffle(itemList);
    for (size_t i = 0; i < itemList.size(); ++i) {
        if (auto* item = itemList[i].get()) {
            item->SetTracker(this);
            item->SetSortingOrder(static_cast<int>(i) + 1);
        }
    }
    highestSortingOrder = static_cast<int>(itemList.size());
    // In the board's own order, so that a reader finds each keepsake by its drawing order.
    for (auto* item : gameObject().GetComponentsInChildren<PhotoBoardItemInteractable>())
        D::Info("L097: the keepsake " + std::string(PhotoBoardItemName(item->GetItemType())) + " lies loose as " + item->gameObject().name());
}

// The limit itself is still allowed: with 40, order 40 is kept and 41 sets off the renumbering,
// which also lowers highestSortingOrder again.
void PhotoBoardItemsTracker::SetHighestOrder(int order) {
    highestSortingOrder = order;
    if (order > sortingOrderLimit) NormaliseSortingOrders();
}

// Closes the gaps while keeping who lies above whom: orders 3, 17 and 41 become 1, 2 and 3, and
// the highest becomes 3. Keepsakes in their slots have left the list and keep the order they had.
// An empty reference sorts as 0 and still uses up a number.
void PhotoBoardItemsTracker::NormaliseSortingOrders() {
    std::stable_sort(itemList.begin(), itemList.end(), [](const auto& a, const auto& b) {
        return (a ? a->GetSortingOrder() : 0) < (b ? b->GetSortingOrder() : 0);
    });
    for (size_t i = 0; i < itemList.size(); ++i)
        if (auto* item = itemList[i].get()) item->SetSortingOrder(static_cast<int>(i) + 1);
    highestSortingOrder = static_cast<int>(itemList.size());
}

// Does nothing if the keepsake is not listed. The list holds references, so erasing an entry does
// not destroy the keepsake.
void PhotoBoardItemsTracker::RemoveItemFromList(PhotoBoardItemInteractable* item) {
    auto it = std::find_if(itemList.begin(), itemList.end(), [item](const auto& r) { return r.get() == item; });
    if (it != itemList.end()) itemList.erase(it);
}

// ---- the close-up hand

void PhotoBoardHandController::InitActor() {
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SwitchInput(true);
    // Stored before the HandState subscription below, because its handler moves the hand back to
    // this position.
    startLocalPosition = transform().localPosition();
    handBody = gameObject().GetComponent<engine::Rigidbody2D>();
    auto& user = static_cast<Container::WaitJuliaVisitContainerUser&>(*this);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        user, SimpleEvent<NotifyPickPhotoBoardItemArgs>::Create(this, [this](Sender, const NotifyPickPhotoBoardItemArgs& e) { OnItemPicked(e.item); }));
    Container::WaitJuliaVisitContainer::StartingModel()->HandState.Subscribe(*this, [this](EHandState s) { OnHandStateChanged(s); });
}

// A zero move is sent before the input goes off, so that the last direction is not left standing.
void PhotoBoardHandController::SwitchInput(bool on) {
    inputOn_ = on;
    if (!on) PerformMove({0, 0});
    SwitchInputEnabled(on);
}

void PhotoBoardHandController::Update() {
    AbstractHandMainActorController::Update();
    OnFrame();
}

void PhotoBoardHandController::OnFrame() {
    TiltArm();
    CheckQuitBoard();
}

// Input stays off until the transition time has passed, or 1.5 s if there is no model to ask.
void PhotoBoardHandController::OnHandStateChanged(EHandState state) {
    if (state != EHandState::PhotoBoard) {
        SwitchInput(false);
        return;
    }
    // A hand that quit the board stopped within kQuitMargin of the lower bound; left there, it
    // would meet the quit test again as soon as the board reopens.
    transform().SetLocalPosition(startLocalPosition);
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    RxTimerExtension::AttachRxTimer(*this, model ? model->TransitionDuration : 1.5f, [this] { EnableInput(); });
}

void PhotoBoardHandController::EnableInput() {
    SwitchInput(true);
    D::Info("L097: the close-up hand is ready over the photo board");
}

// Maps the hand's x linearly and in reverse onto the arm's angle. With the default range, the left
// end gives 10 degrees, the middle 0 and the right end -10. An empty or reversed span is skipped,
// which also avoids a division by zero.
void PhotoBoardHandController::TiltArm() {
    const float span = screenXRange.Max - screenXRange.Min;
    if (span <= 0.0f) return;
    const float x = transform().localPosition().x;
    const float angle = armRotateRange.Max - (x - screenXRange.Min) / span * (armRotateRange.Max - armRotateRange.Min);
    transform().SetLocalEulerAngles({0, 0, angle});
}

void PhotoBoardHandController::CheckQuitBoard() {
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    if (!model || model->HandState.Value() != EHandState::PhotoBoard) return;
    // The hand quits by coming closer than 0.1 to the lower bound: with a bound of -5, y = -4.95
    // leaves and y = -4.8 stays.
    if (std::fabs(transform().localPosition().y - screenYRange.Min) >= kQuitMargin) return;
    D::Info("L097: the close-up hand leaves the photo board");
    SendWhileLive(ChangeHandStateCommand(EHandState::Empty));
}

// The pick waits for the end of the reach, so a press takes hold only after kReach seconds. The
// release is handled even if nothing is held, because the hand must still turn back.
void PhotoBoardHandController::PerformInteraction(bool pressed) {
    if (!pressed) {
        ReleaseHeldItem();
        return;
    }
    if (heldItem) return;
    if (auto* h = hand.get())
        tween::LocalRotate(*h, handPickRotation, kReach).SetEase(engine::Ease::InOutSine).OnComplete(*this, [this] { TryPickAfterReach(); });
}

void PhotoBoardHandController::TryPickAfterReach() {
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
    // A successful pick has set heldItem through OnItemPicked by now and the hand stays down;
    // otherwise it turns back empty.
    if (heldItem) return;
    if (auto* h = hand.get()) tween::LocalRotate(*h, {0, 0, 0}, kReach).SetEase(engine::Ease::InOutSine);
}

void PhotoBoardHandController::OnItemPicked(PhotoBoardItemInteractable* item) {
    if (heldItem) return;
    heldItem = item;
    AttachHeldItem();
}

void PhotoBoardHandController::AttachHeldItem() {
    auto* item = heldItem.get();
    // A keepsake that already has a hinge does not get a second one.
    if (!item || item->gameObject().GetComponent<engine::HingeJoint2D>()) return;
    auto& joint = item->gameObject().AddComponent<engine::HingeJoint2D>();
    holdJoint = &joint;
    joint.SetConnectedBody(handBody.get());
    joint.SetAutoConfigureConnectedAnchor(true);
    auto* actor = interactableActor.get();
    const engine::Vector3 tip = actor ? actor->transform().position() : transform().position();
    // The hinge sits where the fingertip touches: the tip's world position is converted into the
    // keepsake's own space, as the anchor is local. Without an actor, the hand's own position
    // serves as the tip.
    const engine::Vector3 local = item->transform().InverseTransformPoint(tip);
    joint.SetAnchor({local.x, local.y});
    joint.SetLimits(holdJointLimits);
    joint.SetUseLimits(true);
}

// Ends the reach first, so that it does not compete with the turn back below. The hinge is given
// up before BeReleased stops the keepsake, and heldItem is cleared even when the keepsake itself
// is gone, which frees the hand for the next press.
void PhotoBoardHandController::ReleaseHeldItem() {
    if (auto* h = hand.get()) tween::Kill(*h);
    if (auto* item = heldItem.get()) {
        if (auto* joint = item->gameObject().GetComponent<engine::HingeJoint2D>()) engine::Destroy(joint);
        holdJoint = nullptr;
        item->BeReleased();
        D::Info("L097: the close-up hand lets go of " + std::string(PhotoBoardItemName(item->GetItemType())));
    }
    heldItem = nullptr;
    auto p = transform().localPosition();
    p.z = startLocalPosition.z;
    transform().SetLocalPosition(p);
    if (auto* h = hand.get()) tween::LocalRotate(*h, {0, 0, 0}, kReach).SetEase(engine::Ease::InOutSine);
}

// ---- the board on the wall

void PhotoBoardOnWallController::Start() {
    Container::WaitJuliaVisitContainer::StartingModel()->PhotoBoardCondition.Subscribe(*this, [this](EPhotoBoardCondition c) { OnConditionChanged(c); });
}

// Each stage starts the next one through a command, so the model's condition drives the whole
// fall.
void PhotoBoardOnWallController::OnConditionChanged(EPhotoBoardCondition condition) {
    if (condition != EPhotoBoardCondition::OnWall) D::Info("L097: the photo board is " + std::string(PhotoBoardConditionName(condition)));
    if (condition == EPhotoBoardCondition::Shake) {
        RxTimerExtension::AttachRxTimer(*this, kShakeToDropped, [this] { SendDropped(); });
    } else if (condition == EPhotoBoardCondition::Dropped) {
        auto* pivot = photoBoardPivot.get();
        // With nothing to animate, the board goes straight to OnDesk, so the level does not wait
        // in Dropped.
        if (!pivot) {
            SendOnDesk();
            return;
        }
        auto seq = tween::NewSequence();
        // The steps add up to 3 s before OnDesk is sent: 1 s wait, 0.5 s turn, 0.5 s wait, 0.5 s
        // drop, 0.5 s wait.
        seq.AppendInterval(1.0f);
        seq.Append(tween::LocalRotate(*pivot, photoBoardTargetRotation, 0.5f));
        seq.AppendInterval(0.5f);
        seq.Append(tween::LocalMoveY(*pivot, photoBoardTargetY, 0.5f).SetEase(engine::Ease::InQuad));
        seq.AppendInterval(0.5f);
        seq.AppendCallback(*this, [this] { SendOnDesk(); });
    }
}

void PhotoBoardOnWallController::SendDropped() { SendWhileLive(ChangePhotoBoardConditionCommand(EPhotoBoardCondition::Dropped)); }

void PhotoBoardOnWallController::SendOnDesk() { SendWhileLive(ChangePhotoBoardConditionCommand(EPhotoBoardCondition::OnDesk)); }

// ---- the board on the desk

void PhotoBoardInteractable::OnInitialize() {
    // Hidden before subscribing, so that the fade on OnDesk starts from an invisible board.
    if (auto* r = photoBoardRenderer.get()) SetAlpha(*r, 0.0f);
    Container::WaitJuliaVisitContainer::StartingModel()->PhotoBoardCondition.Subscribe(*this, [this](EPhotoBoardCondition c) { OnConditionChanged(c); });
}

void PhotoBoardInteractable::OnConditionChanged(EPhotoBoardCondition condition) {
    auto* r = photoBoardRenderer.get();
    if (!r) return;
    if (condition == EPhotoBoardCondition::OnDesk) tween::Fade(*r, 1.0f, 1.0f);
    // Without a repaired sprite, the board keeps its current picture.
    if (condition == EPhotoBoardCondition::Repaired && photoBoardRepairedSprite) r->SetSprite(photoBoardRepairedSprite);
}

void PhotoBoardInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    auto* model = Container::WaitJuliaVisitContainer::LiveModel();
    // Leaving the close-up early keeps the condition at OnDesk, so the board can be opened again;
    // once it is Repaired, this test turns every touch away.
    if (!model || model->PhotoBoardCondition.Value() != EPhotoBoardCondition::OnDesk || model->HandState.Value() != EHandState::Empty ||
        model->Season.Value() == ESeason::Winter3)
        return;
    LevelInteractable::InteractWith(hit, actor);
    D::Info("L097: Adam opens the photo board");
    SendWhileLive(ChangeHandStateCommand(EHandState::PhotoBoard));
}

}  // namespace Codes::Levels::L097::Gameplay

/*
 * Moves a customer between an exit and a counter and keeps its skin, animation and facing in step
 * with the walk. EnterTo and LeaveTo set the skin and direction of travel, then share WalkTo,
 * which chains two tweens and ends in OnArrived followed by a stored action. While the state is
 * Walk, the per-frame update derives the facing from the change in x. EnterTo only applies the
 * skin already picked, so RandomInitialize has to run before it for a new outfit to show.
 */
#include "Codes/Levels/L072/Gameplay/CustomerInServiceControl.h"

#include <algorithm>

#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L072::Gameplay {

using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

void CustomerInServiceControl::Start() {
    // Both positions start equal so that the first facing check sees no step.
    currentPosition = lastPosition = transform().position();
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) {
        if (currentStates == States::Walk) UpdateFacing();
    });
    if (!initializeInStart) return;
    RandomInitialize();
    isLeaving = false;
    if (auto* spine = spineBaseController.get()) {
        if (!backSkin.empty()) spine->SetSkin(backSkin);
        spine->ForcePlayAnimation(idleBackSpineAnimationString, 1, true, false, true);
    }
}

void CustomerInServiceControl::RandomInitialize() {
    if (skinList.empty()) {
        D::Warning(engine::Format("L072: customer {0} has no outfits to choose from; it keeps its own", gameObject().name()));
        return;
    }
    // The chosen skin leaves the list while it is worn; OnLeft puts it back for a reused customer.
    frontSkin = MorvLib::Core::Base::FluentExtension::Standard::ListExtensions::PopRandom(skinList);
    backSkin.assign(frontSkin).append("_Back");
}

void CustomerInServiceControl::KeepForReuse() {
    reused = true;
    std::size_t longest = 0;
    for (const auto& skin : skinList) longest = std::max(longest, skin.size());
    // The 5 is the length of "_Back", so building the back skin's name from any outfit now in the
    // list fits the reserved space.
    backSkin.reserve(longest + 5);
}

void CustomerInServiceControl::PlaceAt(const engine::Vector3& worldPosition) {
    transform().SetPosition(worldPosition);
    transform().SetRotation(engine::Quaternion::identity());
    // Resetting both positions keeps the jump to the new place from being read as a step that
    // turns the customer.
    currentPosition = lastPosition = worldPosition;
}

void CustomerInServiceControl::OnLeft() {
    if (!reused) {
        engine::Destroy(&gameObject());
        return;
    }
    // Back to the counters: the outfit goes back in the list for the next walk in.
    if (!frontSkin.empty()) skinList.push_back(std::move(frontSkin));
    // A moved-from string has no specified content, so it is cleared explicitly; the empty name
    // also stops a second return from adding an outfit twice.
    frontSkin.clear();
    gameObject().SetActive(false);
}

void CustomerInServiceControl::EnterTo(const engine::Vector3& first, const engine::Vector3& second, std::function<void()> onArrived) {
    if (auto* spine = spineBaseController.get(); spine && !backSkin.empty()) spine->SetSkin(backSkin);
    // Set before WalkTo, which reads it to choose the front or back walk animation.
    isLeaving = false;
    WalkTo(first, second, std::move(onArrived));
}

void CustomerInServiceControl::LeaveTo(const engine::Vector3& first, const engine::Vector3& second) {
    if (auto* spine = spineBaseController.get(); spine && !frontSkin.empty()) spine->SetSkin(frontSkin);
    isLeaving = true;
    WalkTo(first, second, [this] { OnLeft(); });
}

void CustomerInServiceControl::WalkTo(const engine::Vector3& first, const engine::Vector3& second, std::function<void()> onArrived) {
    if (auto* spine = spineBaseController.get())
        spine->ForcePlayAnimation(isLeaving ? walkSpineAnimationString : walkBackSpineAnimationString, 1, true, false, true);
    currentStates = States::Walk;
    // Walking customers are drawn at order 0 and standing ones at -1, set again in OnArrived.
    if (auto* r = meshRenderer.get()) r->SetSortingOrder(0);
    // Two speed-based legs, the second started when the first ends; the legs' callbacks hold
    // only the customer, so a walk takes no memory of its own.
    secondTarget = second;
    // The target and the action are members, so a customer can have only one walk under way; a
    // second WalkTo would overwrite what the first still needs.
    arrivalAction = std::move(onArrived);
    tween::LocalMove(transform(), first, speed).SetSpeedBased(true).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { WalkSecondLeg(); });
}

void CustomerInServiceControl::WalkSecondLeg() {
    tween::LocalMove(transform(), secondTarget, speed).SetSpeedBased(true).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        OnArrived();
        // The action is moved out and the member emptied before the call, because the action may
        // start another walk, which stores a new action here. OnArrived has already run by then,
        // so its idle state cannot overwrite that new walk.
        auto action = std::move(arrivalAction);
        arrivalAction = nullptr;
        if (action) action();
    });
}

void CustomerInServiceControl::OnArrived() {
    if (auto* spine = spineBaseController.get())
        spine->ForcePlayAnimation(isLeaving ? idleSpineAnimationString : idleBackSpineAnimationString, 1, true, false, true);
    currentStates = States::Idle;
    SetFacing(Direction::Left);
    if (auto* r = meshRenderer.get()) r->SetSortingOrder(-1);
}

// The back view is mirrored, so the same step gives opposite directions: a dx of 0.2 faces Right
// when leaving and Left when entering.
Direction CustomerInServiceControl::FacingFor(float dx, bool leaving, Direction current) {
    if (dx > 0) return leaving ? Direction::Right : Direction::Left;
    if (dx < 0) return leaving ? Direction::Left : Direction::Right;
    return current;
}

void CustomerInServiceControl::UpdateFacing() {
    currentPosition = transform().position();
    const Direction d = FacingFor(currentPosition.x - lastPosition.x, isLeaving, facing);
    // A purely vertical step leaves the skeleton alone, while every horizontal step applies the
    // direction again even if it is unchanged.
    if (d != facing || currentPosition.x != lastPosition.x) SetFacing(d);
    lastPosition = currentPosition;
}

void CustomerInServiceControl::SetFacing(Direction d) {
    facing = d;
    if (auto* spine = spineBaseController.get()) spine->SetFaceDirection(d);
}

}  // namespace Codes::Levels::L072::Gameplay

/*
 * Gives Adam his look and his scripted walks at the theatre gate. Two model subscriptions made in
 * InitActor keep the skin, the held bucket and the popcorn height in step with the bucket flag and
 * the count. The flow calls ToIdle, ToBack and ToFront around screen switches, and these read the
 * same flag to decide which bucket slot shows. The ending's walks both go through WalkTo, which
 * reports back to the flow when the tween ends.
 */
#include "Codes/Levels/L056/TheaterGateMainActorController.h"

#include <algorithm>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L056 {

using Common::Characters::Spine::SpineBaseController;
using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

namespace {
void ShowActorPart(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// The fill runs from -1.5 when empty to 0.5 when full: 25 pieces give 25 x 2 / 50 - 1.5 = -0.5,
// and 80 are treated as 50. The cast to float comes first, so small counts keep their fraction.
float TheaterGateMainActorController::FillHeight(int count) {
    const int level = std::min(count, 50);
    return static_cast<float>(level) * 2.0f / 50.0f - 1.5f;
}

void TheaterGateMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // The inner cast selects the IGameInputActor base that belongs to IDefaultCharacterActor.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    ShowActorPart(topSlot.get(), false);
    ShowActorPart(placedSlot.get(), false);
    auto* model = Container::WaitInTheaterDatingContainer::StartingModel();
    // Subscribing calls the handlers at once with the current values, so a fresh model sets the
    // default skin and the empty fill height here.
    model->HasPopcornBucket.Subscribe(*this, [this](bool held) { OnBucketHeldChanged(held); });
    model->PopcornCount.Subscribe(*this, [this](int count) { OnPopcornCountChanged(count); });
}

bool TheaterGateMainActorController::HasBucket() const {
    // Without a live model he counts as having no bucket.
    auto* model = Container::WaitInTheaterDatingContainer::LiveModel();
    return model && model->HasPopcornBucket.Value();
}

void TheaterGateMainActorController::Skin(const char* skin) {
    if (auto* spine = GetAdamSpineController()) spine->SetSkin(skin);
}

void TheaterGateMainActorController::OnBucketHeldChanged(bool held) {
    Skin(held ? kHandsUpSkin : kDefaultSkin);
    ShowActorPart(topSlot.get(), held);
    if (held) D::Info("L056: Adam holds his popcorn bucket (skin Adam_Teen_Default_HandsUp)");
}

void TheaterGateMainActorController::OnPopcornCountChanged(int count) {
    const float height = FillHeight(count);
    if (auto* t = holdPopcorn.get()) t->SetLocalPosition({0, height, 0});
    if (auto* go = placedPopcorn.get()) go->transform().SetLocalPosition({0, height, 0});
    D::Info(engine::Format("L056: popcorn count {0}, fill height {1:F2}", count, height));
}

void TheaterGateMainActorController::ToFront() {
    if (HasBucket()) {
        Skin(kHandsUpSkin);
        ShowActorPart(topSlot.get(), true);
        ShowActorPart(placedSlot.get(), false);
    } else {
        // The slots need no change here: without a bucket ToBack did not touch them either.
        Skin(kDefaultSkin);
    }
}

void TheaterGateMainActorController::ToBack() {
    if (HasBucket()) {
        ShowActorPart(topSlot.get(), false);
        ShowActorPart(placedSlot.get(), true);
    }
    // The back skin is set with or without a bucket, since the claw game shows him from behind in
    // both cases.
    Skin(kBackSkin);
}

void TheaterGateMainActorController::ToIdle() {
    if (auto* mover = MoverController()) mover->Move({0, 0});
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation("Idle");
}

void TheaterGateMainActorController::WalkTo(const engine::Vector3& to, float duration, std::function<void()> onComplete) {
    auto* spine = GetAdamSpineController();
    if (spine) {
        // Manual mode comes before the forced clip, and nothing in this walk switches it back.
        spine->SetAnimControlMode(Common::Characters::Spine::EAnimationControlMode::Manual);
        spine->ForcePlayAnimation("Walk");
    }
    tween::Move(transform(), to, duration).SetEase(engine::Ease::Linear).OnComplete(*this, [this, onComplete = std::move(onComplete)] {
        // Idle has to come before the callback: the callback can start the next walk, whose Walk
        // clip would otherwise be overwritten by Idle.
        if (auto* s = GetAdamSpineController()) s->ForcePlayAnimation("Idle");
        if (onComplete) onComplete();
    });
}

void TheaterGateMainActorController::MeetWithVickey(std::function<void()> onComplete) {
    // Without a meeting point the target is his own position, so the walk has no length and the
    // callback still arrives.
    const engine::Vector3 to = meetPosition ? meetPosition->position() : transform().position();
    const engine::Vector3 from = transform().position();
    if (auto* spine = GetAdamSpineController()) {
        // With equal x he keeps the direction he already faces.
        if (to.x < from.x) spine->LockFacingDir(SpineBaseController::Direction::Left);
        else if (to.x > from.x) spine->LockFacingDir(SpineBaseController::Direction::Right);
    }
    const float distance = (to - from).magnitude();
    // Distance over speed gives the duration: 600 units at 200 a second take 3 s. A speed of zero
    // or less gives duration 0 instead of a division by zero.
    WalkTo(to, meetSpeed > 0 ? distance / meetSpeed : 0.0f, std::move(onComplete));
}

void TheaterGateMainActorController::MoveToProjectionRoom(std::function<void()> onComplete) {
    if (auto* spine = GetAdamSpineController()) spine->LockFacingDir(SpineBaseController::Direction::Right);
    const engine::Vector3 to = projectionRoomPosition ? projectionRoomPosition->position() : transform().position();
    WalkTo(to, leaveDuration, std::move(onComplete));
}

}  // namespace Codes::Levels::L056

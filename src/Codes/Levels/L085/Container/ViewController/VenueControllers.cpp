/*
 * Reacts to Adam at two trigger areas and to level-wide events, adjusting guards, camera blending
 * and the zone itself. The controllers hold no pointers to one another: they meet through the
 * container's model, events and commands. Each Start records the scene's initial values, which
 * later handlers use to undo their own changes, so it must run before them. An area move resets
 * both the guards and the camera blend, while physics callbacks drive the guard post and the room
 * zone. Both trigger paths first filter the collider through IsAdamCollider.
 */
#include "Codes/Levels/L085/Container/ViewController/VenueControllers.h"

#include "Codes/Levels/L085/AwardCeremonyMainActorController.h"
#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L085::Container::ViewController {

namespace tween = engine::tween;
using Command::SwitchAvRoomCameraCommand;
using MorvLib::Core::Base::FluentExtension::Engine::TransformExtensions;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

bool IsAdamCollider(const engine::Collider2D& other) {
    return other.gameObject().GetComponent<AwardCeremonyMainActorController>() != nullptr;
}

namespace {

void SetL085GuardX(Common::Characters::Spine::SpineBaseController* guard, float x) {
    if (guard) TransformExtensions::SetLocalPositionX(guard->transform(), x);
}

void SetL085GuardScaleX(Common::Characters::Spine::SpineBaseController* guard, float x) {
    if (guard) TransformExtensions::SetLocalScaleX(guard->transform(), x);
}

}  // namespace

// ---- the guards

void SecurityGuardsController::PlayBoth(const std::string& guard1Clip, const std::string& guard2Clip) {
    // Each guard is looked up separately, so an absent one doesn't stop the other from playing its
    // clip.
    if (auto* g = guard1SpineController.get()) g->ForcePlayAnimation(guard1Clip, 1.0f, true, false, true);
    if (auto* g = guard2SpineController.get()) g->ForcePlayAnimation(guard2Clip, 1.0f, true, false, true);
    D::Info(engine::Format("L085: the guards play {0} and {1}", guard1Clip, guard2Clip));
}

// Records both guards' x before anything can walk them aside, because OnMoveAdamToArea later puts
// them back at exactly these values.
void SecurityGuardsController::Start() {
    if (auto* g = guard1SpineController.get()) guard1OriginX = g->transform().localPosition().x;
    if (auto* g = guard2SpineController.get()) guard2OriginX = g->transform().localPosition().x;
    Idle();
    guardCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    if (auto* box = guardCollider.get()) {
        startColliderOffset = box->offset();
        startColliderSize = box->size();
    }
    MorvLib::MVCContainer::Listen<Event::NotifyMoveAdamToAreaArgs>(*this, [this](const Event::NotifyMoveAdamToAreaArgs& e) { OnMoveAdamToArea(e); });
    // Comes after the collider's starting shape is saved: OnUniformChanged writes that shape back
    // when the uniform is off, and would otherwise apply the field defaults of offset (0, 0) and
    // size (1, 1).
    AwardCeremonyContainer::StartingModel()->IsInUniform.Subscribe(*this, [this](bool on) { OnUniformChanged(on); });
}

void SecurityGuardsController::OnUniformChanged(bool isInUniform) {
    auto* box = guardCollider.get();
    if (!box) return;
    box->SetOffset(isInUniform ? inUniformColliderOffset : startColliderOffset);
    box->SetSize(isInUniform ? inUniformColliderSize : startColliderSize);
}

void SecurityGuardsController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsAdamCollider(other)) return;
    auto* model = AwardCeremonyContainer::LiveModel();
    // With no live model Adam counts as not in uniform, so the guards block him by default.
    if (!model || !model->IsInUniform.Value()) {
        PlayBoth(blockingAnimationName, blockingAnimationName);
        return;
    }
    if (hasSteppedAside) return;
    PlayBoth(walkAnimationName, walkAnimationName);
    auto* guard1 = guard1SpineController.get();
    auto* guard2 = guard2SpineController.get();
    SetL085GuardScaleX(guard1, -1.0f);
    if (guard1) tween::LocalMoveX(guard1->transform(), guard1MoveX, 1.0f).SetEase(engine::Ease::Linear);
    if (guard2)
        tween::LocalMoveX(guard2->transform(), guard2MoveX, 1.0f).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
            Idle();
            SetL085GuardScaleX(guard1SpineController.get(), 1.0f);
        });
    // Set as the walk begins, not when it ends, so touching the post again within that second
    // doesn't start the walk anew.
    hasSteppedAside = true;
}

void SecurityGuardsController::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsAdamCollider(other)) return;
    auto* model = AwardCeremonyContainer::LiveModel();
    // Leaving in uniform changes nothing, which keeps Idle from cutting off a walk still in
    // progress when Adam passes through quickly.
    if (model && model->IsInUniform.Value()) return;
    Idle();
}

// A move to the hallway leaves guards and flag as they are. For another area the flag clears at
// once, but the positions and idle clips follow only when the timer fires.
void SecurityGuardsController::OnMoveAdamToArea(const Event::NotifyMoveAdamToAreaArgs& e) {
    if (e.Area == EAreaType::Hallway) return;
    hasSteppedAside = false;
    RxTimerExtension::AttachRxTimer(*this, 0.2f, [this] {
        SetL085GuardX(guard1SpineController.get(), guard1OriginX);
        SetL085GuardX(guard2SpineController.get(), guard2OriginX);
        Idle();
    });
}

// ---- the camera brain

void BrainController::SetBlend(const engine::CameraBlendDefinition& blend) {
    if (auto* b = brain.get()) b->SetDefaultBlend(blend);
    D::Info(engine::Format("L085: the camera blend is {0} {1} s", blend.style, blend.BlendTime()));
}

void BrainController::Start() {
    brain = gameObject().GetComponent<engine::CameraBrain>();
    if (auto* b = brain.get()) {
        // Only the curve and the time are kept, not the style, which is why OnMoveAdamToArea
        // rebuilds the blend with the Custom style.
        originalCurve = b->defaultBlend().BlendCurve();
        originalTime = b->defaultBlend().BlendTime();
    }
    MorvLib::MVCContainer::Listen<Event::NotifyMoveAdamToAreaArgs>(*this, [this](const Event::NotifyMoveAdamToAreaArgs& e) { OnMoveAdamToArea(e); });
    MorvLib::MVCContainer::Listen<Event::NotifySwitchAvRoomCameraArgs>(
        *this, [this](const Event::NotifySwitchAvRoomCameraArgs& e) { OnSwitchAvRoomCamera(e); });
}

// The area in the event is not looked at, so a move to whichever area restores the starting blend.
void BrainController::OnMoveAdamToArea(const Event::NotifyMoveAdamToAreaArgs&) {
    SetBlend(engine::CameraBlendDefinition(engine::CameraBlendStyle::Custom, originalTime, originalCurve));
}

// The event's arguments are unused: switching to the room's camera and switching back get the same
// blend.
void BrainController::OnSwitchAvRoomCamera(const Event::NotifySwitchAvRoomCameraArgs&) {
    SetBlend(engine::CameraBlendDefinition(avRoomBlendStyle, avRoomBlendTime));
}

// ---- the audio-visual room's zone

void AvRoomSwitchCameraController::SetLocalX(float x) { TransformExtensions::SetLocalPositionX(transform(), x); }

void AvRoomSwitchCameraController::Start() { originLocalX = transform().localPosition().x; }

void AvRoomSwitchCameraController::OnZoneEnter(engine::Collider2D& other) {
    if (!IsAdamCollider(other) || isInAvRoom) return;
    // The flag is set before the zone moves, so a trigger callback caused by the move already sees
    // the new state. A zone starting at local x 10 goes to 13, and further enters are ignored
    // until an exit clears the flag.
    isInAvRoom = true;
    SetLocalX(originLocalX + 3.0f);
    SendWhileLive(SwitchAvRoomCameraCommand(true));
}

void AvRoomSwitchCameraController::OnZoneExit(engine::Collider2D& other) {
    if (!IsAdamCollider(other) || !isInAvRoom) return;
    isInAvRoom = false;
    // Returns to the recorded x instead of subtracting 3, so repeated visits can't build up
    // rounding drift.
    SetLocalX(originLocalX);
    SendWhileLive(SwitchAvRoomCameraCommand(false));
}

}  // namespace Codes::Levels::L085::Container::ViewController

/*
 * Drives Adam through the level: player movement, the hailing pose at the curb, and the scripted
 * walks through gates, trains, intro and ending. Scripted walks are chains of callbacks on move
 * targets, tweens and timers, and the shared model carries their state to the rest of the level.
 * IsActorBusy marks the stretch in which no other walk may start, and CurrentStreet changes in the
 * middle of a gate walk, when Adam is moved to the far side. What one stage switches on, such as
 * the busy flag, a skin or a frozen body, a later stage switches off, so an interrupted chain
 * leaves it on.
 */
#include "Codes/Levels/L058/UberRoadWaitMainActorController.h"

#include <cmath>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/render/Material.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L058 {

using Common::Characters::Spine::SpineBaseController;
using Container::RoadRegion;
using Container::Street;
using MorvLib::Core::Logger::D;
using Modules::InteractableSystem::Utility::ActorAction;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = SpineBaseController::Direction;
using EActionType = Scriptables::EActionType;

namespace {
constexpr float kInputPauseAfterIntro = 0.2f;
constexpr float kFlowCameraOffDelay = 2.0f;
// A share of stationCameraSwitchWaitDuration, not a time in seconds.
constexpr float kFlowCameraOnShare = 0.3f;

void SetActiveIf(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

RoadRegion UberRoadWaitMainActorController::RoadRegionAt(float y, float upDividerY, float downDividerY) {
    // Only the vertical distance counts, and the nearer divider is enough. The comparison is
    // strict, so a point exactly kCurbDistance away is still Sidewalk.
    return std::abs(y - upDividerY) < kCurbDistance || std::abs(y - downDividerY) < kCurbDistance ? RoadRegion::Curb
                                                                                                  : RoadRegion::Sidewalk;
}

SpineBaseController* UberRoadWaitMainActorController::Spine() const { return GetAdamSpineController(); }

void UberRoadWaitMainActorController::Act(bool walk) {
    if (auto* spine = GetAdamSpineController()) spine->Act(walk ? EActionType::Walk : EActionType::Idle);
}

void UberRoadWaitMainActorController::SetStencil(float value) {
    if (auto* mesh = meshRenderer.get())
        if (auto material = mesh->material()) material->SetFloat("_StencilRef", value);
}

void UberRoadWaitMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        // The casts go through IDefaultCharacterActor to select which IGameInputActor base is
        // registered with the input.
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    }
    // The dividers' positions are read once, so moving a divider later does not move the curb;
    // they also stay usable while the dividers are inactive underground.
    if (auto* up = upRoadDivider.get()) upRoadDividerPosition = {up->position().x, up->position().y};
    if (auto* down = downRoadDivider.get()) downRoadDividerPosition = {down->position().x, down->position().y};
    // A renderer assigned in the scene wins; otherwise the first one among the children is taken,
    // inactive ones included.
    if (!meshRenderer) meshRenderer = gameObject().GetComponentInChildren<engine::Renderer>(true);
    if (!overrideSpineMaterial && meshRenderer)
        overrideSpineMaterial = meshRenderer->gameObject().GetComponent<Common::Utils::SpineUtils::OverrideSpineMaterial>();
    auto* model = Container::UberRoadWaitContainer::StartingModel();
    model->IsActorBusy.SetValue(false);
    model->CurrentStreet.SetValue(Street::Below);
    // Raised after the street is set to Below; on entering Entry the level flow asks IsSetUp() to
    // decide whether it must lay out the lower street again.
    isSetUp_ = true;
    model->CurrentStreet.Subscribe(*this, [this](Street s) { OnStreetChanged(s); });
    model->CurrentRoadRegion.Subscribe(*this, [this](RoadRegion r) { OnRoadRegionChanged(r); });
    model->CharacterSortingOrder.Subscribe(*this, [this](int order) {
        if (auto* spine = GetAdamSpineController())
            if (auto* animation = spine->skeletonAnimation.get()) animation->SetSortingOrder(order);
    });
}

void UberRoadWaitMainActorController::PerformMove(engine::Vector2 direction) {
    // Input is dropped while the map is open, and lastMoveInput keeps its value from before.
    if (isCheckMap_) return;
    // Remembered for UpdateCurbPose, which takes the walking direction from it.
    lastMoveInput = direction;
    BaseAdamMainActorController::PerformMove(direction);
}

// Both dividers are switched off only in the hall. The stencil reference set here also replaces
// the 2 that a climb to the upper street sets early, since the street change arrives halfway
// through that walk.
void UberRoadWaitMainActorController::OnStreetChanged(Street street) {
    const bool underground = street == Street::Underground;
    if (auto* up = upRoadDivider.get()) up->gameObject().SetActive(!underground);
    if (auto* down = downRoadDivider.get()) down->gameObject().SetActive(!underground);
    SetStencil(underground ? 2.0f : 1.0f);
}

void UberRoadWaitMainActorController::OnRoadRegionChanged(RoadRegion region) {
    // Only the step away from the curb needs an action here, to undo the hailing pose; the pose
    // itself is applied by UpdateCurbPose.
    if (region != RoadRegion::Sidewalk) return;
    if (auto* spine = Spine()) {
        spine->LockFacingDir(false);
        spine->SetSkin(defaultSkin);
    }
}

void UberRoadWaitMainActorController::UpdateCurbPose() {
    auto* model = Container::UberRoadWaitContainer::LiveModel();
    if (!model) return;
    const Street street = model->CurrentStreet.Value();
    // The region is measured only on the two open streets and while Adam is free. Otherwise it
    // keeps its last value, so a walk begun at the curb still counts as Curb.
    if ((street == Street::Above || street == Street::Below) && !model->IsActorBusy.Value())
        model->CurrentRoadRegion.SetValue(RoadRegionAt(transform().position().y, upRoadDividerPosition.y, downRoadDividerPosition.y));
    if (model->CurrentRoadRegion.Value() != RoadRegion::Curb) return;
    auto* spine = GetAdamSpineController();
    if (!spine) return;
    if (spine->IsWalking()) {
        // Purely vertical input has no side to face, so at x = 0 the present facing stays.
        if (lastMoveInput.x != 0.0f) spine->SetFaceDirection(lastMoveInput.x > 0 ? Direction::Right : Direction::Left);
        spine->LockFacingDir(false);
        spine->SetSkin(defaultSkin);
        return;
    }
    const bool above = street == Street::Above;
    // Standing at the curb, Adam faces right on the upper street and left otherwise, the same
    // sides the level flow uses when he boards a car.
    spine->LockFacingDir(above ? Direction::Right : Direction::Left);
    const std::string& skin = above ? taxiAboveSkin : taxiBelowSkin;
    // Compared before SetSkin below, so the message appears when the pose begins and not on each
    // later call.
    if (spine->skeletonAnimation && spine->skeletonAnimation->skinName() != skin)
        D::Info("L058: " + gameObject().name() + " hails a car at the curb (skin " + skin + ", facing locked " + (above ? "Right" : "Left") + ")");
    spine->SetSkin(skin);
}

void UberRoadWaitMainActorController::WalkToIntro() {
    auto* target = introWalk.get();
    if (target) {
        // Cleared first so that a repeated call leaves one handler; this also drops any handler
        // others put on the target.
        target->onMoveCompleted.Clear();
        target->onMoveCompleted.AddUnique(ActorAction::Bind(this, [this](engine::Transform*, auto*) { OnIntroWalkDone(); }));
    }
    SetLayer(Brinvale::Constants::SortingLayerName::Middle);
    if (auto* model = Model()) model->CharacterSortingOrder.SetValue(0);
    MoveToTarget(target, true);
}

void UberRoadWaitMainActorController::SetLayer(const std::string& sortingLayer) {
    if (auto* spine = GetAdamSpineController())
        if (auto* animation = spine->skeletonAnimation.get()) animation->SetSortingLayerName(sortingLayer);
}

void UberRoadWaitMainActorController::OnIntroWalkDone() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    // Sent before the input pause because the flow's Interaction entry calls Enable() on Adam, and
    // enabling him after the pause began could cut it short.
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::Interaction,
                                                                 manager ? manager->GetCurrentFlow() : nullptr));
    SwitchInputEnabled(false);
    // Gives the input back after 0.2 s, so a key held during the intro does not act at once.
    RxTimerExtension::AttachRxTimer(*this, kInputPauseAfterIntro, [this] { SwitchInputEnabled(true); });
}

void UberRoadWaitMainActorController::WalkToEnd(std::function<void()> onDone) {
    auto* target = _endingWalk.get();
    if (target) {
        target->onMoveCompleted.Clear();
        // The callback is moved into the handler because it runs when the walk ends, long after
        // this call; an empty one is allowed and skipped.
        target->onMoveCompleted.AddUnique(
            ActorAction::Bind(this, [done = std::move(onDone)](engine::Transform*, auto*) {
                if (done) done();
            }));
    }
    MoveToTarget(target, true);
}

void UberRoadWaitMainActorController::EnterStation(MoveTarget* firstStage, engine::Transform* nextStart, MoveTarget* endTarget) {
    WalkThroughGate(firstStage, nextStart, endTarget, Street::Underground);
}

void UberRoadWaitMainActorController::ExitStation(MoveTarget* firstStage, engine::Transform* nextStart, MoveTarget* endTarget,
                                                  Street toStreet) {
    WalkThroughGate(firstStage, nextStart, endTarget, toStreet);
}

// Prepares a walk in two stages: to firstStage, then a jump to nextStart and a pause in
// OnGateFirstStageDone, then on to endTarget, where OnGateWalkDone frees Adam. The handlers are
// attached before the first move starts, since the busy flag is set by the start event itself.
void UberRoadWaitMainActorController::WalkThroughGate(MoveTarget* firstStage, engine::Transform* nextStart, MoveTarget* endTarget,
                                                      Street toStreet) {
    D::Log(gameObject().name() + " starts Act Walking in Station");
    // Checked before anything is changed, so an aborted walk leaves the model, the targets and the
    // camera as they were.
    if (!firstStage || !nextStart || !endTarget) {
        D::Err("some of the move target is null. Abort operation.");
        return;
    }
    auto* model = Model();
    // Going down from the upper street, Adam is sorted behind from the first step; from the lower
    // street his order stays as it is.
    if (toStreet == Street::Underground && model->CurrentStreet.Value() == Street::Above) model->CharacterSortingOrder.SetValue(-1);
    // Stays off for the whole walk and is turned on again by OnGateWalkDone.
    model->SubwayGroupsEnabled.SetValue(false);
    endTarget->onMoveStarted.Clear();
    endTarget->onMoveStarted.AddUnique(ActorAction::Bind(this, [this](engine::Transform*, auto*) { Act(true); }));
    // A target can serve many walks, and its old handler holds the toStreet of an earlier one;
    // without clearing, that street would be applied as well.
    endTarget->onMoveCompleted.Clear();
    endTarget->onMoveCompleted.AddUnique(ActorAction::Bind(this, [this, toStreet](engine::Transform*, auto*) { OnGateWalkDone(toStreet); }));
    // The climb to the upper street is seen from behind. OnGateFirstStageDone takes back the skin,
    // the material and the flag, and the street change resets the stencil.
    if (toStreet == Street::Above) {
        if (auto* spine = Spine()) spine->SetSkin(backSkin);
        SetStencil(2.0f);
        if (auto* over = overrideSpineMaterial.get()) over->ToggleMaterial(true);
        model->IsExitingToAboveStreet.SetValue(true);
    }
    firstStage->onMoveStarted.Clear();
    firstStage->onMoveStarted.AddUnique(ActorAction::Bind(this, [this](engine::Transform*, auto*) {
        if (auto* m = Model()) m->IsActorBusy.SetValue(true);
    }));
    firstStage->onMoveCompleted.Clear();
    // Held as Refs because the handler runs at the end of the first stage, when raw pointers could
    // be stale.
    engine::Ref<engine::Transform> start(nextStart);
    engine::Ref<MoveTarget> end(endTarget);
    firstStage->onMoveCompleted.AddUnique(ActorAction::Bind(this, [this, start, end, toStreet](engine::Transform*, auto*) {
        OnGateFirstStageDone(start.get(), end.get(), toStreet);
    }));
    // The follow camera goes off two seconds into the walk, unless the walk leads to Station,
    // which needs it on.
    if (toStreet != Street::Station && _flowCamera && _flowCamera->activeSelf())
        RxTimerExtension::AttachRxTimer(*this, kFlowCameraOffDelay, [this] { SetActiveIf(_flowCamera.get(), false); });
    MoveToTarget(firstStage, true);
}

void UberRoadWaitMainActorController::OnGateFirstStageDone(engine::Transform* nextStart, MoveTarget* endTarget, Street toStreet) {
    // The jump comes before the street change, so whoever reacts to the new street already finds
    // Adam at his new position.
    if (nextStart) transform().SetPosition(nextStart->position());
    auto* model = Model();
    D::Info(std::string("L058: ") + gameObject().name() + " comes through to " + EngineEnumName(toStreet));
    model->CurrentStreet.SetValue(toStreet);
    if (toStreet != Street::Above) {
        model->CharacterSortingOrder.SetValue(0);
    } else {
        // On the upper street he stays at -1, also after the walk, whereas arriving elsewhere puts
        // him back to 0.
        model->CharacterSortingOrder.SetValue(-1);
        if (auto* spine = Spine()) spine->SetSkin(defaultSkin);
        if (auto* over = overrideSpineMaterial.get()) over->ToggleMaterial(false);
        model->IsExitingToAboveStreet.SetValue(false);
    }
    if (toStreet == Street::Station)
        RxTimerExtension::AttachRxTimer(*this, stationCameraSwitchWaitDuration * kFlowCameraOnShare,
                                        [this] { SetActiveIf(_flowCamera.get(), true); });
    engine::Ref<MoveTarget> end(endTarget);
    RxTimerExtension::AttachRxTimer(*this, stationCameraSwitchWaitDuration, [this, end] { MoveToTarget(end.get(), true); });
}

void UberRoadWaitMainActorController::OnGateWalkDone(Street toStreet) {
    auto* model = Model();
    // From here a gate contact can start a new walk.
    model->IsActorBusy.SetValue(false);
    Act(false);
    if (toStreet == Street::Below) model->CharacterSortingOrder.SetValue(0);
    model->SubwayGroupsEnabled.SetValue(true);
    D::Info(std::string("L058: ") + gameObject().name() + "'s gate walk ends in " + EngineEnumName(toStreet) + " at station " +
            model->CurrentStation.Value());
    // Reaching the upper street at this station ends the level: the command leads the flow to
    // InEndStation and its ending walk. At other stations play simply goes on.
    if (toStreet == Street::Above && model->CurrentStation.Value() == "4") Send<Container::Command::InEndStationCommand>();
}

// Releasing the body still leaves its rotation frozen, so Adam stays upright under physics.
void UberRoadWaitMainActorController::SetFrozen(bool frozen) {
    if (auto* mover = moverController.get())
        mover->FreezeRigidbodySimulation(frozen, true,
                                         frozen ? engine::RigidbodyConstraints2D::FreezeAll : engine::RigidbodyConstraints2D::FreezeRotation);
}

// Boards the train and leaves Adam busy, without input and frozen once he is in place; ExitSubway
// is the counterpart that undoes all three, so each call needs one to follow.
void UberRoadWaitMainActorController::EnterSubway(float duration, const engine::Vector3& target, Container::SubwayDir dir) {
    Model()->IsActorBusy.SetValue(true);
    SwitchInputEnabled(false);
    // Frozen before the tween starts, so that physics does not pull against the position the tween
    // sets.
    SetFrozen(true);
    Act(true);
    engine::tween::Move(transform(), target, duration).SetEase(engine::Ease::Linear).OnComplete(*this, [this, dir] {
        // He turns towards the direction of travel only on arrival, after walking to his place.
        if (auto* spine = Spine()) spine->SetFaceDirection(dir == Container::SubwayDir::Left ? Direction::Left : Direction::Right);
        Act(false);
        engine::tween::Kill(transform());
    });
}

void UberRoadWaitMainActorController::ExitSubway(float duration, const engine::Vector3& target) {
    Act(true);
    engine::tween::Move(transform(), target, duration).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
        Act(false);
        // Control returns only when the walk out is complete; clearing the busy flag after that
        // lets gates respond to him again.
        SwitchInputEnabled(true);
        SetFrozen(false);
        if (auto* model = Model()) model->IsActorBusy.SetValue(false);
        engine::tween::Kill(transform());
    });
}

void UberRoadWaitMainActorController::EnterMapView() {
    SetActiveIf(_checkMapCamera.get(), true);
    // From now on PerformMove ignores input, so the idle pose set below is not replaced by a walk
    // the player steers.
    isCheckMap_ = true;
    D::Info("L058: " + gameObject().name() + " opens the map view");
    Act(false);
}

void UberRoadWaitMainActorController::ExitMapView() {
    SetActiveIf(_checkMapCamera.get(), false);
    isCheckMap_ = false;
    D::Info("L058: " + gameObject().name() + " closes the map view");
    SetFrozen(false);
}

}  // namespace Codes::Levels::L058

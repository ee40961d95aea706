/*
 * Poses and moves Adam in answer to model values and events, taking the player's control away
 * while a scripted walk, a close-up or a change of clothes runs. Handlers set skin, clip, facing
 * and animation mode together through the small helpers, so the last handler to run decides how he
 * looks. Scripted walks are chains of tweens in which each leg starts the next from its completion
 * callback. The walk to the stage ends in OnStageReached, which asks for the End state and leaves
 * input off.
 */
#include "Codes/Levels/L085/AwardCeremonyMainActorController.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L085 {

namespace tween = engine::tween;
namespace Event = Container::Event;
namespace InputActors = Modules::InputSystem::Actor::Base;
using Common::Characters::Spine::EAnimationControlMode;
using Container::AwardCeremonyContainer;
using Container::Command::ChangeAdamSittingCommand;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void AwardCeremonyMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
        input->SwitchInputEnabled(true);
    }
    // The collider, the hands' home positions and the stage path are taken before the
    // subscriptions below, because those call their handlers at once. Subscribing first would
    // leave OnAdamSittingChanged without a collider to switch off.
    bodyCollider = gameObject().GetComponent<engine::Collider2D>();
    if (auto* hand = leftHandOverride.get()) leftHandHomePosition = hand->transform().localPosition();
    if (auto* hand = rightHandOverride.get()) rightHandHomePosition = hand->transform().localPosition();
    // World positions are copied once, so moving a stage point later does not change the path.
    // Empty references are left out, and the path may therefore end up shorter than stagePoints or
    // empty.
    stagePathPositions.clear();
    for (auto& point : stagePoints)
        if (auto* p = point.get()) stagePathPositions.push_back(p->position());
    MorvLib::MVCContainer::Listen<Event::NotifyAutoMoveArgs>(*this, [this](const Event::NotifyAutoMoveArgs& e) { OnAutoMove(e); });
    MorvLib::MVCContainer::Listen<Event::NotifyMoveAdamToAreaArgs>(*this, [this](const Event::NotifyMoveAdamToAreaArgs& e) { OnMoveAdamToArea(e); });
    auto* model = AwardCeremonyContainer::StartingModel();
    model->IsInUniform.Subscribe(*this, [this](bool on) { OnUniformChanged(on); });
    // This must come before IsAdamSitting: with a false value its handler puts on the uniform's
    // front skin whatever he wears, and the sitting handler then sets the skin, clip and mode that
    // fit.
    model->IsInControlPanel.Subscribe(*this, [this](bool on) { OnControlPanelChanged(on); });
    model->IsAdamSitting.Subscribe(*this, [this](bool on) { OnAdamSittingChanged(on); });
    model->LevelState.Subscribe(*this, [this](ELevelState s) { OnLevelStateChanged(s); });
}

void AwardCeremonyMainActorController::SetInput(bool on) {
    if (!on)
        if (auto* mover = moverController.get()) mover->Move({0, 0});
    SwitchInputEnabled(on);
}

void AwardCeremonyMainActorController::Play(const std::string& clip, bool instantly) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, 1.0f, true, instantly, true);
}

void AwardCeremonyMainActorController::Face(Direction direction) {
    if (auto* spine = GetAdamSpineController()) spine->SetFaceDirection(direction);
}

void AwardCeremonyMainActorController::Skin(const std::string& skin) {
    if (auto* spine = GetAdamSpineController()) spine->SetSkin(skin);
}

void AwardCeremonyMainActorController::SetManual(bool manual) {
    if (auto* spine = GetAdamSpineController())
        spine->SetAnimControlMode(manual ? EAnimationControlMode::Manual : EAnimationControlMode::Velocity);
}

void AwardCeremonyMainActorController::SetHandsOverride(bool overriding) {
    const auto mode = overriding ? engine::SkeletonBoneLinkMode::Override : engine::SkeletonBoneLinkMode::Follow;
    if (auto* hand = leftHandOverride.get()) hand->SetMode(mode);
    if (auto* hand = rightHandOverride.get()) hand->SetMode(mode);
}

bool AwardCeremonyMainActorController::InUniform() {
    auto* model = AwardCeremonyContainer::LiveModel();
    // Without a live model he counts as being in his formal clothes.
    return model && model->IsInUniform.Value();
}

void AwardCeremonyMainActorController::PerformMove(engine::Vector2 direction) {
    auto* model = AwardCeremonyContainer::LiveModel();
    if (model && model->IsAdamSitting.Value()) return;
    BaseAdamMainActorController::PerformMove(direction);
}

void AwardCeremonyMainActorController::PerformInteraction() {
    auto* model = AwardCeremonyContainer::LiveModel();
    if (model && model->IsAdamSitting.Value()) {
        // He is not stood up directly: the command changes the model, and OnAdamSittingChanged
        // does the rest. The press is used up here, so it does not also touch something near the
        // seat.
        SendWhileLive(ChangeAdamSittingCommand(false));
        return;
    }
    BaseAdamMainActorController::PerformInteraction();
}

void AwardCeremonyMainActorController::OnAdamSittingChanged(bool isSitting) {
    D::Info(isSitting ? "L085: Adam is seated" : "L085: Adam stands");
    if (isSitting) {
        transform().SetLocalPosition(sittingPosition);
        SetManual(true);
        Skin(InUniform() ? uniformBackSkin : formalBackSkin);
        Play(sitBackAnimName);
        Face(Direction::Right);
        if (auto* body = bodyCollider.get()) body->SetEnabled(false);
        return;
    }
    // The offset is in local space: a seat at (10, -4, 0) puts him at (7.5, -0.5, 0) when he
    // stands.
    transform().SetLocalPosition(sittingPosition + engine::Vector3{-2.5f, 3.5f, 0});
    SetManual(false);
    Skin(InUniform() ? uniformSkin : formalSkin);
    Play(idleAnimName, true);
    Face(Direction::Left);
    if (auto* body = bodyCollider.get()) body->SetEnabled(true);
    // A direction held while he sat walks him now, with no second press.
    if (auto* input = GetInputController()) input->ResumeHeldMove();
}

void AwardCeremonyMainActorController::OnAutoMove(const Event::NotifyAutoMoveArgs& e) {
    SetInput(false);
    // The target and the callback are copied because the tween's callbacks run after this call,
    // when the event may no longer exist. Holding the requester as a Ref lets a requester that is
    // gone by then be skipped.
    const engine::Vector3 target = e.Target;
    engine::Ref<Interface::IAutoMoveCallback> callback = e.Callback;
    // The speed-based setting makes autoMoveSpeed units per second instead of a duration: 10 units
    // at the default 5 take 2 s, or 2.2 s with the delay.
    tween::Move(transform(), target, autoMoveSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetDelay(0.2f)
        .OnStart(*this,
                 [this, target] {
                     // The collider goes off only when the walk starts, after the delay, and stays
                     // off until arrival so that it does not take part in the walk.
                     if (auto* body = bodyCollider.get()) body->SetEnabled(false);
                     SetManual(true);
                     Face(target.x < transform().position().x ? Direction::Left : Direction::Right);
                     Play(walkAnimName);
                 })
        .OnComplete(*this, [this, callback] {
            D::Info("L085: Adam arrives");
            Play(idleAnimName);
            SetManual(false);
            SetInput(true);
            if (auto* body = bodyCollider.get()) body->SetEnabled(true);
            // The requester is told last, when input, animation mode and collider are back. Told
            // earlier, it could seat him or start another walk and have its changes overwritten by
            // the lines above.
            if (auto* c = callback.get()) c->OnAutoMoveComplete();
        });
}

void AwardCeremonyMainActorController::OnMoveAdamToArea(const Event::NotifyMoveAdamToAreaArgs& e) {
    transform().SetPosition(e.Position);
    Face(e.FaceDirection);
    // The area is remembered because it gates two handlers: OnUniformChanged acts only in the
    // Lounge, and Award4 starts the stage walk at once only in the Auditorium.
    currentArea = e.Area;
    auto* model = AwardCeremonyContainer::LiveModel();
    if (model && model->LevelState.Value() == ELevelState::Award4) {
        SetInput(false);
        RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] { WalkToStage(); });
    }
}

void AwardCeremonyMainActorController::OnLevelStateChanged(ELevelState state) {
    // When Award4 arrives in another area nothing happens yet; the next area move finds the state
    // in OnMoveAdamToArea and starts the walk from there.
    if (state == ELevelState::Award4 && currentArea == EAreaType::Auditorium) WalkToStage();
}

void AwardCeremonyMainActorController::OnControlPanelChanged(bool isInControlPanel) {
    if (isInControlPanel) {
        SetInput(false);
        SetManual(true);
        Play(idleBackAnimName);
        Face(Direction::Right);
        // Both branches use the uniform's skins without asking InUniform, so the close-up relies
        // on his wearing the uniform.
        Skin(uniformBackSkin);
        return;
    }
    Skin(uniformSkin);
    Play(idleAnimName);
    SetManual(false);
    auto* model = AwardCeremonyContainer::LiveModel();
    // Input comes back later than the pose, after the model's tween duration, or after 2 s if no
    // model is live.
    RxTimerExtension::AttachRxTimer(*this, model ? model->DefaultTweenDuration : 2.0f, [this] { SetInput(true); });
}

void AwardCeremonyMainActorController::OnUniformChanged(bool isInTechnicianUniform) {
    // This also stops the call made while subscribing from playing the change, since currentArea
    // starts as Auditorium. Outside the lounge no skin is set here; the sitting handler reads the
    // uniform value when it next runs.
    if (currentArea != EAreaType::Lounge) return;
    D::Info(isInTechnicianUniform ? "L085: Adam changes into the technician's uniform" : "L085: Adam changes back into his formal clothes");
    SetInput(false);
    SetManual(true);
    SetHandsOverride(true);
    // The hands are put in Override mode first and placed from a zero-delay timer, not in the same
    // call. The end of the sequence mirrors this: home positions first, then Follow mode from
    // another zero-delay timer.
    RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] {
        if (auto* hand = leftHandOverride.get()) hand->transform().SetLocalPosition(leftHandChangeClothPosition);
        if (auto* hand = rightHandOverride.get()) hand->transform().SetLocalPosition(rightHandChangeClothPosition);
    });
    const bool uniform = isInTechnicianUniform;
    // Counted from the start, he faces left at 0 s, right at 0.05 s, shows the new outfit's back
    // at 0.10 s, turns left at 0.15 s and shows its front at 0.20 s. The hands go home at 0.40 s.
    // The old skin is thus replaced while he is turning.
    tween::NewSequence()
        .SetTarget(*this)
        .AppendCallback(*this,
                        [this] {
                            Play(idleAnimName);
                            Face(Direction::Left);
                            if (auto* dash = dashlineAnimator.get()) {
                                dash->SetSpeed(0.5f);
                                dash->Play(dashlineAnimName);
                            }
                        })
        .AppendInterval(0.05f)
        .AppendCallback(*this, [this] { Face(Direction::Right); })
        .AppendInterval(0.05f)
        .AppendCallback(*this,
                        [this, uniform] {
                            Skin(uniform ? uniformBackSkin : formalBackSkin);
                            Play(idleBackAnimName);
                        })
        .AppendInterval(0.05f)
        .AppendCallback(*this, [this] { Face(Direction::Left); })
        .AppendInterval(0.05f)
        .AppendCallback(*this,
                        [this, uniform] {
                            Skin(uniform ? uniformSkin : formalSkin);
                            Play(idleAnimName);
                        })
        .AppendInterval(0.2f)
        .AppendCallback(*this, [this] {
            if (auto* hand = leftHandOverride.get()) hand->transform().SetLocalPosition(leftHandHomePosition);
            if (auto* hand = rightHandOverride.get()) hand->transform().SetLocalPosition(rightHandHomePosition);
            RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] {
                // Control returns only here, once the hands follow the skeleton again, so he
                // cannot walk off with them still held in place.
                SetHandsOverride(false);
                SetInput(true);
                SetManual(false);
                Play(idleAnimName, true);
            });
        });
}

void AwardCeremonyMainActorController::WalkToStage() {
    walkingToStage_ = true;
    D::Info("L085: Adam walks to the stage");
    // Input goes off before he is stood up, because OnAdamSittingChanged(false) ends by asking for
    // a held move to be resumed, which would compete with the tweens below.
    SetInput(false);
    SendWhileLive(ChangeAdamSittingCommand(false));
    // This check also protects front() below, which is undefined on an empty vector.
    if (stagePathPositions.empty()) {
        D::Warning("L085: Adam has no stage path; his walk to the stage is skipped");
        OnStageReached();
        return;
    }
    const engine::Vector3 first = stagePathPositions.front();
    if (transform().position().x < first.x) {
        WalkAlongRow();
        return;
    }
    Face(Direction::Left);
    Play(walkAnimName);
    // Close to the path's start the detour through toStagePoint is left out. With the start at
    // (10, 2, 0), Adam at (12, 5, 0) is about 3.6 away and goes straight on, while at (13, 6, 0)
    // he is exactly 5 away and takes the detour. The test for a missing point also keeps the
    // dereference below valid.
    if ((transform().position() - first).magnitude() < 5.0f || !toStagePoint.get()) {
        WalkStagePath();
        return;
    }
    tween::Move(transform(), toStagePoint->position(), autoMoveSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { WalkStagePath(); });
}

void AwardCeremonyMainActorController::WalkAlongRow() {
    // His height relative to the seat picks the row's exit. With sittingPosition.y at 2, standing
    // up puts him at 5.5 and selects frontSeatPoint, while a local y of 1 selects backSeatPoint.
    auto* point = transform().localPosition().y < sittingPosition.y ? backSeatPoint.get() : frontSeatPoint.get();
    // A missing point gives his own x, so this leg covers no distance.
    const float x = point ? point->position().x : transform().position().x;
    tween::MoveX(transform(), x, autoMoveSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetDelay(1.0f)
        .OnStart(*this,
                 [this] {
                     Face(Direction::Right);
                     Play(walkAnimName);
                 })
        .OnComplete(*this, [this] {
            // The second leg's goal is read when the first one ends; without toStagePoint he stays
            // where he is and the stage path follows.
            const engine::Vector3 to = toStagePoint.get() ? toStagePoint->position() : transform().position();
            tween::Move(transform(), to, autoMoveSpeed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .OnComplete(*this, [this] { WalkStagePath(); });
        });
}

// No walk clip is started here: both ways into this method have already played it, and a new
// caller must do the same.
void AwardCeremonyMainActorController::WalkStagePath() {
    Face(Direction::Left);
    tween::Path(transform(), stagePathPositions, autoMoveSpeed, {.type = engine::PathType::Linear, .mode = engine::PathMode::Full3D, .resolution = 10})
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { OnStageReached(); });
}

void AwardCeremonyMainActorController::OnStageReached() {
    Play(idleAnimName);
    auto* manager = Modules::GameManager::InstanceOrNull();
    // Both the finished path and the empty one end here. Without a game manager the command is
    // still sent, with a null flow.
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, manager ? manager->GetCurrentFlow() : nullptr));
}

}  // namespace Codes::Levels::L085

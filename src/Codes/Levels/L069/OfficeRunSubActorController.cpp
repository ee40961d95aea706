/*
 * Spreads the runner's motion over three transforms: the actor's own for the forward run, corners
 * and climbs, adamHorizontalRoot for the lane and adamVerticalRoot for jumps and slides, so these
 * can overlap. Presses and body contacts set the state and start tweens; FixedUpdate moves him
 * forward only while neither isTurning nor isClimbing is set, and the tweens' completion callbacks
 * clear those flags. Collapse kills the tweens and their callbacks with them, so ResetRunner must
 * undo by hand what they would have undone.
 */
#include "Codes/Levels/L069/OfficeRunSubActorController.h"

#include <cstdio>

#include "Codes/Levels/L069/Gameplay/OfficeRun/Obstacles.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L069 {

using Gameplay::OfficeRun::BaseObstacleDetector;
using Gameplay::OfficeRun::BasePopUpObstacleTrigger;
using Gameplay::OfficeRun::EClimbTriggerType;
using Gameplay::OfficeRun::RenewMapTrigger;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
using engine::UpdateClock;

namespace {

void RunnerShowCamera(engine::Ref<engine::VirtualCamera>& camera, bool show) {
    if (auto* c = camera.get()) c->gameObject().SetActive(show);
}

// The sequence is killed before its handle is emptied, so its remaining steps and callbacks do not
// run. The caller takes over what those callbacks would have done, such as hiding a camera.
void RunnerKillSequence(engine::Sequence& sequence) {
    if (sequence && sequence.IsActive()) sequence.Kill();
    sequence = {};
}

}  // namespace

void OfficeRunSubActorController::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputPressLeftActor*>(this)));
    }
    // The start pose is stored before the subscription below, because the control type's handler
    // can call ResetRunner, which puts the runner back to it.
    initialLocalPosition = transform().localPosition();
    initialLocalRotation = transform().localRotation();
    if (auto* model = Container::DailyMeetingContainer::StartingModel())
        model->PlayerControlType.Subscribe(*this, [this](EPlayerControlType t) { OnPlayerControlTypeChanged(t); });
    if (auto* body = bodyCollider.get()) {
        // The collider is remembered apart from bodyCollider, so OnDestroy takes the listener off
        // the one it was added to, even if the scene field has changed since.
        listenedCollider_ = body;
        const engine::Ref<OfficeRunSubActorController> self(this);
        contactListener_ = body->AddContactListener([self](engine::ContactEvent event, engine::Collider& other, const engine::Collision*) {
            if (event != engine::ContactEvent::TriggerEnter) return;
            if (auto* runner = self.get()) runner->OnBodyTriggerEnter(other);
        });
    }
}

void OfficeRunSubActorController::OnDestroy() {
    if (auto* body = listenedCollider_.get()) body->RemoveContactListener(contactListener_);
    LevelMainActorController::OnDestroy();
}

void OfficeRunSubActorController::OnPlayerControlTypeChanged(EPlayerControlType type) {
    if (type == EPlayerControlType::OfficeRun) {
        SwitchInputEnabled(true);
        ResetRunner();
    } else {
        SwitchInputEnabled(false);
    }
}

void OfficeRunSubActorController::ResetRunner() {
    currentLane = EOfficeRunLaneType::Middle;
    gameState = EOfficeRunGameState::Running;
    actionState = EOfficeRunAdamActionState::Running;
    transform().SetLocalPosition(initialLocalPosition);
    transform().SetLocalRotation(initialLocalRotation);
    // Zero on both roots means middle lane and ground height. Their tweens are killed first, or a
    // lane move or jump still running would pull them away again.
    for (auto* root : {adamHorizontalRoot.get(), adamVerticalRoot.get()}) {
        if (!root) continue;
        engine::tween::Kill(*root);
        root->SetLocalPosition({0, 0, 0});
        root->SetLocalRotation(engine::Quaternion::identity());
    }
    // A run collapsed in a turn or a climb left its flag and camera behind: the new run starts
    // without them, or it would never move.
    isTurning = false;
    isClimbing = false;
    hasBufferedTurn = false;
    currentTurnTrigger = nullptr;
    bufferTurnTrigger = nullptr;
    usedTurnTrigger_ = nullptr;
    currentClimbTrigger = nullptr;
    RunnerKillSequence(jumpSequence);
    RunnerKillSequence(slideSequence);
    for (auto* camera : {&turnCamera, &climbUpCamera, &climbDownCamera, &jumpCamera, &slideCamera}) RunnerShowCamera(*camera, false);
    if (auto* animator = adamAnimator.get()) {
        animator->Rebind();
        animator->Evaluate(0.0f);
    }
}

void OfficeRunSubActorController::FixedUpdate() {
    auto* model = Model();
    const float step = engine::Time::fixedDeltaTime();
    if (model && model->PlayerControlType.Value() == EPlayerControlType::OfficeRun && gameState == EOfficeRunGameState::Running && !isTurning &&
        !isClimbing)
        transform().SetPosition(transform().position() + transform().forward() * (speed * step));
    // The length is read before this step's position is added. With a limit of 20, the first 20
    // steps only fill the trail; on step 21 n is 20, the boss gets the position of step 1 and that
    // entry is erased, which brings the length back to 20.
    const std::size_t n = adamPositionCache.size();
    if (auto* vertical = adamVerticalRoot.get()) adamPositionCache.push_back(vertical->position());
    auto* boss = bossRunningController.get();
    if (n >= static_cast<std::size_t>(maxAdamPosCacheLength) && !adamPositionCache.empty()) {
        if (boss) boss->transform().SetPosition(adamPositionCache.front());
        adamPositionCache.erase(adamPositionCache.begin());
    }
    if (boss) boss->transform().SetRotation(transform().rotation());
    if (auto* animator = adamAnimator.get()) {
        animator->SetInteger(stateParameterName, static_cast<int>(actionState));
        if (gameState == EOfficeRunGameState::Dead) animator->SetBool(collapsedParameterName, true);
    }
}

void OfficeRunSubActorController::OnStartPerformLeft(bool isPressed) {
    if (isPressed) PressSide(ETurnTriggerType::LeftTurnTrigger);
}

void OfficeRunSubActorController::OnStartPerformRight(bool isPressed) {
    if (isPressed) PressSide(ETurnTriggerType::RightTurnTrigger);
}

// A press is spent on the first thing that fits: a buffer marker of that side stores it for the
// corner ahead, a corner marker of that side turns at once, otherwise it changes lane. A press for
// the other side passes both markers by. From the Right lane, a left press leads to Middle and a
// second one to Left.
void OfficeRunSubActorController::PressSide(ETurnTriggerType side) {
    if (gameState == EOfficeRunGameState::Dead || isClimbing) return;
    if (auto* buffer = bufferTurnTrigger.get(); buffer && buffer->type == side) {
        hasBufferedTurn = true;
        return;
    }
    if (auto* corner = currentTurnTrigger.get(); corner && corner->type == side) {
        TurnTo(side);
        return;
    }
    const bool left = side == ETurnTriggerType::LeftTurnTrigger;
    switch (currentLane) {
        case EOfficeRunLaneType::Left:
            if (!left) MoveToLane(EOfficeRunLaneType::Middle);
            break;
        case EOfficeRunLaneType::Middle: MoveToLane(left ? EOfficeRunLaneType::Left : EOfficeRunLaneType::Right); break;
        case EOfficeRunLaneType::Right:
            if (left) MoveToLane(EOfficeRunLaneType::Middle);
            break;
    }
}

// Only the horizontal root moves sideways, so the lanes turn with the actor. With leanX 3 the
// targets are x = -3, 0 and 3. currentLane changes at once, ahead of the move, so a second quick
// press counts from the new lane.
void OfficeRunSubActorController::MoveToLane(EOfficeRunLaneType lane) {
    currentLane = lane;
    const float x = lane == EOfficeRunLaneType::Left ? -leanX : lane == EOfficeRunLaneType::Right ? leanX : 0.0f;
    if (auto* root = adamHorizontalRoot.get()) engine::tween::LocalMoveX(*root, x, leanDuration).SetUpdate(UpdateClock::FixedStep);
}

// Over turnDuration, x and z are drawn to the corner marker while the actor turns by 90 degrees; y
// is left alone. Meanwhile isTurning holds back the forward step in FixedUpdate, which would
// otherwise add to the same position.
void OfficeRunSubActorController::TurnTo(ETurnTriggerType side) {
    AudioKit::PlaySound(SoundEvent::L069_Run_Turn, EAudioPlayerType::Sound);
    D::Log(engine::Time::fixedDeltaTime());
    RunnerShowCamera(turnCamera, true);
    isTurning = true;
    if (auto* corner = currentTurnTrigger.get()) {
        usedTurnTrigger_ = corner;
        const engine::Vector3 at = corner->transform().position();
        engine::tween::MoveX(transform(), at.x, turnDuration).SetUpdate(UpdateClock::FixedStep);
        engine::tween::MoveZ(transform(), at.z, turnDuration).SetUpdate(UpdateClock::FixedStep);
    }
    // The quarter turn is added to the rotation the runner has, about his own up axis.
    const engine::Quaternion from = transform().localRotation();
    const float angle = side == ETurnTriggerType::RightTurnTrigger ? 90.0f : -90.0f;
    // The tween runs on the angle: for a right turn it goes from 0 to 90, each value applied on
    // top of the rotation he started with. Naming the transform as target lets Collapse kill it
    // together with the two moves.
    engine::tween::Float(0.0f, angle, turnDuration,
                         [t = engine::Ref<engine::Transform>(&transform()), from](float a) {
                             if (auto* live = t.get()) live->SetLocalRotation(from * engine::Quaternion::AngleAxis(a, {0, 1, 0}));
                         })
        .SetTarget(transform())
        .SetUpdate(UpdateClock::FixedStep)
        .OnComplete(*this, [this] { OnTurnComplete(); });
    // The corner is spent: left armed, the next press to this side would turn again instead of
    // changing lane.
    currentTurnTrigger = nullptr;
    bufferTurnTrigger = nullptr;
    hasBufferedTurn = false;
}

void OfficeRunSubActorController::OnStartPerformUp(bool isPressed) {
    auto* vertical = adamVerticalRoot.get();
    // A jump needs the vertical root at or below groundCheckY. At 0.5 that refuses a second jump
    // high in the air, but allows one just before landing or out of a slide, where the root is
    // below zero.
    if (!isPressed || gameState == EOfficeRunGameState::Dead || !vertical || vertical->localPosition().y > groundCheckY) return;
    actionState = EOfficeRunAdamActionState::Jumping;
    RunnerShowCamera(jumpCamera, true);
    // OnSlideComplete would hide this camera, but its sequence is killed just below, so it is
    // hidden here.
    RunnerShowCamera(slideCamera, false);
    RunnerKillSequence(jumpSequence);
    RunnerKillSequence(slideSequence);
    AudioKit::PlaySound(SoundEvent::L069_Run_Jump, EAudioPlayerType::Sound);
    // Rise and fall each take half of jumpDuration: with the defaults, from the ground to 3 in 0.5
    // seconds and back in 0.5. The vertical root is the target, so the kill on that root in
    // Collapse also ends the sequence, landing sound included.
    jumpSequence = engine::tween::NewSequence();
    jumpSequence.SetTarget(*vertical)
        .SetUpdate(UpdateClock::FixedStep)
        .Append(engine::tween::LocalMoveY(*vertical, jumpHeight, jumpDuration / 2).SetEase(engine::Ease::OutCubic))
        .Append(engine::tween::LocalMoveY(*vertical, 0.0f, jumpDuration / 2).SetEase(engine::Ease::InCubic))
        .AppendCallback(*this, [this] { OnJumpComplete(); });
}

void OfficeRunSubActorController::OnTurnComplete() {
    RunnerShowCamera(turnCamera, false);
    isTurning = false;
}

void OfficeRunSubActorController::OnJumpComplete() {
    actionState = EOfficeRunAdamActionState::Running;
    RunnerShowCamera(jumpCamera, false);
    AudioKit::PlaySound(SoundEvent::L069_Run_Land, EAudioPlayerType::Sound);
}

void OfficeRunSubActorController::OnSlideHoldEnd() { actionState = EOfficeRunAdamActionState::Running; }

void OfficeRunSubActorController::OnSlideComplete() { RunnerShowCamera(slideCamera, false); }

void OfficeRunSubActorController::OnClimbComplete() {
    isClimbing = false;
    RunnerShowCamera(climbUpCamera, false);
    RunnerShowCamera(climbDownCamera, false);
}

// A release only plays a sound: slideDuration sets the length of a slide, not how long the key is
// held. Unlike a jump, a slide has no ground check, so it can break off a jump in the air.
void OfficeRunSubActorController::OnStartPerformDown(bool isPressed) {
    if (!isPressed) {
        AudioKit::PlaySound(SoundEvent::L069_Run_SlideRelease, EAudioPlayerType::Sound);
        return;
    }
    auto* vertical = adamVerticalRoot.get();
    if (gameState == EOfficeRunGameState::Dead || !vertical) return;
    actionState = EOfficeRunAdamActionState::Sliding;
    RunnerShowCamera(jumpCamera, false);
    RunnerShowCamera(slideCamera, true);
    RunnerKillSequence(slideSequence);
    RunnerKillSequence(jumpSequence);
    // With slideDuration 1 he goes down for 0.2 seconds, stays for 0.6 and rises for 0.2. The
    // action state returns to Running at 0.8, before the rise, and the camera hides at 1.0. Below
    // 0.4 the interval would be negative.
    slideSequence = engine::tween::NewSequence();
    slideSequence.SetTarget(*vertical)
        .SetUpdate(UpdateClock::FixedStep)
        .Append(engine::tween::LocalMoveY(*vertical, slideHeight, 0.2f))
        .AppendInterval(slideDuration - 0.4f)
        .AppendCallback(*this, [this] { OnSlideHoldEnd(); })
        .Append(engine::tween::LocalMoveY(*vertical, 0.0f, 0.2f))
        .AppendCallback(*this, [this] { OnSlideComplete(); });
    AudioKit::PlaySound(SoundEvent::L069_Run_Slide, EAudioPlayerType::Sound);
}

void OfficeRunSubActorController::OnBodyTriggerEnter(engine::Collider& other) {
    if (gameState == EOfficeRunGameState::Dead) return;
    auto& object = other.gameObject();
    if (object.GetComponent<RenewMapTrigger>()) Send<Container::Command::CreateNewPathCommand>();
    // The corner just turned at is touched again when a lane change crosses its marker after the
    // turn: it is used up, or a press would carry the runner back onto it.
    if (auto* turn = object.GetComponent<TurnTrigger>(); turn && turn != usedTurnTrigger_.get()) {
        if (turn->isBufferTrigger) {
            bufferTurnTrigger = turn;
            D::Log(std::string("Adam nears a corner: ") + EngineEnumName(turn->type));
        } else {
            // TurnTo reads currentTurnTrigger, so the corner is stored first. Without an early
            // press the corner stays armed and waits for PressSide.
            currentTurnTrigger = turn;
            if (hasBufferedTurn) TurnTo(turn->type);
            bufferTurnTrigger = nullptr;
            hasBufferedTurn = false;
        }
    }
    if (auto* climb = object.GetComponent<ClimbTrigger>()) {
        currentClimbTrigger = climb;
        // The flag makes FixedUpdate leave the position to the tween. The move is speed-based, so
        // speed counts as units per second: a climb of 5 units at speed 10 takes half a second.
        isClimbing = true;
        RunnerShowCamera(climb->type == EClimbTriggerType::DownTrigger ? climbDownCamera : climbUpCamera, true);
        if (auto* target = climb->climbTarget.get()) {
            engine::tween::Move(transform(), target->position(), speed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .SetUpdate(UpdateClock::FixedStep)
                .OnComplete(*this, [this] { OnClimbComplete(); });
        } else {
            isClimbing = false;
        }
    }
    if (auto* popUp = object.GetComponent<BasePopUpObstacleTrigger>()) popUp->PopupWithChance();
    if (auto* obstacle = object.GetComponent<BaseObstacleDetector>()) {
        obstacle->OnHit();
        if (obstacle->isFatal) {
            Collapse();
            AudioKit::PlaySound(SoundEvent::L069_Run_FatalHit, EAudioPlayerType::Sound);
        } else {
            AudioKit::PlaySound(SoundEvent::L069_Run_Stumble, EAudioPlayerType::Sound);
            auto* model = Model();
            if (model && model->IsBossCatchingUp.Value()) {
                Collapse();
            } else {
                if (auto* group = adamSpriteGroup.get())
                    engine::tween::ShakePosition(*group, 0.2f, 0.5f, {.vibrato = 30, .randomness = 90.0f, .snapping = false, .fadeOut = true});
                Send<Container::Command::ChangeBossCatchingStateCommand>(true);
            }
        }
        D::Log("", MorvLib::Core::Logger::LogType::Information, engine::Color::blue(), "Adam hits " + object.name());
    }
}

// Dead is set before the commands go out, so presses to turn, jump or slide, new contacts and the
// forward step are already off. Killing the actor's tweens stops a turn or a climb, and killing
// the vertical root's stops a jump or a slide; their cameras stay as they are until ResetRunner
// hides them.
void OfficeRunSubActorController::Collapse() {
    AudioKit::PlaySound(SoundEvent::L069_Music_Collapse, EAudioPlayerType::Music);
    gameState = EOfficeRunGameState::Dead;
    engine::tween::Kill(transform());
    if (auto* root = adamHorizontalRoot.get()) engine::tween::Kill(*root);
    if (auto* root = adamVerticalRoot.get()) engine::tween::Kill(*root);
    Send<Container::Command::SplitScreenCommand>(ESplitScreenType::MainView);
    Send<Container::Command::BossCatchAdamBackCommand>();
}

}  // namespace Codes::Levels::L069

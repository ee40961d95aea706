/*
 * Controls Adam's writing hand: player input moves it and presses the pen, and number calls take
 * it over. Each frame it picks the form page from the hand's x, broadcasts the pen point and tilts
 * the arm. The no-draw verdict comes back through the model and blocks or ends a stroke. When a
 * called number matches a ticket, the pose change goes out as a command and returns through the
 * model subscription to OnStandUpStateChanged, which switches input off and tweens the hand; only
 * the fake number leads on to ReturnToSeat, which gives control back.
 */
#include "Codes/Levels/L072/WaitInDMVMainActorController.h"

#include <cmath>

#include "Codes/Levels/L072/Audio/L072SoundControl.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L072 {

using Container::EAdamStandUpState;
using Container::EFormScreen;
using MorvLib::Core::Logger::D;
namespace Command = Container::Command;
namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
const int kDropHash = engine::Animator::StringToHash("Drop");
}

void WaitInDMVMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    model = Container::WaitInDMVContainer::StartingModel();
    soundControl = engine::FindObjectOfType<Audio::L072SoundControl>();
    model->CallNumber.Subscribe(*this, [this](int n) { OnCallNumberChanged(n); });
    model->AdamStandUpState.Subscribe(*this, [this](EAdamStandUpState s) { OnStandUpStateChanged(s); });
    model->IsPenInNoDrawZone.Subscribe(*this, [this](bool v) { isPenInNoDrawZone = v; });
    isMoving.Subscribe(*this, [this](bool moving) { OnMovingChanged(moving); });
    // The rest pose is recorded here, before the frame updates and tweens begin to change it;
    // ReturnToSeat, RejectDraw and the pen turns all go back to these values.
    const auto& p = transform().localPosition();
    initialLocalPosition = {p.x, p.y};
    initialEulerAngles = transform().eulerAngles();
    if (auto* arm = rightArm.get()) initialArmLocalPosition = {arm->localPosition().x, arm->localPosition().y};
    if (auto* hand = rightHand.get()) initialHandEulerAngles = hand->localEulerAngles();
    screenYRange = leftScreenRangeY;
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) {
        UpdateBoardView();
        UpdatePenPoint();
        UpdateArmRotation();
    });
    // The inner cast names the path by which the IGameInputActor base is reached.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
}

void WaitInDMVMainActorController::PerformMove(engine::Vector2 input) {
    AbstractHandMainActorController::PerformMove(input);
    // The squared length is compared, so an input shorter than 0.00001 counts as standing still.
    isMoving.SetValue(input.x * input.x + input.y * input.y >= 1e-10f);
}

void WaitInDMVMainActorController::OnMovingChanged(bool moving) {
    // Movement affects the drawing sound only while the pen is down; moving a lifted pen is
    // silent.
    if (!isDrawing || !soundControl) return;
    if (moving)
        soundControl->PlayRandomDrawSound();
    else
        soundControl->StopRandomDrawSound();
}

void WaitInDMVMainActorController::PerformInteraction(bool pressed) {
    // Only a press is refused. A release always goes through, so a stroke that runs into a zone
    // can still be ended.
    if (pressed && isPenInNoDrawZone) {
        RejectDraw();
        return;
    }
    auto* hand = rightHand.get();
    if (pressed) {
        // penPressed is set at once, whereas isDrawing waits for the 0.2 s hand turn.
        // OnStandUpStateChanged checks both, so a press caught halfway is released as well.
        penPressed = true;
        if (hand) {
            tween::Kill(*hand);
            tween::LocalRotate(*hand, {0, 0, initialHandEulerAngles.z + handRotationAmountOnDraw}, 0.2f, engine::RotateMode::Shortest)
                .OnComplete(*this, [this] { OnPenDown(); });
        } else {
            OnPenDown();
        }
        if (soundControl) {
            soundControl->PlayPenStartDrawSound();
            soundControl->PlayRandomDrawSound();
        }
        return;
    }
    penPressed = false;
    if (hand) {
        // Without this kill, a press turn still running could reach OnPenDown after the release
        // and start a stroke with no button held.
        tween::Kill(*hand);
        tween::LocalRotate(*hand, initialHandEulerAngles, 0.2f, engine::RotateMode::Shortest);
    }
    Send<Command::DrawClipBoardCommand>(false);
    isDrawing = false;
    if (soundControl) soundControl->StopRandomDrawSound();
}

void WaitInDMVMainActorController::OnPenDown() {
    Send<Command::DrawClipBoardCommand>(true);
    isDrawing = true;
}

void WaitInDMVMainActorController::RejectDraw() {
    if (auto* arm = rightArm.get()) {
        // Every shake starts from the recorded rest position, so repeated refusals do not add up
        // to an offset.
        arm->SetLocalPosition({initialArmLocalPosition.x, initialArmLocalPosition.y, 0});
        tween::Kill(*arm);
        tween::ShakePosition(*arm, 0.2f, -0.2f, {.vibrato = 30, .randomness = 90.0f, .snapping = false, .fadeOut = true});
    }
    if (soundControl) soundControl->PlayPenCannotDrawSound();
}

void WaitInDMVMainActorController::UpdateBoardView() {
    // During a stand-up the screen is FakeNumber, which differs from both Left and Right, so the
    // tests below could replace it as soon as the hand passed a trigger.
    if (isStandingUp || !model) return;
    const float x = transform().localPosition().x;
    // Between Min and Max neither branch applies and the current page stays, which keeps a hand
    // resting near the middle from flipping pages back and forth.
    if (x > boardViewTriggerRangeX.Max && model->FormScreen.Value() != EFormScreen::Right) {
        Send<Command::ChangeFormScreenStateCommand>(EFormScreen::Right);
        screenYRange = rightScreenRangeY;
    } else if (x < boardViewTriggerRangeX.Min && model->FormScreen.Value() != EFormScreen::Left) {
        Send<Command::ChangeFormScreenStateCommand>(EFormScreen::Left);
        screenYRange = leftScreenRangeY;
    }
}

void WaitInDMVMainActorController::UpdatePenPoint() {
    if (auto* point = penPoint.get()) Send<Command::BroadcastPenPointPositionCommand>(point->position());
    // Ends a stroke that has entered a zone by the same path as a button release, so the hand, the
    // sound and the clipboard all follow.
    if (isDrawing && isPenInNoDrawZone) PerformInteraction(false);
}

// Maps negative angles to their positive equivalent: -10 becomes 350, and -370 also becomes 350
// because fmod leaves 10. Angles from 0 up are returned unchanged, even above 360.
float WaitInDMVMainActorController::NormalizeAngle(float a) { return a >= 0 ? a : 360.0f - std::fmod(-a, 360.0f); }

float WaitInDMVMainActorController::ArmAngleFor(float localX) const {
    const float span = armPositionRangeX.Max - armPositionRangeX.Min;
    // Clamping holds the arm at its end angle when the hand goes beyond the range.
    const float x = std::min(std::max(localX, armPositionRangeX.Min), armPositionRangeX.Max);
    const float zMax = NormalizeAngle(armRotationRangeZ.Max);
    const float zMin = NormalizeAngle(armRotationRangeZ.Min);
    if (span == 0.0f) return zMax;  // a degenerate span: the left end's angle
    // The left end gets the largest angle and the right end the smallest. With positions 0 to 4
    // and angles 10 to 30, an x of 1 gives 30 - 0.25 * 20 = 25.
    return zMax - (x - armPositionRangeX.Min) / span * (zMax - zMin);
}

void WaitInDMVMainActorController::UpdateArmRotation() { transform().SetLocalEulerAngles({0, 0, ArmAngleFor(transform().localPosition().x)}); }

void WaitInDMVMainActorController::OnCallNumberChanged(int number) {
    if (!model) return;
    if (number == model->FakeTicketNumber) Send<Command::ChangeAdamStandUpStateCommand>(EAdamStandUpState::StandUpFakeNumber);
    if (number == model->RealTicketNumber) {
        // Set before the command, since OnStandUpStateChanged reads it to tell the final stand-up
        // from the one that returns to the seat.
        isRealNumberCalled = true;
        Send<Command::ChangeAdamStandUpStateCommand>(EAdamStandUpState::StandUpRealNumber);
    }
}

void WaitInDMVMainActorController::StandUpFake() { Send<Command::ChangeAdamStandUpStateCommand>(EAdamStandUpState::StandUpFakeNumber); }

// Has the same effect as calling the real ticket's number, but leaves CallNumber as it is.
void WaitInDMVMainActorController::StandUpReal() {
    isRealNumberCalled = true;
    Send<Command::ChangeAdamStandUpStateCommand>(EAdamStandUpState::StandUpRealNumber);
}

void WaitInDMVMainActorController::OnStandUpStateChanged(EAdamStandUpState state) {
    // Sitting down needs no work here: ReturnToSeat sends that state itself and restores control
    // when its move ends.
    if (state == EAdamStandUpState::SitDown) return;
    // The pen lifts before the hand is moved for Adam: the automatic moves never draw.
    if (isDrawing || penPressed) PerformInteraction(false);
    // A move held as the input goes off would go on pushing the hand once the tweens let go.
    AbstractHandMainActorController::PerformMove({0, 0});
    // Raised before the screen changes so that UpdateBoardView leaves FakeNumber in place.
    isStandingUp = true;
    Send<Command::ChangeFormScreenStateCommand>(EFormScreen::FakeNumber);
    SwitchInputEnabled(false);
    // Only the lower bound moves, to the height of the call position; ReturnToSeat restores the
    // whole range.
    screenYRange.Min = armMovePositionOnCall.y;
    const engine::Vector3 callPosition{armMovePositionOnCall.x, armMovePositionOnCall.y, 0};
    // For the real number nothing is scheduled after the move, so input stays off and isStandingUp
    // stays true.
    if (isRealNumberCalled) {
        tween::LocalMove(transform(), callPosition, 1.0f).SetEase(engine::Ease::InOutCubic);
        return;
    }
    if (auto* ticket = ticketAnimator.get()) ticket->SetTrigger(kDropHash);
    tween::Rotate(transform(), initialEulerAngles, 1.0f, engine::RotateMode::Shortest).SetEase(engine::Ease::InOutCubic);
    tween::LocalMove(transform(), callPosition, 1.0f).SetEase(engine::Ease::InOutCubic).OnComplete(*this, [this] { ReturnToSeat(); });
    // Runs on its own timer beside the hand's move, and only for the fake number.
    RxTimerExtension::AttachRxTimer(*this, achievementDelay, [this] { UnlockTicketAchievement(); });
}

// Runs after the 1 s move to the call position: 3 s of delay and 1 s back make about 5 s before
// the player has control again.
void WaitInDMVMainActorController::ReturnToSeat() {
    tween::LocalMove(transform(), {initialLocalPosition.x, initialLocalPosition.y, 0}, 1.0f)
        .SetDelay(3.0f)
        .OnStart(*this, [this] {
            // The pose and page change when the hand sets off, so the views can move along with
            // it.
            Send<Command::ChangeAdamStandUpStateCommand>(EAdamStandUpState::SitDown);
            Send<Command::ChangeFormScreenStateCommand>(EFormScreen::Left);
        })
        .OnComplete(*this, [this] {
            // Cleared only at the end, so the hand's passage over the board cannot switch pages on
            // the way.
            isStandingUp = false;
            SwitchInputEnabled(true);
            screenYRange = leftScreenRangeY;
        });
}

void WaitInDMVMainActorController::UnlockTicketAchievement() { UnlockAchievement("L072_A0"); }

}  // namespace Codes::Levels::L072

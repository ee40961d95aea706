/*
 * Drives the player's hand, which has two modes picked by the doctor's state in the model. With no
 * doctor it moves and interacts through the base class; at RatePain the direction keys change
 * painRating instead, and a press turns that rating into the doctor's next state. Changes to the
 * doctor, the mattress level and the rating arrive through subscriptions made in InitActor, which
 * lock or reopen input and place the hand. Input being on is therefore not enough to act: the
 * handlers also check the doctor's state and whether the hand is still sliding.
 */
#include "Codes/Levels/L099/HospitalizedMainActorController.h"

#include <algorithm>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L099 {

namespace tween = engine::tween;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using InputActors = Modules::InputSystem::Actor::Base::IGameInputActor;

void HospitalizedMainActorController::InitActor() {
    // The inner cast fixes which base path leads to IGameInputActor, should the class inherit it
    // by more than one.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors*>(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SetInput(true);
    AbstractHandMainActorController::InitActor();
    // ResetHand returns the hand to this place, so it has to be stored before any rating moves the
    // hand.
    initialLocalPosition = transform().localPosition();
    if (auto* bubble = burgerThinkingBubble.get()) bubble->SetLocalScale(engine::Vector3::zero());
    auto* model = Container::HospitalizedContainer::StartingModel();
    model->MattressLevel.Subscribe(*this, [this](EMattressLevel level) { OnMattressLevelChanged(level); });
    model->DoctorState.Subscribe(*this, [this](EDoctorState state) { OnDoctorStateChanged(state); });
    painRating.Subscribe(*this, [this](EPainRating rating) { OnPainRatingChanged(rating); });
}

// Without a live model this answers None, so the hand then behaves as if no doctor were there.
EDoctorState HospitalizedMainActorController::Doctor() const {
    auto* model = Container::HospitalizedContainer::LiveModel();
    return model ? model->DoctorState.Value() : EDoctorState::None;
}

// Presses made during a slide between rating points are dropped, not queued, because the flag
// stays set until the slide completes.
bool HospitalizedMainActorController::AtBoard() const { return Doctor() == EDoctorState::RatePain && !isRatingMoving; }

void HospitalizedMainActorController::SetInput(bool on) {
    inputOn = on;
    SwitchInputEnabled(on);
}

void HospitalizedMainActorController::SetInputAfter(float seconds) {
    RxTimerExtension::AttachRxTimer(*this, seconds, [this] { SetInput(true); });
}

// Input is switched on again during RatePain for the rating keys, so this check, not inputOn,
// keeps the hand from wandering off the board.
void HospitalizedMainActorController::PerformMove(engine::Vector2 direction) {
    if (Doctor() != EDoctorState::None) return;
    AbstractHandMainActorController::PerformMove(direction);
}

void HospitalizedMainActorController::Update() {
    if (Doctor() != EDoctorState::None) return;
    AbstractHandMainActorController::Update();
}

void HospitalizedMainActorController::PerformInteraction(bool isPressed) {
    if (!isPressed) return;
    const EDoctorState doctor = Doctor();
    if (doctor == EDoctorState::None) {
        AbstractHandMainActorController::PerformInteraction(isPressed);
    } else if (doctor == EDoctorState::RatePain) {
        Send<Container::Command::ChangeDoctorStateCommand>(StateForRating(painRating.Value()));
    }
    // Runs for a press in any doctor state. Confirming Burger relies on it: the later reset to
    // Good happens outside RatePain, where OnPainRatingChanged returns before touching the bubble.
    if (auto* bubble = burgerThinkingBubble.get()) tween::Scale(*bubble, 0.0f, kBubbleTime).SetEase(engine::Ease::InBack);
}

EDoctorState HospitalizedMainActorController::StateForRating(EPainRating rating) {
    switch (rating) {
        case EPainRating::Good: return EDoctorState::Leaving;
        case EPainRating::Medium: return EDoctorState::RefillBagMedium;
        case EPainRating::Big: return EDoctorState::RefillBagBig;
        case EPainRating::Burger: return EDoctorState::BringBurger;
    }
    // Reached only by a value outside the enum, which is treated like Good.
    return EDoctorState::Leaving;
}

void HospitalizedMainActorController::OnStartPerformLeft(bool pressed) {
    if (pressed && painRating.Value() != EPainRating::Burger && AtBoard()) StepPainRating(-1);
}

void HospitalizedMainActorController::OnStartPerformRight(bool pressed) {
    if (pressed && painRating.Value() != EPainRating::Burger && AtBoard()) StepPainRating(1);
}

// Burger can be picked only while the TV is on Channel1. Left and right ignore it once chosen, so
// Down is the one key that leaves it.
void HospitalizedMainActorController::OnStartPerformUp(bool pressed) {
    auto* model = Container::HospitalizedContainer::LiveModel();
    if (!pressed || !model || model->TvChannel.Value() != ETvChannel::Channel1) return;
    if (painRating.Value() != EPainRating::Burger && AtBoard()) painRating.SetValue(EPainRating::Burger);
}

void HospitalizedMainActorController::OnStartPerformDown(bool pressed) {
    // Goes back to Good whatever was chosen before: Big, then Up, then Down ends at Good.
    if (pressed && painRating.Value() == EPainRating::Burger && AtBoard()) painRating.SetValue(EPainRating::Good);
}

void HospitalizedMainActorController::StepPainRating(int delta) {
    // The range ends at Big, so stepping does not lead to Burger; a right step at Big writes Big
    // again.
    const int next = std::clamp(static_cast<int>(painRating.Value()) + delta, 0, static_cast<int>(EPainRating::Big));
    painRating.SetValue(static_cast<EPainRating>(next));
}

void HospitalizedMainActorController::OnPainRatingChanged(EPainRating rating) {
    // Keeps the reset in ResetHand from sliding the hand back to the board after the doctor has
    // moved on.
    if (Doctor() != EDoctorState::RatePain) return;
    // Stops a move or turn still running on the hand, which would otherwise pull against the new
    // ones.
    tween::Kill(transform());
    isRatingMoving = true;
    const auto index = static_cast<size_t>(rating);
    // The rating's number is the index into ratePainPoints, so the scene list has to follow the
    // enum's order.
    if (index < ratePainPoints.size() && ratePainPoints[index].get()) {
        tween::Move(transform(), ratePainPoints[index]->position(), kRatingMoveTime).OnComplete(*this, [this] { isRatingMoving = false; });
    } else {
        // With no point there is no slide to complete; a flag left set would hold AtBoard false
        // and block every further rating key.
        isRatingMoving = false;
    }
    tween::LocalRotate(transform(), rating == EPainRating::Burger ? engine::Vector3::zero() : ratePainRotation, kRatingMoveTime);
    if (auto* bubble = burgerThinkingBubble.get()) {
        tween::Kill(*bubble);
        if (rating == EPainRating::Burger) {
            tween::Scale(*bubble, 1.0f, kBubbleTime).SetEase(engine::Ease::OutBack);
        } else {
            tween::Scale(*bubble, 0.0f, kBubbleTime).SetEase(engine::Ease::InBack);
        }
    }
}

// Closes input while the doctor walks or works and reopens it after a pause at None and RatePain.
// The hand stays at the board through a refill and is put back once Leaving follows.
void HospitalizedMainActorController::OnDoctorStateChanged(EDoctorState state) {
    auto* model = Container::HospitalizedContainer::LiveModel();
    const float pause = model ? model->CutsceneTransitionTime : 1.0f;
    switch (state) {
        case EDoctorState::None:
            SetInputAfter(pause);
            break;
        case EDoctorState::RatePain:
            // Calls the base directly because the override drops moves while a doctor is present,
            // and the hand's last direction has to be zeroed.
            AbstractHandMainActorController::PerformMove(engine::Vector2::zero());
            transform().SetLocalEulerAngles(ratePainRotation);
            // Point 0 belongs to the rating with value 0, and the hand is set there at once
            // instead of sliding.
            if (!ratePainPoints.empty() && ratePainPoints[0].get()) transform().SetPosition(ratePainPoints[0]->position());
            SetInputAfter(pause);
            break;
        case EDoctorState::Coming:
        case EDoctorState::RefillBagMedium:
        case EDoctorState::RefillBagBig:
            AbstractHandMainActorController::PerformMove(engine::Vector2::zero());
            SetInput(false);
            break;
        case EDoctorState::Leaving:
        case EDoctorState::BringBurger:
            AbstractHandMainActorController::PerformMove(engine::Vector2::zero());
            SetInput(false);
            // The hand keeps its pose for the length of the pause and only then jumps back.
            RxTimerExtension::AttachRxTimer(*this, pause, [this] { ResetHand(); });
            break;
    }
}

void HospitalizedMainActorController::ResetHand() {
    transform().SetLocalPosition(initialLocalPosition);
    transform().SetLocalEulerAngles(engine::Vector3::zero());
    painRating.SetValue(EPainRating::Good);
}

void HospitalizedMainActorController::OnMattressLevelChanged(EMattressLevel level) {
    auto* model = Container::HospitalizedContainer::LiveModel();
    float pause = model ? model->MattressChangePause() : 4.0f;
    // The buttons step one level at a time, so Level1 straight to Level4 is the collapse and gets
    // the reset time. Level1 to Level2 takes the normal pause.
    if (level == EMattressLevel::Level4 && lastMattressLevel == EMattressLevel::Level1) pause = model ? model->MattressResetTime : 0.6f;
    SetInput(false);
    SetInputAfter(pause);
    // Stored last, because the test above needs the level before this change.
    lastMattressLevel = level;
}

}  // namespace Codes::Levels::L099

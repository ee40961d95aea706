/*
 * Keeps the held steering key and the pedal flags from the input callbacks, and hands them to the
 * car body in each physics step. Separately, each frame advances the idle and blocking timers,
 * which can end the car park part by sending a mode. Both paths stay shut until InitActor has run.
 * Mode changes come back through the model's subscription, which resets the car, and the race's
 * end event starts the penalty text.
 */
#include "Codes/Levels/L021/ParkingGameCarController.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L021 {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace tween = engine::tween;

void ParkingGameCarController::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = inputController.get()) input->RegisterCommand(this);
    // Taken before the mode subscription below, whose handler moves the car back to this point.
    startPosition = transform().position();
    isInitialised_ = true;
    if (auto* model = Model()) model->CurrentGameMode.Subscribe(*this, [this](GameMode m) { OnGameModeChanged(m); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyRacingGameEndEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyRacingGameEndEventArgs& e) { OnRacingGameEnd(e.IsEscaped); }));
}

// The last key pressed wins. Press left (-1), press right (1), release left: steerKey is already
// Right, so nothing changes and the car keeps steering right.
void ParkingGameCarController::OnStartPerformLeft(bool isPressed) {
    if (isPressed) {
        steerValue = -1.0f;
        steerKey = CarControllDirection::Left;
    } else if (steerKey == CarControllDirection::Left) {
        steerValue = 0.0f;
        steerKey = CarControllDirection::None;
    }
}

void ParkingGameCarController::OnStartPerformRight(bool isPressed) {
    if (isPressed) {
        steerValue = 1.0f;
        steerKey = CarControllDirection::Right;
    } else if (steerKey == CarControllDirection::Right) {
        steerValue = 0.0f;
        steerKey = CarControllDirection::None;
    }
}

void ParkingGameCarController::DriveCar() {
    if (!isInitialised_) return;
    if (auto* car = parkingGameCar.get()) car->UpdateMovement(steerKey, steerValue, isUpPressed, isDownPressed, false, false);
}

void ParkingGameCarController::OnGameModeChanged(GameMode newMode) {
    // Cleared on a change to any mode, before the test for this controller's own mode.
    idleTimer = 0.0f;
    SwitchInputEnabled(newMode == mode);
    if (newMode != mode) return;
    transform().SetPosition(startPosition);
    transform().SetLocalRotation(engine::Quaternion::identity());
}

void ParkingGameCarController::Update() {
    if (isInitialised_) UpdateIdleAndClogging(engine::Time::deltaTime());
}

void ParkingGameCarController::UpdateIdleAndClogging(float dt) {
    // A controller whose own mode is Racing stops here, so it never counts idle time or sends
    // Ending.
    if (mode != GameMode::Parking || CurrentMode() != GameMode::Parking) return;
    if (IsClogging) {
        cloggingTimer += dt;
        // Logged once: the level has no achievement for it.
        if (cloggingTimer >= maxCloggingTime && !hasLoggedClogging) {
            hasLoggedClogging = true;
            MorvLib::Core::Logger::D::Log(kCloggingText);
        }
        // Returning here holds the idle time: 12 s idle, then 5 s of blocking, resumes from 12 s.
        return;
    }
    cloggingTimer = 0.0f;
    if (!steerKey.empty() || isUpPressed) {
        idleTimer = 0.0f;
        return;
    }
    // Steering or forward must stay released for the whole span, since one frame with either held
    // starts the count again from 0.
    idleTimer += dt;
    if (idleTimer >= maxIdleTime) SendMode(GameMode::Ending);
}

void ParkingGameCarController::OnRacingGameEnd(bool isEscaped) {
    if (!isEscaped) ShowPenalty().Forget();
}

engine::Task<> ParkingGameCarController::ShowPenalty() {
    // The token ends the wait if the controller is destroyed, so the code after it does not run on
    // a dead object.
    co_await engine::Delay(500, engine::GetCancellationTokenOnDestroy(*this));
    auto* text = penalty.get();
    if (!text) co_return;
    engine::Ref<engine::WorldText> ref(text);
    text->transform().SetLocalPosition({0, 0, 0});
    tween::LocalMove(text->transform(), {0, 2, 0}, 1.5f).SetEase(engine::Ease::OutCubic).OnComplete(*text, [ref] {
        if (auto* t = ref.get()) t->transform().SetLocalPosition({0, 0, 0});
    });
    // Fading in for 0.3 s and out for 1.2 s fills the 1.5 s of the rise, so the text has faded by
    // the time it is put back at its starting place.
    tween::Fade(*text, 1.0f, 0.3f).OnComplete(*text, [ref] {
        if (auto* t = ref.get()) tween::Fade(*t, 0.0f, 1.2f);
    });
}

}  // namespace Codes::Levels::L021

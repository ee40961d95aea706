/*
 * Drives the level's cameras from two sources: the flow's own states, which show the intro,
 * interaction and ending cameras, and LevelState, which switches the roof camera and sets the
 * height range of the interaction camera's lock. InitializeOnEntry connects the handlers for
 * LevelState and for the fall. Entering End feeds back into the second source, since it sends a
 * LevelState change that OnLevelStateChanged then handles.
 */
#include "Codes/Levels/L067/L067LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L067 {

using Container::ELevelState;
using FlowMachine::StateMachineDefaultDefines;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void L067LevelFlow::Show(engine::VirtualCamera* camera, bool shown) {
    if (camera) camera->gameObject().SetActive(shown);
}

void L067LevelFlow::InitializeOnEntry() {
    // Subscribing calls OnLevelStateChanged at once with the current state; for Main that hides
    // roofCam and sets climbCamYRange from the start.
    Container::WaitInOfficeContainer::StartingModel()->LevelState.Subscribe(*this, [this](ELevelState s) { OnLevelStateChanged(s); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyFallFromChairArgs>(*this, [this] { OnFallFromChair(); });
}

void L067LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Introduction)) {
        RxTimerExtension::AttachRxTimer(*this, introCamDelay, [this] {
            Show(introComputerCam.get(), true);
            // Nested so that the boot delay counts from the camera's appearance: with the defaults
            // the camera shows at 1 s and the command goes out at 3.5 s.
            RxTimerExtension::AttachRxTimer(*this, introBootDelay, [this] { Container::WaitInOfficeContainerUser::template Send<Container::Command::DoIntroComputerBootCommand>(); });
        });
    } else if (IsInState(StateMachineDefaultDefines::Interaction)) {
        Show(interactionCam.get(), true);
    } else if (IsInState(StateMachineDefaultDefines::End)) {
        // "End" is entered once; a repeated entry changes nothing.
        if (endEntered_) return;
        endEntered_ = true;
        Show(endingCam.get(), true);
        // Going back to Main hides roofCam and lets an open office panel close; if the state is
        // Main already, subscribers hear nothing.
        Container::WaitInOfficeContainerUser::template Send<Container::Command::SwitchLevelStateCommand>(ELevelState::Main);
    }
}

void L067LevelFlow::OnLevelStateChanged(ELevelState levelState) {
    auto* lock = interactionCamLock.get();
    switch (Common::Utils::CheckedEnum(levelState, 6, "levelState")) {
        case ELevelState::Rooftop: Show(roofCam.get(), true); break;
        case ELevelState::Main:
            Show(roofCam.get(), false);
            if (lock) lock->lockYPositionRange = climbCamYRange;
            break;
        case ELevelState::AdamComputer:
        case ELevelState::TaylorComputer:
        case ELevelState::Fencing:
            // Minimum and maximum are the same, which leaves the camera a single height.
            if (lock) lock->lockYPositionRange = {deskCamY, deskCamY};
            break;
        case ELevelState::ChairGame:
            if (lock) lock->lockYPositionRange = climbCamYRange;
            break;
    }
}

void L067LevelFlow::OnFallFromChair() {
    auto* camera = interactionCam.get();
    if (!camera) return;
    // Must be read before SetFollow clears it, since the completion below puts this target back.
    engine::Ref<engine::Transform> followed(camera->follow());
    camera->SetFollow(nullptr);
    // Following and the height lock both steer the camera's position, so they are off while the
    // shake moves it.
    if (auto* lock = interactionCamLock.get()) lock->lockY = false;
    engine::tween::ShakeOptions options;
    options.vibrato = fallShakeVibrato;
    options.randomness = 90.0f;
    options.snapping = false;
    options.fadeOut = true;
    options.mode = engine::ShakeRandomness::Harmonic;
    tween::ShakePosition(camera->transform(), fallShakeTime, fallShakeStrength, options)
        .SetTarget(*this)
        .OnComplete(*this, [this, followed] {
            // The camera and its lock are fetched again and tested, as either may be gone by the
            // time the shake ends.
            if (auto* c = interactionCam.get()) c->SetFollow(followed.get());
            if (auto* lock = interactionCamLock.get()) lock->lockY = true;
        });
}

}  // namespace Codes::Levels::L067

/*
 * Turns changes of Adam's standing place into camera views, cutscene switches and a departure
 * request to the lift, and polls in Update whether he can board. InitializeOnEntry subscribes to
 * both models, and setUp_ holds the per-frame steps back until that is done.
 * OnStandingPlaceChanged compares the new place with the previous one, because the view to show
 * depends on where Adam came from.
 */
#include "Codes/Levels/L065/L065LevelFlow.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L065 {

using Container::EStandingPlace;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void L065LevelFlow::InitializeOnEntry() {
    // This field and the timer are set before the subscription below, whose first call already
    // reads both.
    previousStandingPlace = EStandingPlace::L1;
    forceCloseTimer = forceCloseTriggerTime;
    AudioKit::PlaySound(SoundEvent::L065_Music_Lobby, EAudioPlayerType::Music);
    auto* adam = Container::WaitForElevatorContainer::StartingModel<Container::Model::AdamModel>();
    adam->StandingPlace.Subscribe(*this, [this](EStandingPlace p) { OnStandingPlaceChanged(p); });
    auto* lift = Container::WaitForElevatorContainer::StartingModel<Container::Model::ElevatorModel>();
    lift->IsElevatorOpen.Subscribe(*this, [this](bool open) { doorsOpen = open; });
    setUp_ = true;
}

void L065LevelFlow::Update() {
    FlowMachine::LevelFlow<WaitForElevatorMainActorController>::Update();
    if (!setUp_) return;
    TryEnterElevator();
    TickForceCloseTimer(engine::Time::deltaTime());
}

void L065LevelFlow::OnEnterIntroduction() {
    if (auto* adam = GetMainActor()) adam->DoIntroWalk();
}

void L065LevelFlow::TryEnterElevator() {
    if (!doorsOpen || adamEnteredElevator) return;
    auto* adam = ModelOf<Container::Model::AdamModel>();
    if (!adam || !adam->IsInFrontOfElevator.Value()) return;
    // Set before the walk starts, so later frames with the doors still open do not start it again.
    adamEnteredElevator = true;
    if (auto* actor = GetMainActor()) actor->WalksToElevatorEnd();
}

void L065LevelFlow::TickForceCloseTimer(float dt) {
    auto* adam = ModelOf<Container::Model::AdamModel>();
    if (!adam || adam->StandingPlace.Value() != EStandingPlace::StairsRoom) return;
    // Stops at the first value at or below zero. With 60 s at entry, returning to the lobby after
    // 45 s still asks for the distance test; after 61 s it does not.
    if (forceCloseTimer > 0.0f) forceCloseTimer -= dt;
}

// The five cameras go off before the chosen one goes on, so a null camera leaves them all off.
void L065LevelFlow::ShowOnly(engine::GameObject* camera) {
    for (auto* c : {cameraInteraction.get(), cameraFloorB3.get(), cameraStairsRoom.get(), cameraEnterF1.get(), cameraEnterB3.get()})
        if (c) c->SetActive(false);
    if (camera) camera->SetActive(true);
}

void L065LevelFlow::ShowAfterEnterView(engine::GameObject* enterView, engine::GameObject* floorView) {
    ShowOnly(enterView);
    RxTimerExtension::AttachRxTimer(*this, enterCamTime, [this, view = engine::Ref<engine::GameObject>(floorView)] { ShowOnly(view.get()); });
}

void L065LevelFlow::OnStandingPlaceChanged(EStandingPlace place) {
    switch (place) {
        case EStandingPlace::StairsRoom:
            forceCloseTimer = forceCloseTriggerTime;
            ShowOnly(cameraStairsRoom.get());
            cutsceneControl.SetCutscenesActive(false, true);
            break;
        case EStandingPlace::B3:
            if (previousStandingPlace != EStandingPlace::L1)
                ShowAfterEnterView(cameraEnterB3.get(), cameraFloorB3.get());
            else
                ShowOnly(cameraFloorB3.get());
            cutsceneControl.SetCutscenesActive(true, false);
            break;
        case EStandingPlace::L1:
            Container::WaitForElevatorContainerUser::Send<Container::Command::ForceMoveElevatorCommand>(12, forceCloseTimer > 0.0f);
            if (previousStandingPlace != EStandingPlace::L1)
                ShowAfterEnterView(cameraEnterF1.get(), cameraInteraction.get());
            else
                ShowOnly(cameraInteraction.get());
            cutsceneControl.SetCutscenesActive(true, false);
            break;
    }
    // Written last, because the cases above need the place Adam has just left: B3 after StairsRoom
    // shows cameraEnterB3 first, B3 after L1 goes straight to cameraFloorB3.
    previousStandingPlace = place;
}

}  // namespace Codes::Levels::L065

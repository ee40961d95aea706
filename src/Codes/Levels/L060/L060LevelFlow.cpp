#include "Codes/Levels/L060/L060LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L060 {

using Container::EAdamState;
using Container::EArea;
using FlowMachine::StateMachineDefaultDefines;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void L060LevelFlow::ShowCamera(engine::VirtualCamera* camera, bool on) {
    if (camera) camera->gameObject().SetActive(on);
}

void L060LevelFlow::InitializeOnEntry() {
    auto* model = Container::WaitForPoopContainer::StartingModel();
    model->CurrentArea.Subscribe(*this, [this](EArea a) { OnAreaChanged(a); });
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    lastArea = EArea::Restroom;
    Listen<Container::Event::NotifyRefreshPolyNavMapArgs>(*this, [this] {
        if (auto* map = restroomPolyNavMap.get()) map->Refresh();
    });
    Listen<Container::Event::NotifyManFinishPoopingArgs>(*this, [this] { OnManFinishPooping(); });
    ShowCamera(introCamera.get(), true);
    ShowCamera(leftCamera.get(), false);
    AudioKit::PlaySound(SoundEvent::L060_Music_Restroom, EAudioPlayerType::Music);
}

void L060LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Interaction)) {
        ShowCamera(introCamera.get(), false);
        ShowCamera(leftCamera.get(), true);
    }
}

void L060LevelFlow::OnAreaChanged(EArea area) {
    if (area == lastArea) return;
    ShowCamera(rightCamera.get(), area == EArea::JanitorCloset);
    ShowCamera(leftCamera.get(), area == EArea::Restroom);
    lastArea = area;
}

void L060LevelFlow::OnManFinishPooping() {
    auto* model = Model();
    if (model && model->CurrentArea.Value() != EArea::Restroom) {
        isEndCameraPending = true;
        return;
    }
    ShowCamera(poopManCamera.get(), true);
    ShowCamera(leftCamera.get(), false);
    RxTimerExtension::AttachRxTimer(*this, 3.0f, [this] {
        ShowCamera(poopManCamera.get(), false);
        ShowCamera(endCamera.get(), true);
    });
}

void L060LevelFlow::OnAdamStateChanged(EAdamState state) {
    auto* model = Model();
    // Adam's first idle moment back in the restroom starts the final walk, which sets Moving inside
    // the Idle notification; a listener after the freed cell hears only that Moving. Both mean
    // he is idle or walking in the restroom with the cell free.
    const bool idleOrWalking = state == EAdamState::Idle || state == EAdamState::Moving;
    if (!isEndCameraPending || !idleOrWalking || !model || model->CurrentArea.Value() != EArea::Restroom) return;
    // The flag stays: a later idle moment in the restroom shows the same camera again.
    ShowCamera(leftCamera.get(), false);
    ShowCamera(endCamera.get(), true);
}

}  // namespace Codes::Levels::L060

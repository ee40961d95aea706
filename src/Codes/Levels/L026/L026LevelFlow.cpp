/*
 * Drives the level's cameras and its timed state changes. Set-up subscribes to the climb areas and
 * to Adam's resets, and state entries then start the timers. The introduction runs as a coroutine
 * that ends by handing Adam over to the container's walk command, while the end state triggers its
 * successor from a timer. Handlers fire long after they were set up, so cameras are looked up or
 * tested again at the moment of use.
 */
#include "Codes/Levels/L026/L026LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/L026/Gameplay/Locators/SneakOutLocators.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/rx/ObservableTriggers.h"

namespace Codes::Levels::L026 {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void L026LevelFlow::InitializeOnEntry() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyResetAdamArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyResetAdamArgs&) { OnResetAdam(); }));
    WatchClimbArea(goiTrigger1.get(), vCamGoi1.get(), "goiTrigger1", "vCamGoi1", true);
    WatchClimbArea(goiTrigger2.get(), vCamGoi2.get(), "goiTrigger2", "vCamGoi2", true);
    WatchClimbArea(goiTrigger3.get(), vCamGoi3.get(), "goiTrigger3", "vCamGoi3", true);
    WatchClimbArea(goiTrigger1.get(), vCamGoi1.get(), "goiTrigger1", "vCamGoi1", false);
    WatchClimbArea(goiTrigger2.get(), vCamGoi2.get(), "goiTrigger2", "vCamGoi2", false);
    WatchClimbArea(goiTrigger3.get(), vCamGoi3.get(), "goiTrigger3", "vCamGoi3", false);
    if (auto* frame = cutsceneControl.frameOutlineGroupControl.get()) {
        frame->FlipMaskMeshStencil(true, false);
    } else {
        engine::Log::Error(name() + " : cutsceneControl.frameOutlineGroupControl is not set");
    }
}

void L026LevelFlow::WatchClimbArea(engine::Collider2D* area, engine::GameObject* camera, const char* field, const char* cameraField,
                                   bool entries) {
    // The area is tested before the camera, so when both are missing only the area's field is
    // named.
    if (!area) {
        // Reported once, with the entries.
        if (entries) engine::Log::Error(name() + " : " + field + " is not set");
        return;
    }
    if (!camera) {
        // Reported once, with the entries; the area is not watched.
        if (entries) engine::Log::Error(name() + " : " + cameraField + " is not set");
        return;
    }
    // The handler outlives this call, so it holds a Ref and tests it on each event instead of
    // keeping the raw pointer.
    engine::Ref<engine::GameObject> cam(camera);
    auto stream = entries ? engine::OnTriggerEnter2DAsObservable(area->gameObject())
                          : engine::OnTriggerExit2DAsObservable(area->gameObject());
    // `entries` picks the stream and is also the value given to SetActive: true shows on entry,
    // false hides on exit.
    stream.Subscribe(*this, [cam, entries](engine::Collider2D* other) {
        if (!Gameplay::Locators::Carries<Gameplay::Locators::PotLocator>(other)) return;
        if (auto* go = cam.get()) go->SetActive(entries);
    });
}

void L026LevelFlow::SetShown(engine::GameObject* camera, const char* field, bool shown) {
    if (!camera) {
        engine::Log::Error(name() + " : " + field + " is not set");
        return;
    }
    camera->SetActive(shown);
}

void L026LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Introduction)) {
        RxTimerExtension::AttachRxTimer(*this, introTime, [this] { PlayIntroduction().Forget(); });
    } else if (IsInState(StateMachineDefaultDefines::End)) {
        SetShown(vCamEnd.get(), "vCamEnd", true);
        RxTimerExtension::AttachRxTimer(*this, endTime, [this] { TriggerState(StateMachineDefaultDefines::Exit); });
    }
}

engine::Task<> L026LevelFlow::PlayIntroduction() {
    // The split takes time and this flow may be destroyed meanwhile; after the co_await, members
    // are reached only through `self`, once it has tested non-null.
    engine::Ref<L026LevelFlow> self(this);
    try {
        co_await cutsceneControl.PlayCutsceneSplit(0.0f, false, 2.0f);
    } catch (...) {
        // A split cut short (its objects went) still lets Adam walk in.
    }
    if (!self) co_return;
    self->SetShown(self->vCamInteraction.get(), "vCamInteraction", true);
    self->SendWhileLive(Container::Command::DoIntroWalkCommand(true));
}

void L026LevelFlow::OnResetAdam() {
    SetShown(vCamSpot.get(), "vCamSpot", true);
    // The hiding goes through SetShown as well, so a missing vCamSpot logs twice per reset: at
    // once and again after spotCamTime.
    RxTimerExtension::AttachRxTimer(*this, spotCamTime, [this] { SetShown(vCamSpot.get(), "vCamSpot", false); });
}

}  // namespace Codes::Levels::L026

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

namespace {
void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
bool CarriesPot(const engine::Collider2D* other) {
    return other && other->gameObject().GetComponent<Gameplay::Locators::PotLocator>() != nullptr;
}
}  // namespace

void L026LevelFlow::InitializeOnEntry() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyResetAdamArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyResetAdamArgs&) { OnResetAdam(); }));
    WatchClimbArea(goiTrigger1.get(), vCamGoi1.get(), "goiTrigger1", true);
    WatchClimbArea(goiTrigger2.get(), vCamGoi2.get(), "goiTrigger2", true);
    WatchClimbArea(goiTrigger3.get(), vCamGoi3.get(), "goiTrigger3", true);
    WatchClimbArea(goiTrigger1.get(), vCamGoi1.get(), "goiTrigger1", false);
    WatchClimbArea(goiTrigger2.get(), vCamGoi2.get(), "goiTrigger2", false);
    WatchClimbArea(goiTrigger3.get(), vCamGoi3.get(), "goiTrigger3", false);
    if (auto* frame = cutsceneControl.frameOutlineGroupControl.get()) {
        frame->FlipMaskMeshStencil(true, false);
    } else {
        engine::Log::Error(name() + " : cutsceneControl.frameOutlineGroupControl is not set");
    }
}

void L026LevelFlow::WatchClimbArea(engine::Collider2D* area, engine::GameObject* camera, const char* field, bool entries) {
    if (!area) {
        // Reported once, with the entries.
        if (entries) engine::Log::Error(name() + " : " + field + " is not set");
        return;
    }
    engine::Ref<engine::GameObject> cam(camera);
    auto stream = entries ? engine::OnTriggerEnter2DAsObservable(area->gameObject())
                          : engine::OnTriggerExit2DAsObservable(area->gameObject());
    stream.Subscribe(*this, [cam, entries](engine::Collider2D* other) {
        if (CarriesPot(other)) SetShown(cam.get(), entries);
    });
}

void L026LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Introduction)) {
        RxTimerExtension::AttachRxTimer(*this, introTime, [this] { PlayIntroduction().Forget(); });
    } else if (IsInState(StateMachineDefaultDefines::End)) {
        SetShown(vCamEnd.get(), true);
        RxTimerExtension::AttachRxTimer(*this, endTime, [this] { TriggerState(StateMachineDefaultDefines::Exit); });
    }
}

engine::Task<> L026LevelFlow::PlayIntroduction() {
    engine::Ref<L026LevelFlow> self(this);
    try {
        co_await cutsceneControl.PlayCutsceneSplit(0.0f, false, 2.0f);
    } catch (...) {
        // A split cut short (its objects went) still lets Adam walk in.
    }
    if (!self) co_return;
    SetShown(self->vCamInteraction.get(), true);
    self->SendWhileLive(Container::Command::DoIntroWalkCommand(true));
}

void L026LevelFlow::OnResetAdam() {
    SetShown(vCamSpot.get(), true);
    RxTimerExtension::AttachRxTimer(*this, spotCamTime, [this] { SetShown(vCamSpot.get(), false); });
}

}  // namespace Codes::Levels::L026

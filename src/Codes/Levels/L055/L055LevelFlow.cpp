/*
 * Runs the level's timeline from set-up to exit. Entering "Interaction" starts a timer; when it
 * fires, the flow either triggers "End" at once or sets checkingEnd, after which Update retries
 * each frame until the actor allows it. In parallel, events switch the inspiration cameras and
 * count finished pictures. The tickets event starts a coroutine whose last step triggers "Exit".
 */
#include "Codes/Levels/L055/L055LevelFlow.h"

#include <string>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"

namespace Codes::Levels::L055 {

using Container::EInspirationType;
using Container::Event::NotifySetAsidePaintingArgs;
using Container::Event::NotifyShowTicketsArgs;
using Container::Event::NotifyToggleInspirationArgs;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
void L055ShowCamera(engine::GameObject* cam, bool on) {
    if (cam) cam->SetActive(on);
}
}  // namespace

// The cast comes before the multiplication, so 2.5 gives 2 * 1000 = 2000 and 0.9 gives 0, no wait
// at all.
int L055LevelFlow::WholeSecondsMs(float seconds) { return static_cast<int>(seconds) * 1000; }

void L055LevelFlow::InitializeOnEntry() {
    for (auto* cam : {rabbitInspirationCam.get(), stillLifeInspirationCam.get(), duckInspirationCam.get(), endingCam.get()})
        L055ShowCamera(cam, false);
    Container::WaitForInspirationAgainContainer::StartingModel();
    Listen<NotifyToggleInspirationArgs>(*this, [this](const NotifyToggleInspirationArgs& a) { OnToggleInspiration(a); });
    Listen<NotifySetAsidePaintingArgs>(*this, [this](const NotifySetAsidePaintingArgs& a) { OnPaintingSetAside(a); });
    Listen<NotifyShowTicketsArgs>(*this, [this] { OnShowTickets(); });
    ShowSpecialEndingTitle("?");
}

void L055LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Interaction))
        RxTimerExtension::AttachRxTimer(*this, levelLength, [this] { OnLevelTimeUp(); });
    if (IsInState(StateMachineDefaultDefines::End)) L055ShowCamera(endingCam.get(), true);
}

// A missing actor counts as one that cannot end the level yet, so the request stays pending.
void L055LevelFlow::OnLevelTimeUp() {
    auto* actor = GetMainActor();
    if (actor && actor->CanEndLevel()) {
        endTriggered = true;
        TriggerState(StateMachineDefaultDefines::End);
        return;
    }
    D::Info("L055: the time is up; the level ends once Adam is free");
    checkingEnd = true;
}

void L055LevelFlow::Update() {
    LevelFlow::Update();
    if (checkingEnd) TryEndLevel();
}

// Both flags change before the trigger, so a call made during the transition or on a later frame
// cannot trigger "End" again.
void L055LevelFlow::TryEndLevel() {
    if (endTriggered) return;
    auto* actor = GetMainActor();
    if (!actor || !actor->CanEndLevel()) return;
    endTriggered = true;
    checkingEnd = false;
    TriggerState(StateMachineDefaultDefines::End);
}

void L055LevelFlow::OnToggleInspiration(const NotifyToggleInspirationArgs& args) {
    engine::GameObject* cam = nullptr;
    switch (Container::CheckedInspirationType(args.inspirationType, "inspirationType")) {
        // The intro has no camera of its own and leaves before the log line; a value outside the
        // enum throws in the check above.
        case EInspirationType::Intro: return;
        case EInspirationType::Rabbit: cam = rabbitInspirationCam.get(); break;
        case EInspirationType::StillLife: cam = stillLifeInspirationCam.get(); break;
        case EInspirationType::Duck: cam = duckInspirationCam.get(); break;
    }
    D::Info(std::string("L055: the ") + EngineEnumName(args.inspirationType) + " inspiration " + (args.isOn ? "opens" : "closes"));
    L055ShowCamera(cam, args.isOn);
}

void L055LevelFlow::OnPaintingSetAside(const NotifySetAsidePaintingArgs&) {
    // A picture set aside in any other state is neither counted nor logged.
    if (!IsInState(StateMachineDefaultDefines::Interaction)) return;
    ++numPaintingsDone;
    D::Info("L055: paintings set aside: " + std::to_string(numPaintingsDone));
    if (numPaintingsDone >= numPaintingsForAchievement) UnlockAchievement("L055_A1");
}

// Nothing awaits the task, so the coroutine itself must watch for the flow's destruction.
void L055LevelFlow::OnShowTickets() { PlayTicketEnding().Forget(); }

engine::Task<> L055LevelFlow::PlayTicketEnding() {
    // The flow can be destroyed while the coroutine is suspended. This reference is therefore
    // tested after each await, before the next member is read or a state is triggered.
    engine::Ref<L055LevelFlow> self(this);
    const auto token = engine::GetCancellationTokenOnDestroy(*this);
    co_await cutsceneControl.PlayCutsceneSplit(ticketSplit, true, splitTime);
    if (!self) co_return;
    co_await engine::Delay(WholeSecondsMs(ticketShowTime), token);
    if (!self) co_return;
    co_await cutsceneControl.PlayCutsceneSplit(1.0f, false, splitTime);
    if (!self) co_return;
    co_await engine::Delay(WholeSecondsMs(exitDelay), token);
    if (!self) co_return;
    TriggerState(StateMachineDefaultDefines::Exit);
}

}  // namespace Codes::Levels::L055

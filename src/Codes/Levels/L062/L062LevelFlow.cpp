/*
 * Drives the level from the first countdown to the exit. Entry wires the model's properties and
 * the climbing events to the cameras, and from then on those subscriptions choose the view while
 * the per-frame update counts down. When the time is up, a chain of one-shot timers takes over,
 * each launching one firework and setting up the next. Delayed work holds a Ref to the flow rather
 * than a bare pointer, because the flow may be gone by the time it runs.
 */
#include "Codes/Levels/L062/L062LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L062 {

using Container::EActiveClimber;
using Container::EAdamState;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Ev = Container::Event;

namespace {
// A camera that is unset or already destroyed is skipped, so callers need no check of their own.
void L062ShowCam(const engine::Ref<engine::GameObject>& cam, bool on) {
    if (auto* go = cam.get()) go->SetActive(on);
}

// The task is taken by value so that the coroutine owns it across the wait. The flow is looked up
// again afterwards, since it can be destroyed while the split plays.
engine::Task<> L062ShowAfterSplit(engine::Ref<L062LevelFlow> flow, engine::Task<> split) {
    co_await std::move(split);
    if (auto* f = flow.get()) L062ShowCam(f->adamClimbingCam, true);
}
}  // namespace

void L062LevelFlow::InitializeOnEntry() {
    timeUntilFireworks = initialTimeUntilFireworks;
    auto* model = Container::WaitForFireworksContainer::StartingModel();
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model->ActiveClimber.Subscribe(*this, [this](EActiveClimber c) {
        MorvLib::Core::Logger::D::Info("L062: the active climber is " + engine::ToText(c));
        L062ShowCam(johnnyClimbingCam, c == EActiveClimber::Johnny);
    });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Ev::NotifyGetSpottedArgs>::Create(this, [this](Sender, const Ev::NotifyGetSpottedArgs& a) {
            if (spottedSequence) return;
            // Raised before the delay starts, so a second spot during the wait or the fade cannot
            // queue another fade.
            spottedSequence = true;
            if (auto* cam = spottedCam.get()) {
                // Only x and y follow the spotted climber. The camera keeps its own z, and with it
                // its distance from the scene.
                const auto p = cam->transform().position();
                cam->transform().SetPosition({a.spottedPosition.x, a.spottedPosition.y, p.z});
                cam->SetActive(true);
            }
            engine::Ref<L062LevelFlow> self(this);
            // The two callbacks divide the work: the step is undone while white covers the screen,
            // out of the player's sight, and climbing is unlocked only once the view is clear
            // again.
            RxTimerExtension::AttachRxTimer(*this, fadeoutDelay, [self] {
                if (auto* me = self.get())
                    me->SendWhileLive(Container::Command::FadeoutCommand(Container::EFadeoutType::White, std::make_shared<Container::UndoClimbCallback>(),
                                                                                     std::make_shared<Container::UnlockClimbCallback>()));
            });
        }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Ev::NotifyUndoClimbArgs>::Create(this, [this](Sender, const Ev::NotifyUndoClimbArgs&) {
            // Flag and camera are reset on the undo itself, not at the end of the fade, so the
            // normal view is already back when the white clears.
            spottedSequence = false;
            L062ShowCam(spottedCam, false);
        }));
}

void L062LevelFlow::OnAdamStateChanged(EAdamState state) {
    MorvLib::Core::Logger::D::Info("L062: Adam is " + engine::ToText(state));
    switch (state) {
        case EAdamState::Walking:
            cutsceneControl.PlayCutsceneSplit(1, false, splitTime).Forget();
            // Johnny's camera is not touched in this switch; it follows ActiveClimber alone.
            L062ShowCam(adamClimbingCam, false);
            L062ShowCam(roofCam, false);
            break;
        case EAdamState::Climbing:
            L062ShowAfterSplit(engine::Ref<L062LevelFlow>(this), cutsceneControl.PlayCutsceneSplit(0, false, splitTime)).Forget();
            break;
        case EAdamState::OnRoof:
            cutsceneControl.PlayCutsceneSplit(1, false, splitTime).Forget();
            L062ShowCam(adamClimbingCam, false);
            L062ShowCam(roofCam, true);
            break;
    }
}

void L062LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    // "Introduction" makes no room for the tweens to come: the engine's tween store has no upper
    // limit (it grows as tweens start), so there is no capacity to raise.
    if (IsInState(StateMachineDefaultDefines::End)) {
        LaunchNextFirework();
        L062ShowCam(endingCam, true);
        // Without a follow target the climbing cameras stop tracking their climbers during the
        // ending.
        for (auto* cam : {adamClimbingCam.get(), johnnyClimbingCam.get()})
            if (cam)
                if (auto* v = cam->GetComponent<engine::VirtualCamera>()) v->SetFollow(nullptr);
    } else if (IsInState(StateMachineDefaultDefines::Exit)) {
        // Ends the tweens still running, so that none goes on moving objects while the level is
        // being left.
        engine::tween::KillAll();
    }
}

void L062LevelFlow::OnStateUpdated(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateUpdated(state);
    // Time stands still during a split animation, so a split of 1 s puts the fireworks off by
    // about 1 s. The state check also stops the countdown once "End" has begun, which keeps the
    // trigger below from repeating each frame.
    if (!IsInState(StateMachineDefaultDefines::Interaction) || cutsceneControl.IsInSplittingAnimation()) return;
    timeUntilFireworks -= engine::Time::deltaTime();
    if (timeUntilFireworks <= 0) TriggerState(StateMachineDefaultDefines::End);
}

// Handles one entry per call and calls itself again from that entry's timer. With fireDelay values
// of 1, 2 and 0.5 the launches come 1, 3 and 3.5 s after "End", and with an exitDelay of 3 "Exit"
// follows at 6.5 s. An empty list goes straight to the exit timer.
void L062LevelFlow::LaunchNextFirework() {
    engine::Ref<L062LevelFlow> self(this);
    if (launchOrderIndex >= static_cast<int>(launchOrders.size())) {
        RxTimerExtension::AttachRxTimer(*this, exitDelay, [self] {
            if (auto* me = self.get()) me->TriggerState(StateMachineDefaultDefines::Exit);
        });
        return;
    }
    // Copied, so the timer keeps its own entry and does not depend on the vector staying
    // unchanged.
    const LaunchOrder order = launchOrders[launchOrderIndex];
    RxTimerExtension::AttachRxTimer(*this, order.fireDelay, [self, order] {
        auto* me = self.get();
        if (!me) return;
        // An order without a target launches at the origin.
        const engine::Vector3 at = order.target ? order.target->position() : engine::Vector3(0, 0, 0);
        MorvLib::Core::Logger::D::Info("L062: the launch of firework " + std::to_string(order.fireworkId) + " is sent");
        auto* container = Container::WaitForFireworksContainer::Container();
        // The warning changes nothing in the sequence: the launch is still sent and the index
        // still advances, so the level reaches "Exit" even if nobody listens.
        if (!me->warnedNoFirework && container && !container->HasEventHandlers<Container::Event::NotifyLaunchFireworkArgs>()) {
            me->warnedNoFirework = true;
            MorvLib::Core::Logger::D::Warning("L062: no firework hears the launches: none flies");
        }
        me->SendWhileLive(Container::Command::LaunchFireworkCommand(order.fireworkId, at));
        // Must advance before the next call, or the same firework would be scheduled again without
        // end.
        ++me->launchOrderIndex;
        me->LaunchNextFirework();
    });
}

}  // namespace Codes::Levels::L062

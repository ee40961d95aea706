/*
 * Ties the bed, the sky and the walking input to Adam's state in the shared level model.
 * BedController turns changes of adamState into animator triggers, while SkyController reads that
 * state once its countdown has run out and then asks the level to end. The walking input is taken
 * away in the bed's state handler but handed back by the animator behaviour at the bottom, so the
 * two belong together.
 */
#include "Codes/Levels/L084/Container/ViewController/BedroomControllers.h"

#include <stdexcept>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L084/MidlifeCrisisMainActorController.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L084::Container::ViewController::Bedroom {

using TesskUtil::Core::FluentExt::RxTimerExtension;

void BedController::Start() {
    // Subscribing delivers the current value at once; without Skip(1) the bed would play a trigger
    // for the state the level merely starts in.
    MidlifeCrisisContainer::StartingModel()->adamState.Skip(1).Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void BedController::OnAdamStateChanged(EAdamState adamState) {
    switch (adamState) {
        case EAdamState::InBed:
            SendWhileLive(Command::ToggleMainSpineInputCommand(false));
            if (auto* a = bedAnimator.get()) a->SetTrigger(kLieDown);
            RxTimerExtension::AttachRxTimer(*this, reFaceLeftDelay, [this] { FaceLeft(); });
            return;
        case EAdamState::Walking:
            if (auto* a = bedAnimator.get()) a->SetTrigger(kWakeUp);
            return;
        case EAdamState::Working: return;
    }
    throw std::out_of_range("adamState");
}

void BedController::FaceLeft() {
    if (auto* actor = mainActor.get()) actor->SetFaceDir(MidlifeCrisisMainActorController::Direction::Left);
}

void SkyController::Start() {
    timeUntilDay = initialTimeUntilDay;
    MorvLib::MVCContainer::Listen<Event::NotifySkipTimeArgs>(*this, [this](const Event::NotifySkipTimeArgs&) { OnSkipTime(); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void SkyController::OnEndEnter() {
    levelEnded = true;
    tickTime = false;
}

void SkyController::UpdateTimeUntilDay() {
    if (!tickTime) return;
    timeUntilDay -= engine::Time::deltaTime();
    // With 300 s at the start and 30 s a skip, ten skips reach 0, and the next counted frame
    // brings the day.
    if (timeUntilDay > 0.0f) return;
    tickTime = false;
    // If Adam is Working at this moment, StartDay returns and the morning waits for his next
    // change of state. tickTime is already false, so the next frame does not subscribe a second
    // time.
    MidlifeCrisisContainer::StartingModel()->adamState.Subscribe(*this, [this](EAdamState s) { StartDay(s); });
}

void SkyController::StartDay(EAdamState adamState) {
    // The subscription outlives the countdown, so clearing tickTime in OnEndEnter is not enough
    // and levelEnded has to be tested here too.
    if (adamState == EAdamState::Working || levelEnded) return;
    if (auto* a = skyAnimator.get()) a->SetTrigger(kDay);
    SendWhileLive(Command::TryEndLevelCommand());
    UnlockL084Achievement("L084_A3");
}

}  // namespace Codes::Levels::L084::Container::ViewController::Bedroom

namespace Codes::Levels::L084::Container::ViewController {

void BedAnimatorStateBehavior::OnStateExit(engine::Animator& a, const engine::AnimatorStateInfo&, int) {
    // Only the bed of the scene being played speaks to the level's container: a bed left over from
    // a level being replaced would hand the new Adam his walking before he has got up.
    if (!(a.gameObject().scene() == engine::SceneManager::GetActiveScene())) return;
    SendWhileLive(Command::ToggleMainSpineInputCommand(true));
}

}  // namespace Codes::Levels::L084::Container::ViewController

/*
 * Runs the two desk computers from events and timers. Power and tray events reach screens, towers
 * and zones, which each compare the worker in the event before acting. On Adam's screen, Update
 * counts the progress, RefreshUpdateProgress notices the end and starts the finish timer, and
 * TryFinishUpdate looks at LevelState before FinishUpdate moves the flow on. The flags tickUpdate,
 * powered, finishPending_ and waitingForMain_ tell which stage holds, and a power-off clears all
 * four.
 */
#include "Codes/Levels/L067/Container/ViewController/ComputerControllers.h"

#include <cmath>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L067/Container/ViewController/DeskControllers.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Format.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L067::Container::ViewController {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Ev = Event;

namespace {
// Sends the trigger for the flow that is current at the moment of the call; without a GameManager
// instance nothing is sent.
void L067TriggerFlowState(WaitInOfficeViewController& self, const std::string& state) {
    if (auto* manager = Modules::GameManager::InstanceOrNull())
        self.SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(state, manager->GetCurrentFlow()));
}
}  // namespace

// ---------------------------------------------------------------- the screens

void ComputerScreenController::Start() {
    // InitScreen comes first because it names the screenOwner that the listener below filters by.
    InitScreen();
    Listen<Ev::NotifyToggleComputerPowerArgs>(*this, [this](const Ev::NotifyToggleComputerPowerArgs& a) { OnToggleComputerPower(a.powerOn, a.worker); });
}

void ComputerScreenController::OnToggleComputerPower(bool powerOn, EWorker worker) {
    if (worker != screenOwner) return;
    // Set before the hooks run. The new value is not compared with the old one, so a repeated
    // power-on event runs OnPoweredOn again and costs Adam's screen another loss of progress.
    powered = powerOn;
    SetScreenOn(powerOn);
    if (powered)
        OnPoweredOn();
    else
        OnPoweredOff();
}

void AdamComputerScreenController::InitScreen() {
    ComputerScreenController::InitScreen();
    powered = false;
    SetScreenOn(false);
    screenOwner = EWorker::Adam;
    if (auto* f = finishedLook.get()) f->SetActive(false);
    Listen<Ev::NotifyDoIntroComputerBootArgs>(*this, [this] { OnDoIntroComputerBoot(); });
}

void AdamComputerScreenController::Update() { AdvanceUpdate(engine::Time::deltaTime()); }

void AdamComputerScreenController::OnDoIntroComputerBoot() {
    // Remembered until a boot ends: the boot timer in OnPoweredOn reads it and clears it, so later
    // boots leave the flow alone.
    enterInteraction = true;
    RxTimerExtension::AttachRxTimer(*this, bootDelay, [this] { Send<Command::ToggleComputerPowerCommand>(true, EWorker::Adam); });
}

void AdamComputerScreenController::OnPoweredOn() {
    // With the default loss of 25, a count of 60 falls to 35 and a count of 10 stops at 0. The
    // text is refreshed at once, so the loss shows while the computer still boots.
    currentUpdateTime = std::max(currentUpdateTime - updateTimeLostOnBoot, 0.0f);
    RefreshUpdateProgress();
    tickUpdate = false;
    // Each boot has its own timer: a second boot started during the first is cut short when the
    // first one ends (kept as the game plays it).
    RxTimerExtension::AttachRxTimer(*this, bootTime, [this] {
        // This timer is not cancelled by a power-off, so tickUpdate can turn true on a dark
        // computer. The check of powered in AdvanceUpdate keeps the count still in that case.
        tickUpdate = true;
        if (enterInteraction) {
            enterInteraction = false;
            L067TriggerFlowState(*this, StateMachineDefaultDefines::Interaction);
        }
    });
}

void AdamComputerScreenController::OnPoweredOff() {
    tickUpdate = false;
    CancelFinish();
}

void AdamComputerScreenController::CancelFinish() {
    // The two flags tell whether the handles belong to a timer or a subscription still running; a
    // handle is disposed only while its flag is set.
    if (finishPending_) finishTimer_.DisposableTimer.Dispose();
    finishPending_ = false;
    // The wait for Main goes with the finish: a computer switched off has not finished.
    if (waitingForMain_) mainWait_.Dispose();
    waitingForMain_ = false;
}

void AdamComputerScreenController::AdvanceUpdate(float deltaTime) {
    if (!tickUpdate || !powered) return;
    currentUpdateTime += updateSpeed * deltaTime;
    RefreshUpdateProgress();
}

// Turns the count into the shown text and detects the end. It is called by the tick and by a
// power-on.
void AdamComputerScreenController::RefreshUpdateProgress() {
    int percent;
    if (currentUpdateTime >= totalUpdateTime) {
        // Stops the tick, so that the following frames do not restart the finish timer again and
        // again and push the finish away.
        tickUpdate = false;
        percent = 99;
        MorvLib::Core::Logger::D::Info("L067: the update is complete");
        ScheduleFinish();
    } else {
        // Rounded down: with a total of 100, a count of 42.7 gives 42 and 99.9 gives 99.
        // Completion also shows 99, so the text does not change at the very end.
        percent = static_cast<int>(std::floor(currentUpdateTime * 100.0f / totalUpdateTime));
    }
    // The text is rebuilt only when the whole number changes, not every frame. shownPercent_
    // starts at -1, so the first 0 is written too.
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    shown_ = engine::Format("{0}%", percent);
    if (auto* text = updatePercentText.get()) text->SetText(shown_);
}

void AdamComputerScreenController::ScheduleFinish() {
    // A finish already pending is replaced, so at most one finish timer runs and its delay counts
    // from the latest call.
    if (finishPending_) finishTimer_.DisposableTimer.Dispose();
    finishPending_ = true;
    finishTimer_ = RxTimerExtension::AttachRxTimer(*this, finishTime, [this] {
        // Cleared before the attempt, so that a later CancelFinish does not treat the elapsed
        // timer as pending.
        finishPending_ = false;
        TryFinishUpdate();
    });
}

void AdamComputerScreenController::TryFinishUpdate() {
    auto* model = Model();
    if (!model) return;
    // The desk states finish at once; the other three fall out of the switch to the wait below, so
    // the finish does not interrupt them.
    switch (model->LevelState.Value()) {
        case ELevelState::Main:
        case ELevelState::AdamComputer:
        case ELevelState::TaylorComputer: FinishUpdate(); return;
        case ELevelState::Fencing:
        case ELevelState::ChairGame:
        case ELevelState::Rooftop: break;
    }
    // A wait already running is enough; a second subscription would overwrite the handle of the
    // first in mainWait_.
    if (waitingForMain_) return;
    waitingForMain_ = true;
    // One wait, ended by its first Main: a later Main finishes nothing again.
    mainWait_ = model->LevelState.Subscribe(*this, [this](ELevelState s) {
        if (s != ELevelState::Main || !waitingForMain_) return;
        // The flag falls before FinishUpdate triggers the flow, so a state change caused by it
        // cannot enter this branch again.
        waitingForMain_ = false;
        mainWait_.Dispose();
        FinishUpdate();
    });
}

void AdamComputerScreenController::FinishUpdate() {
    // After a finish the computer can be switched off and on, lose progress and count up to the
    // total once more. This flag is not reset here, so the end trigger is sent a single time.
    if (finished) return;
    finished = true;
    if (auto* f = finishedLook.get()) f->SetActive(true);
    MorvLib::Core::Logger::D::Info("L067: the update has finished");
    L067TriggerFlowState(*this, StateMachineDefaultDefines::End);
}

// ---------------------------------------------------------------- the towers

void ComputerTowerController::Start() {
    Listen<Ev::NotifyToggleComputerPowerArgs>(*this, [this](const Ev::NotifyToggleComputerPowerArgs& a) {
        if (a.worker == owner)
            if (auto* light = powerLightOn.get()) light->SetActive(a.powerOn);
    });
    Listen<Ev::NotifyToggleComputerTrayArgs>(*this, [this](const Ev::NotifyToggleComputerTrayArgs& a) {
        if (a.owner == owner)
            if (auto* tray = trayOpened.get()) tray->SetActive(a.open);
    });
}

void FarTowerController::Start() {
    if (auto* tray = cdTray.get()) tray->SetActive(false);
    if (disk.get())
        WaitInOfficeContainer::StartingModel()->HasDisk.Subscribe(*this, [this](bool has) {
            // A value of false is ignored, so the disk is not shown again by this subscription.
            if (has)
                if (auto* d = disk.get()) d->SetActive(false);
        });
    Listen<Ev::NotifyToggleComputerTrayArgs>(*this, [this](const Ev::NotifyToggleComputerTrayArgs& a) {
        if (a.owner == owner)
            if (auto* tray = cdTray.get()) tray->SetActive(a.open);
    });
}

// ---------------------------------------------------------------- the zones

void ComputerZoneController::Start() {
    // Adam's zone takes no power events and therefore is not closed by them.
    if (owner == EWorker::Taylor)
        Listen<Ev::NotifyToggleComputerPowerArgs>(*this, [this](const Ev::NotifyToggleComputerPowerArgs& a) { OnComputerPowerToggled(a.powerOn, a.worker); });
    if (auto* trigger = zoneTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<OfficeChairController>()) OnZoneEntered(other);
        });
}

void ComputerZoneController::OnZoneEntered(engine::Collider2D* other) {
    // An entry while the zone is closed is dropped and not remembered: when the zone opens again,
    // the chair has to enter anew.
    if (disabled) return;
    // The chair is looked up again although the subscription has filtered for it, because this
    // public method can be called directly, also with null.
    auto* chair = other ? other->gameObject().GetComponent<OfficeChairController>() : nullptr;
    if (!chair || !chair->CanEnterZone()) return;
    switch (owner) {
        case EWorker::Adam: Send<Command::SwitchLevelStateCommand>(ELevelState::AdamComputer); return;
        case EWorker::Taylor: Send<Command::SwitchLevelStateCommand>(ELevelState::TaylorComputer); return;
    }
    // Reached only by a value that is neither Adam nor Taylor, since both cases return.
    throw std::out_of_range("owner");
}

void ComputerZoneController::OnComputerPowerToggled(bool powerOn, EWorker worker) {
    if (powerOn || worker == EWorker::Adam) return;
    disabled = true;
    RxTimerExtension::AttachRxTimer(*this, disableTime, [this] { disabled = false; });
}

}  // namespace Codes::Levels::L067::Container::ViewController

#pragma once
// The two desk computers: their screens (Adam's carries the update that ends the level), the
// towers, the far view of Adam's tower with the disk in its tray, and the zones in front of the
// desks.
//
// ComputerScreenController: on start runs InitScreen, then follows the power events of its owner:
// `powered` and the lit screen follow the event, then OnPoweredOn / OnPoweredOff.
//
// AdamComputerScreenController: starts off. bootDelay (0.9 s) after the intro boot event it sends
// ToggleComputerPowerCommand(true, Adam). Each power-on costs updateTimeLostOnBoot (25 s, not below
// 0), shows the progress and boots for bootTime (3 s), then counts updateSpeed seconds a second;
// the first boot after the intro also moves the flow to "Interaction". A power-off stops the count
// and cancels a pending finish. At totalUpdateTime (100 s) it shows "99%" and finishTime (3 s)
// later, in Main, AdamComputer or TaylorComputer, plays its finish (the finished look shown) and
// moves the flow to "End"; in another state it waits, once, for the next Main (a power-off in the
// meantime cancels that wait too). The percentage is floor(done x 100 / total), "{0}%".
//
// TaylorComputerScreenController: starts powered for Taylor.
//
// ComputerTowerController: the power light follows its owner's power events, the tray its tray
// events. FarTowerController: shows its open tray (cdTray) while its owner's tray is open and
// hides the disk for good once HasDisk is true.
//
// ComputerZoneController: the chair (a collider carrying an OfficeChairController) entering its
// trigger with the seat low switches to its owner's computer state; Taylor's zone closes for
// disableTime (2 s) after each switch-off of a computer other than Adam's.
#include "Codes/Levels/L067/Container/WaitInOfficeContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L067::Container::ViewController {

class ComputerScreenController : public WaitInOfficeViewController {
public:
    ENGINE_TYPE_NAME(ComputerScreenController)
    // Scene data: the lit screen, shown while powered.
    engine::Ref<engine::GameObject> screenOn;
    bool powered = false;
    EWorker screenOwner = EWorker::Adam;

    void Start() override;
    void OnToggleComputerPower(bool powerOn, EWorker worker);

protected:
    void SetScreenOn(bool on) {
        if (auto* s = screenOn.get()) s->SetActive(on);
    }
    virtual void OnPoweredOff() {}
    virtual void InitScreen() {}
    virtual void OnPoweredOn() {}
};

class AdamComputerScreenController : public ComputerScreenController {
public:
    ENGINE_TYPE_NAME(AdamComputerScreenController)
    // Scene data.
    engine::Ref<engine::WorldText> updatePercentText;
    engine::Ref<engine::GameObject> finishedLook;
    float updateSpeed = 1.0f;
    float totalUpdateTime = 100.0f;
    float bootTime = 3.0f;
    float finishTime = 3.0f;
    float updateTimeLostOnBoot = 25.0f;
    float bootDelay = 0.9f;
    // Run time.
    bool tickUpdate = false;
    float currentUpdateTime = 0.0f;
    bool enterInteraction = false;
    bool finished = false;

    void Update() override;
    void OnDoIntroComputerBoot();
    void AdvanceUpdate(float deltaTime);
    const std::string& ShownText() const { return shown_; }
    bool IsFinishPending() const { return finishPending_; }
    bool IsWaitingForMain() const { return waitingForMain_; }

protected:
    void InitScreen() override;
    void OnPoweredOn() override;
    void OnPoweredOff() override;

private:
    void RefreshUpdateProgress();
    void ScheduleFinish();
    void TryFinishUpdate();
    void FinishUpdate();
    void CancelFinish();
    TesskUtil::Core::FluentExt::RxTimerInfo finishTimer_;
    engine::Disposable mainWait_;
    bool finishPending_ = false;
    bool waitingForMain_ = false;
    int shownPercent_ = -1;
    std::string shown_;
};

class TaylorComputerScreenController : public ComputerScreenController {
public:
    ENGINE_TYPE_NAME(TaylorComputerScreenController)

protected:
    void InitScreen() override {
        powered = true;
        SetScreenOn(true);
        screenOwner = EWorker::Taylor;
    }
};

class ComputerTowerController : public WaitInOfficeViewController {
public:
    ENGINE_TYPE_NAME(ComputerTowerController)
    // Scene data.
    engine::Ref<engine::GameObject> powerLightOn;
    engine::Ref<engine::GameObject> trayOpened;
    EWorker owner = EWorker::Adam;
    void Start() override;
};

class FarTowerController : public WaitInOfficeViewController {
public:
    ENGINE_TYPE_NAME(FarTowerController)
    // Scene data.
    engine::Ref<engine::GameObject> cdTray;
    engine::Ref<engine::GameObject> disk;
    EWorker owner = EWorker::Adam;
    void Start() override;
};

class ComputerZoneController : public WaitInOfficeViewController {
public:
    ENGINE_TYPE_NAME(ComputerZoneController)
    // Scene data.
    engine::Ref<engine::Collider2D> zoneTrigger;
    EWorker owner = EWorker::Adam;
    float disableTime = 2.0f;
    bool disabled = false;

    void Start() override;
    void OnZoneEntered(engine::Collider2D* other);
    void OnComputerPowerToggled(bool powerOn, EWorker worker);
};

}  // namespace Codes::Levels::L067::Container::ViewController

#pragma once
// What Adam's hand presses at the desks: the computers' power and eject-tray buttons, Taylor's
// power button (which Taylor presses too) and the disk in Adam's tray.
//
// ComputerButtonInteractable: a press flips `toggled` and pushes the face in (OutQuad,
// buttonPushInOutTweenTime); the next release of the finger (every button hears it; only the
// pressed one acts) lets the face out (InQuad) and sends ToggleComputerTrayCommand(toggled, owner)
// for a tray button or ToggleComputerPowerCommand(toggled, owner) for a power button.
//
// TaylorPowerButtonInteractable: a release that switched Taylor's computer off first sends Adam
// back (SwitchLevelStateCommand(Main)); Taylor's own press flips `toggled` and sends the new
// power value, the face unmoved.
//
// DiskInteractable: the first touch plays the grab (the grabbing hand shown), sends
// SwitchHasDiskCommand(true) and achievementDelay (1 s) later unlocks "L067_A1"; later touches do
// only the base interaction.
#include "Codes/Levels/L067/Container/WaitInOfficeContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L067::Container::Interaction {

class ComputerButtonInteractable : public WaitInOfficeInteractable {
public:
    ENGINE_TYPE_NAME(ComputerButtonInteractable)
    // Scene data.
    engine::Ref<engine::Transform> buttonFace;
    engine::Ref<engine::Transform> pushTarget;
    EWorker computerOwner = EWorker::Adam;
    EButtonType buttonType = EButtonType::Power;
    bool initiallyToggled = false;
    float buttonPushInOutTweenTime = 0.3f;
    // Run time.
    bool pressed = false;
    bool toggled = false;
    engine::Vector3 buttonFaceRestPosition;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnFingerReleased();

protected:
    virtual void OnReleased() {}
    virtual void OnPressed() {}

private:
    void PushIn();
    void PushOut();
};

class TaylorPowerButtonInteractable : public ComputerButtonInteractable {
public:
    ENGINE_TYPE_NAME(TaylorPowerButtonInteractable)
    void OnInitialize() override;
    void OnTaylorPressesPower();

protected:
    void OnReleased() override;
};

class DiskInteractable : public WaitInOfficeInteractable {
public:
    ENGINE_TYPE_NAME(DiskInteractable)
    // Scene data: the grabbing hand, shown by the grab.
    engine::Ref<engine::GameObject> grabHand;
    float achievementDelay = 1.0f;
    bool diskGrabbed = false;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void UnlockDiskAchievement();
};

}  // namespace Codes::Levels::L067::Container::Interaction

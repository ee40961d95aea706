#pragma once
// The touch spots of L053 that the free hand presses. Each runs the shared interaction step first
// (hint, sound, the interact event) and then its own.
//
// RouterFlipInteractable: FlipRouterCommand. RouterInfoPanelInteractable:
// SwitchHandStateCommand(ViewingRouterInfo). SquishClockInteractable: SquishClockCommand.
// RouterFlyInteractable: FlyRouterCommand.
//
// PlugInteractable: pulled, it moves to unplugTarget (tweenTime, out-quad) and its device loses
// power at once; pushed, it moves home and the device gets power on arrival (a press while it
// moves reverses it; one On on the final arrival).
//
// PowerStripSwitchInteractable: a press flips the switch (On at start) and sends its device's new
// state at once; the switch swells to punchScale over half of punchTime (out-quad), shows its new
// position there and shrinks back (in-quad); presses during those punchTime seconds are refused.
//
// LaptopPowerButtonInteractable: a press holds the hand on the button (until interact is
// released) and pushes its cap down pushDist; held powerOffTime while the laptop is on, it
// switches the laptop off; pressed while off, it switches it on at once. The release raises the
// cap and cancels a switch-off still pending. Colour: offColor while off, else chargingColor
// with the laptop's power on and batteryColor with it off.
//
// RouterResetButtonInteractable: a press holds the hand and pushes the cap in; held resetTime it
// sends ResetRouterCommand (once per press); the release pushes it out and cancels a reset still
// pending.
//
// RouterProngInteractable: hidden while wiring; a touch wobbles it to a random angle in
// rotationRange (rotationTime, in-out quad). RouterCircuitPanelInteractable: the first touch
// slides the cover open (panelSlideTime, out-bounce), a touch while it slides does nothing, every
// touch once open starts the wiring.
//
// PowerStripCable: the power strip's cable, drawn by cableRenderer through cablePoints; it does
// nothing at run time (the line stays as the scene drew it).
#include <vector>

#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L053::Interaction {

using Container::EDevice;
using Container::EDeviceState;
using HitActor = Modules::InteractableSystem::Actors::InteractableActor;

class RouterFlipInteractable : public Container::WaitForNetworkInteractable {
public:
    ENGINE_TYPE_NAME(RouterFlipInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) override;
};

class RouterInfoPanelInteractable : public Container::WaitForNetworkInteractable {
public:
    ENGINE_TYPE_NAME(RouterInfoPanelInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) override;
};

class SquishClockInteractable : public Container::WaitForNetworkInteractable {
public:
    ENGINE_TYPE_NAME(SquishClockInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) override;
};

class RouterFlyInteractable : public Container::WaitForNetworkInteractable {
public:
    ENGINE_TYPE_NAME(RouterFlyInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) override;
};

class PlugInteractable : public Container::WaitForNetworkInteractable {
public:
    ENGINE_TYPE_NAME(PlugInteractable)
    engine::Ref<engine::Transform> unplugTarget;
    EDevice device = EDevice::Router;
    float tweenTime = 0.5f;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) override;
    bool IsUnplugged() const { return unplugged_; }

private:
    bool unplugged_ = false;
    engine::Vector3 home_;
};

class PowerStripSwitchInteractable : public Container::WaitForNetworkInteractable {
public:
    ENGINE_TYPE_NAME(PowerStripSwitchInteractable)
    engine::Ref<engine::SpriteRenderer> offSwitch;
    engine::Ref<engine::SpriteRenderer> onSwitch;
    engine::Ref<engine::Transform> punchPoint;
    EDevice device = EDevice::Router;
    float punchTime = 0.1f;
    float punchScale = 1.05f;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) override;
    EDeviceState State() const { return deviceState_; }
    bool IsLockedOut() const { return lockout_; }

private:
    void PunchSwitch();
    void ShowSwitchState();
    EDeviceState deviceState_ = EDeviceState::On;
    bool lockout_ = false;
};

class LaptopPowerButtonInteractable : public Container::WaitForNetworkInteractable {
public:
    ENGINE_TYPE_NAME(LaptopPowerButtonInteractable)
    std::vector<engine::Ref<engine::SpriteRenderer>> buttonRenderers;
    engine::Ref<engine::Transform> buttonTop;
    float pushDist = 0.5f;
    float pushTime = 0.5f;
    float powerOffTime = 2.0f;
    engine::Color chargingColor{0, 1, 0, 1};
    engine::Color batteryColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    engine::Color offColor{1, 1, 1, 1};

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) override;
    // The colour for the laptop's switch and power.
    engine::Color ColorFor(bool on, bool powered) const { return !on ? offColor : (powered ? chargingColor : batteryColor); }
    bool IsOn() const { return on_; }
    bool IsPowered() const { return powered_; }
    bool IsPressed() const { return pressed_; }

private:
    void MoveButtonTop(float y);
    void PowerOffLaptop();
    void RefreshButtonColor();
    bool pressed_ = false;
    bool powered_ = true;
    bool on_ = true;
    float buttonRestY_ = 0.0f;
    engine::Disposable powerOffTimer_;
};

class RouterResetButtonInteractable : public Container::WaitForNetworkInteractable {
public:
    ENGINE_TYPE_NAME(RouterResetButtonInteractable)
    engine::Ref<engine::Transform> button;
    engine::Ref<engine::Transform> pushTarget;
    float pushTime = 0.1f;
    float resetTime = 2.0f;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) override;
    bool IsPressed() const { return pressed_; }

private:
    void PushButton(bool in);
    bool pressed_ = false;
    engine::Vector3 restPosition_;
    engine::Disposable resetTimer_;
};

class RouterProngInteractable : public Container::WaitForNetworkInteractable {
public:
    ENGINE_TYPE_NAME(RouterProngInteractable)
    engine::Ref<engine::Transform> prongPivot;
    MorvLib::Types::MinMaxFloat rotationRange{-2.0f, 2.0f};
    float rotationTime = 0.5f;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) override;
};

class RouterCircuitPanelInteractable : public Container::WaitForNetworkInteractable {
public:
    ENGINE_TYPE_NAME(RouterCircuitPanelInteractable)
    enum class EPanelState { Closed = 0, Opening = 1, Opened = 2 };
    engine::Ref<engine::Transform> panel;
    float panelSlideTime = 0.3f;
    float panelSlideX = 1.0f;

    void InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) override;
    EPanelState PanelState() const { return panelState_; }

private:
    EPanelState panelState_ = EPanelState::Closed;
};

class PowerStripCable : public engine::Component {
public:
    ENGINE_TYPE_NAME(PowerStripCable)
    engine::Ref<engine::LineRenderer> cableRenderer;
    std::vector<engine::Ref<engine::Transform>> cablePoints;
};

}  // namespace Codes::Levels::L053::Interaction

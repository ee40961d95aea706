#pragma once
// The view controllers of L053's desk and of the space under it.
//
// RouterController (the router on the desk; the level's end). On its first frame: powered; the
// launch spot and the loose wire hidden; the flow joined (OnInteractionEnter); the lights blink
// between noInternetColor and offColor every flickerInterval. OnInteractionEnter arms the
// restore check, restoreInternetDelay (120 s) later: launched -> explosionExtraDelay later
// ShowSpaceCommand and explosionSequenceTime after that "End"; else powered -> the lights turn
// internetColor and "End" at once; else it waits, and each later power-on checks again
// repowerExtraDelay (15 s) later. The level is ended once. Router power Off: the lights off
// (offColor), the blink or reset flashing stopped, the power-cycle count restarted; On: the blink
// again, and after an unbroken stretch of at least powerCycleTime (10 s) off "L053_A1". A reset
// while powered flashes resetColor and offColor numResetFlickers times (resetFlickerInterval
// each), then blinks again, and unlocks "L053_A0" as it starts; unpowered it does nothing. The
// finished circuit hides the flip spot and shows the launch spot and the loose wire; a flip
// toggles the animator's "Flipped" and hides the flip spot for flipLockout; the launch hides its
// spot, fires "Fly" and unlocks "L053_A3". The blinking runs on the frame's time: one colour
// program at a time, no timers. Once the internet is back, a power-on or the end of a reset's
// flashing lights the router green again, not the no-internet blink.
//
// ComputerController (the laptop's screen): the tick hidden at its start; the screen group
// follows NotifyToggleComputerScreenArgs; on "End" the no-internet icon gives way to the tick,
// the bar fades to internetColor (colorFadeTime, in-out quad) and popUpCloseDelay later the
// pop-up shrinks to nothing (popUpCloseTime, in-back).
//
// ClockController (the desk clock): every frame, unless unpowered or squishing, it shows the
// local time of day (Clock::Current()) as monospacePrefix + "HH:mm" (the text written only when
// it changes). Power Off hides the digits and sets them to resetTime ("00:00"): the time is lost;
// On shows them again, and while the time is lost they blink (shown and hidden every
// blinkInterval; a long frame toggles once and keeps the rest). A squish (squishTime: down to
// squishAmount, out-quad, then back, in-quad) sets the time at its bottom when powered; the
// squish spot and digits are hidden meanwhile.
//
// LampController: the light cone follows the Lamp's power. UnpluggingTriggerController: each
// contact of the hand with its trigger sends SwitchHandStateCommand(Unplugging) (enter) or
// (FreeMoving). RouterCloseUpController: the router close-up's info group (ViewingRouterInfo) or
// wiring group (Wiring), kept in the other states; the space group on the space ending.
// PowerStripController and PowerCableController mark the strip and its cable.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L053::Interaction {
class RouterFlipInteractable;
class RouterFlyInteractable;
class SquishClockInteractable;
}  // namespace Codes::Levels::L053::Interaction

namespace Codes::Levels::L053::Container::ViewController {

class RouterController : public WaitForNetworkViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(RouterController)

    // Scene data.
    engine::Ref<engine::Animator> routerAnimator;
    engine::Ref<Interaction::RouterFlipInteractable> flipInteractable;
    engine::Ref<Interaction::RouterFlyInteractable> flyInteractable;
    engine::Ref<engine::Transform> standaloneWire;
    std::vector<engine::Ref<engine::SpriteRenderer>> lightPanels;
    float flipLockout = 0.2f;
    float flickerInterval = 0.5f;
    float resetFlickerInterval = 0.33f;
    int numResetFlickers = 3;
    engine::Color noInternetColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    engine::Color internetColor{0, 1, 0, 1};
    engine::Color resetColor{1, 0, 0, 1};
    engine::Color offColor{1, 1, 1, 1};
    float powerCycleTime = 10.0f;
    float restoreInternetDelay = 120.0f;
    float repowerExtraDelay = 15.0f;
    float explosionExtraDelay = 5.0f;
    float explosionSequenceTime = 10.0f;

    void Start() override;
    void Update() override;
    void OnInteractionEnter() override;
    void TryRestoreInternet();

    bool IsPowered() const { return powered_; }
    bool IsLaunched() const { return launched_; }
    bool IsFlipped() const { return flipped_; }
    bool IsAwaitingRepower() const { return awaitingRepower_; }
    bool IsRestoreArmed() const { return restoreArmed_; }
    const engine::Color& LightColor() const { return lightColor_; }

private:
    enum class ELights { Still, NoInternetBlink, ResetFlicker };
    void OnToggleDevicePower(const Event::NotifyToggleDevicePowerArgs& e);
    void OnResetRouter();
    void OnFlipRouter();
    void OnFinishCircuitGame();
    void OnFlyRouter();
    void StartNoInternetBlink();
    // The lights of a powered router: the no-internet blink, or green once the internet is back.
    void ResumeLights();
    void SetLights(const engine::Color& color);
    void EndLevel();

    bool powered_ = false;
    bool flipped_ = false;
    bool launched_ = false;
    bool awaitingRepower_ = false;
    bool powerCycled_ = false;
    bool restoreArmed_ = false;
    bool ended_ = false;
    ELights lights_ = ELights::Still;
    float lightsClock_ = 0.0f;
    int lightsStep_ = 0;
    engine::Color lightColor_{1, 1, 1, 1};
    engine::Disposable powerCycleTimer_;
};

class ComputerController : public WaitForNetworkViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(ComputerController)

    engine::Ref<engine::Transform> screenGroup;
    engine::Ref<engine::Transform> popUpGroup;
    engine::Ref<engine::SpriteRenderer> barColor;
    engine::Ref<engine::Transform> noInternetIcon;
    engine::Ref<engine::Transform> checkIcon;
    float colorFadeTime = 0.2f;
    float popUpCloseDelay = 1.0f;
    float popUpCloseTime = 0.5f;
    engine::Color internetColor{0, 1, 0, 1};

    void Start() override;
    void OnEndEnter() override;
};

class ClockController : public WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(ClockController)

    engine::Ref<engine::WorldText> displayText;
    engine::Ref<Interaction::SquishClockInteractable> squishClockInteractable;
    engine::Ref<engine::deform::Stretch> stretchModifier;
    std::string monospacePrefix = "<mspace=0.6em>";
    std::string resetTime = "00:00";
    float blinkInterval = 1.0f;
    float squishTime = 0.4f;
    float squishAmount = 1.0f;

    void Start() override;
    void Update() override;
    // One frame of the display with the time step dt.
    void UpdateDisplay(float dt);

    bool IsOff() const { return off_; }
    bool IsTimeNotSet() const { return timeNotSet_; }
    bool IsBlinkOff() const { return blinkOff_; }
    bool IsSquishing() const { return squishing_; }

private:
    void OnToggleDevicePower(const Event::NotifyToggleDevicePowerArgs& e);
    void OnSquishClock();
    void SetDisplayShown(bool shown);
    void ShowText(const std::string& body);

    bool off_ = false;
    bool timeNotSet_ = false;
    bool blinkOff_ = false;
    bool squishing_ = false;
    float blinkAccumulator_ = 0.0f;
    int shownMinuteOfDay_ = -1;
    std::string textBuffer_;
};

class LampController : public WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(LampController)
    engine::Ref<engine::Transform> lightConeTransform;
    void Start() override;
};

class UnpluggingTriggerController : public WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(UnpluggingTriggerController)
    engine::Ref<engine::BoxCollider2D> trigger;
    bool enter = false;
    void Start() override;
    void OnActorEnter(engine::Collider2D* other);
};

class RouterCloseUpController : public WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(RouterCloseUpController)
    engine::Ref<engine::Transform> infoGroup;
    engine::Ref<engine::Transform> wiringGroup;
    engine::Ref<engine::Transform> spaceGroup;
    engine::Ref<engine::Animator> spaceAnimator;
    void Start() override;
    void OnHandStateChanged(EHandState state);
    void OnShowSpace();
};

class PowerStripController : public WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(PowerStripController)
};

class PowerCableController : public WaitForNetworkViewController {
public:
    ENGINE_TYPE_NAME(PowerCableController)
    struct CrossoverPoint {
        int pointIndex = 0;
        int sortingOrder = 0;
    };
    struct FixPoint {
        int pointIndex = 0;
    };
};

}  // namespace Codes::Levels::L053::Container::ViewController

#pragma once
// The screen's touch areas, the zoom onto the screen and the landing of L033.
//
// BlockedScreenController: the partly blocked touch area is hidden at the start; from the first
// IsBucket on (also a state the level starts with) the full area is hidden and the partly
// blocked one shown, for the rest of the level.
//
// ScreenZoomController: the hand (a collider whose own object carries the main actor) entering
// zoomTrigger asks for the zoom camera (ToggleCameraCommand Zoom on), leaving it lets it go
// (Zoom off), one command for every entry and exit; other colliders change nothing.
//
// LandingPlaneController: at its start it joins the flow's states and sits at its parent's
// origin; on "End" the landing plays ("StartLanding") and exitDelay later the level goes to
// "Exit".
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L033::Container::ViewController {

class BlockedScreenController : public WaitInPlaneViewController {
public:
    ENGINE_TYPE_NAME(BlockedScreenController)

    engine::Ref<engine::Collider2D> defaultTrigger;
    engine::Ref<engine::Collider2D> partiallyBlockedTrigger;

    void Start() override;
    void OnCupStateChanged(ECupState state);
};

class ScreenZoomController : public WaitInPlaneViewController {
public:
    ENGINE_TYPE_NAME(ScreenZoomController)

    engine::Ref<engine::Collider2D> zoomTrigger;

    void Start() override;
    void OnZoomTriggerEnter() { SendWhileLive(Command::ToggleCameraCommand(ECamType::Zoom, true)); }
    void OnZoomTriggerExit() { SendWhileLive(Command::ToggleCameraCommand(ECamType::Zoom, false)); }
};

class LandingPlaneController : public WaitInPlaneViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(LandingPlaneController)
    static constexpr int kStartLanding = engine::Animator::StringToHash("StartLanding");

    engine::Ref<engine::Animator> landingAnimator;
    float exitDelay = 12.0f;

    void Start() override;
    void OnEndEnter() override;
    void ExitLevel();
};

}  // namespace Codes::Levels::L033::Container::ViewController

#pragma once
// The bedroom of the midlife crisis: the bed that plays Adam's getting up and lying down, the
// behaviour of the bed's get-up state that gives the walking input back when that state is left,
// and the sky that counts the night down from "Interaction".
//
// BedController follows adamState (its current value skipped): InBed switches the walking input
// off, sets "LieDown" and turns Adam left reFaceLeftDelay later; Walking sets "WakeUp".
//
// SkyController: timeUntilDay starts at initialTimeUntilDay and counts down (scaled time) from
// "Interaction"; each skip event takes skipTimeAmount off, counting or not. At 0 or below the
// countdown stops and StartDay follows adamState (at once with its value): anything but Working
// sets "Day", asks the level to end and unlocks "L084_A3". Once the level has entered "End" the
// sky stops: no countdown, and no morning after an ending by the sheep count.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L084/Container/MidlifeCrisisContainer.h"
#include "engine/animator/Animator.h"
#include "engine/animator/StateMachineBehaviour.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L084 {
class MidlifeCrisisMainActorController;
}

namespace Codes::Levels::L084::Container::ViewController::Bedroom {

class BedController : public MidlifeCrisisViewController {
public:
    ENGINE_TYPE_NAME(BedController)
    static constexpr const char* kWakeUp = "WakeUp";
    static constexpr const char* kLieDown = "LieDown";

    // Scene data.
    engine::Ref<engine::Animator> bedAnimator;
    engine::Ref<MidlifeCrisisMainActorController> mainActor;
    float reFaceLeftDelay = 1.9f;

    void Start() override;
    void OnAdamStateChanged(EAdamState adamState);
    void FaceLeft();
};

class SkyController : public MidlifeCrisisViewController, public FlowMachine::IOnInteractionEnter, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(SkyController)
    static constexpr const char* kDay = "Day";

    // Scene data.
    engine::Ref<engine::Animator> skyAnimator;
    float initialTimeUntilDay = 300.0f;
    float skipTimeAmount = 30.0f;
    // Run time.
    float timeUntilDay = 0.0f;
    bool tickTime = false;
    bool levelEnded = false;

    void Start() override;
    void Update() override { UpdateTimeUntilDay(); }
    void OnInteractionEnter() override { tickTime = true; }
    void OnEndEnter() override;
    void UpdateTimeUntilDay();
    void OnSkipTime() { timeUntilDay -= skipTimeAmount; }
    void StartDay(EAdamState adamState);
};

}  // namespace Codes::Levels::L084::Container::ViewController::Bedroom

namespace Codes::Levels::L084::Container::ViewController {

// On the bed's get-up state only: leaving it gives Adam his walking input back.
class BedAnimatorStateBehavior : public engine::StateMachineBehaviour, public MidlifeCrisisContainerUser {
public:
    const char* TypeName() const override { return "BedAnimatorStateBehavior"; }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) override;
};

}  // namespace Codes::Levels::L084::Container::ViewController

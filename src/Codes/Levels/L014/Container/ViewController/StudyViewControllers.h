#pragma once
// The view controllers of L014.
//
// IntroAnimationController: takes the animator of its own object when it starts, switches it off
// and joins the flow's state calls. On "Introduction" it switches the animator on (the intro
// plays) and triggers "Interaction" on the current flow introDuration seconds later, whatever
// the animation's own length.
//
// DarknessController: the clock of the level. The room starts dark (shown with a flicker). The
// Interaction announcement starts the first phase of darkTimerList; at the end of each phase the
// room turns light or dark (IsDark; each change with its flicker of objectGroup, 0.1 s a step) and
// "Has turned light|dark after <length> seconds." is logged; after the last phase the darkness is
// lifted (with its flicker) and "End" is triggered. Phases with an even index are dark. While the
// watch is worn and the cycle runs, light phases leave the darkness shown and dark phases show it
// without a flicker; the lift at the end flickers all the same.
//   - An even number of phases ends on a light phase: its end turns the room dark (IsDark true),
//     and the finished cycle lifts the darkness in the same step. IsDark is then set back to
//     false, so the model agrees with the lit room the level ends in.
//   - An empty list has no phase to end: the cycle ends at once on the announcement (the darkness
//     lifted, "End" triggered) and an error names the missing list.
//
// MosquitoController: flies the mosquito between its landing points (toTargets, drawn uniformly),
// lets it rest stopWaitingTime after each landing, makes it flee when it is swatted harmlessly and
// kills it on its third counted hit ("L014_A1" unlocked, the id logged). A flight to a point d
// away takes 3a seconds (out-cubic) with a = d / speed * 0.25, over which the jitter fades in for
// a seconds; the flags change when the flight starts. The rest timer is cancelled by a new flight,
// so a swat that sends the mosquito off cannot have the old rest end the new flight. Without
// landing points it does not fly, and an error says so once. Its renderer draws on "Front" while
// the room is dark, "Middle" while it is light.
//
// TableMessCheckController: collects the active desk items under it when it starts; once all of
// them have been hit (never cleared), entering "End" unlocks "L014_A2" (the id logged).
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L014/Container/StudyFinalContainer.h"
#include "Codes/Levels/L014/Gameplay/MosquitoShake.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L014::Container::Interaction {
class TableItemInteractable;
}

namespace Codes::Levels::L014::Container::ViewController {

class IntroAnimationController : public StudyFinalViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(IntroAnimationController)
    engine::Ref<engine::Animator> introAnimator;
    float introDuration = 5.0f;

    void Start() override;
    void OnIntroductionEnter() override;
    void EnterInteraction();
};

class DarknessController : public StudyFinalViewController {
public:
    ENGINE_TYPE_NAME(DarknessController)
    static constexpr float kFlickerStep = 0.1f;

    // Scene data.
    std::vector<float> darkTimerList;
    engine::Ref<engine::GameObject> objectGroup;
    // Run-time state.
    int darkTimerIndex = 0;
    bool isWatchWorn = false;
    bool isCycleFinished = false;

    void Start() override;
    void OnWatchWornChanged(bool worn) { isWatchWorn = worn; }
    void OnLevelStateChanged(const Event::NotifyLevelStateChangeArgs& args);
    void ScheduleNextToggle();
    void ToggleDarkness();
    void TurnDark();
    void TurnLight();

private:
    void ShowGroup(bool shown);
    void FinishCycle();
};

class MosquitoController : public StudyFinalViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(MosquitoController)
    using Direction = Common::Characters::Spine::SpineBaseController::Direction;

    // Scene data.
    engine::Ref<engine::Transform> mosquitoRoot;
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineBaseController;
    engine::Ref<Gameplay::MosquitoShake> mosquitoShake;
    std::vector<engine::Ref<engine::Transform>> toTargets;
    std::vector<engine::Ref<engine::Transform>> backTargets;
    engine::Ref<engine::ParticleSystem> soundsRippleInDark;
    float speed = 1.0f;
    float stopWaitingTime = 5.0f;
    engine::Color colorInLight{1, 1, 1, 1};
    engine::Color colorInDark{1, 1, 1, 1};
    // Run-time state.
    int hitCount = 0;
    engine::Ref<engine::Renderer> mosquitoRenderer;
    std::string livingSkinName = "Living";
    std::string flyAnimationName = "Fly";
    std::string deadName = "Dead";
    engine::Tween flightTween;
    int targetIndex = 0;
    bool isFlying = false;

    void Start() override;
    void Update() override;
    void OnInteractionEnter() override;
    void UpdateAction();
    void OnDarkChanged(bool dark);
    void PlayLiving();
    void OnBeingHarmlessHit();
    void BeKilled();
    void FlyToRandomTarget();
    void FlyTo(engine::Transform& target);

    bool IsAlive() const { return isAlive_; }
    void SetIsAlive(bool alive) { isAlive_ = alive; }
    bool IsInResting() const { return isResting_; }
    // The flight's length parameter a for a distance (public for tests).
    float FadeInDuration(float distance) const { return distance / speed * 0.25f; }

private:
    void OnLanded();
    bool isResting_ = false;
    bool isAlive_ = true;
    bool interacting_ = false;
    bool reportedNoTargets_ = false;
    TesskUtil::Core::FluentExt::RxTimerInfo restTimer_;
};

class TableMessCheckController : public StudyFinalViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(TableMessCheckController)
    std::vector<engine::Ref<Interaction::TableItemInteractable>> tableItems;
    bool allItemsHit = false;

    void Start() override;
    void CheckAllItemsHit();
    void OnEndEnter() override;
};

}  // namespace Codes::Levels::L014::Container::ViewController

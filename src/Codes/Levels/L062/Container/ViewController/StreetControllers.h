#pragma once
// The street of "L062" and its finale.
//
// The look-alike kids: two small children (Adam's and Jessi's look-alikes) hold hands, each held
// where it stands by a spring. A push whose spring force reaches startPushForce lets them go
// (KidState Separated); seekDelay later they walk back towards each other (Seeking) to walk
// targets targetSpacing apart around their midpoint, and take hands again once both have arrived
// (HoldingHands). Not holding hands keepAwayTimeForAchievement after the walk back began unlocks
// "L062_A0". A walk that cannot reach its target lets go again and tries anew. Only the newest
// walk back's timer is ever pending: a new walk back cancels the earlier one's, so a pair that
// took hands in time is never granted the achievement by an older timer.
//
// The street cars: the car manager starts its pool's cars in turn on a timetable of intervals
// (each counted from the previous start) from "Introduction" until the list is used up or "End"
// comes; a car drives along its local x at a constant speed with turning wheels and parks hidden
// at its start when it passes endX.
//
// The fireworks: a firework flies to the target of a launch with its id (x linear, y out-cubic
// over flightTime), then bursts: its burst particles and one flare at each of its flare points.
// A flare fades in, dims slowly along its curve, drifts with a wind of its own and fades and
// shrinks out at the end of its random lifetime; then it is removed from the scene.
#include <memory>
#include <optional>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L062/Container/WaitForFireworksContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L062::Container::ViewController {

class LookalikeKidController : public WaitForFireworksViewController {
public:
    ENGINE_TYPE_NAME(LookalikeKidController)
    // Scene data.
    engine::Ref<engine::NavAgent2D> polyNavAgent;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<engine::SpringJoint2D> kidSpring;
    engine::Ref<engine::Transform> spineAnimTransform;
    float seekDelay = 1.5f;
    float stopVelThreshold = 0.1f;
    float startPushForce = 4;
    // Run time.
    bool walking = false;
    bool arrived = false;
    engine::Ref<engine::Rigidbody2D> kidBody;

    void Start() override;
    // Walks to the target's x and y, turning to endFacing on arrival (the manager's call).
    void WalkToTarget(const engine::Vector3& target, Facing endFacing);
    // One physics step's work by the pair's state.
    void OnPhysicsStep();

private:
    void OnKidStateChanged(EKidState state);
    void CheckSeparation();
    void UpdateSeparatedAnimation();
    void FaceNextPathPoint();
    void OnArrivedAtTarget(Facing endFacing);
    void OnPathFailed();
    void LetGoAndSeekLater();
    void HoldStill();
    void Face(Facing facing);
    void Act(Common::Characters::Spine::TableAnimSpineController::EActionType type);
};

class LookalikeKidManagerController : public WaitForFireworksViewController {
public:
    ENGINE_TYPE_NAME(LookalikeKidManagerController)
    // Scene data.
    engine::Ref<LookalikeKidController> adamLookalike, jessiLookalike;
    engine::Ref<engine::Transform> adamWalkTarget, jessiWalkTarget;
    float targetSpacing = 6;
    float keepAwayTimeForAchievement = 5;
    // Run time.
    int waitingKids = 0;
    std::optional<TesskUtil::Core::FluentExt::RxTimerInfo> achievementTimer;

    void Start() override;
    void OnKidArrived();

private:
    void OnKidStateChanged(EKidState state);
    void WalkKidsTogether();
    void CancelAchievementTimer();
    void UnlockKeepApartAchievement();
};

class StreetCar : public engine::Component {
public:
    ENGINE_TYPE_NAME(StreetCar)
    // Scene data.
    std::vector<engine::Ref<engine::Transform>> wheels;
    engine::Ref<engine::Transform> speedLineGroup;
    float endX = 40;
    float bodySpeed = 20;
    float wheelSpeed = 20;
    bool useSpeedLines = false;
    // Run time.
    bool activated = false;
    float startX = 0;

    void Start() override;
    void Activate();
    void Reset();
    void DriveStep(float dt);
};

class CarManagerController : public WaitForFireworksViewController,
                             public FlowMachine::IOnIntroductionEnter,
                             public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(CarManagerController)
    // Scene data.
    std::vector<engine::Ref<StreetCar>> cars;
    std::vector<float> activationIntervals;
    // Run time.
    int carIndex = 0;
    int activationIndex = 0;
    std::optional<TesskUtil::Core::FluentExt::RxTimerInfo> _activationTimer;

    void Start() override;
    void OnIntroductionEnter() override;
    void OnEndEnter() override;

private:
    void ScheduleNextActivation();
    void ActivateNextCar();
    void AdvanceCarIndex();
};

class FireworkFlare : public engine::Component {
public:
    ENGINE_TYPE_NAME(FireworkFlare)
    // Scene data (the template's).
    engine::Ref<engine::SpriteRenderer> coreRenderer, bloomRenderer;
    engine::Ref<engine::Rigidbody2D> rb2d;
    MorvLib::Types::MinMaxFloat lifetimeRange{4.5f, 5.5f};
    float fadeInTime = 0.3f;
    float fadeOutTime = 1;
    engine::AnimationCurve decayCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float decayAmount = 0.2f;
    MorvLib::Types::MinMaxFloat windForceRange{-3, 3};
    // Run time.
    float lifetime = 0;
    engine::Vector2 windForce{0, 0};
    float coreAlpha = 1, bloomAlpha = 1;
    bool fadingOut = false;

    void Start() override;
    void ApplyWind();
    void FadeOutFlare();

private:
    void FadeIn(engine::SpriteRenderer& renderer, float peak);
    void DecayRenderer(engine::SpriteRenderer& renderer, float peak);
};

class FireworkController : public WaitForFireworksViewController {
public:
    ENGINE_TYPE_NAME(FireworkController)
    // Scene data.
    std::shared_ptr<engine::Prefab> flarePrefab;
    engine::Ref<engine::Transform> flareContainer;
    std::vector<engine::Ref<engine::Transform>> flarePoints;
    engine::Ref<engine::ParticleSystem> detonateParticles;
    engine::Ref<engine::ParticleSystem> trailParticles;
    int fireworkId = 0;
    float flightTime = 1;
    engine::Color detonateColor = engine::Color::white();
    engine::Color trailColor = engine::Color::white();
    // Run time: the flares of the latest burst.
    std::vector<engine::Ref<FireworkFlare>> flares;

    void Start() override;
    void OnLaunchFirework(const Event::NotifyLaunchFireworkArgs& args);
    void Launch(const engine::Vector3& target);
    void Detonate();
};

}  // namespace Codes::Levels::L062::Container::ViewController

/*
 * Runs the street scene in three independent groups: a pair of look-alike kids, a pool of cars and
 * the fireworks. The kids and their manager meet in the model's KidState: controllers ask for a
 * change with SwitchKidStateCommand and react through their subscriptions, while the
 * per-physics-step work is picked by the current value. The manager starts both walks, counts the
 * arrivals reported by event and then asks for HoldingHands. Cars and flares run off timers and
 * frame updates set up in their Start methods, which must run first because they capture the start
 * position, lifetime and alphas the later steps use.
 */
#include "Codes/Levels/L062/Container/ViewController/StreetControllers.h"

#include <string>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Format.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L062::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;

namespace {
template <class TArgs, class C, class F>
void L062StreetListen(C& self, F handler) {
    // The handler is captured by value because it is called long after this function has returned.
    // The sender is dropped, so listeners must tell events apart by their arguments.
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        self, SimpleEvent<TArgs>::Create(&self, [handler](Sender, const TArgs& args) { handler(args); }));
}
}  // namespace

// ---- the look-alike kids -----------------------------------------------------------------------

void LookalikeKidController::Start() {
    // Without a spring, kidBody stays empty and the drift animation in UpdateSeparatedAnimation is
    // skipped.
    if (auto* spring = kidSpring.get()) kidBody = spring->attachedRigidbody();
    if (auto* look = spineAnimTransform.get()) {
        auto s = look->localScale();
        // A negative x scale mirrors the kid. It is made positive, so -0.5 becomes 0.5, and the
        // direction goes through the spine controller instead. A kid with a positive scale gets no
        // Face call here.
        if (s.x < 0) {
            s.x = -s.x;
            look->SetLocalScale(s);
            Face(Facing::Right);
        }
    }
    Model()->KidState.Subscribe(*this, [this](EKidState s) { OnKidStateChanged(s); });
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { OnPhysicsStep(); });
}

void LookalikeKidController::Face(Facing facing) {
    if (auto* s = spineController.get()) s->SetFaceDirection(facing);
}

void LookalikeKidController::Act(EActionType type) {
    if (auto* s = spineController.get()) s->Act(type);
}

// The spring holds the kid where it stands now. The kids stand at the scene's root, so their
// local place is a world point, which is what a spring without a connected body anchors to.
void LookalikeKidController::HoldStill() {
    auto* spring = kidSpring.get();
    if (!spring) return;
    spring->SetEnabled(true);
    const auto p = transform().localPosition();
    // Anchoring at the present spot matters after a walk: with the former anchor the spring would
    // pull the kid back to where it stood before.
    spring->SetConnectedAnchor({p.x, p.y});
}

void LookalikeKidController::OnKidStateChanged(EKidState state) {
    switch (state) {
        case EKidState::HoldingHands:
            if (auto* s = spineController.get()) s->ForcePlayAnimation("HoldHands_Back", 1, true, false, true);
            HoldStill();
            break;
        case EKidState::Separated:
            if (auto* s = spineController.get()) s->ForcePlayAnimation("Idle2_Back", 1, true, false, true);
            // With the spring off, the kid can drift from the push and later walk away without
            // being pulled back.
            if (auto* spring = kidSpring.get()) spring->SetEnabled(false);
            break;
        // Nothing to do per kid: the manager answers Seeking by calling WalkToTarget on both.
        case EKidState::Seeking:
            break;
    }
}

void LookalikeKidController::OnPhysicsStep() {
    switch (Model()->KidState.Value()) {
        case EKidState::HoldingHands: CheckSeparation(); break;
        case EKidState::Separated: UpdateSeparatedAnimation(); break;
        case EKidState::Seeking: FaceNextPathPoint(); break;
    }
}

void LookalikeKidController::CheckSeparation() {
    auto* spring = kidSpring.get();
    if (!spring) return;
    const float m = spring->GetReactionForce(engine::Time::fixedDeltaTime()).magnitude();
    // The threshold itself counts as a push: with startPushForce at 4, a force of 3.9 keeps the
    // hands together and 4.0 parts them.
    if (m < startPushForce) return;
    D::Info("Separation triggered with reaction force mag: " + engine::ToText(m));
    LetGoAndSeekLater();
}

// Shared by a push and by a failed walk, so both lead through Separated and, after seekDelay, to a
// new Seeking.
void LookalikeKidController::LetGoAndSeekLater() {
    Send<Command::SwitchKidStateCommand>(EKidState::Separated);
    RxTimerExtension::AttachRxTimer(*this, seekDelay, [this] { Send<Command::SwitchKidStateCommand>(EKidState::Seeking); });
}

// Chooses Idle or Walk from the body's real speed and calls Act only when that choice changes, so
// the running animation is not restarted every step. With stopVelThreshold at 0.1, a speed of
// exactly 0.1 counts as standing. Facing is updated from the step after Walk begins, and purely
// vertical movement faces right.
void LookalikeKidController::UpdateSeparatedAnimation() {
    auto* body = kidBody.get();
    if (!body) return;
    const engine::Vector2 v = body->velocity();
    const float s = v.magnitude();
    if (walking) {
        if (s <= stopVelThreshold) {
            walking = false;
            Act(EActionType::Idle);
        } else {
            Face(v.x >= 0 ? Facing::Right : Facing::Left);
        }
    } else if (s > stopVelThreshold) {
        walking = true;
        Act(EActionType::Walk);
    }
}

void LookalikeKidController::FaceNextPathPoint() {
    // Once arrived, the kid keeps its end facing while it waits for the other, although the state
    // is still Seeking.
    if (arrived) return;
    auto* agent = polyNavAgent.get();
    if (!agent) return;
    Face(agent->nextPoint().x >= transform().position().x ? Facing::Right : Facing::Left);
}

void LookalikeKidController::WalkToTarget(const engine::Vector3& target, Facing endFacing) {
    // A kid still drifting when the walk begins is already playing Walk, so the action is not
    // started again.
    if (!walking) {
        walking = true;
        Act(EActionType::Walk);
    }
    // Cleared before the agent is asked to move, so that a handler called during SetDestination
    // can set it to true without being overwritten.
    arrived = false;
    auto* agent = polyNavAgent.get();
    if (!agent) {
        OnPathFailed();
        return;
    }
    agent->SetDestination({target.x, target.y}, engine::LiveHandler<void(bool)>::Bind(this, [this, endFacing](bool success) {
                              if (success) OnArrivedAtTarget(endFacing);
                              else OnPathFailed();
                          }));
}

void LookalikeKidController::OnArrivedAtTarget(Facing endFacing) {
    walking = false;
    arrived = true;
    Act(EActionType::Idle);
    Face(endFacing);
    HoldStill();
    // Sent last because the second arrival leads to HoldingHands, whose forced animation must not
    // be replaced by the Idle action above.
    Send<Command::KidArrivedAtDestinationCommand>();
}

// walking stays true here; the Separated steps then switch to Idle once the body is slow enough.
void LookalikeKidController::OnPathFailed() { LetGoAndSeekLater(); }

void LookalikeKidManagerController::Start() {
    Model()->KidState.Subscribe(*this, [this](EKidState s) { OnKidStateChanged(s); });
    L062StreetListen<Event::NotifyKidArrivedAtDestinationArgs>(*this, [this](const Event::NotifyKidArrivedAtDestinationArgs&) { OnKidArrived(); });
}

// Separated is deliberately without a branch: a pending timer runs on through it. If a walk back
// begins at 0 s, fails at 1 s and starts again at 2.5 s, the timer is replaced then and, with 5 s
// to wait, falls due at 7.5 s.
void LookalikeKidManagerController::OnKidStateChanged(EKidState state) {
    if (state == EKidState::HoldingHands) {
        CancelAchievementTimer();
    } else if (state == EKidState::Seeking) {
        // Must be reset before the walks start, since an arrival may be counted while
        // WalkKidsTogether is still running.
        waitingKids = 0;
        WalkKidsTogether();
        // Kids already standing at their targets have taken hands inside the walks: nothing to time.
        if (Model()->KidState.Value() != EKidState::Seeking) return;
        // Only the newest walk back is timed: an older timer still pending would grant the
        // achievement to a pair that takes hands in time.
        CancelAchievementTimer();
        achievementTimer = RxTimerExtension::AttachRxTimer(*this, keepAwayTimeForAchievement, [this] { UnlockKeepApartAchievement(); });
    }
}

void LookalikeKidManagerController::CancelAchievementTimer() {
    if (achievementTimer) achievementTimer->DisposableTimer.Dispose();
}

// Places the two targets around the kids' midpoint and sends the left kid to the left one, so they
// never cross. With Adam at x 2, Jessi at x 10 and a spacing of 6, the midpoint is 6 and the
// targets land at 3 and 9. If the x values are equal, Jessi counts as the left kid. Nobody walks
// unless both kids and both targets exist.
void LookalikeKidManagerController::WalkKidsTogether() {
    auto* adam = adamLookalike.get();
    auto* jessi = jessiLookalike.get();
    auto* adamTarget = adamWalkTarget.get();
    auto* jessiTarget = jessiWalkTarget.get();
    if (!adam || !jessi || !adamTarget || !jessiTarget) return;
    const engine::Vector3 a = adam->transform().position();
    const engine::Vector3 j = jessi->transform().position();
    const engine::Vector3 m = (a + j) / 2.0f;
    const bool adamLeft = a.x < j.x;
    LookalikeKidController* left = adamLeft ? adam : jessi;
    LookalikeKidController* right = adamLeft ? jessi : adam;
    engine::Transform* leftTarget = adamLeft ? adamTarget : jessiTarget;
    engine::Transform* rightTarget = adamLeft ? jessiTarget : adamTarget;
    leftTarget->SetPosition(m + engine::Vector3(-targetSpacing / 2, 0, 0));
    rightTarget->SetPosition(m + engine::Vector3(targetSpacing / 2, 0, 0));
    // The left walk can run handlers and commands before it returns, so the right kid is held by a
    // Ref and looked up again, and its target point is copied beforehand.
    engine::Ref<LookalikeKidController> rightRef(right);
    const engine::Vector3 rightAt = rightTarget->position();
    left->WalkToTarget(leftTarget->position(), Facing::Right);
    if (auto* r = rightRef.get()) r->WalkToTarget(rightAt, Facing::Left);
}

void LookalikeKidManagerController::OnKidArrived() {
    // The old count is compared: the first arrival sees 0 and waits, the second sees 1 and joins
    // the hands. A further arrival sees 2 or more and sends nothing.
    const int before = waitingKids++;
    if (before == 1) Send<Command::SwitchKidStateCommand>(EKidState::HoldingHands);
}

void LookalikeKidManagerController::UnlockKeepApartAchievement() {
    Common::Kit::UnlockAchievement("L062_A0", {.logFirst = true});
}

// ---- the street cars ---------------------------------------------------------------------------

void StreetCar::Start() {
    // Must be stored before Reset below, which moves the car back to this x.
    startX = transform().localPosition().x;
    if (!useSpeedLines)
        if (auto* lines = speedLineGroup.get()) lines->gameObject().SetActive(false);
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { DriveStep(engine::Time::deltaTime()); });
    Reset();
}

void StreetCar::Activate() {
    gameObject().SetActive(true);
    activated = true;
}

// Parks the car: x returns to the start while y and z stay as they are, the wheels go back to no
// rotation and the object is hidden until the next Activate.
void StreetCar::Reset() {
    activated = false;
    auto p = transform().localPosition();
    p.x = startX;
    transform().SetLocalPosition(p);
    for (auto& wheel : wheels)
        if (auto* w = wheel.get()) w->SetLocalRotation(engine::Quaternion::identity());
    gameObject().SetActive(false);
}

void StreetCar::DriveStep(float dt) {
    if (!activated) return;
    auto p = transform().localPosition();
    // Scaling by dt keeps the speed independent of the frame rate: 20 units per second over 0.02 s
    // moves the car 0.4.
    p.x += bodySpeed * dt;
    transform().SetLocalPosition(p);
    if (p.x > endX) {
        Reset();
        // Leaving here keeps the wheels at the rotation Reset has just given them.
        return;
    }
    for (auto& wheel : wheels)
        if (auto* w = wheel.get()) {
            auto e = w->localEulerAngles();
            e.z += wheelSpeed * dt;
            w->SetLocalEulerAngles(e);
        }
}

// The subscription is what brings the Introduction and End calls below to this controller.
void CarManagerController::Start() { Send<FlowMachine::SubscribeFlowEventCommand>(this); }

void CarManagerController::OnIntroductionEnter() { ScheduleNextActivation(); }

void CarManagerController::OnEndEnter() {
    // Cancels the pending start, which also breaks the chain, as the next one is scheduled from
    // ActivateNextCar. Cars already on the road drive on to endX.
    if (_activationTimer) _activationTimer->DisposableTimer.Dispose();
}

void CarManagerController::ScheduleNextActivation() {
    // Ends the timetable when the list is used up; an empty list starts no car at all.
    if (activationIndex >= static_cast<int>(activationIntervals.size())) return;
    _activationTimer = RxTimerExtension::AttachRxTimer(*this, activationIntervals[activationIndex], [this] { ActivateNextCar(); });
}

void CarManagerController::ActivateNextCar() {
    if (cars.empty()) {
        // Nothing to start: the timetable ends here, so the line comes once.
        D::Warning("L062: the street has a timetable but no car to start");
        return;
    }
    // An empty slot still uses up its interval and its turn. A car that is still driving simply
    // carries on, since Activate does not move it.
    if (auto* car = cars[carIndex].get()) car->Activate();
    ++activationIndex;
    AdvanceCarIndex();
    ScheduleNextActivation();
}

// Wraps around the pool while activationIndex does not: three cars and five intervals start cars
// 0, 1, 2, 0, 1.
void CarManagerController::AdvanceCarIndex() {
    ++carIndex;
    if (carIndex >= static_cast<int>(cars.size())) carIndex = 0;
}

// ---- the fireworks -----------------------------------------------------------------------------

void FireworkFlare::Start() {
    // Drawn first because the decay length and the fade-out timer both depend on it.
    lifetime = MorvLib::Types::MinMaxExtensions::RandomInRange(lifetimeRange);
    windForce = {MorvLib::Types::MinMaxExtensions::RandomInRange(windForceRange), 0};
    // The authored alphas are the peaks to fade up to, so they are read before the loop below sets
    // them to 0.
    if (auto* core = coreRenderer.get()) coreAlpha = core->color().a;
    if (auto* bloom = bloomRenderer.get()) bloomAlpha = bloom->color().a;
    for (auto* r : {coreRenderer.get(), bloomRenderer.get()})
        if (r) {
            auto c = r->color();
            c.a = 0;
            r->SetColor(c);
        }
    if (auto* core = coreRenderer.get()) FadeIn(*core, coreAlpha);
    if (auto* bloom = bloomRenderer.get()) FadeIn(*bloom, bloomAlpha);
    // The fade-out is part of the lifetime: with a lifetime of 5 and a fadeOutTime of 1 it begins
    // at 4 s and ends at 5 s.
    RxTimerExtension::AttachRxTimer(*this, lifetime - fadeOutTime, [this] { FadeOutFlare(); });
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { ApplyWind(); });
}

void FireworkFlare::FadeIn(engine::SpriteRenderer& renderer, float peak) {
    // The renderer may be gone when the tween completes, so the callback keeps a Ref and checks
    // it.
    engine::Ref<engine::SpriteRenderer> r(&renderer);
    engine::tween::Fade(renderer, peak, fadeInTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this, r, peak] {
        if (auto* target = r.get()) DecayRenderer(*target, peak);
    });
}

void FireworkFlare::DecayRenderer(engine::SpriteRenderer& renderer, float peak) {
    // Fills the time between the two fades: a lifetime of 5 with fades of 0.3 and 1 leaves 3.7 s,
    // in which a peak of 0.9 sinks to 0.7.
    engine::tween::Fade(renderer, peak - decayAmount, lifetime - fadeInTime - fadeOutTime).SetEase(decayCurve);
}

// windForce was drawn once in Start and has no y part, so a flare is pushed sideways with the same
// force at every physics step.
void FireworkFlare::ApplyWind() {
    if (auto* body = rb2d.get()) body->AddForce(windForce);
}

void FireworkFlare::FadeOutFlare() {
    fadingOut = true;
    // Stops a fade or decay still running on the renderers, which would otherwise compete with the
    // fade-out for the same alpha.
    for (auto* r : {coreRenderer.get(), bloomRenderer.get()})
        if (r) engine::tween::Kill(*r);
    // Marks the first renderer present, whose scale tween alone carries the removal, so the flare
    // is destroyed once even when both exist.
    bool first = true;
    for (auto* r : {coreRenderer.get(), bloomRenderer.get()}) {
        if (!r) continue;
        engine::tween::Fade(*r, 0, fadeOutTime).SetEase(engine::Ease::OutQuad);
        auto scale = engine::tween::Scale(r->transform(), 0, fadeOutTime).SetEase(engine::Ease::OutQuad);
        // Faded and shrunk to nothing, the flare is done: its object and its body leave the scene.
        if (first) scale.OnComplete(*this, [this] { engine::Destroy(gameObject()); });
        first = false;
    }
    // Still true when neither renderer exists; the object is then removed after the same delay,
    // without a tween.
    if (first) engine::Destroy(gameObject(), fadeOutTime);
}

void FireworkController::Start() {
    L062StreetListen<Event::NotifyLaunchFireworkArgs>(*this, [this](const Event::NotifyLaunchFireworkArgs& a) { OnLaunchFirework(a); });
    if (auto* burst = detonateParticles.get()) burst->main.startColor = detonateColor;
    if (auto* trail = trailParticles.get()) trail->main.startColor = trailColor;
}

void FireworkController::OnLaunchFirework(const Event::NotifyLaunchFireworkArgs& args) {
    // Every firework hears every launch and answers just the one with its own id.
    if (args.fireworkId == fireworkId) Launch(args.targetPosition);
}

void FireworkController::Launch(const engine::Vector3& target) {
    // The two easings bend the path into an arc: at half the flight time x is halfway, while y has
    // covered 1 - 0.5^3 = 0.875 of its climb. Both tweens last flightTime, so hanging Detonate on
    // one of them is enough and bursts once.
    engine::tween::MoveX(transform(), target.x, flightTime).SetEase(engine::Ease::Linear);
    engine::tween::MoveY(transform(), target.y, flightTime).SetEase(engine::Ease::OutCubic).OnComplete(*this, [this] { Detonate(); });
}

void FireworkController::Detonate() {
    // Forgets the flares of an earlier burst without destroying them; they remove themselves when
    // they fade out.
    flares.clear();
    for (auto& point : flarePoints) {
        auto* p = point.get();
        // A missing point costs one flare. Without a prefab there are no flares, but the burst
        // particles still play.
        if (!p || !flarePrefab) continue;
        auto& copy = engine::Instantiate(*flarePrefab, flareContainer.get(), true);
        // Placed after parenting, so the flare starts at its point wherever the container stands.
        copy.transform().SetPosition(p->position());
        if (auto* flare = copy.GetComponent<FireworkFlare>()) flares.emplace_back(flare);
    }
    if (auto* burst = detonateParticles.get()) burst->Play();
}

}  // namespace Codes::Levels::L062::Container::ViewController

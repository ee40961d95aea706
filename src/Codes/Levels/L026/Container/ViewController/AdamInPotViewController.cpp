/*
 * Drives the climb in which Adam sits in the pot and drags himself along with a hammer. Input
 * events only store a direction, and physics callbacks only record hooks and surface contacts;
 * each fixed step gathers these into ClimbLaw, a calculation without side effects, and applies its
 * result to the two bodies. Adam's state switches the whole object on and off. The climb ends
 * through ShatterPot, reached either by repeated breakout inputs or by touching an auto-shatter
 * trigger.
 */
#include "Codes/Levels/L026/Container/ViewController/AdamInPotViewController.h"

#include <cmath>

#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L026/Gameplay/Locators/SneakOutLocators.h"
#include "Codes/Modules/GameManager.h"
#include "engine/core/Log.h"
#include "engine/rx/ObservableTriggers.h"

namespace Codes::Levels::L026::Container::ViewController {

using Common::Characters::Spine::SpineBaseController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using engine::Vector2;
namespace Locators = Gameplay::Locators;

namespace {
constexpr float kRadToDeg = 57.29578f;
using Locators::Carries;
}  // namespace

// Works out one physics step from the input alone. The hammer is pushed along the held direction,
// and while it is anchored the pot is pushed the opposite way, so pressing down against a surface
// lifts Adam.
ClimbStepOut ClimbLaw(const ClimbTuning& k, const ClimbStepIn& in) {
    ClimbStepOut out;
    const Vector2 d = in.hammerPos - in.potPos;
    const float length = d.magnitude();
    // When the two bodies coincide there is no direction between them; a zero vector avoids
    // dividing by zero and makes the terms along n and t vanish.
    const Vector2 n = length > 1e-5f ? d / length : Vector2{0, 0};
    // This is n turned a quarter clockwise: (1, 0) gives (0, -1).
    const Vector2 t{n.y, -n.x};
    const float along = Vector2::Dot(d, in.forceDir);
    // Only a push that would worsen the distance counts as being at the limit, so the player can
    // always steer back into range.
    const bool pushingPast = length > k.hammerDistance.Max && along > 0;
    const bool pushingInside = length < k.hammerDistance.Min && along < 0;
    const bool atLimit = pushingPast || pushingInside;
    const float tangential = Vector2::Dot(t, in.forceDir);

    // At the limit only the sideways part of the push survives. With n = (1, 0) and a push of
    // (0.6, 0.8), tangential is -0.8 and the force is (0, 0.8) times hammerForce.
    out.hammerForce = atLimit ? t * (k.hammerForce * tangential) : in.forceDir * k.hammerForce;
    out.hammerRotation = std::atan2(d.y, d.x) * kRadToDeg;

    out.impaled = in.impaled;
    out.hammerVel = in.hammerVel;
    if (in.impaled) {
        const Vector2 away = in.hammerPos - in.impalePoint;
        const float awayLength = away.magnitude();
        const Vector2 u = awayLength > 1e-5f ? away / awayLength : Vector2{0, 0};
        // The hook lets go only when the hammer's speed directly away from the hooked point
        // exceeds detachForce; sideways motion does not count. Until then the velocity is zeroed
        // to pin the head.
        if (Vector2::Dot(u, in.hammerVel) > k.detachForce) {
            out.impaled = false;
        } else {
            out.hammerVel = {0, 0};
        }
    }
    // Without a hook, the hammer still gives support when it touches a surface and is nearly
    // still. The test uses the velocity as corrected above.
    out.anchored = out.impaled || (out.hammerVel.magnitude() <= k.velocityThreshold && in.hammerContacts >= 1);

    out.potForce = {0, 0};
    if (out.anchored) out.potForce = atLimit ? t * (-k.potForce * tangential * k.torqueMult) : in.forceDir * (-k.potForce * k.torqueMult);

    // Without centrifugal dampening the drag goes back to its starting value each step, so
    // strongDrag lasts only as long as its condition holds.
    out.potDrag = k.useCentrifugalDampening ? in.potDrag : in.initialPotDrag;
    out.potVel = in.potVel;
    if (length >= k.hammerDistance.Max) {
        if (out.anchored) {
            const Vector2 target = in.hammerPos - n * k.hammerDistance.Max;
            // The pull grows with the overshoot: at a maximum of 2 and a distance of 2.5, the pot
            // is drawn 0.5 times the strength towards the hammer. The hammer gets the matching
            // pull back below, anchored or not.
            out.potForce = out.potForce + (target - in.potPos) * k.maxDistancePullStrength;
            if (in.forceDir.sqrMagnitude() < 1e-10f && !k.useCentrifugalDampening) out.potDrag = k.strongDrag;
            // Keeps the swing and scales only the motion along the handle. With n = (1, 0), a
            // multiplier of 0.5 and a velocity of (3, 4), the result is (1.5, 4).
            if (k.useCentrifugalDampening) out.potVel = t * Vector2::Dot(in.potVel, t) + n * (k.centrifugalDampeningMult * Vector2::Dot(in.potVel, n));
        }
        out.hammerForce = out.hammerForce + (in.potPos + n * k.hammerDistance.Max - in.hammerPos) * k.maxDistancePullStrength;
    }
    return out;
}

void AdamInPotViewController::Start() {
    auto* hammer = hammerRigidBody.get();
    auto* pot = potRigidbody.get();
    if (!hammer || !pot) {
        engine::Log::Error(name() + " : hammerRigidBody or potRigidbody is not set");
        return;
    }
    // The starting drag and positions must be stored before the subscription below, which calls
    // OnAdamStateChanged at once and may move both bodies back to these positions.
    initialPotDrag = pot->drag();
    initialHammerLocalPosition = hammer->transform().localPosition();
    initialPotLocalPosition = pot->transform().localPosition();
    started_ = true;
    if (auto* model = SneakOutContainer::StartingModel()) model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyGettingOverItInputArgs>::Create(
                   this, [this](Sender, const Event::NotifyGettingOverItInputArgs& e) { forceDir = e.input; }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBreakoutArgs>::Create(this, [this](Sender, const Event::NotifyBreakoutArgs&) { OnBreakout(); }));

    // Both spikes share one hook, so a later contact by either one replaces impalePoint.
    for (auto* spike : {spikeCollider1.get(), spikeCollider2.get()}) {
        if (!spike) {
            engine::Log::Error(name() + " : a spike collider is not set");
            continue;
        }
        engine::Ref<engine::Collider2D> held(spike);
        engine::OnTriggerEnter2DAsObservable(spike->gameObject()).Subscribe(*this, [this, held](engine::Collider2D* other) {
            if (Carries<Locators::GettingOverItSurfaceLocator>(other) && held) Hook(*held, *other);
        });
        engine::OnTriggerExit2DAsObservable(spike->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (Carries<Locators::GettingOverItSurfaceLocator>(other)) impaled = false;
        });
    }
    if (auto* sensor = hammerTrigger.get()) {
        // A count rather than a flag, since the sensor can overlap several surfaces: after
        // entering two and leaving one it is 1, and the hammer still has support.
        engine::OnTriggerEnter2DAsObservable(sensor->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (Carries<Locators::GettingOverItSurfaceLocator>(other)) ++hammerContacts;
        });
        engine::OnTriggerExit2DAsObservable(sensor->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (Carries<Locators::GettingOverItSurfaceLocator>(other)) --hammerContacts;
        });
    }
    if (auto* sensor = potTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(sensor->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (Carries<Locators::AutoShatterTriggerLocator>(other)) ShatterPot(true);
        });
        engine::OnTriggerEnter2DAsObservable(sensor->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            // The zone's own value is copied, so one zone can grant eligibility and another can
            // take it away; the last one entered decides.
            if (auto* zone = other ? other->gameObject().GetComponent<Locators::GettingOverItAchievementEligibilityTriggerLocator>() : nullptr)
                eligibleForAchievement = zone->eligible;
        });
    }
    engine::OnCollisionEnter2DAsObservable(hammer->gameObject()).Subscribe(*this, [this](engine::Collision2D* c) {
        if (!c || !Carries<Locators::GettingOverItSurfaceLocator>(c->collider) || c->contacts.empty()) return;
        const auto& contact = c->contacts.front();
        // Uses the speed cached in the last fixed step, because the collision may already have
        // changed the body's own velocity. The effect is turned along the surface normal: a
        // floor's (0, 1) gives 90 degrees.
        Spawn(HammerHitEffect(cacheHammerVel.magnitude()), contact.point, std::atan2(contact.normal.y, contact.normal.x) * kRadToDeg);
    });
    engine::OnCollisionEnter2DAsObservable(pot->gameObject()).Subscribe(*this, [this](engine::Collision2D* c) {
        if (!c || !Carries<Locators::GettingOverItSurfaceLocator>(c->collider) || c->contacts.empty()) return;
        if (PotLands(cachePotVel)) Spawn(potImpactLand.get(), c->contacts.front().point, 0);
    });
    engine::OnCollisionStay2DAsObservable(pot->gameObject()).Subscribe(*this, [this](engine::Collision2D* c) {
        if (!c || !Carries<Locators::GettingOverItSurfaceLocator>(c->collider) || c->contacts.empty()) return;
        const Vector2 at = c->contacts.front().point;
        if (OnPotSlide(cachePotVel)) Spawn(potSlide.get(), at, 0);
    });
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { StepClimbPhysics(); });
}

void AdamInPotViewController::Hook(const engine::Collider2D& spike, const engine::Collider2D& surface) {
    impaled = true;
    const engine::Vector3 p = spike.transform().position();
    // The hooked point lies on the surface, not on the spike, and stays fixed there while ClimbLaw
    // measures the pull away from it.
    impalePoint = surface.ClosestPoint({p.x, p.y});
}

void AdamInPotViewController::StepClimbPhysics() {
    auto* hammer = hammerRigidBody.get();
    auto* pot = potRigidbody.get();
    if (!hammer || !pot) return;
    // Cached before any force is applied, for the law below and for the impact and slide checks in
    // the collision callbacks.
    cacheHammerVel = hammer->velocity();
    cachePotVel = pot->velocity();
    ClimbStepIn in;
    in.hammerPos = hammer->position();
    in.hammerVel = cacheHammerVel;
    in.potPos = pot->position();
    in.potVel = cachePotVel;
    in.forceDir = forceDir;
    in.impaled = impaled;
    in.impalePoint = impalePoint;
    in.hammerContacts = hammerContacts;
    in.initialPotDrag = initialPotDrag;
    in.potDrag = pot->drag();
    const ClimbStepOut out = ClimbLaw(tuning, in);
    hammer->SetRotation(out.hammerRotation);
    // The law may have released the hook, so its answer has to be stored for the next step.
    impaled = out.impaled;
    if (!(out.hammerVel == in.hammerVel)) hammer->SetVelocity(out.hammerVel);
    if (!(out.potVel == in.potVel)) pot->SetVelocity(out.potVel);
    pot->SetDrag(out.potDrag);
    hammer->AddForce(out.hammerForce);
    if (out.potForce.sqrMagnitude() > 0) pot->AddForce(out.potForce);

    const Vector2 head = hammer->position();
    const Vector2 body = pot->position();
    if (auto* aim = hammerAimOverride.get()) aim->SetPosition({head.x, head.y, 0});
    if (auto* handle = hammerHandleOverride.get()) {
        engine::Vector3 s = handle->localScale();
        // Stretches the handle to span the gap. Both factors multiply: a gap of 2 with factors 0.5
        // and 1.2 gives an x scale of 1.2.
        s.x = (head - body).magnitude() * hammerScaleMult * hammerScaleOffset;
        handle->SetLocalScale(s);
    }
    if (auto* spine = spineController.get())
        spine->SetFaceDirection(head.x >= body.x ? SpineBaseController::Direction::Right : SpineBaseController::Direction::Left);
}

const engine::Prefab* AdamInPotViewController::HammerHitEffect(float speed) const {
    // A speed equal to a threshold already counts as the stronger class; below the weak one there
    // is no effect, and Spawn accepts the null.
    if (speed < weakImpactVelThreshold) return nullptr;
    return speed < strongImpactVelThreshold ? hammerImpactWeak.get() : hammerImpactStrong.get();
}

bool AdamInPotViewController::PotLands(Vector2 potVelocity) const {
    // Measures only downward speed: a velocity of (3, -5) counts as 5, and a rising pot gives a
    // negative value.
    return Vector2::Dot(potVelocity, {0, -1}) >= potImpactVelThreshold;
}

bool AdamInPotViewController::OnPotSlide(Vector2 potVelocity) {
    // Has a side effect: a true answer starts the lockout, so a pot that keeps sliding gives one
    // effect per lockout time. A slide that is too slow does not use it up.
    if (potVelocity.magnitude() < potSlideVelThreshold || !canSpawnSlideParticles) return false;
    canSpawnSlideParticles = false;
    RxTimerExtension::AttachRxTimer(*this, potSlideParticleLockoutTime, [this] { canSpawnSlideParticles = true; });
    return true;
}

void AdamInPotViewController::Spawn(const engine::Prefab* what, Vector2 at, float degrees) {
    if (!what) return;
    auto& copy = engine::Instantiate(*what, particleContainer.get());
    copy.transform().SetPosition({at.x, at.y, 0});
    copy.transform().SetEulerAngles({0, 0, degrees});
}

// Any state other than InPot hides the climb and puts both bodies back at rest in their starting
// places, so the next climb begins afresh.
void AdamInPotViewController::OnAdamStateChanged(EAdamState state) {
    if (state == EAdamState::InPot) {
        if (!inPotAchievementDone) {
            inPotAchievementDone = true;
            UnlockAchievement("L026_A1");
        }
        gameObject().SetActive(true);
        return;
    }
    gameObject().SetActive(false);
    if (auto* hammer = hammerRigidBody.get()) {
        hammer->SetVelocity({0, 0});
        hammer->transform().SetLocalPosition(initialHammerLocalPosition);
    }
    if (auto* pot = potRigidbody.get()) {
        pot->SetVelocity({0, 0});
        pot->transform().SetLocalPosition(initialPotLocalPosition);
    }
    if (auto* spine = spineController.get()) spine->SetFaceDirection(SpineBaseController::Direction::Left);
    // A held direction, a hook and the surface count belong to this climb only.
    forceDir = {0, 0};
    impaled = false;
    hammerContacts = 0;
}

void AdamInPotViewController::OnBreakout() {
    auto* model = SneakOutContainer::LiveModel();
    if (!model || model->AdamState.Value() != EAdamState::InPot) return;
    // Each input restarts the countdown, so the count is dropped only after a full
    // breakoutResetTime without another try.
    breakoutResetTimer_.DisposableTimer.Dispose();
    breakoutResetTimer_ = RxTimerExtension::AttachRxTimer(*this, breakoutResetTime, [this] { numBreakouts = 0; });
    ++numBreakouts;
    // With a breakoutInputCount of 3, the first two inputs shake the pot and the third shatters
    // it.
    if (numBreakouts < breakoutInputCount) {
        if (auto* shake = potShakeControl.get()) {
            shake->FadeIn(shakeFadeTime, 0);
            RxTimerExtension::AttachRxTimer(*this, shakeFadeTime, [this] {
                if (auto* s = potShakeControl.get()) s->FadeOut(shakeFadeTime, 0);
            });
        }
        return;
    }
    ShatterPot(false);
}

// autoShatter is true when a trigger broke the pot and false when the player broke out. Only the
// former can earn the achievement, and the flag also travels on as the command's moveAdam.
void AdamInPotViewController::ShatterPot(bool autoShatter) {
    if (autoShatter && !gettingOverItAchievementDone && eligibleForAchievement) {
        gettingOverItAchievementDone = true;
        UnlockAchievement("L026_A2");
    }
    auto* model = SneakOutContainer::LiveModel();
    auto* pot = potRigidbody.get();
    // Read before any command goes out, because the switch to RunningBack moves the pot back to
    // its start. The origin stands in when there is no pot.
    const Vector2 at = pot ? pot->position() : Vector2{0, 0};
    const engine::Vector3 position{at.x, at.y, 0};
    // With the parents asleep the shattering finishes the level: the flow is sent to End, and Adam
    // is not made to run back.
    if (model && model->ParentsAsleep.Value()) {
        SendWhileLive(Command::ShatterPotCommand(position, autoShatter));
        auto* manager = Modules::GameManager::InstanceOrNull();
        SendWhileLive(Common::FrameworkContainer::TriggerStateCommand("End", manager ? manager->GetCurrentFlow() : nullptr));
        return;
    }
    numBreakouts = 0;
    SendWhileLive(Command::ShatterPotCommand(position, autoShatter));
    // Runs OnAdamStateChanged before it returns, so this object is already inactive when the
    // remaining lines execute.
    SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::RunningBack));
    SendWhileLive(Command::SwitchPotStateCommand(EPotState::Empty));
    if (auto* spine = spineController.get()) spine->SetSkin(kCrackedPotSkin);
}

}  // namespace Codes::Levels::L026::Container::ViewController

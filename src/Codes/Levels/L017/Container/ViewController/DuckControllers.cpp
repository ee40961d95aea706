/*
 * Links picked-up ducks into a walking line, steers them along it, and flies them home or into the
 * pond. Pick-up sets a duck's leader and then its state to Following. The subscription to
 * duckState reacts by switching colliders, constraints and sounds, and
 * DuckFollowController::Update steers only in that state. Flights share FlyTo, which takes the
 * duck out of the line before setting Flying and leaves it to a landing callback to set the
 * resting state.
 */
#include "Codes/Levels/L017/Container/ViewController/DuckControllers.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/L017/GamePlay/Detectors.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L017::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---- DuckFinder

void DuckFinder::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* duck = other.gameObject().GetComponent<DuckBehaviorController>()) TryPickUp(*duck);
}

void DuckFinder::TryPickUp(DuckBehaviorController& duck) {
    // A duck that already follows, flies or sits in the pond is ignored, which also keeps one duck
    // from entering the line twice.
    if (duck.DuckState() != EDuckState::Idle) return;
    if (auto* follow = duck.Follow()) {
        // The tail is read before this duck is appended; read afterwards, the duck would become
        // its own leader. Passing null for an empty line makes SetSelfLeader fall back to
        // groupLeader.
        DuckBehaviorController* last = duckList.empty() ? nullptr : duckList.back().get();
        follow->SetSelfLeader(last ? &last->transform() : nullptr);
    }
    duckList.emplace_back(&duck);
    duck.SetFollowing(true);
}

void DuckFinder::RemoveDuckFromList(DuckBehaviorController& duck) {
    if (auto* follow = duck.Follow()) follow->ResetFollowController();
    // Entries whose duck no longer exists go in the same pass, because the loop below uses each
    // remaining entry without a null check.
    std::erase_if(duckList, [&duck](const engine::Ref<DuckBehaviorController>& d) { return d.get() == &duck || !d; });
    // Relinks from the front. With A, B, C in line and B removed, A gets null and so groupLeader,
    // and C gets A.
    DuckBehaviorController* before = nullptr;
    for (auto& ref : duckList) {
        auto* d = ref.get();
        if (auto* follow = d->Follow()) follow->SetSelfLeader(before ? &before->transform() : nullptr);
        before = d;
    }
}

void DuckFinder::FreeAllDucks() {
    // FlyBack removes the head from duckList through FlyTo, so the loop takes the front afresh
    // each time instead of iterating. Each pass drops at least one entry, which is what ends it.
    while (!duckList.empty()) {
        auto* head = duckList.front().get();
        if (!head) {
            duckList.erase(duckList.begin());
            continue;
        }
        const size_t before = duckList.size();
        head->FlyBack();
        // A head that could not fly (no longer following) leaves the line all the same.
        if (duckList.size() == before) RemoveDuckFromList(*head);
    }
}

// ---- DuckBehaviorController

DuckFollowController* DuckBehaviorController::Follow() { return gameObject().GetComponent<DuckFollowController>(); }

void DuckBehaviorController::Play(const std::string& clip) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void DuckBehaviorController::Start() {
    if (auto* r = bodyRenderer.get()) defaultSortingLayer = r->sortingLayerName();
    const auto p = transform().localPosition();
    // Home is kept in the parent's space, the space in which FlyTo measures and moves.
    startLocalPosition = {p.x, p.y};
    // Must be read before StartIdleTurn rotates the body, since pick-up and take-off both turn it
    // back to these angles.
    if (auto* b = body.get()) bodyRestEulerAngles = b->localEulerAngles();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyIfInCarArgs>::Create(this, [this](Sender, const Event::NotifyIfInCarArgs& e) {
            if (e.isInCar) FlyBack();
        }));
    isWalking.Subscribe(*this, [this](bool walking) {
        if (DuckState() == EDuckState::Following) Play(walking ? walkAnimName : idleAnimName);
    });
    // Colliders, constraints and sounds hang on this subscription, so code that changes the state
    // only has to set duckState.
    duckState.Subscribe(*this, [this](EDuckState s) { OnDuckStateChanged(s); });
    StartIdleTurn();
}

void DuckBehaviorController::OnDuckStateChanged(EDuckState state) {
    const bool onGround = state == EDuckState::Idle || state == EDuckState::Following;
    if (auto* c = bodyBoxCollider.get()) c->SetEnabled(onGround);
    if (auto* c = circleCollider.get()) c->SetEnabled(onGround);
    if (auto* body2d = rb.get()) {
        // Velocity left from steering would keep pushing the body while the flight tween moves the
        // transform.
        body2d->SetVelocity({0, 0});
        const bool moving = state == EDuckState::Following || state == EDuckState::Flying;
        body2d->SetConstraints(moving ? engine::RigidbodyConstraints2D::FreezeRotation : engine::RigidbodyConstraints2D::FreezeAll);
    }
    if (state == EDuckState::Flying) PlaySound(SoundEvent::L017_Duck_Fly);
    if (state == EDuckState::Following) PlaySound(SoundEvent::L017_Duck_Follow);
}

void DuckBehaviorController::StartIdleTurn() {
    auto* b = body.get();
    if (!b) return;
    // Drops a turn still running or waiting out its delay, so one idle turn at a time acts on the
    // body.
    tween::Kill(*b);
    const float angle = static_cast<float>(engine::Random::Range(0, 180));
    const float delay = engine::Random::Range(0.0f, 3.0f);
    const float z = transform().localEulerAngles().z;
    tween::LocalRotate(*b, {0, 0, angle}, std::abs(angle - z) / idleTurnSpeed).SetDelay(delay).OnComplete(*this, [this] {
        // Each finished turn starts the next one, and the chain ends once the duck has left Idle
        // and InPond.
        if (DuckState() == EDuckState::Idle || DuckState() == EDuckState::InPond) StartIdleTurn();
    });
}

void DuckBehaviorController::SetFollowing(bool) {
    duckState.SetValue(EDuckState::Following);
    tween::Kill(transform());
    if (auto* b = body.get()) {
        // Ends the idle turn and straightens the body. Steering rotates the whole duck, so a body
        // left at a random idle angle would point away from the walking direction.
        tween::Kill(*b);
        tween::LocalRotate(*b, bodyRestEulerAngles, 0.2f);
    }
    Play(walkAnimName);
}

// Expects the target in the space of the duck's parent and does not check the state; callers
// decide whether a flight may start.
void DuckBehaviorController::FlyTo(engine::Vector2 target, void (DuckBehaviorController::*onLanded)()) {
    // Leaving the line first gives the ducks behind a new leader before this one moves off.
    if (auto* finder = duckFinder.get()) finder->RemoveDuckFromList(*this);
    duckState.SetValue(EDuckState::Flying);
    auto& t = transform();
    const auto here = t.localPosition();
    const engine::Vector2 delta{target.x - here.x, target.y - here.y};
    const float distance = delta.magnitude();
    // Faces the flight direction: a delta of (0, 5) gives 90 degrees. A target at the duck's own
    // spot has no direction, so the angle stays.
    if (distance > 0.00001f) t.SetLocalEulerAngles({0, 0, std::atan2(delta.y, delta.x) * 57.29578f});
    tween::Kill(t);
    auto* b = body.get();
    if (b) tween::Kill(*b);
    Play(flyAnimName);
    auto sequence = tween::NewSequence();
    // The steps run one after another: body straightened, sorting layer raised, move, landing.
    // Without a body the flight starts at once.
    if (b) sequence.Append(tween::LocalRotate(*b, bodyRestEulerAngles, 0.2f));
    sequence.AppendCallback(*this, [this] {
        if (auto* r = bodyRenderer.get()) r->SetSortingLayerName(flyingSortingLayer);
    });
    // The duration makes flySpeed the average speed under the easing: 12 units at 6 take 2 s.
    sequence.Append(tween::LocalMove(t, {target.x, target.y, 0}, distance / flySpeed).SetEase(engine::Ease::InOutCubic));
    sequence.AppendCallback(*this, [this, onLanded] {
        Play(idleAnimName);
        if (auto* r = bodyRenderer.get()) r->SetSortingLayerName(defaultSortingLayer);
        // The callback sets the resting state; without one the duck would stay Flying.
        if (onLanded) (this->*onLanded)();
    });
    // Ties the sequence to the same transform that the tween::Kill calls here and in SetFollowing
    // address.
    sequence.SetTarget(t);
}

void DuckBehaviorController::FlyBack() {
    // Several triggers may ask for the flight home; once the duck is Flying, further requests end
    // here.
    if (DuckState() != EDuckState::Following) return;
    FlyTo(startLocalPosition, &DuckBehaviorController::OnLandedHome);
}

void DuckBehaviorController::OnLandedHome() {
    duckState.SetValue(EDuckState::Idle);
    StartIdleTurn();
}

void DuckBehaviorController::FlyToPond() {
    if (auto* twin = windowViewDuck.get()) twin->gameObject().SetActive(false);
    auto* slot = slotInPond.get();
    if (!slot) return;
    auto* parent = transform().parent();
    // The slot's world position is converted for FlyTo, which works in local coordinates. Without
    // a parent the two are the same.
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(slot->position()) : slot->position();
    FlyTo({local.x, local.y}, &DuckBehaviorController::OnLandedInPond);
}

void DuckBehaviorController::OnLandedInPond() {
    // The duck settles even without a live model; only the count, sound and achievement need one.
    // InPond passes neither TryPickUp's Idle check nor FlyBack's Following check, so a landed duck
    // stays out of the line.
    duckState.SetValue(EDuckState::InPond);
    StartIdleTurn();
    auto* model = WaitForTrafficContainer::LiveModel();
    if (!model) return;
    model->DucksInPondCount += 1;
    PlaySound(SoundEvent::L017_Duck_Pond);
    if (model->DucksInPondCount == 3) UnlockAchievement("L017_A1", kUnlockAfterLine);
}

void DuckBehaviorController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (DuckState() != EDuckState::Following) return;
    auto& go = other.gameObject();
    if (go.GetComponent<GamePlay::CarHeadDetector>()) FlyBack();
    // The state is checked again because FlyBack above may just have made the duck Flying; an
    // object with both detectors then sends it home only.
    if (go.GetComponent<GamePlay::PondDetector>() && DuckState() == EDuckState::Following) FlyToPond();
}

// ---- DuckFollowController

EDuckSteer ChooseDuckSteer(float g, float f, bool leaderIsGroup, float keepAway, float follow, float catchUp) {
    // The first match wins. With the defaults and g at 10, f of 3.7 backs away, 3.9 stops and 4.5
    // walks on; the 0.2 band keeps a duck from switching between advance and retreat.
    if (g < keepAway) return EDuckSteer::AwayFromGroup;
    if (f < follow - 0.2f) return EDuckSteer::AwayFromLeader;
    if (f <= follow) return EDuckSteer::Stop;
    // For the head f equals g, so with the defaults it backs off at 3.5, stands at 5 and walks at
    // 7.
    if (leaderIsGroup) return g <= catchUp ? EDuckSteer::Stop : EDuckSteer::TowardGroup;
    return EDuckSteer::TowardLeader;
}

void DuckFollowController::Start() { duckBehavior = gameObject().GetComponent<DuckBehaviorController>(); }

void DuckFollowController::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* t = &other.transform();
    if (std::none_of(obstacle.begin(), obstacle.end(), [t](const engine::Ref<engine::Transform>& o) { return o.get() == t; })) return;
    isAvoiding = true;
    const auto d3 = t->position() - transform().position();
    const engine::Vector2 d{d3.x, d3.y};
    const float length = d.magnitude();
    // An obstacle straight to the right, (1, 0), gives a step along (0, 1). Coinciding positions
    // give no direction and avoid a division by zero.
    moveVector = length <= 0.00001f ? engine::Vector2{0, 0} : engine::Vector2{-d.y / length, d.x / length};
    RxTimerExtension::AttachRxTimer(*this, 0.3f, [this] { isAvoiding = false; });
}

void DuckFollowController::TurnToward(engine::Vector2 direction) {
    // A zero vector has no angle; atan2 would return 0 and turn the duck that way.
    if (direction.magnitude() <= 0.00001f) return;
    auto& t = transform();
    const float target = std::atan2(direction.y, direction.x) * 57.29578f;
    float current = t.localEulerAngles().z;
    // Picks the shorter way round: from 350 to 10 gives fmod(200, 360) - 180 = 20, not -340.
    // Adding 540 keeps the sum from going negative while the current angle lies within 0..360.
    float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
    // Turns by a share of the gap: 6 % at speed 3 and a 0.02 s frame. The clamp keeps a long frame
    // from overshooting.
    current += delta * std::clamp(rotateSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    t.SetLocalEulerAngles({0, 0, current});
}

void DuckFollowController::Update() {
    auto* duck = duckBehavior.get();
    if (!duck || duck->DuckState() != EDuckState::Following) return;
    auto* leader = selfLeader.get();
    auto* group = groupLeader.get();
    if (!leader || !group) {
        StopImmediately();
        // The animation is still updated, so the walk clip gives way once the body has slowed
        // down.
        if (auto* body = rb2d.get()) duck->SetFollowingAnimation(body->velocity());
        return;
    }
    // Returns before the steering rule, which would overwrite the side-step direction in the next
    // frame.
    if (isAvoiding) {
        TurnToward(moveVector);
        return;
    }
    const auto here = transform().position();
    // Returns the unit direction and writes the distance, both in the x-y plane; a coinciding
    // point gives a zero direction.
    auto toward = [&here](const engine::Vector3& p, float& distance) {
        const engine::Vector2 d{p.x - here.x, p.y - here.y};
        distance = d.magnitude();
        return distance <= 0.00001f ? engine::Vector2{0, 0} : engine::Vector2{d.x / distance, d.y / distance};
    };
    float g = 0, f = 0;
    const engine::Vector2 toGroup = toward(group->position(), g);
    const engine::Vector2 toLeader = toward(leader->position(), f);
    switch (ChooseDuckSteer(g, f, leader == group, keepAwayDistance, followDistance, catchUpDistance)) {
        case EDuckSteer::AwayFromGroup: moveVector = {-toGroup.x, -toGroup.y}; break;
        case EDuckSteer::AwayFromLeader: moveVector = {-toLeader.x, -toLeader.y}; break;
        case EDuckSteer::Stop:
            moveVector = {0, 0};
            StopImmediately();
            break;
        case EDuckSteer::TowardGroup: moveVector = toGroup; break;
        case EDuckSteer::TowardLeader: moveVector = toLeader; break;
    }
    // The duck faces its leader whatever the choice was, so it backs away without turning round.
    TurnToward(toLeader);
    if (auto* body = rb2d.get()) duck->SetFollowingAnimation(body->velocity());
}

}  // namespace Codes::Levels::L017::Container::ViewController

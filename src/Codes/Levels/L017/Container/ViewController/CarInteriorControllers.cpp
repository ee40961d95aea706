/*
 * Turns the player's input inside the car into a moving hand, a turning crank and a sliding
 * window, and plays the dropping effects. The hand and the crank react to the same
 * NotifyMoveHandToCrankArgs event and both time the grab by HandToCrankDuration, so the crank
 * starts to take input as the hand arrives. At each physics step the crank reads the window's
 * movementRatio and writes back a direction, which the window applies in its frame update. The
 * shared model supplies the durations and the flag that starts the scripted dropping; without a
 * model, fixed fallback durations apply.
 */
#include "Codes/Levels/L017/Container/ViewController/CarInteriorControllers.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/L017/Container/Interaction/CarInteractables.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L017::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---- the window

void CarWindowMovement::Start() {
    // The end points are split into limits once, so changing topPosition or bottomPosition after
    // Start does not affect the movement. The top must have the larger y, or the limit checks in
    // MoveWindow block both directions.
    minPositionY = bottomPosition.y;
    topPositionX = topPosition.x;
    maxPositionY = topPosition.y;
    bottomPositionX = bottomPosition.x;
    isMoving.Subscribe(*this, [](bool moving) { PlaySound(moving ? SoundEvent::L017_Window_Start : SoundEvent::L017_Window_Stop); });
}

void CarWindowMovement::MoveWindow(float dt) {
    auto& t = transform();
    float y = t.localPosition().y;
    const float step = moveSpeed * dt;
    if (direction == EWindowCrankDirection::CounterClockwise && y < maxPositionY) y += step;
    if (direction == EWindowCrankDirection::Clockwise && y > minPositionY) y -= step;
    const float span = maxPositionY - minPositionY;
    // With the default ends at y 0 and y -3, a window at y -1.5 gives 1.5 / 3 = 0.5. Equal ends
    // would divide by zero, so they count as closed. An overshoot to y -3.02 gives about 1.007,
    // which CrankStep still treats as open.
    movementRatio = span != 0.0f ? (maxPositionY - y) / span : 0.0f;
    // x is derived from the ratio, so the glass stays on the straight line between its two ends
    // even when that line is slanted.
    t.SetLocalPosition({topPositionX + movementRatio * (bottomPositionX - topPositionX), y, 0});
    // This follows the direction, not the distance moved, so the stop sound at an end depends on
    // CrankStep answering Stopped there.
    isMoving.SetValue(direction != EWindowCrankDirection::Stopped);
}

// ---- the crank

CrankStepResult CrankStep(engine::Vector2 push, engine::Vector2 forward, float ratio, bool poopSpawned, float stepAngle) {
    // The result starts as Stopped with no turn and no droppings, so the early returns below leave
    // both the handle and the window still.
    CrankStepResult result;
    // For unit vectors the dot is the cosine of the angle between them; 0.1 is about 84 degrees,
    // so a push nearly square to the marker does nothing.
    const float dot = push.x * forward.x + push.y * forward.y;
    if (dot > 0.1f) {
        // With ratio 0.995, dot 0.5 and no dropping yet, the result asks for the droppings while
        // the direction stays Stopped and the angle 0.
        if (ratio > 0.99f) {
            result.spawnBirdPoop = !poopSpawned;
            return result;
        }
        result.direction = EWindowCrankDirection::Clockwise;
        result.angle = -stepAngle;
    } else if (dot < -0.1f) {
        if (ratio < 0.01f) return result;
        result.direction = EWindowCrankDirection::CounterClockwise;
        result.angle = stepAngle;
    }
    return result;
}

namespace {
engine::Vector2 Direction(const engine::Vector3& v) {
    // A vector too short to normalise becomes zero, and its dot of 0 falls in CrankStep's dead
    // band. z counts towards the length but is dropped from the result, so a marker with depth
    // yields a vector shorter than 1.
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length <= 0.00001f ? engine::Vector2{0, 0} : engine::Vector2{v.x / length, v.y / length};
}
}  // namespace

void WindowCrankController::Start() {
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    // The crank must not react before it is held; OnMoveHandToCrank switches the input on once the
    // grab time has passed.
    SwitchInputEnabled(false);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyMoveHandToCrankArgs>::Create(
                   this, [this](Sender, const Event::NotifyMoveHandToCrankArgs& e) { OnMoveHandToCrank(e.isToCrank); }));
}

void WindowCrankController::OnMoveHandToCrank(bool toCrank) {
    // The punch plays for both grabbing and letting go; the rest of the method applies to a grab.
    PunchCrank();
    if (!toCrank) return;
    PlaySound(SoundEvent::L017_Crank_Grip);
    auto* model = WaitForTrafficContainer::LiveModel();
    RxTimerExtension::AttachRxTimer(*this, model ? model->HandToCrankDuration : 0.5f, [this] { SwitchInputEnabled(true); });
}

// Input goes off first, so the crank takes no further interaction while the hand leaves. The hand
// is not touched here: the command asks for the release, and InCarHandController carries it out
// when the event arrives.
void WindowCrankController::OnStartPerformInteraction(bool) {
    SwitchInputEnabled(false);
    ModelViewControllerExtension::SendCommand(*this, Command::MoveHandToCrankCommand(false));
    PlaySound(SoundEvent::L017_Crank_Grip);
}

void WindowCrankController::PunchCrank() {
    auto& t = transform();
    // A crank already shrunk to 0.9 or less is in the middle of a punch, and starting another from
    // there would shrink it further.
    if (t.localScale().x <= 0.9f) return;
    tween::Kill(t);
    // Killing a running tween can leave the scale between 0.9 and 1, so a last short tween brings
    // it to exactly 1 whatever the punch started from.
    tween::PunchScale(t, {-0.1f, -0.1f, -0.1f}, 0.2f, 10, 1.0f).OnComplete(*this, [this] { tween::Scale(transform(), 1.0f, 0.1f); });
}

void WindowCrankController::UpdateCrank() {
    auto* grip = crankEndPoint.get();
    auto* moveMarker = crankMoveDirection.get();
    auto* forwardMarker = crankForwardDirection.get();
    auto* window = carWindow.get();
    // The calculation needs these four references; the handle is optional and is checked
    // separately, so the window still moves without it.
    if (!grip || !moveMarker || !forwardMarker || !window) return;
    const auto g = grip->position();
    // The marker is placed in world space, one input vector away from the grip, and read back
    // below as a local position. Comparing it with the forward marker makes sense only while the
    // parents of both share the same orientation.
    moveMarker->SetPosition({g.x + moveInput.x, g.y + moveInput.y, 0});
    auto* model = WaitForTrafficContainer::LiveModel();
    // Without a model the droppings count as already spawned, so no spawn command is sent.
    const auto step = CrankStep(Direction(moveMarker->localPosition()), Direction(forwardMarker->localPosition()),
                                window->GetMovementRatio(), model ? model->IsBirdPoopSpawned.Value() : true, rotateStepAngle);
    // The direction is written on every step that gets this far, Stopped included; otherwise the
    // window would keep sliding after the push ends.
    window->SetDirection(step.direction);
    if (step.spawnBirdPoop) ModelViewControllerExtension::SendCommand(*this, Command::SpawnBirdPoopCommand());
    if (auto* handle = crankHandle.get(); handle && step.angle != 0.0f) {
        auto e = handle->localEulerAngles();
        handle->SetLocalEulerAngles({e.x, e.y, e.z + step.angle});
    }
}

// ---- the hand

void InCarHandController::Start() {
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
    // Home is recorded before any tween moves the hand; OnIsInCarChanged glides back to this local
    // position.
    startLocalPosition = transform().localPosition();
    if (!hardFollow) hardFollow = gameObject().GetComponent<GamePlay::FixedHardFollow>();
    // The follower gets its target now but stays off until AttachToCrank, since it would otherwise
    // pin the hand to the grip from the start.
    if (auto* follow = hardFollow.get()) {
        follow->SetTarget(crankEnd.get());
        follow->SetEnabled(false);
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyIfInCarArgs>::Create(this, [this](Sender, const Event::NotifyIfInCarArgs& e) { OnIsInCarChanged(e.isInCar); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyMoveHandToCrankArgs>::Create(
                   this, [this](Sender, const Event::NotifyMoveHandToCrankArgs& e) { OnMoveHandToCrank(e.isToCrank); }));
}

void InCarHandController::SetMoverEnabled(bool enabled) {
    if (auto* mover = moverController.get()) mover->SetEnabled(enabled);
}

void InCarHandController::PerformInteraction(bool pressed) {
    if (!pressed) return;
    auto* detector = interactableActor.get();
    if (detector) {
        // The interaction runs before the poke and may change state_ itself, for example to
        // ToCrank or Parked.
        detector->HandleActorInteractions();
        if (detector->InteractableItemsCount() > 0) {
            auto* first = detector->actorInteractableItems.front().get();
            // Returning here keeps the Kill below from cancelling the hand's glide to the crank.
            if (first && first->gameObject().GetComponent<Interaction::WindowCrankInteractable>()) return;
        }
        detector->transform().SetParent(nullptr, true);
    }
    // Only a free hand becomes Poking, and the poke's end frees only a Poking hand, so a state set
    // by the interaction, such as Parked, survives the dip.
    if (state_ == EState::Free) state_ = EState::Poking;
    auto& t = transform();
    tween::Kill(t);
    const float y0 = t.localPosition().y;
    tween::LocalMoveY(t, y0 - 0.2f, 0.1f).OnComplete(*this, [this] {
        auto& hand = transform();
        const float y1 = hand.localPosition().y;
        tween::LocalMoveY(hand, y1 + 0.2f, 0.1f).OnComplete(*this, [this] {
            RestoreInteractableActor();
            if (state_ == EState::Poking) state_ = EState::Free;
        });
    });
}

void InCarHandController::RestoreInteractableActor() {
    if (auto* detector = interactableActor.get()) {
        // Reparenting keeps the world position, so the local position must be reset afterwards to
        // bring the detector back onto the hand.
        detector->transform().SetParent(&transform(), true);
        detector->transform().SetLocalPosition({0, 0, 0});
    }
}

void InCarHandController::OnIsInCarChanged(bool isInCar) {
    if (!isInCar) {
        SwitchInputEnabled(false);
        state_ = EState::Parked;
        return;
    }
    state_ = EState::Returning;
    auto* model = WaitForTrafficContainer::LiveModel();
    tween::LocalMove(transform(), startLocalPosition, model ? model->EnterCarDuration : 4.0f).OnComplete(*this, [this] {
        SwitchInputEnabled(true);
        state_ = EState::Free;
    });
}

void InCarHandController::OnMoveHandToCrank(bool toCrank) {
    if (toCrank) {
        SwitchInputEnabled(false);
        state_ = EState::ToCrank;
        auto* grip = crankEnd.get();
        auto* model = WaitForTrafficContainer::LiveModel();
        // The grip's position is sampled once; that suffices because the crank's input stays off
        // during the glide. Without a grip the hand glides to where it already is, and the attach
        // step still follows.
        const engine::Vector3 to = grip ? grip->position() : transform().position();
        tween::Move(transform(), to, model ? model->HandToCrankDuration : 0.5f).OnComplete(*this, [this] { AttachToCrank(); });
        return;
    }
    state_ = EState::FromCrank;
    auto p = transform().localPosition();
    tween::LocalMove(transform(), {p.x, p.y - 0.4f, p.z}, 0.2f).OnComplete(*this, [this] { DetachFromCrank(); });
}

// The hand's own input stays off from the grab until DetachFromCrank. The zero move replaces the
// last direction given to the hand, while the follower takes over its position.
void InCarHandController::AttachToCrank() {
    if (auto* follow = hardFollow.get()) follow->SetEnabled(true);
    SetMoverEnabled(false);
    PerformMove({0, 0});
    state_ = EState::OnCrank;
}

void InCarHandController::DetachFromCrank() {
    if (auto* follow = hardFollow.get()) follow->SetEnabled(false);
    SetMoverEnabled(true);
    SwitchInputEnabled(true);
    state_ = EState::Free;
}

// ---- the droppings

void BirdPoopController::Start() {
    // Hiding comes before subscribing, because the subscription reports the current value at once
    // and may show the dropping again.
    if (auto* poop = birdPoop.get()) poop->gameObject().SetActive(false);
    if (auto* model = WaitForTrafficContainer::LiveModel())
        model->IsBirdPoopSpawned.Subscribe(*this, [this](bool spawned) {
            if (spawned) PlayBirdPoopDrop();
        });
}

void BirdPoopController::PlayBirdPoopDrop() {
    auto* poop = birdPoop.get();
    if (!poop) return;
    poop->gameObject().SetActive(true);
    tween::LocalMove(*poop, {targetPosition.x, targetPosition.y, 0}, 0.65f)
        .SetEase(engine::Ease::InCubic)
        .OnComplete(*this, [] { PlaySound(SoundEvent::L017_Droppings_Land); });
    // The splash starts 0.13 s before the landing. With the in-cubic ease, 0.52 / 0.65 = 0.8 of
    // the time is 0.8 cubed, about 51% of the way down.
    RxTimerExtension::AttachRxTimer(*this, 0.52f, [this] {
        if (auto* p = birdPoop.get())
            if (auto* animator = p->gameObject().GetComponent<engine::Animator>()) animator->SetTrigger("Splash");
    });
    RxTimerExtension::AttachRxTimer(*this, 1.65f, [] { UnlockAchievement("L017_A0", kUnlockAfterLine); });
}

void BirdPoop::Start() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    auto isEdge = [this](engine::Collider2D* other) { return other && other->gameObject().name() == windowDownEdgeName; };
    if (auto* up = upBoundary.get())
        engine::OnTriggerEnter2DAsObservable(up->gameObject()).Subscribe(*this, [this, isEdge](engine::Collider2D* other) {
            if (isEdge(other)) OnUpBoundaryEnter();
        });
    if (auto* low = lowBoundary.get()) {
        // Entering and leaving both arm the wipe, so the edge may pass the lower boundary in
        // either direction.
        engine::OnTriggerEnter2DAsObservable(low->gameObject()).Subscribe(*this, [this, isEdge](engine::Collider2D* other) {
            if (isEdge(other)) OnLowBoundaryCrossed();
        });
        engine::OnTriggerExit2DAsObservable(low->gameObject()).Subscribe(*this, [this, isEdge](engine::Collider2D* other) {
            if (isEdge(other)) OnLowBoundaryCrossed();
        });
    }
}

void BirdPoop::OnUpBoundaryEnter() {
    if (!isCleanArmed) return;
    CleanStep();
    // Disarming limits the wipe to one step per pass; jiggling the edge at the upper boundary
    // alone removes nothing more.
    isCleanArmed = false;
}

void BirdPoop::CleanStep() {
    auto* r = spriteRenderer.get();
    if (!r) return;
    // The raw value decides the removal and the clamped one the colour. With a step of 0.3, alpha
    // goes 0.7, 0.4, 0.1, then -0.2, which is drawn as 0 and destroys the object.
    const float a = r->color().a - alphaCleanStep;
    r->SetColor(engine::Color(1, 1, 1, std::max(a, 0.0f)));
    if (a <= 0.0f) engine::Destroy(&gameObject());
}

void BirdPoopSpawner::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCreateDropPoopEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyCreateDropPoopEventArgs& e) { DropPoop(e.IsOnHand()); }));
}

void BirdPoopSpawner::DropPoop(bool onHand) {
    if (!birdPoopPrefab) return;
    auto& copy = engine::Instantiate(*birdPoopPrefab, transform().position(), engine::Quaternion::identity());
    auto* renderer = copy.GetComponent<engine::SpriteRenderer>();
    auto* animator = copy.GetComponent<engine::Animator>();
    auto& t = copy.transform();
    if (onHand) {
        if (renderer) renderer->SetSortingOrder(0);
        t.SetParent(spcPoopDropPointOnHand.get(), true);
        t.SetLocalPosition({0, dropOnHandHeight, 0});
        // The callback runs after the fall, so it holds Refs and tests them again instead of
        // keeping raw pointers.
        engine::Ref<engine::SpriteRenderer> r(renderer);
        engine::Ref<engine::Animator> an(animator);
        tween::LocalMoveY(t, 0.0f, dropOnHandDuration).SetEase(engine::Ease::Linear).OnComplete(copy, [r, an, sprite = poopOnHandSprite] {
            // The animator goes off before the sprite changes, so that its animation cannot
            // replace the new sprite.
            if (auto* a = an.get()) a->SetEnabled(false);
            if (auto* s = r.get()) s->SetSprite(sprite);
        });
        return;
    }
    t.SetParent(spcPoopDropPointOnWindow.get(), true);
    t.SetLocalPosition({engine::Random::Range(-1.0f, 3.0f), dropOnWindowHeight, 0});
    engine::Ref<engine::Animator> an(animator);
    // The duration is fixed while the landing height varies: from 9 down to 1 or to -2 is 8 to 11
    // units in 0.45 s, about 18 to 24 units per second.
    tween::LocalMoveY(t, engine::Random::Range(-2.0f, 1.0f), dropOnWindowDuration).SetEase(engine::Ease::Linear).OnComplete(copy, [an] {
        if (auto* a = an.get()) a->SetTrigger("Splash");
    });
}

}  // namespace Codes::Levels::L017::Container::ViewController

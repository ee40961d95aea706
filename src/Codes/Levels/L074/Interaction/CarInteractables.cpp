/*
 * Runs the broken car's three interactions: toggling the hood, lifting the jack and detaching the
 * tyre. Each passes its action to L074WalkThere, which runs it when Adam arrives, so the checks
 * made on the click and the action itself can lie some time apart. The hood and the jack use flags
 * to block repeats while their tweens run, and the tweens' completion callbacks release them. The
 * detach spot only sends a command and hides itself; BrokenCarController swaps the tyres.
 */
#include "Codes/Levels/L074/Interaction/CarInteractables.h"

#include "Codes/Levels/L074/RoadsideMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L074::Interaction {

using MorvLib::Core::Logger::D;
using Actor = Modules::InteractableSystem::Actors::InteractableActor;

namespace {
// Walks Adam to the item's move target, then runs `then` (bound to the item's life).
void L074WalkThere(Container::RoadsideInteractable& item, RoadsideMainActorController& adam, std::function<void()> then) {
    // Without a move target there is nowhere to walk, so the action runs at once, inside the
    // caller's InteractWith.
    auto* target = item.interactableMoveTarget.get();
    if (!target) {
        then();
        return;
    }
    // The handler is set before the walk starts, so even a walk that ends immediately finds it.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(&item, std::move(then)));
    adam.MoveToTarget(target, true);
}
}  // namespace

// ---------------------------------------------------------------- the hood

void CarHoodInteractable::OnInitialize() {
    // Matches hoodOpen starting as false: the open picture must be hidden, or both would show
    // until the first toggle.
    if (auto* open = openHoodTransform.get()) open->gameObject().SetActive(false);
}

void CarHoodInteractable::InteractWith(const engine::RaycastHit2D& hit, Actor* actor) {
    Container::RoadsideInteractable::InteractWith(hit, actor);
    auto* adam = actor ? actor->GetMainController<RoadsideMainActorController>() : nullptr;
    if (!adam || inPunch) return;
    // Adam may be gone by the time the walk ends, so the callback holds a Ref and tests it; the
    // hood toggles either way.
    engine::Ref<RoadsideMainActorController> a(adam);
    L074WalkThere(*this, *adam, [this, a] {
        ToggleHood();
        if (auto* live = a.get()) live->FlickerBack(punchTime);
    });
}

void CarHoodInteractable::ToggleHood() {
    auto* open = openHoodTransform.get();
    auto* closed = closeHoodTransform.get();
    if (!open || !closed) return;
    inPunch = true;
    const bool wasOpen = hoodOpen;
    engine::Transform* from = wasOpen ? open : closed;
    engine::Transform* to = wasOpen ? closed : open;
    D::Info(wasOpen ? "L074: the hood closes" : "L074: the hood opens");
    PunchOut(*from, [this, to, wasOpen] {
        if (auto* smoke = smokeVFX.get()) {
            if (wasOpen) {
                smoke->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
            } else {
                smoke->gameObject().SetActive(true);
                smoke->Play();
            }
        }
        PunchIn(*to, [this] {
            // Both flags change only after the second half, so hoodOpen names the old state
            // throughout the punch; the callbacks use wasOpen, taken at the start.
            inPunch = false;
            hoodOpen = !hoodOpen;
        });
    });
}

void CarHoodInteractable::PunchOut(engine::Transform& picture, std::function<void()> then) {
    picture.SetLocalScale({1, 1, 1});
    engine::Transform* p = &picture;
    engine::tween::Scale(picture, punchScale, punchTime / 2).SetEase(engine::Ease::OutQuad).SetTarget(picture).OnComplete(*this, [p, then] {
        p->gameObject().SetActive(false);
        then();
    });
}

void CarHoodInteractable::PunchIn(engine::Transform& picture, std::function<void()> then) {
    picture.gameObject().SetActive(true);
    picture.SetLocalScale({punchScale, punchScale, punchScale});
    engine::tween::Scale(picture, 1.0f, punchTime / 2).SetEase(engine::Ease::InQuad).SetTarget(picture).OnComplete(*this, std::move(then));
}

// ---------------------------------------------------------------- the jack

void JackInteractable::OnInitialize() {
    timesUsed = 0;
}

void JackInteractable::InteractWith(const engine::RaycastHit2D& hit, Actor* actor) {
    Container::RoadsideInteractable::InteractWith(hit, actor);
    auto* adam = actor ? actor->GetMainController<RoadsideMainActorController>() : nullptr;
    // timesUsed grows when a lift ends, so inLiftTween covers the gap. With a limit of 5, a jack
    // used 4 times accepts one more and then refuses.
    if (!adam || inLiftTween || timesUsed >= usageLimit) return;
    engine::Ref<RoadsideMainActorController> a(adam);
    L074WalkThere(*this, *adam, [this, a] {
        LiftJack();
        if (auto* live = a.get()) live->FlickerBack(liftTime);
    });
}

void JackInteractable::LiftJack() {
    auto* jack = jackColliderTransform.get();
    // Checked again because the walk lies between the click and this call. The goal is the current
    // height plus liftHeight, so a lift begun halfway through another would aim at the wrong
    // height.
    if (!jack || inLiftTween) return;
    inLiftTween = true;
    engine::tween::LocalMoveY(*jack, jack->localPosition().y + liftHeight, liftTime)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(*jack)
        .OnComplete(*this, [this] {
            inLiftTween = false;
            ++timesUsed;
            D::Info(engine::Format("L074: the jack lifts the car ({0})", timesUsed));
        });
}

// ---------------------------------------------------------------- the detach spot

void DetachTireInteractable::InteractWith(const engine::RaycastHit2D& hit, Actor* actor) {
    Container::RoadsideInteractable::InteractWith(hit, actor);
    auto* adam = actor ? actor->GetMainController<RoadsideMainActorController>() : nullptr;
    if (!adam) return;
    L074WalkThere(*this, *adam, [this] { DetachTire(); });
}

void DetachTireInteractable::DetachTire() {
    Send<Container::Command::DetachTireCommand>();
    // Hiding the spot keeps it from being used a second time for a tyre that is already off.
    gameObject().SetActive(false);
}

}  // namespace Codes::Levels::L074::Interaction

/*
 * Runs the hand as a small state machine built on two flags: isBusy covers the slide into view,
 * isSnapping the time the hand moves itself. A press goes through PickOrnament and SnapTo to
 * GrabOrnament; a release goes through FindNearestNail and SnapTo to OnReachedNail. Both arrival
 * steps clear isSnapping, which gives control back to the player. heldOrnament is set at the
 * press, before the ornament hangs from the hand, so it stands for one being reached as well as
 * one being carried.
 */
#include "Codes/Levels/L022/Container/ViewController/HandSubController.h"

#include "Codes/Levels/L022/Gameplay/TreeOrnaments.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/physics/Physics2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L022::Container::ViewController {

using Gameplay::OrnamentInteractable;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

void HandSubController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    // Input stays off until Adam comes to the tree, when OnAdamStateChanged turns it on.
    SwitchInputEnabled(false);
    if (auto* trigger = backTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            OnBackTriggerEnter(other);
        });
    // Skip(1) passes over the value delivered on subscribing, so the hand reacts to later changes
    // only and does not slide at set-up.
    if (auto* model = WaitForGiftContainer::LiveModel()) model->adamState.Skip(1).Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void HandSubController::OnAdamStateChanged(EAdamState state) {
    switch (CheckedEnum(state, 3, "adamState")) {
        case EAdamState::OnGround:
            PerformMove({0, 0});
            SwitchInputEnabled(false);
            tween::LocalMoveX(transform(), hideX, hideDuration).SetEase(engine::Ease::OutCubic).SetTarget(*this);
            break;
        case EAdamState::ByTree: {
            // Has to come before isBusy is set: PerformMove returns early while busy, and the last
            // direction would not be cleared.
            PerformMove({0, 0});
            SwitchInputEnabled(true);
            isBusy = true;
            const auto p = transform().localPosition();
            transform().SetLocalPosition({hideX, showY, p.z});
            tween::LocalMoveX(transform(), showX, showDuration)
                .SetEase(engine::Ease::InOutCubic)
                .SetTarget(*this)
                .OnComplete(*this, [this] {
                    // Player control and the collider come back together, once the hand has
                    // reached showX. This undoes the switch-off made in OnBackTriggerEnter.
                    isBusy = false;
                    if (auto* c = handCollider.get()) c->SetEnabled(true);
                });
            break;
        }
        case EAdamState::OnBed: break;
    }
}

void HandSubController::OnBackTriggerEnter(engine::Collider2D* other) {
    auto* model = WaitForGiftContainer::LiveModel();
    if (!model || model->adamState.Value() != EAdamState::ByTree) return;
    // Other colliders entering the trigger are ignored; only one on the hand's own object sends
    // Adam back.
    if (!other || &other->gameObject() != &gameObject()) return;
    ModelViewControllerExtension::SendCommand(*this, Command::ChangeAdamStateCommand(EAdamState::OnGround));
    if (auto* c = handCollider.get()) c->SetEnabled(false);
}

void HandSubController::PerformMove(engine::Vector2 direction) {
    // A direction given during a slide or a snap is dropped, not kept for later.
    if (isBusy || isSnapping) return;
    AbstractHandMainActorController::PerformMove(direction);
}

OrnamentInteractable* HandSubController::PickOrnament() const {
    const auto at = transform().position();
    OrnamentInteractable* best = nullptr;
    for (auto* hit : engine::Physics2D::OverlapCircleAll({at.x, at.y}, 0.5f, ornamentsLayer)) {
        auto* ornament = hit ? hit->gameObject().GetComponent<OrnamentInteractable>() : nullptr;
        // Colliders without an ornament component are passed over. With sorting orders 3, 7 and 7
        // the first 7 is taken, because an equal order does not replace it.
        if (ornament && (!best || ornament->SortingOrder() > best->SortingOrder())) best = ornament;
    }
    return best;
}

void HandSubController::StopBody() {
    // Finds the snap through its target: SnapTo registers the movement under the body, not under
    // this controller.
    if (auto* body = rigidbody2D.get()) tween::Kill(*body);
}

void HandSubController::SnapTo(const engine::Vector3& at, std::function<void()> onArrival) {
    isSnapping = true;
    StopBody();
    auto* body = rigidbody2D.get();
    // The mover is stopped directly because isSnapping is already set, and PerformMove would
    // ignore the call.
    if (auto* mover = moverController.get()) mover->Move({0, 0});
    auto& moved = body ? body->transform() : transform();
    // The duration follows from the distance: at a speed of 5, a target 2 units away is reached in
    // 0.4 s. The moved object keeps its own z, so snapping does not change its depth.
    auto t = tween::Move(moved, {at.x, at.y, moved.position().z}, autoSnapSpeed).SetSpeedBased().SetEase(engine::Ease::Linear);
    if (body) t.SetTarget(*body);
    t.OnComplete(*this, std::move(onArrival));
}

// Works on press and release edges, with the snap case handled first. During a snap a press is
// ignored, while a release cancels the movement; outside one, a press starts reaching and a
// release starts hanging or dropping.
void HandSubController::PerformInteraction(bool isPressed) {
    if (isBusy) return;
    if (isSnapping) {
        if (isPressed) return;
        StopBody();
        isSnapping = false;
        // The ornament being reached or carried is let go: none stays on the hand unheld.
        if (auto* ornament = heldOrnament.get()) {
            // An enabled joint connected to this body marks an ornament already carried, which
            // must fall. One still being reached fails the test and is left where it is.
            if (auto* joint = ornament->hingeJoint2D.get(); joint && joint->enabled() && joint->connectedBody() == rigidbody2D.get())
                ornament->PutInAir();
        }
        heldOrnament = nullptr;
        OpenHand();
        return;
    }
    if (isPressed) {
        if (auto* picked = PickOrnament()) heldOrnament = picked;
        auto* ornament = heldOrnament.get();
        if (!ornament) {
            PinchHand();
            return;
        }
        SnapTo(ornament->transform().position(), [this] { GrabOrnament(); });
        return;
    }
    auto* ornament = heldOrnament.get();
    if (!ornament) {
        OpenHand();
        return;
    }
    auto* nail = FindNearestNail();
    if (!nail) {
        OpenHand();
        ornament->PutInAir();
        heldOrnament = nullptr;
        return;
    }
    // The nail is held through a Ref because the callback runs only after the movement, when the
    // pointer itself might no longer be valid.
    engine::Ref<engine::Transform> nailRef(nail);
    SnapTo(nail->position(), [this, nailRef] { OnReachedNail(nailRef.get()); });
}

void HandSubController::GrabOrnament() {
    PinchHand();
    auto* ornament = heldOrnament.get();
    if (ornament) ornament->PutOnHand(rigidbody2D.get());
    // Cleared even if the ornament has gone in the meantime; otherwise the hand would go on
    // refusing moves and presses.
    isSnapping = false;
    if (ornament) ModelViewControllerExtension::SendCommand(*this, Command::ReorderOrnamentsCommand(ornament));
}

void HandSubController::OnReachedNail(engine::Transform* nail) {
    OpenHand();
    auto* ornament = heldOrnament.get();
    // Emptied before the ornament is hung, so the next press starts with nothing in the hand.
    heldOrnament = nullptr;
    isSnapping = false;
    if (ornament && nail) ornament->PutOnNail(nail->gameObject().GetComponent<engine::Rigidbody2D>());
}

engine::Transform* HandSubController::FindNearestNail() const {
    engine::Transform* best = nullptr;
    // Starting from the limit makes one comparison do both jobs. With a limit of 1.0 and nails at
    // 1.2, 0.9 and 0.4, the first is refused, the second accepted and the third replaces it.
    float bestDistance = nailSnapDistance;
    const auto at = transform().position();
    for (const auto& ref : nails) {
        auto* nail = ref.get();
        if (!nail) continue;
        const float d = (nail->position() - at).magnitude();
        if (bestDistance >= d) {
            best = nail;
            bestDistance = d;
        }
    }
    return best;
}

void HandSubController::Bounce(float from) {
    auto& picture = transform();
    // The zero-length tween sets the starting scale, and the second one brings it back to 1 in 0.2
    // s: from 1.1 for an opening hand, from 0.9 for a pinch.
    tween::Scale(picture, from, 0.0f).SetEase(engine::Ease::OutCubic).SetTarget(*this);
    tween::Scale(picture, 1.0f, 0.2f).SetEase(engine::Ease::OutBack).SetTarget(*this);
}

void HandSubController::OpenHand() {
    if (auto* h = hand.get()) h->gameObject().SetActive(true);
    if (auto* p = handPinch.get()) p->gameObject().SetActive(false);
    Bounce(1.1f);
}

void HandSubController::PinchHand() {
    if (auto* h = hand.get()) h->gameObject().SetActive(false);
    if (auto* p = handPinch.get()) p->gameObject().SetActive(true);
    Bounce(0.9f);
}

}  // namespace Codes::Levels::L022::Container::ViewController

/*
 * Handles the dream's touchable objects, of which the rifle does the work. Taking the rifle seats
 * Adam, starts the cart's roll and asks for the FPS state, and Update then turns the wheels for as
 * long as that state lasts. OnInitialize stores the cart's starting x, which ResetCart needs when
 * a game reset arrives.
 */
#include "Codes/Levels/L057/Container/Interaction/DreamInteractables.h"

#include "Codes/Levels/L057/ZombieDreamMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L057::Container::Interaction {

using Modules::InteractableSystem::Actors::InteractableActor;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

void HamburgerInteractable::InteractWith(const engine::RaycastHit2D&, InteractableActor*) {}

void RifleInteractable::OnInitialize() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::GameResetEventArgs>::Create(this, [this](Sender, const Event::GameResetEventArgs&) { ResetCart(); }));
    if (auto* adam = adamInCart.get()) adam->gameObject().SetActive(false);
    // Has to be read before the first roll; otherwise a reset would put the cart back at a place
    // it had rolled to.
    if (auto* cart = cartPivot.get()) cartStartX = cart->localPosition().x;
}

void RifleInteractable::Update() {
    if (CurrentGameState() != GameState::FPS) return;
    // Scaled by the frame time so the turn is independent of frame rate: a 0.02 s frame turns the
    // wheels 10 degrees.
    const float turn = kWheelSpeed * engine::Time::deltaTime();
    for (auto* wheel : {wheelLeft.get(), wheelRight.get()})
        if (wheel) wheel->Rotate({0, 0, turn});
}

void RifleInteractable::InteractWith(const engine::RaycastHit2D&, InteractableActor* actor) {
    if (!actor || actor->gameObject().GetComponent<ZombieDreamMainActorController>()) return;
    D::Info("L057: Adam takes the rifle; the cart rolls");
    if (auto* animator = dashLineAnimator.get()) animator->Play(dashLineState);
    if (auto* adam = adamInCart.get()) {
        // Adam is made active before the punch so that the scaling is seen.
        adam->gameObject().SetActive(true);
        tween::PunchScale(*adam, {0, 0.1f, 0}, 0.2f, 10, 1.0f);
    }
    // The state change does not wait for the roll, so the wheels can turn while the cart is still
    // moving.
    if (auto* cart = cartPivot.get()) tween::LocalMoveX(*cart, cartTargetX, kRollTime).SetEase(engine::Ease::InCubic);
    Send<Command::GameStateChangeCommand>(GameState::FPS);
}

void RifleInteractable::ResetCart() {
    if (auto* cart = cartPivot.get()) {
        // Only x is replaced; y and z keep whatever the cart has now.
        engine::Vector3 p = cart->localPosition();
        p.x = cartStartX;
        cart->SetLocalPosition(p);
    }
    if (auto* adam = adamInCart.get()) adam->gameObject().SetActive(false);
    for (auto* wheel : {wheelLeft.get(), wheelRight.get()}) {
        if (!wheel) continue;
        // Only the z angle, the one Update turns, is cleared; the other two are kept.
        engine::Vector3 e = wheel->localEulerAngles();
        e.z = 0.0f;
        wheel->SetLocalEulerAngles(e);
    }
}

}  // namespace Codes::Levels::L057::Container::Interaction

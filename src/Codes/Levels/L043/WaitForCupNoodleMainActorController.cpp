/*
 * Moves the hand between free control by the player and a scripted hold on the lid's tab,
 * following the model's control type. Taking the tab means input off, a new parent, a 0.3 s glide,
 * then the sprite swap and the lid's opening. Giving it back runs the other way round: the lid
 * closes first and its callback undoes the swap. inputOn_ mirrors the last input switch, while
 * isBusy drops moves and presses that still arrive.
 */
#include "Codes/Levels/L043/WaitForCupNoodleMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L043 {

using Container::EPlayerControlType;
namespace tween = engine::tween;

namespace {
void ShowPart(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
// Scale to `dip` in 0.1 s, then, 0.1 s later, back to 1 in 0.2 s (out-back).
void PopScale(engine::Transform* t, float dip) {
    if (!t) return;
    // Ends tweens still running on this transform, so two pops in quick succession don't pull its
    // scale both ways.
    tween::Kill(*t);
    tween::Scale(*t, dip, 0.1f).SetTarget(*t);
    tween::Scale(*t, 1.0f, 0.2f).SetDelay(0.1f).SetEase(engine::Ease::OutBack).SetTarget(*t);
}
}  // namespace

void WaitForCupNoodleMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    Container::WaitForCupNoodleContainer::StartingModel()->PlayerControlType.Subscribe(
        *this, [this](EPlayerControlType t) { OnPlayerControlTypeChanged(t); });
}

void WaitForCupNoodleMainActorController::SetInput(bool on) {
    inputOn_ = on;
    SwitchInputEnabled(on);
}

void WaitForCupNoodleMainActorController::PerformMove(engine::Vector2 direction) {
    if (isBusy) return;
    AbstractHandMainActorController::PerformMove(direction);
}

void WaitForCupNoodleMainActorController::PerformInteraction(bool isPressed) {
    if (isBusy) return;
    // The finger turns on press and on release, but only a press goes on to the base class.
    if (auto* f = finger.get()) {
        tween::LocalRotate(*f, {0, 0, isPressed ? fingerRotPressed : fingerRotOri}, fingerTransitionTime).SetTarget(*f);
    }
    if (isPressed) AbstractHandMainActorController::PerformInteraction(true);
}

void WaitForCupNoodleMainActorController::OnPlayerControlTypeChanged(EPlayerControlType type) {
    if (type == EPlayerControlType::RightHand) {
        SetInput(false);
        GrabTab();
        return;
    }
    // Input comes on before the lid has closed; isBusy holds moves and presses back until
    // ReleaseTab clears it.
    SetInput(true);
    isBusy = true;
    // Without a lid there is no callback to wait for, so the tab is released at once and isBusy
    // doesn't stay set.
    if (auto* lid = sealLidController.get())
        lid->CloseLid([this] { ReleaseTab(); });
    else
        ReleaseTab();
}

void WaitForCupNoodleMainActorController::ForceOpenLid() {
    PerformMove({0, 0});
    SetInput(false);
    GrabTab();
}

void WaitForCupNoodleMainActorController::GrabTab() {
    if (auto* mover = moverController.get()) mover->FreezeRigidbodySimulation(true, true, engine::RigidbodyConstraints2D::FreezeAll);
    // The glide's local target is measured from this new parent, so the parenting has to come
    // first.
    if (auto* tab = tabLocator.get()) transform().SetParent(tab, true);
    tween::Kill(transform());
    tween::LocalMove(transform(), {4.7f, -0.42f, 0}, 0.3f).SetEase(engine::Ease::OutCubic).SetTarget(transform()).OnComplete(*this, [this] {
        OnTabGrabbed();
    });
}

void WaitForCupNoodleMainActorController::OnTabGrabbed() {
    ShowPart(emptyHand.get(), false);
    ShowPart(handWithTab.get(), true);
    if (auto* tab = tabSpriteRenderer.get()) tab->gameObject().SetActive(false);
    PopScale(handWithTab.get(), 0.9f);
    if (auto* lid = sealLidController.get()) lid->OpenLid(nullptr);
}

void WaitForCupNoodleMainActorController::ReleaseTab() {
    if (auto* parent = cutscene1.get()) transform().SetParent(parent, true);
    ShowPart(emptyHand.get(), true);
    ShowPart(handWithTab.get(), false);
    if (auto* tab = tabSpriteRenderer.get()) tab->gameObject().SetActive(true);
    PopScale(emptyHand.get(), 1.1f);
    // Cleared before ResumeHeldMove, because PerformMove would drop the resumed move while busy.
    isBusy = false;
    if (auto* mover = moverController.get()) mover->FreezeRigidbodySimulation(false, true, engine::RigidbodyConstraints2D::FreezeRotation);
    // A direction held while the lid closed moves the hand now.
    if (auto* input = GetInputController()) input->ResumeHeldMove();
}

}  // namespace Codes::Levels::L043

/*
 * Turns player presses, model changes and flow events into the motion of the hand.
 * PerformInteraction chooses between slap and tap from isHandOnTable, which the trigger check at
 * the end keeps up to date. Longer actions are chains of tween callbacks: HitTable ends in
 * OnHitFinished, and PutOnWatch passes through OnHandLowered to OnHandRaised. The last callback of
 * each chain restores what the first step changed, so a chain that is cut short leaves its flag
 * set.
 */
#include "Codes/Levels/L014/StudyFinalMainActorController.h"

#include <algorithm>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L014/Container/Interaction/StudyInteractables.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L014 {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using SortingLayerName = Brinvale::Constants::SortingLayerName;
namespace tween = engine::tween;

float StudyFinalMainActorController::TiltZ(float x, float left, float right, float leftZ, float rightZ) {
    // Equal bounds would divide by zero, hence the fixed 0. With the default bounds and angles, x
    // = 0 gives t = 0.5 and a tilt of 15 + (-40) * 0.5 = -5 degrees.
    const float t = left == right ? 0.0f : std::clamp((x - left) / (right - left), 0.0f, 1.0f);
    return leftZ + (rightZ - leftZ) * t;
}

void StudyFinalMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
    if (auto* model = Model()) {
        model->IsWearingWatch.Subscribe(*this, [this](bool taken) { OnWatchTakenChanged(taken); });
        model->IsDark.Subscribe(*this, [this](bool dark) { OnDarkChanged(dark); });
    }
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void StudyFinalMainActorController::Update() {
    AbstractHandMainActorController::Update();
    TiltByPosition();
}

void StudyFinalMainActorController::TiltByPosition() {
    transform().SetRotation(engine::Quaternion::Euler(0, 0, TiltZ(transform().position().x, leftX, rightX, leftRotateZ, rightRotateZ)));
}

void StudyFinalMainActorController::PerformInteraction(bool isPressed) {
    // The release of the button arrives here too and is ignored, so one press and release acts
    // once.
    if (!isPressed) return;
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
    if (isHandOnTable) HitTable();
    else TapInAir();
}

void StudyFinalMainActorController::ShowHandSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* r = handSpriteRenderer.get()) r->SetSprite(sprite);
    if (auto* r = handInDarkSpriteRenderer.get()) r->SetSprite(sprite);
}

void StudyFinalMainActorController::HitTable() {
    if (isHitting) return;
    ShowHandSprite(hitHandSprite);
    isHitting = true;
    auto* picture = handSpriteRenderer.get();
    // With no picture to turn, the slap finishes within this call, second touch included;
    // otherwise isHitting would never be cleared.
    if (!picture) {
        OnHitFinished();
        return;
    }
    tween::LocalRotate(picture->transform(), {16, 0, 0}, 0.1f).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { ShakeCamera(); });
    // Started together with the turn above and held back by that turn's length, so the two do not
    // fight over the same rotation.
    tween::LocalRotate(picture->transform(), {0, 0, 0}, 0.1f)
        .SetEase(engine::Ease::Linear)
        .SetDelay(0.1f)
        .OnComplete(*this, [this] { OnHitFinished(); });
}

void StudyFinalMainActorController::ShakeCamera() {
    // A missing camera costs only the shake; the end of the slap hangs on the other tween.
    auto* cam = vCam.get();
    if (!cam) return;
    tween::ShakePosition(*cam, 0.1f, 0.5f,
                         {.vibrato = 20, .randomness = 90.0f, .snapping = false, .fadeOut = true, .mode = engine::ShakeRandomness::Full});
}

void StudyFinalMainActorController::OnHitFinished() {
    // Cleared before the touch below, so the items it reaches already find the slap over.
    isHitting = false;
    ShowHandSprite(defaultHandSprite);
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
}

void StudyFinalMainActorController::TapInAir() {
    auto* picture = handSpriteRenderer.get();
    // A tap sets no flag and swaps no sprite, so there is nothing to undo when it is skipped.
    if (!picture) return;
    tween::LocalRotate(picture->transform(), {8, 0, 0}, 0.3f).SetEase(engine::Ease::Linear);
    tween::LocalRotate(picture->transform(), {0, 0, 0}, 0.3f).SetEase(engine::Ease::Linear).SetDelay(0.3f);
}

void StudyFinalMainActorController::OnDarkChanged(bool dark) {
    const char* layer = dark ? SortingLayerName::Front : SortingLayerName::Middle;
    // Only these two renderers change layer; handInDarkSpriteRenderer keeps the one it has.
    if (auto* r = watchOnWrist.get()) r->SetSortingLayerName(layer);
    if (auto* r = handSpriteRenderer.get()) r->SetSortingLayerName(layer);
}

void StudyFinalMainActorController::OnWatchTakenChanged(bool taken) {
    // A change back to false does nothing: the watch on the wrist stays shown.
    if (taken) PutOnWatch();
}

void StudyFinalMainActorController::PutOnWatch() {
    puttingOnWatch_ = true;
    // Input goes off before the push is zeroed, so that a new move command does not set the hand
    // going again during the dip.
    SwitchInputEnabled(false);
    // The dip is a tween of the transform: the hand's own push stops.
    AbstractHandMainActorController::PerformMove({0, 0});
    // Both moves are measured from this height. Starting at y = 2, the hand drops to -8 and then
    // rises to 7.
    currentY_ = transform().localPosition().y;
    tween::LocalMoveY(transform(), currentY_ - 10.0f, 1.5f).SetEase(engine::Ease::InCubic).OnComplete(*this, [this] { OnHandLowered(); });
}

void StudyFinalMainActorController::OnHandLowered() {
    // The carried watch is looked up among the hand's children at the lowest point of the dip, so
    // it must be parented to the hand by then. If none is found, the wrist watch still appears.
    if (auto* watch = gameObject().GetComponentInChildren<Container::Interaction::WatchInteractable>(false))
        watch->gameObject().SetActive(false);
    if (auto* wrist = watchOnWrist.get()) wrist->gameObject().SetActive(true);
    tween::LocalMoveY(transform(), currentY_ + 5.0f, 1.5f).SetEase(engine::Ease::OutCubic).OnComplete(*this, [this] { OnHandRaised(); });
}

void StudyFinalMainActorController::OnHandRaised() {
    D::Log("L014_A0");
    UnlockAchievement("L014_A0", kUnlockAfterLine);
    puttingOnWatch_ = false;
    // This is the step that gives back the input PutOnWatch took away, so the sequence must reach
    // this callback for the player to regain control.
    SwitchInputEnabled(true);
}

void StudyFinalMainActorController::OnEndEnter() {
    if (auto* rt = watchRenderTexture.get()) rt->gameObject().SetActive(false);
}

namespace Gameplay {

void TableColliderTriggerCheck::OnTriggerEnter2D(engine::Collider2D& other) {
    // Enter and exit must test for the same component; otherwise an unrelated collider could set
    // or clear the flag.
    if (!other.gameObject().GetComponent<Container::Interaction::TableDetector>()) return;
    if (auto* hand = mainActorController.get()) hand->SetIsHandOnTable(true);
}

void TableColliderTriggerCheck::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<Container::Interaction::TableDetector>()) return;
    if (auto* hand = mainActorController.get()) hand->SetIsHandOnTable(false);
}

}  // namespace Gameplay

}  // namespace Codes::Levels::L014

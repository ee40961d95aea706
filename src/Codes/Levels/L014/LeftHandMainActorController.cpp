/*
 * Drives a hand that tilts and picks its zone from its own position on each update, and that slaps
 * the table on request. HandleInteraction relies on the zone and filter left by the last
 * UpdateHandZone. A slap runs from HitTable through two tweens to EndHit, with isHitting held true
 * in between.
 */
#include "Codes/Levels/L014/LeftHandMainActorController.h"

#include "Codes/Levels/L014/StudyFinalMainActorController.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L014 {

using Modules::InteractableSystem::Core::InteractionDetectionFilter;
namespace tween = engine::tween;

void LeftHandMainActorController::Move(engine::Vector2 input) {
    // Input sets a velocity, not a step: (0.5, 0) at the default maxSpeed of 6 gives 3 units per
    // second, and a zero input is needed to set it back to 0.
    if (auto* body = rb2d.get()) body->SetVelocity(input * maxSpeed);
}

void LeftHandMainActorController::HandleInteraction() {
    if (auto* actor = interactableActor.get()) actor->HandleActorInteractions();
    if (handZone == EHandZone::OnTable) HitTable();
}

void LeftHandMainActorController::WearWatch() {
    if (auto* watch = spcWatchOnWrist.get()) watch->SetActive(true);
    isWearingWatch_ = true;
}

void LeftHandMainActorController::Update() {
    TiltByPosition();
    UpdateHandZone();
}

void LeftHandMainActorController::TiltByPosition() {
    transform().SetRotation(engine::Quaternion::Euler(
        0, 0, StudyFinalMainActorController::TiltZ(transform().position().x, leftX, rightX, leftRotateZ, rightRotateZ)));
}

void LeftHandMainActorController::UpdateHandZone() {
    handZone = transform().position().y < drawerZoneMaxY ? EHandZone::Drawer : EHandZone::OnTable;
    // The cast works only while the numbers of EHandZone match the intended filter values, so
    // reordering either enum changes what the hand touches.
    if (auto* actor = interactableActor.get()) actor->filter = static_cast<InteractionDetectionFilter>(static_cast<int>(handZone));
}

void LeftHandMainActorController::ShowHandSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* r = handSpriteRenderer.get()) r->SetSprite(sprite);
    if (auto* r = handInDarkSpriteRenderer.get()) r->SetSprite(sprite);
}

void LeftHandMainActorController::HitTable() {
    if (isHitting) return;
    ShowHandSprite(hitHandSprite);
    isHitting = true;
    auto* picture = leftHandInLight.get();
    // Without a picture no tween would reach EndHit, and isHitting would stay true and block every
    // later slap.
    if (!picture) {
        EndHit();
        return;
    }
    tween::LocalRotate(*picture, {16, 0, 0}, 0.1f).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { ShakeFrame(); });
    // Both tweens are created at once; the 0.1 s delay equals the length of the first turn, so the
    // return starts as that one ends and the slap lasts 0.2 s.
    tween::LocalRotate(*picture, {0, 0, 0}, 0.1f).SetEase(engine::Ease::Linear).SetDelay(0.1f).OnComplete(*this, [this] { EndHit(); });
}

void LeftHandMainActorController::ShakeFrame() {
    auto* frame = cutscene2.get();
    if (!frame) return;
    tween::ShakePosition(*frame, 0.1f, 0.5f,
                         {.vibrato = 20, .randomness = 90.0f, .snapping = false, .fadeOut = true, .mode = engine::ShakeRandomness::Full});
}

void LeftHandMainActorController::EndHit() {
    isHitting = false;
    ShowHandSprite(defaultHandSprite);
}

}  // namespace Codes::Levels::L014

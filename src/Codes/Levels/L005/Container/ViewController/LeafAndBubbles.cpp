/*
 * Animates the leaf that is blown away and the bubbles that pop up and shrink. For the leaf,
 * OnReachEdge starts the flight tweens and sets `blowing`; while that is set, Update spins the
 * sprite and derives the shadow's scale from it, until the horizontal tween's end hides both.
 * Bubbles scale their parts between zero and the scales recorded in Start, so Start has to have
 * run before either direction is tweened.
 */
#include "Codes/Levels/L005/Container/ViewController/LeafAndBubbles.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L005::Container::ViewController {

namespace tween = engine::tween;
using Model::EAdamHoldingStatus;
using Model::EViewState;

// The start height and shadow scale are the reference for UpdateShadow, so they are taken before
// any flight has moved the sprite.
void LeafController::Start() {
    if (auto* s = leafSpriteTransform.get()) leafStartY_ = s->localPosition().y;
    if (auto* sh = leafShadowTransform.get()) shadowStartScale_ = sh->localScale();
}

void LeafController::Update() {
    if (!blowing) return;
    // Rotated before the shadow is computed, so the shadow matches the angle shown in this frame.
    if (auto* s = leafSpriteTransform.get()) s->Rotate({0, 0, -rotationSpeed * engine::Time::deltaTime()}, true);
    UpdateShadow();
}

void LeafController::UpdateShadow() {
    auto* sprite = leafSpriteTransform.get();
    auto* shadow = leafShadowTransform.get();
    if (!sprite || !shadow) return;
    float z = std::fmod(sprite->eulerAngles().z, 360.0f);
    if (z < 0) z += 360.0f;
    constexpr float kPi = 3.14159265358979f;
    // Doubling the angle makes the width repeat every half turn: 0 and 180 degrees give 1, 90 and
    // 270 give -1.
    const float a = std::cos(2.0f * z * kPi / 180.0f);
    // Maps that -1..1 onto the range from the vertical width to the start width. With a start of 1
    // and a vertical width of 0.2, 45 degrees gives 0.6.
    const float baseX = verticalLeafShadowScaleX + (shadowStartScale_.x - verticalLeafShadowScaleX) * (a + 1.0f) * 0.5f;
    // A target at the start height gives the height no meaning: the factor stays 1.
    float h = 1.0f;
    if (auto* target = targetTransform.get()) {
        const float span = target->localPosition().y - leafStartY_;
        // Linear from 1 at the start height to the multiplier at the target's height: a multiplier
        // of 0.4 gives 0.7 halfway.
        if (span != 0.0f) h = 1.0f - (1.0f - maxHeightShadowScaleMultiplier) * (sprite->localPosition().y - leafStartY_) / span;
    }
    const engine::Vector3 old = shadow->localScale();
    shadow->SetLocalScale({baseX * h, shadowStartScale_.y * h, old.z});
}

void LeafController::OnReachEdge() {
    Send<Command::LeafBlownCommand>();
    if (auto* container = leafContainer.get()) transform().SetParent(container, true);
    const engine::Vector3 scale = transform().localScale();
    transform().SetLocalScale({1.0f, scale.y, scale.z});
    engine::Vector3 target = transform().position();
    if (auto* t = targetTransform.get()) target = t->position();
    if (auto* sprite = leafSpriteTransform.get()) {
        // The x tween takes a speed and the y tween a time, so they can end apart: at speed 25, 50
        // units take 2 s against 1 s for y. Completion hangs on x alone.
        tween::MoveX(*sprite, target.x, horizontalBlowSpeed)
            .SetSpeedBased()
            .SetEase(engine::Ease::InCubic)
            .OnComplete([ref = engine::Ref<LeafController>(this)] {
                if (ref) ref->OnBlowComplete();
            });
        tween::MoveY(*sprite, target.y, verticalBlowTime).SetEase(engine::Ease::InCubic);
    }
    if (auto* shadow = leafShadowTransform.get())
        tween::MoveX(*shadow, target.x, horizontalBlowSpeed).SetSpeedBased().SetEase(engine::Ease::InCubic);
    blowing = true;
    auto* model = Model();
    // Adam's hands are emptied only if he still holds the leaf, so another holding status is not
    // overwritten.
    if (model && model->adamHoldingStatus.Value() == EAdamHoldingStatus::HoldingLeaf)
        Send<Command::SwitchAdamHoldingStatusCommand>(EAdamHoldingStatus::EmptyHanded);
    if (model && model->viewState.Value() == EViewState::LookingAtStore) PlaySound(Sounds::L005_Leaf_Blown);
}

void LeafController::OnBlowComplete() {
    blowing = false;
    gameObject().SetActive(false);
    if (auto* shadow = leafShadowTransform.get()) shadow->gameObject().SetActive(false);
}

void BubbleController::Start() {
    // ShowBubble and HideBubble call this too, as they may come before the engine's own Start. A
    // second pass would record the zeroed scales as the full size.
    if (started_) return;
    started_ = true;
    partScales_.clear();
    // An unset part still takes a slot, which keeps partScales_ in step with bubbleParts; the list
    // must not grow after this.
    for (auto& part : bubbleParts) partScales_.push_back(part ? part->localScale() : engine::Vector3{1, 1, 1});
    for (auto& part : bubbleParts)
        if (part) part->SetLocalScale({0, 0, 0});
}

void BubbleController::KillPartTweens() {
    for (auto& part : bubbleParts)
        if (part) tween::Kill(*part);
}

void BubbleController::ShowBubble() {
    Start();
    // A hide still running would otherwise finish later and switch off the part that is being
    // shown.
    KillPartTweens();
    for (std::size_t i = 0; i < bubbleParts.size(); ++i) {
        auto* part = bubbleParts[i].get();
        if (!part) continue;
        part->gameObject().SetActive(true);
        tween::Scale(*part, partScales_[i], tweenSpeed).SetEase(engine::Ease::OutBack);
    }
}

void BubbleController::HideBubble() {
    Start();
    KillPartTweens();
    for (auto& ref : bubbleParts) {
        auto* part = ref.get();
        if (!part) continue;
        // The lambda holds its own copy of the Ref, so it does not depend on the list or on the
        // part still being there.
        tween::Scale(*part, engine::Vector3{0, 0, 0}, tweenSpeed).SetEase(engine::Ease::InCubic).OnComplete([ref] {
            if (ref) ref->gameObject().SetActive(false);
        });
    }
}

}  // namespace Codes::Levels::L005::Container::ViewController

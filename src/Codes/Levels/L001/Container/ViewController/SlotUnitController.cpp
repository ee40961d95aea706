#include "Codes/Levels/L001/Container/ViewController/SlotUnitController.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L001::Container::ViewController {

using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void BubbleUnitController::Awake() {
    birthModel = Model();
    bubbleRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    auto* renderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!renderer) return;
    if (generalBubbleSprites.empty()) {
        engine::Log::Error(gameObject().name() + ": the bubble has no looks in generalBubbleSprites; it keeps its own");
        return;
    }
    renderer->SetSprite(generalBubbleSprites[engine::Random::Range(0, static_cast<int>(generalBubbleSprites.size()))]);
}

void BubbleUnitController::PushAdam(engine::Transform& adam) {
    engine::Log::Info("Pushing Adam");
    auto* body = bubbleRigidbody.get();
    if (!body) return;
    const engine::Vector3 d = adam.position() - transform().position();
    body->AddForce(engine::Vector2(d.x, d.y) * pushingAdamForce);
}

void BubbleUnitController::DoFinalJump(std::function<void()> onJumpToTop, std::function<void()> onJumpFinish) {
    // The callbacks themselves, not closures around them (an empty one is not called).
    RxTimerExtension::AttachRxTimer(*this, onJumpToTopDuration, std::move(onJumpToTop));
    RxTimerExtension::AttachRxTimer(*this, onJumpFinishDuration, std::move(onJumpFinish));
    if (auto* animator = connectedSlotUnitAnimator.get()) animator->SetTrigger(jumpTrigger);
}

void BubbleUnitController::DoFlyAway(std::function<void()> onFlown) {
    if (auto* collider = connectedSlotUnitCollider.get()) collider->SetEnabled(false);
    if (auto* animator = connectedSlotUnitAnimator.get()) animator->SetTrigger(flyTrigger);
    if (auto* group = connectedSlotUnitSortingGroup.get()) group->SetSortingOrder(-1);
    RxTimerExtension::AttachRxTimer(*this, flyDuration, std::move(onFlown));
    if (!birthModel || !birthModel->isBackToTalkPlaying) AudioKit::PlaySound(Sounds::L001_Bubble_FlyAway, EAudioPlayerType::Sound);
}

void SlotUnitController::PushAwayCurrentSlotUnit() {
    if (auto* bubble = connectedBubbleUnit.get()) {
        engine::Ref<SlotUnitController> self(this);
        bubble->DoFlyAway([self] {
            if (self) self->HideCurrentSlotUnit();
        });
    }
    slotUnitType = Model::EBubbleSlotUnitType::Adam;
}

void SlotUnitController::FinalJumpCurrentSlotUnit(std::function<void()> onJumpToTop, std::function<void()> onJumpFinish) {
    if (auto* bubble = connectedBubbleUnit.get()) bubble->DoFinalJump(std::move(onJumpToTop), std::move(onJumpFinish));
}

void SlotUnitController::HideCurrentSlotUnit() {
    if (auto* bubble = connectedBubbleUnit.get()) bubble->gameObject().SetActive(false);
    slotUnitType = Model::EBubbleSlotUnitType::Adam;
}

}  // namespace Codes::Levels::L001::Container::ViewController

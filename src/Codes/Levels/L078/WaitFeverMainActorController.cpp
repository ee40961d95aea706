/*
 * Plays Adam in bed along two paths. OnLevelStageChanged moves the bed, switches the props and
 * leads to WakeUp or FallAsleep after a delay, while Update corrects the height of the eyes each
 * frame. Both use startLocalPosition, as the place to return to and as the centre of the gaze, so
 * InitActor stores it before it subscribes to LevelStage.
 */
#include "Codes/Levels/L078/WaitFeverMainActorController.h"

#include <algorithm>
#include <cmath>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L078 {

namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;
using Container::WaitFeverContainer;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
void ShowL078Part(const engine::Ref<engine::Transform>& t, bool on) {
    if (auto* p = t.get()) p->gameObject().SetActive(on);
}
}  // namespace

void WaitFeverMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController()) {
        // The cast goes through IInputMoveActor to name which IGameInputActor base is registered.
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
        input->SwitchInputEnabled(true);
    }
    startLocalPosition = transform().localPosition();
    // Hidden before the subscription, because a stage delivered by it may show props that this
    // loop would hide again.
    for (auto* part : {&medicineGroupEaten, &medicineGroup, &iceBag, &vickeySitting, &vickeyAsleep, &mouthWater}) ShowL078Part(*part, false);
    WaitFeverContainer::StartingModel()->LevelStage.Subscribe(*this, [this](ELevelStage s) { OnLevelStageChanged(s); });
}

// Returns 0 while y is within the ellipse's height at x. With the centre at (0, 0), a = 4 and b =
// 2, an x of 2 gives t = 0.25 and h = 1.73, so y = 2 returns about -0.27.
float WaitFeverMainActorController::EyeOffsetY(float x, float y, float cx, float cy, float a, float b) {
    // (x - c.x)^2 / a^2 is held to at most 1: beyond the ellipse's sides its height is 0.
    float t = a > 0.0f ? (x - cx) * (x - cx) / (a * a) : 1.0f;
    // Written as a negation so that a NaN also ends up as 1.
    if (!(t <= 1.0f)) t = 1.0f;
    const float h = std::fabs(std::sqrt(b * b - b * b * t));
    return std::clamp(y, cy - h, cy + h) - y;
}

void WaitFeverMainActorController::Update() {
    AbstractHandMainActorController::Update();
    auto* eyes = eyeGroup.get();
    if (!eyes) return;
    const engine::Vector3 p = transform().localPosition();
    const float a = (screenXRange.Max - screenXRange.Min) * 0.5f;
    const float b = (screenYRange.Max - screenYRange.Min) * 0.5f;
    engine::Vector3 local = eyes->localPosition();
    // Only y is replaced; the eyes keep their own local x and z.
    local.y = EyeOffsetY(p.x, p.y, startLocalPosition.x, startLocalPosition.y, a, b);
    eyes->SetLocalPosition(local);
}

void WaitFeverMainActorController::OnLevelStageChanged(ELevelStage stage) {
    if (stage == ELevelStage::None) return;
    auto* model = WaitFeverContainer::LiveModel();
    const float transition = model ? model->TransitionDuration : 2.0f;
    const bool dream = IsDream(stage);
    if (auto* bed = bedGroup.get()) tween::LocalMoveX(*bed, dream ? bedGroupEndX : bedGroupSplitX, transition);
    if (dream) {
        // Input goes off before the tween, so the player can't pull the actor away while it
        // returns to its start.
        SwitchInputEnabled(false);
        tween::LocalMove(transform(), startLocalPosition, 0.4f).OnComplete(*this, [this] { FallAsleep(); });
    } else if (stage != ELevelStage::Awake4) {
        RxTimerExtension::AttachRxTimer(*this, transition, [this] { WakeUp(); });
    }
    // Each case changes only what differs from the stages before it, so the props rely on the
    // stages coming in order. Awake1 and the dreams change nothing: what Awake2 shows stays
    // through the dream that follows.
    switch (stage) {
        case ELevelStage::Awake2:
            ShowL078Part(medicineGroup, true);
            ShowL078Part(medicineGroupEaten, false);
            ShowL078Part(vickeySitting, true);
            break;
        case ELevelStage::Awake3:
            ShowL078Part(mouthWater, true);
            ShowL078Part(medicineGroup, false);
            ShowL078Part(medicineGroupEaten, true);
            ShowL078Part(iceBag, true);
            ShowL078Part(vickeySitting, false);
            ShowL078Part(vickeyAsleep, true);
            break;
        case ELevelStage::Awake4:
            ShowL078Part(mouthWater, false);
            ShowL078Part(vickeyAsleep, false);
            ShowL078Part(iceBag, false);
            break;
        default: break;
    }
}

void WaitFeverMainActorController::WakeUp() {
    awake_ = true;
    SwitchInputEnabled(true);
    ShowL078Part(eyeGroup, true);
    if (auto* head = headSpriteRenderer.get()) head->SetSprite(headAwakeSprite);
}

// Leaves input alone, as the dream branch has already switched it off.
void WaitFeverMainActorController::FallAsleep() {
    awake_ = false;
    ShowL078Part(eyeGroup, false);
    if (auto* head = headSpriteRenderer.get()) head->SetSprite(headAsleepSprite);
}

}  // namespace Codes::Levels::L078

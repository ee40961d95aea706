/*
 * Turns water hits into swings of a bath toy and watches two toys for a joint swing. Hits raise an
 * index that Update drains, and a reactive flag compares it with the threshold. The flag's rise
 * starts a tween cycle, whose end callback either plays another cycle or returns the toy to rest.
 */
#include "Codes/Levels/L020/Gameplay/SwingToys.h"

#include "Codes/Levels/L020/Container/WaitInBathContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L020::Gameplay {

using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
constexpr engine::Ease kSwingEase = engine::Ease::InOutQuad;
}

void SwingControl::Start() {
    isOverHitThreshold.Subscribe(*this, [this](bool over) { OnHitThresholdChanged(over); });
    // The sign must flip before the two side rotations are built from it.
    if (isRightSwing) swingAmount = -swingAmount;
    restRotation = transform().localEulerAngles();
    positiveSwingRotation = restRotation + engine::Vector3(0, 0, swingAmount);
    negativeSwingRotation = restRotation - engine::Vector3(0, 0, swingAmount);
}

void SwingControl::OnBeingHit() {
    // With the default threshold of 3, three quick hits leave the index just below 3 and a fourth
    // lifts it to almost 4, about a second above the threshold.
    if (swingIndex < swingIndexMax) swingIndex += 1.0f;
}

void SwingControl::Update() {
    if (swingIndex > 0.0f) swingIndex -= engine::Time::deltaTime();
    isOverHitThreshold.SetValue(swingIndex > swingIndexMax);
}

void SwingControl::OnHitThresholdChanged(bool over) {
    if (!over || isSwinging_) return;
    isSwinging_ = true;
    PlaySwingCycle();
}

void SwingControl::PlaySwingCycle() {
    swingSequence_ = tween::NewSequence();
    swingSequence_.Append(tween::LocalRotate(transform(), positiveSwingRotation, swingTime).SetEase(kSwingEase))
        .Append(tween::LocalRotate(transform(), negativeSwingRotation, swingTime).SetEase(kSwingEase))
        .AppendCallback(*this, [this] { OnSwingCycleComplete(); });
    // The transform as target lets Kill(transform()) find this sequence.
    swingSequence_.SetTarget(transform());
}

void SwingControl::OnSwingCycleComplete() {
    if (swingIndex > swingIndexMax) {
        PlaySwingCycle();
        return;
    }
    // The old sequence goes first so that it can't compete with the return for the same rotation.
    // isSwinging_ stays true until the return completes.
    tween::Kill(transform());
    tween::LocalRotate(transform(), restRotation, swingTime).SetEase(kSwingEase).OnComplete(*this, [this] { isSwinging_ = false; });
}

void DuckCatSwingManager::Start() {
    areBothSwinging.Subscribe(*this, [this](bool both) { OnBothSwingingChanged(both); });
}

void DuckCatSwingManager::Update() {
    const auto* duck = duckSwing.get();
    const auto* cat = catSwing.get();
    areBothSwinging.SetValue(duck && cat && duck->IsSwinging() && cat->IsSwinging());
}

void DuckCatSwingManager::OnBothSwingingChanged(bool both) {
    if (both) {
        achievementTimer_ = RxTimerExtension::AttachRxTimer(*this, kBothSwingingSeconds, [] { UnlockAchievement("L020_A0"); });
        hasTimer_ = true;
    } else if (hasTimer_) {
        // Stops the count when either toy comes to rest; hasTimer_ skips this for the first
        // notification, which arrives at subscription before a timer exists.
        achievementTimer_.DisposableTimer.Dispose();
    }
}

}  // namespace Codes::Levels::L020::Gameplay

/*
 * Drives a passer-by from trigger contacts and Adam's wave event, and lets the group watch the
 * resulting count. The trigger handlers set isWalking and isVisible, and OnAdamWave answers only
 * while both hold. The first answer sends a command, and the group compares the model's count with
 * its number of children.
 */
#include "Codes/Levels/L101/PasserBy/PasserByController.h"

#include "Codes/Levels/L101/WaveTrack.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L101::PasserBy {

namespace Kit = Common::Kit;
using MorvLib::MVCContainer::Listen;
using Spine = Common::Characters::Spine::SpineBaseController;

void PasserByController::Start() {
    Listen<Container::Event::NotifyAdamWaveEventArgs>(*this, [this] { OnAdamWave(); });
    auto* spine = spineController.get();
    waveTrack = StartHiddenWave(spine ? spine->skeletonAnimation.get() : nullptr, "PasserByController");
}

void PasserByController::Update() {
    if (!isWalking) return;
    auto& t = transform();
    // The direction is the object's own left, so a rotated passer-by walks along its rotated axis.
    const engine::Vector3 left = t.rotation() * engine::Vector3(-1, 0, 0);
    t.SetPosition(t.position() + left * (walkSpeed * engine::Time::deltaTime()));
}

void PasserByController::OnTriggerEnter2D(engine::Collider2D& other) {
    auto& go = other.gameObject();
    if (go.GetComponent<PasserByWalkTriggerDetector>() && !isWalking) {
        isWalking = true;
        if (auto* spine = spineController.get()) {
            spine->Act(Common::Characters::Spine::TableAnimSpineController::EActionType::Walk);
            spine->SetFaceDirection(Spine::Direction::Left);
        }
    }
    if (go.GetComponent<Container::VisibleTriggerDetector>()) isVisible = true;
}

void PasserByController::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<Container::VisibleTriggerDetector>()) return;
    isVisible = false;
    // Both tweens are stopped first, since a wave's delayed fade-out may still be pending and
    // would act on the same alpha as the new one.
    KillWithoutCompleting(waveFadeInTween);
    KillWithoutCompleting(waveFadeOutTween);
    if (waveTrack) waveFadeOutTween = FadeWave(*this, waveTrack, 0.0f, fadeOutWaveDuration);
}

void PasserByController::OnAdamWave() {
    if (!isWalking || !isVisible) return;
    KillWithoutCompleting(waveFadeInTween);
    KillWithoutCompleting(waveFadeOutTween);
    if (waveTrack) {
        waveFadeInTween = FadeWave(*this, waveTrack, 1.0f, fadeInWaveDuration);
        waveFadeOutTween = FadeWave(*this, waveTrack, 0.0f, fadeOutWaveDuration);
        // Both fades are created together, so the delay counts from the start of the wave. With
        // the defaults the fade-in ends at 0.3 s, the alpha holds until 1.0 s and is back at 0 by
        // 1.5 s. Keep waveDuration above fadeInWaveDuration or the two overlap.
        waveFadeOutTween.SetDelay(waveDuration);
    }
    // Outside the waveTrack check, so a passer-by with no wave clip still counts towards the
    // achievement.
    if (!hasWavedBack) {
        hasWavedBack = true;
        engine::Log::Info("PasserByController: " + gameObject().name() + " waves back");
        SendWhileLive(Container::Command::AddWavedCharacterCountCommand());
    }
}

void PasserByGroupController::Start() {
    // Counts direct children once, whatever components they have; a child that never waves back
    // would keep the goal out of reach.
    passerByCount = transform().childCount();
    if (passerByCount < 1) {
        engine::Log::Error("PasserByGroupController: " + gameObject().name() + " has no passers-by; \"L101_A0\" cannot be earned");
        return;
    }
    Model()->WavedCharacterCount.Subscribe(*this, [this](int v) { OnWavedCharacterCount(v); });
}

void PasserByGroupController::OnWavedCharacterCount(int count) {
    if (count >= passerByCount) Kit::UnlockAchievement("L101_A0", {.logFirst = true});
}

}  // namespace Codes::Levels::L101::PasserBy

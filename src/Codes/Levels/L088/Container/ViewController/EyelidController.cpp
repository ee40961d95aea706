/*
 * Vertical input is turned into one clamped value held by the overlay's material, and both the
 * praying look and the change to Praying are derived from that value. Each frame the input moves
 * it, unless a lid tween owns it, and then the look is checked against it. State changes from the
 * model switch the input and start the tweens, whose completions lift the interaction lockout or
 * pass it on. Start has to come first, since it fetches the material.
 */
#include "Codes/Levels/L088/Container/ViewController/EyelidController.h"

#include "MorvLib/MVCContainer/Listen.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L088::Container::ViewController {

namespace tween = engine::tween;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;

int EyelidController::EyeOpenId() {
    static const int id = engine::Shader::PropertyToID(kEyeOpenProperty);
    return id;
}

// Without a material the eyes read as wide open, which with the default bounds is far above both
// the praying and the memories thresholds.
float EyelidController::EyeOpen() const { return material_ ? material_->GetFloat(EyeOpenId()) : eyelidBounds.Max; }

void EyelidController::SetEyeOpen(float value) {
    if (material_) material_->SetFloat(EyeOpenId(), value);
}

void EyelidController::Start() {
    if (auto* r = eyelidRenderer.get()) material_ = r->material();
    SetEyeOpen(eyelidBounds.Max);
    model_ = DadInHospitalContainer::StartingModel();
    model_->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyStartEyelidFadeArgs>(*this, [this](const Event::NotifyStartEyelidFadeArgs& e) { OnStartEyelidFade(e); });
    Listen<Event::NotifyForceEyelidFadeInArgs>(*this, [this] { OnForceEyelidFadeIn(); });
    if (auto* input = eyelidInput.get())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
}

void EyelidController::Update() {
    // During a lid tween the input must not write the same value. The look is still checked, so it
    // follows tweened eyes too.
    if (!inTween) UpdateEyelid(engine::Time::deltaTime());
    UpdatePrayingLook();
}

void EyelidController::OnPerformMove(engine::Vector2 input) {
    // A decay still running would go on overwriting the fresh input.
    if (inputDecay_.IsActive()) inputDecay_.Kill();
    inputY = input.y;
}

void EyelidController::OnCancelMove(engine::Vector2) {
    // A repeated cancel replaces the earlier decay, so one tween at a time writes inputY.
    if (inputDecay_.IsActive()) inputDecay_.Kill();
    inputDecay_ = tween::Float(inputY, 0.0f, eyelidSpeedDecayTime, [this](float v) { inputY = v; }).SetEase(engine::Ease::OutQuad);
    inputDecay_.SetTarget(*this);
}

void EyelidController::UpdateEyelid(float deltaTime) {
    // At full downward input (-1) and speed 1, a frame of 0.02 seconds takes 0.5 to 0.48; closing
    // from 2.0 to -0.1 takes about 2.1 seconds.
    float v = EyeOpen() + inputY * eyelidSpeed * deltaTime;
    if (v < eyelidBounds.Min) v = eyelidBounds.Min;
    if (v > eyelidBounds.Max) v = eyelidBounds.Max;
    SetEyeOpen(v);
    // With the defaults the eyes count as shut from -0.05 down. The flag allows one countdown per
    // closing, however many frames they stay shut.
    if (v <= eyelidBounds.Min + toMemoriesTolerance) {
        if (toMemoriesTimerStarted || blockMemories) return;
        toMemoriesTimerStarted = true;
        prayingTimer_ = RxTimerExtension::AttachRxTimer(*this, timeBeforeMemories, [this] {
            prayingTimer_ = {};
            SendWhileLive(Command::ChangeAdamStateCommand(EAdamState::Praying));
        });
    } else if (toMemoriesTimerStarted) {
        // Opening above the tolerance discards the time already served: a peek after 0.9 seconds
        // means the full 1.0 again. After a prayer this also rearms the countdown.
        toMemoriesTimerStarted = false;
        CancelPrayingTimer();
    }
}

void EyelidController::CancelPrayingTimer() {
    prayingTimer_.DisposableTimer.Dispose();
    prayingTimer_ = {};
}

void EyelidController::UpdatePrayingLook() {
    const float v = EyeOpen();
    // The flag makes this fire on crossings only: going from 0.85 to 0.79 sends true once, and
    // staying at 0.79 sends nothing more.
    if (v <= prayThreshold && !appliedAdamPrayingLook) {
        appliedAdamPrayingLook = true;
        SendWhileLive(Command::ToggleAdamPrayingLookCommand(true));
    } else if (v > prayThreshold && appliedAdamPrayingLook) {
        appliedAdamPrayingLook = false;
        SendWhileLive(Command::ToggleAdamPrayingLookCommand(false));
    }
}

void EyelidController::OnAdamStateChanged(EAdamState state) {
    auto* input = eyelidInput.get();
    switch (state) {
        case EAdamState::Sitting:
            activated = true;
            if (input) input->SwitchInputEnabled(true);
            break;
        case EAdamState::Standing:
            if (input) input->SwitchInputEnabled(false);
            // Set by sitting, so a Standing state with no sit before it starts no tween and no
            // lockout.
            if (activated) {
                activated = false;
                TweenEyeOpen(eyelidBounds.Max, standTweenTime);
            }
            break;
        case EAdamState::Praying:
            if (input) input->SwitchInputEnabled(false);
            FadeEyelid(true);
            break;
        case EAdamState::Looking:
            break;
    }
}

void EyelidController::TweenEyeOpen(float target, float duration) {
    SendWhileLive(Command::ToggleAdamInteractionLockoutCommand(true));
    inTween = true;
    // With no material there is no tween to complete, so the flag and the lockout are released
    // here.
    if (!material_) {
        inTween = false;
        SendWhileLive(Command::ToggleAdamInteractionLockoutCommand(false));
        return;
    }
    tween::MaterialFloat(material_, kEyeOpenProperty, target, duration)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(*this)
        .OnComplete(*this, [this] {
            inTween = false;
            SendWhileLive(Command::ToggleAdamInteractionLockoutCommand(false));
        });
}

void EyelidController::FadeEyelid(bool fadeOut) {
    SendWhileLive(Command::ToggleAdamInteractionLockoutCommand(true));
    auto* r = eyelidRenderer.get();
    if (!r) return;
    if (fadeOut) {
        // The overlay's alpha fades here; the lids' opening is a separate value and is not
        // touched.
        tween::Fade(*r, 0.0f, fadeOutTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
            SendWhileLive(Command::ToggleAdamInteractionLockoutCommand(false));
        });
        return;
    }
    tween::Fade(*r, 1.0f, fadeInTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
        // The lockout taken for the fade is not lifted here but passes to TweenEyeOpen, which
        // lifts it when the eyes are open. It also sets inTween before Sitting switches the input
        // back on, so the player cannot disturb the opening.
        TweenEyeOpen(afterFadeInEyeOpenVal, afterFadeInTweenTime);
        SendWhileLive(Command::ChangeAdamStateCommand(EAdamState::Sitting));
    });
}

void EyelidController::OnStartEyelidFade(const Event::NotifyStartEyelidFadeArgs& args) {
    // Other fade values are ignored; fading out is started by the Praying state instead.
    if (args.Fade == EFade::FadeIn) FadeEyelid(false);
}

void EyelidController::OnForceEyelidFadeIn() {
    // Blocking stops new countdowns and the cancel drops a pending one. The overlay needs bringing
    // back only if Adam is already praying.
    blockMemories = true;
    CancelPrayingTimer();
    if (model_ && model_->AdamState.Value() == EAdamState::Praying) FadeEyelid(false);
}

}  // namespace Codes::Levels::L088::Container::ViewController

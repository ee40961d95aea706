/*
 * Drives the split, the countdown and the hand-over of the minigame frame from events, with tweens
 * doing the timed work. Each Start fetches what it animates, sets or begins a resting look and
 * then listens. The split and the countdown keep their running tween so that a new request can
 * replace it, whereas the fadeout builds a new sequence per request. Completion callbacks carry
 * control onward: an empty countdown sends Ending, and the middle of the fadeout starts the next
 * minigame.
 */
#include "Codes/Levels/L102/Container/ViewController/MiniGameFrameControllers.h"

#include "MorvLib/MVCContainer/Listen.h"
#include "engine/render/Shader.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::Container::ViewController {

namespace tween = engine::tween;

void SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
    if (!renderer) return;
    engine::Color c = renderer->color();
    c.a = alpha;
    renderer->SetColor(c);
}

// ---- MiniScreenSplitController

int MiniScreenSplitController::ClipValueId() {
    // The property name is looked up on the first call and the id is kept for later ones.
    static const int id = engine::Shader::PropertyToID("_ClipValue");
    return id;
}

void MiniScreenSplitController::Start() {
    // The material has to be fetched before SetClipValue, which changes nothing without one.
    if (auto* r = splitContentRenderer.get()) splitMaterial = r->material();
    MoveWiper(NoSplitPosition(), false);
    SetClipValue(noSplitClipVal, false);
    if (auto* model = Model()) model->MiniGameState.Subscribe(*this, [this](EMiniGameState s) { OnMiniGameStateChanged(s); });
    MorvLib::MVCContainer::Listen<Event::NotifyMiniSplitScreenArgs>(*this, [this](const Event::NotifyMiniSplitScreenArgs& a) { OnMiniSplitScreen(a); });
}

engine::Vector3 MiniScreenSplitController::NoSplitPosition() const {
    if (auto* t = noSplitTarget.get()) return t->localPosition();
    // With no target set, the wiper's present position counts as the no-split place.
    return splitWiperGroup ? splitWiperGroup->localPosition() : engine::Vector3{};
}

engine::Vector3 MiniScreenSplitController::FullSplitPosition() const {
    if (auto* t = fullSplitTarget.get()) return t->localPosition();
    // Without a full-split target both ends are the same point, so a request leaves the wiper at
    // no split and only the clip value changes.
    return NoSplitPosition();
}

float MiniScreenSplitController::ClipValue() const { return splitMaterial ? splitMaterial->GetFloat(ClipValueId()) : noSplitClipVal; }

void MiniScreenSplitController::MoveWiper(const engine::Vector3& localPosition, bool instant) {
    auto* wiper = splitWiperGroup.get();
    if (!wiper) return;
    // The running move is stopped in the instant case as well; otherwise it would go on and pull
    // the wiper away from the position just set.
    tween::Kill(*wiper);
    if (instant) {
        wiper->SetLocalPosition(localPosition);
        return;
    }
    tween::LocalMove(*wiper, localPosition, splitTime).SetEase(engine::Ease::InOutCubic);
}

void MiniScreenSplitController::SetClipValue(float value, bool instant) {
    // Killed before either way of setting the value, since a tween still running would overwrite
    // an instant write on its next step.
    clipTween.Kill();
    if (!splitMaterial) return;
    if (instant) {
        splitMaterial->SetFloat(ClipValueId(), value);
        return;
    }
    clipTween = tween::MaterialFloat(splitMaterial, "_ClipValue", value, splitTime).SetEase(engine::Ease::InOutCubic).SetTarget(*this);
}

void MiniScreenSplitController::OnMiniSplitScreen(const Event::NotifyMiniSplitScreenArgs& args) {
    const float t = args.splitAmount;
    // Wiper and clip value use the same t, duration and easing, so they travel together. With the
    // default values t = 0.5 puts the wiper midway and the clip value at 0.1 + 0.5 × 0.8 = 0.5; t
    // = 1 gives 0.9.
    MoveWiper(NoSplitPosition() * (1.0f - t) + FullSplitPosition() * t, false);
    SetClipValue(noSplitClipVal + t * (fullSplitClipVal - noSplitClipVal), false);
}

void MiniScreenSplitController::OnMiniGameStateChanged(EMiniGameState state) {
    // Minigames close their split with a move that lasts splitTime, so the next one could begin
    // with it still partly open; the snap on Intro prevents that. Other states leave the split
    // alone.
    if (state != EMiniGameState::Intro) return;
    MoveWiper(NoSplitPosition(), true);
    SetClipValue(noSplitClipVal, true);
}

// ---- MiniGameTimerController

int MiniGameTimerController::FillId() {
    static const int id = engine::Shader::PropertyToID("_Fill");
    return id;
}

int MiniGameTimerController::StencilRefId() {
    static const int id = engine::Shader::PropertyToID("_StencilRef");
    return id;
}

void MiniGameTimerController::Start() {
    if (auto* r = circleRenderer.get()) {
        circleMaterial = r->material();
        // The circle stays invisible until the first countdown fades it in.
        SetAlpha(r, 0.0f);
    }
    MorvLib::MVCContainer::Listen<Event::NotifyStartMiniGameTimerArgs>(*this,
                                                                       [this](const Event::NotifyStartMiniGameTimerArgs& a) { OnStartMiniGameTimer(a); });
}

void MiniGameTimerController::OnStartMiniGameTimer(const Event::NotifyStartMiniGameTimerArgs& args) {
    FadeInCircle();
    StartCountdown(args.duration, args.timerOnRef2);
}

void MiniGameTimerController::FadeInCircle() {
    auto* r = circleRenderer.get();
    if (!r) return;
    tween::Kill(*r);
    // Each request fades in from nothing, even when the circle is still at full alpha from the
    // countdown before.
    SetAlpha(r, 0.0f);
    tween::Fade(*r, 1.0f, fadeTime).SetEase(engine::Ease::OutQuad);
}

void MiniGameTimerController::StartCountdown(float duration, bool timerOnRef2) {
    // Both branches below store their tween in fillTween, so this stops the earlier countdown
    // whether or not it had a circle, and its completion cannot end the new minigame.
    fillTween.Kill();
    if (!circleMaterial) {
        // Without a circle the countdown still ends the minigame.
        fillTween = tween::DelayedCall(duration, [] {}).SetTarget(*this).OnComplete(*this, [this] { OnCountdownComplete(); });
        return;
    }
    // The tween is given only its end value, and a finished countdown leaves the fill at 0.
    // Without this reset the next circle would start out empty.
    circleMaterial->SetFloat(FillId(), 1.0f);
    if (timerOnRef2) circleMaterial->SetInt(StencilRefId(), 2);
    fillTween = tween::MaterialFloat(circleMaterial, "_Fill", 0.0f, duration)
                    .SetEase(engine::Ease::Linear)
                    .SetTarget(*this)
                    .OnComplete(*this, [this] { OnCountdownComplete(); });
}

void MiniGameTimerController::OnCountdownComplete() {
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Ending);
    if (circleMaterial) circleMaterial->SetInt(StencilRefId(), 1);
}

// ---- MiniGameFadeoutController

void MiniGameFadeoutController::Start() {
    SetAlpha(filterRenderer.get(), 0.0f);
    MorvLib::MVCContainer::Listen<Event::NotifyStartMiniGameFadeoutArgs>(
        *this, [this](const Event::NotifyStartMiniGameFadeoutArgs& a) { OnStartMiniGameFadeout(a); });
}

void MiniGameFadeoutController::OnStartMiniGameFadeout(const Event::NotifyStartMiniGameFadeoutArgs& args) {
    // Copied out because the callback runs long after this call, when the reference to the
    // arguments may no longer be valid.
    const EMiniGame next = args.nextMiniGame;
    auto sequence = tween::NewSequence();
    if (auto* r = filterRenderer.get()) {
        sequence.Append(tween::Fade(*r, 1.0f, fadeTime).SetEase(engine::Ease::OutQuad));
        sequence.AppendInterval(holdTime);
        sequence.Append(tween::Fade(*r, 0.0f, fadeTime).SetEase(engine::Ease::OutQuad));
    } else {
        // Without a filter an empty interval of the same length keeps the timing: 0.6 × 2 + 0.8 =
        // 2 s by default, with the callback still at 0.6 + 0.4 = 1 s.
        sequence.AppendInterval(fadeTime * 2.0f + holdTime);
    }
    sequence.InsertCallback(*this, fadeTime + holdTime * 0.5f, [this, next] { StartNextMiniGame(next); });
    sequence.SetTarget(*this);
}

void MiniGameFadeoutController::StartNextMiniGame(EMiniGame nextMiniGame) { SendWhileLive(Command::StartMiniGameCommand(nextMiniGame)); }

}  // namespace Codes::Levels::L102::Container::ViewController

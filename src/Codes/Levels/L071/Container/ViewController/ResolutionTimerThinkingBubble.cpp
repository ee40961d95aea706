/*
 * Opens and closes a thought bubble as a chain of scale tweens and runs the countdown shown on its
 * ring. Start has to come before OpenBubbles, because it records the scales the bubbles grow to.
 * StartTimer drains clipValue_ from 1 to 0, SetClipValue passes it to the ring's material, and the
 * end of the tween sends the command that resolves the resolution. The bubble sequence and the
 * timer are separate tweens, so opening or closing does not stop the countdown.
 */
#include "Codes/Levels/L071/Container/ViewController/ResolutionTimerThinkingBubble.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L071::Container::ViewController {

namespace tween = engine::tween;
using engine::Vector3;
using MorvLib::Core::Logger::D;

void ResolutionTimerThinkingBubble::Start() {
    // The scene's sizes must be read before the closeInitially loop sets them to zero; otherwise
    // OpenBubbles would grow the bubbles to nothing.
    if (auto* t = subBubble0.get()) subBubble0Scale = t->localScale();
    if (auto* t = subBubble1.get()) subBubble1Scale = t->localScale();
    if (auto* t = mainBubble.get()) mainBubbleScale = t->localScale();
    outlineOffset = {outlineWidth, outlineWidth, 0};
    timerOutlineOffset = {timerOutlineWidth, timerOutlineWidth, 0};
    if (auto* r = mainBubbleTimerOutlineRenderer.get()) timerMaterial = r->material();
    // The countdown does not depend on the material: SetClipValue still records the value, so the
    // timer's end is still reported.
    if (!timerMaterial)
        D::Warning("ResolutionTimerThinkingBubble: the timer ring of " + gameObject().name() +
                   " has no material to copy: the ring is drawn whole and does not drain");
    if (closeInitially) {
        for (auto* ref : {&subBubble0, &subBubble1, &mainBubble, &subBubbleOutline0, &subBubbleOutline1, &mainBubbleOutline,
                          &mainBubbleTimerOutline})
            if (auto* t = ref->get()) t->SetLocalScale(Vector3{0, 0, 0});
    }
}

void ResolutionTimerThinkingBubble::OpenBubbles() {
    bubbleSequence.Kill();
    bubbleSequence = tween::NewSequence();
    auto scale = [this](engine::Ref<engine::Transform>& t, const Vector3& to) {
        return tween::Scale(*t.get(), to, bubbleTweenTime).SetEase(openEase);
    };
    // The scale lambda dereferences its transform, so this check must come before its first use;
    // with one missing, the sequence stays empty.
    if (!subBubble0 || !subBubble1 || !mainBubble || !subBubbleOutline0 || !subBubbleOutline1 || !mainBubbleOutline ||
        !mainBubbleTimerOutline)
        return;
    bubbleSequence.Append(scale(subBubble0, subBubble0Scale)).Join(scale(subBubbleOutline0, subBubble0Scale + outlineOffset));
    bubbleSequence.AppendInterval(betweenBubbleTime);
    bubbleSequence.Append(scale(subBubble1, subBubble1Scale)).Join(scale(subBubbleOutline1, subBubble1Scale + outlineOffset));
    bubbleSequence.AppendInterval(betweenBubbleTime);
    // The outline adds both widths so that it reaches past the ring: for a scale of 1 and widths
    // of 0.1 (outline) and 0.2 (timer), the ring ends at 1.2 and the outline at 1.3.
    bubbleSequence.Append(scale(mainBubble, mainBubbleScale))
        .Join(scale(mainBubbleTimerOutline, mainBubbleScale + timerOutlineOffset))
        .Join(scale(mainBubbleOutline, mainBubbleScale + outlineOffset + timerOutlineOffset));
    bubbleSequence.SetTarget(*this);
}

void ResolutionTimerThinkingBubble::CloseBubbles() {
    bubbleSequence.Kill();
    bubbleSequence = tween::NewSequence();
    if (!subBubble0 || !subBubble1 || !mainBubble || !subBubbleOutline0 || !subBubbleOutline1 || !mainBubbleOutline ||
        !mainBubbleTimerOutline)
        return;
    auto zero = [this](engine::Ref<engine::Transform>& t) { return tween::Scale(*t.get(), Vector3{0, 0, 0}, bubbleTweenTime).SetEase(closeEase); };
    // The main bubble goes first, the reverse of the opening order.
    bubbleSequence.Append(zero(mainBubble)).Join(zero(mainBubbleTimerOutline)).Join(zero(mainBubbleOutline));
    bubbleSequence.AppendInterval(betweenBubbleTime);
    bubbleSequence.Append(zero(subBubble1)).Join(zero(subBubbleOutline1));
    bubbleSequence.AppendInterval(betweenBubbleTime);
    bubbleSequence.Append(zero(subBubble0)).Join(zero(subBubbleOutline0));
    bubbleSequence.SetTarget(*this);
}

void ResolutionTimerThinkingBubble::StartTimer(float duration) {
    // Dropped, not completed: only the new timer resolves.
    timerTween.Kill();
    SetClipValue(1.0f);
    // Linear easing makes the value the share of time left: 4 s into a 10 s timer it is 0.6.
    timerTween = tween::To([this] { return clipValue_; }, [this](float v) { SetClipValue(v); }, 0.0f, duration)
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(*this)
                     .OnComplete(*this, [this] { OnTimerComplete(); });
}

void ResolutionTimerThinkingBubble::SetClipValue(float value) {
    clipValue_ = value;
    if (timerMaterial) timerMaterial->SetFloat(ClipValueId, value);
}

void ResolutionTimerThinkingBubble::OnTimerComplete() { SendWhileLive(Command::ResolveResolutionCommand()); }

}  // namespace Codes::Levels::L071::Container::ViewController

/*
 * Opens and closes the bubble chain by tweening scales, with timers that start the later links.
 * Start records the open sizes, and both OpenBubbles and CloseBubbles call it first, so neither
 * works with sizes that were not read. Each call drops the pending timers before setting its own.
 */
#include "Codes/Levels/L084/Gameplay/MiniGameBubble.h"

#include "engine/tween/Tweens.h"

namespace Codes::Levels::L084::Gameplay {

namespace tween = engine::tween;
using engine::Vector3;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void MiniGameBubble::Start() {
    // A second run would read the scales already set to zero and lose the open sizes for good.
    if (started_) return;
    started_ = true;
    if (auto* t = subBubble0.get()) subBubble0Scale = t->localScale();
    if (auto* t = subBubble1.get()) subBubble1Scale = t->localScale();
    if (auto* t = mainBubble.get()) mainBubbleScale = t->localScale();
    // Added to a bubble's scale to get its outline's, so the outlines' own scene scales are not
    // used: a bubble at 1 gets an outline at 1.3 in x and y.
    outlineOffset = {outlineWidth, outlineWidth, 0};
    for (auto* ref : {&subBubble0, &subBubbleOutline0, &subBubble1, &subBubbleOutline1, &mainBubble, &mainBubbleOutline})
        if (auto* t = ref->get()) t->SetLocalScale(Vector3{0, 0, 0});
}

void MiniGameBubble::DisposeTimers() {
    closeChainTimer.DisposableTimer.Dispose();
    chainTimer.DisposableTimer.Dispose();
    openChainTimer.DisposableTimer.Dispose();
}

void MiniGameBubble::ScaleBubbleTo(engine::Ref<engine::Transform>& t, const Vector3& scale) {
    auto* transform = t.get();
    if (!transform) return;
    // Two tweens on one transform would both write its scale, so the old one is stopped and the
    // new one starts from the current size.
    tween::Kill(*transform);
    tween::Scale(*transform, scale, openBubbleTweenTime).SetEase(engine::Ease::OutBack);
}

void MiniGameBubble::CollapseBubble(engine::Ref<engine::Transform>& t) {
    auto* transform = t.get();
    if (!transform) return;
    tween::Kill(*transform);
    tween::Scale(*transform, Vector3{0, 0, 0}, closeBubbleTweenTime).SetEase(engine::Ease::OutQuad);
}

void MiniGameBubble::OpenBubbles() {
    // A call before the bubble's own start (the manager's first close) reads the scene's scales first.
    Start();
    open = true;
    // Otherwise a CloseSubBubble0 still waiting from an earlier close would shrink the bubble just
    // opened.
    DisposeTimers();
    ScaleBubbleTo(subBubble0, subBubble0Scale);
    ScaleBubbleTo(subBubbleOutline0, subBubble0Scale + outlineOffset);
    chainTimer = RxTimerExtension::AttachRxTimer(*this, chainOpenBubbleTweenDelay, [this] { OpenSubBubble1(); });
    // With the defaults the links start at 0, 0.2 and 0.4 s, and the main bubble is full at 0.7 s.
    openChainTimer = RxTimerExtension::AttachRxTimer(*this, chainOpenBubbleTweenDelay * 2.0f, [this] { OpenMainBubble(); });
}

void MiniGameBubble::CloseBubbles() {
    Start();
    open = false;
    DisposeTimers();
    CollapseBubble(mainBubble);
    CollapseBubble(mainBubbleOutline);
    chainTimer = RxTimerExtension::AttachRxTimer(*this, chainCloseBubbleTweenDelay, [this] { CloseSubBubble1(); });
    // With the defaults the links start at 0, 0.4 and 0.8 s, and the last one is gone at 1.3 s.
    closeChainTimer = RxTimerExtension::AttachRxTimer(*this, chainCloseBubbleTweenDelay * 2.0f, [this] { CloseSubBubble0(); });
}

void MiniGameBubble::OpenSubBubble1() {
    ScaleBubbleTo(subBubble1, subBubble1Scale);
    ScaleBubbleTo(subBubbleOutline1, subBubble1Scale + outlineOffset);
}

void MiniGameBubble::OpenMainBubble() {
    ScaleBubbleTo(mainBubble, mainBubbleScale);
    ScaleBubbleTo(mainBubbleOutline, mainBubbleScale + outlineOffset);
}

void MiniGameBubble::CloseSubBubble1() {
    CollapseBubble(subBubble1);
    CollapseBubble(subBubbleOutline1);
}

void MiniGameBubble::CloseSubBubble0() {
    CollapseBubble(subBubble0);
    CollapseBubble(subBubbleOutline0);
}

}  // namespace Codes::Levels::L084::Gameplay

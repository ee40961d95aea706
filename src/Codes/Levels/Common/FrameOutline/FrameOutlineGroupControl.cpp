/*
 * Works out where two parallel slanted lines cut a frame and passes them to the panel outlines and
 * masks. Public calls change the fields directly or through tweens; Update redraws while either
 * flag is up, and RecalculateFrames is the one place that computes the geometry and draws it. Both
 * split overloads share splitTween and needToUpdateSplit, while resizing has its own tweens and
 * flag.
 */
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

void Stop(engine::Tween& tween) {
    if (tween) tween.Kill(false);
}

float Lerp(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

// Derives the line offsets from the frame's size, slant and split. With width 16, height 8, tilt
// 1, splitSpace 0.5, maskShrinkWidth 0.1 and clipValue 0.5, d is 8 + 4 = 12, k is about 0.707 and
// gap about 0.707, so the outline lines sit at about -0.354 and 0.354 and the mask lines at about
// -0.424 and 0.424. The right offset exceeds the left by gap at every clip value, which keeps the
// gutter's width constant while the split moves.
FrameOutlineGroupControl::Geometry FrameOutlineGroupControl::Geometry::Of(float width, float height, float tilt,
                                                                          float splitSpace, float maskShrinkWidth,
                                                                          float clipValue) {
    Geometry g;
    const float c = std::clamp(clipValue, 0.0f, 1.0f);
    const float slant = std::fabs(tilt);
    g.d = width / 2.0f + slant * height / 2.0f;
    const float k = std::cos(std::atan(slant));
    g.gap = splitSpace / k;
    g.leftOffset = Lerp(-g.d - g.gap, g.d, c);
    g.rightOffset = Lerp(-g.d, g.d + g.gap, c);
    const float m = (maskShrinkWidth / 2.0f) / k;
    g.maskWidth = width - maskShrinkWidth;
    g.maskHeight = height - maskShrinkWidth;
    g.leftMaskOffset = Lerp(-g.d - g.gap - m, g.d - m, c);
    g.rightMaskOffset = Lerp(m - g.d, g.d + g.gap + m, c);
    return g;
}

void FrameOutlineGroupControl::Start() { RecalculateFrames(); }

void FrameOutlineGroupControl::Update() {
    if (NeedToUpdate()) RecalculateFrames();
}

void FrameOutlineGroupControl::RecalculateFrames() {
    const Geometry g = geometry();
    // Saved together with the geometry used below, so drawn() matches this redraw even after a
    // tween has moved the fields on.
    drawn_ = {true, width, height, tilt, splitSpace, clipValue, g};
    if (frameOutlineL) frameOutlineL->DrawFrameOutline(width, height, tilt, g.leftOffset);
    if (frameOutlineR) frameOutlineR->DrawFrameOutline(width, height, tilt, g.rightOffset);
    if (maskMeshL) maskMeshL->DrawMaskMesh(g.maskWidth, g.maskHeight, tilt, g.leftMaskOffset);
    if (maskMeshR) maskMeshR->DrawMaskMesh(g.maskWidth, g.maskHeight, tilt, g.rightMaskOffset);
}

engine::Tween FrameOutlineGroupControl::TweenField(float& field, float to, float duration, float delay) {
    // The lambdas keep this address for the tween's whole life, so the field has to be a member of
    // this component; a local would dangle.
    float* value = &field;
    engine::Tween tween = engine::tween::To([value] { return *value; }, [value](float v) { *value = v; }, to, duration);
    // The target ties the tween (and its callbacks) to this component's life.
    tween.SetDelay(delay).SetEase(engine::Ease::InOutCubic).SetTarget(*this);
    return tween;
}

void FrameOutlineGroupControl::SplitFrame(float value, float duration, float delay) {
    Stop(splitTween);
    splitTween = TweenField(clipValue, value, duration, delay);
    splitTween.OnStart([this] { needToUpdateSplit = true; });
    splitTween.OnComplete([this] {
        needToUpdateSplit = false;
        RecalculateFrames();
    });
    // Draws the values as they are now, not the target ones.
    RecalculateFrames();
}

void FrameOutlineGroupControl::SplitFrame(float value, float targetTilt, float targetSplitSpace, float duration,
                                          float delay) {
    needToUpdateSplit = true;
    Stop(splitTween);
    Stop(splitSpaceTween);
    Stop(tiltTween);
    splitTween = TweenField(clipValue, value, duration, delay);
    splitSpaceTween = TweenField(splitSpace, targetSplitSpace, duration, delay);
    tiltTween = TweenField(tilt, targetTilt, duration, delay);
    // One callback can stand for all three tweens because they share duration and delay; a longer
    // split or space tween would lose its per-frame redraws when the tilt ends.
    tiltTween.OnComplete([this] {
        needToUpdateSplit = false;
        RecalculateFrames();
    });
    RecalculateFrames();
}

void FrameOutlineGroupControl::FullDisplay(EDisplay display, float duration) {
    // Three arguments pick the overload that leaves tilt and splitSpace alone; a fourth float
    // would select the other one.
    SplitFrame(display == EDisplay::ToLeft ? 0.0f : 1.0f, duration, 0.0f);
}

void FrameOutlineGroupControl::ResizeFrame(float targetWidth, float targetHeight, float duration, float delay) {
    Stop(widthTween);
    Stop(heightTween);
    // Killing a running height tween runs its WhenDone callback, which clears this flag, so it is
    // raised only after the stops.
    needToUpdateSize = true;
    widthTween = TweenField(width, targetWidth, duration, delay);
    heightTween = TweenField(height, targetHeight, duration, delay);
    // Completed or killed (a level may kill the frame's tweens), the size stops changing: the
    // frames are worked out once more and no longer every frame.
    heightTween.WhenDone(*this, [this](bool) {
        needToUpdateSize = false;
        RecalculateFrames();
    });
}

void FrameOutlineGroupControl::SetClipValue(float value) {
    // Stored unclamped: 1.5 is drawn like 1, but ClipValue() still returns 1.5.
    clipValue = value;
    RecalculateFrames();
}

void FrameOutlineGroupControl::FlipMaskMeshStencil(bool flipped, bool invertClip) {
    // Returning here also skips the inversion, so repeating a call does not turn clipValue back.
    if (flipped == maskMeshStencilIsFlipped) return;
    maskMeshStencilIsFlipped = flipped;
    auto* left = maskMeshL ? maskMeshL->GetComponent<engine::MeshRenderer>() : nullptr;
    auto* right = maskMeshR ? maskMeshR->GetComponent<engine::MeshRenderer>() : nullptr;
    if (left && right) {
        // The left list is copied before it is overwritten, or both masks would end up with the
        // right one's materials.
        std::vector<std::shared_ptr<engine::Material>> leftMaterials = left->sharedMaterials();
        left->SetSharedMaterials(right->sharedMaterials());
        right->SetSharedMaterials(std::move(leftMaterials));
    }
    if (invertClip) {
        // Going from 0.3 to 0.7 mirrors the offsets, so each panel takes the size the other had
        // and the swapped content keeps its share.
        clipValue = 1.0f - clipValue;
        RecalculateFrames();
    }
}

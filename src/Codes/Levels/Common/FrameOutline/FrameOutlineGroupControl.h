#pragma once
// FrameOutlineGroupControl: a comic-page frame, a rectangle that a slanted gutter can split
// into a left and a right panel. It keeps the two panel outlines and the two stencil masks in
// step with width, height, the gutter's slant (tilt, dx per dy) and width (splitSpace, across
// the gutter) and the split position clipValue: 0 shows only the right panel, 1 only the left.
// Levels, the cutscene, the title and the page transition split and resize it with eased
// tweens (in-out cubic); while one runs the frame is redrawn every frame. It sits under the
// scene's main camera.
//
// Geometry (Geometry::Of): with c = clipValue clamped to [0, 1], d = width/2 + |tilt|*height/2
// (the offset at which the slanted line just clears the frame) and gap = splitSpace * sqrt(1 +
// tilt^2) (the horizontal distance of two such lines splitSpace apart), the left panel's line
// runs from -d - gap (c = 0) to d (c = 1) and the right panel's from -d to d + gap; each mask is
// maskShrinkWidth smaller than the outline and lies maskShrinkWidth/2 inside every edge of it.
//
// Tweens are tied to the component (they stop when it is destroyed) and are stopped, never
// completed, by the next call that tweens the same field. The tween that ends a split or a
// resize redraws the frame as it clears its flag, so the final values are always drawn.
#include "Codes/Levels/Common/FrameOutline/FrameOutlineControl.h"
#include "Codes/Levels/Common/FrameOutline/MaskMeshControl.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class FrameOutlineGroupControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(FrameOutlineGroupControl)

    // The side the split line moves to when one panel is to fill the frame.
    enum class EDisplay { ToLeft = 0, ToRight = 1 };

    // Scene references.
    engine::Ref<FrameOutlineControl> frameOutlineL;
    engine::Ref<FrameOutlineControl> frameOutlineR;
    engine::Ref<MaskMeshControl> maskMeshL;
    engine::Ref<MaskMeshControl> maskMeshR;

    // A split tween runs / a resize tween runs: redraw every frame.
    bool needToUpdateSplit = false;
    bool needToUpdateSize = false;
    // In the frame object's local units.
    float width = 16.0f;
    float height = 8.0f;
    float maskShrinkWidth = 0.1f;
    float splitSpace = 0.5f;
    float tilt = 1.0f;
    float clipValue = 0.5f;
    // The two masks' materials are swapped.
    bool maskMeshStencilIsFlipped = false;

    engine::Tween splitTween;
    engine::Tween splitSpaceTween;
    engine::Tween tiltTween;
    engine::Tween widthTween;
    engine::Tween heightTween;

    // The numbers of one redraw.
    struct Geometry {
        float d = 0;
        float gap = 0;
        float leftOffset = 0;   // the left outline's line
        float rightOffset = 0;  // the right outline's line
        float maskWidth = 0;
        float maskHeight = 0;
        float leftMaskOffset = 0;
        float rightMaskOffset = 0;
        static Geometry Of(float width, float height, float tilt, float splitSpace, float maskShrinkWidth,
                           float clipValue);
    };
    Geometry geometry() const { return Geometry::Of(width, height, tilt, splitSpace, maskShrinkWidth, clipValue); }
    // What the outlines and masks show: the numbers of their last redraw (a running tween moves
    // the fields before the next redraw catches up with them). `drawnOnce` is false before the
    // first.
    struct Drawn {
        bool drawnOnce = false;
        float width = 0, height = 0, tilt = 0, splitSpace = 0, clipValue = 0;
        Geometry geometry;
    };
    const Drawn& drawn() const { return drawn_; }

    // Moves the split to `value`: the flag is set when the tween starts (after the delay) and
    // cleared when it completes; the frame is redrawn at once.
    void SplitFrame(float value, float duration, float delay = 0.0f);
    // Moves the split and changes the gutter's slant and width together: the flag is set at
    // once and cleared by the slant tween's completion alone.
    void SplitFrame(float value, float targetTilt, float targetSplitSpace, float duration, float delay = 0.0f);
    // ToRight lets the left panel fill the frame (clip 1), ToLeft the right panel (clip 0).
    void FullDisplay(EDisplay display, float duration = 0.0f);
    // Tweens the size; the flag is set at once (the delay included), cleared by the height
    // tween's completion. No redraw at once: the per-frame redraw does it.
    void ResizeFrame(float targetWidth, float targetHeight, float duration, float delay = 0.0f);
    // Sets clipValue and redraws at once (a running split overwrites it at its next step).
    void SetClipValue(float value);
    // Swaps which content each panel shows (the masks' materials); with invertClip each
    // content keeps the share of the frame it had. Nothing when the state is already so.
    void FlipMaskMeshStencil(bool flipped, bool invertClip = false);

    bool NeedToUpdate() const { return needToUpdateSplit || needToUpdateSize; }
    float ClipValue() const { return clipValue; }

    void Start() override;
    void Update() override;

private:
    void RecalculateFrames();
    Drawn drawn_;
    engine::Tween TweenField(float& field, float to, float duration, float delay);
};

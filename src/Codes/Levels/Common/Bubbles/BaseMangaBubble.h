#pragma once
// BaseMangaBubble: the comic speech bubble over a character. A main shape with its outline, a
// corner (tail) with its outline, a container for what is shown inside (an icon, or the text of
// a speaking bubble) and a pivot. It opens by scaling the pivot to (1, 1, 1) and closes by
// scaling it to (0, 0, 0); it never switches its own object on or off.
//
// Creation (Awake): FindBubbleIcon (the container's first child becomes the current icon),
// the outline set-up (when the outline and both corners are set) and the initial scale
// (closed when `initialHide`).
//
// Every open and close tween targets the pivot, so killing the pivot's tweens stops them all
// without completing them. Callbacks are one-shot timers of scaled game time attached to this
// component: they never run once the bubble is destroyed, and killing a tween does not cancel
// them. A bubble opened again before a pending onHidden, onClosing or onClosed still runs that
// callback: levels time their own steps by them.
//
// OpenAndClose(showTime) opens over 0.2 s at once (or after `delay`), starts closing showTime
// after the opening started, and runs onClosing when the closing starts and onClosed
// `bubbleTransitionDuration` later.
//
// Pass times as floats: OpenBubble(0) would be ambiguous with the icon overload.
#include <memory>

#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Bubbles {

class BaseMangaBubble : public engine::Component {
public:
    ENGINE_TYPE_NAME(BaseMangaBubble)

    // Scene references.
    engine::Ref<engine::Transform> bubbleMain;
    engine::Ref<engine::Transform> bubbleOutline;
    engine::Ref<engine::Transform> inBubbleContainer;
    // The corner and its outline carry sprite renderers whose material has "_SampleValue".
    engine::Ref<engine::Transform> cornerMain;
    engine::Ref<engine::Transform> cornerOutline;
    engine::Ref<engine::Transform> pivot;
    // Tunables.
    bool initialHide = true;
    // How much larger the outline is than the main shape, in the main shape's scale units.
    float bubbleOutlineScale = 0.02f;
    // How much lower the outline corner's "_SampleValue" is than the corner's.
    float cornerOutlineInflate = 0.1f;
    // Seconds of the closing tween, and the extra wait of the close callbacks.
    float bubbleTransitionDuration = 0.2f;
    // Run time: the icon shown now.
    engine::Ref<engine::Transform> currentIcon;

    // The shader property id of "_SampleValue".
    static int sampleValuePropertyId();

    // Replaces the shown icon: the old one is hidden (it stays in the container), the new one
    // moves into the container at its origin and is shown. Nothing happens when either is unset.
    virtual void ChangeBubbleIcon(engine::Transform* icon);
    // Closes over `bubbleTransitionDuration` after `delay`; onHidden runs once after
    // delay + bubbleTransitionDuration.
    virtual void HideBubble(float delay, bool killTweens, engine::LiveHandler<void()> onHidden = {});
    void Awake() override;
    virtual void OpenAndClose(float showTime, engine::LiveHandler<void()> onClosing = {},
                              engine::LiveHandler<void()> onClosed = {}, float delay = 0.0f);
    virtual void HideBubbleIcon();
    // Optionally opens (0 s delay, 0.2 s), then changes the icon.
    virtual void OpenBubble(engine::Transform* icon, bool open = false);
    // Run first at creation: adopts the container's first child as the current icon.
    virtual void FindBubbleIcon();

    // Kills the pivot's tweens and opens over `duration` with an overshoot, after `delay`.
    void OpenBubble(float delay = 0.0f, float duration = 0.2f);
    void SetupOutline();
    // Kills the pivot's tweens and sets its scale at once: (0, 0, 0) hidden, (1, 1, 1) shown.
    void SetBubbleHidden(bool hidden);

    engine::Transform* InBubbleContainer() const { return inBubbleContainer.get(); }

protected:
    // The pivot, or null after logging that the scene lacks it.
    engine::Transform* Pivot();
    // Runs `callback` once after `seconds`, while this bubble lives.
    void Schedule(float seconds, engine::LiveHandler<void()> callback);

private:
    bool reportedNoPivot_ = false;
};

}  // namespace Codes::Levels::Common::Bubbles

/*
 * Drives the bubble entirely through the scale of one pivot: opening and closing are tweens on it,
 * while the callbacks run on separate timers computed from the same delays. Awake settles the
 * icon, then the outline, then the starting scale. The icon overloads work on the container and
 * currentIcon alone, so a bubble's content can change in any open or closed state. Missing scene
 * parts are logged or skipped, and the remaining steps still run where they can.
 */
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"

#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Bubbles {

using engine::Ease;
using engine::Transform;
using engine::Vector3;
using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

int BaseMangaBubble::sampleValuePropertyId() {
    static const int id = engine::Shader::PropertyToID("_SampleValue");
    return id;
}

Transform* BaseMangaBubble::Pivot() {
    if (Transform* p = pivot.get()) return p;
    // Every open, close and hide asks for the pivot, so the flag keeps a bubble without one from
    // logging more than once.
    if (!reportedNoPivot_) {
        reportedNoPivot_ = true;
        D::Err("[Manga Bubble] - " + gameObject().name() + " has no pivot; it cannot open or close");
    }
    return nullptr;
}

void BaseMangaBubble::Schedule(float seconds, engine::LiveHandler<void()> callback) {
    if (!callback) return;
    engine::AttachTimer(*this, seconds, std::move(callback));
}

void BaseMangaBubble::Awake() {
    FindBubbleIcon();
    SetupOutline();
    SetBubbleHidden(initialHide);
}

void BaseMangaBubble::FindBubbleIcon() {
    // An icon assigned beforehand wins over the container's first child.
    if (currentIcon) return;
    if (Transform* container = inBubbleContainer.get(); container && container->childCount() > 0)
        currentIcon = container->GetChild(0);
}

void BaseMangaBubble::SetupOutline() {
    if (!bubbleOutline || !cornerMain || !cornerOutline) return;
    if (Transform* main = bubbleMain.get()) {
        const Vector3& s = main->localScale();
        // The scale is a divisor below, so a zero on either axis has to be caught first.
        if (s.x == 0.0f || s.y == 0.0f) {
            D::Err("[Manga Bubble] - " + gameObject().name() +
                   ": the main bubble has a zero scale; its outline is left as it is");
        } else {
            // Dividing by the main scale keeps the rim equally wide on both axes once the two are
            // multiplied. With 0.02 and a main scale of (2, 0.5) this gives (1.01, 1.04), which
            // comes to 2.02 and 0.52: 0.02 more on each axis.
            bubbleOutline->SetLocalScale(Vector3(bubbleOutlineScale / s.x + 1.0f, bubbleOutlineScale / s.y + 1.0f, 1.0f));
        }
    } else {
        D::Err("[Manga Bubble] - " + gameObject().name() + " has an outline but no main bubble");
    }
    auto* cornerRenderer = cornerMain->gameObject().GetComponent<engine::SpriteRenderer>();
    auto* outlineRenderer = cornerOutline->gameObject().GetComponent<engine::SpriteRenderer>();
    if (!cornerRenderer || !outlineRenderer) {
        D::Err("[Manga Bubble] - " + gameObject().name() + ": a corner has no sprite renderer; the corner outline is left as it is");
        return;
    }
    // Each renderer gets its own material copy, so other bubbles keep theirs.
    auto cornerMaterial = cornerRenderer->material();
    auto outlineMaterial = outlineRenderer->material();
    if (!cornerMaterial || !outlineMaterial) return;
    const float v = cornerMaterial->GetFloat(sampleValuePropertyId());
    outlineMaterial->SetFloat(sampleValuePropertyId(), v - cornerOutlineInflate);
}

void BaseMangaBubble::SetBubbleHidden(bool hidden) {
    Transform* p = Pivot();
    if (!p) return;
    // A tween still running would overwrite the scale set here on its next step.
    tween::Kill(*p);
    p->SetLocalScale(hidden ? Vector3::zero() : Vector3::one());
}

void BaseMangaBubble::OpenBubble(float delay, float duration) {
    Transform* p = Pivot();
    if (!p) return;
    // This also drops a close that is still waiting out its delay, so a reopened bubble is not
    // shut by an earlier request.
    tween::Kill(*p);
    tween::Scale(*p, Vector3::one(), duration).SetEase(Ease::OutBack).SetDelay(delay);
}

void BaseMangaBubble::HideBubble(float delay, bool killTweens, engine::LiveHandler<void()> onHidden) {
    if (Transform* p = Pivot()) {
        if (killTweens) tween::Kill(*p);
        tween::Scale(*p, Vector3::zero(), bubbleTransitionDuration).SetEase(Ease::InCubic).SetDelay(delay);
    }
    // Scheduled outside the pivot check, so onHidden still arrives on time for a bubble that has
    // no pivot to scale.
    Schedule(delay + bubbleTransitionDuration, std::move(onHidden));
}

void BaseMangaBubble::OpenAndClose(float showTime, engine::LiveHandler<void()> onClosing,
                                   engine::LiveHandler<void()> onClosed, float delay) {
    // The opening must come first because it kills the pivot's tweens, and the close must then
    // pass killTweens as false or it would remove the opening just queued. With no delay, a
    // showTime of 2 and a transition of 0.2, onClosing runs at 2 s and onClosed at 2.2 s.
    OpenBubble(delay, 0.2f);
    const float t = delay + showTime;
    HideBubble(t, false, {});
    Schedule(t, std::move(onClosing));
    Schedule(t + bubbleTransitionDuration, std::move(onClosed));
}

void BaseMangaBubble::OpenBubble(Transform* icon, bool open) {
    if (open) OpenBubble(0.0f, 0.2f);
    ChangeBubbleIcon(icon);
}

void BaseMangaBubble::ChangeBubbleIcon(Transform* icon) {
    if (!icon || !currentIcon) return;
    Transform* container = inBubbleContainer.get();
    if (!container) {
        D::Err("[Manga Bubble] - " + gameObject().name() + " has no in-bubble container; the icon is not changed");
        return;
    }
    // Hiding works on currentIcon, so it must precede the assignment or the new icon would be
    // hidden instead. As activation comes last, passing the icon already shown leaves it visible.
    HideBubbleIcon();
    currentIcon = icon;
    icon->SetParent(container, true);
    icon->SetLocalPosition(Vector3::zero());
    icon->gameObject().SetActive(true);
}

void BaseMangaBubble::HideBubbleIcon() {
    if (Transform* icon = currentIcon.get()) icon->gameObject().SetActive(false);
}

}  // namespace Codes::Levels::Common::Bubbles

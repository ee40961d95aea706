/*
 * Swaps which group is visible, either directly or through a sequence of swell, swap and settle.
 * PunchSwitch sets lockout before building the sequence, and the sequence's end handler clears it,
 * so animated switches cannot overlap. The steps hold references rather than raw pointers, because
 * a group may be destroyed while the sequence runs.
 */
#include "Codes/Levels/Common/TweenAnim/PunchSwitchController.h"

#include <memory>

#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::TweenAnim {

using MorvLib::Core::Logger::D;
using MorvLib::Core::Logger::LogType;

namespace {

// Accepts null, so callers can pass an empty or expired reference straight through.
void SetShown(engine::Transform* group, bool shown) {
    if (group) group->gameObject().SetActive(shown);
}

}  // namespace

void PunchSwitchController::Start() {
    for (size_t i = 1; i < groups.size(); ++i) SetShown(groups[i].get(), false);
}

void PunchSwitchController::PunchSwitch(int groupIndex, bool instant) {
    if (lockout) return;
    if (groupIndex < 0 || groupIndex >= static_cast<int>(groups.size())) {
        D::Log("Given punch switch group {0} is invalid.", LogType::Error, engine::Color(0, 0, 0, 0), groupIndex);
        return;
    }
    // currentGroup is a public field and may lie outside the list; the switch then has nothing to
    // hide and just shows the new group.
    engine::Ref<engine::Transform> from =
        currentGroup >= 0 && currentGroup < static_cast<int>(groups.size()) ? groups[static_cast<size_t>(currentGroup)]
                                                                            : engine::Ref<engine::Transform>();
    engine::Ref<engine::Transform> to = groups[static_cast<size_t>(groupIndex)];

    if (instant) {
        // Hiding comes first so that switching to the group already shown leaves it visible.
        SetShown(from.get(), false);
        SetShown(to.get(), true);
    } else {
        lockout = true;
        // Copied so that the swap step needs no access to the controller, and a change to
        // punchScale cannot affect a running switch.
        const float scale = punchScale;
        engine::Sequence sequence = engine::tween::NewSequence();
        if (engine::Transform* f = from.get())
            sequence.Append(engine::tween::Scale(*f, scale, punchOutTime).SetEase(punchOutEase));
        else
            sequence.AppendInterval(punchOutTime);
        // Shared by the swap step and the end handler, which are separate lambdas, so the handler
        // can tell whether the swap took place.
        auto swapped = std::make_shared<bool>(false);
        sequence.AppendCallback([from, to, scale, swapped] {
            *swapped = true;
            SetShown(from.get(), false);
            if (engine::Transform* t = to.get()) {
                SetShown(t, true);
                t->SetLocalScale(engine::Vector3(scale, scale, scale));
            }
        });
        if (engine::Transform* t = to.get())
            sequence.Append(engine::tween::Scale(*t, 1.0f, punchInTime).SetEase(punchInEase));
        else
            sequence.AppendInterval(punchInTime);
        sequence.SetTarget(*this);
        // Completed or killed: either way the switch is over, and the group it hid is back at its
        // normal size for whatever shows it next. Killed before the swap (the leaving group was
        // destroyed while it swelled), the arriving group is shown at once, so the current group
        // is never left hidden.
        sequence.WhenDone([self = engine::Ref<PunchSwitchController>(this), from, to, swapped](bool) {
            if (!*swapped) {
                SetShown(from.get(), false);
                SetShown(to.get(), true);
                if (engine::Transform* t = to.get()) t->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            }
            // The leaving group is hidden by now, so its reset is not seen. A group switched to
            // itself is left out, as its scale is handled as the arriving one.
            if (engine::Transform* f = from.get(); f && f != to.get()) f->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            // The controller may be what was destroyed, so it is reached through a reference and
            // not through this.
            if (PunchSwitchController* c = self.get()) c->lockout = false;
        });
    }
    currentGroup = groupIndex;
}

}  // namespace Codes::Levels::Common::TweenAnim

#pragma once
// SurpriseVfxControl: the exclamation mark over a surprised character, a bubble and a mark.
// Show pops both in with an overshoot and keeps them trembling (the bubble jitters in
// position, the mark wobbles in rotation) until Hide shrinks them away and puts the bubble
// back where it started. ShowAndHide(s) shows and hides after s seconds of scaled time.
//
// Pending delayed hides: a later Show cancels every one still waiting, so a mark shown again
// stays shown. Two ShowAndHide calls keep both of theirs: the first to end hides the mark.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class SurpriseVfxControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(SurpriseVfxControl)

    // Scene references.
    engine::Ref<engine::Transform> bubble;
    engine::Ref<engine::Transform> exclamation;
    float bubbleShakeStrength = 0.2f;
    float exclamationRotateStrength = 20.0f;
    int bubbleVibrato = 20;
    int exclamationVibrato = 20;
    // The bubble's local position when the component was made.
    engine::Vector3 startLocalPosition;

    void Show();
    void Hide();
    void ShowAndHide(float seconds);
    // Stops every tween and puts the mark into its hidden rest state at once.
    void Reset();

    void Awake() override;

private:
    void PopIn();
    void StopTweens();
    engine::Routine HideAfterDelay(float seconds);

    std::vector<engine::RoutineHandle> pendingHides_;
};

#pragma once
// The push button of the crossing light. The finger's touch runs the base interaction (sound,
// interact event), then ClickWaitButton: while its press animation runs (0.4 s) a press is
// neither counted nor logged. Otherwise a press that comes less than rapidClickInterval after
// the previous accepted one adds one to rapidClickCount, which wraps to 0 when it reaches
// maxRapidClickCount (1 to 9, then 0); a slower press sets it to 0. The engine's log gets
// "<seconds since the last accepted press> : <count>", then the time is counted again from 0
// (it grows each frame from the button's start, so a press in the first second counts as
// quick). The cap (buttonBody) moves to its pressed-in place, local (0, 0, 0), in 0.2 s and back
// to where it rested at the start in 0.2 s after a 0.2 s delay; ReleaseButton ends the press
// when it is back. Without a cap the button warns once and still holds each press for those
// 0.4 s.
#include <cstdint>

#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L035::Interaction {

class WaitButton : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(WaitButton)
    static constexpr float kPressTime = 0.2f;

    // Scene data.
    engine::Ref<engine::Transform> buttonBody;
    float rapidClickInterval = 1.0f;
    uint32_t maxRapidClickCount = 10;
    // Run time.
    engine::Vector3 buttonBodyRestPosition;
    bool isPressing = false;
    float timeSinceLastClick = 0.0f;
    uint32_t rapidClickCount = 0;

    void OnInitialize() override;
    void Update() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    // One press (see above).
    void ClickWaitButton();
    void ReleaseButton() { isPressing = false; }

private:
    // Once per button: without its cap a press shows nothing.
    void WarnNoBody();
    bool warnedNoBody_ = false;
};

}  // namespace Codes::Levels::L035::Interaction

#pragma once
// The main actor of the crossing light: the player's hand with a pointing finger. The hand
// moves as every hand actor does (the mover follows the move input, clamped into the screen
// ranges). A press, while no press runs, touches what the finger's trigger is on (the button,
// a screw) and plays the finger's press: its local rotation to (0, 0, 5) in 0.2 s, then back to
// (0, 0, 0) in 0.2 s after a 0.2 s delay; ReleasePress ends it when the way back completes. A
// press inside those 0.4 s is dropped, not queued; a release does nothing.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L035/Container/WaitForLightContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L035 {

class WaitForLightMainActorController : public Common::Characters::Base::AbstractHandMainActorController {
public:
    ENGINE_TYPE_NAME(WaitForLightMainActorController)
    static constexpr float kPressAngle = 5.0f;
    static constexpr float kPressTime = 0.2f;

    // Scene data.
    engine::Ref<engine::Transform> finger;
    // Run time.
    bool isPressing = false;


    void PerformInteraction(bool pressed) override;
    void ReleasePress() { isPressing = false; }

protected:
    // The base hook, then the registration with the actor's input, switched on.
    void InitActor() override;
};

}  // namespace Codes::Levels::L035

#pragma once
// The hand over Adam's phone, the level's main actor. Its input is on only while GameState is
// Phone (the first report, Default, switches it off at set-up).
//
// A press plays the finger tap, then touches what the hand is over (the music player's buttons);
// a release does nothing. The tap logs "top angle <a>, top limit max <m>" (the top hinge's angle
// and upper limit) on every press and stops there when the finger is already within 2 degrees of
// that limit. Otherwise, for 0.3 s: the input off, the lower hinge held at its (clamped) angle by
// both its limits, the fingertip turned 7 degrees down over 0.15 s (out-cubic) and back over
// 0.15 s (in-cubic); then the lower hinge gets its limits back and the input comes back only if
// GameState is still Phone. The top hinge's limits are never changed.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L028/Container/WaitForParentsLectureContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Joint2D.h"

namespace Codes::Levels::L028 {

class WaitForParentsLectureMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                                 public Container::WaitForParentsLectureUser {
public:
    ENGINE_TYPE_NAME(WaitForParentsLectureMainActorController)

    // Scene data.
    engine::Ref<engine::HingeJoint2D> fingerLowerHinge;
    engine::Ref<engine::HingeJoint2D> fingerTopHinge;


    void PerformInteraction(bool isPressed) override;
    // The tap; true when it plays (false: the finger is already bent, or a hinge is missing).
    bool PlayFingerTap();
    void OnGameStateChanged(EGameState state);

    // The finger's two bodies are simulated exactly while the hand's is: a hand frozen out of
    // the simulation (the level's movers at "End") takes its hinges with it, so the finger, left
    // simulated, would drift on with the speed it had; it rests with the hand instead.
    void KeepFingerWithHand();
    void Update() override;
    void FixedUpdate() override { KeepFingerWithHand(); }

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L028

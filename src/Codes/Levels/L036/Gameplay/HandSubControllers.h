#pragma once
// The level's two other input actors, each with its own input component; neither is the
// game's main actor (the right hand is).
//
// LeftHandSubController, Adam's left hand for the captcha: LeftHand slides it (speed-based at
// autoMoveSpeed, out-cubic) from where it is to showPosMark, and only when that slide completes
// is its input switched on; any other mode switches its input off, kills a slide still running
// (so its completion never switches the input on) and slides it back to hidePosMark
// (in-cubic). A press bends the finger (the shortest way) and touches what lies under the hand;
// a release straightens it.
//
// VirtualAimSubController, the aim of the spot-the-difference game: input on only in VirtualAim
// while the game is not won. A press is one try: over a collider it touches what is there (the
// spot is marked before the try is judged) and is a hit; over nothing it logs "Spot fail" and
// is a miss; the try goes to the game with the aim's world position. A won game switches its
// input off and sends it to hideSpot (1 s, in-cubic).
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L036/Container/PostPhotoContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L036::Gameplay {

class LeftHandSubController : public Common::Characters::Base::AbstractHandMainActorController, public Container::PostPhotoContainerUser {
public:
    ENGINE_TYPE_NAME(LeftHandSubController)
    engine::Ref<engine::Transform> hidePosMark;
    engine::Ref<engine::Transform> showPosMark;
    engine::Ref<engine::Transform> finger;
    float fingerRotationOri = 0.0f;
    float fingerRotationPress = 0.0f;
    float fingerRotateDuration = 0.1f;
    float autoMoveSpeed = 100.0f;

    void PerformInteraction(bool pressed) override;
    void OnPlayerControlTypeChanged(Container::EPlayerControlType type);
    void EnableInput();
    bool IsInputOn() const { return inputOn_; }

protected:
    void InitActor() override;

private:
    void SetInput(bool on);
    bool inputOn_ = false;
};

class VirtualAimSubController : public Common::Characters::Base::AbstractHandMainActorController, public Container::PostPhotoContainerUser {
public:
    ENGINE_TYPE_NAME(VirtualAimSubController)
    engine::Ref<engine::Transform> hideSpot;

    void PerformInteraction(bool pressed) override;
    void OnPlayerControlTypeChanged(Container::EPlayerControlType type);
    void OnSpotGameFinishedChanged(bool finished);
    bool IsInputOn() const { return inputOn_; }

protected:
    void InitActor() override;

private:
    void SetInput(bool on);
    bool inputOn_ = false;
};

}  // namespace Codes::Levels::L036::Gameplay

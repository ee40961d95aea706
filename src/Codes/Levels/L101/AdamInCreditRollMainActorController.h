#pragma once
// Adam in the credit roll: the level flow's main actor. From "Introduction" on he walks right by
// himself; the player's move input only shifts him up and down, and the interaction press makes
// him wave (the base interaction with interactables is not run). The main Adam announces each
// wave to the passers-by after a random wave-back delay.
//
// The automatic walk hands the mover the same input every frame, autoWalkSpeed x the reference
// frame (1/60 s), whatever the frame's own length: the mover turns its input into a velocity, so
// an input scaled by the frame's duration would walk him twice as fast at 30 frames a second as
// at 60.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L101/Container/CreditRollContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L101 {

class AdamInCreditRollMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                            public Container::CreditRollContainerUser,
                                            public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(AdamInCreditRollMainActorController)
    static constexpr float kReferenceFrame = 1.0f / 60.0f;

    engine::Ref<Common::Characters::Spine::AdamDefaultSpineController> spineController;
    bool isMain = false;
    float autoWalkSpeed = 40.0f;
    float fadeInWaveDuration = 0.3f;
    float fadeOutWaveDuration = 0.5f;
    float waveDuration = 1.0f;
    MorvLib::Types::MinMaxFloat waveBackDelay{0.1f, 0.35f};
    bool isAutoWalking = false;
    float verticalInput = 0.0f;
    std::shared_ptr<engine::TrackEntry> waveTrack;
    engine::Tween waveInTween;
    engine::Tween waveOutTween;

    void OnIntroductionEnter() override;
    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction() override;
    void SendWave();
    // The mover's input of one frame of the automatic walk.
    engine::Vector2 AutoWalkMove() const { return {autoWalkSpeed * kReferenceFrame, verticalInput}; }
    void Update() override;

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L101

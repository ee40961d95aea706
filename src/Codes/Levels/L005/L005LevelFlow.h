#pragma once
// The flow of the rain level. It owns the level's clock: counted from the moment "Interaction"
// begins, the man in a suit walks past at 47 s (in the street view a close-up of him at 50 s,
// of the pug at 52 s, both gone at 54 s, when the pug is alerted; in the window view the pug is
// alerted at 50 s without a close-up), the kappa crosses at 70 s (its sound at 71 s), and at
// 120 s the rain stops: "End". Cars drive by only during "Interaction". At "End" the rain fades
// out over rainFadeTime and the first fade to finish starts Adam's end walk, which sends "Exit".
// With no rain particle system at all, the end walk starts rainFadeTime after "End" all the
// same (with a warning), so such a scene still ends.
//
// Set-up on "Entry": the trigger areas are handed to the level's TriggerEventModule, the rain
// plays, the camera follows the model's view state (window view: the inside camera shows and the
// screen splits; street: back to one frame; each change then releases Adam's interaction
// lockout), the music and the ambience start and the rain parameter is set to 100.
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"
#include "Codes/Levels/Common/Sequence/Base/BaseActionSequence.h"
#include "Codes/Levels/Common/Sequence/Sequences/InActionSequenceMoverUnit.h"
#include "Codes/Levels/L005/Container/WaitRainStopContainer.h"
#include "Codes/Levels/L005/WaitRainStopMainActorController.h"
#include "Codes/Modules/AudioSystem/Units/InteractableAudioPlayerUnit.h"
#include "engine/async/Task.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/particles/ParticleSystem.h"

namespace Codes::Levels::L005 {

class L005LevelFlow : public FlowMachine::LevelFlow<WaitRainStopMainActorController>,
                      public Container::WaitRainStopContainerUser {
public:
    ENGINE_TYPE_NAME(L005LevelFlow)
    static constexpr int kLevelId = 10005;
    using CarSequence = Common::Sequence::Base::BaseActionSequence<Common::Sequence::Sequences::InActionSequenceMoverUnit>;

    // Scene data.
    engine::Ref<engine::VirtualCamera> vCamInside;
    engine::Ref<engine::Transform> kappaEntity;
    engine::Ref<engine::Transform> windowKappa;
    engine::Ref<engine::Transform> suitManEntity;
    engine::Ref<engine::Transform> windowSuitMan;
    engine::Ref<Common::Audio::GlobalVolumeControl> globalVolumeControl;
    engine::Ref<Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit> rainValueRtpcControl;
    engine::Ref<engine::GameObject> rainTrigger;
    CarSequence carSequence;
    CarSequence windowCarSequence;
    engine::Ref<engine::Transform> zoomInTransform;
    engine::Ref<engine::Transform> manZoomInTransform;
    engine::Ref<engine::Transform> pugZoomInTransform;
    std::vector<engine::Ref<engine::ParticleSystem>> rainParticles;
    engine::Ref<engine::BoxCollider2D> rainArea, heaterArea, puddleArea, carSplashArea, awningArea, shopArea;
    engine::Ref<engine::CapsuleCollider2D> leafArea;
    engine::Ref<engine::BoxCollider2D> leftEdgeArea, shopEdgeArea, forceWetArea;
    float timeUntilRainStop = 120.0f;
    float timeUntilKappaWalk = 70.0f;
    float kappaWalkTime = 30.0f;
    float timeUntilManWalks = 47.0f;
    float manWalkTime = 7.0f;
    float walkToX = -25.0f;
    float windowWalkToX = 25.0f;
    float zoomInDelay = 3.0f;
    float zoomInTime = 2.0f;
    float rainFadeTime = 3.0f;

    // The level's own sound bank (its music and ambience loops): unloaded when the flow is
    // destroyed, which stops what it still plays.
    static constexpr const char* kSoundBankName = "L005";

    L005LevelFlow() {
        levelDataTableId = kLevelId;
        levelSoundBankName = kSoundBankName;
    }
    Container::Model::WaitRainAdamModel* AdamModel();

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void OnStateUpdated(MorvLib::FStateMachine::IState& state) override;
    // Every achievement of this level is unlocked by the component where it happens; none is
    // given for doing nothing.
    void RegisterDoNothingCallbacks() override {}

private:
    void StartInteractionTimers();
    void StartManWalk();
    void ShowManZoomIn();
    void ShowPugZoomIn();
    void EndZoomIn();
    void AlertDog();
    void StartKappaWalk();
    void StopRain();
    void OnRainFaded();
    engine::Task<> OnViewStateChanged(Container::Model::EViewState view);

    Container::Model::WaitRainAdamModel* adamModel_ = nullptr;
    bool endWalkStarted_ = false;
};

}  // namespace Codes::Levels::L005

#pragma once
// The flow of the daily meeting. The scene binds OnEnterEntryState and OnEnterExitState to the
// entries of "Entry" and "Exit": the level runs its physics at 0.01 s a step and hands 0.02 s back
// on "Exit" — and, if the level is left another way (the pause menu, a scene jump), when the
// flow's object is destroyed, so the finer step never outlives the level.
//
// The set-up on "Entry" follows the model's split-screen type for the flow's lifetime (the main
// view plays the split to clip value 1, the office-run view to 0, over 1 s, not awaited: "Entry"
// itself already plays the split to 1) and plays the meeting music as music. Entering
// "Introduction" fades the level's volume in, "End" lowers the music for the level's end and
// "Exit" fades the sound out.
//
// The office run's camera draws its picture only in frames where the run's panel shows some of
// the screen: while the panel's mask covers nothing (the main view), nobody sees the picture.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/DailyMeetingMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Codes::Levels::L069 {

class L069LevelFlow : public FlowMachine::LevelFlow<DailyMeetingMainActorController>, public Container::DailyMeetingContainerUser {
public:
    ENGINE_TYPE_NAME(L069LevelFlow)
    static constexpr int kLevelId = 10069;
    static constexpr const char* kSoundBankName = "L069";
    static constexpr float kMeetingPhysicsStep = 0.01f;
    static constexpr float kDefaultPhysicsStep = 0.02f;
    static constexpr float kSplitDuration = 1.0f;

    // Scene data.
    engine::Ref<Common::Audio::GlobalVolumeControl> globalVolumeControl;
    engine::Ref<engine::Camera> officeRunCamera;

    L069LevelFlow() {
        levelDataTableId = kLevelId;
        levelSoundBankName = kSoundBankName;
    }

    void OnEnterEntryState();
    void OnEnterExitState();
    void OnDestroy() override;
    void LateUpdate() override;

    // The split's target clip value for a split-screen type.
    static float SplitClipFor(ESplitScreenType type) { return type == ESplitScreenType::MainView ? 1.0f : 0.0f; }

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;

private:
    void OnSplitScreenChanged(ESplitScreenType type);
    bool stepChanged_ = false;
};

}  // namespace Codes::Levels::L069

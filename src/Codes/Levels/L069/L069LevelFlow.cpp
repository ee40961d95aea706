/*
 * Ties the level's states to engine-wide settings and to the split screen. Entering and leaving
 * switch the physics step, the model's split type drives the cutscene split, and LateUpdate turns
 * the office run's camera on or off by what the split's mask shows.
 */
#include "Codes/Levels/L069/L069LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/FrameOutline/MaskMeshControl.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "engine/render/MeshArea.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L069 {

using FlowMachine::StateMachineDefaultDefines;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;

void L069LevelFlow::OnEnterEntryState() {
    engine::Time::SetFixedDeltaTime(kMeetingPhysicsStep);
    // Tells OnDestroy that the step still has to be handed back: 0.01 s is 100 steps a second,
    // 0.02 s is 50.
    stepChanged_ = true;
}

void L069LevelFlow::OnEnterExitState() {
    engine::Time::SetFixedDeltaTime(kDefaultPhysicsStep);
    stepChanged_ = false;
}

// After a normal "Exit" the flag is already false, so the step is not set a second time.
void L069LevelFlow::OnDestroy() {
    // Left without passing "Exit": the rest of the game keeps its own step.
    if (stepChanged_) OnEnterExitState();
    LevelFlow::OnDestroy();
}

void L069LevelFlow::InitializeOnEntry() {
    if (auto* model = Model()) model->SplitScreenType.Subscribe(*this, [this](ESplitScreenType t) { OnSplitScreenChanged(t); });
    AudioKit::PlaySound(SoundEvent::L069_Music_Meeting, EAudioPlayerType::Music);
}

void L069LevelFlow::OnSplitScreenChanged(ESplitScreenType type) {
    // Not awaited: the split runs on by itself.
    cutsceneControl.PlayCutsceneSplit(SplitClipFor(type), false, kSplitDuration).Forget();
}

void L069LevelFlow::LateUpdate() {
    auto* camera = officeRunCamera.get();
    if (!camera) return;
    // The panel's mask as this frame draws it (the split redraws it in its Update).
    bool shown = true;
    // If a reference on the way to the mask is missing, shown stays true and the camera keeps
    // drawing; a filter without a mesh counts as nothing shown.
    if (auto* frame = cutsceneControl.frameOutlineGroupControl.get())
        if (auto* mask = frame->maskMeshR.get())
            if (auto* filter = mask->meshFilter.get()) shown = filter->sharedMesh() && !engine::CoversNoArea(*filter->sharedMesh());
    // Writes only on a change, not every frame.
    if (camera->enabled() != shown) camera->SetEnabled(shown);
}

void L069LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (auto* volume = globalVolumeControl.get()) volume->FollowLevelState(*this);
}

}  // namespace Codes::Levels::L069

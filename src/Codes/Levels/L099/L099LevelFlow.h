#pragma once
// The flow of the hospital bed. Its set-up on "Entry" follows the model's MattressLevel and
// DoctorState for the flow's lifetime. A mattress change (not the first value, not the collapse
// from Level1 back to Level4) splits the frame to moveMattressClip and slides the outside view
// (cutscene2) to cutscene2MoveMattressX over CutsceneTransitionTime, and 3 s later a timer on the
// flow brings both back to the default view (each change its own timer). A doctor state applies
// the first entry of doctorStateClipValues made for it; a state without one changes nothing.
//
// The graph moves "Introduction" to "Interaction" after 2 s and "End" to "Exit" after 3 s; "End"
// comes from the drip when its bag runs dry. The level has no do-nothing sticker.
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L099/Container/HospitalizedContainer.h"
#include "Codes/Levels/L099/HospitalizedMainActorController.h"
#include "engine/core/Ref.h"

class FrameOutlineGroupControl;

namespace Codes::Levels::L099 {

struct DoctorStateClipValue {
    EDoctorState targetDoctorState = EDoctorState::None;
    float targetClipValue = 1.0f;
    float cutscene2TargetX = 0.0f;
};

class L099LevelFlow : public FlowMachine::LevelFlow<HospitalizedMainActorController>, public Container::HospitalizedContainerUser {
public:
    ENGINE_TYPE_NAME(L099LevelFlow)
    static constexpr int kLevelId = 10099;

    // Scene data.
    engine::Ref<FrameOutlineGroupControl> frameOutlineControl;
    float defaultClip = 1.0f;
    float moveMattressClip = 0.6f;
    float cutscene2DefaultX = 0.0f;
    float cutscene2MoveMattressX = 0.0f;
    std::vector<DoctorStateClipValue> doctorStateClipValues;
    // Run time.
    EMattressLevel lastMattressLevel = EMattressLevel::Level4;

    L099LevelFlow() { levelDataTableId = kLevelId; }

    void OnMattressLevelChanged(EMattressLevel level);
    void OnDoctorStateChanged(EDoctorState state);
    void SplitFrameTo(float clip);
    void MoveCutscene2To(float x);
    void RestoreDefaultView();

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L099

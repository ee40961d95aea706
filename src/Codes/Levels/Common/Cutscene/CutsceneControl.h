#pragma once
// CutsceneControl: the split screen of a level's comic-like cutscenes. PlayCutsceneSplit slides
// the playing camera's picture and the two cutscene views to their places of the split layout
// (two frames) or of the single-frame layout, each by its local x with in-out cubic easing,
// while the frame outline group moves its split to the given value (started, not awaited).
// The task ends when the three moves have ended. While a split runs, another call returns a
// completed task and changes nothing; StopSplitAnimation leaves the objects where they stand
// and allows a new split at once.
//
// A move whose object is destroyed ends the split early: the task ends canceled, and the
// control is free again, so later splits still play. A stopped split's task ends canceled too.
// Missing views and a missing frame group are passed over. Every level flow holds one.
#include <memory>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::Common::Cutscene {

class ICutscene {
public:
    virtual ~ICutscene() = default;
    virtual void SetCutscenesActive(bool cutscene1Active, bool cutscene2Active) = 0;
};

class CutsceneControl : public ICutscene {
public:
    CutsceneControl() = default;
    CutsceneControl(const CutsceneControl&) = delete;
    CutsceneControl& operator=(const CutsceneControl&) = delete;

    // Scene data.
    engine::Ref<engine::Transform> activeShootingCamera;
    engine::Ref<engine::Transform> cutscene1;
    engine::Ref<engine::Transform> cutscene2;
    engine::Ref<FrameOutlineGroupControl> frameOutlineGroupControl;
    float activeCameraSplitX = 0.0f;
    float cutscene1SplitX = 0.0f;
    float cutscene2SplitX = 0.0f;
    float activeCameraEndX = 0.0f;
    float cutscene1EndX = 9.2f;
    float cutscene2EndX = 7.6f;

    bool IsInSplittingAnimation() const { return state_->splitting; }

    engine::Task<> PlayCutsceneSplit(float targetClipVal, bool isInTwoFrames, float animDuration);
    void StopSplitAnimation();
    void SetCutscenesActive(bool cutscene1Active, bool cutscene2Active) override;
    CutsceneControl& SetActiveCameraSplitX(float x) {
        activeCameraSplitX = x;
        return *this;
    }
    CutsceneControl& SetActiveCameraEndX(float x) {
        activeCameraEndX = x;
        return *this;
    }

private:
    // Shared with the running split's task, which may outlive the control's owner.
    struct State {
        bool splitting = false;
        unsigned generation = 0;  // each split and each stop takes the next one
    };
    static engine::Task<> RunSplit(std::shared_ptr<State> state, unsigned generation, engine::Task<> moves);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Codes::Levels::Common::Cutscene

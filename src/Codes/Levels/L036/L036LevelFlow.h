#pragma once
// The flow of posting a photo. Its four state operations are bound to the flow's state events
// by the scene (no code calls them): entering "Introduction" starts the intro animator;
// leaving it puts Adam's post on top of the feed; every frame of "Interaction" counts the time
// and triggers "End" on the first frame with receiveLikeTime reached while the right hand has
// the controls (time in the captcha or the spot game counts, but only postpones the end);
// entering "End" starts the end animator and, endAnimationClickButtonTime later, scrolls the
// feed to Adam's post (which then gets its special like) and shows the end camera.
//
// "Interaction" comes from the graph when the intro clip ends, "Exit" from the graph after the
// ending; the level's code moves neither. The flow unlocks no achievement of its own (all four
// belong to the level's components), so there is no do-nothing achievement.
#include <string>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L036/Container/PostApp/PostAppManager.h"
#include "Codes/Levels/L036/Container/PostPhotoContainer.h"
#include "Codes/Levels/L036/PostPhotoMainActorController.h"
#include "engine/animator/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L036 {

class L036LevelFlow : public FlowMachine::LevelFlow<PostPhotoMainActorController>, public Container::PostPhotoContainerUser {
public:
    ENGINE_TYPE_NAME(L036LevelFlow)
    static constexpr int kLevelId = 10036;

    // Scene data.
    engine::Ref<engine::Animator> introAnimator;
    engine::Ref<engine::Animator> endAnimator;
    engine::Ref<Container::PostApp::PostAppManager> postAppManager;
    engine::Ref<engine::VirtualCamera> endCamera;
    float endAnimationClickButtonTime = 1.0f;
    float receiveLikeTime = 15.0f;
    std::string introTriggerName = "Start";
    std::string endTriggerName = "Start";
    // Run time.
    float interactionElapsedTime = 0.0f;

    L036LevelFlow() { levelDataTableId = kLevelId; }

    // Bound to the state events in the scene.
    void OnEnterIntroductionState();
    void OnExitIntroductionState();
    void OnUpdateInteractionState();
    void OnEnterEndState();

protected:
    void InitializeOnEntry() override {}
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L036

#pragma once
// The small thought cloud beside Adam: one thought icon at a time. A thought request slides the
// old icon out (moveDuration, by direction x offsetScaler; destroyed when its slide completes) and
// a new one, made from the icon template with the thought's picture, in from the other side; while
// it slides IsSwitchingThought is set and the main actor's input is off. Adam's walk to the office
// hides the cloud. No part of this level sends a thought yet, so the cloud keeps its first icon.
#include <memory>

#include "Codes/Levels/Common/Bubbles/BaseThinkingBubble.h"
#include "Codes/Levels/L064/Container/WaitInInterviewContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L064::Container::ViewController {

class InterviewMindBubbleController : public WaitInInterviewController {
public:
    ENGINE_TYPE_NAME(InterviewMindBubbleController)
    // Scene data.
    std::shared_ptr<engine::Prefab> thoughtIconTemplate;
    engine::Ref<Common::Bubbles::BaseThinkingBubble> floatThoughtBubble;
    float moveDuration = 2.0f;
    float offsetScaler = 3.0f;
    // Run time.
    engine::Ref<engine::Transform> currentThoughtIcon;
    engine::Ref<engine::Transform> thoughtIconContainer;

    void Start() override;
    void OnSwitchingThought(const Event::OnSwitchingThoughtArgs& args);

private:
    void OnThoughtSlideStarted();
    void OnThoughtSlideFinished();
};

}  // namespace Codes::Levels::L064::Container::ViewController

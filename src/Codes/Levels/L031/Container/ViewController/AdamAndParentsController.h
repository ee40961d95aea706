#pragma once
// Adam and his parents in the room beside the phone. When it starts it listens for the
// admission notice coming into view and joins the flow's state callbacks. On "Introduction" the
// figures' thinking bubble opens; when the notice is in view they play "Surprise" and the bubble
// closes; on "End" they play "Happy".
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/Base/ScalableThinkingBubble.h"
#include "Codes/Levels/L031/Container/WaitForAdmissionNoticeContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L031::Container::ViewController {

class AdamAndParentsController : public WaitForAdmissionNoticeViewController,
                                 public FlowMachine::IOnIntroductionEnter,
                                 public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(AdamAndParentsController)

    // Scene data.
    engine::Ref<engine::Animator> animator;
    engine::Ref<Common::Bubbles::Base::ScalableThinkingBubble> bubble;

    void Start() override;
    void OnIntroductionEnter() override;
    void OnEndEnter() override;
    void OnFinalEmailIsVisible();
};

}  // namespace Codes::Levels::L031::Container::ViewController

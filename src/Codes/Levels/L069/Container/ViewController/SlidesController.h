#pragma once
// The meeting's clock: the boss's slide show on the projector. Each slide stays slidesHoldDuration
// seconds of "Interaction", then the next one of slidesIndexSequence scrolls in from below (the
// first is shown by the scene). The timer holds while the office run has the control and starts
// again from 0 on every frame of a running territory game; each change, timed or forced, restarts
// it. When the sequence has run out: "To End", the end mask fades in, the flow is sent to "End"
// and the office-run picture on the projection goes. A forced change after that does nothing:
// the show has ended once.
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L069::Container::ViewController {

class SlidesController : public DailyMeetingViewController, public FlowMachine::IOnInteractionUpdate {
public:
    ENGINE_TYPE_NAME(SlidesController)

    // Scene data.
    std::vector<engine::Ref<engine::GameObject>> slides;
    engine::Ref<engine::SpriteRenderer> endMask;
    engine::Ref<engine::GameObject> officeRunProjection;
    float slidesHoldDuration = 10.0f;
    std::vector<int> slidesIndexSequence;
    float slidesHeight = 15.0f;
    float slideMoveDuration = 0.5f;
    float turnOffScreenDuration = 1.0f;
    // Run time.
    int sequencePosition = 0;
    float holdTimer = 0.0f;

    void Start() override;
    void OnInteractionUpdate() override;
    void ShowNextSlides();
    void OnForceToShowNextSlides(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifyForceToShowNextSlidesEventArgs& e);
    bool HasEnded() const { return ended_; }

private:
    engine::GameObject* SlideAt(int position) const;
    bool ended_ = false;
};

}  // namespace Codes::Levels::L069::Container::ViewController

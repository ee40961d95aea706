#pragma once
// Adam and Vickey on the bench of L098. Each figure hides its collapse drawing at start and
// listens to NotifyCollapseAdamArgs; a talk punches the watching drawing's y scale to punchScale
// and back (punchTime, OutQuad then InQuad), opens the bubble (0.2 s) and closes it after
// bubbleShowTime (EndTalk, then OnTalkFinished).
//
// Adam shows the memory's group and talks on NotifyPointOutLocationArgs / NotifyPointOutPersonArgs;
// when his talk ends he hides the group hideDelay later and at once sends ReplyToAdamCommand (a
// place) or FinishTalkingCommand (a person). Vickey answers a place: her group and her talk, then
// FinishTalkingCommand. The collapse cancels a pending talk (no reply, no finish; the group stays
// shown), closes the bubble and, collapseDelay later, squashes the watching drawing to punchScale
// (punchTime / 2), swaps it for the collapse drawing at punchScale and eases that back to 1.
#include <vector>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/L098/Container/WaitForSunsetContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L098::Container::ViewController {

class BenchFigureController : public WaitForSunsetViewController {
public:
    ENGINE_TYPE_NAME(BenchFigureController)

    // Scene data.
    engine::Ref<engine::Transform> watchingRenderer;
    engine::Ref<engine::Transform> collapseRenderer;
    engine::Ref<Common::Bubbles::BaseMangaBubble> talkingBubble;
    float collapseDelay = 1.0f;
    float punchScale = 1.1f;
    float punchTime = 0.3f;
    float bubbleShowTime = 2.0f;
    // Run-time state: the pending end-of-talk timer.
    TesskUtil::Core::FluentExt::RxTimerInfo talkTimer;

    void Start() override;
    void OnCollapseAdam();
    void Talk();
    void EndTalk();
    void PunchWatchingFigure();
    void PlayCollapse();
    void ShowCollapsedFigure();
    bool IsTalking() const { return talkPending_; }

protected:
    virtual void InitFigure() {}
    virtual void OnTalkFinished() {}

private:
    bool talkPending_ = false;
};

class AdamBenchFigureController : public BenchFigureController {
public:
    ENGINE_TYPE_NAME(AdamBenchFigureController)

    std::vector<engine::Ref<engine::Transform>> locationMemoryGroups;
    std::vector<engine::Ref<engine::Transform>> personMemoryGroups;
    float hideDelay = 0.2f;
    bool isLocationMemory = false;
    int locationMemoryIndex = 0;
    int personMemoryIndex = 0;

    void OnPointOutLocation(const Event::NotifyPointOutLocationArgs& args);
    void OnPointOutPerson(const Event::NotifyPointOutPersonArgs& args);
    void HideLocationMemory();
    void HidePersonMemory();

protected:
    void InitFigure() override;
    void OnTalkFinished() override;
};

class VickeyBenchFigureController : public BenchFigureController {
public:
    ENGINE_TYPE_NAME(VickeyBenchFigureController)

    std::vector<engine::Ref<engine::Transform>> locationMemoryGroups;
    float hideDelay = 0.2f;
    int locationMemoryIndex = 0;

    void OnReplyToAdam(const Event::NotifyReplyToAdamArgs& args);
    void HideLocationMemory();

protected:
    void InitFigure() override;
    void OnTalkFinished() override;
};

}  // namespace Codes::Levels::L098::Container::ViewController

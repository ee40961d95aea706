#pragma once
// The boss presenting in front of the projection. Each new slide picks his presenting pattern
// (the animator's integer "Action" set to the slide's index, then its trigger "StartAction");
// while a territory game runs on the projection his animator holds still. When Adam leaves through
// the door he runs to the door mark (his running figure, "Run", facing right) and hands the
// control to the office run; when he has caught Adam he walks back to the present mark a second
// later and presents again. On "End" he stops presenting: the running figure stands idle, facing
// left.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/LaserLineRenderer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L069::Container::ViewController {

class BossPresentingController : public DailyMeetingViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(BossPresentingController)

    // Scene data.
    engine::Ref<engine::Animator> bossActionPatternAnimator;
    engine::Ref<engine::Renderer> bossDefaultMesh;
    engine::Ref<LaserLineRenderer> laserLineRenderer;
    engine::Ref<engine::Renderer> bossRunningMesh;
    engine::Ref<Common::Characters::Spine::UnitDefaultSpineController> spineController;
    engine::Ref<engine::Transform> doorPosMark;
    engine::Ref<engine::Transform> presentPosMark;
    float runSpeed = 20.0f;
    std::string actionPatternParameter = "Action";
    std::string startActionTrigger = "StartAction";

    void Start() override;
    void OnEndEnter() override;

    void ChaseAdam();
    void OnBossRunOut(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifyBossRunOutEventArgs& e);
    void OnBossCatchAdamBack(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifyBossCatchAdamBackEventArgs& e);
    void GoBack();
    void EndPresentation();
    void OnChangeBossActionPattern(int pattern);
    void OnPaperGameActiveChanged(bool active);

private:
    void ShowPresenting(bool presenting);
    void StartOfficeRun();
    void ResumePresenting();
};

}  // namespace Codes::Levels::L069::Container::ViewController

#pragma once
// Adam of the midlife crisis, the level's main actor: the walking Adam with one switch on top,
// spineInputEnabled (off at the start). While it is off his move input does nothing and an
// interaction, while he lies in bed and no split runs, gets him up (Walking); while it is on he
// walks and touches things as in any level. The bed's get-up state turns it on (a direction held
// since then walks him at once), lying down turns it off; the desk hides him with Disable and shows
// him again with Enable. On "End" his walk is stopped where it is (the arrival step does not run)
// and he idles.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L084/Container/MidlifeCrisisContainer.h"

namespace Codes::Levels::L084 {

class L084LevelFlow;

class MidlifeCrisisMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                         public FlowMachine::IOnEndEnter,
                                         public Container::MidlifeCrisisContainerUser {
public:
    ENGINE_TYPE_NAME(MidlifeCrisisMainActorController)
    using Direction = Common::Characters::Spine::SpineBaseController::Direction;

    // Run time.
    bool spineInputEnabled = false;

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction() override;
    void OnEndEnter() override;
    void OnToggleMainSpineInput(bool enabled);
    void Enable();
    void Disable();
    void SetFaceDir(Direction direction);

protected:
    void InitActor() override;

private:
    L084LevelFlow* Flow();
    engine::Ref<L084LevelFlow> flow_;
};

}  // namespace Codes::Levels::L084

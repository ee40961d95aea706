#pragma once
// Adam in the meeting room, the level's main actor. He follows the model's control type for the
// lifetime of his object: walking (shown, input on, unlocked), holding the laser pointer (hidden,
// input off and locked: the pickup walk's freeze release turns his input back on after arrival)
// or away on the office run (input off and locked, still shown). While locked his move
// and interaction inputs are dropped; otherwise every move also goes to his shadow double's mover.
//
// Caught by the boss on the office run, he walks back into the meeting (`moveBackTargetPath`);
// once the walk has let his input go: "L069_A0" and the control back to walking.
//
// On "End" the projector effect on his figure ("_ProjectorReplaceValue") fades to 0 over
// screenFadeDuration — on the figure's own material, so the shared one (and the next visit)
// keeps its value.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace Codes::Levels::L069 {

class DailyMeetingMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                        public Container::DailyMeetingContainerUser,
                                        public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(DailyMeetingMainActorController)

    // Scene data.
    engine::Ref<Common::Characters::Mover::DefaultSpineFreeMoverController> shadowSpineMover;
    engine::Ref<Modules::InteractableSystem::Interactables::InteractableItemStatic> moveBackTargetPath;
    float screenFadeDuration = 1.0f;
    std::string projectorReplaceProperty = "_ProjectorReplaceValue";
    // Run time.
    bool isControlLocked = false;

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction() override;
    void OnEndEnter() override;

    void OnPlayerControlTypeChanged(EPlayerControlType type);
    void OnBossCatchAdamBack(MorvLib::Module::SimpleEvent::Sender sender, const Container::Event::NotifyBossCatchAdamBackEventArgs& e);
    void MoveBackToMeeting();
    void OnMovedBack();

private:
    // The walk back's end, held once by the move target however often Adam is caught.
    void OnMovedBackFromWalk(engine::Transform*, Modules::InteractableSystem::Actors::InteractableActor*) { OnMovedBack(); }

public:

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L069

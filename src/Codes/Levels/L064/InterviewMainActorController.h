#pragma once
// Adam as the level flow's main actor: a seated picture (his walking skeleton hidden, his body
// frozen) whose stick input becomes thought requests (RandomThinkCommand with the unit direction,
// zero for a release; nothing while a thought slides). WalkInDoor (no part of this level calls
// it: Adam's candidate figure takes him in) would show the skeleton, walk him to the office door
// and send "End" as the walk starts.
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L064/Container/WaitInInterviewContainer.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L064 {

class InterviewMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                     public Container::WaitInInterviewContainerUser {
public:
    ENGINE_TYPE_NAME(InterviewMainActorController)
    // Scene data.
    engine::Ref<engine::SpriteRenderer> adamHeadRenderer;
    engine::Ref<engine::Transform> sitingAdamSprite;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> doorMoveTarget;

    void PerformMove(engine::Vector2 move) override;
    void WalkInDoor();

protected:
    void InitActor() override;

private:
    void OnSwitchingThought(const Container::Event::OnSwitchingThoughtArgs& args);
    void OnWalkToOfficeStarted();
    void OnArrivedInOffice();
    void Freeze();
};

}  // namespace Codes::Levels::L064

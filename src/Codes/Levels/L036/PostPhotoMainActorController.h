#pragma once
// The main actor of posting a photo: Adam's right hand holding the phone. Up scrolls the feed
// by +1 (towards older posts), down by -1 (at the top: the pull to refresh), the interact
// press likes or unlikes the post in view; each press sends its command first and then sets its
// thumb gesture on the hand's animator, also when the feed ignores it. Releases do nothing.
// Its input is on only while the level's control mode is RightHand.
#include <string>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L036/Container/PostPhotoContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L036 {

class PostPhotoMainActorController : public Common::Characters::Base::LevelMainActorController,
                                     public Container::PostPhotoContainerUser,
                                     public virtual Modules::InputSystem::Actor::Base::IInputPressUpActor,
                                     public virtual Modules::InputSystem::Actor::Base::IInputPressDownActor,
                                     public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(PostPhotoMainActorController)

    // Scene data.
    engine::Ref<engine::Animator> rightHandAnimator;
    std::string clickTriggerName = "Click";
    std::string upTriggerName = "Up";
    std::string downTriggerName = "Down";

    void OnStartPerformUp(bool pressed) override;
    void OnStartPerformDown(bool pressed) override;
    void OnStartPerformInteraction(bool pressed) override;
    bool IsInputOn() const { return inputOn_; }

protected:
    void InitActor() override;

private:
    void SetTrigger(const std::string& name);
    bool inputOn_ = false;
};

}  // namespace Codes::Levels::L036

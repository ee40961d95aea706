#pragma once
// Adam on the bench, papers in hand: Up and Down (only while he looks forward) make him look up
// into his thoughts or down at his papers; each look poses his head and paper hand through two
// bone links over LookDuration. His input is on only from the end of a turn to the front until
// the next change. CandidateIndex 3 is his turn: his state becomes End, the links follow the
// animation and nothing of his moves again. He is not the game's main actor.
#include <string>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L064/Container/WaitInInterviewContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/skeleton/SkeletonBoneLink.h"

namespace Codes::Levels::L064 {

class WaitInterviewMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                         public Container::WaitInInterviewContainerUser,
                                         public Modules::InputSystem::Actor::Base::IInputPressUpActor,
                                         public Modules::InputSystem::Actor::Base::IInputPressDownActor {
public:
    ENGINE_TYPE_NAME(WaitInterviewMainActorController)
    // Scene data.
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineController;
    engine::Ref<engine::SkeletonBoneLink> paperHandSkeleton, headSkeleton;
    engine::Vector3 handDownPosition{0, 0, 0}, handNormalPosition{0, 0, 0};
    engine::Vector3 headDownRotation{0, 0, 0}, headUpRotation{0, 0, 0}, headForwardRotation{0, 0, 0};

    static constexpr const char* seatedSkin = "Adam_Interview_Sitting";
    static constexpr const char* standingSkin = "Adam_Interview";
    static constexpr const char* seatedIdleAnimation = "Idle_Sitting";
    static constexpr const char* idleAnimation = "Idle";

    WaitInterviewMainActorController() { isSetMainActor = false; }

    void OnStartPerformUp(bool pressed) override;
    void OnStartPerformDown(bool pressed) override;
    void PerformMove(engine::Vector2 move) override;

protected:
    void InitActor() override;

private:
    void OnAdamStateChanged(EAdamState state);
    void OnCandidateIndexChanged(int index);
    void StartWalking();
    void Pose(const engine::Vector3& head, const engine::Vector3& hand, bool inputOnWhenTurned);
};

}  // namespace Codes::Levels::L064

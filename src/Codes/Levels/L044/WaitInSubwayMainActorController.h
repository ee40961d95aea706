#pragma once
// Adam on the subway train, the level's main actor. He walks, collides and interacts while he
// roams; seated (AdamState Sitting) he shows as his seated picture, has no body collider and
// ignores movement, and the interact press only stands him up (it reaches no interactable).
// SweptAway takes neither movement nor interaction and changes nothing of his looks.
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L044/Container/WaitInSubwayContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L044 {

class WaitInSubwayMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                        public Container::WaitInSubwayContainerUser {
public:
    ENGINE_TYPE_NAME(WaitInSubwayMainActorController)

    // Scene data.
    engine::Ref<engine::Transform> sitRenderer;
    engine::Ref<engine::CapsuleCollider2D> capsuleCollider;

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction() override;
    void OnAdamStateChanged(Container::EAdamState state);

protected:
    void InitActor() override;

private:
    Container::EAdamState State();
    bool seatedShown_ = false;
};

}  // namespace Codes::Levels::L044

#pragma once
// The wine cabinet of the room. Adam bumping into it (his body at impactVelocityThreshold or
// faster) wobbles its shelf; when the shelf's wobble state ends, its state behaviour asks for the
// items on it to drop (DropItemCommand), every time, also when nothing is left to fall.
#include "Codes/Levels/L083/Container/WaitForScoldingContainer.h"
#include "engine/animator/Animator.h"
#include "engine/animator/StateMachineBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L083::Gameplay {

class WineCabinet : public engine::Component {
public:
    ENGINE_TYPE_NAME(WineCabinet)
    static const int WobbleHash;

    // Scene data.
    engine::Ref<engine::Collider2D> bumpTrigger;
    engine::Ref<engine::Animator> shelfAnimator;
    float impactVelocityThreshold = 0.5f;

    void Start() override;
    void OnBump(engine::Collider2D& other);
};

// On the shelf animator's wobble state.
class WineCabinetAnimatorStateBehavior : public engine::StateMachineBehaviour, public Container::WaitForScoldingContainerUser {
public:
    const char* TypeName() const override { return "WineCabinetAnimatorStateBehavior"; }
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace Codes::Levels::L083::Gameplay

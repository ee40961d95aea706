#pragma once
// What Adam can touch while he rides the back side of the belt (and only then: on the floor or on
// the front side they do no more than the base interaction). The broken display is fixed once
// (the animator's bool "Fix" set, the fix sound) and achievementDelay later "L034_A2" is
// unlocked; a fixed display ignores further touches. The potted plant bends with a new pulse and
// its sound at every touch.
#include "Codes/Levels/Common/TweenAnim/PulseBendControl.h"
#include "Codes/Levels/L034/Audio/L034SoundControl.h"
#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L034::Interaction {

class DisplayInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                            public Container::WaitForBaggageContainerUser {
public:
    ENGINE_TYPE_NAME(DisplayInteractable)
    static int FixParameterHash();

    engine::Ref<engine::Animator> displayGroupAnimator;
    engine::Ref<Audio::L034SoundControl> soundControl;
    float achievementDelay = 0.5f;
    bool isFixed = false;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void FixDisplay();
};

class PlantInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                          public Container::WaitForBaggageContainerUser {
public:
    ENGINE_TYPE_NAME(PlantInteractable)

    engine::Ref<Common::TweenAnim::PulseBendControl> pulseBend;
    engine::Ref<Audio::L034SoundControl> soundControl;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void PulsePlant();
};

}  // namespace Codes::Levels::L034::Interaction

#pragma once
// Adult Adam with his briefcase in the office lobby, the level's main actor. He walks with the
// move input; standing still in front of the lift he shows his back, looking at the doors. The
// intro walk ends at introWalk (then his input goes on and "Interaction" follows); the flow walks
// him into the open lift (a linear tween at tweenWalkSpeed to the target inside the car), after
// which "End" follows. He rides the broken lift down (parented to its car, input off for the fall
// and staggerTime), darkens in the stairwell, and takes the sorting layer and order the zones ask.
//
// The floor counter starts at 0 and holds the last stairwell floor crossed: a crossing more than
// one floor away from it unlocks "L065_A0".
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L065/Container/WaitForElevatorContainer.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L065 {

// The zones that move a character to the rear sorting layer while it stays inside.
class ILayerChanger {
public:
    virtual ~ILayerChanger() = default;
    virtual void ChangeLayer() = 0;
    virtual void UndoChangeLayer() = 0;
};

class WaitForElevatorMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                           public Container::WaitForElevatorContainerUser,
                                           public Common::FrameworkContainer::Interface::ISortGroupChanger,
                                           public ILayerChanger {
public:
    ENGINE_TYPE_NAME(WaitForElevatorMainActorController)
    static constexpr const char* kFrontSkin = "Adam_Adult_Default_Briefcase";
    static constexpr const char* kFrontConfig = "AdamOfficeBag";
    static constexpr const char* kBackSkin = "Adam_Adult_Default_Briefcase_Back";
    static constexpr const char* kBackConfig = "Back";

    // Scene data.
    engine::Ref<engine::SortingGroup> adamSortingGroup;
    engine::Ref<engine::Transform> mainElevatorTarget;
    engine::Ref<engine::Transform> inCrowdElevatorTarget;
    engine::Ref<engine::Collider2D> capsuleCollider;
    engine::Ref<engine::Rigidbody2D> rb2d;
    engine::Ref<Common::Utils::SpineUtils::OverrideSpineMaterial> overrideSpineMaterial;
    engine::Ref<engine::SpriteRenderer> adamShadow;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> introWalk;
    float tweenWalkSpeed = 1.0f;
    float staggerTime = 0.5f;
    engine::Color defaultShadowColor{0, 0, 0, 0.35f};
    engine::Color inDarknessShadowColor{0, 0, 0, 0.7f};
    // Run time.
    bool isInCrowd = false;
    bool inShadow = false;
    int curFloorNum = 0;
    bool movementLocked = false;

    void PerformMove(engine::Vector2 input) override;
    void DoIntroWalk();
    void WalksToElevatorEnd();
    void LookBack();
    void ChangeCurFloor(int floor);
    void SetIsInCrowd(bool value) { isInCrowd = value; }
    void ToggleMovementLockout(bool value) { movementLocked = value; }
    void SetSortingGroupOrder(int order) override;
    void ChangeLayer() override;
    void UndoChangeLayer() override;

protected:
    void InitActor() override;

private:
    void OnStandingPlaceChanged(Container::EStandingPlace place);
    void OnBrokenElevatorFalling(const Container::Event::BrokenElevatorFallingArgs& args);
    void OnIntroWalkCompleted();
    void OnReachedElevatorEnd();
    void Look(const char* skin, const char* config);
    engine::Ref<engine::Transform> parentBeforeFall_;
};

}  // namespace Codes::Levels::L065

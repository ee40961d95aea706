#pragma once
// Adam in the hospital corridor: the level flow's main actor. He starts hidden (the seated figure
// stands for him) and from "Introduction" on follows AdamState: shown and walking only while
// Standing, showing his back at the window. The interact button stands him up from the seat or
// the window, asks the eyelid to open out of a prayer, or, standing, uses the item he is at.
// Two lockouts: lockoutInteraction (the window look, the eyelid's tweens) and lockoutAll (a punch
// or a comfort reaction). One second into "End" he stands up facing left unless his walk to the
// door has begun; the ending's DoAdamEndWalk walks him to nearDoorEndWalk once, if he stands in
// the area in front of the door.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L088/Container/DadInHospitalContainer.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L088 {

// The marker of the trigger area in front of the ending door.
class NearDoorAreaLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(NearDoorAreaLocator)
};

class DadInHospitalMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                         public Container::DadInHospitalContainerUser,
                                         public FlowMachine::IOnIntroductionEnter,
                                         public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(DadInHospitalMainActorController)
    static constexpr const char* kFrontSkin = "Adam_MidAge_Default";
    static constexpr const char* kBackSkin = "Adam_MidAge_Default_Back";
    static constexpr const char* kIdleBack = "Idle_Back";
    static constexpr const char* kComfort = "Comfort";

    engine::Ref<engine::SpriteRenderer> handkerchiefRenderer;
    engine::Ref<engine::Transform> punchPoint;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> nearDoorEndWalk;
    float punchScale = 1.1f;
    float comfortTime = 1.0f;
    float endStandDelay = 1.0f;

    bool lockoutInteraction = false;
    bool lockoutAll = false;
    bool facingBack = false;
    bool nearDoor = false;
    bool endWalkStarted = false;

    void LookBack();
    void PunchAdam(float punchTime);
    void PlayComfort();

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction() override;
    void OnIntroductionEnter() override;
    void OnEndEnter() override;
    void OnAdamStateChanged(EAdamState state);
    void OnHandkerchiefStateChanged(EHandkerchiefState state);
    void OnDoAdamEndWalk();

protected:
    void InitActor() override;

private:
    void ShowAdam(bool shown);
    EAdamState State() const;
    Container::Model::DadInHospitalModel* model_ = nullptr;
};

}  // namespace Codes::Levels::L088

#pragma once
// Adam in the city, the level's main actor: the walking hero the player steers.
//
// At the curb of either street (within 1.8 units, vertically, of a road divider; exactly 1.8 is
// the sidewalk) and standing still he takes the hailing pose: "Adam_Teen_Taxi_Above" facing
// locked right on the upper street, "Adam_Teen_Taxi_Below" facing locked left elsewhere; walking
// there he looks normal and faces by his last input's x. Stepping onto the sidewalk clears the
// lock and the pose.
//
// Gate walks come in two stages (a 2.1 s pause at the next start point between them), move the
// model's street with him and, climbing to the upper street at station "4", end the subway route
// (InEndStationCommand, after the second stage). The intro walk moves the flow to "Interaction".
// While the map view is open his movement input is dropped.
//
// Every subscription and timer is tied to this component.
#include <string>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L058/Container/UberRoadWaitContainer.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L058 {

class UberRoadWaitMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                        public Container::UberRoadWaitContainerUser {
public:
    ENGINE_TYPE_NAME(UberRoadWaitMainActorController)
    using MoveTarget = Modules::InteractableSystem::Core::InteractableMoveTarget;
    static constexpr float kCurbDistance = 1.8f;

    std::string taxiAboveSkin = "Adam_Teen_Taxi_Above";
    std::string taxiBelowSkin = "Adam_Teen_Taxi_Below";
    std::string defaultSkin = "Adam_Teen_Default";
    std::string backSkin = "Adam_Teen_Default_Back";
    engine::Ref<engine::Renderer> meshRenderer;
    engine::Ref<Common::Utils::SpineUtils::OverrideSpineMaterial> overrideSpineMaterial;
    engine::Vector2 upRoadDividerPosition;
    engine::Vector2 downRoadDividerPosition;
    engine::Ref<engine::Transform> upRoadDivider;
    engine::Ref<engine::Transform> downRoadDivider;
    engine::Ref<MoveTarget> introWalk;
    engine::Ref<engine::GameObject> _checkMapCamera;
    engine::Ref<engine::GameObject> _flowCamera;
    engine::Ref<MoveTarget> _endingWalk;
    float stationCameraSwitchWaitDuration = 2.1f;
    engine::Vector2 lastMoveInput;

    bool IsCheckMap() const { return isCheckMap_; }
    // The set-up has run (the street is the lower one from then on until a gate walk).
    bool IsSetUp() const { return isSetUp_; }

    void Update() override { UpdateCurbPose(); }
    void PerformMove(engine::Vector2 direction) override;

    void WalkToIntro();
    void WalkToEnd(std::function<void()> onDone);
    void EnterStation(MoveTarget* firstStage, engine::Transform* nextStart, MoveTarget* endTarget);
    void ExitStation(MoveTarget* firstStage, engine::Transform* nextStart, MoveTarget* endTarget, Container::Street toStreet);
    void EnterSubway(float duration, const engine::Vector3& target, Container::SubwayDir dir);
    void ExitSubway(float duration, const engine::Vector3& target);
    void EnterMapView();
    void ExitMapView();
    void Enable() { SwitchInputEnabled(true); }
    // Adam's sorting layer (his skeleton's; his sorting order follows CharacterSortingOrder).
    void SetLayer(const std::string& sortingLayer);

    // The steps (public for tests).
    void UpdateCurbPose();
    // The region Adam stands in at world height `y` between the two dividers' heights.
    static Container::RoadRegion RoadRegionAt(float y, float upDividerY, float downDividerY);

protected:
    void InitActor() override;

private:
    Common::Characters::Spine::SpineBaseController* Spine() const;
    void Act(bool walk);
    void SetStencil(float value);
    void OnStreetChanged(Container::Street street);
    void OnRoadRegionChanged(Container::RoadRegion region);
    void OnIntroWalkDone();
    void WalkThroughGate(MoveTarget* firstStage, engine::Transform* nextStart, MoveTarget* endTarget, Container::Street toStreet);
    void OnGateFirstStageDone(engine::Transform* nextStart, MoveTarget* endTarget, Container::Street toStreet);
    void OnGateWalkDone(Container::Street toStreet);
    void SetFrozen(bool frozen);
    bool isCheckMap_ = false;
    bool isSetUp_ = false;
};

}  // namespace Codes::Levels::L058

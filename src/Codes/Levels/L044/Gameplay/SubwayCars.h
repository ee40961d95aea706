#pragma once
// Where Adam is inside the train, and the world outside the windows.
//
// CarSwitchTriggerController (a gangway): Adam walking in makes its car the active car and walks
// him through along its path, frozen until he arrives; contacts during that walk are dropped.
// A walk that ends without arriving (replaced, cut short) also ends the switch, so the gangway
// never ignores Adam for good.
// StandingPlaceTriggerController: Adam walking into a zone records it as his standing place.
// BackgroundController: on Stop the city slows to a halt and the platform slides in from
// stationEntryX to stationRestX (OutCubic); on Start the city speeds up again, the platform
// slides from where it is to stationExitX (InCubic) and the departed passengers are told to stay
// behind under figureDisposalContainer.
#include "Codes/Levels/Common/RepeatScroll.h"
#include "Codes/Levels/L044/Container/WaitInSubwayContainer.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Modules::InteractableSystem::Core {
class InteractableMoveTarget;
}

namespace Codes::Levels::L044::Gameplay {

class CarSwitchTriggerController : public Container::WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(CarSwitchTriggerController)

    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> path;
    Container::EActiveCar newActiveCar = Container::EActiveCar::None;
    // Run time.
    bool inSwitch = false;

    void Start() override;
    void OnMainActorEntered(engine::Collider2D* other);
    void OnSwitchWalkCompleted() { inSwitch = false; }
};

class StandingPlaceTriggerController : public Container::WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(StandingPlaceTriggerController)

    engine::Ref<engine::BoxCollider2D> boxCollider;
    Container::EAdamStandingPlace newStandingPlace = Container::EAdamStandingPlace::None;

    void Start() override;
    void OnMainActorEntered();
};

class BackgroundController : public Container::WaitInSubwayViewController {
public:
    ENGINE_TYPE_NAME(BackgroundController)

    engine::Ref<Common::RepeatScroll> cityScroll;
    engine::Ref<engine::Transform> stationTransform;
    engine::Ref<engine::Transform> figureDisposalContainer;
    float scrollSpeed = 20.0f;
    float startStopTime = 4.0f;
    float stationEntryX = 42.0f;
    float stationRestX = -18.0f;
    float stationExitX = -78.0f;

    void Start() override;
    void OnSubwayStateChanged(Container::ESubwayState s);
};

// The level's main actor behind a collider (on its object or above it), else null.
engine::Component* L044MainActorOf(engine::Collider2D* other);

}  // namespace Codes::Levels::L044::Gameplay

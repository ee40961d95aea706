#pragma once
// Adam's papers when he looks down: the stack of sheets (InterviewPaperwork), the flaw on each
// (FlawInteractable), the marker that walks a sheet's points (FlawSpotter) and the input actor
// that runs the stack (SpotFlawController).
//
// SpotFlawController: 2 s after Adam looks down the marker pops up on the front sheet (unless its
// flaw is spotted) and walks its points; Interact while the marker's actor touches the flaw spots
// it (the camera shakes, the circle stays), Interact elsewhere is a miss (the marker shakes its
// head, input off 1 s); Left and Right flip the stack (0.6 s, input off; the marker comes back
// 2 s later); Up stops the marker and makes Adam look forward. A flip that ends once Adam no
// longer looks down leaves the input off and starts no marker, and Up acts only in LookDown: the
// input would come back over a hidden panel and Up would send Adam back out of "End".
//
// Scene data that would break the stack is refused when it is read, with an error line each: a
// sheet without an active flaw (it is flipped but has nothing to show), a sheet without points
// (the marker is not shown on it) and a moveSpeed not above 0 (the marker stays on its point).
#include <vector>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L064/Container/WaitInInterviewContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L064::Interaction {
class FlawInteractable;
}

namespace Codes::Levels::L064::Gameplay {

class InterviewPaperwork : public engine::Component {
public:
    ENGINE_TYPE_NAME(InterviewPaperwork)
    // Scene data.
    engine::Ref<engine::Transform> pointsHolder;
    // Read when the sheet is made.
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<Interaction::FlawInteractable> flaw;
    std::vector<engine::Vector3> targetPositions;

    void Awake() override;
    engine::SortingGroup* GetSortingGroup() const { return sortingGroup.get(); }
    std::vector<engine::Vector3>& GetTargetPositions() { return targetPositions; }
    engine::Transform* GetPointsHolder() const { return pointsHolder.get(); }
    // Shows the flaw for the front sheet, hides it for the others.
    void SetAsFrontPaper(bool isFront);
};

class FlawSpotter : public engine::Component {
public:
    ENGINE_TYPE_NAME(FlawSpotter)
    float moveSpeed = 1.0f;
    int targetIndex = 0;
    std::vector<engine::Vector3> targetPositions;
    engine::Ref<engine::Transform> homeParent;
    TesskUtil::Core::FluentExt::RxTimerInfo pendingTimer;

    void Start() override;
    void StartTracking(InterviewPaperwork& paper);
    void StopTracking();
    void PauseTracking();
    void ResumeTracking();
    // Legs walked since tracking began (for tests: a marker held on one point walks none).
    int legsWalked = 0;

private:
    void MoveToNextTarget();
    void CancelPending();
};

class SpotFlawController : public Common::Characters::Base::LevelMainActorController,
                           public Container::WaitInInterviewContainerUser,
                           public Modules::InputSystem::Actor::Base::IInputPressLeftActor,
                           public Modules::InputSystem::Actor::Base::IInputPressRightActor,
                           public Modules::InputSystem::Actor::Base::IInputPressUpActor,
                           public Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(SpotFlawController)
    // Scene data.
    engine::Ref<FlawSpotter> flawSpotter;
    engine::Ref<Modules::InteractableSystem::Actors::InteractableActor> interactableActor;
    float paperRotationDifference = 0.0f;
    float paperPositionDifferenceX = 0.0f;
    // Run time.
    std::vector<engine::Ref<InterviewPaperwork>> papers;
    std::vector<engine::Ref<InterviewPaperwork>> spottedPapers;
    engine::Ref<InterviewPaperwork> frontPaper;
    TesskUtil::Core::FluentExt::RxTimerInfo pendingTimer;

    SpotFlawController() { isSetMainActor = false; }

    void OnStartPerformLeft(bool pressed) override;
    void OnStartPerformRight(bool pressed) override;
    void OnStartPerformUp(bool pressed) override;
    void OnStartPerformInteraction(bool pressed) override;

    void FlipPaper(bool isToRight);
    bool IsSpotted(const InterviewPaperwork* paper) const;

protected:
    void InitActor() override;

private:
    void OnAdamStateChanged(EAdamState state);
    void OnFlawSpotted();
    void RotatePapers(float duration, float startAngle);
    void ArrangePapers(float duration);
    void BeginSpotting();
    void TrackFrontPaperIfUnspotted();
    void ResumeSpotting();
    void CancelPending();
};

}  // namespace Codes::Levels::L064::Gameplay

namespace Codes::Levels::L064::Interaction {

// The flaw on a sheet: touched through the marker's actor it pops up once, leaves its circle on
// the sheet and tells the paperwork.
class FlawInteractable : public Common::Kit::LevelInteractable<Container::WaitInInterviewContainer> {
public:
    ENGINE_TYPE_NAME(FlawInteractable)
    engine::Ref<engine::Transform> flawSprite;
    engine::Ref<engine::Transform> circle;
    bool isSpotted = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void SpotFlaw();
};

}  // namespace Codes::Levels::L064::Interaction

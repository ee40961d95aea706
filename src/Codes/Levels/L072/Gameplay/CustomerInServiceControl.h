#pragma once
// A customer of the office: walks a two-leg path in its parent's space at `speed` units a second
// with its skeleton (seen from the back, its skin + "_Back", walking in; from the front walking
// out), faces the way it walks (the back view mirrored) and, walking out, is destroyed at the
// exit. Placed as an extra (initializeInStart) it takes an outfit and stands idle with its back
// to the camera. An empty skinList keeps the skeleton's own skin (logged once as a warning).
// A customer the counters keep for reuse is switched off at its exit instead, its outfit put
// back in skinList, and is stood at its next exit by PlaceAt: each walk in draws from the whole
// list again, as a fresh copy would.
#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L072::Gameplay {

class CustomerInServiceControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(CustomerInServiceControl)
    enum class States { Idle = 0, Walk = 1 };

    // Scene data.
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineBaseController;
    engine::Ref<engine::Renderer> meshRenderer;
    bool initializeInStart = false;
    float speed = 5.0f;
    std::string walkSpineAnimationString = "Walk";
    std::string idleSpineAnimationString = "Idle";
    std::string walkBackSpineAnimationString = "Walk_Back";
    std::string idleBackSpineAnimationString = "Idle_Back";
    std::vector<std::string> skinList;

    void Start() override;
    void RandomInitialize();
    void EnterTo(const engine::Vector3& first, const engine::Vector3& second, std::function<void()> onArrived);
    void LeaveTo(const engine::Vector3& first, const engine::Vector3& second);
    // Kept by the counters: switched off at the exit rather than destroyed.
    void KeepForReuse();
    // Stands the customer at a world position, where its next walk starts.
    void PlaceAt(const engine::Vector3& worldPosition);

    States CurrentState() const { return currentStates; }
    bool IsLeaving() const { return isLeaving; }
    const std::string& FrontSkin() const { return frontSkin; }
    // The facing rule of a walking customer for a step in x (public for tests): the direction
    // to face, or the current one for no step.
    static Common::Characters::Spine::SpineBaseController::Direction FacingFor(float dx, bool leaving,
                                                                               Common::Characters::Spine::SpineBaseController::Direction current);
    Common::Characters::Spine::SpineBaseController::Direction Facing() const { return facing; }

private:
    void WalkTo(const engine::Vector3& first, const engine::Vector3& second, std::function<void()> onArrived);
    void WalkSecondLeg();
    void OnArrived();
    void UpdateFacing();
    void SetFacing(Common::Characters::Spine::SpineBaseController::Direction d);
    void OnLeft();

    engine::Vector3 secondTarget;
    std::function<void()> arrivalAction;
    engine::Vector3 currentPosition;
    engine::Vector3 lastPosition;
    bool isLeaving = false;
    bool reused = false;
    std::string frontSkin;
    std::string backSkin;
    States currentStates = States::Idle;
    Common::Characters::Spine::SpineBaseController::Direction facing = Common::Characters::Spine::SpineBaseController::Direction::Left;
};

}  // namespace Codes::Levels::L072::Gameplay

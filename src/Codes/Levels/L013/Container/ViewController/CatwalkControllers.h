#pragma once
// The catwalk above the stage and what the level shows of it.
//   CatwalkSpotlightController  the catwalk's view (its own object, hidden while Adam is on the
//                               ground). Every frame while shown it mirrors the stage spotlight:
//                               d = the real locator's local position - its start; the copy =
//                               its start + d; the track = (d.x + trackOffsetX - copy.y x
//                               offsetFromAngleMult, the track's start y), z kept; the copy's cone
//                               takes the real cone's colour and width ("_EllipseWidth"); while
//                               following, the catwalk group = catwalkTransformOffset - the copy.
//                               Adam's standing place: OnGround hides the clinging figure and the
//                               view; OnCatwalk shows the view with the group at its start and
//                               following off; OnLight (the grab) shows him clinging, unlocks
//                               "L013_A2" and, one frame later, tweens the group to the follow
//                               position of that moment (in-out sine) before following; Falling
//                               sets the clinging figure's "Fall". The light's grab point is hidden
//                               from each award's opening (NotifyDropTrophyArgs) until the light
//                               turns back home (NotifyFinishResetMoveArgs).
//   FloorPannerController       while Adam rides the light (OnLight) the floor group is shifted
//                               against the light by how far it has left its window (strictly
//                               outside; recomputed from the start each frame); Falling glides it
//                               back (in-out quad over resetTime); OnGround and OnCatwalk only
//                               stop the shifting.
//   DoorController              a door drawn as a skewed mesh: NotifyOpenDoorArgs naming it tweens
//                               the skew amount to skewAmount (timeToOpen, in-out quad), holds it
//                               timeStayOpen and tweens it back to 0. A second request during a
//                               cycle starts a second cycle beside the first.
#include "Codes/Levels/L013/Container/ViewController/SpotlightController.h"
#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"
#include "Codes/Levels/L013/Interaction/WaitForAwardInteractables.h"
#include "engine/animator/Animator.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/Modifiers.h"

namespace Codes::Levels::L013::Container::ViewController {

class CatwalkSpotlightController : public WaitForAwardViewController {
public:
    ENGINE_TYPE_NAME(CatwalkSpotlightController)
    // Scene data.
    engine::Ref<engine::Transform> originalSpotlightLocator;
    engine::Ref<engine::Transform> spotlightTransform;
    engine::Ref<engine::Transform> trackTransform;
    engine::Ref<engine::SpriteRenderer> originalLightConeRenderer;
    engine::Ref<SpotlightController> originalSpotlight;
    engine::Ref<engine::SpriteRenderer> lightConeRenderer;
    engine::Ref<engine::Transform> catwalkTransform;
    engine::Ref<engine::Animator> adamClinging;
    engine::Ref<Interaction::SpotlightInteractable> spotlightInteractable;
    float offsetFromAngleMult = 1.0f;
    float trackOffsetX = 0.0f;
    engine::Vector3 catwalkTransformOffset;
    float followAdamOnLightTweenTime = 1.0f;
    // Run-time state.
    bool followAdamOnLight = false;
    engine::Vector3 locatorStartPosition;
    engine::Vector3 spotlightStartPosition;
    engine::Vector3 trackStartPosition;
    engine::Vector3 catwalkStartPosition;

    void Start() override;
    void Update() override;
    // The handlers and frame steps (public for tests).
    void OnAdamStandingPlaceChanged(EAdamStandingPlace place);
    void MirrorSpotlight();
    void CopyLightCone();
    void FollowRiddenSpotlight();

private:
    static engine::Task<> CatchUpWithRiddenSpotlight(engine::Ref<CatwalkSpotlightController> self, engine::CancellationToken token);
    void TweenToRiddenSpotlight();
    void ShowGrabPoint(bool shown);
};

class FloorPannerController : public WaitForAwardViewController {
public:
    ENGINE_TYPE_NAME(FloorPannerController)
    // Scene data.
    engine::Ref<engine::Transform> floorGroup;
    engine::Ref<engine::Transform> spotlightTransform;
    MinMaxFloat noPanXRange;
    MinMaxFloat noPanYRange;
    float resetTime = 1.0f;
    // Run-time state.
    bool panFloor = false;
    engine::Vector3 floorStartPosition;

    void Start() override;
    void Update() override;
    void OnAdamStandingPlaceChanged(EAdamStandingPlace place);
    // How far a light at `p` has left the window, as the floor's shift (0 inside or on an edge).
    static engine::Vector3 PanOffset(const engine::Vector3& p, const MinMaxFloat& x, const MinMaxFloat& y);

private:
    void ResetFloor();
};

class DoorController : public WaitForAwardViewController {
public:
    ENGINE_TYPE_NAME(DoorController)
    // Scene data (no defaults: an unset number is 0).
    engine::Ref<engine::deform::Skew> doorSkew;
    EDoorPlace doorPlace = EDoorPlace::Stage;
    float skewAmount = 0.0f;
    float timeToOpen = 0.0f;
    float timeStayOpen = 0.0f;

    void Start() override;
    void OnOpenDoor(EDoorPlace place);
    void OpenDoor();
    void CloseDoor();

private:
    void TweenSkew(float to, std::function<void()> onComplete);
};

}  // namespace Codes::Levels::L013::Container::ViewController

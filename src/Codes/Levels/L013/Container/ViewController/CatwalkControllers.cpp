/*
 * Shows the catwalk as a mirrored view of the stage spotlight, shifts the floor while Adam rides
 * the light, and swings doors open and shut. Adam's standing place drives the first two: its
 * handlers set flags and start tweens, and Update reads the flags each frame to place things.
 * Positions are worked out from the ones recorded in Start, so those must be taken before anything
 * moves. The doors are independent of this and run on an event, two tweens and a timer.
 */
#include "Codes/Levels/L013/Container/ViewController/CatwalkControllers.h"

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/async/Async.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L013::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// The trigger name is hashed on the first call and the stored id is reused afterwards.
int FallId() {
    static const int id = engine::Animator::StringToHash("Fall");
    return id;
}
}  // namespace

// ---- the catwalk's view

void CatwalkSpotlightController::Start() {
    // These four recorded positions are the zero points for the later mirroring and resetting;
    // recording them after the light had moved would shift the whole view by that amount.
    if (auto* t = originalSpotlightLocator.get()) locatorStartPosition = t->localPosition();
    if (auto* t = spotlightTransform.get()) spotlightStartPosition = t->localPosition();
    if (auto* t = trackTransform.get()) trackStartPosition = t->localPosition();
    if (auto* t = catwalkTransform.get()) catwalkStartPosition = t->localPosition();
    if (auto* clinging = adamClinging.get()) clinging->gameObject().SetActive(false);
    if (auto* model = WaitForAwardContainer::LiveModel())
        model->AdamStandingPlace.Subscribe(*this, [this](EAdamStandingPlace p) { OnAdamStandingPlaceChanged(p); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFinishResetMoveArgs>::Create(
                   this, [this](Sender, const Event::NotifyFinishResetMoveArgs&) { ShowGrabPoint(true); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDropTrophyArgs>::Create(this, [this](Sender, const Event::NotifyDropTrophyArgs&) { ShowGrabPoint(false); }));
}

void CatwalkSpotlightController::ShowGrabPoint(bool shown) {
    if (auto* grab = spotlightInteractable.get()) grab->gameObject().SetActive(shown);
}

void CatwalkSpotlightController::OnAdamStandingPlaceChanged(EAdamStandingPlace place) {
    switch (place) {
        case EAdamStandingPlace::OnGround:
            if (auto* clinging = adamClinging.get()) clinging->gameObject().SetActive(false);
            // This switches off the controller's own object, so the view must be woken by the
            // OnCatwalk case. The follow flag is left as it is here and is cleared there.
            gameObject().SetActive(false);
            break;
        case EAdamStandingPlace::OnCatwalk:
            gameObject().SetActive(true);
            if (auto* group = catwalkTransform.get()) group->SetLocalPosition(catwalkStartPosition);
            // Cleared so that the next Update does not overwrite the start position just given to
            // the group.
            followAdamOnLight = false;
            break;
        case EAdamStandingPlace::OnLight:
            CatchUpWithRiddenSpotlight(engine::Ref<CatwalkSpotlightController>(this), engine::GetCancellationTokenOnDestroy(*this)).Forget();
            if (auto* clinging = adamClinging.get()) clinging->gameObject().SetActive(true);
            UnlockAchievement("L013_A2", kUnlockAfterLine);
            break;
        // Only the animation is triggered: followAdamOnLight keeps its value, so a group already
        // following goes on following during the fall.
        case EAdamStandingPlace::Falling:
            if (auto* clinging = adamClinging.get()) clinging->SetTrigger(FallId());
            break;
        default: break;
    }
}

// Static and given a Ref, because the controller may be gone when the wait ends; the Ref is tested
// again before use and the token is tied to the controller's destruction.
engine::Task<> CatwalkSpotlightController::CatchUpWithRiddenSpotlight(engine::Ref<CatwalkSpotlightController> self,
                                                                      engine::CancellationToken token) {
    co_await engine::DelayFrame(1, token);
    if (auto* view = self.get()) view->TweenToRiddenSpotlight();
}

void CatwalkSpotlightController::TweenToRiddenSpotlight() {
    auto* group = catwalkTransform.get();
    auto* copy = spotlightTransform.get();
    if (!group || !copy) return;
    // The target is fixed when the tween starts. With an offset of (0, 5) and the copy at (2, 1),
    // the group glides to (-2, 4) even if the light moves on meanwhile. The flag is set only on
    // completion, so Update does not write the group's position against the tween; from then on it
    // uses the copy's current position.
    tween::LocalMove(*group, catwalkTransformOffset - copy->localPosition(), followAdamOnLightTweenTime)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete(*this, [this] { followAdamOnLight = true; });
}

// Mirroring comes first because following reads the copy's position; the other way round the group
// would trail the light by a frame.
void CatwalkSpotlightController::Update() {
    MirrorSpotlight();
    CopyLightCone();
    FollowRiddenSpotlight();
}

void CatwalkSpotlightController::MirrorSpotlight() {
    auto* locator = originalSpotlightLocator.get();
    auto* copy = spotlightTransform.get();
    if (!locator || !copy) return;
    // Working with the displacement lets the real light and its copy have different start
    // positions. If the locator goes from (1, 0) to (3, -1), d is (2, -1), and a copy that started
    // at (10, 4) moves to (12, 3).
    const engine::Vector3 d = locator->localPosition() - locatorStartPosition;
    copy->SetLocalPosition(spotlightStartPosition + d);
    if (auto* track = trackTransform.get()) {
        const float y = copy->localPosition().y;
        engine::Vector3 p = track->localPosition();
        // The track's x is not measured from its own start; only its y is. With d.x = 2, the
        // copy's y = 3, trackOffsetX = 0 and a multiplier of 1, x becomes 2 + 0 - 3 = -1.
        p.x = d.x + trackOffsetX - y * offsetFromAngleMult;
        p.y = trackStartPosition.y;
        track->SetLocalPosition(p);
    }
}

void CatwalkSpotlightController::CopyLightCone() {
    auto* from = originalLightConeRenderer.get();
    auto* to = lightConeRenderer.get();
    if (!from || !to) return;
    to->SetColor(from->color());
    // The width needs the real spotlight as well; without it the colour above is still copied and
    // the material keeps its old width.
    if (auto* spotlight = originalSpotlight.get())
        if (auto material = to->material()) material->SetFloat(SpotlightController::EllipseWidthId(), spotlight->GetConeWidth());
}

void CatwalkSpotlightController::FollowRiddenSpotlight() {
    if (!followAdamOnLight) return;
    auto* group = catwalkTransform.get();
    auto* copy = spotlightTransform.get();
    // Group plus copy always adds up to catwalkTransformOffset, so a copy moving 1 to the right
    // pushes the group 1 to the left. It is the same formula as the tween's target, so a light
    // that stood still causes no jump at the handover.
    if (group && copy) group->SetLocalPosition(catwalkTransformOffset - copy->localPosition());
}

// ---- the floor panner

engine::Vector3 FloorPannerController::PanOffset(const engine::Vector3& p, const MinMaxFloat& x, const MinMaxFloat& y) {
    // Each axis is handled alone. With an x window of -3 to 3, a light at 5 gives 3 - 5 = -2 and
    // one at -4 gives -3 + 4 = 1. The shift grows from 0 at the edge, so the floor does not jump
    // when the light crosses it.
    float dx = 0.0f, dy = 0.0f;
    if (p.x > x.Max)
        dx = x.Max - p.x;
    else if (p.x < x.Min)
        dx = x.Min - p.x;
    if (p.y > y.Max)
        dy = y.Max - p.y;
    else if (p.y < y.Min)
        dy = y.Min - p.y;
    return {dx, dy, 0.0f};
}

void FloorPannerController::Start() {
    if (auto* floor = floorGroup.get()) floorStartPosition = floor->localPosition();
    if (auto* model = WaitForAwardContainer::LiveModel())
        model->AdamStandingPlace.Subscribe(*this, [this](EAdamStandingPlace p) { OnAdamStandingPlaceChanged(p); });
}

void FloorPannerController::OnAdamStandingPlaceChanged(EAdamStandingPlace place) {
    switch (place) {
        case EAdamStandingPlace::OnGround:
        case EAdamStandingPlace::OnCatwalk: panFloor = false; break;
        case EAdamStandingPlace::OnLight: panFloor = true; break;
        case EAdamStandingPlace::Falling:
            // Panning must stop before the glide back, or Update would set the shifted position
            // again on each frame of the tween.
            panFloor = false;
            ResetFloor();
            break;
    }
}

void FloorPannerController::ResetFloor() {
    if (auto* floor = floorGroup.get())
        tween::LocalMove(*floor, floorStartPosition, resetTime).SetEase(engine::Ease::InOutQuad).SetTarget(*this);
}

void FloorPannerController::Update() {
    if (!panFloor) return;
    auto* floor = floorGroup.get();
    auto* light = spotlightTransform.get();
    if (!floor || !light) return;
    floor->SetLocalPosition(floorStartPosition + PanOffset(light->localPosition(), noPanXRange, noPanYRange));
}

// ---- the doors

void DoorController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyOpenDoorArgs>::Create(this, [this](Sender, const Event::NotifyOpenDoorArgs& a) { OnOpenDoor(a.doorPlace); }));
}

// Every door hears every request and answers only to its own place, so doors sharing a place open
// together.
void DoorController::OnOpenDoor(EDoorPlace place) {
    if (place == doorPlace) OpenDoor();
}

void DoorController::TweenSkew(float to, std::function<void()> onComplete) {
    auto* skew = doorSkew.get();
    // Without a mesh the function leaves before using onComplete, so no hold timer and no closing
    // follow.
    if (!skew) return;
    engine::Ref<engine::deform::Skew> ref(skew);
    // The tween starts from the amount the mesh has at that time, so the same code serves opening
    // and closing, and timeToOpen is the length of both.
    auto t = tween::To([ref] { return ref ? ref->amount() : 0.0f; },
                       [ref](float v) {
                           if (auto* s = ref.get()) s->SetAmount(v);
                       },
                       to, timeToOpen)
                 .SetEase(engine::Ease::InOutQuad)
                 .SetTarget(*this);
    if (onComplete) t.OnComplete(*this, std::move(onComplete));
}

void DoorController::OpenDoor() {
    // The hold is counted from the end of the opening tween. With timeToOpen 0.5 and timeStayOpen
    // 2, closing begins at 2.5 s and ends at 3 s.
    TweenSkew(skewAmount, [this] { RxTimerExtension::AttachRxTimer(*this, timeStayOpen, [this] { CloseDoor(); }); });
}

// Passing no callback ends the cycle here; a callback would chain a further step as OpenDoor does.
void DoorController::CloseDoor() { TweenSkew(0.0f, nullptr); }

}  // namespace Codes::Levels::L013::Container::ViewController

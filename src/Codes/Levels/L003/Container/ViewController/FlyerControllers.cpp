/*
 * Runs flyers from the hand-out to the pinning as reactions to shared model state, events and
 * engine triggers. The man turns and reaches for Adam frame by frame until the model's holding
 * state becomes Flyer, which touching him brings about. A released flyer splits its motion: wind
 * forces go in on physics steps, rotation on frames. The close-up flyer keeps a validity flag
 * current from its pin's trigger events, so callers can read it at any moment.
 */
#include "Codes/Levels/L003/Container/ViewController/FlyerControllers.h"

#include <cmath>

#include "Codes/Levels/L003/BusStopMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L003::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace tween = engine::tween;

// ---- the flyer man

void FlyerManController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFinishCutsceneSplitArgs>::Create(this, &FlyerManController::OnFinishCutsceneSplit));
    // These subscriptions must also work while the object is inactive, since the BusStop state is
    // what activates him again.
    if (auto* model = Model()) {
        model->ViewState.Subscribe(*this, [this](EViewState s) { OnViewStateChanged(s); });
        model->HoldingState.Subscribe(*this, [this](EHoldingState s) { OnHoldingStateChanged(s); });
    }
}

// Facing comes first because the mirror scale changes the local point the hand reaches for. With
// no parent scaling or rotation, a man at x 10 sees Adam at 12 (scale -1) and at 8 (scale 1) both
// at local x -2.
void FlyerManController::Update() {
    FaceAdam();
    TrackAdamWithHand();
}

void FlyerManController::FaceAdam() {
    auto* a = adam.get();
    if (!a) return;
    engine::Vector3 scale = transform().localScale();
    if (a->position().x > transform().position().x) {
        if (scale.x > 0) {
            // Turning drops the old side's target, so the x held at close range restarts from the
            // resting pose.
            handTarget = initialHandPos;
            scale.x = -1;
            transform().SetLocalScale(scale);
        }
    } else if (scale.x <= 0) {
        handTarget = initialHandPos;
        scale.x = 1;
        transform().SetLocalScale(scale);
    }
}

void FlyerManController::TrackAdamWithHand() {
    auto* model = Model();
    // Without this return, the next frame in range would undo the idle skin set by
    // OnHoldingStateChanged.
    if (model && model->HoldingState.Value() == EHoldingState::Flyer) return;
    auto* a = adam.get();
    auto* hand = handControl.get();
    if (!a || !hand) return;
    const float d = std::fabs(transform().position().x - a->position().x);
    if (d <= xTrackingRange) {
        const engine::Vector3 local = transform().InverseTransformPoint(a->position());
        // Up close the hand's x freezes while y and z still follow. With the default ranges, Adam
        // 3 away is tracked fully, at 0.3 x stays put, and at 5 the hand snaps home.
        handTarget = {d <= stopTrackingXThreshold ? handTarget.x : local.x, local.y, local.z};
        tween::Kill(*hand);
        tween::LocalMove(*hand, handTarget, moveSpeed).SetSpeedBased(true);
        SetSkin(kSkinHanding);
    } else {
        // The running tween has to end before the snap, or it would pull the hand away again.
        tween::Kill(*hand);
        handTarget = initialHandPos;
        hand->SetLocalPosition(initialHandPos);
        SetSkin(kSkinIdle);
    }
}

void FlyerManController::OnHoldingStateChanged(EHoldingState state) {
    if (state == EHoldingState::Flyer) SetSkin(kSkinIdle);
}

void FlyerManController::OnViewStateChanged(EViewState state) {
    if (state == EViewState::BusStop)
        gameObject().SetActive(true);
    else if (state == EViewState::BulletinBoard)
        waitingForSplit = true;
}

void FlyerManController::OnFinishCutsceneSplit(Sender, const Event::NotifyFinishCutsceneSplitArgs&) {
    // A split that ends with no board switch pending leaves him active.
    if (!waitingForSplit) return;
    waitingForSplit = false;
    gameObject().SetActive(false);
}

void FlyerManController::SetSkin(const char* skin) {
    auto* spine = spineController.get();
    if (!spine || spine->skinBaseName == skin) return;
    spine->SetSkinAndSkinAction(skin, "");
}

void InteractableFlyerMan::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* model = Model();
    // With a flyer already held, the base interaction still runs but no second one is handed out.
    if (!model || model->HoldingState.Value() == EHoldingState::Flyer || !actor) return;
    if (auto* adam = actor->GetMainController<BusStopMainActorController>()) adam->InteractionOccurred();
    Send<Command::SwitchHoldingStateCommand>(EHoldingState::Flyer);
}

// ---- a released flyer

engine::Transform* FlyerReleaseController::BodyTransform() {
    if (auto* body = rb2d.get()) return &body->transform();
    return &transform();
}

void FlyerReleaseController::Flip() {
    engine::Transform* t = BodyTransform();
    engine::Vector3 scale = t->localScale();
    scale.x = -1;
    t->SetLocalScale(scale);
}

void FlyerReleaseController::SetSortingLayer(int sortingLayerId) {
    if (auto* group = flyerSortingGroup.get()) group->SetSortingLayerID(sortingLayerId);
}

engine::Vector2 FlyerReleaseController::GetWindForce() const {
    const float m = MorvLib::Types::MinMaxExtensions::RandomInRange(windMag);
    const float a = MorvLib::Types::MinMaxExtensions::RandomInRange(windDeg) * 3.14159265358979f / 180.0f;
    // Magnitude 4 at 90 degrees gives (0, 4). The default 20 to 160 degrees keep the sine
    // positive, so each gust pushes upward.
    return {m * std::cos(a), m * std::sin(a)};
}

void FlyerReleaseController::Start() {
    // UpdateSpin turns from this pose, so it is stored before the subscriptions begin.
    initialRot = BodyTransform()->rotation();
    if (auto* mega = megaSprite.get()) mega->ForceUpdateInEditor();
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] { UpdateSpin(engine::Time::deltaTime()); });
    engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this] { ApplyWind(); });
}

void FlyerReleaseController::ApplyWind() {
    if (auto* body = rb2d.get()) body->AddForce(GetWindForce());
}

void FlyerReleaseController::UpdateSpin(float deltaTime) {
    timer += deltaTime;
    // Computed from total time rather than added per frame, so rounding does not build up: at 0.5
    // s the defaults give 45 degrees on x and 120 on y.
    BodyTransform()->SetRotation(engine::Quaternion::Euler(xRotSpeed * timer, yRotSpeed * timer, 0) * initialRot);
    if (timer >= lifetime) engine::Destroy(gameObject());
}

// ---- Adam's flyer in the close-up

void AdamFlyerController::ActivateCoverCollider() {
    if (auto* cover = coverCollider.get()) cover->gameObject().SetActive(true);
}

void AdamFlyerController::Start() {
    // Switches the cover area off at start, so ActivateCoverCollider takes lasting effect only
    // after this has run.
    if (auto* cover = coverCollider.get()) cover->gameObject().SetActive(false);
    auto* pin = pinCollider.get();
    if (!pin) return;
    engine::GameObject& pinObject = pin->gameObject();
    engine::OnTriggerEnter2DAsObservable(pinObject).Subscribe(*this, [this](engine::Collider2D* other) {
        if (!other || !other->gameObject().GetComponent<FlyerValidityDetector>()) return;
        validPlacement = true;
        otherTransform = &other->transform();
    });
    engine::OnTriggerExit2DAsObservable(pinObject).Subscribe(*this, [this](engine::Collider2D* other) {
        if (other && other->gameObject().GetComponent<FlyerValidityDetector>()) validPlacement = false;
    });
}

}  // namespace Codes::Levels::L003::Container::ViewController

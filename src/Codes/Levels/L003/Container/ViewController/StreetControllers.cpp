/*
 * Turns the street's events, trigger contacts and clicks into visible changes. A pan zone or a
 * clicked object sends a command, and the controllers here act on the event or the model change
 * that follows, so the clicked object seldom changes anything itself. Picking up the money bag,
 * for example, only switches HoldingState; the subscription in MoneyBagController then hides the
 * bag. The bag's fall is a chain of callbacks from FallRoutine through Squash and Unsquash to
 * OnLanded, with InteractableMoneyBag's falling flag raised for its whole length. The engine sound
 * is polled each frame instead, and the carpet zone works once by itself.
 */
#include "Codes/Levels/L003/Container/ViewController/StreetControllers.h"

#include <algorithm>
#include <cmath>

#include "Codes/Levels/L003/BusStopMainActorController.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/AudioSystemUtility.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L003::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using Modules::InteractableSystem::Actors::InteractableActor;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
namespace tween = engine::tween;

// ---- cameras

void CameraSwitchController::Start() {
    // No camera is switched here, so the scene has to begin with the right camera showing: a first
    // pan to Right counts as a repeat and is ignored.
    curState = ECameraState::Right;
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPanCameraArgs>::Create(this, &CameraSwitchController::OnPanCamera));
}

void CameraSwitchController::HideAllCameras() {
    for (auto* camera : {vcamRight.get(), vcamLeft.get(), vcamCloseUp.get(), vcamCloseUpPug.get()})
        if (camera) camera->gameObject().SetActive(false);
}

void CameraSwitchController::OnPanCamera(Sender, const Event::NotifyPanCameraArgs& args) {
    engine::VirtualCamera* shown = nullptr;
    // The camera is looked up before anything is hidden, so a value outside the four states
    // returns with the current view untouched.
    switch (args.cameraState) {
        case ECameraState::Left: shown = vcamLeft.get(); break;
        case ECameraState::Right: shown = vcamRight.get(); break;
        case ECameraState::CloseUp: shown = vcamCloseUp.get(); break;
        case ECameraState::CloseUpPug: shown = vcamCloseUpPug.get(); break;
        default: return;
    }
    if (args.cameraState == curState) return;
    HideAllCameras();
    if (shown) shown->gameObject().SetActive(true);
    curState = args.cameraState;
}

void PanTriggerController::OnTriggerEnter2D(engine::Collider2D& other) {
    // The flag decides who sets the zone off: the hand of the board close-up or Adam in the
    // street. Other colliders are ignored.
    const bool reacts = isHandTrigger ? other.gameObject().GetComponent<Gameplay::HandDetector>() != nullptr
                                      : other.gameObject().GetComponent<BusStopMainActorController>() != nullptr;
    if (reacts) Send<Command::PanCameraCommand>(cameraTo);
}

// ---- the pug

void InteractablePug::OnInitialize() {
    InteractableItemStatic::OnInitialize();
    model_ = Model();
    if (model_) model_->HoldingState.Subscribe(*this, [this](EHoldingState s) { OnHoldingStateChanged(s); });
}

void InteractablePug::OnHoldingStateChanged(EHoldingState state) {
    // The check comes first, so a value out of range throws before the pug's visibility changes.
    CheckHoldingState(state, "holdingState");
    gameObject().SetActive(state == EHoldingState::Nothing);
}

void InteractablePug::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    if (!actor) return;
    auto* adam = actor->GetMainController<BusStopMainActorController>();
    if (adam) adam->InteractionOccurred();
    auto* target = TargetMover();
    if (!target) return;
    // The arrival handler is set before the walk starts, so even an arrival at the very beginning
    // of the walk finds it in place. Petting therefore happens on arrival, not on the click.
    target->OnCompleteMovement(engine::LiveHandler<void()>::Bind(this, [this] { OnArrivedAtPug(); }));
    if (adam) adam->MoveToTarget(target, true, actor);
}

void InteractablePug::OnArrivedAtPug() { Send<Command::PetPugCommand>(); }

// ---- the money bag

void InteractableMoneyBag::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* model = Model();
    // A bag that is already held or still falling can't be picked up. The falling check keeps a
    // click from hiding the bag in the middle of its tweens.
    if (!model || model->HoldingState.Value() == EHoldingState::MoneyBag || !actor || falling) return;
    if (auto* adam = actor->GetMainController<BusStopMainActorController>()) adam->InteractionOccurred();
    Send<Command::SwitchHoldingStateCommand>(EHoldingState::MoneyBag);
}

void MoneyBagController::Start() {
    if (auto* model = Model()) model->HoldingState.Subscribe(*this, [this](EHoldingState s) { OnHoldingStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyMoveMoneyBagArgs>::Create(this, &MoneyBagController::OnMoveMoneyBag));
}

void MoneyBagController::OnHoldingStateChanged(EHoldingState state) {
    // This only hides the bag. Letting go of it doesn't show it again; OnMoveMoneyBag does,
    // because it also knows where the bag has to land.
    if (state == EHoldingState::MoneyBag) gameObject().SetActive(false);
}

void MoneyBagController::OnMoveMoneyBag(Sender, const Event::NotifyMoveMoneyBagArgs& args) {
    gameObject().SetActive(true);
    if (auto* r = moneyBagRenderer.get()) r->SetFlipX(args.flipX);
    // This transform goes to the landing spot before the bag is put at its start, because moving
    // it afterwards would carry along a bag parented to it. FallRoutine later reads the landing
    // spot back from this transform.
    transform().SetPosition(args.dropPosition);
    if (auto* bag = moneyBag.get()) bag->SetPosition(args.startPosition);
    if (auto* interactable = interactableMoneyBag.get()) interactable->SetFalling(true);
    if (auto* group = moneyBagSortingGroup.get()) group->SetSortingLayerID(args.sortingLayerId);
    engine::StartRoutine(*this, FallRoutine());
}

engine::Routine MoneyBagController::FallRoutine() {
    co_await engine::WaitForFixedUpdate{};
    // With the body frozen, physics doesn't compete with the tweens for the bag's position.
    // OnLanded loosens it again.
    if (auto* body = moneyBagRigidBody.get()) body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    auto* bag = moneyBag.get();
    // Without a bag there is no tween to call OnLanded, so it is called directly; otherwise the
    // falling flag would stay set and block every pickup.
    if (!bag) {
        OnLanded();
        co_return;
    }
    tween::MoveX(*bag, transform().position().x, fallTime).SetEase(engine::Ease::Linear);
    // Both tweens last fallTime, so one completion callback is enough. Linear x with cubic y gives
    // a thrown arc: at 0.4 s of 0.8 s the bag is halfway across but has dropped only 0.5 cubed, an
    // eighth of the height.
    tween::MoveY(*bag, transform().position().y, fallTime).SetEase(engine::Ease::InCubic).SetTarget(*this).OnComplete([this] {
        Squash();
    });
}

void MoneyBagController::Squash() {
    auto* bag = moneyBag.get();
    if (!bag) return OnLanded();
    // With the default values the bag shrinks to 0.9 of its height in 0.05 s, and Unsquash takes
    // another 0.05 s to bring it back to 1.
    tween::ScaleY(*bag, 1.0f - squashIntensity, squashTime * 0.5f).SetTarget(*this).OnComplete([this] { Unsquash(); });
}

void MoneyBagController::Unsquash() {
    auto* bag = moneyBag.get();
    if (!bag) return OnLanded();
    tween::ScaleY(*bag, 1.0f, squashTime * 0.5f).SetTarget(*this).OnComplete([this] { OnLanded(); });
}

void MoneyBagController::OnLanded() {
    // Every path of the fall ends here: the body may move again but not rotate, and the bag can be
    // picked up.
    if (auto* body = moneyBagRigidBody.get()) body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    if (auto* interactable = interactableMoneyBag.get()) interactable->SetFalling(false);
}

// ---- the vehicles' engine sound

void BusStopMovingUnitAudioController::Start() {
    if (!locator) locator = &transform();
    if (auto* adam = engine::FindObjectOfType<BusStopMainActorController>()) adam_ = &adam->transform();
    rtpc_ = gameObject().GetComponent<Modules::AudioSystem::Units::AudioRTPCSetter>();
    sound_ = gameObject().GetComponent<Modules::AudioSystem::Units::AudioSoundHubSetter>();
    car_ = gameObject().GetComponent<Common::MiscItem::MovingCarItem>();
}

void BusStopMovingUnitAudioController::UpdateMovingSound() {
    if (playingId != 0) {
        if (!adam_ || !locator || !rtpc_) return;
        // Only the horizontal distance counts, capped at kMaxDistance: Adam at x = -5 and the
        // locator at x = 30 are 35 apart, which is sent as 20.
        lastRtpcValue_ = std::min(std::fabs(adam_->position().x - locator->position().x), kMaxDistance);
        AudioKit::SetRtpcValue(rtpc_->RtpcId, lastRtpcValue_, EAudioPlayerType::Sound);
    } else if (car_ && car_->IsMoving() && sound_ && !missingRow_) {
        playingId = AudioKit::PlaySound(sound_->soundTableId, EAudioPlayerType::Sound);
        // A failed play leaves playingId at 0 and is tried again on the next frame, unless the
        // sound has no table row, which ends the attempts for good.
        if (playingId == 0 && !Modules::AudioSystem::AudioSystemUtility::GetSoundEventHub(sound_->soundTableId)) missingRow_ = true;
    }
}

// ---- the flying-carpet drop

void FlyingCarpetDropItemTrigger::Start() {
    // A connected item set in the scene wins; the first child is only the fallback.
    if (!connectedItem && transform().childCount() > 0) connectedItem = transform().GetChild(0);
    if (auto* item = connectedItem.get()) item->gameObject().SetActive(false);
}

void FlyingCarpetDropItemTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    // The flag is set on the first carpet contact, so later passes leave the item alone.
    if (hasDropped || !other.gameObject().GetComponent<Gameplay::FlyingCarpetDetector>()) return;
    hasDropped = true;
    if (auto* item = connectedItem.get()) item->gameObject().SetActive(true);
}

}  // namespace Codes::Levels::L003::Container::ViewController

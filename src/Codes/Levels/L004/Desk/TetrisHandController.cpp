/*
 * Drives the desk hand and the phone it can press, mostly through tween sequences. Presses arrive
 * in PerformInteraction, where objectInHand decides between letting a block go and handing the
 * press to the interactable items. Grabbing, releasing, a failed grab and the phone press each
 * switch the input off, play a sequence and switch it on in the last callback, so a sequence that
 * did not finish would leave the hand without input. canInteract is a second lock, for presses
 * alone, which the grid manager also sets. For the phone, control goes from PhoneInteractable to
 * the hand and back to the phone once the finger is down.
 */
#include "Codes/Levels/L004/Desk/TetrisHandController.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L004::Desk {

namespace tween = engine::tween;
using engine::Ease;

void TetrisHandController::Start() {
    if (auto* input = inputController.get()) input->RegisterCommand(this);
    const engine::Vector3 local = transform().localPosition();
    startLocalPosition = {local.x, local.y};
    smoothMover = gameObject().GetComponent<Common::Characters::Mover::SmoothMoverController>();
    // The shake is picked by its id from the tweens on the sprite's object. If there is none,
    // invalidGrabTween stays empty, the restarts are skipped and the pause is 0.
    auto* renderer = handSpriteRenderer.get();
    if (auto* tweens = renderer ? renderer->gameObject().GetComponent<engine::TweenAnimation>() : nullptr) {
        for (const engine::Tween& t : tweens->GetTweens())
            if (t.Id() == "InvalidGrab") invalidGrabTween = t;
    }
    if (auto* model = Container::WaitInClassContainer::StartingModel())
        model->GameView.Subscribe(*this, [this](EGameView v) { OnGameViewChanged(v); });
}

void TetrisHandController::OnGameViewChanged(EGameView view) {
    switch (view) {
        case EGameView::Down:
            transform().SetLocalPosition({startLocalPosition.x, startLocalPosition.y, 0});
            // Each view change cancels the pending timer. Without that, leaving the Down view
            // within 2 s would still switch the input on in another view.
            downViewTimer.Dispose();
            downViewTimer = engine::AttachTimer(*this, 2.0f, [this] {
                SwitchInputEnabled(true);
                canInteract = true;
            });
            break;
        case EGameView::Top:
        case EGameView::Middle:
            downViewTimer.Dispose();
            SwitchInputEnabled(false);
            break;
    }
}

void TetrisHandController::PerformMove(engine::Vector2 direction) {
    // A carried block moves sideways only: a direction of (0.6, 0.8) becomes (0.6, 0).
    if (objectInHand) direction.y = 0;
    AbstractHandMainActorController::PerformMove(direction);
}

// Reacts to the press and ignores the release of the button. With a block in hand, a press over a
// taken place does nothing and the block stays held.
void TetrisHandController::PerformInteraction(bool isPressed) {
    if (!isPressed || !canInteract) return;
    if (auto* block = objectInHand.get()) {
        auto* grid = movableObjectsManager.get();
        if (grid && !grid->IsCoordinateTaken(*block)) ReleaseObject();
        return;
    }
    auto* actor = interactableActor.get();
    if (!actor) return;
    // The list can hold empty entries, so its size alone does not tell whether there is something
    // to grab.
    bool anyItem = false;
    for (const auto& item : actor->actorInteractableItems)
        if (item) anyItem = true;
    if (!anyItem) {
        PlayEmptyGrab();
        return;
    }
    actor->HandleActorInteractions();
}

// Reaching the height detector is how the hand leaves the desk; other triggers are ignored. The
// command changes the model's view, and OnGameViewChanged then switches the input off.
void TetrisHandController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<Gameplay::GridHandHeightDetector>()) return;
    Send<Container::Command::ChangeHandAreaCommand>(EGameView::Middle);
}

void TetrisHandController::SetHandSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* renderer = handSpriteRenderer.get()) renderer->SetSprite(sprite);
}

void TetrisHandController::GrabObject(TetrisObjectInteractable* block) {
    if (objectInHand) {
        engine::Log::Error("Trying to grab an object while already holding one");
        return;
    }
    if (!block) return;
    objectInHand = block;
    // The subscription to an earlier block is ended first, so that only bumps of the block now
    // held shake the hand.
    bumpSubscription.Dispose();
    bumpSubscription = engine::OnCollisionEnter2DAsObservable(block->gameObject()).Subscribe(*this, [this](engine::Collision2D*) {
        PlayInvalidGrab();
    });
    // The mover and the input are stopped before the tween, as they would otherwise move the same
    // transform against it.
    if (auto* mover = smoothMover.get()) mover->StopImmediately();
    SwitchInputEnabled(false);
    SetHandSprite(grabHandSprite);
    const engine::Vector2 p = movableObjectsManager ? movableObjectsManager->FindHandGrabbingPositionOn(*block) : engine::Vector2();

    // The callback runs after the hand's move, so it holds a reference it can check instead of a
    // bare pointer to a block that may be gone by then.
    engine::Ref<TetrisObjectInteractable> blockRef(block);
    engine::Sequence sequence = tween::NewSequence();
    sequence.SetTarget(*this);
    sequence.Append(tween::LocalMove(transform(), {p.x, p.y, 0}, moveToObjectCenterDuration).SetEase(Ease::OutSine));
    if (auto* view = handViewTransform.get()) {
        // The block becomes a child of the hand only after the hand has arrived; done earlier, it
        // would be dragged along during the approach.
        sequence.AppendCallback([this, blockRef] {
            if (auto* b = blockRef.get()) {
                b->transform().SetParent(&transform());
                b->PlayGrabbingReleasingEffects(true);
            }
        });
        // The lift is relative to the view's present position, and ReleaseObject takes the same
        // offset off again.
        const engine::Vector3 v = view->localPosition();
        sequence.Append(tween::LocalMove(*view, {v.x + PickedUpOffset.x, v.y + PickedUpOffset.y, 0}, pickUpDuration).SetEase(Ease::OutSine));
    }
    // This wait comes after the lift. With a pickUpDuration of 0.2, the input returns 0.4 s after
    // the hand reached the block.
    sequence.AppendInterval(pickUpDuration);
    sequence.AppendCallback([this] { SwitchInputEnabled(true); });
    engine::Log::Info("Grabbed tetris object: " + block->gameObject().name() + ", coordinate: " + ToString(block->bottomLeftCoordinate));
}

void TetrisHandController::ReleaseObject() {
    auto* view = handViewTransform.get();
    // Ends a running tween of the view before its position is read below as the base for the
    // lowering.
    if (view) tween::Kill(*view);
    engine::Ref<TetrisObjectInteractable> blockRef = objectInHand;
    if (auto* mover = smoothMover.get()) mover->StopImmediately();
    SwitchInputEnabled(false);
    engine::Sequence sequence = tween::NewSequence();
    sequence.SetTarget(*this);
    sequence.AppendCallback([blockRef] {
        if (auto* b = blockRef.get()) b->PlayGrabbingReleasingEffects(false);
    });
    if (view) {
        const engine::Vector3 v = view->localPosition();
        sequence.Append(tween::LocalMove(*view, {v.x - PickedUpOffset.x, v.y - PickedUpOffset.y, 0}, pickUpDuration).SetEase(Ease::OutSine));
    }
    sequence.AppendInterval(pickUpDuration);
    // The block is let go after the hand has been lowered. Its landing row is worked out at this
    // moment from the blocks then in the grid; without a grid it keeps its own row. objectInHand
    // is cleared last, so until then the hand still counts as carrying.
    sequence.AppendCallback([this, blockRef] {
        SetHandSprite(defaultHandSprite);
        // The bump shake belongs to the carrying only.
        bumpSubscription.Dispose();
        if (auto* b = blockRef.get()) {
            const int row = movableObjectsManager ? movableObjectsManager->CalculateFallingCoordinateY(*b) : b->bottomLeftCoordinate.y;
            b->Release(row);
        }
        objectInHand = nullptr;
    });
    sequence.AppendInterval(0.2f);
    sequence.AppendCallback([this] { SwitchInputEnabled(true); });
}

// Gives the time the input stays off for a shake: a delay of 0.1 and a full length of 0.4 give
// 0.5. If the full length is not finite, Duration(false) is used instead, as a sequence waiting
// for it would not reach the callback that returns the input.
float TetrisHandController::InvalidGrabPause() const {
    if (!invalidGrabTween) return 0.0f;
    const float full = invalidGrabTween.Duration(true);
    if (std::isfinite(full)) return invalidGrabTween.Delay() + full;
    return invalidGrabTween.Delay() + invalidGrabTween.Duration(false);
}

void TetrisHandController::PlayEmptyGrab() {
    SwitchInputEnabled(false);
    SetHandSprite(grabHandSprite);
    if (invalidGrabTween) invalidGrabTween.Restart(true);
    engine::Sequence sequence = tween::NewSequence();
    sequence.SetTarget(*this);
    sequence.AppendInterval(InvalidGrabPause());
    sequence.AppendCallback([this] {
        SetHandSprite(defaultHandSprite);
        SwitchInputEnabled(true);
    });
}

// Runs when the carried block collides with something. Unlike PlayEmptyGrab it leaves the sprite
// alone, because the hand is already closed around the block.
void TetrisHandController::PlayInvalidGrab() {
    SwitchInputEnabled(false);
    if (invalidGrabTween) invalidGrabTween.Restart(true);
    engine::Sequence sequence = tween::NewSequence();
    sequence.SetTarget(*this);
    sequence.AppendInterval(InvalidGrabPause());
    sequence.AppendCallback([this] { SwitchInputEnabled(true); });
}

void TetrisHandController::OnTurningOnPhone(PhoneInteractable* phone) {
    if (!phone) return;
    SwitchInputEnabled(false);
    const engine::Vector3 h = transform().position();
    const engine::Vector3 b = phone->ButtonPosition ? phone->ButtonPosition->position() : phone->transform().position();
    // The hand moves by the distance from its touch point to the button, so the finger and not the
    // hand's origin lands there: with h = 2, t = 3 and b = 7 on one axis, the hand goes to 6.
    // Without a touch point, the origin itself goes to the button.
    const engine::Vector3 t = touchPosition ? touchPosition->position() : h;
    engine::Ref<PhoneInteractable> phoneRef(phone);
    engine::Sequence sequence = tween::NewSequence();
    sequence.SetTarget(*this);
    sequence.Append(tween::Move(transform(), h + (b - t), moveToPowerButtonDuration).SetEase(Ease::InOutSine));
    sequence.AppendInterval(pressDelay);
    sequence.AppendCallback([this] { SetHandSprite(touchHandSprite); });
    sequence.AppendInterval(pressDuration);
    sequence.AppendCallback([phoneRef] {
        if (auto* p = phoneRef.get()) p->PlayTurnOnSequence();
    });
    sequence.AppendInterval(liftDelay);
    sequence.AppendCallback([this] { SetHandSprite(defaultHandSprite); });
    // The retreat is measured from h, where the hand stood before the press, and not from the
    // button.
    sequence.Append(tween::Move(transform(), h + engine::Vector3(afterTouchMoveOffset.x, afterTouchMoveOffset.y, 0), afterTouchMoveDuration)
                        .SetEase(Ease::InOutSine));
    sequence.AppendCallback([this] { SwitchInputEnabled(true); });
}

void PhoneInteractable::InteractWith(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    // A press is ignored while the phone is on, so it cannot restart a sequence that is still
    // running.
    if (isTurnedOn || !actor) return;
    if (auto* hand = actor->gameObject().GetComponentInParent<TetrisHandController>()) hand->OnTurningOnPhone(this);
}

void PhoneInteractable::PlayTurnOnSequence() {
    if (auto* tweens = gameObject().GetComponent<engine::TweenAnimation>()) tweens->RestartAll();
    isTurnedOn = true;
    engine::Sequence sequence = tween::NewSequence();
    sequence.SetTarget(*this);
    sequence.AppendInterval(screenTurnOnDelay);
    sequence.AppendCallback([this] {
        if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>()) r->SetSprite(screenOnSprite);
    });
    sequence.AppendInterval(screenTurnOnDuration);
    // Once the screen is off again the flag is cleared, so the phone can be pressed anew, and each
    // full run makes the unlock call again.
    sequence.AppendCallback([this] {
        if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>()) r->SetSprite(screenOffSprite);
        isTurnedOn = false;
        UnlockAchievement("L004_A2", kUnlockRule);
    });
}

}  // namespace Codes::Levels::L004::Desk

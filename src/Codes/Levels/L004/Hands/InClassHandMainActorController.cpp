/*
 * Turns view changes, hand notifications and presses into the hand's motion, sprites, speed and
 * input lock. PerformInteraction and the trigger test mostly just send commands; the visible
 * reaction follows in OnGameViewChanged and OnHandEvent, which InitActor subscribes. The model's
 * HandState decides what a press means and is only read here. A stroke is the exception to the
 * command path: StartDrawing opens it, Update carries it on each frame and StopDrawing closes it,
 * all three sharing isDrawing and activeScratchManager.
 */
#include "Codes/Levels/L004/Hands/InClassHandMainActorController.h"

#include <stdexcept>
#include <string>

#include "Codes/Levels/L004/Gameplay/ClassGameplay.h"
#include "Codes/Modules/ConnectivityCheck/DrawingConnectivityChecker.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L004::Hands {

namespace tween = engine::tween;
using engine::Ease;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using namespace Container::Events;

namespace {
constexpr const char* kDeskBorder = "L004DeskBorder";
constexpr const char* kEraserTag = "L004Eraser";
constexpr const char* kPencilTag = "L004Pencil";
constexpr const char* kDrawableArea = "L004DrawableArea";

MorvLib::Types::MinMaxFloat Range(float min, float max) {
    MorvLib::Types::MinMaxFloat r;
    r.Min = min;
    r.Max = max;
    return r;
}
}  // namespace

// The base set-up comes first and the subscriptions last, so that a handler called from then on
// finds the resting place, the mover and the tweens already filled in.
void InClassHandMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = inputController.get()) input->RegisterCommand(this);
    model_ = Container::WaitInClassContainer::StartingModel();

    // Every return to the middle view ends at this place, so it has to be read before anything
    // moves the hand.
    initialLocalPosition = transform().localPosition();
    // The peak of the answering hop, worked out once: a raised place of (0, 5, 0) gives (0, 8, 0).
    // A later change of raiseHandPosition doesn't move it.
    raiseHandHighPosition = raiseHandPosition + engine::Vector3(0, 3, 0);
    smoothMover = gameObject().GetComponent<Common::Characters::Mover::SmoothMoverController>();
    SetSprite(emptyHand);

    auto* renderer = handSpriteRenderer.get();
    // An id that isn't found leaves its handle empty, which is why the handles are tested before
    // they are played, paused or restarted.
    if (auto* tweens = renderer ? renderer->gameObject().GetComponent<engine::TweenAnimation>() : nullptr) {
        for (const engine::Tween& t : tweens->GetTweens()) {
            if (t.Id() == "Erasing") erasingTween = t;
            else if (t.Id() == "NoInteraction") noInteractionTween = t;
            else if (t.Id() == "QuestionShaking") questionShakingTween = t;
        }
    }

    // Without a model the hand gets no view changes, and PerformInteraction treats it as empty.
    if (model_) model_->GameView.Subscribe(*this, [this](EGameView v) { OnGameViewChanged(v); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyHandEventArgs>::Create(this, &InClassHandMainActorController::OnHandEvent));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyAnswerConfirmedArgs>::Create(this, &InClassHandMainActorController::OnAnswerConfirmed));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyEnterDrawingAreaArgs>::Create(this, &InClassHandMainActorController::OnEnterDrawingArea));
}

void InClassHandMainActorController::SendHandCommand(ECommandType type) {
    Send<Container::Command::MiddleViewHandCommand>(type);
}
void InClassHandMainActorController::SetSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* r = handSpriteRenderer.get()) r->SetSprite(sprite);
}
// Speed goes to moverController, while StopMover acts on the smoothMover found in InitActor. They
// are separate references, and with either one empty its call does nothing.
void InClassHandMainActorController::SetSpeed(float speed) {
    if (auto* mover = moverController.get()) mover->SetMoveSpeed(speed);
}
void InClassHandMainActorController::StopMover() {
    if (auto* mover = smoothMover.get()) mover->StopImmediately();
}
// The triggers are off while a tween carries the hand to another view; otherwise the hand could
// touch one on its way and ask for a further view change.
void InClassHandMainActorController::SetTriggerGroupActive(bool active) {
    if (auto* group = handAreaTriggerGroup.get()) group->SetActive(active);
}
void InClassHandMainActorController::SetSortingOrder(int order) {
    if (auto* group = handSortingGroup.get()) group->SetSortingOrder(order);
}

void InClassHandMainActorController::SetQuestionShaking(bool on) {
    if (!questionShakingTween) return;
    if (on) questionShakingTween.Play();
    else questionShakingTween.Pause();
}

// Starts the journey to the new view. Top and Down end with ExitMiddleView and leave input and
// triggers off; both ways back to Middle switch them on and then send EnterMiddleView, whose
// notification restores the empty-hand sprite.
void InClassHandMainActorController::OnGameViewChanged(EGameView view) {
    switch (view) {
        case EGameView::Top: {  // raise the hand
            SwitchInputEnabled(false);
            SetTriggerGroupActive(false);
            tween::LocalMove(transform(), raiseHandPosition, 1.0f)
                .SetTarget(*this)
                .OnComplete([this] {
                    // Goes out only once the hand is up. PencilInteractable answers it by putting
                    // the pencil back at its starting place on the desk.
                    SendHandCommand(ECommandType::ExitMiddleView);
                    SetSprite(raisedHand);
                    SetQuestionShaking(true);
                });
            break;
        }
        case EGameView::Down: {  // into the desk
            SwitchInputEnabled(false);
            SetTriggerGroupActive(false);
            engine::Sequence s = tween::NewSequence();
            s.SetTarget(*this);
            // The way in has two legs, because the sorting order must change between them: at the
            // halfway point the hand drops from 100 to -10 by default, and only then moves inside.
            // Changed earlier, it would be drawn at the inner order while still above the desk.
            s.Append(tween::LocalMove(transform(), preInsideDeskPosition, toPreInsideDeskPositionMoveDuration).SetEase(Ease::InOutSine));
            s.AppendCallback([this] {
                SetSortingOrder(insideDeskSortingOrder);
                SetSprite(openHand);
            });
            s.Append(tween::LocalMove(transform(), insideDeskPosition, toInsideDeskPositionMoveDuration).SetEase(Ease::InOutSine));
            // With the default durations ExitMiddleView is sent after 0.5 + 0.5 + 1.0 = 2 seconds.
            s.AppendInterval(1.0f);
            s.AppendCallback([this] { SendHandCommand(ECommandType::ExitMiddleView); });
            break;
        }
        case EGameView::Middle: {
            // LastGameView must already hold the view being left when this handler runs. Down
            // needs the two-leg way back; from any other view the hand goes straight to its
            // resting place in one second.
            if (model_ && model_->LastGameView == EGameView::Down) {  // out of the desk
                engine::Sequence s = tween::NewSequence();
                s.SetTarget(*this);
                // The legs of the way in, reversed together with their durations. The desk order
                // is restored at the halfway point, before the hand passes over the desk top
                // again.
                s.Append(tween::LocalMove(transform(), preInsideDeskPosition, toInsideDeskPositionMoveDuration).SetEase(Ease::InOutSine));
                s.AppendCallback([this] { SetSortingOrder(onDeskSortingOrder); });
                s.Append(tween::LocalMove(transform(), initialLocalPosition, toPreInsideDeskPositionMoveDuration).SetEase(Ease::InOutSine));
                s.AppendCallback([this] {
                    SwitchInputEnabled(true);
                    SetTriggerGroupActive(true);
                    SendHandCommand(ECommandType::EnterMiddleView);
                });
                break;
            }
            // Lower the hand to the desk.
            SwitchInputEnabled(false);
            SetQuestionShaking(false);
            tween::LocalMove(transform(), initialLocalPosition, 1.0f)
                .SetTarget(*this)
                .OnComplete([this] {
                    // Tested on landing, not at the start of the move, so questions that finish
                    // while the hand is still coming down count too.
                    if (model_ && model_->AreQuestionsFinished) screenYRange = Range(-50, -20);
                    SwitchInputEnabled(true);
                    SetTriggerGroupActive(true);
                    SendHandCommand(ECommandType::EnterMiddleView);
                });
            break;
        }
    }
}

// Colliders without a HandAreaDetector are ignored. A hit only asks for the view; the hand starts
// to move when the model's GameView changes and OnGameViewChanged runs.
void InClassHandMainActorController::OnHandTriggerEnter(engine::Collider2D& other) {
    auto* detector = other.gameObject().GetComponent<Gameplay::HandAreaDetector>();
    if (!detector) return;
    const EGameView view = detector->GetHandArea();
    if (view == EGameView::Top && model_ && model_->AreQuestionsFinished) return;
    Send<Container::Command::ChangeHandAreaCommand>(view);
}

// A short squeeze of the sprite, not of the hand's own transform. The scale is set to 1 before and
// after, since a punch that began during another one, say at 1.05, would otherwise take the
// stretched scale as its base.
void InClassHandMainActorController::PunchHandSprite() {
    auto* renderer = handSpriteRenderer.get();
    if (!renderer) return;
    // The callback runs 0.2 seconds later, so it holds a Ref and tests it instead of keeping a
    // plain pointer to a transform that may be gone.
    engine::Ref<engine::Transform> t(&renderer->transform());
    t->SetLocalScale({1, 1, 1});
    tween::PunchScale(*t, {0.1f, 0.03f, 0.1f}, 0.2f, 10, 1.0f).OnComplete([t] {
        if (auto* p = t.get()) p->SetLocalScale({1, 1, 1});
    });
}

void InClassHandMainActorController::PickUpTool(engine::Transform* onDesk, engine::Transform* inHand,
                                                const std::shared_ptr<engine::Sprite>& holding) {
    // The hand shifts by the gap between tool and hold point: with the hand at (0, 0), the tool at
    // (10, 4) and the hold point at (3, 1), the target is (7, 3), which brings the hold point to
    // (10, 4). The z value stays. If either transform is missing the hand stays put, but the
    // sequence still runs.
    engine::Vector3 target = transform().position();
    if (onDesk && inHand) {
        const engine::Vector3 a = onDesk->position(), b = inHand->position();
        target.x += a.x - b.x;
        target.y += a.y - b.y;
    }
    SwitchInputEnabled(false);
    SetSprite(openHand);
    // Ends any motion the mover still has, so that it doesn't work against the tween below.
    StopMover();
    engine::Sequence s = tween::NewSequence();
    s.SetTarget(*this);
    s.Append(tween::Move(transform(), target, pickupDelay).SetEase(Ease::InOutSine));
    // The grip closes after pickupDelay and input returns after twice that, 0.4 seconds by
    // default. PencilInteractable hides the desk pencil after its own pickupDelay, so the two
    // change together only while both delays are equal.
    s.AppendCallback([this, holding] { SetSprite(holding); });
    s.AppendInterval(pickupDelay);
    s.AppendCallback([this] {
        SetSpeed(holdingItemSpeed);
        SwitchInputEnabled(true);
    });
}

// Letting go happens on the spot: open hand for one pickupDelay, empty hand for another, then full
// speed and input again.
void InClassHandMainActorController::PutDownTool() {
    PunchHandSprite();
    // Once the questions are finished the range is left as it is, so putting a tool down no longer
    // opens the upper part of the screen.
    if (!(model_ && model_->AreQuestionsFinished)) screenYRange = Range(-50, 0);
    SwitchInputEnabled(false);
    SetSprite(openHand);
    engine::Sequence s = tween::NewSequence();
    s.SetTarget(*this);
    s.AppendInterval(pickupDelay);
    s.AppendCallback([this] { SetSprite(emptyHand); });
    s.AppendInterval(pickupDelay);
    s.AppendCallback([this] {
        SetSpeed(emptyHandSpeed);
        SwitchInputEnabled(true);
    });
}

// Commands from this class and from others, such as the pencil's PickUpPencil, take effect on the
// hand here. A new command type needs a case even if the hand ignores it, as with ExitMiddleView,
// because the default throws.
void InClassHandMainActorController::OnHandEvent(MorvLib::Module::SimpleEvent::Sender, const NotifyHandEventArgs& args) {
    switch (args.commandType) {
        case ECommandType::EnterMiddleView: SetSprite(emptyHand); break;
        case ECommandType::ExitMiddleView: break;
        case ECommandType::CoverInnerBook:
        case ECommandType::StandUpInnerBook: {
            // The hand follows the book's height: -14 when covered and -10 when upright by
            // default. Only the local y changes, and input is off until the move ends.
            const float y = args.commandType == ECommandType::CoverInnerBook ? coveredInnerBookY : stoodUpInnerBookY;
            SwitchInputEnabled(false);
            StopMover();
            engine::Sequence s = tween::NewSequence();
            s.SetTarget(*this);
            s.Append(tween::LocalMoveY(transform(), y, innerBookEaseDuration).SetEase(innerBookEase));
            s.AppendCallback([this] { SwitchInputEnabled(true); });
            break;
        }
        case ECommandType::PickUpPencil:
        case ECommandType::ReplaceEraserWithPencil:
            screenYRange = Range(-50, -20);
            PunchHandSprite();
            PickUpTool(pencilOnDesk.get(), pencilInHandPosition.get(), pencilHandIdle);
            break;
        case ECommandType::PutDownPencil:
        case ECommandType::PutDownEraser: PutDownTool(); break;
        case ECommandType::PickUpEraser:
        case ECommandType::ReplacePencilWithEraser:
            // Unlike the pencil's case, this leaves screenYRange alone: after a swap from the
            // pencil it is still (-50, -20).
            PickUpTool(eraserOnDesk.get(), eraserInHandPosition.get(), eraserHandIdle);
            break;
        case ECommandType::StartPokingEraser:
            SetSprite(pencilHandPoking);
            StopMover();
            // The mover stays disabled until the StopPokingEraser notification enables it again,
            // so every poke has to end with that command.
            if (auto* mover = moverController.get()) mover->SetEnabled(false);
            // Means that the shortest poke time is still running, not that the eraser is being
            // poked. With 0.3 seconds, a release at 0.1 only sets stopPokingRequested and the
            // timer sends the stop at 0.3; a release at 0.5 finds the flag cleared and sends it at
            // once.
            isPoking = true;
            stopPokingRequested = false;
            engine::AttachTimer(*this, pokeDuration, [this] {
                isPoking = false;
                if (stopPokingRequested) SendHandCommand(ECommandType::StopPokingEraser);
            });
            break;
        case ECommandType::StopPokingEraser:
            SetSprite(pencilHandIdle);
            if (auto* mover = moverController.get()) mover->SetEnabled(true);
            break;
        default: throw std::out_of_range("commandType");
    }
}

void InClassHandMainActorController::PerformInteraction(bool isPressed) {
    const EHandState state = model_ ? model_->HandState : EHandState::Empty;
    switch (state) {
        case EHandState::Empty: AbstractHandMainActorController::PerformInteraction(isPressed); break;
        case EHandState::Pencil:
            if (!isPressed) {
                if (isDrawing) StopDrawing();
                break;
            }
            // The order sets the priority: putting down beats drawing, and drawing beats poking.
            // In the drawing view CanPutDownPencil is false, so a press there goes on to the later
            // tests.
            if (CanPutDownPencil()) {
                SendHandCommand(IsPencilOverEraser() ? ECommandType::ReplacePencilWithEraser : ECommandType::PutDownPencil);
            } else if (IsToolTipOverDrawableArea()) {
                StartDrawing();
            } else if (IsPencilTipOverEraser()) {
                SendHandCommand(ECommandType::StartPokingEraser);
            } else if (noInteractionTween) {
                noInteractionTween.Restart(true);
            }
            break;
        case EHandState::Eraser:
            if (!isPressed) {
                SetSprite(eraserHandIdle);
                if (erasingTween) erasingTween.Pause();
                SetSpeed(emptyHandSpeed);
                break;
            }
            // The same priority as for the pencil, but without a test of the drawing view: only
            // the desk border keeps the eraser from being put down.
            if (CanPutDownEraser()) {
                SendHandCommand(IsEraserOverPencil() ? ECommandType::ReplaceEraserWithPencil : ECommandType::PutDownEraser);
            } else if (!IsToolTipOverDrawableArea()) {
                if (noInteractionTween) noInteractionTween.Restart(true);
            } else {
                SetSprite(eraserHandErasing);
                if (erasingTween) erasingTween.Play();
                SetSpeed(usingItemSpeed);
            }
            break;
        case EHandState::PokingEraser:
            if (isPressed) break;
            if (!isPoking) SendHandCommand(ECommandType::StopPokingEraser);
            else stopPokingRequested = true;
            break;
        default: throw std::out_of_range("HandState");
    }
}

// Trigger colliders count as well. A missing collider gives false, which the two CanPutDown tests
// turn into no border being in the way.
bool InClassHandMainActorController::OverlapsTaggedCollider(const engine::Collider2D* collider, const std::string& tag) {
    if (!collider) return false;
    engine::ContactFilter2D filter;
    filter.useTriggers = true;
    for (engine::Collider2D* other : engine::Physics2D::OverlapCollider(*collider, filter))
        if (other && other->gameObject().CompareTag(tag)) return true;
    return false;
}

bool InClassHandMainActorController::CanPutDownPencil() const {
    if (isInDrawingView) return false;
    return !OverlapsTaggedCollider(pencilPutDownCollider.get(), kDeskBorder);
}
bool InClassHandMainActorController::IsPencilOverEraser() const {
    return OverlapsTaggedCollider(pencilPutDownCollider.get(), kEraserTag);
}
bool InClassHandMainActorController::CanPutDownEraser() const {
    return !OverlapsTaggedCollider(eraserPutDownCollider.get(), kDeskBorder);
}
bool InClassHandMainActorController::IsEraserOverPencil() const {
    return OverlapsTaggedCollider(eraserPutDownCollider.get(), kPencilTag);
}

// Throws for Empty and PokingEraser, so IsToolTipOverDrawableArea may be called only while the
// pencil or the eraser is held.
engine::Transform* InClassHandMainActorController::ToolTip() const {
    const EHandState state = model_ ? model_->HandState : EHandState::Empty;
    switch (state) {
        case EHandState::Eraser: return eraserTip.get();
        case EHandState::Pencil: return pencilTip.get();
        default: throw std::out_of_range("HandState");
    }
}

namespace {
// Tests the single point under the tip on all layers, where OverlapsTaggedCollider tests a whole
// shape. A missing tip touches nothing.
bool AnyTaggedAt(const engine::Transform* tip, const char* tag) {
    if (!tip) return false;
    const engine::Vector3 p = tip->position();
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll({p.x, p.y}, ~0))
        if (c && c->gameObject().CompareTag(tag)) return true;
    return false;
}
}  // namespace

bool InClassHandMainActorController::IsToolTipOverDrawableArea() const { return AnyTaggedAt(ToolTip(), kDrawableArea); }
// Reads pencilTip directly instead of going through ToolTip, so it doesn't throw in any hand
// state.
bool InClassHandMainActorController::IsPencilTipOverEraser() const { return AnyTaggedAt(pencilTip.get(), kEraserTag); }

void InClassHandMainActorController::StartDrawing() {
    // Ends a rotation still running on the hand, such as the turn back to level from the last
    // StopDrawing, which would compete with the tilt.
    tween::Kill(transform());
    engine::Ref<InClassHandMainActorController> self(this);
    tween::LocalRotate(transform(), {0, 0, 0.5f}, 0.2f).OnComplete([this, self] {
        // The tilt takes 0.2 seconds, and the hand may be destroyed before it ends, so the Ref is
        // tested before any member is touched.
        if (!self) return;
        isDrawing = true;
        connectedThisStroke = false;
        SetSpeed(usingItemSpeed);
        const bool upright = model_ && model_->IsInnerBookUpright;
        // Chosen once per stroke. Drawing and release then go to the same canvas, even if the
        // inner book is turned in between.
        activeScratchManager = upright ? innerBookScratchManager : textBookScratchManager;
        const engine::Vector3 tip = pencilTip ? pencilTip->position() : transform().position();
        if (auto* canvas = activeScratchManager.get()) canvas->StartDrawAtWorldPosition(tip);
        if (upright) {
            if (auto* checker = drawingConnectivityChecker.get()) checker->StartDrawingAt({tip.x, tip.y});
        }
    });
}

// One step of the stroke per frame. HandState is tested before the drawable area because ToolTip
// throws without a tool. A stroke that leaves the area ends, and coming back with the button still
// held doesn't reopen it: that takes a new press.
void InClassHandMainActorController::UpdateDrawing() {
    // A stroke left open when the pencil left the hand (into the desk, say) ends here.
    if (!model_ || model_->HandState != EHandState::Pencil || !IsToolTipOverDrawableArea()) {
        StopDrawing();
        return;
    }
    const engine::Vector3 tip = pencilTip ? pencilTip->position() : transform().position();
    if (auto* canvas = activeScratchManager.get()) canvas->DrawAtWorldPosition(tip);
    if (model_->IsInnerBookUpright) {
        if (auto* checker = drawingConnectivityChecker.get()) {
            // The new point goes in before the question, so a stroke that joins the anchors in
            // this frame is noticed in this frame.
            checker->DrawWaypointAt({tip.x, tip.y});
            if (checker->IsConnected()) OnDrawingConnected();
        }
    }
}

// Runs on each frame of the stroke for which the checker reports a connection; StartDrawing clears
// the flag that lets the unlock through.
void InClassHandMainActorController::OnDrawingConnected() {
    if (auto* bg = drawingBgSpriteRenderer.get()) bg->SetColor(engine::Color(0, 0.5f, 0, 1));
    if (connectedThisStroke) return;  // once per stroke, not every frame of it
    connectedThisStroke = true;
    UnlockAchievement("L004_A0", kUnlockRule);
}

void InClassHandMainActorController::StopDrawing() {
    // Without this, a tilt still in progress could work against the turn back to level.
    tween::Kill(transform());
    tween::LocalRotate(transform(), {0, 0, 0}, 0.2f);
    isDrawing = false;
    SetSpeed(drawingViewSpeed);
    if (auto* canvas = activeScratchManager.get()) canvas->ReleaseDraw();
}

// The stroke step comes after the base update, so it uses the tip's position as that update left
// it.
void InClassHandMainActorController::Update() {
    AbstractHandMainActorController::Update();
    if (isDrawing) UpdateDrawing();
}

void InClassHandMainActorController::OnEnterDrawingArea(MorvLib::Module::SimpleEvent::Sender, const NotifyEnterDrawingAreaArgs& args) {
    if (args.isEntering) {
        // Set before the camera is switched on, because a blend takes its length when it starts.
        Send<Container::Command::ChangeCinemachineBlendTimeCommand>(1.5f);
        if (auto* cam = cameraDrawing.get()) cam->gameObject().SetActive(true);
        isInDrawingView = true;
        SetSpeed(drawingViewSpeed);
        return;
    }
    if (auto* cam = cameraDrawing.get()) cam->gameObject().SetActive(false);
    isInDrawingView = false;
    SetSpeed(holdingItemSpeed);
    // The blend out starts with the 1.5 seconds still set; the time goes to 2.0 only a second
    // later, for the changes that follow.
    engine::AttachTimer(*this, 1.0f, [this] {
        Send<Container::Command::ChangeCinemachineBlendTimeCommand>(2.0f);
    });
}

// Only a raised hand reacts. It rises, waits and comes down for args.duration each, so 0.5 gives a
// hop of 1.5 seconds, with the shaking paused until the end.
void InClassHandMainActorController::OnAnswerConfirmed(MorvLib::Module::SimpleEvent::Sender, const NotifyAnswerConfirmedArgs& args) {
    if (!model_ || model_->GameView.Value() != EGameView::Top) return;
    SetSprite(answerQuestionHand);
    SetQuestionShaking(false);
    answerSequence = tween::NewSequence();
    answerSequence.SetTarget(*this);
    answerSequence.Append(tween::LocalMove(transform(), raiseHandHighPosition, args.duration).SetEase(Ease::OutBounce));
    answerSequence.AppendInterval(args.duration);
    answerSequence.Append(tween::LocalMove(transform(), raiseHandPosition, args.duration).SetEase(Ease::OutSine));
    answerSequence.AppendCallback([this] {
        SetSprite(raisedHand);
        SetQuestionShaking(true);
    });
}

}  // namespace Codes::Levels::L004::Hands

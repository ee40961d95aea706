/*
 * Drives the hands of the reply level: the hand that taps the phone, the right hand that works on
 * the table, the item held in it, Johnny's hand, and the triggers that switch the right camera.
 * The hands don't call each other across the phone and table roles; they subscribe to the
 * container model's holding state and page, listen to its events, and send commands back while the
 * model is live. Holding state Phone gives control to the tapping hand, any other state gives it
 * to the right hand. Scripted moves are tweens, so input is switched off or moves are dropped
 * while one runs.
 */
#include "Codes/Levels/L042/WaitForMessageMainActorController.h"

#include "Codes/Levels/Common/Utils/LineRendererUtility.h"
#include "Codes/Levels/L042/Container/ViewController/PhoneChat.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L042 {

using Container::EPatternLockState;
using Container::EPhoneType;
using Container::EPlayerRightHandHoldingState;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;
using engine::Ease;

namespace {
// The hand is cast through IInputMoveActor first, which names the base by which the
// IGameInputActor pointer is reached. A hand without an input controller is simply not registered.
void RegisterHandInput(Common::Characters::Base::AbstractHandMainActorController& hand) {
    if (auto* input = hand.GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(&hand)));
}
// The tap of a finger: down to `z` in 0.1 s, back 0.1 s later.
void TapFinger(engine::Transform* finger, float z) {
    if (!finger) return;
    // A running tap is stopped first, otherwise its delayed return to 0 would still play in the
    // middle of the new tap.
    tween::Kill(*finger);
    tween::Rotate(*finger, {0, 0, z}, 0.1f).SetTarget(*finger);
    tween::Rotate(*finger, {0, 0, 0}, 0.1f).SetDelay(0.1f).SetTarget(*finger);
}
// Stands in for the hand's normal vertical range while it rests at its hidden mark.
constexpr MorvLib::Types::MinMaxFloat kNoClamp{-999.0f, 999.0f};
}  // namespace

// ---------------------------------------------------------------- the tapping hand

void WaitForMessageMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    RegisterHandInput(*this);
    SwitchInputEnabled(true);
    Listen<Event::NotifyTogglePhoneEventArgs>(*this, [this](const Event::NotifyTogglePhoneEventArgs& a) { OnTogglePhone(a); });
    Listen<Event::NotifyTakePhoneBackEventArgs>(*this, [this] { OnTakePhoneBack(); });
    Container::WaitForMessageContainer::StartingModel()->rightHandHoldingState.Subscribe(
        *this, [this](EPlayerRightHandHoldingState s) { OnHoldingStateChanged(s); });
    // Keeps the normal range, since LeaveThePhone overwrites screenYRange and the next return to
    // the phone needs it back.
    savedScreenYRange = screenYRange;
}

// Falls back to page 0 once the model is gone, so callers need no null check.
int WaitForMessageMainActorController::Page() {
    auto* model = Container::WaitForMessageContainer::LiveModel();
    return model ? model->currentPageIndex.Value() : 0;
}

// Input comes on only for Phone, and only after the hand has reached its mark. Without a show
// mark, the hand neither moves nor gets input from here.
void WaitForMessageMainActorController::OnHoldingStateChanged(EPlayerRightHandHoldingState state) {
    if (state != EPlayerRightHandHoldingState::Phone) {
        SwitchInputEnabled(false);
        return;
    }
    auto* mark = handShowPosMark.get();
    if (!mark) return;
    tween::Move(transform(), mark->position(), handAutoMoveDuration).SetEase(Ease::InOutCubic).SetTarget(*this).OnComplete(*this, [this] {
        // The normal range returns on arrival and not before, because the move starts from
        // wherever LeaveThePhone left the hand.
        screenYRange = savedScreenYRange;
        SwitchInputEnabled(true);
        auto* model = Container::WaitForMessageContainer::LiveModel();
        // Picking the phone up makes the lock ready for a new pattern, but a running lock-out must
        // survive it, so Locked is left alone.
        if (model && model->patternLockState.Value() != EPatternLockState::Locked)
            SendWhileLive(Command::ChangePatternLockStateCommand(EPatternLockState::Unlinked));
    });
}

// Shared way out for putting the phone down and for Johnny taking it. Input goes off first so that
// the player can't steer against the tween.
void WaitForMessageMainActorController::LeaveThePhone() {
    SwitchInputEnabled(false);
    if (auto* mark = handHidePosMark.get())
        tween::Move(transform(), mark->position(), handAutoMoveDuration).SetEase(Ease::InOutCubic).SetTarget(*this);
    screenYRange = kNoClamp;
}

void WaitForMessageMainActorController::OnTogglePhone(const Event::NotifyTogglePhoneEventArgs& args) {
    SwitchInputEnabled(false);
    // A pick-up only cuts the input here; the move to the phone starts when the holding state
    // becomes Phone.
    if (args.isPickUp) return;
    LeaveThePhone();
}

void WaitForMessageMainActorController::OnTakePhoneBack() { LeaveThePhone(); }

void WaitForMessageMainActorController::PerformMove(engine::Vector2 direction) {
    if (Page() != Container::kQuickDrawPage) AbstractHandMainActorController::PerformMove(direction);
}

// Turns a press into a pattern's start and a release into its end. The finger's tap plays even on
// the duel page, where the rest is skipped. A press counts only in Unlinked and a release only in
// Linking, so releasing after the lock has left Linking sends nothing.
void WaitForMessageMainActorController::PerformInteraction(bool isPressed) {
    if (isPressed) TapFinger(finger.get(), fingerClickRotateZ);
    if (Page() == Container::kQuickDrawPage) return;
    AbstractHandMainActorController::PerformInteraction(isPressed);
    auto* model = Container::WaitForMessageContainer::LiveModel();
    if (!model) return;
    const EPatternLockState lock = model->patternLockState.Value();
    if (isPressed && lock == EPatternLockState::Unlinked)
        SendWhileLive(Command::ChangePatternLockStateCommand(EPatternLockState::Linking));
    else if (!isPressed && lock == EPatternLockState::Linking)
        SendWhileLive(Command::ChangePatternLockStateCommand(EPatternLockState::Finished));
}

namespace Container::ViewController {

// ---------------------------------------------------------------- the hand holding items

void HandWithItemController::Start() {
    // Runs its body once: a second run would subscribe twice and could record a rest position
    // taken in the middle of a tap.
    if (started) return;
    started = true;
    restLocalPosition = transform().localPosition();
    WaitForMessageContainer::StartingModel()->rightHandHoldingState.Subscribe(*this, [this](EPlayerRightHandHoldingState s) {
        OnHoldingStateChanged(s);
    });
}

// Hides every item, then shows the one that matches the state. Empty and Phone have no item, so
// the whole object goes off; that is why it is switched on again at the top.
void HandWithItemController::OnHoldingStateChanged(EPlayerRightHandHoldingState state) {
    gameObject().SetActive(true);
    for (auto* r : {yellowHighlighter.get(), blueHighlighter.get(), greenHighlighter.get(), redHighlighter.get(), witeOut.get()})
        if (r) r->gameObject().SetActive(false);
    engine::SpriteRenderer* item = nullptr;
    switch (state) {
        case EPlayerRightHandHoldingState::RedHighlighter: item = redHighlighter.get(); break;
        case EPlayerRightHandHoldingState::GreenHighlighter: item = greenHighlighter.get(); break;
        case EPlayerRightHandHoldingState::BlueHighlighter: item = blueHighlighter.get(); break;
        case EPlayerRightHandHoldingState::YellowHighlighter: item = yellowHighlighter.get(); break;
        case EPlayerRightHandHoldingState::WiteOut: item = witeOut.get(); break;
        default: break;
    }
    currentItem = item;
    if (!item) {
        gameObject().SetActive(false);
        return;
    }
    item->gameObject().SetActive(true);
    item->transform().SetLocalScale({1.1f, 1.1f, 1.1f});
    tween::Scale(item->transform(), 1.0f, 0.1f).SetEase(Ease::OutCubic).SetTarget(item->transform());
}

// A short press-and-return of item, thumb and hand, 0.1 s each way. The thumb's resting angle is
// 3.5 degrees, and 0 is its pressed pose.
void HandWithItemController::ClickEffect() {
    if (auto* item = currentItem.get()) {
        tween::ScaleY(item->transform(), 1.05f, 0.1f).SetTarget(item->transform());
        tween::ScaleY(item->transform(), 1.0f, 0.1f).SetDelay(0.1f).SetTarget(item->transform());
    }
    if (auto* t = thumb.get()) {
        tween::Kill(*t);
        tween::LocalRotate(*t, {0, 0, 0}, 0.1f).SetTarget(*t);
        tween::LocalRotate(*t, {0, 0, 3.5f}, 0.1f).SetDelay(0.1f).SetTarget(*t);
    }
    tween::Kill(transform());
    // Both targets are counted from the stored rest position, not from the current one, so quick
    // repeated taps can't make the hand drift.
    tween::LocalMove(transform(), restLocalPosition + clickOffset, 0.1f).SetTarget(transform());
    tween::LocalMove(transform(), restLocalPosition, 0.1f).SetDelay(0.1f).SetTarget(transform());
}

// Holds the pressed pose for as long as a line is drawn; EndUseItemEffect must follow to bring
// thumb and item back to the angle and scale that ClickEffect also ends on.
void HandWithItemController::StartUseItemEffect() {
    if (auto* t = thumb.get()) {
        tween::Kill(*t);
        tween::LocalRotate(*t, {0, 0, -3.0f}, 0.2f).SetEase(Ease::OutBack).SetTarget(*t);
    }
    if (auto* item = currentItem.get()) tween::ScaleY(item->transform(), 1.1f, 0.2f).SetEase(Ease::OutBack).SetTarget(item->transform());
}

void HandWithItemController::EndUseItemEffect() {
    if (auto* t = thumb.get()) {
        tween::Kill(*t);
        tween::LocalRotate(*t, {0, 0, 3.5f}, 0.2f).SetEase(Ease::OutCubic).SetTarget(*t);
    }
    if (auto* item = currentItem.get()) tween::ScaleY(item->transform(), 1.0f, 0.2f).SetEase(Ease::OutCubic).SetTarget(item->transform());
}

// ---------------------------------------------------------------- the right hand

void WaitForMessageRightHandSubController::InitActor() {
    AbstractHandMainActorController::InitActor();
    RegisterHandInput(*this);
    SwitchInputEnabled(false);
    Listen<Event::NotifyTogglePhoneEventArgs>(*this, [this](const Event::NotifyTogglePhoneEventArgs& a) {
        SwitchInputEnabled(false);
        if (a.isPickUp)
            if (auto* h = hand.get()) h->gameObject().SetActive(false);
    });
    Listen<Event::NotifyTakePhoneBackEventArgs>(*this, [this] { OnTakePhoneBack(); });
    auto* model = WaitForMessageContainer::StartingModel();
    model->rightHandHoldingState.Subscribe(*this, [this](EPlayerRightHandHoldingState s) { OnHoldingStateChanged(s); });
    model->currentPageIndex.Subscribe(*this, [this](int page) { OnPageChanged(page); });
}

// The bare hand is shown only for Empty. With an item the input stays on but the bare hand is
// hidden, as HandWithItemController shows its own.
void WaitForMessageRightHandSubController::OnHoldingStateChanged(EPlayerRightHandHoldingState state) {
    auto* h = hand.get();
    switch (state) {
        case EPlayerRightHandHoldingState::Phone:
            SwitchInputEnabled(false);
            if (h) h->gameObject().SetActive(false);
            break;
        case EPlayerRightHandHoldingState::Empty:
            SwitchInputEnabled(true);
            if (h) h->gameObject().SetActive(true);
            break;
        default:
            SwitchInputEnabled(true);
            if (h) h->gameObject().SetActive(false);
            break;
    }
}

void WaitForMessageRightHandSubController::SetShake(bool on) {
    if (auto* s = shakePivot.get()) s->SetEnabled(on);
}

// Entering the duel page empties the hand, moves it to the phone mark and starts the shake;
// leaving the page frees the movement again.
void WaitForMessageRightHandSubController::OnPageChanged(int page) {
    if (page != kQuickDrawPage) {
        isInQuickDraw = false;
        SetShake(false);
        return;
    }
    isInQuickDraw = true;
    SendWhileLive(Command::ChangePlayerRightHandHoldingStateCommand(EPlayerRightHandHoldingState::Empty));
    // Calls the base directly to stop the current motion: isInQuickDraw is already set, so this
    // class's own PerformMove would return without doing anything.
    AbstractHandMainActorController::PerformMove({0, 0});
    if (auto* mark = phoneOnTableMark.get())
        tween::Move(transform(), mark->position(), handMoveSpeed).SetSpeedBased().SetTarget(*this);
    SetShake(true);
}

// Waits 3 s, then places the hand 15 units below the phone mark and slides it up in 1 s, empty.
// Without a mark it stays where it is and only the state changes.
void WaitForMessageRightHandSubController::OnTakePhoneBack() {
    RxTimerExtension::AttachRxTimer(*this, 3.0f, [this] {
        auto* mark = phoneOnTableMark.get();
        if (mark) transform().SetPosition(mark->position() - engine::Vector3{0, 15.0f, 0});
        SendWhileLive(Command::ChangePlayerRightHandHoldingStateCommand(EPlayerRightHandHoldingState::Empty));
        PerformMove({0, 0});
        if (!mark) return;
        tween::Move(transform(), mark->position(), 1.0f).SetEase(Ease::OutCubic).SetTarget(*this).OnComplete(*this, [this] {
            SwitchInputEnabled(true);
        });
    });
}

void WaitForMessageRightHandSubController::PerformMove(engine::Vector2 direction) {
    // While drawing or duelling, tweens own the hand's position, and the player's steering would
    // pull against them.
    if (isDrawing || isInQuickDraw) return;
    AbstractHandMainActorController::PerformMove(direction);
}

void WaitForMessageRightHandSubController::PerformInteraction(bool isPressed) {
    if (isPressed) {
        TapFinger(finger.get(), fingerClickRotateZ);
        if (auto* items = handWithItemController.get()) items->ClickEffect();
    }
    // Touches are dropped while drawing but not in the duel, which is played by touching the
    // phone.
    if (isDrawing) return;
    auto* actor = interactableActor.get();
    // A press with nothing under the finger answers with a 0.1 s shake.
    if (isPressed && actor && actor->InteractableItemsCount() == 0) {
        if (auto* pivot = shakePivot.get()) {
            auto& t = pivot->transform();
            tween::Kill(t);
            // A killed shake can leave the pivot displaced, so its pose is reset before the next
            // one starts.
            t.SetLocalPosition({0, 0, 0});
            t.SetLocalRotation(engine::Quaternion::identity());
            tween::ShakePosition(t, 0.1f, engine::Vector3{0.15f, 0.15f, 0}, {.vibrato = 50, .randomness = 90, .snapping = false, .fadeOut = false})
                .SetTarget(t);
        }
    }
    AbstractHandMainActorController::PerformInteraction(isPressed);
}

// First half of drawing a line: brings the hand to the start. It sets isDrawing, which only
// MoveHandAlongLine clears, so the completion has to lead there or the hand stays blocked for
// moves and touches.
void WaitForMessageRightHandSubController::MoveHandToDrawingStartPos(const engine::Vector3& position, std::function<void()> completion) {
    isDrawing = true;
    AbstractHandMainActorController::PerformMove({0, 0});
    tween::Move(transform(), position, handMoveSpeed).SetSpeedBased().SetTarget(*this).OnComplete(*this, [this, completion] {
        if (auto* items = handWithItemController.get()) items->StartUseItemEffect();
        if (completion) completion();
    });
}

// Second half of drawing: follows the path and then releases the hand. The returned value is the
// speed in units per second, not the duration.
float WaitForMessageRightHandSubController::MoveHandAlongLine(const std::vector<engine::Vector3>& path, std::function<void()> completion) {
    tween::Path(transform(), path, drawLineSpeed).SetSpeedBased().SetTarget(*this).OnComplete(*this, [this, completion] {
        if (auto* items = handWithItemController.get()) items->EndUseItemEffect();
        // Cleared before PerformMove, which would otherwise ignore the call, and before the
        // completion, so that the caller finds the hand free.
        isDrawing = false;
        PerformMove({0, 0});
        if (completion) completion();
    });
    if (auto* pivot = shakePivot.get()) {
        const float length = Common::Utils::LineRendererUtility::GetTotalLength(path);
        // The wobble lasts as long as the stroke, length divided by speed: a path of 6 units at
        // speed 3 gives 2 s.
        tween::ShakeRotation(pivot->transform(), length / drawLineSpeed, engine::Vector3{0, 0, 1},
                             {.vibrato = 5, .randomness = 90, .snapping = false, .fadeOut = false})
            .SetTarget(pivot->transform());
    }
    return drawLineSpeed;
}

// ---------------------------------------------------------------- Johnny's hand

void JohnnyHandController::Start() {
    Listen<Event::NotifyTakePhoneBackEventArgs>(*this, [this] { TakePhoneBack(); });
    gameObject().SetActive(false);
}

// A chain in which each step starts when the previous one completes: reach, grab, a fading shake
// as if tugging, then withdrawal and hiding.
void JohnnyHandController::TakePhoneBack() {
    gameObject().SetActive(true);
    if (auto* g = handGrab.get()) g->gameObject().SetActive(false);
    if (auto* r = handReach.get()) r->gameObject().SetActive(true);
    tween::LocalMove(transform(), grabPos, reachDuration).SetEase(Ease::OutCubic).SetTarget(*this).OnComplete(*this, [this] {
        // From here the phone is a child of the hand, so the later tweens of the hand carry it
        // along without moving it themselves.
        if (auto* phone = johnnyPhoneController.get()) phone->transform().SetParent(&transform(), true);
        if (auto* r = handReach.get()) r->gameObject().SetActive(false);
        if (auto* g = handGrab.get()) g->gameObject().SetActive(true);
        tween::ShakePosition(transform(), holdDuration, engine::Vector3{1, 1, 1}, {.vibrato = 40, .randomness = 90, .snapping = false, .fadeOut = true})
            .SetTarget(*this)
            .OnComplete(*this, [this] {
                tween::LocalMove(transform(), hidePos, takeBackDuration).SetEase(Ease::InCubic).SetTarget(*this).OnComplete(*this, [this] {
                    gameObject().SetActive(false);
                    MorvLib::Core::Logger::D::Log("Change back to right hand sub controller");
                });
            });
    });
}

// ---------------------------------------------------------------- cameras

void VcamGroupController::Start() {
    Listen<Event::NotifyToggleRightCameraEventArgs>(*this, [this](const Event::NotifyToggleRightCameraEventArgs& a) {
        if (auto* cam = rightCamera.get()) cam->SetActive(a.isToRight);
    });
}

void ToggleCameraTrigger::Start() {
    // Once the phone has been taken back, this trigger no longer switches the camera.
    Listen<Event::NotifyTakePhoneBackEventArgs>(*this, [this] { gameObject().SetActive(false); });
}

void ToggleCameraTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    // Reacts only to the collider whose object carries the right hand controller; isToRight sets
    // which way this trigger switches.
    if (other.gameObject().GetComponent<WaitForMessageRightHandSubController>())
        SendWhileLive(Command::ToggleRightCameraCommand(isToRight));
}

}  // namespace Container::ViewController

}  // namespace Codes::Levels::L042

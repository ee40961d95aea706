/*
 * Plays the fireman's visit as a relay of tween sequences, where each controller ends its part by
 * sending a command and the next one starts from a Notify event. The rope brings him down and
 * sends the jump in, the figure in the car walks to the panel and reports it in use, and the hand
 * presses the buttons and reports it free. That sends the figure back out and the rope up again,
 * which sets the car's state to Closing. One event type serves both directions through its flag,
 * so each handler first drops the direction that isn't its own.
 */
#include "Codes/Levels/L066/Container/ViewController/FiremanControllers.h"

#include <utility>

#include "Codes/Levels/L066/Container/ViewController/ElevatorButton.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L066 {

using Container::Command::FiremanJumpCommand;
using Container::Command::FiremanUsePanelCommand;
using Container::Event::NotifyFiremanJumpArgs;
using Container::Event::NotifyFiremanUsePanelArgs;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace {
// Changes y alone, so the x and z set in the scene survive; a missing transform is skipped.
void L066FiremanSetLocalY(engine::Transform* t, float y) {
    if (!t) return;
    auto p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
}
void L066FiremanShow(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
void L066FiremanPlayDashLines(engine::Animator* animator, const std::string& state) {
    if (animator) animator->Play(state);
}
}  // namespace

// ---- the rope

void FireManOnRopeController::Start() {
    // Max is the raised end of both ranges and Min the lowered one, so the rope and the fireman
    // wait above until the first call.
    L066FiremanSetLocalY(rope.get(), ropeMoveRangeY.Max);
    L066FiremanSetLocalY(firemanOnRope.get(), firemanMoveRangeY.Max);
    if (auto* model = Model()) model->ElevatorState.Subscribe(*this, [this](ElevatorState s) { OnElevatorStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyFiremanJumpArgs>::Create(this, [this](Sender, const NotifyFiremanJumpArgs& e) { OnFiremanJump(e.isJumpingIn); }));
}

// On the first call the jump comes after 2 + 0.5 + 1.5 + 1 + 0.5 = 5.5 s. A missing rope or
// fireman drops only its own tween; the waits and the jump still follow.
void FireManOnRopeController::OnElevatorStateChanged(ElevatorState state) {
    if (state != ElevatorState::Fireman) return;
    // The limit is tested before doubling: 1 becomes 2 on the first call, 2^19 still becomes 2^20,
    // and from then on the value stays.
    if (descentDelay < kMaxDescentDelay) descentDelay *= 2;
    auto seq = engine::tween::NewSequence();
    seq.AppendInterval(static_cast<float>(descentDelay));
    if (auto* r = rope.get()) seq.Append(engine::tween::LocalMoveY(*r, ropeMoveRangeY.Min, 0.5f).SetEase(engine::Ease::OutCubic));
    seq.AppendInterval(1.5f);
    if (auto* f = firemanOnRope.get()) seq.Append(engine::tween::LocalMoveY(*f, firemanMoveRangeY.Min, 1.0f).SetEase(engine::Ease::OutCubic));
    seq.AppendInterval(0.5f);
    seq.AppendCallback(*this, [this] { JumpIntoElevator(); });
}

void FireManOnRopeController::JumpIntoElevator() {
    L066FiremanShow(firemanOnRope.get(), false);
    Send<FiremanJumpCommand>(true);
}

// Only the jump out matters here, since the jump in is this controller's own doing. The figure on
// the rope reappears at once, and Closing follows after 0.2 + 1 + 1 = 2.2 s.
void FireManOnRopeController::OnFiremanJump(bool isJumpingIn) {
    if (isJumpingIn) return;
    L066FiremanShow(firemanOnRope.get(), true);
    auto seq = engine::tween::NewSequence();
    if (auto* f = firemanOnRope.get()) seq.Append(engine::tween::PunchScale(*f, engine::Vector3(0.1f, 0.1f, 0.1f), 0.2f, 10, 1.0f));
    seq.AppendInterval(1.0f);
    if (auto* f = firemanOnRope.get()) seq.Append(engine::tween::LocalMoveY(*f, firemanMoveRangeY.Max, 1.0f).SetEase(engine::Ease::InCubic));
    // Join runs this beside the fireman's climb, so both rise together within the same second.
    if (auto* r = rope.get()) seq.Join(engine::tween::LocalMoveY(*r, ropeMoveRangeY.Max, 1.0f).SetEase(engine::Ease::InCubic));
    seq.AppendCallback(*this, [this] { FinishClimbUp(); });
}

void FireManOnRopeController::FinishClimbUp() {
    if (auto* model = Model()) model->ElevatorState.SetValue(ElevatorState::Closing);
}

// ---- the fireman in the car

void FireManInElevatorController::Start() {
    L066FiremanShow(firemanReadyJumpFront.get(), false);
    L066FiremanShow(firemanReadyJumpBack.get(), false);
    // The renderer has to be fetched before ShowFigure(false), which does nothing while
    // firemanRenderer is empty.
    if (auto* spine = firemanSpineController.get()) firemanRenderer = spine->skeletonAnimation.get();
    ShowFigure(false);
    // Taken before any walk, as this is the place OnFiremanUsePanel brings him back to.
    startLocalPosition = transform().localPosition();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyFiremanJumpArgs>::Create(this, [this](Sender, const NotifyFiremanJumpArgs& e) { OnFiremanJump(e.isJumpingIn); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyFiremanUsePanelArgs>::Create(this, [this](Sender, const NotifyFiremanUsePanelArgs& e) { OnFiremanUsePanel(e.isUsing); }));
}

void FireManInElevatorController::Play(const std::string& clip) {
    if (auto* spine = firemanSpineController.get()) spine->ForcePlayAnimation(clip, 1, true, false, true);
}

void FireManInElevatorController::Face(bool right) {
    using Direction = Common::Characters::Spine::SpineBaseController::Direction;
    if (auto* spine = firemanSpineController.get()) spine->SetFaceDirection(right ? Direction::Right : Direction::Left);
}

void FireManInElevatorController::SetSkin(const std::string& skin) {
    if (auto* spine = firemanSpineController.get()) spine->SetSkin(skin);
}

// Switches the renderer and not the object, so the transform keeps its place and can still be
// moved while he is unseen.
void FireManInElevatorController::ShowFigure(bool on) {
    if (auto* r = firemanRenderer.get()) r->SetEnabled(on);
}

// Skin, clip and facing are set while the renderer is still off, so he is already right when he
// appears. He reaches the panel 0.2 + 0.5 + 0.5 + 1.5 = 2.7 s after the event.
void FireManInElevatorController::OnFiremanJump(bool isJumpingIn) {
    if (!isJumpingIn) return;
    L066FiremanShow(firemanReadyJumpFront.get(), true);
    L066FiremanPlayDashLines(jumpFrontDashLineAnimator.get(), dashLineState);
    SetSkin(frontSkin);
    Play(idleAnim);
    Face(false);
    // Read once, when the sequence is built. Without a pressButtonPoint he walks on the spot for
    // the same 1.5 s, and the panel is still used.
    const engine::Vector3 panelPoint = pressButtonPoint ? pressButtonPoint->position() : transform().position();
    auto seq = engine::tween::NewSequence();
    if (auto* j = firemanReadyJumpFront.get()) seq.Append(engine::tween::PunchScale(*j, engine::Vector3(0.1f, 0.1f, 0.1f), 0.2f, 10, 1.0f));
    seq.AppendInterval(0.5f);
    // The crouched picture and the skeleton change places in one callback, so he is never seen
    // twice or missing.
    seq.AppendCallback(*this, [this] {
        L066FiremanShow(firemanReadyJumpFront.get(), false);
        ShowFigure(true);
    });
    seq.AppendInterval(0.5f);
    seq.AppendCallback(*this, [this] { Play(walkAnim); });
    seq.Append(engine::tween::Move(transform(), panelPoint, 1.5f).SetEase(engine::Ease::Linear));
    seq.AppendCallback(*this, [this] {
        SetSkin(backSkin);
        Play(idleBackAnim);
        Send<FiremanUsePanelCommand>(true);
    });
}

// The true flag belongs to the hand; false means that it has finished. The jump out is sent 0.5 +
// 1.5 + 0.5 + 0.2 + 0.5 = 3.2 s later.
void FireManInElevatorController::OnFiremanUsePanel(bool isUsing) {
    if (isUsing) return;
    auto seq = engine::tween::NewSequence();
    seq.AppendInterval(0.5f);
    seq.AppendCallback(*this, [this] {
        Play(walkBackAnim);
        Face(true);
    });
    // A local move, because startLocalPosition was taken in the parent's space, while the walk in
    // went to a world position.
    seq.Append(engine::tween::LocalMove(transform(), startLocalPosition, 1.5f).SetEase(engine::Ease::Linear));
    seq.AppendCallback(*this, [this] { Play(idleBackAnim); });
    seq.AppendInterval(0.5f);
    seq.AppendCallback(*this, [this] {
        ShowFigure(false);
        L066FiremanShow(firemanReadyJumpBack.get(), true);
    });
    if (auto* j = firemanReadyJumpBack.get()) seq.Append(engine::tween::PunchScale(*j, engine::Vector3(0.1f, 0.1f, 0.1f), 0.2f, 10, 1.0f));
    seq.AppendInterval(0.5f);
    seq.AppendCallback(*this, [this] {
        L066FiremanShow(firemanReadyJumpBack.get(), false);
        L066FiremanPlayDashLines(jumpBackDashLineAnimator.get(), dashLineState);
        Send<FiremanJumpCommand>(false);
    });
}

// ---- his hand

void FiremanHandController::Start() {
    startLocalPosition = transform().localPosition();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyFiremanUsePanelArgs>::Create(this, [this](Sender, const NotifyFiremanUsePanelArgs& e) { OnFiremanUsePanel(e.isUsing); }));
}

// The whole route is laid out in advance, so each leg is timed from the previous button, p, and
// not from where the hand really is: 3 units at speed 15 take 0.2 s. Button positions are used as
// the hand's own local targets, so both must share the same parent space. handSpeed must not be
// zero.
void FiremanHandController::OnFiremanUsePanel(bool isUsing) {
    if (!isUsing) return;
    auto seq = engine::tween::NewSequence();
    engine::Vector3 p = startLocalPosition;
    for (const auto& ref : elevatorButtons) {
        auto* b = ref.get();
        // An empty entry leaves p alone, so the next leg is measured from the last button really
        // visited.
        if (!b) continue;
        const engine::Vector3 q = b->transform().localPosition();
        seq.Append(engine::tween::LocalMove(transform(), q, (p - q).magnitude() / handSpeed).SetEase(engine::Ease::InSine));
        p = q;
        if (auto* f = indexFinger.get()) seq.Append(engine::tween::ScaleY(*f, 0.9f, 0.1f));
        // The reference is copied because the callback runs long after the loop, and it is checked
        // again at the moment of the press.
        seq.AppendCallback(*this, [ref] {
            if (auto* button = ref.get()) button->PressAndDelayReset(0.5f);
        });
        if (auto* f = indexFinger.get()) seq.Append(engine::tween::ScaleY(*f, 1.0f, 0.1f));
    }
    seq.AppendCallback(*this, [this] { ReturnToStart(); });
}

void FiremanHandController::ReturnToStart() {
    // With SetSpeedBased the third argument is a speed and not a duration: 7.5 units at 15 take
    // 0.5 s.
    engine::tween::LocalMove(transform(), startLocalPosition, handSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::InSine)
        .OnComplete(*this, [this] { FinishPanelUseAndShuffle(); });
}

// Runs once the hand is home, when the finished sequence no longer needs the list's order. The
// first visit therefore follows the scene's order and later ones a shuffled one.
void FiremanHandController::FinishPanelUseAndShuffle() {
    Send<FiremanUsePanelCommand>(false);
    const int n = static_cast<int>(elevatorButtons.size());
    for (int i = 0; i < n; ++i) {
        // Each place swaps with itself or a later one, so j must stay below n. An empty list skips
        // the loop.
        const int j = engine::Random::Range(i, n);
        std::swap(elevatorButtons[static_cast<size_t>(i)], elevatorButtons[static_cast<size_t>(j)]);
    }
}

}  // namespace Codes::Levels::L066

/*
 * Runs the clerks' chat as a chain of timed states. A new clerksState value reaches
 * OnClerksStateChanged, which drops the waiting timer, turns the middle clerk and calls the
 * state's entry; the entry sets pictures and clips and schedules the next state through a command
 * that leads back to the same handler. The timer in stateTimer is thus the one pending step, while
 * talkingTimer runs beside it and decides only at the right side's pause whether another round
 * follows. MidStop leaves the chain for a coroutine that plays the ending. The small helpers skip
 * their step when a scene reference is null.
 */
#include "Codes/Levels/L073/Container/ViewController/ClerksController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L073::Container::ViewController {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
void ShowClerkPart(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
// Gives null for a missing animator, which ShowClerkPart, PunchScale and SetScaleX accept, so
// callers pass the result on unchecked.
engine::Transform* PartOf(engine::Animator* animator) { return animator ? &animator->transform() : nullptr; }
}  // namespace

bool ClerksController::IsLeftState(EClerksState state) { return ClerksStateName(state).find("Left") != std::string_view::npos; }

void ClerksController::Start() {
    Container::WaitClerkChattingContainer::StartingModel()->clerksState.Subscribe(*this, [this](EClerksState s) { OnClerksStateChanged(s); });
    // The middle clerk's working picture stays hidden through the whole chat; the end of
    // PlayClosingRoutine shows it.
    if (auto* r = midClerkWorkRenderer.get()) r->SetEnabled(false);
    ShowClerkPart(leftClerkGettingHit.get(), false);
    talkingTimer = talkingTimerMax;
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void ClerksController::OnInteractionUpdate() {
    // Lets one value below zero through and then stops: with 0.01 s left and a frame of 0.02 s the
    // timer ends at -0.01 and stays there.
    if (talkingTimer < 0.0f) return;
    talkingTimer -= engine::Time::deltaTime();
}

engine::Transform* ClerksController::Mid() { return PartOf(midClerkTalkAnimator.get()); }

// Both tween callbacks put back the scale recorded at this call. Whatever has to last, such as the
// side set by FaceMid, must therefore be written before the punch; a scale change made during its
// 0.35 s is overwritten when it completes.
void ClerksController::PunchScale(engine::Transform* t) {
    if (!t) return;
    // The scale to put back is kept on the clerks, one slot a punched part, so that the tween's
    // callbacks hold no more than the slot's number.
    int slot = 0;
    while (slot < kPunchSlots && punched_[slot].part && punched_[slot].part != t) ++slot;
    // With all 8 slots held by other parts, the first one is reused. A part punched earlier finds
    // its own slot again, so repeated punches take up no further room.
    if (slot == kPunchSlots) slot = 0;
    punched_[slot] = {t, t->localScale()};
    auto reset = [this, slot] {
        if (auto* part = punched_[slot].part) part->SetLocalScale(punched_[slot].scale);
    };
    // Every punch of the clerks is the zero vector, which stands for a small vertical one.
    tween::PunchScale(*t, {0.0f, 0.05f, 0.0f}, kPunchDuration, 10, 1.0f).OnStart(*this, reset).OnComplete(*this, reset);
}

void ClerksController::FaceMid(bool left) {
    if (auto* mid = Mid()) {
        auto s = mid->localScale();
        // The side is the sign of the x scale, and its size becomes 1 whatever it was; y and z are
        // kept.
        s.x = left ? -1.0f : 1.0f;
        mid->SetLocalScale(s);
    }
}

void ClerksController::SetMidX(float x) {
    if (auto* mid = Mid()) {
        auto p = mid->localPosition();
        p.x = x;
        mid->SetLocalPosition(p);
    }
}

void ClerksController::Play(engine::Animator* animator, const std::string& state) {
    if (animator) animator->Play(state);
}

void ClerksController::SetScaleX(engine::Animator* animator, float x) {
    if (auto* t = PartOf(animator)) {
        auto s = t->localScale();
        s.x = x;
        t->SetLocalScale(s);
    }
}

void ClerksController::ScheduleClerksState(float delay, EClerksState next) {
    stateTimer = RxTimerExtension::AttachRxTimer(*this, delay, [this, next] { Send<Command::ChangeClerksStateCommand>(next); });
}

void ClerksController::OnClerksStateChanged(EClerksState state) {
    // Must come before the new entry schedules its own step. A talk cut short by a pen may still
    // have many seconds on its timer, which would otherwise fire later and force LeftMidPause or
    // RightMidPause into the middle of another state.
    stateTimer.DisposableTimer.Dispose();
    // Formatted into the logger's own room: a change of state takes no memory.
    D::Log("L073: the clerks are in {0}", MorvLib::Core::Logger::LogType::Information, engine::Color(1, 1, 1, 1), ClerksStateName(state).data());
    if (IsLeftState(state)) {
        TurnMidToLeft();
    } else if (state == EClerksState::MidStop) {
        // Leaves before the switch, since MidStop has no entry method and schedules nothing, so
        // the chain ends here. The task is detached and its waits do not hold up this handler.
        PlayClosingRoutine().Forget();
        return;
    } else {
        TurnMidToRight();
    }
    // The turn above has already set the middle clerk's side, so a punch in an entry records the
    // new facing and not the old one.
    switch (state) {
        case EClerksState::LeftMidStart: EnterLeftMidStart(); break;
        case EClerksState::LeftMidTalk: EnterLeftMidTalk(); break;
        case EClerksState::LeftMidInterrupt: EnterLeftMidInterrupt(); break;
        case EClerksState::LeftMidPause: EnterLeftMidPause(); break;
        case EClerksState::RightMidStart: EnterRightMidStart(); break;
        case EClerksState::RightMidTalk: EnterRightMidTalk(); break;
        case EClerksState::RightMidPause: EnterRightMidPause(); break;
        case EClerksState::RightMidDodge: EnterRightMidDodge(); break;
        case EClerksState::MidStop: break;
    }
}

// The right clerk works while the middle one faces the left.
void ClerksController::TurnMidToLeft() {
    ShowClerkPart(rightClerkWork.get(), true);
    ShowClerkPart(PartOf(rightClerkTalkAnimator.get()), false);
    SetMidX(midFaceLeftX);
    FaceMid(true);
}

// The left clerk works while the middle one faces the right.
void ClerksController::TurnMidToRight() {
    ShowClerkPart(leftClerkWork.get(), true);
    ShowClerkPart(leftClerkTalk.get(), false);
    // Needed after LeftMidInterrupt, which goes straight to RightMidStart: that entry touches only
    // the middle and right clerks and would leave the hit picture showing.
    ShowClerkPart(leftClerkGettingHit.get(), false);
    SetMidX(midFaceRightX);
    FaceMid(false);
}

void ClerksController::EnterLeftMidStart() {
    PunchScale(Mid());
    Play(midClerkTalkAnimator.get(), midClerkTalkingAnim);
    ShowClerkPart(leftClerkTalk.get(), false);
    ShowClerkPart(leftClerkGettingHit.get(), false);
    ShowClerkPart(leftClerkWork.get(), true);
    Play(midDashlineAnimator.get(), dashlineAnim);
    ScheduleClerksState(2.0f, EClerksState::LeftMidTalk);
}

// The middle clerk's clip is not touched, so the talking clip started in LeftMidStart carries on
// while the left clerk answers.
void ClerksController::EnterLeftMidTalk() {
    ShowClerkPart(leftClerkGettingHit.get(), false);
    ShowClerkPart(leftClerkTalk.get(), true);
    ShowClerkPart(leftClerkWork.get(), false);
    PunchScale(leftClerkTalk.get());
    Play(leftDashlineAnimator.get(), dashlineAnim);
    SetScaleX(leftDashlineAnimator.get(), 1.0f);
    // The talk lasts a random 5 to 15 s unless a pen hit moves the chat to LeftMidInterrupt first.
    ScheduleClerksState(engine::Random::Range(kTalkMin, kTalkMax), EClerksState::LeftMidPause);
}

void ClerksController::EnterLeftMidInterrupt() {
    Play(midClerkTalkAnimator.get(), midClerkShutUpAnim);
    ShowClerkPart(leftClerkGettingHit.get(), true);
    ShowClerkPart(leftClerkTalk.get(), false);
    PunchScale(leftClerkGettingHit.get());
    // Skips LeftMidPause: after 2 s of the hit picture the middle clerk turns to the right side.
    ScheduleClerksState(2.0f, EClerksState::RightMidStart);
}

void ClerksController::EnterLeftMidPause() {
    Play(midClerkTalkAnimator.get(), midClerkShutUpAnim);
    ShowClerkPart(leftClerkTalk.get(), false);
    ShowClerkPart(leftClerkWork.get(), true);
    PunchScale(leftClerkWork.get());
    Play(leftDashlineAnimator.get(), dashlineAnim);
    // The same dash line clip serves talk and pause; the x scale mirrors it, 1 while the left
    // clerk talks and -1 here. The right side uses the opposite signs.
    SetScaleX(leftDashlineAnimator.get(), -1.0f);
    ScheduleClerksState(1.0f, EClerksState::RightMidStart);
}

void ClerksController::EnterRightMidStart() {
    PunchScale(Mid());
    Play(midClerkTalkAnimator.get(), midClerkTalkingAnim);
    ShowClerkPart(PartOf(rightClerkTalkAnimator.get()), false);
    ShowClerkPart(rightClerkWork.get(), true);
    Play(midDashlineAnimator.get(), dashlineAnim);
    ScheduleClerksState(2.0f, EClerksState::RightMidTalk);
}

void ClerksController::EnterRightMidTalk() {
    auto* rightTalk = PartOf(rightClerkTalkAnimator.get());
    ShowClerkPart(rightTalk, true);
    ShowClerkPart(rightClerkWork.get(), false);
    // Also replaces the dodging clip when this state is entered again from RightMidDodge.
    Play(rightClerkTalkAnimator.get(), rightClerkTalkingAnim);
    PunchScale(rightTalk);
    Play(rightDashlineAnimator.get(), dashlineAnim);
    SetScaleX(rightDashlineAnimator.get(), -1.0f);
    // Drawn afresh on each entry, so a dodge does not resume the old talk but starts a new one of
    // 5 to 15 s.
    ScheduleClerksState(engine::Random::Range(kTalkMin, kTalkMax), EClerksState::RightMidPause);
}

void ClerksController::EnterRightMidPause() {
    Play(midClerkTalkAnimator.get(), midClerkShutUpAnim);
    ShowClerkPart(PartOf(rightClerkTalkAnimator.get()), false);
    ShowClerkPart(rightClerkWork.get(), true);
    PunchScale(rightClerkWork.get());
    Play(rightDashlineAnimator.get(), dashlineAnim);
    SetScaleX(rightDashlineAnimator.get(), 1.0f);
    // The talking time is read as the pause begins, not when its timer fires.
    if (!(talkingTimer > 0.0f)) D::Info("L073: the talking time is up, the chat closes after this pause");
    // The only place where the talking time can end the chat, so it closes after a right-hand talk
    // and never in mid-sentence. With 30 s counting from LeftMidStart and no hits, the shortest
    // talks get here after 2+5+1+2+5 = 15 s and a second round follows; the longest get here after
    // 35 s and MidStop is next.
    ScheduleClerksState(1.0f, talkingTimer > 0.0f ? EClerksState::LeftMidStart : EClerksState::MidStop);
}

// The right clerk's talk picture is still showing from RightMidTalk, as TurnMidToRight does not
// hide it, so only the clip has to change.
void ClerksController::EnterRightMidDodge() {
    Play(rightClerkTalkAnimator.get(), rightClerkDodgingAnim);
    ScheduleClerksState(0.5f, EClerksState::RightMidTalk);
    // Not kept: no later change of state cancels it.
    ++dodgeTimers_;
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [] { Common::Kit::UnlockAchievement("L073_A0"); });
}

// Timeline: at 0 s the middle clerk talks to the left, at 3 s falls silent, at 4 s turns right and
// talks, at 7 s falls silent and at 8 s goes back to work.
engine::Task<> ClerksController::PlayClosingRoutine() {
    // Bound to this component: its destruction cancels the waits and the routine ends there.
    const auto token = engine::GetCancellationTokenOnDestroy(*this);
    // Checked after each wait before any member is used, because the component may have been
    // destroyed in the meantime.
    engine::Ref<ClerksController> self(this);
    // Used only up to the first wait; the later steps call Mid() again instead of keeping a raw
    // pointer across a suspension.
    auto* mid = Mid();
    ShowClerkPart(leftClerkWork.get(), true);
    ShowClerkPart(rightClerkWork.get(), true);
    ShowClerkPart(PartOf(rightClerkTalkAnimator.get()), false);
    Play(midDashlineAnimator.get(), dashlineAnim);
    ShowClerkPart(mid, true);
    FaceMid(true);
    PunchScale(mid);
    Play(midClerkTalkAnimator.get(), midClerkTalkingAnim);
    co_await engine::Delay(3000, token);
    if (!self) co_return;
    Play(midClerkTalkAnimator.get(), midClerkShutUpAnim);
    co_await engine::Delay(1000, token);
    if (!self) co_return;
    Play(midDashlineAnimator.get(), dashlineAnim);
    // Turned before the punch, or the punch's completion would turn the clerk back to the left.
    FaceMid(false);
    PunchScale(Mid());
    Play(midClerkTalkAnimator.get(), midClerkTalkingAnim);
    D::Info("L073: the clerks may let the level end");
    // Sent when the last talk begins, so 4 s of the routine are still to run; HasClosed turns true
    // only at its end.
    Send<Command::ReadyEndLevelCommand>();
    co_await engine::Delay(3000, token);
    if (!self) co_return;
    Play(midClerkTalkAnimator.get(), midClerkShutUpAnim);
    co_await engine::Delay(1000, token);
    if (!self) co_return;
    FaceMid(true);
    PunchScale(Mid());
    // Swaps the talking picture for the working one. The animator is switched off as well, so no
    // clip goes on playing behind the hidden picture.
    if (auto* a = midClerkTalkAnimator.get()) a->SetEnabled(false);
    if (auto* r = midClerkTalkRenderer.get()) r->SetEnabled(false);
    if (auto* r = midClerkWorkRenderer.get()) r->SetEnabled(true);
    SetMidX(midWorkX);
    closed_ = true;
    D::Info("L073: the middle clerk is back at work");
}

}  // namespace Codes::Levels::L073::Container::ViewController

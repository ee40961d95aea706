/*
 * Moves a passenger through his ride and, in ColleagueHandController, the hand that presses the
 * panel's buttons. Move requests arrive at OnMoveNpc, which filters them by npcType and moveState
 * and starts the matching Do method. The walks are built as moveSequence, and their last callback
 * sends the next state as a command instead of setting it directly. DoEnter hands the press to the
 * hand and waits as long as it takes. A spine skeleton or plain figure objects draw the passenger,
 * and SetSkin and FaceLeft serve both.
 */
#include "Codes/Levels/L066/Container/ViewController/ElevatorNpcController.h"

#include <cmath>

#include "Codes/Levels/L066/Container/ViewController/ElevatorButton.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L066 {

using Container::Command::ChangeCanPressCloseButtonCommand;
using Container::Command::MoveNpcCommand;
using Container::Command::NpcPressButtonCommand;
using Container::Command::PressElevatorButtonCommand;
using Container::Event::NotifyMoveNpcArgs;
using Container::Event::NotifyNpcClampArgs;
using Container::Event::NotifyNpcPressButtonArgs;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
constexpr float kColleaguePressDuration = 1.5f;
const char* kBackSuffix = "_Back";
const char* kClampSuffix = "_Clamp";
}  // namespace

// Turns a speed into a tween time, measured in x and y only: from (0, 0) to (3, 4) at speed 2
// takes 5 / 2 = 2.5 s. The speed must not be zero.
float ElevatorNpcController::GetMoveDuration(const engine::Vector3& from, const engine::Vector3& to, float speed) {
    const float dx = from.x - to.x, dy = from.y - to.y;
    return std::sqrt(dx * dx + dy * dy) / speed;
}

void ElevatorNpcController::Awake() {
    Container::InTheElevatorViewController::Awake();
    spineController = GetComponentInChildren<Common::Characters::Spine::SpineBaseController>(true);
    if (auto* spine = spineController.get()) spineRenderer = spine->skeletonAnimation.get();
}

void ElevatorNpcController::Start() {
    // A type that formats as Ghost gives the skins Ghost, Ghost_Back and Ghost_Clamp, so a
    // skeleton has to name its skins this way.
    skinName = engine::Format("{0}", npcType);
    backSkin = skinName + kBackSuffix;
    clampSkin = skinName + kClampSuffix;
    currentSkin = skinName;
    // Taken before the first walk, because DoShow, DoLeave and DoLeaveOnFire later use it as his
    // waiting place.
    startPosition = transform().position();
    npcCollider = gameObject().GetComponent<engine::Collider2D>();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyMoveNpcArgs>::Create(this, [this](Sender, const NotifyMoveNpcArgs& e) { OnMoveNpc(e.npcType, e.moveState); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyNpcClampArgs>::Create(this, [this](Sender, const NotifyNpcClampArgs& e) { OnClamp(e.isGhost); }));
}

void ElevatorNpcController::OnMoveNpc(ENpcType type, ENpcMoveState state) {
    if (type != npcType) return;
    // Running off cannot be interrupted: until Hide arrives, Show, Enter and the other requests
    // are dropped.
    if (moveState == ENpcMoveState::LeaveOnFire) {
        if (state != ENpcMoveState::Hide) return;
        moveState = ENpcMoveState::Hide;
        DoHide();
        return;
    }
    if (state == ENpcMoveState::LeaveOnFire) {
        // Only someone shown and waiting runs off. A passenger already in Enter or Standing
        // ignores the alarm and carries on.
        if (moveState != ENpcMoveState::Show) return;
        DoLeaveOnFire();
        moveState = ENpcMoveState::LeaveOnFire;
        return;
    }
    // Recorded even when no action follows. Standing has none, but it ends Enter, and from then on
    // OnClamp leaves him alone.
    moveState = state;
    switch (state) {
        case ENpcMoveState::Show:
            DoShow();
            break;
        case ENpcMoveState::Enter:
            DoEnter();
            break;
        case ENpcMoveState::Leave:
            DoLeave();
            break;
        case ENpcMoveState::Hide:
            DoHide();
            break;
        default:
            break;
    }
}

void ElevatorNpcController::SetSkin(const std::string& skin) {
    currentSkin = skin;
    const bool back = skin == backSkin;
    const bool clamp = skin == clampSkin;
    if (auto* spine = spineController.get()) {
        spine->SetSkin(skin);
        // The back and clamp looks belong inside the car and take its sorting order; the front
        // look takes the landing's.
        if (auto* r = spineRenderer.get()) r->SetSortingOrder(back || clamp ? carSortingOrder : landingSortingOrder);
        return;
    }
    // Without a skeleton one of three objects is switched on instead, and a skin that is neither
    // back nor clamp counts as front.
    if (auto* f = frontLook.get()) f->SetActive(!back && !clamp);
    if (auto* b = backLook.get()) b->SetActive(back);
    if (auto* c = clampLook.get()) c->SetActive(clamp);
}

void ElevatorNpcController::Play(const char* clip) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1, true, false, true);
}

void ElevatorNpcController::FaceLeft(bool left) {
    if (auto* spine = spineController.get()) {
        spine->LockFacingDir(left ? Common::Characters::Spine::SpineBaseController::Direction::Left : Common::Characters::Spine::SpineBaseController::Direction::Right);
        return;
    }
    if (auto* f = figure.get()) {
        auto s = f->transform().localScale();
        // fabs makes repeated calls harmless: a scale of 0.8 becomes 0.8 for left and -0.8 for
        // right, whatever its sign was. The figure therefore has to face left at a positive scale.
        s.x = left ? std::fabs(s.x) : -std::fabs(s.x);
        f->transform().SetLocalScale(s);
    }
}

void ElevatorNpcController::KillMoves() { engine::tween::Kill(transform()); }

void ElevatorNpcController::DoShow() {
    KillMoves();
    transform().SetPosition(startPosition);
    if (auto* f = figure.get()) f->SetActive(true);
    if (auto* r = spineRenderer.get()) r->SetEnabled(true);
    Play("Idle");
    SetSkin(skinName);
    // Clears the mark left by OnClamp, so the next boarding starts at startPosition and can be
    // clamped again.
    isClamped = false;
}

void ElevatorNpcController::DoEnter() {
    if (moveSequence.IsActive()) moveSequence.Kill();
    // After a clamp the walk goes on from where the doors caught him. A missing target falls back
    // to the point before it, which makes that leg zero long and zero seconds.
    const engine::Vector3 from = isClamped ? transform().position() : startPosition;
    const engine::Vector3 press = pressPosition ? pressPosition->position() : from;
    const engine::Vector3 stand = standingPosition ? standingPosition->position() : press;
    moveSequence = engine::tween::NewSequence();
    moveSequence.AppendCallback(*this, [this] {
        // The collider and the permission to close are on for the walk to the panel and off from
        // the next callback, so the doors can catch him on this leg but not at the panel.
        if (auto* c = npcCollider.get()) c->SetEnabled(true);
        Send<ChangeCanPressCloseButtonCommand>(true);
        KillMoves();
        moveState = ENpcMoveState::Enter;
        FaceLeft(true);
        Play("Walk");
        SetSkin(skinName);
    });
    moveSequence.Append(engine::tween::Move(transform(), press, GetMoveDuration(from, press, enterSpeed)).SetEase(engine::Ease::Linear));
    moveSequence.AppendCallback(*this, [this] {
        Send<ChangeCanPressCloseButtonCommand>(false);
        if (auto* c = npcCollider.get()) c->SetEnabled(false);
        Play("Idle_Back");
        SetSkin(backSkin);
        FaceLeft(true);
        Send<NpcPressButtonCommand>(npcType, targetButton.get(), kColleaguePressDuration);
    });
    // Equal to the duration given to the hand, so he turns away from the panel only when the hand
    // is back.
    moveSequence.AppendInterval(kColleaguePressDuration);
    moveSequence.AppendCallback(*this, [this] {
        FaceLeft(false);
        Play("Walk");
        SetSkin(skinName);
    });
    moveSequence.Append(
        engine::tween::Move(transform(), stand, GetMoveDuration(press, stand, moveToStandingSpeed)).SetEase(engine::Ease::Linear));
    moveSequence.AppendCallback(*this, [this] {
        Play("Idle_Back");
        SetSkin(backSkin);
        FaceLeft(false);
        Send<MoveNpcCommand>(npcType, ENpcMoveState::Standing);
    });
}

void ElevatorNpcController::OnClamp(bool isGhost) {
    // The event names no passenger, so each one hears it and only one who is entering reacts.
    // isClamped stays set until DoShow: a second touch still reopens the doors but no longer stops
    // his walk.
    if (isGhost || moveState != ENpcMoveState::Enter || isClamped) return;
    isClamped = true;
    if (moveSequence.IsActive()) moveSequence.Kill();
    KillMoves();
    // The look to go back to, by which of the three it was (no copy of its name).
    const std::string* remembered = currentSkin == backSkin ? &backSkin : currentSkin == clampSkin ? &clampSkin : &skinName;
    SetSkin(clampSkin);
    Play("Idle_Clamp");
    // Has to come after KillMoves, which would end a tween on this transform. At 0.3 s it is over
    // before the timer restarts DoEnter at 0.5 s.
    engine::tween::PunchScale(transform(), engine::Vector3(0.05f, 0.1f, 0.0f), 0.3f, 10, 1.0f);
    RxTimerExtension::AttachRxTimer(*this, 0.5f, [this, remembered] {
        SetSkin(*remembered);
        DoEnter();
    });
}

void ElevatorNpcController::DoLeave() {
    if (moveSequence.IsActive()) moveSequence.Kill();
    // The first leg is timed from the standing point and not from where he really is, so starting
    // elsewhere changes his speed but not the time he needs.
    const engine::Vector3 stand = standingPosition ? standingPosition->position() : transform().position();
    const engine::Vector3 away = leavePosition ? leavePosition->position() : startPosition;
    moveSequence = engine::tween::NewSequence();
    moveSequence.AppendCallback(*this, [this] {
        KillMoves();
        FaceLeft(transform().position().x > startPosition.x);
        Play("Walk_Back");
    });
    moveSequence.Append(engine::tween::Move(transform(), startPosition, GetMoveDuration(stand, startPosition, leaveSpeed)).SetEase(engine::Ease::Linear));
    moveSequence.AppendCallback(*this, [this] { FaceLeft(false); });
    moveSequence.Append(engine::tween::Move(transform(), away, GetMoveDuration(startPosition, away, leaveSpeed)).SetEase(engine::Ease::Linear));
    moveSequence.AppendCallback(*this, [this] { Send<MoveNpcCommand>(npcType, ENpcMoveState::Hide); });
}

void ElevatorNpcController::DoLeaveOnFire() {
    if (moveSequence.IsActive()) moveSequence.Kill();
    // OnMoveNpc lets him in here only from Show, so he stands at startPosition. After a 1 s pause
    // he covers 10 units to the right in 10 / leaveSpeed seconds, and the Hide sent at the end
    // also releases him from LeaveOnFire.
    const engine::Vector3 to = startPosition + engine::Vector3(10, 0, 0);
    moveSequence = engine::tween::NewSequence();
    moveSequence.AppendInterval(1.0f);
    moveSequence.AppendCallback(*this, [this] {
        Play("Walk");
        if (auto* spine = spineController.get()) spine->SetFaceDirection(Common::Characters::Spine::SpineBaseController::Direction::Right);
        else FaceLeft(false);
    });
    moveSequence.Append(engine::tween::Move(transform(), to, GetMoveDuration(startPosition, to, leaveSpeed)).SetEase(engine::Ease::Linear));
    moveSequence.AppendCallback(*this, [this] { Send<MoveNpcCommand>(npcType, ENpcMoveState::Hide); });
}

void ElevatorNpcController::DoHide() {
    // Only his look is switched off. This object stays active and subscribed, so a later Show
    // still reaches him.
    if (auto* r = spineRenderer.get()) r->SetEnabled(false);
    if (auto* f = figure.get()) f->SetActive(false);
}

void ColleagueHandController::Start() {
    startLocalPosition = transform().localPosition();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyNpcPressButtonArgs>::Create(this, [this](Sender, const NotifyNpcPressButtonArgs& e) {
            OnNpcPressButton(e.npcType, e.button, e.duration);
        }));
}

void ColleagueHandController::OnNpcPressButton(ENpcType type, ElevatorButton* button, float d) {
    if (type != npcType) return;
    // Slots are taken in turn and the callback below keeps its slot number, so overlapping presses
    // do not mix up their buttons as long as no more are running than there are slots.
    const unsigned slot = nextPress_++ % pressing_.size();
    pressing_[slot] = button;
    // Both positions are local, so hand and buttons must share a parent space. Without a button
    // the hand stays at rest and no press is sent.
    const engine::Vector3 target = button ? button->transform().localPosition() : startLocalPosition;
    auto seq = engine::tween::NewSequence();
    // The shares of d add up to 1: 0.4 out, 0.2 for the finger, 0.4 back. With d = 1.5 the button
    // is pressed after 0.9 s and the hand is back at 1.5 s.
    seq.Append(engine::tween::LocalMove(transform(), target, 0.4f * d).SetEase(engine::Ease::Linear));
    if (auto* finger = handIndex.get()) {
        seq.Append(engine::tween::ScaleY(*finger, 0.9f, 0.1f * d).SetEase(engine::Ease::Linear));
        seq.Append(engine::tween::ScaleY(*finger, 1.0f, 0.1f * d).SetEase(engine::Ease::Linear));
    } else {
        // Takes the place of the two finger moves, so the press comes at the same moment.
        seq.AppendInterval(0.2f * d);
    }
    seq.AppendCallback(*this, [this, slot] {
        auto* b = pressing_[slot].get();
        pressing_[slot] = nullptr;
        if (b) Send<PressElevatorButtonCommand>(b);
    });
    seq.Append(engine::tween::LocalMove(transform(), startLocalPosition, 0.4f * d).SetEase(engine::Ease::Linear));
}

}  // namespace Codes::Levels::L066

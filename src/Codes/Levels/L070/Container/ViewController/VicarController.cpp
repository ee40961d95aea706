/*
 * Runs the vicar's speech and his errands for fallen rings, and the speech bubble that can be
 * dragged away. TickTalking advances the speech sequence, whose units reach the bubble through
 * OnSequenceItemDataExecute. A fallen ring pauses the sequence and starts a chain of tweens and
 * timers from StartFetch to FinishFetch, with fetching_ and queuedFetches_ keeping the errands one
 * at a time. Each step sets VicarStatus, whose subscription changes skin and clip. A held bubble
 * pauses the speech by a command instead.
 */
#include "Codes/Levels/L070/Container/ViewController/VicarController.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/LiveHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L070::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Gameplay::Interactable::RingType;

void VicarController::Start() {
    // The fixed text around the name takes 21 characters, so 32 spare ones let OnNotTalking fill
    // the buffer without growing it while the name keeps its length.
    notTalkingLine_.reserve(gameObject().name().size() + 32);
    if (auto* hand = handRoot.get()) handRootStartPosition = hand->position();
    talkActionSequence.OnCompleteAction = [this] { OnTalkSequenceCompleted(); };
    if (auto* bubble = speakDialogBubble.get()) bubble->RegisterNotTalkingAction(engine::LiveHandler<void()>::Bind(this, [this] { OnNotTalking(); }));
    VicarStatus.Subscribe(*this, [this](EVicarStatus status) { OnVicarStatusChanged(status); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDropOffRingHitOnGroundArgs>::Create(
                   this, [this](Sender, const Event::NotifyDropOffRingHitOnGroundArgs& e) { OnDropOffRingHitOnGround(e.pillowRing.get()); }));
}

// The shared_ptr is made from an empty owner and a plain pointer: it points at the vicar but
// counts no references, so dropping the last copy does not delete him.
void VicarController::StartTalking() {
    // The vicar is the sequence's worker for as long as he lives; the sequence dies with him.
    talkActionSequence.StartSequence(std::shared_ptr<Common::Sequence::Base::ISequenceWorkerBase>(
        std::shared_ptr<void>(), static_cast<Common::Sequence::Base::ISequenceWorkerBase*>(this)));
}

// Two pauses work side by side: the model's flag holds back the ticks here, while StartFetch
// pauses the sequence itself. Clearing the flag during a fetch therefore does not undo the fetch's
// pause.
void VicarController::TickTalking(float dt) {
    auto* model = Model();
    if (model && model->IsTalkingPaused.Value()) return;
    talkActionSequence.UpdateSequence(dt);
}

void VicarController::OnSequenceItemDataExecute(InActionTalkUnit& unit) {
    auto* bubble = speakDialogBubble.get();
    if (!bubble) return;
    if (unit.motion == InActionTalkUnit::Motion::Talk)
        bubble->TalkDialogue(unit.content, bubble->isUseTyperEffect, unit.WaitDuration);
    else
        bubble->StopTalk();
}

void VicarController::OnNotTalking() {
    // The to-do line, written into a kept buffer: a silence of the speech takes no memory.
    notTalkingLine_.assign("[").append(gameObject().name()).append("] not speaking, idle");
    D::Info(notTalkingLine_, engine::Color(0, 1, 1, 1));
}

void VicarController::OnTalkSequenceCompleted() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::End,
                                                                  manager ? manager->GetCurrentFlow() : nullptr));
}

const char* VicarController::SkinOf(EVicarStatus status) {
    switch (status) {
        case EVicarStatus::PickRing: return PickRingSkin;
        case EVicarStatus::PlaceRing: return PlaceRingSkin;
        // Idle, talking and both walks share this skin. Picking and placing have their own, and as
        // ClipOf gives them the static clip, the skin is what sets them apart.
        default: return SpeechSkin;
    }
}

const char* VicarController::ClipOf(EVicarStatus status) {
    switch (status) {
        case EVicarStatus::Talk: return TalkAnimation;
        case EVicarStatus::WalkToRing:
        case EVicarStatus::WalkBack: return WalkAnimation;
        default: return StaticAnimation;
    }
}

void VicarController::OnVicarStatusChanged(EVicarStatus status) {
    auto* spine = spineController.get();
    if (!spine) return;
    spine->SetSkin(SkinOf(status));
    spine->ForcePlayAnimation(ClipOf(status), 1.0f, true, false, true);
}

void VicarController::OnDropOffRingHitOnGround(RingItemData* pillowRing) {
    // The special ring stays where it fell.
    if (pillowRing && pillowRing->GetRingType() == RingType::Special) return;
    engine::Ref<RingItemData> ring(pillowRing);
    if (fetching_) {
        // One fetch at a time: the next starts when this one is over.
        queuedFetches_.push_back(ring);
        return;
    }
    StartFetch(ring);
}

// Runs for a new fetch and again from FinishFetch for a queued one. The return point is read
// before he walks, and as each fetch leads back to it, queued ones end at the same place. Without
// ringOffPlace the target is his own position, and the timing stays the same.
void VicarController::StartFetch(const engine::Ref<RingItemData>& pillowRing) {
    fetching_ = true;
    talkActionSequence.Pause();
    if (auto* bubble = speakDialogBubble.get()) bubble->StopTalk();
    const engine::Vector3 returnPoint = transform().position();
    VicarStatus.SetValue(EVicarStatus::WalkToRing);
    const engine::Vector3 target = ringOffPlace ? ringOffPlace->position() : returnPoint;
    engine::tween::Move(transform(), target, kWalkSeconds).OnComplete(*this, [this, pillowRing, returnPoint] {
        VicarStatus.SetValue(EVicarStatus::PickRing);
        RxTimerExtension::AttachRxTimer(*this, kPickSeconds, [this, pillowRing, returnPoint] { WalkBackToPlace(pillowRing, returnPoint); });
    });
}

void VicarController::WalkBackToPlace(engine::Ref<RingItemData> pillowRing, engine::Vector3 returnPoint) {
    VicarStatus.SetValue(EVicarStatus::WalkBack);
    engine::tween::Move(transform(), returnPoint, kWalkSeconds).OnComplete(*this, [this, pillowRing] { LayRingDown(pillowRing); });
}

void VicarController::LayRingDown(engine::Ref<RingItemData> pillowRing) {
    VicarStatus.SetValue(EVicarStatus::PlaceRing);
    // The first wait comes before the hand moves, the second before the fetch ends. The second
    // does not watch the hand: kHandToPillowSeconds must stay below kLayDownSeconds, or the fetch
    // would end before the pillow ring is shown.
    RxTimerExtension::AttachRxTimer(*this, kLayDownSeconds, [this, pillowRing] {
        PutRingOnPillow(pillowRing);
        RxTimerExtension::AttachRxTimer(*this, kLayDownSeconds, [this] { FinishFetch(); });
    });
}

// The ring is swapped, not handed over: the vicar's own ring of the same type is shown and carried
// to the pillow ring's world position, then hidden in the same callback that shows the pillow
// ring. If either ring or the hand is missing, the pillow stays as it is.
void VicarController::PutRingOnPillow(const engine::Ref<RingItemData>& pillowRing) {
    CloseHand();
    auto* pillow = pillowRing.get();
    if (!pillow) return;
    auto* carried = Gameplay::Interactable::FirstRingOfType(onHandRings, pillow->GetRingType());
    auto* hand = handRoot.get();
    if (!carried || !hand) return;
    carried->gameObject().SetActive(true);
    engine::Ref<RingItemData> carriedRef(carried);
    engine::tween::Move(*hand, pillow->transform().position(), kHandToPillowSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(*this, [this, carriedRef, pillowRing] {
            if (auto* c = carriedRef.get()) c->gameObject().SetActive(false);
            if (auto* p = pillowRing.get()) p->gameObject().SetActive(true);
            if (auto* h = handRoot.get())
                engine::tween::Move(*h, handRootStartPosition, kHandToPillowSeconds).SetEase(engine::Ease::InCubic);
            OpenHand();
        });
}

void VicarController::FinishFetch() {
    VicarStatus.SetValue(EVicarStatus::Idle);
    // fetching_ stays true from one queued fetch to the next, so a ring that falls in between
    // still joins the queue. If two more fall during a fetch, all three are handled in the order
    // they fell and the speech resumes once, after the last.
    if (!queuedFetches_.empty()) {
        engine::Ref<RingItemData> next = queuedFetches_.front();
        queuedFetches_.pop_front();
        StartFetch(next);
        return;
    }
    fetching_ = false;
    ResumeTalking();
}

void VicarController::ResumeTalking() {
    // StartFetch cut the line short with StopTalk, so the current node is replayed before the
    // sequence runs on.
    talkActionSequence.ReplayCurrentNode();
    talkActionSequence.Resume();
}

void VicarController::CloseHand() {
    if (auto* f = fingers.get()) engine::tween::LocalRotate(*f, {0, 0, fingersGrabZ}, kHandTurnSeconds).SetEase(engine::Ease::OutCubic);
    if (auto* t = thumb.get()) engine::tween::LocalRotate(*t, {0, 0, thumbGrabZ}, kHandTurnSeconds).SetEase(engine::Ease::OutCubic);
}

void VicarController::OpenHand() {
    if (auto* f = fingers.get()) engine::tween::LocalRotate(*f, {0, 0, fingersReleaseZ}, kHandTurnSeconds).SetEase(engine::Ease::OutCubic);
    if (auto* t = thumb.get()) engine::tween::LocalRotate(*t, {0, 0, thumbReleaseZ}, kHandTurnSeconds).SetEase(engine::Ease::OutCubic);
}

// ---- the speech bubble

void VicarDialogueBubbleController::Start() {
    // Home is stored at the start, because the bubble's parent and local position change while it
    // is held.
    homeParent = transform().parent();
    homeLocalPosition = transform().localPosition();
    if (auto* corner = cornerMain.get()) cornerHomeLocalPosition = corner->localPosition();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyGrabBubbleEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyGrabBubbleEventArgs& e) { OnGrabBubble(e.isGrabbing); }));
}

void VicarDialogueBubbleController::OnGrabBubble(bool isGrabbing) {
    if (isGrabbing) {
        // A snap back still running would pull the bubble away from the hand.
        engine::tween::Kill(transform(), false);
        auto* manager = Modules::GameManager::InstanceOrNull();
        if (auto* hand = manager ? manager->GetMainActorComponent() : nullptr) transform().SetParent(&hand->transform(), true);
        Send<Command::PauseTalkingSequenceCommand>(true);
        HideCorner();
        return;
    }
    // The parent comes back first, because the positions tweened to below are local to it.
    transform().SetParent(homeParent.get(), true);
    auto* model = Model();
    if (model && model->IsBubbleInSnapRange.Value()) {
        engine::tween::LocalMove(transform(), windowSnapLocalPos, snapToWindowDuration).SetEase(engine::Ease::OutCubic);
        engine::tween::Scale(transform(), 0.0f, snapToWindowDuration).SetEase(engine::Ease::InOutCubic);
    } else {
        engine::tween::LocalMove(transform(), homeLocalPosition, snapBackDuration).SetEase(engine::Ease::OutElastic);
        RestoreCorner();
    }
    Send<Command::PauseTalkingSequenceCommand>(false);
}

void VicarDialogueBubbleController::HideCorner() {
    auto* corner = cornerMain.get();
    if (!corner) return;
    // A corner move may still be running when the bubble is grabbed again soon after a release;
    // without the kill, two moves would pull at the corner.
    engine::tween::Kill(*corner, false);
    engine::tween::LocalMove(*corner, cornerHideLocalPos, cornerTransitionDuration).SetEase(engine::Ease::InCubic);
}

void VicarDialogueBubbleController::RestoreCorner() {
    auto* corner = cornerMain.get();
    if (!corner) return;
    engine::tween::Kill(*corner, false);
    engine::tween::LocalMove(*corner, cornerHomeLocalPosition, snapBackDuration).SetEase(engine::Ease::OutCubic);
}

}  // namespace Codes::Levels::L070::Container::ViewController

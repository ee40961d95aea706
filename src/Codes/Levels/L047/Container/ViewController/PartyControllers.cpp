/*
 * Plays the life around Adam at the party: guests who chat in pairs at tables, Vickey who walks up
 * to him and talks, and light filters that take turns. A table makes its guests, seats them and
 * swaps one out as Adam comes and goes, while the guests carry the conversation themselves. Talk
 * is a relay: a bubble types its line, closes and calls back, and that callback starts the other
 * speaker's bubble, so it goes on until a bubble is ended without its callback or the partner link
 * is cleared. Walking rests on a nav agent plus a per-frame check that turns the figure towards
 * its next path point. Each Start has to run first, since it sets up the subscriptions and
 * starting states that the later steps build on.
 */
#include "Codes/Levels/L047/Container/ViewController/PartyControllers.h"

#include "Codes/Levels/Common/Bubbles/LetterLine.h"

#include <cmath>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L047/InSwimPartyMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L047::Container::ViewController {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::Types::MinMaxExtensions;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
namespace Cmd = Command;
namespace tween = engine::tween;

namespace {
void L047CancelTimer(Timer& timer) { timer.DisposableTimer.Dispose(); }
engine::Vector2 L047Flat(const engine::Vector3& v) { return {v.x, v.y}; }
}  // namespace

// ---------------------------------------------------------------- ChatterBubble

void ChatterBubble::Awake() { text_.reserve(16); }

void ChatterBubble::ShowText() {
    if (auto* t = bubbleText.get()) t->SetText(text_);
}

// One line runs as a chain of timers: startDelay, then a letter every betweenCharDelay, then
// closeDelay before the bubble shuts. Each stage stores its timer in the same chatterTimer, so
// cancelling that one handle stops the line at whatever stage it has reached.
void ChatterBubble::Chatter(engine::LiveHandler<void()> onFinished) {
    targetMessageLength = Common::Bubbles::LetterLine::Begin(bubble.get(), bubbleText.get(), text_, messageLengthRange, openBubbleTime);
    onChatterFinished = std::move(onFinished);
    chatterTimer = RxTimerExtension::AttachRxTimer(*this, startDelay, [this] { AddChatterChar(); });
}

void ChatterBubble::AddChatterChar() {
    // True means the line goes on and books the next letter; false moves on to the closing delay.
    if (Common::Bubbles::LetterLine::TypeLetter(bubbleText.get(), text_, targetMessageLength, ChatterChars))
        chatterTimer = RxTimerExtension::AttachRxTimer(*this, betweenCharDelay, [this] { AddChatterChar(); });
    else
        chatterTimer = RxTimerExtension::AttachRxTimer(*this, closeDelay, [this] { CloseChatter(); });
}

// The bubble is closed before the callback runs, because the callback usually opens the other
// speaker's bubble. The handler is kept afterwards, not cleared.
void ChatterBubble::CloseChatter() {
    Common::Bubbles::LetterLine::Close(bubble.get());
    if (onChatterFinished) onChatterFinished();
}

// Cancelling the timer first keeps a pending letter or close step from running on a closed bubble.
// Passing false is how a conversation is broken off: with the callback skipped, nobody is handed
// the next turn.
void ChatterBubble::ForceEndChatter(bool invokeCallback) {
    L047CancelTimer(chatterTimer);
    Common::Bubbles::LetterLine::Close(bubble.get());
    if (invokeCallback && onChatterFinished) onChatterFinished();
}

// ---------------------------------------------------------------- PartyGoerLook / PartyGoerController

void PartyGoerLook::Start() {
    // Every container shows one random child. Children are only switched on here, so they must
    // start inactive for a single accessory to show.
    for (auto& ref : accessoryContainers) {
        auto* container = ref.get();
        if (!container) continue;
        const int count = container->childCount();
        if (count == 0) {
            D::Err("PartyGoerLook " + gameObject().name() + ": an accessory container without accessories (" + container->gameObject().name() +
                     "); none is shown");
            continue;
        }
        container->GetChild(engine::Random::Range(0, count))->gameObject().SetActive(true);
    }
}

// The x scale of lookGroup is the facing: 1 looks left and -1 looks right, as UpdateWalkFacing
// sets it. Without a group it reads as 1.
float PartyGoerController::Facing() const {
    auto* group = lookGroup.get();
    return group ? group->localScale().x : 1.0f;
}

// Only x changes; y and z keep whatever scale the group already has.
void PartyGoerController::SetLookScaleX(float x) {
    if (auto* group = lookGroup.get()) {
        const engine::Vector3 s = group->localScale();
        group->SetLocalScale({x, s.y, s.z});
    }
}

void PartyGoerController::Start() {
    PickRandomLook();
    RandomizeIdleMotion();
    // The swing starts at zero strength and gets its motion when StartTalking fades it in.
    if (auto* swing = swingControl.get()) swing->multiply = 0.0f;
    // Subscribed once for the guest's whole life; the walking flag decides whether a frame does
    // anything.
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] { UpdateWalkFacing(); });
}

void PartyGoerController::PickRandomLook() {
    if (looks.empty()) {
        D::Err("PartyGoerController " + gameObject().name() + ": Cannot select a random item from an empty list (no looks); it has none");
        return;
    }
    auto& look = MorvLib::Core::Base::FluentExtension::Standard::ListExtensions::GetRandomItem(looks);
    auto* chosen = look.get();
    if (!chosen) return;
    chosen->gameObject().SetActive(true);
    // The spine controller is pointed at the skeleton of the look just switched on, so later Act
    // calls animate the visible figure.
    if (auto* spine = spineController.get()) spine->skeletonAnimation = chosen->GetSkeletonAnimation();
}

void PartyGoerController::RandomizeIdleMotion() {
    if (auto* scale = scaleControl.get()) scale->scaleFrequency = MinMaxExtensions::RandomInRange(scaleFreqRange);
    if (auto* swing = swingControl.get()) swing->rotateFrequency = MinMaxExtensions::RandomInRange(rotFreqRange);
}

// Turns the guest towards the next path point: standing at x 3 with the next point at x 1 gives
// scale 1, at x 5 it gives -1. An equal x keeps the old facing, so a straight vertical stretch
// causes no flip.
void PartyGoerController::UpdateWalkFacing() {
    if (!walking) return;
    auto* agent = navAgent.get();
    if (!agent) return;
    const float next = agent->nextPoint().x, own = transform().position().x;
    if (next < own)
        SetLookScaleX(1.0f);
    else if (next > own)
        SetLookScaleX(-1.0f);
}

void PartyGoerController::SetNavMap(engine::NavMap2D* map) {
    if (auto* agent = navAgent.get()) agent->SetMap(map);
}

void PartyGoerController::SetSpringParent(engine::Rigidbody2D* body) {
    if (auto* joint = springJoint.get()) joint->SetConnectedBody(body);
}

// True gives the left-looking scale 1, false the right-looking -1. During a walk UpdateWalkFacing
// may overrule it on a later frame.
void PartyGoerController::SetFacing(bool flag) { SetLookScaleX(flag ? 1.0f : -1.0f); }

void PartyGoerController::StopFlipTimer() { L047CancelTimer(flipTimer); }

void PartyGoerController::WalkToTable(const engine::Vector3& position, PartyGoerController* partner) {
    walking = true;
    // The walk animation waits for a zero-length timer although the flag is set at once:
    // SpawnPartyGoer calls this on a guest it has just made, and the skeleton to animate is
    // assigned in Start.
    RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] {
        if (auto* spine = spineController.get()) spine->Act(EActionType::Walk);
    });
    // The spring would pull against the agent during the walk. StartTalking switches it on again
    // with a fresh anchor.
    if (auto* joint = springJoint.get()) joint->SetEnabled(false);
    // The partner is kept as a Ref and looked up on arrival, as it may be gone by the time the
    // walk ends.
    engine::Ref<PartyGoerController> partnerRef(partner);
    if (auto* agent = navAgent.get()) {
        // On arrival, whatever the agent reports, it opens the conversation with its partner.
        // Opening it already says the first line; a second SayLine here is left out, since it
        // would type a second line over the first in the same bubble.
        agent->SetDestination(L047Flat(position), engine::LiveHandler<void(bool)>::Bind(this, [this, partnerRef](bool) {
                                  StartTalking(partnerRef.get(), true, false);
                              }));
    }
}

// Puts a guest into its talking pose and, for the leader, opens the talk. The leader calls this on
// its partner with leadsConversation false, which returns before speaking, so the mutual call ends
// after one level. The silent flag matters for the leader alone and holds back only the command,
// not the line.
void PartyGoerController::StartTalking(PartyGoerController* partner, bool leadsConversation, bool silent) {
    if (auto* joint = springJoint.get()) {
        joint->SetEnabled(true);
        const engine::Vector3 p = transform().localPosition();
        // The anchor is taken from where the guest stands now, so the spring holds it at the place
        // it walked to.
        joint->SetConnectedAnchor({p.x, p.y});
    }
    conversationPartner = partner;
    StopFlipTimer();
    if (auto* swing = swingControl.get()) swing->FadeIn(0.2f, 0.0f);
    walking = false;
    if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
    // A partner to the right means looking right and speaking from the left bubble. No partner, or
    // one at the same x, falls into the other case.
    if (partner && partner->transform().position().x > transform().position().x) {
        SetLookScaleX(-1.0f);
        chatterBubble = leftChatterBubble.get();
    } else {
        SetLookScaleX(1.0f);
        chatterBubble = rightChatterBubble.get();
    }
    if (!leadsConversation) return;
    SayLine();
    if (!silent) SendWhileLive(Cmd::StartConversationCommand());
    D::Info("Party goer " + gameObject().name() + " started talking with party goer " + (partner ? partner->gameObject().name() : std::string("none")));
    // The partner's bubble is chosen inside this call. That has to happen before the leader's line
    // ends, since PassTurnToPartner then asks the partner to speak.
    if (partner) partner->StartTalking(this, false, false);
}

void PartyGoerController::SayLine() {
    if (auto* bubble = chatterBubble.get()) bubble->Chatter(engine::LiveHandler<void()>::Bind(this, [this] { PassTurnToPartner(); }));
}

// With no partner left the relay simply stops here.
void PartyGoerController::PassTurnToPartner() {
    if (auto* partner = conversationPartner.get()) partner->SayLine();
}

// State of a guest left alone at the table: its line is cut without a callback, and it looks from
// side to side until StartTalking stops the flip timer.
void PartyGoerController::WaitForConversationPartner() {
    if (auto* bubble = chatterBubble.get()) bubble->ForceEndChatter(false);
    ScheduleLookFlip();
    if (auto* swing = swingControl.get()) swing->FadeOut(0.2f, 0.0f);
    walking = false;
    if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
    conversationPartner = nullptr;
}

// Each flip books the next one with a new random delay, so a single timer is pending at a time and
// stopping it ends the whole chain.
void PartyGoerController::ScheduleLookFlip() {
    flipTimer = RxTimerExtension::AttachRxTimer(*this, MinMaxExtensions::RandomInRange(flipDelayRange), [this] { FlipLook(); });
}

void PartyGoerController::FlipLook() {
    SetLookScaleX(-Facing());
    ScheduleLookFlip();
}

// Undoes what talking set up, namely spring, flip timer, bubble and swing, before the guest
// leaves. The partner link is cleared too, so no further turn is passed on.
void PartyGoerController::WalkToExit(const engine::Vector3& position) {
    walking = true;
    if (auto* spine = spineController.get()) spine->Act(EActionType::Walk);
    if (auto* joint = springJoint.get()) joint->SetEnabled(false);
    StopFlipTimer();
    if (auto* bubble = chatterBubble.get()) bubble->ForceEndChatter(false);
    if (auto* swing = swingControl.get()) swing->FadeOut(0.2f, 0.0f);
    if (auto* agent = navAgent.get())
        agent->SetDestination(L047Flat(position), engine::LiveHandler<void(bool)>::Bind(this, [this](bool) { OnReachedExit(); }));
    conversationPartner = nullptr;
}

void PartyGoerController::OnReachedExit() {
    // Tweens on the transform are ended first, then the object stays for destroyDelay before it is
    // destroyed.
    tween::Kill(transform());
    RxTimerExtension::AttachRxTimer(*this, destroyDelay, [this] { engine::Destroy(gameObject()); });
}

// ---------------------------------------------------------------- TableController

engine::Transform* TableController::AdamTransform() {
    // The lookup is repeated on each call until Adam is found, then the stored reference is used.
    if (!adamTransform) {
        auto* manager = Modules::GameManager::InstanceOrNull();
        if (auto* adam = manager ? manager->GetMainActor<InSwimPartyMainActorController>() : nullptr) adamTransform = &adam->transform();
    }
    return adamTransform.get();
}

// Gives null when there is no template or the instance has no PartyGoerController; callers have to
// check.
PartyGoerController* TableController::MakePartyGoer() {
    if (!partyGoerTemplate) return nullptr;
    auto& go = engine::Instantiate(*partyGoerTemplate, partyGoerContainer.get(), false);
    auto* goer = go.GetComponent<PartyGoerController>();
    if (!goer) return nullptr;
    goer->SetNavMap(navMap.get());
    goer->SetSpringParent(connectedRigidbody.get());
    return goer;
}

void TableController::Start() {
    // Both seats are filled at the start, so this random value decides who leaves first: the guest
    // on the side opposite to mostRecentSide.
    mostRecentSide = engine::Random::value() < 0.5f ? EPartyGoerSide::Left : EPartyGoerSide::Right;
    leftPartyGoer = MakePartyGoer();
    rightPartyGoer = MakePartyGoer();
    if (auto* l = leftPartyGoer.get(); l && leftTableTarget) l->transform().SetLocalPosition(leftTableTarget->localPosition());
    if (auto* r = rightPartyGoer.get(); r && rightTableTarget) r->transform().SetLocalPosition(rightTableTarget->localPosition());
    RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] { StartTableConversation(); });
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void TableController::StartTableConversation() {
    // The right guest leads the opening talk, silently, so no StartConversationCommand is sent for
    // it.
    if (auto* r = rightPartyGoer.get()) r->StartTalking(leftPartyGoer.get(), true, true);
    // Keeps the distance check from being subscribed twice, which would run it twice a frame.
    if (checking_) return;
    checking_ = true;
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] { CheckAdamDistance(); });
}

void TableController::OnIntroductionEnter() {
    if (forceExitOnInteraction) SendPartyGoerAway();
}

// Between the two ranges nothing happens, which stops guests from coming and going while Adam
// hovers near one limit. With a spawn range of 5 and a leave range of 8, a distance of 4 refills,
// 9 sends away and 6 does neither.
void TableController::CheckAdamDistance() {
    auto* adam = AdamTransform();
    if (!adam) return;
    const float d = (adam->position() - transform().position()).magnitude();
    if (d < adamSpawnRange)
        RefillSeat();
    else if (d > adamLeaveRange)
        SendPartyGoerAway();
}

void TableController::RefillSeat() {
    // A leaving guest still holds its slot until it is destroyed, so the seat is refilled, and
    // partyGoerLeaving reset, only after that.
    if (leftPartyGoer && rightPartyGoer) return;
    partyGoerLeaving = false;
    SpawnPartyGoer();
}

void TableController::SpawnPartyGoer() {
    auto* goer = MakePartyGoer();
    if (!goer) return;
    using MorvLib::Core::Base::FluentExtension::Standard::ListExtensions;
    auto place = [&](std::vector<engine::Ref<engine::Transform>>& spawns, engine::Ref<engine::Transform>& seat, engine::Ref<PartyGoerController>& slot,
                     PartyGoerController* partner) {
        slot = goer;
        // The start point is copied as a local position, while the walk target below is a world
        // position. With no spawn points the guest starts where the template puts it.
        if (!spawns.empty())
            if (auto* at = ListExtensions::GetRandomItem(spawns).get()) goer->transform().SetLocalPosition(at->localPosition());
        goer->WalkToTable(seat ? seat->position() : transform().position(), partner);
    };
    // Fills the side opposite to the latest arrival, the same side that SendPartyGoerAway empties.
    // After Left the right seat is filled and Right is recorded, so next time the left guest goes
    // and the sides alternate.
    if (mostRecentSide == EPartyGoerSide::Left) {
        place(rightSpawnTargets, rightTableTarget, rightPartyGoer, leftPartyGoer.get());
        mostRecentSide = EPartyGoerSide::Right;
    } else {
        place(leftSpawnTargets, leftTableTarget, leftPartyGoer, rightPartyGoer.get());
        mostRecentSide = EPartyGoerSide::Left;
    }
    goer->SetFacing(rightTable);
    // While this is set SendPartyGoerAway does nothing, so a new guest is not sent off while still
    // arriving unless the cooldown is shorter than the walk.
    onSpawnCooldown = true;
    RxTimerExtension::AttachRxTimer(*this, MinMaxExtensions::RandomInRange(spawnCooldownRange), [this] { onSpawnCooldown = false; });
}

void TableController::SendPartyGoerAway() {
    if (onSpawnCooldown || partyGoerLeaving) return;
    // Set before a leaver is chosen, because the distance check calls this every frame while Adam
    // is far away. It stays set until RefillSeat finds an empty seat.
    partyGoerLeaving = true;
    PartyGoerController* leaver = nullptr;
    PartyGoerController* stayer = nullptr;
    std::vector<engine::Ref<engine::Transform>>* exits = nullptr;
    // The guest who has been there longer goes: if the latest arrival sat down on the left, the
    // right one leaves.
    if (mostRecentSide == EPartyGoerSide::Left && rightPartyGoer) {
        leaver = rightPartyGoer.get();
        stayer = leftPartyGoer.get();
        exits = &rightExitTargets;
    } else if (mostRecentSide == EPartyGoerSide::Right && leftPartyGoer) {
        leaver = leftPartyGoer.get();
        stayer = rightPartyGoer.get();
        exits = &leftExitTargets;
    } else {
        return;
    }
    using MorvLib::Core::Base::FluentExtension::Standard::ListExtensions;
    engine::Vector3 exit = transform().position();
    // Without exit points, or with an empty entry, the guest walks to the table's own position.
    if (!exits->empty())
        if (auto* at = ListExtensions::GetRandomItem(*exits).get()) exit = at->position();
    leaver->WalkToExit(exit);
    leaver->SetFacing(!rightTable);
    // The one who stays must drop its partner as well, or it would go on passing turns to a guest
    // who is walking away.
    if (stayer) stayer->WaitForConversationPartner();
}

// ---------------------------------------------------------------- VickeyController

float VickeyController::TalkTime(float walkTime, float minimum, float noAction) {
    // A quick walk is made up for with longer talk. With a minimum of 4 and noAction of 10, a walk
    // of 3 gives 4 + 7 = 11, so walk and talk add up to 14; a walk of 10 or more gives just 4.
    return walkTime < noAction ? minimum + (noAction - walkTime) : minimum;
}

void VickeyController::Start() {
    MorvLib::MVCContainer::Listen<Event::NotifyMoveVickeyArgs>(*this, [this] { OnMoveVickey(); });
    if (auto* trigger = talkTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (!other) return;
            auto* adam = other->gameObject().GetComponent<InSwimPartyMainActorController>();
            if (!adam) return;
            auto* t = talkTrigger.get();
            // OnTalkTriggerEntered disables the trigger, so this check lets the talk start only
            // once even if Adam enters again.
            if (!t || !t->enabled()) return;
            OnTalkTriggerEntered(*adam);
        });
        // The trigger stays off until OnMoveVickey, so touching Vickey before she sets out starts
        // nothing.
        trigger->gameObject().SetActive(false);
    }
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void VickeyController::FaceRight(bool right) {
    if (auto* spine = spineController.get()) spine->SetFaceDirection(right ? Direction::Right : Direction::Left);
}

void VickeyController::OnMoveVickey() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    if (auto* adam = manager ? manager->GetMainActor<InSwimPartyMainActorController>() : nullptr) adamTransform = &adam->transform();
    if (auto* spine = spineController.get()) spine->Act(EActionType::Walk);
    if (auto* trigger = talkTrigger.get()) trigger->gameObject().SetActive(true);
    // Start of the measured walk; OnTalkTriggerEntered subtracts it to work out the length of the
    // talk.
    startWalkTime = engine::Time::time();
    D::Info("Vickey sets out towards Adam");
    WalkToAdam();
    // A repeated notification restarts the walk and its clock but must not add a second per-frame
    // subscription.
    if (updating_) return;
    updating_ = true;
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] { UpdateWalk(); });
}

void VickeyController::WalkToAdam() {
    auto* adam = adamTransform.get();
    if (!adam) return;
    // The target is remembered so that RepathIfAdamMoved can tell how far Adam has strayed from
    // it.
    cacheWalkTarget = L047Flat(adam->position());
    if (auto* agent = navAgent.get()) agent->SetDestination(cacheWalkTarget);
}

void VickeyController::UpdateWalk() {
    UpdateFacing();
    RepathIfAdamMoved();
}

void VickeyController::UpdateFacing() {
    auto* agent = navAgent.get();
    if (!agent) return;
    const float next = agent->nextPoint().x, own = transform().position().x;
    if (next < own)
        FaceRight(false);
    else if (next > own)
        FaceRight(true);
}

// Asks for a new path only once Adam is more than repathDistance from the last target, rather than
// on every frame.
void VickeyController::RepathIfAdamMoved() {
    auto* adam = adamTransform.get();
    if (!adam) return;
    const engine::Vector3 target{cacheWalkTarget.x, cacheWalkTarget.y, 0};
    if ((target - adam->position()).magnitude() > repathDistance) WalkToAdam();
}

void VickeyController::OnTalkTriggerEntered(InSwimPartyMainActorController& adam) {
    if (auto* trigger = talkTrigger.get()) trigger->SetEnabled(false);
    if (auto* agent = navAgent.get()) agent->Stop();
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
    // The flow is remembered now so that FinishConversation sends Exit to the same flow that gets
    // End here, whichever one is current by then.
    endFlow_ = flow ? &flow->FlowComponent() : nullptr;
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, flow));
    // Adam supplies his own bubble for the talk. It has to be stored before Vickey's line ends,
    // because SayAdamLine uses it.
    adamChatterBubble = adam.TalkWithVickey(transform().position());
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation("Talk", 1.0f, true, false, true);
    // As with the guests, Adam on the right means facing right and using the left bubble; an equal
    // x counts as left.
    if (adam.transform().position().x > transform().position().x) {
        FaceRight(true);
        chatterBubble = leftChatterBubble.get();
    } else {
        FaceRight(false);
        chatterBubble = rightChatterBubble.get();
    }
    SayVickeyLine();
    const float walkTime = engine::Time::time() - startWalkTime;
    D::Info(engine::Format("Vickey walk time was {0}.", walkTime));
    RxTimerExtension::AttachRxTimer(*this, TalkTime(walkTime, minimumTalkingTime, noActionWalkTime), [this] { FinishConversation(); });
}

// Vickey's and Adam's lines call each other through their callbacks without an end of their own;
// OnExitExit breaks the loop.
void VickeyController::SayVickeyLine() {
    if (auto* b = chatterBubble.get()) b->Chatter(engine::LiveHandler<void()>::Bind(this, [this] { SayAdamLine(); }));
}

void VickeyController::SayAdamLine() {
    if (auto* b = adamChatterBubble.get()) b->Chatter(engine::LiveHandler<void()>::Bind(this, [this] { SayVickeyLine(); }));
}

void VickeyController::FinishConversation() {
    // The cast gives null if the remembered component is gone or is no ILevelFlow, and the command
    // is then sent with a null flow.
    auto* flow = dynamic_cast<Modules::ILevelFlow*>(endFlow_.get());
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::Exit, flow));
}

void VickeyController::OnExitExit() {
    // Both bubbles are ended without their callbacks, since a callback from either would open the
    // other again.
    if (auto* b = chatterBubble.get()) b->ForceEndChatter(false);
    if (auto* b = adamChatterBubble.get()) b->ForceEndChatter(false);
}

// ---------------------------------------------------------------- PartyLightController

void PartyLightController::ShowFilter(int index, bool on) {
    // An index outside the list is ignored, so callers need no check of their own.
    if (index < 0 || index >= static_cast<int>(filters.size())) return;
    if (auto* f = filters[static_cast<size_t>(index)].get()) f->gameObject().SetActive(on);
}

void PartyLightController::Start() {
    // Everything is switched off first, so that only currentFilter is lit whatever the scene had
    // on. An empty list never starts the timer, which also keeps SwitchToNextFilter from dividing
    // by zero.
    for (int i = 0; i < static_cast<int>(filters.size()); ++i) ShowFilter(i, false);
    if (filters.empty())
        D::Err("PartyLightController " + gameObject().name() + ": no filters to show; the lights do not cycle");
    else
        ShowCurrentFilter();
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void PartyLightController::ShowCurrentFilter() {
    ShowFilter(currentFilter, true);
    switchTimer = RxTimerExtension::AttachRxTimer(*this, switchDelay, [this] { SwitchToNextFilter(); });
}

void PartyLightController::SwitchToNextFilter() {
    ShowFilter(currentFilter, false);
    // Wraps around at the end: with three filters the order is 0, 1, 2, 0.
    currentFilter = (currentFilter + 1) % static_cast<int>(filters.size());
    ShowCurrentFilter();
}

// Stops the cycle but hides nothing, so the filter lit at that moment stays on.
void PartyLightController::OnExitEnter() { L047CancelTimer(switchTimer); }

}  // namespace Codes::Levels::L047::Container::ViewController

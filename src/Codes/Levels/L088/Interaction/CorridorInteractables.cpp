/*
 * Carries out what happens when Adam uses something in the corridor. The interactables share one
 * path: InteractWith runs the base handling, WalkAdamThere brings him over, and an arrival
 * callback then changes the item, calls a reaction on Adam or sends a command to the model. The
 * bag and the mother are linked through HandkerchiefState in that model: the bag puts the
 * handkerchief into his hand, and the mother checks for it on arrival. Their visible changes wait
 * for the peak of a scale tween. The couch stands apart, driven by physics triggers and contacts
 * instead of interaction.
 */
#include "Codes/Levels/L088/Interaction/CorridorInteractables.h"

#include <cmath>
#include <stdexcept>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/Interactbles/WalkAdamThere.h"
#include "Codes/Levels/L088/DadInHospitalMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/LiveHandler.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L088::Interaction {

namespace tween = engine::tween;
namespace Command = Container::Command;
namespace Event = Container::Event;
using Modules::InteractableSystem::Interactables::InteractableItemStatic;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Common::Interactbles::WalkAdamThere;
using Adam = DadInHospitalMainActorController;

namespace {

// Parts left unassigned are skipped, so the pose and bag switches work with an incomplete set of
// parts.
void ShowPart(engine::Ref<engine::Transform>& t, bool shown) {
    if (auto* p = t.get()) p->gameObject().SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- the bag

void BagInteractable::OnInitialize() {
    model_ = Container::DadInHospitalContainer::StartingModel();
    opened = false;
    ShowPart(openedBag, false);
}

void BagInteractable::InteractWith(const Hit& hit, Actor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    WalkAdamThere<Adam>(*this, actor, [this](DadInHospitalMainActorController* adam) { OnArrivedAtBag(adam); });
}

// Adam gets the bag's own punchTime, so both reach their peak together, at 0.25 s with the default
// 0.5. The bag still toggles when no Adam is passed in.
void BagInteractable::OnArrivedAtBag(DadInHospitalMainActorController* adam) {
    if (adam) {
        adam->LookBack();
        adam->PunchAdam(punchTime);
    }
    PunchBag();
}

void BagInteractable::PunchBag() {
    auto* pivot = punchPoint.get();
    // Without a pivot there is no peak to wait for, so the bag toggles at once.
    if (!pivot) {
        ToggleBag();
        return;
    }
    tween::Scale(*pivot, punchScale, punchTime * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { ToggleBag(); });
}

// Runs at the peak of the punch. On a first visit wasOpen is false: the closed part is hidden, the
// open one shown, and the handkerchief goes from the bag to Adam's hand. The next visit reverses
// all three. The last line then shrinks the bag back over the second half of punchTime.
void BagInteractable::ToggleBag() {
    const bool wasOpen = opened;
    opened = !opened;
    ShowPart(closedBag, wasOpen);
    ShowPart(openedBag, !wasOpen);
    D::Info(std::string("L088: the bag is ") + (opened ? "opened" : "closed"));
    SwitchHandkerchief();
    if (auto* pivot = punchPoint.get()) tween::Scale(*pivot, 1.0f, punchTime * 0.5f).SetEase(engine::Ease::InQuad);
}

// Decides by where the handkerchief is, not by whether the bag is open. Once the mother has it,
// the bag goes on opening and closing but no command is sent. A value outside the enumeration
// throws std::out_of_range.
void BagInteractable::SwitchHandkerchief() {
    if (!model_) model_ = Container::DadInHospitalContainer::LiveModel();
    if (!model_) return;
    switch (model_->HandkerchiefState.Value()) {
        case EHandkerchiefState::InBag:
            SendWhileLive(Command::SwitchHandkerchiefStateCommand(EHandkerchiefState::InAdamHand));
            return;
        case EHandkerchiefState::InAdamHand:
            SendWhileLive(Command::SwitchHandkerchiefStateCommand(EHandkerchiefState::InBag));
            return;
        case EHandkerchiefState::InMomHand:
            return;
    }
    throw std::out_of_range("HandkerchiefState");
}

// ---------------------------------------------------------------- the mother

void MomInteractable::OnInitialize() {
    InteractableItemStatic::OnInitialize();
    model_ = Container::DadInHospitalContainer::StartingModel();
    ShowPart(cryingMom, false);
    ShowPart(standingWithHandkerchiefMom, false);
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

// Starts the cycle that StartCrying and StopCrying keep going by arming each other. With the
// defaults the steps fall 10, 18 and 28 s after "Introduction", and each pose shows 0.25 s later,
// at the punch's peak. cryCycleTimer holds the one pending step, so disposing it ends the cycle.
void MomInteractable::OnIntroductionEnter() {
    cryCycleTimer = RxTimerExtension::AttachRxTimer(*this, cryDelay, [this] { StartCrying(); });
}

void MomInteractable::StartCrying() {
    ChangeMomState(EMomState::Crying);
    // The next step is timed from this call and does not wait for the pose, so the rhythm holds
    // even if the pose change is dropped.
    cryCycleTimer = RxTimerExtension::AttachRxTimer(*this, cryTime, [this] { StopCrying(); });
}

void MomInteractable::StopCrying() {
    ChangeMomState(EMomState::Standing);
    cryCycleTimer = RxTimerExtension::AttachRxTimer(*this, cryDelay, [this] { StartCrying(); });
}

void MomInteractable::InteractWith(const Hit& hit, Actor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    WalkAdamThere<Adam>(*this, actor, [this](DadInHospitalMainActorController* adam) { OnArrivedAtMom(adam); });
}

void MomInteractable::OnArrivedAtMom(DadInHospitalMainActorController* adam) {
    if (!model_) model_ = Container::DadInHospitalContainer::LiveModel();
    // The handkerchief is looked up on arrival, so what counts is what he holds then, not when the
    // walk began.
    if (model_ && model_->HandkerchiefState.Value() == EHandkerchiefState::InAdamHand) {
        if (adam) adam->PunchAdam(punchTime);
        ChangeMomState(EMomState::StandingWithHandkerchief);
        return;
    }
    if (adam) adam->PlayComfort();
}

// Applies the new pose at the peak of a punch, or at once when there is no pivot. Until the peak,
// momState and the model keep their old values.
void MomInteractable::ChangeMomState(EMomState state) {
    auto* pivot = punchPoint.get();
    if (!pivot) {
        ApplyMomState(state);
        return;
    }
    // A change whose punch has not peaked yet is dropped with its pose.
    tween::Kill(*pivot);
    tween::Scale(*pivot, punchScale, punchTime * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this, state] {
        ApplyMomState(state);
        // The way back takes the whole punchTime, unlike the bag's half: with 0.5 s she grows for
        // 0.25 s and shrinks for 0.5 s, 0.75 s in all.
        if (auto* p = punchPoint.get()) tween::Scale(*p, 1.0f, punchTime).SetEase(engine::Ease::InQuad);
    });
}

void MomInteractable::ApplyMomState(EMomState state) {
    momState = state;
    switch (state) {
        case EMomState::Standing:
            ShowPart(standingMom, true);
            ShowPart(cryingMom, false);
            ShowPart(standingWithHandkerchiefMom, false);
            return;
        case EMomState::Crying:
            ShowPart(cryingMom, true);
            ShowPart(standingMom, false);
            ShowPart(standingWithHandkerchiefMom, false);
            return;
        case EMomState::StandingWithHandkerchief:
            ShowPart(standingWithHandkerchiefMom, true);
            ShowPart(standingMom, false);
            ShowPart(cryingMom, false);
            // The handkerchief changes hands here and not on arrival, so a hand-over dropped
            // before its peak leaves it in Adam's hand.
            SendWhileLive(Command::SwitchHandkerchiefStateCommand(EHandkerchiefState::InMomHand));
            UnlockL088Achievement("L088_A2");
            // Without this the pending cry step would later replace the pose with the
            // handkerchief.
            cryCycleTimer.DisposableTimer.Dispose();
            cryCycleTimer = {};
            return;
    }
    throw std::out_of_range("state");
}

// ---------------------------------------------------------------- the mourners

int CryingActorInteractable::CryingHash() {
    // The name is hashed on the first call and the result kept for later ones.
    static const int hash = engine::Animator::StringToHash("Crying");
    return hash;
}

void CryingActorInteractable::Start() {
    cryTimer = timeToCry;
    engine::EveryUpdate(gameObject()).Subscribe(*this, [this] { UpdateCryTimer(engine::Time::deltaTime()); });
}

// Counts down only while the mourners are calm. The timer is refilled as the crying starts, so it
// stands at the full timeToCry when Adam calms them. With timeToCry at its default of 0 they cry
// again on the next update.
void CryingActorInteractable::UpdateCryTimer(float deltaTime) {
    if (crying) return;
    cryTimer -= deltaTime;
    if (cryTimer > 0.0f) return;
    crying = true;
    cryTimer = timeToCry;
    D::Info("L088: the mourners cry");
    if (auto* animator = mournerAnimatorGroup.get()) animator->SetBool(CryingHash(), true);
}

void CryingActorInteractable::InteractWith(const Hit& hit, Actor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    auto* model = Container::DadInHospitalContainer::LiveModel();
    // Tested when touched, before the walk. The arrival callback does not test again; crying stays
    // true during the walk, since arriving is what clears it.
    if (!model || model->AdamState.Value() != EAdamState::Standing || !crying || !actor) return;
    WalkAdamThere<Adam>(*this, actor, [this](DadInHospitalMainActorController* adam) { OnArrivedAtMourners(adam); });
}

void CryingActorInteractable::OnArrivedAtMourners(DadInHospitalMainActorController* adam) {
    // Clearing the flag also lets UpdateCryTimer count again.
    crying = false;
    if (auto* animator = mournerAnimatorGroup.get()) animator->SetBool(CryingHash(), false);
    D::Info("L088: Adam comforts the mourners");
    if (adam) adam->PlayComfort();
}

// ---------------------------------------------------------------- the seat and the door

void SeatInteractable::InteractWith(const Hit& hit, Actor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    WalkAdamThere<Adam>(*this, actor, [this](DadInHospitalMainActorController*) { SitDown(); });
}

// The seat changes nothing but the state; the actor hides the walking figure when it hears of it.
void SeatInteractable::SitDown() { SendWhileLive(Command::ChangeAdamStateCommand(EAdamState::Sitting)); }

void DoorInteractable::OnInitialize() {
    // Switches off the door's whole object, not just its reaction to a touch.
    Listen<Event::NotifyForceEyelidFadeInArgs>(*this, [this] { gameObject().SetActive(false); });
}

void DoorInteractable::InteractWith(const Hit& hit, Actor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    WalkAdamThere<Adam>(*this, actor, [this](DadInHospitalMainActorController*) { LookThroughDoor(); });
}

// The actor answers this state with the back skin and the interaction lock.
void DoorInteractable::LookThroughDoor() { SendWhileLive(Command::ChangeAdamStateCommand(EAdamState::Looking)); }

// ---------------------------------------------------------------- the couch

namespace {
// A collider of Adam's: on his object, or on a child that his body carries (his feet).
bool IsAdam(engine::Collider2D* other) {
    if (!other) return false;
    if (other->gameObject().GetComponent<DadInHospitalMainActorController>()) return true;
    auto* body = other->attachedRigidbody();
    return body && body->gameObject().GetComponent<DadInHospitalMainActorController>();
}
}  // namespace

// Order matters here: the body's own constraints are saved before the closing FreezeCouch call
// overwrites them. Read afterwards, they would be FreezeAll, and UnfreezeCouch could no longer
// make the couch movable.
void CouchController::Start() {
    if (auto* c = couchCollider.get()) couchRigidbody = c->attachedRigidbody();
    // Kept in local space, so moving the couch's parent does not count as pushing it.
    startLocalX = transform().localPosition().x;
    if (auto* body = couchRigidbody.get()) initialConstraints = body->constraints();
    if (auto* trigger = pushTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (IsAdam(other)) UnfreezeCouch();
        });
        engine::OnTriggerExit2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (IsAdam(other)) FreezeCouch();
        });
    }
    if (auto* c = couchCollider.get()) {
        // The distance is checked while Adam touches the couch, the time in which he can be
        // pushing it.
        engine::OnCollisionStay2DAsObservable(c->gameObject()).Subscribe(*this, [this](engine::Collision2D* contact) {
            if (contact && IsAdam(contact->collider)) CheckMaxDistance();
        });
    }
    FreezeCouch();
}

void CouchController::FreezeCouch() {
    if (auto* body = couchRigidbody.get()) body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
}

void CouchController::UnfreezeCouch() {
    // Keeps a fully pushed couch frozen when Adam leaves the trigger and enters it again.
    if (maxDistanceReached) return;
    if (auto* body = couchRigidbody.get()) body->SetConstraints(initialConstraints);
}

// Measures how far the couch is from its start along local x. Starting at 2.0 with maxMoveDist
// 0.5, a position of 2.25 returns early, while 2.5 or 1.5 ends the push. The flag is set once and
// not cleared here, so further contacts return at the top and the stasis deed is counted a single
// time.
void CouchController::CheckMaxDistance() {
    if (maxDistanceReached) return;
    if (std::abs(transform().localPosition().x - startLocalX) < maxMoveDist) return;
    maxDistanceReached = true;
    FreezeCouch();
    D::Info("L088: the couch is pushed as far as it goes");
    SendWhileLive(Command::IncrementStasisCountCommand());
}

}  // namespace Codes::Levels::L088::Interaction

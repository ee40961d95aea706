/*
 * Runs the cashier lane as loops tied together by the level's model and events. The cashier's own
 * state property drives her: its listener plays a state and a timer sets the next one, so one pack
 * takes 1.5 s. PutAway sends the throw event on which the old man tosses a pack into his slots,
 * and the shrinking pile sends off the self-checkout shopper and, once empty, the old man. A
 * separate loop, driven by animation completions, moves his goods to the counter, while Johnny
 * walks wherever Adam's state sends him. Subscribing calls the handler at once, so whatever a
 * handler reads is set up first.
 */
#include "Codes/Levels/L045/Container/ViewController/CashierLaneControllers.h"

#include <cmath>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L045::Container::ViewController {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Cmd = Command;
namespace tween = engine::tween;
using Face = SpineBaseController::Direction;

// ---------------------------------------------------------------- the cashier

void CashierController::Start() {
    auto* model = ShoppingContainer::StartingModel();
    // The pile is built before the subscriptions below, whose handlers read it. Index 0 is the
    // lowest pack, at height 0; pack 3 sits three pack heights up and is drawn over the ones
    // beneath it.
    if (auto* prefab = toiletPaperPrefab.get()) {
        for (int i = 0; i < toiletPaperNumber; ++i) {
            auto& roll = engine::Instantiate(*prefab, engine::Vector3{0, 0, 0}, engine::Quaternion::identity());
            roll.transform().SetParent(toiletPaperHolder.get(), false);
            roll.transform().SetLocalPosition({0, toiletPaperHeight * static_cast<float>(i), 0});
            if (auto* r = roll.GetComponent<engine::SpriteRenderer>()) r->SetSortingOrder(i);
            toiletPapers.emplace_back(&roll);
        }
    }
    cashierState.Subscribe(*this, [this](ECashierState s) { OnCashierStateChanged(s); });
    model->SelfCheckoutState.Subscribe(*this, [this](ESelfCheckoutState s) { OnSelfCheckoutStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCashierComeHelpArgs>::Create(
                   this, [this](Sender, const Event::NotifyCashierComeHelpArgs& e) { OnCashierComeHelp(e); }));
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

// A NeedHelp while she rests is served at once; while the loop runs, the next Grab takes it up.
void CashierController::OnSelfCheckoutStateChanged(ESelfCheckoutState state) {
    // In Empty and Idle no step timer is pending, so Help can be set directly. During the loop the
    // pending 0.5 s timer would replace Help with the next step, which is why the request waits
    // for Grab.
    if (state == ESelfCheckoutState::NeedHelp && (cashierState.Value() == ECashierState::Empty || cashierState.Value() == ECashierState::Idle))
        cashierState.SetValue(ECashierState::Help);
}

// Only the end of the help concerns the seated cashier: she resumes the pile, or rests once the
// old man has gone.
void CashierController::OnCashierComeHelp(const Event::NotifyCashierComeHelpArgs& e) {
    if (e.isComing) return;
    // SelfCheckoutState must have left NeedHelp before this event arrives: the Grab handler tests
    // it and would send her straight back to Help.
    cashierState.SetValue(OldManHasLeft() ? ECashierState::Empty : ECashierState::Grab);
}

// Setting Grab runs its handler within this call, and from there the timers keep the loop going.
// If the property already held Grab, nothing would start, as an equal value notifies nobody.
void CashierController::OnIntroductionEnter() { cashierState.SetValue(ECashierState::Grab); }

// A null clip changes the skin alone and leaves the current animation running; Empty uses it that
// way.
void CashierController::Look(const std::string& skin, const std::string* clip) {
    auto* spine = spineBaseController.get();
    if (!spine) return;
    spine->SetSkin(skin);
    if (clip) spine->ForcePlayAnimation(*clip, 1, true, false, true);
}

// Removes the front entry, which is the lowest pack, and lets the others drop by one pack height.
// On an empty pile it does nothing, so a Scan without packs is harmless here.
void CashierController::TakeBottomPaper() {
    if (toiletPapers.empty()) return;
    if (auto* bottom = toiletPapers.front().get()) engine::Destroy(bottom);
    toiletPapers.erase(toiletPapers.begin());
    for (auto& ref : toiletPapers) {
        auto* roll = ref.get();
        if (!roll) continue;
        auto& t = roll->transform();
        tween::Kill(t);
        // The target is measured from the pack's present y, so the last fall has to be over by
        // now. It takes 0.4 s with its delay and the next pack is taken 1.5 s later; a much faster
        // loop would read a height in mid-fall.
        tween::LocalMoveY(t, t.localPosition().y - toiletPaperHeight, 0.3f).SetEase(engine::Ease::OutBounce).SetDelay(0.1f).SetTarget(t);
    }
}

// Plays one state and chooses its successor. Grab, Scan and PutAway reach the timer at the end;
// Idle, Help and Empty return before it, so she stays there until an event or another state change
// moves her on. With Grab at 0 s, Scan comes at 0.5, PutAway at 1.0, the throw at 1.2 and the next
// Grab at 1.5.
void CashierController::OnCashierStateChanged(ECashierState state) {
    ECashierState next = ECashierState::Grab;
    switch (state) {
        case ECashierState::Grab:
            if (CurrentSelfCheckoutState() == ESelfCheckoutState::NeedHelp) {
                // This runs the Help handler nested in the Grab one. The return is needed, or the
                // timer below would pull her out of Help half a second later.
                cashierState.SetValue(ECashierState::Help);
                return;
            }
            Look(grabName, &grabName);
            next = ECashierState::Scan;
            break;
        case ECashierState::Scan:
            TakeBottomPaper();
            Look(scanName, &scanName);
            next = ECashierState::PutAway;
            break;
        case ECashierState::PutAway: {
            Look(putAwayName, &putAwayName);
            RxTimerExtension::AttachRxTimer(*this, 0.2f, [this] { Send<Cmd::ThrowToiletPaperCommand>(); });
            next = ECashierState::Grab;
            // Scan has already removed this round's pack, so 0 means that the pack now being put
            // away was the last one.
            const int left = static_cast<int>(toiletPapers.size());
            if (left == 0) {
                next = ECashierState::Idle;
                MorvLib::Core::Logger::D::Info("L045: the cashier has scanned the last pack");
                // Only an Adam still waiting in the cashier lane is moved on; if he is elsewhere,
                // such as at the shelf or in the other lane, his state stays as it is.
                if (CurrentAdamState() == EAdamState::CashierLane) Send<Cmd::ChangeAdamStateCommand>(EAdamState::CashierLaneOver);
                // The wait lets the last throw, 0.2 s after this point, start before the old man
                // is told to leave.
                RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { Send<Cmd::ChangeOldManLeaveCommand>(true); });
            } else if (static_cast<float>(toiletPaperNumber) * 0.75f > static_cast<float>(left)) {
                auto* model = ShoppingContainer::LiveModel();
                // True once more than a quarter of the pile is gone: with 8 packs the limit is 6,
                // so 6 left is not enough and 5 left sends the shopper away. The model check keeps
                // later rounds from sending the command again.
                if (model && !model->IsSelfCounterNpcLeave.Value()) Send<Cmd::ChangeSelfCounterNpcLeaveCommand>(true);
            }
            break;
        }
        case ECashierState::Idle: Look(grabName, &idleName); return;
        case ECashierState::Help:
            // The event also comes back to her own OnCashierComeHelp, which ignores it because
            // isComing is true.
            Send<Cmd::CashierComeHelpCommand>(true);
            Look(defaultSkinName, &grabName);
            return;
        case ECashierState::Empty: Look(defaultSkinName, nullptr); return;
    }
    // The next state is captured by value and set from a timer, which gives each step its 0.5 s
    // and keeps the handlers from calling each other endlessly in one stack.
    RxTimerExtension::AttachRxTimer(*this, 0.5f, [this, next] { cashierState.SetValue(next); });
}

// ---------------------------------------------------------------- the old man

void OldManController::Start() {
    auto* model = ShoppingContainer::StartingModel();
    // The slots have to start empty, because a pack's landing height is worked out from the number
    // of children its slot has.
    ClearToiletPaperSlots();
    if (auto* t = thrownToiletPaper.get()) t->SetActive(false);
    if (auto* spine = spineBaseController.get()) spine->ForcePlayAnimation(idleAnim, 1, true, false, true);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyThrowToiletPaperArgs>::Create(this, [this](Sender, const Event::NotifyThrowToiletPaperArgs&) { OnThrowToiletPaper(); }));
    model->IsOldManLeave.Subscribe(*this, [this](bool leave) { OnOldManLeaveChanged(leave); });
}

void OldManController::ClearToiletPaperSlots() {
    for (auto& slot : toiletPaperSlots) {
        auto* s = slot.get();
        if (!s) continue;
        // Counted down so that removing a child cannot shift the ones still to be visited.
        for (int i = s->transform().childCount() - 1; i >= 0; --i) engine::Destroy(&s->transform().GetChild(i)->gameObject());
    }
}

void OldManController::Update() { SpinThrownToiletPaper(); }

// The pack in flight turns 1000 degrees a second about its own z axis, shown or not.
void OldManController::SpinThrownToiletPaper() {
    if (auto* t = thrownToiletPaper.get()) {
        auto& tr = t->transform();
        auto e = tr.localEulerAngles();
        tr.SetLocalEulerAngles({e.x, e.y, e.z + 1000.0f * engine::Time::deltaTime()});
    }
}

// Deals the packs round the slots in turn: with 3 slots, counts 0 to 4 give 0, 1, 2, 0, 1. Without
// slots it gives -1, which also avoids a division by zero.
int OldManController::NextSlotIndex() const {
    const int n = static_cast<int>(toiletPaperSlots.size());
    return n > 0 ? thrownCount % n : -1;
}

// Launches the one reusable flying pack towards the next slot; Land later leaves a copy there. All
// checks come before the count goes up, so a throw that cannot be made uses up no turn.
void OldManController::OnThrowToiletPaper() {
    auto* paper = thrownToiletPaper.get();
    const int index = NextSlotIndex();
    if (!paper || index < 0) return;
    auto* slot = toiletPaperSlots[static_cast<size_t>(index)].get();
    if (!slot) return;
    paper->SetActive(true);
    paper->transform().SetParent(&transform(), true);
    if (auto* start = thrownPaperStartPoint.get()) paper->transform().SetPosition(start->transform().position());
    // One pack flies at a time (a throw every 1.5 s, each flight 1 s): its slot, landing point and
    // drawing order are kept here for the flight's steps.
    flightSlot_ = slot;
    // Packs already in the slot raise the landing point: with 2 children the new pack lands two
    // pack heights above the slot's origin.
    flightTarget_ = slot->transform().position() + engine::Vector3{0, toiletPaperHeight * static_cast<float>(slot->transform().childCount()), 0};
    // Raising the count moves NextSlotIndex on and gives this pack a higher drawing order than the
    // earlier ones.
    flightOrder_ = ++thrownCount;
    // Halfway through the 1 s flight the pack changes parent from the old man to its slot. Both
    // references are tested again because either object may be gone by then.
    RxTimerExtension::AttachRxTimer(*this, 0.5f, [this] {
        if (auto* p = thrownToiletPaper.get(); p && flightSlot_) p->transform().SetParent(&flightSlot_->transform(), true);
    });
    // The curve shapes the progress along the jump, and Land runs only when the tween completes.
    tween::Jump(paper->transform(), flightTarget_, 10.0f, 1, 1.0f).SetEase([this](float t) { return thrownCurve.Evaluate(t); }).SetTarget(paper->transform()).OnComplete(*this, [this] { Land(); });
}

void OldManController::Land() {
    if (auto* p = thrownToiletPaper.get()) {
        p->SetActive(false);
        // Taking the flying pack out of the slot matters: left there, it would be counted as a
        // child and the next pack in that slot would land one height too high.
        p->transform().SetParent(&transform(), true);
    }
    auto* pack = toiletPaperTemplate.get();
    auto* slot = flightSlot_.get();
    if (!pack || !slot) return;
    auto& copy = engine::Instantiate(*pack, flightTarget_, engine::Quaternion::identity());
    // Activated explicitly, so the template itself can stay inactive in the scene.
    copy.SetActive(true);
    copy.transform().SetParent(&slot->transform(), true);
    if (auto* r = copy.GetComponent<engine::SpriteRenderer>()) r->SetSortingOrder(flightOrder_);
    tween::PunchScale(copy.transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f).SetTarget(copy.transform());
}

void OldManController::OnOldManLeaveChanged(bool leave) {
    // The subscription in Start reports the initial false at once; only a true sets him walking.
    if (!leave) return;
    if (auto* spine = spineBaseController.get()) spine->ForcePlayAnimation(walkAnim, 1, true, false, true);
    MorvLib::Core::Logger::D::Info("L045: the old man leaves");
    // 30 units in 10 s is a steady 3 units a second, and he is switched off only at the end of the
    // walk.
    tween::LocalMoveX(transform(), transform().localPosition().x + 30.0f, 10.0f).SetEase(engine::Ease::Linear).SetTarget(transform())
        .OnComplete(*this, [this] { gameObject().SetActive(false); });
}

// ---------------------------------------------------------------- the old man's checking loop

void OldManSpine::Start() {
    // "complete " takes 9 characters, so clip names of up to 55 fit without the string growing.
    line_.reserve(64);
    auto* spine = spineBaseController.get();
    // The loop depends on this callback: if there is no skeleton yet, nothing is subscribed and no
    // completed clip leads to a pick.
    if (auto* animation = spine ? spine->skeletonAnimation.get() : nullptr; animation && animation->hasSkeleton()) {
        animation->state().onComplete.Add(*this, [this](engine::TrackEntry& entry) { OnAnimationComplete(entry); });
    }
    StartChecking();
}

// Chains the clips: a finished BendOver picks an item, whose move into the hand starts
// PutOnCounter, and a finished PutOnCounter bends him over again. Other clips, such as Idle, are
// only logged.
void OldManSpine::OnAnimationComplete(engine::TrackEntry& entry) {
    const std::string& name = entry.animationName();
    // The line is written into room taken once, so the loop's steps take no memory.
    line_.assign("complete ");
    line_.append(name);
    MorvLib::Core::Logger::D::Info(line_);
    if (name == "BendOver")
        PickItem();
    else if (name == "PutOnCounter")
        Play("BendOver");
}

void OldManSpine::PlayPutOnCounter() { Play("PutOnCounter"); }

void OldManSpine::StartChecking() {
    checking_ = true;
    Play("BendOver");
}

void OldManSpine::Play(const char* clip) {
    if (auto* spine = spineBaseController.get()) spine->ForcePlayAnimation(clip, 1, false, false, true);
}

// Takes the stock item closest to the hand, the first one found on a tie, and moves it there.
// Items 9999 units away or more are not considered, and a missing stock or hand ends the loop just
// as an empty stock does.
void OldManSpine::PickItem() {
    auto* stock = itemContainer.get();
    auto* hand = itemOnOldManHandSlot.get();
    engine::Transform* nearest = nullptr;
    if (stock && hand) {
        float best = 9999.0f;
        for (auto* child : stock->children()) {
            const float d = (child->position() - hand->position()).magnitude();
            if (d < best) {
                best = d;
                nearest = child;
            }
        }
    }
    if (!nearest) {
        // Nothing left to put down (or none near enough): the loop ends here.
        checking_ = false;
        MorvLib::Core::Logger::D::Info("L045: the old man has put everything on the counter");
        if (auto* spine = spineBaseController.get()) spine->ForcePlayAnimation("Idle", 1, true, false, true);
        return;
    }
    isHoldingItem = true;
    // The new parent also takes the item out of the stock, so it cannot be picked twice and the
    // loop runs out in the end.
    nearest->SetParent(hand, true);
    tween::LocalMove(*nearest, {0, 0, 0}, 0.5f).SetTarget(*nearest).OnComplete(*this, [this] { PlayPutOnCounter(); });
}

// Lets go of the item once PutOnCounter has played for more than 1 s. While the item is still
// moving into the hand another clip is current, so it is not dropped early. The clip has to last
// longer than 1 s for the release to happen.
void OldManSpine::Update() {
    if (!isHoldingItem) return;
    auto* spine = spineBaseController.get();
    auto* animation = spine ? spine->skeletonAnimation.get() : nullptr;
    if (!animation || !animation->hasSkeleton()) return;
    auto entry = animation->state().GetCurrent(0);
    if (entry && entry->animationName() == "PutOnCounter" && entry->animationTime() > 1.0f) DropItem();
}

void OldManSpine::DropItem() {
    // Cleared first, so Update asks for the drop once per picked item.
    isHoldingItem = false;
    auto* hand = itemOnOldManHandSlot.get();
    auto* counter = counterContainer.get();
    if (!hand || !counter) return;
    // Each new parent removes the child from the hand, so index 0 is the next item every time and
    // the loop ends when the hand is empty.
    while (hand->childCount() > 0) {
        auto* held = hand->GetChild(0);
        held->SetParent(counter, true);
        // A held item is a body out of the simulation; turned solid and dynamic, it can rest on
        // the counter after the small upward toss.
        if (auto* box = held->gameObject().GetComponent<engine::BoxCollider2D>()) box->SetIsTrigger(false);
        if (auto* body = held->gameObject().GetComponent<engine::Rigidbody2D>()) {
            body->SetIsKinematic(false);
            body->SetVelocity({0, 8});
        }
    }
}

// ---------------------------------------------------------------- the self-checkout shopper

void SelfCounterNpcController::Start() {
    ShoppingContainer::StartingModel()->IsSelfCounterNpcLeave.Subscribe(*this, [this](bool leave) { OnSelfCounterNpcLeaveChanged(leave); });
    RxTimerExtension::AttachRxTimer(*this, 0.1f, [this] { FaceCounter(); });
}

void SelfCounterNpcController::FaceCounter() {
    auto* spine = spineBaseController.get();
    if (!spine) return;
    spine->SetFaceDirection(Face::Right);
    // The back view is a skin of its own: an npcSkin of "Shopper" needs "Shopper_Back" beside it
    // in the skeleton. Leaving switches to the plain name.
    spine->SetSkin(npcSkin + "_Back");
    spine->ForcePlayAnimation(idleBackAnim, 1, true, false, true);
}

void SelfCounterNpcController::OnSelfCounterNpcLeaveChanged(bool leave) {
    if (!leave) return;
    if (auto* spine = spineBaseController.get()) {
        spine->SetSkin(npcSkin);
        spine->ForcePlayAnimation(walkAnim, 1, true, false, true);
        spine->SetFaceDirection(Face::Right);
    }
    MorvLib::Core::Logger::D::Info("L045: the self-checkout shopper leaves");
    // 30 units in 6 s, or 5 units a second; the object is switched off on arrival.
    tween::LocalMoveX(transform(), transform().localPosition().x + 30.0f, 6.0f).SetEase(engine::Ease::Linear).SetTarget(transform())
        .OnComplete(*this, [this] { gameObject().SetActive(false); });
}

// ---------------------------------------------------------------- Johnny

void JohnnyShoppingController::Start() {
    // The resting poses are read before subscribing: the state handler runs at once, and a shock
    // later overwrites the hand and body transforms that these values restore.
    homePosition = transform().localPosition();
    if (auto* l = leftHandOverride.get()) leftHandHomePosition = l->transform().localPosition();
    if (auto* b = bodyOverride.get()) bodyHomeRotation = b->transform().localEulerAngles();
    ShoppingContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState a) { OnAdamStateChanged(a); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyJohnnyShockArgs>::Create(this, [this](Sender, const Event::NotifyJohnnyShockArgs&) { OnJohnnyShock(); }));
}

void JohnnyShoppingController::Face(bool right) {
    if (auto* spine = spineBaseController.get()) spine->SetFaceDirection(right ? Face::Right : Face::Left);
}

void JohnnyShoppingController::Play(const std::string& clip) {
    if (auto* spine = spineBaseController.get()) spine->ForcePlayAnimation(clip, 1, true, false, true);
}

void JohnnyShoppingController::WalkToX(float x, std::function<void()> then) {
    auto& t = transform();
    // Time is distance over speed, so every walk has the same pace: from x 2 to x -4 at speed 3
    // takes 2 s. walkSpeed must not be zero.
    const float d = std::abs(x - t.localPosition().x) / walkSpeed;
    auto tw = tween::LocalMoveX(t, x, d).SetEase(engine::Ease::Linear).SetTarget(t);
    if (then) tw.OnComplete(*this, std::move(then));
}

void JohnnyShoppingController::WalkToY(float y, std::function<void()> then) {
    auto& t = transform();
    const float d = std::abs(y - t.localPosition().y) / walkSpeed;
    auto tw = tween::LocalMoveY(t, y, d).SetEase(engine::Ease::Linear).SetTarget(t);
    if (then) tw.OnComplete(*this, std::move(then));
}

void JohnnyShoppingController::OnAdamStateChanged(EAdamState a) {
    switch (a) {
        case EAdamState::CashierLaneMoveOut:
        case EAdamState::SelfLaneMoveOut: {
            const bool back = a == EAdamState::SelfLaneMoveOut;
            const engine::Vector3 target = back ? homePosition : selfLaneTargetPosition;
            Face(false);
            Play(walkName);
            // The lane change has three parts: left to moveOutX, a jump in y to the other lane,
            // then right to the target. back and target are captured by value because the
            // callbacks run long after this call has returned.
            WalkToX(moveOutX, [this, back, target] {
                Face(true);
                Play(walkName);
                auto p = transform().localPosition();
                transform().SetLocalPosition({p.x, target.y, p.z});
                WalkToX(target.x, [this, back] {
                    if (back) Face(false);
                    Play(idleName);
                });
            });
            break;
        }
        case EAdamState::SelfCheckout:
            Face(true);
            Play(walkName);
            // He goes round in three legs: for a goal of (10, 2) first to x 13, then to y 2, then
            // 3 units left to x 10, already facing that way.
            WalkToX(selfCheckOutPos.x + 3, [this] {
                Face(false);
                WalkToY(selfCheckOutPos.y, [this] { WalkToX(selfCheckOutPos.x, [this] { Play(idleName); }); });
            });
            break;
        case EAdamState::SelfCheckoutOver:
            Face(true);
            Play(walkName);
            // With no callback nothing switches him to idle, so the walk clip plays on after he
            // arrives.
            WalkToX(selfCheckOutPos.x + 10, nullptr);
            break;
        case EAdamState::CashierLaneOver:
            Face(true);
            // Already at home he just stands; without this test he would start the walk clip for a
            // walk of almost no length.
            if ((transform().localPosition() - homePosition).magnitude() < 0.1f) {
                Play(idleName);
            } else {
                Play(walkName);
                WalkToX(homePosition.x, [this] { Play(idleName); });
            }
            break;
        case EAdamState::CashierLane:
        case EAdamState::SelfLane:
        case EAdamState::Shelf: break;
    }
    // Coming back from the shelf ends the shock pose. The resting pose is written while the links
    // may still override the bones, and the switch to Follow is left to a zero-length timer.
    if (a == EAdamState::CashierLane && lastAdamState == EAdamState::Shelf) {
        if (auto* l = leftHandOverride.get()) l->transform().SetLocalPosition(leftHandHomePosition);
        if (auto* b = bodyOverride.get()) b->transform().SetLocalEulerAngles(bodyHomeRotation);
        RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] { ApplyBoneOverrides(false); });
    }
    // Stored last, so the test above still compares with the state before this one.
    lastAdamState = a;
}

void JohnnyShoppingController::ApplyBoneOverrides(bool on) {
    shocked_ = on;
    // In Override mode the bones take their pose from the link objects; in Follow mode the link
    // objects take theirs from the animated bones.
    const auto mode = on ? engine::SkeletonBoneLinkMode::Override : engine::SkeletonBoneLinkMode::Follow;
    if (auto* l = leftHandOverride.get()) l->SetMode(mode);
    if (auto* b = bodyOverride.get()) b->SetMode(mode);
}

void JohnnyShoppingController::OnJohnnyShock() {
    // Override has to be on for the pose below to show: in Follow mode the animation would write
    // over both transforms.
    ApplyBoneOverrides(true);
    if (auto* l = leftHandOverride.get()) l->transform().SetLocalPosition(leftHandShockPosition);
    if (auto* b = bodyOverride.get()) b->transform().SetLocalEulerAngles(bodyShockRotation);
}

}  // namespace Codes::Levels::L045::Container::ViewController

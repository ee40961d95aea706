/*
 * Runs the burger stand: random orders are built, shown above the student who asked, stacked on a
 * plate by a tong hand and rated. The parts talk through synchronous events. The hand lets an
 * ingredient fall, the plate catches it and reports a finished burger, and the game controller has
 * the student rate it, then dismisses that student and calls the next. AdamState drives the whole:
 * Serving clears the plate and brings a student if none is there, FreeWalking stops the waiting
 * timers. Student objects are pooled, so whatever a visit changes has to be undone before the
 * next.
 */
#include "Codes/Levels/L041/Gameplay/BurgerGame.h"

#include <algorithm>
#include <cmath>

#include "MorvLib/Core/Base/FluentExtension/Standard/ListExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "Brinvale/Constants/LayerConstants.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StartAgain.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L041::Gameplay {

using Container::EAdamState;
using Container::EQueueSide;
using MorvLib::Core::Base::FluentExtension::Standard::ListExtensions;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::Types::MinMaxExtensions;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;

// ---------------------------------------------------------------- orders

bool BurgerOrder::Chance(float c) const { return (drawSource ? drawSource() : engine::Random::value()) < c; }

void BurgerOrder::Start() { NewOrder(); }

void BurgerOrder::NewOrder() {
    // The longest order: two buns or leaves, and at most eight parts between them.
    parts.reserve(12);
    // Clearing keeps the reserved storage, so a later order is built in the same memory.
    parts.clear();
    GenerateOrder();
}

// One draw settles both ends, so a wrap opens and closes with Lettuce while a bun order runs from
// BottomBun to TopBun. OnGiveBurgerOrder hands the last part to the plate as the sign that the
// burger is finished.
void BurgerOrder::GenerateOrder() {
    const bool wrap = Chance(lettuceWrapChance);
    parts.push_back(wrap ? EBurgerPart::Lettuce : EBurgerPart::BottomBun);
    AddFillings(wrap);
    parts.push_back(wrap ? EBurgerPart::Lettuce : EBurgerPart::TopBun);
}

// The choice between random and standard fillings is the second draw, after the wrap. A drawSource
// that plays back fixed values has to supply them in that order.
void BurgerOrder::AddFillings(bool wrap) {
    if (Chance(randomBurgerChance))
        AddRandomFillings(wrap);
    else
        AddStandardFillings(wrap);
}

void BurgerOrder::AddRandomFillings(bool wrap) {
    const int n = MinMaxExtensions::RandomInRangeInclusive(randomBurgerInternalPartCountRange);
    // A wrap has its own list of options, and each of the n picks is drawn from that same list.
    auto& options = wrap ? randomBurgerInternalPartOptionsLettuceWrap : randomBurgerInternalPartOptionsDefault;
    for (int i = 0; i < n; ++i) parts.push_back(ListExtensions::GetRandomItem(options));
}

// Fillings go in from bottom to top. With no wrap and every chance met this adds Lettuce, Tomato,
// Patty, Cheese, Patty, Cheese, Onion and Pickle, which is eight parts, or ten with the buns. A
// wrap leaves out the inner Lettuce, so its longest standard order is nine.
void BurgerOrder::AddStandardFillings(bool wrap) {
    if (!wrap) parts.push_back(EBurgerPart::Lettuce);
    if (Chance(tomatoChance)) parts.push_back(EBurgerPart::Tomato);
    // Cheese is drawn once, ahead of the loop, so two patties either both get a slice or both go
    // without.
    const bool cheese = Chance(cheeseChance);
    const bool twoPatties = Chance(doubleChance);
    for (int i = 0; i < (twoPatties ? 2 : 1); ++i) {
        parts.push_back(EBurgerPart::Patty);
        if (cheese) parts.push_back(EBurgerPart::Cheese);
    }
    if (Chance(onionChance)) parts.push_back(EBurgerPart::Onion);
    if (Chance(pickleChance)) parts.push_back(EBurgerPart::Pickle);
}

// ---------------------------------------------------------------- order icons

void BurgerOrderPart::Start() {
    // The icon begins upright at scale zero and stays invisible until the timer has run for
    // punchInDelay.
    transform().SetRotation(engine::Quaternion::identity());
    transform().SetLocalScale({0, 0, 0});
    timer_ = RxTimerExtension::AttachRxTimer(*this, punchInDelay, [this] {
        timerPending_ = false;
        PunchIn();
    });
    timerPending_ = true;
}

// The enum value is the index into partSprites, so the sprites must be listed in EBurgerPart
// order, with Patty at index 3. An index past the end leaves the old sprite in place.
void BurgerOrderPart::SetSprite(EBurgerPart part) {
    const auto index = static_cast<size_t>(part);
    if (auto* r = partRenderer.get(); r && index < partSprites.size()) r->SetSprite(partSprites[index]);
}

void BurgerOrderPart::SetSortingOrder(int order) {
    if (auto* r = partRenderer.get()) r->SetSortingOrder(order);
}

void BurgerOrderPart::PunchIn() {
    // An icon cleaned up before its punch-in must not grow back.
    if (cleanedUp_) return;
    tween::Scale(transform(), 1.0f, punchTime).SetEase(engine::Ease::OutBack).OnComplete(*this, [this] { ScheduleShake(); });
}

// ScheduleShake and Shake call each other, a pause of shakeInterval and then a shake of shakeTime,
// until CleanUp breaks the cycle.
void BurgerOrderPart::ScheduleShake() {
    timer_ = RxTimerExtension::AttachRxTimer(*this, shakeInterval, [this] {
        timerPending_ = false;
        Shake();
    });
    timerPending_ = true;
}

void BurgerOrderPart::Shake() {
    tween::ShakeRotation(transform(), shakeTime, engine::Vector3{shakeStrength, shakeStrength, shakeStrength},
                         {.vibrato = shakeVibrato, .randomness = 90.0f, .fadeOut = false})
        .OnComplete(*this, [this] { ScheduleShake(); });
}

// Ends the icon's cycle whichever stage it is in: a waiting timer is disposed, a running tween is
// killed. The flag also holds back a later PunchIn.
void BurgerOrderPart::CleanUp(bool animate) {
    cleanedUp_ = true;
    if (timerPending_) {
        timer_.DisposableTimer.Dispose();
        timerPending_ = false;
    }
    // The kill has to come before the shrink below, since both act on the same transform and the
    // shrink would otherwise be killed too.
    tween::Kill(transform());
    if (animate) tween::Scale(transform(), 0.0f, punchTime).SetEase(engine::Ease::InQuad);
}

// Stops whatever the last order left running, then lifts the flag so that PunchIn works again. The
// icon only reappears once Start has run anew, which SetOrderParts asks for.
void BurgerOrderPart::Reuse() {
    CleanUp(false);
    cleanedUp_ = false;
}

// ---------------------------------------------------------------- ingredients

void BurgerPart::Start() {
    // A part in the tongs is carried by its parent, so physics stays off until Fall.
    if (auto* body = rb2d.get()) body->SetSimulated(false);
    // StopFall moves the part to another layer; this is the one ReGrab puts back.
    startLayer = gameObject().layer();
}

void BurgerPart::Fall() {
    if (auto* body = rb2d.get()) {
        // A part taken back off the plate is still Kinematic from StopFall and would not fall
        // under gravity, so the type is set on each drop.
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetSimulated(true);
    }
}

// Freezes a landed part where it touched. The velocities are zeroed because a kinematic body goes
// on moving at whatever velocity it has. The body stays simulated, so its colliders still take
// part in trigger checks.
void BurgerPart::StopFall() {
    if (auto* body = rb2d.get()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0.0f);
    }
    gameObject().SetLayer(Brinvale::Constants::NameToLayer("OnlySelfAndWater"));
}

void BurgerPart::ReGrab() {
    if (auto* body = rb2d.get()) body->SetSimulated(false);
    gameObject().SetLayer(startLayer);
}

// The point where the next part should rest on this one. Without a marker transform it is the
// part's own position.
engine::Vector3 BurgerPart::GetStackPoint() const {
    auto* point = stackPointTransform.get();
    return point ? point->position() : transform().position();
}

void BurgerPart::SetSortingOrder(int order) {
    if (auto* group = sortingGroup.get()) group->SetSortingOrder(order);
}

// Returns null without a template, or when the copy carries no BurgerPart. The copy sits at the
// parent's origin, which for the hand is the ingredient container.
BurgerPart* IngredientBin::SpawnIngredient(engine::Transform* parent) {
    if (!partTemplate) return nullptr;
    auto& copy = engine::Instantiate(*partTemplate, parent, false);
    copy.transform().SetLocalPosition({0, 0, 0});
    return copy.GetComponent<BurgerPart>();
}

// ---------------------------------------------------------------- the ordering student

void OrderingStudent::Start() {
    // TransferBurger moves this container over to the plate; the position noted here is where
    // TakeBurger slides it back to.
    if (auto* c = burgerContainer.get()) burgerContainerStartPosition = c->localPosition();
    if (auto* b = bubble.get()) b->HideBubble(0.0f, true);
    for (auto* mark : {goodRating.get(), okayRating.get(), badRating.get()})
        if (mark) mark->gameObject().SetActive(false);
}

// The first look given during a visit stays, and later calls do nothing until BackAsMade clears
// lookSet. Skin number 1 means the jacket whatever the gender; with any other number, M gives the
// male look and F the female one.
void OrderingStudent::SetLook(int skinNum, EGender gender) {
    if (lookSet) return;
    lookSet = true;
    engine::Transform* look = skinNum == 1 ? jacketLook.get() : gender == EGender::M ? defaultMaleLook.get() : defaultFemaleLook.get();
    for (auto* each : {defaultMaleLook.get(), defaultFemaleLook.get(), jacketLook.get()})
        if (each) each->gameObject().SetActive(each == look);
}

void OrderingStudent::SetOrderParts(const std::vector<EBurgerPart>& parts) {
    // The icons are spread along the line between these two points. A missing point is replaced by
    // the student's own position.
    const engine::Vector3 last = lastPartPoint ? lastPartPoint->position() : transform().position();
    const engine::Vector3 first = firstPartPoint ? firstPartPoint->position() : transform().position();
    orderPartTypes = parts;
    hasOrder = true;
    countOfEachPartInOrder.fill(0);
    orderPartControllers.clear();
    const int n = static_cast<int>(parts.size());
    for (int i = 0; i < n; ++i) {
        // The counts are kept even when there is no icon template to show the order with.
        ++countOfEachPartInOrder[static_cast<size_t>(parts[static_cast<size_t>(i)])];
        if (!burgerOrderPart) continue;
        // An icon of an earlier order of this (pooled) student, put back as made, or a new one.
        BurgerOrderPart* part = nullptr;
        if (static_cast<size_t>(i) < icons_.size()) {
            auto& kept = icons_[static_cast<size_t>(i)];
            part = kept.icon.get();
            if (part) {
                part->Reuse();
                // The last order may have left the icon turned by a shake or shrunk to zero, so
                // its first pose is put back before it starts again.
                part->transform().SetLocalRotation(kept.localRotation);
                part->transform().SetLocalScale(kept.localScale);
                engine::StartAgain(*part);
                part->gameObject().SetActive(true);
            }
        } else {
            auto& icon = engine::Instantiate(*burgerOrderPart, orderPartContainer.get(), false);
            part = icon.GetComponent<BurgerOrderPart>();
            // madeParts_ is filled by KeepAsMade, so icons are remembered for reuse only on a
            // pooled student.
            if (!madeParts_.empty())
                icons_.push_back({part, icon.transform().localRotation(), icon.transform().localScale()});
        }
        if (!part) continue;
        // Five parts give t values of 0, 0.25, 0.5, 0.75 and 1, so the first and last icons sit
        // exactly on the end points. A single part uses 0, which avoids dividing by zero.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        part->transform().SetPosition(first + (last - first) * t);
        part->SetSprite(parts[static_cast<size_t>(i)]);
        part->SetSortingOrder(i);
        // Start reads this delay when it attaches its timer, so it has to be set before Start
        // runs. With a partPopInDelay of 0.1 the fourth icon waits 0.3, and the icons pop in one
        // after another from the bottom part up.
        part->SetPunchInDelay(partPopInDelay * static_cast<float>(i));
        orderPartControllers.emplace_back(part);
    }
}

void OrderingStudent::ShowOrderBubble() {
    if (auto* b = bubble.get()) b->OpenBubble(0.0f, 0.2f);
}

// Good needs the same parts in the same order, Okay only the same number of each kind. If Patty
// and Cheese are swapped the burger can still be Okay, and an exact burger too crooked for Good
// drops to Okay when it is within maxForOkay. The size check comes first because the loop indexes
// both lists with one counter.
EOrderRating OrderingStudent::Rate(const std::vector<EBurgerPart>& order, const std::vector<EBurgerPart>& burger, float misalignment,
                                   float maxForGood, float maxForOkay) {
    if (burger.size() != order.size()) return EOrderRating::Bad;
    std::array<int, Container::kBurgerPartCount> orderCounts{}, burgerCounts{};
    bool inOrder = true;
    for (size_t i = 0; i < burger.size(); ++i) {
        ++orderCounts[static_cast<size_t>(order[i])];
        ++burgerCounts[static_cast<size_t>(burger[i])];
        if (burger[i] != order[i]) inOrder = false;
    }
    if (inOrder && misalignment <= maxForGood) return EOrderRating::Good;
    if (burgerCounts == orderCounts && misalignment <= maxForOkay) return EOrderRating::Okay;
    return EOrderRating::Bad;
}

// Closes the order: the icons shrink away, the burger is compared with the stored order, and the
// matching mark is set to appear. The rating goes back to the controller, which decides who keeps
// the burger.
EOrderRating OrderingStudent::ScoreBurger(const std::vector<EBurgerPart>& parts, float misalignment) {
    for (auto& icon : orderPartControllers)
        if (auto* i = icon.get()) i->CleanUp(true);
    const EOrderRating rating = Rate(orderPartTypes, parts, misalignment, maxMisalignmentForGood, maxMisalignmentForOkay);
    ShowRating(rating == EOrderRating::Good ? goodRating.get() : rating == EOrderRating::Okay ? okayRating.get() : badRating.get());
    return rating;
}

void OrderingStudent::ShowRating(engine::Transform* mark) {
    if (!mark) return;
    // The mark may be gone by the time the delay ends, so the timer holds a Ref and looks it up
    // again.
    engine::Ref<engine::Transform> ref(mark);
    // The handle is kept so that BackAsMade can stop the timer; otherwise a mark could pop up on
    // the student's next visit.
    ratingTimer_ = RxTimerExtension::AttachRxTimer(*this, showRatingDelay, [this, ref] {
        auto* m = ref.get();
        if (!m) return;
        m->gameObject().SetActive(true);
        m->SetLocalScale({0, 0, 0});
        tween::Scale(*m, 1.0f, ratingPunchTime).SetEase(engine::Ease::OutBack);
    });
}

// Expects TransferBurger to have placed the container on the plate with the parts under it.
// Sliding the container home then carries the whole burger to the student.
void OrderingStudent::TakeBurger() {
    if (auto* c = burgerContainer.get()) tween::LocalMove(*c, burgerContainerStartPosition, takeBurgerTime).SetEase(engine::Ease::InOutQuad);
}

void OrderingStudent::Leave() {
    if (auto* b = bubble.get()) b->HideBubble(0.0f, true);
    if (auto* animator = studentAnimator.get()) animator->SetTrigger("Leave");
}

// Icon timers and tweens are stopped before the objects they act on are removed.
void OrderingStudent::ForceDestroy() {
    for (auto& icon : orderPartControllers)
        if (auto* i = icon.get()) i->CleanUp(false);
    engine::Destroy(&gameObject());
}

// Must be called on a fresh copy before anything alters it, because BackAsMade restores the state
// recorded here.
void OrderingStudent::KeepAsMade() {
    madeParts_.Keep(transform());
    // The longest order: two buns or leaves and at most eight parts between them.
    icons_.reserve(12);
    orderPartControllers.reserve(12);
    orderPartTypes.reserve(12);
}

// Takes the student out of play without destroying it. Its icons, burger, timers and look are all
// cleared, so the same object can serve a later order.
void OrderingStudent::PutAway() {
    for (auto& icon : orderPartControllers)
        if (auto* i = icon.get()) i->CleanUp(false);
    // The burger it holds goes with it, as with a student removed.
    if (auto* c = burgerContainer.get())
        for (int i = 0; i < c->childCount(); ++i)
            if (auto* child = c->GetChild(i)) engine::Destroy(&child->gameObject());
    gameObject().SetActive(false);
    BackAsMade();
}

// The order matters. Timers and tweens stop first, since a running tween would write over the
// restored values, and Start is asked for last so that it reads the restored container position.
void OrderingStudent::BackAsMade() {
    ratingTimer_.DisposableTimer.Dispose();
    for (auto& kept : icons_)
        if (auto* icon = kept.icon.get()) {
            icon->CleanUp(false);
            icon->gameObject().SetActive(false);
        }
    madeParts_.KillTweens();
    madeParts_.Restore();
    if (auto* animator = studentAnimator.get()) animator->Rebind();
    orderPartTypes.clear();
    countOfEachPartInOrder.fill(0);
    orderPartControllers.clear();
    // With this cleared, the next SetLook can choose a look again.
    lookSet = false;
    hasOrder = false;
    engine::StartAgain(*this);
}

// ---------------------------------------------------------------- the plate

void BurgerPlateController::Start() {
    burgerParts.clear();
    // The subscription reports the current state at once, so the list is emptied before it. Only
    // Serving has an effect here.
    Container::WaitInCafeteriaContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyServeFoodArgs>::Create(this, [this](Sender, const Event::NotifyServeFoodArgs&) { OnServeFood(); }));
    if (auto* trigger = placeTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            // Colliders whose own object has no BurgerPart are ignored, so other things may touch
            // the trigger without being stacked.
            if (!other) return;
            if (auto* part = other->gameObject().GetComponent<BurgerPart>()) OnPartLanded(*part);
        });
}

// The active flag of the place trigger is the plate's open or closed state. CompleteBurger turns
// it off and OnServeFood turns it on.
bool BurgerPlateController::IsOpen() const {
    auto* trigger = placeTrigger.get();
    return trigger && trigger->gameObject().activeSelf();
}

// Adds a fallen part to the stack. It keeps its world position under the new parent, so a crooked
// drop stays crooked and counts in the rating.
void BurgerPlateController::OnPartLanded(BurgerPart& part) {
    part.transform().SetParent(burgerPartContainer.get(), true);
    part.StopFall();
    // Uses the size before the part is added, so the bottom part gets 0 and each later one is
    // drawn over those beneath it.
    part.SetSortingOrder(static_cast<int>(burgerParts.size()));
    burgerParts.emplace_back(&part);
    Send<Command::SwitchPlatePartCountCommand>(static_cast<int>(burgerParts.size()));
    if (part.GetPartType() == endingPart) {
        if (ignoreEndingPart)
            ignoreEndingPart = false;
        else
            CompleteBurger();
    }
    // Runs after CompleteBurger, whose listeners may already have handed the burger over. The
    // trigger is then placed for an empty plate instead of on the part that just landed.
    UpdatePlaceTrigger();
}

void BurgerPlateController::CompleteBurger() {
    // The trigger is closed before the event goes out, because a listener may open it again when
    // there is nobody to rate the burger. Closing it afterwards would undo that.
    if (auto* trigger = placeTrigger.get()) trigger->gameObject().SetActive(false);
    std::vector<EBurgerPart> stacked;
    for (auto& p : burgerParts)
        if (auto* part = p.get()) stacked.push_back(part->GetPartType());
    D::Info(engine::Format("L041: a burger of {0} parts is finished", stacked.size()));
    Send<Command::CompleteBurgerOrderCommand>(std::move(stacked));
}

// Keeps the catching trigger on top of the stack and tells the hand where to aim. With no top part
// the trigger returns to its local origin and the hand is told that the plate is empty.
void BurgerPlateController::UpdatePlaceTrigger() {
    auto* trigger = placeTrigger.get();
    BurgerPart* top = burgerParts.empty() ? nullptr : burgerParts.back().get();
    if (!top) {
        if (trigger) trigger->transform().SetLocalPosition({0, 0, 0});
        Send<Command::UpdateDropPointCommand>(0.0f, true);
        return;
    }
    const engine::Vector3 point = top->GetStackPoint();
    if (trigger) trigger->transform().SetPosition(point);
    Send<Command::UpdateDropPointCommand>(point.x, false);
}

void BurgerPlateController::SetEndingPart(EBurgerPart part) {
    endingPart = part;
    // A wrap both begins and ends with Lettuce, so the first leaf must not finish it. For Lettuce,
    // Patty, Lettuce the first leaf only clears this flag and the second completes the burger.
    ignoreEndingPart = part == EBurgerPart::Lettuce;
}

// Adds up the sideways steps from the trigger to the first part and then from part to part. With
// the trigger at 0.2 and parts at 0 and 0.1 the result is 0.2 plus 0.1, or 0.3. Absolute values
// keep left and right slips from cancelling out.
float BurgerPlateController::GetMisalignmentValue() const {
    auto* trigger = placeTrigger.get();
    float prevX = trigger ? trigger->transform().position().x : 0.0f;
    float output = 0.0f;
    for (auto& p : burgerParts) {
        auto* part = p.get();
        if (!part) continue;
        const float x = part->transform().position().x;
        output += std::fabs(prevX - x);
        prevX = x;
    }
    engine::Log::Info(engine::Format("Misalignment Val: {0}", output));
    return output;
}

void BurgerPlateController::TransferBurger(engine::Transform* receivingContainer) {
    if (receivingContainer) {
        // The container is brought to the plate before the parts are attached. They keep their
        // world positions, so nothing jumps, and they later move as one with the container.
        receivingContainer->SetPosition(transform().position());
        for (auto& p : burgerParts)
            if (auto* part = p.get()) part->transform().SetParent(receivingContainer, true);
    }
    burgerParts.clear();
    UpdatePlaceTrigger();
    Send<Command::SwitchPlatePartCountCommand>(0);
}

// Gives the caller the top part, or null from an empty plate. The part still hangs under the
// plate's container, so the caller has to give it a new parent. The trigger, the drop point and
// the shared count all step down to the part below.
BurgerPart* BurgerPlateController::PopTopBurgerPart() {
    BurgerPart* top = nullptr;
    if (!burgerParts.empty()) top = ListExtensions::Pop(burgerParts, static_cast<int>(burgerParts.size()) - 1).get();
    UpdatePlaceTrigger();
    Send<Command::SwitchPlatePartCountCommand>(static_cast<int>(burgerParts.size()));
    return top;
}

// Each return to Serving starts with an empty plate, and parts left from before are destroyed. The
// other states leave the stack alone.
void BurgerPlateController::OnAdamStateChanged(EAdamState state) {
    if (state != EAdamState::Serving) return;
    for (auto& p : burgerParts)
        if (auto* part = p.get()) engine::Destroy(&part->gameObject());
    burgerParts.clear();
    UpdatePlaceTrigger();
    Send<Command::SwitchPlatePartCountCommand>(0);
}

void BurgerPlateController::OnServeFood() {
    if (auto* trigger = placeTrigger.get()) trigger->gameObject().SetActive(true);
}

// ---------------------------------------------------------------- the game's controller

void BurgerGameController::Start() {
    Container::WaitInCafeteriaContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCallStudentArgs>::Create(this, [this](Sender, const Event::NotifyCallStudentArgs& a) { OnCallStudent(a.side); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyGiveBurgerOrderArgs>::Create(this, [this](Sender, const Event::NotifyGiveBurgerOrderArgs& a) { OnGiveBurgerOrder(a.parts); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCompleteBurgerOrderArgs>::Create(this, [this](Sender, const Event::NotifyCompleteBurgerOrderArgs& a) {
            OnCompleteBurgerOrder(a.parts);
        }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySkipBurgerOrderArgs>::Create(this, [this](Sender, const Event::NotifySkipBurgerOrderArgs&) { OnSkipBurgerOrder(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySyncOrdererLookArgs>::Create(this, [this](Sender, const Event::NotifySyncOrdererLookArgs& a) {
            OnSyncOrdererLook(a.skinNum, a.gender);
        }));
}

// pending_ holds the dismiss and next-call timers, so neither fires after this.
void BurgerGameController::CancelPending() {
    for (auto& d : pending_) d.Dispose();
    pending_.clear();
}

// Leaving the counter stops the timed steps. If the call for the next student was among them,
// coming back to Serving finds nobody at the counter and sends that call itself.
void BurgerGameController::OnAdamStateChanged(EAdamState state) {
    if (state == EAdamState::FreeWalking) CancelPending();
    if (state == EAdamState::Serving && !orderingStudent.get()) Send<Command::CallStudentCommand>(EQueueSide::Right);
}

void BurgerGameController::OnCallStudent(EQueueSide side) {
    // Calls for the left side are not for this counter.
    if (side != EQueueSide::Right || !orderingStudentTemplate) return;
    // One student at the counter: a kept one (its burger never came) goes first.
    if (auto* old = orderingStudent.get()) PutAwayStudent(*old);
    orderingStudent = TakeStudent();
    // The look last synced is applied at once. A sync that arrives later in the visit is stored
    // for the next student, since SetLook accepts only the first.
    if (auto* s = orderingStudent.get()) s->SetLook(orderingStudentSkinNum, orderingStudentGender);
}

// Students are added at the back as they are put away, so the front has waited longest. If the
// front one was put away in this frame, so were those behind it, and a new copy is made instead.
// Entries whose object is gone are dropped on the way.
OrderingStudent* BurgerGameController::TakeStudent() {
    // One put away in this frame is still going (a removed student lasts to its frame's end).
    while (!waitingStudents_.empty() && (!waitingStudents_.front().student.get() ||
                                         waitingStudents_.front().frame != engine::Time::frameCount())) {
        auto* s = waitingStudents_.front().student.get();
        waitingStudents_.erase(waitingStudents_.begin());
        if (!s) continue;
        // Last under the container, where a new copy goes, and started again as one is.
        s->BackAsMade();
        s->transform().SetAsLastSibling();
        s->gameObject().SetActive(true);
        return s;
    }
    auto& copy = engine::Instantiate(*orderingStudentTemplate, orderingStudentContainer.get(), false);
    auto* s = copy.GetComponent<OrderingStudent>();
    // Recorded straight after the copy is made, while nothing has changed it yet.
    if (s) s->KeepAsMade();
    return s;
}

void BurgerGameController::PutAwayStudent(OrderingStudent& student) {
    student.PutAway();
    if (waitingStudents_.capacity() == 0) waitingStudents_.reserve(4);
    // The frame number lets TakeStudent pass over a student put away in the current frame.
    waitingStudents_.push_back({&student, engine::Time::frameCount()});
}

void BurgerGameController::OnSyncOrdererLook(int skinNum, EGender gender) {
    orderingStudentSkinNum = skinNum;
    orderingStudentGender = gender;
    if (auto* s = orderingStudent.get()) s->SetLook(skinNum, gender);
}

void BurgerGameController::OnGiveBurgerOrder(const std::vector<EBurgerPart>& parts) {
    auto* s = orderingStudent.get();
    // An empty order is refused because parts.back() below needs at least one element.
    if (!s || parts.empty()) return;
    D::Info(engine::Format("L041: the student orders a burger of {0} parts", parts.size()));
    s->SetOrderParts(parts);
    s->ShowOrderBubble();
    if (auto* plate = plateController.get()) plate->SetEndingPart(parts.back());
}

// Runs inside the plate's CompleteBurger call. A Bad burger stays on the plate and the student
// leaves without it; an Okay or Good one is handed over first. Either way DismissStudent follows
// after a delay.
void BurgerGameController::OnCompleteBurgerOrder(const std::vector<EBurgerPart>& parts) {
    auto* s = orderingStudent.get();
    auto* plate = plateController.get();
    if (!s || !s->hasOrder || !plate) {
        // Nobody to rate it: the burger stays on the plate, which opens again.
        if (plate) plate->OnServeFood();
        return;
    }
    // Has to be measured before TransferBurger, which empties the plate's list.
    const float misalignment = plate->GetMisalignmentValue();
    const EOrderRating rating = s->ScoreBurger(parts, misalignment);
    D::Info(engine::Format("L041: the burger is rated {0}", rating));
    if (rating == EOrderRating::Bad) {
        pending_.push_back(RxTimerExtension::AttachRxTimer(*this, studentLeaveBehindBurgerDelay, [this] { DismissStudent(); }).DisposableTimer);
        return;
    }
    plate->TransferBurger(s->GetBurgerContainer());
    s->TakeBurger();
    pending_.push_back(RxTimerExtension::AttachRxTimer(*this, studentLeaveWithBurgerDelay, [this] { DismissStudent(); }).DisposableTimer);
    if (rating != EOrderRating::Good) return;
    // Only Good burgers count. Testing for equality unlocks the achievement once: with a threshold
    // of 3 it happens on the third and not on the fourth.
    if (++correctBurgers == correctBurgersForAchievement) UnlockAchievement("L041_A2");
}

// Reopens the plate through the serve event, sends the student off and sets the timer for the next
// call.
void BurgerGameController::DismissStudent() {
    Send<Command::ServeFoodCommand>(EQueueSide::Right);
    if (auto* s = orderingStudent.get()) s->Leave();
    // Letting go of the student here keeps OnCallStudent from putting it away while it is still
    // leaving.
    orderingStudent = nullptr;
    pending_.push_back(RxTimerExtension::AttachRxTimer(*this, callNextStudentDelay, [this] {
        Send<Command::CallStudentCommand>(EQueueSide::Right);
    }).DisposableTimer);
}

void BurgerGameController::OnSkipBurgerOrder() {
    if (auto* s = orderingStudent.get()) PutAwayStudent(*s);
    orderingStudent = nullptr;
}

// ---------------------------------------------------------------- the tong hand

void BurgerGameHandController::Start() {
    if (auto* home = fallingIngredientContainer.get()) dropPoint = home->position();
    if (auto* closed = tongsGrabbing.get()) {
        closed->gameObject().SetActive(false);
        // The hidden tongs wait at the small scale because PunchTongs grows the pair it shows from
        // there to 1.
        closed->SetLocalScale({tongPunchScale, tongPunchScale, tongPunchScale});
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBurgerGameMoveArgs>::Create(this, [this](Sender, const Event::NotifyBurgerGameMoveArgs& a) { OnBurgerGameMove(a.moveInput); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBurgerGameInteractArgs>::Create(this, [this](Sender, const Event::NotifyBurgerGameInteractArgs&) { OnBurgerGameInteract(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyUpdateDropPointArgs>::Create(this, [this](Sender, const Event::NotifyUpdateDropPointArgs& a) {
            OnUpdateDropPoint(a.dropPointX, a.isPlateEmpty);
        }));
    if (auto* trigger = handTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { OnHandZoneEnter(other); });
        engine::OnTriggerExit2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { OnHandZoneExit(other); });
    }
    if (auto* checker = stackChecker.get()) {
        engine::OnTriggerEnter2DAsObservable(checker->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            // Counts burger parts inside the checker; MoveToDropPoint refuses to aim while there
            // is one.
            if (other && other->gameObject().GetComponent<BurgerPart>()) ++blockingOverlaps;
        });
        engine::OnTriggerExit2DAsObservable(checker->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            // OnUpdateDropPoint can reset the count while parts are still inside, so a late exit
            // must not take it below zero.
            if (other && other->gameObject().GetComponent<BurgerPart>() && blockingOverlaps > 0) --blockingOverlaps;
        });
    }
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] { CheckDropRange(); });
}

// The component on the touched object decides the zone, and the latest zone entered replaces the
// one before. ChooseAction reads it when the player interacts.
void BurgerGameHandController::OnHandZoneEnter(engine::Collider2D* other) {
    if (!other) return;
    auto& go = other->gameObject();
    if (auto* bin = go.GetComponent<IngredientBin>()) {
        hoveredZone = EHoveredZone::IngredientBin;
        hoveredIngredientBin = bin;
    } else if (auto* plate = go.GetComponent<BurgerPlateController>()) {
        hoveredZone = EHoveredZone::Plate;
        hoveredBurgerPlate = plate;
    } else if (go.GetComponent<TongZone>()) {
        hoveredZone = EHoveredZone::TongHolder;
    } else if (go.GetComponent<TrashZone>()) {
        hoveredZone = EHoveredZone::Trash;
    }
}

void BurgerGameHandController::OnHandZoneExit(engine::Collider2D* other) {
    if (!other) return;
    auto& go = other->gameObject();
    if (go.GetComponent<BurgerGameZone>() || go.GetComponent<BurgerPlateController>()) hoveredZone = EHoveredZone::None;
}

// Input goes to one of two movers: the smooth one while aiming over the plate, the grid one
// otherwise. During a tween it is dropped.
void BurgerGameHandController::OnBurgerGameMove(engine::Vector2 v) {
    if (inTween) return;
    if (placingIngredient) {
        if (auto* m = smoothMover.get()) m->Move(v);
        return;
    }
    auto* grid = gridMover.get();
    // Pushing left from column 0 with a part in the tongs leads to the plate instead of a grid
    // step. With empty tongs the same push goes to the grid mover.
    if (heldBurgerPart.get() && grid && grid->GetCurrentCoord().first == 0 && v.x < 0) {
        MoveToDropPoint();
        return;
    }
    if (grid) grid->TryMove(v);
}

BurgerGameHandController::EAction BurgerGameHandController::ChooseAction() const {
    const bool holding = heldBurgerPart.get() != nullptr;
    // While aiming, a held part is dropped whatever zone the hand overlaps.
    if (placingIngredient && holding) return EAction::DropHeldPart;
    switch (hoveredZone) {
        case EHoveredZone::Plate: {
            auto* model = Container::WaitInCafeteriaContainer::LiveModel();
            if (!model || model->PlatePartCount.Value() < 1) return EAction::Ignored;
            // The tongs hold one part at a time.
            return holding ? EAction::Ignored : EAction::TakeFromPlate;
        }
        case EHoveredZone::IngredientBin: {
            auto* bin = hoveredIngredientBin.get();
            if (!holding) return bin ? EAction::TakeFromBin : EAction::Ignored;
            // A part goes back only into a bin of its own type; any other bin ignores the
            // interaction.
            return bin && heldBurgerPart->partType == bin->GetIngredientType() ? EAction::ReturnToBin : EAction::Ignored;
        }
        case EHoveredZone::Trash: return holding ? EAction::TrashHeldPart : EAction::Ignored;
        case EHoveredZone::TongHolder: return EAction::LeaveBurgerGame;
        case EHoveredZone::None: return EAction::Ignored;
    }
    return EAction::Ignored;
}

void BurgerGameHandController::OnBurgerGameInteract() {
    if (inTween) return;
    const EAction action = ChooseAction();
    if (action != EAction::Ignored) PunchTongs(action);
}

// Plays the grab or release in two halves: the visible tongs shrink, then the other pair takes
// their place and grows. The action runs at the swap. Which pair is visible is read beforehand,
// because the action changes what is held.
void BurgerGameHandController::PunchTongs(EAction action) {
    inTween = true;
    const bool held = heldBurgerPart.get() != nullptr;
    engine::Transform* shown = held ? tongsGrabbing.get() : tongsNotGrabbing.get();
    engine::Transform* next = held ? tongsNotGrabbing.get() : tongsGrabbing.get();
    if (!shown || !next) {
        RunAction(action);
        inTween = false;
        return;
    }
    engine::Ref<engine::Transform> shownRef(shown), nextRef(next);
    tween::Scale(*shown, tongPunchScale, tongPunchTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this, shownRef, nextRef, action] {
        if (auto* s = shownRef.get()) s->gameObject().SetActive(false);
        if (auto* n = nextRef.get()) n->gameObject().SetActive(true);
        RunAction(action);
        if (auto* n = nextRef.get())
            tween::Scale(*n, 1.0f, tongPunchTime).SetEase(engine::Ease::InQuad).OnComplete(*this, [this] { inTween = false; });
        else
            inTween = false;
    });
}

void BurgerGameHandController::RunAction(EAction action) {
    switch (action) {
        case EAction::DropHeldPart:
            if (auto* part = heldBurgerPart.get()) {
                // The part keeps its world position as it changes parent, so it falls from where
                // the tongs let go.
                part->transform().SetParent(fallingIngredientContainer.get(), true);
                part->Fall();
            }
            heldBurgerPart = nullptr;
            ReturnFromDropPoint();
            return;
        case EAction::TakeFromPlate:
            if (auto* plate = hoveredBurgerPlate.get()) {
                // Popping also updates the plate count and the drop point before the part is
                // attached to the tongs.
                heldBurgerPart = plate->PopTopBurgerPart();
                if (auto* part = heldBurgerPart.get()) {
                    part->transform().SetParent(ingredientContainer.get(), true);
                    // Turns off the physics that StopFall left on, so the part follows the tongs
                    // again.
                    part->ReGrab();
                }
            }
            return;
        case EAction::ReturnToBin:
        case EAction::TrashHeldPart:
            if (auto* part = heldBurgerPart.get()) engine::Destroy(&part->gameObject());
            heldBurgerPart = nullptr;
            return;
        case EAction::TakeFromBin:
            if (auto* bin = hoveredIngredientBin.get()) heldBurgerPart = bin->SpawnIngredient(ingredientContainer.get());
            // A fresh part is carried straight to the aiming point, with no further input from the
            // player.
            MoveToDropPoint();
            return;
        // Leaving goes through the shared model, so every AdamState subscriber hears of it,
        // including the controller that cancels its timers.
        case EAction::LeaveBurgerGame: Send<Command::SwitchAdamStateCommand>(EAdamState::FreeWalking); return;
        case EAction::Ignored: return;
    }
}

void BurgerGameHandController::MoveToDropPoint() {
    // Noted before the move so that a drop, a refusal or straying out of range can bring the hand
    // back here.
    returnPoint = transform().position();
    inTween = true;
    tween::Kill(transform());
    tween::Move(transform(), dropPoint, tweenToDropPointTime).SetEase(engine::Ease::InOutQuad).OnComplete(*this, [this] {
        // Tested on arrival, when the checker has travelled with the hand and its count reflects
        // the stack near the drop point.
        if (blockingOverlaps >= 1) {
            // A stack in the way: the hand goes back with its part (an ordinary refusal).
            D::Info(engine::Format("return because of overlaps {0}", blockingOverlaps));
            ReturnFromDropPoint();
            return;
        }
        // From here on input steers the smooth mover, an interaction drops the part and
        // CheckDropRange watches the position.
        placingIngredient = true;
        inTween = false;
        D::Info("L041: the tongs aim at the plate");
    });
}

// Sends the hand back to where it set out. Smooth motion is stopped first so that it does not pull
// against the tween.
void BurgerGameHandController::ReturnFromDropPoint() {
    if (auto* m = smoothMover.get()) {
        m->StopImmediately();
        m->CancelSmooth(true);
        m->Move({0, 0});
    }
    // Cleared at once, otherwise CheckDropRange would start this return again on every frame of
    // the way back.
    placingIngredient = false;
    inTween = true;
    tween::Kill(transform());
    tween::Move(transform(), returnPoint, tweenToDropPointTime).SetEase(engine::Ease::InOutQuad).OnComplete(*this, [this] { inTween = false; });
}

// While aiming, x must lie within maxDropPosRange and its distance from the drop point within
// dropRange. With a drop point at 1 and a dropRange of 0 to 2, moving to 3.5 gives 2.5 and sends
// the hand back, still holding its part.
void BurgerGameHandController::CheckDropRange() {
    if (!placingIngredient) return;
    const float x = transform().position().x;
    if (MinMaxExtensions::IsInRange(maxDropPosRange, x) && MinMaxExtensions::IsInRange(dropRange, std::fabs(x - dropPoint.x))) return;
    ReturnFromDropPoint();
}

void BurgerGameHandController::OnUpdateDropPoint(float dropPointX, bool isPlateEmpty) {
    if (isPlateEmpty) {
        // Without a stack nothing can block the hand, so the count starts over and the aim returns
        // to the container's own position.
        blockingOverlaps = 0;
        if (auto* home = fallingIngredientContainer.get()) dropPoint = home->position();
        return;
    }
    // A random offset keeps the hand from lining up exactly with the stack, and the clamp keeps it
    // reachable. A stack at 1.9 with an offset of 0.3 and a range of -2 to 2 gives 2. Only x
    // changes; the height stays as it was.
    dropPoint.x = MinMaxExtensions::Clamp(maxDropPosRange, dropPointX + MinMaxExtensions::RandomInRange(dropVarianceRange));
}

}  // namespace Codes::Levels::L041::Gameplay

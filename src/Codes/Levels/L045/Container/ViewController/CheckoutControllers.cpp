/*
 * Runs the self-checkout as a chain of commands and notices between controllers that share
 * SelfCheckoutState. The feeder lets one item at a time hop onto the counter; a barcode that
 * touches the scanner adds a row to the screen and sets Scanned, which opens the bag's zone. An
 * item that lands in the bag after exactly one scan, or the diamond, calls up the next one.
 * Another count sets NeedHelp: the cashier walks over, the staff hand on the screen removes the
 * surplus rows, and her return restarts the feed. When the items run out, Adam is sent to
 * SelfCheckoutOver.
 */
#include "Codes/Levels/L045/Container/ViewController/CheckoutControllers.h"

#include <charconv>
#include <cmath>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L045::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Modules::InteractableSystem::Actors::InteractableActor;
namespace Cmd = Command;
namespace tween = engine::tween;

// Gives the shortest text that reads back as the same float, whatever the locale: 2.5 becomes
// "2.5" and 3.0 becomes "3". to_chars writes no terminating zero, so the string is built from the
// start and end pointers.
std::string PriceText(float price) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, price);
    return std::string(buffer, result.ptr);
}

// Integer division keeps the result between 0 and count, so it is a valid insert position even for
// an empty list: 5 items give 2, 1 or 0 items give 0.
int DiamondInsertIndex(int count) { return count / 2; }

namespace {
void SetLocalY(engine::Transform* t, float y) {
    if (!t) return;
    auto p = t->localPosition();
    t->SetLocalPosition({p.x, y, p.z});
}
void ShowObject(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- the counter

void SelfCounterInteractable::OnInitialize() {
    ShoppingInteractable::OnInitialize();
    // Read before subscribing, so the state handler already has a sprite to restore whenever it
    // first runs.
    if (auto* r = lightRenderer.get()) defaultLightSprite = r->sprite();
    ShoppingContainer::StartingModel()->SelfCheckoutState.Subscribe(*this, [this](ESelfCheckoutState s) { OnSelfCheckoutStateChanged(s); });
}

// Out of NeedHelp the light stops blinking on its own sprite.
void SelfCounterInteractable::OnSelfCheckoutStateChanged(ESelfCheckoutState state) {
    if (state == ESelfCheckoutState::NeedHelp) return;
    if (auto* r = lightRenderer.get()) r->SetSprite(defaultLightSprite);
}

void SelfCounterInteractable::Update() {
    if (CurrentSelfCheckoutState() != ESelfCheckoutState::NeedHelp) return;
    // The timer is set back to 0.5 rather than increased by it, so the overrun of a frame is
    // dropped and a light phase lasts 0.5 s plus up to about a frame.
    blinkTimer -= engine::Time::deltaTime();
    if (blinkTimer >= 0) return;
    // The sprite on show decides which comes next, so no separate on/off flag has to agree with
    // it.
    if (auto* r = lightRenderer.get()) r->SetSprite(r->sprite() == redLightSprite ? defaultLightSprite : redLightSprite);
    blinkTimer = 0.5f;
}

void SelfCounterInteractable::InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) {
    // The command below moves Adam on to SelfCheckout, so the counter starts the checkout from the
    // self lane and from no other state.
    if (CurrentAdamState() != EAdamState::SelfLane) return;
    ShoppingInteractable::InteractWith(hit, actor);
    Send<Cmd::ChangeAdamStateCommand>(EAdamState::SelfCheckout);
}

// ---------------------------------------------------------------- the speed lines

void RotateSpeedLineControl::Start() {
    if (!lineRenderer) lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
    trailPoints.clear();
    auto* pivot = linePivot.get();
    auto* mark = lineMark.get();
    // A segment count of 0 would divide by zero below. Leaving here keeps trailPoints empty, which
    // Draw takes as nothing to draw.
    if (!pivot || !mark || segmentCount <= 0) return;
    for (int i = 0; i <= segmentCount; ++i) {
        // Both ends of the range are included, which gives segmentCount + 1 points: a range of 0
        // to 90 with 3 segments samples 0, 30, 60 and 90 degrees.
        const float angle = rotateRange.Min + (rotateRange.Max - rotateRange.Min) / static_cast<float>(segmentCount) * static_cast<float>(i);
        pivot->SetLocalEulerAngles({0, 0, angle});
        // Stored in this object's own space, so the arc doesn't depend on where the object stood
        // when Start ran.
        trailPoints.push_back(transform().InverseTransformPoint(mark->position()));
    }
    if (auto* line = lineRenderer.get()) line->SetPositionCount(0);
}

void RotateSpeedLineControl::RenderTrailAnimation(bool isReversed) {
    // The earlier run is stopped first, even if no new one follows; otherwise two routines would
    // write different point counts to the same line.
    engine::StopRoutine(trailRoutine);
    trailRoutine = {};
    // (A routine runs only on a live object; a hidden line has nothing to show.)
    if (!gameObject().activeInHierarchy()) return;
    trailRoutine = engine::StartRoutine(*this, TrailRoutine(isReversed));
}

// A step adds trailStayTime / n / (the last frame's length) to the accumulator and waits one frame
// when it reaches 1; a frame of no length (the game paused at time scale 0) adds nothing: the run
// waits for a frame that has one.
engine::Routine RotateSpeedLineControl::TrailRoutine(bool isReversed) {
    const int n = segmentCount;
    if (n <= 0) co_return;
    // With trailStayTime 0.2, 10 segments and frames of 0.04 s, a step adds about 0.5, so every
    // second step waits a frame: five waits, about 0.2 s in total.
    float accumulator = 0.0f;
    // The run goes up to and including n, because Draw sets a point count of 0 at step n and so
    // clears the line at the end.
    for (int step = 0; step <= n; ++step) {
        while (engine::Time::deltaTime() <= 0.0f) co_await engine::NextFrame{};
        accumulator += trailStayTime / static_cast<float>(n) / engine::Time::deltaTime();
        if (accumulator >= 1.0f) {
            accumulator -= 1.0f;
            co_await engine::NextFrame{};
        }
        Draw(step, isReversed);
    }
}

// Shows n - step points, so the line shortens by one point a step. With n = 4 at step 1 the
// forward run draws points 1, 2, 3 and loses its start, while the reversed run draws 0, 1, 2 and
// loses its end. The size check covers a Start that left early and a segmentCount raised since
// then.
void RotateSpeedLineControl::Draw(int step, bool isReversed) {
    auto* line = lineRenderer.get();
    const int n = segmentCount;
    const int count = n - step;
    if (!line || count < 0 || static_cast<int>(trailPoints.size()) < n + 1) return;
    const int first = isReversed ? 0 : step;
    line->SetPositionCount(count);
    for (int k = 0; k < count; ++k) line->SetPosition(k, trailPoints[static_cast<size_t>(first + k)]);
}

// ---------------------------------------------------------------- an item

void ItemUnitController::Start() {
    if (!itemCollider) itemCollider = gameObject().GetComponent<engine::Collider2D>();
    if (!itemRigidbody) itemRigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
    // The rest heights are taken once, before a toss moves the sides. Flip aims at rest height
    // plus throw height, so repeated flips don't climb.
    if (auto* i = item.get()) itemBaseY = i->localPosition().y;
    if (auto* f = itemFlip.get()) itemFlipBaseY = f->localPosition().y;
    // Two triggers with different jobs: the item's own collider looks for the bag, the one on
    // barcodeMark looks for the scanner.
    engine::OnTriggerEnter2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { OnItemTriggerEnter(other); });
    if (auto* mark = barcodeMark.get())
        engine::OnTriggerEnter2DAsObservable(mark->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) { OnBarcodeTriggerEnter(other); });
    // Scans are refused while this is false; UncoverBarcode sets it once the cover is knocked off.
    if (itemType == EItemType::CoveredBarcode) isBarcodeVisible = false;
}

void ItemUnitController::Update() {
    // The window runs from the first press and later presses don't extend it. With flipMaxDuration
    // 1 and flipCountToUncover 3, the third press must come within about 1 s of the first, or the
    // count starts again from 0.
    if (isFlipWindowOpen) {
        flipWindowTime += engine::Time::deltaTime();
        if (flipWindowTime >= flipMaxDuration) {
            isFlipWindowOpen = false;
            flipWindowTime = 0;
            flipCount = 0;
        }
    }
    // While the item hops, its shadows stay at counter height: showLocalPosY is turned into a
    // world height through the parent, and just y is overwritten, so x still follows the item.
    // Without a parent the value is used as a world height directly.
    if (lockShadowType == ELockShadowType::LockToDefaultY) {
        auto* parent = transform().parent();
        const float y = parent ? parent->TransformPoint({0, showLocalPosY, 0}).y : showLocalPosY;
        for (auto* s : {itemShadow.get(), itemFlipShadow.get()}) {
            if (!s) continue;
            auto p = s->position();
            s->SetPosition({p.x, y, p.z});
        }
    }
}

// Velocities are cleared in both directions of the switch, so motion left from before a tween
// doesn't carry on once physics returns.
void ItemUnitController::SetPhysics(bool on) {
    if (auto* c = itemCollider.get()) c->SetEnabled(on);
    if (auto* b = itemRigidbody.get()) {
        b->SetVelocity({0, 0});
        b->SetAngularVelocity(0);
        b->SetSimulated(on);
        if (on)
            b->WakeUp();
        else
            b->Sleep();
    }
}

// Plays the hop onto the counter. X runs for the full showDuration while y is split in two: with a
// duration of 1 s and a peak share of 0.4 the item rises for 0.4 s, then a tween delayed by 0.4 s
// brings it down in 0.6 s. Until the x tween ends the item is locked, so Move, Flip and the
// barcode do nothing.
void ItemUnitController::ShowOnCounter(std::function<void()> onComplete) {
    // The diamond needs no scan: this state makes BagController open the zone at once and lets
    // OnItemTriggerEnter accept the item.
    if (itemType == EItemType::Diamond) Send<Cmd::ChangeSelfCheckoutStateCommand>(ESelfCheckoutState::IsDiamond);
    isLocked = true;
    onComplete_ = std::move(onComplete);
    auto& t = transform();
    const float rise = showDuration * showToMaxHeightPercentage;
    tween::LocalMoveX(t, showLocalPosX, showDuration).SetEase(engine::Ease::OutCubic).SetTarget(t).OnComplete(*this, [this] {
        SetPhysics(true);
        lockShadowType = ELockShadowType::Free;
        isLocked = false;
        // The callback is moved into a local before the call, so it doesn't run out of a member
        // that a new ShowOnCounter may overwrite. An empty callback is skipped.
        if (auto done = std::move(onComplete_)) done();
    });
    tween::LocalMoveY(t, showLocalPosMiddleY, rise).SetEase(engine::Ease::OutCubic).SetTarget(t);
    tween::LocalMoveY(t, showLocalPosY, showDuration - rise).SetEase(engine::Ease::InOutCubic).SetDelay(rise).SetTarget(t);
}

void ItemUnitController::Move(engine::Vector2 direction) {
    if (isLocked) return;
    if (auto* m = mover.get()) m->Move(direction);
}

// Tosses the side on show and swaps sides at the top of the toss, through ShowSide. A press (true)
// tosses the front and a release (false) the back. Both sides' tweens are killed first, so a toss
// cut short by a quick release doesn't run on against the new one.
void ItemUnitController::Flip(bool toBackSide) {
    if (isLocked) return;
    auto* front = item.get();
    auto* back = itemFlip.get();
    if (front) tween::Kill(*front);
    if (back) tween::Kill(*back);
    if (toBackSide) {
        // An earlier release left the back at the top of its toss, so it is put at rest height
        // before ShowSide reveals it.
        SetLocalY(back, itemFlipBaseY);
        if (front) tween::LocalMoveY(*front, itemBaseY + itemThrowHeight, rotateDuration).SetEase(engine::Ease::OutCubic).SetTarget(*front).OnComplete(*this, [this] { ShowSide(true); });
        for (auto& line : speedLines)
            if (auto* l = line.get()) l->RenderTrailAnimation(true);
        isFlipWindowOpen = true;
        ++flipCount;
        // Uncovering comes before the shake. On the press that reaches the count isBarcodeVisible
        // is then already true, so ShakeCover returns early and doesn't kill the tweens of the
        // falling cover.
        if (flipCount >= flipCountToUncover) UncoverBarcode();
        ShakeCover();
    } else {
        SetLocalY(front, itemBaseY);
        if (back) tween::LocalMoveY(*back, itemFlipBaseY + itemThrowHeight, rotateDuration).SetEase(engine::Ease::OutCubic).SetTarget(*back).OnComplete(*this, [this] { ShowSide(false); });
        for (auto& line : speedLines)
            if (auto* l = line.get()) l->RenderTrailAnimation(false);
        MoveBarcode();
    }
}

void ItemUnitController::ShowSide(bool back) {
    ShowObject(item.get(), !back);
    ShowObject(itemShadow.get(), !back);
    ShowObject(itemFlip.get(), back);
    ShowObject(itemFlipShadow.get(), back);
    // Each side has its own squash tween, and the one restarted belongs to the side being shown.
    auto& running = back ? itemFlipStretchTween : itemStretchTween;
    auto* stretch = back ? itemFlipStretch.get() : itemStretch.get();
    if (running.IsActive()) running.Kill();
    if (!stretch) return;
    // Squash to itemStretchAmount in the first half, back to 0 in the second, each half with the
    // tweens' default ease.
    engine::Ref<engine::deform::Stretch> target(stretch);
    const auto set = [target](float v) {
        if (auto* s = target.get()) s->SetAmount(v);
    };
    const float half = itemStretchDuration * 0.5f;
    auto squash = tween::NewSequence();
    // Starts from the present amount rather than 0, so a squash that was killed halfway goes on
    // without a jump.
    squash.Append(tween::Float(stretch->amount(), itemStretchAmount, half, set));
    squash.Append(tween::Float(itemStretchAmount, 0.0f, half, set));
    squash.SetTarget(*stretch);
    running = squash;
}

// Works once per item, as isBarcodeVisible blocks a second run. From then on OnBarcodeTriggerEnter
// can accept the scanner.
void ItemUnitController::UncoverBarcode() {
    auto* cover = coverItem.get();
    if (itemType != EItemType::CoveredBarcode || isBarcodeVisible || !cover) return;
    // Ends a shake still running, which would turn the cover against the rotation below.
    tween::Kill(*cover);
    // Detached with its world position kept, so the cover falls by itself instead of following the
    // item. Its local position is read after this, since the targets below are in the new parent's
    // space.
    cover->SetParent(transform().parent(), true);
    const auto p = cover->localPosition();
    tween::LocalMove(*cover, {p.x, p.y + 2, p.z}, 0.3f).SetTarget(*cover);
    // The delay equals the length of the rise: up 2 units in 0.3 s, then down to 10 below the
    // start, 12 units in 0.7 s, so the fall ends together with the 1 s drift and turn.
    tween::LocalMoveY(*cover, p.y - 10, 0.7f).SetEase(engine::Ease::InCubic).SetDelay(0.3f).SetTarget(*cover);
    tween::LocalMoveX(*cover, p.x - 2, 1.0f).SetTarget(*cover);
    tween::LocalRotate(*cover, {0, 0, 50}, 1.0f).SetEase(engine::Ease::InOutCubic).SetTarget(*cover);
    isBarcodeVisible = true;
    D::Info(gameObject().name() + "'s barcode is uncovered");
}

void ItemUnitController::ShakeCover() {
    auto* cover = coverItem.get();
    if (itemType != EItemType::CoveredBarcode || isBarcodeVisible || !cover) return;
    tween::Kill(*cover);
    engine::tween::ShakeOptions options;
    options.vibrato = 30;
    options.randomness = 90;
    options.fadeOut = true;
    tween::ShakeRotation(*cover, 0.2f, {0, 0, 20}, options).SetTarget(*cover);
}

// Moves the barcode one slot on at each release and wraps round: with 3 slots the index goes 0, 1,
// 2, 0. The picture and its mark move together, because the mark carries the scan trigger; hence
// both lists must have the same length.
void ItemUnitController::MoveBarcode() {
    if (itemType != EItemType::DynamicBarcode || barcodeSlotList.empty() || barcodeSlotMarkList.size() != barcodeSlotList.size()) return;
    barcodeSlotIndex = (barcodeSlotIndex + 1) % static_cast<int>(barcodeSlotList.size());
    const auto i = static_cast<size_t>(barcodeSlotIndex);
    if (auto* b = barcode.get(); b && barcodeSlotList[i]) b->SetLocalPosition(barcodeSlotList[i]->localPosition());
    if (auto* m = barcodeMark.get(); m && barcodeSlotMarkList[i]) m->SetLocalPosition(barcodeSlotMarkList[i]->localPosition());
}

void ItemUnitController::OnBarcodeTriggerEnter(engine::Collider2D* other) {
    if (isLocked || !other || !other->gameObject().GetComponent<ScannerDetector>()) return;
    if (CurrentSelfCheckoutState() == ESelfCheckoutState::NeedHelp || !isBarcodeVisible) return;
    // After the first success chance no longer plays a part: a further pass over the scanner adds
    // another scan, and so a surplus row.
    if (scanCount > 0) {
        RegisterScan();
        return;
    }
    // Chance of the first scan: a scanProbability of 0.7 lets about seven passes in ten through. A
    // failed pass changes nothing, and the player can try again.
    if (engine::Random::value() <= scanProbability) {
        RegisterScan();
        // The second scan comes 0.1 s later without another contact, which brings scanCount to 2,
        // a count that Land answers with NeedHelp.
        if (forceDoubleScan) RxTimerExtension::AttachRxTimer(*this, 0.1f, [this] { RegisterScan(); });
    }
}

void ItemUnitController::RegisterScan() {
    // Raised before it is sent, so the screen receives the item's total so far, 1 for the first
    // scan.
    ++scanCount;
    D::Info(engine::Format("{0} scanned {1} times!", gameObject().name(), scanCount));
    Send<Cmd::AddScannedItemCommand>(itemSprite, itemPrice, scanCount);
    Send<Cmd::ChangeSelfCheckoutStateCommand>(ESelfCheckoutState::Scanned);
}

void ItemUnitController::OnItemTriggerEnter(engine::Collider2D* other) {
    const ESelfCheckoutState s = CurrentSelfCheckoutState();
    // An unscanned item that touches the bag is ignored here, a second check besides the
    // switched-off bag zone.
    if (s != ESelfCheckoutState::Scanned && s != ESelfCheckoutState::IsDiamond) return;
    if (other && other->gameObject().GetComponent<BagTriggerDetector>()) ThrowInToBag();
}

// Hands the item over from player control to tweens. The lock stops moves, flips and scans, and
// switching physics off disables the collider, so the bag can't trigger a second throw. The arc is
// split as in ShowOnCounter: with endDuration 1 and a peak share of 0.3 it rises for 0.3 s and
// falls for 0.7 s.
void ItemUnitController::ThrowInToBag() {
    isLocked = true;
    SetPhysics(false);
    lockShadowType = ELockShadowType::LockToFinishY;
    for (auto* s : {itemShadow.get(), itemFlipShadow.get()}) {
        if (!s) continue;
        // The shadows are detached so that they slide along at counter height instead of rising
        // with the item. Update leaves them alone, as the lock type is no longer LockToDefaultY.
        s->SetParent(transform().parent(), true);
        tween::LocalMove(*s, {endLocalPosX, showLocalPosY, 0}, 1.0f).SetTarget(*s);
    }
    auto& t = transform();
    tween::Kill(t);
    const float rise = endDuration * endToMaxHeightPercentage;
    tween::LocalMoveX(t, endLocalPosX, endDuration).SetTarget(t);
    tween::LocalRotate(t, {0, 0, engine::Random::Range(-20.0f, 20.0f)}, endDuration).SetEase(engine::Ease::InCubic).SetTarget(t);
    tween::LocalMoveY(t, endLocalPosMiddleY, rise).SetEase(engine::Ease::OutCubic).SetTarget(t).OnComplete(*this, [this] {
        // Changed at the peak, so the item rises in its old drawing order and comes down in the
        // bag's.
        if (auto* r = itemSpriteRenderer.get()) r->SetSortingOrder(bagSortingOrder);
    });
    tween::LocalMoveY(t, endLocalPosY, endDuration - rise).SetEase(engine::Ease::InCubic).SetDelay(rise).SetTarget(t).OnComplete(*this, [this] { Land(); });
    // The bag reacts shortly before the landing: with endDuration 1 its animation starts at 0.8 s.
    RxTimerExtension::AttachRxTimer(*this, endDuration * 0.8f, [this] { Send<Cmd::ShowDropBagAnimationCommand>(); });
}

void ItemUnitController::Land() {
    if (scanCount == 1 || itemType == EItemType::Diamond) {
        // Must go out before ShowNextItem. If the next item is the diamond, its ShowOnCounter
        // sends IsDiamond, and a WaitForScan sent after that would overwrite it and close the bag
        // zone.
        Send<Cmd::ChangeSelfCheckoutStateCommand>(ESelfCheckoutState::WaitForScan);
        D::Info("Show next item");
        Send<Cmd::ShowNextItemCommand>();
    } else {
        // No next item is requested on this path. CashierFullBodyController does that at the end
        // of her walk back.
        Send<Cmd::ChangeSelfCheckoutStateCommand>(ESelfCheckoutState::NeedHelp);
        D::Info("Missing item, Wait for staff to assist you!");
    }
}

// ---------------------------------------------------------------- the feeder

void ItemMovementSubActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    // The cast goes by way of IInputMoveActor, which settles which IGameInputActor base is
    // registered.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShowNextItemEventArgs>::Create(this, [this](Sender, const Event::NotifyShowNextItemEventArgs&) { OnShowNextItem(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyEnterSelfCheckoutEventArgs>::Create(this, [this](Sender, const Event::NotifyEnterSelfCheckoutEventArgs&) { OnEnterSelfCheckout(); }));
    ShoppingContainer::StartingModel()->DiamondState.Subscribe(*this, [this](EDiamondState s) {
        // The diamond is placed in the middle of the list: with 4 items it goes in at index 2 and
        // the former third item moves to index 3.
        if (s != EDiamondState::InCart || !diamondItem) return;
        const int at = DiamondInsertIndex(static_cast<int>(itemList.size()));
        itemList.insert(itemList.begin() + at, diamondItem);
        D::Info(engine::Format("L045: the diamond joins the shopping as item {0}", at));
    });
}

void ItemMovementSubActorController::OnEnterSelfCheckout() {
    D::Info("self checkout starts");
    currentIndex = 0;
    if (itemList.empty()) {
        // Nothing to check out: the checkout is over at once.
        Send<Cmd::ChangeAdamStateCommand>(EAdamState::SelfCheckoutOver);
        D::Info("self checkout ending");
        return;
    }
    if (!currentItem) currentItem = itemList.front();
    // The first item is already current during its hop, so input does reach it; its own lock turns
    // that input away until it has landed.
    if (auto* item = currentItem.get()) item->ShowOnCounter([this] { SetCurrentItem(); });
}

void ItemMovementSubActorController::OnShowNextItem() {
    // Cleared while the next item hops in, so presses and moves have no target until
    // SetCurrentItem runs at the landing.
    currentItem = nullptr;
    ++currentIndex;
    // With 3 items the indexes 0 to 2 are shown; the request that raises the index to 3 ends the
    // checkout.
    if (currentIndex < static_cast<int>(itemList.size())) {
        if (auto* item = itemList[static_cast<size_t>(currentIndex)].get()) item->ShowOnCounter([this] { SetCurrentItem(); });
        return;
    }
    Send<Cmd::ChangeAdamStateCommand>(EAdamState::SelfCheckoutOver);
    D::Info("self checkout ending");
}

void ItemMovementSubActorController::SetCurrentItem() {
    if (currentIndex >= 0 && currentIndex < static_cast<int>(itemList.size())) currentItem = itemList[static_cast<size_t>(currentIndex)];
}

void ItemMovementSubActorController::PerformInteraction(bool isPressed) {
    // A press turns the item to its back and the release turns it to the front again, so the back
    // stays up as long as the button is held.
    if (auto* item = currentItem.get()) item->Flip(isPressed);
}

void ItemMovementSubActorController::PerformMove(engine::Vector2 direction) {
    if (auto* item = currentItem.get()) item->Move(direction);
}

// ---------------------------------------------------------------- the bag

void BagController::Start() {
    ShoppingContainer::StartingModel()->SelfCheckoutState.Subscribe(*this, [this](ESelfCheckoutState s) { OnSelfCheckoutStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyShowDropBagAnimationEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyShowDropBagAnimationEventArgs&) { OnShowDropBagAnimation(); }));
}

// Keeps the drop zone on just in Scanned and IsDiamond, the two states in which an item accepts
// the bag. The diamond skips the waiting animation.
void BagController::OnSelfCheckoutStateChanged(ESelfCheckoutState state) {
    auto* zone = bagTrigger.get();
    switch (state) {
        case ESelfCheckoutState::WaitForScan:
        case ESelfCheckoutState::NeedHelp:
            if (zone) zone->gameObject().SetActive(false);
            return;
        case ESelfCheckoutState::Scanned:
            SetTrigger(waitForItemTrigger);
            if (zone) zone->gameObject().SetActive(true);
            return;
        case ESelfCheckoutState::IsDiamond:
            if (zone) zone->gameObject().SetActive(true);
            return;
    }
}

void BagController::OnShowDropBagAnimation() { SetTrigger(withItemTrigger); }

void BagController::SetTrigger(const std::string& name) {
    if (auto* a = bagAnimator.get()) a->SetTrigger(name);
}

// ---------------------------------------------------------------- the screen

void ItemOnScreen::InitializeItem(const std::shared_ptr<engine::Sprite>& sprite, float price) {
    if (auto* r = itemSpriteRenderer.get()) r->SetSprite(sprite);
    if (auto* t = itemPrice.get()) t->SetText(PriceText(price));
}

void ScreenController::Start() {
    // Kept before the first swipe moves the hand, as PlayStaffHandScan returns it to this place.
    if (auto* hand = staffHand.get()) staffHandHomePos = hand->localPosition();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyAddScannedItemEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyAddScannedItemEventArgs& e) { OnAddScannedItem(e); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCashierScanCardArgs>::Create(
                   this, [this](Sender, const Event::NotifyCashierScanCardArgs& e) { OnCashierScanCard(e); }));
    ShoppingContainer::StartingModel()->SelfCheckoutState.Subscribe(*this, [this](ESelfCheckoutState s) { OnSelfCheckoutStateChanged(s); });
}

// Both ways out of NeedHelp hide the panel, a new scan included. IsDiamond leaves it as it is.
void ScreenController::OnSelfCheckoutStateChanged(ESelfCheckoutState state) {
    switch (state) {
        case ESelfCheckoutState::NeedHelp: ShowNeedAssistantPanel(); return;
        case ESelfCheckoutState::WaitForScan:
        case ESelfCheckoutState::Scanned: HideNeedAssistantPanel(); return;
        case ESelfCheckoutState::IsDiamond: return;
    }
}

// Only the start of the card swipe moves the hand; its end is this screen's own answer.
void ScreenController::OnCashierScanCard(const Event::NotifyCashierScanCardArgs& e) {
    if (e.isStart) PlayStaffHandScan();
}

void ScreenController::OnAddScannedItem(const Event::NotifyAddScannedItemEventArgs& e) {
    if (auto* prefab = itemPrefab.get()) {
        auto& row = engine::Instantiate(*prefab, &transform(), false);
        if (auto* onScreen = row.GetComponent<ItemOnScreen>()) {
            onScreen->InitializeItem(e.itemSprite, e.itemPrice);
            // New rows go in at the front, so index 0 is the top row and RemoveTopItems takes the
            // latest scans first.
            items.insert(items.begin(), engine::Ref<ItemOnScreen>(onScreen));
        }
    }
    LayoutItems();
    lastScanCount = e.scanCount;
}

void ScreenController::LayoutItems() {
    // Row i hangs i heights below the start: with a start y of 2 and a height of 0.5 the rows
    // stand at 2, 1.5 and 1. The whole list is placed again after an insert or removal, so no gaps
    // remain.
    for (size_t i = 0; i < items.size(); ++i)
        if (auto* row = items[i].get())
            row->transform().SetLocalPosition({itemStartLocalPos.x, itemStartLocalPos.y - itemHeight * static_cast<float>(i), itemStartLocalPos.z});
}

void ScreenController::RemoveTopItems(int n) {
    // Zero or a negative n removes nothing, and the loop ends early when the list runs out. An
    // entry whose object is gone is still erased and counted.
    for (int k = 0; k < n && !items.empty(); ++k) {
        if (auto* row = items.front().get()) engine::Destroy(&row->gameObject());
        items.erase(items.begin());
    }
    LayoutItems();
}

void ScreenController::ShowNeedAssistantPanel() {
    auto* panel = needAssistantPanel.get();
    if (!panel) return;
    // Stops a hide still running; otherwise two scale tweens would pull the panel towards 0 and 2
    // at once.
    tween::Kill(*panel);
    tween::Scale(*panel, 2.0f, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(*panel);
}

void ScreenController::HideNeedAssistantPanel() {
    auto* panel = needAssistantPanel.get();
    if (!panel) return;
    tween::Kill(*panel);
    tween::Scale(*panel, 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetTarget(*panel);
}

// The staff hand takes the extra rows of the double scan off the top, and the panel goes away.
void ScreenController::RemoveExtraScans() {
    D::Info(engine::Format("L045: the staff hand takes {0} rows off the screen", std::max(lastScanCount - 1, 0)));
    // One row of the item has to stay: after 3 scans lastScanCount is 3 and 2 rows go.
    RemoveTopItems(lastScanCount - 1);
    HideNeedAssistantPanel();
}

void ScreenController::FinishStaffHandScan() { Send<Cmd::CashierScanCardCommand>(false); }

// The swipe takes 3.5 s: the hand sets off at 0.5 s, arrives at 1.5 s, the rows go at 2.0 s, it
// turns back at 2.5 s and is home at 3.5 s. Then FinishStaffHandScan sends the answer that the
// waiting cashier needs before she walks back.
void ScreenController::PlayStaffHandScan() {
    auto* hand = staffHand.get();
    if (!hand) return;
    auto seq = tween::NewSequence();
    seq.AppendInterval(0.5f);
    seq.Append(tween::LocalMove(*hand, staffHandTargetPos, 1.0f).SetEase(engine::Ease::OutCubic));
    seq.AppendInterval(0.5f);
    seq.AppendCallback(*this, [this] { RemoveExtraScans(); });
    seq.AppendInterval(0.5f);
    seq.Append(tween::LocalMove(*hand, staffHandHomePos, 1.0f).SetEase(engine::Ease::InCubic));
    seq.AppendCallback(*this, [this] { FinishStaffHandScan(); });
    seq.SetTarget(*hand);
}

// ---------------------------------------------------------------- the cashier who comes to help

void CashierFullBodyController::Start() {
    if (auto* spine = spineController.get()) {
        if (!bodyRenderer) bodyRenderer = spine->gameObject().GetComponent<engine::Renderer>();
    }
    if (auto* r = bodyRenderer.get()) r->SetEnabled(false);
    // Taken before she first walks, as the target of ReturnToPlace.
    startLocalPosition = transform().localPosition();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCashierComeHelpArgs>::Create(
                   this, [this](Sender, const Event::NotifyCashierComeHelpArgs& e) { OnCashierComeHelp(e); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCashierScanCardArgs>::Create(
                   this, [this](Sender, const Event::NotifyCashierScanCardArgs& e) { OnCashierScanCard(e); }));
}

void CashierFullBodyController::OnCashierComeHelp(const Event::NotifyCashierComeHelpArgs& e) {
    // The notice with false is the one ReturnToPlace causes itself at the end, so it needs no
    // answer here.
    if (e.isComing) ComeToHelp();
}

// The screen's answer that the card swipe is over sends her back to her lane.
void CashierFullBodyController::OnCashierScanCard(const Event::NotifyCashierScanCardArgs& e) {
    if (!e.isStart) ReturnToPlace();
}

void CashierFullBodyController::Look(const std::string* skin, const std::string& clip) {
    auto* spine = spineController.get();
    if (!spine) return;
    // A null skin keeps the one she wears, for a change of clip alone, such as stopping with her
    // back still turned.
    if (skin) spine->SetSkin(*skin);
    spine->ForcePlayAnimation(clip, 1, true, false, true);
}

// She stands for 1 s, walks for 1.5 s and waits 0.5 s, so the card swipe starts 3 s after the
// call. The sequence ends there; what follows hangs on the screen's answer.
void CashierFullBodyController::ComeToHelp() {
    D::Info("L045: the cashier comes over to help");
    if (auto* r = bodyRenderer.get()) r->SetEnabled(true);
    if (auto* spine = spineController.get()) spine->SetFaceDirection(Common::Characters::Spine::SpineBaseController::Direction::Right);
    Look(&frontSkin, idleAnim);
    auto& t = transform();
    auto seq = tween::NewSequence();
    seq.AppendInterval(1.0f);
    seq.AppendCallback(*this, [this] { Look(&backSkin, walkBackAnim); });
    seq.Append(tween::LocalMove(t, helpPosition, 1.5f).SetEase(engine::Ease::Linear));
    seq.AppendCallback(*this, [this] { Look(nullptr, idleBackAnim); });
    seq.AppendInterval(0.5f);
    seq.AppendCallback(*this, [this] { Send<Cmd::CashierScanCardCommand>(true); });
    seq.SetTarget(t);
}

// Waits 0.5 s and walks for 1.5 s, so the next item is called 2 s after the swipe ends. With 3 s
// for coming and 3.5 s for the swipe, help holds up the feed for about 8.5 s.
void CashierFullBodyController::ReturnToPlace() {
    auto& t = transform();
    auto seq = tween::NewSequence();
    seq.AppendInterval(0.5f);
    seq.AppendCallback(*this, [this] {
        Look(&frontSkin, walkAnim);
        if (auto* spine = spineController.get()) spine->SetFaceDirection(Common::Characters::Spine::SpineBaseController::Direction::Left);
    });
    seq.Append(tween::LocalMove(t, startLocalPosition, 1.5f).SetEase(engine::Ease::Linear));
    seq.AppendCallback(*this, [this] {
        Look(nullptr, idleAnim);
        D::Info("L045: the cashier is back at her place");
        // Sent before ShowNextItem for the same reason as in ItemUnitController::Land: a diamond
        // that comes next must have the last word on the state.
        Send<Cmd::ChangeSelfCheckoutStateCommand>(ESelfCheckoutState::WaitForScan);
        Send<Cmd::ShowNextItemCommand>();
    });
    seq.AppendInterval(0.5f);
    seq.AppendCallback(*this, [this] {
        // While the old man is still at the lane the standing figure is hidden again, as the
        // seated cashier goes on serving him. Once he has left she stays in view. The notice below
        // goes out in both cases and ends the help.
        if (!OldManHasLeft())
            if (auto* r = bodyRenderer.get()) r->SetEnabled(false);
        Send<Cmd::CashierComeHelpCommand>(false);
    });
    seq.SetTarget(t);
}

}  // namespace Codes::Levels::L045::Container::ViewController

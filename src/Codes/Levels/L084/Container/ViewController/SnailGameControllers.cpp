/*
 * Runs the snail race: bills are launched and taken away, the track scrolls, a trail follows the
 * snail and the house gains or loses health. The manager draws bills from readyMoney; its two
 * trigger subscriptions end a flight in TakeBill, which sends a health command and relists the
 * bill once it is home. The snail actor does not call the manager: it listens for a health event
 * and sends the Off command when no health is left. Both controllers follow snailGameState, and
 * both delay part of their shutdown with a timer that a new On cancels.
 */
#include "Codes/Levels/L084/Container/ViewController/SnailGameControllers.h"

#include <algorithm>
#include <stdexcept>

#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L084::Gameplay::SnailGame {

namespace tween = engine::tween;

namespace {
void SetAlpha(engine::SpriteRenderer* r, float alpha) {
    if (!r) return;
    auto c = r->color();
    c.a = alpha;
    r->SetColor(c);
}
}  // namespace

void FlyingMoney::Start() {
    homePosition = transform().localPosition();
    // Remembered because Deactivate fades the shadow to 0 and Activate must bring back its own
    // translucency, not full opacity.
    if (auto* shadow = shadowRenderer.get()) shadowAlpha = shadow->color().a;
    SetAlpha(moneyRenderer.get(), 0.0f);
}

void FlyingMoney::Activate(float flySpeed) {
    SetAlpha(moneyRenderer.get(), 1.0f);
    SetAlpha(shadowRenderer.get(), shadowAlpha);
    activated = true;
    speed = flySpeed;
}

// Clearing activated stops Fly, so the bill fades on the spot where it was taken. Only after
// readyDelay does it jump home and report ready; with the defaults the fade ends at 1 s and the
// jump comes at 2 s, so the jump is not seen. A readyDelay shorter than fadeOutTime would show it.
void FlyingMoney::Deactivate(engine::LiveHandler<void()> onReady) {
    for (auto* r : {moneyRenderer.get(), shadowRenderer.get()})
        if (r) tween::Fade(*r, 0.0f, fadeOutTime).SetEase(engine::Ease::OutQuad);
    if (auto* poof = poofParticles.get()) poof->Play();
    activated = false;
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, readyDelay, [this, onReady] {
        // The bill is moved home before onReady runs, since the handler may make it available for
        // another flight.
        transform().SetLocalPosition(homePosition);
        if (onReady) onReady();
    });
}

void FlyingMoney::Fly() {
    if (!activated) return;
    transform().SetLocalPosition(transform().localPosition() + engine::Vector3{-1, 0, 0} * (speed * engine::Time::deltaTime()));
}

void RainbowTrail::Start() {
    linePositions.assign(static_cast<std::size_t>(std::max(numPositions, 0)), engine::Vector3{0, 0, 0});
    if (auto* line = trailLine.get()) {
        line->SetPositionCount(numPositions);
        line->SetPositions(linePositions);
    }
}

void RainbowTrail::Update() {
    if (on) timer += engine::Time::deltaTime();
    // One shift at most per frame. Subtracting the interval instead of zeroing the timer carries
    // the remainder over: at 0.016 with an interval of 0.01, 0.006 is kept.
    if (timer >= updateInterval && on) {
        timer -= updateInterval;
        ShiftTrail();
    }
}

void RainbowTrail::ShiftTrail() {
    if (linePositions.empty()) return;
    // Runs from the tail to the head so that each point copies its neighbour's old value; the
    // other direction would smear point 0 over the whole line. With 5 points and a shift of 2, the
    // last one lies 8 units left of where the snail was four shifts ago. A single point skips the
    // loop.
    for (std::size_t i = linePositions.size() - 1; i >= 1; --i) linePositions[i] = linePositions[i - 1] + engine::Vector3{-shiftDistance, 0, 0};
    if (auto* snail = snailTransform.get()) linePositions[0] = snail->position();
    HandToLine();
}

// Switching off also collapses all points onto the origin, so the line has no length and no old
// trail is left when it is switched on again.
void RainbowTrail::ToggleTrail(bool value) {
    on = value;
    if (value) return;
    timer = 0.0f;
    std::fill(linePositions.begin(), linePositions.end(), engine::Vector3{0, 0, 0});
    HandToLine();
}

void RainbowTrail::HandToLine() {
    // Point by point: the line keeps its count, so a shift allocates nothing.
    auto* line = trailLine.get();
    if (!line) return;
    for (std::size_t i = 0; i < linePositions.size(); ++i) line->SetPosition(static_cast<int>(i), linePositions[i]);
}

}  // namespace Codes::Levels::L084::Gameplay::SnailGame

namespace Codes::Levels::L084::Container::ViewController::SnailGame {

using Gameplay::SnailGame::FlyingMoney;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void SnailGameManagerController::Start() {
    // Filled before the subscription, so a state change finds bills to launch. This is a working
    // copy: SpawnMoney removes entries from it while allMoney stays as the scene set it.
    readyMoney = allMoney;
    MidlifeCrisisContainer::StartingModel()->snailGameState.Subscribe(*this, [this](EMiniGameState s) { OnSnailGameStateChanged(s); });
    auto watch = [this](engine::Ref<engine::Collider2D>& trigger, bool burn) {
        auto* t = trigger.get();
        if (!t) return;
        engine::OnTriggerEnter2DAsObservable(t->gameObject()).Subscribe(*this, [this, burn](engine::Collider2D* other) {
            // Other colliders may enter the triggers too; only those with a FlyingMoney on the
            // same object count.
            auto* money = other ? other->gameObject().GetComponent<FlyingMoney>() : nullptr;
            if (!money) return;
            if (burn)
                OnMoneyBurnt(*money);
            else
                OnMoneyCollected(*money);
        });
    };
    watch(burnTrigger, true);
    watch(collectionTrigger, false);
}

void SnailGameManagerController::OnSnailGameStateChanged(EMiniGameState miniGameState) {
    switch (miniGameState) {
        case EMiniGameState::On:
            StartAcceleration();
            if (auto* fire = fireParticles.get()) fire->Play();
            ScheduleNextMoney();
            scrolling = true;
            // Cancels the stop left over from a recent Off, which would otherwise halt the track
            // in the middle of the new race.
            stopTimer.DisposableTimer.Dispose();
            return;
        case EMiniGameState::Off:
            // New bills end at once, but the track and fire go on for stopGameDelay. Bills already
            // in the air keep flying, and the snail actor ignores their health changes once its
            // gameEnded is set.
            spawnTimer.DisposableTimer.Dispose();
            stopTimer = RxTimerExtension::AttachRxTimer(*this, stopGameDelay, [this] { StopScrolling(); });
            return;
    }
    // Reached only by a value that is neither On nor Off, since both cases return.
    throw std::out_of_range("miniGameState");
}

void SnailGameManagerController::StopScrolling() {
    if (auto* fire = fireParticles.get()) fire->Pause();
    scrolling = false;
}

void SnailGameManagerController::StartAcceleration() {
    // A tween from an earlier On would keep writing scrollSpeed alongside the new one, so it is
    // killed before the speed drops back to the minimum.
    if (speedTween && speedTween.IsActive()) speedTween.Kill();
    scrollSpeed = scrollSpeedRange.Min;
    speedTween = tween::To([this] { return scrollSpeed; }, [this](float v) { scrollSpeed = v; }, scrollSpeedRange.Max, accelerationTime)
                     .SetEase(engine::Ease::InSine)
                     .SetTarget(*this);
}

// Each timer fires once and then schedules its successor, so every gap gets its own random length.
// Disposing spawnTimer breaks the chain.
void SnailGameManagerController::ScheduleNextMoney() {
    const float delay = engine::Random::Range(spawnIntervalRange.Min, spawnIntervalRange.Max);
    spawnTimer = RxTimerExtension::AttachRxTimer(*this, delay, [this] {
        SpawnMoney();
        ScheduleNextMoney();
    });
}

void SnailGameManagerController::SpawnMoney() {
    // With every bill in flight or on its way home this turn is skipped, and the chain simply
    // tries again after the next delay.
    if (readyMoney.empty()) return;
    if (spawnPoints.empty()) {
        D::Err("Cannot select a random item from an empty list");
        spawnTimer.DisposableTimer.Dispose();
        return;
    }
    auto* point = spawnPoints[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spawnPoints.size())))].get();
    // Used directly as an index, so it relies on the integer Range leaving out its upper bound.
    const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(readyMoney.size())));
    auto* money = readyMoney[index].get();
    // Taken off the list before the null check, so an entry whose object is gone is dropped for
    // good instead of being drawn again.
    readyMoney.erase(readyMoney.begin() + static_cast<std::ptrdiff_t>(index));
    if (!money) return;
    // The bill keeps the scroll speed of this moment for its whole flight, even while the track
    // goes on accelerating.
    money->Activate(scrollSpeed);
    if (point) money->transform().SetLocalPosition(point->localPosition());
}

void SnailGameManagerController::ScrollTrack(float dt) {
    if (!scrolling) return;
    auto* track = trackGroup.get();
    if (!track) return;
    auto p = track->localPosition();
    // The wrap suits a negative loopX and keeps the overshoot, so the loop has no hitch: with
    // loopX -20, x -19.95, speed 4 and dt 0.02, the step gives -20.03, which becomes -0.03.
    p.x = ScrolledX(p.x, scrollSpeed, dt, loopX);
    track->SetLocalPosition(p);
}

void SnailGameManagerController::TakeBill(FlyingMoney& money, bool isDamage) {
    // A bill already taken away (fading out, or waiting to go home) is not in play.
    if (!money.activated) return;
    SendWhileLive(Command::ChangeSnailHealthCommand(isDamage));
    engine::Ref<FlyingMoney> bill(&money);
    // The handler is bound to this controller, and the bill is held through a Ref because the
    // callback comes only after readyDelay.
    money.Deactivate(engine::LiveHandler<void()>::Bind(this, [this, bill] { readyMoney.push_back(bill); }));
}

void SnailGameManagerController::OnMoneyCollected(FlyingMoney& money) { TakeBill(money, false); }

void SnailGameManagerController::OnMoneyBurnt(FlyingMoney& money) { TakeBill(money, true); }

void SnailActorController::InitActor() {
    MidlifeCrisisActor::InitActor();
    startPosition = transform().localPosition();
    if (auto* house = houseRenderer.get()) houseMaterial = house->material();
    MidlifeCrisisContainer::StartingModel()->snailGameState.Subscribe(*this, [this](EMiniGameState s) { OnMiniGameStatePropChanged(s); });
    MorvLib::MVCContainer::Listen<Event::NotifyChangeSnailHealthArgs>(
        *this, [this](const Event::NotifyChangeSnailHealthArgs& e) { OnChangeSnailHealth(e.isDamage); });
}

void SnailActorController::OnMiniGameStatePropChanged(EMiniGameState state) {
    if (state == EMiniGameState::On) {
        D::Log("Enabled snail mini game.");
        gameObject().SetActive(true);
        activated = true;
        gameEnded = false;
        // Without this, the Reset pending from a recent Off would hide the snail during the new
        // race.
        resetTimer.DisposableTimer.Dispose();
        return;
    }
    gameEnded = true;
    D::Log("Disabled snail mini game.");
    // activated stays true until Reset, so the snail can still be steered during the delay, while
    // gameEnded already blocks health changes.
    resetTimer = RxTimerExtension::AttachRxTimer(*this, resetDelay, [this] { Reset(); });
}

void SnailActorController::OnPerformMove(engine::Vector2 v) {
    if (!activated) return;
    if (auto* mover = smoothMover.get()) mover->Move(v);
    if (auto* a = snailAnimator.get()) a->SetBool(kMoving, true);
}

void SnailActorController::OnCancelMove(engine::Vector2 v) {
    if (!activated) return;
    if (auto* mover = smoothMover.get()) mover->Move(v);
    if (auto* a = snailAnimator.get()) a->SetBool(kMoving, false);
}

void SnailActorController::OnChangeSnailHealth(bool isDamage) {
    if (gameEnded) return;
    if (isDamage) {
        houseHealth -= 1;
        // Tested before the clamp below, so the Off command goes out on the hit that brings health
        // to 0.
        if (houseHealth <= 0) SendWhileLive(Command::SwitchMiniGameStateCommand(EMiniGame::Snail, EMiniGameState::Off));
    } else {
        houseHealth += 1;
    }
    houseHealth = std::clamp(houseHealth, 0, maxHouseHealth);
    // The clip value grows with the missing health: at maximum 4 and sinkStep 0.2, health 3 gives
    // 0.2 and health 0 gives 0.8.
    if (houseMaterial) houseMaterial->SetFloat(kSinkClip, sinkStep * static_cast<float>(maxHouseHealth - houseHealth));
    if (auto* particles = houseParticles.get()) particles->Play();
}

void SnailActorController::Reset() {
    houseHealth = maxHouseHealth;
    transform().SetLocalPosition(startPosition);
    activated = false;
    gameObject().SetActive(false);
}

}  // namespace Codes::Levels::L084::Container::ViewController::SnailGame

/*
 * Runs two independent timer loops on the spawner, one carrying it from target to target and one
 * dropping pooled coins, and gives each coin its fall, catch and floor stop. StartActions starts
 * both loops; a move schedules the next one when its tween completes, while a drop sets its own
 * timer before returning. A coin's state lives in its trigger, its body and the two tweens on its
 * picture, so StartFall has to undo whatever CollectCoin or OnTouchFloor left behind.
 */
#include "Codes/Levels/L071/Gameplay/SavingMoney/SavingMoneyCoins.h"

#include <cmath>

#include "engine/core/LiveHandler.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L071::Gameplay::SavingMoney {

namespace tween = engine::tween;

// ---- the coin

void SavingMoneyCoin::OnStart() {
    // The listener id doubles as the "not yet subscribed" mark, so a second OnStart adds no second
    // listener. The collider is remembered apart from coinTrigger because OnDestroy must remove
    // the listener from the very collider that holds it.
    if (auto* trigger = coinTrigger.get(); trigger && listenerId_ < 0) {
        listenedTrigger_ = trigger;
        listenerId_ = trigger->AddContactListener([this](engine::ContactEvent2D event, engine::Collider2D& other, const engine::Collision2D*) {
            if (event == engine::ContactEvent2D::TriggerEnter && other.gameObject().GetComponent<SavingMoneyFloorLocator>()) OnTouchFloor();
        });
    }
    if (auto* body = coinRigidbody.get()) body->SetSimulated(false);
}

void SavingMoneyCoin::OnDestroy() {
    if (auto* trigger = listenedTrigger_.get(); trigger && listenerId_ >= 0) trigger->RemoveContactListener(listenerId_);
    listenerId_ = -1;
}

void SavingMoneyCoin::OnTouchFloor() {
    if (auto* body = coinRigidbody.get()) body->SetSimulated(false);
}

void SavingMoneyCoin::StartFall(const engine::Vector3& position) {
    transform().SetPosition(position);
    // A coin caught before has its trigger off: a drop makes it catchable again.
    if (auto* trigger = coinTrigger.get()) trigger->SetEnabled(true);
    if (auto* body = coinRigidbody.get()) {
        // Turns physics back on after a floor stop or a finished catch; the velocity is cleared
        // because a coin dropped again in mid-motion would otherwise carry its old speed into the
        // new fall.
        body->SetSimulated(true);
        body->SetVelocity(engine::Vector2::zero());
    }
    if (auto* picture = coinRenderer.get()) {
        // Both catch tweens are killed before their values are reset, or a running one would write
        // over them on its next step. The fade matters twice: its completion switches the body
        // off, which would freeze a coin dropped again during the fade.
        tween::Kill(picture->transform());
        picture->transform().SetLocalEulerAngles({0, 0, 0});
        tween::Kill(*picture);
        auto c = picture->color();
        c.a = 1.0f;
        picture->SetColor(c);
    }
}

void SavingMoneyCoin::CollectCoin() {
    // With the trigger off, the floor cannot stop the coin during its hop. The impulse adds to the
    // present velocity: a body of mass 1 falling at 3 rises at 2 after the default impulse of 5.
    if (auto* trigger = coinTrigger.get()) trigger->SetEnabled(false);
    if (auto* body = coinRigidbody.get()) body->AddForce({0, collectImpulse}, engine::ForceMode2D::Impulse);
    auto* picture = coinRenderer.get();
    if (!picture) return;
    // Two full turns end in the pose they began with, so the rotation mode has to accept angles
    // past 360. The transform is set as target so that the Kill in StartFall finds this tween.
    tween::LocalRotate(picture->transform(), {0, collectRot, 0}, collectFadeTime, engine::RotateMode::Beyond360)
        .SetRelative()
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(picture->transform());
    tween::Fade(*picture, 0.0f, collectFadeTime).SetEase(engine::Ease::InQuad).OnComplete(*this, [this] {
        // The body stays simulated until the picture has faded, since the hop needs it.
        if (auto* body = coinRigidbody.get()) body->SetSimulated(false);
    });
}

// ---- the spawner

void SavingMoneyCoinSpawner::OnStart() {
    for (auto& coin : coinPool)
        if (auto* c = coin.get()) c->OnStart();
}

void SavingMoneyCoinSpawner::StartActions() {
    MoveToRandomTarget();
    DropNextCoin();
}

void SavingMoneyCoinSpawner::StopActions() {
    moveTimer.Dispose();
    dropTimer.Dispose();
}

void SavingMoneyCoinSpawner::MoveToRandomTarget() {
    if (moveTargets.empty()) return;
    // The index stays inside the list only if the integer Range leaves out its upper bound. The
    // same target may come up twice running, which gives a move of no length.
    auto* target = moveTargets[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(moveTargets.size())))].get();
    if (!target) return;
    tween::Kill(transform());
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = target->position();
    const float dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Time follows distance, so the average speed is the same for near and far targets: 10 units
    // at speed 4 take 2.5 seconds. A speed of zero or less gives a zero duration instead of a
    // division by zero.
    const float seconds = moveSpeed > 0.0f ? distance / moveSpeed : 0.0f;
    tween::Move(transform(), to, seconds).SetEase(engine::Ease::OutQuad).SetTarget(transform()).OnComplete(*this, [this] { ScheduleNextMove(); });
}

void SavingMoneyCoinSpawner::ScheduleNextMove() {
    moveTimer = engine::AttachTimer(*this, engine::Random::Range(moveDelayRange.Min, moveDelayRange.Max),
                                    engine::LiveHandler<void()>::Bind(this, [this] { MoveToRandomTarget(); }));
}

void SavingMoneyCoinSpawner::DropNextCoin() {
    if (!coinPool.empty() && !dropPoints.empty()) {
        auto* coin = coinPool[static_cast<std::size_t>(nextCoinIndex)].get();
        if (coin && !coin->IsFalling()) {
            auto* point = dropPoints[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(dropPoints.size())))].get();
            if (point) coin->StartFall(point->position());
            // Wraps round the pool: with 3 coins the index runs 0, 1, 2, 0.
            nextCoinIndex = (nextCoinIndex + 1) % static_cast<int>(coinPool.size());
        }
    }
    dropTimer = engine::AttachTimer(*this, engine::Random::Range(dropDelayRange.Min, dropDelayRange.Max),
                                    engine::LiveHandler<void()>::Bind(this, [this] { DropNextCoin(); }));
}

}  // namespace Codes::Levels::L071::Gameplay::SavingMoney

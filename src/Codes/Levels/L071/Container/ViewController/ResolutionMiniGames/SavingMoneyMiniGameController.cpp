/*
 * Turns moves and interact presses into pig movement or scratching, depending on pigState, and
 * keeps the coin count that decides the result. Trigger contacts and the scratch card's view event
 * change that state. Coin and view changes go out as commands, and the count and view state are
 * updated in the handlers of the matching events, not where the command is sent. InitMiniGame must
 * run first, since it registers those handlers and the contact listener; OnDestroy takes the
 * contact listener off again.
 */
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGames/SavingMoneyMiniGameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/LiveHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"

namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames {

using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using namespace Container::Event;
using Gameplay::SavingMoney::SavingMoneyCoin;
using Gameplay::SavingMoney::SavingMoneyScratchCard;

void SavingMoneyMiniGameController::InitMiniGame() {
    if (auto* s = coinSpawner.get()) s->OnStart();
    if (auto* s = scratcher.get()) s->OnStart();
    if (auto* c = scratchCard.get()) c->OnStart();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyChangeNumCoinsArgs>::Create(this, [this](Sender, const NotifyChangeNumCoinsArgs& a) { OnChangeNumCoins(a.coinDelta); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyToggleScratchCardViewArgs>::Create(
                   this, [this](Sender, const NotifyToggleScratchCardViewArgs& a) { OnToggleScratchCardView(a.isShown); }));
    // The id check keeps a repeated call from adding a second listener, which would report a
    // caught coin twice. The collider is remembered so that OnDestroy removes the id from the same
    // one it was added to.
    if (auto* collider = pigCollider.get(); collider && listenerId_ < 0) {
        listenedCollider_ = collider;
        listenerId_ = collider->AddContactListener(
            [this](engine::ContactEvent2D event, engine::Collider2D& other, const engine::Collision2D*) { OnPigContact(event, other); });
    }
}

void SavingMoneyMiniGameController::OnDestroy() {
    // The listener's lambda captures this, so it has to come off before the controller is gone.
    if (auto* collider = listenedCollider_.get(); collider && listenerId_ >= 0) collider->RemoveContactListener(listenerId_);
    listenerId_ = -1;
    ResolutionMiniGameController::OnDestroy();
}

void SavingMoneyMiniGameController::OnPigContact(engine::ContactEvent2D event, engine::Collider2D& other) {
    auto& go = other.gameObject();
    if (event == engine::ContactEvent2D::TriggerEnter) {
        if (go.GetComponent<SavingMoneyCoin>()) OnPigCatchCoin(other);
        if (go.GetComponent<SavingMoneyScratchCard>()) pigState = EPigState::NearScratchCard;
    } else if (event == engine::ContactEvent2D::TriggerExit) {
        if (go.GetComponent<SavingMoneyScratchCard>()) pigState = EPigState::Free;
    }
}

void SavingMoneyMiniGameController::OnOpenMiniGame() {
    startTimer_ = engine::AttachTimer(*this, startActionDelay, engine::LiveHandler<void()>::Bind(this, [this] { StartCoinSpawner(); }));
}

void SavingMoneyMiniGameController::StartCoinSpawner() {
    if (auto* s = coinSpawner.get()) s->StartActions();
}

void SavingMoneyMiniGameController::OnMove(engine::Vector2 direction) {
    if (pigState == EPigState::Scratching) {
        if (auto* s = scratcher.get()) s->MoveScratcher(direction);
        return;
    }
    MovePig(direction);
}

void SavingMoneyMiniGameController::MovePig(engine::Vector2 direction) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Dividing by the full length before dropping y makes a diagonal push slower: (1, 1) gives
    // about 0.71 sideways, (1, 0) gives 1. Lengths near zero give 0 instead of a division by zero.
    const float nx = length > 0.00001f ? direction.x / length : 0.0f;
    if (auto* mover = pigSmoothMover.get()) mover->Move({nx, 0});
    if (nx == 0.0f) {
        StopPigWobble();
        return;
    }
    // The direction must be updated before the wobble, because pigDir picks the sign of the first
    // lean: -5 degrees to the right, 5 to the left with the default pigRotationValue.
    UpdatePigDirection(nx);
    WobblePig(pigDir == EPigDirection::Right ? -pigRotationValue : pigRotationValue);
}

void SavingMoneyMiniGameController::UpdatePigDirection(float x) {
    if (x < 0 && pigDir == EPigDirection::Right) {
        for (auto& r : pigRenderers)
            if (auto* p = r.get()) p->SetFlipX(true);
        pigDir = EPigDirection::Left;
    } else if (x > 0 && pigDir == EPigDirection::Left) {
        for (auto& r : pigRenderers)
            if (auto* p = r.get()) p->SetFlipX(false);
        pigDir = EPigDirection::Right;
    }
}

// Re-arms itself with the opposite angle, so -5 is followed after 0.8 s by 5, then -5 again, until
// StopPigWobble or a new move. Disposing the old timer first keeps a single chain running;
// otherwise repeated MovePig calls would add more chains that flip the same group.
void SavingMoneyMiniGameController::WobblePig(float angle) {
    pigWobbleTimer.Dispose();
    if (auto* group = pigRendererGroup.get()) {
        auto euler = group->localEulerAngles();
        euler.z = angle;
        group->SetLocalEulerAngles(euler);
    }
    pigWobbleTimer = engine::AttachTimer(*this, pigRotateTime, engine::LiveHandler<void()>::Bind(this, [this, angle] { WobblePig(-angle); }));
}

void SavingMoneyMiniGameController::StopPigWobble() {
    pigWobbleTimer.Dispose();
    if (auto* group = pigRendererGroup.get()) {
        auto euler = group->localEulerAngles();
        euler.z = idlePigRotation;
        group->SetLocalEulerAngles(euler);
    }
}

void SavingMoneyMiniGameController::FixedUpdate() { ClampPigPosition(); }

void SavingMoneyMiniGameController::ClampPigPosition() {
    auto* mover = pigSmoothMover.get();
    if (!mover) return;
    auto& t = mover->transform();
    auto p = t.localPosition();
    const float x = std::clamp(p.x, pigXRange.Min, pigXRange.Max);
    // Inside the range nothing is written; at 6.3 with the default range x becomes 6 and is
    // written back.
    if (x == p.x) return;
    p.x = x;
    t.SetLocalPosition(p);
}

void SavingMoneyMiniGameController::OnPigCatchCoin(engine::Collider2D& collider) {
    if (auto* coin = collider.gameObject().GetComponent<SavingMoneyCoin>()) coin->CollectCoin();
    SendWhileLive(Command::ChangeNumCoinsCommand(1));
}

void SavingMoneyMiniGameController::OnChangeNumCoins(int coinDelta) {
    numCoins += coinDelta;
    if (auto* text = coinText.get()) text->SetText(std::to_string(numCoins));
}

void SavingMoneyMiniGameController::OnInteract(bool pressed) {
    // With no coins a press is dropped in the scratching state too, so a scratch needs at least
    // one coin left.
    if (!pressed || numCoins <= 0 || resolved) return;
    switch (pigState) {
        case EPigState::Free: break;
        case EPigState::NearScratchCard: SendWhileLive(Command::ToggleScratchCardViewCommand(true)); break;
        case EPigState::Scratching:
            if (auto* s = scratcher.get()) s->ScratchCell();
            break;
    }
}

void SavingMoneyMiniGameController::OnToggleScratchCardView(bool isShown) {
    if (isShown) {
        pigState = EPigState::Scratching;
        if (auto* s = scratcher.get()) s->ShowScratcher();
    } else {
        // Hiding the view puts the pig back at the card rather than in Free, so another press can
        // reopen it without a new trigger enter.
        pigState = EPigState::NearScratchCard;
        if (auto* s = scratcher.get()) s->HideScratcher();
    }
}

void SavingMoneyMiniGameController::OnResolveMiniGame() { Finish(numCoins >= requiredCoins); }

void SavingMoneyMiniGameController::OnCloseMiniGame() {
    if (auto* s = coinSpawner.get()) s->StopActions();
    SendWhileLive(Command::ToggleScratchCardViewCommand(false));
}

}  // namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames

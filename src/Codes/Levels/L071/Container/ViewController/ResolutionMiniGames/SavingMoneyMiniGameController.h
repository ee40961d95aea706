#pragma once
// The saving-money resolution: Adam's piggy bank runs left and right along the floor (only the
// x share of the move counts, held in pigXRange) and catches the coins the spawner drops from
// 1.2 s after the open; each caught coin adds one to the count its text shows. While it moves the
// pig leans forwards and wobbles every pigRotateTime, mirrored to the way it goes; a move with
// no x share stops it upright. At the scratch card, an interact press with at least one coin
// opens the card's view, where moves steer the scratching hand and presses scratch (each scratch
// one coin, a winning cell pays back). Kept when the pig holds at least requiredCoins when the
// time is up; presses are ignored from then on, moves and catches still count. The close stops
// the spawner and shuts the card's view.
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGameController.h"
#include "Codes/Levels/L071/Gameplay/SavingMoney/SavingMoneyCoins.h"
#include "Codes/Levels/L071/Gameplay/SavingMoney/SavingMoneyScratchCard.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Disposable.h"
#include "engine/text/TextElement.h"

namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames {

class SavingMoneyMiniGameController : public ResolutionMiniGameController {
public:
    ENGINE_TYPE_NAME(SavingMoneyMiniGameController)
    enum class EPigDirection { Right = 0, Left = 1 };
    enum class EPigState { Free = 0, NearScratchCard = 1, Scratching = 2 };

    // Scene data.
    engine::Ref<Common::Characters::Mover::SmoothMoverController> pigSmoothMover;
    engine::Ref<engine::Transform> pigRendererGroup;
    std::vector<engine::Ref<engine::SpriteRenderer>> pigRenderers;
    engine::Ref<engine::Collider2D> pigCollider;
    engine::Ref<engine::TextElement> coinText;
    engine::Ref<Gameplay::SavingMoney::SavingMoneyCoinSpawner> coinSpawner;
    engine::Ref<Gameplay::SavingMoney::SavingMoneyScratcher> scratcher;
    engine::Ref<Gameplay::SavingMoney::SavingMoneyScratchCard> scratchCard;
    float idlePigRotation = 0.0f;
    float pigRotationValue = 5.0f;
    float pigRotateTime = 0.8f;
    MorvLib::Types::MinMaxFloat pigXRange{-6.0f, 6.0f};
    float startActionDelay = 1.2f;
    int requiredCoins = 3;
    // Run time.
    int numCoins = 0;
    EPigDirection pigDir = EPigDirection::Right;
    EPigState pigState = EPigState::Free;
    engine::Disposable pigWobbleTimer;

    void InitMiniGame() override;
    void OnOpenMiniGame() override;
    void OnCloseMiniGame() override;
    void OnResolveMiniGame() override;
    void OnMove(engine::Vector2 direction) override;
    void OnInteract(bool pressed) override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void OnChangeNumCoins(int coinDelta);
    void OnToggleScratchCardView(bool isShown);

private:
    void StartCoinSpawner();
    void MovePig(engine::Vector2 direction);
    void UpdatePigDirection(float x);
    void WobblePig(float angle);
    void StopPigWobble();
    void ClampPigPosition();
    void OnPigCatchCoin(engine::Collider2D& collider);
    void OnPigContact(engine::ContactEvent2D event, engine::Collider2D& other);
    engine::Disposable startTimer_;
    engine::Ref<engine::Collider2D> listenedCollider_;
    int listenerId_ = -1;
};

}  // namespace Codes::Levels::L071::Container::ViewController::ResolutionMiniGames

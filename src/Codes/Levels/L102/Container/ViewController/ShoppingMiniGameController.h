#pragma once
// The bag shopping (chain slot Shopping, reached when the day activity ends on shopping): Vickey's
// hand reaches for one of three bags after another and rests on each for a random while; while it
// rests, an interact press raises Adam's objection bubble, and once it has closed she reaches for
// another bag at once. On the right bag Adam's hand trembles. A move that starts with fewer than
// finalMoveThresholdTime seconds left goes to the center bag for good; the bag is bought when the
// countdown ends, whatever the player did.
//
// bagPrice is a purchase, so it is booked as money spent: its default is negative, and the scene
// gives it negative too (a positive amount would show as income in the finance app).
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L102::Container::ViewController {

class ShoppingMiniGameController : public SpendingMiniGameController {
public:
    ENGINE_TYPE_NAME(ShoppingMiniGameController)

    // Scene objects.
    engine::Ref<engine::Transform> vickeyHand;
    engine::Ref<engine::Transform> leftBagTransform;
    engine::Ref<engine::Transform> centerBagTransform;
    engine::Ref<engine::Transform> rightBagTransform;
    SpritePtr bagIcon;
    engine::Ref<engine::Transform> adamHand;
    engine::Ref<engine::Transform> objectionBubble;
    // Settings.
    float vickeyHandTweenTime = 0.6f;
    MorvLib::Types::MinMaxFloat vickeyHandHoldTime{1.0f, 3.0f};
    float finalMoveThresholdTime = 5.0f;
    float bagPrice = -49.99f;
    float adamHandShakeIntensity = 2.0f;
    float bubbleScaleTime = 0.2f;
    float bubbleHoldTime = 0.4f;
    // Run time.
    float timeRemaining = 0.0f;
    bool objectionLockout = false;
    bool vickeyHolding = false;
    TesskUtil::Core::FluentExt::RxTimerInfo switchTimer;
    engine::Vector3 adamHandRestPosition;

    void InitMiniGame() override;
    void OnIntro() override;
    void OnInteractSelection(bool pressed) override;
    void OnEnding() override;
    void Update() override;

    void MoveVickeyHand();
    void TweenVickeyHand(engine::Vector3 target, bool attachHoldTimer, bool tremble);
    void ResetAdamHand();
    void RaiseObjection();

private:
    bool switchTimerStarted_ = false;
};

}  // namespace Codes::Levels::L102::Container::ViewController

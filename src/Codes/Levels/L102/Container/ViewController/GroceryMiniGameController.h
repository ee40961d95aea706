#pragma once
// The grocery minigame: Adam walks up to the shelf (adamWalkTime), then a second view opens in
// the frame (full split) with his hand over three products, cheap, middle and expensive. The
// stick moves the hand between them (exactly left or right; a move is handTweenTime, and the last
// non-zero input given during a move waits for its end, replacing any before it). At the end of
// the countdown the hand finishes its move, takes the product it is over and leaves
// (handExitTime); then the minigame hands over, the split closes and the product is booked.
//
// Purchases are money spent, so the prices are negative amounts (the scene's and the defaults).
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L102::Container::ViewController {

class GroceryMiniGameController : public SpendingMiniGameController {
public:
    ENGINE_TYPE_NAME(GroceryMiniGameController)
    enum class EGroceryItem { Cheap = 0, Middle = 1, Expensive = 2 };

    engine::Ref<Common::Characters::Spine::TableAnimSpineController> adamShoppingSpine;
    engine::Ref<engine::Transform> adamWalkTarget;
    engine::Ref<engine::Transform> handTransform;
    engine::Ref<engine::Transform> cheapItemTransform;
    engine::Ref<engine::Transform> middleItemTransform;
    engine::Ref<engine::Transform> expensiveItemTransform;
    SpritePtr cheapIcon;
    SpritePtr middleIcon;
    SpritePtr expensiveIcon;
    engine::Ref<engine::Transform> exitTarget;
    float adamWalkTime = 2.0f;
    float handTweenTime = 0.8f;
    float cheapPrice = -5.0f;
    float middlePrice = -12.0f;
    float expensivePrice = -55.0f;
    float handExitTime = 1.8f;
    EGroceryItem currentSelection = EGroceryItem::Middle;
    bool inTween = false;
    bool useBufferInput = false;
    engine::Vector2 bufferInput;

    void WalkAdamIn();
    void OnAdamArrived();
    void HandleDirection(engine::Vector2 input);
    void MoveHandTo(EGroceryItem item);
    void AfterHandMove();
    void TakeItemAndLeave();
    void OnHandExited();

protected:
    void OnChangeSelection(engine::Vector2 input) override;
    void InitMiniGame() override;
    void OnIntro() override;
    void OnEnding() override;

private:
    engine::Transform* ItemTransform(EGroceryItem item) const;
};

ENGINE_ENUM_NAMES(GroceryMiniGameController::EGroceryItem, "Cheap", "Middle", "Expensive")

}  // namespace Codes::Levels::L102::Container::ViewController

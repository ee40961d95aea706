/*
 * Runs a shelf scene as a chain of timed moves, each of which starts the next when it completes.
 * OnIntro walks the figure in, OnAdamArrived opens the interaction and starts the first hand move,
 * and AfterHandMove either replays waiting input or begins the exit. The flag inTween links input,
 * moves and ending: while it is set, HandleDirection stores input and OnEnding leaves the exit to
 * the end of the move. OnHandExited closes the minigame and books the selected product.
 */
#include "Codes/Levels/L102/Container/ViewController/GroceryMiniGameController.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::Container::ViewController {

namespace tween = engine::tween;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;

// The selection is valid before any move has finished, so an early ending still has a product to
// take.
void GroceryMiniGameController::InitMiniGame() { currentSelection = EGroceryItem::Middle; }

void GroceryMiniGameController::OnIntro() { WalkAdamIn(); }

void GroceryMiniGameController::WalkAdamIn() {
    engine::AttachTimer(*this, 0.0f, [this] {
        if (auto* spine = adamShoppingSpine.get()) spine->Act(EActionType::Walk);
    });
    auto* figure = adamShoppingSpine ? &adamShoppingSpine->transform() : nullptr;
    auto* target = adamWalkTarget.get();
    if (figure && target) {
        tween::LocalMove(*figure, target->localPosition(), adamWalkTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { OnAdamArrived(); });
        return;
    }
    // Without a figure or a target a timer of the same length takes the place of the walk, so the
    // interaction still opens.
    engine::AttachTimer(*this, adamWalkTime, [this] { OnAdamArrived(); });
}

void GroceryMiniGameController::OnAdamArrived() {
    if (auto* spine = adamShoppingSpine.get()) spine->Act(EActionType::Idle);
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction);
    Send<Command::MiniSplitScreenCommand>(1.0f);
    MoveHandTo(EGroceryItem::Middle);
}

void GroceryMiniGameController::OnChangeSelection(engine::Vector2 input) {
    // A centred stick must not reach HandleDirection, where it would replace a direction waiting
    // in the buffer.
    if (input == engine::Vector2::zero()) return;
    HandleDirection(input);
}

// Input given during a move is stored unchecked and judged only on replay, against the product the
// hand has reached by then. From Cheap, right leads to Middle and left does nothing; the
// comparison is exact, so a diagonal matches neither direction.
void GroceryMiniGameController::HandleDirection(engine::Vector2 input) {
    if (inTween) {
        bufferInput = input;
        useBufferInput = true;
        return;
    }
    const engine::Vector2 right{1, 0}, left{-1, 0};
    switch (currentSelection) {
        case EGroceryItem::Cheap:
            if (input == right) MoveHandTo(EGroceryItem::Middle);
            return;
        case EGroceryItem::Middle:
            if (input == left) MoveHandTo(EGroceryItem::Cheap);
            else if (input == right) MoveHandTo(EGroceryItem::Expensive);
            return;
        case EGroceryItem::Expensive:
            if (input == left) MoveHandTo(EGroceryItem::Middle);
            return;
    }
}

// Gives null for a product with no transform set. MoveHandTo then waits on a timer instead of
// moving, and TakeItemAndLeave leaves without carrying anything.
engine::Transform* GroceryMiniGameController::ItemTransform(EGroceryItem item) const {
    switch (item) {
        case EGroceryItem::Cheap: return cheapItemTransform.get();
        case EGroceryItem::Middle: return middleItemTransform.get();
        case EGroceryItem::Expensive: return expensiveItemTransform.get();
    }
    return nullptr;
}

void GroceryMiniGameController::MoveHandTo(EGroceryItem item) {
    inTween = true;
    auto* hand = handTransform.get();
    auto* goal = ItemTransform(item);
    const auto arrive = [this, item] {
        // The flag is cleared and the selection updated before AfterHandMove, because that may
        // call HandleDirection at once: with inTween still set the replayed input would only be
        // stored again, and with the old selection it would step from the wrong product.
        inTween = false;
        currentSelection = item;
        AfterHandMove();
    };
    if (!hand || !goal) {
        engine::AttachTimer(*this, handTweenTime, arrive);
        return;
    }
    tween::Kill(*hand);
    tween::LocalMove(*hand, goal->localPosition(), handTweenTime).SetEase(engine::Ease::InOutQuad).OnComplete(*this, arrive);
}

void GroceryMiniGameController::AfterHandMove() {
    auto* model = GetModel();
    // Ending is checked before the buffer, so a stored direction is dropped once the countdown is
    // over. This also completes an OnEnding that arrived during the move and did nothing.
    if (model && model->MiniGameState.Value() == EMiniGameState::Ending) {
        TakeItemAndLeave();
        return;
    }
    if (!useBufferInput) return;
    // Used once: a right stored on the way to Cheap moves the hand on to Middle, and would carry
    // it to Expensive too if the flag stayed set.
    useBufferInput = false;
    HandleDirection(bufferInput);
}

void GroceryMiniGameController::OnEnding() {
    if (!inTween) TakeItemAndLeave();
}

void GroceryMiniGameController::TakeItemAndLeave() {
    MorvLib::Core::Logger::D::Info(engine::Format("L102: {0}: the hand takes {1}", PlayedMiniGame(), currentSelection));
    auto* hand = handTransform.get();
    // The product becomes a child of the hand, so the exit move below carries both.
    if (auto* item = ItemTransform(currentSelection); item && hand) item->SetParent(hand, true);
    if (hand && exitTarget) {
        tween::Kill(*hand);
        tween::LocalMove(*hand, exitTarget->localPosition(), handExitTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { OnHandExited(); });
        return;
    }
    engine::AttachTimer(*this, handExitTime, [this] { OnHandExited(); });
}

void GroceryMiniGameController::OnHandExited() {
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Inactive);
    Send<Command::MiniSplitScreenCommand>(0.0f);
    switch (currentSelection) {
        // These prices are already negative and are sent as they are; Middle books -12.
        case EGroceryItem::Cheap: Send<Command::MakeTransactionCommand>(cheapPrice, cheapIcon); return;
        case EGroceryItem::Middle: Send<Command::MakeTransactionCommand>(middlePrice, middleIcon); return;
        case EGroceryItem::Expensive: Send<Command::MakeTransactionCommand>(expensivePrice, expensiveIcon); return;
    }
}

}  // namespace Codes::Levels::L102::Container::ViewController

#pragma once
// The day activity (chain slot DayActivity): Vickey asks what they will do with their day, then
// Adam's thinking bubble shows hiking, a movie or shopping, flipped through with left and right
// until the countdown ends. Hiking is free (interact flips the hiking picture's "Day"), the movie
// books moviePrice, and shopping makes the bag shopping the next minigame.
#include "Codes/Levels/Common/Bubbles/Base/ThinkingBubble.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "engine/animator/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L102::Container::ViewController {

class DayEventMiniGameController : public SpendingMiniGameController {
public:
    ENGINE_TYPE_NAME(DayEventMiniGameController)

    enum class EDayActivity { Hiking = 0, Movie = 1, Shopping = 2 };
    static const int DayHash;

    // Scene objects.
    engine::Ref<Common::Bubbles::Base::ThinkingBubble> adamThinkingBubble;
    engine::Ref<Common::Bubbles::BaseMangaBubble> vickeyTalkingBubble;
    engine::Ref<engine::Transform> hikingGroupTransform;
    engine::Ref<engine::Transform> movieGroupTransform;
    engine::Ref<engine::Transform> shoppingGroupTransform;
    engine::Ref<engine::Transform> leftTarget;
    engine::Ref<engine::Transform> centerTarget;
    engine::Ref<engine::Transform> rightTarget;
    engine::Ref<engine::Animator> hikingAnimator;
    SpritePtr movieIcon;
    // Settings.
    float vickeyBubbleHoldOpenTime = 2.0f;
    float swapSelectionTime = 0.8f;
    float moviePrice = -14.0f;
    float hikingLockoutTime = 1.0f;
    EDayActivity currentSelection = EDayActivity::Hiking;
    // Run time.
    bool inSwap = false;
    bool hikingLockout = false;

    void OnChangeSelection(engine::Vector2 input) override;
    void OnIntro() override;
    void OnInteractSelection(bool pressed) override;
    void OnEnding() override;

    void CloseVickeyBubble();
    void SwapSelection(bool toRight);
    void SetSelectionLater(EDayActivity selection);
    void SlideGroups(engine::Transform* outgoing, engine::Transform* incoming, bool toRight);
    void ToggleHikingDay();

private:
    engine::Transform* GroupOf(EDayActivity activity) const;
};

ENGINE_ENUM_NAMES(DayEventMiniGameController::EDayActivity, "Hiking", "Movie", "Shopping")

}  // namespace Codes::Levels::L102::Container::ViewController

#pragma once
// The phone replacement (chain slot PhoneReplacement, reached after the donation's theft has
// cracked Adam's phone): a hand steps along a row of phones with left and right; when the
// countdown runs out the phone under the hand is chosen. A replacement is bought (a finance row
// with its price and icon, and Adam's phone takes its look at the next minigame start); any other
// entry buys nothing. The interact input is not used.
//
// The choice is made once per visit: the opening move and a step can both be running when the
// countdown ends, and each move's end would otherwise confirm again (two purchases, two ends of
// the minigame, the second ending the next minigame early). A new step also kills the hand's
// running move before it starts, so only one move drives the hand.
#include <memory>
#include <vector>

#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L102::Container::ViewController {

class PhoneReplacementMiniGameController : public SpendingMiniGameController {
public:
    ENGINE_TYPE_NAME(PhoneReplacementMiniGameController)

    enum class ESwitchDirection { Left = 0, Right = 1 };

    struct Phone {
        engine::Ref<engine::Transform> phoneTransform;
        SpritePtr phoneSprite;
        SpritePtr phoneIcon;
        engine::Color phoneColor{1, 1, 1, 1};
        float price = 0.0f;
        bool replacement = false;
    };

    // Scene objects.
    engine::Ref<engine::Transform> handGroup;
    std::vector<Phone> phones;
    // Settings.
    float handTweenTime = 1.0f;
    float endGameDelay = 1.5f;
    // Run time.
    int phoneIndex = 0;
    bool inTween = false;
    bool useBufferMove = false;
    ESwitchDirection bufferDir = ESwitchDirection::Left;
    // The choice of this visit has been settled.
    bool confirmed = false;

    void OnChangeSelection(engine::Vector2 input) override;
    void OnIntro() override;
    void OnEnding() override;

    void MoveHandToCurrentPhone();
    void StepHand(ESwitchDirection direction);
    void OnHandMoved();
    void AfterHandMoved();
    void ConfirmChoice();
    void EndMiniGame();

private:
    void TweenHandTo(const Phone& phone);
};

}  // namespace Codes::Levels::L102::Container::ViewController

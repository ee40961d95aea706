// Level "L102" played headless, the phone and the backgrounds: a crack and a new phone applied
// at the next minigame start, and the background filter's order for the changes that cover the
// phone.
#include <gtest/gtest.h>

#include <string>

#include "Codes/Levels/L102/Container/PaycheckContainer.h"
#include "Codes/Levels/L102/Container/ViewController/PhoneViewControllers.h"
#include "Codes/Levels/L102/L102LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/scene/GameObject.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L102::Container;
using namespace Codes::Levels::L102::Container::ViewController;

class L102PhoneTest : public Tests::Levels::LevelScenarioFixture {
protected:
    template <class C>
    void Send(C&& command) {
        PaycheckContainer::Container()->SendCommand(command);
    }
};

// The cracks show from the next start after the crack; a new phone pending at the same start
// hides them again, with its sprite and colour on the phone.
TEST_F(L102PhoneTest, ACrackAndANewPhoneApplyAtTheNextMinigameStart) {
    LoadLevel("L102FirstMoney");
    auto& phone = Find<PhoneController>();
    EXPECT_FALSE(phone.crackGroup->gameObject().activeSelf());
    Send(Command::CrackPhoneCommand());
    EXPECT_FALSE(phone.crackGroup->gameObject().activeSelf()) << "the cracks show before the next start";
    Send(Command::StartMiniGameCommand(EMiniGame::Stock3));
    EXPECT_TRUE(phone.crackGroup->gameObject().activeSelf());
    Send(Command::CrackPhoneCommand());
    const auto sprite = Scenes::Templates::Picture("l102_test_phone_gold", {1, 1});
    Send(Command::ReplacePhoneCommand(sprite, engine::Color(0.9f, 0.8f, 0.3f, 1)));
    EXPECT_NE(phone.phoneRenderer->sprite(), sprite);
    Send(Command::StartMiniGameCommand(EMiniGame::Stock3));
    EXPECT_FALSE(phone.crackGroup->gameObject().activeSelf()) << "a new phone has no cracks";
    EXPECT_EQ(phone.phoneRenderer->sprite(), sprite);
    EXPECT_FLOAT_EQ(phone.phoneRenderer->color().g, 0.8f);
    EXPECT_FALSE(phone.prepCrack);
    EXPECT_FALSE(phone.prepReplace);
}

// The store raises the filter above the phone for its 2 s; a change to the street after a new
// phone does not, and the mark waits for the next change home, which does.
TEST_F(L102PhoneTest, TheFilterCoversThePhoneForTheStoreAndTheFirstReturnHomeAfterANewPhone) {
    // No chain runs (its first minigame is one nobody plays), so only these changes happen.
    LoadLevel("L102FirstMoney", [] { engine::FindObjectOfType<Codes::Levels::L102::L102LevelFlow>()->initialGame = EMiniGame::Stock3; });
    auto& background = Find<BackgroundController>();
    StepSeconds(2.2);  // the opening reveal of home is over
    EXPECT_EQ(background.ShownGroup(), background.homeGroup.get());
    EXPECT_EQ(background.filterRenderer->sortingOrder(), background.baseFilterOrder);
    struct Step {
        EBackground to;
        bool replaceFirst;
        bool covers;
        bool markAfter;
    };
    for (const Step step : {Step{EBackground::Store, false, true, false}, Step{EBackground::Street, true, false, true},
                            Step{EBackground::Home, false, true, false}, Step{EBackground::Street, false, false, false}}) {
        if (step.replaceFirst) Send(Command::ReplacePhoneCommand(nullptr, engine::Color::white()));
        Send(Command::SwitchBackgroundCommand(step.to));
        EXPECT_EQ(background.filterRenderer->sortingOrder(), step.covers ? background.overlayFilterOrder : background.baseFilterOrder);
        EXPECT_EQ(background.prepFilterOverlay, step.markAfter);
        StepSeconds(1.05);
        const engine::Transform* shown = step.to == EBackground::Store    ? background.storeGroup.get()
                                         : step.to == EBackground::Street ? background.streetGroup.get()
                                                                          : background.homeGroup.get();
        EXPECT_EQ(background.ShownGroup(), shown) << "the swap comes in the middle of the hold";
        StepSeconds(0.9);
        EXPECT_GT(background.filterRenderer->color().a, 0.0f) << "the filter cleared early";
        StepSeconds(0.2);
        EXPECT_EQ(background.filterRenderer->sortingOrder(), background.baseFilterOrder);
        EXPECT_FLOAT_EQ(background.filterRenderer->color().a, 0.0f);
    }
}

}  // namespace

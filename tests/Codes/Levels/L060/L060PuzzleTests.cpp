// Level "L060"'s close-ups played headless: the view and its cursor, the inventory and the exit
// button, the scissor lock, the zip ties, the screws and the board, the broken cell's door and its
// achievement, the keypad, the locker's dials, and the man finishing while a close-up is open.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L060/Container/Interaction/JanitorClosetDoorInteractable.h"
#include "Codes/Levels/L060/Container/ViewController/RestroomControllers.h"
#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "Codes/Levels/L060/L060LevelFlow.h"
#include "Codes/Levels/L060/Puzzle/FirstPersonView.h"
#include "Codes/Levels/L060/Puzzle/Puzzles.h"
#include "Codes/Levels/L060/WaitRestroomMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L060;
using namespace Codes::Levels::L060::Container;
using namespace Codes::Levels::L060::Puzzle;
using Sound = Codes::Levels::L060::SoundEvent;
using Key = EPasswordPanelButton;

class L060PuzzleTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L060");
        flow = &Find<L060LevelFlow>();
        view = &Find<FirstPersonInterfaceController>();
        cursor = &Find<PuzzleCursorController>();
        ASSERT_TRUE(StepUntil([this] { return flow->IsInState("Interaction"); }, 8));
        ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Idle; }, 3.0));
    }
    template <class C>
    void Send(C&& command) {
        WaitForPoopContainer::Container()->SendCommand(command);
    }
    Model::WaitForPoopModel& M() const { return *WaitForPoopContainer::LiveModel(); }
    // Opens a close-up as its fixture's trigger does on Adam's arrival, and waits out the slide.
    void Open(EPuzzleType type) {
        Send(Command::ChangePuzzleTypeCommand(type));
        StepSeconds(0.6);
    }
    template <class T>
    void Touch(T& item) {
        item.InteractWith(engine::RaycastHit2D{}, nullptr);
    }
    // The first T of the scene, active or not (the close-ups' objects are hidden while closed).
    template <class T>
    T& Any() const {
        if (T* t = engine::FindObjectOfType<T>(true)) return *t;
        throw std::runtime_error("no such object");
    }
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (auto* t : engine::FindObjectsOfType<T>(true)) found.push_back(t);
        return found;
    }
    template <class T>
    T& Named(const std::string& name) const {
        for (auto* t : engine::FindObjectsOfType<T>(true))
            if (t->gameObject().name() == name) return *t;
        throw std::runtime_error("no " + name);
    }

    L060LevelFlow* flow = nullptr;
    FirstPersonInterfaceController* view = nullptr;
    PuzzleCursorController* cursor = nullptr;
};

// Opening a close-up: its objects show at once while the panel is still low, the panel and the
// bar reach their heights 0.5 s later and only then does the cursor take input, in front of the
// camera. Closing drops the tool and hides every puzzle's objects once the panel is down again.
TEST_F(L060PuzzleTest, TheViewSlidesInShowsOnlyItsPuzzleAndTheCursorWaitsForTheSlide) {
    Load();
    auto& lock = Any<ScissorLockPuzzleController>();
    auto& keypad = Any<JanitorClosetPasswordPanelController>();
    EXPECT_FALSE(lock.gameObject().activeSelf());
    EXPECT_FALSE(cursor->InputEnabled());
    Send(Command::ChangePuzzleTypeCommand(EPuzzleType::ScissorLock));
    EXPECT_EQ(M().AdamState.Value(), EAdamState::InPuzzle);
    EXPECT_TRUE(lock.gameObject().activeSelf());
    EXPECT_FALSE(keypad.gameObject().activeSelf());
    StepSeconds(0.3);
    EXPECT_FALSE(cursor->InputEnabled());
    EXPECT_LT(view->puzzlePanel->localPosition().y, view->puzzlePanelTargetY - 0.5f);
    StepSeconds(0.3);
    EXPECT_TRUE(cursor->InputEnabled());
    EXPECT_NEAR(view->puzzlePanel->localPosition().y, view->puzzlePanelTargetY, 1e-3f);
    EXPECT_NEAR(view->inventory->localPosition().y, view->inventoryTargetY, 1e-3f);
    // The panel stands in front of the camera.
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(view->puzzlePanel->position().x, camera->transform().position().x, 0.3f);  // a frame behind a moving camera at most

    Send(Command::ChangeCurrentToolCommand(EInventoryTool::Scissor));
    Send(Command::ChangePuzzleTypeCommand(EPuzzleType::None));
    EXPECT_FALSE(cursor->InputEnabled());
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Idle);
    EXPECT_TRUE(lock.gameObject().activeSelf());
    EXPECT_EQ(M().CurrentTool.Value(), EInventoryTool::Scissor);
    StepSeconds(0.6);
    EXPECT_FALSE(lock.gameObject().activeSelf());
    EXPECT_EQ(M().CurrentTool.Value(), EInventoryTool::None);
    EXPECT_NEAR(cursor->transform().localPosition().x, 0.0f, 1e-4f);
}

}  // namespace

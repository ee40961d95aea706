// Level "L060"'s close-ups played headless: the view and its cursor, the inventory and the exit
// button, the scissor lock, the zip ties, the screws and the board, the broken cell's door and its
// achievement, the keypad, the locker's dials, and the man finishing while a close-up is open.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/L060/Container/Interaction/JanitorClosetDoorInteractable.h"
#include "Codes/Levels/L060/Container/ViewController/RestroomControllers.h"
#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "Codes/Levels/L060/L060LevelFlow.h"
#include "Codes/Levels/L060/Puzzle/FirstPersonView.h"
#include "Codes/Levels/L060/Puzzle/Puzzles.h"
#include "Codes/Levels/L060/WaitRestroomMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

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
    // A touch as the cursor makes it: only on an enabled collider.
    template <class T>
    void Click(T& item) {
        auto* c = item.gameObject().template GetComponent<engine::Collider2D>();
        if (c && c->enabled()) Touch(item);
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

// Where a close-up shows: in the restroom and in the closet alike, once the page has split, the
// panel sits centred in the page's right part and spans as much of it as its layout page spans
// of a whole page (25 of 32), with the inventory bar under it and inside the frame.
TEST_F(L060PuzzleTest, TheViewSitsCentredInThePagesRightPart) {
    Load();
    auto* camera = engine::Camera::main();
    auto* frame = flow->frameOutlineControl.get();
    ASSERT_TRUE(camera && frame);
    auto& back = Named<engine::SpriteRenderer>("l060_fp_panel_back_dark_teal");
    auto& bar = Named<engine::SpriteRenderer>("l060_fp_inventory_bar_dark_grey");
    const struct {
        EArea area;
        EPuzzleType puzzle;
    } cases[] = {{EArea::Restroom, EPuzzleType::ScissorLock}, {EArea::JanitorCloset, EPuzzleType::LockerDoor}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.area));
        Send(Command::SwitchAreaCommand(c.area));
        ASSERT_TRUE(StepUntil([&] { return std::abs(frame->clipValue - 0.3f) < 1e-4f && camera->orthographicSize() > 13.4f; }, 6.0));
        StepSeconds(0.1);
        Open(c.puzzle);
        const auto b = back.bounds();
        const auto left = camera->WorldToViewportPoint(b.min()), right = camera->WorldToViewportPoint(b.max());
        EXPECT_NEAR((left.x + right.x) / 2, 0.3f + 0.7f / 2, 0.01f);
        EXPECT_NEAR(right.x - left.x, 0.7f * 25.0f / 32.0f, 0.01f);
        EXPECT_GT(left.x, 0.3f);
        EXPECT_LT(right.x, 1.0f);
        const auto barBottom = camera->WorldToViewportPoint(bar.bounds().min());
        EXPECT_GT(barBottom.y, 0.05f);
        EXPECT_LT(camera->WorldToViewportPoint(bar.bounds().max()).y, left.y);
        // The view follows the camera: moved away by other code, it is back at its place after the
        // next frame.
        auto& root = Find<FollowCamera>().transform();
        const auto placed = root.position();
        EXPECT_NEAR(placed.x - camera->transform().position().x, Find<FollowCamera>().cameraOffset.x, 1e-3f);
        root.SetPosition(placed + engine::Vector3(3, 1, 0));
        StepSeconds(1.0 / 60);
        EXPECT_NEAR(root.position().x, placed.x, 1e-3f);
        EXPECT_NEAR(root.position().y, placed.y, 1e-3f);
        Send(Command::ChangePuzzleTypeCommand(EPuzzleType::None));
        StepSeconds(0.6);
    }
}

// The close-ups' layer meets only itself while the level lives, and the level leaves the
// collision matrix as it found it: the pairs it kept apart meet again once it is gone, and a pair
// it found apart, which somebody joined meanwhile, is left joined.
TEST_F(L060PuzzleTest, TheCloseUpsLayerIsKeptApartOnlyWhileTheLevelLives) {
    using engine::Physics2D;
    constexpr int closeUp = Brinvale::Constants::LayerId::CloseUp, other = Brinvale::Constants::LayerId::Default,
                  third = Brinvale::Constants::LayerId::Interactables;
    Physics2D::IgnoreLayerCollision(closeUp, third, true);
    const int before = Physics2D::GetLayerCollisionMask(closeUp);
    ASSERT_FALSE(Physics2D::GetIgnoreLayerCollision(closeUp, other));
    Load();
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(closeUp, other));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(closeUp, third));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(closeUp, closeUp));
    Physics2D::IgnoreLayerCollision(closeUp, third, false);  // somebody else's, while the level lives
    // A restart builds the level anew before the old one goes: the layer stays apart.
    engine::SceneManager::LoadSceneNow("L060", engine::LoadSceneMode::Additive);
    e.step(1);
    ASSERT_TRUE(engine::SceneManager::UnloadSceneNow("L060"));
    e.step(1);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(closeUp, other));
    LoadLevel("L061");
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(closeUp, other));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(closeUp, third));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(closeUp), before | (1 << third));
}

// The cursor's area detector: over the zip ties it knows the scissors' area, over the board the
// screwdriver's; off an area it is None again.
TEST_F(L060PuzzleTest, TheCursorKnowsTheToolAreaItIsOver) {
    Load();
    auto& detector = Find<FirstPersonTriggerAreaDetector>();
    EXPECT_EQ(detector.GetCurrentToolArea(), EInventoryTool::None);
    const struct {
        EPuzzleType puzzle;
        const char* area;
        EInventoryTool tool;
    } cases[] = {{EPuzzleType::ScrewDriver, "ZipTiesScissorArea", EInventoryTool::Scissor},
                 {EPuzzleType::ScrewedBoard, "BoardScrewDriverArea", EInventoryTool::ScrewDriver}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        Open(c.puzzle);
        const auto at = Named<ToolAreaDetector>(c.area).transform().position();
        cursor->transform().SetPosition(at);
        StepSeconds(0.1);
        EXPECT_EQ(detector.GetCurrentToolArea(), c.tool);
        cursor->transform().SetPosition(at + engine::Vector3(0, 3.0f, 0));
        StepSeconds(0.1);
        EXPECT_EQ(detector.GetCurrentToolArea(), EInventoryTool::None);
        Send(Command::ChangePuzzleTypeCommand(EPuzzleType::None));
        StepSeconds(0.6);
    }
}

// The keypad through its keys: the entry keeps the last six digits typed, Backspace takes one (none
// when empty), Confirm empties the display at once whatever the code; during the second of the
// answer the keys and their sound are refused; a wrong code lights red, then frees the keys; the
// right code lights green, freezes the cursor and, a second later, closes the view before the
// solve is announced (the closet door slides then).
TEST_F(L060PuzzleTest, TheKeypadKeepsSixDigitsAnswersInASecondAndRefusesKeysMeanwhile) {
    Load();
    Open(EPuzzleType::JanitorCloset);
    auto& panel = Find<JanitorClosetPasswordPanelController>();
    auto press = [&](const std::string& key) {
        Touch(Named<PasswordPanelButtonInteractable>("KeypadKey" + key));
        StepSeconds(0.25);  // the key's press animation
    };
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"Backspace on an empty entry", {"Backspace"}, ""},
        {"seven digits keep the last six", {"1", "2", "3", "4", "5", "6", "7"}, "234567"},
        {"then a Backspace leaves five", {"Backspace"}, "23456"},
        {"the same key twice counts twice", {"8", "8"}, "345688"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& k : c.keys) press(k);
        EXPECT_EQ(panel.enteredPassword, c.shown);
        EXPECT_EQ(panel.DisplayedText(), c.shown);
    }
    // A wrong code.
    const auto redOff = panel.redLight->sprite();
    const auto keySounds = SoundTimes(Sound::L060_Keypad_Key).size();
    Touch(Named<PasswordPanelButtonInteractable>("KeypadKeyConfirm"));
    EXPECT_TRUE(panel.IsCheckingPassword());
    EXPECT_EQ(panel.redLight->sprite(), panel.redLightOnSprite);
    EXPECT_EQ(SoundTimes(Sound::L060_Keypad_Wrong).size(), 1u);
    EXPECT_EQ(panel.DisplayedText(), "");
    StepSeconds(0.3);
    Touch(Named<PasswordPanelButtonInteractable>("KeypadKey4"));
    EXPECT_EQ(panel.DisplayedText(), "");
    EXPECT_EQ(SoundTimes(Sound::L060_Keypad_Key).size(), keySounds + 1);  // the Confirm's own only
    StepSeconds(0.75);
    EXPECT_FALSE(panel.IsCheckingPassword());
    EXPECT_EQ(panel.redLight->sprite(), redOff);
    EXPECT_EQ(M().CurrentPuzzle.Value(), EPuzzleType::JanitorCloset);
    press("4");
    EXPECT_EQ(panel.DisplayedText(), "4");
    press("Backspace");

    // The right code.
    for (const char* k : {"2", "6", "4", "0", "9", "5"}) press(k);
    Touch(Named<PasswordPanelButtonInteractable>("KeypadKeyConfirm"));
    EXPECT_EQ(panel.greenLight->sprite(), panel.greenLightOnSprite);
    EXPECT_EQ(SoundTimes(Sound::L060_Keypad_Right).size(), 1u);
    EXPECT_EQ(panel.DisplayedText(), "");
    EXPECT_FALSE(cursor->InputEnabled());
    auto& door = Find<Interaction::JanitorClosetDoorInteractable>();
    StepSeconds(0.9);
    EXPECT_FALSE(door.opened);
    EXPECT_EQ(M().CurrentPuzzle.Value(), EPuzzleType::JanitorCloset);
    StepSeconds(0.15);
    EXPECT_EQ(M().CurrentPuzzle.Value(), EPuzzleType::None);
    EXPECT_TRUE(door.opened);
    EXPECT_TRUE(panel.IsCheckingPassword());  // solved for good
    const auto lines = LinesWith("L060: the keypad is solved");
    ASSERT_EQ(lines.size(), 1u);
}

// The scissor lock: a store of the digit already set still compares and restarts the second's
// wait; another wheel within the second cancels it; a match held for a second opens the lock, the
// solve is reported 1.1 s into the opening, only the scissors' slot appears, and the view closes
// 2 s after the solve. Once opening, the wheels are dead.
TEST_F(L060PuzzleTest, TheScissorLockWaitsASecondOnTheCodeAndASameDigitStoreRestartsIt) {
    Load();
    Open(EPuzzleType::ScissorLock);
    auto& lock = Find<ScissorLockPuzzleController>();
    using C = EScissorLockNumberColor;
    lock.SetPasswordNumber(C::Red, 9);
    lock.SetPasswordNumber(C::Yellow, 3);
    lock.SetPasswordNumber(C::Blue, 8);
    lock.SetPasswordNumber(C::Green, 6);
    StepSeconds(0.8);
    lock.SetPasswordNumber(C::Green, 6);  // the same digit again
    StepSeconds(0.5);
    EXPECT_FALSE(lock.IsPuzzleSolved());
    lock.SetPasswordNumber(C::Red, 0);  // another wheel within the second
    StepSeconds(1.5);
    EXPECT_FALSE(lock.IsPuzzleSolved());
    lock.SetPasswordNumber(C::Red, 9);
    StepSeconds(0.9);
    EXPECT_FALSE(lock.IsPuzzleSolved());
    StepSeconds(0.2);
    EXPECT_TRUE(lock.IsPuzzleSolved());
    EXPECT_FALSE(cursor->InputEnabled());
    auto& red = Named<ScissorLockNumberInteractable>("ScissorLockWheelRed");
    const auto wheelSounds = SoundTimes(Sound::L060_ScissorLock_Wheel).size();
    Touch(red);
    EXPECT_EQ(red.currentNumber, 0);  // never turned by a touch: it shows 0 still
    EXPECT_EQ(SoundTimes(Sound::L060_ScissorLock_Wheel).size(), wheelSounds);
    ASSERT_TRUE(StepUntil([this] { return Logged("L060: the scissor lock is solved"); }, 1.5));
    const double solved = Now();
    EXPECT_FALSE(lock.scissorTransform->gameObject().activeSelf());
    auto& scissorsSlot = Named<InventoryToolInteractable>("InventorySlotScissor");
    auto& screwDriverSlot = Named<InventoryToolInteractable>("InventorySlotScrewDriver");
    EXPECT_TRUE(scissorsSlot.inventoryGrid->gameObject().activeSelf());
    EXPECT_FALSE(screwDriverSlot.inventoryGrid->gameObject().activeSelf());
    EXPECT_FALSE(scissorsSlot.toolCollider->enabled());
    ASSERT_TRUE(StepUntil([this] { return M().CurrentPuzzle.Value() == EPuzzleType::None; }, 3.0));
    EXPECT_NEAR(Now() - solved, 2.0, 0.05);
    EXPECT_TRUE(scissorsSlot.toolCollider->enabled());  // it arrived 1.5 s after the solve
}

// A wheel counts 0 -> 1 ... 9 -> 0 and reports each digit.
// Leaving the scissor lock's view within the second it waits on the code does not stop its
// unlock: the lock opens behind the closed view and the scissors still reach the inventory.
TEST_F(L060PuzzleTest, TheScissorLockOpensWhenItsViewIsLeftDuringTheWait) {
    Load();
    Open(EPuzzleType::ScissorLock);
    auto& lock = Find<ScissorLockPuzzleController>();
    using C = EScissorLockNumberColor;
    for (auto [color, digit] : {std::pair{C::Red, 9}, {C::Yellow, 3}, {C::Blue, 8}, {C::Green, 6}}) lock.SetPasswordNumber(color, digit);
    StepSeconds(0.2);
    Send(Command::ChangePuzzleTypeCommand(EPuzzleType::None));
    ASSERT_TRUE(StepUntil([this] { return Logged("L060: the scissor lock is solved"); }, 3.0));
    EXPECT_TRUE(lock.IsPuzzleSolved());
    EXPECT_TRUE(StepUntil([this] { return Logged("L060: the scissors are in the inventory"); }, 2.0));
}

TEST_F(L060PuzzleTest, AWheelCountsUpAndWrapsAfterNine) {
    Load();
    Open(EPuzzleType::ScissorLock);
    auto& lock = Find<ScissorLockPuzzleController>();
    auto& yellow = Named<ScissorLockNumberInteractable>("ScissorLockWheelYellow");
    EXPECT_EQ(yellow.displayText->text(), "0");
    Touch(yellow);
    EXPECT_EQ(yellow.displayText->text(), "1");
    EXPECT_EQ(lock.inputPassword[1], 1);
    for (int i = 0; i < 9; ++i) Touch(yellow);
    EXPECT_EQ(yellow.displayText->text(), "0");
    EXPECT_EQ(lock.inputPassword[1], 0);
    EXPECT_EQ(SoundTimes(Sound::L060_ScissorLock_Wheel).size(), 10u);
}

// The zip ties want the scissors: the hand or the screwdriver do nothing, not even a sound; a tie
// cut twice (or reported twice) counts once, so the screwdriver is freed only by the third tie, 1 s
// after its report, and the view closes 2 s after that.
TEST_F(L060PuzzleTest, ZipTiesNeedTheScissorsAndATieCutTwiceCountsOnce) {
    Load();
    Open(EPuzzleType::ScrewDriver);
    auto& puzzle = Find<ScrewDriverPuzzleController>();
    auto& tie0 = Named<ZipTieInteractable>("ZipTie0");
    for (auto tool : {EInventoryTool::None, EInventoryTool::ScrewDriver}) {
        Send(Command::ChangeCurrentToolCommand(tool));
        Touch(tie0);
        EXPECT_FALSE(tie0.isCut);
    }
    EXPECT_TRUE(SoundTimes(Sound::L060_ZipTie_Cut).empty());
    Send(Command::ChangeCurrentToolCommand(EInventoryTool::Scissor));
    Touch(tie0);
    Touch(tie0);
    EXPECT_EQ(SoundTimes(Sound::L060_ZipTie_Cut).size(), 1u);
    StepSeconds(0.5);
    EXPECT_TRUE(puzzle.zipTieCutStates[0]);
    puzzle.CutZipTie(0);
    Touch(Named<ZipTieInteractable>("ZipTie1"));
    StepSeconds(0.5);
    puzzle.CutZipTie(1);  // reported twice
    StepSeconds(1.5);
    EXPECT_FALSE(Logged("L060: the screwdriver is free"));
    EXPECT_TRUE(cursor->InputEnabled());
    Touch(Named<ZipTieInteractable>("ZipTie2"));
    ASSERT_TRUE(StepUntil([this] { return Logged("L060: zip tie 2 is cut"); }, 0.6));
    EXPECT_FALSE(cursor->InputEnabled());
    const double third = Now();
    ASSERT_TRUE(StepUntil([this] { return Logged("L060: the screwdriver is free"); }, 1.5));
    EXPECT_NEAR(Now() - third, 1.0, 0.05);
    ASSERT_EQ(SoundTimes(Sound::L060_Puff).size(), 1u);
    ASSERT_TRUE(StepUntil([this] { return M().CurrentPuzzle.Value() == EPuzzleType::None; }, 2.5));
    EXPECT_NEAR(Now() - third, 3.0, 0.05);
}

// The screws want the screwdriver: the hand or the scissors do nothing and sound nothing. With it a
// screw turns its head to -60 degrees the short way (back through 330, never forward), reports
// after its 0.7 s move, and cannot be touched twice. The third swings the board on the last one;
// the fourth drops it 0.5 s later (the solve), and the view closes 1 s after that.
TEST_F(L060PuzzleTest, ScrewsWantTheScrewdriverTurnTheShortWayAndTheFourthDropsTheBoard) {
    Load();
    Open(EPuzzleType::ScrewedBoard);
    auto& board = Find<ScrewedBoardPuzzleController>();
    EXPECT_EQ(board._screwPivots.size(), 4u);
    auto& s0 = Named<ScrewOnBoardInteractable>("Screw0");
    for (auto tool : {EInventoryTool::None, EInventoryTool::Scissor}) {
        Send(Command::ChangeCurrentToolCommand(tool));
        Touch(s0);
        EXPECT_TRUE(s0.screwCollider->enabled());
    }
    EXPECT_TRUE(SoundTimes(Sound::L060_Screw_Turn).empty());
    Send(Command::ChangeCurrentToolCommand(EInventoryTool::ScrewDriver));
    Touch(s0);
    EXPECT_FALSE(s0.screwCollider->enabled());
    StepSeconds(0.35);
    float z = s0.screwTop->eulerAngles().z;
    if (z > 180.0f) z -= 360.0f;
    EXPECT_LT(z, -10.0f);  // on its way to -60 through the negative side
    EXPECT_GT(z, -55.0f);
    Click(s0);
    EXPECT_EQ(SoundTimes(Sound::L060_Screw_Turn).size(), 1u);
    EXPECT_FALSE(board.unscrewedStates[0]);
    StepSeconds(0.4);
    EXPECT_TRUE(board.unscrewedStates[0]);
    EXPECT_EQ(board._screwPivots.size(), 3u);
    Touch(Named<ScrewOnBoardInteractable>("Screw1"));
    Touch(Named<ScrewOnBoardInteractable>("Screw2"));
    StepSeconds(0.8);
    EXPECT_EQ(board._screwPivots.size(), 1u);
    EXPECT_EQ(SoundTimes(Sound::L060_Board_Swing).size(), 1u);
    EXPECT_EQ(board.board->parent(), board._screwPivots.front().get());
    Touch(Named<ScrewOnBoardInteractable>("Screw3"));
    StepSeconds(0.75);
    EXPECT_FALSE(cursor->InputEnabled());
    EXPECT_FALSE(Logged("L060: the board is off"));
    ASSERT_TRUE(StepUntil([this] { return Logged("L060: the board is off"); }, 0.6));
    EXPECT_EQ(SoundTimes(Sound::L060_Board_Swing).size(), 1u);  // no second swing
    const double solved = Now();
    ASSERT_TRUE(StepUntil([this] { return M().CurrentPuzzle.Value() == EPuzzleType::None; }, 1.5));
    EXPECT_NEAR(Now() - solved, 1.0, 0.05);
}

// The broken cell: the door drops 2 s after the board's solve and the achievement is unlocked 3.5 s
// after it; another puzzle's solve does nothing; a cell gone within the 2 s drops and unlocks
// nothing. The line comes from the unlock itself: an achievement already held is not announced
// again, and what the unlock answered is kept.
struct BrokenCellCase {
    const char* name;
    bool alreadyHeld;
    bool destroyEarly;
};
class L060BrokenCellTest : public L060PuzzleTest, public ::testing::WithParamInterface<BrokenCellCase> {};

TEST_P(L060BrokenCellTest, TheDoorDropsAndUnlocksOnlyWhatTheUnlockGranted) {
    const BrokenCellCase& c = GetParam();
    // The game's achievement manager is up before any level (its catalogue loaded).
    Load();
    auto* achievements = Codes::Modules::AchievementSystem::AchievementManager::Instance();
    ASSERT_TRUE(StepUntil([achievements] { return !achievements->IsLoadingCatalogue(); }, 2.0));
    auto& cell = Find<BrokenRestroomCellController>();
    if (c.alreadyHeld) Codes::Levels::Common::Kit::UnlockAchievement("L060_A3");
    const auto before = LinesWith("Achievement: L060_A3 is unlocked!").size();
    Send(Command::SolvePuzzleCommand(EPuzzleType::LockerDoor));
    StepSeconds(4.0);
    EXPECT_TRUE(SoundTimes(Sound::L060_CellDoor_Drop).empty());
    const double solved = Now();
    Send(Command::SolvePuzzleCommand(EPuzzleType::ScrewedBoard));
    if (c.destroyEarly) {
        StepSeconds(1.5);
        engine::Destroy(&cell.gameObject());
        StepSeconds(3.0);
        EXPECT_TRUE(SoundTimes(Sound::L060_CellDoor_Drop).empty());
        EXPECT_FALSE(Unlocked("L060_A3"));
        return;
    }
    ASSERT_TRUE(StepUntil([this] { return !SoundTimes(Sound::L060_CellDoor_Drop).empty(); }, 2.5));
    EXPECT_NEAR(SoundTimes(Sound::L060_CellDoor_Drop)[0] - solved, 2.0, 0.05);
    ASSERT_TRUE(StepUntil([this] { return !SoundTimes(Sound::L060_CellDoor_Land).empty(); }, 1.0));
    EXPECT_NEAR(SoundTimes(Sound::L060_CellDoor_Land)[0] - solved, 2.8, 0.05);
    StepSeconds(0.8);
    EXPECT_TRUE(cell.doorOnGround->gameObject().activeSelf());
    EXPECT_FALSE(cell.door->gameObject().activeSelf());
    EXPECT_TRUE(Unlocked("L060_A3"));
    EXPECT_EQ(cell.achievementUnlocked, !c.alreadyHeld);
    const auto lines = LinesWith("Achievement: L060_A3 is unlocked!");
    EXPECT_EQ(lines.size() - before, c.alreadyHeld ? 0u : 1u);
    if (!c.alreadyHeld && !lines.empty()) { EXPECT_NEAR(lines.back().time - solved, 3.5, 0.05); }
}

INSTANTIATE_TEST_SUITE_P(Cases, L060BrokenCellTest,
                         ::testing::Values(BrokenCellCase{"FirstUnlock", false, false}, BrokenCellCase{"HeldAlready", true, false},
                                           BrokenCellCase{"CellGoneWithinTwoSeconds", false, true}),
                         [](const ::testing::TestParamInfo<BrokenCellCase>& i) { return std::string(i.param.name); });

// The inventory: a slot shows nothing and takes no touch before its puzzle is solved; a touch takes
// its tool (half opacity) or puts it back; another tool in hand is refused but the click still
// sounds; closing a view makes every slot opaque again. The exit button is touchable only while
// Adam is InPuzzle.
TEST_F(L060PuzzleTest, TheInventoryHoldsOneToolAndClosingEmptiesTheHand) {
    Load();
    auto& scissors = Named<InventoryToolInteractable>("InventorySlotScissor");
    auto& driver = Named<InventoryToolInteractable>("InventorySlotScrewDriver");
    auto& exit = Named<ExitButtonInteractable>("ExitButton");
    EXPECT_FALSE(scissors.toolCollider->enabled());
    EXPECT_FALSE(scissors.toolSprite->gameObject().activeSelf());
    EXPECT_FALSE(exit.buttonCollider->enabled());
    Open(EPuzzleType::ScrewDriver);
    EXPECT_TRUE(exit.buttonCollider->enabled());
    Send(Command::SolvePuzzleCommand(EPuzzleType::ScissorLock));
    Send(Command::SolvePuzzleCommand(EPuzzleType::ScrewDriver));
    StepSeconds(1.6);
    ASSERT_TRUE(scissors.toolCollider->enabled());
    Touch(scissors);
    EXPECT_EQ(M().CurrentTool.Value(), EInventoryTool::Scissor);
    EXPECT_FLOAT_EQ(scissors.toolSprite->color().a, 0.5f);
    Touch(driver);
    EXPECT_EQ(M().CurrentTool.Value(), EInventoryTool::Scissor);
    EXPECT_FLOAT_EQ(driver.toolSprite->color().a, 1.0f);
    EXPECT_EQ(SoundTimes(Sound::L060_Inventory_Click).size(), 2u);
    Touch(scissors);
    EXPECT_EQ(M().CurrentTool.Value(), EInventoryTool::None);
    EXPECT_FLOAT_EQ(scissors.toolSprite->color().a, 1.0f);
    Touch(driver);
    EXPECT_EQ(M().CurrentTool.Value(), EInventoryTool::ScrewDriver);
    Touch(exit);
    EXPECT_EQ(M().CurrentPuzzle.Value(), EPuzzleType::None);
    EXPECT_FALSE(exit.buttonCollider->enabled());
    StepSeconds(0.6);
    EXPECT_EQ(M().CurrentTool.Value(), EInventoryTool::None);
    EXPECT_FLOAT_EQ(driver.toolSprite->color().a, 1.0f);
    EXPECT_FLOAT_EQ(scissors.toolSprite->color().a, 1.0f);
    for (auto s : {EAdamState::Moving, EAdamState::Knocking, EAdamState::InPuzzle, EAdamState::Idle}) {
        Send(Command::ChangeAdamStateCommand(s));
        EXPECT_EQ(exit.buttonCollider->enabled(), s == EAdamState::InPuzzle);
    }
}

// The locker's dials: a touch turns 45 degrees in 0.5 s (a touch meanwhile is ignored, not queued)
// and the controller hears the angle only at its end; 315 turns on to 0 the short way. The code
// held for a second opens the locker; another turn within that second cancels it.
TEST_F(L060PuzzleTest, TheLockersDialsTurnTheShortWayAndTheCodeMustHoldASecond) {
    Load();
    // The screwdriver strapped inside the locker: its trigger shows only once the locker is open.
    auto& strapped = Named<BasePuzzleTriggerInteractable>("StrappedScrewDriver");
    EXPECT_FALSE(strapped.gameObject().activeInHierarchy());
    Open(EPuzzleType::LockerDoor);
    auto& locker = Find<LockerDoorPuzzleController>();
    auto& black = Named<RoundLockerPanelInteractable>("LockerDialBlack");
    Touch(black);
    Touch(black);
    StepSeconds(0.3);
    EXPECT_EQ(locker.panelRotations[0], 0.0f);
    StepSeconds(0.3);
    EXPECT_EQ(black.currentRotation, 45);
    EXPECT_EQ(locker.panelRotations[0], 45.0f);
    EXPECT_EQ(SoundTimes(Sound::L060_Locker_Dial).size(), 1u);
    // 315 -> 0, through 337.5.
    black.currentRotation = 315;
    black.roundPanel->SetEulerAngles({0, 0, 315});
    Touch(black);
    StepSeconds(0.25);
    EXPECT_NEAR(black.roundPanel->eulerAngles().z, 337.5f, 8.0f);
    StepSeconds(0.35);
    EXPECT_EQ(black.currentRotation, 0);
    EXPECT_EQ(locker.panelRotations[0], 0.0f);

    locker.SetRoundPanelRotation(ERoundPanelColor::Black, 135);
    locker.SetRoundPanelRotation(ERoundPanelColor::Purple, 270);
    locker.SetRoundPanelRotation(ERoundPanelColor::Blue, 45);
    StepSeconds(0.6);
    locker.SetRoundPanelRotation(ERoundPanelColor::Blue, 90);  // turned on within the second
    StepSeconds(1.5);
    EXPECT_FALSE(locker.IsPuzzleSolved());
    locker.SetRoundPanelRotation(ERoundPanelColor::Blue, 45);
    StepSeconds(0.95);
    EXPECT_FALSE(locker.IsPuzzleSolved());
    StepSeconds(0.1);
    EXPECT_TRUE(locker.IsPuzzleSolved());
    EXPECT_EQ(SoundTimes(Sound::L060_Locker_Open).size(), 1u);
    EXPECT_EQ(engine::FindObjectOfType<LockerDoorInteractable>(true), nullptr);  // the locker no longer reacts
    EXPECT_FALSE(strapped.gameObject().activeInHierarchy());
    StepSeconds(0.5);
    EXPECT_TRUE(strapped.gameObject().activeInHierarchy());
    Touch(black);
    EXPECT_FALSE(black.isRotating);
    ASSERT_TRUE(StepUntil([this] { return M().CurrentPuzzle.Value() == EPuzzleType::None; }, 1.5));
}

// The man finishing while a close-up is open closes it first: the panel slides away, the hand is
// emptied and the cursor stays off (its wake-up after the slide sees Adam no longer InPuzzle), so
// nothing is left open and dead behind the walk to the freed cell.
TEST_F(L060PuzzleTest, TheMansFinishClosesAnOpenCloseUp) {
    Load();
    Send(Command::ChangePuzzleTypeCommand(EPuzzleType::JanitorCloset));
    StepSeconds(0.2);
    Send(Command::ManFinishPoopingCommand());
    EXPECT_EQ(M().CurrentPuzzle.Value(), EPuzzleType::None);
    EXPECT_NE(M().AdamState.Value(), EAdamState::InPuzzle);
    StepSeconds(0.6);
    EXPECT_FALSE(cursor->InputEnabled());
    EXPECT_FALSE(Any<JanitorClosetPasswordPanelController>().gameObject().activeSelf());
    EXPECT_NEAR(view->puzzlePanel->localPosition().y, view->puzzlePanelStartY, 1e-3f);
}

// The sink's temperature from its two taps, computed while Adam is in a close-up: both running is
// Warm (it never steams), cold alone Cold, hot alone Hot (steam after 1 s, the code on the mirror
// 5 s later), none None. Each change to running water starts the spawner with its sound, None stops
// it; a change in between starts the hot wait over.
TEST_F(L060PuzzleTest, TheSinksTemperatureFollowsItsTapsAndOnlyHotWaterAloneSteams) {
    using T = WaterSinkPuzzleController::EWaterTemperature;
    Load();
    Open(EPuzzleType::WaterSink);
    auto& sink = Find<WaterSinkPuzzleController>();
    // Both handles held far down: a running tap runs on through the case.
    sink.coldHandle->handle->SetLocalPosition({0, -100.0f, 0});
    sink.hotHandle->handle->SetLocalPosition({0, -100.0f, 0});
    struct Row {
        bool cold, hot;
        T expected;
    };
    for (const Row& r : {Row{true, true, T::Warm}, Row{true, false, T::Cold}, Row{false, true, T::Hot}, Row{false, false, T::None}}) {
        SCOPED_TRACE(static_cast<int>(r.expected));
        sink.coldHandle->isWaterRunning = r.cold;
        sink.hotHandle->isWaterRunning = r.hot;
        StepSeconds(0.05);
        EXPECT_EQ(sink.waterTemperature, r.expected);
        EXPECT_EQ(sink.waterSpawner->isSpawning, r.expected != T::None);
    }
    // Warm for 7 s: no steam, no code.
    const auto runs = SoundTimes(Sound::L060_Water_Run).size();
    sink.coldHandle->isWaterRunning = true;
    sink.hotHandle->isWaterRunning = true;
    StepSeconds(7.0);
    EXPECT_FALSE(Logged("L060: steam rises from the sink"));
    EXPECT_EQ(SoundTimes(Sound::L060_Water_Run).size(), runs + 1);
    // The cold tap off: Hot, and the waits start from zero.
    sink.coldHandle->isWaterRunning = false;
    ASSERT_TRUE(StepUntil([this] { return Logged("L060: steam rises from the sink"); }, 1.1));
    const double steam = Now();
    EXPECT_EQ(SoundTimes(Sound::L060_Water_Run).size(), runs + 2);
    ASSERT_TRUE(StepUntil([this] { return Logged("L060: a code fogs up on the mirror"); }, 5.1));
    EXPECT_NEAR(Now() - steam, 5.0, 0.05);
    StepSeconds(1.1);
    EXPECT_NEAR(sink.passwordOnMirror->color().a, 0.5f, 1e-3f);
    EXPECT_EQ(sink.passwordOnMirror->text(), Any<JanitorClosetPasswordPanelController>().correctPassword);
}

// Leaving the sink while a tap runs and coming back before it has risen: the water, reset on
// leaving, runs again at once, and hot water alone starts its steam over.
TEST_F(L060PuzzleTest, BackAtARunningTapItsWaterRunsAgain) {
    Load();
    Open(EPuzzleType::WaterSink);
    auto& sink = Find<WaterSinkPuzzleController>();
    Touch(*sink.hotHandle);
    ASSERT_TRUE(StepUntil([&] { return sink.hotHandle->IsWaterRunning(); }, 0.5));
    StepSeconds(0.1);
    EXPECT_TRUE(sink.waterSpawner->isSpawning);
    Send(Command::ChangePuzzleTypeCommand(EPuzzleType::None));
    StepSeconds(0.6);
    EXPECT_FALSE(sink.waterSpawner->isSpawning);  // reset on leaving
    Send(Command::ChangePuzzleTypeCommand(EPuzzleType::WaterSink));
    StepSeconds(0.1);
    ASSERT_TRUE(sink.hotHandle->IsWaterRunning());
    EXPECT_TRUE(sink.waterSpawner->isSpawning);
    EXPECT_TRUE(StepUntil([this] { return Logged("L060: steam rises from the sink"); }, 1.1));
}

// The urinal: a flush runs the water for 2 s and clears it 1 s later; touches meanwhile do nothing
// (no sound); the dot shows after the first flush's water and later flushes leave it be.
TEST_F(L060PuzzleTest, AFlushIgnoresTouchesUntilItHasClearedAndTheDotShowsOnce) {
    Load();
    Open(EPuzzleType::Urinal);
    auto& flush = Find<UrinalHandleInteractable>();
    EXPECT_FLOAT_EQ(flush.flushedDot->color().a, 0.0f);
    Touch(flush);
    EXPECT_TRUE(flush.restroomWaterSpawner->isSpawning);
    StepSeconds(1.0);
    Touch(flush);
    EXPECT_EQ(SoundTimes(Sound::L060_Urinal_Flush).size(), 1u);
    StepSeconds(1.1);
    EXPECT_FALSE(flush.restroomWaterSpawner->isSpawning);
    EXPECT_TRUE(flush.isFlushedDotShown);
    StepSeconds(1.0);
    EXPECT_FALSE(flush.isFlushing);
    EXPECT_FLOAT_EQ(flush.flushedDot->color().a, 1.0f);
    Touch(flush);
    EXPECT_EQ(SoundTimes(Sound::L060_Urinal_Flush).size(), 2u);
}

}  // namespace

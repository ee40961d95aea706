// Level "L052" played headless and seeded: the download rows, the shared bandwidth, the taskbar,
// the wi-fi form, the bus game and its odometer, and the end once the game's download stalls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Codes/Levels/L052/Container/ViewController/BusSteeringGame.h"
#include "Codes/Levels/L052/Container/ViewController/DownloadItemController.h"
#include "Codes/Levels/L052/Container/WaitForDownloadContainer.h"
#include "Codes/Levels/L052/Container/WebDownloadApp/WebDownloadApp.h"
#include "Codes/Levels/L052/L052LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L052;
using namespace Codes::Levels::L052::Container;
using namespace Codes::Levels::L052::Container::ViewController;
using namespace Codes::Levels::L052::Container::WebDownloadApp;

// The three pointers stay null until Load() runs, so each test calls Load() before it touches the
// level, the model or these members. The format checks below need no level and use plain TEST.
class L052ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The scene must be loaded first, because each Find looks up an object that the loaded level
    // holds.
    void Load() {
        LoadLevel("L052");
        flow = &Find<L052LevelFlow>();
        manager = &Find<WebDownloadAppManager>();
        bus = &Find<BusSteeringGameController>();
    }
    // The command arrives as a temporary and is passed on by its name, as an lvalue; it lives
    // until the whole Send expression ends.
    template <class C>
    void Send(C&& command) {
        WaitForDownloadContainer::Container()->SendCommand(command);
    }
    Model::WebAppModel& M() { return *WaitForDownloadContainer::LiveModel(); }
    // Index 0 is the game's own download, which runs from the start; 1 and 2 are the rows that
    // start paused.
    DownloadItemController& Task(size_t i) { return *manager->downloadItemList[i].get(); }
    engine::Transform& Object(const char* name) {
        auto* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return go->transform();
    }
    L052LevelFlow* flow = nullptr;
    WebDownloadAppManager* manager = nullptr;
    BusSteeringGameController* bus = nullptr;
};

TEST(L052Formats, SizesSpeedsAndProgressInThePinnedCulture) {
    // Units step by 1000, and the unit is chosen before the number is rounded. So 999.6 is still
    // below 1000 and prints as "1,000kb", and 999999 is 999.999 mb and prints as "1,000.0mb",
    // while 1000000 itself moves on to "1.0gb".
    const struct {
        float kb;
        const char* text;
    } cases[] = {{0, "0kb"},          {999, "999kb"},         {999.6f, "1,000kb"},     {1000, "1.0mb"},   {1300, "1.3mb"},
                 {999999, "1,000.0mb"}, {1000000, "1.0gb"}, {1992000, "2.0gb"},     {2000000, "2.0gb"}};
    for (const auto& c : cases) EXPECT_EQ(DownloadItemController::FormatSize(c.kb), c.text) << c.kb;
    // The argument is a fraction of one, shown as a percentage with one decimal and a closing full
    // stop. 0.996 is the share at which the game's download stalls, so it must not round up to
    // 100.
    EXPECT_EQ(DownloadItemController::FormatProgress(0.425f), "42.5%.");
    EXPECT_EQ(DownloadItemController::FormatProgress(0.996f), "99.6%.");
    EXPECT_EQ(DownloadItemController::FormatProgress(1.0f), "100.0%.");
}

TEST_F(L052ScenarioTest, TheVideoSpeedStepsAndWraps) {
    Load();
    // 3 is not one of the steps: from there the command goes to the next larger one, 5. From 10,
    // the largest, it wraps to 1.
    const struct {
        int from, to;
    } steps[] = {{1, 2}, {2, 5}, {3, 5}, {5, 10}, {10, 1}};
    for (const auto& s : steps) {
        M().VideoSpeed.SetValue(s.from);
        Send(Command::ChangeVideoSpeedCommand(-1));
        EXPECT_EQ(M().VideoSpeed.Value(), s.to) << s.from;
    }
    // -1 asks for the next step, while a positive argument is the speed itself. The loop left the
    // speed at 1, so reading this 1 as "one step on" would give 2 and fail.
    Send(Command::ChangeVideoSpeedCommand(1));
    EXPECT_EQ(M().VideoSpeed.Value(), 1);
    EXPECT_EQ(Object("VideoSpeedLabel").gameObject().GetComponent<engine::WorldText>()->text(), "X1");
}

TEST_F(L052ScenarioTest, TheBandwidthIsSharedByWeightAndFader) {
    Load();
    // With all faders at 1 the 3100 total splits 15:40:45. Each weight is multiplied by its fader
    // and the shares are taken of the new sum: for {0.5, 1, 0} the weights are 7.5, 40 and 0, so
    // row 0 gets 3100 * 7.5 / 47.5 = 489.47. With all faders at 0 the sum is 0 and each speed must
    // come out as 0, not as a division by zero.
    const struct {
        float f0, f1, f2;
        float s0, s1, s2;
    } cases[] = {{1, 1, 1, 465, 1240, 1395}, {1, 0, 0, 3100, 0, 0}, {1, 0, 1, 775, 0, 2325}, {0, 0, 0, 0, 0, 0}, {0.5f, 1, 0, 489.47f, 2610.53f, 0}};
    // No frame is stepped inside the loop, so the faders keep the values set here while the speeds
    // are read.
    for (const auto& c : cases) {
        Task(0).currentSpeedFader = c.f0;
        Task(1).currentSpeedFader = c.f1;
        Task(2).currentSpeedFader = c.f2;
        EXPECT_NEAR(manager->ComputeTaskSpeed(0), c.s0, 1.0f);
        EXPECT_NEAR(manager->ComputeTaskSpeed(1), c.s1, 1.0f);
        EXPECT_NEAR(manager->ComputeTaskSpeed(2), c.s2, 1.0f);
    }
}

TEST_F(L052ScenarioTest, IdleTheGameDownloadStallsAt99Point6AndTheLevelEndsOnce) {
    Load();
    // Only the game's own download runs; the other two start paused.
    EXPECT_EQ(Task(0).Status(), ETaskStatus::Downloading);
    EXPECT_EQ(Task(1).Status(), ETaskStatus::Paused);
    EXPECT_EQ(Task(2).Status(), ETaskStatus::Paused);
    // Connecting: the fader is still 0, so the speed reads "..." and a paused row reads nothing.
    EXPECT_EQ(Task(0).speedText->text(), "...");
    EXPECT_EQ(Task(1).speedText->text(), "");
    EXPECT_EQ(Task(1).sizeText->text(), "0kb/6.0mb");
    ASSERT_TRUE(StepUntil([&] { return Task(0).Status() == ETaskStatus::Stuck; }, 120));
    // The stall comes at 200000 * 0.996 = 199200 kb. At 3100 kb a second, the whole bandwidth,
    // that is about 64 s, and the upper bound leaves room for the connecting phase.
    EXPECT_GT(Now(), 60.0);
    EXPECT_LT(Now(), 90.0);
    EXPECT_FLOAT_EQ(Task(0).currentFileSize, 200000.0f * 0.996f);
    EXPECT_EQ(Task(0).progressText->text(), "99.6%.");
    EXPECT_EQ(Task(0).speedText->text(), "---");
    // A stalled row shows just the total, unlike the "done/total" pair of the paused row above.
    EXPECT_EQ(Task(0).sizeText->text(), "200.0mb");
    EXPECT_FALSE(SoundTimes(SoundEvent::L052_Download_Stuck).empty());
    StepSeconds(0.1);
    EXPECT_TRUE(flow->IsInState("End"));
    EXPECT_TRUE(manager->hasTriggeredEnd);
    // The overlay pops 1 s into "End" with its sound.
    StepSeconds(1.5);
    EXPECT_EQ(SoundTimes(SoundEvent::L052_NoInternet_Popup).size(), 1u);
    EXPECT_NEAR(flow->noInternetGroup->localScale().x, 1.0f, 0.01f);
    // The row has stayed stuck for all the frames stepped since, so a single line shows that the
    // stall does not trigger the end again.
    EXPECT_EQ(LinesWith("enter End").size(), 1u);
    for (const char* key : {"L052_A0", "L052_A1", "L052_A2"}) EXPECT_FALSE(Unlocked(key)) << key;
}

TEST_F(L052ScenarioTest, TheGameOverPresentationRunsOnceAtLoadAndTheLevelMusicPlaysOverIt) {
    Load();
    // The bus game's first delivery (not running) played its game-over presentation before the
    // flow entered "Entry", so the level's music is the one left playing.
    EXPECT_FALSE(M().CarGameRunning.Value());
    EXPECT_FALSE(bus->isFinished);
    StepSeconds(0.5);
    EXPECT_EQ(SoundTimes(SoundEvent::L052_BusGame_End).size(), 1u);
    const auto endMusic = SoundTimes(SoundEvent::L052_Music_BusGameEnd);
    const auto levelMusic = SoundTimes(SoundEvent::L052_Music_Desktop);
    // Both lists must hold an entry before front() is read. The two sounds may start at the same
    // simulated time, so the order check accepts equal times.
    ASSERT_EQ(endMusic.size(), 1u);
    ASSERT_EQ(levelMusic.size(), 1u);
    // The music player's newer event replaces the older: the desktop's music is what plays.
    EXPECT_LE(endMusic.front(), levelMusic.front());
    EXPECT_NEAR(bus->gameOverPanel->localScale().x, 1.4f, 0.01f);
    EXPECT_EQ(bus->repeatScroll->scrollSpeed, 0.0f);
    EXPECT_FALSE(Logged("Start Game!"));
}

TEST_F(L052ScenarioTest, TaskbarIconsTakeTheFirstFreeSlotsAndKeepTheirButtonIndex) {
    Load();
    auto& taskbar = Find<WebDownloadTaskbarPage>();
    auto* video = manager->videoInTaskApp.get();
    auto* game = manager->gameInTaskApp.get();
    taskbar.ShowAppIcon(ETaskContent::CatVideo);
    // The first free slot is sibling index 1 at x = -8.53; the next is index 2, 6 units to the
    // right at -2.53.
    EXPECT_EQ(video->transform().GetSiblingIndex(), 1);
    EXPECT_NEAR(video->transform().localPosition().x, -8.53f, 1e-4f);
    taskbar.ShowAppIcon(ETaskContent::GobiBus);
    EXPECT_EQ(game->transform().GetSiblingIndex(), 2);
    EXPECT_NEAR(game->transform().localPosition().x, -2.53f, 1e-4f);
    taskbar.CloseAppIcon(*video);
    EXPECT_FALSE(video->gameObject().activeSelf());
    // Closing the first icon moves the remaining one down a slot, so no gap is left between them.
    EXPECT_EQ(game->transform().GetSiblingIndex(), 1);
    EXPECT_NEAR(game->transform().localPosition().x, -8.53f, 1e-4f);
    // Moved about, each button still acts as itself.
    EXPECT_EQ(video->ButtonIndex(), static_cast<int>(ETaskButton::Video));
    EXPECT_EQ(game->ButtonIndex(), static_cast<int>(ETaskButton::CarGame));
    // The other order: the bus game first, then the video after it.
    taskbar.CloseAppIcon(*game);
    taskbar.ShowAppIcon(ETaskContent::GobiBus);
    EXPECT_NEAR(game->transform().localPosition().x, -8.53f, 1e-4f);
    taskbar.ShowAppIcon(ETaskContent::CatVideo);
    EXPECT_NEAR(video->transform().localPosition().x, -2.53f, 1e-4f);
    EXPECT_GT(video->transform().GetSiblingIndex(), game->transform().GetSiblingIndex());
    // The game's own download has no app; a value out of the table is logged and skipped.
    taskbar.ShowAppIcon(ETaskContent::BrinvelGame);
    taskbar.ShowAppIcon(static_cast<ETaskContent>(7));
    EXPECT_FALSE(Errors().empty());
}

TEST_F(L052ScenarioTest, AnOutOfRangeButtonIndexIsLoggedAndSkipped) {
    Load();
    auto* steer = engine::GameObject::Find("GameSteer")->GetComponent<WebAppClickableItem>();
    ASSERT_NE(steer, nullptr);
    // The handler is called directly with an empty hit and no actor, so the bad index is the one
    // thing under test.
    steer->manualButtonIndex = 9;
    steer->OnAppButtonClicked(engine::RaycastHit2D{}, nullptr);
    bool named = false;
    for (const auto& e : Errors()) named = named || e.find("eGamePanelButton is out of range: 9") != std::string::npos;
    EXPECT_TRUE(named);
    StepSeconds(0.2);  // the frame goes on
    EXPECT_FALSE(M().CarGameRunning.Value());
}

TEST_F(L052ScenarioTest, WifiEntriesTypeTheNextNumberAndUnlockFromFive) {
    Load();
    auto& button = Find<ConnectWifiClickableButton>();
    auto text = [&] { return button.passwordText->text(); };
    // Typed digits follow this fixed-width tag; an empty field holds no tag at all, as the check
    // after each attempt shows.
    const std::string p = "<mspace=0.35em>";
    // One attempt takes six clicks: one to open the field, four that each type a digit, and one to
    // connect. The digits come from the button's own guess, so entries must be made in counting
    // order.
    auto entry = [&](const char* digits) {
        button.Click();  // opens the field
        for (int n = 1; n <= 4; ++n) {
            button.Click();
            EXPECT_EQ(text(), p + std::string(digits, static_cast<size_t>(n)));
        }
        // The stage changes with the fourth digit, one click before isConnecting becomes true.
        EXPECT_EQ(button.stage, ConnectWifiClickableButton::EConnectStage::ConnectingStage);
        button.Click();  // connects
        EXPECT_TRUE(button.isConnecting);
        const size_t beeps = SoundTimes(SoundEvent::L052_Beep_High).size() + SoundTimes(SoundEvent::L052_Beep_Low).size();
        button.Click();  // a click while connecting does nothing more
        ASSERT_TRUE(StepUntil([&] { return !button.isConnecting; }, 7.5));
        // The connecting dots' clip beeps by its events (at least one high and one low in 2 s).
        EXPECT_GE(SoundTimes(SoundEvent::L052_Beep_High).size() + SoundTimes(SoundEvent::L052_Beep_Low).size(), beeps + 2);
        EXPECT_EQ(button.stage, ConnectWifiClickableButton::EConnectStage::InitialStage);
        EXPECT_EQ(text(), "");
    };
    // The guess starts at 0 and grows by one per attempt. After "0004", the fifth attempt, the key
    // is still locked; "0005", the sixth, unlocks it.
    entry("0000");
    entry("0001");
    for (const char* d : {"0002", "0003", "0004"}) entry(d);
    EXPECT_FALSE(Unlocked("L052_A1"));
    entry("0005");
    StepSeconds(0.1);
    EXPECT_TRUE(Unlocked("L052_A1"));
    // Past 9999 the guess returns to 0, so it still fits the four digits of the field.
    button.passwordGuess = 9999;
    button.ResetEntry();
    EXPECT_EQ(button.passwordGuess, 0);
}

TEST_F(L052ScenarioTest, TheWifiAttemptsTimerEndsWithTheButton) {
    Load();
    auto& button = Find<ConnectWifiClickableButton>();
    // Open, four digits, connect: the sixth click starts the attempt.
    for (int i = 0; i < 6; ++i) button.Click();
    ASSERT_TRUE(button.isConnecting);
    const size_t before = SoundTimes(SoundEvent::L052_NoInternet_Popup).size();
    engine::Destroy(&button.gameObject());
    // 8 s is longer than the 7.5 s an attempt is given to end in the test above, so a timer that
    // outlived its button would have sounded by now.
    StepSeconds(8);
    EXPECT_EQ(SoundTimes(SoundEvent::L052_NoInternet_Popup).size(), before);
}

TEST_F(L052ScenarioTest, TheBusLeavesTheRoadStrictlyPast26) {
    Load();
    const struct {
        float x;
        bool stillRunning;
    } cases[] = {{26.0f, true}, {26.01f, false}, {-26.0f, true}, {-26.01f, false}};
    for (const auto& c : cases) {
        // A case past the edge ends the run, so each case starts a new one.
        Send(Command::RunCarGameCommand(true));
        ASSERT_TRUE(M().CarGameRunning.Value());
        bus->mapLocator->SetLocalPosition({c.x, 0, 0});
        // With no steering, no tilt and a step of zero time, x stays exactly where it was put and
        // the edge check alone decides.
        M().GameSteering.SetValue(false);
        bus->autoTiltSpeed = 0.0f;
        bus->StepGame(0.0f);
        EXPECT_EQ(M().CarGameRunning.Value(), c.stillRunning) << c.x;
        // A run that survived is stopped here, so that the next case starts from a stopped game
        // too.
        if (M().CarGameRunning.Value()) Send(Command::RunCarGameCommand(false));
    }
    EXPECT_TRUE(Logged("Game Over!"));
}

TEST_F(L052ScenarioTest, TheOdometerRollsItsPlatesAndCountsAMileAtTheNinthWrap) {
    Load();
    auto& odo = *bus->busSteeringGameMileageController.get();
    odo.Reset();
    odo.StartCount();
    const std::string prefix = "<mspace=0.7em>";
    EXPECT_EQ(odo.mileageText->text(), prefix + "7028");
    // The time a roller needs to travel one plate spacing.
    const float step = odo.rollerSpacing / odo.rotateSpeed;
    // With a zero step the rollers would not move and the loop below would not end.
    ASSERT_GT(step, 0.0f);
    int wraps = 0;
    int lastDigit0 = odo.digitValues[0], lastDigit1 = odo.digitValues[1];
    while (wraps < 9) {
        // Quarter steps keep each move shorter than one plate, so no change of digit is skipped
        // between two looks.
        odo.Step(step * 0.25f);
        // A change in either digit counts as one wrap, also when both change in the same step.
        if (odo.digitValues[0] != lastDigit0 || odo.digitValues[1] != lastDigit1) ++wraps;
        lastDigit0 = odo.digitValues[0];
        lastDigit1 = odo.digitValues[1];
    }
    EXPECT_EQ(odo.digitValues[0], 0);
    EXPECT_EQ(odo.mileageText->text(), prefix + "7029");
    odo.StopCount();
    // This is a copy of the position, so the check after the long step compares with where the
    // stopped roller stood.
    const auto at = odo.digitRollers[0]->localPosition();
    odo.Step(5.0f);
    EXPECT_EQ(odo.digitRollers[0]->localPosition().y, at.y);
}

}  // namespace

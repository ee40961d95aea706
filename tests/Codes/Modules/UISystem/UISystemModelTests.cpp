// The UI container's model and module, and the commands that need no manager: the pause-menu
// switch and its log, the clamped query option, the half-shown flag that silences the UI inputs,
// the enumeration checks and the pause menu's common operations.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/PlayerInputActions.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace Codes::Modules::UISystem;

namespace {

// The container is reached through a static Instance() and can outlive a test, while the engine,
// the sink id and the captured lines belong to each test's own fixture. TearDown therefore clears
// the container whenever one exists.
class UISystemModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink's lambda holds this fixture's address, so it has to be removed by its id before
        // the fixture is destroyed; otherwise a later log line would write into a dead vector.
        sink = engine::Log::AddSink([this](const engine::LogLine& line) { lines.push_back(line.text); });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        if (UISystemContainer::HasInstance()) UISystemContainer::Instance()->Clear();
    }
    static UISystemModel& Model() { return *UISystemContainer::Instance()->GetModel<UISystemModel>(); }
    static UISystemModule& Module() { return *UISystemContainer::Instance()->GetModule<UISystemModule>(); }
    static void Send(MorvLib::MVCContainer::ICommand& command) { UISystemContainer::Instance()->SendCommand(command); }
    // The pointer is tested first, so an input that has no actions yet counts as not live instead
    // of being dereferenced.
    static bool Live(Codes::Modules::InputSystem::GameInput& input) {
        return input.PlayerInputActions() && input.PlayerInputActions()->enabled();
    }
    // Brings an input to the state in which Live() is expected to hold: a null command is
    // registered, then both its own switch and its internal state are turned on. The half-shown
    // test runs one frame before it relies on this.
    template <class T>
    T& MakeInput(const std::string& name) {
        auto& input = engine::GameObject::Create(name).AddComponent<T>();
        input.RegisterCommand(nullptr);
        input.SwitchInputEnabled(true);
        input.SetInputInternalState(true);
        return input;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::HeadlessEngine e;
    engine::Log::SinkId sink = 0;
    std::vector<std::string> lines;
};

TEST_F(UISystemModelTest, InitialValues) {
    UISystemModel& m = Model();
    EXPECT_FALSE(m.isPauseMenuOpen.Value());
    EXPECT_FALSE(m.isFidgetPanelOpen.Value());
    // -1 lies outside the initial range 0..0, so it stands for no option yet. The first move
    // brings it into the range, as the cases of the move test show.
    EXPECT_EQ(m.queryOptionIndex.Value(), -1);
    EXPECT_EQ(m.menuRightOptionIndex.Value(), 0);
    EXPECT_EQ(m.queryOptionRange, MorvLib::Types::MinMaxInt(0, 0));
    EXPECT_EQ(m.menuRightOptionRange, MorvLib::Types::MinMaxInt(0, 4));
    EXPECT_FALSE(m.isPauseMenuHalfShown.Value());
    EXPECT_FALSE(m.isTutorialLevel.Value() || m.isTutorialPauseMenuEnabled.Value() || m.isTutorialToyPanelEnabled.Value());
    EXPECT_FALSE(m.isConfigSettingOpen.Value() || m.isLevelChooseOpen.Value() || m.isStickerCollecting.Value());
}

TEST_F(UISystemModelTest, SwitchingThePauseMenuTwiceNotifiesTwiceAndLogsTheNewValues) {
    std::vector<bool> seen;
    // Subscribing calls the handler at once with the current value, so seen already holds one
    // false before the first switch.
    auto subscription = Model().isPauseMenuOpen.Subscribe([&](bool v) { seen.push_back(v); });
    Module().SwitchPauseMenu();
    Module().SwitchPauseMenu();
    // The first false comes from subscribing, true from the first switch and the last false from
    // the second.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    std::vector<std::string> switches;
    // The sink receives other log lines too, so only those naming the switch are kept before
    // counting.
    for (const auto& l : lines)
        if (l.find("SwitchPauseMenu") != std::string::npos) switches.push_back(l);
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_NE(switches[0].find(" SwitchPauseMenu True"), std::string::npos) << switches[0];
    EXPECT_NE(switches[1].find(" SwitchPauseMenu False"), std::string::npos) << switches[1];

    int fidget = 0;
    // The counter reaches 1 on subscribing and 2 when the first call turns false into true. The
    // second call sets true again, which is no change.
    auto f = Model().isFidgetPanelOpen.Subscribe([&](bool) { ++fidget; });
    Module().OpenFidgetPanel();
    Module().OpenFidgetPanel();
    EXPECT_EQ(fidget, 2) << "the current value, then one change: an equal value notifies nobody";
    // Both handlers write to locals of this test by reference, so they are detached before those
    // locals go away.
    subscription.Dispose();
    f.Dispose();
}

// A positive step moves down the list and a negative one moves up. The expected index is the one
// after clamping to min..max.
struct MoveCase {
    int min, max, from, step;
    int expected;
};

TEST_F(UISystemModelTest, TheQueryOptionMovesWithinItsRangeBothEndsIncluded) {
    // For example, from 2 in 0..2 a step of 1 would give 3 and is held at 2, while from 1 the same
    // step reaches 2, so the upper end itself can be chosen. From -1 in 0..0, a step of -1 would
    // give -2 and ends at 0.
    const std::vector<MoveCase> cases{
        {0, 0, -1, 1, 0}, {0, 0, -1, -1, 0}, {0, 0, 0, 1, 0},  {0, 2, 2, 1, 2},
        {0, 2, 0, -1, 0}, {0, 2, 1, 1, 2},   {0, 2, 0, 1, 1},  {0, 2, -1, 1, 0},
    };
    for (const MoveCase& c : cases) {
        Module().SetQueryOptionRange(c.min, c.max);
        Module().SetQueryOptionIndex(c.from);
        // Moving down adds to the index. Moving up takes a positive distance, so the sign is
        // dropped: a step of -1 becomes MoveQueryOptionUp(1).
        if (c.step >= 0) Module().MoveQueryOptionDown(c.step);
        else Module().MoveQueryOptionUp(-c.step);
        EXPECT_EQ(Model().queryOptionIndex.Value(), c.expected)
            << c.min << ".." << c.max << " from " << c.from << " by " << c.step;
    }
    // The range is still 0..2 from the last case, so 7 is outside it. Only a move clamps; a caller
    // that sets the index directly has to pick a valid one itself.
    Module().SetQueryOptionIndex(7);
    EXPECT_EQ(Model().queryOptionIndex.Value(), 7) << "setting the index does not clamp";
    Module().SetQueryOptionRange(0, 3);
    EXPECT_EQ(Model().queryOptionIndex.Value(), 7) << "nor does setting the range";
}

TEST_F(UISystemModelTest, HalfShowingSwitchesOffTheActiveUIInputsPresentThenAndNoOthers) {
    auto& ui = MakeInput<Codes::Modules::InputSystem::UIInput>("UI");
    auto& game = MakeInput<Codes::Modules::InputSystem::GameInput>("Game");
    auto& hidden = MakeInput<Codes::Modules::InputSystem::UIInput>("HiddenUI");
    hidden.gameObject().SetActive(false);
    e.step(1);
    // An assertion rather than an expectation: the checks below that an input was switched off
    // mean nothing unless it was on before.
    ASSERT_TRUE(Live(ui) && Live(game));

    Module().SetPauseMenuHalfShown(true);
    EXPECT_FALSE(Live(ui));
    EXPECT_TRUE(Live(game)) << "only UI inputs";
    // This input appears after the flag was set and stays live through a whole frame, so the flag
    // acts at the moment it changes and is not applied again every frame.
    auto& later = MakeInput<Codes::Modules::InputSystem::UIInput>("LaterUI");
    e.step(1);
    EXPECT_TRUE(Live(later)) << "made while half-shown: untouched until the next change";

    hidden.gameObject().SetActive(true);
    Module().SetPauseMenuHalfShown(false);
    EXPECT_TRUE(Live(ui));
    // Going from false back to true is a new change, so the UI inputs are looked up afresh. This
    // time the later one is among them and is switched off with the first.
    Module().SetPauseMenuHalfShown(true);
    EXPECT_FALSE(Live(later));
    EXPECT_FALSE(Live(ui));
}

TEST_F(UISystemModelTest, TheModelCommandsSetTheirValuesThroughTheContainer) {
    ConfigSettingShowCommand settings(true);
    LevelChoosePanelShowCommand levels(true);
    ChangeStickerCollectingCommand collecting(true);
    Send(settings);
    Send(levels);
    Send(collecting);
    EXPECT_TRUE(Model().isConfigSettingOpen.Value());
    EXPECT_TRUE(Model().isLevelChooseOpen.Value());
    EXPECT_TRUE(Model().isStickerCollecting.Value());

    std::vector<std::string> unlocked, animated;
    // The handlers are registered before the commands are sent, and they write to locals by
    // reference. The body does not unregister them, so these events must not be raised after it
    // ends.
    UISystemContainer::Instance()->RegisterEvent(MorvLib::Module::SimpleEvent::SimpleEvent<NotifyUnlockAchievementArg>::Create(
        [&](MorvLib::MVCContainer::Sender, const NotifyUnlockAchievementArg& a) { unlocked.push_back(a.achievementKey); }));
    UISystemContainer::Instance()->RegisterEvent(MorvLib::Module::SimpleEvent::SimpleEvent<NotifyStickerUnlockAnimationArg>::Create(
        [&](MorvLib::MVCContainer::Sender, const NotifyStickerUnlockAnimationArg& a) { animated.push_back(a.achievementKey); }));
    // Each command carries its own key and raises its own event. Comparing both whole lists shows
    // that neither command also raises the other's event.
    NotifyUnlockAchievementCommand notify("L001_A0");
    UnlockStickerCommand sticker("L001_A1");
    Send(notify);
    Send(sticker);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"L001_A0"}));
    EXPECT_EQ(animated, (std::vector<std::string>{"L001_A1"}));
}

TEST_F(UISystemModelTest, ValuesOutsideAnEnumerationAreRefusedButTheTimerIgnoresThem) {
    // Building a command with an unknown value raises nothing. The refusal comes when the
    // container runs it, which is why only the Send calls are wrapped.
    PausePanelPageCommand page(static_cast<PageOption>(9));
    PauseStickersCommand stickers(static_cast<StickerOption>(9));
    UpdateUICanvasRenderCameraCommand canvas(static_cast<ECanvasRenderMode>(9));
    EXPECT_THROW(Send(page), std::out_of_range);
    EXPECT_THROW(Send(stickers), std::out_of_range);
    EXPECT_THROW(Send(canvas), std::out_of_range);
    QueryTimerCommand timer(static_cast<ETimerOperation>(9), 3);
    EXPECT_NO_THROW(Send(timer));
    // Without a manager the manager's commands do nothing.
    PausePanelPageCommand open(PageOption::Open);
    PauseMenuDebutedCommand debut;
    ClickMenuRightOptionCommand right(1);
    ConfirmQuerySelectionCommand confirm;
    EXPECT_NO_THROW(Send(open));
    EXPECT_NO_THROW(Send(debut));
    EXPECT_NO_THROW(Send(right));
    EXPECT_NO_THROW(Send(confirm));
}

// Keeps the order of the three common operations. The remaining overrides are empty because the
// interface demands them and these tests do not look at them.
class RecordingPauseMenu : public IPauseMenuController {
public:
    std::vector<std::string> calls;
    void BackToTitle() override { calls.push_back("BackToTitle"); }
    void Resume() override { calls.push_back("Resume"); }
    void OpenSettings() override { calls.push_back("OpenSettings"); }
    void Debuted() override {}
    void OnUnlock() override {}
    void CallMenuRightOption(int) override {}
    Codes::Modules::AchievementSystem::AbstractBaseStickerUnit* GetMenuSticker(const std::string&) override { return nullptr; }
};

TEST_F(UISystemModelTest, TheCommonOperationsLogAndCallTheController) {
    RecordingPauseMenu menu;
    for (auto op : {EPauseCommonOperation::Resume, EPauseCommonOperation::ToTitle, EPauseCommonOperation::Settings}) {
        // The command gets the controller as a plain pointer, so the menu is declared outside the
        // loop and outlives every command.
        CommonOperationCommand command(op, &menu);
        Send(command);
    }
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"Resume", "BackToTitle", "OpenSettings"}));
    // The refused command still leaves its log line: three valid operations and this one make the
    // four lines counted below, yet the controller keeps its three calls. So the line is written
    // before the value is checked.
    CommonOperationCommand bad(static_cast<EPauseCommonOperation>(5), &menu);
    EXPECT_THROW(Send(bad), std::out_of_range);
    EXPECT_EQ(menu.calls.size(), 3u) << "refused before any call";
    int logged = 0;
    for (const auto& l : lines) logged += l.find("pause menu common operation ") != std::string::npos;
    EXPECT_EQ(logged, 4);
    bool named = false;
    // The line gives the operation's name rather than its number.
    for (const auto& l : lines) named |= l.find("pause menu common operation ToTitle") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace

// The start menu "L000GameStart" played headless: a fresh store's first frames, the info panel's
// fade, the consent (panel and toggle), the new game, key navigation, a second visit in one run,
// the UI system's screens over the menu, and the title swap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Codes/Levels/L000GameStart/DisclaimerWindowController.h"
#include "Codes/Levels/L000GameStart/GameStartInfoPanelController.h"
#include "Codes/Levels/L000GameStart/GameStartMenuClickableItem.h"
#include "Codes/Levels/L000GameStart/GameStartMenuManager.h"
#include "Codes/Levels/L000GameStart/GameStartTitleChange.h"
#include "Codes/Levels/L000GameStart/L000GameStartLevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "Codes/Modules/MobileInteraction/MobileInteractionSystem.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "Codes/Modules/UISystem/Navigation/UIFocusFrame.h"
#include "Codes/SDK/IAnalyticsSdk.h"
#include "Codes/SDK/ToastView.h"
#include "Codes/SDK/UmengSDKManager.h"
#include "Codes/SDK/UserAgreementStatus.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/WorldText.h"
#include "engine/ui/UIText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toggle.h"

namespace {

using namespace Codes::Levels::L000GameStart;
using Codes::Modules::UISystem::IUISystemPanel;
using Codes::Modules::UISystem::UISystemManager;
using Codes::SDK::UserAgreementStatus;

constexpr const char* kToast = "请勾选同意协议";

// Counts the starts of the analytics SDK.
class CountingSdk final : public Codes::SDK::IAnalyticsSdk {
public:
    explicit CountingSdk(int* starts) : starts_(starts) {}
    void Start(const std::string&, const std::string&) override { ++*starts_; }
    void SetLogEnabled(bool) override {}
    void LevelStart(const std::string&) override {}
    void LevelFinish(const std::string&) override {}
    void Bonus(double, int) override {}
    void Payment(double, int, double) override {}
    void Event(const std::string&) override {}

private:
    int* starts_;
};

// Stands for the settings screen: opening and closing it moves the UI system's open flag as the
// real screen does.
class TestSettingsPanel : public engine::Component, public IUISystemPanel {
public:
    ENGINE_TYPE_NAME(TestSettingsPanel)
    void Open() override { Flag().SetValue(true); }
    void Close() override { Flag().SetValue(false); }

private:
    static engine::ReactiveProperty<bool>& Flag() {
        return const_cast<engine::ReactiveProperty<bool>&>(UISystemManager::Instance()->GetConfigSettingOpenProperty());
    }
};

class StartMenuTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        ResetRun();
    }
    void TearDown() override {
        ResetRun();
        engine::Application::ClearSimulatedPlatform();
        Codes::SDK::UmengSDKManager::ResetForTests();
        LevelScenarioFixture::TearDown();
    }
    // A new run of the game: no menu model yet, no disclaimer shown, the consent read again.
    static void ResetRun() {
        if (GameStartMenuContainer::HasInstance()) GameStartMenuContainer::Instance()->Clear();
        // The UI system's model too (a screen left open by a test stays open in it).
        if (Codes::Modules::UISystem::UISystemContainer::HasInstance())
            Codes::Modules::UISystem::UISystemContainer::Instance()->Clear();
        DisclaimerWindowController::ResetForTests();
        UserAgreementStatus::ResetForTests();
    }
    static void StoreConsent(bool agreed) {
        engine::SettingsStore::Current().SetInt(UserAgreementStatus::kKey, agreed ? 1 : 0);
        engine::SettingsStore::Current().Save();
        UserAgreementStatus::ResetForTests();
    }

    // The persistent UI (the UI system's manager) and then the menu, as start-up leaves them.
    void Open() {
        if (!UISystemManager::Instance()) {
            engine::SceneManager::LoadSceneNow("_Persistent");
            e.step(1);
        }
        LoadLevel("L000GameStart");
        manager = GameStartMenuManager::StartMenuInstance();
        ASSERT_TRUE(manager);
        info = manager->infoPanel();
        ASSERT_TRUE(info);
        window = engine::FindObjectOfType<DisclaimerWindowController>(true);
        ASSERT_TRUE(window);
    }
    GameStartMenuModel& Model() { return *GameStartMenuContainer::StartingModel(); }
    int Selected() { return static_cast<int>(Model().selectedButton.Value()); }
    engine::Transform& Button(int index) { return *manager->buttonList->GetChild(index); }
    std::vector<engine::Collider2D*> ButtonColliders() {
        return manager->buttonList->gameObject().GetComponentsInChildren<engine::Collider2D>(false);
    }
    bool AllColliders(bool enabled) {
        auto colliders = ButtonColliders();
        if (colliders.empty()) return false;
        for (auto* c : colliders)
            if (c->enabled() != enabled) return false;
        return true;
    }
    void Key(engine::Key key) {
        engine::InputSystem::Current().QueueKey(key, true);
        e.step(1);
        engine::InputSystem::Current().QueueKey(key, false);
        e.step(1);
    }
    // A mouse click at a world point, through the camera (the pointer moves there first).
    void ClickAt(const engine::Vector3& world) {
        auto* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        engine::Vector3 p = camera->WorldToScreenPoint(world);
        auto& input = engine::InputSystem::Current();
        using Action = engine::InputEvent::PointerAction;
        for (Action a : {Action::Move, Action::Down, Action::Up}) {
            input.QueuePointer(input.mouse(), engine::Mouse::kPointerId, a, {p.x, p.y});
            e.step(1);
        }
    }
    void HoverAt(const engine::Vector3& world) {
        engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        auto& input = engine::InputSystem::Current();
        input.QueuePointer(input.mouse(), engine::Mouse::kPointerId, engine::InputEvent::PointerAction::Move, {p.x, p.y});
        e.step(1);
    }
    // Confirms the user-agreement tips (without the toggle) and lets their close finish.
    void ConfirmAgreementTips() {
        auto* tips = info->userAgreementTipsPanel();
        ASSERT_TRUE(tips && tips->buttonConfirm);
        tips->buttonConfirm->onClick.Invoke();
        StepSeconds(0.3);
    }
    void ConfirmDisclaimer() {
        auto* confirm = engine::FindObjectOfType<DemoDisclaimerConfirmClickableItem>();
        ASSERT_TRUE(confirm);
        ClickAt(confirm->transform().position());
        StepSeconds(0.3);
    }
    int ExitEntries() const { return static_cast<int>(LinesWith("enter Exit").size()); }

    engine::Ref<GameStartMenuManager> manager;
    engine::Ref<GameStartInfoPanelController> info;
    engine::Ref<DisclaimerWindowController> window;
};

TEST_F(StartMenuTest, AFreshStoreShowsTheDisclaimerAndTheAgreementTipsWithTheMenuLocked) {
    Open();
    EXPECT_TRUE(window->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(window->transform().localScale().x, 1.0f);
    EXPECT_FALSE(Model().isDisclaimerClosed.Value());
    ASSERT_TRUE(info->userAgreementTipsPanel());
    EXPECT_TRUE(info->userAgreementTipsPanel()->gameObject().activeSelf()) << "the agreement tips open over the menu";
    EXPECT_FALSE(info->ageAppropriateTipsPanel()->gameObject().activeSelf());
    EXPECT_FALSE(info->userAgreementToggle->isOn());
    EXPECT_FALSE(manager->isMenuInputEnabled());
    EXPECT_TRUE(AllColliders(false)) << "the buttons' colliders are off while the tips are open";
    // The visible menu: GameStart, LevelSelection, Config; the wish list and exit are hidden and
    // the exit button took the wish list's place.
    EXPECT_TRUE(Button(0).gameObject().activeSelf() && Button(1).gameObject().activeSelf() && Button(2).gameObject().activeSelf());
    EXPECT_FALSE(Button(3).gameObject().activeSelf());
    EXPECT_FALSE(Button(4).gameObject().activeSelf());
    EXPECT_NEAR(Button(4).position().y, Button(3).position().y, 1e-5);
    // The first read of the consent stores its default, "not agreed".
    EXPECT_EQ(engine::SettingsStore::Current().GetInt(UserAgreementStatus::kKey, -1), 0);
    // One focus mark: the tips' confirm button holds the focus, so no button's circle shows
    // (GameStart stays the selected one).
    EXPECT_EQ(Selected(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Button(i).GetComponent<GameStartMenuClickableItem>()->selectedCircle->gameObject().activeSelf()) << i;
    // Keys do nothing while locked.
    Key(engine::Key::S);
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(StartMenuTest, TheInfoPanelFadesInThreeSecondsAfterTheMenuStarted) {
    StoreConsent(true);
    Open();
    auto* group = manager->infoPanelCanvasGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f);
    StepSeconds(2.95);
    EXPECT_EQ(group->alpha, 0.0f) << "still hidden just before 3 s";
    StepSeconds(3.2 - Now());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "shown by 3.2 s";
}

TEST_F(StartMenuTest, ConfirmingTheTipsUnlocksTheMenuWithoutStoringConsent) {
    engine::Application::SimulatePlatform(engine::RuntimePlatform::Android);
    int starts = 0;
    Codes::SDK::UmengSDKManager::ResetForTests(std::make_unique<CountingSdk>(&starts));
    Open();
    const int storedBefore = engine::SettingsStore::Current().GetInt(UserAgreementStatus::kKey, -1);
    ConfirmAgreementTips();
    EXPECT_FALSE(info->userAgreementTipsPanel()->gameObject().activeSelf()) << "the tips close";
    EXPECT_TRUE(manager->isMenuInputEnabled());
    EXPECT_TRUE(AllColliders(true));
    EXPECT_EQ(engine::SettingsStore::Current().GetInt(UserAgreementStatus::kKey, -1), storedBefore)
        << "confirming writes no consent";
    EXPECT_NE(storedBefore, 1);
    EXPECT_FALSE(info->userAgreementToggle->isOn());
    EXPECT_EQ(starts, 0) << "no analytics without stored consent";

    // Without consent a new game and the level selection only show the prompt; the settings
    // need none.
    ConfirmDisclaimer();
    Key(engine::Key::Space);
    StepSeconds(0.3);
    ASSERT_EQ(LinesWith(kToast).size(), 1u);
    EXPECT_EQ(LinesWith(kToast)[0].text, kToast);
    EXPECT_FALSE(Logged("Game Start"));
    EXPECT_EQ(ExitEntries(), 0);
    manager->ExecuteMenuButton(static_cast<int>(EGameStartMenuButton::LevelSelection));
    EXPECT_EQ(LinesWith(kToast).size(), 2u);
    EXPECT_FALSE(Logged("[GameStartMenuManager]Open Level Choose Panel"));
    manager->ExecuteMenuButton(static_cast<int>(EGameStartMenuButton::Config));
    EXPECT_TRUE(Logged("[GameStartMenuManager]Open Config Settings Panel"));
    EXPECT_EQ(LinesWith(kToast).size(), 2u);

    // The toggle stores consent at once (1, saved), and then the analytics start.
    info->userAgreementToggle->SetIsOn(true);
    EXPECT_EQ(engine::SettingsStore::Current().GetInt(UserAgreementStatus::kKey, -1), 1);
    EXPECT_TRUE(engine::SettingsStore::Current().Flush(std::chrono::seconds(2)));
    EXPECT_EQ(starts, 1);
    UserAgreementStatus::ResetForTests();
    EXPECT_TRUE(UserAgreementStatus::IsAgreed()) << "read back from the store";
    info->userAgreementToggle->SetIsOn(false);
    EXPECT_EQ(engine::SettingsStore::Current().GetInt(UserAgreementStatus::kKey, -1), 0) << "switching off withdraws it";
}

TEST_F(StartMenuTest, ANewGameLogsGameStartFiresOneExitAndLeavesForTheRowsExit) {
    StoreConsent(true);
    // On a phone the touch joystick is hidden from "Introduction" until "Exit".
    engine::Application::SimulatePlatform(engine::RuntimePlatform::Android);
    auto& touch = engine::GameObject::Create("MobileInteractionSystem");
    auto& joystickPanel = engine::GameObject::Create("JoystickPanel", &touch.transform());
    touch.AddComponent<Codes::Modules::MobileInteraction::MobileInteractionSystem>().uiPanel = &joystickPanel;
    engine::DontDestroyOnLoad(touch);
    Open();
    EXPECT_FALSE(joystickPanel.activeSelf()) << "hidden on \"Introduction\"";
    EXPECT_FALSE(info->userAgreementTipsPanel()->gameObject().activeSelf()) << "consent stored: no tips";
    EXPECT_TRUE(info->userAgreementToggle->isOn());
    ConfirmDisclaimer();
    ASSERT_TRUE(manager->isMenuInputEnabled());
    auto* flow = dynamic_cast<L000GameStartLevelFlow*>(Flow());
    ASSERT_NE(flow, nullptr);
    const std::string exitId = flow->levelConfig() ? flow->levelConfig()->ExitToId : "";
    EXPECT_EQ(exitId, "L000");
    // Two presses within the press animation start one action.
    engine::InputSystem::Current().QueueKey(engine::Key::Space, true);
    e.step(1);
    engine::InputSystem::Current().QueueKey(engine::Key::Space, false);
    e.step(3);
    engine::InputSystem::Current().QueueKey(engine::Key::Space, true);
    e.step(1);
    engine::InputSystem::Current().QueueKey(engine::Key::Space, false);
    StepSeconds(1.0);
    EXPECT_EQ(LinesWith("Game Start").size(), 1u);
    EXPECT_EQ(ExitEntries(), 1);
    auto* transition = Codes::Modules::Transition::LevelTransitionManager::InstanceOrNull();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->lastCurrentSceneId, "L000GameStart");
    EXPECT_EQ(transition->lastNextSceneId, exitId);
    EXPECT_FALSE(Logged(kToast));
    EXPECT_TRUE(joystickPanel.activeSelf()) << "shown again on \"Exit\"";
    // The page slides over to the tutorial, which then stands alone.
    ASSERT_TRUE(StepUntil([&] { return !transition->IsTransiting(); }, 10.0));
    EXPECT_TRUE(engine::SceneManager::IsLoaded(exitId));
    EXPECT_FALSE(engine::SceneManager::IsLoaded("L000GameStart"));
}

// Key navigation with the wish list and exit hidden: the visible menu is 0, 1, 2.
TEST_F(StartMenuTest, UpAndDownMoveOverTheVisibleButtonsAndNeverWrap) {
    StoreConsent(true);
    Open();
    ConfirmDisclaimer();
    struct Case {
        int from;
        engine::Key key;
        int to;
    };
    const std::vector<Case> cases = {
        {0, engine::Key::W, 0}, {0, engine::Key::S, 1}, {1, engine::Key::S, 2}, {2, engine::Key::S, 2},
        {2, engine::Key::W, 1}, {1, engine::Key::W, 0}, {2, engine::Key::UpArrow, 1}, {0, engine::Key::DownArrow, 1},
    };
    for (const Case& c : cases) {
        Model().selectedButton.SetValue(static_cast<EGameStartMenuButton>(c.from));
        Key(c.key);
        EXPECT_EQ(Selected(), c.to) << "from " << c.from;
        EXPECT_EQ(manager->currentIndex(), c.to);
    }
    // The pointer selects the button it enters; the next key moves on from there.
    Model().selectedButton.SetValue(EGameStartMenuButton::GameStart);
    HoverAt(Button(2).position());
    EXPECT_EQ(Selected(), 2);
    Key(engine::Key::W);
    EXPECT_EQ(Selected(), 1);
    // A click on Config opens the settings (no consent needed), 0.1 s after the press.
    ClickAt(Button(2).position());
    StepSeconds(0.2);
    EXPECT_TRUE(Logged("[GameStartMenuManager]Open Config Settings Panel"));
}

TEST_F(StartMenuTest, ASecondVisitInOneRunSkipsTheDisclaimerAndSelectsGameStart) {
    StoreConsent(true);
    Open();
    ConfirmDisclaimer();
    EXPECT_FALSE(window->gameObject().activeSelf());
    Model().selectedButton.SetValue(EGameStartMenuButton::Config);
    engine::SceneManager::LoadSceneNow("_OpeningScene");
    e.step(2);
    EXPECT_EQ(GameStartMenuManager::StartMenuInstance(), nullptr) << "the old manager is gone";
    // Values that reach the old menu's destroyed views do nothing.
    Model().selectedButton.SetValue(EGameStartMenuButton::LevelSelection);
    Model().isDisclaimerClosed.SetValue(false);
    Model().isDisclaimerClosed.SetValue(true);

    Open();
    EXPECT_FALSE(window->gameObject().activeSelf()) << "the disclaimer is not shown again";
    EXPECT_TRUE(Model().isDisclaimerClosed.Value());
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(manager->currentIndex(), 0);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(StartMenuTest, TheSettingsScreenLocksTheMenuAndClosingItRestoresIt) {
    StoreConsent(true);
    Open();
    ConfirmDisclaimer();
    StepSeconds(3.3);
    auto* group = manager->infoPanelCanvasGroup();
    ASSERT_FLOAT_EQ(group->alpha, 1.0f);
    auto& panelObject = engine::GameObject::Create("TestSettingsPanel");
    auto& panel = panelObject.AddComponent<TestSettingsPanel>();
    e.step(1);

    panel.Open();
    EXPECT_FALSE(manager->isMenuInputEnabled());
    EXPECT_TRUE(AllColliders(false));
    EXPECT_TRUE(info->isTipsBlocked());
    Key(engine::Key::S);
    EXPECT_EQ(Selected(), 0) << "keys are ignored";
    info->ageAppropriateButton->onClick.Invoke();
    EXPECT_FALSE(info->ageAppropriateTipsPanel()->gameObject().activeSelf()) << "the age button is blocked";
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "the info panel fades out";

    panel.Close();
    EXPECT_TRUE(manager->isMenuInputEnabled());
    EXPECT_TRUE(AllColliders(true));
    EXPECT_FALSE(info->isTipsBlocked());
    Key(engine::Key::S);
    EXPECT_EQ(Selected(), 1);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "the info panel fades back in";
    info->ageAppropriateButton->onClick.Invoke();
    EXPECT_TRUE(info->ageAppropriateTipsPanel()->gameObject().activeSelf());
    EXPECT_FALSE(manager->isMenuInputEnabled()) << "the age tips lock the menu too";
    info->ageAppropriateTipsPanel()->buttonConfirm->onClick.Invoke();
    EXPECT_TRUE(manager->isMenuInputEnabled());
    StepSeconds(0.3);
    EXPECT_FALSE(info->ageAppropriateTipsPanel()->gameObject().activeSelf());

    // Entering a level from the level selection keeps the info panel hidden after its close.
    panel.Open();
    manager->FadeIsbnText(true);
    panel.Close();
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

// The game's own settings panel, opened from the menu and closed again.
TEST_F(StartMenuTest, TheRealSettingsPanelLocksTheMenuUntilItHasClosed) {
    StoreConsent(true);
    Open();
    ConfirmDisclaimer();
    const auto& open = UISystemManager::Instance()->GetConfigSettingOpenProperty();
    Key(engine::Key::S);
    Key(engine::Key::S);
    ASSERT_EQ(Selected(), static_cast<int>(EGameStartMenuButton::Config));
    Key(engine::Key::Space);
    ASSERT_TRUE(StepUntil([&] { return open.Value(); }, 2)) << "the settings panel did not open";
    EXPECT_FALSE(manager->isMenuInputEnabled());
    EXPECT_TRUE(AllColliders(false));
    EXPECT_TRUE(info->isTipsBlocked());
    UISystemManager::Instance()->CloseConfigSettingsPanel();
    ASSERT_TRUE(StepUntil([&] { return !open.Value(); }, 2)) << "the settings panel did not close";
    EXPECT_TRUE(manager->isMenuInputEnabled());
    EXPECT_TRUE(AllColliders(true));
    EXPECT_FALSE(info->isTipsBlocked());
    // The level selection finds the manager when it enters a level.
    EXPECT_EQ(engine::FindObjectOfType<Codes::Modules::UISystem::IStartMenuIsbnText>(),
              static_cast<Codes::Modules::UISystem::IStartMenuIsbnText*>(manager.get()));
}

TEST_F(StartMenuTest, RejectingTheAgreementQuits) {
    Open();
    EXPECT_FALSE(engine::Application::isQuitting());
    info->userAgreementTipsPanel()->buttonRejection->onClick.Invoke();
    EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(StartMenuTest, TheEditionTitleReplacesTheBuiltInOne) {
    StoreConsent(true);
    Open();
    StepSeconds(0.2);
    auto* swap = engine::FindObjectOfType<GameStartTitleChange>();
    ASSERT_NE(swap, nullptr);
    EXPECT_FALSE(swap->originalTitle->gameObject().activeSelf());
    ASSERT_NE(swap->loadedTitle(), nullptr);
    EXPECT_EQ(swap->loadedTitle()->name(), "Title_Cn_Qorm(Clone)");
    EXPECT_EQ(swap->loadedTitle()->transform().parent(), &swap->transform());
    EXPECT_TRUE(swap->loadedTitle()->activeInHierarchy());
}

class TitleSwapTest : public StartMenuTest {
protected:
    void TearDown() override {
        GameStartTitleLoad::editionTitlePath = kAddress;
        StartMenuTest::TearDown();
    }
    // A title place with its built-in title, outside the menu.
    GameStartTitleChange& Place(bool needChange) {
        auto& place = engine::GameObject::Create("TitlePlace");
        auto& original = engine::GameObject::Create("OriginalTitle", &place.transform());
        auto& swap = place.AddComponent<GameStartTitleChange>();
        swap.originalTitle = &original.transform();
        swap.needChangeTitle = needChange;
        return swap;
    }
    const std::string kAddress = GameStartTitleLoad::editionTitlePath;
};

TEST_F(TitleSwapTest, WithoutItsAssetOrSwitchedOffTheBuiltInTitleStays) {
    GameStartTitleLoad::editionTitlePath = "Assets/_BuildSource/GameStartTitle/Missing.prefab";
    auto& missing = Place(true);
    auto& off = Place(false);
    e.step(5);
    EXPECT_TRUE(missing.originalTitle->gameObject().activeSelf()) << "shown again";
    EXPECT_EQ(missing.loadedTitle(), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(" The title asset is not found!--Assets/_BuildSource/GameStartTitle/Missing.prefab"),
              std::string::npos);
    EXPECT_TRUE(off.originalTitle->gameObject().activeSelf());
    EXPECT_EQ(off.loadedTitle(), nullptr);
    EXPECT_EQ(off.transform().childCount(), 1);
}

}  // namespace

// ---- keyboard and gamepad on the dialogs, the focus frame and the toast on screen

namespace {

using Codes::Modules::UISystem::UIFocusFrame;

// The screen's pixel at a point in pixels from its bottom left (the device's rows count up too).
engine::Color32 DevicePixelAt(float x, float yFromBottom) {
    auto screen = engine::Graphics::ScreenBuffer();
    const int px = std::clamp(static_cast<int>(x), 0, screen->width() - 1);
    const int py = std::clamp(static_cast<int>(yFromBottom), 0, screen->height() - 1);
    return engine::Color32(screen->DevicePixel(px, py));
}

bool Near(const engine::Color32& got, const engine::Color& want, int tolerance = 6) {
    const engine::Color32 w(want);
    return std::abs(got.r - w.r) <= tolerance && std::abs(got.g - w.g) <= tolerance && std::abs(got.b - w.b) <= tolerance;
}

// The middle of the frame's top bar, in screen pixels from the bottom left.
engine::Vector2 FrameTopMiddle() {
    auto* frame = engine::FindObjectOfType<UIFocusFrame>()->frame();
    auto corners = frame->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    return {(corners[1].x + corners[2].x) / 2, corners[1].y - UIFocusFrame::kThickness / 2};
}

}  // namespace

// A keyboard player on a fresh store: the tips open with the focus frame on their confirm button
// (drawn around it at both window shapes), the arrows move it to Reject and back, Enter confirms
// (that same press does not reach the disclaimer), Space confirms the disclaimer, S below the last
// button reaches the tick box, Space ticks it, the up arrow gives the focus back to the menu and
// Space starts the game.
TEST_F(StartMenuTest, TheKeyboardReachesEveryDialogWithAVisibleFocus) {
    Open();
    auto* tips = info->userAgreementTipsPanel();
    ASSERT_TRUE(tips && tips->buttonConfirm && tips->buttonRejection);
    StepSeconds(0.6);  // the tips' opening
    EXPECT_EQ(UIFocusFrame::CurrentFocus(), tips->buttonConfirm.get());
    struct Size {
        int width, height;
    };
    for (Size size : {Size{1280, 720}, Size{800, 600}}) {
        SCOPED_TRACE(size.width);
        engine::Screen::SetResolution(size.width, size.height, false);
        e.step(2);
        engine::FrameRender::Render();
        const engine::Vector2 top = FrameTopMiddle();
        {
            auto sb = engine::Graphics::ScreenBuffer();
            auto c = DevicePixelAt(top.x, top.y);

            EXPECT_TRUE(Near(c, UIFocusFrame::kColor)) << "the frame is drawn " << top.x << "," << top.y << " buffer " << sb->width() << "x" << sb->height() << " got " << int(c.r) << " " << int(c.g) << " " << int(c.b);
        }
        // The frame stands just outside the button: its inside shows the button's own colour.
        auto corners = static_cast<engine::RectTransform&>(tips->buttonConfirm->transform()).GetWorldCorners();
        EXPECT_GT(top.y, corners[1].y) << "above the button's top edge";
        EXPECT_LT(top.y, corners[1].y + UIFocusFrame::kMargin + UIFocusFrame::kThickness);
    }
    engine::Screen::SetResolution(1280, 720, false);
    e.step(2);

    Key(engine::Key::RightArrow);
    EXPECT_EQ(UIFocusFrame::CurrentFocus(), tips->buttonRejection.get());
    Key(engine::Key::LeftArrow);
    EXPECT_EQ(UIFocusFrame::CurrentFocus(), tips->buttonConfirm.get());
    Key(engine::Key::Enter);
    StepSeconds(0.3);
    EXPECT_FALSE(tips->gameObject().activeSelf()) << "Enter confirmed the tips";
    EXPECT_EQ(UIFocusFrame::CurrentFocus(), nullptr) << "the focus left with the tips";
    EXPECT_FALSE(Model().isDisclaimerClosed.Value()) << "the press that closed the tips is theirs alone";

    Key(engine::Key::Space);
    StepSeconds(0.3);
    EXPECT_TRUE(Model().isDisclaimerClosed.Value()) << "Space confirmed the disclaimer";
    EXPECT_FALSE(Logged("Game Start"));

    StepSeconds(3.0);  // the info panel has faded in
    for (int i = 0; i < 3; ++i) Key(engine::Key::S);
    EXPECT_EQ(Selected(), 2) << "the menu stays on its last button";
    EXPECT_EQ(UIFocusFrame::CurrentFocus(), info->userAgreementToggle.get()) << "below the last button: the tick box";
    Key(engine::Key::Space);
    EXPECT_TRUE(info->userAgreementToggle->isOn());
    EXPECT_EQ(engine::SettingsStore::Current().GetInt(UserAgreementStatus::kKey, -1), 1);
    EXPECT_FALSE(Logged("Open Config Settings Panel")) << "the menu rested while the tick box had the focus";
    Key(engine::Key::LeftArrow);
    EXPECT_EQ(UIFocusFrame::CurrentFocus(), info->ageAppropriateButton.get());
    Key(engine::Key::UpArrow);
    EXPECT_EQ(UIFocusFrame::CurrentFocus(), nullptr);
    Key(engine::Key::W);
    Key(engine::Key::W);
    EXPECT_EQ(Selected(), 0);
    Key(engine::Key::Space);
    StepSeconds(0.3);
    EXPECT_TRUE(Logged("Game Start"));
}

// The age tips by keys alone: from the tick box Left reaches their button, Space opens them with
// the focus on their confirm button, and Enter closes them (that press is theirs alone).
TEST_F(StartMenuTest, TheAgeTipsOpenAndCloseByKeys) {
    Open();
    StepSeconds(0.6);
    Key(engine::Key::Enter);  // the agreement tips
    StepSeconds(0.3);
    Key(engine::Key::Space);  // the disclaimer
    StepSeconds(3.3);         // the info panel has faded in
    for (int i = 0; i < 3; ++i) Key(engine::Key::S);
    Key(engine::Key::LeftArrow);
    ASSERT_EQ(UIFocusFrame::CurrentFocus(), info->ageAppropriateButton.get());
    auto* age = info->ageAppropriateTipsPanel();
    ASSERT_TRUE(age && age->buttonConfirm);
    ASSERT_FALSE(age->gameObject().activeSelf());
    Key(engine::Key::Space);
    StepSeconds(0.6);
    EXPECT_TRUE(age->gameObject().activeSelf()) << "Space opened the age tips";
    EXPECT_EQ(UIFocusFrame::CurrentFocus(), age->buttonConfirm.get()) << "the focus is on their confirm button";
    Key(engine::Key::Enter);
    StepSeconds(0.3);
    EXPECT_FALSE(age->gameObject().activeSelf()) << "Enter closed them";
    EXPECT_FALSE(Logged("Game Start"));
    EXPECT_FALSE(Logged("Open Config Settings Panel"));
}

// Opening a tip panel resets its scroll view through the scrollbar in the horizontal slot (to
// 1); the text's vertical place is the vertical bar's, which the opening leaves alone. An empty
// horizontal slot does not stop the panel from opening.
TEST_F(StartMenuTest, OpeningATipPanelSetsTheHorizontalScrollbarToOne) {
    StoreConsent(true);
    Open();
    StepSeconds(3.5);
    auto* tips = info->ageAppropriateTipsPanel();
    ASSERT_TRUE(tips && tips->scrollView && tips->buttonConfirm);
    engine::ScrollRect& scroll = *tips->scrollView;
    engine::Scrollbar* horizontal = scroll.horizontalScrollbar();
    engine::Scrollbar* vertical = scroll.verticalScrollbar();
    ASSERT_TRUE(horizontal && vertical) << "the scroll view has a scrollbar in each slot";
    EXPECT_EQ(horizontal->axis(), 0);
    EXPECT_EQ(vertical->axis(), 1);
    auto close = [&] {
        tips->buttonConfirm->onClick.Invoke();
        StepSeconds(0.3);
        ASSERT_FALSE(tips->gameObject().activeSelf());
    };

    info->ageAppropriateButton->onClick.Invoke();
    ASSERT_TRUE(tips->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(horizontal->value(), 1.0f);
    // The player reads on to the end of the text with the vertical bar, and the horizontal bar is
    // moved too; then the panel closes.
    const float top = scroll.content->anchoredPosition().y;
    vertical->SetValue(0.0f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_GT(scroll.content->anchoredPosition().y, top + 100.0f) << "the text moved up";
    horizontal->SetValue(0.0f);
    close();

    info->ageAppropriateButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(horizontal->value(), 1.0f) << "the opening sets the horizontal slot's bar to 1";
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f) << "and not the vertical position";
    EXPECT_NEAR(vertical->value(), 0.0f, 1e-4f);
    close();

    scroll.SetHorizontalScrollbar(nullptr);
    info->ageAppropriateButton->onClick.Invoke();
    EXPECT_TRUE(tips->gameObject().activeSelf()) << "opens without a horizontal scrollbar";
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(tips->canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Escape (the UI cancel) closes a tip panel like its confirm button.
TEST_F(StartMenuTest, EscapeClosesTheTips) {
    Open();
    StepSeconds(0.6);
    Key(engine::Key::Escape);
    StepSeconds(0.3);
    EXPECT_FALSE(info->userAgreementTipsPanel()->gameObject().activeSelf());
    EXPECT_TRUE(manager->isMenuInputEnabled());
}

// A toast shows on screen at both window shapes: a dark bar near the bottom with its text, gone
// after its time.
TEST_F(StartMenuTest, TheToastShowsOnScreenForItsTime) {
    Open();
    Codes::Modules::Localization::Localized::SetLanguage("Chinese(Simplified)");
    ConfirmAgreementTips();
    ConfirmDisclaimer();
    struct Size {
        int width, height;
    };
    for (Size size : {Size{1280, 720}, Size{800, 600}}) {
        SCOPED_TRACE(size.width);
        engine::Screen::SetResolution(size.width, size.height, false);
        e.step(2);
        Key(engine::Key::Space);  // a new game without consent
        StepSeconds(0.3);
        auto* toast = Codes::SDK::ToastView::Current();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->text(), kToast);
        EXPECT_TRUE(toast->isShowing());
        engine::FrameRender::Render();
        auto corners = static_cast<engine::RectTransform&>(toast->group()->transform()).GetWorldCorners();
        // Its left edge is dark (the bar, slightly see-through, over the light menu), its middle
        // row holds white text pixels.
        const engine::Color32 edge = DevicePixelAt(corners[0].x + 4, (corners[0].y + corners[1].y) / 2);
        EXPECT_LT(std::max({edge.r, edge.g, edge.b}), 80) << "the bar is dark";
        EXPECT_LT(corners[0].y, size.height / 3.0f) << "near the bottom";
        EXPECT_GT(corners[0].x, 0.0f);
        EXPECT_LT(corners[2].x, static_cast<float>(size.width));
        int white = 0;
        for (float x = corners[0].x; x < corners[2].x; x += 1.0f)
            white += Near(DevicePixelAt(x, (corners[0].y + corners[1].y) / 2), engine::Color::white(), 60);
        EXPECT_GT(white, 5) << "the text is drawn";
        StepSeconds(2.5);
        EXPECT_FALSE(toast->isShowing()) << "gone after 2 s and its fade";
    }
}

// The toast reads in the player's language while its log line stays the fixed literal: the
// English bar shows other pixels than the Chinese one, and Japanese falls back to English.
TEST_F(StartMenuTest, TheToastSpeaksThePlayersLanguageAndLogsTheFixedLine) {
    using Codes::Modules::Localization::Localized;
    constexpr const char* kEnglish = "Please tick to agree to the User Agreement";
    Open();
    ConfirmAgreementTips();
    ConfirmDisclaimer();
    engine::Screen::SetResolution(1280, 720, false);
    struct Case {
        const char* language;
        const char* shown;
    };
    const Case cases[] = {
        {"English", kEnglish},
        {"Chinese(Simplified)", kToast},
        {"Chinese(Traditional)", kToast},
        {"Japanese", kEnglish},
    };
    std::vector<std::vector<bool>> rows;
    size_t logged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Localized::SetLanguage(c.language);
        e.step(2);
        Key(engine::Key::Space);  // a new game without consent
        StepSeconds(0.3);
        auto* toast = Codes::SDK::ToastView::Current();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->text(), c.shown);
        const auto lines = LinesWith(kToast);
        ASSERT_EQ(lines.size(), ++logged) << "one log line a press, in every language";
        EXPECT_EQ(lines.back().text, kToast);
        EXPECT_FALSE(Logged(kEnglish)) << "the log never carries the shown text";
        engine::FrameRender::Render();
        auto corners = static_cast<engine::RectTransform&>(toast->group()->transform()).GetWorldCorners();
        std::vector<bool> row;
        for (float x = 0; x < 1280.0f; x += 1.0f)
            row.push_back(Near(DevicePixelAt(x, (corners[0].y + corners[1].y) / 2), engine::Color::white(), 60));
        rows.push_back(row);
        StepSeconds(2.5);
    }
    EXPECT_NE(rows[0], rows[1]) << "the English text is drawn, not the Chinese";
    EXPECT_EQ(rows[1], rows[2]) << "both Chinese languages show the same literal";
    EXPECT_EQ(rows[0], rows[3]) << "Japanese shows the English fallback";
}

// The menu's, the disclaimer's and the info panel's texts are terms: shown in the saved language
// and again at once when the settings change it (inactive tip panels included).
TEST_F(StartMenuTest, EveryTextFollowsTheLanguageAtOnce) {
    using Codes::Modules::Localization::Localized;
    Localized::SetLanguage("English");
    Open();
    auto textOf = [](engine::Transform& parent) {
        if (auto* ui = parent.gameObject().GetComponentInChildren<engine::UIText>(true)) return std::string(ui->text());
        if (auto* world = parent.gameObject().GetComponentInChildren<engine::WorldText>(true)) return std::string(world->text());
        return std::string("<no text>");
    };
    auto* tips = info->userAgreementTipsPanel();
    auto* age = info->ageAppropriateTipsPanel();
    ASSERT_TRUE(tips && age);
    struct Case {
        std::string language;
        std::string start, disclaimer, toggle, confirm, ageTitle;
    };
    const std::vector<Case> cases = {
        {"English", "New Game", "Disclaimer", "I agree to the User Agreement", "OK", "Age Rating"},
        {"Chinese(Simplified)", "开始游戏", "免责声明", "我已阅读并同意《用户协议》", "确定", "适龄提示"},
        {"Chinese(Traditional)", "開始遊戲", "免責聲明", "我已閱讀並同意《用戶協議》", "確定", "適齡提示"},
        {"Japanese", "New Game", "Disclaimer", "I agree to the User Agreement", "OK", "Age Rating"},  // falls back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Localized::SetLanguage(c.language);
        EXPECT_EQ(textOf(Button(0)), c.start);
        EXPECT_EQ(textOf(*window->transform().GetChild(1)), c.disclaimer) << "the disclaimer's title";
        EXPECT_EQ(textOf(info->userAgreementToggle->transform()), c.toggle);
        EXPECT_EQ(textOf(tips->buttonConfirm->transform()), c.confirm);
        EXPECT_EQ(textOf(*age->transform().Find("Content")->Find("Title")), c.ageTitle) << "an inactive panel too";
    }
}

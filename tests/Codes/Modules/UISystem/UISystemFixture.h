/*
 * Gives each test clean process-wide state, then lets it assemble the UI and load the level in
 * separate calls. SetUp registers two notebook templates and a log sink that sorts lines by
 * severity. A test normally calls MakeUI, then LoadLevel with a Config, then PlayToInteraction,
 * and steps the headless engine so that loads and movements can run. Results are read back from
 * the container's models, the collected log lines and the sticker journal. The journal and the
 * singletons outlive a single test, so Reset runs both before and after it.
 */
#pragma once
// A persistent UI built as the game builds it (a UI system object with its manager, its UI input,
// a canvas and the pause menu's place) beside the test level "LTestLevel", with a notebook
// template whose sticker controllers record what they are asked.
#include <gtest/gtest.h>


#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Levels/LTestLevel/LTestLevel.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/GamePauseManager.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "Codes/Scriptables/MangaTransitionData.h"
#include "cfg/ByteBufWriter.h"
#include "cfg/Tables.h"
#include "engine/core/Log.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/scene/RectTransform.h"
#include "tests/Codes/FlowMachine/LevelTableForTests.h"

namespace ui_test {

using namespace Codes::Modules::UISystem;
using Codes::Levels::LTestLevel::LTestLevelFlow;

// The sticker controllers of a recording notebook: every call is written to the shared journal.
struct StickerJournal {
    // Calls in the order they were made, from the menu and the top controller alike, so one
    // comparison checks the order across both. The first word of an entry, "menu" or "top", tells
    // which one was asked.
    std::vector<std::string> calls;
};
// The function-local static gives the whole process one journal, so controllers built inside a
// prefab need no pointer to it. Nothing empties it by itself: Reset does, and a test may clear it
// midway to see only later calls.
inline StickerJournal& Stickers() {
    static StickerJournal journal;
    return journal;
}

// Joins the keys in list order, with commas and no spaces: items L999_A0 and L999_A1 give
// "L999_A0,L999_A1", and an empty list gives an empty string. Items are dereferenced unchecked, so
// the list must hold no null.
inline std::string Keys(const AchievementInfoList& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ",") + item->key;
    return out;
}

// Builds no stickers: a create leaves nothing behind but its journal line.
class RecordingMenuStickers : public engine::Component, public IMenuStickerController {
public:
    ENGINE_TYPE_NAME(RecordingMenuStickers)
    void RefreshStickers() override { Stickers().calls.push_back("menu Refresh"); }
    void CreateStickerUnit(const AchievementInfoList& items) override { Stickers().calls.push_back("menu Create " + Keys(items)); }
    // Returns null whatever the id, so a test can check that a lookup was forwarded but not what
    // it found.
    Codes::Modules::AchievementSystem::AbstractBaseStickerUnit* GetStickerUnit(const std::string& id) override {
        Stickers().calls.push_back("menu Get " + id);
        return nullptr;
    }
};

// The counterpart for the top bar. The two kinds of debut get different entries, so a test can
// tell the tutorial's debut from the normal one.
class RecordingTopStickers : public engine::Component, public ITopStickerController {
public:
    ENGINE_TYPE_NAME(RecordingTopStickers)
    void RefreshStickers() override { Stickers().calls.push_back("top Refresh"); }
    void OnDebuted() override { Stickers().calls.push_back("top OnDebuted"); }
    void OnDebutedInTutorial() override { Stickers().calls.push_back("top OnDebutedInTutorial"); }
    void ForceResetStickerPos() override { Stickers().calls.push_back("top ForceReset"); }
    void Close() override { Stickers().calls.push_back("top Close"); }
    Codes::Modules::AchievementSystem::AbstractTopStickerUnit* GetTopStickerHint(const std::string& id) override {
        Stickers().calls.push_back("top Get " + id);
        return nullptr;
    }
    // The entry says "top Create", not the method's full name, to match the menu's "menu Create";
    // expectations must use that wording.
    void CreateStickers(const AchievementInfoList& items) override { Stickers().calls.push_back("top Create " + Keys(items)); }
};

// Addresses relative to PauseMenuConfig::kMenuFolder. SetUp and TearDown put the folder in front
// to register and unregister the templates, while Config stores the short form.
inline constexpr const char* kRecordingMenu = "Test/RecordingNotebook.prefab";
inline constexpr const char* kOtherMenu = "Test/OtherNotebook.prefab";

// Fills a prefab root with a locator that slides, a cover beneath it that moves along, and the
// notebook controller that refers to both. With withStickers false neither sticker controller is
// added, which gives a menu without a top sticker bar.
inline void BuildNotebook(engine::GameObject& root, bool withStickers) {
    auto& locatorObject = engine::GameObject::CreateWith<engine::RectTransform>("MenuLocator", &root.transform());
    auto& cover = engine::GameObject::Create("NoteBookLeft", &locatorObject.transform());
    if (withStickers) {
        root.AddComponent<RecordingMenuStickers>();
        root.AddComponent<RecordingTopStickers>();
    }
    auto& menu = root.AddComponent<DefaultStickersPauseMenuController>();
    menu.menuLocator = locatorObject.GetComponent<engine::RectTransform>();
    menu.noteBookLeft = &cover.transform();
    // The three resting positions differ only in y, so a test reads the page's state from one
    // number: -1000 is hidden, -500 half open and 0 fully open.
    menu.hidePosition = engine::Vector3(0, -1000, 0);
    menu.showHalfPosition = engine::Vector3(0, -500, 0);
    menu.showPosition = engine::Vector3(0, 0, 0);
    menu.bookOpenRotation = engine::Vector3(0, 180, 0);
    // Starts the page at its hidden place, so the first half-open is a real move from -1000 to
    // -500.
    menu.menuLocator->SetAnchoredPosition3D(menu.hidePosition);
}

class UISystemFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come first: Reset clears the registered resources and would drop the transition
        // registered below.
        Reset();
        // The page transition the level selection's template takes (the panels' tests play none).
        engine::Resources::Register("MangaTransitions/DefaultMangaTransition",
                                    std::make_shared<Codes::Scriptables::MangaTransitionData>());
        // The registered name is the folder plus the short address. TearDown must build the same
        // string, or the template stays registered.
        engine::Prefab::Register(std::string(PauseMenuConfig::kMenuFolder) + kRecordingMenu,
                                 [](engine::GameObject& root) { BuildNotebook(root, true); });
        engine::Prefab::Register(std::string(PauseMenuConfig::kMenuFolder) + kOtherMenu,
                                 [](engine::GameObject& root) { BuildNotebook(root, false); });
        // The lambda captures this fixture, so the sink must be removed before the fixture is
        // destroyed; TearDown does that with the id kept here.
        sink = engine::Log::AddSink([this](const engine::LogLine& line) {
            if (line.type == engine::LogType::Error) errors.push_back(line.text);
            if (line.type == engine::LogType::Warning) warnings.push_back(line.text);
            if (line.type == engine::LogType::Info) infos.push_back(line.text);
        });
        // Done after Reset, since that resets AchievementStatus.
        Codes::Modules::AchievementSystem::DataModel::AchievementStatus::AchievementStatusMap.emplace();
        // One row is enough for tests that run only the test level. A test that needs other levels
        // calls UseLevelTable again with its own rows.
        UseLevelTable({{LTestLevelFlow::kLevelId, "LTestLevel", "L000GameStart"}});
    }
    void TearDown() override {
        // Removed before the final Reset, so lines logged during the clean-up do not reach this
        // fixture's lists.
        engine::Log::RemoveSink(sink);
        engine::Prefab::Unregister(std::string(PauseMenuConfig::kMenuFolder) + kRecordingMenu);
        engine::Prefab::Unregister(std::string(PauseMenuConfig::kMenuFolder) + kOtherMenu);
        Reset();
    }
    static void Reset() {
        auto* pause = Codes::Modules::GamePauseManager::Instance();
        // A test may end with the menu open and the game paused. The game is resumed while the
        // pause manager still exists, and the manager is dropped afterwards.
        if (pause->isPaused) pause->ResumeGame();
        // The manager's start resumes the game, which makes the pause manager when the start-up
        // has not registered one; the next test starts without it.
        Codes::Modules::GamePauseManager::ResetForTests();
        // Set in any case and not left to the resume above, which is skipped when the manager does
        // not count the game as paused.
        engine::Time::SetTimeScale(1.0f);
        if (UISystemContainer::HasInstance()) UISystemContainer::Instance()->Clear();
        auto& store = engine::SettingsStore::Current();
        store.DeleteAll();
        // Saved right after the deletion, so the emptied settings are also what is stored.
        store.Save();
        Codes::Modules::LinkingSystem::LevelStatus::ResetForTests();
        Codes::Modules::AchievementSystem::DataModel::AchievementStatus::ResetForTests();
        Codes::Modules::Loader::AssetsLoader::ResetForTests();
        Codes::Modules::GameManager::ResetForTests();
        Codes::Modules::Transition::LevelTransitionManager::ResetForTests();
        // Reached through the class and not through a flow, so what is left in it outlives the
        // level that put it there unless it is emptied here.
        Codes::FlowMachine::BaseStateMainFlow::pendingStateEvents().clear();
        Stickers().calls.clear();
        engine::Resources::Clear();
    }
    static void UseLevelTable(const std::vector<std::tuple<int, std::string, std::string>>& rows) {
        LevelTableForTests::UseLevelTable(rows);
    }

    // A pause-menu configuration named `name` showing `menu`, with achievements of those keys.
    static std::shared_ptr<PauseMenuConfig> Config(const std::string& name, const std::string& menu,
                                                   const std::vector<std::string>& keys = {"L999_A0", "L999_A1"}) {
        // Makes a new object on each call, even for equal arguments. Two levels given the same
        // name and menu therefore hold different pointers, and a test can show that reuse does not
        // rest on the pointer.
        auto config = std::make_shared<PauseMenuConfig>();
        config->name = name;
        config->menuPrefabAddress = menu;
        for (const auto& key : keys) {
            auto item = std::make_shared<Codes::Modules::AchievementSystem::DataModel::AchievementInfoItem>();
            item->key = key;
            config->achievementInfoItems.push_back(item);
        }
        return config;
    }

    // The persistent UI object, as "_Persistent" has it.
    void MakeUI() {
        auto& root = engine::GameObject::Create("UIRoot");
        // Keeps the UI alive across LoadSceneNow, so MakeUI can come before LoadLevel and one
        // manager can serve several levels in a row.
        engine::DontDestroyOnLoad(root);
        auto& canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("UICanvas", &root.transform());
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        auto& menuRoot = engine::GameObject::CreateWith<engine::RectTransform>("PauseMenuRoot", &canvasObject.transform());
        auto& uiObject = engine::GameObject::Create("UISystem", &root.transform());
        uiInput = &uiObject.AddComponent<Codes::Modules::InputSystem::UIInput>();
        manager = &uiObject.AddComponent<UISystemManager>();
        // The references are set by hand after AddComponent, so they must be in place before the
        // first engine step starts the manager.
        manager->pauseMenuRoot = &menuRoot.transform();
        manager->uiCanvas = canvas.get();
        manager->inputController = uiInput.get();
        pauseMenuRoot = &menuRoot.transform();
    }
    // The test level with `config`, and the UI; the first frame starts them.
    void LoadLevel(std::shared_ptr<PauseMenuConfig> config) {
        // No frame runs between the load and the assignment below, so the flow has its
        // configuration before it starts.
        engine::SceneManager::LoadSceneNow("LTestLevel");
        flow = engine::FindObjectOfType<LTestLevelFlow>();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(flow);
        flow->pauseMenuConfig = std::move(config);
    }
    // "Entry" on the first frame, then "Introduction" and, one frame later, "Interaction".
    void PlayToInteraction() {
        // The state is asserted at both ends, so a change in the flow's timing fails here and not
        // in a later expectation. After a first load the debut's menu is still loading on return,
        // so callers step further before they read it.
        e.step(2);
        ASSERT_TRUE(flow->IsInState("Entry"));
        flow->TriggerState("Introduction");
        e.step(1);
        ASSERT_TRUE(flow->IsInState("Interaction"));
    }
    // The lookup's result is dereferenced unchecked, so the model must already be in the
    // container.
    UISystemModel& Model() { return *UISystemContainer::Instance()->GetModel<UISystemModel>(); }
    UISystemModule& Module() { return *UISystemContainer::Instance()->GetModule<UISystemModule>(); }
    // Shows whether a menu was loaded twice or an old one left behind. -1 means there is no root,
    // for example when MakeUI was not called, and so differs from 0 for an empty one.
    int MenusUnderRoot() const { return pauseMenuRoot ? pauseMenuRoot->childCount() : -1; }
    // Null when no menu is loaded or its controller has another type. Both templates carry this
    // controller, so both are found. The manager must be set before the call.
    DefaultStickersPauseMenuController* Notebook() {
        return dynamic_cast<DefaultStickersPauseMenuController*>(manager->pauseMenu());
    }
    // Counts lines that contain the part, not occurrences: a line that holds it twice adds 1.
    int Count(const std::vector<std::string>& lines, const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    // The warning a requested sound leaves when its table is absent, which lets tests count sounds
    // by id without audio. The id ends the text, so a search for id 1 would also match a line for
    // id 12.
    static std::string Sound(int id) { return "tbAmbientSound is null. id: " + std::to_string(id); }

    // Pointer clicks as the player makes them: an event system that raycasts the UI canvas, and a
    // click (move there, press, release: a frame each) on the middle of a UI object, seen through
    // the camera its canvas renders with during a level.
    void AddEventSystem() { engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>(); }
    void ClickOn(const engine::Transform& target) {
        auto* canvasOf = target.gameObject().GetComponentInParent<engine::Canvas>(true);
        const engine::Camera* camera = canvasOf ? canvasOf->rootCanvas()->eventCamera() : nullptr;
        // Worked out once before the three frames, so a target that is still moving may have left
        // the point by the time of the press.
        const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(camera, target.position());
        auto& input = engine::InputSystem::Current();
        for (auto action : {engine::InputEvent::PointerAction::Move, engine::InputEvent::PointerAction::Down,
                            engine::InputEvent::PointerAction::Up}) {
            input.QueuePointer(input.mouse(), engine::Mouse::kPointerId, action, at);
            e.step(1);
        }
    }

    // Declared before the other members, so it is destroyed after them and the references below
    // are released while the engine still exists.
    engine::HeadlessEngine e;
    engine::Log::SinkId sink = 0;
    // Filled by the sink. Reset does not clear them, but GoogleTest makes a new fixture object for
    // each test, so they start empty.
    std::vector<std::string> errors, warnings, infos;
    // References and not plain pointers: a Ref tests false once its object is destroyed.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Transform> pauseMenuRoot;
    engine::Ref<Codes::Modules::InputSystem::UIInput> uiInput;
    engine::Ref<UISystemManager> manager;
    // Set by LoadLevel, or by hand in the tests that load the persistent scene. It is looked up
    // again after each level load.
    engine::Ref<LTestLevelFlow> flow;
};

}  // namespace ui_test

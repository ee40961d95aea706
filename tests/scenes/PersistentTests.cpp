// "_Persistent" as the game loads it, beside a level scene that brings no event system: the
// scene's own event system is the only one, and a pointer click on the pause menu reaches the
// button's handler. Its UI system object runs a level's query on its own panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Codes/Modules/QuerySystem/Gameplay/Data/QueryDataNodes.h"
#include "Codes/Modules/QuerySystem/Gameplay/QueryService.h"
#include "Codes/Modules/QuerySystem/QueryPanelController.h"
#include "Codes/Modules/QuerySystem/Tree/QueryElements.h"
#include "Codes/Modules/UISystem/PauseMenu/MenuRightOptionsController.h"
#include "Codes/Modules/UISystem/UISystemFixture.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "support/TestPaths.h"

namespace ui_test {
namespace {

using PersistentSceneTest = UISystemFixture;

TEST_F(PersistentSceneTest, ItsOneEventSystemCarriesAClickOnThePauseMenuIntoALevel) {
    engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    engine::SceneManager::LoadSceneNow("_Persistent");
    manager = UISystemManager::Instance();
    ASSERT_TRUE(manager);
    uiInput = manager->inputController.get();
    engine::SceneManager::LoadSceneNow("LTestLevel");
    flow = engine::FindObjectOfType<LTestLevelFlow>();
    ASSERT_TRUE(flow);
    flow->pauseMenuConfig = Config("L001PauseMenu", "DefaultStickersPauseMenu.prefab", {"L001_A0", "L001_A1"});
    PlayToInteraction();
    e.step(60 * 6);  // the debut's page closes again
    ASSERT_NE(Notebook(), nullptr);

    auto systems = engine::FindObjectsOfType<engine::EventSystem>();
    ASSERT_EQ(systems.size(), 1u) << "one event system, the persistent one";
    EXPECT_EQ(engine::EventSystem::current(), systems.front());
    EXPECT_EQ(systems.front()->gameObject().name(), "UIEventSystem");

    const int at = engine::Time::frameCount();
    engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(
        std::to_string(at + 1) + " key escape down\n" + std::to_string(at + 2) + " key escape up\n", "menu key"));
    e.step(60);  // the notebook has opened
    ASSERT_TRUE(Model().isPauseMenuOpen.Value());
    auto* options = Notebook()->gameObject().GetComponentInChildren<MenuRightOptionsController>(true);
    ASSERT_TRUE(options && options->buttonResume);
    engine::Transform* resume = &options->buttonResume->transform();
    ClickOn(*resume);
    EXPECT_FALSE(Model().isPauseMenuOpen.Value()) << "the click on Resume closed the menu";
    e.step(3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The query face is the manager, which forwards to the QueryService beside it: the level's query
// shows on the persistent panels, QueryServiceCommand loads it and closes the panel, and the
// automatic confirmation comes back to the manager.
TEST_F(PersistentSceneTest, TheUIObjectRunsALevelsQueryOnItsOwnPanels) {
    using namespace Codes::Modules::QuerySystem;
    engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    engine::SceneManager::LoadSceneNow("_Persistent");
    manager = UISystemManager::Instance();
    ASSERT_TRUE(manager);
    auto* service = manager->GetComponent<Gameplay::QueryService>();
    ASSERT_TRUE(service) << "the QueryService sits on the UI system object";
    ASSERT_TRUE(service->queryController && service->timerPanelController);
    EXPECT_EQ(Gameplay::IQueryUISystem::Current(), static_cast<Gameplay::IQueryUISystem*>(manager.get()))
        << "the manager is the query face";
    QueryPanelController& panel = *service->queryController;
    QueryTimerPanelController& timer = *service->timerPanelController;

    engine::SceneManager::LoadSceneNow("LTestLevel");
    flow = engine::FindObjectOfType<LTestLevelFlow>();
    ASSERT_TRUE(flow);
    flow->pauseMenuConfig = Config("L001PauseMenu", "DefaultStickersPauseMenu.prefab", {"L001_A0"});
    PlayToInteraction();
    EXPECT_EQ(manager->queryService.get(), service) << "taken from its own object at start";
    EXPECT_EQ(panel.transform().localScale().x, 0.0f) << "folded until a query opens it";

    const auto dir = std::filesystem::temp_directory_path() / "persistent-query";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Ask.json") << R"({"name": "Ask", "nodes": [
        {"id": "e", "type": "EntryQueryNode"},
        {"id": "q", "type": "SequenceDataNode", "data": {"entries": [{"text": "Stay or go?"}]}},
        {"id": "o", "type": "BranchOptionDataNode", "data": {"entries": [{"text": "Stay"}, {"text": "Go"}]},
         "dynamicOutputs": [{"name": "Stay", "type": "QueryFlow"}, {"name": "Go", "type": "QueryFlow"}]}],
      "connections": [
        {"from": {"node": "e", "port": "Output"}, "to": {"node": "q", "port": "Input"}},
        {"from": {"node": "q", "port": "Output"}, "to": {"node": "o", "port": "Input"}}]})";
    flow->levelQueryDataGraph = QueryDataGraph::LoadFile<QueryDataGraph>(dir / "Ask.json");
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(flow->levelQueryDataGraph);

    // The question form of the command loads the current level's query.
    Codes::Modules::UISystem::QueryServiceCommand load(Gameplay::Data::SequenceQueryContent("ignored"));
    EXPECT_EQ(load.operation, Codes::Modules::UISystem::EQueryServiceOperation::CreateQueryQuestion);
    UISystemContainer::Instance()->SendCommand(load);
    EXPECT_TRUE(service->isRunning());
    EXPECT_EQ(panel.questionText->text(), "Stay or go?");
    EXPECT_TRUE(panel.isOpen);
    auto* second = panel.GetOptionTransform(1);
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(second->GetComponentInChildren<engine::UIText>()->text(), "Go");
    EXPECT_FALSE(panel.GetOptionTransform(2)->gameObject().activeSelf());
    e.step(60);
    EXPECT_EQ(panel.transform().localScale().x, 1.0f) << "the panel unfolded";

    // The player moves the highlight down; 5 s after the opening the manager gets the choice.
    Module().MoveQueryOptionDown(1);
    bool managerHeldTheChoice = false;
    ASSERT_TRUE(e.stepUntil(
        [&] {
            managerHeldTheChoice |= manager->SelectedOptionIndex() == 1;
            return !service->isRunning();
        },
        60 * 6));
    EXPECT_TRUE(managerHeldTheChoice);
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                            [](const std::string& line) { return line.find("Selected Index: 1, Selected: Go") != std::string::npos; }),
              1);
    EXPECT_FALSE(panel.isOpen) << "the finished walk closed the panel";

    // The timer goes through the manager to the timer panel.
    manager->OpenTimerPanel(61999);
    EXPECT_EQ(timer.timerText->text(), "61s");
    e.step(60);
    EXPECT_EQ(timer.transform().localScale().x, 1.0f);
    manager->CloseTimerPanel();

    // The branch form closes the query panel.
    manager->OpenQueryPanel();
    EXPECT_TRUE(panel.isOpen);
    Codes::Modules::QuerySystem::Tree::BranchQueryElement branch;
    Codes::Modules::UISystem::QueryServiceCommand close(branch);
    EXPECT_EQ(close.operation, Codes::Modules::UISystem::EQueryServiceOperation::CreateOptions);
    UISystemContainer::Instance()->SendCommand(close);
    EXPECT_FALSE(panel.isOpen);
    close.operation = static_cast<Codes::Modules::UISystem::EQueryServiceOperation>(5);
    EXPECT_THROW(UISystemContainer::Instance()->SendCommand(close), std::out_of_range);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace ui_test

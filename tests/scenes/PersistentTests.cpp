// "_Persistent" as the game loads it, beside a level scene that brings no event system: the
// scene's own event system is the only one, and a pointer click on the pause menu reaches the
// button's handler.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Codes/Modules/UISystem/PauseMenu/MenuRightOptionsController.h"
#include "Codes/Modules/UISystem/UISystemFixture.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"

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
    engine::InputSystem::Current().PlayScript(engine::InputScript::Parse(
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

}  // namespace
}  // namespace ui_test

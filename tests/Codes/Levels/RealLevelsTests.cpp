// Sweeps over the real levels L000 to L006, L010 to L016, L018, L020 and L025: left a hundred times over, each visit builds the
// level's container, the unload frees it with its models, and nothing run during the teardown
// (a destroy listener, an OnDestroy) builds a new one that would outlive the level; and every
// sticker the shipped catalogue gives a level is one its pause menu holds (the stickers the
// level's flow, its do-nothing check and the level selection work with).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "support/BuiltScenes.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/TestPaths.h"

namespace {

// A model that counts how many of it exist.
struct TrackedModel : MorvLib::MVCContainer::AbstractModel {
    static inline int live = 0;
    TrackedModel() { ++live; }
    ~TrackedModel() override { --live; }
    void OnInit() override {}
};

// The real levels' scenes.
const std::vector<std::string>& LevelScenes() {
    static const std::vector<std::string> scenes = testsupport::BuiltLevels();
    return scenes;
}

class RealLevelsTest : public Tests::Levels::LevelScenarioFixture {};

}  // namespace

TEST_F(RealLevelsTest, AHundredVisitsOfTheRealLevelsKeepNoContainer) {
    engine::SceneRegistry::Register("Elsewhere", [](engine::Scene) { engine::GameObject::Create("Nothing"); });
    TrackedModel::live = 0;
    namespace Kit = Codes::Levels::Common::Kit;
    const auto& scenes = LevelScenes();
    for (int visit = 0; visit < 100; ++visit) {
        const std::string& scene = scenes[static_cast<size_t>(visit) % scenes.size()];
        SCOPED_TRACE(scene + ", visit " + std::to_string(visit));
        LoadLevel(scene);
        if (HasFatalFailure()) return;
        e.step(30);  // the level plays for a moment: its components wake and register
        ASSERT_EQ(Kit::LiveLevelContainers().size(), 1u) << "the level works in its one container";
        Kit::LiveLevelContainers().front()->AttachModel<TrackedModel>(std::make_shared<TrackedModel>());
        ASSERT_EQ(TrackedModel::live, 1);

        engine::SceneManager::LoadSceneNow("Elsewhere");
        ASSERT_TRUE(Kit::LiveLevelContainers().empty()) << scene << "'s container outlives it";
        ASSERT_EQ(TrackedModel::live, 0) << "the level's container is left behind";
    }
}

TEST_F(RealLevelsTest, EveryShippedStickerOfALevelIsInItsPauseMenu) {
    std::ifstream file(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources/Modules/AchievementInfo/Achievement Asset Config.json");
    ASSERT_TRUE(file) << "the built catalogue";
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::regex itemPath("Items/((L[0-9]+)_A[0-9]+)\"");
    for (const std::string& scene : LevelScenes()) {
        SCOPED_TRACE(scene);
        std::set<std::string> catalogue;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), itemPath); it != std::sregex_iterator(); ++it)
            if ((*it)[2] == scene) catalogue.insert((*it)[1]);
        // L015, L016, L021, L025, L035, L038, L054, L056, L058, L059, L061, L066, L074, L076, L077, L085, L087, L093, L094, L096, L097, L098 and L102 give no achievements: neither the catalogue nor their pause menus have a sticker of them.
        EXPECT_EQ(catalogue.empty(), scene == "L015" || scene == "L016" || scene == "L021" || scene == "L025" || scene == "L035" || scene == "L038" ||
                                         scene == "L054" ||
                                         scene == "L056" || scene == "L058" || scene == "L059" || scene == "L061" || scene == "L066" ||
                                         scene == "L074" || scene == "L076" || scene == "L077" ||
                                         scene == "L085" ||
                                         scene == "L087" ||
                                         scene == "L093" || scene == "L094" || scene == "L096" || scene == "L097" || scene == "L098" ||
                                         scene == "L102");
        engine::SceneManager::LoadSceneNow(scene);
        auto* provider = dynamic_cast<Codes::Modules::UISystem::IPauseMenuProvider*>(
            engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>(true));
        ASSERT_NE(provider, nullptr);
        auto config = provider->GetPauseConfigData();
        ASSERT_NE(config, nullptr);
        std::set<std::string> menu;
        for (const auto& item : config->achievementInfoItems) menu.insert(item->key);
        EXPECT_EQ(catalogue, menu) << "a sticker outside the level's pause menu can never be unlocked there";
    }
}

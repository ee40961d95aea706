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

#include "Codes/Levels/L000/Container/TutorialContainer.h"
#include "Codes/Levels/L001/Container/BirthContainer.h"
#include "Codes/Levels/L002/Container/PrepareBreakfastContainer.h"
#include "Codes/Levels/L003/Container/WaitInBusStopContainer.h"
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Levels/L005/Container/WaitRainStopContainer.h"
#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"
#include "Codes/Levels/L010/Container/SpookyNightContainer.h"
#include "Codes/Levels/L011/Container/WaitForBatonContainer.h"
#include "Codes/Levels/L012/Container/GoalkeeperContainer.h"
#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"
#include "Codes/Levels/L014/Container/StudyFinalContainer.h"
#include "Codes/Levels/L015/Container/FinalEndsContainer.h"
#include "Codes/Levels/L016/Container/WaitForHolidayContainer.h"
#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"
#include "Codes/Levels/L018/Container/WaitForCarouselContainer.h"
#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"
#include "Codes/Levels/L020/Container/WaitInBathContainer.h"
#include "Codes/Levels/L021/Container/ParkingGameContainer.h"
#include "Codes/Levels/L022/Container/WaitForGiftContainer.h"
#include "Codes/Levels/L023/Container/PlayCardsContainer.h"
#include "Codes/Levels/L024/Container/WaitInHideSeekContainer.h"
#include "Codes/Levels/L025/Container/WaitForOnlineShoppingContainer.h"
#include "Codes/Levels/L026/Container/SneakOutContainer.h"
#include "Codes/Levels/L027/Container/StarGazeContainer.h"
#include "Codes/Levels/L028/Container/WaitForParentsLectureContainer.h"
#include "Codes/Levels/L029/Container/WaitForCountdownContainer.h"
#include "Codes/Levels/L031/Container/WaitForAdmissionNoticeContainer.h"
#include "Codes/Levels/L032/Container/DriveToAirportContainer.h"
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuConfig.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

// A model that counts how many of it exist.
struct TrackedModel : MorvLib::MVCContainer::AbstractModel {
    static inline int live = 0;
    TrackedModel() { ++live; }
    ~TrackedModel() override { --live; }
    void OnInit() override {}
};

struct LevelContainer {
    const char* scene;
    std::function<bool()> exists;
    std::function<MorvLib::MVCContainer::IFrameworkContainer*()> get;
};

template <class T>
LevelContainer Of(const char* scene) {
    return {scene, [] { return T::HasInstance(); }, [] { return T::Container(); }};
}

const std::vector<LevelContainer>& Levels() {
    static const std::vector<LevelContainer> levels = {
        Of<Codes::Levels::L000::Container::TutorialContainer>("L000"),
        Of<Codes::Levels::L001::Container::BirthContainer>("L001"),
        Of<Codes::Levels::L002::Container::PrepareBreakfastContainer>("L002"),
        Of<Codes::Levels::L003::Container::WaitInBusStopContainer>("L003"),
        Of<Codes::Levels::L004::Container::WaitInClassContainer>("L004"),
        Of<Codes::Levels::L005::Container::WaitRainStopContainer>("L005"),
        Of<Codes::Levels::L006::Container::MobileGameAdContainer>("L006"),
        Of<Codes::Levels::L010::Container::SpookyNightContainer>("L010"),
        Of<Codes::Levels::L011::Container::WaitForBatonContainer>("L011"),
        Of<Codes::Levels::L012::Container::GoalkeeperContainer>("L012"),
        Of<Codes::Levels::L013::Container::WaitForAwardContainer>("L013"),
        Of<Codes::Levels::L014::Container::StudyFinalContainer>("L014"),
        Of<Codes::Levels::L015::Container::FinalEndsContainer>("L015"),
        Of<Codes::Levels::L016::Container::WaitForHolidayContainer>("L016"),
        Of<Codes::Levels::L017::Container::WaitForTrafficContainer>("L017"),
        Of<Codes::Levels::L018::Container::WaitForCarouselContainer>("L018"),
        Of<Codes::Levels::L019::Container::WaitInAmusementContainer>("L019"),
        Of<Codes::Levels::L020::Container::WaitInBathContainer>("L020"),
        Of<Codes::Levels::L021::Container::ParkingGameContainer>("L021"),
        Of<Codes::Levels::L022::Container::WaitForGiftContainer>("L022"),
        Of<Codes::Levels::L023::Container::PlayCardsContainer>("L023"),
        Of<Codes::Levels::L024::Container::WaitInHideSeekContainer>("L024"),
        Of<Codes::Levels::L025::Container::WaitForOnlineShoppingContainer>("L025"),
        Of<Codes::Levels::L026::Container::SneakOutContainer>("L026"),
        Of<Codes::Levels::L027::Container::StarGazeContainer>("L027"),
        Of<Codes::Levels::L028::Container::WaitForParentsLectureContainer>("L028"),
        Of<Codes::Levels::L029::Container::WaitForCountdownContainer>("L029"),
        Of<Codes::Levels::L031::Container::WaitForAdmissionNoticeContainer>("L031"),
        Of<Codes::Levels::L032::Container::DriveToAirportContainer>("L032"),
        Of<Codes::Levels::L033::Container::WaitInPlaneContainer>("L033"),
    };
    return levels;
}

class RealLevelsTest : public Tests::Levels::LevelScenarioFixture {};

}  // namespace

TEST_F(RealLevelsTest, AHundredVisitsOfTheRealLevelsKeepNoContainer) {
    engine::SceneRegistry::Register("Elsewhere", [](engine::Scene) { engine::GameObject::Create("Nothing"); });
    TrackedModel::live = 0;
    const auto& levels = Levels();
    for (int visit = 0; visit < 100; ++visit) {
        const LevelContainer& level = levels[static_cast<size_t>(visit) % levels.size()];
        SCOPED_TRACE(std::string(level.scene) + ", visit " + std::to_string(visit));
        LoadLevel(level.scene);
        if (HasFatalFailure()) return;
        e.step(30);  // the level plays for a moment: its components wake and register
        ASSERT_TRUE(level.exists()) << "the level works in its container";
        level.get()->AttachModel<TrackedModel>(std::make_shared<TrackedModel>());
        ASSERT_EQ(TrackedModel::live, 1);

        engine::SceneManager::LoadSceneNow("Elsewhere");
        for (const LevelContainer& any : levels) ASSERT_FALSE(any.exists()) << any.scene << "'s container outlives it";
        ASSERT_EQ(TrackedModel::live, 0) << "the level's container is left behind";
    }
}

TEST_F(RealLevelsTest, EveryShippedStickerOfALevelIsInItsPauseMenu) {
    std::ifstream file(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources/Modules/AchievementInfo/Achievement Asset Config.json");
    ASSERT_TRUE(file) << "the built catalogue";
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::regex itemPath("Items/((L[0-9]+)_A[0-9]+)\"");
    for (const LevelContainer& level : Levels()) {
        SCOPED_TRACE(level.scene);
        std::set<std::string> catalogue;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), itemPath); it != std::sregex_iterator(); ++it)
            if ((*it)[2] == level.scene) catalogue.insert((*it)[1]);
        // L015, L016, L021 and L025 give no achievements: neither the catalogue nor their pause menus have a sticker of them.
        const std::string scene = level.scene;
        EXPECT_EQ(catalogue.empty(), scene == "L015" || scene == "L016" || scene == "L021" || scene == "L025");
        engine::SceneManager::LoadSceneNow(level.scene);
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

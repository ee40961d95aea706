// The game as a player runs it, in process: the real start-up ("_Launch", the persistent scene,
// the hand-over) into a chosen scene, the way `moments --scene NAME` plays it, on the build's own
// data. The census checks that every built scene has what the level pattern asks for, live; the
// other tests show the fidget panel, the goal title and the hero's hint cloud where a player meets
// them, by the pixels of the drawn frame and the sound engine's calls. The pictures are kept as
// artefacts under <build>/tests/artefacts/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L000GameStart/L000GameStartLevelFlow.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/Interactbles/HintThinkingBubble.h"
#include "Codes/Levels/Common/Rendering/BrinvelOutLinePostProcess.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DoNothingDetectors.h"
#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "Codes/Modules/AchievementSystem/UnlockStickerStack.h"
#include "Codes/Modules/AudioSystem/AudioSystemUtility.h"
#include "Codes/Modules/Fidget/Core/FidgetSystem.h"
#include "Codes/Modules/Fidget/Core/FidgetToyState.h"
#include "Codes/Modules/Fidget/Core/LightingBulbController.h"
#include "Codes/Modules/Fidget/FidgetUnit/AbstractFidgetToyUnitController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableBase.h"
#include "Codes/Levels/Common/Title/LevelTitleController.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/ProjectGlobalConfig.h"
#include "Codes/Modules/SharedDataDirNotice.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "Codes/Modules/UISystem/ConfigSettings/ConfigSettingsController.h"
#include "engine/scene/RectTransform.h"
#include "Codes/StartupSequence.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Screen.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundEngine.h"
#include "engine/audio/SoundEngineSettings.h"
#include "engine/app/InputScript.h"
#include "engine/core/Log.h"
#include "engine/frame/FrameRender.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/WorldText.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/L000/L000Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "tests/Codes/GameProcessForTests.h"
#include "support/BuiltScenes.h"
#include "support/CaseName.h"
#include "support/Artefacts.h"
#include "support/ScreenRects.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using Codes::FlowMachine::LevelFlowBase;
using Codes::Modules::Fidget::Core::FidgetSystem;
using Codes::Levels::Common::Title::LevelTitleController;

using testsupport::kArtefacts;

class AssembledGame : public ::testing::Test {
protected:
    static void ClearUi() {
        if (Codes::Modules::UISystem::UISystemContainer::HasInstance())
            Codes::Modules::UISystem::UISystemContainer::Instance()->Clear();
    }
    void SetUp() override {
        ClearUi();
        GameProcessForTests::StartOnBuildData();
        auto settings = std::make_shared<engine::audio::SoundEngineSettings>();
        settings->output = "record";
        engine::Resources::Register(engine::audio::SoundEngineSettings::kResourceName, settings);
        Brinvale::Constants::SortingLayerName::ConfigureEngine();
        engine::Screen::SetResolution(1280, 720, false);
        fs::create_directories(kArtefacts);
    }
    void TearDown() override {
        e.engine().Shutdown();
        engine::SettingsStore::Current().DeleteAll();
        GameProcessForTests::ResetProcessState();
        ClearUi();
        Codes::StartupSequence::firstGameLevel = Codes::StartupSequence::kFirstGameLevel;
    }

    // Starts the game into `scene` (a level through the start-up, as `moments --scene`) and
    // steps until the scene runs; a level also until its flow has left "Entry".
    void Start(const std::string& scene) {
        Codes::StartupSequence::firstGameLevel = scene;
        engine::SceneManager::LoadSceneNow("_Launch");
        ASSERT_TRUE(e.stepUntil([&] { return engine::SceneManager::GetSceneByName(scene).IsValid(); }, 60 * 20))
            << scene << " was not loaded";
        // A level (a scene with a level flow of its own) runs until its flow has left "Entry".
        e.step(1);
        flow = engine::FindObjectOfType<LevelFlowBase>();
        if (flow && flow->gameObject().scene().name() != scene) flow = nullptr;
        if (flow) {
            engine::Ref<LevelFlowBase> ref(flow);
            ASSERT_TRUE(e.stepUntil([&] { return ref && !ref->IsInState("Entry"); }, 60 * 10))
                << scene << "'s flow did not leave Entry";
        }
        e.step(2);
    }

    void PressKey(const std::string& key, int downFrames = 3) {
        const int at = engine::Time::frameCount();
        engine::PlayScript(engine::InputSystem::Current(), 
            engine::InputScript::Parse(std::to_string(at + 1) + " key " + key + " down\n" + std::to_string(at + 1 + downFrames) +
                                           " key " + key + " up\n",
                                       "test keys"));
        e.step(downFrames + 2);
    }

    // A pixel of the drawn frame, x and y from the bottom-left corner (as screen points are).
    static engine::Color Pixel(int x, int y) { return engine::Graphics::ScreenBuffer()->DevicePixel(x, y); }
    static engine::Color PixelAt(const engine::Camera& camera, const engine::Vector3& world) {
        const engine::Vector3 p = camera.WorldToScreenPoint(world);
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static float Distance(const engine::Color& a, const engine::Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }
    static void Keep(const std::string& name) { EXPECT_TRUE(engine::Graphics::SaveScreenshot((kArtefacts / name).string())); }

    // The times (unscaled) the sound of a sound-table id was posted to the sound engine.
    static std::vector<double> Posted(int soundTableId) {
        std::vector<double> out;
        auto row = Codes::Modules::AudioSystem::AudioSystemUtility::GetSoundEventHub(soundTableId);
        auto* recorder = engine::audio::SoundEngine::Current().recorder();
        if (!row || !recorder) return out;
        for (const auto& call : recorder->Calls("PostEvent"))
            if (!call.args.empty() && call.args[0] == std::to_string(row->SoundEventId)) out.push_back(call.time);
        return out;
    }

    engine::HeadlessEngine e;
    LevelFlowBase* flow = nullptr;
};

// ---------------------------------------------------------------- the census

class SceneCensus : public AssembledGame, public ::testing::WithParamInterface<std::string> {};

// The census's checks that a planted fault must fail (CensusPlanted below): each gives what is
// wrong, or nothing.
//
// The goal title enters the view: once it has slid in, its words lie inside the level camera's
// view (a title drawn where no camera looks passes every check of its parts).
std::string TitleOutOfView(const LevelTitleController& title, const engine::Camera& camera) {
    if (!title.title) return "the goal title has no text";
    const engine::Bounds b = title.title->bounds();
    const engine::Vector3 lo = camera.WorldToViewportPoint(b.min()), hi = camera.WorldToViewportPoint(b.max());
    const float x0 = std::min(lo.x, hi.x), x1 = std::max(lo.x, hi.x), y0 = std::min(lo.y, hi.y), y1 = std::max(lo.y, hi.y);
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return "the goal title draws nothing";
    if (x0 < 0 || y0 < 0 || x1 > 1 || y1 > 1)
        return "the goal title \"" + title.title->text() + "\" lies outside the view (viewport " + std::to_string(x0) + ", " +
               std::to_string(y0) + " to " + std::to_string(x1) + ", " + std::to_string(y1) + ")";
    return {};
}
// Every hint an item shows has its row in the bubble table with its icon template: the key the
// item names, or "Grab", which the hero's hint cloud shows for an item that names none.
std::vector<std::string> HintsWithoutRow(const std::vector<Codes::Modules::InteractableSystem::Core::InteractableBase*>& items,
                                         const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<std::string> out;
    for (auto* item : items) {
        const std::string key = item->hintIconKeyName.empty() ? "Grab" : item->hintIconKeyName;
        std::string uri;
        for (const auto& [k, u] : rows)
            if (k == key) uri = u;
        if (uri.empty()) out.push_back(item->gameObject().name() + " shows \"" + key + "\", which has no row of the bubble table");
        else if (!engine::Prefab::Find(std::string(Codes::Modules::Loader::ProjectGlobalConfig::BubblePrefabFolder) + uri + ".prefab"))
            out.push_back(item->gameObject().name() + " shows \"" + key + "\", whose icon template " + uri + " is missing");
    }
    return out;
}
std::vector<std::pair<std::string, std::string>> BubbleRows() {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : Codes::Modules::Loader::AssetsLoader::ConfigTables->TbBubbleConfig().DataList())
        rows.emplace_back(row->keyName, row->resUri);
    return rows;
}

// What the persistent UI gives every scene: the UI system with its fidget-toy panel, each toy's
// data and template, the bulb, and a toy on show once a level has left "Entry".
void CheckPersistentUi(bool isLevel) {
    auto* manager = Codes::Modules::UISystem::UISystemManager::Instance();
    ASSERT_NE(manager, nullptr) << "the persistent UI";
    auto* fidget = manager->gameObject().GetComponentInChildren<FidgetSystem>(true);
    ASSERT_NE(fidget, nullptr) << "the UI system object has its fidget-toy system";
    EXPECT_TRUE(fidget->isActiveAndEnabled());
    EXPECT_EQ(FidgetSystem::Instance(), fidget);
    EXPECT_TRUE(fidget->toyPanelRoot && fidget->inputController && fidget->lightingBulbController);
    ASSERT_EQ(fidget->toyInfos.size(), 3u);
    std::set<std::string> units;
    for (const auto& toy : fidget->toyInfos) {
        SCOPED_TRACE(toy->key);
        auto prefab = engine::Prefab::Find(std::string(Codes::Modules::Fidget::Core::FidgetToyDataItem::PrefabPath) +
                                           toy->toyPrefabName);
        ASSERT_TRUE(prefab) << "its template";
        EXPECT_GT(toy->maxHitCount, 0);
        EXPECT_TRUE(engine::SettingsStore::Current().HasKey("FidgetToyState_" + toy->key)) << "its saved record";
    }
    if (isLevel) {
        auto* toy = fidget->GetCurToyUnitController();
        ASSERT_NE(toy, nullptr) << "a toy is on show after the level left Entry";
        EXPECT_TRUE(toy->HasToyData());
        EXPECT_TRUE(toy->transform().IsChildOf(*fidget->toyPanelRoot));
    }
}

TEST_P(SceneCensus, TheSceneHasWhatThePatternAsksForAndItIsLive) {
    const std::string scene = GetParam();
    Start(scene);
    // The story's levels and their variants get the level template's parts; the menus (the start
    // menu, the title screen) only the persistent UI.
    const bool isLevel = testsupport::KindOf(scene) != testsupport::SceneKind::Menu;
    const std::string level = testsupport::LevelOf(scene);
    if (isLevel) {
        ASSERT_NE(flow, nullptr) << "a level has its flow";
    }
    CheckPersistentUi(isLevel);
    if (scene == "L000GameStart") {
        // The start menu's main actor, with the menu's input, is the game's main actor.
        auto* actor = Codes::Modules::GameManager::Instance()
                          ->GetMainActor<Codes::Levels::L000GameStart::GameStartMenuMainActorController>();
        ASSERT_NE(actor, nullptr) << "the start menu's main actor";
        EXPECT_EQ(actor->gameObject().scene().name(), scene);
        auto* menuFlow = engine::FindObjectOfType<Codes::Levels::L000GameStart::L000GameStartLevelFlow>();
        ASSERT_NE(menuFlow, nullptr);
        EXPECT_EQ(actor->GetInputController(), static_cast<Codes::Modules::InputSystem::GameInput*>(menuFlow->inputController.get()));
    }
    if (!isLevel) return;

    // The goal title: the controller the flow drives, with the title the flow writes.
    auto* title = dynamic_cast<LevelTitleController*>(flow->levelTitleController.get());
    ASSERT_NE(title, nullptr) << "the flow has its goal-title controller";
    EXPECT_TRUE(title->isActiveAndEnabled());
    ASSERT_TRUE(title->title && title->titleEndingSuffix && title->slashLine && title->slashLinePivot &&
                title->titleLocator && title->checkBoxGroupAnimator && title->frameOutlineGroupControl);
    ASSERT_TRUE(flow->titleText);
    EXPECT_EQ(&title->title->gameObject(), &flow->titleText->gameObject()) << "the title it marks is the one shown";
    EXPECT_FALSE(title->title->text().empty());
    EXPECT_TRUE(flow->pageText && !flow->pageText->text().empty());

    // The frame outline on the level's main camera, with its lines.
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    auto* frame = camera->GetComponentInChildren<FrameOutlineGroupControl>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame, title->frameOutlineGroupControl.get()) << "the title widens and narrows the level's frame";
    ASSERT_TRUE(frame->frameOutlineL && frame->frameOutlineR);
    EXPECT_FALSE(frame->frameOutlineL->_lineRenderers.empty());

    // The page transition's data, the game's own asset, and the pause menu's configuration with
    // the level's stickers.
    const auto realTransition = Scenes::Templates::DefaultMangaTransition();
    ASSERT_TRUE(realTransition) << "the game's page transition loads";
    EXPECT_EQ(flow->mangaTransitionData.get(), realTransition.get())
        << "the transition asset is " << Scenes::Templates::kDefaultMangaTransition;
    ASSERT_TRUE(flow->pauseMenuConfig);
    EXPECT_FALSE(flow->pauseMenuConfig->menuPrefabAddress.empty());
    // Every level but L015, L016, L021, L025, L035, L038, L054, L056, L058, L059, L061, L066, L074, L076, L077, L085, L087, L093, L094, L096, L097, L098 and L102, which give no achievements, has its stickers.
    EXPECT_EQ(flow->pauseMenuConfig->achievementInfoItems.empty(),
              (level == "L015" || level == "L016" || level == "L021" || level == "L025" || level == "L035" || level == "L038" ||
               level == "L054" || level == "L056" || level == "L058" || level == "L059" || level == "L061" || level == "L066" ||
               level == "L074" || level == "L076" || level == "L077" ||
               level == "L085" ||
               level == "L087" ||
               level == "L093" || level == "L094" || level == "L096" || level == "L097" || level == "L098" ||
               level == "L102"))
        << "the level's stickers";
    for (const auto& item : flow->pauseMenuConfig->achievementInfoItems)
        EXPECT_EQ(item->key.rfind(level + "_", 0), 0u) << item->key << " is one of " << level << "'s stickers";
    // The notebook loaded from it once the level is played, with a page sticker and a top-bar
    // sticker per achievement.
    namespace AS = Codes::Modules::AchievementSystem;
    const size_t stickers = flow->pauseMenuConfig->achievementInfoItems.size();
    engine::Ref<LevelFlowBase> played(flow);
    ASSERT_TRUE(e.stepUntil([&] { return played && !played->IsInState("Introduction"); }, 60 * 20));
    // The do-nothing sticker: an idle play of the level unlocks the entry the do-nothing command
    // picks, which is a sticker marked for doing nothing, or nothing at all (a level whose stickers
    // are all deeds tells no idle player he did one). A marked sticker is the list's last one, and
    // its level watches for input from the end of "Introduction", so an idle play does give it.
    {
        using AS::UnlockCurrentDoNothingCommand;
        const auto& items = flow->pauseMenuConfig->achievementInfoItems;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] && items[i]->isDoNothingAchievement) {
                EXPECT_EQ(i + 1, items.size()) << items[i]->key << ", a do-nothing sticker, is not the last of the list";
            }
        }
        const auto idle = UnlockCurrentDoNothingCommand::DoNothingEntry(flow->pauseMenuConfig.get());
        if (idle) {
            EXPECT_TRUE(idle->isDoNothingAchievement) << "an idle play gives " << idle->key << ", a deed";
            EXPECT_TRUE(played && played->IsDetectingDoNothing())
                << level << " has the do-nothing sticker " << idle->key << " but does not watch for input";
        }
    }
    // The goal title has slid in by now (it shows at "Introduction"): it is in the view.
    e.step(60);
    if (played) {
        if (auto* live = engine::Camera::FindEnabled("Level Main Camera")) {
            const std::string outOfView = TitleOutOfView(*title, *live);
            EXPECT_TRUE(outOfView.empty()) << outOfView;
        }
    }
    const bool loaded = e.stepUntil(
        [&] {
            auto* page = engine::FindObjectOfType<AS::AbstractMenuStickerController>();
            return page && page->gameObject().GetComponentsInChildren<AS::AbstractBaseStickerUnit>(true).size() == stickers;
        },
        60 * 3);
    EXPECT_TRUE(loaded) << "the pause menu's page has its " << stickers << " stickers";
    auto* top = engine::FindObjectOfType<AS::AbstractTopStickerController>();
    ASSERT_NE(top, nullptr) << "the pause menu's top sticker bar";
    EXPECT_EQ(top->gameObject().GetComponentsInChildren<AS::AbstractTopStickerUnit>(true).size(), stickers);
    // Every sticker picture is a mesh renderer with its mesh: the page's, the top bar's and the
    // flying copy the top bar sends to the page.
    auto hasMesh = [](const engine::Component* renderer) {
        const auto* filter = renderer ? renderer->gameObject().GetComponent<engine::MeshFilter>() : nullptr;
        return filter && filter->sharedMesh() && filter->sharedMesh()->vertexCount() > 0;
    };
    auto* page = engine::FindObjectOfType<AS::AbstractMenuStickerController>();
    ASSERT_NE(page, nullptr);
    const auto pageUnits = page->gameObject().GetComponentsInChildren<AS::GeneralMenuStickerUnit>(true);
    EXPECT_EQ(pageUnits.size(), stickers);
    for (auto* unit : pageUnits) {
        SCOPED_TRACE(unit->gameObject().name() + " on the page");
        EXPECT_TRUE(hasMesh(unit->sticker.get())) << "the page's sticker has its mesh";
    }
    const auto topUnits = top->gameObject().GetComponentsInChildren<AS::GeneralTopStickerUnit>(true);
    EXPECT_EQ(topUnits.size(), stickers);
    for (auto* unit : topUnits) {
        SCOPED_TRACE(unit->gameObject().name() + " on the top bar");
        EXPECT_TRUE(hasMesh(unit->stickerMesh.get())) << "the top bar's sticker has its mesh";
        ASSERT_TRUE(unit->flyingSticker) << "the flying copy's template";
        engine::GameObject& flying = engine::Instantiate(*unit->flyingSticker, nullptr);
        const auto* renderer = flying.GetComponentInChildren<engine::MeshRenderer>(true);
        EXPECT_TRUE(hasMesh(renderer)) << "the flying copy's sticker has its mesh";
        engine::Destroy(flying);
    }

    // Hint bubbles: every icon an item asks for is a row of the bubble table with its template,
    // and every walking hero that touches things has its hint cloud.
    for (const std::string& missing : HintsWithoutRow(engine::FindObjectsOfType<Codes::Modules::InteractableSystem::Core::InteractableBase>(), BubbleRows()))
        ADD_FAILURE() << missing;
    for (auto* actor : engine::FindObjectsOfType<Codes::Modules::InteractableSystem::Actors::InteractableActor>()) {
        if (!actor->gameObject().GetComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>())
            continue;
        SCOPED_TRACE(actor->gameObject().name() + " walks");
        auto* bubble = dynamic_cast<Codes::Levels::Common::Interactbles::HintThinkingBubble*>(actor->actorHint.get());
        ASSERT_NE(bubble, nullptr) << "the walking hero has its hint cloud";
        EXPECT_TRUE(bubble->enabled()) << "(its object is hidden while the hero walks to a target)";
        EXPECT_TRUE(bubble->mainBubble && bubble->inBubbleIconContainer);
    }
}

// Every built game scene: the menus, the story's levels and their variants.
INSTANTIATE_TEST_SUITE_P(BuiltScenes, SceneCensus, ::testing::ValuesIn(testsupport::AllBuiltScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The stickers' data marks the ones for doing nothing, and the loader reads the mark: L047's wait
// for Vickey is one; the deeds that the four levels' last stickers are (the broken door, the
// territory win, the couch and the window, every letter of the credits) are not, nor is a sticker
// whose data says nothing of it.
TEST_F(AssembledGame, TheStickersDataMarksTheStickersForDoingNothing) {
    namespace Data = Codes::Modules::AchievementSystem::DataModel;
    Data::RegisterResourceLoaders();
    for (auto [key, marked] : std::vector<std::pair<std::string, bool>>{
             {"L047_A3", true}, {"L003_A3", true}, {"L047_A0", false}, {"L060_A3", false},
             {"L069_A3", false}, {"L088_A3", false}, {"L101_A3", false}}) {
        auto item = engine::Resources::Load<Data::AchievementInfoItem>("Modules/AchievementInfo/Items/" + key);
        ASSERT_TRUE(item) << key;
        EXPECT_EQ(item->isDoNothingAchievement, marked) << key;
    }
}

// The list the census reads is the builders' marks, kind and all, and the build reads the same
// marks for its generated routes (tests/BuiltScenes.cmake).
TEST(BuiltScenesList, HoldsEveryMarkedSceneWithItsKind) {
    const auto& built = Codes::StartupSequence::BuiltScenes();
    EXPECT_EQ(built.size(), Codes::StartupSequence::GameLevels().size());
    for (const std::string& scene : Codes::StartupSequence::GameLevels()) EXPECT_TRUE(built.contains(scene)) << scene;
    // Variants and menus are in the list by their marks, whatever their names.
    using Kind = testsupport::SceneKind;
    const struct {
        const char* scene;
        Kind kind;
        const char* of;
    } known[] = {{"L000GameStart", Kind::Menu, "L000GameStart"}, {"L000Title", Kind::Menu, "L000Title"},
                 {"L025BadNetwork", Kind::Variant, "L025"},       {"L033Cheat", Kind::Variant, "L033"},
                 {"L001", Kind::Level, "L001"},                  {"L039", Kind::Level, "L039"}};
    for (const auto& k : known) {
        SCOPED_TRACE(k.scene);
        ASSERT_TRUE(built.contains(k.scene));
        EXPECT_EQ(built.at(k.scene).kind, k.kind);
        EXPECT_EQ(built.at(k.scene).of, k.of);
    }
    for (const auto& [name, scene] : built) {
        if (scene.kind == Kind::Variant) {
            EXPECT_TRUE(built.contains(scene.of) && built.at(scene.of).kind == Kind::Level) << name << " of " << scene.of;
        }
    }
}

TEST(BuiltScenesList, TheBuildReadsTheSameList) {
    std::ifstream file(MOMENTS_BUILT_SCENES_FILE);
    ASSERT_TRUE(file) << MOMENTS_BUILT_SCENES_FILE;
    std::set<std::string> fromBuild, fromGame;
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) fromBuild.insert(line);
    for (const auto& [name, scene] : Codes::StartupSequence::BuiltScenes())
        fromGame.insert(name + " " + Codes::StartupSequence::KindName(scene.kind) + " " + scene.of);
    EXPECT_EQ(fromBuild, fromGame) << "tests/BuiltScenes.cmake reads the builders' marks as the game does";
}

// The census fails each fault planted in a real level: a variant whose name no rule foresees
// joins the census by its mark; a title moved where no camera looks; a hint whose key lost its
// row in the bubble table (the table as the level's data holds it, less that row).
class CensusPlanted;
struct PlantedCase {
    const char* name;
    std::function<std::vector<std::string>(CensusPlanted&)> plant;  // the census's findings after the plant
};
class CensusPlanted : public AssembledGame, public ::testing::WithParamInterface<PlantedCase> {
public:
    using AssembledGame::e;
    using AssembledGame::flow;
    using AssembledGame::Start;
};
TEST_P(CensusPlanted, TheCensusFailsThePlantedFault) {
    const auto findings = GetParam().plant(*this);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(findings.empty()) << "the census passes the planted fault: " << GetParam().name;
}
INSTANTIATE_TEST_SUITE_P(
    Census, CensusPlanted,
    ::testing::Values(
        PlantedCase{"a variant named past any rule",
                    [](CensusPlanted&) {
                        Codes::StartupSequence::MarkGameLevel("L003PlantedLongVariantName", testsupport::SceneKind::Variant, "L003");
                        const auto scenes = testsupport::AllBuiltScenes();
                        std::vector<std::string> found;
                        if (std::find(scenes.begin(), scenes.end(), "L003PlantedLongVariantName") != scenes.end())
                            found.push_back("the planted variant is a census case");
                        // (The planted mark leaves the list again.)
                        const_cast<std::map<std::string, Codes::StartupSequence::BuiltScene>&>(Codes::StartupSequence::BuiltScenes())
                            .erase("L003PlantedLongVariantName");
                        Codes::StartupSequence::GameLevels().erase("L003PlantedLongVariantName");
                        return found;
                    }},
        PlantedCase{"a title that never enters the view",
                    [](CensusPlanted& g) {
                        g.Start("L003");
                        std::vector<std::string> found;
                        auto* title = dynamic_cast<LevelTitleController*>(g.flow->levelTitleController.get());
                        auto* camera = engine::Camera::FindEnabled("Level Main Camera");
                        if (!title || !camera) return found;
                        g.e.step(240);
                        const std::string before = TitleOutOfView(*title, *camera);
                        EXPECT_TRUE(before.empty()) << "unplanted, L003's title is in view: " << before;
                        title->titleLocator->SetLocalPosition(title->titleLocator->localPosition() + engine::Vector3(0, 40, 0));
                        g.e.step(1);
                        if (std::string out = TitleOutOfView(*title, *camera); !out.empty()) found.push_back(out);
                        return found;
                    }},
        PlantedCase{"a hint key dropped from the level's data",
                    [](CensusPlanted& g) {
                        g.Start("L003");
                        const auto items = engine::FindObjectsOfType<Codes::Modules::InteractableSystem::Core::InteractableBase>();
                        auto rows = BubbleRows();
                        EXPECT_TRUE(HintsWithoutRow(items, rows).empty()) << "unplanted, L003's hints have their rows";
                        std::erase_if(rows, [](const auto& r) { return r.first == "Talk"; });
                        return HintsWithoutRow(items, rows);
                    }}),
    [](const ::testing::TestParamInfo<PlantedCase>& info) { return testsupport::CaseName(info.param.name); });

// ---------------------------------------------------------------- the fidget panel

// The panel's lower-left part, inside its background (the panel hangs from the bottom-right
// corner of the 1280x720 screen), clear of the toys and of the levels' frame lines.
constexpr int kPanelX = 1280 - 24 - 280, kPanelY = 24 + 70;

// In a level, Tab slides the panel in (with its sound) and the button toy on show takes the
// next presses: the first unboxes it, the next count and press its cap down with the press
// sound; the bulb shows the progress; left alone for a second the panel slides out again.
TEST_F(AssembledGame, TabOpensTheFidgetPanelInALevelAndItsButtonToyCounts) {
    Start("L002");
    ASSERT_TRUE(e.stepUntil([&] { return flow->IsInState("Interaction"); }, 60 * 20));
    e.step(10);
    engine::FrameRender::Render();
    const engine::Color before = Pixel(kPanelX, kPanelY);
    auto* fidget = FidgetSystem::Instance();
    ASSERT_NE(fidget, nullptr);
    auto* button = dynamic_cast<Codes::Modules::Fidget::FidgetUnit::FidgetToyButton*>(fidget->GetCurToyUnitController());
    ASSERT_NE(button, nullptr) << "the first toy in play order is the button";

    PressKey("tab");
    e.step(20);
    engine::FrameRender::Render();
    EXPECT_GT(Distance(Pixel(kPanelX, kPanelY), before), 0.1f) << "the panel is drawn over the level";
    EXPECT_EQ(Posted(FidgetSystem::kPanelSoundId).size(), 2u) << "the close at start-up and this open";
    PressKey("tab");  // unboxes
    const float capRest = button->buttonTop->localPosition().y;
    PressKey("tab", 1);  // the first point
    const float capPressed = button->buttonTop->localPosition().y;
    EXPECT_LT(capPressed, capRest) << "the cap goes down";
    e.step(20);
    engine::FrameRender::Render();
    Keep("fidget-panel-open.png");
    EXPECT_EQ(button->toyState->playedCount, 1.0f);
    auto* bulbText = fidget->lightingBulbController->fillText.get();
    ASSERT_NE(bulbText, nullptr);
    EXPECT_EQ(bulbText->text(), "0.03");
    EXPECT_EQ(Posted(Codes::Modules::Fidget::FidgetUnit::FidgetToyButton::kPressSoundId).size(), 1u);
    EXPECT_NEAR(button->buttonTop->localPosition().y, button->buttonUpY, 1e-3f) << "and up again";

    e.step(75);  // more than a second without a press
    engine::FrameRender::Render();
    EXPECT_FALSE(Codes::Modules::UISystem::UISystemContainer::Instance()
                     ->GetModel<Codes::Modules::UISystem::UISystemModel>()
                     ->isFidgetPanelOpen.Value());
    EXPECT_LT(Distance(Pixel(kPanelX, kPanelY), before), 0.05f) << "the panel has slid out";
}

// Each toy of the game in its turn: with the toys before it spent, the panel shows it, drawn
// over the panel's background, and it counts as its kind does: a press for the button toys
// (after the unboxing press), a point per half second of held Tab for the bubble.
struct ToyCase {
    const char* key;
    std::vector<const char*> spent;  // the toys before it, saved as played out
    bool hold;                       // counted by holding Tab
    float pointsAfter;               // after unboxing, one press or a 1.2 s hold
    const char* bulb;
};

class EachToy : public AssembledGame, public ::testing::WithParamInterface<ToyCase> {};

TEST_P(EachToy, ShowsOnThePanelAndCounts) {
    const ToyCase& c = GetParam();
    for (const char* key : c.spent) {
        Codes::Modules::Fidget::Core::FidgetToyState state(key, 0);
        state.playedCount = 1000;
        state.broken = state.unBoxed = true;
        engine::SettingsStore::Current().SetString(std::string("FidgetToyState_") + key, state.ToJson().dump());
    }
    Start("L002");
    ASSERT_TRUE(e.stepUntil([&] { return flow->IsInState("Interaction"); }, 60 * 20));
    auto* fidget = FidgetSystem::Instance();
    auto* toy = fidget->GetCurToyUnitController();
    ASSERT_NE(toy, nullptr);
    EXPECT_EQ(toy->toyKey, c.key);
    PressKey("tab");  // opens the panel
    PressKey("tab");  // unboxes
    if (c.hold) {
        PressKey("tab", 72);  // 1.2 s
    } else {
        PressKey("tab");
    }
    EXPECT_EQ(toy->toyState->playedCount, c.pointsAfter);
    e.step(2);
    EXPECT_EQ(fidget->lightingBulbController->fillText->text(), c.bulb);
    engine::FrameRender::Render();
    // The toy's middle, 50 units below the panel's middle, against the panel's own background.
    const int centreX = 1280 - 24 - 150, centreY = 24 + 180 - 50;
    EXPECT_GT(Distance(Pixel(centreX, centreY), Pixel(kPanelX, kPanelY)), 0.1f) << "the toy is drawn on the panel";
    Keep(std::string("fidget-toy-") + c.key + ".png");
}

INSTANTIATE_TEST_SUITE_P(GameToys, EachToy,
                         ::testing::Values(ToyCase{"FidgetButton", {}, false, 1.0f, "0.03"},
                                           ToyCase{"ButtonToy", {"FidgetButton"}, false, 1.0f, "0.03"},
                                           ToyCase{"BubbleToy", {"FidgetButton", "ButtonToy"}, true, 2.0f, "0.10"}),
                         [](const auto& info) { return std::string(info.param.key); });

// In the tutorial, Tab does nothing before the toy lesson and opens the panel during it.
TEST_F(AssembledGame, TabOpensTheFidgetPanelInTheTutorialsToyLesson) {
    Start("L000");
    auto& model = *Codes::Modules::UISystem::UISystemContainer::Instance()->GetModel<Codes::Modules::UISystem::UISystemModel>();
    PressKey("tab");
    EXPECT_FALSE(model.isFidgetPanelOpen.Value()) << "before its lesson";
    float lesson = 0;
    for (const auto& [name, time] : Scenes::L000::Timeline())
        if (std::string(name) == "ShowFidgetToyGuide") lesson = time;
    const double introduction = engine::Time::time();
    while (engine::Time::time() - introduction < lesson + 1.0) e.step(1);
    ASSERT_FALSE(model.isFidgetPanelOpen.Value()) << "not opened by the lesson itself";
    engine::FrameRender::Render();
    const engine::Color before = Pixel(kPanelX, kPanelY);
    PressKey("tab");
    e.step(20);
    EXPECT_TRUE(model.isFidgetPanelOpen.Value());
    engine::FrameRender::Render();
    EXPECT_GT(Distance(Pixel(kPanelX, kPanelY), before), 0.1f) << "the panel is drawn over the lesson";
    Keep("fidget-panel-tutorial.png");
}

// ---------------------------------------------------------------- the goal title

// The title slides in from the left when a level shows its goal: mid-slide its check box is
// drawn left of where it comes to rest, and at rest it stands in the frame's top-left corner.
TEST_F(AssembledGame, TheGoalTitleSlidesInWhenALevelStarts) {
    Codes::StartupSequence::firstGameLevel = "L001";
    engine::SceneManager::LoadSceneNow("_Launch");
    LevelTitleController* title = nullptr;
    ASSERT_TRUE(e.stepUntil(
        [&] {
            auto* f = engine::FindObjectOfType<LevelFlowBase>();
            title = f ? dynamic_cast<LevelTitleController*>(f->levelTitleController.get()) : nullptr;
            return title && title->titleLocator->localPosition().x > title->titleLocatorHideX + 1.0f;
        },
        60 * 20));
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    const engine::Transform& box = title->checkBoxGroupAnimator->transform();
    // On the way: the check box has come onto the screen.
    ASSERT_TRUE(e.stepUntil([&] { return camera->WorldToScreenPoint(box.position()).x > 20; }, 60));
    const float midX = title->titleLocator->localPosition().x;
    EXPECT_GT(midX, title->titleLocatorHideX);
    EXPECT_LT(midX, title->titleLocatorShowX - 0.5f) << "still sliding";
    engine::FrameRender::Render();
    Keep("goal-title-mid-slide.png");
    const engine::Vector3 midBox = box.position();
    const engine::Color boxColour = PixelAt(*camera, midBox);

    e.step(60);
    EXPECT_NEAR(title->titleLocator->localPosition().x, title->titleLocatorShowX, 1e-3f);
    engine::FrameRender::Render();
    EXPECT_LT(Distance(PixelAt(*camera, box.position()), boxColour), 0.05f) << "the check box, now at rest";
    EXPECT_GT(Distance(PixelAt(*camera, midBox), boxColour), 0.1f) << "the slide moved it on";
}

// At a level's end the title is ticked with its sound, struck through and the finish melody
// plays: the check at 1.5 s after "End", the line from 2.1 s, the melody at 2.8 s.
TEST_F(AssembledGame, ALevelsEndTicksAndStrikesTheTitleWithItsSounds) {
    Start("L002");
    auto* title = dynamic_cast<LevelTitleController*>(flow->levelTitleController.get());
    ASSERT_NE(title, nullptr);
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(e.stepUntil([&] { return flow->IsInState("End"); }, 60 * 60)) << "the idle route ends the level";
    const double end = engine::Time::unscaledTime();
    engine::Ref<engine::Transform> tick = title->checkBoxGroupAnimator->transform().Find("CheckMark");
    engine::Ref<LevelTitleController> alive(title);
    ASSERT_TRUE(tick);
    EXPECT_FALSE(tick->gameObject().activeSelf());
    engine::FrameRender::Render();
    // The slash line's left part, once drawn: a tenth along the title, through its first line.
    const float width = title->TitleWidth();
    ASSERT_GT(width, 0.5f);
    auto lineStart = [&] { return title->slashLinePivot->TransformPoint({width * 0.1f, 0, 0}); };
    const engine::Color unstruck = PixelAt(*camera, lineStart());

    // 2.9 s after "End" (L002 leaves it at 3 s): ticked, the line growing, the melody played.
    while (engine::Time::unscaledTime() - end < 2.9) e.step(1);
    ASSERT_TRUE(alive && tick);
    EXPECT_TRUE(tick->gameObject().activeSelf()) << "ticked";
    EXPECT_GT(title->slashLinePivot->localScale().x, 0.0f) << "the line is being drawn";
    engine::FrameRender::Render();
    EXPECT_GT(Distance(PixelAt(*camera, lineStart()), unstruck), 0.1f) << "the slash line crosses the title";
    Keep("goal-title-struck.png");
    auto check = Posted(LevelTitleController::kCheckSoundId);
    auto melody = Posted(LevelTitleController::kFinishMelodyId);
    ASSERT_EQ(check.size(), 1u);
    ASSERT_EQ(melody.size(), 1u);
    EXPECT_NEAR(check[0] - end, 1.5, 0.05);
    EXPECT_NEAR(melody[0] - end, 2.8, 0.05);
}

// ---------------------------------------------------------------- the hint cloud

// L003's Adam next to the flyer man: the cloud opens with the "Talk" icon the man asks for, drawn
// above Adam.
// The mix as a player hears it at the loudest moment of the first hour: the tutorial's end, where
// the goal title's tick, the level-finish melody and the sticker's flight come over the tutorial's
// music. Rendered frame by frame as the output takes it, every sample stays within full scale
// (the master limiter holds the peak at its ceiling) and the moment is still loud.
TEST_F(AssembledGame, TheTutorialsEndIsMixedWithinFullScale) {
    Start("L000");
    auto* recorder = engine::audio::SoundEngine::Current().recorder();
    ASSERT_NE(recorder, nullptr);
    const int framesPerStep = engine::audio::SoundEngine::Current().sampleRate() / 60;
    float peak = 0.0f;
    int beyond = 0;
    for (int frame = 0; frame < 56 * 60; ++frame) {
        for (float s : recorder->Render(framesPerStep)) {
            peak = std::max(peak, std::fabs(s));
            beyond += std::fabs(s) > 1.0f;
        }
        e.step(1);
    }
    EXPECT_FALSE(Posted(100000008).empty()) << "the finish melody came";
    EXPECT_EQ(beyond, 0) << "samples past full scale; the loudest " << peak;
    EXPECT_LE(peak, engine::audio::Mixer::kCeiling + 1e-6f);
    EXPECT_GT(peak, 0.5f) << "the end is loud";
}

TEST_F(AssembledGame, TheHerosHintCloudShowsTheIconOfTheItemInReach) {
    Start("L003");
    ASSERT_TRUE(e.stepUntil([&] { return flow->IsInState("Interaction"); }, 60 * 20));
    auto* adam = engine::GameObject::Find("Adam");
    ASSERT_NE(adam, nullptr);
    auto* actor = adam->GetComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    auto* bubble = dynamic_cast<Codes::Levels::Common::Interactbles::HintThinkingBubble*>(actor->actorHint.get());
    ASSERT_NE(bubble, nullptr);
    auto* man = engine::GameObject::Find("FlyerMan");
    ASSERT_NE(man, nullptr);
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    engine::FrameRender::Render();
    const engine::Color empty = PixelAt(*camera, bubble->inBubbleIconContainer->position());
    // Walk Adam to the man (he stands to Adam's right).
    const int at = engine::Time::frameCount();
    engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(std::to_string(at + 1) + " key d down\n", "walk"));
    const bool reached = e.stepUntil([&] { return bubble->currentIcon.alive(); }, 60 * 30);
    engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(std::to_string(engine::Time::frameCount() + 1) + " key d up\n", "stop"));
    ASSERT_TRUE(reached) << "an item came into reach";
    e.step(30);
    auto* icon = bubble->currentIcon->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(icon && icon->sprite());
    EXPECT_EQ(icon->sprite()->name, "HintIconTalk") << "the icon the flyer man asks for";
    EXPECT_NEAR(bubble->mainBubble->transform().localScale().x, bubble->mainBubbleScale.x, 1e-3f) << "open";
    engine::FrameRender::Render();
    Keep("hint-cloud.png");
    EXPECT_GT(Distance(PixelAt(*camera, bubble->inBubbleIconContainer->position()), empty), 0.1f) << "the icon is drawn";
}

// ---------------------------------------------------------------- the paused UI over the level

// The paused UI hides the level wherever it lies. Paused with the menu key (and the settings
// opened from the menu where asked), a picture drawn with the level's art and one drawn
// without it are the same inside the UI's parts; with the UI's canvas switched off the two
// differ there, so the level does draw under those parts (L002's toaster lies under the
// settings' values).
struct PausedCase {
    const char* scene;
    bool settings;  // the settings opened from the pause menu
};

class PausedOverLevel : public AssembledGame, public ::testing::WithParamInterface<PausedCase> {
protected:
    // Everything the level's scene draws (its renderers and its own canvases) on or off; the
    // level's cameras still draw the UI's canvas where the level gives it a camera.
    void LevelArt(bool on) {
        const std::string scene = GetParam().scene;
        if (!on) {
            switchedOff.clear();
            for (auto* r : engine::FindObjectsOfType<engine::Renderer>())
                if (r->enabled() && r->gameObject().scene().name() == scene) switchedOff.emplace_back(r);
            for (auto* c : engine::FindObjectsOfType<engine::Canvas>())
                if (c->enabled() && c->gameObject().scene().name() == scene) switchedOff.emplace_back(c);
        }
        for (auto& component : switchedOff)
            if (component) component->SetEnabled(on);
    }
    // The drawn frame's pixels inside `r`, with or without the level's art (switched back on).
    std::vector<engine::Color> Pixels(const engine::Rect& r, bool withLevel) {
        std::vector<engine::Color> out;
        if (!withLevel) LevelArt(false);
        engine::FrameRender::Render();
        if (!withLevel) LevelArt(true);
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(720, static_cast<int>(r.y + r.height)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(1280, static_cast<int>(r.x + r.width)); ++x)
                out.push_back(Pixel(x, y));
        return out;
    }
    // How many pixels inside `r` the level's art changes.
    int LevelPixels(const engine::Rect& r) {
        const auto with = Pixels(r, true), without = Pixels(r, false);
        int changed = 0;
        for (size_t i = 0; i < with.size(); ++i) changed += Distance(with[i], without[i]) > 0.02f;
        return changed;
    }
    // The screen rectangle of a part of a screen canvas: on an overlay canvas its world corners
    // are pixels, on a camera canvas the canvas's camera shows them.
    static engine::Rect ScreenRect(const engine::Transform& t) { return testsupport::ScreenRect(t); }
    void MenuKey(const std::string& key, int thenFrames = 20) {
        PressKey(key);
        e.step(thenFrames);  // menu presses act a little after the key
    }
    std::vector<engine::Ref<engine::Component>> switchedOff;
};

TEST_P(PausedOverLevel, NothingOfTheLevelShowsThroughThePausedUi) {
    const PausedCase c = GetParam();
    Start(c.scene);
    ASSERT_TRUE(e.stepUntil([&] { return flow->IsInState("Interaction"); }, 60 * 20));
    e.step(30);
    MenuKey("escape", 90);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f) << "paused";
    if (c.settings) {
        MenuKey("s");
        MenuKey("s");
        MenuKey("space", 40);
    }

    // The parts to look at: the settings' card with its values, or the page's sticker slots.
    std::vector<std::pair<std::string, engine::Rect>> parts;
    if (c.settings) {
        auto* settings = engine::FindObjectOfType<Codes::Modules::UISystem::ConfigSettingsController>();
        ASSERT_TRUE(settings && settings->gameObject().activeInHierarchy()) << "the settings are open";
        const engine::Transform* card = settings->transform().Find("Backdrop");
        ASSERT_NE(card, nullptr);
        parts.emplace_back("the settings' card", ScreenRect(*card));
    } else {
        for (auto* unit : engine::FindObjectsOfType<Codes::Modules::AchievementSystem::GeneralMenuStickerUnit>())
            if (unit->gameObject().activeInHierarchy() && unit->stickerBg)
                parts.emplace_back(unit->bindAchievementKey + "'s slot", ScreenRect(unit->stickerBg->transform()));
        ASSERT_EQ(parts.size(), flow->pauseMenuConfig->achievementInfoItems.size()) << "a slot per sticker";
    }
    for (const auto& [name, rect] : parts) {
        SCOPED_TRACE(name);
        ASSERT_GT(rect.width * rect.height, 40.0f * 40.0f) << "(" << rect.x << ", " << rect.y << ") " << rect.width << " x " << rect.height;
        EXPECT_EQ(LevelPixels(rect), 0) << "the level shows through at (" << rect.x << ", " << rect.y << ") " << rect.width << " x "
                                        << rect.height;
    }
    engine::FrameRender::Render();
    Keep(std::string("paused-") + c.scene + (c.settings ? "-settings" : "") + ".png");

    // Without the UI's canvas the level is seen in those parts.
    auto* canvas = Codes::Modules::UISystem::UISystemManager::Instance()->uiCanvas.get();
    ASSERT_NE(canvas, nullptr);
    canvas->SetEnabled(false);
    int underParts = 0;
    for (const auto& [name, rect] : parts) underParts += LevelPixels(rect);
    EXPECT_GT(underParts, 200) << "the level draws where the paused UI lies";
    if (c.settings && std::string(c.scene) == "L002") {
        auto* toaster = engine::GameObject::Find("Toaster");
        ASSERT_NE(toaster, nullptr);
        auto* camera = engine::Camera::FindEnabled("Level Main Camera");
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 p = camera->WorldToScreenPoint(toaster->transform().position());
        const engine::Rect around(p.x - 20, p.y - 20, 40, 40);
        EXPECT_TRUE(parts[0].second.Contains(engine::Vector2{p.x, p.y})) << "the toaster lies under the settings' card";
        EXPECT_GT(LevelPixels(around), 400) << "the toaster is drawn there";
    }
    canvas->SetEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Levels, PausedOverLevel,
                         ::testing::Values(PausedCase{"L002", true}, PausedCase{"L002", false}, PausedCase{"L003", false},
                                           PausedCase{"L005", true}),
                         [](const auto& info) { return std::string(info.param.scene) + (info.param.settings ? "Settings" : "Page"); });

// ---------------------------------------------------------------- the notebook in the tutorial

// The tutorial's lesson lines are world texts in the page's upper half. In L000 the notebook
// shows half open only the way an unlock shows it (the tutorial debuts no pause menu; its own
// unlock comes when "End" is entered, after the last line has faded): here an unlock's page
// command half-opens it during the notebook lesson, whose line is on the screen. Half open, the
// notebook (through the canvas, in pixels) lies below the line (through the level's camera) and
// the line's pixels are the same drawn with and without the notebook. Opened with the menu key,
// the notebook comes to its open place, which covers the screen but for a margin, the line too, as
// in every level.
TEST_F(AssembledGame, TheHalfOpenNotebookLeavesTheTutorialsLessonLineClear) {
    namespace UI = Codes::Modules::UISystem;
    Start("L000");
    float lesson = 0;
    for (const auto& [name, time] : Scenes::L000::Timeline())
        if (std::string(name) == "ShowNotebookGuide") lesson = time;
    const double introduction = engine::Time::time();
    while (engine::Time::time() - introduction < lesson + 2.0) e.step(1);
    ASSERT_TRUE(flow && flow->IsInState("Interaction"));

    auto* lineObject = engine::GameObject::Find("NotebookText");
    ASSERT_NE(lineObject, nullptr);
    auto* line = lineObject->GetComponent<engine::WorldText>();
    ASSERT_TRUE(line && !line->text().empty());
    ASSERT_GT(line->color().a, 0.9f) << "the notebook lesson's line is shown";
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    line->ForceMeshUpdate();
    const engine::Bounds b = line->textBounds();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vector3& local : {b.min(), b.max(), engine::Vector3(b.min().x, b.max().y, 0), engine::Vector3(b.max().x, b.min().y, 0)}) {
        const engine::Vector3 p = camera->WorldToScreenPoint(line->transform().TransformPoint(local));
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const engine::Rect words(x0, y0, x1 - x0, y1 - y0);
    ASSERT_TRUE(words.width > 100 && words.x >= 0 && words.y >= 0 && words.x + words.width <= 1280 && words.y + words.height <= 720)
        << "the line on the screen at (" << words.x << ", " << words.y << ") " << words.width << " x " << words.height;

    auto* menu = engine::FindObjectOfType<UI::DefaultStickersPauseMenuController>(true);
    ASSERT_TRUE(menu && menu->menuLocator) << "the tutorial builds its notebook";
    auto& model = *UI::UISystemContainer::Instance()->GetModel<UI::UISystemModel>();
    UI::PausePanelPageCommand unlock(UI::PageOption::Unlock);
    UI::UISystemContainer::Instance()->SendCommand(unlock);
    e.step(90);  // the half-open move (0.5 s, on the unscaled clock) and the cover (0.5 s after 0.5 s)
    ASSERT_TRUE(model.isPauseMenuHalfShown.Value());
    EXPECT_NEAR(menu->menuLocator->anchoredPosition3D().y, menu->showHalfPosition.y, 1.0f) << "at the half-open place";
    const engine::Rect notebook = testsupport::ScreenRect(*menu->menuLocator);
    EXPECT_GT(notebook.y + notebook.height, 0.0f) << "the notebook's top edge shows above the bottom edge";
    EXPECT_LT(notebook.y + notebook.height, words.y) << "the notebook's top (" << notebook.y + notebook.height << ") lies below the line ("
                                                     << words.y << ")";
    auto pixels = [&](const engine::Rect& r) {
        engine::FrameRender::Render();
        std::vector<engine::Color> out;
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(720, static_cast<int>(r.y + r.height + 1)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(1280, static_cast<int>(r.x + r.width + 1)); ++x)
                out.push_back(Pixel(x, y));
        return out;
    };
    const auto with = pixels(words);
    Keep("tutorial-notebook-half-open.png");
    menu->menuLocator->gameObject().SetActive(false);
    const auto without = pixels(words);
    menu->menuLocator->gameObject().SetActive(true);
    ASSERT_EQ(with.size(), without.size());
    int changed = 0, inked = 0;
    for (size_t i = 0; i < with.size(); ++i) {
        changed += Distance(with[i], without[i]) > 0.02f;
        inked += Distance(with[i], line->color()) < 0.3f;
    }
    EXPECT_EQ(changed, 0) << "the half-open notebook is drawn over the line";
    EXPECT_GT(inked, 100) << "the line's words are drawn";
    UI::PausePanelPageCommand close(UI::PageOption::Close);
    UI::UISystemContainer::Instance()->SendCommand(close);
    e.step(90);
    ASSERT_FALSE(model.isPauseMenuHalfShown.Value());

    // Open with the menu key (the lesson has allowed it): the notebook fills the screen but for a
    // margin, so its edges show.
    PressKey("escape");
    e.step(120);  // scaled time stops with the pause: frames, not seconds
    ASSERT_TRUE(model.isPauseMenuOpen.Value()) << "the menu key opens the notebook in its lesson";
    const engine::Rect open = testsupport::ScreenRect(*menu->menuLocator);
    EXPECT_TRUE(open.x > 0 && open.y > 0 && open.x + open.width < 1280 && open.y + open.height < 720 && open.width > 1200 &&
                open.height > 650)
        << "the open notebook (" << open.x << ", " << open.y << ") " << open.width << " x " << open.height << " shows its edges";
    engine::FrameRender::Render();
    Keep("tutorial-notebook-open.png");
    PressKey("escape");
    e.step(90);
    EXPECT_FALSE(model.isPauseMenuOpen.Value());
}

// ---------------------------------------------------------------- the menu key during an unlock

// An unlock half-opens the notebook and flies the new sticker from the top bar into its slot
// (0.2 s, then 2.7 s). While it flies the UI keys are switched off on purpose: the menu key is
// refused, not queued, so Escape in those first seconds opens no pause menu, in every level;
// once the sticker has landed the key works again, while the notebook still shows half open.
class MenuKeyDuringUnlock : public AssembledGame, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuKeyDuringUnlock, IsRefusedWhileTheStickerFliesAndWorksOnceItHasLanded) {
    namespace UI = Codes::Modules::UISystem;
    using Codes::Modules::AchievementSystem::AchievementManager;
    using Codes::Modules::AchievementSystem::UnlockStickerStack;
    Start(GetParam());
    ASSERT_TRUE(flow);
    ASSERT_TRUE(e.stepUntil([&] { return flow->IsInState("Interaction"); }, 60 * 40));
    e.step(60 * 6);  // the debut's half-open page has closed again
    auto& model = *UI::UISystemContainer::Instance()->GetModel<UI::UISystemModel>();
    ASSERT_FALSE(model.isPauseMenuHalfShown.Value());
    ASSERT_TRUE(flow->pauseMenuConfig && !flow->pauseMenuConfig->achievementInfoItems.empty());
    const std::string key = flow->pauseMenuConfig->achievementInfoItems.front()->key;
    auto* achievements = AchievementManager::Instance();
    auto* stack = engine::FindObjectOfType<UnlockStickerStack>();
    ASSERT_TRUE(achievements && stack);

    const double unlocked = engine::Time::unscaledTime();
    ASSERT_TRUE(achievements->Unlock(key)) << key;
    ASSERT_TRUE(e.stepUntil([&] { return model.isPauseMenuHalfShown.Value(); }, 30)) << "the unlock half-opens the notebook";
    // Presses from the start of the flight to just before the landing (each press and its look
    // take 25 frames).
    for (const double at : {0.1, 0.6, 1.2, 1.8, 2.4}) {
        SCOPED_TRACE("Escape " + std::to_string(at) + " s after the unlock");
        while (engine::Time::unscaledTime() - unlocked < at) e.step(1);
        ASSERT_EQ(stack->FlightsInAir(), 1) << "the sticker still flies";
        PressKey("escape");
        e.step(20);
        EXPECT_FALSE(model.isPauseMenuOpen.Value()) << "the menu key is held while the sticker flies";
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game plays on";
    }
    ASSERT_TRUE(e.stepUntil([&] { return !model.isPauseMenuHalfShown.Value(); }, 60 * 3));
    const double landed = engine::Time::unscaledTime() - unlocked;
    EXPECT_NEAR(landed, 2.9, 0.15) << "the hold lasts the flight";
    EXPECT_EQ(stack->FlightsInAir(), 0);
    EXPECT_TRUE(stack->IsCloseMenuPending()) << "the half-open notebook closes later";

    PressKey("escape");
    e.step(20);
    EXPECT_TRUE(model.isPauseMenuOpen.Value()) << "the first press after the landing opens the pause menu";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, MenuKeyDuringUnlock, ::testing::Values("L002", "L100"));

// ---------------------------------------------------------------- a second instance

// A run whose data directory another instance holds saves nothing: it says so on screen from
// the start-up on, through the level, a bar of dark red at the top with the log's words in
// white; a run whose store saves shows no such bar.
TEST_F(AssembledGame, ARunOnADataDirectoryAnotherInstanceHoldsSaysOnScreenThatItSavesNothing) {
    const fs::path dir = fs::temp_directory_path() / ("moments-second-instance-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    auto first = std::make_unique<engine::SettingsStore>(dir);  // the other instance, holding the lock
    {
        engine::LogCapture log;
        engine::SettingsStore::OpenCurrent(dir, std::chrono::milliseconds(100));
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "another instance of the game is using the data directory"));
    }
    ASSERT_EQ(engine::SettingsStore::Current().dataDirHeldElsewhere(), dir);
    const std::string line = Codes::Modules::SharedDataDirNotice::Text(dir.string());

    // Across the top of the screen: the bar's colour at its left end, white letters in its middle.
    auto barDrawn = [] {
        engine::FrameRender::Render();
        const engine::Color left = Pixel(8, 720 - 8);
        int white = 0;
        for (int x = 200; x < 1080; x += 2)
            for (int y = 720 - 60; y < 720 - 4; y += 2) {
                const engine::Color c = Pixel(x, y);
                white += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
            }
        return left.r > 0.35f && left.g < 0.15f && left.b < 0.15f && white > 40;
    };

    Codes::StartupSequence::firstGameLevel = "L001";
    engine::SceneManager::LoadSceneNow("_Launch");
    Codes::Modules::SharedDataDirNotice* notice = nullptr;
    ASSERT_TRUE(e.stepUntil([&] { return (notice = engine::FindObjectOfType<Codes::Modules::SharedDataDirNotice>()) != nullptr; }, 60));
    e.step(1);
    EXPECT_TRUE(notice->isShowing()) << "at start-up";
    ASSERT_NE(notice->label(), nullptr);
    EXPECT_EQ(notice->label()->text(), line);
    EXPECT_TRUE(barDrawn()) << "at start-up";
    Keep("second-instance-start-up.png");

    ASSERT_TRUE(e.stepUntil([&] { return engine::SceneManager::GetSceneByName("L001").IsValid(); }, 60 * 20));
    e.step(120);
    EXPECT_TRUE(notice->isShowing()) << "in the level";
    EXPECT_TRUE(barDrawn()) << "in the level, over its picture";
    Keep("second-instance-level.png");

    // The other instance gone and a store that saves: no bar.
    first.reset();
    engine::SettingsStore::OpenCurrent(dir);
    ASSERT_TRUE(engine::SettingsStore::Current().dataDirHeldElsewhere().empty());
    e.step(1);
    EXPECT_FALSE(notice->isShowing());
    EXPECT_FALSE(barDrawn());
    engine::SettingsStore::CloseCurrent();
    fs::remove_all(dir);
}

// ---------------------------------------------------------------- the outline pass

// A solid cube, one flat quad a face (so each face has its own normal), half-size `h`.
std::shared_ptr<engine::Mesh> Cube(float h) {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    const engine::Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {-1.0f, 1.0f}) {
            const engine::Vector3 n = axes[a] * sign, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            const int base = static_cast<int>(vertices.size());
            for (auto [du, dv] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}})
                vertices.push_back((n + u * static_cast<float>(du) + v * static_cast<float>(dv)) * h);
            for (int k : {0, 1, 2, 2, 3, 0}) triangles.push_back(base + k);
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// The game's pipeline outlines what its cameras see: in a real level, a solid cube before the
// level's main camera is inked along its silhouette (a depth jump) and its creases (a normal
// jump), while its flat faces keep their colour and every pixel away from it (the level's flat
// pictures) stays as the camera drew it.
TEST_F(AssembledGame, TheOutlinePassInksWhereDepthOrNormalsJumpAndNothingElse) {
    Start("L001");
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    auto feature = std::dynamic_pointer_cast<BrinvelOutLineRendererFeature>(
        engine::RenderFeatures::Get(BrinvelOutLineRendererFeature::kName));
    ASSERT_TRUE(feature) << "the start-up puts the outline into the pipeline";
    ASSERT_TRUE(feature->PostData && feature->PostData->mat);
    ASSERT_EQ(camera->renderer(), engine::RenderPipeline::defaultRenderer());
    engine::RenderTexture& target = camera->targetTexture() ? *camera->targetTexture() : *engine::Graphics::ScreenBuffer();
    const int w = target.width(), hgt = target.height();

    camera->Render();
    std::vector<engine::Color> before(static_cast<size_t>(w) * hgt);
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) before[static_cast<size_t>(y) * w + x] = target.DevicePixel(x, y);

    const float h = 0.3f * camera->orthographicSize();
    const engine::Vector3 centre = camera->transform().position() + camera->transform().forward() * (4.0f * h);  // wholly past the near plane
    auto& cube = engine::GameObject::Create("OutlineProbeCube");
    cube.transform().SetPosition(centre);
    cube.transform().SetRotation(camera->transform().rotation() * engine::Quaternion::Euler(25, 40, 0));
    cube.AddComponent<engine::MeshFilter>().SetSharedMesh(Cube(h));
    auto& renderer = cube.AddComponent<engine::MeshRenderer>();
    auto shader = std::make_shared<engine::Shader>("Test/SolidColour");
    shader->SetBlendMode(engine::BlendMode::Opaque);
    auto material = std::make_shared<engine::Material>(shader);
    const engine::Color paint(1.0f, 0.8f, 0.2f, 1.0f);
    material->SetColor("_Color", paint);
    renderer.SetSharedMaterial(material);
    // Drawn over the level's pictures (colour has no depth test).
    renderer.SetSortingLayerID(engine::SortingLayer::layers().back().id);
    renderer.SetSortingOrder(32000);
    camera->Render();
    Keep("outline-cube.png");

    const engine::Color ink = feature->PostData->mat->GetColor("_OutlineColor");
    auto isInk = [&](const engine::Color& c) { return Distance(c, ink) < 0.06f; };
    auto screen = [&](const engine::Vector3& world) {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return std::pair{static_cast<int>(p.x), static_cast<int>(p.y)};
    };
    auto inkNear = [&](const engine::Vector3& world, int radius) {
        auto [cx, cy] = screen(world);
        int count = 0;
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x)
                if (x >= 0 && y >= 0 && x < w && y < hgt && isInk(target.DevicePixel(x, y))) ++count;
        return count;
    };

    const engine::Quaternion r = cube.transform().rotation();
    const engine::Vector3 toCamera = -camera->transform().forward();
    std::vector<engine::Vector3> seen, hidden;
    for (const engine::Vector3& axis : {engine::Vector3(1, 0, 0), engine::Vector3(0, 1, 0), engine::Vector3(0, 0, 1)})
        for (float sign : {-1.0f, 1.0f}) {
            const engine::Vector3 n = r * (axis * sign);
            (engine::Vector3::Dot(n, toCamera) > 0.2f ? seen : hidden).push_back(n);
        }
    ASSERT_EQ(seen.size(), 3u);
    for (const engine::Vector3& n : seen) {
        const engine::Vector3 faceCentre = centre + n * h;
        auto [x, y] = screen(faceCentre);
        EXPECT_LT(Distance(target.DevicePixel(x, y), paint), 0.02f) << "a face keeps its colour";
        EXPECT_EQ(inkNear(faceCentre, 4), 0) << "no ink on a flat face";
    }
    for (size_t a = 0; a < seen.size(); ++a)
        for (size_t b = a + 1; b < seen.size(); ++b)
            EXPECT_GT(inkNear(centre + (seen[a] + seen[b]) * h, 1), 0) << "ink along the crease of two faces";
    for (const engine::Vector3& n : seen)
        for (const engine::Vector3& m : hidden) {
            if (std::fabs(engine::Vector3::Dot(n, m)) > 0.5f) continue;  // opposite faces share no edge
            EXPECT_GT(inkNear(centre + (n + m) * h, 1), 0) << "ink along the silhouette";
        }

    // Away from the cube the picture is the camera's own.
    const engine::CameraDepthNormals& dn = engine::RenderPipeline::defaultRenderer()->depthNormals();
    ASSERT_EQ(dn.width(), w);
    int changed = 0, away = 0;
    for (int y = 0; y < hgt; ++y)
        for (int x = 0; x < w; ++x) {
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = dn.covered(x + dx, y + dy);
            if (near) continue;
            ++away;
            if (Distance(target.DevicePixel(x, y), before[static_cast<size_t>(y) * w + x]) > 1e-3f) ++changed;
        }
    EXPECT_GT(away, w * hgt / 2);
    EXPECT_EQ(changed, 0) << "the flat pictures get no outline";
}

}  // namespace

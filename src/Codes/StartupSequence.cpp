#include "Codes/StartupSequence.h"

#include <algorithm>

#include "Codes/Core/MessageDispatcher/Core/MessageManagerSystem.h"
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Rendering/BrinvelOutLinePostProcess.h"
#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/BuildVersion/BuildVersionManager.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/GamePauseManager.h"
#include "Codes/Modules/GameSettingManager.h"
#include "Codes/Modules/InputSystem/PlayerInputActions.h"
#include "Codes/Modules/InteractableSystem/Core/InteractionManager.h"
#include "Codes/Modules/LinkingSystem/GameLinkingManager.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "Codes/Modules/Loader/LoadResult.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "Codes/Modules/Transition/MangaTransitionLoader.h"
#include "Codes/Modules/UISystem/PauseMenu/PauseMenuControllers.h"
#include "MorvLib/Core/EventSystem/EventSystem.h"
#include "MorvLib/Core/Game.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/Core/Pool/SimpleObjectPool.h"
#include "MorvLib/Module/Timer/TimerSystem.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "TesskUtil/Core/Module/Time/TimeInfo.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Application.h"
#include "engine/text/GlyphDrawing.h"
#include "engine/async/Async.h"
#include "engine/async/EngineTasks.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Codes {

using MorvLib::Core::Game;
using MorvLib::Core::Logger::D;

std::set<std::string>& StartupSequence::GameLevels() {
    static std::set<std::string> levels;
    return levels;
}

namespace {
std::map<std::string, StartupSequence::BuiltScene>& BuiltSceneTable() {
    static std::map<std::string, StartupSequence::BuiltScene> scenes;
    return scenes;
}
}  // namespace

const std::map<std::string, StartupSequence::BuiltScene>& StartupSequence::BuiltScenes() { return BuiltSceneTable(); }

void StartupSequence::MarkGameLevel(const std::string& scene, SceneKind kind, const std::string& of) {
    GameLevels().insert(scene);
    BuiltSceneTable()[scene] = BuiltScene{scene, kind, of.empty() ? scene : of};
}

std::vector<StartupSequence::BuiltScene> StartupSequence::BuiltScenesOf(std::initializer_list<SceneKind> kinds) {
    std::vector<BuiltScene> out;
    for (const auto& [name, built] : BuiltSceneTable())
        if (std::find(kinds.begin(), kinds.end(), built.kind) != kinds.end()) out.push_back(built);
    return out;
}

std::vector<std::string> StartupSequence::BuiltSceneNamesOf(std::initializer_list<SceneKind> kinds) {
    std::vector<std::string> out;
    for (const auto& built : BuiltScenesOf(kinds)) out.push_back(built.name);
    return out;
}

const char* StartupSequence::KindName(SceneKind kind) {
    switch (kind) {
        case SceneKind::Level: return "level";
        case SceneKind::Variant: return "variant";
        case SceneKind::Menu: return "menu";
    }
    return "?";
}

std::set<std::string>& StartupSequence::ScenesWithoutFlow() {
    static std::set<std::string> scenes;
    return scenes;
}

void StartupSequence::Install() {
    GameInit::startupSequence = [](GameInit& init) { Run(engine::Ref<GameInit>(init)).Forget(); };
}

void StartupSequence::RegisterGameSingletons() {
    Game::AddSingleton<TesskUtil::Core::Module::Time::TimeInfo>();
    Game::AddSingleton<Modules::LinkingSystem::GameLinkingManager>();
    Game::AddSingleton<MorvLib::Core::Pool::SimpleObjectPool>();
    Game::AddSingleton<MorvLib::Core::EventSystem::EventSystem>();
    Game::AddSingleton<MorvLib::Module::Timer::TimerSystem>();
    // The string-keyed message channel's per-frame pass: without it, queued subscriptions and
    // deferred messages never take effect.
    Codes::Core::MessageDispatcher::Core::RegisterMessageChannel();
    Game::AddSingleton<Modules::GameManager>();
    Game::AddSingleton<Modules::Transition::LevelTransitionManager>();
    Game::AddSingleton<Modules::InteractableSystem::Core::InteractionManager>();
    Game::AddSingleton<Modules::GamePauseManager>();
    Game::AddSingleton<Modules::BuildVersion::BuildVersionManager>();
}

engine::Task<> StartupSequence::Run(engine::Ref<GameInit> init) {
    GameInit::SetStartingUp(true);
    // Until the hand-over takes over the flag, a failed step allows level jumps again.
    struct Guard {
        bool handedOver = false;
        ~Guard() {
            if (!handedOver) GameInit::SetStartingUp(false);
        }
    } guard;
    // The game's render pipeline: every camera of the default renderer runs the outline pass.
    BrinvelOutLineRendererFeature::ConfigurePipeline();
    try {
        engine::SceneManager::LoadSceneAsync(kOpeningScene, engine::LoadSceneMode::Additive);
        Modules::GameSettingManager::Init();
        Game::AddSingleton<Modules::Localization::LocalizationService>();
        Game::AddSingleton<Modules::AudioSystem::AudioManager>();
        co_await Modules::Loader::DataTableLoader::InitializeAsync();
        RegisterGameSingletons();
        co_await Modules::Loader::AssetsLoader::InitializeAsync();
        co_await engine::DelayFrame(5);
        // The UI's sounds first play at its start, a frame after "_Persistent" loads: they decode
        // while the sound engine sets up.
        std::vector<std::string> firstBanks{std::string(Modules::UISystem::UISoundBank::kBankName)};
        co_await Modules::AudioSystem::AudioManager::Instance()->InitializeAsync(std::move(firstBanks));
    } catch (const Modules::Loader::LoaderException& e) {
        // Without its data the game cannot run: say what is wrong and stop.
        D::Err(e.what());
        engine::Application::Quit(1);
        co_return;
    }
    guard.handedOver = true;
    SceneHandOver(init).Forget();
    PrepareFirstFrames().Forget();
    GameInit::MarkInitialized();
}

engine::Task<> StartupSequence::SceneHandOver(engine::Ref<GameInit> init) {
    // However the hand-over ends, level jumps are allowed again afterwards.
    struct Finished {
        ~Finished() { GameInit::SetStartingUp(false); }
    } finished;
    // The first level's own sounds decode during the opening card, not in its first frame.
    if (auto* audio = Modules::AudioSystem::AudioManager::InstanceOrNull()) audio->PrepareBankOf(firstGameLevel);
    if (!engine::SceneManager::IsLoaded(kPersistentScene))
        co_await engine::LoadSceneTask(kPersistentScene, engine::LoadSceneMode::Additive);
    co_await engine::Delay(kHandOverDelayMs);
    // Nothing else unloads the opening scene while the start-up runs; should it be gone all the
    // same, the start menu still comes.
    if (engine::SceneManager::IsLoaded(kOpeningScene)) co_await engine::UnloadSceneTask(kOpeningScene);
    co_await LoadFirstGameLevel(init);
}

engine::Task<> StartupSequence::PrepareFirstFrames() {
    // A second into the opening card, past the frames that load the catalogue: the glyph atlas's
    // first page and the one kept ahead are made then, a step a frame, not in the first frame that
    // shows a text or the one whose text fills a page.
    co_await engine::Delay(kPrepareFirstFramesAfterMs);
    while (engine::PrepareGlyphAtlas()) co_await engine::DelayFrame(1);
    // The input actions' description, read once a process: the first level's Starts that make a
    // set of actions only build it.
    co_await engine::DelayFrame(1);
    Modules::InputSystem::PlayerInputActions::ReadDescription();
    // The page turn's two pages in the frames after it, a home of one a frame (its device texture,
    // then its CPU copy): each home is a screen's worth of memory made and first touched, which
    // would cost a level's exit its first frame, or, all at once, one frame of the card.
    for (int page = 0; page < Modules::Transition::MangaTransitionLoader::kPages; ++page) {
        co_await engine::DelayFrame(1);
        Modules::Transition::MangaTransitionLoader::PreparePageTextureDevice(page);
        co_await engine::DelayFrame(1);
        Modules::Transition::MangaTransitionLoader::PreparePageTexture(page);
    }
    // The kept effect items' room for large items, a step a frame on the page taker's thread: a
    // level's first frames fill their large effect items into pages already given, not taken as
    // the fills first write them.
    while (engine::Graphics::PrepareKeptEffectRoom()) co_await engine::DelayFrame(1);
}

engine::Task<> StartupSequence::LoadFirstGameLevel(engine::Ref<GameInit> init) {
    co_await engine::DelayFrame(2);
    const std::string first = firstGameLevel;
    co_await engine::LoadSceneTask(first, engine::LoadSceneMode::Single);
    engine::Scene scene = engine::SceneManager::GetSceneByName(first);
    engine::SceneManager::SetActiveScene(scene);
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) root->SetActive(true);

    engine::Ref<FlowMachine::BaseStateMainFlow> stateTransit = engine::FindObjectOfType<FlowMachine::BaseStateMainFlow>();
    if (init) {
        TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*init, 0.0f, [stateTransit] {
            if (stateTransit) FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*stateTransit);
        });
    }
    if (!stateTransit) {
        if (ScenesWithoutFlow().contains(first)) D::Log("LoadFirstGameLevel: " + first + " runs without a level flow");
        else D::Err("LoadFirstGameLevel: stateTransit is null");
    }
}

}  // namespace Codes

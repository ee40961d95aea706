/*
 * Runs a real level scene inside a headless engine, drives it frame by frame and measures what it
 * logs and plays. SetUp clears the state that outlives a test, installs a log sink and starts the
 * sound manager on a recording output. LoadLevel or LoadSceneWithoutFlow then fixes the time
 * origins and sets started_, and the stepping methods and time queries count from those origins,
 * so a load comes before them. The sound queries turn a sound-table id into an event id and look
 * that up in the recorder. TearDown removes the sink and repeats the reset.
 */
#include "Codes/Levels/LevelScenarioFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/LevelContainers.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/AudioSystem/AudioSystemUtility.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/GamePauseManager.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "MorvLib/Core/Game.h"
#include "cfg/Tables.h"
#include "engine/audio/SoundEngine.h"
#include "engine/audio/SoundEngineSettings.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Time.h"
#include "support/TestPaths.h"

namespace Tests::Levels {

namespace fs = std::filesystem;
using namespace Codes::Modules;

namespace {

const fs::path kBuildDir = MOMENTS_BUILD_DIR;

engine::EngineConfig SeededConfig(unsigned seed) {
    engine::EngineConfig config;
    config.headless = true;
    config.seed = seed;
    config.hasSeed = true;
    return config;
}

// The tables as the build wrote them.
std::shared_ptr<const cfg::Tables> BuildTables() {
    // The tables call this with each table's name and parse the bytes it returns. Binary mode
    // keeps the bytes as written. A file that cannot be opened yields an empty buffer here, so the
    // failure shows up in the parsing.
    return std::make_shared<const cfg::Tables>([](const std::string& name) {
        std::ifstream in(kBuildDir / "StreamingAssets" / Loader::DataTableLoader::TablePath(name), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return std::make_shared<cfg::ByteBuf>(std::move(bytes));
    });
}

}  // namespace

LevelScenarioFixture::LevelScenarioFixture() : e(SeededConfig(kSeed)) {}

// Runs at both ends of a test, because this state belongs to the process and not to the fixture
// object, which GoogleTest builds anew for each test.
void LevelScenarioFixture::ResetProcessState() {
    MorvLib::Core::Game::Close();
    AudioSystem::AudioKit::ResetForTests();
    AudioSystem::AudioManager::ResetForTests();
    engine::Resources::Clear();
    engine::StreamingAssets::ResetPath();
    auto& store = engine::SettingsStore::Current();
    store.DeleteAll();
    store.Save();
    LinkingSystem::LevelStatus::ResetForTests();
    AchievementSystem::DataModel::AchievementStatus::ResetForTests();
    Loader::AssetsLoader::ResetForTests();
    GameManager::ResetForTests();
    Transition::LevelTransitionManager::ResetForTests();
    // Made on first use by a test that pauses: an earlier test's pause must not hold this one's.
    GamePauseManager::ResetForTests();
    Codes::FlowMachine::BaseStateMainFlow::pendingStateEvents().clear();
}

void LevelScenarioFixture::SetUp() {
    ResetProcessState();
    // Only here, before this test's engine holds a scene (and once the engine has gone, see
    // containers_): at the tear-down the level's objects still live and may use their models.
    // A container left by an earlier test (a level's pieces tested without their scene, a shared
    // container no flow clears, the persistent UI's pause menu left open) would be the one the
    // next level finds.
    ClearContainers();
    // Seeds again after the resets, so that numbers drawn since the engine was constructed do not
    // shift the sequence a test sees.
    engine::Random::InitState(static_cast<int>(kSeed));
    // Information lines wait for started_, since Now() has no meaningful origin before a load.
    // Errors and exceptions are kept from here on, so a failing start-up also appears in
    // AudioReport(). The lambda holds `this`, so the sink must be removed before the fixture ends.
    sink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
        if (line.type == engine::LogType::Info && started_) lines_.push_back({Now(), line.text});
        if (line.type == engine::LogType::Error || line.type == engine::LogType::Exception) errors_.push_back(line.text);
    });
    Loader::AssetsLoader::ConfigTables = BuildTables();
    engine::Resources::AddFileRoot(kBuildDir / "Resources");  // skeletons and other named resources
    Loader::AssetsLoader::SetAssetKeyForTests(Loader::AssetKey::MangaTransitionLoader,
                                              "Assets/_BuildSource/Transition/MangaTransitionLoader.prefab");
    // Registered before the sound manager is added, so that its start finds the recording output.
    // SoundTimes() and SoloRms() depend on that recorder and return nothing or 0 without it.
    auto settings = std::make_shared<engine::audio::SoundEngineSettings>();
    settings->output = "record";
    engine::Resources::Register(engine::audio::SoundEngineSettings::kResourceName, settings);
    engine::StreamingAssets::SetPath(kBuildDir / "StreamingAssets");
    auto& audio = MorvLib::Core::Game::AddSingleton<AudioSystem::AudioManager>();
    // The task is dropped and its flag polled instead: frames run until the manager reports itself
    // initialised, at most 120 of them.
    audio.InitializeAsync().Forget();
    ASSERT_TRUE(e.stepUntil([&] { return audio.isInitialized; }, 120)) << "the sound manager did not start";
    // The sound engine's objects stay, as they do under GameInit in the game.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) engine::DontDestroyOnLoad(*root);
}

void LevelScenarioFixture::TearDown() {
    // Removed first, so that lines logged by the reset no longer reach this fixture.
    engine::Log::RemoveSink(sink_);
    ResetProcessState();
}

void LevelScenarioFixture::StartAchievements() {
    auto* manager = AchievementSystem::AchievementManager::Instance();
    engine::DontDestroyOnLoad(manager->gameObject());
    ASSERT_TRUE(e.stepUntil([&] { return !manager->IsLoadingCatalogue(); })) << "the achievement catalogue did not load";
}

void LevelScenarioFixture::LoadLevel(const std::string& scene) { LoadLevel(scene, {}); }

void LevelScenarioFixture::LoadLevel(const std::string& scene, const std::function<void()>& beforeFirstFrame) {
    scene_ = scene;
    // Taken before the first frame, while introductionTime_ is taken after it; SinceLoad() adds
    // that difference back.
    loadTime_ = engine::Time::time();
    engine::SceneManager::LoadSceneNow(scene);
    if (beforeFirstFrame) beforeFirstFrame();
    e.step(1);
    flow_ = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
    // A failed ASSERT leaves this function only. A caller that must not go on has to ask
    // HasFatalFailure() itself.
    ASSERT_TRUE(flow_) << scene << " has no level flow";
    ASSERT_TRUE(flow_->IsInState("Entry"));
    introductionTime_ = engine::Time::time();
    introductionUnscaledTime_ = engine::Time::unscaledTime();
    // The origins and the flag are set before the trigger, so lines logged while "Introduction" is
    // being entered are kept, with time 0.
    started_ = true;
    Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow_);
    e.step(1);
}

void LevelScenarioFixture::LoadSceneWithoutFlow(const std::string& scene) {
    scene_ = scene;
    // Both origins are equal here, so SinceLoad(now) is just now. The flag goes up before the
    // load, which keeps the lines logged during it. flow_ is not set.
    loadTime_ = introductionTime_ = engine::Time::time();
    introductionUnscaledTime_ = engine::Time::unscaledTime();
    started_ = true;
    engine::SceneManager::LoadSceneNow(scene);
}

double LevelScenarioFixture::Now() const { return engine::Time::time() - introductionTime_; }

void LevelScenarioFixture::StepSeconds(double seconds) {
    // The small tolerance absorbs rounding in the summed frame times: 0.5 s should be 30 frames,
    // and a sum a hair below 0.5 must not cost a 31st. The loop waits on scaled time, so it needs
    // a game that is not paused.
    const double until = Now() + seconds - 1e-6;
    while (Now() < until) e.step(1);
}

bool LevelScenarioFixture::StepUntil(const std::function<bool()>& predicate, double seconds) {
    const double until = Now() + seconds;
    // The predicate is asked before the first frame and again after the last, so a condition that
    // already holds costs no frame, and one met exactly at the limit still counts.
    while (!predicate()) {
        if (Now() >= until) return false;
        e.step(1);
    }
    return true;
}

std::vector<TimedLine> LevelScenarioFixture::LinesWith(const std::string& fragment) const {
    std::vector<TimedLine> out;
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) out.push_back(line);
    return out;
}

std::vector<double> LevelScenarioFixture::SoundTimes(int soundTableId) const {
    std::vector<double> out;
    auto row = AudioSystem::AudioSystemUtility::GetSoundEventHub(soundTableId);
    auto* recorder = engine::audio::SoundEngine::Current().recorder();
    if (!row || !recorder) return out;
    // The recorder keeps arguments as text, hence the comparison of strings. Table ids that share
    // one event id are counted together. A post made before "Introduction" gets a negative time.
    const std::string id = std::to_string(row->SoundEventId);
    for (const auto& call : recorder->Calls("PostEvent"))
        if (!call.args.empty() && call.args[0] == id) out.push_back(call.time - introductionUnscaledTime_);
    return out;
}

float LevelScenarioFixture::SoloRms(int soundTableId, double seconds) {
    auto row = AudioSystem::AudioSystemUtility::GetSoundEventHub(soundTableId);
    auto& sound = engine::audio::SoundEngine::Current();
    auto* recorder = sound.recorder();
    if (!row || !recorder) return 0.0f;
    const auto eventId = static_cast<engine::audio::EventId>(row->SoundEventId);
    // Stops every other sound; a stopped voice fades out over one mixer block, which is rendered
    // and left out.
    auto stopOthers = [&] {
        bool stopped = false;
        for (auto id : sound.PlayingIds())
            if (auto info = sound.GetPlayingInfo(id); info && info->eventId != eventId) stopped |= sound.StopPlayingId(id) == engine::audio::Result::Success;
        if (stopped) recorder->Render(2 * engine::audio::OutputFormat{}.blockFrames);
    };
    // The game goes on frame by frame (a fade-in of the sound's volume advances with it).
    const int framesPerStep = sound.sampleRate() / 60;
    std::vector<float> mix;
    // Adding 0.5 rounds to whole frames: 0.3 s gives 18 and 0.15 s gives 9. The others are stopped
    // again in each frame because the step at the end may have started new ones. Rendering comes
    // before the step, so the first block belongs to the frame the caller stopped in.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
        stopOthers();
        const std::vector<float> block = recorder->Render(framesPerStep);
        mix.insert(mix.end(), block.begin(), block.end());
        e.step(1);
    }
    // Without samples, as when `seconds` rounds to no frame, the mean below would divide by zero.
    if (mix.empty()) return 0.0f;
    double sum = 0;
    for (float s : mix) sum += static_cast<double>(s) * s;
    // Silence in the window lowers the result: a sound present in 9 of 18 frames yields about 0.71
    // of its own level.
    return static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
}

std::string LevelScenarioFixture::AudioReport() const {
    std::string out = "sound calls:";
    if (auto* recorder = engine::audio::SoundEngine::Current().recorder())
        for (const auto& text : recorder->Texts()) out += "\n  " + text;
    out += "\nerrors:";
    for (const auto& error : errors_) out += "\n  " + error;
    return out;
}

bool LevelScenarioFixture::Unlocked(const std::string& key) {
    auto status = AchievementSystem::DataModel::AchievementStatus::GetStatus(key);
    return status && status->achieved;
}

}  // namespace Tests::Levels

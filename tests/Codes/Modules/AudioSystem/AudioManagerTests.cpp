// The audio manager and the facade on the recording sound output, with the game's banks and
// information file as the build wrote them and the game's sound table plus two broken rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "tests/Codes/Modules/AudioSystem/SoundTablesForTests.h"
#include "Codes/Modules/AudioSystem/AuEventKit.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/Loader/LoadResult.h"
#include "Codes/Modules/AudioSystem/ShortIDGenerator.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "MorvLib/Core/Game.h"
#include "cfg/ByteBufWriter.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Log.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/BuildFolders.h"

namespace {

namespace fs = std::filesystem;
using namespace Codes::Modules::AudioSystem;
using Codes::Modules::Loader::AssetsLoader;
using engine::LogType;
using engine::audio::FadeCurve;
using engine::audio::Result;
using engine::audio::SoundEngine;
using MorvLib::Core::Game;

using testsupport::kBuildDir;

using SoundTablesForTests::kNotebookOpen;
// Shares the bank UI_SBK with kNotebookOpen, which lets a test play two events on one bank load.
constexpr int kNotebookClose = 100000002;  // UI_SBK
constexpr int kStartMenuMusic = 100000010; // L000GameStart
constexpr int kZeroEventRow = 9001;        // a row whose event id is 0
constexpr int kHugeEventRow = 9002;        // a row whose event id is beyond 32 bits
using SoundTablesForTests::kNotebookOpenEvent;

// The build's tables, with the sound table written from its source plus the two broken rows.
std::shared_ptr<const cfg::Tables> Tables() {
    // 5000000000 lies above 4294967295, the largest unsigned 32-bit value, so the row can be
    // stored in the table but its event id cannot be posted.
    return SoundTablesForTests::TablesWith(
        {{kZeroEventRow, 0, "Zero", "x"}, {kHugeEventRow, 5000000000ll, "Huge", "y"}});
}

using SoundTablesForTests::ResetProcessState;

// Prepares the process-wide state that the audio code reads (engine resources, streaming assets,
// tables, singletons) anew for each test. Registering the manager is left to the test, so it can
// store settings or swap files first.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that it cannot undo the registrations that follow.
        ResetProcessState();
        auto settings = std::make_shared<engine::audio::SoundEngineSettings>();
        // Selects the recording output; without it recorder() has nothing to return and no call
        // could be checked.
        settings->output = "record";
        engine::Resources::Register(engine::audio::SoundEngineSettings::kResourceName, settings);
        engine::StreamingAssets::SetPath(kBuildDir / "StreamingAssets");
        // Set directly, so the tests need no run of the table loader.
        AssetsLoader::ConfigTables = Tables();
    }
    void TearDown() override { ResetProcessState(); }

    // Leaves the start-up to the caller, for tests that look at the manager before or during it.
    AudioManager& Register() { return Game::AddSingleton<AudioManager>(); }
    // Registers the manager and runs its start-up to the end.
    AudioManager& Started() {
        // The task is dropped and isInitialized is polled for up to 60 frames. If the start-up
        // fails, the expectation is reported but the test goes on with a manager that is not
        // ready.
        AudioManager& manager = Register();
        manager.InitializeAsync().Forget();
        EXPECT_TRUE(e.stepUntil([&] { return manager.isInitialized; }, 60));
        return manager;
    }
    static engine::audio::RecordingAudioOutput& Recorder() {
        auto* recorder = SoundEngine::Current().recorder();
        EXPECT_NE(recorder, nullptr);
        return *recorder;
    }
    // Renders the recorded calls of one name, in order, as "Name(arguments) -> result", so that a
    // test can compare a whole sequence including the absence of extra calls.
    static std::vector<std::string> CallTexts(std::string_view name) {
        std::vector<std::string> out;
        for (const auto& call : Recorder().Calls(name)) out.push_back(call.ToString());
        return out;
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so both resets run
    // while the engine exists.
    engine::HeadlessEngine e;
};

TEST_F(AudioManagerTest, TheStartupMakesTheEmittersReadsTheMapAndCompletesOnce) {
    engine::LogCapture log;
    AudioManager& manager = Register();
    // The task is kept because it is the one that tells when the start-up has really ended.
    engine::Task<> first = manager.InitializeAsync();
    EXPECT_TRUE(manager.isInitializing);
    // A completed task from a repeated call therefore does not mean that sound is ready; callers
    // have to look at isInitialized.
    EXPECT_TRUE(manager.InitializeAsync().IsCompleted()) << "a second call during the start-up completes at once";

    // Until the emitters exist, every play is refused and loads nothing.
    e.step(2);
    // A refused play returns 0 and is not queued, so a sound asked for this early is simply not
    // heard.
    EXPECT_EQ(AudioKit::PlaySound(kNotebookOpen, EAudioPlayerType::Sound), 0u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "listener not initialized yet"));
    EXPECT_TRUE(Recorder().Calls("LoadBank").empty());
    EXPECT_TRUE(Recorder().Calls("PostEvent").empty());

    ASSERT_TRUE(e.stepUntil([&] { return first.IsCompleted(); }, 60));
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(manager.isInitialized);
    EXPECT_TRUE(manager.InitializeAsync().IsCompleted());
    ASSERT_TRUE(manager.musicEmitter && manager.soundEmitter);
    EXPECT_EQ(manager.musicEmitter->name(), "[BGM Listener]");
    EXPECT_EQ(manager.soundEmitter->name(), "[SFX Listener]");
    // The two emitters carry their own listeners with different ids, and neither is the default
    // one.
    for (auto [emitter, id] : {std::pair{manager.musicEmitter.get(), 1}, std::pair{manager.soundEmitter.get(), 2}}) {
        auto* listener = emitter->GetComponent<engine::audio::AudioListener>();
        ASSERT_NE(listener, nullptr);
        EXPECT_EQ(listener->listenerId, id);
        EXPECT_FALSE(listener->isDefaultListener);
    }
    // The map is keyed by the event id, not by the sound-table id that PlaySound takes.
    EXPECT_EQ(manager.eventBankMap.at(kNotebookOpenEvent), "UI_SBK");
    // InitializeAsync was called three times in this test, yet the sound engine was initialised
    // once.
    EXPECT_EQ(Recorder().Calls("Initialize").size(), 1u);
    EXPECT_EQ(log.Count(LogType::Error), 0u) << ::testing::PrintToString(log.Texts());
}

// A quit in the middle of the start-up: the start-up stops without touching the freed manager.
TEST_F(AudioManagerTest, AQuitDuringTheStartupEndsIt) {
    // Two quit points, after 1 and after 6 frames, interrupt the start-up at different stages.
    for (int framesBeforeQuit : {1, 6}) {
        SCOPED_TRACE(framesBeforeQuit);
        AudioManager& manager = Register();
        engine::Task<> task = manager.InitializeAsync();
        e.step(framesBeforeQuit);
        // Closing the game destroys the manager, so the reference above must not be used from here
        // on; the task is a separate object and stays valid.
        Game::Close();
        // Gives a continuation that is still scheduled the chance to run after the manager is
        // gone, which is where a missing check would show.
        e.step(10);
        // A start-up cut short by a quit ends as a success, so whoever awaits it sees no error
        // during the shutdown.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        // AudioKit keeps static state, which the next round must not inherit.
        AudioKit::ResetForTests();
    }
}

// The banks the start-up names decode from the sound engine's start, frames before the map is
// read; their first play still is what loads them, taking what was decoded.
TEST_F(AudioManagerTest, TheStartupsFirstBanksDecodeFromTheSoundEnginesStart) {
    engine::LogCapture log;
    AudioManager& manager = Register();
    engine::Task<> task = manager.InitializeAsync({"UI_SBK", "Nowhere"});
    // Checked without stepping a frame: the decoding is requested in the part of InitializeAsync
    // that runs before its first wait.
    EXPECT_TRUE(SoundEngine::Current().IsBankPrepared("UI_SBK"));
    EXPECT_FALSE(SoundEngine::Current().IsBankPrepared("Nowhere")) << "a name without a bank prepares nothing";
    // The banks are named directly, so preparing them does not depend on the event map, which is
    // still empty here.
    EXPECT_TRUE(manager.eventBankMap.empty());
    ASSERT_TRUE(e.stepUntil([&] { return task.IsCompleted(); }, 60));
    // Prepared is not loaded: even after the whole start-up the sound engine has received no
    // LoadBank call.
    EXPECT_TRUE(Recorder().Calls("LoadBank").empty());
    EXPECT_NE(AudioKit::PlaySound(kNotebookOpen, EAudioPlayerType::Sound), 0u);
    EXPECT_EQ(CallTexts("LoadBank"), (std::vector<std::string>{"LoadBank(UI_SBK) -> Success"}));
    // The load uses up the prepared data, so the bank counts as loaded and no longer as prepared.
    EXPECT_FALSE(SoundEngine::Current().IsBankPrepared("UI_SBK"));
    EXPECT_EQ(log.Count(LogType::Error), 0u) << ::testing::PrintToString(log.Texts());
}

TEST_F(AudioManagerTest, ABankLoadsOnceOnItsFirstPlayAndAgainAfterItsUnload) {
    AudioManager& manager = Started();
    manager.LoadSoundBank("UI_SBK", true, true);
    EXPECT_TRUE(Recorder().Calls("LoadBank").empty()) << "asking ahead loads nothing";
    EXPECT_TRUE(engine::audio::SoundEngine::Current().IsBankPrepared("UI_SBK")) << "but decodes its clips";
    manager.LoadSoundBank("Nowhere", true, true);
    EXPECT_FALSE(engine::audio::SoundEngine::Current().IsBankPrepared("Nowhere"));

    EXPECT_NE(AudioKit::PlaySound(kNotebookOpen, EAudioPlayerType::Sound), 0u);
    // Both events live in UI_SBK. The second play finds the bank in loadedBanks and posts without
    // loading it again.
    EXPECT_NE(AudioKit::PlaySound(kNotebookClose, EAudioPlayerType::Sound), 0u);
    EXPECT_EQ(CallTexts("LoadBank"), (std::vector<std::string>{"LoadBank(UI_SBK) -> Success"}));
    EXPECT_EQ(manager.loadedBanks, (std::set<std::string>{"UI_SBK"}));
    EXPECT_FALSE(engine::audio::SoundEngine::Current().IsBankPrepared("UI_SBK"));

    // Names it never loaded change nothing.
    manager.UnloadSoundBank("");
    manager.UnloadSoundBank("L068");
    // The manager checks its own loadedBanks first, so for the empty and the unknown name the
    // sound engine is not even asked.
    EXPECT_TRUE(Recorder().Calls("UnloadBank").empty());
    EXPECT_EQ(manager.loadedBanks.size(), 1u);

    manager.UnloadSoundBank("UI_SBK");
    EXPECT_TRUE(manager.loadedBanks.empty());
    EXPECT_EQ(Recorder().Calls("UnloadBank").size(), 1u);
    EXPECT_NE(AudioKit::PlaySound(kNotebookOpen, EAudioPlayerType::Sound), 0u);
    // The recorder was not cleared, so the count is one load before the unload and one after it.
    EXPECT_EQ(Recorder().Calls("LoadBank").size(), 2u);
}

TEST_F(AudioManagerTest, MusicPlaysOnTheMusicEmitterAndEveryOtherTypeOnTheSoundEmitter) {
    Started();
    auto& object = engine::GameObject::Create("Kit");
    auto& kit = object.AddComponent<AuEventKit>();
    // Music is the special case and everything else falls through to the sound emitter, including
    // the cast value 7.
    const std::pair<EAudioPlayerType, const char*> cases[] = {
        {EAudioPlayerType::Music, "[[BGM Listener]]"},
        {EAudioPlayerType::Sound, "[[SFX Listener]]"},
        {EAudioPlayerType::Voice, "[[SFX Listener]]"},
        {static_cast<EAudioPlayerType>(7), "[[SFX Listener]]"},
    };
    for (auto [type, emitter] : cases) {
        SCOPED_TRACE(emitter);
        // Cleared per case, so that exactly one PostEvent can be expected each time.
        Recorder().ClearCalls();
        // The kit's methods take no type; this field decides which emitter they use.
        kit.playerType = type;
        kit.AuEvPlayAudio(kStartMenuMusic);
        const auto posts = Recorder().Calls("PostEvent");
        ASSERT_EQ(posts.size(), 1u);
        // The emitter is called "[BGM Listener]" with its own brackets; the recorder writes a
        // second pair around the name.
        EXPECT_EQ(posts[0].args[1], emitter);
        // The recorded result is the playing id as text, and "0" would mean a refused post.
        EXPECT_NE(posts[0].result, "0");
    }
}

TEST_F(AudioManagerTest, StopFadesAreClampedPauseAndResumeFadesPassAsGiven) {
    Started();
    // Started first, so that the stop, pause and resume below have an event to act on.
    ASSERT_NE(AudioKit::PlaySound(kStartMenuMusic, EAudioPlayerType::Music), 0u);
    // These calls take an event id, not a sound-table id; it is computed from the event's name.
    const std::uint32_t music = ShortIDGenerator::Compute("Play_Music_StartMenu");
    struct Case {
        int given, stopped;
    };
    // The stop limits the fade to 0..10000: -5 becomes 0 and 20000 becomes 10000, while both
    // limits themselves pass unchanged.
    for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{300, 300}, Case{10000, 10000}, Case{20000, 10000}}) {
        SCOPED_TRACE(c.given);
        Recorder().ClearCalls();
        AudioKit::StopEvent(music, EAudioPlayerType::Music, c.given, FadeCurve::Linear);
        // Pause and resume are given no curve and record "Sine"; their fades go through unlimited,
        // even -5 and 20000.
        AudioKit::PauseEvent(music, EAudioPlayerType::Music, c.given);
        AudioKit::ResumeEvent(music, EAudioPlayerType::Music, c.given);
        EXPECT_EQ(Recorder().Calls("StopEvent").at(0).args.at(2), std::to_string(c.stopped));
        EXPECT_EQ(Recorder().Calls("PauseEvent").at(0).args.at(2), std::to_string(c.given));
        EXPECT_EQ(Recorder().Calls("PauseEvent").at(0).args.at(3), "Sine");
        EXPECT_EQ(Recorder().Calls("ResumeEvent").at(0).args.at(2), std::to_string(c.given));
        EXPECT_EQ(Recorder().Calls("ResumeEvent").at(0).args.at(3), "Sine");
    }
}

// The manager remembers the last music and voice it started; a stop by playing id forgets the
// remembered one, and the music switch turned off fades the remembered music out.
TEST_F(AudioManagerTest, TheMusicSwitchStopsTheRememberedMusicAndAStopByIdForgetsIt) {
    AudioManager& manager = Started();
    EXPECT_EQ(manager.musicPlayingId, 0u);
    EXPECT_EQ(manager.voicePlayingId, 0u);
    const auto music = AudioKit::PlaySound(kStartMenuMusic, EAudioPlayerType::Music);
    // The type given to the call decides what is remembered, not the table row: a notebook sound
    // played as a voice fills voicePlayingId.
    const auto voice = AudioKit::PlaySound(kNotebookOpen, EAudioPlayerType::Voice);
    const auto sound = AudioKit::PlaySound(kNotebookClose, EAudioPlayerType::Sound);
    ASSERT_NE(music, 0u);
    EXPECT_EQ(manager.musicPlayingId, music);
    EXPECT_EQ(manager.voicePlayingId, voice);
    EXPECT_NE(manager.voicePlayingId, sound) << "a sound effect is not remembered";

    // A stop by id of the remembered voice: clamped like a stop by event, and forgotten.
    Recorder().ClearCalls();
    // Stopping by id goes through the manager rather than straight to the sound engine, so that
    // the remembered id can be set back to 0.
    EXPECT_EQ(manager.StopPlayingId(voice, 20000, FadeCurve::Linear), Result::Success);
    EXPECT_EQ(CallTexts("StopPlayingId"),
              (std::vector<std::string>{"StopPlayingId(" + std::to_string(voice) + ", 10000, Linear) -> Success"}));
    EXPECT_EQ(manager.voicePlayingId, 0u);
    EXPECT_EQ(manager.musicPlayingId, music) << "the music is kept";
    // 0 means that nothing is remembered, so it is refused as a parameter rather than treated as a
    // stop of something.
    EXPECT_EQ(manager.StopPlayingId(0, 0, FadeCurve::Linear), Result::InvalidParameter);

    Recorder().ClearCalls();
    // Changing the switch acts inside SetValue; the stop is recorded before any frame has run.
    AudioKit::Settings().IsMusicOn.SetValue(false);
    EXPECT_EQ(CallTexts("StopPlayingId"),
              (std::vector<std::string>{"StopPlayingId(" + std::to_string(music) + ", 500, Linear) -> Success"}));
    EXPECT_EQ(manager.musicPlayingId, 0u);
    // The fade has to run out before the list of playing ids is read. Forgetting the id alone
    // would not prove that the music stopped.
    e.step(60);
    const auto playing = SoundEngine::Current().PlayingIds();
    EXPECT_EQ(std::count(playing.begin(), playing.end(), music), 0) << "the music faded out";

    // Switched on again, nothing is posted; the next music plays and is remembered again.
    Recorder().ClearCalls();
    // Turning the switch on does not bring back the old music; its id was forgotten, and the game
    // has to ask for music again.
    AudioKit::Settings().IsMusicOn.SetValue(true);
    EXPECT_TRUE(Recorder().Calls("PostEvent").empty());
    EXPECT_TRUE(Recorder().Calls("StopPlayingId").empty());
    const auto again = AudioKit::PlaySound(kStartMenuMusic, EAudioPlayerType::Music);
    EXPECT_EQ(manager.musicPlayingId, again);
}

TEST_F(AudioManagerTest, VolumesReachTheEmittersAtStartupAndAtOnceWhenChanged) {
    // Stored before the start-up, because the settings take their values from the store when they
    // are first used.
    engine::SettingsStore::Current().SetFloat(AudioKitSettings::kMusicVolumeKey, 0.5f);
    engine::SettingsStore::Current().SetFloat(AudioKitSettings::kSoundVolumeKey, 0.25f);
    Started();
    // The full list is compared: one bus per emitter, music first. Each emitter is passed twice
    // because it is also its own listener.
    EXPECT_EQ(CallTexts("SetOutputBusVolume"),
              (std::vector<std::string>{"SetOutputBusVolume([[BGM Listener]], [[BGM Listener]], 0.5) -> Success",
                                        "SetOutputBusVolume([[SFX Listener]], [[SFX Listener]], 0.25) -> Success"}));

    Recorder().ClearCalls();
    // One SetValue does two things at once, without a frame: it stores the value and passes it to
    // the emitter.
    AudioKit::Settings().MusicVolume.SetValue(0.3f);
    EXPECT_FLOAT_EQ(engine::SettingsStore::Current().GetFloat(AudioKitSettings::kMusicVolumeKey), 0.3f);
    EXPECT_EQ(CallTexts("SetOutputBusVolume"),
              (std::vector<std::string>{"SetOutputBusVolume([[BGM Listener]], [[BGM Listener]], 0.3) -> Success"}));
    // Sound effects and voices share the sound emitter: its bus volume and its own volume.
    AudioKit::Settings().SoundVolume.SetValue(0.7f);
    AudioKit::Settings().VoiceVolume.SetValue(0.4f);
    // The last entry is taken because the music change above is still in the recorder.
    EXPECT_EQ(CallTexts("SetOutputBusVolume").back(),
              "SetOutputBusVolume([[SFX Listener]], [[SFX Listener]], 0.7) -> Success");
    // The voice volume goes to the emitter's own volume and not to the bus. If both used the bus,
    // the later change would overwrite the earlier one.
    EXPECT_EQ(CallTexts("SetEmitterVolume"), (std::vector<std::string>{"SetEmitterVolume([[SFX Listener]], 0.4) -> Success"}));
}

TEST_F(AudioManagerTest, TheSettingsAreWrittenWithTheirDefaultsAndOnlyAStoredOneIsTrue) {
    // Has to precede the first call of Settings(), which reads the store and writes the values
    // back.
    engine::SettingsStore::Current().SetInt(AudioKitSettings::kMusicOnKey, 2);
    AudioKitSettings& settings = AudioKit::Settings();
    EXPECT_TRUE(settings.IsSoundOn.Value());
    EXPECT_FALSE(settings.IsMusicOn.Value()) << "2 is not 1";
    auto& store = engine::SettingsStore::Current();
    EXPECT_EQ(store.GetInt(AudioKitSettings::kSoundOnKey), 1);
    // The stray 2 is replaced by 0, so the store afterwards agrees with the value in use.
    EXPECT_EQ(store.GetInt(AudioKitSettings::kMusicOnKey), 0);
    EXPECT_EQ(store.GetInt(AudioKitSettings::kVoiceOnKey), 1);
    for (const char* key : {AudioKitSettings::kSoundVolumeKey, AudioKitSettings::kMusicVolumeKey, AudioKitSettings::kVoiceVolumeKey})
        EXPECT_EQ(store.GetFloat(key), 1.0f) << key;
    // The write-back is flushed too, so the defaults survive a run that ends abruptly.
    EXPECT_FALSE(store.hasPendingChanges()) << "saved at once";
}

TEST_F(AudioManagerTest, StoredVolumesOutsideZeroToOneAreClampedWithOneWarningEach) {
    auto& store = engine::SettingsStore::Current();
    store.SetFloat(AudioKitSettings::kSoundVolumeKey, -std::numeric_limits<float>::infinity());
    store.SetFloat(AudioKitSettings::kMusicVolumeKey, 1e38f);
    store.SetFloat(AudioKitSettings::kVoiceVolumeKey, 0.5f);
    // Created before the settings are, since reading the stored values is what produces the
    // warnings.
    engine::LogCapture log;
    AudioKitSettings& settings = AudioKit::Settings();
    // Minus infinity is clamped to 0 and 1e38 to 1; the valid 0.5 passes unchanged and without a
    // warning.
    EXPECT_EQ(settings.SoundVolume.Value(), 0.0f);
    EXPECT_EQ(settings.MusicVolume.Value(), 1.0f);
    EXPECT_EQ(settings.VoiceVolume.Value(), 0.5f);
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "AudioKit: the stored \"KEY_AUDIO_MANAGER_SOUND_VOLUME\" of -Infinity is outside 0..1; 0 is used"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "AudioKit: the stored \"KEY_AUDIO_MANAGER_MUSIC_VOLUME\" of 1E+38 is outside 0..1; 1 is used"));
    // Because the clamped value is stored, the next start finds it in range and has nothing to
    // warn about.
    EXPECT_EQ(store.GetFloat(AudioKitSettings::kMusicVolumeKey), 1.0f) << "stored back";
}

TEST_F(AudioManagerTest, RefusedPlaysLogAndReturnZero) {
    AudioManager& manager = Started();
    struct Case {
        int tableId;
        LogType type;
        const char* line;
    };
    // The refusals come from successive checks: no row for the id, a row with event id 0, and a
    // row whose event id does not fit. The first is a warning, the other two are errors.
    const Case cases[] = {
        {77, LogType::Warning, " tbAmbientSound is null. id: 77"},
        {kZeroEventRow, LogType::Error, " soundID == 0, can't load sound"},
        // An event id beyond 32 bits is reported, not thrown at the caller.
        {kHugeEventRow, LogType::Error, "the event id 5000000000 of sound-table id 9002 is outside the unsigned 32-bit range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh capture per case, so that a line from an earlier case cannot satisfy this one.
        engine::LogCapture log;
        EXPECT_EQ(manager.PlaySound(c.tableId, EAudioPlayerType::Sound), 0u);
        EXPECT_TRUE(log.Contains(c.type, c.line)) << ::testing::PrintToString(log.Texts());
    }
    engine::LogCapture log;
    // PostEvent takes an event id and skips the sound table; this one fails because eventBankMap
    // has no bank for it.
    EXPECT_EQ(manager.PostEvent(12345, EAudioPlayerType::Sound), 0u);
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed Load12345,can't find the 12345 in SoundEvent"));
    // An id of 0 is logged as an exception but not thrown: the caller gets Result::Fail and goes
    // on.
    EXPECT_EQ(manager.SetRtpcValue(0, 1, EAudioPlayerType::Sound), Result::Fail);
    EXPECT_EQ(manager.SetGlobalRtpcValue(0, 1), Result::Fail);
    EXPECT_EQ(log.Count(LogType::Exception), 2u);
    EXPECT_TRUE(log.Contains(LogType::Exception, " rtpcId == 0, can't set RTPC value"));
    EXPECT_TRUE(Recorder().Calls("SetRtpcValue").empty());
    // The checks come before the bank load, so a refused play costs no loading.
    EXPECT_TRUE(Recorder().Calls("LoadBank").empty());
}

TEST_F(AudioManagerTest, AFailedBankLoadIsLoggedNotRecordedAndTriedAgain) {
    AudioManager& manager = Started();
    // Planted by hand: the event is known, so the post gets past the map, but its bank does not
    // exist.
    manager.eventBankMap[4242] = "NoSuchBank";
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        engine::LogCapture log;
        EXPECT_EQ(manager.PostEvent(4242, EAudioPlayerType::Sound), 0u);
        EXPECT_TRUE(log.Contains(LogType::Error, "the bank \"NoSuchBank\" of event 4242 could not be loaded"));
        EXPECT_FALSE(manager.loadedBanks.contains("NoSuchBank"));
        // The recorder keeps its calls, so the count equals the attempt. Recording the failed bank
        // as loaded would leave it at 1 and keep the event silent for the rest of the run.
        EXPECT_EQ(Recorder().Calls("LoadBank").size(), static_cast<size_t>(attempt));
        // Without its bank the event is not posted at all.
        EXPECT_TRUE(Recorder().Calls("PostEvent").empty());
    }
}

// A missing information file leaves the game silent. A damaged one (once logged as an exception,
// with the game going on silent) is damaged data as a broken table is: the start-up fails with
// an error naming the file (and where the XML breaks), and the run quits.
TEST_F(AudioManagerTest, AMissingInformationFileLeavesTheGameSilentAndADamagedOneFailsTheStartUp) {
    // Stands in for the streaming-assets folder, with the same path below it that the manager
    // reads from.
    const fs::path folder = fs::path(::testing::TempDir()) / "s8a_audio_info";
    const fs::path info = folder / "Audio/GeneratedSoundBanks/Android/SoundbanksInfo.xml";
    struct Case {
        const char* what;
        const char* content;  // null: no file
        bool damaged;
        const char* named;    // what the error names
    };
    for (const Case& c : {Case{"missing", nullptr, false, "Audio/GeneratedSoundBanks/Android/SoundbanksInfo.xml\" could not be read"},
                          Case{"not XML", "<SoundBanksInfo>\n<SoundBanks>", true,
                               "[Audio Manager] the sound-bank information is not XML: "},
                          Case{"a bad id", "<r><SoundBank><ShortName>UI_SBK</ShortName><Events><Event Id=\"x1\"/></Events></SoundBank></r>",
                               true, "SoundbanksInfo.xml: the event Id \"x1\" of the bank \"UI_SBK\""}}) {
        SCOPED_TRACE(c.what);
        // The rounds share one fixture object, so the reset and SetUp that normally run between
        // tests are called by hand.
        ResetProcessState();
        SetUp();
        fs::remove_all(folder);
        // Made in the missing case as well, so that what is absent is the file and not its folder.
        fs::create_directories(info.parent_path());
        if (c.content) std::ofstream(info) << c.content;
        // Must come after SetUp, which points the path at the build's folder.
        engine::StreamingAssets::SetPath(folder);
        engine::LogCapture log;
        AudioManager& manager = Register();
        engine::Task<> task = manager.InitializeAsync();
        // Waits on the task and not on isInitialized, which stays false when the start-up fails.
        ASSERT_TRUE(e.stepUntil([&] { return task.IsCompleted(); }, 60));
        EXPECT_EQ(log.Count(LogType::Exception), 0u) << ::testing::PrintToString(log.Texts());
        if (c.damaged) {
            ASSERT_FALSE(task.IsCompletedSuccessfully()) << "the start-up fails";
            try {
                // Result() rethrows the error held by the task. Another exception type would
                // escape this handler and fail the test.
                task.Result();
                ADD_FAILURE() << "no error";
            } catch (const Codes::Modules::Loader::LoaderException& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find(c.named), std::string::npos) << message;
                EXPECT_NE(message.find("SoundbanksInfo.xml"), std::string::npos) << message;
                if (std::string(c.what) == "not XML") {
                    EXPECT_NE(message.find("line 2"), std::string::npos) << message;
                }
            }
            EXPECT_FALSE(manager.isInitialized);
        } else {
            EXPECT_TRUE(task.IsCompletedSuccessfully()) << "the start-up goes on";
            EXPECT_TRUE(manager.isInitialized);
            // For the missing file the expected text is looked for in the log, since there is no
            // exception to carry it.
            EXPECT_TRUE(log.Contains(LogType::Error, c.named)) << ::testing::PrintToString(log.Texts());
            EXPECT_TRUE(log.Contains(LogType::Error, "the game goes on without sound"));
            EXPECT_TRUE(manager.eventBankMap.empty());
            // With an empty event map no bank can be found, so plays return 0 although the
            // emitters exist.
            EXPECT_EQ(AudioKit::PlaySound(kNotebookOpen, EAudioPlayerType::Sound), 0u);
        }
        // This round's manager has to be gone before the next one is registered.
        Game::Close();
    }
    fs::remove_all(folder);
}

TEST_F(AudioManagerTest, TheDisposalStopsTheSavedVolumesAndEmptiesTheBanks) {
    AudioManager& manager = Started();
    // Loads UI_SBK, so that the emptying of the banks can be seen further down.
    ASSERT_NE(AudioKit::PlaySound(kNotebookOpen, EAudioPlayerType::Sound), 0u);
    engine::LogCapture log;
    Recorder().ClearCalls();
    Game::Close();
    EXPECT_TRUE(log.Contains(LogType::Info, "[Audio Manager] - Disposed "));
    EXPECT_EQ(Recorder().Calls("StopAll").size(), 1u);
    EXPECT_EQ(Recorder().Calls("ClearBanks").size(), 1u);
    // The sound engine is asked directly: it outlives the manager, whose own loadedBanks may no
    // longer be read.
    EXPECT_FALSE(SoundEngine::Current().IsBankLoaded("UI_SBK"));
    (void)manager;

    // The four disposed values neither notify nor store; the other switches still store.
    AudioKitSettings& settings = AudioKit::Settings();
    // After the disposal a SetValue on a disposed value has no subscriber left, so neither the
    // store nor the emitters hear of it.
    settings.MusicVolume.SetValue(0.2f);
    settings.IsMusicOn.SetValue(false);
    settings.IsSoundOn.SetValue(false);
    auto& store = engine::SettingsStore::Current();
    // The store still holds the defaults written when the settings were created, not the 0.2 and
    // false just set.
    EXPECT_EQ(store.GetFloat(AudioKitSettings::kMusicVolumeKey), 1.0f);
    EXPECT_EQ(store.GetInt(AudioKitSettings::kMusicOnKey), 1);
    EXPECT_EQ(store.GetInt(AudioKitSettings::kSoundOnKey), 0);
    EXPECT_TRUE(Recorder().Calls("SetOutputBusVolume").empty());
}

TEST_F(AudioManagerTest, AnEventKitSetsTheParameterOfAnRtpcAssetAndRefusesAnythingElse) {
    Started();
    auto& object = engine::GameObject::Create("Kit");
    auto& kit = object.AddComponent<AuEventKit>();
    // Decides the emitter here too, so the parameter is set on the music emitter.
    kit.playerType = EAudioPlayerType::Music;
    auto rtpc = std::make_shared<RTPCParameter>();
    rtpc->GameParameterId = 99;
    rtpc->InValue = 0.5f;
    kit.AuEvSetRTPC(rtpc);
    const auto sets = Recorder().Calls("SetRtpcValue");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].args, (std::vector<std::string>{"99", "0.5", "[[BGM Listener]]", "0"}));

    engine::LogCapture log;
    // The method accepts any asset, so the kind is checked at run time; a wrong asset and null are
    // both logged and dropped without a throw.
    kit.AuEvSetRTPC(std::make_shared<engine::TextAsset>("x"));
    kit.AuEvSetRTPC(nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(LogType::Error, "AuEvSetRTPC needs an RTPCParameter"));
    // Still the one call from the valid asset above, as the recorder was not cleared.
    EXPECT_EQ(Recorder().Calls("SetRtpcValue").size(), 1u);
}

}  // namespace

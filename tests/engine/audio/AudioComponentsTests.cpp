/*
 * Checks how sound engine settings are read and how the initializer component uses them. The
 * component tests build banks into a temporary folder, start a headless engine and then watch
 * SoundEngine::Current() as the object carrying the initializer is activated or destroyed. The
 * settings tests go through JSON, once parsed directly and once loaded as a resource, and need no
 * running engine.
 */
#include "AudioTestSupport.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using namespace engine;
using namespace engine::audio;
using audio_test::SoundTest;

namespace {

class AudioComponentsTest : public SoundTest {};

TEST_F(AudioComponentsTest, TheInitializerStartsTheSoundEngineWhenItsObjectIsShownAndStopsItWhenDestroyed) {
    Bank("Sounds", R"({"events": [{"name": "Play_One", "duration": 1}]})");
    BuildBanks();
    StartEngine();
    GameObject& root = GameObject::Create("SoundEngine");
    // Kept inactive so that the settings can be assigned before the initializer runs. On an active
    // object it starts as soon as it is added, as the next test shows.
    root.SetActive(false);
    auto& init = root.AddComponent<SoundEngineInitializer>();
    auto settings = std::make_shared<SoundEngineSettings>();
    settings->output = "record";
    init.settings = settings;
    SoundEngine& sound = SoundEngine::Current();
    EXPECT_FALSE(sound.IsInitialized());
    root.SetActive(true);
    ASSERT_TRUE(sound.IsInitialized());
    ASSERT_NE(sound.recorder(), nullptr);
    // A result of 0 from rfind with position 0 means the text starts with this prefix; the
    // remaining arguments are left open. The 48000 is the default rate, as the settings above
    // change only the output.
    EXPECT_EQ(sound.recorder()->Texts().front().rfind("Initialize(record, 48000, ", 0), 0u);
    EXPECT_EQ(sound.LoadBank("Sounds"), Result::Success);
    Destroy(root);
    Step(1);
    EXPECT_FALSE(sound.IsInitialized());
}

TEST_F(AudioComponentsTest, AnInitializerWithoutSettingsStartsWithTheDefaultsAndSaysSo) {
    BuildBanks();
    StartEngine();
    LogCapture log;
    GameObject& root = GameObject::Create("SoundEngine");
    root.AddComponent<SoundEngineInitializer>();
    // No frame is stepped before this check: adding the component to an active object is enough.
    EXPECT_TRUE(SoundEngine::Current().IsInitialized());
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "SoundEngineInitializer on \"SoundEngine\" has no settings; the sound engine starts with "
                             "the default settings"));
}

TEST(SoundEngineSettings, ReadFromJsonAndRefusedWhenWrong) {
    auto s = SoundEngineSettings::FromJson(nlohmann::json::parse(R"({"output": "none", "sampleRate": 44100})"));
    EXPECT_EQ(s->output, "none");
    EXPECT_EQ(s->sampleRate, 44100);
    // Members absent from the JSON keep their defaults.
    EXPECT_EQ(s->bankFolder, "Audio/GeneratedSoundBanks/Android");
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"output": "speakers"})", "\"output\" is \"speakers\", not auto, sdl, dummy, record or none"},
        {R"({"sampleRate": 48000.5})", "\"sampleRate\" must be a whole number"},
        {R"({"blockFrames": 3})", "\"blockFrames\" must be between 64 and 8192"},
        {R"({"bankFolder": "../../etc"})", "\"bankFolder\" \"../../etc\": path climbs out of its folder"},
        {R"({"bankFolder": "/etc"})", "\"bankFolder\" \"/etc\": absolute path"},
        {R"({"volume": 1})", "unknown member \"volume\""},
    };
    // Messages are compared in full, so rewording one in the parser means changing it here. A case
    // that is not refused is reported with its JSON, and the loop goes on.
    for (const auto& c : cases) {
        try {
            SoundEngineSettings::FromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST_F(AudioComponentsTest, SettingsLoadAsAResourceByTheirTypeName) {
    audio_test::WriteText(dir_ / "res" / "SoundEngineSettings.json", R"({"output": "record", "maxVoices": 8})");
    // Resources is shared by the whole process, so it is cleared before the test adds its folder
    // and again at the end, leaving no root that points at a deleted folder.
    Resources::Clear();
    Resources::AddFileRoot(dir_ / "res");
    SoundEngineSettings::RegisterResourceLoader();
    auto settings = Resources::Load<SoundEngineSettings>(SoundEngineSettings::kResourceName);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->maxVoices, 8);
    Resources::Clear();
}

}  // namespace

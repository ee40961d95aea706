// The game's sound data as the build wrote it: every sound-table row plays its event from the bank
// the information file gives, and a one-shot ends after the duration listed there.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/xml/Xml.h"
#include "support/BuildFolders.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::audio;

using testsupport::kBuildDir;
// Read from the source tree while the banks come from the build folder, so the test compares the
// table as written with the audio as built.
const fs::path kSourceTable = fs::path(MOMENTS_SOURCE_DIR) / "assets/tables/audio_tbsoundeventhub.json";

// What the information file says of one event. The duration is in seconds and is checked for
// one-shots only; a looping event is checked for not ending by itself.
struct InfoEvent {
    std::string bank;
    double duration = 0;
    bool loop = false;
};

TEST(SoundData, EverySoundTableRowPlaysFromItsBankForItsDuration) {
    engine::EngineConfig config;
    config.assetsDir = (kBuildDir / "StreamingAssets").string();
    engine::HeadlessEngine headless(config);
    const fs::path folder = kBuildDir / "StreamingAssets" / SoundEngineSettings::kDefaultBankFolder;

    // Keyed by event id; if two banks list the same event, the bank read last is kept.
    std::map<std::uint32_t, InfoEvent> info;
    for (const auto& bank : engine::xml::XmlDocument::LoadFile(folder / "SoundbanksInfo.xml").Descendants("SoundBank")) {
        EXPECT_TRUE(fs::exists(folder / bank.Child("Path").Text())) << bank.Child("Path").Text();
        for (const auto& e : bank.Child("Events").Children("Event"))
            info[static_cast<std::uint32_t>(std::stoul(*e.Attribute("Id")))] = {
                bank.Child("ShortName").Text(), std::stod(*e.Attribute("Duration")), *e.Attribute("Loop") == "true"};
    }

    // Capturing starts before Initialize, so the counts at the end also cover problems logged
    // during start-up and bank loading.
    engine::LogCapture log;
    SoundEngine& sound = SoundEngine::Current();
    ASSERT_EQ(sound.Initialize(SoundEngineSettings{}, std::make_unique<RecordingAudioOutput>()), Result::Success);
    auto& emitter = engine::GameObject::Create("[SFX Listener]");
    emitter.AddComponent<AudioListener>().isDefaultListener = false;

    std::ifstream in(kSourceTable);
    const auto rows = nlohmann::json::parse(in);
    std::set<int> ids;
    for (const auto& row : rows) {
        ids.insert(row["id"].get<int>());
        // Read as 64 bits first because ids use the full unsigned 32-bit range: 2731948227, for
        // one, would not fit an int.
        const auto eventId = static_cast<std::uint32_t>(row["SoundEventId"].get<long long>());
        ASSERT_TRUE(info.contains(eventId)) << row.dump();
        const InfoEvent& e = info[eventId];
        EXPECT_EQ(e.bank, row["SoundBankName"].get<std::string>());
        const Result loaded = sound.LoadBank(e.bank);
        // Rows share banks, so from a bank's second row on the load reports that it is already
        // there.
        EXPECT_TRUE(loaded == Result::Success || loaded == Result::BankAlreadyLoaded) << e.bank;
        // The callback holds a reference to this per-row counter, so both branches below bring the
        // sound to its end before the row is done.
        int ends = 0;
        const PlayingId id = sound.PostEvent(eventId, &emitter, CallbackFlags::EndOfEvent, [&](const CallbackInfo&) { ++ends; });
        ASSERT_NE(id, kInvalidPlayingId) << row.dump();
        EXPECT_EQ(sound.GetPlayingInfo(id)->eventName, row["SoundEventName"].get<std::string>());
        // A loop must outlast 120 frames, two seconds at 60 a second. Stopping it with 0 then
        // delivers its end event by the next step.
        if (e.loop) {
            headless.step(120);
            EXPECT_EQ(ends, 0) << row.dump();
            sound.StopPlayingId(id, 0);
            headless.step(1);
        } else {
            // The first frame at or past the duration: 0.51 s is 30.6 frames, so 31, with no end
            // seen after 30. The small subtraction keeps rounding noise just above a whole number
            // from adding a frame. A duration of 0 gives 0 frames, hence the max below.
            const int frames = static_cast<int>(std::ceil(e.duration * 60 - 1e-6));
            headless.step(std::max(0, frames - 1));
            EXPECT_EQ(ends, 0) << row.dump();
            headless.step(1);
        }
        EXPECT_EQ(ends, 1) << row.dump();
    }
    // The UI sounds the notebook and the sticker flight play.
    for (int id : {100000001, 100000002, 100000004, 100000005, 100000006}) EXPECT_TRUE(ids.contains(id)) << id;
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
}

}  // namespace

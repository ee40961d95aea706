// The audio units on the recording sound output, with the game's banks and information file as
// the build wrote them and the game's sound table plus rows of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Codes/Levels/Common/MiscItem/MovingCarItem.h"
#include "Codes/Levels/L003/BusStopMainActorController.h"
#include "Codes/Levels/LevelContainers.h"
#include "tests/Codes/Modules/AudioSystem/SoundTablesForTests.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/AudioSystem/AudioManager.h"
#include "Codes/Modules/AudioSystem/Units/AudioPlayableTriggers.h"
#include "Codes/Modules/AudioSystem/Units/AudioPlayableUnit.h"
#include "Codes/Modules/AudioSystem/Units/AudioSystemSampleUnitController.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "MorvLib/Core/Game.h"
#include "cfg/ByteBufWriter.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/storage/SettingsStore.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "support/BuildFolders.h"

namespace {

namespace fs = std::filesystem;
using namespace Codes::Modules::AudioSystem;
using namespace Codes::Modules::AudioSystem::Units;
using Codes::Modules::Loader::AssetsLoader;
using engine::LogType;
using engine::Vector3;
using engine::audio::SoundEngine;
using MorvLib::Core::Game;

using testsupport::kBuildDir;

using SoundTablesForTests::kNotebookOpen;
using SoundTablesForTests::kNotebookOpenEvent;
constexpr int kLateRow = 7001;            // a row only some tables hold
constexpr int kWideRow = 7002;            // a row whose event id is beyond 32 bits

// The event id is wider than the 32 bits a unit returns, so that a row can hold 5000000000 and
// show what happens to the upper bits.
struct Row {
    int id;
    long long eventId;
};

// The build's tables, with the sound table written from its source plus `extra` rows.
std::shared_ptr<const cfg::Tables> Tables(const std::vector<Row>& extra) {
    std::vector<SoundTablesForTests::ExtraRow> rows;
    for (const Row& r : extra) rows.push_back({r.id, r.eventId});
    return SoundTablesForTests::TablesWith(rows);
}

using SoundTablesForTests::ResetProcessState;

// Counts the sounds a handler would play.
class CountingTriggerHandler : public AudioTriggerHandler {
public:
    ENGINE_TYPE_NAME(CountingTriggerHandler)
    int plays = 0;
    // Replaces the playing itself, so the count shows which contacts the handler accepted without
    // needing a selector, a table row or the sound output.
    void PlayTriggerSound() override { ++plays; }
};

// Each test starts with an initialized AudioManager whose output records calls. The settings, the
// assets path and the tables are put in place before the manager starts. Process state is reset at
// both ends because singletons, resources and tables outlive a single test.
class AudioUnits : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        auto settings = std::make_shared<engine::audio::SoundEngineSettings>();
        settings->output = "record";
        engine::Resources::Register(engine::audio::SoundEngineSettings::kResourceName, settings);
        engine::StreamingAssets::SetPath(kBuildDir / "StreamingAssets");
        AssetsLoader::ConfigTables = Tables({{kWideRow, 5000000000ll}});
        AudioManager& manager = Game::AddSingleton<AudioManager>();
        // The initialization runs on by itself and progresses as the engine is stepped. The wait
        // is bounded, so a start that never completes fails the fixture and does not hang.
        manager.InitializeAsync().Forget();
        ASSERT_TRUE(e.stepUntil([&] { return manager.isInitialized; }, 60));
        // Drops what the start-up itself sent, so the call counts in the tests begin at zero.
        Recorder().ClearCalls();
    }
    // Runs before the fixture's members are destroyed, so the engine still exists while the
    // process state is reset.
    void TearDown() override { ResetProcessState(); }

    static engine::audio::RecordingAudioOutput& Recorder() { return *SoundEngine::Current().recorder(); }
    // Each frame lasts one fixed time step, which keeps physics contacts in pace with the frames.
    void Steps(int n) { e.step(n, engine::Time::fixedDeltaTime()); }

    // No level container the tests' components make outlives them (declared before the engine,
    // it ends after it).
    Tests::Levels::FreshContainers fresh;
    engine::HeadlessEngine e;
};

}  // namespace

// The selector's event id, 12345, differs from the event of its row on purpose. The recorded
// arguments thus show which one was used: playing goes through the row, stopping uses the id
// written in the selector.
TEST_F(AudioUnits, ASelectorUnitPlaysItsRowAndStopsAndModulatesByTheIdsWrittenInIt) {
    auto& unit = engine::GameObject::Create("Door").AddComponent<AudioPlayableWithSelectorUnit>();
    unit.soundEventTableSelector = {kNotebookOpen, 12345u};
    unit.rptcSelector.RtpcId = 77;
    EXPECT_NE(unit.PlayAudio(EAudioPlayerType::Sound), 0u);
    ASSERT_EQ(Recorder().Calls("PostEvent").size(), 1u);
    EXPECT_EQ(Recorder().Calls("PostEvent")[0].args.at(0), std::to_string(kNotebookOpenEvent));

    unit.StopAudio(EAudioPlayerType::Sound);
    const auto stops = Recorder().Calls("StopEvent");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].args.at(0), "12345") << "the selector's event, not the row's";
    // The caller passes only the player type, so the 300 and the curve are supplied on the unit's
    // side.
    EXPECT_EQ(stops[0].args.at(2), "300");
    EXPECT_EQ(stops[0].args.at(3), "Linear");

    // This unit sends the value without any switch being set, unlike the table unit, which needs
    // useRealtimeParameter.
    unit.SetRtpcValue(0.25f, EAudioPlayerType::Sound);
    ASSERT_EQ(Recorder().Calls("SetRtpcValue").size(), 1u);
    EXPECT_EQ(Recorder().Calls("SetRtpcValue")[0].args.at(0), "77");
}

// A failed lookup gives 0 and is not remembered, so a row that turns up later is found. A
// successful one is kept, even when the tables are replaced by ones without that row.
TEST_F(AudioUnits, ATableUnitLooksAMissingRowUpAgainAndKeepsAFoundOne) {
    auto& go = engine::GameObject::Create("Bus");
    auto& setter = go.AddComponent<AudioSoundHubSetter>();
    setter.soundTableId = kLateRow;
    auto& unit = go.AddComponent<AudioPlayableUnit>();
    EXPECT_EQ(unit.TableDataId(), kLateRow);
    EXPECT_EQ(unit.GetSoundEventId(), 0u) << "no row yet";

    AssetsLoader::ConfigTables = Tables({{kLateRow, 4242}});
    EXPECT_EQ(unit.GetSoundEventId(), 4242u) << "tried again";
    AssetsLoader::ConfigTables = Tables({});
    EXPECT_EQ(unit.GetSoundEventId(), 4242u) << "kept once found: the table is not read again";

    auto& wide = engine::GameObject::Create("Wide");
    wide.AddComponent<AudioSoundHubSetter>().soundTableId = kWideRow;
    // The tables assigned just before no longer hold the wide row, so it has to be added again.
    // The expected id is 5000000000 - 4294967296 = 705032704.
    AssetsLoader::ConfigTables = Tables({{kWideRow, 5000000000ll}});
    EXPECT_EQ(wide.AddComponent<AudioPlayableUnit>().GetSoundEventId(), static_cast<std::uint32_t>(5000000000ll))
        << "the low 32 bits";
}

// Here the stop uses the row's event, as the unit has no event id of its own, only the table id in
// the setter beside it.
TEST_F(AudioUnits, ATableUnitPlaysItsSettersRowAndSetsAParameterOnlyWhenAskedTo) {
    auto& go = engine::GameObject::Create("Bus");
    go.AddComponent<AudioSoundHubSetter>().soundTableId = kNotebookOpen;
    go.AddComponent<AudioRTPCSetter>().RtpcId = 55;
    auto& unit = go.AddComponent<AudioPlayableUnit>();
    EXPECT_NE(unit.PlayAudio(EAudioPlayerType::Sound), 0u);
    unit.StopAudio(EAudioPlayerType::Sound);
    ASSERT_EQ(Recorder().Calls("StopEvent").size(), 1u);
    EXPECT_EQ(Recorder().Calls("StopEvent")[0].args.at(0), std::to_string(kNotebookOpenEvent)) << "the row's event";

    engine::LogCapture log;
    // The setter holds 55, yet the error speaks of id 0: while useRealtimeParameter is off, the
    // setter's id is not used. The failure is logged and nothing reaches the output; the caller
    // sees no exception.
    unit.SetRtpcValue(1.0f, EAudioPlayerType::Sound);
    EXPECT_TRUE(log.Contains(LogType::Exception, " rtpcId == 0, can't set RTPC value"));
    EXPECT_TRUE(Recorder().Calls("SetRtpcValue").empty());
    unit.useRealtimeParameter = true;
    unit.SetRtpcValue(1.0f, EAudioPlayerType::Sound);
    ASSERT_EQ(Recorder().Calls("SetRtpcValue").size(), 1u);
    EXPECT_EQ(Recorder().Calls("SetRtpcValue")[0].args.at(0), "55");
}

// Both balls enter and leave the zone, one in 2D physics and one in 3D. Without a trigger object
// both entries count, giving 2; with the 2D ball as trigger object the 3D entry is ignored, giving
// 1.
TEST_F(AudioUnits, ATriggerHandlerPlaysOnTheContactKindsItsFlagsNameFromItsTriggerObjectOnly) {
    struct Case {
        const char* name;
        bool filtered;
        int plays;
    };
    for (const Case c : {Case{"any object", false, 2}, Case{"only the 2D ball", true, 1}}) {
        SCOPED_TRACE(c.name);
        auto& ball2 = engine::GameObject::Create("Ball2D");
        // The zone reaches from -1 to 1, so x = 10 is well outside. Gravity is off for both balls,
        // as falling would take them away from where the test puts them.
        ball2.transform().SetPosition({10, 0, 0});
        ball2.AddComponent<engine::BoxCollider2D>();
        ball2.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
        auto& ball3 = engine::GameObject::Create("Ball3D");
        ball3.transform().SetPosition({10, 0, 0});
        ball3.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        ball3.AddComponent<engine::Rigidbody>().SetUseGravity(false);

        auto& zone = engine::GameObject::Create("Zone");
        // The zone is built inactive, so that its colliders, flags and trigger object are all set
        // before it takes part in any contact.
        zone.SetActive(false);
        auto& z2 = zone.AddComponent<engine::BoxCollider2D>();
        z2.SetSize({2, 2});
        z2.SetIsTrigger(true);
        zone.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& z3 = zone.AddComponent<engine::BoxCollider>();
        z3.SetSize({2, 2, 2});
        z3.SetIsTrigger(true);
        auto& handler = zone.AddComponent<CountingTriggerHandler>();
        handler.onTriggerType = OnTriggerType::OnTrigger2DEnter | OnTriggerType::OnTriggerEnter;  // 17
        if (c.filtered) handler.triggerObject = &ball2;
        zone.SetActive(true);
        Steps(3);

        ball2.transform().SetPosition({0, 0, 0});
        ball3.transform().SetPosition({0, 0, 0});
        // Moving a transform does not report a contact by itself; the physics has to be stepped
        // for the entry to be noticed.
        Steps(3);
        // Leaving raises the exit contacts, which are not among the flags. If they counted, the
        // results would be 4 and 2.
        ball2.transform().SetPosition({10, 0, 0});
        ball3.transform().SetPosition({10, 0, 0});
        Steps(3);
        EXPECT_EQ(handler.plays, c.plays) << "entries play, exits are not asked for";
        // Both cases run in the same engine, so the objects must go before the next round. The
        // extra step lets the destruction take effect, or the old zone and balls could meet the
        // new ones.
        for (auto* go : {&zone, &ball2, &ball3}) engine::Destroy(*go);
        Steps(1);
    }
}

// With both flags set, one visit of the ball gives two contacts. The first visit posts two events;
// the second, made without a selector, logs two errors and leaves the count of posted events at 2.
TEST_F(AudioUnits, ATriggerHandlerPlaysItsRowOnEveryContactOrSaysItHasNoSelector) {
    auto& ball = engine::GameObject::Create("Ball");
    ball.transform().SetPosition({10, 0, 0});
    ball.AddComponent<engine::BoxCollider2D>();
    ball.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
    auto& zone = engine::GameObject::Create("Zone");
    zone.SetActive(false);
    zone.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    auto& handler = zone.AddComponent<AudioTriggerHandler>();
    handler.onTriggerType = OnTriggerType::OnTrigger2DEnter | OnTriggerType::OnTrigger2DExit;
    // The event id in the selector is 0 and the sound still plays, because playing needs only the
    // row id.
    handler.tableIdSelector = SoundEventTableSelector{kNotebookOpen, 0};
    zone.SetActive(true);
    Steps(2);
    ball.transform().SetPosition({0, 0, 0});
    Steps(2);
    ball.transform().SetPosition({10, 0, 0});
    Steps(2);
    EXPECT_EQ(Recorder().Calls("PostEvent").size(), 2u) << "the entry and the exit each play";

    handler.tableIdSelector.reset();
    // The capture starts after the first visit, so the errors counted belong to the two contacts
    // that follow.
    engine::LogCapture log;
    ball.transform().SetPosition({0, 0, 0});
    Steps(2);
    ball.transform().SetPosition({10, 0, 0});
    Steps(2);
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(LogType::Error, "tableIdSelector is null"));
    EXPECT_EQ(Recorder().Calls("PostEvent").size(), 2u);
}

// The sample goes through three phases: silent until the car drives, trying to play each frame
// while no row is found, and then playing once while it keeps the distance parameter up to date.
TEST_F(AudioUnits, TheBusSampleStartsWithTheDriveAndSetsTheDistanceCappedAtTwenty) {
    auto& hero = engine::GameObject::Create("Hero");
    hero.AddComponent<Codes::Levels::L003::BusStopMainActorController>();
    hero.transform().SetPosition({35, 0, 0});
    auto& bus = engine::GameObject::Create("Bus");
    auto& setter = bus.AddComponent<AudioSoundHubSetter>();
    setter.soundTableId = kLateRow;  // no row yet: every play gives 0
    auto& unit = bus.AddComponent<AudioPlayableUnit>();
    unit.useRealtimeParameter = true;
    bus.AddComponent<AudioRTPCSetter>().RtpcId = 9;
    auto& car = bus.AddComponent<Codes::Levels::Common::MiscItem::MovingCarItem>();
    auto& sample = bus.AddComponent<AudioSystemSampleUnitController>();
    sample.playableUnit = &unit;
    Steps(3);
    EXPECT_TRUE(Recorder().Calls("PostEvent").empty()) << "nothing before the bus drives";

    engine::LogCapture log;
    // The target is where the bus already stands, so the distance to the hero is simply the hero's
    // x throughout.
    car.MoveTo(Vector3(0, 0, 0), 100.0f, 300.0f);
    Steps(3);
    EXPECT_EQ(sample.playingId(), 0u);
    EXPECT_GE(log.Count(LogType::Warning), 2u) << "tried again each frame";
    // The distance is not sent while no sound plays, so the failed tries leave no parameter call.
    EXPECT_TRUE(Recorder().Calls("SetRtpcValue").empty());

    // Changing the setter under an existing unit works because the unit has not found a row yet;
    // once one is found, it is kept. A single frame is then enough to start the sound and send the
    // distance.
    setter.soundTableId = kNotebookOpen;
    Steps(1);
    EXPECT_NE(sample.playingId(), 0u);
    auto sets = Recorder().Calls("SetRtpcValue");
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets.back().args.at(0), "9");
    // The hero stands 35 away and the cap gives min(35, 20) = 20. Only the latest call is looked
    // at, since the value may be sent on more than one frame.
    EXPECT_EQ(sets.back().args.at(1), "20");

    hero.transform().SetPosition({4.5f, 0, 0});
    Steps(1);
    sets = Recorder().Calls("SetRtpcValue");
    // 4.5 lies under the cap and passes unchanged.
    EXPECT_EQ(sets.back().args.at(1), "4.5");
    // The tries without a row never got as far as the output, and a running sound is not started
    // again as the frames go on.
    EXPECT_EQ(Recorder().Calls("PostEvent").size(), 1u) << "started once";
}

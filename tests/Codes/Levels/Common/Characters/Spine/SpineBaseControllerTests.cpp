/*
 * Tests the base spine controller: when a play request starts a clip, how facing and skins reach
 * the skeleton, which hooks run at start-up and how an id picks a character row. A play request
 * raises OnSwitchIntoAnimationState, then stores its name as CachedState, and the next request is
 * compared with that name, not with the clip on the track. SpineBaseFixture makes a new character
 * for each test and records every event raised. The TablesLoaded tests fill the shared
 * ConfigTables from the build's files and clear it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/CharacterFixture.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Loader/DataTableLoader.h"
#include "cfg/Table.h"
#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/TestPaths.h"

using Codes::Levels::Common::Characters::Spine::SpineBaseController;
using Direction = SpineBaseController::Direction;
using character_test::MakeCharacter;

namespace {

// What OnSwitchIntoAnimationState saw: the name raised and CachedState at that moment.
struct Switch {
    std::string name;
    // Empty when no clip has been requested yet, as on the very first event.
    std::optional<std::string> cachedDuring;
    bool operator==(const Switch&) const = default;
};

struct SpineBaseFixture : ::testing::Test {
    engine::HeadlessEngine e;
    SpineBaseController* kid = nullptr;
    std::vector<Switch> switches;

    void SetUp() override {
        kid = &MakeCharacter<SpineBaseController>();
        // CachedState has to be copied inside the listener: once ForcePlayAnimation returns it
        // already holds the new name.
        kid->OnSwitchIntoAnimationState.AddListener(*kid, [this](const std::string& name) {
            switches.push_back({name, kid->CachedState()});
        });
        // After this step track 0 plays "Idle", so the first request has an entry to blend from,
        // yet CachedState is still empty because nobody has requested a clip.
        e.step(1);
    }
    engine::AnimationState& state() { return kid->skeletonAnimation->state(); }
    // Null when the track is empty. The pointer does not own the entry, so read it afresh after a
    // request that may replace the entry.
    engine::TrackEntry* current(int track = 0) { return state().GetCurrent(track).get(); }
};

}  // namespace

// The play rule, request after request on one character: a request is skipped when its name is
// the last one requested (CachedState), unless forceRestart; skipped or not, track 0's entry
// takes the time scale, and with `instantly` a zero delay and mix.
TEST_F(SpineBaseFixture, ForcePlayAnimationRuleTable) {
    struct Row {
        const char* what;
        std::string clip;
        float timeScale;
        bool instantly, forceRestart;
        bool newEntry;       // a new entry on track 0
        float mixDuration;   // of track 0's entry afterwards
    };
    // The rows run in sequence and depend on it: the second is skipped only because the first
    // asked for "Wave", and the last only because the row before it asked for "Idle". A row added
    // in between changes what the later ones must expect.
    const std::vector<Row> rows = {
        {"first request sets the clip, blended", "Wave", 1, false, false, true, 0.2f},
        {"identical request is skipped", "Wave", 1, false, false, false, 0.2f},
        {"a new scale changes the running entry without restart", "Wave", 2, false, false, false, 0.2f},
        {"forceRestart starts the clip again", "Wave", 1, false, true, true, 0.2f},
        {"instantly shows a new clip without mixing", "Walk", 1, true, false, true, 0.0f},
        {"another clip, blended", "Idle", 1, false, false, true, 0.2f},
        {"a skipped request with instantly still zeroes the mix", "Idle", 1, true, false, false, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Without some playing time the track time would be 0 in any case, and a restart could not
        // be told from a clip that runs on.
        e.step(3);  // the entry has played a little
        auto before = state().GetCurrent(0);
        const float timeBefore = before->trackTime();
        const size_t switchesBefore = switches.size();
        kid->ForcePlayAnimation(row.clip, row.timeScale, true, row.instantly, row.forceRestart);
        engine::TrackEntry* after = current();
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after != before.get(), row.newEntry);
        EXPECT_EQ(after->animationName(), row.clip);
        EXPECT_FLOAT_EQ(after->timeScale, row.timeScale);
        EXPECT_FLOAT_EQ(after->mixDuration, row.mixDuration);
        if (row.newEntry) {
            EXPECT_FLOAT_EQ(after->trackTime(), 0.0f);
            // Checked before another step runs, so the link to the replaced entry is there even
            // for the instant row with its zero mix.
            EXPECT_EQ(after->mixingFrom(), before.get());
        } else {
            EXPECT_FLOAT_EQ(after->trackTime(), timeBefore) << "not restarted";
        }
        if (row.instantly) {
            EXPECT_FLOAT_EQ(after->delay, 0.0f);
        }
        // Every request raises the event with its clip; CachedState then still holds the previous one.
        ASSERT_EQ(switches.size(), switchesBefore + 1);
        EXPECT_EQ(switches.back().name, row.clip);
        EXPECT_EQ(kid->CachedState(), row.clip);
        EXPECT_EQ(kid->CurrentState(), row.clip);
    }
    EXPECT_EQ(switches.front(), (Switch{"Wave", std::nullopt}));
    // Each row raises one event, skipped or not, so index 4 belongs to the fifth row; the name
    // cached at that moment is "Wave" from the row before.
    EXPECT_EQ(switches[4], (Switch{"Walk", std::string("Wave")}));
}

// Setting a clip directly on the animation state does not touch CachedState. "Wave" therefore
// still counts as a repeat although "Jump" is playing, and only its time scale gets through, to
// the wrong-looking but intended entry on track 0.
TEST_F(SpineBaseFixture, SkipFollowsTheLastRequestNotTheClipThatPlays) {
    kid->ForcePlayAnimation("Wave");
    state().SetAnimation(0, "Jump", false);  // level code bypasses the controller
    kid->ForcePlayAnimation("Wave", 3);
    EXPECT_EQ(current()->animationName(), "Jump") << "skipped: Wave was the last request";
    EXPECT_FLOAT_EQ(current()->timeScale, 3.0f) << "the scale still reaches the playing entry";
}

// The by-track form shares CachedState with track 0 and, when skipped, times track 0's entry.
TEST_F(SpineBaseFixture, ByTrackSharesTheCachedNameAndTrackZerosEntry) {
    EXPECT_FLOAT_EQ(kid->ForcePlayAnimationByTrack("Wave", 1, 2), 2.0f) << "the new entry's clip duration";
    ASSERT_NE(current(1), nullptr);
    EXPECT_FLOAT_EQ(current(1)->timeScale, 2.0f);
    // A new clip on track 1 leaves the clip and the speed of track 0 as they were.
    EXPECT_EQ(current()->animationName(), "Idle");
    EXPECT_FLOAT_EQ(current()->timeScale, 1.0f);

    // Skipped (same name): the scale goes to track 0, and so does the duration returned.
    EXPECT_FLOAT_EQ(kid->ForcePlayAnimationByTrack("Wave", 1, 3), 1.0f) << "Idle's duration";
    EXPECT_FLOAT_EQ(current()->timeScale, 3.0f);
    EXPECT_FLOAT_EQ(current(1)->timeScale, 2.0f);

    // A track-1 request named like the last track-0 request sets nothing on track 1.
    kid->ForcePlayAnimation("Walk");
    // Takes "Wave" off the track, so that an empty track 1 afterwards can only mean that the
    // request set nothing.
    state().ClearTrack(1);
    kid->ForcePlayAnimationByTrack("Walk", 1);
    EXPECT_EQ(current(1), nullptr);

    // Nothing on track 0 and the request skipped: nothing to report.
    state().ClearTracks();
    // The name is still cached, so the request is skipped, and with track 0 empty there is no
    // entry to scale or measure; the result is 0.
    EXPECT_FLOAT_EQ(kid->ForcePlayAnimationByTrack("Walk", 1), 0.0f);
}

// Scale 1 is Left and -1, the mirrored skeleton, is Right. LockFacingDir comes in two forms: with
// a bool it only sets or clears the lock, with a Direction it turns the figure and locks it.
TEST_F(SpineBaseFixture, FacingMirrorsTheSkeletonWhateverTheLock) {
    EXPECT_EQ(kid->FacingDirection(), Direction::Left);
    EXPECT_FLOAT_EQ(kid->ScaleX(), 1.0f);
    kid->SetFaceDirection(Direction::Right);
    EXPECT_FLOAT_EQ(kid->ScaleX(), -1.0f);
    kid->LockFacingDir(true);
    kid->SetFaceDirection(Direction::Left);
    EXPECT_FLOAT_EQ(kid->ScaleX(), 1.0f) << "the lock is for move updates only";
    kid->LockFacingDir(false);
    kid->LockFacingDir(Direction::Right);
    EXPECT_TRUE(kid->facingLocked);
    EXPECT_EQ(kid->FacingDirection(), Direction::Right);
    EXPECT_FLOAT_EQ(kid->ScaleX(), -1.0f);
}

// SetSkinAndSkinAction joins its two parts, "Kid" + "_HandsUp", and SetSkinAction alone works from
// the stored base name. SetSkin takes a full skin name, and one the skeleton does not have throws
// to the caller.
TEST_F(SpineBaseFixture, SkinIsBaseNamePlusActionAndShowsInTheSameFrame) {
    EXPECT_EQ(kid->skinBaseName, "Kid") << "taken from the initial skin at creation";
    auto bodyHeight = [&] {
        // The height of the first quad tells which skin is drawn, 2 for "Kid" and 3 for
        // "Kid_HandsUp". No step runs between the change and the reading, so a skin that waited
        // for the next frame would fail.
        const auto& quads = kid->skeletonAnimation->drawList().quads;
        // An empty draw list yields 0, which matches neither height, so the test fails cleanly
        // instead of reading past the end.
        return quads.empty() ? 0.0f : quads[0].attachment->height;
    };
    EXPECT_FLOAT_EQ(bodyHeight(), 2.0f);
    kid->SetSkinAndSkinAction("Kid", "_HandsUp");
    EXPECT_EQ(kid->SkinName(), "Kid_HandsUp");
    EXPECT_FLOAT_EQ(bodyHeight(), 3.0f) << "drawn before any frame ran";
    kid->SetSkinAction("");
    EXPECT_EQ(kid->SkinName(), "Kid");
    kid->SetSkin("Kid_Back");
    EXPECT_EQ(kid->SkinName(), "Kid_Back");
    EXPECT_THROW(kid->SetSkin("Nobody"), engine::SkeletonError);
}

TEST_F(SpineBaseFixture, ShowAndHideSwitchTheSkeletonsObject) {
    kid->HideSpineAnimObject();
    EXPECT_FALSE(kid->skeletonAnimation->gameObject().activeSelf());
    kid->ShowSpineAnimObject();
    EXPECT_TRUE(kid->skeletonAnimation->gameObject().activeSelf());
}

// Each play or skin call logs one error and has no other effect. CachedState in particular stays
// empty, so the name that could not be played is not later taken for a repeat.
TEST(SpineBaseController, WithoutSkeletonPlayingIsReportedAndFacingOnlyStored) {
    engine::HeadlessEngine e;
    auto& bare = engine::GameObject::Create("Bare").AddComponent<SpineBaseController>();
    e.step(1);
    // Opened after the first step, so the count of 3 covers just the calls below.
    engine::LogCapture log;
    bare.ForcePlayAnimation("Walk");
    EXPECT_FLOAT_EQ(bare.ForcePlayAnimationByTrack("Walk", 1), 0.0f);
    bare.SetSkin("Kid");
    EXPECT_EQ(log.Count(engine::LogType::Error), 3u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Bare : playing \"Walk\" needs skeletonAnimation"));
    EXPECT_FALSE(bare.CachedState().has_value());
    bare.SetFaceDirection(Direction::Right);
    EXPECT_EQ(bare.FacingDirection(), Direction::Right);
    // Hiding acts on the skeleton's object; with no skeleton it must not switch off the
    // controller's own object instead.
    bare.HideSpineAnimObject();
    EXPECT_TRUE(bare.gameObject().activeSelf());
}

// The hooks of creation and the first frame, in order, once each.
TEST(SpineBaseController, CreationThenFirstFrameHooks) {
    // Writes down the order of the hooks. Adding skinBaseName to the first entry shows that the
    // base name is already filled in when OnSpineAwake runs.
    struct Hooked : SpineBaseController {
        std::vector<std::string> calls;
        void OnSpineAwake() override { calls.push_back("awake:" + skinBaseName); }
        void SetupSpineData() override { calls.push_back("setup"); }
    };
    engine::HeadlessEngine e;
    auto& hooked = MakeCharacter<Hooked>();
    EXPECT_EQ(hooked.calls, (std::vector<std::string>{"awake:Kid"}));
    // SetupSpineData waits for the first step; the two extra steps show that it does not run
    // again.
    e.step(3);
    EXPECT_EQ(hooked.calls, (std::vector<std::string>{"awake:Kid", "setup"}));
}

namespace {
// The spine-character rows as the build wrote them.
struct TablesLoaded : ::testing::Test {
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path dir = fs::path(MOMENTS_BUILD_DIR) / "StreamingAssets";
        // ConfigTables is static and outlives the test, which is why TearDown has to reset it;
        // otherwise later tests in the same process would see these rows.
        Codes::Modules::Loader::AssetsLoader::ConfigTables =
            std::make_shared<const cfg::Tables>([dir](const std::string& name) {
                // Called with a table's name whenever the tables want its bytes. Binary mode keeps
                // them unaltered, and a file that cannot be opened gives an empty buffer here, not
                // an error.
                std::ifstream in(dir / Codes::Modules::Loader::DataTableLoader::TablePath(name), std::ios::binary);
                std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
                return std::make_shared<cfg::ByteBuf>(std::move(bytes));
            });
    }
    void TearDown() override { Codes::Modules::Loader::AssetsLoader::ResetForTests(); }
};
}  // namespace

// The limit itself is excluded: 10000 finds no row and 10001 is the first id that does. Smaller
// ids, -1 among them, leave the row null.
TEST_F(TablesLoaded, OnlyAnIdAbove10000SelectsACharacterRow) {
    struct Case {
        int id;
        const char* characterName;  // null: no row
    };
    for (const Case& c : {Case{-1, nullptr}, Case{10000, nullptr}, Case{10001, "Adam"}, Case{10002, "Bypasser"}}) {
        SCOPED_TRACE(c.id);
        engine::HeadlessEngine e;
        auto& go = engine::GameObject::Create("Character");
        go.SetActive(false);  // so the id is set before it wakes
        auto& configured = go.AddComponent<SpineBaseController>();
        configured.spineCharacterId = c.id;
        go.SetActive(true);
        if (c.characterName) {
            ASSERT_NE(configured.spineCharacterRow, nullptr);
            EXPECT_EQ(configured.spineCharacterRow->CharacterName, c.characterName);
        } else {
            EXPECT_EQ(configured.spineCharacterRow, nullptr);
        }
    }
}

// 19999 is above the limit, so the lookup does take place and throws. The exception is logged
// while the object is activated and does not reach the caller, and the controller is left with a
// null row.
TEST_F(TablesLoaded, AnIdTheTableLacksIsRefusedByTheLookup) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Ghost");
    go.SetActive(false);
    auto& controller = go.AddComponent<SpineBaseController>();
    controller.spineCharacterId = 19999;
    // The lookup runs while the component wakes, so the capture has to be open before
    // SetActive(true).
    engine::LogCapture log;
    go.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "no row with key 19999"));
    EXPECT_EQ(controller.spineCharacterRow, nullptr);
}

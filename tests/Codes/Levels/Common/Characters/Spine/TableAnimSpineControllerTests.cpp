/*
 * Runs the table-driven character controllers in a headless engine and checks the clip on track 0,
 * the facing, the skin and the log after each call. A controller binds a configuration, by pointer
 * or by key, on its first engine step. From it the controller builds a table from action to clip
 * name and speed, which moves, Act and rebinding then read. Because the configurations come from a
 * text asset held in process-wide registries, setup and teardown must both touch the asset and
 * reset the loader. The last test swaps the small JSON list for the built game data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/CharacterFixture.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/TestPaths.h"

using namespace Codes::Levels::Common::Characters::Spine;
using Codes::Modules::Loader::AssetsLoader;
using Codes::Scriptables::EActionType;
using Direction = SpineBaseController::Direction;
using character_test::Config;
using character_test::MakeCharacter;
using character_test::WalkIdle;

namespace {

// The character configurations the loader serves: "Default" and "Back".
const char* kConfigs = R"json([
  {"configKey": "Default", "characterClipData": [
    {"actionType": 0, "clipName": "Walk", "baseSpeed": 1.5}, {"actionType": 1, "clipName": "Idle", "baseSpeed": 0.5}]},
  {"configKey": "Back", "characterClipData": [
    {"actionType": 0, "clipName": "Walk_Back", "baseSpeed": 0.7}, {"actionType": 1, "clipName": "Idle_Back", "baseSpeed": 0.9}]}
])json";

// Serves the JSON list above to the loader for the length of one test. The engine is a member, so
// it outlives every character a test creates.
struct Table : ::testing::Test {
    engine::HeadlessEngine e;

    void SetUp() override {
        engine::Resources::Register(AssetsLoader::kSpineCharacterConfigsName,
                                    std::make_shared<engine::TextAsset>(kConfigs));
        // The reset comes after the asset is in place, here and wherever a test swaps the asset,
        // so that no test depends on a list read for an earlier one.
        AssetsLoader::ResetForTests();
    }
    void TearDown() override {
        engine::Resources::Unregister(AssetsLoader::kSpineCharacterConfigsName);
        AssetsLoader::ResetForTests();
    }
    // A character bound to the given configuration (or by key), started.
    template <class T = TableAnimSpineController>
    T& Started(std::shared_ptr<Codes::Scriptables::SpineCharacterConfigData> config, std::string key = "") {
        // Both binding fields must be set before the step, because the controller binds and starts
        // its first clip during it. With a null configuration the key decides. Changing the fields
        // later does not bind by itself; tests that do so call InitializeSpineData or
        // RebindCharacterConfig.
        auto& c = MakeCharacter<T>();
        c.spineCharacterConfigData = std::move(config);
        c.spineCharacterConfigDataKey = std::move(key);
        e.step(1);
        return c;
    }
    // Dereferences without a check, so track 0 must hold a clip. The reference does not keep the
    // entry alive; tests that compare entries across a change hold the pointer from GetCurrent
    // instead, so that an old address cannot be reused by a new entry.
    static engine::TrackEntry& Track0(TableAnimSpineController& c) {
        return *c.skeletonAnimation->state().GetCurrent(0);
    }
};

}  // namespace

// Move after move on one character: any length walks, zero idles; it turns only past 0.01.
TEST_F(Table, MoveUpdateChoosesTheClipAndTurnsPastTheThreshold) {
    auto& kid = Started(WalkIdle());
    struct Row {
        engine::Vector2 move;
        const char* clip;
        float speed;
        Direction facing;
        float scaleX;
    };
    // The rows share one character, so their order matters. Row one walks at 0.005 but does not
    // turn, since that is below 0.01. Row three idles and still faces right from row two. Row five
    // walks straight up with x at 0 and keeps the left facing of row four. Facing right shows as a
    // scale of -1.
    for (const Row& row : {Row{{0.005f, 0}, "Walk", 1.5f, Direction::Left, 1},
                           Row{{0.02f, 0}, "Walk", 1.5f, Direction::Right, -1},
                           Row{{0, 0}, "Idle", 0.5f, Direction::Right, -1},
                           Row{{-0.02f, 0.3f}, "Walk", 1.5f, Direction::Left, 1},
                           Row{{0, 0.5f}, "Walk", 1.5f, Direction::Left, 1}}) {
        SCOPED_TRACE(std::to_string(row.move.x) + ", " + std::to_string(row.move.y));
        kid.OnMoveSpineAnimationUpdate(row.move);
        EXPECT_EQ(Track0(kid).animationName(), row.clip);
        EXPECT_FLOAT_EQ(Track0(kid).timeScale, row.speed);
        EXPECT_EQ(kid.CurrentState(), row.clip);
        EXPECT_EQ(kid.CachedState(), row.clip);
        EXPECT_EQ(kid.FacingDirection(), row.facing);
        EXPECT_FLOAT_EQ(kid.ScaleX(), row.scaleX);
        EXPECT_EQ(kid.lastMoveInput, row.move);
    }
    EXPECT_TRUE(kid.IsWalking());
    EXPECT_FALSE(kid.IsIdle());
}

TEST_F(Table, MoveUpdateLeavesARunningClipAloneAndReplacesOthers) {
    auto& kid = Started(WalkIdle());
    // The speed 3 differs from the table's 1.5, so a move that set the clip again would show in
    // timeScale as well as in the entry's identity.
    kid.ForcePlayAnimation("Walk", 3);
    auto walking = kid.skeletonAnimation->state().GetCurrent(0);
    kid.OnMoveSpineAnimationUpdate({1, 0});
    EXPECT_EQ(&Track0(kid), walking.get()) << "not set again";
    EXPECT_FLOAT_EQ(Track0(kid).timeScale, 3.0f) << "its speed untouched";

    kid.ForcePlayAnimation("Wave");
    // Only a clip that already matches the move is left alone. Here the move asks for Idle while
    // Wave plays, so Wave gives way.
    kid.OnMoveSpineAnimationUpdate({0, 0});
    EXPECT_EQ(Track0(kid).animationName(), "Idle") << "in Velocity mode a move replaces a level's clip";
}

TEST_F(Table, ManualModeAndTheLockKeepClipAndFacing) {
    auto& kid = Started(WalkIdle());
    kid.SetAnimControlMode(EAnimationControlMode::Manual);
    kid.ForcePlayAnimation("Wave");
    // In Manual mode the whole update is skipped: a move of 1 to the right neither walks, nor
    // turns, nor is stored in lastMoveInput.
    kid.OnMoveSpineAnimationUpdate({1, 0});
    EXPECT_EQ(Track0(kid).animationName(), "Wave");
    EXPECT_EQ(kid.FacingDirection(), Direction::Left);
    EXPECT_EQ(kid.lastMoveInput, engine::Vector2(0, 0)) << "not even the last move is kept";

    kid.SetAnimControlMode(EAnimationControlMode::Velocity);
    // The lock holds back only the turn that comes from moves. The clip still changes to Walk, and
    // an explicit SetFaceDirection still turns the character while locked.
    kid.LockFacingDir(true);
    kid.OnMoveSpineAnimationUpdate({1, 0});
    EXPECT_EQ(Track0(kid).animationName(), "Walk");
    EXPECT_EQ(kid.FacingDirection(), Direction::Left);
    kid.SetFaceDirection(Direction::Right);
    EXPECT_FLOAT_EQ(kid.ScaleX(), -1.0f);
}

TEST_F(Table, ActRestartsFromTheStartBlendedOrInstantly) {
    auto& kid = Started(WalkIdle());
    kid.Act(EActionType::Walk);
    // Lets the first Walk play for a while, so the second Act meets a clip that is already under
    // way. Unlike a move, Act sets the clip again even when it is the one playing.
    e.step(5);
    auto first = kid.skeletonAnimation->state().GetCurrent(0);
    kid.Act(EActionType::Walk);
    EXPECT_NE(&Track0(kid), first.get()) << "restarted while walking";
    // The new entry blends out of the old one over 0.2 s, while its speed and looping are those of
    // a fresh Walk.
    EXPECT_EQ(Track0(kid).mixingFrom(), first.get());
    EXPECT_FLOAT_EQ(Track0(kid).mixDuration, 0.2f);
    EXPECT_FLOAT_EQ(Track0(kid).timeScale, 1.5f);
    EXPECT_TRUE(Track0(kid).loop);

    // The instant form leaves no blend and no wait: with both mixDuration and delay at 0, Idle
    // takes over from Walk directly.
    kid.ActInstantly(EActionType::Idle);
    EXPECT_EQ(Track0(kid).animationName(), "Idle");
    EXPECT_FLOAT_EQ(Track0(kid).mixDuration, 0.0f);
    EXPECT_FLOAT_EQ(Track0(kid).delay, 0.0f);
    EXPECT_TRUE(kid.IsIdle());

    auto idle = kid.skeletonAnimation->state().GetCurrent(0);
    kid.Act(EActionType::Jump);
    kid.Act(EActionType::Run);
    EXPECT_EQ(&Track0(kid), idle.get()) << "Jump and Run are not played by Act";
    // Jump and Run are known actions that Act passes over silently, whereas a value outside the
    // handled ones throws. A plain catch is used because the message is checked too.
    try {
        kid.Act(static_cast<EActionType>(9));
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& ex) {
        EXPECT_STREQ(ex.what(), "eSpineActionType");
    }
}

TEST_F(Table, RebindSwitchesAWalkingCharacterAtOnce) {
    auto& kid = Started(WalkIdle());
    // The character must be walking before the rebind, so that the switch to Walk_Back is seen
    // without another move. The rebind keeps the action and takes the new table's clip and speed,
    // 0.7 instead of 1.5.
    kid.OnMoveSpineAnimationUpdate({1, 0});
    kid.RebindCharacterConfig("Back");
    EXPECT_EQ(kid.spineCharacterConfigData->configKey, "Back");
    EXPECT_EQ(Track0(kid).animationName(), "Walk_Back");
    EXPECT_FLOAT_EQ(Track0(kid).timeScale, 0.7f);
    kid.RebindCharacterConfig("NoSuchKey");
    EXPECT_EQ(kid.spineCharacterConfigData->configKey, "Default") << "falls back to Default";
    EXPECT_EQ(Track0(kid).animationName(), "Walk");
    // The typed empty pointer picks the overload that takes a configuration rather than a key. A
    // null configuration ends at the Default entry too, just like an unknown key.
    kid.RebindCharacterConfig(std::shared_ptr<Codes::Scriptables::SpineCharacterConfigData>());
    EXPECT_EQ(kid.spineCharacterConfigData->configKey, "Default");
}

TEST_F(Table, SetupBindsByKeyAndIdlesAtOnce) {
    auto& kid = Started(nullptr, "Back");
    ASSERT_NE(kid.spineCharacterConfigData, nullptr);
    EXPECT_EQ(kid.spineCharacterConfigData->configKey, "Back");
    EXPECT_EQ(kid.clipTable().at(EActionType::Walk).clipName, "Walk_Back");
    // Idle starts during setup, before any move or Act, with the clip and the speed of the bound
    // entry.
    EXPECT_EQ(Track0(kid).animationName(), "Idle_Back");
    EXPECT_FLOAT_EQ(Track0(kid).timeScale, 0.9f);
}

TEST_F(Table, UnitBoundAfterItStartedInitialisesAgain) {
    auto& unit = Started<UnitDefaultSpineController>(WalkIdle());
    unit.spineCharacterConfigData = Config("Late", {{EActionType::Walk, "Walk_Back", 1}, {EActionType::Idle, "Idle_Back", 1}});
    // Assigning the field alone is not relied on: this call rebuilds the table from it. The next
    // move therefore plays Walk_Back, where the table bound at the start would have given Walk.
    unit.InitializeSpineData();
    unit.OnMoveSpineAnimationUpdate({1, 0});
    EXPECT_EQ(Track0(unit).animationName(), "Walk_Back");
}

// A configuration without Idle is reported once when bound; moves then keep the clip (and still
// turn) instead of failing on every step.
TEST_F(Table, ConfigurationWithoutIdleIsReportedOnceAndMovesGoOn) {
    // The capture has to exist before the character starts, because the error is logged while
    // binding in the first step.
    engine::LogCapture log;
    auto& kid = Started(Config("WalkOnly", {{EActionType::Walk, "Walk", 1}}));
    // Odd steps move right and even steps left, so the last one, i = 9, leaves the character
    // facing right. Each move asks for Walk, which the table has, yet the clip stays: moves play
    // nothing while Idle is missing.
    for (int i = 0; i < 10; ++i) kid.OnMoveSpineAnimationUpdate({i % 2 ? 1.0f : -1.0f, 0});
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "character configuration \"WalkOnly\" has no Idle entry"));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0u);
    EXPECT_EQ(Track0(kid).animationName(), "Idle") << "the skeleton's own clip stays";
    EXPECT_EQ(kid.FacingDirection(), Direction::Right);
    // This is false although track 0 holds a clip named Idle, since that clip comes from the
    // skeleton and not from a table entry.
    EXPECT_FALSE(kid.IsIdle());
    // Acting on the missing entry neither throws nor logs a further error, which the final count
    // of one confirms.
    kid.Act(EActionType::Idle);
    EXPECT_EQ(Track0(kid).animationName(), "Idle");
    kid.Act(EActionType::Walk);
    EXPECT_EQ(Track0(kid).animationName(), "Walk") << "the entry it has still plays";

    // Binding a complete one later works as usual.
    kid.RebindCharacterConfig(WalkIdle());
    kid.OnMoveSpineAnimationUpdate({0, 0});
    EXPECT_EQ(Track0(kid).animationName(), "Idle");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

TEST_F(Table, TwoEntriesOfOneActionFailTheBinding) {
    auto& kid = Started(WalkIdle());
    // Neither entry wins when an action appears twice; the binding throws and the earlier table
    // remains usable.
    auto twice = Config("Twice", {{EActionType::Walk, "Walk", 1}, {EActionType::Walk, "Walk_Back", 1}});
    EXPECT_THROW(kid.RebindCharacterConfig(twice), std::invalid_argument);
    EXPECT_EQ(kid.clipTable().at(EActionType::Walk).clipName, "Walk") << "the table stays as it was";
}

TEST_F(Table, NoConfigurationAtAllIsReportedOnce) {
    // The fixture has already registered its list under this name, so that one is removed before
    // the empty list goes in, and the loader is reset before a character asks for it.
    engine::Resources::Unregister(AssetsLoader::kSpineCharacterConfigsName);
    engine::Resources::Register(AssetsLoader::kSpineCharacterConfigsName, std::make_shared<engine::TextAsset>("[]"));
    AssetsLoader::ResetForTests();
    engine::LogCapture log;
    auto& kid = Started(nullptr, "Missing");
    kid.OnMoveSpineAnimationUpdate({1, 0});
    kid.OnMoveSpineAnimationUpdate({0, 0});
    // The loader itself reports the list without a "Default" entry; the controller adds one line.
    size_t reports = 0;
    // Counts by text and not by type, because the loader logs an error of its own. The two moves
    // above must not add to the count, so one means that the report belongs to the binding.
    for (const auto& line : log.Lines())
        if (line.type == engine::LogType::Error &&
            line.text.find("no character configuration \"Missing\" and no \"Default\" one") != std::string::npos)
            ++reports;
    EXPECT_EQ(reports, 1u);
    EXPECT_EQ(Track0(kid).animationName(), "Idle");
}

// The hero in the air plays the fixed "Jump" clip at half speed, set once per jump; its facing
// and last move stay; the first ground update walks or idles again.
TEST_F(Table, HeroJumpsInTheAirAndLandsIntoWalkOrIdle) {
    auto& adam = Started<AdamDefaultSpineController>(WalkIdle());
    adam.OnMoveSpinePlatformUpdate({2, 0}, false);
    EXPECT_EQ(Track0(adam).animationName(), "Walk");
    EXPECT_EQ(adam.FacingDirection(), Direction::Right);

    // The second argument says the hero is in the air. On the ground an x of -3 would turn it left
    // and be stored as the last move; in the air neither happens, so facing stays right and
    // lastMoveInput stays (2, 0).
    adam.OnMoveSpinePlatformUpdate({-3, 4}, true);
    auto jump = adam.skeletonAnimation->state().GetCurrent(0);
    EXPECT_EQ(jump->animationName(), "Jump");
    EXPECT_FLOAT_EQ(jump->timeScale, 0.5f);
    EXPECT_TRUE(jump->loop);
    e.step(2);
    adam.OnMoveSpinePlatformUpdate({-3, 2}, true);
    EXPECT_EQ(adam.skeletonAnimation->state().GetCurrent(0), jump) << "set once per jump";
    EXPECT_EQ(adam.FacingDirection(), Direction::Right);
    EXPECT_EQ(adam.lastMoveInput, engine::Vector2(2, 0));

    // Landing with no movement must replace the looping Jump, which would otherwise go on playing.
    // The cached state follows, so later moves compare against Idle.
    adam.OnMoveSpinePlatformUpdate({0, 0}, false);
    EXPECT_EQ(Track0(adam).animationName(), "Idle");
    EXPECT_EQ(adam.CachedState(), "Idle");
}

TEST_F(Table, HeroRaisesHandsAndCarriesThingsInItsSlots) {
    auto& adam = Started<AdamDefaultSpineController>(WalkIdle());
    // Raised hands are a skin of their own, named by adding "_HandsUp" to the base skin; lowering
    // them returns to the base name.
    adam.HandsUp();
    EXPECT_EQ(adam.SkinName(), "Kid_HandsUp");
    adam.HandsDown();
    EXPECT_EQ(adam.SkinName(), "Kid");

    auto& top = engine::GameObject::Create("Top", &adam.transform());
    top.transform().SetLocalPosition({0, 3, 0});
    adam.slotTop = &top.transform();
    // Moves the hero away from the origin so that world and local positions differ in the slot.
    // Otherwise the hat keeping its world position could not be told from it keeping its local
    // one.
    adam.transform().SetPosition({10, 0, 0});
    auto& hat = engine::GameObject::Create("Hat");
    hat.transform().SetPosition({1, 1, 0});
    auto& cup = engine::GameObject::Create("Cup");

    adam.AttachToSlotWith(AdamDefaultSpineController::ESlot::Top, &hat.transform());
    EXPECT_EQ(hat.transform().parent(), &top.transform());
    EXPECT_EQ(hat.transform().position(), engine::Vector3(1, 1, 0)) << "keeps its place in the world";
    // With an offset and angles given, the item is placed relative to the slot instead, and its
    // former place in the world no longer counts.
    adam.AttachToSlotWith(AdamDefaultSpineController::ESlot::Top, &cup.transform(), {0.5f, 0, 0}, {0, 0, 30});
    EXPECT_EQ(cup.transform().localPosition(), engine::Vector3(0.5f, 0, 0));
    EXPECT_NEAR(cup.transform().localEulerAngles().z, 30.0f, 1e-4);

    engine::LogCapture log;
    adam.AttachToSlotWith(AdamDefaultSpineController::ESlot::Top, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the item in the slot is null"));

    // The slot object itself is switched, so whatever hangs below it is hidden and shown along
    // with it.
    adam.ShowSlot(AdamDefaultSpineController::ESlot::Top, false);
    EXPECT_FALSE(top.activeSelf());
    adam.ShowSlot(AdamDefaultSpineController::ESlot::Top, true);
    EXPECT_TRUE(top.activeSelf());
    EXPECT_THROW(adam.ShowSlot(static_cast<AdamDefaultSpineController::ESlot>(5), true), std::out_of_range);
}

// The hero with the game's own data: the skeleton and the configurations as the build wrote them.
TEST(HeroData, TheHeroWalksTurnsItsBackAndRaisesItsHands) {
    engine::Resources::Clear();
    engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    AssetsLoader::ResetForTests();
    {
        // The inner scope ends the engine, and with it the hero, before the resources they use are
        // cleared below.
        engine::HeadlessEngine e;
        auto& go = engine::GameObject::Create("Adam");
        // The object stays inactive until the skeleton's data name and the controller's reference
        // are set, so neither component starts half configured.
        go.SetActive(false);
        auto& skeleton = go.AddComponent<engine::SkeletonAnimation>();
        skeleton.SetSkeletonDataName("Adam_SkeletonData");
        auto& adam = go.AddComponent<AdamDefaultSpineController>();
        adam.skeletonAnimation = &skeleton;
        go.SetActive(true);
        e.step(1);
        ASSERT_NE(adam.spineCharacterConfigData, nullptr);
        EXPECT_EQ(adam.spineCharacterConfigData->configKey, "Default") << "no key: the fallback";
        adam.OnMoveSpineAnimationUpdate({1, 0});
        EXPECT_TRUE(adam.IsWalking());
        EXPECT_FLOAT_EQ(adam.ScaleX(), -1.0f);

        adam.RebindCharacterConfig("Back");
        // Rebinding changes the clips only; the skin is set separately. HandsUp then extends
        // whichever base skin is current, here the one seen from behind.
        adam.SetSkin("Adam_Young_Default_Back");
        EXPECT_EQ(skeleton.state().GetCurrent(0)->animationName(), "Walk_Back");
        adam.HandsUp();
        EXPECT_EQ(adam.SkinName(), "Adam_Young_Default_Back_HandsUp");
        adam.RebindCharacterConfig("Default");
        adam.SetSkin("Adam_Young_Default");
        adam.OnMoveSpinePlatformUpdate({0, 3}, true);
        EXPECT_EQ(skeleton.state().GetCurrent(0)->animationName(), "Jump");
        e.step(30);
        adam.OnMoveSpinePlatformUpdate({0, 0}, false);
        EXPECT_TRUE(adam.IsIdle());
        // The hands were never lowered, so SetSkin with the plain base name still gives the raised
        // variant, also after the jump.
        EXPECT_EQ(adam.SkinName(), "Adam_Young_Default_HandsUp");
    }
    engine::Resources::Clear();
    AssetsLoader::ResetForTests();
}

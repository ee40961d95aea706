// Level "L082" played headless in its real scene: the flame's contact rule on the flammable
// items, the match's burn-out and its count achievement, the cat, the panner's wrapping and its
// grandma-limit reports, the fuse's burn and spark, grandpa's countdown, the maze game's states,
// the fireworks and the missile, the shield, the inverted move, and a second visit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L082/Container/InStoryContainer.h"
#include "Codes/Levels/L082/Container/ViewController/BombFuseController.h"
#include "Codes/Levels/L082/Container/ViewController/FlammableItems/FlammableItems.h"
#include "Codes/Levels/L082/Container/ViewController/MatchFlameController.h"
#include "Codes/Levels/L082/Container/ViewController/MazeGameController.h"
#include "Codes/Levels/L082/Container/ViewController/StoryControllers.h"
#include "Codes/Levels/L082/Gameplay/InStoryItemsPannerControl.h"
#include "Codes/Levels/L082/InStoryMainActorController.h"
#include "Codes/Levels/L082/L082LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "scenes/L082/L082Scene.h"

namespace {

using namespace Codes::Levels::L082;
using namespace Codes::Levels::L082::Container::ViewController;
using namespace Codes::Levels::L082::Container::ViewController::FlammableItems;
using Codes::Levels::L082::Gameplay::InStoryItemsPannerControl;
namespace Cmd = Codes::Levels::L082::Container::Command;
using Container::InStoryContainer;

// Kept as a double for StepSeconds. Where a test repeats the sum of an item's float timer, it is
// cast to float first.
constexpr double kFrame = 1.0 / 60.0;

class L082ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Test bodies here start in "Interaction" with a little play time already gone. Timers that
    // began with the level, such as the match's, are not at zero, so tests measure from the
    // current value.
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L082");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
        StepSeconds(0.1);
    }
    // Fetched anew on each call, so after another LoadLevel it reads the new visit's model. It may
    // be called only while the level is loaded.
    Container::Model::MatchModel& Model() { return *InStoryContainer::LiveModel(); }
    // The level flow serves as the sender of commands, so that a test can issue them without going
    // through the object that would normally do so.
    Container::InStoryContainerUser& User() { return Find<L082LevelFlow>(); }
    template <class T>
    static T& Named(const std::string& name) {
        // A missing object or component throws with its name in the message, which GoogleTest
        // reports as a failure of that test, instead of a null reference that breaks somewhere
        // later.
        auto* go = engine::GameObject::Find(name);
        if (!go) throw std::runtime_error("no object " + name);
        auto* c = go->GetComponent<T>();
        if (!c) throw std::runtime_error(name + " has not the component asked for");
        return *c;
    }
    engine::Collider2D& FlameCollider() { return Named<engine::Collider2D>("MatchFlame"); }
    // Reads the object's own flag and not its parents', so something under a hidden parent can
    // still count as shown. A null component counts as not shown.
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
    // Matches part of a line, so a short fragment also counts longer lines that contain it: "You
    // lose!" includes "You lose!(Time out)".
    size_t Count(const std::string& fragment) const { return LinesWith(fragment).size(); }
    // Frames until `done`, at most `limit`.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        // Steps first and asks afterwards, so a result of 1 means the very next frame. If the
        // limit runs out, the -1 fails the callers' comparison with an expected count.
        for (int i = 1; i <= limit; ++i) {
            StepSeconds(kFrame);
            if (done()) return i;
        }
        return -1;
    }
};

// ---------------------------------------------------------------- the flame's contact rule

TEST_F(L082ScenarioTest, AnItemLightsOnlyAfterAnUnbrokenUnblockedSecondOfFlame) {
    struct Case {
        const char* name;
        double firstContact;  // seconds of the first contact (then the flame leaves)
        double blockAt;       // < 0: never blocked; else the flame is blocked this far into the contact
        double secondContact;  // then a new contact this long (0: none)
        bool lit;
    };
    const Case cases[] = {
        {"a short contact lights nothing", 0.5, -1, 0, false},
        {"the next contact starts again from 0", 0.6, -1, 0.6, false},
        {"a second of contact lights it", 1.05, -1, 0, true},
        {"a block mid-contact loses the gathered time", 0.9, 0.5, 0, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes a candle of its own, Candle1 to Candle4, so time or fire left from one
        // case cannot reach the next.
        auto& candle = Named<FlammableCandleController>("Candle" + std::to_string(++n));
        // One call is enough for a whole contact: it marks the item as touched, and the frames
        // stepped afterwards gather the time until an exit or a block ends it.
        candle.OnFlameStay(&FlameCollider());
        if (c.blockAt >= 0) {
            StepSeconds(c.blockAt);
            User().Send<Cmd::BlockMatchFlameCommand>(true);
            // The time is dropped at the moment of the block, not at its end, so it is read before
            // another frame is stepped.
            EXPECT_EQ(candle.burnTimer, 0.0f);
            candle.OnFlameStay(&FlameCollider());  // contact steps while blocked are ignored
            StepSeconds(c.firstContact - c.blockAt);
            User().Send<Cmd::BlockMatchFlameCommand>(false);
        } else {
            StepSeconds(c.firstContact);
        }
        // A lit candle has switched its collider off and cleared its contact, so there is no exit
        // left to report.
        if (!c.lit) candle.OnFlameExit(&FlameCollider());
        if (c.secondContact > 0) {
            // The two contacts of 0.6 s would make 1.2 s together and light the candle if the
            // first were remembered. The exit has to bring the timer back to 0.
            EXPECT_EQ(candle.burnTimer, 0.0f);
            candle.OnFlameStay(&FlameCollider());
            StepSeconds(c.secondContact);
            candle.OnFlameExit(&FlameCollider());
        }
        EXPECT_EQ(Shown(candle.defaultFireTransform.get()), c.lit);
        EXPECT_EQ(candle.selfCollider->enabled(), !c.lit);
    }
    // Four candles were touched and one gathered its full second, so the count shows that a broken
    // contact does not register as a burn.
    EXPECT_EQ(Model().BurnItemCount.Value(), 1);
    EXPECT_EQ(Count("candle burn"), 1u);
}

TEST_F(L082ScenarioTest, TheItemLightsOnTheFirstFrameTheGatheredTimeReachesItsBurnTime) {
    auto& candle = Named<FlammableCandleController>("Candle1");
    candle.OnFlameStay(&FlameCollider());
    float gathered = 0;
    int expected = 0;
    // Repeats the item's own sum in float. Adding a rounded 1/60 many times can need one frame
    // more than a plain division suggests, so the expected count is taken from the loop.
    while (gathered < candle.onFireTimeToBurn) {
        gathered += static_cast<float>(kFrame);
        ++expected;
    }
    const int frames = FramesUntil([&] { return Logged("candle burn"); }, 120);
    EXPECT_NEAR(frames, expected, 1);
    // Lit: its collider is off, so the flame meets it no more; after Reset it can burn again.
    EXPECT_FALSE(candle.selfCollider->enabled());
    EXPECT_FALSE(candle.isFlameTouching);
    StepSeconds(1.2);
    EXPECT_EQ(Count("candle burn"), 1u);
    candle.Reset();
    EXPECT_TRUE(candle.selfCollider->enabled());
    EXPECT_EQ(candle.burnTimer, 0.0f);
    candle.OnFlameStay(&FlameCollider());
    StepSeconds(1.1);
    EXPECT_EQ(Count("candle burn"), 2u);
    // Reset gives the candle back its collider and an empty timer but does not take back the burn
    // already counted, so the same candle counts twice.
    EXPECT_EQ(Model().BurnItemCount.Value(), 2);
}

TEST_F(L082ScenarioTest, AnItemThatIsNotTriggerableIsLitOnlyByAFuse) {
    auto& bomb = Named<FlammableMazeBombController>("MazeBomb");
    ASSERT_FALSE(bomb.isTriggerable);
    bomb.OnFlameStay(&FlameCollider());
    bomb.Update();  // (its own frame: it is not touched, whatever the contact says)
    StepSeconds(2.0);
    EXPECT_FALSE(Logged("Achievement: L082_A2"));
    // The direct call is the way a fuse lights the bomb; it does not look at isTriggerable, which
    // holds back the flame alone.
    bomb.DoBurnAction();
    // The explosion follows the lighting with a short delay: nothing after 0.05 s, the unlock by
    // 0.15 s.
    StepSeconds(0.05);
    EXPECT_FALSE(Logged("Achievement: L082_A2"));
    StepSeconds(0.1);
    EXPECT_TRUE(Logged("Achievement: L082_A2 is unlocked!"));
    EXPECT_TRUE(Shown(bomb.bombCracked.get()));
    EXPECT_FALSE(bomb.gameObject().activeSelf());
    // The bomb burns without adding to the match's count, so blowing up the maze does not bring
    // the count achievement nearer.
    EXPECT_EQ(Model().BurnItemCount.Value(), 0);
}

// ---------------------------------------------------------------- the match

TEST_F(L082ScenarioTest, TheMatchEndsTheLevelOnceWhenItHasBurntItsTime) {
    auto& flame = Find<MatchFlameController>();
    ASSERT_TRUE(flame.IsBurning());
    // The match has been burning since before the test body began, so the time left is worked out
    // from its timer and not taken as the full burn time.
    const double left = flame.timeToBurnOut - flame.timer;
    // Stops a tenth of a second early and then allows 0.2 s, which pins the end to within a tenth
    // of a second on either side of the expected moment.
    StepSeconds(left - 0.1);
    EXPECT_FALSE(Logged("Level End!"));
    EXPECT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 0.2));
    EXPECT_EQ(Count("Level End!"), 1u);
    EXPECT_TRUE(flame.IsBurntOut());
    EXPECT_FALSE(Shown(flame.matchGlow.get()));
    EXPECT_FALSE(flame.sparkleParticleSystem->emission.enabled);
    StepSeconds(2.0);
    EXPECT_EQ(Count("Level End!"), 1u);
}

TEST_F(L082ScenarioTest, TheEleventhCountedBurnUnlocksTheCountAchievementAndNoOther) {
    for (int i = 1; i <= 12; ++i) {
        User().Send<Cmd::AddBurnItemCountCommand>();
        StepSeconds(kFrame);
        // Ten counted burns leave it locked and the eleventh unlocks it. The twelfth round is
        // there to show, with the line count below, that going past the threshold does not unlock
        // it again.
        EXPECT_EQ(Unlocked("L082_A0"), i >= 11) << i;
    }
    EXPECT_EQ(Count("Achievement: L082_A0 is unlocked!"), 1u);
}

TEST_F(L082ScenarioTest, TheSparkleFollowsTheItemContactAndStopsWhileTheFlameIsBlocked) {
    auto& flame = Find<MatchFlameController>();
    auto& candle = Named<engine::Collider2D>("Candle1");
    flame.OnTriggerStay2D(candle);
    EXPECT_TRUE(flame.sparkleParticleSystem->emission.enabled);
    User().Send<Cmd::BlockMatchFlameCommand>(true);
    EXPECT_FALSE(flame.sparkleParticleSystem->emission.enabled);
    // The physics goes on reporting the contact while the flame is blocked, so the handler has to
    // check the block itself; otherwise the sparkle would come back a step after it was stopped.
    flame.OnTriggerStay2D(candle);
    EXPECT_FALSE(flame.sparkleParticleSystem->emission.enabled);
    User().Send<Cmd::BlockMatchFlameCommand>(true);  // no change: logged all the same
    EXPECT_EQ(Count("MatchFlameIsBlocked is set to: True"), 2u);
    User().Send<Cmd::BlockMatchFlameCommand>(false);
    flame.OnTriggerStay2D(candle);
    EXPECT_TRUE(flame.sparkleParticleSystem->emission.enabled);
    // The exit comes from another candle than the one the flame was touching, and the sparkle
    // still stops. A new stay report is what turns it on again, so the handler need not know which
    // item was left.
    flame.OnTriggerExit2D(Named<engine::Collider2D>("Candle2"));
    EXPECT_FALSE(flame.sparkleParticleSystem->emission.enabled);
}

// ---------------------------------------------------------------- the cat and Adam

TEST_F(L082ScenarioTest, TheCatsTailSwapsSidesThreeTimesThenTheCatBitesAdam) {
    auto& cat = Find<CatController>();
    // Measured before the bite, as the height to compare with after Adam has changed his skin and
    // his scale.
    const float adamsHeight = Find<AdamMatchGirlController>().adamSpine->transform().lossyScale().y;
    auto& left = *cat.flammableTailLeft;
    auto& right = *cat.flammableTailRight;
    struct Step {
        bool leftShown, rightShown;
        engine::Transform* whoosh;
    };
    // What is expected after each burn. The first row hides the left tail, so the cat begins with
    // that one showing, and the swish points to the side the tail moves to.
    const Step steps[] = {{false, true, cat.whooshToRight.get()}, {true, false, cat.whooshToLeft.get()}, {false, true, cat.whooshToRight.get()}};
    for (const Step& s : steps) {
        auto& shown = left.gameObject().activeSelf() ? left : right;
        shown.OnFlameStay(&FlameCollider());
        // A second of contact lights the tail, so 1.2 s is enough for a burn. Waiting for the
        // swish itself lets the 0.12 s below be measured from the moment it appears.
        ASSERT_TRUE(StepUntil([&] { return s.whoosh->gameObject().activeInHierarchy(); }, 1.2));
        EXPECT_EQ(left.gameObject().activeSelf(), s.leftShown);
        EXPECT_EQ(right.gameObject().activeSelf(), s.rightShown);
        EXPECT_FALSE(Shown(shown.defaultFireTransform.get()));
        StepSeconds(0.12);
        EXPECT_FALSE(s.whoosh->gameObject().activeSelf());
        // Ends the contact on the tail that has just been hidden, so that when it is shown again
        // two burns later it starts without a touch left over.
        shown.OnFlameExit(&FlameCollider());
    }
    // After three swaps the right tail is the one showing. Its second burn is the fourth in all,
    // and this one leads to the bite instead of another swap.
    auto& last = right;
    last.OnFlameStay(&FlameCollider());
    ASSERT_TRUE(StepUntil([this] { return Logged("Bite Adam!"); }, 1.2));
    EXPECT_FALSE(cat.gameObject().activeSelf());
    // The bite's swish is seen, although the cat is gone.
    EXPECT_TRUE(cat.whooshToHead->gameObject().activeInHierarchy());
    StepSeconds(0.12);
    EXPECT_FALSE(cat.whooshToHead->gameObject().activeSelf());  // its timer runs on the hidden cat
    auto& adam = Find<AdamMatchGirlController>();
    EXPECT_EQ(adam.adamSpine->SkinName(), "Cat");
    EXPECT_TRUE(Unlocked("L082_A1"));
    StepSeconds(0.3);
    // Both scales are compared: the pop on his own scale must have ended at 1, and together with
    // his parents' scales he must be as tall as he was before the bite.
    EXPECT_NEAR(adam.adamSpine->transform().localScale().y, 1.0f, 1e-3f);
    EXPECT_NEAR(adam.adamSpine->transform().lossyScale().y, adamsHeight, 1e-3f);  // drawn as tall as before
    EXPECT_EQ(Count("cat tail burn"), 4u);
    EXPECT_EQ(Count("Bite Adam!"), 1u);
}

// ---------------------------------------------------------------- the panner

TEST_F(L082ScenarioTest, ThePannerWrapsItemsByWholeWindowsAndLeavesThemOutsideTheStopBand) {
    auto& panner = Find<InStoryItemsPannerControl>();
    auto& world = Find<InStoryMainActorController>();
    auto& item = Named<engine::Transform>("Candle1");
    struct Case {
        const char* name;
        float worldY;  // the panner's height in the frame before and in the frame
        engine::Vector2 from, to;
    };
    // The window is 60 wide and 60 high: 41 - 60 = -19, 51 - 60 = -9, and -81 + 2 x 60 = 39, which
    // takes two steps within one frame. In height the wrap works strictly between -100 and 100, so
    // at either edge the item keeps its place.
    const Case cases[] = {
        {"41 goes to -19", 0, {41, 20}, {-19, 20}},
        {"-81 goes to 39 in one frame", 0, {-81, 20}, {39, 20}},
        {"51 goes to -9 while the height is inside the band", 0, {5, 51}, {5, -9}},
        {"51 stays while the height is at the band's top", 100, {5, 51}, {5, 51}},
        {"-11 stays while the height is at the band's bottom", -100, {5, -11}, {5, -11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.transform().SetPosition({0, c.worldY, 0});
        // The new height gets a frame of its own before the item is placed. The item then meets a
        // panner that was at the same height in both frames.
        StepSeconds(kFrame);
        item.SetPosition({c.from.x, c.from.y, 0});
        StepSeconds(kFrame);
        EXPECT_NEAR(item.position().x, c.to.x, 1e-3f);
        EXPECT_NEAR(item.position().y, c.to.y, 1e-3f);
    }
    // The world is at height 0, inside the band, where 70 would normally wrap to 70 - 60 = 10.
    // With the flag set the item keeps its height.
    panner.onlyRepeatInX = true;
    world.transform().SetPosition({0, 0, 0});
    item.SetPosition({5, 70, 0});
    StepSeconds(kFrame);
    EXPECT_NEAR(item.position().y, 70, 1e-3f);
}

TEST_F(L082ScenarioTest, EachCrossingOfTheGrandmaLimitIsReportedOnce) {
    auto& world = Find<InStoryMainActorController>();
    auto& grandma = Find<GrandmaController>();
    // Two frames are run so that a crossing has been noticed, and its command and that command's
    // listeners have run, before the lines are counted.
    auto at = [&](float y) {
        world.transform().SetPosition({0, y, 0});
        StepSeconds(kFrame);
        StepSeconds(kFrame);
    };
    at(-149);
    EXPECT_EQ(Count("ReachGrandmaLimitCommand"), 0u);
    // The limit itself counts as reached: -149 reports nothing and -150 does.
    at(-150);
    EXPECT_EQ(Count("ReachGrandmaLimitCommand: True"), 1u);
    EXPECT_EQ(Count("stop moving"), 1u);
    EXPECT_TRUE(grandma.isFollowing);
    EXPECT_TRUE(world.IsGrandmaLimitReached());
    at(-200);
    // Going further down is no new crossing, so the count stays at one although the world is well
    // past the limit.
    EXPECT_EQ(Count("ReachGrandmaLimitCommand"), 1u);
    at(-149);
    EXPECT_EQ(Count("ReachGrandmaLimitCommand: False"), 1u);
    EXPECT_EQ(Count("stop moving"), 1u);
    EXPECT_EQ(Count("InStoryMainActorController"), 2u);
    EXPECT_FALSE(grandma.isFollowing);
    // The command's own line comes after its listeners' lines.
    const auto lines = Lines();
    size_t stop = 0, reached = 0;
    // Keeps the last match of each kind. The counts above have shown that there is one of each, so
    // the two positions can be compared directly.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.find("stop moving") != std::string::npos) stop = i;
        if (lines[i].text.find("ReachGrandmaLimitCommand: True") != std::string::npos) reached = i;
    }
    EXPECT_LT(stop, reached);
}

TEST_F(L082ScenarioTest, AnItemOutsideTheStopBandEndsItsWrapAndTheFrameGoesOn) {
    // An item above the window while the world stands above the band: it is left where it is
    // (not wrapped for ever), and the next item is still wrapped in the same frame.
    auto& world = Find<InStoryMainActorController>();
    // Above the band's top of 100, where the wrap in height is off. The frame that follows lets
    // the panner take in this height before the two items are placed.
    world.transform().SetPosition({0, 120, 0});
    StepSeconds(kFrame);
    auto& high = Named<engine::Transform>("Candle1");
    auto& wide = Named<engine::Transform>("Candle2");
    high.SetPosition({5, 200, 0});
    // The width is wrapped whatever the height is: 45 - 60 = -15. This item comes after the one
    // left at 200, so it also shows that the panner got past that one.
    wide.SetPosition({45, 130, 0});
    StepSeconds(kFrame);
    EXPECT_NEAR(high.position().y, 200, 1e-3f);
    EXPECT_NEAR(wide.position().x, -15, 1e-3f);
}

TEST_F(L082ScenarioTest, APannerWithoutAWindowIsRefusedAndTheFrameEnds) {
    auto& go = engine::GameObject::Create("FlatPanner");
    auto& child = engine::GameObject::Create("FlatItem");
    child.transform().SetParent(&go.transform(), false);
    child.transform().SetPosition({100, 100, 0});
    auto& panner = go.AddComponent<InStoryItemsPannerControl>();
    // The window gets a width of 0 and a height of -1. Moving an item by such a step would never
    // bring it inside, so a wrap that repeats until it fits could not end.
    panner.rightLimit = panner.leftLimit;
    panner.upLimit = panner.downLimit - 1;
    StepSeconds(kFrame);
    StepSeconds(kFrame);
    EXPECT_NEAR(child.transform().position().x, 100, 1e-3f);
    EXPECT_NEAR(child.transform().position().y, 100, 1e-3f);
    // This counts the errors of the whole scene, not just the flat panner's, so an unrelated error
    // during the test makes it fail as well.
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(L082ScenarioTest, AnItemDestroyedDuringTheLevelLeavesThePanner) {
    auto& panner = Find<InStoryItemsPannerControl>();
    const size_t before = panner.Items().size();
    engine::Destroy(engine::GameObject::Find("Candle1"));
    StepSeconds(kFrame);
    StepSeconds(kFrame);
    EXPECT_EQ(panner.Items().size(), before - 1);
}

// ---------------------------------------------------------------- the fuse

class L082FuseTest : public L082ScenarioTest {
protected:
    // Builds a fuse from the bare parts it needs: a line in local space, a material and a hidden
    // spark as its child. The object stays at the origin, so the points given are also the
    // positions that the tests expect.
    BombFuseController& MakeFuse(const std::vector<engine::Vector3>& points) {
        auto& go = engine::GameObject::Create("TestFuse");
        auto& line = go.AddComponent<engine::LineRenderer>();
        line.SetUseWorldSpace(false);
        line.SetPositions(points);
        // A new material for each fuse, since the fuse writes its tiling and fill there and the
        // tests read them back.
        line.SetSharedMaterial(std::make_shared<engine::Material>());
        auto& spark = engine::GameObject::Create("TestSpark");
        spark.transform().SetParent(&go.transform(), false);
        spark.SetActive(false);
        auto& fuse = go.AddComponent<BombFuseController>();
        fuse.sparkle = &spark.transform();
        // The points and the spark are in place before this first frame. After it the fuse has
        // measured its path, and the length and tiling can be read.
        StepSeconds(kFrame);
        return fuse;
    }
};

TEST_F(L082FuseTest, ATenUnitFuseBurnsInTwoSecondsAndTilesByItsLength) {
    auto& fuse = MakeFuse({{0, 0, 0}, {10, 0, 0}});
    // Ten units burn in two seconds, which is 5 units a second, and the texture repeats once for
    // every 2 units: 10 / 2 = 5.
    EXPECT_FLOAT_EQ(fuse.fuseLength, 10);
    const auto tiling = fuse.lineRenderer->material()->GetVector("_Tiling");
    EXPECT_FLOAT_EQ(tiling.x, 5);
    EXPECT_FLOAT_EQ(tiling.y, 1);
    EXPECT_FLOAT_EQ(tiling.z, 0);
    EXPECT_FLOAT_EQ(tiling.w, 0);
    auto& bomb = Named<FlammableMazeBombController>("MazeBomb");
    fuse.connectedFlammableObj = &bomb;
    fuse.ActivateFuse();
    EXPECT_TRUE(fuse.sparkle->gameObject().activeSelf());
    // The end is expected at 2.0 s. The checks at 1.9 and 2.05 s enclose it, and the first also
    // makes sure that the bomb is not lit together with the fuse.
    StepSeconds(1.9);
    EXPECT_FALSE(Shown(bomb.defaultFireTransform.get()));  // not lit when the end is lit
    StepSeconds(0.15);
    EXPECT_TRUE(Shown(bomb.defaultFireTransform.get()));
    EXPECT_FALSE(fuse.sparkle->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(fuse.lineRenderer->material()->GetFloat("_Fill"), 0);
    EXPECT_NEAR(fuse.clampPosition.x, 10, 1e-4f);
}

TEST_F(L082FuseTest, TheSparkRunsAtOneSpeedAlongThePathAlsoOverCorners) {
    auto& fuse = MakeFuse({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    struct Case {
        float clamp;
        engine::Vector3 at;
    };
    // The path is 3 + 4 = 7 long, so 3/7 is the corner and 0.5 is 3.5 along it, half a unit up the
    // second leg. Sharing the burn equally between the legs would put 0.5 at the corner. A value
    // of 1.5 is held at the end.
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{3.0f / 7.0f, {3, 0, 0}}, Case{0.5f, {3, 0.5f, 0}}, Case{1, {3, 4, 0}}, Case{1.5f, {3, 4, 0}}}) {
        // The value is set without lighting the fuse, so it does not advance by itself, and the
        // spark's place can be read for exactly this share.
        fuse.clampValue = c.clamp;
        StepSeconds(kFrame);
        EXPECT_NEAR(fuse.clampPosition.x, c.at.x, 1e-4f) << c.clamp;
        EXPECT_NEAR(fuse.clampPosition.y, c.at.y, 1e-4f) << c.clamp;
        EXPECT_NEAR(fuse.lineRenderer->material()->GetFloat("_Fill"), 1 - std::min(c.clamp, 1.0f), 1e-6f);
    }
}

TEST_F(L082FuseTest, PointsAtOnePlaceAndAShortLineNeverPutTheSparkOffThePath) {
    // The first two points coincide, so that leg has no length and a share of it would be 0 / 0.
    // The finite check catches this, and the position has to follow the remaining 4 units: 0.5
    // gives 2.
    auto& doubled = MakeFuse({{0, 0, 0}, {0, 0, 0}, {4, 0, 0}});
    for (float clamp : {0.0f, 0.5f, 1.0f}) {
        doubled.clampValue = clamp;
        StepSeconds(kFrame);
        EXPECT_TRUE(std::isfinite(doubled.clampPosition.x)) << clamp;
        EXPECT_NEAR(doubled.clampPosition.x, 4 * clamp, 1e-4f) << clamp;
    }
    // A distance of 5 lies beyond the path's 4 units. The search answers -1 and logs it, so a
    // caller has to expect an index that is not a leg.
    EXPECT_EQ(doubled.FindSegmentIndex(5), -1);
    EXPECT_TRUE(Logged("Out of index in BombFuseControl"));
    // A single point has no leg at all and a total length of 0. Any finite position is accepted
    // here; what matters is that no division by the length gets through.
    auto& single = MakeFuse({{2, 2, 0}});
    single.clampValue = 0.5f;
    StepSeconds(kFrame);
    EXPECT_TRUE(std::isfinite(single.clampPosition.x));
}

// ---------------------------------------------------------------- grandpa and the maze

TEST_F(L082ScenarioTest, GrandpasCountdownShowsTheWholeSecondsCutTowardZero) {
    auto& grandpa = Find<GrandpaController>();
    // The fraction is cut off and not rounded down: -1.5 shows "-1", where rounding down would
    // give "-2". -0.5 shows a plain "0" without a sign.
    for (const auto& [seconds, text] : std::vector<std::pair<float, std::string>>{{-1.5f, "-1"}, {59.7f, "59"}, {0.4f, "0"}, {-0.5f, "0"}, {9.99f, "9"}, {30, "30"}}) {
        grandpa.UpdateTime(seconds);
        EXPECT_EQ(grandpa.countDownText->text(), text) << seconds;
    }
}

TEST_F(L082ScenarioTest, TheMazeGameMovesThroughItsStates) {
    auto& maze = Find<MazeGameController>();
    auto& grandpa = *maze.grandpaController;
    auto& cam = maze.mainCam->transform();
    auto* wall = &Named<engine::Collider2D>("MazeWall0");
    // Idle: a wall does nothing.
    maze.OnMatchTouchWall(wall);
    EXPECT_FALSE(Logged("You lose!"));
    EXPECT_FALSE(engine::tween::IsTweening(cam));
    // Playing: the countdown reads 29 right after the start; a wall loses and shakes the camera.
    maze.StartMazeGame();
    EXPECT_TRUE(Shown(grandpa.countDownText.get()));
    EXPECT_FALSE(Shown(grandpa.arrowSprite.get()));
    StepSeconds(kFrame);
    // One frame in, 30 - 1/60 = 29.98 s are left, which is cut to "29", so a running game shows
    // "30" for no longer than its start.
    EXPECT_EQ(grandpa.countDownText->text(), "29");
    StepSeconds(5);
    maze.StartMazeGame();  // entering again does not reset the clock
    // Five seconds and a frame have passed. A second start that reset the clock would leave this
    // near 0.
    EXPECT_GT(maze.elapsedTime, 5.0f);
    maze.OnMatchTouchWall(wall);
    EXPECT_EQ(Count("You lose!"), 1u);
    EXPECT_FALSE(maze.isPlaying);
    EXPECT_EQ(maze.elapsedTime, 0.0f);
    EXPECT_TRUE(engine::tween::IsTweening(cam));
    EXPECT_TRUE(Shown(grandpa.arrowSprite.get()));
    StepSeconds(0.6);
    // Time out: on the first frame 30 s have passed; no shake; the next game has its full time.
    maze.StartMazeGame();
    // 30 s at 60 frames a second are 1800 frames, and one frame either way is allowed for the
    // float sum. The limit of 1900 leaves room for a late loss to be reported as a number and not
    // as -1.
    const int frames = FramesUntil([this] { return Logged("You lose!(Time out)"); }, 1900);
    EXPECT_NEAR(frames, 1800, 1);
    // The text is back at the full time as soon as the game is lost, so it does not stay at the
    // last value counted.
    EXPECT_EQ(grandpa.countDownText->text(), "30");
    EXPECT_FALSE(engine::tween::IsTweening(cam));
    EXPECT_FALSE(maze.isPlaying);
    maze.StartMazeGame();
    StepSeconds(kFrame);
    EXPECT_EQ(grandpa.countDownText->text(), "29");
    // The win, from a running game: grandpa stops with his sign, the start area goes, walls no
    // longer matter; the clock keeps its value.
    User().Send<Cmd::MazeGameWinCommand>();
    EXPECT_TRUE(Logged("You win!"));
    EXPECT_FALSE(maze.isPlaying);
    EXPECT_TRUE(grandpa.IsStopped());
    EXPECT_TRUE(Shown(grandpa.winSprite.get()));
    EXPECT_FALSE(maze.startTrigger->gameObject().activeSelf());
    // The win has ended the game, and a wall matters only while one is being played, so this touch
    // must leave the count of losses unchanged.
    maze.OnMatchTouchWall(wall);
    EXPECT_EQ(Count("You lose!"), 2u);  // "You lose!" and "You lose!(Time out)" so far
    const auto home = grandpa.transform().position();
    // StartFollowing is what normally sets grandpa going. After the win it must have no effect, so
    // his position is compared exactly and not within a tolerance.
    grandpa.StartFollowing();
    StepSeconds(0.5);
    EXPECT_EQ(grandpa.transform().position().x, home.x);  // stopped for good
}

// ---------------------------------------------------------------- fireworks, missile, shield

TEST_F(L082ScenarioTest, AFireworkShakesWithItsDetectorOffThenFliesAndIsGoneWhenItMisses) {
    auto& firework = Named<FlammableFireworkController>("Firework");
    auto* detector = firework.detectorCollider.get();
    ASSERT_TRUE(detector);
    EXPECT_FALSE(detector->enabled());
    firework.OnFlameStay(&FlameCollider());  // the flame never lights a firework
    StepSeconds(1.5);
    EXPECT_FALSE(Logged("firework burn"));
    firework.DoBurnAction();
    EXPECT_TRUE(Logged("firework burn"));
    EXPECT_EQ(firework.transform().parent()->gameObject().name(), "FireworkGroup");
    // The detector comes on about half a second after the lighting, between 0.45 and 0.55 s. Until
    // then the firework shakes in place and cannot hit anything.
    StepSeconds(0.45);
    EXPECT_FALSE(detector->enabled());
    StepSeconds(0.1);
    EXPECT_TRUE(detector->enabled());
    // 0.55 + 1.9 = 2.45 s after the lighting the firework still exists, and at 2.6 s it is gone.
    // This encloses an end at about 2.5 s for one that meets nothing.
    StepSeconds(1.9);
    EXPECT_NE(engine::GameObject::Find("Firework"), nullptr);
    StepSeconds(0.15);
    EXPECT_EQ(engine::GameObject::Find("Firework"), nullptr);
}

TEST_F(L082ScenarioTest, TheRegeneratingFireworksShieldHitTakesItsWholeGroup) {
    auto& regenerate = Named<FlammableRegenerateFireworkController>("RegenerateFirework");
    regenerate.DoBurnAction();
    // Past the half second of shaking, so the shield is hit by a firework that is already flying.
    StepSeconds(0.6);
    regenerate.OnHitShield();
    EXPECT_EQ(Count("Hit shield!"), 1u);
    StepSeconds(kFrame);
    // The hit removes the group with the crate and the firework in it. SkyGroup is checked as
    // well, to show that the removal does not climb further up the scene.
    EXPECT_EQ(engine::GameObject::Find("RegenerateFireworkGroup"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("RegenerateFirework"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("l082_firework_crate_wood"), nullptr);
    EXPECT_NE(engine::GameObject::Find("SkyGroup"), nullptr);
}

TEST_F(L082ScenarioTest, ARegeneratingFireworkHeldStraightUnderThePannerTakesOnlyItself) {
    // Its holder a direct child of the panner: lit, the firework moves into the panner itself,
    // and a shield hit must not take the story's scenery with it.
    auto& regenerate = Named<FlammableRegenerateFireworkController>("RegenerateFirework");
    auto& panner = Find<InStoryItemsPannerControl>();
    // Moves the holder while keeping its place in the world. Lighting then lifts the firework out
    // of the holder, and the parent it gets is the panner, which holds the story's items.
    regenerate.transform().parent()->SetParent(&panner.transform(), true);
    regenerate.DoBurnAction();
    // The rest of the test means something only if the panner really is the parent now, since the
    // danger lies in removing the parent as the group.
    ASSERT_EQ(regenerate.transform().parent(), &panner.transform());
    regenerate.OnHitShield();
    StepSeconds(kFrame);
    EXPECT_NE(engine::GameObject::Find("ItemsPanner"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Candle1"), nullptr);
    EXPECT_NE(engine::GameObject::Find("StoryWorld"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("RegenerateFirework"), nullptr);
}

TEST_F(L082ScenarioTest, TheMissileEndsItsFlightThreeAndAHalfSecondsAfterItIsLitAndRuinsTheCity) {
    auto& missile = Named<FlammableMissileController>("Missile");
    missile.DoBurnAction();
    // 3.4 s and then 3.55 s enclose the impact at three and a half seconds. The missile's object
    // may last a little longer, so its absence is checked 0.2 s later.
    StepSeconds(3.4);
    EXPECT_FALSE(Logged("Achievement: L082_A3"));
    EXPECT_NE(engine::GameObject::Find("Missile"), nullptr);
    StepSeconds(0.15);
    EXPECT_EQ(Count("Achievement: L082_A3 is unlocked!"), 1u);
    EXPECT_TRUE(Unlocked("L082_A3"));
    StepSeconds(0.2);
    EXPECT_EQ(engine::GameObject::Find("Missile"), nullptr);
    // The impact exchanges one picture for another: the ruins appear and the houses go. Both are
    // checked, so ruins drawn over a standing city would fail.
    EXPECT_NE(engine::GameObject::Find("l082_city_ruins"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("l082_city_houses"), nullptr);
    EXPECT_NE(engine::GameObject::Find("l082_city_blast_orange"), nullptr);
    // The blast flashes; the ruins stay.
    StepSeconds(1.0);
    EXPECT_EQ(engine::GameObject::Find("l082_city_blast_orange"), nullptr);
    EXPECT_NE(engine::GameObject::Find("l082_city_ruins"), nullptr);
}

TEST_F(L082ScenarioTest, GrandmasShieldBlocksTheFlameUntilAFireworkBreaksIt) {
    auto& grandma = Find<GrandmaController>();
    // Sent directly instead of moving the world down to the limit. It sets grandma on her way, and
    // the flame is blocked once her shield is up, for which up to eight seconds are allowed.
    User().Send<Cmd::ReachGrandmaLimitCommand>(true);
    ASSERT_TRUE(StepUntil([this] { return Model().MatchFlameIsBlocked.Value(); }, 8.0));
    // A contact of the shield with anything but a firework's detector does nothing.
    auto& shieldObject = grandma.shield->gameObject();
    StepSeconds(1.0);
    EXPECT_TRUE(shieldObject.activeSelf());
    // A null firework is allowed here: the shield breaks in the same way, with no firework to tell
    // about the hit.
    grandma.BreakShield(nullptr);
    EXPECT_EQ(Count("Shield breaks!"), 1u);
    EXPECT_FALSE(shieldObject.activeSelf());
    EXPECT_TRUE(Shown(grandma.explosionParticle.get()));
    // The block is lifted within a tenth of a second of the break and not necessarily in the same
    // call, so the model is polled over a few frames.
    ASSERT_TRUE(StepUntil([this] { return !Model().MatchFlameIsBlocked.Value(); }, 0.1));
    EXPECT_TRUE(Logged("MatchFlameIsBlocked is set to: False"));
}

// ---------------------------------------------------------------- the world and a second visit

TEST_F(L082ScenarioTest, TheMoveInputMovesTheWorldTheOtherWayAndItsHeightIsHeld) {
    auto& world = Find<InStoryMainActorController>();
    const auto start = world.transform().position();
    world.OnPerformMove({1, 0});
    StepSeconds(1.0);
    // Input to the right moves the world to the left, so that Adam seems to walk right. More than
    // 5 units in a second shows a real move and not a drift.
    EXPECT_LT(world.transform().position().x, start.x - 5);
    world.OnCancelMove({0, 0});
    const auto released = world.transform().position();
    StepSeconds(kFrame * 2);
    EXPECT_LT(world.transform().position().x, released.x);  // it eases to a stop
    StepSeconds(2.5);
    const auto rest = world.transform().position();
    StepSeconds(0.5);
    EXPECT_NEAR(world.transform().position().x, rest.x, 1e-3f);
    // Placed 20 units below the lower limit, the world has to be back exactly on it within three
    // frames. The limit acts on the local height.
    world.transform().SetLocalPosition({rest.x, world.hardlimitY.Min - 20, 0});
    StepSeconds(kFrame * 3);
    EXPECT_NEAR(world.transform().localPosition().y, world.hardlimitY.Min, 1e-3f);
    // The height is now 20 above the upper limit and is brought back, while the sideways jump of
    // 500 is kept: the world is limited in height and not in width.
    world.transform().SetLocalPosition({rest.x - 500, world.hardlimitY.Max + 20, 0});
    StepSeconds(kFrame * 3);
    EXPECT_NEAR(world.transform().localPosition().y, world.hardlimitY.Max, 1e-3f);
    EXPECT_NEAR(world.transform().localPosition().x, rest.x - 500, 1e-3f);
}

TEST_F(L082ScenarioTest, AFlameLeftBlockedIsFreeOnTheNextVisit) {
    // Leaves both of the model's values changed before the level is loaded again, so a model
    // carried over would show up in either of the checks below.
    User().Send<Cmd::BlockMatchFlameCommand>(true);
    User().Send<Cmd::AddBurnItemCountCommand>();
    ASSERT_TRUE(Model().MatchFlameIsBlocked.Value());
    LoadLevel("L082");
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    EXPECT_FALSE(Model().MatchFlameIsBlocked.Value());
    EXPECT_EQ(Model().BurnItemCount.Value(), 0);
    auto& candle = Named<FlammableCandleController>("Candle1");
    // Lighting a candle tests the unblocked flame in use and not just by its flag. The count goes
    // from 0 to 1, so the burn sent on the first visit is not included.
    candle.OnFlameStay(&FlameCollider());
    StepSeconds(1.1);
    EXPECT_EQ(Model().BurnItemCount.Value(), 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "../Characters/CharacterFixture.h"
#include "Codes/Levels/Common/Sequence/Sequences/PasserQueue.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/tween/TweenPath.h"

using Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController;
using Codes::Levels::Common::Sequence::Sequences::PasserController;
using Codes::Levels::Common::Sequence::Sequences::PasserQueue;
using engine::Vector3;

namespace {

constexpr double kFrame = 0.25;  // below the engine's largest frame time

// A passer skeleton with the two clips and one look of each sex.
const char* kPasser = R"json({
  "format": "moments-skeleton",
  "version": 1,
  "name": "Passer",
  "defaultSkin": "Bypasser_Female_Normal0",
  "defaultClip": "Idle",
  "bones": [{"name": "root"}],
  "skins": [{"name": "Bypasser_Female_Normal0"}, {"name": "Bypasser_Male_Normal0"}],
  "clips": [
    {"name": "Idle", "duration": 1, "bones": [{"bone": "root", "angle": [{"t": 0, "v": 0}]}]},
    {"name": "Walk", "duration": 0.8, "bones": [{"bone": "root", "angle": [{"t": 0, "v": 10}]}]}
  ]
})json";

std::shared_ptr<const engine::SkeletonData> PasserSkeleton() {
    static auto data = engine::SkeletonData::FromJson(kPasser, "Passer.json");
    return data;
}

struct PasserFixture : ::testing::Test {
    engine::HeadlessEngine e;
    std::shared_ptr<engine::Prefab> prefab;
    engine::TweenPath* path = nullptr;
    engine::GameObject* parent = nullptr;

    void SetUp() override {
        prefab = std::make_shared<engine::Prefab>("Passer", [](engine::GameObject& root) {
            auto& skeleton = root.AddComponent<engine::SkeletonAnimation>();
            skeleton.SetSkeletonData(PasserSkeleton());
            auto& spine = root.AddComponent<UnitDefaultSpineController>();
            spine.skeletonAnimation = &skeleton;
            spine.spineCharacterConfigData = character_test::WalkIdle();
            auto& passer = root.AddComponent<PasserController>();
            passer.spineController = &spine;
            passer.femaleCount = 1;
            passer.maleCount = 1;
        });
        parent = &engine::GameObject::Create("Passers");
        auto& route = engine::GameObject::Create("Route");
        route.transform().SetPosition(Vector3(-5, 1, 0));
        path = &route.AddComponent<engine::TweenPath>();
    }

    PasserQueue& MakeQueue(float spawnRate, std::vector<Vector3> waypoints, bool autoPlay = true) {
        path->waypoints = std::move(waypoints);
        auto& go = engine::GameObject::Create("Queue");
        go.SetActive(false);
        auto& queue = go.AddComponent<PasserQueue>();
        queue.passerPrefab = prefab;
        queue.passerParent = &parent->transform();
        queue.path = path;
        queue.spawnRate = spawnRate;
        queue.autoPlay = autoPlay;
        go.SetActive(true);
        return queue;
    }
    // Frames of kFrame until the predicate holds (-1 past the limit).
    int FramesUntil(const std::function<bool()>& holds, int limit) {
        for (int i = 0; i <= limit; ++i) {
            if (holds()) return i;
            e.step(1, kFrame);
        }
        return -1;
    }
    bool StepUntil(const std::function<bool()>& holds, int limit) { return FramesUntil(holds, limit) >= 0; }
    static PasserController* At(const std::vector<engine::Ref<PasserController>>& list, size_t i) {
        return i < list.size() ? list[i].get() : nullptr;
    }
    std::string PlayingClip(PasserController& p) {
        auto entry = p.spineController->skeletonAnimation->state().GetCurrent(0);
        return entry ? entry->animationName() : "";
    }
};

}  // namespace

// With spawnRate 10 and autoPlay the first passer comes after 10 s of play, the next 10 s later;
// one that arrives stands idle, is hidden, and the next spawn takes it back to the route's start.
TEST_F(PasserFixture, SpawnsAtItsRateAndReusesThePasserThatArrived) {
    auto& queue = MakeQueue(10.0f, {Vector3(15, 1, 0)});  // 20 units at 10 a second: 2 s
    const int first = FramesUntil([&] { return !queue.activePassers.empty(); }, 100);
    EXPECT_GE(first, 40);
    EXPECT_LE(first, 41);  // 10 s of frames, counted from the frame the queue started
    EXPECT_EQ(queue.spawnPosition, Vector3(-5, 1, 0));
    PasserController* passer = At(queue.activePassers, 0);
    ASSERT_NE(passer, nullptr);
    EXPECT_EQ(&passer->transform().parent()->gameObject(), parent);
    EXPECT_EQ(PlayingClip(*passer), "Walk");

    e.step(9, kFrame);  // the walk takes 2 s
    EXPECT_TRUE(queue.activePassers.empty());
    ASSERT_EQ(queue.idlePassers.size(), 1u);
    EXPECT_EQ(At(queue.idlePassers, 0), passer);
    EXPECT_FALSE(passer->gameObject().activeSelf());
    EXPECT_EQ(PlayingClip(*passer), "Idle");
    EXPECT_NEAR(passer->transform().position().x, 15.0f, 1e-3f);

    const int next = FramesUntil([&] { return !queue.activePassers.empty(); }, 100);
    EXPECT_EQ(first + 9 + next, first + 40) << "10 s after the first spawn";
    EXPECT_EQ(At(queue.activePassers, 0), passer);
    EXPECT_TRUE(passer->gameObject().activeSelf());
    EXPECT_TRUE(queue.idlePassers.empty());
    EXPECT_LT(passer->transform().position().x, -2.0f) << "back at the start of the route";
}

// The pool is first in, first out: the passer that has waited longest goes first.
TEST_F(PasserFixture, ThePoolHandsOutThePasserThatWaitedLongest) {
    auto& queue = MakeQueue(1.0f, {Vector3(20, 1, 0)});  // 25 units: 2.5 s
    ASSERT_TRUE(StepUntil([&] { return queue.activePassers.size() == 3; }, 100));
    queue.spawnRate = 100.0f;  // no more spawns while they arrive
    PasserController* a = At(queue.activePassers, 0);
    PasserController* b = At(queue.activePassers, 1);
    PasserController* c = At(queue.activePassers, 2);
    ASSERT_TRUE(StepUntil([&] { return queue.idlePassers.size() == 3; }, 100));
    EXPECT_EQ(At(queue.idlePassers, 0), a);
    EXPECT_EQ(At(queue.idlePassers, 1), b);
    EXPECT_EQ(At(queue.idlePassers, 2), c);

    queue.spawnRate = 1.0f;
    ASSERT_TRUE(StepUntil([&] { return queue.activePassers.size() == 2; }, 100));
    EXPECT_EQ(At(queue.activePassers, 0), a);
    EXPECT_EQ(At(queue.activePassers, 1), b);
    EXPECT_EQ(At(queue.idlePassers, 0), c);
    EXPECT_EQ(parent->transform().childCount(), 3) << "no passer was built beyond the three";
}

// Pause holds the walkers where they stand and stops the spawning; Play goes on from there (the
// walk is not started over from the route's start) and spawns again.
TEST_F(PasserFixture, PlayAfterPauseGoesOnFromWhereThePassersStood) {
    auto& queue = MakeQueue(1.0f, {Vector3(95, 1, 0)});  // 100 units: 10 s
    ASSERT_TRUE(StepUntil([&] { return queue.activePassers.size() == 1; }, 100));
    PasserController* walker = At(queue.activePassers, 0);
    e.step(1, kFrame);
    const float before = walker->transform().position().x;
    EXPECT_GT(before, -5.0f);

    queue.Pause();
    EXPECT_TRUE(queue.isPaused);
    EXPECT_FALSE(queue.isPlaying);
    e.step(6, kFrame);
    EXPECT_EQ(walker->transform().position().x, before) << "held on the spot";
    EXPECT_EQ(queue.activePassers.size(), 1u) << "no spawns while paused";
    EXPECT_EQ(PlayingClip(*walker), "Walk") << "the walk clip keeps playing";

    queue.Play();
    EXPECT_FALSE(queue.isPaused);
    EXPECT_TRUE(queue.isPlaying);
    e.step(1, kFrame);
    EXPECT_NEAR(walker->transform().position().x, before + 2.5f, 1e-3f) << "a quarter of a second further on";
    ASSERT_TRUE(StepUntil([&] { return queue.activePassers.size() == 2; }, 10)) << "spawning again";

    // A paused queue can be stopped: its passers are hidden and stay on the way.
    queue.Pause();
    queue.Stop();
    EXPECT_FALSE(queue.isPaused);
    EXPECT_FALSE(queue.isPlaying);
    EXPECT_FALSE(walker->gameObject().activeSelf());
    EXPECT_EQ(queue.activePassers.size(), 2u);
}

// Stop hides the passers and keeps them on the active list; Play walks them on, hidden, until
// they arrive and return to the pool.
TEST_F(PasserFixture, StopThenPlayWalksTheStoppedPassersOnHidden) {
    auto& queue = MakeQueue(1.0f, {Vector3(5, 1, 0)});  // 10 units: 1 s
    ASSERT_TRUE(StepUntil([&] { return queue.activePassers.size() == 1; }, 100));
    PasserController* walker = At(queue.activePassers, 0);
    queue.Stop();
    e.step(4, kFrame);
    EXPECT_FALSE(walker->gameObject().activeSelf());
    EXPECT_EQ(queue.activePassers.size(), 1u);
    EXPECT_TRUE(queue.idlePassers.empty()) << "a stopped walk never arrives";

    queue.Play();
    e.step(1, kFrame);
    EXPECT_FALSE(walker->gameObject().activeSelf()) << "it walks on hidden";
    EXPECT_EQ(queue.activePassers.size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return queue.idlePassers.size() == 1; }, 4));
    EXPECT_EQ(At(queue.idlePassers, 0), walker);
}

// The look: "Bypasser_" + Female or Male + "_Normal" + an index below the count of that sex,
// with "_Back" for the back view; a count of 0 gives index 0.
TEST(PasserLooks, SkinNamesFollowTheSexTheIndexAndTheView) {
    engine::HeadlessEngine e;
    engine::Random::InitState(7);
    auto& route = engine::GameObject::Create("Route").AddComponent<engine::TweenPath>();
    auto& passer = engine::GameObject::Create("Passer").AddComponent<PasserController>();
    passer.femaleCount = 0;
    passer.maleCount = 3;
    const std::regex form(R"(Bypasser_(Female_Normal0|Male_Normal[012])_Back)");
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        passer.Init(route, PasserController::Direction::Right, 3.0f, engine::PathMode::Sidescroller2D, nullptr, true);
        EXPECT_TRUE(std::regex_match(passer.SkinName(), form)) << passer.SkinName();
        seen.insert(passer.SkinName());
    }
    EXPECT_TRUE(seen.count("Bypasser_Male_Normal2_Back"));
    EXPECT_TRUE(seen.count("Bypasser_Female_Normal0_Back"));
    EXPECT_EQ(seen.size(), 4u);
    passer.Init(route, PasserController::Direction::Left, 3.0f, engine::PathMode::Sidescroller2D, nullptr, false);
    EXPECT_EQ(passer.SkinName().find("_Back"), std::string::npos);
}

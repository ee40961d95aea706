#pragma once
// The fixture of level scenario tests: a headless engine (seeded) with what the start-up would
// have given a level (the build's tables, the game manager, the sound manager on the recording
// output with the build's banks, a fresh settings store), a level scene loaded and handed
// "Introduction" as the page transition does, the log lines with their game times, and the
// sounds posted by sound-table id with their times.
//
//   class MyLevelTest : public Tests::Levels::LevelScenarioFixture {};
//   TEST_F(MyLevelTest, ...) { LoadLevel("L001"); StepSeconds(2); EXPECT_TRUE(Logged("...")); }
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Levels/LevelContainers.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace Tests::Levels {

struct TimedLine {
    double time = 0;  // scaled game time since the level got "Introduction"
    std::string text;
};

class LevelScenarioFixture : public ::testing::Test {
protected:
    static constexpr unsigned kSeed = 7;

    LevelScenarioFixture();
    void SetUp() override;
    void TearDown() override;

    // Loads the scene, runs its first frame ("Entry"), gives its flow "Introduction" and runs
    // one more frame. Game times count from the "Introduction".
    void LoadLevel(const std::string& scene);
    // The same, with a change to the built scene before its first frame (its objects' Start).
    void LoadLevel(const std::string& scene, const std::function<void()>& beforeFirstFrame);
    // Before LoadLevel: the achievement manager as the start-up leaves it for a level, on a kept
    // object with its catalogue loaded (the load takes some frames; in the game it ends during
    // the opening card, so a level's unlock is told at once).
    void StartAchievements();
    Codes::FlowMachine::BaseStateMainFlow* Flow() const { return flow_.get(); }
    // Loads a scene that has no level flow (the title screen) without running a frame; game
    // times and the log count from here.
    void LoadSceneWithoutFlow(const std::string& scene);

    // The loaded scene's object of type T (the first one found). A scene without one fails the
    // test there, naming the type and the scene, rather than leaving a null for a later step.
    template <class T>
    T& Find() const {
        if (T* found = engine::FindObjectOfType<T>()) return *found;
        throw std::runtime_error("the scene " + scene_ + " has no " + TypeNameOf<T>());
    }

    // Scaled seconds since "Introduction".
    double Now() const;
    // A time since "Introduction" as seconds since the scene was loaded (its objects' first
    // frame ends one frame after that).
    double SinceLoad(double now) const { return now + introductionTime_ - loadTime_; }
    void StepSeconds(double seconds);
    // Steps until the predicate holds, at most `seconds`; returns whether it held.
    bool StepUntil(const std::function<bool()>& predicate, double seconds);

    // Information lines (exact text, colour tags included) since "Introduction".
    const std::vector<TimedLine>& Lines() const { return lines_; }
    // The lines whose text holds the fragment.
    std::vector<TimedLine> LinesWith(const std::string& fragment) const;
    bool Logged(const std::string& fragment) const { return !LinesWith(fragment).empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }

    // The times the sound of a sound-table id was posted, since "Introduction".
    std::vector<double> SoundTimes(int soundTableId) const;

    // What the mix holds of the sound of a sound-table id alone: the game runs on `seconds`,
    // frame by frame, each frame's mix rendered after every other sound has been stopped (their
    // fade-outs left out); the root mean square of those samples is returned (0 when nothing of
    // that sound plays). It ends the level's other sounds, so a test calls it last, in the frame
    // the sound was posted.
    float SoloRms(int soundTableId, double seconds = 0.3);

    // Every sound-engine call recorded so far and the errors logged, for failure messages.
    std::string AudioReport() const;

    // Whether the achievement is unlocked in the saved statuses.
    static bool Unlocked(const std::string& key);

private:
    // Declared before the engine, so it ends after the engine has torn the level down: nothing
    // the level made of a container outlives the test.
    FreshContainers containers_;

protected:
    engine::HeadlessEngine e;

private:
    template <class T>
    static std::string TypeNameOf() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? name.get() : typeid(T).name();
    }
    std::string scene_;
    static void ResetProcessState();
    engine::Log::SinkId sink_ = 0;
    std::vector<TimedLine> lines_;
    std::vector<std::string> errors_;
    double introductionTime_ = 0;
    double loadTime_ = 0;
    double introductionUnscaledTime_ = 0;
    bool started_ = false;
    engine::Ref<Codes::FlowMachine::BaseStateMainFlow> flow_;
};

}  // namespace Tests::Levels

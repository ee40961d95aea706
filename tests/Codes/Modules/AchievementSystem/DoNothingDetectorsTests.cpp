// The do-nothing detectors: what counts as game input, that only game input components (not UI
// ones) are listened to, and the command that unlocks the level's do-nothing achievement.
#include <gtest/gtest.h>

#include "../InputSystem/InputTestSupport.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/DoNothingDetectors.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

namespace {

using Codes::Modules::AchievementSystem::GameInputDetectionDetector;
using Codes::Modules::AchievementSystem::GeneralInputDetectionDetector;
using Codes::Modules::AchievementSystem::UnlockCurrentDoNothingCommand;
using engine::Vector2;

// One input call and the flag expected right after it on a fresh detector. The call is a plain
// function pointer, so the lambdas in the table must capture nothing.
struct CallCase {
    const char* name;
    void (*call)(GameInputDetectionDetector&);
    bool detected;
};

class DetectorCalls : public ::testing::TestWithParam<CallCase> {};

}  // namespace

TEST_P(DetectorCalls, OnlyPressesAndNonZeroMovesCount) {
    // The engine comes first because the detector lives on a game object of its scene, and the
    // scene must outlive every use of the reference.
    engine::HeadlessEngine e;
    auto& detector = engine::GameObject::Create("Flow").AddComponent<GameInputDetectionDetector>();
    EXPECT_FALSE(detector.IsInputDetected());
    GetParam().call(detector);
    // Compared with the expected value rather than just checked for true, so the released and
    // at-rest rows prove that the call was ignored.
    EXPECT_EQ(detector.IsInputDetected(), GetParam().detected);
    // Set once, never cleared.
    detector.OnStartPerformUp(true);
    // For the rows that expect false, the press above is what raises the flag; a zero vector on
    // cancel must then leave it up.
    detector.OnCancelMove(Vector2(0.0f, 0.0f));
    EXPECT_TRUE(detector.IsInputDetected());
}

// The limit for moves is inclusive: 9e-6 on x must not count, 1e-5 on y must. A cancel is judged
// by its vector too, so (-0.5, 0) counts. The last lambda turns each row's name into the test
// name, which googletest requires to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DetectorCalls,
    ::testing::Values(
        CallCase{"InteractionPressed", [](GameInputDetectionDetector& d) { d.OnStartPerformInteraction(true); }, true},
        CallCase{"InteractionReleased", [](GameInputDetectionDetector& d) { d.OnStartPerformInteraction(false); }, false},
        CallCase{"RightPressed", [](GameInputDetectionDetector& d) { d.OnStartPerformRight(true); }, true},
        CallCase{"LeftReleased", [](GameInputDetectionDetector& d) { d.OnStartPerformLeft(false); }, false},
        CallCase{"DownPressed", [](GameInputDetectionDetector& d) { d.OnStartPerformDown(true); }, true},
        CallCase{"StickAtRest", [](GameInputDetectionDetector& d) { d.OnPerformMove(Vector2(0.0f, 0.0f)); }, false},
        CallCase{"BelowTheThreshold", [](GameInputDetectionDetector& d) { d.OnPerformMove(Vector2(9e-6f, 0.0f)); }, false},
        CallCase{"AtTheThreshold", [](GameInputDetectionDetector& d) { d.OnPerformMove(Vector2(0.0f, 1e-5f)); }, true},
        CallCase{"CancelledAway", [](GameInputDetectionDetector& d) { d.OnCancelMove(Vector2(-0.5f, 0.0f)); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeneralInputDetectionDetector, NeverReportsInputByItself) {
    // Built without an engine or a game object, since the calls below need neither.
    GeneralInputDetectionDetector detector;
    for (int i = 0; i < 3; ++i) detector.OnUpdate();
    EXPECT_FALSE(detector.IsInputDetected());
    detector.MarkInputDetected();
    EXPECT_TRUE(detector.IsInputDetected());
}

// A key reaches every live input component; the detector hears it only through game inputs.
TEST(GameInputDetectionDetector, ListensToGameInputsButNotToUIInputs) {
    for (bool ui : {false, true}) {
        SCOPED_TRACE(ui ? "UI input" : "game input");
        engine::HeadlessEngine e;
        auto& object = engine::GameObject::Create("Input");
        // Both branches bind to one GameInput reference because UIInput derives from it. A UI
        // component is therefore a GameInput by type as well, and the detector has to tell them
        // apart.
        Codes::Modules::InputSystem::GameInput& input =
            ui ? object.AddComponent<Codes::Modules::InputSystem::UIInput>()
               : object.AddComponent<Codes::Modules::InputSystem::GameInput>();
        e.step(1);
        auto& detector = engine::GameObject::Create("Flow").AddComponent<GameInputDetectionDetector>();
        detector.RegisterToGameInputs();
        game_input_test::SwitchOn(input);
        // The script counts in absolute frames. If the count is 1 here, the key goes down in frame
        // 3 and up in frame 4, and the five steps below run past both.
        game_input_test::Play(std::to_string(engine::Time::frameCount() + 2) + " key w down\n" +
                              std::to_string(engine::Time::frameCount() + 3) + " key w up");
        e.step(5);
        EXPECT_EQ(detector.IsInputDetected(), !ui);
    }
}

TEST(UnlockCurrentDoNothingCommand, WithoutALevelFlowDoesNothing) {
    engine::HeadlessEngine e;
    // The game manager's state outlives a single test, so it is reset to keep a level flow from an
    // earlier test out of this one.
    Codes::Modules::GameManager::ResetForTests();
    UnlockCurrentDoNothingCommand command;
    EXPECT_NO_THROW(command.Execute());
    EXPECT_EQ(engine::FindObjectOfType<Codes::Modules::AchievementSystem::AchievementManager>(), nullptr)
        << "no manager is asked";
}

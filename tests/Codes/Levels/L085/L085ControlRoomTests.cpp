// Level "L085"'s control room played headless on its real scene: the colour game's states and
// its refusals, the hand's tilt and leave edge and its hold of a slider, the sliders on their
// slanted tracks, the backward clocks' hands, the spotlight displays' angles, the disco ball's
// beams, the time travel's road to the reload with the model kept, and what the reload leaves
// behind.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Codes/Levels/L085/Container/AwardCeremonyContainer.h"
#include "Codes/Levels/L085/Container/ViewController/ControlPanelHandController.h"
#include "Codes/Levels/L085/Container/ViewController/ControlRoomControllers.h"
#include "Codes/Levels/L085/Gameplay/ControlRoomGameplay.h"
#include "Codes/Levels/L085/Interaction/ControlPanelInteractables.h"
#include "Codes/Levels/L085/Interaction/VenueInteractables.h"
#include "Codes/Levels/L085/L085LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L085;
using namespace Codes::Levels::L085::Container::ViewController;
using namespace Codes::Levels::L085::Interaction;
using namespace Codes::Levels::L085::Gameplay;
using Container::AwardCeremonyContainer;
using ESimonState = SimonGroupController::ESimonState;
namespace Command = Container::Command;

// An angle in [0, 360).
float Turn(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

class L085ControlRoomTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        WhiteScreenController::hasTimeTravelled = false;
    }
    void Load() {
        LoadLevel("L085");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    static Container::Model::AwardCeremonyModel& Model() { return *AwardCeremonyContainer::LiveModel(); }
    Container::AwardCeremonyContainerUser& User() { return Find<L085LevelFlow>(); }
    SimonGroupController& Game() { return Find<SimonGroupController>(); }
    ControlPanelHandController& Hand() { return Find<ControlPanelHandController>(); }
    template <class T>
    static T* Named(const std::string& name) {
        for (auto* c : engine::FindObjectsOfType<T>(true))
            if (c->gameObject().name() == name) return c;
        return nullptr;
    }
    size_t Count(const std::string& fragment) const { return LinesWith(fragment).size(); }
    // Plays a round's colours as the buttons report them when their presses end.
    void Enter(const std::vector<ESimonButton>& colours) {
        for (ESimonButton c : colours) Game().InputButton(c);
    }
    // Starts the next round and steps to its input phase.
    void ToInput(ESimonState input) {
        Game().StartGame();
        ASSERT_TRUE(StepUntil([&] { return Game().currentState.Value() == input; }, 6.0)) << SimonGroupController::StateName(input);
    }
    template <class T>
    void Finger(T& item) {
        item.InteractWith({}, Hand().fingerInteraction.get());
    }
};

// The game's transitions: each Starting state takes 1 s, each Blinking 1 + 0.5 n s; a right round
// flashes 0.8 s and is Idle again (Finish after round 3, the drawer sent for once); a wrong one
// flashes 1.2 s and is Idle with no round passed, the passed lights dark again; StartGame does
// nothing outside Idle.
TEST_F(L085ControlRoomTest, TheColourGameRunsItsRoundsAndAWrongEntryStartsOver) {
    Load();
    auto& game = Game();
    ASSERT_EQ(game.currentState.Value(), ESimonState::Idle);
    struct Step {
        ESimonState from;
        double seconds;
        ESimonState to;
    };
    game.StartGame();
    EXPECT_EQ(game.currentState.Value(), ESimonState::Starting1);
    const double t0 = Now();
    ASSERT_TRUE(StepUntil([&] { return game.currentState.Value() == ESimonState::Blinking1; }, 2.0));
    EXPECT_NEAR(Now() - t0, 1.0, 0.05);
    ASSERT_TRUE(StepUntil([&] { return game.currentState.Value() == ESimonState::Input1; }, 3.0));
    EXPECT_NEAR(Now() - t0, 1.0 + 1.0 + 0.5 * 2, 0.06);
    // Outside Idle a start does nothing.
    game.StartGame();
    EXPECT_EQ(game.currentState.Value(), ESimonState::Input1);
    Enter({ESimonButton::Red});
    EXPECT_EQ(game.currentState.Value(), ESimonState::Input1) << "one colour of two is not checked";
    Enter({ESimonButton::Green});
    EXPECT_TRUE(game.IsFlashingLights());
    game.StartGame();
    EXPECT_EQ(game.currentState.Value(), ESimonState::Input1) << "no start during the flash";
    StepSeconds(0.85);
    EXPECT_EQ(game.currentState.Value(), ESimonState::Idle);
    EXPECT_EQ(game.completedRounds, 1);
    EXPECT_EQ(game.lightRenderers[0]->sprite(), game.greenLightSprite);

    // Round 2, wrong in its second colour: noticed only at the third.
    ToInput(ESimonState::Input2);
    Enter({ESimonButton::Blue, ESimonButton::Red});
    EXPECT_EQ(game.currentState.Value(), ESimonState::Input2);
    Enter({ESimonButton::Yellow});
    EXPECT_EQ(game.currentState.Value(), ESimonState::Wrong);
    EXPECT_EQ(game.completedRounds, 0);
    game.StartGame();
    EXPECT_EQ(game.currentState.Value(), ESimonState::Wrong);
    StepSeconds(1.25);
    EXPECT_EQ(game.currentState.Value(), ESimonState::Idle);
    for (auto& light : game.lightRenderers) EXPECT_EQ(light->sprite(), game.darkGreenLightSprite);

    // Rounds 1 to 3 again; Finish stays, the middle button stays down, the drawer opens once.
    for (auto [input, colours] : {std::pair{ESimonState::Input1, game.memoryButtonSet1}, std::pair{ESimonState::Input2, game.memoryButtonSet2},
                                  std::pair{ESimonState::Input3, game.memoryButtonSet3}}) {
        ToInput(input);
        Enter(colours);
        StepSeconds(0.85);
    }
    EXPECT_EQ(game.currentState.Value(), ESimonState::Finish);
    const float downY = game.middleButton->button->localPosition().y;
    game.StartGame();
    StepSeconds(1.2);
    EXPECT_EQ(game.currentState.Value(), ESimonState::Finish);
    EXPECT_FLOAT_EQ(game.middleButton->button->localPosition().y, downY);
    EXPECT_EQ(Count("L085: the colour game is at Finish"), 1u);
    EXPECT_EQ(Count("L085: the drawer is open"), 1u);
    EXPECT_EQ(Count("L085: the colour game is at Wrong"), 1u);
}

// The refusals: a coloured button takes a press only in an input phase, not while the lights
// flash, not with the hammer, not during its own press; a refusal does nothing at all (no
// interaction, no press). The middle button refuses with the hammer; outside Idle it interacts
// but starts nothing.
TEST_F(L085ControlRoomTest, TheColourButtonsRefuseEveryPressTheGameCannotTake) {
    Load();
    auto& game = Game();
    auto& red = *game.redButton;
    struct Case {
        const char* name;
        bool input;
        bool flashing;
        bool hammer;
        bool pressing;
        bool taken;
    };
    const Case cases[] = {
        {"idle", false, false, false, false, false},        {"input", true, false, false, false, true},
        {"input, flashing", true, true, false, false, false}, {"input, hammer", true, false, true, false, false},
        {"input, own press", true, false, false, true, false},
    };
    for (const Case& c : cases) {
        game.currentState.SetValue(c.input ? ESimonState::Input3 : ESimonState::Idle);
        game.isFlashingLights = c.flashing;
        User().Send<Command::ChangeHoldHammerCommand>(c.hammer);
        red.isPressing = c.pressing;
        const size_t before = Count("interacts with [SimonButtonRed]");
        Finger(red);
        EXPECT_EQ(Count("interacts with [SimonButtonRed]") - before, c.taken ? 1u : 0u) << c.name;
        EXPECT_EQ(red.isPressing, c.taken || c.pressing) << c.name;
        StepSeconds(0.3);
        red.isPressing = false;
        game.isFlashingLights = false;
        game.inputList.clear();
    }
    game.currentState.SetValue(ESimonState::Idle);
    auto& middle = *game.middleButton;
    StepSeconds(0.6);
    User().Send<Command::ChangeHoldHammerCommand>(true);
    Finger(middle);
    EXPECT_EQ(Count("interacts with [SimonMiddleButton]"), 0u);
    EXPECT_EQ(game.currentState.Value(), ESimonState::Idle);
    User().Send<Command::ChangeHoldHammerCommand>(false);
    game.currentState.SetValue(ESimonState::Input1);
    Finger(middle);
    EXPECT_EQ(Count("interacts with [SimonMiddleButton]"), 1u);
    EXPECT_EQ(game.currentState.Value(), ESimonState::Input1);
}

// A sequence colour that is none of the four is logged when its turn comes and the blinking goes
// on to the input phase: nothing is thrown out of the sequence's callback.
TEST_F(L085ControlRoomTest, AColourOutsideTheFourIsLoggedAndTheRoundGoesOn) {
    engine::LogCapture log;
    Load();
    auto& game = Game();
    game.memoryButtonSet1 = {ESimonButton::Red, static_cast<ESimonButton>(7)};
    game.StartGame();
    ASSERT_NO_THROW(StepSeconds(3.2));
    EXPECT_EQ(game.currentState.Value(), ESimonState::Input1);
    size_t logged = 0;
    for (const auto& text : log.Texts(engine::LogType::Error)) logged += text.find("none of the four colours (buttonType)") != std::string::npos;
    EXPECT_EQ(logged, 1u);
}

// Too few round lights: logged once at the start, and a round without a light passes without one.
TEST_F(L085ControlRoomTest, TooFewRoundLightsAreLoggedAndTheRoundPassesWithoutOne) {
    engine::LogCapture log;
    LoadLevel("L085", [] { engine::FindObjectOfType<SimonGroupController>()->lightRenderers.resize(1); });
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    size_t warned = 0;
    for (const auto& text : log.Texts(engine::LogType::Warning)) warned += text.find("the colour game has 1 round lights for 3 rounds") != std::string::npos;
    EXPECT_EQ(warned, 1u);
    auto& game = Game();
    game.completedRounds = 2;
    ToInput(ESimonState::Input3);
    Enter(game.memoryButtonSet3);
    ASSERT_NO_THROW(StepSeconds(0.9));
    EXPECT_EQ(game.currentState.Value(), ESimonState::Finish);
}

// The blinks and flashes end with the game: a reload in the middle of a flash leaves the new game
// in Idle, and nothing of the old one's flash reaches the log after it.
TEST_F(L085ControlRoomTest, TheColourGamesFlashesEndWithTheGame) {
    Load();
    auto& game = Game();
    ToInput(ESimonState::Input1);
    Enter({ESimonButton::Blue, ESimonButton::Blue});
    ASSERT_EQ(game.currentState.Value(), ESimonState::Wrong);
    Codes::Modules::Transition::LevelTransitionManager::Instance()->RestartCurrentLevel().Forget();
    ASSERT_TRUE(StepUntil([this] { return Logged("Switch scene buildIndex"); }, 1.0));
    const size_t idles = Count("L085: the colour game is at Idle");
    StepSeconds(2.0);
    EXPECT_EQ(Game().currentState.Value(), ESimonState::Idle);
    // The new game's own Idle at its start, and no other.
    EXPECT_EQ(Count("L085: the colour game is at Idle"), idles + 1);
}

// The hand's tilt: Max at the left edge, Min at the right, their mean half-way; the close-up is
// left only below screenYRange.Min + 2, once.
TEST_F(L085ControlRoomTest, TheHandTiltsAcrossItsRangeAndLeavesBelowItsBottomBand) {
    Load();
    auto& hand = Hand();
    const auto x = hand.screenXRange;
    const auto r = hand.handRotationRange;
    struct Case {
        float x;
        float tilt;
    };
    for (Case c : {Case{x.Min, r.Max}, Case{x.Max, r.Min}, Case{(x.Min + x.Max) / 2, (r.Min + r.Max) / 2}}) EXPECT_FLOAT_EQ(hand.TiltAt(c.x), c.tilt) << c.x;
    User().Send<Command::ChangeControlPanelCommand>(true);
    StepSeconds(2.1);
    const float edge = hand.screenYRange.Min + 2.0f;
    const size_t offs = Count("L085: the hand's input is off");
    hand.transform().SetLocalPosition({0, edge, hand.transform().localPosition().z});
    hand.CheckLeaveControlPanel();
    EXPECT_TRUE(Model().IsInControlPanel.Value()) << "at the edge it stays";
    hand.transform().SetLocalPosition({0, edge - 0.01f, hand.transform().localPosition().z});
    hand.CheckLeaveControlPanel();
    hand.CheckLeaveControlPanel();
    EXPECT_FALSE(Model().IsInControlPanel.Value());
    EXPECT_EQ(Count("L085: the hand's input is off"), offs + 1) << "the leave, once";
}

// Holding a slider: the hand's mover is stopped as the finger takes it (a hand moving then does not
// drift on the knob), the move input's y drives the slider, and no screen clamp or leave test runs
// in the knob's space; letting go stops the slider and puts the hand back under its parent.
TEST_F(L085ControlRoomTest, HoldingASliderStopsTheHandAndRunsNoScreenTestOnTheKnob) {
    Load();
    User().Send<Command::ChangeControlPanelCommand>(true);
    StepSeconds(2.1);
    auto& hand = Hand();
    auto* slider = Named<SliderInteractable>("Slider1");
    ASSERT_NE(slider, nullptr);
    auto* mover = dynamic_cast<Codes::Levels::Common::Characters::Mover::DefaultHandMoverController*>(hand.moverController.get());
    ASSERT_NE(mover, nullptr);
    hand.PerformMove({1, 0});
    ASSERT_NE(mover->moveVector.x, 0.0f);
    Finger(*slider);
    EXPECT_EQ(hand.currentSlider.get(), slider);
    EXPECT_EQ(mover->moveVector.x, 0.0f) << "the mover keeps no move of its own";
    EXPECT_EQ(slider->moveDirection, 0.0f);
    hand.PerformMove({0.3f, 0.01f});
    EXPECT_FLOAT_EQ(slider->moveDirection, 0.01f);
    // On the knob the hand's local place is in the knob's numbers. With screen ranges that this
    // place lies outside of (below the bottom band, left of the x range) a clamp would pull the
    // hand off the knob and the leave test would close the close-up mid-drag: neither runs.
    const engine::Vector3 onKnob = hand.transform().localPosition();
    const auto xRange = hand.screenXRange;
    const auto yRange = hand.screenYRange;
    hand.screenXRange = {onKnob.x + 5.0f, onKnob.x + 20.0f};
    hand.screenYRange = {onKnob.y + 1.0f, onKnob.y + 20.0f};
    StepSeconds(0.5);
    EXPECT_TRUE(Model().IsInControlPanel.Value());
    EXPECT_EQ(&hand.transform().parent()->gameObject(), &slider->gameObject());
    EXPECT_FLOAT_EQ(hand.transform().localPosition().x, onKnob.x);
    EXPECT_FLOAT_EQ(hand.transform().localPosition().y, onKnob.y);
    hand.screenXRange = xRange;
    hand.screenYRange = yRange;
    hand.PerformInteraction(false);
    EXPECT_EQ(slider->moveDirection, 0.0f);
    EXPECT_EQ(hand.currentSlider.get(), nullptr);
    EXPECT_EQ(hand.transform().parent()->gameObject().name(), "ControlPanelCloseUp");
}

// The sliders on their slanted tracks: half-way at 0.5 in both axes; 2 units a second whatever
// the input's size; clamped at the top at ratio 1.
TEST_F(L085ControlRoomTest, ASliderFollowsItsSlantedTrackAtTwoUnitsASecond) {
    Load();
    auto* slider = Named<SliderInteractable>("Slider2");
    ASSERT_NE(slider, nullptr);
    const auto top = slider->topLocalPosition, bottom = slider->bottomLocalPosition;
    ASSERT_NE(top.x, bottom.x) << "the track is slanted";
    auto at = [&] { return slider->transform().localPosition(); };
    EXPECT_FLOAT_EQ(at().x, (top.x + bottom.x) / 2);
    EXPECT_FLOAT_EQ(at().y, (top.y + bottom.y) / 2);
    slider->SetMoveDirection(0.01f);
    const float y0 = at().y;
    slider->Step(0.25f);
    EXPECT_NEAR(at().y - y0, 0.5f, 1e-5f);
    EXPECT_NEAR(slider->CurrentRatio(), (at().y - bottom.y) / (top.y - bottom.y), 1e-6f);
    EXPECT_NEAR(at().x, bottom.x + (top.x - bottom.x) * slider->CurrentRatio(), 1e-5f);
    for (int i = 0; i < 20; ++i) slider->Step(0.25f);
    EXPECT_FLOAT_EQ(slider->CurrentRatio(), 1.0f);
    EXPECT_FLOAT_EQ(at().y, top.y);
    slider->SetMoveDirection(-1.0f);
    for (int i = 0; i < 20; ++i) slider->Step(0.25f);
    EXPECT_FLOAT_EQ(slider->CurrentRatio(), 0.0f);
}

// The clocks' hands, whole seconds or smooth, forwards and below zero.
TEST_F(L085ControlRoomTest, TheBackwardClocksHandsStandWhereTheirTimeSays) {
    Load();
    auto* clock = Named<BackwardClock>("BackwardClock1");
    ASSERT_NE(clock, nullptr);
    struct Case {
        double seconds;
        bool smooth;
        float secondHand;
        float minuteHand;
    };
    const Case cases[] = {{12.9, false, -72.0f, -1.29f}, {-12.9, false, 72.0f, 1.29f}, {12.9, true, -77.4f, -1.29f}, {3600.0 + 90.0, false, -540.0f, -369.0f}};
    for (const Case& c : cases) {
        clock->smoothSecondHand = c.smooth;
        clock->ShowTime({c.seconds});
        EXPECT_NEAR(Turn(clock->secondsPivot->localEulerAngles().z), Turn(c.secondHand), 0.01f) << c.seconds;
        EXPECT_NEAR(Turn(clock->minutesPivot->localEulerAngles().z), Turn(c.minuteHand), 0.01f) << c.seconds;
        EXPECT_NEAR(Turn(clock->hoursPivot->localEulerAngles().z), Turn(static_cast<float>(-30.0 * c.seconds / 3600.0)), 0.01f) << c.seconds;
        EXPECT_DOUBLE_EQ(clock->CurrentTimeSpan().TotalSeconds(), c.seconds);
    }
    // It runs back by rewindSpeed a second, from 2000 to 2999; the default count-down never ends.
    EXPECT_GE(clock->rewindSpeed, 2000.0f);
    EXPECT_LE(clock->rewindSpeed, 2999.0f);
    EXPECT_EQ(clock->rewindSpeed, std::floor(clock->rewindSpeed));
    clock->ResetTimer();
    clock->isCountDownTimer = true;
    clock->pauseWhenCountDownEnds = true;
    clock->Tick(0.1f);
    EXPECT_FLOAT_EQ(clock->elapsedSeconds, -0.1f * clock->rewindSpeed);
    EXPECT_TRUE(clock->isRunning);
}

// The displays' angles: Min + ratio x (Max - Min), a negative one wrapped below 360.
TEST(L085SpotlightDisplay, TheAngleFollowsTheRatioAndANegativeOneWraps) {
    struct Case {
        MorvLib::Types::MinMaxFloat range;
        float ratio;
        float angle;
    };
    const Case cases[] = {{{-40, 40}, 0.5f, 0.0f}, {{-80, 0}, 0.25f, 300.0f}, {{-30, 30}, 1.0f, 30.0f}, {{-360, 0}, 0.0f, 360.0f}, {{0, 10}, 2.0f, 20.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SpotlightDisplay::AngleFor(c.range, c.ratio), c.angle) << c.range.Min << ".." << c.range.Max << " at " << c.ratio;
}

// The disco ball counts the beams on it: a second beam keeps disco mode when the first leaves; a
// collider without the beam's marker changes nothing; a reloaded scene whose ball has no beam on
// it does not keep a mode left on from before.
TEST_F(L085ControlRoomTest, DiscoModeLastsWhileAnyBeamTouchesTheBallAndARestartLeavesItOff) {
    Load();
    auto& ball = Find<DiscoBallController>();
    std::vector<engine::Collider2D*> beams;
    for (auto* marker : engine::FindObjectsOfType<SpotlightDetector>(true)) beams.push_back(marker->gameObject().GetComponent<engine::Collider2D>());
    ASSERT_GE(beams.size(), 2u);
    auto* prop = Named<engine::Collider2D>("AdamSeat");
    ASSERT_NE(prop, nullptr);
    EXPECT_FALSE(Model().IsDiscoOn.Value());
    StepSeconds(0.05);
    EXPECT_TRUE(ball.discoBallAnimator->GetCurrentAnimatorStateInfo(0).IsName("ANM_DiscoBall_Idle"));
    ball.OnSpotlightContact(*prop, true);
    EXPECT_FALSE(Model().IsDiscoOn.Value());
    ball.OnSpotlightContact(*beams[0], true);
    EXPECT_TRUE(Model().IsDiscoOn.Value());
    ball.OnSpotlightContact(*beams[1], true);
    ball.OnSpotlightContact(*beams[0], false);
    EXPECT_TRUE(Model().IsDiscoOn.Value()) << "the second beam still touches the ball";
    StepSeconds(0.1);
    EXPECT_TRUE(ball.discoReflectionOverlay->gameObject().activeSelf());
    EXPECT_TRUE(ball.discoBallAnimator->GetCurrentAnimatorStateInfo(0).IsName("ANM_DiscoBall_Rotate"));
    EXPECT_EQ(ball.discoBallRenderer->sharedMaterial(), ball.discoUnderDarkMaterial);
    EXPECT_EQ(ball.discoBallOutlineRenderer->sharedMaterial(), ball.discoUnderDarkMaterial);
    const engine::Color outline = ball.discoBallOutlineRenderer->color();
    ball.OnSpotlightContact(*beams[1], false);
    EXPECT_FALSE(Model().IsDiscoOn.Value());
    EXPECT_EQ(ball.discoBallOutlineRenderer->color(), outline) << "the outline takes the material only";

    ball.OnSpotlightContact(*beams[0], true);
    ASSERT_TRUE(Model().IsDiscoOn.Value());
    Codes::Modules::Transition::LevelTransitionManager::Instance()->RestartCurrentLevel().Forget();
    ASSERT_TRUE(StepUntil([this] { return Logged("Switch scene buildIndex"); }, 1.0));
    StepSeconds(1.0);
    EXPECT_FALSE(Model().IsDiscoOn.Value());
    EXPECT_FALSE(Find<DiscoBallController>().discoReflectionOverlay->gameObject().activeSelf());
}

// The time travel: the button sends it 0.3 s after the press, once; the monitors whiten and the
// clocks pop up; 5 s later the level reloads with the model as it was (the close-up kept, the
// hand's input on 2 s after its start), under a white that fades out in 1 s; a later plain load
// shows no white.
TEST_F(L085ControlRoomTest, TimeTravelReloadsTheLevelWithTheModelKeptUnderAFadingWhite) {
    Load();
    User().Send<Command::ChangeLevelStateCommand>(ELevelState::Award2);
    User().Send<Command::ChangeAdamSittingCommand>(false);
    User().Send<Command::ChangeAdamUniformCommand>(true);
    User().Send<Command::ChangeControlPanelCommand>(true);
    StepSeconds(2.1);
    // The trophies by their pictures' names (the reloaded staff registers the same pictures anew).
    auto trophies = [] {
        std::map<ETrophyType, std::string> names;
        for (const auto& [type, sprite] : Model().TrophySprites) names[type] = sprite ? sprite->name : std::string();
        return names;
    };
    const auto sprites = trophies();
    ASSERT_EQ(sprites.size(), 4u);
    auto& button = Find<TimeTravelButtonInteractable>();
    auto& box = Find<TimeTravelButtonBoxInteractable>();
    EXPECT_FALSE(button.ownCollider->enabled()) << "unreachable under the box";
    Finger(box);
    EXPECT_FALSE(box.isBroken) << "the finger does not break the box";
    User().Send<Command::ChangeHoldHammerCommand>(true);
    box.InteractWith({}, Hand().hammerInteraction.get());
    EXPECT_TRUE(box.isBroken);
    EXPECT_FALSE(box.ownCollider->enabled());
    EXPECT_TRUE(button.ownCollider->enabled());
    button.InteractWith({}, Hand().hammerInteraction.get());
    StepSeconds(0.5);
    EXPECT_FALSE(Logged("L085: time travel")) << "the hammer does not press the button";
    User().Send<Command::ChangeHoldHammerCommand>(false);

    const double pressed = Now();
    Finger(button);
    ASSERT_TRUE(StepUntil([this] { return Logged("L085: time travel: the monitors turn white"); }, 1.0));
    EXPECT_NEAR(Now() - pressed, 0.3, 0.04);
    const double travelled = Now();
    auto& monitors = Find<MonitorGroupController>();
    StepSeconds(0.5);
    for (auto& mask : monitors.whiteMasks) EXPECT_FLOAT_EQ(mask->color().a, 1.0f);
    ASSERT_GE(monitors.clocks.size(), 2u);
    for (auto& clock : monitors.clocks) EXPECT_FLOAT_EQ(clock->transform().localScale().x, 1.0f);
    EXPECT_FALSE(Hand().inputController->IsInGameInputEnabled());
    EXPECT_TRUE(WhiteScreenController::hasTimeTravelled);
    // The whole view whitens in the last second before the reload: clear until 4 s, part-way
    // at 4.5 s.
    auto* whiteOut = Find<WhiteScreenController>().whiteScreenCutscene2.get();
    ASSERT_NE(whiteOut, nullptr);
    EXPECT_TRUE(whiteOut->gameObject().activeSelf());
    StepSeconds(3.4);
    EXPECT_FLOAT_EQ(whiteOut->color().a, 0.0f);
    StepSeconds(0.6);
    EXPECT_GT(whiteOut->color().a, 0.1f);
    EXPECT_LT(whiteOut->color().a, 0.9f);
    ASSERT_TRUE(StepUntil([this] { return Logged("Switch scene buildIndex"); }, 2.0));
    EXPECT_NEAR(Now() - travelled, 5.0, 0.1);
    EXPECT_EQ(Count("L085: time travel"), 1u);

    StepSeconds(0.2);
    EXPECT_FALSE(WhiteScreenController::hasTimeTravelled) << "used up by the reloaded level";
    auto& white = Find<WhiteScreenController>();
    EXPECT_TRUE(white.whiteScreenCutscene1->gameObject().activeSelf());
    EXPECT_EQ(Model().LevelState.Value(), ELevelState::Award2);
    EXPECT_TRUE(Model().IsInUniform.Value());
    EXPECT_TRUE(Model().IsInControlPanel.Value());
    EXPECT_FALSE(Model().IsDiscoOn.Value());
    EXPECT_EQ(trophies(), sprites);
    EXPECT_FALSE(Find<TimeTravelButtonBoxInteractable>().isBroken);
    StepSeconds(1.0);
    EXPECT_FALSE(white.whiteScreenCutscene1->gameObject().activeSelf()) << "faded out in 1 s";
    ASSERT_TRUE(StepUntil([this] { return Hand().inputController->IsInGameInputEnabled(); }, 3.0));

    LoadLevel("L085");
    StepSeconds(0.2);
    EXPECT_FALSE(Find<WhiteScreenController>().whiteScreenCutscene1->gameObject().activeSelf());
    EXPECT_EQ(Count("the level starts under white"), 1u);
}

// The technician: each touch raises his interact event twice and shows him as the flag was
// before it; two touches leave the uniform where it was.
TEST_F(L085ControlRoomTest, TwoTouchesOfTheTechnicianLeaveHimInUniform) {
    Load();
    auto& technician = Find<SleepingTechnicianInteractable>();
    const auto clothed = technician.technicianRenderer->sprite();
    technician.InteractWith({}, nullptr);
    EXPECT_TRUE(Model().IsInUniform.Value());
    EXPECT_EQ(technician.technicianRenderer->sprite(), technician.unclothedSprite);
    technician.InteractWith({}, nullptr);
    EXPECT_FALSE(Model().IsInUniform.Value());
    EXPECT_EQ(technician.technicianRenderer->sprite(), clothed);
    EXPECT_EQ(Count("interacts with [SleepingTechnicianTouch]"), 4u);
}

// The drawer: shut and untouchable until it is sent for, open 1 s later; a second call replays
// the opening; the hammer shows in it while the hand does not hold it. The screen cracks only
// under the hammer.
TEST_F(L085ControlRoomTest, TheDrawerOpensWhenSentForAndTheScreenCracksOnlyUnderTheHammer) {
    Load();
    auto& drawer = Find<HammerDrawerInteractable>();
    EXPECT_FALSE(drawer.ownCollider->enabled());
    User().Send<Command::OpenDrawerCommand>();
    StepSeconds(0.9);
    EXPECT_FALSE(drawer.ownCollider->enabled());
    StepSeconds(0.2);
    EXPECT_TRUE(drawer.ownCollider->enabled());
    EXPECT_FLOAT_EQ(drawer.transform().localPosition().x, drawer.openX);
    drawer.ownCollider->SetEnabled(false);
    User().Send<Command::OpenDrawerCommand>();
    StepSeconds(1.1);
    EXPECT_TRUE(drawer.ownCollider->enabled());
    Finger(drawer);
    EXPECT_TRUE(Model().IsHoldingHammer.Value());
    EXPECT_FALSE(drawer.hammer->gameObject().activeSelf());
    auto& screen = Find<CrackScreenInteractable>();
    User().Send<Command::ChangeHoldHammerCommand>(false);
    Finger(screen);
    EXPECT_EQ(Count("interacts with [CrackScreen]"), 0u);
    for (auto& crack : screen.screenCracks) EXPECT_FALSE(crack->gameObject().activeSelf());
    EXPECT_TRUE(drawer.hammer->gameObject().activeSelf());
}

// The hammer's swing: the blow falls 0.27 s after the press on what lies under the head (the
// star plays); with nothing under it no interactable is called; with the head on the open drawer
// a press puts the hammer back at once and swings nothing.
TEST_F(L085ControlRoomTest, TheHammersBlowFallsAtAQuarterSecondAndTheDrawerTakesItBack) {
    Load();
    User().Send<Command::ChangeControlPanelCommand>(true);
    User().Send<Command::OpenDrawerCommand>();
    StepSeconds(2.1);
    User().Send<Command::ChangeHoldHammerCommand>(true);
    auto& hand = Hand();
    auto* head = hand.hammerInteraction.get();
    ASSERT_NE(head, nullptr);
    // Nothing under the head: the swing lands on nothing.
    hand.transform().SetLocalPosition({-4.0f, 0.0f, hand.transform().localPosition().z});
    StepSeconds(0.2);
    ASSERT_EQ(head->InteractableItemsCount(), 0);
    hand.PerformInteraction(true);
    StepSeconds(0.6);
    EXPECT_EQ(Count("L085: the hand swings the hammer"), 1u);
    EXPECT_EQ(Count("L085: the hammer lands"), 0u);
    // Over the crackable screen: the blow at 0.27 s.
    auto& screen = Find<CrackScreenInteractable>();
    const auto at = screen.transform().position();
    hand.transform().SetPosition({at.x, at.y, hand.transform().position().z});
    StepSeconds(0.2);
    ASSERT_GT(head->InteractableItemsCount(), 0);
    const double pressed = Now();
    hand.PerformInteraction(true);
    ASSERT_TRUE(StepUntil([this] { return Logged("L085: the hammer lands"); }, 1.0));
    EXPECT_NEAR(Now() - pressed, 0.27, 0.03);
    for (auto& crack : screen.screenCracks) EXPECT_TRUE(crack->gameObject().activeSelf());
    EXPECT_FALSE(screen.ownCollider->enabled());
    // On the drawer: back in it, no swing.
    auto& drawer = Find<HammerDrawerInteractable>();
    const auto d = drawer.transform().position();
    hand.transform().SetPosition({d.x, d.y, hand.transform().position().z});
    StepSeconds(0.2);
    ASSERT_TRUE(head->IsTouchingDrawer());
    hand.PerformInteraction(true);
    EXPECT_FALSE(Model().IsHoldingHammer.Value());
    StepSeconds(0.6);
    EXPECT_EQ(Count("L085: the hand swings the hammer"), 2u);
}

// The manual sheet slides aside while the hand is over it (its trigger staying where the hand met
// it) and back when the hand leaves, 2 s each way.
TEST_F(L085ControlRoomTest, TheManualSheetSlidesAsideUnderTheHand) {
    Load();
    auto& sheet = Find<FirstPersonControlPanelMovement>();
    auto& hand = Hand();
    const float startX = sheet.transform().localPosition().x;
    const auto at = sheet.transform().position();
    hand.transform().SetPosition({at.x, at.y, hand.transform().position().z});
    StepSeconds(1.0);
    EXPECT_LT(sheet.transform().localPosition().x, startX);
    EXPECT_GT(sheet.transform().localPosition().x, sheet.moveRightX);
    StepSeconds(1.2);
    EXPECT_NEAR(sheet.transform().localPosition().x, sheet.moveRightX, 1e-3f);
    hand.transform().SetPosition({at.x + 12.0f, at.y, hand.transform().position().z});
    StepSeconds(2.2);
    EXPECT_NEAR(sheet.transform().localPosition().x, startX, 1e-3f);
}

// The panel in the room opens the close-up; touched while it is open it does nothing at all.
TEST_F(L085ControlRoomTest, ThePanelInTheRoomOpensTheCloseUpOnlyWhenItIsShut) {
    Load();
    auto& panel = Find<ThirdPersonControlPanelInteractable>();
    const size_t auditorium = Count("L085: the camera is VcamAuditorium");
    panel.InteractWith({}, nullptr);
    EXPECT_TRUE(Model().IsInControlPanel.Value());
    EXPECT_EQ(Count("interacts with [ControlPanelTouch]"), 1u);
    EXPECT_EQ(Count("L085: the camera is VcamControlPanel"), 1u);
    panel.InteractWith({}, nullptr);
    EXPECT_EQ(Count("interacts with [ControlPanelTouch]"), 1u);
    User().Send<Command::ChangeControlPanelCommand>(false);
    EXPECT_EQ(Count("L085: the camera is VcamAuditorium"), auditorium + 1) << "back to the camera active before";
}

}  // namespace

// Level "L010" played headless and seeded: the eyelids' timeline and vision box, the hand's
// states, the three light switches and the pairs game, dad and the room light, the spooky things
// and the flow's splits, and a second play starting from a fresh model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <functional>
#include <utility>
#include <vector>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L010/Container/SpookyNightContainer.h"
#include "Codes/Levels/L010/Container/ViewController/DadAndRoomLightController.h"
#include "Codes/Levels/L010/Container/ViewController/LightSwitchGames.h"
#include "Codes/Levels/L010/Container/ViewController/SpookyEyelidController.h"
#include "Codes/Levels/L010/Container/ViewController/SpookyItems.h"
#include "Codes/Levels/L010/HandSubController.h"
#include "Codes/Levels/L010/Interaction/LightSwitches.h"
#include "Codes/Levels/L010/L010LevelFlow.h"
#include "Codes/Levels/L010/SpookyNightMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "scenes/L010/L010Scene.h"
#include "support/FreshContainer.h"

namespace {

using namespace Codes::Levels::L010;
using namespace Codes::Levels::L010::Container;
using namespace Codes::Levels::L010::Container::ViewController;
using namespace Codes::Levels::L010::Interaction;
using Model::SpookyNightModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

// Shared fixture for the level's tests. Load or Find fills the pointers below with objects of the
// scene that is loaded at that moment, so after another LoadLevel they have to be looked up again
// before use. Tests drive the level through commands, direct calls on controllers and stepped
// time.
class L010ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The container is forgotten before the level loads, so the scene binds to a new model instead
    // of one still holding an earlier test's light, control or bear flag. Find comes last because
    // it needs both the scene's objects and the container's model.
    void Load() {
        testsupport::ForgetContainer<SpookyNightContainer>();
        LoadLevel("L010");
        Find();
    }
    // Returns void because gtest's ASSERT macros can be used only in void functions. The container
    // is asked for its model after the scene objects have been found.
    void Find() {
        flow = engine::FindObjectOfType<L010LevelFlow>();
        eyelids = engine::FindObjectOfType<SpookyEyelidController>();
        hand = engine::FindObjectOfType<HandSubController>();
        eyes = engine::FindObjectOfType<SpookyNightMainActorController>();
        dad = engine::FindObjectOfType<DadAndRoomLightController>();
        levels = engine::FindObjectOfType<LightSwitchGameLevelsController>();
        ASSERT_TRUE(flow && eyelids && hand && eyes && dad && levels);
        model = SpookyNightContainer::Container()->GetModel<SpookyNightModel>();
        ASSERT_NE(model, nullptr);
    }
    bool In(const std::string& state) const { return Flow()->IsInState(state); }
    // The limit of 5 s is simulated time; a flow that never leaves the introduction fails here
    // instead of stepping for ever.
    void ToInteraction() { ASSERT_TRUE(StepUntil([this] { return In("Interaction"); }, 5)); }
    template <class C>
    void Send(const C& command) {
        // SendCommand takes a reference that a temporary cannot bind to, while this const
        // parameter can, so the cast lets tests write the command inline. The temporary lives
        // until the whole call expression ends, which covers the send.
        SpookyNightContainer::Container()->SendCommand(const_cast<C&>(command));
    }
    void Control(EPlayerControlType t) { Send(Command::ChangePlayerControlTypeCommand(t)); }
    // Goes through the commands instead of setting the model, so the light changes by the same
    // route for all tests and whatever listens to it reacts.
    void Light(bool on) {
        if (on) {
            Send(Command::TurnOnLightCommand());
        } else {
            Send(Command::TurnOffLightCommand());
        }
    }
    // A plain predicate, inclusive at the tolerance, for checks that need the negative, such as a
    // tween that must not have arrived yet.
    static bool Near(float a, float b, float tolerance = 0.02f) { return std::fabs(a - b) <= tolerance; }

    L010LevelFlow* flow = nullptr;
    SpookyEyelidController* eyelids = nullptr;
    HandSubController* hand = nullptr;
    SpookyNightMainActorController* eyes = nullptr;
    DadAndRoomLightController* dad = nullptr;
    LightSwitchGameLevelsController* levels = nullptr;
    SpookyNightModel* model = nullptr;
};

// ---- the eyelids

TEST_F(L010ScenarioTest, TheEyesStayOpenThroughTheIntroductionThenDriftTwoHundredthsASecondAndEndOnce) {
    Load();
    ASSERT_TRUE(In("Introduction"));
    // At 0.02 a second, 1.5 s of drift would already have brought the value to 0.97, so an exact 1
    // shows that none has happened.
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(eyelids->eyeOpenValue, 1.0f) << "the drift waits for \"Interaction\"";
    ToInteraction();
    const double start = Now();
    StepSeconds(10);
    // After 10 s the value should be 1 - 0.02 x 10 = 0.8. The tolerance of 0.005 is worth a
    // quarter of a second of drift.
    EXPECT_NEAR(eyelids->eyeOpenValue, 1.0f - 0.02f * static_cast<float>(Now() - start), 0.005f);
    // From 1 at 0.02 a second the eyes need 50 s. About 10 have passed, so some 40 remain and the
    // limit of 45 leaves a margin.
    ASSERT_TRUE(StepUntil([this] { return In("End"); }, 45));
    EXPECT_NEAR(Now() - start, 50.0, 0.2) << "the eyes close 50 s after the drift began";
    EXPECT_TRUE(eyelids->isAsleep);
    // The last value drawn was computed before the final step: just above 0.
    const float drawn = eyelids->eyelidRenderer->material()->GetFloat("_EyeOpen");
    EXPECT_GT(drawn, 0.0f);
    EXPECT_LT(drawn, 0.01f);
    // One more second with the eyes shut gives a repeated end the chance to log its line again;
    // the count of one then shows that the end is triggered once.
    StepSeconds(1);
    EXPECT_EQ(LinesWith("To End").size(), 1u);
    ASSERT_TRUE(StepUntil([this] { return In("Exit"); }, 4)) << "the graph moves \"End\" on after the end clip";
}

// The expected figures are openness x blink x 0.5: 1.2 x 0.5 x 0.5 = 0.3. The case with openness 3
// gives 1.5, so the product is not clamped to 1 on its way to the material.
TEST_F(L010ScenarioTest, TheMaterialValueFollowsOpennessTimesBlink) {
    Load();
    ToInteraction();
    eyelids->isStunned = true;  // no drift, no blinks: the values stay as set
    const struct {
        float open, blink, expected;
    } cases[] = {{1, 1, 0.5f}, {0.5f, 1, 0.25f}, {1, 0, 0}, {3, 1, 1.5f}, {1.2f, 0.5f, 0.3f}};
    for (const auto& c : cases) {
        eyelids->eyeOpenValue = c.open;
        eyelids->blinkEyeModifier = c.blink;
        // The fields are only inputs; the material receives the new product when the controller
        // next updates, hence one frame before reading.
        e.step(1);
        EXPECT_NEAR(eyelids->eyelidRenderer->material()->GetFloat("_EyeOpen"), c.expected, 1e-4f) << c.open << " x " << c.blink;
    }
}

TEST_F(L010ScenarioTest, TheVisionBoxIsMinMaxPixelsOfTheStripAndEmptyWhileStunned) {
    Load();
    ToInteraction();
    StepSeconds(2.5);  // the camera's blend to the eyes has ended
    // The vector holds two ranges, not two corners: x and y are the left and right edges, z and w
    // the lower and upper ones. At 40 pixels a unit the strip is 29 x 40 = 1160 wide, so about 60
    // to 1220 on a 1280 screen, and 40 high.
    auto box = model->VisionBox.Value();
    // The strip is 29 x 1 units round the view's centre; 40 pixels a unit at 1280 x 720.
    const float ppu = static_cast<float>(engine::Camera::main()->pixelHeight()) / (2 * Scenes::L010::kViewSize);
    EXPECT_LT(box.x, box.y);
    EXPECT_LT(box.z, box.w);
    EXPECT_NEAR(box.y - box.x, 29 * ppu, 1.0f);
    EXPECT_NEAR(box.w - box.z, 1 * ppu, 1.0f);
    EXPECT_NEAR((box.x + box.y) / 2, engine::Camera::main()->pixelWidth() / 2.0f, 1.0f);
    // A blink does not shrink it, and the light's openness 3 does not widen it.
    eyelids->blinkEyeModifier = 0;
    eyelids->eyeOpenValue = 3;
    e.step(1);
    EXPECT_NEAR(model->VisionBox.Value().w - model->VisionBox.Value().z, 1 * ppu, 1.0f);
    // A scare stuns the eyes, and from the next frame the box is all zeros, the value that stands
    // for no vision at all.
    eyelids->ForceOpenEyeWhenScared(0.4f);
    e.step(1);
    EXPECT_EQ(model->VisionBox.Value(), engine::Vector4(0, 0, 0, 0));
}

// The burst is started by hand, then sampled on each frame for 0.4 s to find when the lids are
// lowest and whether they are open again in time. That window is longer than the blink, so a
// second blink in the same burst would be caught as well.
TEST_F(L010ScenarioTest, AnAutomaticBlinkIsOneQuarterSecond) {
    Load();
    ToInteraction();
    eyelids->autoBlinkInterval = 0.0f;  // the next frame's tick starts a burst
    e.step(1);
    EXPECT_EQ(eyelids->autoBlinkCount, 1.0f) << "the count range 1..2 excludes its maximum";
    const double start = Now();
    // The strict comparison below keeps the first frame at the lowest value, so lowestAt marks
    // when the lids first got there.
    float lowest = 1, lowestAt = 0;
    while (Now() - start < 0.4) {
        e.step(1);
        if (eyelids->blinkEyeModifier < lowest) {
            lowest = eyelids->blinkEyeModifier;
            lowestAt = static_cast<float>(Now() - start);
        }
        // The check starts at 0.27 and not at 0.25 because time moves in whole frames of about
        // 0.017 s, and the blink may end a frame after its nominal time.
        if (Now() - start > 0.27) {
            EXPECT_FLOAT_EQ(eyelids->blinkEyeModifier, 1.0f) << "open again after 0.25 s";
        }
    }
    EXPECT_LT(lowest, 0.05f);
    EXPECT_NEAR(lowestAt, 0.1f, 0.06f);
    // Starting the burst also drew the wait until the next one, replacing the 0 set above with a
    // value between 5 and 10 s.
    EXPECT_GE(eyelids->autoBlinkInterval, 5.0f);
    EXPECT_LE(eyelids->autoBlinkInterval, 10.0f);
}

// Times are counted from the first scare. Openness starts at 0.6 and reaches 1.2 in the pop; the
// blinks then run on the modifier while openness is put back to 1 behind a shut lid, so the jump
// does not show.
TEST_F(L010ScenarioTest, TheScarePopsHoldsDoubleBlinksInOneSecondAndTheFirstTimerEndsASecondStun) {
    Load();
    ToInteraction();
    eyelids->eyeOpenValue = 0.6f;
    const double start = Now();
    eyelids->ForceOpenEyeWhenScared(0.4f);
    // Steps to an absolute time since the first scare instead of by a fixed amount, so the
    // rounding of each wait to whole frames does not add up over the checks.
    auto at = [&](double t) { StepSeconds(t - (Now() - start)); };
    at(0.12);
    EXPECT_NEAR(eyelids->eyeOpenValue, 1.2f, 0.01f);
    EXPECT_TRUE(eyelids->isStunned);
    at(0.45);
    EXPECT_FLOAT_EQ(eyelids->blinkEyeModifier, 1.0f) << "held open";
    at(0.67);
    EXPECT_FLOAT_EQ(eyelids->eyeOpenValue, 1.0f) << "set to 1 after the first blink shut";
    at(1.02);
    EXPECT_FALSE(eyelids->blinkSequence.IsActive()) << "the sequence lasts 1.0 s";
    EXPECT_FLOAT_EQ(eyelids->blinkEyeModifier, 1.0f);
    // A second scare 2 s in: its sequence runs, but the first scare's timer ends the stun at 5 s.
    at(2.0);
    eyelids->ForceOpenEyeWhenScared(0.4f);
    at(4.95);
    EXPECT_TRUE(eyelids->isStunned);
    at(5.05);
    EXPECT_FALSE(eyelids->isStunned) << "the first scare's timer ends the second scare's stun";
    EXPECT_NE(model->VisionBox.Value(), engine::Vector4(0, 0, 0, 0));
    // The second scare's own 5 s run out at 2 + 5 = 7 s. By then the stun has long been lifted,
    // and the late timer leaves it that way.
    at(7.05);
    EXPECT_FALSE(eyelids->isStunned);
}

// The three cases share one level and their order matters: the light has to be on before the
// second can switch it off. Openness ends on a fixed target, whatever value it had when the change
// came.
TEST_F(L010ScenarioTest, LightAndHandTweenTheOpennessOverHalfASecond) {
    Load();
    ToInteraction();
    const struct {
        const char* what;
        std::function<void()> act;
        float expected;
    } cases[] = {
        {"light on", [this] { Light(true); }, 3.0f},
        {"light off", [this] { Light(false); }, 1.0f},
        {"hand control", [this] { Control(EPlayerControlType::HandControl); }, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the control back to the eyes so that the hand case is a real change of value, and
        // waits 1.5 s so that earlier tweens have ended before openness is set by hand.
        Control(EPlayerControlType::EyeControl);
        StepSeconds(1.5);
        eyelids->eyeOpenValue = 0.4f;
        c.act();
        StepSeconds(0.25);
        EXPECT_FALSE(Near(eyelids->eyeOpenValue, c.expected)) << "still on its way";
        // 0.25 + 0.3 = 0.55 s after the change, just past the tween's half second. Drift since its
        // end is at most about 0.001, far inside the tolerance.
        StepSeconds(0.3);
        EXPECT_NEAR(eyelids->eyeOpenValue, c.expected, 0.02f) << "whatever the drift did meanwhile";
    }
}

// ---- the hand

TEST_F(L010ScenarioTest, TheHandsStatesAgainstControlAndLight) {
    Load();
    ToInteraction();
    const engine::Vector3 hide = hand->handHidePosMark->localPosition(), show = hand->handShowPosMark->localPosition();
    EXPECT_LT((hand->transform().localPosition() - hide).magnitude(), 0.01f) << "hidden at start";
    EXPECT_EQ(model->PlayerControlType.Value(), EPlayerControlType::EyeControl);
    EXPECT_TRUE(eyes->inputController->PlayerInputActions()->enabled());

    Control(EPlayerControlType::HandControl);
    EXPECT_TRUE(hand->isHandMoving) << "reaching";
    EXPECT_FALSE(eyes->inputController->PlayerInputActions()->enabled()) << "the eyes' input is off in hand control";
    hand->PerformMove({1, 0});  // ignored while reaching
    StepSeconds(1.05);
    EXPECT_FALSE(hand->isHandMoving) << "shown";
    // Standing at the mark also shows that the move sent during the reach had no effect; otherwise
    // the hand would have been carried to the right of it.
    EXPECT_LT((hand->transform().localPosition() - show).magnitude(), 0.05f);

    // The light going on sends the control back to the eyes; the hand withdraws at once, tinted.
    Light(true);
    EXPECT_EQ(model->PlayerControlType.Value(), EPlayerControlType::EyeControl);
    EXPECT_TRUE(hand->isHandMoving) << "withdrawing";
    EXPECT_EQ(hand->needToChangeTintSpriteList[0]->color(), hand->spriteTintColorWhenLightIsOn);
    const float distance = (show - hide).magnitude();
    // The withdrawal runs at a fixed speed, so its length in time depends on the distance between
    // the two marks; 0.05 s is added for rounding to frames.
    StepSeconds(distance / hand->handHideDSpeed + 0.05);
    EXPECT_FALSE(hand->isHandMoving) << "hidden again, at 10 units a second";
    EXPECT_LT((hand->transform().localPosition() - hide).magnitude(), 0.01f);
    EXPECT_TRUE(eyes->inputController->PlayerInputActions()->enabled());
}

// Calls the zone's handler directly to test its conditions one by one, then repeats the way back
// through movement and the real trigger.
TEST_F(L010ScenarioTest, TheReturnZoneWithdrawsOnlyAShownHandAndEndsInEyeControl) {
    Load();
    ToInteraction();
    Control(EPlayerControlType::HandControl);
    StepSeconds(0.3);
    auto* own = hand->gameObject().GetComponent<engine::Collider2D>();
    hand->OnHandBackTriggerEnter(own);  // ignored while reaching
    // 0.3 + 0.8 = 1.1 s, past the reach of about one second. Hand control still being set shows
    // that the early call in the zone did not start a withdrawal.
    StepSeconds(0.8);
    ASSERT_FALSE(hand->isHandMoving);
    EXPECT_EQ(model->PlayerControlType.Value(), EPlayerControlType::HandControl);
    // Another object's collider does nothing.
    hand->OnHandBackTriggerEnter(hand->handBackTrigger.get());
    EXPECT_FALSE(hand->isHandMoving);
    hand->OnHandBackTriggerEnter(own);
    EXPECT_TRUE(hand->isHandMoving);
    EXPECT_EQ(model->PlayerControlType.Value(), EPlayerControlType::HandControl) << "the input stays on while it withdraws";
    // The first withdrawal hands the control back to the eyes when it ends, and that change asks
    // for a withdrawal once more. The hand is already at its hiding place, so this one has no
    // distance to cover. Two seconds leave time for both.
    StepSeconds(2.0);
    EXPECT_FALSE(hand->isHandMoving) << "the second, zero-length withdrawal has ended too";
    EXPECT_EQ(model->PlayerControlType.Value(), EPlayerControlType::EyeControl);

    // In play: the hand moved down into the zone by its mover withdraws through the trigger.
    Control(EPlayerControlType::HandControl);
    StepSeconds(1.1);
    // One call is enough: the direction stays in force until another is set, so the hand keeps
    // going down while the test steps.
    hand->PerformMove({0, -1});
    ASSERT_TRUE(StepUntil([this] { return hand->isHandMoving; }, 3)) << "the zone's trigger saw the hand enter";
    ASSERT_TRUE(StepUntil([this] { return model->PlayerControlType.Value() == EPlayerControlType::EyeControl; }, 3));
}

TEST_F(L010ScenarioTest, ASecondPressWithinATenthCancelsTheFirst) {
    Load();
    ToInteraction();
    Control(EPlayerControlType::HandControl);
    StepSeconds(1.1);  // shown, the finger over the plain switch
    hand->PerformInteraction(false);  // a release does nothing
    hand->PerformInteraction(true);
    const double first = Now();
    StepSeconds(0.05);
    hand->PerformInteraction(true);
    // Steps to 0.12 s after the first press, when it would have acted had it survived. The second
    // press came at 0.05 s and is due at 0.15, so the light must still be off here and on at about
    // 0.18.
    StepSeconds(0.1 - (Now() - first) + 0.02);
    EXPECT_FALSE(model->IsLightOn.Value()) << "the first press was stopped before it acted";
    StepSeconds(0.06);
    EXPECT_TRUE(model->IsLightOn.Value()) << "the second press acts 0.1 s after it";
}

// Wherever the eyes look, the shown hand keeps inside their view (32 x 18 units round the eyes'
// camera) when held in any direction, and holding it down withdraws it through the return zone.
TEST_F(L010ScenarioTest, TheHandStaysInTheEyesViewWhereverTheyLookAndDownWithdrawsIt) {
    Load();
    ToInteraction();
    eyelids->isStunned = true;  // the eyes stay open however long this takes
    const struct {
        float yaw, pitch;
    } looks[] = {{-9, 0}, {9, 0}, {0, 4}, {0, -4}, {-9, -4}, {9, 4}};
    const engine::Vector2 directions[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const auto& look : looks) {
        for (const engine::Vector2& direction : directions) {
            const std::string what = "eyes at (" + std::to_string(look.yaw) + ", " + std::to_string(look.pitch) + "), hand held (" +
                                     std::to_string(direction.x) + ", " + std::to_string(direction.y) + ")";
            // The pass before may have ended in the middle of a withdrawal, so this waits until it
            // is over. Moving the view earlier would shift the ground under a hand still on its
            // way.
            ASSERT_TRUE(StepUntil([this] { return !hand->isHandMoving && model->PlayerControlType.Value() == EPlayerControlType::EyeControl; }, 5))
                << what;
            engine::Transform* view = eyes->lookTransform.get();
            // The look is placed directly, keeping the depth, before hand control is taken, so
            // that the hand comes up with the view already in its place.
            view->SetLocalPosition({look.yaw, look.pitch, view->localPosition().z});
            Control(EPlayerControlType::HandControl);
            StepSeconds(1.1);
            ASSERT_FALSE(hand->isHandMoving) << what;
            bool left = false;
            for (int i = 0; i < 60 && !left; ++i) {  // 3 s, held
                hand->PerformMove(direction);
                StepSeconds(0.05);
                const engine::Vector3 centre = view->position(), at = hand->transform().position();
                // Half of the 32 x 18 view, measured from its centre in world units.
                left = std::fabs(at.x - centre.x) > 16 || std::fabs(at.y - centre.y) > 9;
                // Once the eyes have the control again the hand is hidden, and pushing it further
                // would say nothing about the shown hand.
                if (model->PlayerControlType.Value() == EPlayerControlType::EyeControl) break;
            }
            hand->PerformMove({0, 0});
            if (direction.y < 0) {
                // The 3 s may end during the withdrawal or after it, so either state passes.
                // Leaving the view is not checked for this direction, since the way to the hiding
                // place may lead outside it.
                EXPECT_TRUE(hand->isHandMoving || model->PlayerControlType.Value() == EPlayerControlType::EyeControl)
                    << what << ": down is the way back";
            } else {
                EXPECT_FALSE(left) << what << ": the hand left the view";
                EXPECT_EQ(model->PlayerControlType.Value(), EPlayerControlType::HandControl) << what;
                Control(EPlayerControlType::EyeControl);
            }
        }
    }
}

// ---- the switches

class L010SwitchTest : public L010ScenarioTest {
protected:
    // Steps a frame after the level change before looking up the switch. A function that returns a
    // value cannot use ASSERT, so a missing switch is recorded here and returned as null, and each
    // caller asserts on the pointer before using it.
    HauntedLightSwitch* Haunted() {
        levels->GoToNextLevel();
        e.step(1);
        auto* s = engine::FindObjectOfType<HauntedLightSwitch>();
        EXPECT_NE(s, nullptr);
        return s;
    }
};

// Predicts the switch's own draw: seed, take the first value, seed again with the same number,
// then let the switch draw. This holds as long as the switch's draw is the first use of the
// generator after the second seeding.
TEST_F(L010SwitchTest, TheHauntedSwitchStaysWhenItsDrawIsAtMostOneFifth) {
    Load();
    ToInteraction();
    HauntedLightSwitch* s = Haunted();
    ASSERT_NE(s, nullptr);
    auto* own = hand->gameObject().GetComponent<engine::Collider2D>();
    int stays = 0, jumps = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        const bool stay = engine::Random::value() <= 0.2f;
        engine::Random::InitState(seed);
        const int before = s->TeleportCount();
        s->OnTeleportTriggerEnter(own);
        EXPECT_EQ(s->TeleportCount() - before, stay ? 0 : 1);
        // Past the 0.25 s wait. Both branches must now show exactly one jump: at once for a draw
        // above 0.2, delayed for one of 0.2 or less.
        StepSeconds(0.3);
        EXPECT_EQ(s->TeleportCount() - before, 1) << "a stay jumps after 0.25 s";
        (stay ? stays : jumps)++;
    }
    // Guards the test itself: if the twelve seeds all fell on one side, the other branch would
    // never have been tried.
    EXPECT_GT(stays, 0);
    EXPECT_GT(jumps, 0);
}

TEST_F(L010SwitchTest, AJumpKeepsTwoUnitsFromTheHandAndABoundedSearchKeepsTheFarthestPlace) {
    Load();
    ToInteraction();
    HauntedLightSwitch* s = Haunted();
    ASSERT_NE(s, nullptr);
    // The place is random, so one good jump proves little; thirty in a row test the minimum
    // distance from many starting places.
    for (int i = 0; i < 30; ++i) {
        s->Teleport();
        EXPECT_GE((s->transform().position() - hand->transform().position()).magnitude(), 2.0f);
    }
    // Ranges that hold no such place: the search ends, keeps its farthest try and warns.
    const engine::Vector3 h = s->transform().parent()->InverseTransformPoint(hand->transform().position());
    s->xRange = {h.x - 0.5f, h.x + 0.5f};
    s->yRange = {h.y - 0.5f, h.y + 0.5f};
    engine::LogCapture log;
    s->Teleport();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no place 2 units from the hand in 100 tries; kept the farthest one"));
    EXPECT_LT((s->transform().position() - hand->transform().position()).magnitude(), 2.0f);
}

// Probability 1 forces a stay and 0 a jump, so the timing can be tested without seeds. Two stays
// share one wait, which the later entry restarts; a jump does not cancel a wait that is already
// running.
TEST_F(L010SwitchTest, TheHandEnteringAgainWhileTheSwitchStaysDrawsAgain) {
    Load();
    ToInteraction();
    HauntedLightSwitch* s = Haunted();
    ASSERT_NE(s, nullptr);
    auto* own = hand->gameObject().GetComponent<engine::Collider2D>();
    // A second stay restarts the wait from the second entry.
    s->probabilityToStay = 1;
    s->OnTeleportTriggerEnter(own);
    StepSeconds(0.15);
    s->OnTeleportTriggerEnter(own);
    StepSeconds(0.15);  // 0.3 s after the first entry, 0.15 s after the second
    EXPECT_EQ(s->TeleportCount(), 0) << "the first wait was replaced";
    StepSeconds(0.15);
    EXPECT_EQ(s->TeleportCount(), 1) << "0.25 s after the second entry";
    StepSeconds(0.5);
    EXPECT_EQ(s->TeleportCount(), 1);
    // A jump drawn while staying happens at once, and the stay's wait still ends in a jump.
    s->OnTeleportTriggerEnter(own);
    StepSeconds(0.1);
    s->probabilityToStay = 0;
    s->OnTeleportTriggerEnter(own);
    EXPECT_EQ(s->TeleportCount(), 2) << "the jump at the second entry";
    // 0.2 s after the entry that stayed, so its 0.25 s wait is still open and the count remains at
    // the immediate jump.
    StepSeconds(0.1);
    EXPECT_EQ(s->TeleportCount(), 2);
    StepSeconds(0.1);  // 0.25 s after the entry that stayed
    EXPECT_EQ(s->TeleportCount(), 3) << "the old wait jumps again";
}

TEST_F(L010SwitchTest, APressCatchesTheHauntedSwitchForGood) {
    Load();
    ToInteraction();
    HauntedLightSwitch* s = Haunted();
    ASSERT_NE(s, nullptr);
    s->probabilityToStay = 1;
    auto* own = hand->gameObject().GetComponent<engine::Collider2D>();
    s->OnTeleportTriggerEnter(own);
    // Called while the stay's wait is running, so the press has a pending jump to cancel.
    s->InteractWith({}, nullptr);
    EXPECT_TRUE(model->IsLightOn.Value()) << "the press sends the light on at once";
    EXPECT_TRUE(s->isCaught);
    // Twice the wait of 0.25 s, enough for an uncancelled jump to show.
    StepSeconds(0.5);
    EXPECT_EQ(s->TeleportCount(), 0) << "the stay's jump was stopped";
    // With probability 0 an uncaught switch would jump at this entry, so the unchanged count can
    // come only from its being caught.
    s->probabilityToStay = 0;
    s->OnTeleportTriggerEnter(own);
    EXPECT_EQ(s->TeleportCount(), 0) << "a caught switch ignores the hand";
}

// Plays one failed and one full round on the board of the third level. Times count from the
// failing press: 1 s of flashing, 0.5 s of pause, then three swaps of 1 s, so the cards are free
// again at 1 + 0.5 + 3 = 4.5 s.
TEST_F(L010SwitchTest, ThePairsGameFailsFlashesShufflesAndFinishes) {
    Load();
    ToInteraction();
    levels->GoToNextLevel();
    levels->GoToNextLevel();
    e.step(1);
    auto* board = engine::FindObjectOfType<ConcentrationGameController>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(Unlocked("L010_A3")) << "the last level shows";
    std::vector<ConcentrationLightSwitch*> cards;
    for (int i = 0; i < 4; ++i) cards.push_back(board->SwitchOnSlot(i));
    ASSERT_TRUE(cards[0] && cards[1] && cards[2] && cards[3]);
    // Finds a card of the given pair other than the one passed in; with null it gives the first of
    // that pair. The list holds the cards themselves and not their slots, so it stays valid after
    // the shuffle has moved them.
    auto other = [&](int pair, ConcentrationLightSwitch* not_) {
        for (auto* c : cards)
            if (c->pairID == pair && c != not_) return c;
        return static_cast<ConcentrationLightSwitch*>(nullptr);
    };
    ConcentrationLightSwitch* a = other(1, nullptr);
    ConcentrationLightSwitch* b = other(2, nullptr);
    a->InteractWith({}, nullptr);
    a->InteractWith({}, nullptr);  // a lit card refuses
    EXPECT_EQ(board->PressCount(), 1);
    b->InteractWith({}, nullptr);
    EXPECT_TRUE(Logged("Fail, shuffle!"));
    EXPECT_TRUE(b->isShuffling);
    // The flash: fail, default at 0.2, fail at 0.4, default at 0.6, fail at 0.8 s.
    const double start = Now();
    const struct {
        double t;
        bool fail;
    } flash[] = {{0.1, true}, {0.3, false}, {0.5, true}, {0.7, false}, {0.9, true}};
    // Each sample lies in the middle of a 0.2 s stretch, 0.1 s from the nearest colour change, so
    // rounding to frames cannot pick the neighbouring colour.
    for (const auto& f : flash) {
        StepSeconds(f.t - (Now() - start));
        EXPECT_EQ(a->indicator->color(), f.fail ? a->indicatorColorFail : a->indicatorColorDefault) << f.t;
    }
    StepSeconds(1.05 - (Now() - start));
    EXPECT_FALSE(a->isOn);
    EXPECT_FALSE(b->isOn);
    other(1, a)->InteractWith({}, nullptr);  // refused while shuffling
    // Still the two presses of the failed try: the refused press was not counted, and the count is
    // not cleared until the swaps begin.
    EXPECT_EQ(board->PressCount(), 2);
    StepSeconds(1.55 - (Now() - start));
    EXPECT_EQ(board->PressCount(), 0) << "the count starts again when the swaps begin";
    StepSeconds(4.45 - (Now() - start));
    EXPECT_TRUE(a->isShuffling) << "three swaps of 1 s";
    StepSeconds(4.6 - (Now() - start));
    EXPECT_FALSE(a->isShuffling);
    EXPECT_EQ(a->indicator->color(), a->indicatorColorDefault);
    // Pair 1 and then pair 2, wherever the cards now lie. The first match logs that the game goes
    // on; the second completes the board, logs the finish instead and puts the light on, hence one
    // line of each.
    for (int pair : {1, 2}) {
        ConcentrationLightSwitch* first = other(pair, nullptr);
        first->InteractWith({}, nullptr);
        other(pair, first)->InteractWith({}, nullptr);
    }
    EXPECT_EQ(LinesWith("Match, continue!").size(), 1u);
    EXPECT_EQ(LinesWith("Game is finished!").size(), 1u);
    EXPECT_TRUE(model->IsLightOn.Value());
}

// Nothing a card shows while it is off tells its pair: every card looks the same until it is
// pressed, and a pressed card shows its lamp.
TEST_F(L010SwitchTest, TheCardsLookTheSameUntilPressed) {
    Load();
    ToInteraction();
    levels->GoToNextLevel();
    levels->GoToNextLevel();
    e.step(1);
    auto* board = engine::FindObjectOfType<ConcentrationGameController>();
    ASSERT_NE(board, nullptr);
    // Describes a card by the colours of its sprites. Sorting makes the result independent of the
    // order in which the renderers are found, so two cards differ only if their colours do.
    auto looks = [](ConcentrationLightSwitch& card) {
        std::vector<std::string> seen;
        for (auto* r : card.gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
            const engine::Color c = r->color();
            seen.push_back(std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a));
        }
        std::sort(seen.begin(), seen.end());
        return seen;
    };
    ConcentrationLightSwitch* first = board->SwitchOnSlot(0);
    ASSERT_NE(first, nullptr);
    for (int i = 1; i < 4; ++i) {
        ConcentrationLightSwitch* card = board->SwitchOnSlot(i);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(looks(*card), looks(*first)) << "card " << i << " (pair " << card->pairID << ") and card 0 (pair " << first->pairID << ")";
    }
    first->InteractWith({}, nullptr);
    EXPECT_TRUE(first->indicator->gameObject().activeInHierarchy()) << "a pressed card shows its lamp";
}

// Follows the first swap after a failed try frame by frame. The board exchanges the slots when a
// swap begins, while the switches themselves are still travelling, so the slots tell who moves
// where and the positions tell how far each has come.
TEST_F(L010SwitchTest, EachSwapCarriesTwoSwitchesAlongAnInOutBackEaseOfOneSecond) {
    Load();
    ToInteraction();
    levels->GoToNextLevel();
    levels->GoToNextLevel();
    e.step(1);
    auto* board = engine::FindObjectOfType<ConcentrationGameController>();
    ASSERT_NE(board, nullptr);
    const int n = static_cast<int>(board->slotList.size());
    ASSERT_GE(n, 2);
    auto onSlots = [&] {
        std::vector<ConcentrationLightSwitch*> on;
        for (int i = 0; i < n; ++i) on.push_back(board->SwitchOnSlot(i));
        return on;
    };
    std::vector<ConcentrationLightSwitch*> cards = onSlots();
    ConcentrationLightSwitch* first = cards[0];
    ConcentrationLightSwitch* mismatch = nullptr;
    for (auto* c : cards)
        if (c->pairID != first->pairID) mismatch = c;
    ASSERT_NE(mismatch, nullptr);
    first->InteractWith({}, nullptr);
    mismatch->InteractWith({}, nullptr);
    const double failedAt = Now();
    // Stops just before the swaps are due at 1.5 s, so that the old arrangement is recorded and
    // the next loop can find the very frame on which it changes.
    StepSeconds(1.45);  // the fail's 1 s, then 0.5 s
    const std::vector<ConcentrationLightSwitch*> before = onSlots();
    ASSERT_TRUE(StepUntil([&] { return onSlots() != before; }, 0.2));
    // The frame the swap began on (its tweens start there).
    const double swapStart = Now();
    EXPECT_NEAR(swapStart - failedAt, 1.5, 0.04);
    std::vector<int> moved;
    const std::vector<ConcentrationLightSwitch*> after = onSlots();
    for (int i = 0; i < n; ++i)
        if (after[static_cast<size_t>(i)] != before[static_cast<size_t>(i)]) moved.push_back(i);
    ASSERT_EQ(moved.size(), 2u) << "one swap exchanges two slots";
    // Each switch eases from where it stood (its old slot, seen from its new one) to the new
    // slot's centre: local = from x (1 - ease(t)), t within a frame of the time since the swap's
    // first frame.
    const double frame = 1.0 / 60.0;
    bool awayFirst = false, overshot = false;
    for (;;) {
        const double t = Now() - swapStart;
        if (t > 1.0 - frame) break;
        for (int k = 0; k < 2; ++k) {
            // In a swap of two slots the old place of one switch is the new place of the other, so
            // the remaining entry of the pair is where this one came from.
            const int slot = moved[static_cast<size_t>(k)], from = moved[static_cast<size_t>(1 - k)];
            const engine::Vector3 start = board->slotList[static_cast<size_t>(slot)]->InverseTransformPoint(
                board->slotList[static_cast<size_t>(from)]->position());
            const engine::Vector3 p = after[static_cast<size_t>(slot)]->transform().localPosition();
            // The share of the way still to go, from the switch's place along the start offset.
            const float left = engine::Vector3::Dot(p, start) / engine::Vector3::Dot(start, start);
            float lo = 10, hi = -10;
            for (int j = 0; j <= 8; ++j) {
                // Nine samples from one frame before t to one frame after it, held within 0 to 1.
                // Their lowest and highest ease bound the allowed position, because the tween's
                // own clock may be up to a frame away from the test's.
                const float tau = static_cast<float>(std::clamp(t + frame * (j / 4.0 - 1.0), 0.0, 1.0));
                const float ease = 1.0f - engine::EvaluateEase(engine::Ease::InOutBack, tau);
                lo = std::min(lo, ease), hi = std::max(hi, ease);
            }
            EXPECT_GE(left, lo - 5e-3f) << "at " << t << " s";
            EXPECT_LE(left, hi + 5e-3f) << "at " << t << " s";
            // The margin of 0.02 keeps rounding at either end from passing for a pull back or an
            // overshoot.
            awayFirst = awayFirst || left > 1.02f;
            overshot = overshot || left < -0.02f;
        }
        e.step(1);
    }
    EXPECT_TRUE(awayFirst) << "the back ease first pulls away from the new slot";
    EXPECT_TRUE(overshot) << "and runs past its centre before settling";
}

// ---- dad

// Counts the notices of first unlocks, which only the store's accepted unlocks send.
class UnlockNotices {
public:
    // Registers in the body, when the listener and the counter it writes to have been built.
    explicit UnlockNotices(std::string key) : key_(std::move(key)) {
        Codes::Modules::UISystem::UISystemContainer::Container()->RegisterEvent(listener_);
    }
    ~UnlockNotices() {
        // The container may have been dropped before this object goes out of scope; then there is
        // nothing left to unregister from.
        if (Codes::Modules::UISystem::UISystemContainer::HasInstance())
            Codes::Modules::UISystem::UISystemContainer::Instance()->UnRegisterEvent(listener_);
    }
    // The listener's callback holds this object's address, so a copy would carry a callback that
    // counts into the original.
    UnlockNotices(const UnlockNotices&) = delete;
    UnlockNotices& operator=(const UnlockNotices&) = delete;
    int count() const { return count_; }

private:
    std::string key_;
    int count_ = 0;
    // The comparison adds 1 for the watched key and 0 for others, so notices of other achievements
    // do not disturb the count.
    SimpleEvent<Codes::Modules::UISystem::NotifyUnlockAchievementArg> listener_ =
        SimpleEvent<Codes::Modules::UISystem::NotifyUnlockAchievementArg>::Create(
            [this](Sender, const Codes::Modules::UISystem::NotifyUnlockAchievementArg& a) { count_ += a.achievementKey == key_; });
};

TEST_F(L010ScenarioTest, DadSwitchesTheLightOffSevenAndAHalfSecondsLaterBeforeTheNextLevel) {
    Load();
    ToInteraction();
    std::vector<std::string> order;
    // Subscribing reports the current value at once, which is why the recorded order below begins
    // with an "off" before the light has been touched.
    model->IsLightOn.Subscribe(*levels, [&](bool on) { order.push_back(on ? "on" : "off"); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *levels, SimpleEvent<Event::NotifyShowNextLightSwitchGameLevelEventArgs>::Create(
                     levels, [&](Sender, const Event::NotifyShowNextLightSwitchGameLevelEventArgs&) { order.push_back("next"); }));
    UnlockNotices notices("L010_A2");
    Light(true);
    const double on = Now();
    EXPECT_FALSE(dad->darkMaskLeft->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([this] { return !model->IsLightOn.Value(); }, 10));
    EXPECT_NEAR(Now() - on, 7.5, 0.05);
    // The second "off" has to come before "next": the room is dark again before the following
    // switch game is shown.
    EXPECT_EQ(order, (std::vector<std::string>{"off", "on", "off", "next"}));
    EXPECT_TRUE(dad->darkMaskLeft->gameObject().activeSelf());
    EXPECT_EQ(levels->index, 1);
    EXPECT_TRUE(Unlocked("L010_A2"));
    StepSeconds(2);
    EXPECT_EQ(notices.count(), 1);
    EXPECT_EQ(LinesWith("Achievement: L010_A2 is unlocked!").size(), 1u);
    // A second entrance tries the achievement again (its line again) and the store refuses it:
    // no second notice, still unlocked.
    Light(true);
    ASSERT_TRUE(StepUntil([this] { return !model->IsLightOn.Value(); }, 10));
    StepSeconds(2);
    EXPECT_EQ(levels->index, 2);
    EXPECT_TRUE(Unlocked("L010_A2"));
    EXPECT_EQ(notices.count(), 1) << "the second unlock is refused";
    EXPECT_EQ(LinesWith("Achievement: L010_A2 is unlocked!").size(), 2u) << "tried on every entrance";
}

// Both walks go at an even pace: a quarter, a half and three quarters of the way at those
// fractions of the second.
TEST_F(L010ScenarioTest, DadsTwoWalksAreEvenPaced) {
    Load();
    ToInteraction();
    engine::Transform* figure = dad->dadTransform.get();
    ASSERT_NE(figure, nullptr);
    const engine::Vector3 hide = dad->dadHidePosMark->localPosition(), target = dad->dadTargetPosMark->localPosition();
    Light(true);
    const struct {
        const char* walk;
        engine::Vector3 from, to;
    } walks[] = {{"in", hide, target}, {"out", target, hide}};
    for (const auto& walk : walks) {
        ASSERT_TRUE(StepUntil([&] { return (figure->localPosition() - walk.from).magnitude() > 1e-4f; }, 10)) << walk.walk;
        const double start = Now() - 1.0 / 60;  // the first frame of the walk has moved it already
        for (double fraction : {0.25, 0.5, 0.75}) {
            StepSeconds(fraction - (Now() - start));
            // The share of the way covered, by distance. At an even pace it equals the time in
            // seconds, and the tolerance of 0.04 allows for a little over two frames.
            const float done = (figure->localPosition() - walk.from).magnitude() / (walk.to - walk.from).magnitude();
            EXPECT_NEAR(done, fraction, 0.04) << "walk " << walk.walk << " at " << fraction << " s";
        }
        ASSERT_TRUE(StepUntil([&] { return (figure->localPosition() - walk.to).magnitude() < 1e-3f; }, 2)) << walk.walk;
    }
}

// The scene is replaced 5.5 s after the light went on, 2 s before dad would switch it off. The 5 s
// that follow run past that moment, so a delayed step that outlived the scene would show as an
// error or as the unlocked achievement.
TEST_F(L010ScenarioTest, LeavingWhileDadIsDueRunsNothingOfHisOnTheDeadScene) {
    Load();
    ToInteraction();
    Light(true);
    StepSeconds(5.5);  // the door is opening
    engine::SceneRegistry::Register("L010Elsewhere", [](engine::Scene) { engine::GameObject::Create("Nothing"); });
    engine::SceneManager::LoadSceneNow("L010Elsewhere");
    StepSeconds(5);
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(Unlocked("L010_A2"));
}

// ---- the spooky things and the flow

TEST_F(L010ScenarioTest, ThingsInTheStripAreSeenForceALookAndCountTowardsTheStickers) {
    Load();
    ToInteraction();
    auto* hub = engine::FindObjectOfType<SpookyItemSeenCallbackHub>();
    ASSERT_NE(hub, nullptr);
    StepSeconds(Scenes::L010::kCoatAt + 0.5);
    ASSERT_TRUE(Logged("l010_spooky_coat_on_chair appears"));
    EXPECT_FALSE(Logged("is seen")) << "outside the resting strip";
    // Turn the eyes left until the coat lies in the strip.
    eyes->OnPerformMove({-1, 0});
    ASSERT_TRUE(StepUntil([this] { return Logged("l010_spooky_coat_on_chair is seen"); }, 3));
    // Releases the move so that the look which follows is the forced one and not the player's held
    // input.
    eyes->OnCancelMove({0, 0});
    EXPECT_TRUE(eyes->IsForcingLook());
    EXPECT_TRUE(eyelids->isStunned);
    StepSeconds(2.0);
    EXPECT_EQ(hub->SeenCount(), 1) << "counted once gone";
    EXPECT_FALSE(Unlocked("L010_A0"));
    // 2.0 + 1.6 = 3.6 s after the sighting, past the 3.4 s that the forced look takes.
    StepSeconds(1.6);
    EXPECT_FALSE(eyes->IsForcingLook()) << "0.4 s of turning and 3 s";
    hub->SeeBasicSpookyItem();
    StepSeconds(0.1);
    EXPECT_FALSE(Unlocked("L010_A0")) << "the second thing";
    hub->SeeBasicSpookyItem();
    StepSeconds(0.1);
    EXPECT_TRUE(Unlocked("L010_A0")) << "the third thing";
    EXPECT_FALSE(model->HasSeenHugeBear);
    hub->SeeHugeBear();
    // The flag is in the model at once, while the achievement is checked after a short step.
    EXPECT_TRUE(model->HasSeenHugeBear);
    StepSeconds(0.1);
    EXPECT_TRUE(Unlocked("L010_A1"));
}

TEST_F(L010ScenarioTest, TheLightHidesTheThingsAndTheTimetableStartsAgainInTheDark) {
    Load();
    ToInteraction();
    auto* spawner = engine::FindObjectOfType<SpookySpawnGroupController>();
    ASSERT_NE(spawner, nullptr);
    auto* coat = spawner->timetable[0].item.get();
    EXPECT_FALSE(coat->gameObject().activeSelf());
    StepSeconds(Scenes::L010::kCoatAt + 0.1);
    EXPECT_TRUE(coat->gameObject().activeSelf());
    Light(true);
    EXPECT_FALSE(spawner->group->activeSelf());
    EXPECT_FALSE(coat->gameObject().activeSelf()) << "reset";
    StepSeconds(Scenes::L010::kCoatAt + 1);
    // The clock stands at zero and is not merely paused. That makes the coat due a full kCoatAt
    // after the light goes off, as the two checks below confirm from either side.
    EXPECT_FLOAT_EQ(spawner->Clock(), 0.0f) << "no spawning while the light is on";
    Light(false);
    EXPECT_TRUE(spawner->group->activeSelf());
    StepSeconds(Scenes::L010::kCoatAt - 0.2);
    EXPECT_FALSE(coat->gameObject().activeSelf());
    StepSeconds(0.3);
    EXPECT_TRUE(coat->gameObject().activeSelf()) << "the timetable from its start";
}

// Both passes play a whole level, and Load gives the second a new model. The bear's flag is the
// one input that differs, so it alone decides whether the shadow ends at -18 or stays at the
// height read before the end.
TEST_F(L010ScenarioTest, TheFlowSplitsForTheHandAndSinksTheBearsShadowOnlyWhenTheBearWasSeen) {
    for (bool seen : {false, true}) {
        SCOPED_TRACE(seen ? "bear seen" : "bear not seen");
        Load();
        ToInteraction();
        auto* frame = flow->cutsceneControl.frameOutlineGroupControl.get();
        ASSERT_NE(frame, nullptr);
        EXPECT_FLOAT_EQ(flow->eyelidGroup->localPosition().x, 0.0f) << "\"Entry\" asked for one frame";
        Control(EPlayerControlType::HandControl);
        StepSeconds(1.1);
        EXPECT_NEAR(frame->clipValue, 0.65f, 0.01f);
        EXPECT_NEAR(flow->eyelidGroup->localPosition().x, -5.0f, 0.01f);
        Control(EPlayerControlType::EyeControl);
        StepSeconds(1.1);
        EXPECT_NEAR(frame->clipValue, 1.0f, 0.01f);
        EXPECT_NEAR(flow->eyelidGroup->localPosition().x, 0.0f, 0.01f);
        if (seen) Send(Command::SeeHugeBearCommand());
        const float y = flow->bearShadow->localPosition().y;
        // At 0.02 a second the last 0.001 is gone after 0.05 s, which spares the test the full 50
        // s of drift.
        eyelids->eyeOpenValue = 0.001f;
        ASSERT_TRUE(StepUntil([this] { return In("End"); }, 1));
        StepSeconds(1.9);
        EXPECT_TRUE(flow->introAndEndCamera->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(flow->bearShadow->localPosition().y, y) << "the sink waits 2 s";
        // 1.9 + 2.2 = 4.1 s into the end, time for the 2 s wait and for the sink after it.
        StepSeconds(2.2);
        EXPECT_NEAR(flow->bearShadow->localPosition().y, seen ? -18.0f : y, 0.01f);
    }
}

TEST_F(L010ScenarioTest, ASecondPlayStartsFromAFreshModel) {
    Load();
    ToInteraction();
    Control(EPlayerControlType::HandControl);
    Light(true);
    Send(Command::SeeHugeBearCommand());
    // Sent again because the light going on gave the control back to the eyes. Now all three
    // values differ from their defaults, so a model carried over would fail each check below.
    Control(EPlayerControlType::HandControl);
    LoadLevel("L010");  // no container forgotten by the test: the leaving flow cleared it
    // The pointers still refer to the first play's scene and model, so they are looked up again
    // before anything is read.
    Find();
    EXPECT_FALSE(model->IsLightOn.Value());
    EXPECT_EQ(model->PlayerControlType.Value(), EPlayerControlType::EyeControl);
    EXPECT_FALSE(model->HasSeenHugeBear);
    EXPECT_TRUE(dad->darkMaskLeft->gameObject().activeSelf()) << "the room starts dark";
}

}  // namespace

// Level "L062" played headless and seeded: the ladder rules over a small grid of two climbers,
// the lockouts around steps, pulls and the intro climb, the screen fade's timing and callbacks,
// the head look, the light switch and the lamps, the markers, the cable, the countdown and the
// launch script.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/Vfx/SurpriseVfxControl.h"
#include "Codes/Levels/L062/Container/ViewController/ClimbingControllers.h"
#include "Codes/Levels/L062/Container/ViewController/StreetControllers.h"
#include "Codes/Levels/L062/Container/WaitForFireworksContainer.h"
#include "Codes/Levels/L062/L062LevelFlow.h"
#include "Codes/Levels/L062/WaitForFireworksMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "L062Fixture.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L062;
using namespace Codes::Levels::L062::Container;
using namespace Codes::Levels::L062::Container::ViewController;
using namespace Codes::Levels::L062::Gameplay;
using engine::Vector2;
using engine::Vector3;
using PointType = Codes::Levels::Common::Characters::Mover::GridMoverController::EGridPointType;

// A callback that counts its runs and keeps their times.
class L062CountingCallback final : public FireworksCallback {
public:
    // The clock is copied into the callback, so the time is read when Invoke runs, not when the
    // callback is built. A test subtracts its own start time from these values to get a delay.
    explicit L062CountingCallback(const std::function<double()>& now) : now_(now) {}
    void Invoke() override { times.push_back(now_()); }
    std::vector<double> times;

private:
    std::function<double()> now_;
};

// The cases share the loaded level plus two helpers: Counter for timing callbacks, and MakePair
// for a ladder whose cells and climbers a case can choose freely.
class L062ScenarioTest : public Tests::Levels::L062::L062Fixture {
protected:
    // The test keeps its own shared handle next to the one it puts in a command, so it can still
    // read the times after the fade has finished. The clock captures this fixture, so the callback
    // is only for use while the test runs.
    std::shared_ptr<L062CountingCallback> Counter() {
        return std::make_shared<L062CountingCallback>([this] { return Now(); });
    }

    // Two movers on a ladder of 9 rows x 2 columns (points 2 apart), both Default points unless
    // a case says otherwise, beside the level's own climbers.
    struct Pair {
        // Plain pointers to components that belong to their game objects. They dangle once those
        // objects are destroyed, so a case must finish its checks on a pair first.
        LadderGridMoverController* a;
        LadderGridMoverController* b;
    };
    // Builds the grid, then two movers that each get a copy of it, and links them as partners. The
    // points argument lists (row, column, type) overrides: {{0, 1, PointType::Block}} turns the
    // cell in row 0, column 1 into a Block and leaves the others Default.
    Pair MakePair(int rowA, int colA, int rowB, int colB, const std::vector<std::tuple<int, int, PointType>>& points = {}) {
        auto& grid = engine::GameObject::Create("FixtureLadder");
        std::vector<LadderGridMoverController::GridRow> rows(9);
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 2; ++c) {
                auto& p = engine::GameObject::Create("P" + std::to_string(r) + std::to_string(c));
                p.transform().SetParent(&grid.transform());
                // Rows go upward and columns to the right, 2 apart. Row 3, column 1 stands at
                // (202, 6, 0), and the top row, 8, at height 16.
                p.transform().SetPosition({200.0f + 2 * c, 2.0f * r, 0});
                rows[r].columns.push_back({&p.transform(), PointType::Default});
            }
        // The overrides come after the loop, which would otherwise write Default over them, and
        // before the movers are made, because each mover takes a copy of rows.
        for (const auto& [r, c, t] : points) rows[r].columns[c].pointType = t;
        auto make = [&](const char* name, int row, int col) {
            auto& go = engine::GameObject::Create(name);
            // The object stays inactive while its fields are filled in and its partner is linked,
            // so the mover does not start with an empty grid or without the other climber.
            go.SetActive(false);
            auto& m = go.AddComponent<LadderGridMoverController>();
            m.rows = rows;
            m.initialRowIndex = row;
            m.initialColumnIndex = col;
            // One step takes half a second. The waits in the cases rest on this: 0.1 s falls
            // inside a step, and 0.6 to 0.8 s more is past its end. A longer tween needs longer
            // waits.
            m.tweenTime = 0.5f;
            return &m;
        };
        Pair pair{make("AFix", rowA, colA), make("BFix", rowB, colB)};
        // Each mover tests its moves against this partner, so both links have to be set before
        // either object is switched on.
        pair.a->otherGridMover = pair.b;
        pair.b->otherGridMover = pair.a;
        pair.a->gameObject().SetActive(true);
        pair.b->gameObject().SetActive(true);
        // One frame lets the newly active movers start up before a case gives them a move.
        StepSeconds(1.0 / 60);
        return pair;
    }
};

// ---- the ladder rules ------------------------------------------------------------------------

struct L062LadderCase {
    const char* name;
    int rowA, colA, rowB, colB;
    Vector2 step;
    // Cells that differ from Default, handed to MakePair as they are.
    std::vector<std::tuple<int, int, PointType>> points;
    // Copied to the other mover's reachedRoof before the move. A climber who is on the roof no
    // longer blocks the ladder, although his row index still says 7.
    bool otherOnRoof;
    int endRow, endCol;
    // Whether exactly one pull is logged for the move. In the table a pull and a bump exclude each
    // other, and a plain step has neither.
    bool pants;
    bool bump;
};

// The numbers fit a body that covers four rows, from the mover's row downward. A at row 3 fills
// rows 0 to 3 and B at row 7 fills rows 4 to 7, so a step up to row 4 meets B and bumps. A pull
// needs a sideways step to the row of B's lowest cell: from (4,0) to (4,1) with B at (7,1). It
// also needs a Default cell four rows below, at (0,1); Skip, Block or no row there gives a bump.
TEST_F(L062ScenarioTest, TheLadderRulesDecideEachStepOverASmallGrid) {
    Load();
    const Vector2 up{0, 1}, right{1, 0}, left{-1, 0};
    const std::vector<L062LadderCase> cases = {
        {"up into the other's body", 3, 0, 7, 0, up, {}, false, 3, 0, false, true},
        {"up past the other once he is on the roof", 3, 0, 7, 0, up, {}, true, 4, 0, false, false},
        {"sideways into the other's body", 5, 0, 6, 1, right, {}, false, 5, 0, false, true},
        {"sideways to the pull height, Default below", 4, 0, 7, 1, right, {}, false, 4, 1, true, false},
        {"the pull height, Skip below", 4, 0, 7, 1, right, {{0, 1, PointType::Skip}}, false, 4, 0, false, true},
        {"the pull height, Block below", 4, 0, 7, 1, right, {{0, 1, PointType::Block}}, false, 4, 0, false, true},
        {"the pull height, no row below", 3, 1, 6, 0, left, {}, false, 3, 1, false, true},
        {"up into the pull height", 3, 1, 7, 1, up, {}, false, 3, 1, false, true},
        {"a Block in the body's cells", 3, 0, 3, 1, up, {{2, 0, PointType::Block}}, false, 3, 0, false, true},
        {"a plain step up", 3, 0, 3, 1, up, {}, false, 4, 0, false, false},
        {"off the side of the grid", 4, 1, 3, 0, right, {}, false, 4, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pair = MakePair(c.rowA, c.colA, c.rowB, c.colB, c.points);
        pair.b->reachedRoof = c.otherOnRoof;
        // The log keeps growing over the cases and each pair uses the same names, so a case
        // compares the number of lines before and after its own move.
        const auto pantsBefore = LinesWith("Pantsed!").size();
        const auto bumpsBefore = LinesWith("AFix's climber bumps").size();
        pair.a->TryMove(c.step);
        // Longer than the 0.5 s step, so the end cell and the log lines are final when they are
        // checked.
        StepSeconds(0.8);
        EXPECT_EQ(pair.a->rowIndex, c.endRow);
        EXPECT_EQ(pair.a->columnIndex, c.endCol);
        EXPECT_EQ(LinesWith("Pantsed!").size() - pantsBefore, c.pants ? 1u : 0u);
        EXPECT_EQ(LinesWith("AFix's climber bumps").size() - bumpsBefore, c.bump ? 1u : 0u);
        // The pair goes before the next case builds one with the same names in the same place. The
        // extra frame lets the removal take effect.
        engine::Destroy(&pair.a->gameObject(), 0);
        engine::Destroy(&pair.b->gameObject(), 0);
        StepSeconds(1.0 / 60);
    }
}

TEST_F(L062ScenarioTest, UpFromTheTopRowClimbsOntoTheRoofAndDownFromRowThreeStepsOff) {
    Load();
    auto& actor = Find<WaitForFireworksMainActorController>();
    Send(Command::SwitchAdamStateCommand(EAdamState::Climbing));
    // The lockouts sit on the one main actor, which the level's own climbers use as well. Without
    // this wait, the intro's lock could be mistaken for the lock of the roof climb.
    StepSeconds(4.0);  // the level's own intro climb is over
    // A starts in the top row of the nine, so a step up has no cell to go to. B stands low in the
    // other column, out of the way.
    auto roof = MakePair(8, 0, 3, 1);
    const float y0 = roof.a->transform().localPosition().y;
    roof.a->TryMove({0, 1});
    StepSeconds(0.1);
    // The roof counts as reached as soon as the climb starts, while the body is still moving. The
    // row index stays at 8, so from here on ReachedRoof tells the two situations apart, not the
    // row.
    EXPECT_TRUE(roof.a->ReachedRoof());
    EXPECT_EQ(roof.a->rowIndex, 8);
    EXPECT_TRUE(actor.lockoutClimb) << "the roof climb locks climbing";
    StepSeconds(4.2);
    // Measured against the height before the move: 4 strokes of 4 make 16. The check comes 4.3 s
    // after the move, when the climb and its lock have both ended.
    EXPECT_NEAR(roof.a->transform().localPosition().y, y0 + 16.0f, 1e-3f) << "four strokes of 4";
    EXPECT_FALSE(actor.lockoutClimb);

    // With A at row 3 its body already reaches down to row 0, so a step down leaves the ladder
    // instead of moving one row.
    auto off = MakePair(3, 0, 3, 1);
    off.a->TryMove({0, -1});
    StepSeconds(0.1);
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Walking) << "stepping off the ladder ends the climbing game";
    // The mover is put back to the lowest row where its whole body fits on the grid, ready for the
    // next climb, although the state has already changed to Walking.
    EXPECT_EQ(off.a->rowIndex, off.a->height - 1);
    EXPECT_TRUE(actor.lockoutClimb);
    StepSeconds(1.2);
    EXPECT_FALSE(actor.lockoutClimb);
}

// ---- the lockouts -----------------------------------------------------------------------------

TEST_F(L062ScenarioTest, LockoutsAroundStepsBumpsPullsAndTheIntroClimb) {
    Load();
    auto& actor = Find<WaitForFireworksMainActorController>();
    // A step and a bump lock the switch from start to end.
    auto pair = MakePair(3, 0, 3, 1);
    // B is one row lower in the other column, so this step up is free and takes the full 0.5 s.
    // The two reads fall 0.1 s and 0.7 s after it.
    pair.a->TryMove({0, 1});
    StepSeconds(0.1);
    EXPECT_TRUE(actor.lockoutClimberSwitch);
    StepSeconds(0.6);
    EXPECT_FALSE(actor.lockoutClimberSwitch);
    // A now stands at (4,0). At (4,1) it would overlap B, which is at row 3, but not at B's lowest
    // cell, so this is a bump and not a pull.
    pair.a->TryMove({1, 0});  // into the other's body
    StepSeconds(0.1);
    EXPECT_TRUE(actor.lockoutClimberSwitch);
    StepSeconds(0.6);
    EXPECT_FALSE(actor.lockoutClimberSwitch);
    // The pull's step ends with switching free again, so the player can switch after the fade.
    auto pull = MakePair(4, 0, 7, 1);
    // The same positions as the table's pull case: A lands on the row of B's lowest cell with a
    // Default cell at (0,1).
    pull.a->TryMove({1, 0});
    StepSeconds(0.8);
    // An assertion, because the lockout check below says something about pulls only if a pull has
    // really happened.
    ASSERT_TRUE(Logged("Pantsed!"));
    EXPECT_FALSE(actor.lockoutClimberSwitch);
    // The intro climb: locked from the reset through its 2 s delay and its stroke; shown one
    // stroke below its cell during the delay; after it, a step off the side bumps.
    auto intro = MakePair(3, 0, 3, 1);
    // Read before the reset, which moves the body at once. Read later, it would already be the
    // lowered height.
    const float y = intro.a->transform().localPosition().y;
    intro.a->ResetPosition();
    StepSeconds(0.1);
    EXPECT_TRUE(actor.lockoutClimb);
    EXPECT_NEAR(intro.a->transform().localPosition().y, y - 4.0f, 1e-3f);
    // 1.9 s after the reset, just inside the 2 s delay. The next read, at 2.6 s, is past the delay
    // and the 0.5 s stroke that follows it.
    StepSeconds(1.8);
    EXPECT_TRUE(actor.lockoutClimb);
    StepSeconds(0.7);
    EXPECT_FALSE(actor.lockoutClimb);
    // If cancelMove were still set after the intro, the player's next move could be lost. The step
    // off the side below checks the same thing from the outside, through its bump line.
    EXPECT_FALSE(intro.a->cancelMove);
    const auto bumps = LinesWith("AFix's climber bumps").size();
    // A is in column 0, so a step to the left has no cell to go to.
    intro.a->TryMove({-1, 0});
    StepSeconds(0.8);
    EXPECT_EQ(LinesWith("AFix's climber bumps").size(), bumps + 1) << "the first step off the side after an intro bumps";
}

TEST_F(L062ScenarioTest, LockedInputIsDroppedAndTheSwitchNeedsBothLockoutsOff) {
    Load();
    auto& actor = Find<WaitForFireworksMainActorController>();
    Send(Command::SwitchAdamStateCommand(EAdamState::Climbing));
    StepSeconds(4.0);
    struct Case {
        bool climb, sw;
        bool switches;
    };
    // Each row sets both locks by hand and presses once. The climber may change only when neither
    // lock is on, and one lock of either kind is enough to stop it.
    for (const Case c : {Case{false, false, true}, Case{false, true, false}, Case{true, false, false}}) {
        actor.lockoutClimb = c.climb;
        actor.lockoutClimberSwitch = c.sw;
        const auto before = M().ActiveClimber.Value();
        actor.PerformInteraction();
        EXPECT_EQ(M().ActiveClimber.Value() != before, c.switches) << c.climb << c.sw;
        // A second press undoes a switch, so the next row starts from the same climber.
        if (M().ActiveClimber.Value() != before) actor.PerformInteraction();
    }
    // Only the climbing lock is on here, so a move that gets through could not be put down to the
    // switch lock.
    actor.lockoutClimb = true;
    actor.lockoutClimberSwitch = false;
    const auto lines = LinesWith("'s climber is on").size();
    actor.PerformMove({0, 1});
    // The first wait would show a move made in spite of the lock, the second a move that was
    // stored and played once the lock was released.
    StepSeconds(1.5);
    actor.lockoutClimb = false;
    StepSeconds(1.5);
    EXPECT_EQ(LinesWith("'s climber is on").size(), lines) << "a locked climb is dropped, not queued";
    // On foot the interaction press does nothing.
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    const auto climber = M().ActiveClimber.Value();
    actor.PerformInteraction();
    EXPECT_EQ(M().ActiveClimber.Value(), climber);
}

// ---- the screen fade --------------------------------------------------------------------------

TEST_F(L062ScenarioTest, AFadeCoversInOneSecondHoldsTwoClearsInOneAndRunsEachCallbackOnce) {
    Load();
    auto& fade = Find<FadeoutController>();
    // Both colours run in one level, one after the other. The second pass also shows that a
    // finished fade leaves nothing behind that changes the next one.
    for (const auto type : {EFadeoutType::Black, EFadeoutType::White}) {
        SCOPED_TRACE(engine::ToText(type));
        auto in = Counter(), done = Counter();
        // The checks below sit on one timeline from here: covered at 1.1 s, still covered at 2.9
        // s, clear at 4.2 s. The cover ends at 1 s, the hold at 3 s and the clearing at 4 s.
        const double t0 = Now();
        Send(Command::FadeoutCommand(type, in, done));
        const engine::Color expect = type == EFadeoutType::Black ? fade.blackColor : fade.whiteColor;
        // No frame has run since the command. The screens must take their colour at once, while
        // still transparent, or the cover would begin in the colour of the fade before.
        for (auto* screen : {fade.screenRef1.get(), fade.screenRef2.get()}) {
            EXPECT_NEAR(screen->color().r, expect.r, 1e-4f);
            EXPECT_NEAR(screen->color().a, 0.0f, 0.05f);
        }
        StepSeconds(1.1);
        EXPECT_NEAR(fade.screenRef2->color().a, 1.0f, 1e-4f);
        // The size is asserted before the first time is read, because indexing an empty list would
        // be undefined.
        ASSERT_EQ(in->times.size(), 1u) << "the in-fade callback runs once per fade";
        EXPECT_NEAR(in->times[0] - t0, 1.0, 0.05);
        StepSeconds(1.8);
        EXPECT_NEAR(fade.screenRef1->color().a, 1.0f, 1e-4f) << "still covered in the hold";
        StepSeconds(1.3);
        EXPECT_NEAR(fade.screenRef1->color().a, 0.0f, 1e-4f);
        EXPECT_NEAR(fade.screenRef2->color().a, 0.0f, 1e-4f);
        ASSERT_EQ(done->times.size(), 1u) << "the completion runs once per fade";
        // 1 s to cover, 2 s of hold and 1 s to clear. The callback is due when the screen is clear
        // again, not when it starts to clear.
        EXPECT_NEAR(done->times[0] - t0, 4.0, 0.05);
    }
}

TEST_F(L062ScenarioTest, AFadeInTheFadeInCutsTheFirstOffAndOneInTheHoldLeavesItsCompletion) {
    Load();
    auto firstIn = Counter(), firstDone = Counter(), secondIn = Counter(), secondDone = Counter();
    // Sent at 0 s and replaced at 0.5 s, halfway through its cover. Neither of its callbacks may
    // run after that, so code that waits for one of them must allow for a fade that is cut off.
    Send(Command::FadeoutCommand(EFadeoutType::White, firstIn, firstDone));
    StepSeconds(0.5);
    Send(Command::FadeoutCommand(EFadeoutType::Black, secondIn, secondDone));
    // The second fade needs 4 s, so 5 s also leaves room for a late call from the first one to
    // show up.
    StepSeconds(5.0);
    EXPECT_TRUE(firstIn->times.empty());
    EXPECT_TRUE(firstDone->times.empty());
    EXPECT_EQ(secondIn->times.size(), 1u);
    EXPECT_EQ(secondDone->times.size(), 1u);

    auto holdIn = Counter(), holdDone = Counter(), lateIn = Counter(), lateDone = Counter();
    const double t0 = Now();
    Send(Command::FadeoutCommand(EFadeoutType::White, holdIn, holdDone));
    StepSeconds(2.0);  // in the hold
    // The hold runs from 1 s to 3 s, so this fade begins inside it. The earlier fade still
    // completes at 4 s, the later one at about 6 s, and the wait ends at 7 s. Two fades can
    // therefore overlap, and both completions run.
    Send(Command::FadeoutCommand(EFadeoutType::White, lateIn, lateDone));
    StepSeconds(5.0);
    ASSERT_EQ(holdDone->times.size(), 1u) << "the earlier hold's fade back still runs";
    EXPECT_NEAR(holdDone->times[0] - t0, 4.0, 0.05);
    EXPECT_EQ(lateIn->times.size(), 1u);
    EXPECT_EQ(lateDone->times.size(), 1u);
}

TEST_F(L062ScenarioTest, TheReturnToGroundCallbackResetsBeforeAdamWalks) {
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::Climbing));
    StepSeconds(0.1);
    auto& lightSwitch = Find<LightSwitchController>();
    lightSwitch.toggled = true;
    // Starts as true so that the check also fails when Walking is never heard.
    bool resetSeenWalking = true;
    // The switch is read inside the notification, at the moment the state changes. Reading it
    // after Invoke would not show which of the two came first.
    M().AdamState.Subscribe(lightSwitch, [&](EAdamState s) {
        if (s == EAdamState::Walking) resetSeenWalking = lightSwitch.toggled;
    });
    ReturnToGroundCallback().Invoke();
    EXPECT_FALSE(resetSeenWalking) << "the switch was reset before Walking was heard";
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Walking);
}

// ---- the head look -----------------------------------------------------------------------------

TEST_F(L062ScenarioTest, TheHeadLooksWithinItsRangeOnEitherSide) {
    Load();
    // The angles are taken from headRoot, while the tilt and the mirroring are applied to
    // headBone, so turning the head does not move the point it is measured from.
    auto& anim = *Find<ClimberController>().spineController;
    auto* root = anim.headRoot.get();
    auto* head = anim.headBone.get();
    struct Case {
        Vector3 offset;
        float scaleY;
        float z;
    };
    // Right: mirrored, tilted by the angle; left: unmirrored, tilted by the angle seen from the
    // left (a point level with the head gives no tilt).
    for (const Case c : {Case{{5, 0, 0}, -1, 0}, Case{{5, 5, 0}, -1, 15}, Case{{5, -1, 0}, -1, -11.3099f},
                         Case{{-5, 0, 0}, 1, 0}, Case{{-5, 5, 0}, 1, -15}, Case{{-5, -5, 0}, 1, 15},
                         Case{{-5, 1, 0}, 1, -11.3099f}, Case{{0, 5, 0}, 1, -15}}) {
        SCOPED_TRACE(std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y));
        anim.LookAt(root->position() + c.offset);
        EXPECT_FLOAT_EQ(head->localScale().y, c.scaleY);
        const float z = head->eulerAngles().z;
        // Euler angles may come back as 345 for -15. The remainder takes the difference to the
        // nearest full turn, so 345 - (-15) = 360 counts as 0.
        EXPECT_NEAR(std::remainder(z - c.z, 360.0f), 0.0f, 1e-2f);
    }
}

// ---- the light switch and the lamps -----------------------------------------------------------

TEST_F(L062ScenarioTest, TwoActivationsBeforeTheMiddleFlipOnceAndTellTheLightsTwice) {
    Load();
    auto& s = Find<LightSwitchController>();
    // Counted from here, so lines that the level logged while loading do not matter.
    const auto before = LinesWith("the switch of lights 1 is on").size();
    s.ActivateSwitch();
    StepSeconds(0.05);
    // A press fixes its target state from toggled as it stands at that moment. Both presses see
    // off, so both aim for on: the switch ends on, and the lights are told on twice.
    s.ActivateSwitch();
    EXPECT_FALSE(s.toggled) << "nothing flips before the punch's middle";
    StepSeconds(0.3);
    EXPECT_TRUE(s.toggled);
    EXPECT_EQ(LinesWith("the switch of lights 1 is on").size() - before, 2u);
    // A ground reset mid-punch sets the switch off at once; the punch's middle still applies its
    // own state.
    s.ActivateSwitch();  // to off at its middle
    s.ActivateSwitch();
    StepSeconds(0.3);
    EXPECT_FALSE(s.toggled);
    s.ActivateSwitch();  // to on
    // Short enough that the punch has not reached its middle, so the reset arrives while the press
    // still has its state to apply.
    StepSeconds(0.02);
    Send(Command::ResetClimbingGameCommand(true));
    EXPECT_FALSE(s.toggled);
    StepSeconds(0.3);
    EXPECT_TRUE(s.toggled);
    // The flag tells a return to the ground (true) from one to the roof (false). Only the first
    // switches the lights' state off.
    Send(Command::ResetClimbingGameCommand(false));
    EXPECT_TRUE(s.toggled) << "a reset to the roof leaves the switches";
}

TEST_F(L062ScenarioTest, ALampIsLitWhenItsGroupsStateDiffersFromItsInversion) {
    Load();
    engine::GameObject* cones[2] = {};
    int n = 0;
    for (auto* l : engine::FindObjectsOfType<LightController>()) {
        // Slot 0 takes the plain lamp and slot 1 the inverted one, whatever order the search
        // returns them in.
        cones[l->invertToggle ? 1 : 0] = l->lightConeGroup.get();
        ++n;
    }
    ASSERT_EQ(n, 2);
    struct Case {
        int id;
        bool on;
        bool plainLit, invertedLit;
    };
    // The rows build on each other. Group 1 off leaves the plain lamp dark and the inverted one
    // lit, and turning group 2 on then changes neither, so both lamps listen to group 1 alone.
    for (const Case c : {Case{1, true, true, false}, Case{1, false, false, true}, Case{2, true, false, true}}) {
        Send(Command::ToggleLightGroupCommand(c.id, c.on));
        EXPECT_EQ(cones[0]->activeSelf(), c.plainLit) << c.id << c.on;
        EXPECT_EQ(cones[1]->activeSelf(), c.invertedLit) << c.id << c.on;
    }
}

TEST_F(L062ScenarioTest, AClimberIsSpottedOnEnteringALitConeOnlyAndFurtherSpotsWaitForTheUndo) {
    Load();
    // The inverted lamp is lit while its group is off, so its cone is already there after loading
    // and no switch has to be pressed.
    LightController* inverted = nullptr;
    for (auto* l : engine::FindObjectsOfType<LightController>())
        if (l->invertToggle) inverted = l;
    ASSERT_TRUE(inverted);
    auto& body = engine::GameObject::Create("FixtureBody");
    // The body starts 5 above the cone, outside it. A spot comes from entering, so the body has to
    // be moved in afterwards and not created inside.
    body.transform().SetPosition(inverted->lightConeCollider->transform().position() + Vector3(0, 5, 0));
    Scenes::Templates::FloatingBody(body);
    Scenes::Templates::Trigger(body, {0.5f, 0.5f});
    // This component tells the lamp which climber the body belongs to. The name in the log line
    // comes from it.
    body.AddComponent<ClimberBodyLocator>().climber = EActiveClimber::Johnny;
    StepSeconds(0.1);
    body.transform().SetPosition(inverted->lightConeCollider->transform().position());
    StepSeconds(1.0);
    EXPECT_EQ(LinesWith("Johnny spotted!").size(), 1u) << "staying inside spots nothing more";
    // A second spot within the sequence schedules no second fade: one undo. Half a second later
    // still (1.5 s after the first), its fade would start after the first one's fade-in, so it
    // would not cut that one off but undo a second step.
    StepSeconds(0.5);
    Send(Command::GetSpottedCommand(Vector3(0, 0, 0), Vector3(0, 0, 0), EActiveClimber::Johnny));
    // The listener joins about 1.5 s after the first spot and still hears its undo, because the
    // undo follows later in the sequence. It would miss one sent before this point.
    int undos = 0;
    auto& locator = *body.GetComponent<ClimberBodyLocator>();
    MorvLib::MVCContainer::ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        locator, *WaitForFireworksContainer::Container(), MorvLib::Module::SimpleEvent::SimpleEvent<Event::NotifyUndoClimbArgs>::Create(
                     &locator, [&undos](MorvLib::Module::SimpleEvent::Sender, const Event::NotifyUndoClimbArgs&) { ++undos; }));
    StepSeconds(8.0);
    EXPECT_EQ(undos, 1);
}

// The scene's climbers carry their surprise bubbles: a spot pops in the spotted one's alone, the
// undo shrinks it away again.
TEST_F(L062ScenarioTest, ASpotPopsTheSpottedClimbersSurpriseBubbleAndTheUndoHidesIt) {
    Load();
    SurpriseVfxControl* marks[2] = {};
    // The enum value is the index: 0 is Adam, 1 is Johnny.
    for (auto* c : engine::FindObjectsOfType<ClimberController>()) marks[static_cast<int>(c->climber)] = c->surpriseControl.get();
    ASSERT_TRUE(marks[0] && marks[1]) << "every climber of the scene has a surprise bubble";
    // The bubble is hidden by its scale: 0 is hidden and 1 is full size.
    auto shown = [](SurpriseVfxControl* m) { return m->bubble->localScale().x; };
    EXPECT_NEAR(shown(marks[0]), 0.0f, 1e-4f);
    EXPECT_NEAR(shown(marks[1]), 0.0f, 1e-4f);
    // Sent straight to the container, so neither a lamp nor a body in its cone is needed. The spot
    // names Johnny, and only his bubble may react.
    Send(Command::GetSpottedCommand(Vector3(0, 0, 0), Vector3(0, 10, 0), EActiveClimber::Johnny));
    StepSeconds(0.4);
    EXPECT_NEAR(shown(marks[1]), 1.0f, 1e-3f);
    EXPECT_NEAR(marks[1]->exclamation->localScale().x, 1.0f, 1e-3f);
    // Shown, the pictures keep their own sizes: the bubble wider than the mark.
    const float bubbleWidth = marks[1]->bubble->GetComponentInChildren<engine::SpriteRenderer>()->bounds().size().x;
    const float markWidth = marks[1]->exclamation->GetComponentInChildren<engine::SpriteRenderer>()->bounds().size().x;
    EXPECT_NEAR(bubbleWidth, 1.1f, 0.05f);
    EXPECT_LT(markWidth, bubbleWidth / 2);
    EXPECT_NEAR(shown(marks[0]), 0.0f, 1e-4f) << "Adam was not spotted";
    // Sent by hand, so the test need not wait for the fade that leads to an undo after a spot.
    Send(Command::UndoClimbCommand(Event::NotifyUndoClimbArgs()));
    StepSeconds(0.4);
    EXPECT_NEAR(shown(marks[1]), 0.0f, 1e-4f);
}

// ---- the markers and the cable ----------------------------------------------------------------

TEST_F(L062ScenarioTest, TheMarkersSwapOverTheirFadeTimeAndTheBobStartsWhenOpaque) {
    Load();
    ClimberSelectionMarkerController* markers[2] = {};
    for (auto* m : engine::FindObjectsOfType<ClimberSelectionMarkerController>()) markers[static_cast<int>(m->ownerClimber)] = m;
    ASSERT_TRUE(markers[0] && markers[1]);
    // Lets the markers finish their first fade, so the values below are their resting ones: the
    // active marker opaque at height 0, the other transparent at its fadeHeight.
    StepSeconds(1.5);
    auto* adam = markers[0]->markerRenderer.get();
    auto* johnny = markers[1]->markerRenderer.get();
    EXPECT_NEAR(adam->color().a, 1.0f, 1e-3f);
    EXPECT_NEAR(adam->transform().localPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(johnny->color().a, 0.0f, 1e-3f);
    EXPECT_NEAR(johnny->transform().localPosition().y, markers[1]->fadeHeight, 1e-3f);
    Send(Command::SwitchActiveClimberCommand());
    // Partway through the swap. The checks at 0.5 s and 1.3 s bracket the fade time: a setting
    // under 0.5 s or over 1.3 s would fail one of them.
    StepSeconds(0.5);
    EXPECT_GT(johnny->color().a, 0.1f);
    EXPECT_LT(johnny->color().a, 1.0f);
    // The bob is scaled by this factor. Held at 0 during the fade, it cannot disturb the height
    // that the fade is moving.
    EXPECT_FLOAT_EQ(markers[1]->idleFloat->multiply(), 0.0f) << "no bob before the marker is opaque";
    StepSeconds(0.8);
    EXPECT_NEAR(johnny->color().a, 1.0f, 1e-3f);
    EXPECT_NEAR(adam->color().a, 0.0f, 1e-3f);
    EXPECT_NEAR(adam->transform().localPosition().y, markers[0]->fadeHeight, 1e-3f);
    StepSeconds(0.3);
    EXPECT_GT(markers[1]->idleFloat->multiply(), 0.0f);
}

TEST_F(L062ScenarioTest, TheCableIsDrawnThroughItsNodesEveryFrame) {
    Load();
    auto& cable = Find<PowerCableController>();
    auto* line = cable.lineRenderer.get();
    ASSERT_EQ(line->positionCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(line->GetPosition(i), cable.nodeTransforms[i]->position());
    // The points are compared with the nodes' world positions, in the order of the list.
    cable.nodeTransforms[1]->SetPosition({1, 2, 3});
    StepSeconds(1.0 / 60);
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    // The list may change length while the level runs. The line has to drop its old points too,
    // down to none for an empty list, or it would keep drawing to nodes that are gone.
    cable.nodeTransforms.resize(1);
    StepSeconds(1.0 / 60);
    EXPECT_EQ(line->positionCount(), 1);
    cable.nodeTransforms.clear();
    StepSeconds(1.0 / 60);
    EXPECT_EQ(line->positionCount(), 0);
}

// ---- the countdown and the launch script -------------------------------------------------------

double L062FirstTime(const std::vector<Tests::Levels::TimedLine>& lines) { return lines.empty() ? -1 : lines.front().time; }

TEST_F(L062ScenarioTest, AnEmptyLaunchListExitsThreeSecondsAfterEnd) {
    // The step runs before the level's first frame, so the flow starts with these values. Setting
    // them after Load would be too late for the start of the countdown.
    Load([] {
        auto& flow = *engine::FindObjectOfType<L062LevelFlow>();
        flow.initialTimeUntilFireworks = 20;
        flow.launchOrders.clear();
    });
    // 1 s of Introduction, 20 s of countdown and 3 s after End make 24 s, so 26 s reaches Exit
    // with some room.
    StepSeconds(26.0);
    const double end = L062FirstTime(LinesWith("enter End"));
    const double exit = L062FirstTime(LinesWith("enter Exit"));
    // L062FirstTime gives -1 for a line that was never logged, so this stops the test before that
    // value enters the sums below.
    ASSERT_GT(end, 0);
    EXPECT_NEAR(end, 21.0, 0.1) << "1 s of Introduction, 20 s of Interaction";
    EXPECT_NEAR(exit - end, 3.0, 0.05);
    EXPECT_FALSE(Logged("the launch of firework"));
}

// Counts the Warning lines holding a text while it lives.
struct L062WarningCount {
    // The sink holds a pointer to this object, so the counter must stay where it was made. A copy
    // would also remove the same sink a second time when it is destroyed.
    explicit L062WarningCount(std::string text) : text_(std::move(text)) {
        sink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
            if (line.type == engine::LogType::Warning && line.text.find(text_) != std::string::npos) ++count;
        });
    }
    // Removing the sink here keeps later log lines from reaching a counter that no longer exists.
    ~L062WarningCount() { engine::Log::RemoveSink(sink_); }
    int count = 0;

private:
    std::string text_;
    engine::Log::SinkId sink_{};
};

// Each climber is a skeleton: the spotted look plays its clip, turns its head bone toward the lamp
// and its hands reach their targets; no climber says it stands in pictures.
TEST_F(L062ScenarioTest, EachClimberIsASkeletonWhoseLookPlaysItsClipAndTurnsItsHead) {
    // Made before Load, so warnings given while the level starts are counted as well.
    L062WarningCount standIns("no skeleton yet");
    Load();
    StepSeconds(2.0);
    ClimberController* adamClimber = nullptr;
    for (auto* c : engine::FindObjectsOfType<ClimberController>())
        if (c->climber == EActiveClimber::Adam) adamClimber = c;
    ASSERT_TRUE(adamClimber);
    auto* spine = adamClimber->spineController->spineController.get();
    ASSERT_TRUE(spine);
    auto& animation = *spine->skeletonAnimation;
    const Vector3 head = adamClimber->headRoot->position();
    // A lamp above and to the right: the look is clamped to 15 degrees and mirrors the head.
    Send(Command::GetSpottedCommand(head, head + Vector3(10, 10, 0), EActiveClimber::Adam));
    StepSeconds(0.3);
    ASSERT_TRUE(animation.state().GetCurrent(0));
    EXPECT_EQ(animation.state().GetCurrent(0)->animationName(), "Idle_Shock");
    EXPECT_NEAR(animation.BoneWorldRotation("head"), 15.0f, 0.5f);
    EXPECT_LT(animation.skeleton().FindBone("head")->scaleY, 0.0f) << "looking right mirrors the head bone";
    // The left hand's bone ends where its target stands.
    const Vector3 hand = animation.BoneWorldPosition("hand_l"), target = adamClimber->leftHandIK->position();
    EXPECT_NEAR((hand - target).magnitude(), 0.0f, 0.05f);
    EXPECT_EQ(standIns.count, 0);
}

TEST_F(L062ScenarioTest, LaunchesFollowTheirDelaysAndAZeroDelayFollowsAtOnce) {
    L062WarningCount unheard("L062: no firework hears the launches: none flies");
    engine::Transform* target = nullptr;
    Load([&target] {
        auto& flow = *engine::FindObjectOfType<L062LevelFlow>();
        flow.initialTimeUntilFireworks = 20;
        // Taken from the level's own first launch before the next line replaces the list. The
        // other way round, there would be no target left to read.
        target = flow.launchOrders[0].target.get();
        // Each entry is a firework number, a target and a delay counted from the launch before it.
        // With End at 21 s the launches fall at about 21.5, 21.5 and 22.5 s, and Exit comes 3 s
        // after the last, at 25.5 s, inside the 26 s played.
        flow.launchOrders = {{1, target, 0.5f}, {2, target, 0.0f}, {1, target, 1.0f}};
        // No rocket in the sky: nothing hears the launches.
        for (auto* f : engine::FindObjectsOfType<ViewController::FireworkController>()) engine::Destroy(f->gameObject());
    });
    StepSeconds(26.0);
    const double end = L062FirstTime(LinesWith("enter End"));
    const auto one = LinesWith("the launch of firework 1 is sent");
    const auto two = LinesWith("the launch of firework 2 is sent");
    ASSERT_EQ(one.size(), 2u);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_NEAR(one[0].time - end, 0.5, 0.05);
    EXPECT_GE(two[0].time, one[0].time);
    EXPECT_NEAR(two[0].time - one[0].time, 0.0, 0.02) << "a delay of 0 follows on the next tick";
    EXPECT_NEAR(one[1].time - two[0].time, 1.0, 0.05);
    EXPECT_NEAR(L062FirstTime(LinesWith("enter Exit")) - one[1].time, 3.0, 0.05);
    EXPECT_EQ(unheard.count, 1) << "nothing hears the launches: told once, not per launch";
}

// A launch that a firework hears is not warned about.
TEST_F(L062ScenarioTest, ALaunchAFireworkHearsIsNotWarnedAbout) {
    L062WarningCount unheard("no firework hears the launches");
    int heard = 0;
    Load([&heard] {
        auto& flow = *engine::FindObjectOfType<L062LevelFlow>();
        // The launch list is left as the level has it, so the two launches expected below come
        // from the level's own data.
        flow.initialTimeUntilFireworks = 20;
        // Registered before the first frame, long before the first launch, so none is missed. The
        // counter lives in the test body and so outlasts the 26 s played.
        WaitForFireworksContainer::Container()->RegisterEvent(MorvLib::Module::SimpleEvent::SimpleEvent<Event::NotifyLaunchFireworkArgs>::Create(
            &flow, [&heard](MorvLib::Module::SimpleEvent::Sender, const Event::NotifyLaunchFireworkArgs&) { ++heard; }));
    });
    StepSeconds(26.0);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(unheard.count, 0);
}

TEST_F(L062ScenarioTest, TheCountdownRunsOnlyInInteractionAndPausesDuringSplits) {
    Load([] { engine::FindObjectOfType<L062LevelFlow>()->initialTimeUntilFireworks = 20; });
    auto& flow = Find<L062LevelFlow>();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(flow.timeUntilFireworks, 20.0f) << "still in Introduction";
    // 2 s after loading, 1 s of it in Interaction, so about 19 is left.
    StepSeconds(1.5);
    const float running = flow.timeUntilFireworks;
    EXPECT_LT(running, 20.0f);
    // The change to Climbing starts the split. Of the 2 s that follow, 1 s belongs to it and 1 s
    // is counted.
    Send(Command::SwitchAdamStateCommand(EAdamState::Climbing));
    StepSeconds(2.0);
    EXPECT_NEAR(running - flow.timeUntilFireworks, 1.0f, 0.1f) << "the 1 s split is not counted";
    // "End" about 22 s in; the level leaves about 28 s in, 3 s after its last launch, and its
    // flow goes with it, so both reads come before.
    StepSeconds(20.0);
    // 24 s have been played. 1 s of Introduction, 20 s of countdown and the 1 s split put End at
    // about 22 s, so this read and the one a second later both lie inside End.
    ASSERT_TRUE(flow.IsInState(Codes::FlowMachine::StateMachineDefaultDefines::End));
    const float atEnd = flow.timeUntilFireworks;
    StepSeconds(1.0);
    ASSERT_TRUE(flow.IsInState(Codes::FlowMachine::StateMachineDefaultDefines::End));
    EXPECT_FLOAT_EQ(flow.timeUntilFireworks, atEnd) << "the countdown keeps its value outside Interaction";
}

// ---- the roof ------------------------------------------------------------------------------

TEST_F(L062ScenarioTest, ARoofArrivalPutsAdamOnTheRoofFacingLeftAndMakesHimActive) {
    Load();
    auto& rooftop = Find<RooftopController>();
    auto& actor = Find<WaitForFireworksMainActorController>();
    // Johnny comes first, so his arrival must hand control to Adam. With Adam, the active climber
    // must simply stay as he is.
    for (const auto active : {EActiveClimber::Johnny, EActiveClimber::Adam}) {
        SCOPED_TRACE(engine::ToText(active));
        Send(Command::SwitchAdamStateCommand(EAdamState::Climbing));
        if (M().ActiveClimber.Value() != active) Send(Command::SwitchActiveClimberCommand());
        Vector3 seenAt{};
        // The position is noted inside the notification. A listener to OnRoof must not expect Adam
        // at his roof point yet, because he is moved after the state changes.
        auto sub = M().AdamState.Subscribe(rooftop, [&](EAdamState s) {
            if (s == EAdamState::OnRoof) seenAt = actor.transform().position();
        });
        const Vector3 before = actor.transform().position();
        Send(Command::ReachRoofCommand(active));
        EXPECT_EQ(M().AdamState.Value(), EAdamState::OnRoof);
        EXPECT_EQ(seenAt, before) << "OnRoof is heard while Adam is still where he was";
        EXPECT_NEAR((actor.transform().position() - rooftop.adamMovePoint->position()).magnitude(), 0.0f, 1e-3f);
        EXPECT_EQ(M().ActiveClimber.Value(), EActiveClimber::Adam);
        EXPECT_EQ(rooftop.johnnyClone->transform().position(), rooftop.johnnyMovePoint->position());
        // The lambda writes to a variable of this pass of the loop, so the subscription must end
        // before the pass does.
        sub.Dispose();
    }
}

}  // namespace

namespace {

// ---- Johnny on foot, the return ladder, a second visit ----------------------------------------

TEST_F(L062ScenarioTest, JohnnyFollowsBeyondSixStopsWithinTwoAndReplansBeyondThree) {
    Load();
    JohnnyController* ground = nullptr;
    for (auto* j : engine::FindObjectsOfType<JohnnyController>())
        if (!j->rooftopJohnny) ground = j;
    ASSERT_TRUE(ground);
    auto& adam = *ground->adamRootTransform;
    // Read once for the whole test. No frame runs between the calls to FollowAdam, so Johnny stays
    // here and the distances hold exactly.
    const Vector3 at = ground->transform().position();
    struct Case {
        bool walking;
        float adamDx;
        bool walksAfter;
        bool replans;
    };
    // Standing: stays within 6, follows beyond; walking: keeps walking between 2 and 6, stops
    // within 2; a walk's target is re-planned only when Adam is more than 3 from it.
    for (const Case c : {Case{false, 5.5f, false, false}, Case{false, 6.5f, true, true}, Case{true, 4.0f, true, false},
                         Case{true, 1.5f, false, false}}) {
        SCOPED_TRACE(std::to_string(c.walking) + " " + std::to_string(c.adamDx));
        ground->walking = c.walking;
        // The saved target is put where Adam will stand, at distance 0, so a walking Johnny has no
        // reason to plan again in these cases.
        ground->savedTargetPos = at + Vector3(c.adamDx, 0, 0);
        adam.SetPosition(at + Vector3(c.adamDx, 0, 0));
        const Vector3 saved = ground->savedTargetPos;
        ground->FollowAdam();
        EXPECT_EQ(ground->walking, c.walksAfter);
        if (c.walksAfter && !c.walking) { EXPECT_EQ(ground->savedTargetPos, adam.position()); }
        if (c.walking) { EXPECT_EQ(ground->savedTargetPos, saved) << "within 3 of the target: no new path"; }
        // Brings Johnny back to standing, so a walk started in one case does not run on into the
        // next.
        ground->StopWalking();
    }
    ground->walking = true;
    ground->savedTargetPos = at + Vector3(4.0f, 0, 0);
    // Adam is now 5 from Johnny (4 across, 3 up), between 2 and 6, so the walk goes on and only
    // the distance to the saved target decides. Exactly 3 is still near enough; 3.1 is not.
    adam.SetPosition(at + Vector3(4.0f, 3.0f, 0));  // exactly 3 from the target
    ground->FollowAdam();
    EXPECT_EQ(ground->savedTargetPos, at + Vector3(4.0f, 0, 0));
    adam.SetPosition(at + Vector3(4.0f, 3.1f, 0));
    ground->FollowAdam();
    EXPECT_EQ(ground->savedTargetPos, adam.position()) << "more than 3: a new path";
    // Climbing stops his agent but leaves him walking.
    Send(Command::SwitchAdamStateCommand(EAdamState::Climbing));
    // Walking is kept while the agent is off, so walking alone does not tell whether Johnny is
    // moving.
    EXPECT_TRUE(ground->walking);
    EXPECT_FALSE(ground->polyNavAgent->enabled());
}

// The rooftop Johnny walks after Adam on the roof, and where he stops, his spring holds him: it
// is not left pulling him back to the roof point he was put at.
TEST_F(L062ScenarioTest, OnTheRoofJohnnyWalksAfterAdamAndStaysWhereHeStops) {
    Load();
    StepSeconds(3.0);
    auto& rooftop = Find<RooftopController>();
    JohnnyController& johnny = *rooftop.johnnyClone;
    Send(Command::SwitchAdamStateCommand(EAdamState::Climbing));
    Send(Command::ReachRoofCommand(EActiveClimber::Adam));
    ASSERT_EQ(M().AdamState.Value(), EAdamState::OnRoof);
    const Vector3 roofPoint = rooftop.johnnyMovePoint->position();
    // 8 to the left is beyond the 6 at which a standing Johnny sets off.
    const Vector3 adamAt = roofPoint + Vector3(-8.0f, 0, 0);
    Send(Command::MovePersonCommand(EActiveClimber::Adam, adamAt, Facing::Left));
    StepSeconds(0.5);
    EXPECT_TRUE(johnny.walking) << "Adam is 8 away: Johnny follows";
    // At most 240 frames, 4 s at this step, so a Johnny who never arrives fails the assertion
    // below instead of hanging the test.
    for (int i = 0; i < 240 && johnny.walking; ++i) StepSeconds(1.0 / 60);
    ASSERT_FALSE(johnny.walking) << "he comes within 2 of Adam";
    const float stoppedX = johnny.transform().position().x;
    // The limit of 2 plus half a unit, for the distance he may still cover while stopping.
    EXPECT_LT(std::abs(stoppedX - adamAt.x), 2.5f);
    for (int i = 0; i < 6; ++i) {
        StepSeconds(0.5);
        // Checked over 3 s in half-second steps. A pull back towards his old roof point would show
        // as drift, and could carry him beyond 6 so that he set off again.
        EXPECT_FALSE(johnny.walking) << "standing by Adam, he does not set off again";
        EXPECT_NEAR(johnny.transform().position().x, stoppedX, 0.3f) << "the spring holds him where he stopped";
    }
}

TEST_F(L062ScenarioTest, AMovePersonForJohnnyPlacesOnlyTheGroundJohnny) {
    Load();
    JohnnyController* johnnys[2] = {};
    for (auto* j : engine::FindObjectsOfType<JohnnyController>()) johnnys[j->rooftopJohnny ? 1 : 0] = j;
    ASSERT_TRUE(johnnys[0] && johnnys[1]);
    // The rooftop Johnny and Adam are both noted before the command, because each has to ignore a
    // move meant for the ground Johnny.
    const Vector3 roofAt = johnnys[1]->transform().position();
    auto& actor = Find<WaitForFireworksMainActorController>();
    const Vector3 adamAt = actor.transform().position();
    Send(Command::MovePersonCommand(EActiveClimber::Johnny, Vector3(3, -5, 0), Facing::Right));
    EXPECT_EQ(johnnys[0]->transform().position(), Vector3(3, -5, 0));
    EXPECT_EQ(johnnys[1]->transform().position(), roofAt);
    EXPECT_EQ(actor.transform().position(), adamAt) << "an event for Johnny leaves Adam";
}

TEST_F(L062ScenarioTest, TheGroundLadderFadesToBlackAndPutsBothBesideTheTowerOnceTheTriggerWasUsed) {
    Load();
    auto& trigger = Find<TowerClimbTriggerController>();
    auto& actor = Find<WaitForFireworksMainActorController>();
    // Walking without the trigger used places nobody.
    const Vector3 before = actor.transform().position();
    Send(Command::SwitchAdamStateCommand(EAdamState::Climbing));
    Send(Command::SwitchAdamStateCommand(EAdamState::Walking));
    EXPECT_EQ(actor.transform().position(), before);
    // Called directly, as if Adam had walked to the tower. It sets usedTrigger, which is what
    // makes the next change to Walking put him beside the tower.
    trigger.OnReachedClimbStart();
    EXPECT_TRUE(trigger.usedTrigger);
    Send(Command::SwitchAdamStateCommand(EAdamState::OnRoof));
    auto& ladder = Find<Codes::Levels::L062::Interaction::ReturnLadderInteractable>();
    ladder.returnToLadderGame = false;
    ladder.OnReachedLadder();
    StepSeconds(1.1);  // the black has covered the screen
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Walking);
    EXPECT_NEAR((actor.transform().position() - trigger.climbingGameAdamReturnPoint->position()).magnitude(), 0.0f, 1e-3f);
    // The flag is used up by the return, so a later change to Walking does not move Adam again.
    EXPECT_FALSE(trigger.usedTrigger);
    ladder.returnToLadderGame = true;
    Send(Command::SwitchAdamStateCommand(EAdamState::OnRoof));
    // With returnToLadderGame set, the state changes within this call. The way to the ground above
    // had to wait for the black to cover the screen.
    ladder.OnReachedLadder();
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Climbing);
}

TEST_F(L062ScenarioTest, ASecondVisitStartsOnAFreshModel) {
    Load();
    // Both values are moved away from their start, so the checks after the second Load cannot pass
    // by chance. M() looks up the live model at each call; a reference kept from the first visit
    // would not do.
    Send(Command::SwitchAdamStateCommand(EAdamState::OnRoof));
    Send(Command::SwitchActiveClimberCommand());
    Load();
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Walking);
    EXPECT_EQ(M().ActiveClimber.Value(), EActiveClimber::Adam);
}

}  // namespace

namespace {

TEST_F(L062ScenarioTest, AClimbersGustPushesABodyOnlyWhileShownAndTheSkeletonTakesTheTrousersSkin) {
    Load();
    ClimberController* adamClimber = nullptr;
    for (auto* c : engine::FindObjectsOfType<ClimberController>())
        if (c->climber == EActiveClimber::Adam) adamClimber = c;
    ASSERT_TRUE(adamClimber);
    auto& wind = *adamClimber->gridMover->windBox;
    auto* trigger = wind.windTrigger.get();
    // Runs one trial with a fresh body and returns its sideways speed. The body starts 20 above
    // the gust, so it enters the trigger only when it is moved there.
    auto push = [&](bool shown) {
        auto& body = engine::GameObject::Create("GustFixture");
        body.transform().SetPosition(trigger->transform().position() + Vector3(0, 20, 0));
        auto& rb = Scenes::Templates::FloatingBody(body);
        Scenes::Templates::Trigger(body, {0.5f, 0.5f});
        StepSeconds(0.05);
        if (shown) wind.Activate(true);
        body.transform().SetPosition(trigger->transform().position());
        StepSeconds(0.1);
        // Read before the body is destroyed, because rb refers to a component on it.
        const float vx = rb.velocity().x;
        // Hides the gust again, so the next trial starts from the hidden state, which the second
        // call depends on.
        wind.Deactivate();
        engine::Destroy(&body, 0);
        StepSeconds(0.02);
        return vx;
    };
    EXPECT_LT(push(true), 0.0f) << "a left step's gust pushes to the left";
    EXPECT_FLOAT_EQ(push(false), 0.0f) << "a hidden gust pushes nothing";

    auto& anim = *adamClimber->spineController;
    // Starts the dangle without a pull on the ladder. The skin is checked twice, on the controller
    // and on the skeleton itself, because the controller could hold the new name without having
    // passed it on.
    adamClimber->StartDangle();
    EXPECT_EQ(anim.skin, "Adam_Ladder_PantsOff");
    EXPECT_EQ(anim.clip, "Idle_Shock");
    EXPECT_EQ(anim.spineController->skeletonAnimation->skeleton().skinName(), "Adam_Ladder_PantsOff");
    // A reset to the ground must undo both the skin and the clip, or Adam would begin his next
    // climb still dangling.
    Send(Command::ResetClimbingGameCommand(true));
    EXPECT_EQ(anim.skin, "Adam_Ladder_PantsOn");
    EXPECT_EQ(anim.clip, "Idle_Normal");
    EXPECT_EQ(anim.spineController->skeletonAnimation->skeleton().skinName(), "Adam_Ladder_PantsOn");
}

}  // namespace

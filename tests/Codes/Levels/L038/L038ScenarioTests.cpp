// Level "L038" played headless and seeded: the ride's timing, Adam's state table, the lean and
// the fall path, the reach, the hanging rig's forces and shadow, the passenger's timeline and
// the handles' registration.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Subway/SubwayCommands.h"
#include "Codes/Levels/Common/Subway/SubwayContainer.h"
#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "engine/scene/Scene.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Screen.h"
#include "Codes/Levels/L038/Container/ViewController/SubwayRideControllers.h"
#include "Codes/Levels/L038/Container/WaitInSubwayContainer.h"
#include "Codes/Levels/L038/L038LevelFlow.h"
#include "Codes/Levels/L038/WaitInSubwayMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/GameManager.h"
#include "engine/core/Format.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "scenes/L038/L038Scene.h"

namespace {

using namespace Codes::Levels::L038;
using namespace Codes::Levels::L038::Container;
using namespace Codes::Levels::L038::Container::ViewController;
using Direction = Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction;

float Distance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

class L038ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const std::function<void()>& beforeFirstFrame = {}) {
        if (beforeFirstFrame)
            LoadLevel("L038", beforeFirstFrame);
        else
            LoadLevel("L038");
        FindParts();
    }
    void FindParts() {
        flow = &Find<L038LevelFlow>();
        actor = &Find<WaitInSubwayMainActorController>();
        rig = engine::FindObjectOfType<AdamHangingController>(true);
        seat = &Find<AdamSittingController>();
        floor = &Find<FloorController>();
        taker = &Find<SeatTakerController>();
        ASSERT_TRUE(rig);
    }
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3)); }
    template <class C>
    void Send(C&& command) {
        WaitInSubwayContainer::Container()->SendCommand(command);
    }
    WaitInSubwayModel& Model() { return *WaitInSubwayContainer::LiveModel(); }
    EAdamState Adam() { return Model().AdamState.Value(); }
    ESeatTakerState Taker() { return Model().SeatTakerState.Value(); }

    L038LevelFlow* flow = nullptr;
    WaitInSubwayMainActorController* actor = nullptr;
    AdamHangingController* rig = nullptr;
    AdamSittingController* seat = nullptr;
    FloorController* floor = nullptr;
    SeatTakerController* taker = nullptr;
};

// The idle ride: nothing before "Interaction" moves it; about 48 s of it (start delay 1, then
// 2 + 20 + 10 + 15), one frame more for the completion, then "End" and 3 s later "Exit".
TEST_F(L038ScenarioTest, TheRideEndsTheLevelAbout48SecondsIntoInteraction) {
    Load();
    EXPECT_EQ(Adam(), EAdamState::RightHand);
    EXPECT_EQ(Taker(), ESeatTakerState::Idle);
    ToInteraction();
    const double start = Now();
    EXPECT_NEAR(start, 1.0, 0.05) << "the graph times Introduction to Interaction";
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 60));
    EXPECT_NEAR(Now() - start, 48.0, 0.2);
    const double end = Now();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 5));
    EXPECT_NEAR(Now() - end, 3.0, 0.1);
    EXPECT_EQ(LinesWith("enter End").size(), 1u) << "End is triggered once";
}

// A ride with no stops completes on its first step after the start delay.
TEST_F(L038ScenarioTest, ARideWithNoStopsEndsTheLevelRightAfterItsStartDelay) {
    Load([] {
        auto* f = engine::FindObjectOfType<L038LevelFlow>();
        ASSERT_NE(f, nullptr);
        f->subwayActionSequence.nodes.clear();
    });
    ToInteraction();
    const double start = Now();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 5));
    EXPECT_NEAR(Now() - start, 1.0, 0.05);
}

// Adam's state table: state x input or contact -> the states that follow, in order.
struct TransitionCase {
    const char* name;
    EAdamState from;
    enum Kind { Move, Floor, Press } kind;
    engine::Vector2 move;
    std::vector<EAdamState> seen;
};

class L038TransitionTest : public L038ScenarioTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(L038TransitionTest, FollowsTheTable) {
    const TransitionCase& c = GetParam();
    Load();
    ToInteraction();
    if (c.from == EAdamState::Resetting || c.from == EAdamState::Hanging || c.from == EAdamState::Sitting) {
        Send(Command::SwitchAdamStateCommand(EAdamState::LeftAndRightHands));
    }
    Send(Command::SwitchAdamStateCommand(c.from));
    const size_t before = LinesWith("L038: AdamState ").size();
    switch (c.kind) {
        case TransitionCase::Move: actor->PerformMove(c.move); break;
        case TransitionCase::Floor: floor->HandleCrotchOnFloor(); break;
        case TransitionCase::Press: actor->OnStartPerformInteraction(true); break;
    }
    // The changes, in order, as the state command logs them.
    std::vector<std::string> seen, expected;
    const auto lines = LinesWith("L038: AdamState ");
    for (size_t i = before; i < lines.size(); ++i) seen.push_back(lines[i].text.substr(lines[i].text.find("-> ") + 3));
    for (EAdamState s : c.seen) expected.push_back(engine::Format("{0}", s));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Adam(), c.seen.empty() ? c.from : c.seen.back());
}

using S = EAdamState;
INSTANTIATE_TEST_SUITE_P(
    States, L038TransitionTest,
    ::testing::Values(TransitionCase{"RightHandUp", S::RightHand, TransitionCase::Move, {0, 1}, {S::LeftAndRightHands}},
                      TransitionCase{"RightHandDown", S::RightHand, TransitionCase::Move, {0, -1}, {S::Freestanding}},
                      TransitionCase{"BothHandsDown", S::LeftAndRightHands, TransitionCase::Move, {0, -1}, {S::RightHand}},
                      TransitionCase{"BothHandsUpAgain", S::LeftAndRightHands, TransitionCase::Move, {0, 1}, {}},
                      TransitionCase{"FreestandingDown", S::Freestanding, TransitionCase::Move, {0, -1}, {}},
                      TransitionCase{"FreestandingOnTheFloorFallsAndRecovers", S::Freestanding, TransitionCase::Floor, {}, {S::Falling, S::RightHand}},
                      TransitionCase{"HangingOnTheFloorResets", S::Hanging, TransitionCase::Floor, {}, {S::Resetting}},
                      TransitionCase{"RightHandOnTheFloor", S::RightHand, TransitionCase::Floor, {}, {}},
                      TransitionCase{"BothHandsOnTheFloor", S::LeftAndRightHands, TransitionCase::Floor, {}, {}},
                      TransitionCase{"SittingOnTheFloor", S::Sitting, TransitionCase::Floor, {}, {}},
                      TransitionCase{"ResettingOnTheFloor", S::Resetting, TransitionCase::Floor, {}, {}},
                      TransitionCase{"SittingPressStandsUp", S::Sitting, TransitionCase::Press, {}, {S::Resetting}},
                      TransitionCase{"SittingMove", S::Sitting, TransitionCase::Move, {1, 1}, {}},
                      TransitionCase{"ResettingMove", S::Resetting, TransitionCase::Move, {-1, -1}, {}}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) { return std::string(info.param.name); });

// The lean counts the sign of x only; a vertical-only input clears it.
TEST_F(L038ScenarioTest, TheLeanIsFortyByTheSignOfXOnly) {
    Load();
    ToInteraction();
    const struct {
        float x;
        float force;
    } cases[] = {{-1.0f, -40.0f}, {-0.05f, -40.0f}, {0.0f, 0.0f}, {0.3f, 40.0f}, {1.0f, 40.0f}};
    for (const auto& c : cases) {
        actor->UpdateLeanForce(c.x);
        EXPECT_EQ(actor->leanForce.x, c.force) << "x " << c.x;
        EXPECT_EQ(actor->leanForce.y, 0.0f);
    }
    actor->PerformMove({1, 0});
    EXPECT_EQ(actor->leanForce.x, 40.0f);
    actor->PerformMove({0, -1});  // lets go of the handle too
    EXPECT_EQ(actor->leanForce.x, 0.0f) << "a vertical-only input clears the lean";
}

// The fall path: the rest maps to its middle, a lean of 2 or more to an end and no further.
TEST_F(L038ScenarioTest, TheBodyFollowsTheLeanAlongTheFallPathClamped) {
    const struct {
        float dx;
        float t;
    } cases[] = {{0, 0.5f}, {1, 0.75f}, {-1, 0.25f}, {2, 1}, {-2, 0}, {3.5f, 1}, {-7, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(WaitInSubwayMainActorController::FallPathParameter(c.dx, 2.0f), c.t) << "dx " << c.dx;
    Load();
    ToInteraction();
    auto* crotch = actor->crotchBoneTransform.get();
    ASSERT_NE(crotch, nullptr);
    auto p = crotch->localPosition();
    crotch->SetLocalPosition({actor->crotchRestLocalX + 3.0f, p.y, p.z});
    actor->OnFrameUpdate();
    EXPECT_NEAR(actor->adamTransform->position().x, Scenes::L038::kAdamPlace.x + 2.0f, 1e-4) << "the path's right end";
    EXPECT_NEAR(actor->shadowTransform->position().x, Scenes::L038::kAdamPlace.x + 2.0f, 1e-4);
}

// The reach takes the handle when the crotch is within 5 units (in the plane) as the hand arrives.
class L038ReachTest : public L038ScenarioTest, public ::testing::WithParamInterface<float> {};

TEST_P(L038ReachTest, TakesTheHandleOnlyWithinFiveUnits) {
    const float distance = GetParam();
    Load();
    ToInteraction();
    Send(Command::SwitchAdamStateCommand(EAdamState::Freestanding));
    auto* body = actor->crotchBoneRigidBody.get();
    // Held in place: no gravity, no push of the ride (the spring is off while he stands free).
    flow->subwayController->applyForce = false;
    body->SetGravityScale(0.0f);
    body->SetVelocity({0, 0});
    const auto handle = actor->rightHandlePoint->position();
    body->transform().SetPosition({handle.x, handle.y - distance, 0});
    StepSeconds(0.05);
    ASSERT_EQ(Adam(), EAdamState::Freestanding);
    actor->PerformMove({0, 1});
    EXPECT_TRUE(actor->rightHandInTween);
    StepSeconds(0.3);
    EXPECT_EQ(Adam(), EAdamState::Freestanding) << "the hand is still on its way";
    StepSeconds(0.2);
    EXPECT_EQ(Adam(), distance <= 5.0f ? EAdamState::RightHand : EAdamState::Freestanding) << "distance " << distance;
}

INSTANTIATE_TEST_SUITE_P(Distances, L038ReachTest, ::testing::Values(4.0f, 5.0f, 5.05f, 5.4f));

// The rig's forces per physics step: a free hand 45 x input; the body 450 x input only while a
// hand holds; the subway's push 400 x only while a hand holds (measured on free bodies of mass 1
// as the velocity they gain over the same steps).
TEST_F(L038ScenarioTest, TheRigPushesFreeHandsAndTheBodyOnlyWhileAHandHolds) {
    Load();
    ToInteraction();
    auto body = [](const char* name) -> engine::Rigidbody2D& {
        auto& go = engine::GameObject::Create(name);
        auto& b = go.AddComponent<engine::Rigidbody2D>();
        b.SetMass(1.0f);
        b.SetGravityScale(0.0f);
        return b;
    };
    auto& b = body("TestRigBody");
    auto& l = body("TestRigLeft");
    auto& r = body("TestRigRight");
    auto& rigObject = engine::GameObject::Create("TestRig");
    auto& test = rigObject.AddComponent<AdamHangingController>();
    test.bodyRigidbody = &b;
    test.leftHandRigidbody = &l;
    test.rightHandRigidbody = &r;
    test.hideDelay = 100.0f;
    flow->subwayController->applyForce = false;  // the ride's own push left out
    StepSeconds(0.1);
    test.inputForce = {1, 0};
    StepSeconds(0.5);
    EXPECT_EQ(b.velocity().x, 0.0f) << "no hand holds: the body gets nothing";
    EXPECT_GT(l.velocity().x, 0.0f);
    EXPECT_NEAR(r.velocity().x, l.velocity().x, 1e-4);
    // The numbers themselves: 45 on a free hand of mass 1 over 0.5 s gives 22.5 (within a step).
    EXPECT_NEAR(l.velocity().x, 45.0f * 0.5f, 45.0f * 0.021f) << "a free hand gets 45 x the input";
    const float handPerUnit = l.velocity().x / 45.0f;
    test.OnSubwayForce({1, 0});
    l.SetVelocity({0, 0});
    r.SetVelocity({0, 0});
    test.rightHold = true;
    r.SetBodyType(engine::RigidbodyType2D::Static);
    // A small input keeps the body under the physics' speed limit.
    test.inputForce = {0.1f, 0};
    StepSeconds(0.5);
    EXPECT_NEAR(b.velocity().x / 45.0f, l.velocity().x / 4.5f, 1e-3) << "450 on the body, 45 on the free hand";
    EXPECT_NEAR(b.velocity().x, 450.0f * 0.1f * 0.5f, 450.0f * 0.1f * 0.021f) << "the body gets 10 x a hand's 45";
    EXPECT_NEAR(l.velocity().x / 4.5f, handPerUnit, 1e-3);
    EXPECT_EQ(r.velocity().x, 0.0f) << "the held hand stays";
    // The push reaches the body only while a hand holds.
    test.inputForce = {0, 0};
    b.SetVelocity({0, 0});
    test.OnSubwayForce({1, 0});
    StepSeconds(0.1);
    EXPECT_NEAR(b.velocity().x, 400.0f * 0.02f, 0.05f) << "one push of 400 over one physics step of 0.02 s";
    test.rightHold = false;
    b.SetVelocity({0, 0});
    test.OnSubwayForce({1, 0});
    StepSeconds(0.1);
    EXPECT_EQ(b.velocity().x, 0.0f);
}

// The shadow: full below the start height, half at 2.5 above, none from 5 up.
TEST_F(L038ScenarioTest, TheShadowShrinksWithTheBodysHeight) {
    const struct {
        float height;
        float factor;
    } cases[] = {{-1, 1}, {0, 1}, {2.5f, 0.5f}, {5, 0}, {8, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(AdamHangingController::ShadowFactor(c.height, 5.0f), c.factor) << c.height;
}

// The passenger's timeline after Adam sits down: when Adam stands up decides what it does.
struct TakerCase {
    const char* name;
    double standAt;  // seconds after sitting down; < 0: never
    std::vector<ESeatTakerState> seen;
};
class L038SeatTakerTest : public L038ScenarioTest, public ::testing::WithParamInterface<TakerCase> {};

TEST_P(L038SeatTakerTest, FollowsTheTimeline) {
    const TakerCase& c = GetParam();
    Load();
    ToInteraction();
    auto seen = std::make_shared<std::vector<ESeatTakerState>>();
    Model().SeatTakerState.Subscribe(*taker, [seen](ESeatTakerState s) { seen->push_back(s); });
    seen->clear();
    Send(Command::SwitchAdamStateCommand(EAdamState::Sitting));
    const double sat = Now();
    if (c.standAt >= 0) {
        StepSeconds(c.standAt);
        actor->OnStartPerformInteraction(true);
    }
    StepSeconds(12.0 - (Now() - sat));
    EXPECT_EQ(*seen, c.seen);
    EXPECT_EQ(LinesWith("Switch to sitting skin!").size(), c.seen.back() == ESeatTakerState::Sitting ? 1u : 0u);
    auto* spine = taker->spineController.get();
    if (spine) {
        EXPECT_EQ(spine->FacingDirection(), c.seen.back() == ESeatTakerState::Leaving ? Direction::Right : Direction::Left);
    }
}

using T = ESeatTakerState;
INSTANTIATE_TEST_SUITE_P(
    Timeline, L038SeatTakerTest,
    ::testing::Values(TakerCase{"SitsAndStays", -1, {T::Seeking, T::Leaving}},
                      TakerCase{"StandsWhileItWalks", 4.0, {T::Seeking, T::Taking, T::Sitting}},
                      // 3 s, then 6.6 units at 3 u/s: it stands idle there from 5.2 s to 6.2 s.
                      TakerCase{"StandsDuringTheIdleSecond", 5.7, {T::Seeking, T::Taking, T::Sitting}},
                      TakerCase{"StandsBeforeItSetsOff", 1.0, {T::Seeking, T::Leaving}}),
    [](const ::testing::TestParamInfo<TakerCase>& info) { return std::string(info.param.name); });

// The passenger walks at 3 units a second, facing left, to the seat.
TEST_F(L038ScenarioTest, ThePassengerSetsOffThreeSecondsAfterAdamSitsAndWalksAtThreeUnitsASecond) {
    Load();
    ToInteraction();
    Send(Command::SwitchAdamStateCommand(EAdamState::Sitting));
    StepSeconds(2.9);
    EXPECT_EQ(Taker(), ESeatTakerState::Idle);
    ASSERT_TRUE(StepUntil([&] { return Taker() == ESeatTakerState::Seeking; }, 0.3));
    const float x0 = taker->transform().position().x;
    StepSeconds(1.0);
    EXPECT_NEAR(taker->transform().position().x - x0, 3.0f, 0.1f);
}

// A handle whose main actor registers late keeps asking until it is there; a take of a handle
// that is not set is refused and changes nothing.
TEST_F(L038ScenarioTest, AHandleWaitsForALateMainActorAndAnUnsetHandleIsNotTaken) {
    Load([] {
        auto* a = engine::FindObjectOfType<WaitInSubwayMainActorController>();
        ASSERT_NE(a, nullptr);
        a->isSetMainActor = false;
    });
    ToInteraction();
    EXPECT_FALSE(actor->leftHandlePoint) << "no main actor yet";
    EXPECT_FALSE(actor->rightHandlePoint);
    actor->PerformMove({0, 1});
    EXPECT_EQ(Adam(), EAdamState::RightHand) << "the left handle is not set: Adam does not take it";
    actor->ReachForRightHandle();
    EXPECT_FALSE(actor->rightHandInTween) << "the right handle is not set: Adam does not reach for it";
    Codes::Modules::GameManager::Instance()->SetMainActor(actor);
    StepSeconds(0.2);
    EXPECT_TRUE(actor->leftHandlePoint);
    EXPECT_TRUE(actor->rightHandlePoint);
    actor->PerformMove({0, 0});
    actor->PerformMove({0, 1});
    EXPECT_EQ(Adam(), EAdamState::LeftAndRightHands);
}

// The lava: invisible at the start, faded in over 0.2 s on Hanging, out on Sitting; the left
// camera shows while Adam sits and Resetting leaves it.
TEST_F(L038ScenarioTest, TheLavaAndTheLeftCameraFollowAdam) {
    Load();
    ToInteraction();
    auto* lava = floor->lavaRenderer.get();
    auto* cam = flow->leftCam.get();
    ASSERT_TRUE(lava && cam);
    EXPECT_EQ(lava->color().a, 0.0f);
    EXPECT_FALSE(cam->gameObject().activeSelf());
    Send(Command::SwitchAdamStateCommand(EAdamState::LeftAndRightHands));
    Send(Command::SwitchAdamStateCommand(EAdamState::Hanging));
    StepSeconds(0.1);
    EXPECT_GT(lava->color().a, 0.2f);
    EXPECT_LT(lava->color().a, 0.8f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(lava->color().a, 1.0f);
    Send(Command::SwitchAdamStateCommand(EAdamState::Sitting));
    EXPECT_TRUE(cam->gameObject().activeSelf());
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(lava->color().a, 0.0f);
    EXPECT_FALSE(rig->gameObject().activeSelf()) << "the rig is put away";
    Send(Command::SwitchAdamStateCommand(EAdamState::Resetting));
    EXPECT_TRUE(cam->gameObject().activeSelf()) << "Resetting leaves the camera";
    Send(Command::SwitchAdamStateCommand(EAdamState::RightHand));
    EXPECT_FALSE(cam->gameObject().activeSelf());
}

// The ride's push reaches the standing rider through the ride's own container (30 times it on
// the crotch bone); the level's container does not carry it.
TEST_F(L038ScenarioTest, TheRidesPushReachesTheRiderThroughTheRidesContainer) {
    Load();
    ToInteraction();
    flow->subwayController->applyForce = false;
    auto* body = actor->crotchBoneRigidBody.get();
    actor->crotchSpring->SetEnabled(false);
    body->SetGravityScale(0.0f);
    StepSeconds(0.1);
    body->SetVelocity({0, 0});
    WaitInSubwayContainer::Container()->DispatchEvent(nullptr, Codes::Levels::Common::Subway::NotifyAddSubwayForceArgs({1, 0}));
    StepSeconds(0.1);
    EXPECT_EQ(body->velocity().x, 0.0f) << "the level's container does not carry the push";
    for (int i = 0; i < 6; ++i) {
        Codes::Levels::Common::Subway::AddSubwayForceCommand push({1, 0}, false);
        Codes::Levels::Common::Subway::SubwayContainer::Container()->SendCommand(push);
        StepSeconds(1.0 / 60.0);
    }
    EXPECT_GT(body->velocity().x, 0.0f);
}

// A fall and its recovery, played through the input and the physics: standing free (down, no
// lean: leaning left he would land on the seat), Adam sinks until his crotch reaches the floor;
// he falls (the poof plays), his right hand
// goes back to its handle, the spring holds him again and he comes back up to where he stood,
// his controls working as before (up takes the left handle as well).
TEST_F(L038ScenarioTest, AFallEndsWithAdamBackOnHisHandleAndPlayingOn) {
    Load();
    ToInteraction();
    StepSeconds(1.0);
    auto* crotch = actor->crotchBoneTransform.get();
    ASSERT_TRUE(crotch && actor->crotchSpring && actor->rightHandlePoint && actor->poofVFX);
    const float standingY = crotch->position().y;
    actor->PerformMove({0, -1});
    actor->PerformMove({0, 0});
    ASSERT_EQ(Adam(), EAdamState::Freestanding);
    ASSERT_TRUE(StepUntil([&] { return !LinesWith("-> Falling").empty(); }, 5))
        << "standing free, Adam reaches the floor; he is " << engine::Format("{0}", Adam());
    EXPECT_TRUE(actor->poofVFX->isPlaying()) << "the fall's poof";
    EXPECT_EQ(Adam(), EAdamState::RightHand) << "the fall ends holding the right handle";
    EXPECT_TRUE(actor->crotchSpring->enabled());
    StepSeconds(3.0);
    EXPECT_LT(Distance(actor->rightHandTransform->position(), actor->rightHandlePoint->position()), 0.3f) << "the hand is on its handle";
    EXPECT_NEAR(crotch->position().y, standingY, 0.6f) << "back up where he stood";
    EXPECT_EQ(LinesWith("-> Falling").size(), 1u) << "one fall";
    actor->PerformMove({0, 1});
    actor->PerformMove({0, 0});
    EXPECT_EQ(Adam(), EAdamState::LeftAndRightHands) << "playing on";
    EXPECT_TRUE(Errors().empty());
}

// The train is seen to move: while it runs, the tunnel behind the car's windows (its lamps and
// ribs) passes by, so what a window shows changes from one moment to the next; standing at a
// station it holds still.
TEST_F(L038ScenarioTest, TheWindowsShowTheTunnelPassingWhileTheTrainRuns) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    ToInteraction();
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    // The window at x -4 (5.5 x 3.6 around y 2.2), as the screen shows it.
    auto window = [&] {
        engine::FrameRender::Render();
        const engine::Vector3 lo = camera->WorldToScreenPoint({-6.5f, 0.6f, 0}), hi = camera->WorldToScreenPoint({-1.5f, 3.8f, 0});
        std::vector<engine::Color> pixels;
        const auto& screen = *engine::Graphics::ScreenBuffer();
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); y += 2)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); x += 2) pixels.push_back(screen.DevicePixel(x, y));
        return pixels;
    };
    auto changed = [](const std::vector<engine::Color>& a, const std::vector<engine::Color>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += std::fabs(a[i].r - b[i].r) + std::fabs(a[i].g - b[i].g) + std::fabs(a[i].b - b[i].b) > 0.2f ? 1 : 0;
        return n;
    };
    StepSeconds(2.0);  // running at full speed
    const auto before = window();
    StepSeconds(0.1);
    EXPECT_GT(changed(before, window()), 20) << "the tunnel passes the window";
    // At the first station (the ride arrives there about 23 s into "Interaction") the view holds
    // still.
    ASSERT_TRUE(StepUntil([&] { return Codes::Levels::Common::Subway::SubwayContainer::Container()
                                           ->GetModel<Codes::Levels::Common::Subway::SubwayModel>()
                                           ->subwayState.Value() != Codes::Levels::Common::Subway::ESubwayState::Start; },
                          30));
    StepSeconds(4.0);  // braked
    const auto stopped = window();
    StepSeconds(0.1);
    EXPECT_EQ(changed(stopped, window()), 0) << "standing still at the station";
}

// Leaving a level takes the ride's and the subway car's containers with it: the next level (or
// the same one played again) starts from fresh ones, with no state or listener of this visit.
class SubwayLevelsLeaveTest : public Tests::Levels::LevelScenarioFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(SubwayLevelsLeaveTest, NoSubwayContainerOutlivesTheLevel) {
    namespace Common = Codes::Levels::Common;
    engine::SceneRegistry::Register("SubwayElsewhere", [](engine::Scene) { engine::GameObject::Create("Nothing"); });
    LoadLevel(GetParam());
    StepSeconds(3.0);  // into "Interaction": the ride and its riders are at work
    engine::SceneManager::LoadSceneNow("SubwayElsewhere");
    e.step(2);
    EXPECT_FALSE(Common::Subway::SubwayContainer::HasInstance()) << "the ride's container";
    EXPECT_FALSE(Common::SubwayCar::Container::SubwayCarContainer::HasInstance()) << "the subway car's container";
}

INSTANTIATE_TEST_SUITE_P(Levels, SubwayLevelsLeaveTest, ::testing::Values("L037", "L038"));

}  // namespace

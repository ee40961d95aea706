// Level "L043" played headless and seeded: the cooking timer over scripted lid timelines, the
// watch's text and its countdown, the lid's shape at its two ends, the seal game's sequences, the
// bowl's punch, the left hand's start-up and control changes, and the two endings (the tab with
// not-ready and ready noodles, the watch at zero, once only, "L043_A1" only for the block).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/L043/Container/Interaction/CupNoodleInteractables.h"
#include "Codes/Levels/L043/Container/ViewController/CupNoodleControllers.h"
#include "Codes/Levels/L043/Container/WaitForCupNoodleContainer.h"
#include "Codes/Levels/L043/Delivery/DeliveryApp.h"
#include "Codes/Levels/L043/DeliveryFoodMainActorController.h"
#include "Codes/Levels/L043/Gameplay/GolfGame.h"
#include "Codes/Levels/L043/L043LevelFlow.h"
#include "Codes/Levels/L043/RightHandSubController.h"
#include "Codes/Levels/L043/WaitForCupNoodleMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "scenes/L043/L043Scene.h"

namespace {

using namespace Codes::Levels::L043;
using namespace Codes::Levels::L043::Container;
using namespace Codes::Levels::L043::Container::Interaction;
using namespace Codes::Levels::L043::Container::ViewController;

// ---- the cooking timer over lid timelines (no scene: the steps at 60 frames a second)

struct Stretch {
    float seconds;
    bool closed;
};
struct TimerCase {
    const char* name;
    std::vector<Stretch> timeline;
    float cookProgress;
    float cookRate;
    bool closedLongEnough;
    EEndNoodleType state;
};

void Play(CupNoodleTimeController& t, const std::vector<Stretch>& timeline) {
    for (const auto& s : timeline) {
        const int frames = static_cast<int>(std::lround(s.seconds * 60.0f));
        for (int i = 0; i < frames; ++i) t.Step(1.0f / 60.0f, s.closed);
    }
}

TEST(L043CookingTimer, LidTimelines) {
    const TimerCase cases[] = {
        {"shut from the start", {{119.05f, true}}, 119.0f, 1.0f, true, EEndNoodleType::WellCooked},
        {"30 s shut, then 4 s open", {{30, true}, {4, false}}, 34.0f, 1.0f, false, EEndNoodleType::NoodleBlock},
        {"30 s shut, 4 s open, 4 s shut again", {{30, true}, {4, false}, {4, true}}, 38.0f, 1.0f, false, EEndNoodleType::NoodleBlock},
        {"open from the start for 10 s", {{10, false}}, 5.0f + 5.0f * 0.3f, 0.3f, false, EEndNoodleType::NoodleBlock},
        {"60 s shut, then 64 s open", {{60, true}, {64, false}}, 119.0f, 1.0f, false, EEndNoodleType::NoodleBlock},
        {"60 s shut, then 70 s open", {{60, true}, {70, false}}, 119.0f, 0.3f, false, EEndNoodleType::NoodleBlock},
        {"cooked, opened 3 s, shut 4 s", {{120, true}, {3, false}, {4, true}}, 119.0f, 1.0f, false, EEndNoodleType::NoodleBlock},
        {"cooked, opened 3 s, shut exactly 5 s", {{120, true}, {3, false}, {5, true}}, 119.0f, 1.0f, true, EEndNoodleType::WellCooked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::HeadlessEngine e;
        auto& t = engine::GameObject::Create("Timer").AddComponent<CupNoodleTimeController>();
        Play(t, c.timeline);
        EXPECT_NEAR(t.cookProgress, c.cookProgress, 0.05f);
        EXPECT_FLOAT_EQ(t.currentCookRate, c.cookRate);
        EXPECT_EQ(t.isLidClosedLongEnough, c.closedLongEnough);
        EXPECT_EQ(t.CheckNoodleState(), c.state);
    }
}

TEST(L043CookingTimer, CookedInTheFrameThat119SecondsPass) {
    engine::HeadlessEngine e;
    auto& t = engine::GameObject::Create("Timer").AddComponent<CupNoodleTimeController>();
    t.Step(118.99f, true);
    EXPECT_FALSE(t.isCooked);
    t.Step(0.01f, true);
    EXPECT_TRUE(t.isCooked);
    // Exactly 5.0 s shut counts (>=); the progress stops once cooked.
    t.Step(-0.0f, false);
    t.Step(5.0f, true);
    EXPECT_TRUE(t.isLidClosedLongEnough);
    EXPECT_FLOAT_EQ(t.cookProgress, 119.0f);
}

// ---- the watch's text

TEST(L043Watch, TimeText) {
    struct Row {
        float seconds;
        const char* text;
    };
    const Row rows[] = {{120.0f, "02:00"}, {65.3f, "01:05"}, {65.7f, "01 05"}, {9.2f, "00:09"}, {9.6f, "00 09"},
                        {0.0f, "00:00"}, {180.0f, "03:00"}, {59.5f, "00:59"}};
    for (const auto& r : rows) {
        char text[16];
        WatchController::FormatTime(r.seconds, text);
        EXPECT_STREQ(text, r.text) << r.seconds;
    }
}

// ---- the bowl's punch

TEST(L043Bowl, PunchVector) {
    const engine::Vector3 bowl{2, 3, 0};
    struct Row {
        engine::Vector3 push;
        engine::Vector3 punch;
    };
    const Row rows[] = {
        {{5, 3, 0}, {0, -5, 0}},      // from the right: about -y
        {{2, 7, 0}, {5, 0, 0}},       // from above: about +x
        {{2, 3, 4}, {0, 0, 0}},       // from the bowl itself (z left out): no punch
        {{2.000001f, 3, 0}, {0, 0, 0}},
    };
    for (const auto& r : rows) {
        const auto v = BowlController::PunchVector(bowl, r.push, 5.0f);
        EXPECT_NEAR(v.x, r.punch.x, 1e-4f);
        EXPECT_NEAR(v.y, r.punch.y, 1e-4f);
        EXPECT_NEAR(v.z, r.punch.z, 1e-4f);
    }
}

// ---- the golf game's numbers

TEST(L043Golf, BuoyancyAndPull) {
    engine::HeadlessEngine e;
    auto& ball = engine::GameObject::Create("Ball").AddComponent<Gameplay::GolfBallUnit>();
    struct Row {
        float z, submersion, force;
    };
    // +z points into the water: a full radius under is pushed up (-z) by 10, above pulled down.
    for (const Row& r : {Row{0.0f, 0.5f, 0.0f}, Row{1.0f, 1.0f, -10.0f}, Row{-1.0f, 0.0f, 10.0f}, Row{3.0f, 1.0f, -10.0f}, Row{0.5f, 0.75f, -5.0f}}) {
        EXPECT_FLOAT_EQ(ball.Submersion(r.z), r.submersion) << r.z;
        EXPECT_FLOAT_EQ(ball.FloatingForceZ(r.z), r.force) << r.z;
    }
    auto& game = engine::GameObject::Create("Golf").AddComponent<Gameplay::GolfGameController>();
    EXPECT_NEAR(game.PullAt(0.001f), 5.0f, 0.01f);
    EXPECT_FLOAT_EQ(game.PullAt(1.0f), 2.5f);
    EXPECT_NEAR(game.PullAt(2.0f), 1.6667f, 1e-3f);
}

// ---- the seal data the scene must give

TEST(L043Lid, SealDataIsValidatedAtLoad) {
    EXPECT_NO_THROW(SealLidController::ValidateSealData(3, {5, 9, 12, 15}));
    EXPECT_THROW(SealLidController::ValidateSealData(3, {5, 9, 12}), std::invalid_argument);
    EXPECT_THROW(SealLidController::ValidateSealData(3, {}), std::invalid_argument);
    EXPECT_THROW(SealLidController::ValidateSealData(0, {5, 9}), std::invalid_argument);
    EXPECT_THROW(SealLidController::ValidateSealData(3, {5, 0}), std::invalid_argument);
}

// ---- the level itself

class L043ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L043", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
        flow = &Find<L043LevelFlow>();
        lid = &Find<SealLidController>();
        watch = &Find<WatchController>();
        timer = &Find<CupNoodleTimeController>();
        hand = &Find<WaitForCupNoodleMainActorController>();
    }
    template <class C>
    void Send(C&& command) {
        WaitForCupNoodleContainer::Container()->SendCommand(command);
    }
    Model::WaitForCupNoodleModel& M() { return *WaitForCupNoodleContainer::LiveModel(); }
    size_t Count(const std::string& fragment) const { return LinesWith(fragment).size(); }
    InteractableLidSealUnit& Segment(int i) { return *lid->sealUnits.at(static_cast<size_t>(i)); }
    std::vector<int> Leaking() {
        std::vector<int> out;
        for (auto* u : lid->sealUnits)
            if (u->isLeaking) out.push_back(u->unitIndex);
        return out;
    }
    // What a press of the segment by the left hand does.
    void Press(int i) { Segment(i).InteractWith({}, hand->interactableActor.get()); }

    engine::Ref<L043LevelFlow> flow;
    engine::Ref<SealLidController> lid;
    engine::Ref<WatchController> watch;
    engine::Ref<CupNoodleTimeController> timer;
    engine::Ref<WaitForCupNoodleMainActorController> hand;
};

class L043GolfTest : public L043ScenarioTest {
protected:
    void LoadGolf() {
        Load();
        golf = &Find<Gameplay::GolfGameController>();
        ASSERT_EQ(golf->balls.size(), 10u);
        for (auto* b : golf->balls)
            if (b->isFinalBall) final_ = b;
            else others.push_back(b);
        ASSERT_TRUE(final_);
    }
    // The ball set down still at `offset` from the hole's centre; the next physics steps decide.
    void Drop(Gameplay::GolfBallUnit& ball, engine::Vector3 offset = {0.02f, 0, 0}, engine::Vector3 velocity = {}) {
        ball.transform().SetPosition(golf->hole->position() + offset);
        ball.ballBody->SetVelocity(velocity);
        StepSeconds(0.05);
    }
    engine::Ref<Gameplay::GolfGameController> golf;
    Gameplay::GolfBallUnit* final_ = nullptr;
    std::vector<Gameplay::GolfBallUnit*> others;
};

TEST_F(L043GolfTest, NineThenTheFinalBallWins) {
    LoadGolf();
    // A ball passing the centre too fast is pulled, not taken; within 0.1 and slow it drops.
    Drop(*others[0], {0.02f, 0, 0}, {0, 6.0f, 0});
    EXPECT_TRUE(golf->ballsInHole.empty());
    Drop(*others[0], {0.3f, 0, 0});
    EXPECT_TRUE(golf->ballsInHole.empty());
    for (auto* b : others) Drop(*b);
    ASSERT_EQ(golf->ballsInHole.size(), 9u);
    EXPECT_EQ(golf->starBurstCount, 18);
    Drop(*final_);
    EXPECT_EQ(golf->ballsInHole.size(), 10u);
    EXPECT_EQ(golf->starBurstCount, 20);
    EXPECT_EQ(Count("Win!"), 1u);
    EXPECT_EQ(Count("Achievement: L043_A3 is unlocked!"), 1u);
    EXPECT_TRUE(Unlocked("L043_A3"));
    EXPECT_EQ(Count("GolfBallFinal is in hole!"), 1u);
    // Drawn at -250 + n once its 0.5 s drop is over.
    StepSeconds(0.6);
    EXPECT_EQ(final_->sortingGroup->sortingOrder(), -240);
    EXPECT_EQ(golf->ballsInHole.front()->sortingGroup->sortingOrder(), -249);
    EXPECT_TRUE(final_->isPhysicsDisabled);
    // Shutting the lid after a win changes nothing.
    Send(Command::ToggleLidIsFullyClosedCommand(false));
    Send(Command::ToggleLidIsFullyClosedCommand(true));
    EXPECT_EQ(golf->ballsInHole.size(), 10u);
}

// The nine others in the hole, the final ball resting inside the hole's trigger but off its
// centre: a kinematic pusher moved by the test shoves it in, and the hole's pull takes it from
// there; only physics moves it.
TEST_F(L043GolfTest, TheFinalBallPushedInLastWins) {
    LoadGolf();
    for (auto* b : others) Drop(*b);
    ASSERT_EQ(golf->ballsInHole.size(), 9u);
    const engine::Vector3 hole = golf->hole->position();
    final_->transform().SetPosition(hole + engine::Vector3{1.3f, 0, 0});
    final_->ballBody->SetVelocity({});
    auto& pusher = engine::GameObject::Create("Pusher");
    pusher.transform().SetPosition(hole + engine::Vector3{2.0f, 0, 0});
    auto& body = pusher.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetIsKinematic(true);
    pusher.AddComponent<engine::SphereCollider>().SetRadius(0.35f);
    StepSeconds(0.1);
    EXPECT_EQ(golf->ballsInHole.size(), 9u);
    // The pusher glides towards the hole at 1 unit a second and stops 0.8 short of its centre.
    double pushed = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            pushed = std::min(pushed + 1.0 / 60.0, 1.2);
            body.MovePosition(hole + engine::Vector3{2.0f - static_cast<float>(pushed), 0, 0});
            return golf->ballsInHole.size() == 10u;
        },
        8));
    EXPECT_EQ(golf->ballsInHole.back(), final_);
    EXPECT_EQ(Count("Win!"), 1u);
    EXPECT_EQ(Count("Achievement: L043_A3 is unlocked!"), 1u);
    EXPECT_TRUE(Unlocked("L043_A3"));
    EXPECT_EQ(golf->starBurstCount, 20);
    EXPECT_FALSE(golf->isGameLost);
}

// The fork pressed into the noodles and swept through a ball, by the hand's own input, carries
// the ball along: what a player has to move the balls to the hole with.
TEST_F(L043GolfTest, TheForkPressedInTheNoodlesPushesABall) {
    LoadGolf();
    auto& fork = Find<RightHandSubController>();
    Send(Command::ChangePlayerControlTypeCommand(EPlayerControlType::RightHand));
    StepSeconds(1.6);
    ASSERT_FALSE(fork.isBusy);
    auto* ball = others[1];
    const engine::Vector3 start = ball->transform().position();
    // Behind the ball, 1 unit to its left, then down; the noodle area throughout.
    const engine::Vector3 behind = start - engine::Vector3{1.0f, 0, 0};
    ASSERT_TRUE(StepUntil(
        [&] {
            const engine::Vector3 to = behind - fork.transform().position();
            const engine::Vector2 flat{to.x, to.y};
            fork.PerformMove(flat.magnitude() < 0.08f ? engine::Vector2{} : flat.normalized());
            return flat.magnitude() < 0.08f;
        },
        5));
    fork.PerformMove({});
    StepSeconds(0.05);
    ASSERT_EQ(fork.handArea.Value(), ERightHandArea::NoodleArea);
    fork.PerformInteraction(true);
    StepSeconds(0.5);
    // A sweep of 0.3 s to the right, through the ball's place.
    fork.PerformMove({1, 0});
    StepSeconds(0.3);
    fork.PerformMove({});
    StepSeconds(0.5);
    EXPECT_GT(ball->transform().position().x - start.x, 0.5f);
}

TEST_F(L043GolfTest, TheFinalBallTooEarlyLosesUntilTheLidIsShut) {
    LoadGolf();
    const engine::Vector3 start = others[6]->transform().position();
    for (int i = 0; i < 4; ++i) Drop(*others[static_cast<size_t>(i)]);
    Drop(*final_);
    EXPECT_EQ(Count("Lose, need to reset"), 1u);
    EXPECT_TRUE(golf->isGameLost);
    EXPECT_EQ(golf->starBurstCount, 8);
    Drop(*others[6]);
    EXPECT_EQ(golf->ballsInHole.size(), 6u);
    EXPECT_EQ(golf->starBurstCount, 8);
    EXPECT_FALSE(Logged("L043_A3"));
    // The lid opened and shut again: every ball back, physics on, drawn as at the start.
    Send(Command::ToggleLidIsFullyClosedCommand(false));
    Send(Command::ToggleLidIsFullyClosedCommand(true));
    EXPECT_FALSE(golf->isGameLost);
    EXPECT_TRUE(golf->ballsInHole.empty());
    EXPECT_NEAR((others[6]->transform().position() - start).magnitude(), 0.0f, 1e-4f);
    for (auto* b : golf->balls) {
        EXPECT_FALSE(b->isPhysicsDisabled);
        EXPECT_EQ(&b->transform().parent()->gameObject(), &golf->ballContainer->gameObject());
        EXPECT_EQ(b->sortingGroup->sortingOrder(), b->startSortingOrder);
    }
}

// ---- the phone's delivery app

class L043PhoneTest : public L043ScenarioTest {
protected:
    void LoadPhone() {
        Load();
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3));
        StepSeconds(0.5);
        app = &Find<Delivery::DeliveryPanelManager>();
    }
    Delivery::DeliveryPhonePanel& Panel(Delivery::EPanelType t) { return *app->panelMap.at(t); }
    bool Shown(Delivery::EPanelType t) {
        auto& tr = Panel(t).transform();
        return std::abs(tr.localScale().x - 1.0f) < 1e-3f && std::abs(tr.localPosition().y) < 1e-3f;
    }
    bool Hidden(Delivery::EPanelType t) {
        auto& tr = Panel(t).transform();
        return std::abs(tr.localScale().x) < 1e-3f && std::abs(tr.localPosition().y + 4.5f) < 1e-3f;
    }
    Delivery::DeliveryClickableItem& Button(const char* name) {
        return *engine::GameObject::Find(name)->GetComponent<Delivery::DeliveryClickableItem>();
    }
    void Press(const char* name) { Button(name).InteractWith({}, nullptr); }
    engine::Ref<Delivery::DeliveryPanelManager> app;
};

TEST_F(L043PhoneTest, PanelsOpenHomeSwitchAndHide) {
    using Delivery::EPanelType;
    LoadPhone();
    // Opened at "Interaction": Home shown, the others hidden.
    EXPECT_TRUE(Shown(EPanelType::Home));
    for (auto t : {EPanelType::Calling, EPanelType::Video, EPanelType::Game, EPanelType::Delivery}) EXPECT_TRUE(Hidden(t));
    // Initialize again, and the current panel shown again: still shown.
    app->Initialize();
    StepSeconds(0.3);
    EXPECT_TRUE(Shown(EPanelType::Home));
    Press("Phone_Hub_Home");
    StepSeconds(0.3);
    EXPECT_TRUE(Shown(EPanelType::Home));
    EXPECT_EQ(Delivery::DeliveryPhonePanel::Current(), &Panel(EPanelType::Home));
    // The home buttons.
    const std::pair<const char*, EPanelType> rows[] = {
        {"Phone_Home_Delivery", EPanelType::Delivery}, {"Phone_Home_Game", EPanelType::Game}, {"Phone_Home_Video", EPanelType::Video}};
    for (const auto& [name, to] : rows) {
        Press("Phone_Hub_Home");
        StepSeconds(0.3);
        Press(name);
        StepSeconds(0.3);
        EXPECT_TRUE(Shown(to)) << name;
        EXPECT_TRUE(Hidden(EPanelType::Home)) << name;
    }
    // A value outside the enumeration throws naming the parameter, and changes nothing.
    try {
        app->ChangePanel(static_cast<EPanelType>(6));
        ADD_FAILURE() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("ePadPanel"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("6"), std::string::npos);
    }
    EXPECT_THROW(app->HidePanel(static_cast<EPanelType>(-1)), std::out_of_range);
    StepSeconds(0.3);
    EXPECT_TRUE(Shown(EPanelType::Video));
    // The videos: 1, 2, then nothing more is shown or logged while the index grows.
    auto* data = Delivery::DeliveryData::Instance();
    ASSERT_TRUE(data);
    for (int i = 0; i < 4; ++i) Press("Phone_Video_Next");
    EXPECT_EQ(data->VideoIndex, 4);
    EXPECT_EQ(Count("[TODO] - Play Video. index is"), 2u);
    EXPECT_TRUE(app->videoAnims[2]->activeSelf());
    EXPECT_FALSE(app->videoAnims[0]->activeSelf());
    EXPECT_FALSE(app->videoAnims[1]->activeSelf());
    // Buttons on the Calling and Game panels have no action of their own; a Home button at
    // position 3 fails with "buttonIndex".
    EXPECT_THROW(Button("Phone_Home_Game").OnHomePanelButton(3), std::out_of_range);
    try {
        Button("Phone_Home_Game").OnHomePanelButton(3);
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("buttonIndex"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("3"), std::string::npos);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(L043PhoneTest, TheOrderGoesOutAndTheCallsEnd) {
    using Delivery::EPanelType;
    LoadPhone();
    EXPECT_TRUE(app->prepareFood->gameObject().activeSelf());
    EXPECT_FALSE(app->deliveryFood->gameObject().activeSelf());
    Press("Phone_Home_Delivery");
    StepSeconds(3);
    Press("Phone_Delivery_Call");
    auto* data = Delivery::DeliveryData::Instance();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->CallDriverCount(), 1);
    EXPECT_TRUE(data->IsCalling);
    EXPECT_EQ(Count("[TODO] call driver count:1"), 1u);
    StepSeconds(0.3);
    EXPECT_TRUE(Shown(EPanelType::Calling));
    // A second call 4 s into the first (back through Home): the first call's timer cuts it short.
    StepSeconds(3.7);
    Press("Phone_Hub_Home");
    Press("Phone_Home_Delivery");
    Press("Phone_Delivery_Call");
    EXPECT_EQ(data->CallDriverCount(), 2);
    StepSeconds(6.3);
    EXPECT_FALSE(data->IsCalling);
    EXPECT_TRUE(Hidden(EPanelType::Calling));
    for (auto t : {EPanelType::Home, EPanelType::Video, EPanelType::Game, EPanelType::Delivery}) EXPECT_TRUE(Hidden(t));
    // The order went out 20 s after the app's manager started.
    StepSeconds(8);
    EXPECT_FALSE(app->prepareFood->gameObject().activeSelf());
    EXPECT_TRUE(app->deliveryFood->gameObject().activeSelf());
    // A Calling request for a type missing from the map still sets IsCalling first.
    app->panelMap.erase(EPanelType::Calling);
    EXPECT_THROW(app->ChangePanel(EPanelType::Calling), std::out_of_range);
    EXPECT_TRUE(data->IsCalling);
}

TEST_F(L043PhoneTest, BurgerStackGraceRestAndOneGameOverPerLoss) {
    LoadPhone();
    Press("Phone_Hub_Home");
    Press("Phone_Home_Game");
    StepSeconds(0.3);
    Press("Phone_Game_Start");
    ASSERT_TRUE(app->isGameRunning);
    ASSERT_EQ(app->pieceStack.size(), 1u);
    auto* first = app->pieceStack.back().get();
    // No check in the piece's first second.
    StepSeconds(0.9);
    EXPECT_TRUE(first->isSettled);
    EXPECT_FALSE(Logged("static - freeze"));
    ASSERT_TRUE(StepUntil([&] { return Logged("static - freeze"); }, 8));
    EXPECT_EQ(app->stackedCount, 1);
    EXPECT_EQ(app->score->text(), "1");
    EXPECT_EQ(app->pieceStack.size(), 2u);
    // A lost piece reporting twice in one frame: one game over, one top bun at the last piece's x,
    // one restart 5 s later.
    const float x = app->pieceStack.back()->transform().localPosition().x;
    app->GameOver();
    app->GameOver();
    EXPECT_FALSE(app->isGameRunning);
    StepSeconds(0.05);
    ASSERT_EQ(app->rootContainer->childCount(), 1);
    EXPECT_NEAR(app->rootContainer->GetChild(0)->localPosition().x, x, 0.2f);
    EXPECT_TRUE(app->rootContainer->GetChild(0)->gameObject().GetComponent<Delivery::BurgerPiece>() == nullptr);
    // The score still shows the last game's points until the next piece comes to rest.
    StepSeconds(5.0);
    EXPECT_TRUE(app->isGameRunning);
    EXPECT_EQ(app->pieceStack.size(), 1u);
    EXPECT_EQ(app->stackedCount, 0);
    EXPECT_EQ(app->score->text(), "1");
    StepSeconds(0.1);
    EXPECT_EQ(app->rootContainer->childCount(), 1);
    // A report a frame after the loss (no game runs then) is ignored too: one restart, whose
    // first piece stays (a second restart a frame later would have reset it away).
    app->GameOver();
    StepSeconds(1.0 / 60.0);
    app->GameOver();
    ASSERT_TRUE(StepUntil([&] { return app->isGameRunning; }, 6));
    ASSERT_EQ(app->pieceStack.size(), 1u);
    engine::Ref<Delivery::BurgerPiece> restarted(app->pieceStack.back().get());
    StepSeconds(0.1);
    EXPECT_TRUE(restarted.get() != nullptr);
    ASSERT_EQ(app->pieceStack.size(), 1u);
    EXPECT_EQ(app->pieceStack.back().get(), restarted.get());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(L043PhoneTest, AButtonWithoutAPanelSaysSoOnEveryPress) {
    LoadPhone();
    auto& looseObject = engine::GameObject::Create("LooseButton");
    looseObject.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    auto& loose = looseObject.AddComponent<Delivery::DeliveryClickableItem>();
    StepSeconds(0.05);
    loose.InteractWith({}, nullptr);
    loose.InteractWith({}, nullptr);
    EXPECT_TRUE(loose.hasSearchedPanel);
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[0].find("LooseButton : the attached PadPanel is Null. Abort!"), std::string::npos);
}

TEST_F(L043PhoneTest, AFailingAppStepEndsOnlyItsCallback) {
    LoadPhone();
    // A press whose panel has no panel of the wanted type, from a timer and from a tween: the
    // error is logged and the frames go on.
    app->panelMap.erase(Delivery::EPanelType::Video);
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*app, 0.1f, [this] { app->ChangePanel(Delivery::EPanelType::Video); });
    engine::tween::DelayedCall(0.2f, [this] { app->ChangePanel(static_cast<Delivery::EPanelType>(9)); });
    const double before = Now();
    StepSeconds(0.5);
    EXPECT_GT(Now(), before + 0.4);
    EXPECT_GE(Errors().size(), 2u);
    EXPECT_TRUE(Shown(Delivery::EPanelType::Home));
}

// Two callbacks due in one frame, the first failing: the error ends only the first, and the
// second runs in that same frame (a catch round the whole frame's timers or tweens would end
// both, or put the second off).
TEST_F(L043PhoneTest, TheNextCallbackOfAFrameRunsAfterOneThatThrows) {
    using Delivery::EPanelType;
    LoadPhone();
    app->panelMap.erase(EPanelType::Video);
    struct Case {
        const char* name;
        std::function<void(std::function<void()>, std::function<void()>)> schedule;
        EPanelType shown;
    };
    const Case cases[] = {
        {"timers", [this](std::function<void()> first, std::function<void()> second) {
             TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*app, 0.1f, std::move(first));
             TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*app, 0.1f, std::move(second));
         }, EPanelType::Delivery},
        {"tweens", [](std::function<void()> first, std::function<void()> second) {
             engine::tween::DelayedCall(0.1f, std::move(first));
             engine::tween::DelayedCall(0.1f, std::move(second));
         }, EPanelType::Game},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t errors = Errors().size();
        int thrownIn = -1, ranIn = -1;
        c.schedule(
            [&] {
                thrownIn = engine::Time::frameCount();
                app->ChangePanel(EPanelType::Video);
            },
            [&, to = c.shown] {
                ranIn = engine::Time::frameCount();
                app->ChangePanel(to);
            });
        ASSERT_TRUE(StepUntil([&] { return thrownIn >= 0; }, 1));
        EXPECT_EQ(ranIn, thrownIn);
        EXPECT_EQ(Errors().size(), errors + 1);
        StepSeconds(0.3);
        EXPECT_EQ(ranIn, thrownIn);
        EXPECT_TRUE(Shown(c.shown));
        EXPECT_EQ(Delivery::DeliveryPhonePanel::Current(), &Panel(c.shown));
    }
}

// The buttons by their panel's type and index: Home 0..2 lead to their panels, Hub 0 home, and a
// button on the Calling or the Game panel runs the base step only (the Game panel's Play starts
// the burger game through the scene's binding of that step; the Calling panel's button does
// nothing at all).
TEST_F(L043PhoneTest, ButtonsDispatchOnTheirPanelsTypeAndIndex) {
    using Delivery::EPanelType;
    LoadPhone();
    Press("Phone_Home_Game");
    StepSeconds(0.3);
    ASSERT_TRUE(Shown(EPanelType::Game));
    EXPECT_FALSE(app->isGameRunning);
    Press("Phone_Game_Start");
    EXPECT_TRUE(app->isGameRunning);
    EXPECT_EQ(Delivery::DeliveryPhonePanel::Current(), &Panel(EPanelType::Game));
    auto& onCalling = engine::GameObject::Create("CallingButton");
    onCalling.transform().SetParent(&Panel(EPanelType::Calling).transform(), false);
    onCalling.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    auto& calling = onCalling.AddComponent<Delivery::DeliveryClickableItem>();
    StepSeconds(0.05);
    const size_t lines = Lines().size();
    calling.InteractWith({}, nullptr);
    EXPECT_EQ(calling.attachedPanel.get(), &Panel(EPanelType::Calling));
    EXPECT_EQ(Delivery::DeliveryPhonePanel::Current(), &Panel(EPanelType::Game));
    EXPECT_FALSE(Delivery::DeliveryData::Instance()->IsCalling);
    StepSeconds(0.3);
    EXPECT_TRUE(Shown(EPanelType::Game));
    EXPECT_TRUE(Hidden(EPanelType::Calling));
    for (size_t i = lines; i < Lines().size(); ++i) EXPECT_EQ(Lines()[i].text.find("[TODO]"), std::string::npos) << Lines()[i].text;
    EXPECT_TRUE(Errors().empty());
}

TEST(L043Phone, TheDeliveryHandIsNeverTheMainActor) {
    engine::HeadlessEngine e;
    EXPECT_FALSE(engine::GameObject::Create("DeliveryHand").AddComponent<DeliveryFoodMainActorController>().isSetMainActor);
}

// The scene lays the delivery hand actor on the phone; it never becomes the level's main actor
// (the left hand stays it) and, registering no input, stays where the scene put it.
TEST_F(L043PhoneTest, TheSceneLaysTheDeliveryHandOnThePhoneBesideTheMainActor) {
    LoadPhone();
    auto& delivery = Find<DeliveryFoodMainActorController>();
    EXPECT_FALSE(delivery.isSetMainActor);
    ASSERT_NE(delivery.transform().parent(), nullptr);
    EXPECT_EQ(delivery.transform().parent()->gameObject().name(), "Phone");
    auto* manager = Codes::Modules::GameManager::InstanceOrNull();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetMainActor<WaitForCupNoodleMainActorController>(), hand.get());
    const engine::Vector3 at = delivery.transform().localPosition();
    StepSeconds(1.0);
    EXPECT_EQ(delivery.transform().localPosition(), at);
}

TEST(L043Phone, ListsAreValidatedAtLoad) {
    using Delivery::DeliveryPanelManager;
    using T = Delivery::EPanelType;
    EXPECT_NO_THROW(DeliveryPanelManager::ValidatePanels({T::Home, T::Calling, T::Video, T::Game, T::Delivery}, 3));
    EXPECT_THROW(DeliveryPanelManager::ValidatePanels({T::Home, T::Calling, T::Video, T::Game}, 3), std::invalid_argument);
    EXPECT_THROW(DeliveryPanelManager::ValidatePanels({T::Home, T::Home, T::Calling, T::Video, T::Game, T::Delivery}, 3), std::invalid_argument);
    EXPECT_THROW(DeliveryPanelManager::ValidatePanels({T::Home, T::Calling, T::Video, T::Game, T::Delivery}, 0), std::invalid_argument);
}

TEST(L043Phone, ContentPanelsAndWeakStatics) {
    engine::HeadlessEngine e;
    auto& phone = engine::GameObject::Create("Phone");
    auto make = [&](const char* name) { return &engine::GameObject::Create(name).transform(); };
    auto& control = phone.AddComponent<Delivery::PhoneContentControl>();
    control.deliveryPanel = make("D");
    control.gamePanel = make("G");
    control.videoPanel = make("V");
    control.callingPanel = make("C");
    e.step(30);
    EXPECT_NEAR(control.deliveryPanel->localScale().x, 1.0f, 1e-3f);
    for (auto* t : {control.gamePanel.get(), control.videoPanel.get(), control.callingPanel.get()}) {
        EXPECT_NEAR(t->localScale().x, 0.0f, 1e-3f);
        EXPECT_NEAR(t->localPosition().y, -4.5f, 1e-3f);
    }
    control.ShowGamePanel();
    e.step(30);
    EXPECT_NEAR(control.deliveryPanel->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(control.gamePanel->localScale().x, 1.0f, 1e-3f);
    // The app's statics do not outlive their objects.
    auto& panel = engine::GameObject::Create("P").AddComponent<Delivery::DeliveryPhonePanel>();
    panel.ShowPanel();
    EXPECT_EQ(Delivery::DeliveryPhonePanel::Current(), &panel);
    engine::Destroy(panel.gameObject());
    e.step(1);
    EXPECT_EQ(Delivery::DeliveryPhonePanel::Current(), nullptr);
    auto& manager = engine::GameObject::Create("App").AddComponent<Delivery::DeliveryPanelManager>();
    manager.videoAnims.push_back(&engine::GameObject::Create("Video"));
    e.step(1);
    EXPECT_NE(Delivery::DeliveryData::Instance(), nullptr);
    engine::Destroy(manager.gameObject());
    e.step(1);
    EXPECT_EQ(Delivery::DeliveryData::Instance(), nullptr);
}

TEST_F(L043ScenarioTest, RightHandComesInAndGoesOutWithTheControl) {
    Load();
    auto& fork = Find<RightHandSubController>();
    // Out at the start: at its hide mark, no input, the hide trigger hidden.
    StepSeconds(1.0);
    EXPECT_FALSE(fork.IsInputOn());
    EXPECT_FALSE(fork.hideForkTrigger->gameObject().activeSelf());
    EXPECT_NEAR((fork.transform().position() - fork.hidePositionMark->position()).magnitude(), 0.0f, 1e-3f);
    // The hide trigger with the control at the left hand sends nothing.
    const size_t changes = Count("Change Player Control Type:");
    fork.OnHideForkTriggerEnter();
    EXPECT_EQ(Count("Change Player Control Type:"), changes);
    // The control to the right hand: input on at once, busy for 1 s + the 0.5 s glide.
    Send(Command::ChangePlayerControlTypeCommand(EPlayerControlType::RightHand));
    EXPECT_TRUE(fork.IsInputOn());
    EXPECT_TRUE(fork.isBusy);
    StepSeconds(1.3);
    EXPECT_TRUE(fork.isBusy);
    const engine::Vector3 before = fork.transform().position();
    fork.PerformMove({-1, 0});
    StepSeconds(0.3);
    EXPECT_FALSE(fork.isBusy);
    EXPECT_NEAR((fork.transform().position() - fork.showPositionMark->position()).magnitude(), 0.0f, 1e-3f);
    EXPECT_NE(fork.transform().position().x, before.x);
    EXPECT_TRUE(fork.hideForkTrigger->gameObject().activeSelf());
    EXPECT_EQ(fork.handArea.Value(), ERightHandArea::TableArea);
    // A jab on the table: the rim solid for 0.2 s, the watch's button pressed (a second more).
    const float left = watch->currentCountdownTime;
    fork.PerformInteraction(true);
    EXPECT_FALSE(fork.cupCollider->isTrigger());
    EXPECT_NEAR(watch->currentCountdownTime, left + 1.0f, 0.05f);
    StepSeconds(0.25);
    EXPECT_TRUE(fork.cupCollider->isTrigger());
    fork.PerformInteraction(false);
    // A press over the rim shakes the fork and the bowl and touches nothing.
    fork.isInCup = true;
    StepSeconds(0.05);
    EXPECT_EQ(fork.handArea.Value(), ERightHandArea::CupArea);
    const float again = watch->currentCountdownTime;
    fork.PerformInteraction(true);
    EXPECT_NEAR(watch->currentCountdownTime, again, 0.05f);
    EXPECT_TRUE(fork.cupCollider->isTrigger());
    fork.isInCup = false;
    // The hide trigger with the control at the right hand gives it back: out, input off.
    fork.OnHideForkTriggerEnter();
    EXPECT_EQ(M().PlayerControlType.Value(), EPlayerControlType::LeftHand);
    EXPECT_FALSE(fork.IsInputOn());
    EXPECT_FALSE(fork.hideForkTrigger->gameObject().activeSelf());
    StepSeconds(0.6);
    EXPECT_NEAR((fork.transform().position() - fork.hidePositionMark->position()).magnitude(), 0.0f, 1e-3f);
}

// While the fork has control the lid is open: its peeled back and the left hand holding the tab
// leave clear what the player looks at or jabs then (the phone, the tablet, the watch and the
// bowl, their pictures and their touch areas).
TEST_F(L043ScenarioTest, TheOpenLidAndTheHandOnItsTabLeaveTheTableThingsClear) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return !hand->isBusy; }, 3));
    Press(0);
    auto& fork = Find<RightHandSubController>();
    ASSERT_TRUE(StepUntil([&] { return !fork.isBusy && lid->lidIsOpenProgress >= lid->lidIsOpenProgressMax - 1e-4f; }, 3));
    struct Box {
        std::string name;
        engine::Vector3 min, max;
    };
    auto boxesUnder = [](const char* root) {
        std::vector<Box> out;
        auto* go = engine::GameObject::Find(root);
        EXPECT_TRUE(go) << root;
        if (!go) return out;
        for (auto* r : go->GetComponentsInChildren<engine::SpriteRenderer>()) {
            const auto b = r->bounds();
            out.push_back({r->gameObject().name(), b.min(), b.max()});
        }
        for (auto* c : go->GetComponentsInChildren<engine::Collider2D>()) {
            const auto b = c->bounds();
            out.push_back({c->gameObject().name() + " (touch)", b.min(), b.max()});
        }
        return out;
    };
    std::vector<Box> covering = boxesUnder("HandWithTab");
    ASSERT_FALSE(covering.empty());
    const auto back = engine::GameObject::Find("l043_lid_back_silver")->GetComponent<engine::SpriteRenderer>()->bounds();
    covering.push_back({"l043_lid_back_silver", back.min(), back.max()});
    for (const auto& c : covering) EXPECT_LE(c.max.x, Scenes::L043::kOpenLidRightEdge + 1e-3f) << c.name;
    // The paper shows right of the fold line only, so the cup's inside shows where it is peeled.
    const float foldX = lid->lidLine->transform().position().x;
    for (const char* name : {"l043_lid_paper_cream", "l043_lid_logo_red", "l043_lid_back_silver"}) {
        auto* r = engine::GameObject::Find(name)->GetComponent<engine::SpriteRenderer>();
        EXPECT_NEAR(r->material()->GetVector("_ClipRange").x, foldX, 1e-3f) << name;
    }
    for (const char* root : {"Phone", "Tablet", "Watch", "Bowl"}) {
        const auto shown = boxesUnder(root);
        EXPECT_FALSE(shown.empty()) << root;
        for (const auto& s : shown)
            for (const auto& c : covering) {
                const bool overlap = s.min.x < c.max.x && c.min.x < s.max.x && s.min.y < c.max.y && c.min.y < s.max.y;
                EXPECT_FALSE(overlap) << s.name << " lies under " << c.name;
            }
    }
}

// The left hand through its states: starting (busy, input on), free, taking the tab (input off,
// on the tab), holding it (the hand with the tab, the lid's tab picture hidden), the lid closing
// (input on but busy) and free again; a press turns the finger only when the hand is free, and a
// release turns it back even when nothing was touched.
TEST_F(L043ScenarioTest, LeftHandStateTable) {
    Load();
    auto fingerZ = [&] { return hand->finger->localEulerAngles().z; };
    auto parentIs = [&](const engine::Transform* t) { return hand->transform().parent() == t; };
    struct Row {
        const char* state;
        bool input, busy, onTab, withTab;
    };
    auto check = [&](const Row& r) {
        SCOPED_TRACE(r.state);
        EXPECT_EQ(hand->IsInputOn(), r.input);
        EXPECT_EQ(hand->isBusy, r.busy);
        EXPECT_TRUE(parentIs(r.onTab ? hand->tabLocator.get() : hand->cutscene1.get()));
        EXPECT_EQ(hand->handWithTab->gameObject().activeSelf(), r.withTab);
        EXPECT_EQ(hand->emptyHand->gameObject().activeSelf(), !r.withTab);
        EXPECT_EQ(hand->tabSpriteRenderer->gameObject().activeSelf(), !r.withTab);
    };
    StepSeconds(0.2);
    check({"starting", true, true, false, false});
    hand->PerformInteraction(true);
    StepSeconds(0.3);
    EXPECT_NEAR(fingerZ(), hand->fingerRotOri, 1e-3f);
    ASSERT_TRUE(StepUntil([&] { return !hand->isBusy; }, 2));
    check({"free", true, false, false, false});
    hand->PerformInteraction(true);
    StepSeconds(0.3);
    EXPECT_NEAR(fingerZ(), hand->fingerRotPressed, 1e-3f);
    hand->PerformInteraction(false);
    StepSeconds(0.3);
    EXPECT_NEAR(fingerZ(), hand->fingerRotOri, 1e-3f);
    Send(Command::ChangePlayerControlTypeCommand(EPlayerControlType::RightHand));
    StepSeconds(0.1);
    check({"taking the tab", false, false, true, false});
    StepSeconds(0.5);
    check({"holding the tab", false, false, true, true});
    Send(Command::ChangePlayerControlTypeCommand(EPlayerControlType::LeftHand));
    StepSeconds(0.2);
    check({"lid closing", true, true, true, true});
    hand->PerformInteraction(true);
    StepSeconds(0.3);
    EXPECT_NEAR(fingerZ(), hand->fingerRotOri, 1e-3f);
    StepSeconds(1.2);
    check({"free again", true, false, false, false});
}

// The table props come back to their poses however quickly they are touched again.
TEST_F(L043ScenarioTest, TablePropsComeBackAfterQuickTouches) {
    Load();
    auto& box = Find<InteractablePizzaBox>();
    auto& side = Find<InteractableCupNoodleSide>();
    auto& napkin = Find<InteractableNapkin>();
    StepSeconds(0.1);
    const engine::Vector3 lidAt = box.lid->localPosition();
    const engine::Vector3 sideAngles = side.transform().eulerAngles();
    for (int i = 0; i < 3; ++i) {
        box.InteractWith({}, nullptr);
        side.InteractWith({}, nullptr);
        napkin.InteractWith({}, nullptr);
        StepSeconds(0.05);
    }
    EXPECT_GT(napkin.napkinStretch->amount(), 0.0f);
    StepSeconds(0.6);
    EXPECT_NEAR((box.lid->localPosition() - lidAt).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((side.transform().eulerAngles() - sideAngles).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(napkin.napkinStretch->amount(), 0.0f, 1e-4f);
    EXPECT_NEAR(napkin.napkinBrokenStretch->amount(), 0.0f, 1e-4f);
    EXPECT_TRUE(Errors().empty());
}

// The noodle block floats inside the cup: its picture's corners lie within the cup's inside
// (the white of the cup's round picture, inside its grey rim), and the lid's paper covers the
// cup's inside and what floats in it while the lid is shut.
TEST_F(L043ScenarioTest, TheNoodleBlockSitsInsideTheCup) {
    Load();
    StepSeconds(0.1);
    auto bounds = [](const char* name) { return engine::GameObject::Find(name)->GetComponent<engine::SpriteRenderer>()->bounds(); };
    const auto cup = bounds("l043_cup_side_white");
    const float inside = cup.extents.x * 0.94f;
    const auto block = bounds("l043_cup_noodle_block_tan");
    for (float x : {block.min().x, block.max().x})
        for (float y : {block.min().y, block.max().y})
            EXPECT_LT(std::hypot(x - cup.center.x, y - cup.center.y), inside) << x << ", " << y;
    auto* paper = engine::GameObject::Find("l043_lid_paper_cream")->GetComponent<engine::SpriteRenderer>();
    EXPECT_LE(paper->material()->GetVector("_ClipRange").x, paper->bounds().min().x + 1e-3f);
    for (const char* inCup : {"l043_cup_noodle_block_tan", "l043_golf_hole_dark", "l043_golf_ball_final_gold"}) {
        auto* r = engine::GameObject::Find(inCup)->GetComponent<engine::SpriteRenderer>();
        const int order = r->GetComponentInParent<engine::SortingGroup>() ? r->GetComponentInParent<engine::SortingGroup>()->sortingOrder()
                                                                          : r->sortingOrder();
        EXPECT_GT(order, engine::GameObject::Find("l043_cup_side_white")->GetComponent<engine::SpriteRenderer>()->sortingOrder()) << inCup;
        EXPECT_LT(order, paper->sortingOrder()) << inCup;
    }
}

TEST_F(L043ScenarioTest, IdleEndsWellCookedAtTheWatchWithNoAchievement) {
    Load();
    EXPECT_EQ(lid->sealUnits.size(), static_cast<size_t>(Scenes::L043::kLidSegmentCount));
    EXPECT_EQ(Leaking(), std::vector<int>{3});
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 125));
    EXPECT_TRUE(timer->isCooked);
    EXPECT_TRUE(flow->normalEndGroup->activeSelf());
    EXPECT_FALSE(flow->noodleBlockEndGroup->activeSelf());
    EXPECT_TRUE(flow->wellCookedNoodleInBowl->activeSelf());
    EXPECT_EQ(Count("Change Player Control Type: RightHand"), 1u);
    EXPECT_EQ(watch->timeText->text(), "00:00");
    // The watch asks once; later frames change nothing.
    StepSeconds(3);
    EXPECT_EQ(Count("[State Machine Log] - enter End"), 1u);
    EXPECT_FALSE(Logged("Achievement:"));
    EXPECT_TRUE(watch->isCountdownFinished);
    const float left = watch->currentCountdownTime;
    watch->AddTime();
    EXPECT_EQ(watch->currentCountdownTime, left);
}

TEST_F(L043ScenarioTest, SealGameInOrderWinsAndWrongOrderResets) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return !hand->isBusy; }, 3));
    // Pressing a sealed rim segment only shakes the bowl.
    Press(7);
    EXPECT_EQ(lid->sealStep, -1);
    EXPECT_FALSE(Logged("Reset Seal Game"));
    // The start segment, then the second of the first pair first: a reset.
    Press(3);
    EXPECT_EQ(Leaking(), (std::vector<int>{5, 9}));
    Press(9);
    Press(5);
    EXPECT_EQ(Count("Reset Seal Game"), 1u);
    EXPECT_EQ(Leaking(), std::vector<int>{3});
    EXPECT_EQ(lid->sealStep, -1);
    // In order: "Leak next pair" once, "End Seal Game" once, "L043_A2".
    for (int i : {3, 5, 9, 12, 15}) Press(i);
    EXPECT_EQ(Count("Leak next pair"), 1u);
    EXPECT_EQ(Count("End Seal Game"), 1u);
    EXPECT_EQ(Count("Achievement: L043_A2 is unlocked!"), 1u);
    EXPECT_TRUE(Unlocked("L043_A2"));
    EXPECT_TRUE(Leaking().empty());
    // Segments pressed while the fork hand has control do nothing at all.
    Send(Command::ChangePlayerControlTypeCommand(EPlayerControlType::RightHand));
    const size_t lines = Lines().size();
    Press(5);
    EXPECT_EQ(Lines().size(), lines);
}

TEST_F(L043ScenarioTest, LidShapeAtShutAndOpen) {
    Load();
    lid->lidRadius = 10.25f;
    struct Row {
        float p, back, line, length, tab;
    };
    for (const Row& r : {Row{0.0f, -20.5f, -10.25f, 0.0f, -10.25f}, Row{0.8f, 12.3f, 6.15f, 16.4f, 22.55f}}) {
        lid->lidIsOpenProgress = r.p;
        lid->UpdateLidShape();
        EXPECT_NEAR(lid->lidBack->transform().localPosition().x, r.back, 1e-3f);
        EXPECT_NEAR(lid->lidLine->transform().localPosition().x, r.line, 1e-3f);
        EXPECT_NEAR(lid->lidLine->size().x, r.length, 1e-3f);
        EXPECT_NEAR(lid->lidLine->size().y, 0.1f, 1e-6f);
        EXPECT_NEAR(lid->tabLocator->localPosition().x, r.tab, 1e-3f);
    }
}

TEST_F(L043ScenarioTest, TabBeforeCookedOpensTheLidAndPlayGoesOn) {
    Load();
    // The left hand ignores input for its first 1.5 s (the set-up's close of the shut lid).
    EXPECT_TRUE(hand->isBusy);
    ASSERT_TRUE(StepUntil([&] { return !hand->isBusy; }, 3));
    EXPECT_GT(Now(), 1.2);
    Press(0);
    EXPECT_EQ(M().PlayerControlType.Value(), EPlayerControlType::RightHand);
    EXPECT_FALSE(hand->IsInputOn());
    StepSeconds(2);
    EXPECT_FALSE(M().LidIsFullyClosed.Value());
    EXPECT_NEAR(lid->lidIsOpenProgress, 0.8f, 1e-4f);
    EXPECT_TRUE(hand->handWithTab->gameObject().activeSelf());
    EXPECT_FALSE(flow->hasEnded);
    // No steam while open; after the close exactly the leaking segment steams again.
    for (auto* u : lid->sealUnits) EXPECT_FALSE(u->VaporOn()) << u->unitIndex;
    Send(Command::ChangePlayerControlTypeCommand(EPlayerControlType::LeftHand));
    EXPECT_TRUE(hand->isBusy);
    StepSeconds(1.7);
    EXPECT_TRUE(M().LidIsFullyClosed.Value());
    EXPECT_FALSE(hand->isBusy);
    for (auto* u : lid->sealUnits) EXPECT_EQ(u->VaporOn(), u->unitIndex == 3) << u->unitIndex;
    // A repeated control change logs and moves no hand.
    const size_t changes = Count("Change Player Control Type: LeftHand");
    Send(Command::ChangePlayerControlTypeCommand(EPlayerControlType::LeftHand));
    EXPECT_EQ(Count("Change Player Control Type: LeftHand"), changes + 1);
    EXPECT_FALSE(hand->isBusy);
}

TEST_F(L043ScenarioTest, TabWithCookedNoodlesEndsAndTheWatchChangesNothing) {
    Load();
    timer->isCooked = true;
    ASSERT_TRUE(StepUntil([&] { return !hand->isBusy; }, 3));
    StepSeconds(5);
    Press(0);
    EXPECT_TRUE(flow->hasEnded);
    StepSeconds(0.1);
    EXPECT_TRUE(flow->IsInState("End"));
    EXPECT_TRUE(flow->normalEndGroup->activeSelf());
    StepSeconds(2);
    EXPECT_NEAR(lid->lidIsOpenProgress, 0.8f, 1e-4f);
    watch->currentCountdownTime = 0.05f;
    StepSeconds(0.2);
    EXPECT_TRUE(watch->isCountdownFinished);
    EXPECT_EQ(Count("[State Machine Log] - enter End"), 1u);
    EXPECT_FALSE(Logged("Achievement: L043_A1"));
}

TEST_F(L043ScenarioTest, WatchWithTheLidOpenGivesTheNoodleBlock) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return !hand->isBusy; }, 3));
    Press(0);
    StepSeconds(1);
    // The fork hand already has control: the watch sends no control change.
    const size_t changes = Count("Change Player Control Type:");
    watch->currentCountdownTime = 0.05f;
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 1));
    EXPECT_EQ(Count("Change Player Control Type:"), changes);
    EXPECT_TRUE(flow->noodleBlockEndGroup->activeSelf());
    EXPECT_FALSE(flow->normalEndGroup->activeSelf());
    EXPECT_TRUE(flow->noodleBlockInBowl->activeSelf());
    EXPECT_EQ(Count("Achievement: L043_A1 is unlocked!"), 1u);
    EXPECT_TRUE(Unlocked("L043_A1"));
}

TEST_F(L043ScenarioTest, WatchMaximumFlashesAndUnlocks) {
    Load();
    watch->currentCountdownTime = 179.5f;
    watch->AddTime();
    EXPECT_EQ(watch->currentCountdownTime, 180.0f);
    EXPECT_EQ(watch->timeText->color(), watch->reachLimitFlashColor);
    StepSeconds(0.6);
    EXPECT_EQ(Count("Achievement: L043_A0 is unlocked!"), 1u);
    EXPECT_EQ(watch->timeText->color(), watch->normalTextColor);
    // At the maximum a press flashes and unlocks again (the key stays achieved).
    watch->currentCountdownTime = 180.0f;
    watch->AddTime();
    EXPECT_EQ(watch->currentCountdownTime, 180.0f);
    StepSeconds(0.6);
    EXPECT_EQ(Count("Achievement: L043_A0 is unlocked!"), 2u);
    EXPECT_TRUE(Unlocked("L043_A0"));
    EXPECT_TRUE(Errors().empty());
}

// Every picture the scene tints draws in that tint: a tinted picture is a white shape (a texture
// whose middle is white), never a stand-in whose name colour the tint would multiply (the watch's
// orange button drew green, the palm reddish).
TEST_F(L043ScenarioTest, TintedPicturesDrawTheColourTheSceneSets) {
    Load();
    int tinted = 0;
    for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>(true)) {
        if (!r->sprite() || r->color() == engine::Color::white()) continue;
        SCOPED_TRACE(r->gameObject().name());
        ++tinted;
        const auto& texture = r->sprite()->texture();
        ASSERT_TRUE(texture) << "a tinted stand-in draws its name colour times the tint";
        const auto& rect = r->sprite()->rect();
        const engine::Color middle = texture->GetPixel(static_cast<int>(rect.x + rect.width / 2), static_cast<int>(rect.y + rect.height / 2));
        EXPECT_GT(middle.r, 0.99f);
        EXPECT_GT(middle.g, 0.99f);
        EXPECT_GT(middle.b, 0.99f);
    }
    EXPECT_GT(tinted, 20);
    const struct {
        const char* name;
        engine::Color color;
    } named[] = {{"l043_watch_button_orange", engine::Color(0.95f, 0.55f, 0.2f, 1)},
                 {"l043_left_hand_palm_skin", engine::Color(0.96f, 0.76f, 0.6f, 1)}};
    for (const auto& n : named) {
        SCOPED_TRACE(n.name);
        auto* go = engine::GameObject::Find(n.name);
        ASSERT_TRUE(go);
        auto* r = go->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(r && r->sprite() && r->sprite()->texture());
        EXPECT_EQ(r->color(), n.color);
    }
}

// What a player must tell apart reads as what it is: the watch's button keeps its word, the
// tablet its name, and the cup and its paper lid are round seen from above (their pictures are
// clear at the corners and full in the middle).
TEST_F(L043ScenarioTest, StandInsReadAsWhatTheyAre) {
    Load();
    const struct {
        const char* name;
        const char* text;
    } words[] = {{"WatchButtonWord", "+1s"}, {"TabletWord", "Tablet"}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.name);
        auto* go = engine::GameObject::Find(w.name);
        ASSERT_TRUE(go);
        EXPECT_TRUE(go->activeInHierarchy());
        ASSERT_TRUE(go->GetComponent<engine::WorldText>());
        EXPECT_EQ(go->GetComponent<engine::WorldText>()->text(), w.text);
    }
    for (const char* name : {"l043_cup_side_white", "l043_lid_paper_cream"}) {
        SCOPED_TRACE(name);
        auto* go = engine::GameObject::Find(name);
        ASSERT_TRUE(go);
        auto* r = go->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(r && r->sprite() && r->sprite()->texture());
        const auto& texture = *r->sprite()->texture();
        const auto& rect = r->sprite()->rect();
        EXPECT_LT(texture.GetPixel(static_cast<int>(rect.x) + 1, static_cast<int>(rect.y) + 1).a, 0.01f);
        EXPECT_GT(texture.GetPixel(static_cast<int>(rect.x + rect.width / 2), static_cast<int>(rect.y + rect.height / 2)).a, 0.99f);
    }
}

}  // namespace

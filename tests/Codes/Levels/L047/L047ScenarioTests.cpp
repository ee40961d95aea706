// Level "L047" played headless and seeded, in its authored scene: the grill (its stages, the cell
// positions, the kebab's move table, cooking and burning per face, the input buffer, the hand's
// timelines), the pool (the first rise's sticker, the climb), the tables' leave and refill rules,
// the chatter's lines, Vickey's talk time and re-aim, the deferred Vickey, and the values the
// level's components cannot use (logged and passed over) and a replay's fresh model.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/L047/Container/InSwimPartyContainer.h"
#include "Codes/Levels/L047/Container/ViewController/GrillGame/GrillGame.h"
#include "Codes/Levels/L047/Container/ViewController/PartyControllers.h"
#include "Codes/Levels/L047/Container/ViewController/Pool/PoolControllers.h"
#include "Codes/Levels/L047/InSwimPartyMainActorController.h"
#include "Codes/Levels/L047/Interaction/PartyInteractables.h"
#include "Codes/Levels/L047/L047LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scenes/L047/L047Scene.h"

namespace {

using namespace Codes::Levels::L047;
using namespace Codes::Levels::L047::Container;
using namespace Codes::Levels::L047::Container::ViewController;
using namespace Codes::Levels::L047::Container::ViewController::GrillGame;
using namespace Codes::Levels::L047::Container::ViewController::Pool;
namespace Cmd = Codes::Levels::L047::Container::Command;
using engine::Vector2;
using engine::Vector3;
using ECook = MeatBlockController::ECookState;

// Hears the level's events in the level's container.
class L047EventProbe : public InSwimPartyViewController {
public:
    ENGINE_TYPE_NAME(L047EventProbe)
    std::vector<bool> drops;
    int finishedSteps = 0;
    int burns = 0;
    int starts = 0;
    int vickeyMoves = 0;
    int walks = 0;
    std::vector<std::pair<int, int>> cooks;
    void Start() override {
        using MorvLib::MVCContainer::Listen;
        Listen<Event::NotifyDropKebabArgs>(*this, [this](const Event::NotifyDropKebabArgs& a) { drops.push_back(a.TurnIn); });
        Listen<Event::NotifyFinishMoveKebabArgs>(*this, [this] { ++finishedSteps; });
        Listen<Event::NotifyBurnKebabArgs>(*this, [this] { ++burns; });
        Listen<Event::NotifyStartConversationArgs>(*this, [this] { ++starts; });
        Listen<Event::NotifyMoveVickeyArgs>(*this, [this] { ++vickeyMoves; });
        Listen<Event::NotifyCookMeatArgs>(*this, [this](const Event::NotifyCookMeatArgs& a) { cooks.emplace_back(a.GridX, a.GridY); });
        InSwimPartyContainer::LiveModel()->AdamState.Subscribe(*this, [this](EAdamState s) { walks += s == EAdamState::Walking ? 1 : 0; });
    }
};

class L047ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const std::function<void()>& before = {}) {
        StartAchievements();
        LoadLevel("L047", before);
        flow = &Find<L047LevelFlow>();
        adam = &Find<InSwimPartyMainActorController>();
        probe = &engine::GameObject::Create("L047Probe").AddComponent<L047EventProbe>();
        StepSeconds(0.05);
    }
    template <class C>
    void Send(C&& command) {
        InSwimPartyContainer::Container()->SendCommand(command);
    }
    InSwimPartyModel& Model() { return *InSwimPartyContainer::LiveModel(); }
    template <class T>
    T& Named(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        if (!go || !go->GetComponent<T>()) throw std::runtime_error("no " + name);
        return *go->GetComponent<T>();
    }
    int ErrorsWith(const std::string& fragment) const {
        int n = 0;
        for (const auto& e : Errors()) n += e.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
    // Adam grills; the hand's first kebab lies on its start cell.
    KebabController& GrillAndPlace() {
        Send(Cmd::SwitchAdamStateCommand(EAdamState::Grilling));
        auto& hand = Find<KebabHandController>();
        EXPECT_TRUE(StepUntil([&] { return hand.currentKebab && hand.currentKebab->inGrid; }, 10));
        return *hand.currentKebab;
    }
    void Step(KebabController& kebab, Vector2 d) {
        Send(Cmd::MoveKebabCommand(d));
        StepUntil([&] { return !kebab.inTween; }, 2);
    }
    static std::vector<MeatBlockController*> Blocks(KebabController& k) {
        std::vector<MeatBlockController*> out;
        for (auto& m : k.meatControllers) out.push_back(m.get());
        return out;
    }

    engine::Ref<L047LevelFlow> flow;
    engine::Ref<InSwimPartyMainActorController> adam;
    engine::Ref<L047EventProbe> probe;
};

// ---------------------------------------------------------------- the grill

TEST_F(L047ScenarioTest, TheGrillLightsOneStagePerKebabAndCompletesAfterTheLast) {
    Load();
    auto& grill = Find<GrillController>();
    // Cell (0, 0) at the grid's origin; (2, 1) 5.04 to the right and 2.52 above, the same z.
    const Vector3 origin = GrillController::GridCoordToPos({0, 0});
    EXPECT_NEAR(origin.x, Scenes::L047::kGridOrigin.x, 1e-4f);
    EXPECT_NEAR(origin.y, Scenes::L047::kGridOrigin.y, 1e-4f);
    const Vector3 cell = GrillController::GridCoordToPos({2, 1});
    EXPECT_NEAR(cell.x - origin.x, 5.04f, 1e-4f);
    EXPECT_NEAR(cell.y - origin.y, 2.52f, 1e-4f);
    EXPECT_EQ(cell.z, origin.z);
    auto fires = [&] {
        int n = 0;
        for (auto* f : grill.fireContainer->gameObject().GetComponentsInChildren<GrillFire>()) n += f->gameObject().activeInHierarchy() ? 1 : 0;
        return n;
    };
    ASSERT_EQ(grill.fireCoords.size(), 2u);
    EXPECT_EQ(grill.activeFireCoords, grill.fireCoords[0].coordSet);
    EXPECT_EQ(fires(), 6);
    // A finished step cooks at every burning cell of the stage, in its order.
    probe->cooks.clear();
    grill.OnKebabMoveFinished();
    ASSERT_EQ(probe->cooks.size(), 6u);
    EXPECT_EQ(probe->cooks.front(), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(probe->cooks.back(), (std::pair<int, int>{2, 2}));
    Send(Cmd::IncrementNumCompletedKebabs());
    EXPECT_EQ(grill.activeFireCoords, grill.fireCoords[1].coordSet);
    StepSeconds(0.5);  // the old flames have shrunk away
    EXPECT_EQ(fires(), 6);
    EXPECT_FALSE(Logged("Achievement: L047_A2"));
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Grilling));
    Send(Cmd::IncrementNumCompletedKebabs());
    StepSeconds(0.5);
    EXPECT_EQ(fires(), 0);
    EXPECT_TRUE(Unlocked("L047_A2"));
    EXPECT_EQ(LinesWith("Achievement: L047_A2 is unlocked!").size(), 1u);
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Walking);
    EXPECT_TRUE(adam->kebab->gameObject().activeSelf());
    // The grill spot can no longer be found; a step after the end still cooks at the last cells.
    EXPECT_FALSE(Find<Interaction::GrillInteractable>().interactionTrigger->enabled());
    probe->cooks.clear();
    grill.OnKebabMoveFinished();
    EXPECT_EQ(probe->cooks.size(), 6u);
}

TEST_F(L047ScenarioTest, TheKebabMoveTable) {
    Load();
    auto& kebab = GrillAndPlace();
    EXPECT_EQ(kebab.rootCoord, (GrillController::GridCoords{0, 0}));
    // Steps off the grid are refused: left at x 0, down at y 0, right at x 13, up at y 5.
    struct Row {
        int x, y;
        Vector2 d;
        bool valid;
    };
    for (const Row& r : {Row{0, 0, {-1, 0}, false}, Row{0, 0, {0, -1}, false}, Row{0, 0, {1, 0}, true}, Row{0, 0, {0, 1}, true},
                         Row{13, 2, {1, 0}, false}, Row{13, 2, {-1, 0}, true}, Row{4, 5, {0, 1}, false}, Row{4, 5, {0, -1}, true},
                         Row{12, 4, {1, 0}, true}, Row{1, 1, {-1, 0}, true}}) {
        SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
        kebab.rootCoord = {r.x, r.y};
        EXPECT_EQ(kebab.IsValidMove(r.d), r.valid);
    }
    kebab.rootCoord = kebab.targetCoord = {0, 0};
    // A bump: no finished step, nothing cooked, the skewer not mirrored, the faces as they were.
    const bool flip = kebab.kebabRenderer->flipX();
    const int finished = probe->finishedSteps;
    Step(kebab, {-1, 0});
    Step(kebab, {0, -1});
    EXPECT_EQ(probe->finishedSteps, finished);
    EXPECT_EQ(kebab.kebabRenderer->flipX(), flip);
    EXPECT_EQ(kebab.rootCoord, (GrillController::GridCoords{0, 0}));
    for (auto* b : Blocks(kebab)) EXPECT_EQ(b->backSideState, ECook::Uncooked);
    // A slide up mirrors the skewer too and ends as a finished step.
    Step(kebab, {0, 1});
    EXPECT_EQ(kebab.rootCoord, (GrillController::GridCoords{0, 1}));
    EXPECT_EQ(probe->finishedSteps, finished + 1);
    EXPECT_NE(kebab.kebabRenderer->flipX(), flip);
    Step(kebab, {0, -1});
    // A step right from column 13 with a block not done is a bump; with every block done, the hand-in.
    kebab.rootCoord = kebab.targetCoord = {13, 0};
    probe->drops.clear();
    Step(kebab, {1, 0});
    EXPECT_TRUE(probe->drops.empty());
    EXPECT_EQ(kebab.rootCoord.x, 13);
    for (auto* b : Blocks(kebab)) b->frontSideState = b->backSideState = ECook::Cooked;
    Send(Cmd::MoveKebabCommand(Vector2{1, 0}));
    ASSERT_EQ(probe->drops.size(), 1u);
    EXPECT_TRUE(probe->drops[0]);
    EXPECT_FALSE(kebab.inGrid);
    // The hand crosses the close-up at 4 units a second: from column 0, where the kebab still
    // stands, to the turn-in point at the right takes about 9 s.
    EXPECT_TRUE(StepUntil([&] { return Logged("L047: a kebab is handed in"); }, 12));
    EXPECT_EQ(Model().NumCompletedKebabs.Value(), 1);
}

TEST_F(L047ScenarioTest, CookAndBurnPerFace) {
    Load();
    auto& kebab = GrillAndPlace();
    auto blocks = Blocks(kebab);
    ASSERT_EQ(blocks.size(), 3u);
    // A roll onto the burning column 1: the faces swap at 0.15 s, then the back is cooked at the end.
    Step(kebab, {1, 0});
    for (auto* b : blocks) {
        EXPECT_EQ(b->backSideState, ECook::Cooked);
        EXPECT_EQ(b->frontSideState, ECook::Uncooked);
    }
    // The next roll (column 2, burning too) swaps them: the other face is cooked; every block done.
    Step(kebab, {1, 0});
    for (auto* b : blocks) EXPECT_TRUE(b->IsCooked());
    EXPECT_EQ(probe->burns, 0);
    // A done block on a burning cell burns at its next cook: a slide up keeps the blocks on
    // column 2; rows 1 and 2 burn (two burns), the kebab orders one throw-away 0.5 s after the first.
    probe->drops.clear();
    Send(Cmd::MoveKebabCommand(Vector2{0, 1}));
    ASSERT_TRUE(StepUntil([&] { return probe->burns > 0; }, 2));
    const double burnt = Now();
    EXPECT_EQ(probe->burns, 2);
    EXPECT_TRUE(kebab.burning);
    EXPECT_EQ(blocks[0]->backSideState, ECook::Burnt);
    EXPECT_EQ(blocks[0]->frontSideState, ECook::Burnt);
    EXPECT_EQ(blocks[2]->backSideState, ECook::Cooked);  // row 3 has no fire
    // Input after the burn changes nothing.
    Send(Cmd::MoveKebabCommand(Vector2{1, 0}));
    EXPECT_FALSE(kebab.inTween);
    ASSERT_TRUE(StepUntil([&] { return !probe->drops.empty(); }, 2));
    EXPECT_NEAR(Now() - burnt, 0.5, 0.04);
    EXPECT_EQ(probe->drops.size(), 1u);
    EXPECT_FALSE(probe->drops[0]);
}

TEST_F(L047ScenarioTest, TheInputBufferHoldsTheLastInputOfTheStepsLastPart) {
    Load();
    auto& kebab = GrillAndPlace();
    EXPECT_NEAR(kebab.bufferWindowStart, 0.35f, 1e-5f);
    Send(Cmd::MoveKebabCommand(Vector2{0, 1}));
    const double start = Now();
    StepUntil([&] { return Now() - start >= 0.3; }, 1);
    Send(Cmd::MoveKebabCommand(Vector2{1, 0}));  // before 0.35 s: ignored
    EXPECT_FALSE(kebab.bufferMove);
    StepUntil([&] { return kebab.canBuffer; }, 1);
    EXPECT_NEAR(Now() - start, 0.35, 0.02);
    Send(Cmd::MoveKebabCommand(Vector2{1, 0}));
    Send(Cmd::MoveKebabCommand(Vector2{0, 1}));  // the later one in the window replaces it
    EXPECT_TRUE(kebab.bufferMove);
    EXPECT_EQ(kebab.bufferDir, (Vector2{0, 1}));
    StepUntil([&] { return kebab.rootCoord.y == 2; }, 2);
    StepUntil([&] { return !kebab.inTween; }, 2);
    EXPECT_EQ(kebab.rootCoord, (GrillController::GridCoords{0, 2}));
    EXPECT_NEAR(Now() - start, 1.0, 0.04);
}

TEST_F(L047ScenarioTest, TheHandsTimelines) {
    Load();
    auto& hand = Find<KebabHandController>();
    // At the start Adam walks: one drop order, which finds no kebab.
    EXPECT_FALSE(hand.currentKebab);
    auto& kebab = GrillAndPlace();
    engine::Ref<KebabController> first(&kebab);
    // Leaving the grill while the hand holds a kebab on the grid throws it: the swing starts at
    // 0 s, the kebab leaves the hand at 0.3 s, the swing ends at 1.5 s; it is destroyed on arrival.
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Walking));
    const double thrown = Now();
    EXPECT_TRUE(hand.inTween);
    StepUntil([&] { return kebab.transform().parent() == hand.throwKebabContainer.get(); }, 1);
    EXPECT_NEAR(Now() - thrown, 0.3, 0.03);
    StepUntil([&] { return !hand.inTween; }, 3);
    EXPECT_NEAR(Now() - thrown, 1.5, 0.03);
    StepUntil([&] { return !first; }, 5);
    EXPECT_FALSE(first);
    // Adam back at the grill during the 2 s pause: the hand is reset and fetches at once.
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Grilling));
    EXPECT_TRUE(hand.inTween);
    ASSERT_TRUE(StepUntil([&] { return hand.currentKebab && hand.currentKebab->inGrid; }, 10));
    // A burnt kebab: thrown, then the next fetch 2 s after the swing (3.5 s after the throw order).
    auto& second = *hand.currentKebab;
    Send(Cmd::DropKebabCommand(false));
    const double order = Now();
    StepUntil([&] { return !hand.inTween; }, 3);
    StepUntil([&] { return hand.inTween; }, 4);
    EXPECT_NEAR(Now() - order, 3.5, 0.04);
    (void)second;
    // Leaving the grill while the hand fetches: the drop order is ignored; the fetch still brings
    // a kebab and lays it on the grid, where it waits untouched.
    ASSERT_TRUE(hand.inTween);
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Walking));
    EXPECT_TRUE(hand.inTween);
    ASSERT_TRUE(StepUntil([&] { return hand.currentKebab && hand.currentKebab->inGrid; }, 10));
    engine::Ref<KebabController> waiting(hand.currentKebab.get());
    StepSeconds(3);
    EXPECT_TRUE(waiting && waiting->inGrid);
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Grilling));
    StepSeconds(0.02);
    EXPECT_FALSE(waiting);  // grilling again destroys it (at the frame's end) and fetches anew
    ASSERT_TRUE(StepUntil([&] { return hand.currentKebab && hand.currentKebab->inGrid; }, 10));
    // Turn poses: left and right for 0.16 s; a step up shows none.
    Send(Cmd::MoveHandCommand(Vector2{0, 1}));
    EXPECT_TRUE(hand.noTurnGroup->gameObject().activeSelf());
    Send(Cmd::MoveHandCommand(Vector2{-1, 0}));
    EXPECT_TRUE(hand.leftTurnGroup->gameObject().activeSelf());
    EXPECT_FALSE(hand.noTurnGroup->gameObject().activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(hand.noTurnGroup->gameObject().activeSelf());
    EXPECT_FALSE(hand.leftTurnGroup->gameObject().activeSelf());
}

// ---------------------------------------------------------------- the pool

TEST_F(L047ScenarioTest, TheFirstRiseAloneUnlocksTheStickerAndTheClimbWalksAdamAgain) {
    Load();
    auto& head = Find<AdamInPoolController>();
    EXPECT_FALSE(head.headGroup->gameObject().activeSelf());
    EXPECT_FALSE(head.swimInput->IsInGameInputEnabled());
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Swimming));
    const double swim = Now();
    // The swim input is on at once, 0.3 s before the head shows.
    EXPECT_TRUE(head.swimInput->IsInGameInputEnabled());
    StepUntil([&] { return head.headGroup->gameObject().activeSelf(); }, 1);
    EXPECT_NEAR(Now() - swim, 0.3, 0.03);
    EXPECT_FALSE(Logged("Achievement: L047_A1"));
    StepUntil([&] { return Logged("Achievement: L047_A1 is unlocked!"); }, 2);
    EXPECT_NEAR(Now() - swim, 0.8, 0.04);
    EXPECT_NEAR(head.ClipY(), head.clipYOffset, 1e-3f);
    // The ladder: the head sinks; 2.5 s later Adam walks again; his lockout clears 0.6 s after.
    adam->lockout = true;
    Send(Cmd::StartLadderClimbCommand());
    const double climb = Now();
    EXPECT_FALSE(head.swimInput->IsInGameInputEnabled());
    StepUntil([&] { return Model().AdamState.Value() == EAdamState::Walking; }, 4);
    EXPECT_NEAR(Now() - climb, 2.5, 0.04);
    EXPECT_TRUE(adam->lockout);
    StepUntil([&] { return !adam->lockout; }, 2);
    EXPECT_NEAR(Now() - climb, 3.1, 0.05);
    // A second swim rises again without a second sticker line.
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Swimming));
    StepSeconds(1.0);
    EXPECT_EQ(LinesWith("Achievement: L047_A1").size(), 1u);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(L047ScenarioTest, TheFallSplashesTwoBelowItsStartAndClipsThere) {
    Load();
    const Vector3 p = adam->transform().localPosition();
    adam->FallIntoPool();
    auto* m = adam->clipMaterial.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetFloat(InSwimPartyMainActorController::EnableClipId()), 1.0f);
    const auto root = m->GetVector(InSwimPartyMainActorController::EllipseRootId());
    EXPECT_NEAR(root.x, p.x, 1e-4f);
    EXPECT_NEAR(root.y, p.y - 2.0f, 1e-4f);
    EXPECT_EQ(root.w, 0.0f);
    // The actor's own copy: the override's replacement, not the scene's material.
    EXPECT_EQ(adam->overrideSpineMaterial->replacementMaterial.get(), m);
    StepSeconds(0.6);
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Swimming);
    EXPECT_NEAR(adam->transform().localPosition().y, p.y - 13.0f, 0.05f);
}

TEST_F(L047ScenarioTest, VickeySettingOutOnAdamsWayToTheGrillKeepsHimWalking) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3));
    auto& spot = Find<Interaction::GrillInteractable>();
    spot.InteractWith(engine::RaycastHit2D{}, adam->interactableActor.get());
    StepSeconds(0.2);
    Send(Cmd::MoveVickeyCommand());
    // He walks on to the grill's spot and stands there, but does not grill.
    const Vector3 goal = spot.interactableMoveTarget->transform().position();
    ASSERT_TRUE(StepUntil([&] { return (adam->transform().position() - goal).magnitude() < 0.3f; }, 10));
    StepSeconds(0.5);
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Walking);
    EXPECT_FALSE(spot.interactionTrigger->enabled());
}

TEST_F(L047ScenarioTest, TheSwimmerTurnsWithSidewaysMovesOnlyAndASecondClimbWalksAdamAgain) {
    Load();
    auto& head = Find<AdamInPoolController>();
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Swimming));
    struct Row {
        Vector2 move;
        float scaleX;
    };
    // Left turns the head to 1, right to -1; straight up or down (x exactly 0) keeps the turn.
    for (const Row& r : {Row{{-1, 0}, 1}, Row{{0, 1}, 1}, Row{{1, 0}, -1}, Row{{0, -1}, -1}, Row{{0.5f, 0.5f}, -1}, Row{{-0.2f, 0.9f}, 1}}) {
        SCOPED_TRACE(testing::Message() << r.move.x << ", " << r.move.y);
        head.OnPerformMove(r.move);
        EXPECT_EQ(head.headGroup->localScale().x, r.scaleX);
    }
    head.OnCancelMove({1, 0});
    EXPECT_EQ(head.headGroup->localScale().x, 1.0f);
    // A second climb while one runs: a second climb 1.5 s after it, and Walking again.
    const int before = probe->walks;
    Send(Cmd::StartLadderClimbCommand());
    StepSeconds(1.0);
    Send(Cmd::StartLadderClimbCommand());
    StepSeconds(1.6);
    EXPECT_EQ(probe->walks - before, 1);
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Swimming));
    StepSeconds(1.2);
    EXPECT_EQ(probe->walks - before, 2);
    EXPECT_EQ(LinesWith("L047: Adam is out of the pool").size(), 2u);
}

// ---------------------------------------------------------------- the tables

TEST_F(L047ScenarioTest, TheTablesLeaveAndRefillRules) {
    Load();
    auto& table = Named<TableController>("PartyTableLeft");
    // Adam starts farther than 20 units: the first leave came at once; a second is refused while
    // its place is not refilled.
    EXPECT_TRUE(table.partyGoerLeaving);
    ASSERT_TRUE(StepUntil([&] { return !table.leftPartyGoer || !table.rightPartyGoer; }, 6));
    struct Row {
        float distance;
        bool refills;
    };
    // Between 10 and 20 (both ends included) nothing happens; nearer than 10 a newcomer comes.
    for (const Row& r : {Row{20.0f, false}, Row{15.0f, false}, Row{10.0f, false}, Row{9.9f, true}}) {
        SCOPED_TRACE(r.distance);
        adam->transform().SetPosition(table.transform().position() + Vector3{r.distance, 0, 0});
        table.CheckAdamDistance();
        EXPECT_EQ(table.leftPartyGoer && table.rightPartyGoer, r.refills);
    }
    EXPECT_FALSE(table.partyGoerLeaving);
    EXPECT_TRUE(table.onSpawnCooldown);
    // Near with both places taken: nothing more, however long.
    auto* left = table.leftPartyGoer.get();
    auto* right = table.rightPartyGoer.get();
    table.CheckAdamDistance();
    EXPECT_EQ(table.leftPartyGoer.get(), left);
    EXPECT_EQ(table.rightPartyGoer.get(), right);
    // Far during the cooldown: refused.
    adam->transform().SetPosition(table.transform().position() + Vector3{25, 0, 0});
    table.CheckAdamDistance();
    EXPECT_FALSE(table.partyGoerLeaving);
    // The newcomer's arrival sends one conversation start; the flow counts it.
    const int starts = probe->starts;
    ASSERT_TRUE(StepUntil([&] { return probe->starts > starts; }, 6));
    EXPECT_EQ(probe->starts, starts + 1);
    EXPECT_EQ(flow->tryTalkCount, 1);
    // Once the cooldown is over (10 to 20 s) the next leave goes.
    ASSERT_TRUE(StepUntil([&] { return !table.onSpawnCooldown; }, 21));
    table.CheckAdamDistance();
    EXPECT_TRUE(table.partyGoerLeaving);
}

TEST_F(L047ScenarioTest, OnlyTheFourthStartUnlocksTheConversationStickerThreeSecondsLater) {
    Load();
    for (int i = 0; i < 3; ++i) Send(Cmd::StartConversationCommand());
    StepSeconds(4);
    EXPECT_FALSE(Logged("Achievement: L047_A0"));
    Send(Cmd::StartConversationCommand());
    const double fourth = Now();
    Send(Cmd::StartConversationCommand());
    ASSERT_TRUE(StepUntil([&] { return Logged("Achievement: L047_A0 is unlocked!"); }, 4));
    EXPECT_NEAR(Now() - fourth, 3.0, 0.04);
    StepSeconds(4);
    EXPECT_EQ(LinesWith("Achievement: L047_A0").size(), 1u);
    EXPECT_TRUE(Unlocked("L047_A0"));
}

// ---------------------------------------------------------------- chatter, Vickey

TEST_F(L047ScenarioTest, AChatterLineHasFiveToSevenOfItsLettersAndItsTimeline) {
    Load();
    auto& bubble = *adam->leftChatterBubble;
    std::vector<int> lengths(8, 0);
    for (int i = 0; i < 30; ++i) {
        int finished = 0;
        bubble.Chatter(engine::LiveHandler<void()>::Bind(probe.get(), [&finished] { ++finished; }));
        const double start = Now();
        EXPECT_TRUE(bubble.Text().empty());
        ASSERT_TRUE(StepUntil([&] { return finished > 0; }, 2));
        const int n = static_cast<int>(bubble.Text().size());
        ASSERT_GE(n, 5);
        ASSERT_LE(n, 7);
        ++lengths[static_cast<size_t>(n)];
        for (char c : bubble.Text()) EXPECT_NE(std::string(ChatterBubble::ChatterChars).find(c), std::string::npos) << c;
        // Five letters close at 1.0 s, seven at 1.2 s.
        EXPECT_NEAR(Now() - start, 0.3 + 0.1 * (n - 1) + 0.3, 0.04);
    }
    EXPECT_GT(lengths[5], 0);
    EXPECT_GT(lengths[7], 0);
    // Cut off in its first 0.3 s: no letter, no action unless asked.
    int finished = 0;
    bubble.Chatter(engine::LiveHandler<void()>::Bind(probe.get(), [&finished] { ++finished; }));
    StepSeconds(0.1);
    bubble.ForceEndChatter(false);
    StepSeconds(1.5);
    EXPECT_TRUE(bubble.Text().empty());
    EXPECT_EQ(finished, 0);
    bubble.ForceEndChatter(true);
    EXPECT_EQ(finished, 1);
}

TEST_F(L047ScenarioTest, VickeysTalkTimeAndHerReAim) {
    struct Row {
        float walk, talk;
    };
    for (const Row& r : {Row{3, 7}, Row{0, 10}, Row{7.5f, 2.5f}, Row{8, 2}, Row{12, 2}}) {
        SCOPED_TRACE(r.walk);
        EXPECT_FLOAT_EQ(VickeyController::TalkTime(r.walk, 2, 8), r.talk);
        EXPECT_GE(r.walk + VickeyController::TalkTime(r.walk, 2, 8), 10.0f);
    }
    Load();
    auto& vickey = Find<VickeyController>();
    EXPECT_FALSE(vickey.talkTrigger->gameObject().activeSelf());
    Send(Cmd::MoveVickeyCommand());
    EXPECT_TRUE(vickey.talkTrigger->gameObject().activeSelf());
    const Vector2 aim = vickey.cacheWalkTarget;
    // Exactly 2 units from the point she walks to: the same aim; just over: she re-aims.
    adam->transform().SetPosition({aim.x + 2.0f, aim.y, 0});
    vickey.UpdateWalk();
    EXPECT_EQ(vickey.cacheWalkTarget, aim);
    adam->transform().SetPosition({aim.x + 2.01f, aim.y, 0});
    vickey.UpdateWalk();
    EXPECT_NEAR(vickey.cacheWalkTarget.x, aim.x + 2.01f, 1e-4f);
    // She reaches him: "End" at once, the walk time logged once, "Exit" after the talk.
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 30));
    const double end = Now();
    ASSERT_EQ(LinesWith("Vickey walk time was ").size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 12));
    EXPECT_GE(Now() - end, 2.0 - 0.04);
    EXPECT_EQ(LinesWith("Vickey walk time was ").size(), 1u);
}

TEST_F(L047ScenarioTest, VickeysTimeWhileAdamGrillsDefersHerUntilHeWalks) {
    Load();
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Grilling));
    StepSeconds(1.2);  // the split is over
    flow->OnVickeyWaitTimerElapsed();
    EXPECT_TRUE(flow->readyToEnd);
    EXPECT_EQ(probe->vickeyMoves, 0);
    // Leaving the grill by the interaction press sends her at once.
    adam->PerformInteraction();
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Walking);
    EXPECT_EQ(probe->vickeyMoves, 1);
    // The grill and the pool close.
    EXPECT_FALSE(Find<Interaction::GrillInteractable>().activated);
    EXPECT_FALSE(Find<Interaction::PoolInteractable>().activated);
    EXPECT_FALSE(Find<Interaction::PoolInteractable>().forceWalkTrigger->isTrigger());
}

TEST_F(L047ScenarioTest, TheInteractionPressIsIgnoredWhileTheFrameSplits) {
    Load();
    // The return to one panel that "Entry" started is over by "Interaction".
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction") && !flow->InSplit(); }, 3));
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Grilling));
    StepSeconds(0.1);
    EXPECT_TRUE(flow->InSplit());
    adam->PerformInteraction();
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Grilling);
    ASSERT_TRUE(StepUntil([&] { return !flow->InSplit(); }, 2));
    adam->PerformInteraction();
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Walking);
}

// ---------------------------------------------------------------- what the components cannot use

TEST_F(L047ScenarioTest, AnUnknownAdamStateIsLoggedAndPassedOver) {
    Load();
    const auto bad = static_cast<EAdamState>(7);
    Send(Cmd::SwitchAdamStateCommand(bad));
    // The flow, the actor and the swimming head each say so once and change nothing; the pool and
    // the hand pass it over.
    EXPECT_EQ(ErrorsWith("adamState out of range: 7"), 3) << (Errors().empty() ? std::string() : Errors().front());
    EXPECT_EQ(adam->previousState, EAdamState::Walking);
    Send(Cmd::SwitchAdamStateCommand(EAdamState::Walking));
    StepSeconds(0.5);
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Walking);
}

TEST_F(L047ScenarioTest, EmptyLooksAccessoriesAndLightsAreLoggedAndPassedOver) {
    Load([] {
        if (auto* lights = engine::GameObject::Find("PartyLights"))
            if (auto* c = lights->GetComponent<PartyLightController>()) c->filters.clear();
    });
    EXPECT_EQ(ErrorsWith("no filters to show"), 1);
    // A party goer without looks, and a look whose accessory container has no children.
    auto& goerObject = engine::GameObject::Create("BareGoer");
    auto& goer = goerObject.AddComponent<PartyGoerController>();
    (void)goer;
    auto& lookObject = engine::GameObject::Create("BareLook");
    auto& look = lookObject.AddComponent<PartyGoerLook>();
    look.accessoryContainers.emplace_back(&engine::GameObject::Create("NoHats").transform());
    StepSeconds(0.1);
    EXPECT_EQ(ErrorsWith("Cannot select a random item from an empty list"), 1);
    EXPECT_EQ(ErrorsWith("an accessory container without accessories"), 1);
    StepSeconds(2.0);
    EXPECT_TRUE(flow->IsInState("Interaction"));
}

TEST_F(L047ScenarioTest, AReplayStartsFromAFreshModel) {
    Load();
    Send(Cmd::IncrementNumCompletedKebabs());
    Send(Cmd::IncrementNumCompletedKebabs());
    ASSERT_EQ(LinesWith("Achievement: L047_A2 is unlocked!").size(), 1u);
    Load();
    // The level played again counts no kebab of the visit before: no instant end of the grill.
    EXPECT_EQ(Model().NumCompletedKebabs.Value(), 0);
    EXPECT_EQ(Find<GrillController>().activeFireCoords, Find<GrillController>().fireCoords[0].coordSet);
    EXPECT_TRUE(Find<Interaction::GrillInteractable>().interactionTrigger->enabled());
}

}  // namespace

// Level "L076" played headless and seeded: the chain's link places and line vertices, counts it
// cannot be built with, the rod's phases, the hook's contacts and throws, the fish's flight, the
// spawner's sides and bounds, the tentacle's sequence, the empty template lists and a second
// visit's fresh model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Rope/HingedChain.h"
#include "Codes/Levels/L076/Container/FishingContainer.h"
#include "Codes/Levels/L076/Container/ViewController/HookControllers.h"
#include "Codes/Levels/L076/Container/ViewController/SpawnControllers.h"
#include "Codes/Levels/L076/FishingMainActorController.h"
#include "Codes/Levels/L076/Gameplay/FishControl.h"
#include "Codes/Levels/L076/Gameplay/FishingLineControl.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "scenes/L076/L076Scene.h"

namespace {

using namespace Codes::Levels::L076;
using namespace Codes::Levels::L076::Container::ViewController;
using Codes::Levels::L076::Gameplay::FishControl;
using Codes::Levels::L076::Gameplay::FishingLineControl;
using Container::FishingContainer;
namespace Rope = Codes::Levels::Common::Rope;

// Checks the shared chain builder by itself in a bare engine, then plays the fishing level through
// its controllers. The level tests call presses, contacts and commands directly, step the clock
// and read the model, the transforms and the log. A contact puts an item on the hook's list, a
// pull lifts the rod, and the command sent at the top moves the listed items to the far side, from
// where they are thrown later. Tests that place their own items first call Quiet, so that
// scheduled spawns cannot interfere.
TEST(HingedChainTest, LinksLieInsideOrFromEndToEndAndTheLineHasAVertexForEach) {
    struct Case {
        int n;
        Rope::ChainSpacing spacing;
        std::vector<float> fractions;
    };
    // Inside puts link i at (i + 1) / (n + 1), leaving a gap at both ends: two links lie at 1/3
    // and 2/3. EndToEnd uses i / (n - 1), so the first and last links lie on the end points: with
    // ten, link 1 is at 1/9.
    const std::vector<Case> cases = {
        {1, Rope::ChainSpacing::Inside, {0.5f}},
        {2, Rope::ChainSpacing::Inside, {1.0f / 3, 2.0f / 3}},
        {10, Rope::ChainSpacing::Inside, {1.0f / 11, 2.0f / 11, 3.0f / 11, 4.0f / 11, 5.0f / 11, 6.0f / 11, 7.0f / 11, 8.0f / 11, 9.0f / 11, 10.0f / 11}},
        {2, Rope::ChainSpacing::EndToEnd, {0.0f, 1.0f}},
        {10, Rope::ChainSpacing::EndToEnd, {0, 1.0f / 9, 2.0f / 9, 3.0f / 9, 4.0f / 9, 5.0f / 9, 6.0f / 9, 7.0f / 9, 8.0f / 9, 1.0f}},
    };
    engine::HeadlessEngine e;
    for (const Case& c : cases) {
        auto& chain = engine::GameObject::Create("Chain");
        auto& anchor = engine::GameObject::Create("Anchor", &chain.transform());
        auto& body = anchor.AddComponent<engine::Rigidbody2D>();
        Rope::ChainSettings settings;
        settings.count = c.n;
        settings.spacing = c.spacing;
        // The chain hangs straight down from 0 to -12, so a link's local y is -12 times its
        // fraction: two links placed Inside hang at -4 and -8.
        const auto links = Rope::BuildHingedChain(chain.transform(), {0, 0, 0}, {0, -12, 0}, &body, settings);
        ASSERT_EQ(links.size(), c.fractions.size());
        for (size_t i = 0; i < links.size(); ++i) {
            EXPECT_FLOAT_EQ(Rope::LinkFraction(static_cast<int>(i), c.n, c.spacing), c.fractions[i]) << c.n << " link " << i;
            EXPECT_NEAR(links[i]->transform().localPosition().y, -12.0f * c.fractions[i], 1e-4f) << c.n << " link " << i;
        }
        // Link 0 is pinned to the anchor's origin; the others keep the automatic anchor.
        auto* first = links[0]->GetComponent<engine::HingeJoint2D>();
        EXPECT_EQ(first->connectedBody(), &body);
        EXPECT_FALSE(first->autoConfigureConnectedAnchor());
        if (links.size() > 1) {
            auto* second = links[1]->GetComponent<engine::HingeJoint2D>();
            EXPECT_EQ(second->connectedBody(), links[0]->GetComponent<engine::Rigidbody2D>());
            EXPECT_TRUE(second->autoConfigureConnectedAnchor());
        }
        auto& line = chain.AddComponent<engine::LineRenderer>();
        // The fishing line: N vertices, or N + 1 with the start point; the rope: N + 2.
        Rope::DrawChainLine(line, nullptr, links, nullptr, 3.0f);
        EXPECT_EQ(line.positionCount(), c.n);
        EXPECT_FLOAT_EQ(line.GetPosition(0).z, 3.0f);
        Rope::DrawChainLine(line, &anchor.transform(), links, nullptr, 0.0f);
        EXPECT_EQ(line.positionCount(), c.n + 1);
        Rope::DrawChainLine(line, &anchor.transform(), links, &anchor.transform(), 0.0f);
        EXPECT_EQ(line.positionCount(), c.n + 2);
        // A NaN compares false with everything and would slip through many checks, so each vertex
        // is tested for it explicitly.
        for (int k = 0; k < line.positionCount(); ++k) EXPECT_FALSE(std::isnan(line.GetPosition(k).y));
        // The anchor is a child of the chain, so it goes too and the next case builds its own.
        engine::Destroy(chain);
    }
}

TEST(HingedChainTest, CountsBelowTheLeastAreRefusedWithTheChainNamed) {
    struct Case {
        int count, least;
        bool refused;
    };
    // The least count itself is accepted, so 1 passes against 1 but fails against 2. Zero and
    // negative counts are refused alike, and an accepted count gives an empty string.
    for (const Case c : {Case{0, 1, true}, Case{1, 1, false}, Case{1, 2, true}, Case{2, 2, false}, Case{-3, 1, true}}) {
        const std::string problem = Rope::CheckLinkCount(c.count, c.least, "FishingLine", "fishLineSegNumber");
        EXPECT_EQ(!problem.empty(), c.refused) << c.count << " of " << c.least;
        if (c.refused) {
            EXPECT_NE(problem.find("FishingLine: fishLineSegNumber is " + std::to_string(c.count)), std::string::npos) << problem;
        }
    }
    EXPECT_EQ(Rope::LeastLinkCount(Rope::ChainSpacing::Inside), 1);
    // EndToEnd divides by n - 1, which is zero for a single link, so it needs two.
    EXPECT_EQ(Rope::LeastLinkCount(Rope::ChainSpacing::EndToEnd), 2);
}

class L076ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The callback runs before the line is built, which lets a test change the link count, the
    // hook or the template lists. The opening must be over within 4 s.
    void Load(const std::function<void()>& before = [] {}) {
        LoadLevel("L076", before);
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    }
    FishingMainActorController& Rod() { return Find<FishingMainActorController>(); }
    FishHookController& Hook() { return Find<FishHookController>(); }
    // Sends the command that moves the caught items, so a test can reach that step without playing
    // a whole pull.
    void Top() { Hook().Send<Container::Command::MoveItemOnHookToOtherSideCommand>(); }
    // Matches a part of an error's text, so a test can check the words that matter without fixing
    // the whole message.
    bool ErrorWith(const std::string& fragment) const {
        for (const auto& e : Errors())
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Asks for the live model on each call, so the answer after a second load comes from the new
    // visit.
    bool Pulling() { return FishingContainer::LiveModel()->IsPulling.Value(); }
    // The rod's local height, 26 with the line cast and 70 at the top of a pull.
    float Height() { return Rod().transform().localPosition().y; }
    // A piece of rubbish made like the spawner's, away from the hook.
    HookableRubbish& MakeRubbish(const std::string& name, const engine::Vector3& at = {-14, 6, 0}) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(at);
        auto material = std::make_shared<engine::Material>();
        material->SetInt("_StencilRef", 0);
        go.AddComponent<engine::SpriteRenderer>().SetSharedMaterial(material);
        go.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
        go.AddComponent<engine::Rigidbody2D>().SetGravityScale(0);
        go.AddComponent<engine::HingeJoint2D>().SetEnabled(false);
        return go.AddComponent<HookableRubbish>();
    }
    // Stops the spawns, so only what a test makes touches the hook.
    void Quiet() {
        Find<FishingSpawnSchedule>().SetEnabled(false);
        for (auto* item : engine::FindObjectsOfType<HookableRubbish>()) engine::Destroy(item->gameObject());
        StepSeconds(0.05);
        Hook().onHookItemList.clear();
    }
};

// With no input the flow ends by time alone, and the log must show that no pull started by itself.
// The 90 s are measured from the start of the interaction, so the length of the opening does not
// matter.
TEST_F(L076ScenarioTest, IdleTheGraphEndsNinetySecondsIntoTheInteractionAndExitsThreeLater) {
    LoadLevel("L076");
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    const double interaction = Now();
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 95.0));
    EXPECT_NEAR(Now() - interaction, 90.0, 0.05);
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Exit"); }, 5.0));
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(Logged("L076: the rod pulls up"));
}

TEST_F(L076ScenarioTest, TheLineIsBuiltWithTheHookOnItsLastLinkAndFollowsTheRodTip) {
    Load();
    auto& line = Find<FishingLineControl>();
    ASSERT_EQ(line.lineSegments.size(), 10u);
    EXPECT_EQ(line.hook->parent(), &line.lineSegments.back()->transform());
    EXPECT_EQ(line.endPoint->gameObject().GetComponent<engine::HingeJoint2D>()->connectedBody(),
              line.lineSegments.back()->GetComponent<engine::Rigidbody2D>());
    // Ten vertices for ten links: with these settings the start point has no vertex of its own.
    EXPECT_EQ(line.lineRenderer->positionCount(), 10);
    // Lets the line update a few times, so that the start point has caught up with the rod tip
    // before they are compared.
    StepSeconds(0.1);
    const engine::Vector3 tip = line.fishingRodTip->position();
    EXPECT_NEAR(line.startPoint->position().x, tip.x, 1e-4f);
    EXPECT_NEAR(line.startPoint->position().y, tip.y, 1e-4f);
    EXPECT_FLOAT_EQ(line.lineRenderer->GetPosition(0).z, tip.z);
}

TEST_F(L076ScenarioTest, ALineWithTooFewLinksIsRefusedAndNothingIsBuilt) {
    struct Case {
        int links;
        bool withHook;
        bool built;
    };
    // With a hook the line needs two links (the hook turns along the last two), without one a
    // single link serves.
    for (const Case c : {Case{0, true, false}, Case{1, true, false}, Case{2, true, true}, Case{0, false, false}, Case{1, false, true}}) {
        // The count and the hook must change before the level plays, because the line is built
        // then; changing them after the load would test nothing.
        Load([c] {
            auto* line = engine::FindObjectOfType<FishingLineControl>();
            line->fishLineSegNumber = c.links;
            if (!c.withHook) line->hook = nullptr;
        });
        auto& line = Find<FishingLineControl>();
        EXPECT_EQ(line.isBuilt(), c.built) << c.links << " hook " << c.withHook;
        // The least count depends on the hook, and the error must name the right one: a single
        // link is refused with "at least 2" when there is a hook and accepted when there is none.
        const std::string least = c.withHook ? "2" : "1";
        const bool refused =
            ErrorWith("FishingLine: fishLineSegNumber is " + std::to_string(c.links) + ", at least " + least + " links are needed");
        EXPECT_EQ(refused, !c.built) << c.links << " hook " << c.withHook;
        if (c.built) {
            EXPECT_EQ(line.lineSegments.size(), static_cast<size_t>(c.links));
        }
        StepSeconds(0.2);  // a refused line draws nothing and crashes nothing
        if (!c.built) {
            EXPECT_EQ(line.lineRenderer->positionCount(), 0);
        }
    }
}

// Here both switches are reversed: the start point stays where the scene put it and gets a vertex
// of its own, so a moving rod must leave it behind.
TEST_F(L076ScenarioTest, ALineThatKeepsItsStartPointDrawsItFirstAndLeavesItWhereTheSceneSetIt) {
    engine::Vector3 placed;
    Load([&placed] {
        auto* line = engine::FindObjectOfType<FishingLineControl>();
        line->followFishingRodTip = false;
        line->drawStartSeg = true;
        // Read in the callback, before the line has had a chance to move the point.
        placed = line->startPoint->position();
    });
    auto& line = Find<FishingLineControl>();
    Rod().PerformMove({1, 0});
    StepSeconds(0.5);
    EXPECT_NEAR(line.startPoint->position().x, placed.x, 1e-4f);
    EXPECT_NEAR(line.startPoint->position().y, placed.y, 1e-4f);
    EXPECT_GT(std::abs(line.fishingRodTip->position().x - placed.x), 0.1f);  // the rod moved, the start point did not
    // Ten links and the start point make 11 vertices, so vertex 0 is the start point and vertex 1
    // is link 0.
    ASSERT_EQ(line.lineRenderer->positionCount(), 11);
    EXPECT_NEAR(line.lineRenderer->GetPosition(0).x, placed.x, 1e-4f);
    EXPECT_NEAR(line.lineRenderer->GetPosition(1).x, line.lineSegments[0]->transform().position().x, 1e-4f);
}

// Follows one pull through its three phases and presses again in each of them. The three extra
// presses must neither restart nor lengthen the pull, which the times and the single log line at
// the end show.
TEST_F(L076ScenarioTest, APullRisesToTheTopCastsASecondLaterAndIgnoresInputUntilTheCastArrives) {
    Load();
    auto& rod = Rod();
    const float x = rod.transform().localPosition().x;
    rod.PerformInteraction(false);  // a release does nothing
    EXPECT_FALSE(Pulling());
    rod.PerformInteraction(true);
    const double start = Now();
    EXPECT_TRUE(Pulling());
    // Rising: presses and moves change nothing.
    StepSeconds(1.0);
    rod.PerformInteraction(true);
    rod.PerformMove({1, 0});
    ASSERT_TRUE(StepUntil([this] { return Logged("L076: the pull-up reaches the top"); }, 6.0));
    // The rod rises from 26 to 70, 44 units in 4.4 s. It waits one second in the air, so the cast
    // begins at 5.4 s, and the way down takes another 4.4 s, ending at 9.8 s.
    EXPECT_NEAR(Now() - start, 4.4, 0.05);
    EXPECT_NEAR(Height(), 70.0f, 0.01f);
    // In the air, then casting.
    rod.PerformInteraction(true);
    ASSERT_TRUE(StepUntil([this] { return Logged("L076: the line is cast"); }, 2.0));
    EXPECT_NEAR(Now() - start, 5.4, 0.05);
    StepSeconds(1.0);
    rod.PerformInteraction(true);
    EXPECT_TRUE(Pulling());
    ASSERT_TRUE(StepUntil([this] { return !Pulling(); }, 5.0));
    EXPECT_NEAR(Now() - start, 9.8, 0.05);
    EXPECT_NEAR(Height(), 26.0f, 0.01f);
    // The move made while rising must not carry the rod sideways; had it been followed for the
    // rest of the pull, x would be far off.
    EXPECT_NEAR(rod.transform().localPosition().x, x, 0.5f);
    EXPECT_EQ(LinesWith("L076: the rod pulls up").size(), 1u);
}

// A forced pull-up is a sequence (lift a little, hide the hook sprites, pull) with a separate
// timer that shows the sprites again. Starting a second one replaces the sequence but leaves the
// first timer running, so the sprites hide once and show twice.
TEST_F(L076ScenarioTest, AForcedPullUpHoldsThenPullsAndANewOneKillsTheOldSequenceButNotItsTimer) {
    Load();
    Quiet();
    auto& rod = Rod();
    auto* left = rod.fishHookSpriteGroupLeft.get();
    rod.OnHookGrabbed(Container::Event::NotifyGrabHookEventArgs(false));  // a release of the grab does nothing
    EXPECT_FALSE(Pulling());
    const double start = Now();
    rod.ForcePullUp();
    EXPECT_TRUE(Pulling());
    StepSeconds(0.55);
    EXPECT_NEAR(Height(), 31.0f, 0.05f);  // 26 + 5 over 0.5 s
    StepSeconds(0.5);
    rod.ForcePullUp();  // 1.05 s in: the first sequence dies, its hide and pull never come
    const double second = Now();
    ASSERT_TRUE(StepUntil([this] { return Logged("L076: the hook sprites hide"); }, 3.0));
    // The hide comes 1.5 s into a sequence. Had the first survived, it would have hidden the
    // sprites about 0.45 s after the second call, so measuring 1.5 s from that call proves it is
    // dead.
    EXPECT_NEAR(Now() - second, 1.5, 0.05);
    EXPECT_EQ(LinesWith("L076: the hook sprites hide").size(), 1u);
    EXPECT_EQ(LinesWith("L076: the rod pulls up").size(), 1u);
    // The first show-hook timer fires 3 s after the first start, the second 3 s after its own.
    ASSERT_TRUE(StepUntil([this] { return Logged("L076: the hook sprites show again"); }, 3.0));
    // The first timer ends about 1.95 s after the second call and the second timer at 3 s after
    // it, which is why two log lines are expected at two different times.
    EXPECT_NEAR(Now() - start, 3.0, 0.05);
    EXPECT_TRUE(left->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([this] { return LinesWith("L076: the hook sprites show again").size() == 2; }, 3.0));
    EXPECT_NEAR(Now() - second, 3.0, 0.05);
    ASSERT_TRUE(StepUntil([this] { return !Pulling(); }, 15.0));
    EXPECT_TRUE(Errors().empty());
}

// Contacts are handed to the hook by calling its handler. A contact counts only while IsPulling is
// false, and the item is looked for on the touched object and then on its parent.
TEST_F(L076ScenarioTest, TheHookCatchesWhatItTouchesWhileNoPullIsUnderWay) {
    Load();
    Quiet();
    auto& hook = Hook();
    // A collider whose own object has no item but whose parent has one hooks the parent's item.
    auto& can = MakeRubbish("TestCan");
    // The handle has a collider but no item of its own, so the hook has to find the can through
    // the parent.
    auto& handle = engine::GameObject::Create("TestCanHandle", &can.transform());
    auto& handleCollider = handle.AddComponent<engine::BoxCollider2D>();
    handleCollider.SetIsTrigger(true);
    hook.OnHookTriggerEnter(&handleCollider);
    ASSERT_EQ(hook.onHookItemList.size(), 1u);
    EXPECT_EQ(hook.onHookItemList[0].get(), &can);
    EXPECT_TRUE(can.isHooked);
    auto* hinge = can.itemHingeJoint.get();
    EXPECT_TRUE(hinge->enabled());
    EXPECT_EQ(hinge->connectedBody(), hook.gameObject().GetComponent<engine::Rigidbody2D>());
    const engine::Vector2 anchor = hinge->anchor();
    // Hooked twice: listed twice, the first joint kept.
    can.transform().SetPosition({-13, 6, 0});
    hook.OnHookTriggerEnter(can.gameObject().GetComponent<engine::Collider2D>());
    EXPECT_EQ(hook.onHookItemList.size(), 2u);
    EXPECT_FLOAT_EQ(hinge->anchor().x, anchor.x);
    EXPECT_FLOAT_EQ(hinge->anchor().y, anchor.y);
    // A contact while pulling catches nothing, also an item caught before.
    FishingContainer::LiveModel()->IsPulling.SetValue(true);
    auto& bottle = MakeRubbish("TestBottle");
    hook.OnHookTriggerEnter(bottle.gameObject().GetComponent<engine::Collider2D>());
    hook.OnHookTriggerEnter(can.gameObject().GetComponent<engine::Collider2D>());
    EXPECT_EQ(hook.onHookItemList.size(), 2u);
    EXPECT_FALSE(bottle.isHooked);
    // Something without an item is ignored.
    FishingContainer::LiveModel()->IsPulling.SetValue(false);
    // This runs with the pull flag cleared, so the contact is refused because there is no item and
    // not because of a pull.
    auto& stone = engine::GameObject::Create("TestStone");
    auto& stoneCollider = stone.AddComponent<engine::BoxCollider2D>();
    hook.OnHookTriggerEnter(&stoneCollider);
    EXPECT_EQ(hook.onHookItemList.size(), 2u);
}

// The can is listed twice and the boot once. Each list entry is handled by itself, so the can is
// moved and thrown twice in the log, while the list is empty as soon as the command has run.
TEST_F(L076ScenarioTest, AtTheTopEachListedItemGoesToTheOtherSideAndIsThrownLater) {
    Load();
    Quiet();
    auto& hook = Hook();
    // The top with nothing on the hook does nothing.
    Top();
    EXPECT_FALSE(Logged("goes to the other side"));
    auto& can = MakeRubbish("TestCan");
    auto& boot = MakeRubbish("TestBoot", {-12, 6, 0});
    auto* canCollider = can.gameObject().GetComponent<engine::Collider2D>();
    hook.OnHookTriggerEnter(canCollider);
    hook.OnHookTriggerEnter(boot.gameObject().GetComponent<engine::Collider2D>());
    hook.OnHookTriggerEnter(canCollider);  // left and came back: listed twice
    // The shared material is kept from before the move. The move changes the stencil value on the
    // sprite's own instance, and without that separation every sprite using the material would
    // change.
    const auto sharedMaterial = can.gameObject().GetComponent<engine::SpriteRenderer>()->sharedMaterial();
    Top();
    EXPECT_TRUE(hook.onHookItemList.empty());
    EXPECT_EQ(LinesWith("L076: TestCan goes to the other side").size(), 2u);
    EXPECT_EQ(can.transform().parent(), hook.hookOnRightSide.get());
    EXPECT_NEAR(can.transform().localPosition().magnitude(), 0.0f, 1e-5f);
    EXPECT_EQ(can.gameObject().layer(), 31);
    // While it waits on the far side the piece is kinematic and its hinge is off, so neither
    // physics nor the hook can pull it from the anchor. The throw undoes this: it has no parent,
    // moves freely again and has a gravity scale of 10.
    EXPECT_TRUE(can.itemRigidbody->isKinematic());
    EXPECT_FALSE(can.itemHingeJoint->enabled());
    auto* sprite = can.gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite->material(), nullptr);
    EXPECT_EQ(sprite->material()->GetInt("_StencilRef"), 2);
    ASSERT_NE(sharedMaterial, nullptr);
    EXPECT_EQ(sharedMaterial->GetInt("_StencilRef"), 0);  // only its own instance changed
    const double top = Now();
    ASSERT_TRUE(StepUntil([this] { return Logged("L076: TestCan is thrown"); }, 2.0));
    EXPECT_NEAR(Now() - top, 1.2, 0.05);
    // The wait above stops at the first throw; this short step lets the other entries, due at the
    // same time, be thrown as well.
    StepSeconds(0.05);
    EXPECT_EQ(LinesWith("L076: TestCan is thrown").size(), 2u);
    EXPECT_EQ(LinesWith("L076: TestBoot is thrown").size(), 1u);
    EXPECT_EQ(can.transform().parent(), nullptr);
    EXPECT_FALSE(can.itemRigidbody->isKinematic());
    EXPECT_FLOAT_EQ(can.itemRigidbody->gravityScale(), 10.0f);
}

TEST_F(L076ScenarioTest, AThrownPieceFliesOffTheFarHookBeforeTheSpawnersBoundsTakeIt) {
    Load();
    Quiet();
    auto& spawner = Find<FishAndRubbishSpawnController>();
    // The piece must come from the spawner, because the bounds apply to the items in its
    // spawnedItems list; one made by MakeRubbish is not in it.
    spawner.SpawnRandomRubbish();
    // This reference turns false when the object is destroyed, so the conditions below can test
    // it; a raw pointer could not tell.
    const engine::Ref<engine::Transform> piece(spawner.spawnedItems.back().get());
    Hook().OnHookTriggerEnter(piece->gameObject().GetComponent<engine::Collider2D>());
    Top();
    const engine::Vector3 anchor = Hook().hookOnRightSide->position();
    ASSERT_TRUE(StepUntil([this] { return Logged("(Clone) is thrown"); }, 2.0));
    // Into the flight it is still there, up and to the right of the far hook...
    ASSERT_TRUE(StepUntil([&] { return piece && piece->position().x > anchor.x + 2 && piece->position().y > anchor.y + 1; }, 0.5));
    // ...and the spawner's bounds take it once it has flown off.
    ASSERT_TRUE(StepUntil([&piece] { return !piece; }, 3.0));
}

TEST_F(L076ScenarioTest, AnItemDestroyedOnTheHookIsDroppedBeforeTheTop) {
    Load();
    Quiet();
    auto& hook = Hook();
    auto& can = MakeRubbish("TestCan");
    auto& boot = MakeRubbish("TestBoot", {-12, 6, 0});
    hook.OnHookTriggerEnter(can.gameObject().GetComponent<engine::Collider2D>());
    hook.OnHookTriggerEnter(boot.gameObject().GetComponent<engine::Collider2D>());
    // No step follows before the command, so the hook meets an entry whose object is already
    // destroyed and has to skip it without losing the boot.
    engine::Destroy(can.gameObject());  // the spawner's bound took it this frame
    Top();
    EXPECT_FALSE(Logged("L076: TestCan goes to the other side"));
    EXPECT_TRUE(Logged("L076: TestBoot goes to the other side"));
    // Longer than the 1.2 s between the move and the throw, so a throw of the destroyed can would
    // have been logged by now.
    StepSeconds(1.5);
    EXPECT_FALSE(Logged("L076: TestCan is thrown"));
    EXPECT_TRUE(Logged("L076: TestBoot is thrown"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(L076ScenarioTest, AThrowGoesUpAndRightAtTwentySevenToSixtyThreeDegreesAndFortyToSixtyUnits) {
    Load();
    Quiet();
    // The lows start above the allowed range and the highs below it, so the first throw replaces
    // them all.
    float lowAngle = 90, highAngle = 0, lowSpeed = 100, highSpeed = 0;
    for (int i = 0; i < 200; ++i) {
        auto& item = MakeRubbish("TestThrow");
        item.ThrowInToTheAir();
        const engine::Vector2 v = item.itemRigidbody->velocity();
        const float angle = std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
        lowAngle = std::min(lowAngle, angle);
        highAngle = std::max(highAngle, angle);
        lowSpeed = std::min(lowSpeed, v.magnitude());
        highSpeed = std::max(highSpeed, v.magnitude());
        engine::Destroy(item.gameObject());
    }
    // The limits are the arctangents of 1/2 and 2, about 26.57 and 63.43 degrees: neither part of
    // the direction is more than twice the other. The lines after them make sure that the 200
    // throws spread towards both ends, since a constant throw would also lie within the limits.
    EXPECT_GE(lowAngle, 26.56f);
    EXPECT_LE(highAngle, 63.44f);
    EXPECT_LT(lowAngle, 35.0f);  // the sample spreads over the range
    EXPECT_GT(highAngle, 55.0f);
    EXPECT_GE(lowSpeed, 40.0f - 1e-3f);
    EXPECT_LE(highSpeed, 60.0f + 1e-3f);
    EXPECT_LT(lowSpeed, 43.0f);
    EXPECT_GT(highSpeed, 57.0f);
}

TEST_F(L076ScenarioTest, AFishFleesWithAForceThatGrowsAsTheHookComesNearAndCalmsFarAway) {
    Load();
    Quiet();
    auto& go = engine::GameObject::Create("TestFish");
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    auto& fish = go.AddComponent<FishControl>();
    fish.fishSize = 0.5f;
    auto& hookPoint = engine::GameObject::Create("TestHookPoint");
    // True sends the fish to the right: its speed is positive, between 2 and 3, and its x scale is
    // -1. False at the end of the test gives a scale of 1 and a negative speed.
    fish.InitializeFish(true, &hookPoint.transform());
    EXPECT_FLOAT_EQ(go.transform().localScale().x, -1.0f);
    EXPECT_GE(fish.swimSpeedX, 2.0f);
    EXPECT_LE(fish.swimSpeedX, 3.0f);
    struct Case {
        float dy;  // the fish's height over the hook
        float distance;
        float direction;
    };
    const float dt = 0.02f;
    // The distance is the height difference less the fish's size of 0.5, with a floor of 0.01: 1.5
    // gives 1.0 and 4 gives 3.5, while 0 and 0.3 both end on the floor. The floor keeps the
    // distance from reaching zero. The direction leads away from the hook, and a fish at exactly
    // its height goes up.
    for (const Case c : {Case{0.0f, 0.01f, 1}, Case{0.3f, 0.01f, 1}, Case{-1.5f, 1.0f, -1}, Case{4.0f, 3.5f, 1}}) {
        go.transform().SetPosition({0, c.dy, 0});
        EXPECT_NEAR(fish.GetDistanceToHook(), c.distance, 1e-4f) << c.dy;
        EXPECT_FLOAT_EQ(fish.GetEscapeDirection().y, c.direction) << c.dy;
    }
    // Touching the hook (d at or below the fish's size) flees with ten times the force at d = 1.
    EXPECT_NEAR(fish.EscapeForceAt(0.01f, dt) / fish.EscapeForceAt(1.0f, dt), 10.0f, 1e-4f);
    // With the step of 0.02 s the force at distance 1 is 4 * 0.02 = 0.08. At 0.01 it is ten times
    // that, so a distance a hundred times shorter gives ten times the force.
    EXPECT_NEAR(fish.EscapeForceAt(1.0f, dt), 4.0f * dt, 1e-6f);
    // Far away the vertical speed dies away by 5 % a step; the horizontal speed stays.
    hookPoint.transform().SetPosition({0, -100, 0});
    body.SetVelocity({fish.swimSpeedX, 2.0f});
    // Called by hand, so one step is measured without physics moving the body: 2.0 * 0.95 = 1.9.
    fish.FixedUpdate();
    EXPECT_NEAR(body.velocity().y, 1.9f, 1e-4f);
    EXPECT_FLOAT_EQ(body.velocity().x, fish.swimSpeedX);
    // The vertical speed stays within 5 both ways.
    body.SetVelocity({fish.swimSpeedX, -9.0f});
    fish.FixedUpdate();
    // The limit comes after the damping: -9 * 0.95 = -8.55, which is cut to -5. The other order
    // would give -4.75.
    EXPECT_FLOAT_EQ(body.velocity().y, -5.0f);
    fish.InitializeFish(false, &hookPoint.transform());
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.0f);
    EXPECT_LT(fish.swimSpeedX, 0.0f);
}

// A fish just above or below the hook, fleeing at full speed and slow across so the hook stays
// near: its picture stays in the lake, under the surface and over the bed, and its swimming
// speed is kept.
TEST_F(L076ScenarioTest, AFishFleeingTheHookStaysInTheWater) {
    Load();
    Quiet();
    // Quiet leaves the fish alone, so those already swimming are removed here.
    for (auto* fish : engine::FindObjectsOfType<FishControl>()) engine::Destroy(fish->gameObject());
    StepSeconds(0.05);
    auto& spawner = Find<FishAndRubbishSpawnController>();
    const engine::Vector3 hook = Hook().transform().position();
    // The test makes sense only with the hook under water; otherwise the fish would start outside
    // the lake.
    ASSERT_LT(hook.y, Scenes::L076::kWaterSurfaceY);
    for (const float dy : {0.3f, -0.3f}) {
        spawner.SpawnRandomFish();
        auto* fish = spawner.spawnedItems.back().get();
        fish->SetPosition({hook.x - 0.5f, hook.y + dy, 0});
        const engine::Ref<engine::Transform> ref(fish);
        const float halfHeight = fish->gameObject().GetComponent<engine::BoxCollider2D>()->size().y * 0.5f;
        // At 0.2 the fish crosses 0.6 units in 3 s, from 0.5 left of the hook to 0.1 right of it,
        // so it stays near enough to keep fleeing.
        const float speedX = 0.2f;
        fish->gameObject().GetComponent<engine::Rigidbody2D>()->SetVelocity({speedX, dy > 0 ? 5.0f : -5.0f});
        float top = -1e9f, bottom = 1e9f;
        // Used to sample, not to wait: the condition returns false on purpose, so it runs in each
        // step for the whole 3 s and records the extremes. It ends early only if the fish is gone,
        // which the assertion below reports.
        StepUntil(
            [&] {
                if (!ref) return true;
                top = std::max(top, ref->position().y + halfHeight);
                bottom = std::min(bottom, ref->position().y - halfHeight);
                return false;
            },
            3.0);
        ASSERT_TRUE(ref) << dy;
        EXPECT_LE(top, Scenes::L076::kWaterSurfaceY + 1e-3f) << dy;
        EXPECT_GE(bottom, Scenes::L076::kLakeBedY - 1e-3f) << dy;
        // It fled as far as the water lets it, and its swimming is untouched.
        EXPECT_NEAR(dy > 0 ? top : bottom, dy > 0 ? Scenes::L076::kWaterSurfaceY : Scenes::L076::kLakeBedY, 0.05f) << dy;
        EXPECT_FLOAT_EQ(ref->gameObject().GetComponent<engine::Rigidbody2D>()->velocity().x, speedX) << dy;
        engine::Destroy(ref->gameObject());
        StepSeconds(0.05);
    }
}

TEST_F(L076ScenarioTest, TheSpawnerSendsFromItsSidesAndDestroysWhatPassesItsBoundsInItsParentsFrame) {
    Load();
    Quiet();
    auto& spawner = Find<FishAndRubbishSpawnController>();
    // New items are found by their index from here on: the two pieces of rubbish come first, the
    // 20 fish after them.
    const auto before = spawner.spawnedItems.size();
    for (bool right : {false, true}) {
        // The side is set before each spawn, so it does not depend on what came before. True
        // spawns at the left and drifts right, false the other way round.
        spawner.switchRubbishDirection = right;
        spawner.SpawnRandomRubbish();
        auto* copy = spawner.spawnedItems.back().get();
        auto* rubbish = copy->gameObject().GetComponent<HookableRubbish>();
        EXPECT_FLOAT_EQ(copy->localPosition().x, right ? spawner.leftSpawnX : spawner.rightSpawnX);
        EXPECT_EQ(rubbish->driftSpeedX > 0, right);
    }
    for (int i = 0; i < 20; ++i) spawner.SpawnRandomFish();
    int fromLeft = 0;
    for (size_t i = before + 2; i < spawner.spawnedItems.size(); ++i) {
        auto* fish = spawner.spawnedItems[i].get();
        // An exact comparison works here because nothing has been stepped since the spawn, so the
        // fish still has the very x it was given.
        const bool left = fish->localPosition().x == spawner.leftSpawnX;
        fromLeft += left;
        EXPECT_EQ(fish->gameObject().GetComponent<FishControl>()->swimSpeedX > 0, left);
        EXPECT_EQ(fish->gameObject().GetComponent<FishControl>()->fishHookTrigger.get(), spawner.fishHookTrigger.get());
    }
    // The side of a fish is drawn at random, so the test asks only that both sides occur among the
    // 20.
    EXPECT_GT(fromLeft, 0);
    EXPECT_LT(fromLeft, 20);
    // Two copies past the bounds go in the same frame; one on the other side, at its anchor's
    // origin, stays whatever its world place.
    auto* a = spawner.spawnedItems[before].get();
    auto* b = spawner.spawnedItems[before + 1].get();
    auto* c = spawner.spawnedItems[before + 2].get();
    a->SetLocalPosition({spawner.rightKillX + 0.1f, 0, 0});
    b->SetLocalPosition({spawner.leftKillX - 0.1f, 0, 0});
    c->SetParent(Hook().hookOnRightSide.get(), false);
    c->SetLocalPosition({0, 0, 0});
    // The references are taken before the step, because the raw pointers must not be used once the
    // items may be destroyed.
    const engine::Ref<engine::Transform> ra(a), rb(b), rc(c);
    StepSeconds(0.05);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(rc);
}

TEST_F(L076ScenarioTest, EmptyTemplateListsAreReportedAtStartAndSpawnNothing) {
    // Quiet is not called: the schedule has to keep running, so that its spawns really meet the
    // empty lists.
    Load([] {
        auto* spawner = engine::FindObjectOfType<FishAndRubbishSpawnController>();
        spawner->fishPrefabList.clear();
        spawner->rubbishPrefabList.clear();
    });
    EXPECT_TRUE(ErrorWith("FishAndRubbishSpawner: fishPrefabList is empty; no fish can be spawned"));
    EXPECT_TRUE(ErrorWith("FishAndRubbishSpawner: rubbishPrefabList is empty; no rubbish can be spawned"));
    StepSeconds(11.0);  // past three fish and two rubbish of the schedule
    EXPECT_TRUE(Find<FishAndRubbishSpawnController>().spawnedItems.empty());
}

// One contact sets off a chain: the piece is marked, the hook's tip joint is tied to the piece's
// body, the rod starts its forced pull-up and the tentacle draws in. Letting go later clears the
// mark on every piece, not only on the one that was touched.
TEST_F(L076ScenarioTest, AHookedTentaclePieceGrabsTheHookOnceAndTheSequenceReleasesEveryPiece) {
    Load();
    Quiet();
    auto& tentacle = Find<TentacleController>();
    auto& hook = Hook();
    auto* piece = tentacle.tentacleHingeJointChain[2]->gameObject().GetComponent<HookableTentacle>();
    auto* collider = piece->gameObject().GetComponent<engine::Collider2D>();
    const engine::Vector3 out = tentacle.spawnPoint->position();
    // A grab event with false reaches the rod and the tentacle and changes nothing.
    hook.Send<Container::Command::GrabHookCommand>(false);
    StepSeconds(0.1);
    EXPECT_FALSE(Pulling());
    EXPECT_FALSE(Logged("L076: the tentacle pulls in"));
    EXPECT_FALSE(Logged("L076: the rod is held"));
    hook.OnHookTriggerEnter(collider);
    const double grab = Now();
    EXPECT_TRUE(piece->isHooked);
    EXPECT_TRUE(hook.hookTipHingeJoint->enabled());
    EXPECT_EQ(hook.hookTipHingeJoint->connectedBody(), piece->itemRigidbody.get());
    EXPECT_TRUE(Pulling());  // the rod's forced pull-up
    EXPECT_EQ(LinesWith("L076: the rod is held").size(), 1u);
    // Hooked again: only the hook is recorded.
    piece->OnHook(hook);
    EXPECT_EQ(LinesWith("L076: the tentacle grabs the hook").size(), 1u);
    // Half-way in, a new call restarts from where the root is; only the new one lets go.
    StepSeconds(0.5);
    tentacle.TentacleInAndOut();
    const double restart = Now();
    ASSERT_TRUE(StepUntil([this] { return Logged("L076: the tentacle lets the hook go"); }, 3.0));
    // The release comes 2 s into a sequence. The restart is 0.5 s after the grab, so the hook is
    // let go about 2.5 s after the grab; the old sequence would have done it at 2.0 s, which the
    // next line rules out.
    EXPECT_NEAR(Now() - restart, 2.0, 0.05);
    EXPECT_GT(Now() - grab, 2.3);
    for (auto& joint : tentacle.tentacleHingeJointChain) EXPECT_FALSE(joint->gameObject().GetComponent<HookableTentacle>()->isHooked);
    EXPECT_FALSE(hook.hookTipHingeJoint->enabled());
    EXPECT_EQ(hook.hookTipHingeJoint->connectedBody(), nullptr);
    ASSERT_TRUE(StepUntil([this] { return Logged("L076: the tentacle is out again"); }, 2.0));
    EXPECT_NEAR(tentacle.spawnPoint->position().y, out.y, 1e-3f);
    EXPECT_EQ(LinesWith("L076: the tentacle lets the hook go").size(), 1u);
    // At the top the piece is neither moved nor thrown.
    ASSERT_TRUE(StepUntil([this] { return Logged("L076: the pull-up reaches the top"); }, 8.0));
    StepSeconds(1.5);
    EXPECT_FALSE(Logged(piece->gameObject().name() + " goes to the other side"));
    EXPECT_NE(piece->transform().parent(), hook.hookOnRightSide.get());
}

TEST_F(L076ScenarioTest, AGrabbedTentacleIsInAfterOneSecondLetsGoAtTwoAndIsOutAtThree) {
    Load();
    Quiet();
    auto& tentacle = Find<TentacleController>();
    auto& hook = Hook();
    auto* piece = tentacle.tentacleHingeJointChain[4]->gameObject().GetComponent<HookableTentacle>();
    const engine::Vector3 out = tentacle.spawnPoint->position();
    const engine::Vector3 hidden = tentacle.hidePosMark->position();
    hook.OnHookTriggerEnter(piece->gameObject().GetComponent<engine::Collider2D>());
    // Each row: seconds after the grab, where the root is (0 out, 1 hidden, -1 on its way out),
    // whether the hook is held.
    struct Row {
        double at;
        float in;
        bool held;
    };
    double now = 0;
    // The root is fully in at 1 s, stays hidden until 2 s, and is out again at 3 s. The samples
    // lie a little to the side of these moments, so one frame more or less does not change the
    // result.
    for (const Row r : {Row{0.5, 0.5f, true}, Row{1.02, 1.0f, true}, Row{1.9, 1.0f, true}, Row{2.1, -1.0f, false}, Row{3.02, 0.0f, false}}) {
        // The rows hold times since the grab, so only the difference is stepped: 0.5, then 0.52,
        // then 0.88 and so on.
        StepSeconds(r.at - now);
        now = r.at;
        // Runs from the outer place at 0 to the hidden one at 1. It is compared only in the rows
        // with exactly these two values; the others check a range, as the position there depends
        // on the ease.
        const float expectedY = out.y + (hidden.y - out.y) * r.in;
        if (r.in < 0) {
            // Coming out again.
            EXPECT_GT(tentacle.spawnPoint->position().y, hidden.y + 0.1f) << r.at;
        } else if (r.in == 0.5f) {
            // Half-way in time, somewhere between the two (the default ease is not linear).
            EXPECT_LT(tentacle.spawnPoint->position().y, out.y - 0.1f) << r.at;
            EXPECT_GT(tentacle.spawnPoint->position().y, hidden.y + 0.1f) << r.at;
        } else {
            EXPECT_NEAR(tentacle.spawnPoint->position().y, expectedY, 0.05f) << r.at;
        }
        EXPECT_EQ(hook.hookTipHingeJoint->enabled(), r.held) << r.at;
        EXPECT_EQ(piece->isHooked, r.held) << r.at;
    }
}

// The first visit is left with IsPulling true. If that value lived on, the new rod would ignore
// each press, so the test ends with one that must start a pull.
TEST_F(L076ScenarioTest, ASecondVisitStartsWithNoPullUnderWay) {
    Load();
    Rod().PullUp();
    EXPECT_TRUE(Pulling());
    Load();  // the first visit ended mid-pull
    EXPECT_FALSE(Pulling());
    Rod().PerformInteraction(true);
    EXPECT_TRUE(Logged("L076: the rod pulls up"));
}

}  // namespace

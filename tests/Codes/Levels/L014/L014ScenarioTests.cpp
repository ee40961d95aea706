// Level "L014" played headless and seeded: the evening's timeline, the darkness phases, the
// drawer and the watch, the desk items, the mosquito, the two hands and the mosquito's jitter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Core/MessageDispatcher/EventMessages/EventMessages.h"
#include "Codes/Global/GlobalMessage.h"
#include "Codes/Levels/L014/Container/Interaction/StudyInteractables.h"
#include "Codes/Levels/L014/Container/ViewController/StudyViewControllers.h"
#include "Codes/Levels/L014/Gameplay/MosquitoShake.h"
#include "Codes/Levels/L014/L014LevelFlow.h"
#include "Codes/Levels/L014/LeftHandMainActorController.h"
#include "Codes/Levels/L014/StudyFinalMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Dunmore/Codes/Util/MessageManager/MessageManager.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L014;
using namespace Codes::Levels::L014::Container;
using namespace Codes::Levels::L014::Container::Interaction;
using namespace Codes::Levels::L014::Container::Model;
using namespace Codes::Levels::L014::Container::ViewController;
using Codes::Levels::L014::Gameplay::MosquitoShake;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using SortingLayerName = Brinvale::Constants::SortingLayerName;

// An item that counts its touches (what the hands' slaps reach).
class CountingItem : public Codes::Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(CountingItem)
    int touches = 0;
    void InteractWith(const engine::RaycastHit2D&, Codes::Modules::InteractableSystem::Actors::InteractableActor*) override { ++touches; }
};

class L014ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L014");
        flow = &Find<L014LevelFlow>();
        hand = &Find<StudyFinalMainActorController>();
        leftHand = &Find<LeftHandMainActorController>();
        darkness = &Find<DarknessController>();
        mosquito = &Find<MosquitoController>();
        mosquitoItem = &Find<MosquitoInteractable>();
        drawer = &Find<DrawerInteractable>();
        watch = engine::FindObjectOfType<WatchInteractable>(true);
        messCheck = &Find<TableMessCheckController>();
        ASSERT_TRUE(watch);
        model = StudyFinalContainer::Instance()->GetModel<StudyFinalModel>();
        ASSERT_TRUE(model);
    }
    bool ToInteraction() {
        return StepUntil([&] { return Flow()->IsInState("Interaction"); }, 8);
    }
    // The darkness mask shown.
    bool Dark() const { return darkness->objectGroup && darkness->objectGroup->activeSelf(); }
    // Opens the drawer through its touch and waits for its motion to end.
    void OpenDrawer() {
        drawer->InteractWith({}, nullptr);
        StepSeconds(0.7);
    }
    // Moves the right hand (and its body) to a world point; the physics reports what it enters
    // or leaves at its next step.
    void MoveHand(float x, float y) {
        hand->transform().SetPosition({x, y, 0});
        StepSeconds(0.05);
    }
    CountingItem& Counter(const std::string& name, const engine::Vector3& at) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        box.SetSize({1, 1});
        box.SetIsTrigger(true);
        return go.AddComponent<CountingItem>();
    }
    // A landing point of its own for the mosquito, `d` units to its right.
    engine::Transform& LandingAt(float d) {
        auto* root = mosquito->mosquitoRoot.get();
        auto& go = engine::GameObject::Create("TestLanding");
        go.transform().SetPosition(root->position() + engine::Vector3(d, 0, 0));
        return go.transform();
    }

    L014LevelFlow* flow = nullptr;
    StudyFinalMainActorController* hand = nullptr;
    LeftHandMainActorController* leftHand = nullptr;
    DarknessController* darkness = nullptr;
    MosquitoController* mosquito = nullptr;
    MosquitoInteractable* mosquitoItem = nullptr;
    DrawerInteractable* drawer = nullptr;
    WatchInteractable* watch = nullptr;
    TableMessCheckController* messCheck = nullptr;
    StudyFinalModel* model = nullptr;
};

// ---- the evening's timeline

// The intro lasts exactly introDuration; the Interaction announcement goes out while the split
// still runs; the three phases end at 10, 15 and 25 s of the cycle, and "End" follows the last.
TEST_F(L014ScenarioTest, TheIdleEveningRunsItsPhasesFromTheInteractionAnnouncementToEnd) {
    Load();
    std::vector<std::pair<double, ELevelState>> announced;
    bool splittingWhenAnnounced = false;
    StudyFinalContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyLevelStateChangeArgs>::Create(
        [&](Sender, const Event::NotifyLevelStateChangeArgs& a) {
            announced.emplace_back(Now(), a.levelState);
            splittingWhenAnnounced = flow->cutsceneControl.IsInSplittingAnimation();
        }));
    EXPECT_TRUE(model->IsDark.Value()) << "the room starts dark";
    EXPECT_TRUE(Dark());
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 40));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].second, ELevelState::Interaction);
    EXPECT_NEAR(announced[0].first, 5.0, 0.05) << "Interaction 5 s after Introduction";
    EXPECT_TRUE(splittingWhenAnnounced) << "the split is not awaited";

    const auto light = LinesWith("Has turned light after 10 seconds.");
    const auto dark = LinesWith("Has turned dark after 5 seconds.");
    ASSERT_EQ(light.size(), 2u);
    ASSERT_EQ(dark.size(), 1u);
    EXPECT_NEAR(light[0].time, 15.0, 0.05);
    EXPECT_NEAR(dark[0].time, 20.0, 0.05);
    EXPECT_NEAR(light[1].time, 30.0, 0.05);
    EXPECT_NEAR(Now(), 30.0, 0.05) << "End when the last phase ends";
    EXPECT_FALSE(Logged("End state")) << "no component announces End";
    EXPECT_FALSE(model->IsDark.Value());
    StepSeconds(0.3);
    EXPECT_FALSE(Dark()) << "the darkness is lifted";
    EXPECT_FALSE(Unlocked("L014_A0") || Unlocked("L014_A1") || Unlocked("L014_A2"));
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Exit"); }, 3));
}

// What the evening starts and ends with: the intro's animator runs only from "Introduction",
// the mosquito lives and flies from 0.1 s on, and "End" hides the watch's close-up.
TEST_F(L014ScenarioTest, TheIntroRunsFromIntroductionTheMosquitoFliesAndEndHidesTheWatchCloseUp) {
    Load();
    auto* intro = engine::FindObjectOfType<IntroAnimationController>();
    ASSERT_TRUE(intro && intro->introAnimator);
    EXPECT_TRUE(intro->introAnimator->enabled()) << "switched on by Introduction";
    auto* spine = mosquito->spineBaseController.get();
    ASSERT_TRUE(spine);
    StepSeconds(0.15);
    EXPECT_EQ(spine->SkinName(), mosquito->livingSkinName);
    ASSERT_TRUE(spine->CachedState());
    EXPECT_EQ(*spine->CachedState(), mosquito->flyAnimationName);
    auto* closeUp = hand->watchRenderTexture.get();
    ASSERT_TRUE(closeUp);
    EXPECT_TRUE(closeUp->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 40));
    e.step(1);
    EXPECT_FALSE(closeUp->gameObject().activeSelf()) << "End hides the watch's close-up";
}

// Before "Introduction" the intro's animator stands still.
TEST_F(L014ScenarioTest, TheIntroAnimatorIsOffUntilIntroduction) {
    LoadSceneWithoutFlow("L014");
    e.step(1);
    auto* intro = engine::FindObjectOfType<IntroAnimationController>();
    ASSERT_TRUE(intro && intro->introAnimator);
    EXPECT_FALSE(intro->introAnimator->enabled());
}

// A subscriber hears the model's value at once: the mosquito and the hand draw on "Front" from
// the start (the room starts dark), on "Middle" once it is light.
TEST_F(L014ScenarioTest, TheMosquitoAndTheHandFollowTheDarkOnTheirSortingLayers) {
    Load();
    auto* renderer = mosquito->mosquitoRenderer.get();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->sortingLayerName(), SortingLayerName::Front);
    EXPECT_EQ(hand->handSpriteRenderer->sortingLayerName(), SortingLayerName::Front);
    model->IsDark.SetValue(false);
    EXPECT_EQ(renderer->sortingLayerName(), SortingLayerName::Middle);
    EXPECT_EQ(hand->handSpriteRenderer->sortingLayerName(), SortingLayerName::Middle);
    EXPECT_EQ(hand->watchOnWrist->sortingLayerName(), SortingLayerName::Middle);
}

// ---- the darkness phases

struct PhaseCase {
    const char* name;
    std::vector<float> lengths;
    std::vector<std::string> lines;  // in order
    double endAt;                    // seconds after the announcement
};

class L014Darkness : public L014ScenarioTest, public ::testing::WithParamInterface<PhaseCase> {};

// The room is dark when the cycle starts; even phases are dark and end with "light". An
// even-length list ends on a light phase: its end turns the room dark and the finished cycle lifts
// the darkness in the same step; the flickers run over each other and the darkness ends hidden,
// and the model is set back to light with it.
TEST_P(L014Darkness, EachPhaseEndsWithItsLineAndTheLastLiftsTheDarkness) {
    const PhaseCase& c = GetParam();
    Load();
    darkness->darkTimerList = c.lengths;
    ASSERT_TRUE(ToInteraction());
    const double start = Now();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, c.endAt + 1));
    EXPECT_NEAR(Now() - start, c.endAt, 0.05);
    const auto lines = LinesWith("Has turned ");
    ASSERT_EQ(lines.size(), c.lines.size());
    double at = start;
    for (size_t i = 0; i < lines.size(); ++i) {
        at += c.lengths[i];
        EXPECT_NE(lines[i].text.find(c.lines[i]), std::string::npos) << lines[i].text;
        EXPECT_NEAR(lines[i].time, at, 0.05);
    }
    EXPECT_TRUE(darkness->isCycleFinished);
    EXPECT_FALSE(model->IsDark.Value()) << "the model agrees with the lit room";
    StepSeconds(0.12);
    EXPECT_TRUE(Dark()) << "the lift flickers: shown again after 0.1 s";
    StepSeconds(0.15);
    EXPECT_FALSE(Dark()) << "and hidden for good";
    StepSeconds(1);
    EXPECT_FALSE(Dark());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, L014Darkness,
    ::testing::Values(PhaseCase{"TenFiveTen",
                                {10, 5, 10},
                                {"Has turned light after 10 seconds.", "Has turned dark after 5 seconds.",
                                 "Has turned light after 10 seconds."},
                                25},
                      PhaseCase{"EvenLength", {2, 1.5f}, {"Has turned light after 2 seconds.", "Has turned dark after 1.5 seconds."}, 3.5},
                      PhaseCase{"One", {0.5f}, {"Has turned light after 0.5 seconds."}, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

// Each change flickers: dark shows at once, hides after 0.1 s and shows again after 0.2 s; light
// the other way round.
TEST_F(L014ScenarioTest, EachChangeOfTheRoomFlickersInTenthsOfASecond) {
    Load();
    darkness->darkTimerList = {1, 1, 1};
    ASSERT_TRUE(ToInteraction());
    ASSERT_TRUE(StepUntil([&] { return !model->IsDark.Value(); }, 2));
    EXPECT_FALSE(Dark());
    StepSeconds(0.12);
    EXPECT_TRUE(Dark());
    StepSeconds(0.1);
    EXPECT_FALSE(Dark());
    ASSERT_TRUE(StepUntil([&] { return model->IsDark.Value(); }, 2));
    EXPECT_TRUE(Dark());
    StepSeconds(0.12);
    EXPECT_FALSE(Dark());
    StepSeconds(0.1);
    EXPECT_TRUE(Dark());
}

// With the watch on the darkness stays through the light phases (IsDark alternates and the lines
// come all the same), dark phases show it without a flicker, and the end still lifts it with one.
TEST_F(L014ScenarioTest, TheWornWatchKeepsTheRoomDarkUntilTheCycleEnds) {
    Load();
    darkness->darkTimerList = {1, 1, 1};
    ASSERT_TRUE(ToInteraction());
    model->IsWearingWatch.SetValue(true);
    EXPECT_TRUE(darkness->isWatchWorn);
    ASSERT_TRUE(StepUntil([&] { return !model->IsDark.Value(); }, 2));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Dark()) << "light phase, step " << i;
        StepSeconds(0.05);
    }
    ASSERT_TRUE(StepUntil([&] { return model->IsDark.Value(); }, 2));
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Dark()) << "dark phase without a flicker, step " << i;
        StepSeconds(0.05);
    }
    EXPECT_EQ(LinesWith("Has turned ").size(), 2u);
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 2));
    EXPECT_FALSE(Dark());
    StepSeconds(0.12);
    EXPECT_TRUE(Dark());
    StepSeconds(0.1);
    EXPECT_FALSE(Dark());
}

// An empty list cannot end a phase, so the cycle ends on the announcement itself and says why; an
// End announcement is only logged by the flow.
TEST_F(L014ScenarioTest, AnEmptyPhaseListEndsTheCycleOnTheAnnouncement) {
    Load();
    darkness->darkTimerList.clear();
    StepSeconds(0.1);
    EXPECT_FALSE(darkness->isCycleFinished) << "the list is read when the cycle starts";
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 8));
    EXPECT_NEAR(Now(), 5.0, 0.05) << "in the step that enters Interaction";
    EXPECT_TRUE(darkness->isCycleFinished);
    EXPECT_FALSE(Logged("Has turned "));
    bool named = false;
    for (const auto& e : Errors()) named = named || e.find("darkTimerList is empty") != std::string::npos;
    EXPECT_TRUE(named);
    Command::ChangeLevelStateCommand end(ELevelState::End);
    StudyFinalContainer::Container()->SendCommand(end);
    EXPECT_TRUE(Logged("End state"));
}

// ---- the drawer and the watch

TEST_F(L014ScenarioTest, TheDrawerTogglesOnlyWhileTheDeskRestsAndTheModelFollows) {
    Load();
    ASSERT_TRUE(ToInteraction());
    auto* desk = drawer->animator.get();
    drawer->InteractWith({}, nullptr);
    EXPECT_TRUE(drawer->isDrawerOpen);
    EXPECT_TRUE(model->IsDrawerOpen.Value());
    StepSeconds(0.1);
    ASSERT_TRUE(desk->GetCurrentAnimatorStateInfo(0).IsName("ANM_DeskGroup_Out"));
    drawer->InteractWith({}, nullptr);
    EXPECT_TRUE(drawer->isDrawerOpen) << "a touch during the motion is dropped";
    EXPECT_TRUE(model->IsDrawerOpen.Value());
    StepSeconds(0.6);
    ASSERT_TRUE(desk->GetCurrentAnimatorStateInfo(0).IsName("ANM_DeskGroup_AfterOutIdle"));
    EXPECT_TRUE(watch->gameObject().activeInHierarchy()) << "the open drawer shows the watch";
    drawer->InteractWith({}, nullptr);
    EXPECT_FALSE(drawer->isDrawerOpen);
    EXPECT_FALSE(model->IsDrawerOpen.Value());
    StepSeconds(0.1);
    drawer->InteractWith({}, nullptr);
    EXPECT_FALSE(model->IsDrawerOpen.Value()) << "nor during the closing";
    StepSeconds(0.6);
    EXPECT_TRUE(desk->GetCurrentAnimatorStateInfo(0).IsName("ANM_DeskGroup_Idle"));
    EXPECT_FALSE(watch->gameObject().activeInHierarchy());
}

struct WatchGuardCase {
    const char* name;
    bool drawerOpen;
    bool alreadyWorn;
    bool withActor;
};

class L014WatchGuard : public L014ScenarioTest, public ::testing::WithParamInterface<WatchGuardCase> {};

TEST_P(L014WatchGuard, ATouchThatCannotTakeTheWatchChangesNothing) {
    const WatchGuardCase& c = GetParam();
    Load();
    ASSERT_TRUE(ToInteraction());
    if (c.drawerOpen) OpenDrawer();
    if (c.alreadyWorn) model->IsWearingWatch.SetValue(true);
    auto* parentBefore = watch->transform().parent();
    const bool inputBefore = hand->IsPuttingOnWatch();
    watch->InteractWith({}, c.withActor ? hand->interactableActor.get() : nullptr);
    EXPECT_EQ(watch->transform().parent(), parentBefore);
    EXPECT_EQ(model->IsWearingWatch.Value(), c.alreadyWorn);
    EXPECT_EQ(hand->IsPuttingOnWatch(), inputBefore);
    if (watch->watchInDark) {
        EXPECT_TRUE(watch->watchInDark->gameObject().activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, L014WatchGuard,
                         ::testing::Values(WatchGuardCase{"DrawerClosed", false, false, true},
                                           WatchGuardCase{"AlreadyTaken", true, true, true},
                                           WatchGuardCase{"NoActor", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Taking the watch: the hand drops 10 units in 1.5 s, hides the carried watch and shows the one
// on its wrist, rises to 5 above its start in 1.5 s and only then unlocks "L014_A0" and takes
// input again.
TEST_F(L014ScenarioTest, TakingTheWatchDipsTheHandAndPutsItOnItsWrist) {
    Load();
    ASSERT_TRUE(ToInteraction());
    OpenDrawer();
    const float y0 = hand->transform().localPosition().y;
    watch->InteractWith({}, hand->interactableActor.get());
    EXPECT_TRUE(model->IsWearingWatch.Value());
    EXPECT_EQ(watch->transform().parent(), &hand->transform());
    EXPECT_FALSE(watch->watchInDark->gameObject().activeSelf());
    EXPECT_EQ(watch->spriteRenderer->sortingLayerName(), SortingLayerName::Front);
    EXPECT_TRUE(hand->IsPuttingOnWatch());
    StepSeconds(1.45);
    EXPECT_TRUE(watch->gameObject().activeSelf());
    EXPECT_FALSE(hand->watchOnWrist->gameObject().activeSelf());
    float lowest = hand->transform().localPosition().y;
    for (int f = 0; f < 6; ++f) {
        StepSeconds(1.0 / 60);
        lowest = std::min(lowest, hand->transform().localPosition().y);
    }
    EXPECT_NEAR(lowest, y0 - 10.0f, 0.02f);
    EXPECT_FALSE(watch->gameObject().activeSelf()) << "the carried watch is hidden at the bottom";
    EXPECT_TRUE(hand->watchOnWrist->gameObject().activeSelf());
    EXPECT_NEAR(watch->transform().localPosition().x, watch->wristLocalPosition.x, 0.01f);
    StepSeconds(1.35);
    EXPECT_FALSE(Logged("L014_A0"));
    EXPECT_TRUE(hand->IsPuttingOnWatch());
    StepSeconds(0.1);
    EXPECT_TRUE(Logged("L014_A0"));
    EXPECT_FALSE(hand->IsPuttingOnWatch());
    EXPECT_NEAR(hand->transform().localPosition().y, y0 + 5.0f, 0.05f);
    StepSeconds(0.1);
    EXPECT_TRUE(Unlocked("L014_A0"));
}

// The leaving flow clears the level's container: a second play does not count the watch as worn
// nor the drawer as open, and its room starts dark.
TEST_F(L014ScenarioTest, ASecondPlayStartsWithTheWatchInTheShutDrawer) {
    Load();
    ASSERT_TRUE(ToInteraction());
    OpenDrawer();
    watch->InteractWith({}, hand->interactableActor.get());
    model->IsDark.SetValue(false);
    ASSERT_TRUE(model->IsWearingWatch.Value() && model->IsDrawerOpen.Value());
    Load();
    EXPECT_FALSE(model->IsWearingWatch.Value());
    EXPECT_FALSE(model->IsDrawerOpen.Value());
    EXPECT_TRUE(model->IsDark.Value());
    EXPECT_FALSE(darkness->isWatchWorn);
    EXPECT_FALSE(hand->IsPuttingOnWatch());
    EXPECT_TRUE(Dark());
}

// ---- the desk items

TEST_F(L014ScenarioTest, EveryItemHitBeforeEndEarnsTheMessAchievementOnce) {
    Load();
    ASSERT_TRUE(ToInteraction());
    darkness->darkTimerList = {0.5f};
    auto items = messCheck->tableItems;
    ASSERT_EQ(items.size(), 4u);
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        items[i]->InteractWith({}, nullptr);
        items[i]->InteractWith({}, nullptr);
    }
    StepSeconds(0.05);
    EXPECT_TRUE(items[0]->itemAnimator->GetCurrentAnimatorStateInfo(0).IsName("Hit")) << "\"Hit\" on every touch";
    EXPECT_FALSE(messCheck->allItemsHit) << "one left";
    items.back()->InteractWith({}, nullptr);
    EXPECT_TRUE(messCheck->allItemsHit);
    EXPECT_FALSE(Logged("L014_A2")) << "reported at End only";
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 30));
    StepSeconds(0.1);
    EXPECT_EQ(LinesWith(">L014_A2<").size(), 1u);
    EXPECT_TRUE(Unlocked("L014_A2"));
}

TEST_F(L014ScenarioTest, WithAnItemLeftUnhitEndEarnsNothing) {
    Load();
    darkness->darkTimerList = {0.5f};
    ASSERT_TRUE(ToInteraction());
    auto items = messCheck->tableItems;
    for (size_t i = 0; i + 1 < items.size(); ++i) items[i]->InteractWith({}, nullptr);
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 30));
    StepSeconds(0.1);
    EXPECT_FALSE(Logged("L014_A2"));
    EXPECT_FALSE(Unlocked("L014_A2"));
}

TEST_F(L014ScenarioTest, AnItemWithoutAnAnimatorIsStillMarkedHit) {
    Load();
    auto& go = engine::GameObject::Create("BareItem", &messCheck->transform());
    go.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    auto& bare = go.AddComponent<TableItemInteractable>();
    StepSeconds(0.05);
    EXPECT_FALSE(bare.itemAnimator);
    EXPECT_EQ(bare.messCheck.get(), messCheck);
    bare.InteractWith({}, nullptr);
    EXPECT_TRUE(bare.IsHit());
}

// The kill message reaches the items once the message manager has applied their subscriptions:
// only the item of the message's rest type acts, and only the lamp moves the transform.
TEST_F(L014ScenarioTest, TheKillMessageMovesTheTransformUnderTheLampOnly) {
    namespace Msg = Dunmore::Codes::Util::MessageManager;
    using Param = Codes::Core::MessageDispatcher::EventMessages::MsgEventParam<ERestType, engine::Transform*>;
    Load();
    StepSeconds(0.1);
    Msg::MessageManager::ProcessFrame();  // the items' queued subscriptions
    TableItemInteractable* lamp = nullptr;
    for (auto& item : messCheck->tableItems)
        if (item->eItemRestType == ERestType::OnLamp) lamp = item.get();
    ASSERT_TRUE(lamp && lamp->lampAttachRoot);
    auto& thing = engine::GameObject::Create("DeadMosquito");
    thing.transform().SetPosition({1, 2, 0});
    Msg::MessageManager::SendMessage(nullptr, Codes::Global::GlobalMessage::L014KillMosquito, Param{ERestType::OnTable, &thing.transform()},
                                     Msg::MessageDelayType::Immediate);
    Msg::MessageManager::SendMessage(nullptr, Codes::Global::GlobalMessage::L014KillMosquito, std::string("not a payload"),
                                     Msg::MessageDelayType::Immediate);
    EXPECT_EQ(thing.transform().parent(), nullptr);
    Msg::MessageManager::SendMessage(nullptr, Codes::Global::GlobalMessage::L014KillMosquito, Param{ERestType::OnLamp, &thing.transform()},
                                     Msg::MessageDelayType::Immediate);
    EXPECT_EQ(thing.transform().parent(), lamp->lampAttachRoot.get());
    EXPECT_NEAR(thing.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(thing.transform().position().y, 2.0f, 1e-4f);
    EXPECT_EQ(LinesWith("DeadMosquito on OnLamp").size(), 1u);
}

// ---- the mosquito

// A landing point 8 units away at speed 1: a = 2, so the jitter fades in over 2 s and the flight
// lasts 6 s; the flags change when the flight starts, the rest begins at the landing.
TEST_F(L014ScenarioTest, AFlightOfEightUnitsFadesTheJitterInOverTwoSecondsAndTakesSix) {
    Load();
    mosquito->speed = 1.0f;
    auto& target = LandingAt(8);
    EXPECT_FLOAT_EQ(mosquito->FadeInDuration(8), 2.0f);
    mosquito->FlyTo(target);
    EXPECT_FALSE(mosquito->isFlying) << "not before the flight starts";
    StepSeconds(0.05);
    EXPECT_TRUE(mosquito->isFlying);
    EXPECT_FALSE(mosquito->IsInResting());
    EXPECT_EQ(mosquito->spineBaseController->FacingDirection(), MosquitoController::Direction::Right);
    EXPECT_TRUE(mosquito->soundsRippleInDark->emission.enabled);
    auto* shake = mosquito->mosquitoShake.get();
    StepSeconds(0.9);
    EXPECT_GT(shake->shakeWeight, 0.05f);
    EXPECT_LT(shake->shakeWeight, 0.95f);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(shake->shakeWeight, 1.0f);
    StepSeconds(3.9);
    EXPECT_FALSE(mosquito->IsInResting()) << "still flying at 5.95 s";
    StepSeconds(0.1);
    EXPECT_TRUE(mosquito->IsInResting());
    EXPECT_NEAR(mosquito->mosquitoRoot->position().x, target.position().x, 1e-3f);
    EXPECT_FALSE(mosquito->soundsRippleInDark->emission.enabled);
}

struct SwatCase {
    const char* name;
    bool watch;
    bool dark;
    bool resting;
    bool logged;   // the hit line
    int hitCount;  // after the touch
    bool flees;    // a new flight starts
};

class L014Swat : public L014ScenarioTest, public ::testing::WithParamInterface<SwatCase> {};

// A counted hit needs the watch on, the dark and a resting mosquito; a harmless swat only scares
// a resting one away; a flying one ignores it.
TEST_P(L014Swat, OnlyAHitWithTheWatchInTheDarkOnARestingMosquitoCounts) {
    const SwatCase& c = GetParam();
    Load();
    ASSERT_TRUE(ToInteraction());
    mosquito->speed = 40.0f;  // short flights
    ASSERT_TRUE(StepUntil([&] { return mosquito->IsInResting() == c.resting && (c.resting || mosquito->isFlying); }, 10));
    model->IsWearingWatch.SetValue(c.watch);
    model->IsDark.SetValue(c.dark);
    const bool flyingBefore = mosquito->flightTween.IsActive();
    mosquitoItem->InteractWith({}, nullptr);
    EXPECT_EQ(mosquito->hitCount, c.hitCount);
    EXPECT_EQ(Logged("Mosquito hit! Alive: True ;  Resting : " + std::string(c.resting ? "True" : "False")), c.logged);
    if (c.flees) {
        EXPECT_TRUE(mosquito->flightTween.IsActive() && !flyingBefore) << "a new flight";
    }
    if (!c.flees && c.resting) {
        EXPECT_FALSE(mosquito->flightTween.IsActive());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, L014Swat,
                         ::testing::Values(SwatCase{"CountedHit", true, true, true, true, 1, true},
                                           SwatCase{"NoWatchScaresItAway", false, true, true, false, 0, true},
                                           SwatCase{"LightScaresItAway", true, false, true, false, 0, true},
                                           SwatCase{"FlyingWithWatchInDarkIsLoggedOnly", true, true, false, true, 0, false},
                                           SwatCase{"FlyingHarmlessIsIgnored", false, false, false, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three counted hits: the first two make it flee, the third kills it where it is ("L014_A1");
// after that no touch moves it, and a touch with the watch in the dark still logs Alive False.
TEST_F(L014ScenarioTest, TheThirdCountedHitKillsTheMosquito) {
    Load();
    ASSERT_TRUE(ToInteraction());
    mosquito->speed = 40.0f;
    model->IsWearingWatch.SetValue(true);
    model->IsDark.SetValue(true);
    for (int hit = 1; hit <= 3; ++hit) {
        ASSERT_TRUE(StepUntil([&] { return mosquito->IsInResting(); }, 10)) << "hit " << hit;
        mosquitoItem->InteractWith({}, nullptr);
        EXPECT_EQ(mosquito->hitCount, hit);
        EXPECT_EQ(mosquito->IsAlive(), hit < 3);
    }
    EXPECT_EQ(LinesWith(">L014_A1<").size(), 1u);
    EXPECT_EQ(mosquito->spineBaseController->CachedState().value_or(""), "Dead");
    EXPECT_NE(mosquito->spineBaseController->SkinName().find("Dead"), std::string::npos);
    const auto where = mosquito->mosquitoRoot->position();
    mosquitoItem->InteractWith({}, nullptr);
    EXPECT_TRUE(Logged("Mosquito hit! Alive: False ;  Resting : True"));
    model->IsDark.SetValue(false);
    mosquitoItem->InteractWith({}, nullptr);
    StepSeconds(6);
    EXPECT_EQ(mosquito->hitCount, 3);
    EXPECT_NEAR(engine::Vector3::Distance(mosquito->mosquitoRoot->position(), where), 0.0f, 1e-4f);
    EXPECT_TRUE(Unlocked("L014_A1"));
}

// A swat that sends a resting mosquito off ends its rest: the old rest timer does not clear the
// new flight's flag, so no second flight starts on top of it.
TEST_F(L014ScenarioTest, AFleeingMosquitoIsNotSentOffAgainByTheOldRest) {
    Load();
    ASSERT_TRUE(ToInteraction());
    mosquito->speed = 40.0f;
    ASSERT_TRUE(StepUntil([&] { return mosquito->IsInResting(); }, 10));
    mosquito->speed = 0.5f;  // the flight away lasts longer than the rest left
    mosquito->toTargets = {&LandingAt(12)};
    mosquitoItem->InteractWith({}, nullptr);  // harmless: the watch is off
    StepSeconds(0.05);
    ASSERT_TRUE(mosquito->isFlying);
    const auto tween = mosquito->flightTween;
    StepSeconds(6);
    EXPECT_TRUE(mosquito->isFlying) << "still on its 18 s flight";
    EXPECT_TRUE(tween.IsActive()) << "the same flight";
    // No second flight replaced it: the mosquito's flight is the one begun at the swat, 6 s on.
    EXPECT_GT(mosquito->flightTween.Elapsed(), 5.5f) << "a flight begun later took its place";
}

TEST_F(L014ScenarioTest, WithoutLandingPointsTheMosquitoStaysAndSaysSoOnce) {
    Load();
    mosquito->toTargets.clear();
    ASSERT_TRUE(ToInteraction());
    StepSeconds(1);
    EXPECT_FALSE(mosquito->isFlying);
    int said = 0;
    for (const auto& e : Errors()) said += e.find("toTargets is empty") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// ---- the hands

struct TiltCase {
    float x;
    float z;
};

TEST(L014HandTilt, TheTiltFollowsTheWorldXBetweenItsEnds) {
    for (const TiltCase& c : {TiltCase{-30, 15}, TiltCase{-15, 15}, TiltCase{0, -5}, TiltCase{7.5f, -15}, TiltCase{15, -25}, TiltCase{30, -25}})
        EXPECT_FLOAT_EQ(StudyFinalMainActorController::TiltZ(c.x, -15, 15, 15, -25), c.z) << "x " << c.x;
    EXPECT_FLOAT_EQ(StudyFinalMainActorController::TiltZ(40, 3, 3, 15, -25), 15) << "equal ends: t = 0";
}

TEST_F(L014ScenarioTest, BothHandsTurnByTheirPlaceEveryFrame) {
    Load();
    ASSERT_TRUE(ToInteraction());
    MoveHand(7.5f, 10);
    EXPECT_NEAR(hand->transform().eulerAngles().z, 360.0f - 15.0f, 0.05f);
    leftHand->transform().SetPosition({0, 10, 0});
    StepSeconds(0.05);
    EXPECT_NEAR(leftHand->transform().eulerAngles().z, 355.0f, 0.05f);
}

// The left hand's zone: Drawer strictly below y 7.1, with the zone's number as its actor's
// filter; in the drawer zone an interaction touches but does not slap.
TEST_F(L014ScenarioTest, TheLeftHandsZoneEndsAtSevenPointOneAndSetsItsFilter) {
    using Filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter;
    Load();
    for (const auto& [y, zone, filter] : {std::tuple{7.0f, LeftHandMainActorController::EHandZone::Drawer, Filter::MostClosedZ},
                                          std::tuple{7.1f, LeftHandMainActorController::EHandZone::OnTable, Filter::Multiple},
                                          std::tuple{9.0f, LeftHandMainActorController::EHandZone::OnTable, Filter::Multiple}}) {
        leftHand->transform().SetPosition({-10, y, 0});
        StepSeconds(0.05);
        EXPECT_EQ(leftHand->handZone, zone) << "y " << y;
        EXPECT_EQ(leftHand->interactableActor->filter, filter) << "y " << y;
    }
    leftHand->transform().SetPosition({-10, 5, 0});
    StepSeconds(0.05);
    leftHand->HandleInteraction();
    EXPECT_FALSE(leftHand->isHitting);
    leftHand->transform().SetPosition({-10, 9, 0});
    StepSeconds(0.05);
    const auto frame = leftHand->cutscene2->localPosition();
    leftHand->HandleInteraction();
    EXPECT_TRUE(leftHand->isHitting);
    EXPECT_EQ(leftHand->handSpriteRenderer->sprite(), leftHand->hitHandSprite);
    leftHand->HandleInteraction();  // during the slap: dropped
    StepSeconds(0.13);
    EXPECT_GT(engine::Vector3::Distance(leftHand->cutscene2->localPosition(), frame), 0.0f) << "the frame shakes";
    StepSeconds(0.1);
    EXPECT_FALSE(leftHand->isHitting);
    EXPECT_EQ(leftHand->handSpriteRenderer->sprite(), leftHand->defaultHandSprite);
    leftHand->Move({1, 0});
    EXPECT_FLOAT_EQ(leftHand->rb2d->velocity().x, 6.0f);
}

// A press on the table slaps: the hit picture for 0.2 s, the camera shaken once, and two touches
// (at the press and when the slap lands); a press during it touches but starts no second slap;
// off the table a press taps in the air and touches once.
TEST_F(L014ScenarioTest, ASlapOnTheTableTouchesTwiceAndShakesTheCamera) {
    Load();
    ASSERT_TRUE(ToInteraction());
    auto& item = Counter("TestThing", {-6, 9.5f, 0});
    MoveHand(-6, 9.5f);
    ASSERT_TRUE(hand->isHandOnTable);
    const auto cam = hand->vCam->localPosition();
    hand->PerformInteraction(true);
    EXPECT_EQ(item.touches, 1);
    EXPECT_TRUE(hand->isHitting);
    EXPECT_EQ(hand->handSpriteRenderer->sprite(), hand->hitHandSprite);
    hand->PerformInteraction(true);
    EXPECT_EQ(item.touches, 2) << "a press during the slap still touches";
    StepSeconds(0.13);
    EXPECT_GT(engine::Vector3::Distance(hand->vCam->localPosition(), cam), 0.0f) << "the camera shakes";
    StepSeconds(0.1);
    EXPECT_FALSE(hand->isHitting);
    EXPECT_EQ(item.touches, 3) << "the slap touches again when it lands";
    EXPECT_EQ(hand->handSpriteRenderer->sprite(), hand->defaultHandSprite);
    StepSeconds(0.2);
    EXPECT_NEAR(engine::Vector3::Distance(hand->vCam->localPosition(), cam), 0.0f, 1e-4f);

    auto& air = Counter("TestThingOffTable", {3, 3, 0});
    MoveHand(3, 3);
    ASSERT_FALSE(hand->isHandOnTable);
    hand->PerformInteraction(true);
    EXPECT_EQ(air.touches, 1);
    EXPECT_FALSE(hand->isHitting);
    StepSeconds(0.3);
    EXPECT_NEAR(hand->handSpriteRenderer->transform().localEulerAngles().x, 8.0f, 0.5f) << "the tap's turn";
    StepSeconds(0.35);
    EXPECT_EQ(air.touches, 1);
}

// ---- the mosquito's jitter

class L014Shake : public L014ScenarioTest {
protected:
    MosquitoShake& MakeShake(int listSize) {
        auto& go = engine::GameObject::Create("TestBuzz");
        go.SetActive(false);
        go.transform().SetLocalPosition({2, 3, 0});
        auto& s = go.AddComponent<MosquitoShake>();
        s.listSize = listSize;
        go.SetActive(true);
        return s;
    }
};

// One wave jitters along x only, two along x and y; the draws come phase, speed, amplitude per
// wave from the seeded generator; FadeIn keeps the running times.
TEST_F(L014Shake, TheWavesDrawnInOrderMoveOnlyTheirAxes) {
    Load();
    for (int n : {1, 2}) {
        auto& s = MakeShake(n);
        ASSERT_EQ(s.phases.size(), static_cast<size_t>(n));
        engine::Random::InitState(99);
        std::vector<float> expect;
        for (int i = 0; i < n; ++i) {
            expect.push_back(engine::Random::Range(0.0f, MosquitoShake::kTwoPi));
            expect.push_back(engine::Random::Range(s.minFrequency, s.maxFrequency));
            expect.push_back(engine::Random::Range(s.minIntensity, s.maxIntensity));
        }
        engine::Random::InitState(99);
        s.FadeIn(0.5f, 0);
        for (int i = 0; i < n; ++i) {
            EXPECT_FLOAT_EQ(s.phases[i], expect[3 * i]);
            EXPECT_FLOAT_EQ(s.frequencies[i], expect[3 * i + 1]);
            const float r = expect[3 * i + 2];
            EXPECT_EQ(s.amplitudes[i], i == 0 ? engine::Vector3(r, 0, 0) : engine::Vector3(0, r, 0));
        }
        bool xMoved = false, yMoved = false;
        for (int f = 0; f < 60; ++f) {
            StepSeconds(1.0 / 60);
            const auto p = s.transform().localPosition();
            xMoved = xMoved || std::fabs(p.x - 2) > 1e-3f;
            yMoved = yMoved || std::fabs(p.y - 3) > 1e-3f;
            EXPECT_FLOAT_EQ(p.z, 0);
            if (n == 1) {
                EXPECT_FLOAT_EQ(p.y, 3) << "one wave: x only";
            }
        }
        EXPECT_TRUE(xMoved);
        EXPECT_EQ(yMoved, n == 2);
        const auto times = s.times;
        s.FadeIn(0.5f, 0);
        EXPECT_EQ(s.times, times) << "FadeIn keeps the running times";
        s.FadeOut(0.2f, 0);
        StepSeconds(0.3);
        EXPECT_FALSE(s.enabled()) << "FadeOut ends disabled";
        engine::Destroy(&s.gameObject());
    }
}

// Before the first FadeIn the amplitudes are zero: the object sits at its origin; one frame
// applies sin(t + phase) with the old time, then advances it.
TEST_F(L014Shake, OneFrameUsesTheOldTimeThenAdvancesIt) {
    Load();
    auto& s = MakeShake(3);
    s.ApplyShake(0.1f);
    EXPECT_EQ(s.transform().localPosition(), engine::Vector3(2, 3, 0));
    s.phases = {0.5f, 0, 0};
    s.frequencies = {2, 0, 0};
    s.amplitudes = {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    s.times = {0.25f, 0, 0};
    s.shakeWeight = 0.5f;
    s.ApplyShake(0.1f);
    EXPECT_NEAR(s.transform().localPosition().x, 2 + 0.5f * std::sin(0.75f), 1e-5f);
    EXPECT_NEAR(s.times[0], 0.45f, 1e-6f);
}

}  // namespace

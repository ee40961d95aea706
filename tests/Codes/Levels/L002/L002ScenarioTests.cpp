// Level "L002" played headless and seeded: the model and its commands, the untouched run to the
// end, the lever held until the toast burns, the spoon's throw, the sorting, painting milk on the
// tablecloth (the mask is written as a PNG beside the test binary) and the fruit's swings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Codes/Levels/L002/Container/PrepareBreakfastContainer.h"
#include "Codes/Levels/L002/Container/ViewController/CerealBowl.h"
#include "Codes/Levels/L002/Container/ViewController/FruitInteractable.h"
#include "Codes/Levels/L002/Container/ViewController/MilkAndDrawing.h"
#include "Codes/Levels/L002/Container/ViewController/ToasterController.h"
#include "Codes/Levels/L002/L002LevelFlow.h"
#include "Codes/Levels/L002/PrepareBreakfastMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "engine/frame/FrameRender.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Screen.h"
#include "engine/scene/GameObject.h"
#include "scenes/L002/L002Scene.h"
#include "support/Artefacts.h"

namespace {

using namespace Codes::Levels::L002;
using namespace Codes::Levels::L002::Container;
using namespace Codes::Levels::L002::Container::ViewController;
using Codes::Levels::Common::FrameworkContainer::EStateMachineStage;
using Model::PrepareBreakfastModel;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace layout = Scenes::L002;

// Events are stamped with Now() on whole steps, so the time tolerances below are written as one or
// two of these frames.
constexpr double kFrame = 1.0 / 60.0;

// Empties the container that tests share through its static instance, and does nothing while no
// instance exists.
void ClearContainer() {
    if (PrepareBreakfastContainer::HasInstance()) PrepareBreakfastContainer::Instance()->Clear();
}

// Drives the real level through its scene, input queue and clock. Load fills the references and
// hooks up the recorders; the helpers then move the hand, press the key and look up when something
// happened.
class L002ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The clearing comes after the base setup, so a test starts with no model values left by an
    // earlier one.
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        ClearContainer();
    }
    // The container is emptied last, so what is written to it during the base teardown does not
    // reach the next test.
    void TearDown() override {
        LevelScenarioFixture::TearDown();
        ClearContainer();
    }

    // Loads the level and attaches the recorders straight away, while the flow is still before
    // "Interaction". Attached later, they would miss the entries that the timing checks are
    // measured from.
    void Load() {
        LoadLevel("L002");
        actor = &Find<PrepareBreakfastMainActorController>();
        toaster = &Find<ToasterController>();
        group = &Find<CerealGroupController>();
        model = PrepareBreakfastContainer::Instance()->GetModel<PrepareBreakfastModel>();
        ASSERT_NE(model, nullptr);
        auto* flow = Flow();
        // Each callback overwrites its field, so the field holds the latest entry into that state
        // and stays empty until the first one.
        flow->RegisterStateCallback("Interaction", EStateMachineStage::OnEnter, [this] { interactionAt = Now(); });
        flow->RegisterStateCallback("End", EStateMachineStage::OnEnter, [this] { endAt = Now(); });
        flow->RegisterStateCallback("Exit", EStateMachineStage::OnEnter, [this] { exitAt = Now(); });
        toaster->toastState.Subscribe(*toaster, [this](EToastState s) { toastStates.push_back({s, Now()}); });
    }
    // Runs until the hand has glided in and takes input.
    void WaitForHand() { ASSERT_TRUE(StepUntil([&] { return actor->IsActive(); }, 10)) << "the hand never got its input"; }
    // This is the transform of the finger's point, not of the actor's root. The two lie apart,
    // which is why TipTo has to work with an offset.
    engine::Transform& Tip() { return actor->interactableActor->transform(); }
    // Puts the finger's point at a world place (the whole actor moves) and lets the physics see it.
    void TipTo(float x, float y) {
        // The actor is placed so that its child lands on the target. With the actor at (2, 1) and
        // the tip at (3, 3) the offset is (1, 2); for a target of (5, 5) the actor goes to (4, 3),
        // which carries the tip to (5, 5).
        const engine::Vector3 offset = Tip().position() - actor->transform().position();
        actor->transform().SetPosition({x - offset.x, y - offset.y, 0});
        e.step(3);
    }
    // Queues the Space key and runs one frame, so the input system has had a frame to process the
    // change before the caller checks anything.
    void Key(bool down) {
        engine::InputSystem::Current().QueueKey(engine::Key::Space, down);
        e.step(1);
    }
    using LevelScenarioFixture::Find;
    // A Find declared in this class hides the base's template Find<T>(), so the using-declaration
    // above is needed to keep both forms callable.
    engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }
    // Gives the first time the state was recorded, since the list is in order of arrival, or
    // nullopt if it was not entered. Tests use the empty result to show that a state did not
    // occur.
    std::optional<double> TimeOf(EToastState state) const {
        for (const auto& [s, t] : toastStates)
            if (s == state) return t;
        return std::nullopt;
    }

    engine::Ref<PrepareBreakfastMainActorController> actor;
    engine::Ref<ToasterController> toaster;
    engine::Ref<CerealGroupController> group;
    // Borrowed from the container, and fetched once in Load. After a reload the container has to
    // be asked again, as the second-visit test does.
    PrepareBreakfastModel* model = nullptr;
    std::optional<double> interactionAt, endAt, exitAt;
    std::vector<std::pair<EToastState, double>> toastStates;
};

// ---------------------------------------------------------------- the model and its commands

TEST(L002Model, AFreshModelAndItsCommands) {
    ClearContainer();
    auto* container = PrepareBreakfastContainer::Instance();
    auto* model = container->GetModel<PrepareBreakfastModel>();
    ASSERT_NE(model, nullptr);
    // True stands for the lowered arm: the toaster test sees this value turn false when the arm
    // rises. It is the one flag here that starts as true.
    EXPECT_TRUE(model->heightLevel.Value());
    for (auto* flag : {&model->isCerealValid, &model->isInNoDrawZone, &model->isToastingFinished, &model->isInteractionPressed,
                       &model->isDrawingProp})
        EXPECT_FALSE(flag->Value());
    EXPECT_EQ(model->zoneType.Value(), EZoneType::None);
    EXPECT_EQ(model->fingerPokeState, EFingerPokeState::NoPoke);
    EXPECT_EQ(model->fingerPointPosition, engine::Vector2(0, 0));

    // A repeated value notifies nobody.
    std::vector<bool> seen;
    // Subscribing calls the listener at once with the current value. The expected list is
    // therefore false from the subscription, true from the first command, nothing from the
    // repeated one, and false from the last.
    auto subscription = model->isInNoDrawZone.Subscribe([&](bool v) { seen.push_back(v); });
    Command::ChangeIsInNoDrawZoneCommand on(true), onAgain(true), off(false);
    container->SendCommand(on);
    container->SendCommand(onAgain);
    container->SendCommand(off);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    subscription.Dispose();

    // The poke stage is a plain field: written every time, whatever it held.
    Command::ChangeFingerPokeStateCommand start(EFingerPokeState::StartPoke), startAgain(EFingerPokeState::StartPoke);
    container->SendCommand(start);
    EXPECT_EQ(model->fingerPokeState, EFingerPokeState::StartPoke);
    // The field is moved away from StartPoke behind the command's back, so the second command has
    // a visible change to make.
    model->fingerPokeState = EFingerPokeState::FinishPoke;
    container->SendCommand(startAgain);
    EXPECT_EQ(model->fingerPokeState, EFingerPokeState::StartPoke);

    // The ripple event reaches its listeners inside the send, with the point.
    std::vector<engine::Vector3> ripples;
    container->RegisterEvent(SimpleEvent<Event::NotifyAddRippleForceArgs>::Create(
        [&](Sender, const Event::NotifyAddRippleForceArgs& a) { ripples.push_back(a.ripplePosition); }));
    Command::AddRippleForceCommand ripple(engine::Vector3{1, 2, 0});
    container->SendCommand(ripple);
    ASSERT_EQ(ripples.size(), 1u);
    EXPECT_EQ(ripples[0], engine::Vector3(1, 2, 0));
    ClearContainer();
}

// ---------------------------------------------------------------- untouched play

TEST_F(L002ScenarioTest, UntouchedPlayToastsPopsAndEnds) {
    Load();
    auto* flow = dynamic_cast<L002LevelFlow*>(Flow());
    ASSERT_NE(flow, nullptr);
    // The two cameras are exclusive: the intro camera is on from the load, and the checks after
    // "Interaction" expect the pair swapped.
    EXPECT_TRUE(flow->introCamera->gameObject().activeSelf());
    EXPECT_FALSE(flow->mainCamera->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return exitAt.has_value(); }, 40)) << "the level never left \"End\"";
    ASSERT_TRUE(interactionAt && endAt);
    // The intro: hand in 1 s, the slices drop 0.8 s, 0.2 s, hand out 1 s.
    EXPECT_NEAR(*interactionAt, 1.0 + layout::kIntroTweenDuration + 0.2 + 1.0, 2 * kFrame);
    EXPECT_FALSE(flow->introCamera->gameObject().activeSelf());
    EXPECT_TRUE(flow->mainCamera->gameObject().activeSelf());

    // The times below are measured from one stage to the next and not from the load, so a change
    // in one duration fails its own check alone.
    const auto pop = TimeOf(EToastState::Done);
    ASSERT_TRUE(pop);
    const double sinceInteraction = *pop - *interactionAt;
    EXPECT_GT(sinceInteraction, layout::kToasterTimerMax) << "the pop comes after the countdown reached 0";
    EXPECT_LE(sinceInteraction, layout::kToasterTimerMax + 2 * kFrame + 1e-6) << "on the first frame after it";
    // "End" waits for the slices' jump and then one more second, so the pop is seen before the
    // level closes.
    EXPECT_NEAR(*endAt - *pop, layout::kPopOutBreadTweenDuration + 1.0, kFrame + 1e-6);
    EXPECT_NEAR(*exitAt - *endAt, layout::kEndToExitSeconds, 2 * kFrame);
    // Burning takes 1.5 times kToasterTimerMax from "Interaction", as the lever test shows, while
    // the untouched countdown pops the toast after 1.0 times. The slices are out before they can
    // burn.
    EXPECT_FALSE(TimeOf(EToastState::Burnt)) << "never burnt without the lever";
    const auto toasted = TimeOf(EToastState::Toasted);
    ASSERT_TRUE(toasted);
    // Toasted is reached at 0.3 of the countdown: with a countdown of 10 s, for example, that
    // would be 3 s after "Interaction".
    EXPECT_NEAR(*toasted - *interactionAt, 0.3 * layout::kToasterTimerMax, 2 * kFrame);
    EXPECT_GE(toaster->toastColorIndicator, 1.0f) << "fully toasted at the pop";
    EXPECT_TRUE(model->isToastingFinished.Value());
    EXPECT_FALSE(Logged("Achievement:"));
    // Three of the four zones are right from the start and the yellow one holds a red piece, so a
    // level nobody touches must not report the sorting as done.
    EXPECT_FALSE(Logged("Valid Cereal!")) << "the zones do not report before the physics counted them";

    auto* transition = Codes::Modules::Transition::LevelTransitionManager::InstanceOrNull();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->lastCurrentSceneId, "L002");
    EXPECT_EQ(transition->lastNextSceneId, "L003");
    EXPECT_TRUE(Codes::Modules::LinkingSystem::LevelStatus::IsLevelCleared(L002LevelFlow::kLevelId));
}

// Covers the gap between "Interaction" and the moment the hand becomes active: the key has no
// effect in it and the finger's position is not yet written to the model.
TEST_F(L002ScenarioTest, PressesBeforeTheGlideEndsDoNothing) {
    Load();
    StepSeconds(3.5);  // "Interaction" at 3 s; the glide lasts 2 s
    ASSERT_FALSE(actor->IsActive());
    Key(true);
    e.step(15);
    EXPECT_FALSE(model->isInteractionPressed.Value());
    EXPECT_EQ(model->fingerPointPosition, engine::Vector2(0, 0)) << "no report before the glide ends";
    // The key is let go before the glide ends, so the hand does not become active with a press
    // already held.
    Key(false);
    WaitForHand();
    // The finger's point is compared one frame after activation, which leaves a frame for the
    // first report to reach the model.
    e.step(1);
    EXPECT_NEAR(model->fingerPointPosition.x, Tip().position().x, 1e-4);
    EXPECT_NEAR(actor->transform().position().y, layout::kHandWorkPosition.y, 1e-3) << "glided to its place";
}

// ---------------------------------------------------------------- the lever

TEST_F(L002ScenarioTest, HoldingTheLeverBurnsTheToastAndRestartsTheCountdown) {
    Load();
    WaitForHand();
    auto* lever = Find("ToasterButton");
    ASSERT_NE(lever, nullptr);
    TipTo(lever->transform().position().x, lever->transform().position().y);
    Key(true);
    // The press has to travel through the finger's poke and its physics contact to the lever,
    // which takes more than the one frame Key runs.
    e.step(2);
    auto* button = lever->GetComponent<ToasterButtonInteractable>();
    ASSERT_TRUE(button->isPressed);
    ASSERT_TRUE(toaster->isButtonPressed);
    const engine::Vector3 sliceHeld = toaster->breadLeftPressedPos;
    // The slices move down over time, so their position is compared only after they have had 0.3 s
    // to arrive.
    StepSeconds(0.3);
    EXPECT_LT((toaster->breadLeft->localPosition() - sliceHeld).magnitude(), 1e-3) << "the slices sink while held";

    ASSERT_TRUE(StepUntil([&] { return TimeOf(EToastState::Burnt).has_value(); }, 20)) << "the toast never burnt";
    // The limit counts from "Interaction", not from the push on the lever: toasting goes on both
    // before and during the hold, and only the countdown is stopped.
    EXPECT_NEAR(*TimeOf(EToastState::Burnt) - *interactionAt, 1.5 * layout::kToasterTimerMax, 2 * kFrame);
    // Exact equality is intended: the push sets the countdown back to its full value and no frame
    // takes anything off it while the lever is down.
    EXPECT_EQ(toaster->toasterTimer, layout::kToasterTimerMax) << "the countdown stands while held";
    EXPECT_TRUE(Unlocked("L002_A1"));
    // One more second of holding burnt toast shows that the achievement is reported once, not on
    // each frame, and that no pop comes during the hold.
    StepSeconds(1.0);
    EXPECT_EQ(LinesWith("Achievement: L002_A1 is unlocked!").size(), 1u);
    EXPECT_FALSE(TimeOf(EToastState::Done));

    Key(false);
    // Read after Key has run its frame, so the countdown may already be one frame along. That is
    // why the lower bound below is one frame short of the full time.
    const double releasedAt = Now();
    EXPECT_FALSE(toaster->isButtonPressed);
    ASSERT_TRUE(StepUntil([&] { return TimeOf(EToastState::Done).has_value(); }, 15));
    const double countdown = *TimeOf(EToastState::Done) - releasedAt;
    EXPECT_GT(countdown, layout::kToasterTimerMax - kFrame) << "a full countdown after the release";
    EXPECT_LE(countdown, layout::kToasterTimerMax + 2 * kFrame + 1e-6);

    // Locked after the pop: a push and a release change nothing.
    e.step(1);
    EXPECT_TRUE(button->isLocked);
    // StartPoke is the stage in which the lever normally accepts a push. Setting it by hand leaves
    // the lock as the only reason for the refusal.
    model->fingerPokeState = EFingerPokeState::StartPoke;
    button->InteractWith({}, actor->interactableActor.get());
    EXPECT_FALSE(toaster->isButtonPressed);
    ASSERT_TRUE(StepUntil([&] { return endAt.has_value(); }, 5));
}

// InteractWith is called directly, without key or contact, so the poke stage is the only thing
// that differs from a push that works.
TEST_F(L002ScenarioTest, TheLeverIgnoresAPushOutsideStartPoke) {
    Load();
    WaitForHand();
    auto* button = Find("ToasterButton")->GetComponent<ToasterButtonInteractable>();
    for (EFingerPokeState stage : {EFingerPokeState::FinishPoke, EFingerPokeState::NoPoke}) {
        model->fingerPokeState = stage;
        button->InteractWith({}, actor->interactableActor.get());
        EXPECT_FALSE(button->isPressed) << static_cast<int>(stage);
        EXPECT_FALSE(toaster->isButtonPressed);
    }
}

TEST(L002Toaster, EachSliceSinksHalfAUnitPastItsPlace) {
    struct Case {
        engine::Vector3 in, popOut, pressed;
    };
    // The slice moves from its place by 0.5 against the direction of the jump. In the second case
    // the jump is (3, 4) with length 5, so the direction is (0.6, 0.8), half of it is (0.3, 0.4),
    // and (1, 1) becomes (0.7, 0.6). In the third case the length is zero and the slice must stay
    // put instead of dividing by it.
    const Case cases[] = {
        {{0, 0, 0}, {0, 2, 0}, {0, -0.5f, 0}},     // straight up
        {{1, 1, 0}, {4, 5, 0}, {0.7f, 0.6f, 0}},  // along (3, 4) / 5
        {{2, 3, 0}, {2, 3, 0}, {2, 3, 0}},        // the same place: no direction
    };
    for (const Case& c : cases) {
        const engine::Vector3 p = ToasterController::PressedPosition(c.in, c.popOut);
        EXPECT_NEAR(p.x, c.pressed.x, 1e-5);
        EXPECT_NEAR(p.y, c.pressed.y, 1e-5);
    }
}

// ---------------------------------------------------------------- the spoon

TEST_F(L002ScenarioTest, TheSpoonThrowsWhatLiesOnItsHeadAndClosesTheSortingCheck) {
    Load();
    WaitForHand();
    // Two more pieces onto the spoon's head, so three fly.
    auto* head = Find("SpoonHead");
    for (const char* name : {"CerealBlue1", "CerealGreen1"}) {
        auto* piece = Find(name);
        piece->transform().SetPosition(head->transform().position() + engine::Vector3(0.1f, 0.05f, 0));
    }
    // The head learns of the moved pieces through its trigger, so physics needs time before the
    // list is read. CerealYellowOnSpoon already lies there, which makes three.
    StepSeconds(0.2);
    auto* spoonHead = head->GetComponent<SpoonHeadTrigger>();
    ASSERT_EQ(spoonHead->cerealList.size(), 3u);
    // The pieces are remembered separately, because the throw empties the head's own list while
    // the pieces go on existing.
    std::vector<CerealUnit*> flying;
    for (auto& r : spoonHead->cerealList) flying.push_back(r.get());

    auto* spoon = Find("Spoon");
    TipTo(spoon->transform().position().x, spoon->transform().position().y);
    Key(true);
    e.step(2);
    EXPECT_TRUE(group->hasThrownCereal);
    EXPECT_TRUE(spoonHead->cerealList.empty());
    EXPECT_EQ(model->zoneType.Value(), EZoneType::Spoon);
    Key(false);
    // This waits for the first report only; the 1.5 s that follow let the other pieces land and
    // the spoon come to rest.
    ASSERT_TRUE(StepUntil([&] { return Logged("Achievement: L002_A0 is unlocked!"); }, 2));
    EXPECT_TRUE(Unlocked("L002_A0"));
    StepSeconds(1.5);
    // The log line is written for each piece, so its count equals the number thrown, whereas
    // Unlocked only tells whether the achievement is there.
    EXPECT_EQ(LinesWith("Achievement: L002_A0 is unlocked!").size(), 3u) << "once for every thrown piece";
    EXPECT_EQ(model->zoneType.Value(), EZoneType::None) << "back to None once the spoon is at rest";

    auto* landing = Find("FallingCerealGroup");
    for (size_t i = 0; i < flying.size(); ++i) {
        EXPECT_EQ(&flying[i]->transform().parent()->gameObject(), landing);
        EXPECT_EQ(flying[i]->spriteRenderer->sortingOrder(), static_cast<int>(i)) << "later pieces are drawn over earlier ones";
        // The landing area is given in the coordinates of FallingCerealGroup, the new parent, and
        // the 1e-4 margins take up float rounding at its borders.
        const engine::Vector3 at = flying[i]->transform().localPosition();
        EXPECT_GE(at.x, 25.4f - 1e-4f);
        EXPECT_LE(at.x, 32.61f + 1e-4f);
        EXPECT_GE(at.y, 0.98f - 1e-4f);
        EXPECT_LE(at.y, 8.15f + 1e-4f);
        // A static body is not moved by forces, so later pokes and ripples leave landed pieces
        // where they are.
        EXPECT_EQ(flying[i]->body->bodyType(), engine::RigidbodyType2D::Static);
    }
    EXPECT_NE(flying[0]->transform().localPosition(), flying[1]->transform().localPosition()) << "a landing point each";

    // Sorting is closed for good: with the astray piece gone, nothing is validated.
    Find("CerealRedAstray")->transform().SetPosition(layout::kBowlPosition + engine::Vector3(0, 1.6f, 0));
    // Taking this piece out of the yellow zone is what completes the sorting in the test further
    // down. Here the throw has come first, so the same condition must have no effect.
    StepSeconds(1.0);
    EXPECT_FALSE(Logged("Valid Cereal!"));
    EXPECT_FALSE(group->isValidated);
}

// The flip and the throw are separate: a touch turns the spoon whether or not it is loaded, but
// only a spoon with pieces on it sets hasThrownCereal.
TEST_F(L002ScenarioTest, TouchingAnEmptySpoonFlipsItWithoutClosingTheSorting) {
    Load();
    WaitForHand();
    auto* head = Find("SpoonHead")->GetComponent<SpoonHeadTrigger>();
    // The spoon's own piece is moved into the bowl, and the wait gives the trigger time to drop it
    // from the list.
    Find("CerealYellowOnSpoon")->transform().SetPosition(layout::kBowlPosition + engine::Vector3(-1.6f, 1.6f, 0));
    StepSeconds(0.2);
    ASSERT_TRUE(head->cerealList.empty());
    auto* spoon = Find("Spoon");
    const engine::Vector3 rest = Find("SpoonTurn")->transform().localEulerAngles();
    TipTo(spoon->transform().position().x, spoon->transform().position().y);
    Key(true);
    // Eight frames catch the spoon in the middle of its turn; 0.6 s after the release it must be
    // back at the angle noted before.
    e.step(8);
    EXPECT_GT(std::abs(Find("SpoonTurn")->transform().localEulerAngles().z - rest.z), 1.0f) << "it flips";
    EXPECT_FALSE(group->hasThrownCereal);
    Key(false);
    StepSeconds(0.6);
    EXPECT_NEAR(Find("SpoonTurn")->transform().localEulerAngles().z, rest.z, 1e-3);
    EXPECT_FALSE(Logged("L002_A0"));
}

// ---------------------------------------------------------------- the sorting

TEST_F(L002ScenarioTest, SortingTheCerealUnlocksOnlyAfterTheZonesCountedTheirContacts) {
    Load();
    // Gives the zones enough physics steps to count the pieces inside them, since a zone does not
    // report before that.
    StepSeconds(0.1);
    auto zones = engine::FindObjectsOfType<CerealColorZone>();
    ASSERT_EQ(zones.size(), 4u);
    for (auto* zone : zones) EXPECT_TRUE(zone->IsReporting());
    auto* yellow = Find("ColorZoneYellow")->GetComponent<CerealColorZone>();
    EXPECT_EQ(yellow->incorrectCount.Value(), 1) << "the red piece in the yellow zone";
    // The group collects the zones that are right and validates when the fourth joins, so one
    // wrong piece holds the whole result back.
    EXPECT_EQ(group->validColorZones.size(), 3u);
    EXPECT_FALSE(Logged("Valid Cereal!"));

    WaitForHand();
    // A poke from below pushes the astray piece out of the yellow zone.
    auto* astray = Find("CerealRedAstray");
    const engine::Vector3 at = astray->transform().position();
    TipTo(at.x - 0.3f, at.y - 0.45f);
    Key(true);
    // The level reacts on its own once the yellow zone's wrong count falls to zero, so the test
    // waits for the log line and not for a position. The message prints where the piece stopped if
    // it did not get out.
    ASSERT_TRUE(StepUntil([&] { return Logged("Valid Cereal!"); }, 3)) << "the piece stayed in the zone: "
                                                                         << astray->transform().position().x << ", "
                                                                         << astray->transform().position().y;
    EXPECT_TRUE(model->isCerealValid.Value());
    EXPECT_TRUE(group->isValidated);
    EXPECT_TRUE(Unlocked("L002_A2"));
    const auto valid = LinesWith("Valid Cereal!");
    const auto unlock = LinesWith("Achievement: L002_A2 is unlocked!");
    ASSERT_EQ(valid.size(), 1u);
    ASSERT_EQ(unlock.size(), 1u);
    // Both lines may carry the same time, since the unlock can follow within the frame, but the
    // unlock must not come earlier.
    EXPECT_LE(valid[0].time, unlock[0].time);
    Key(false);
}

// A zone that has counted nothing has no wrong pieces and would look just like a correct one. If
// it reported then, all four would seem right on the first frame and the sorting would be
// validated without a touch.
TEST_F(L002ScenarioTest, AZoneWaitsForTheFirstCountedStepBeforeItReports) {
    // The level before "Introduction": the scene's first frame runs one physics step.
    engine::SceneManager::LoadSceneNow("L002");
    // Load is not used here because the state after exactly one frame is what matters.
    e.step(1);
    auto zones = engine::FindObjectsOfType<CerealColorZone>();
    ASSERT_EQ(zones.size(), 4u);
    auto* groupController = engine::FindObjectOfType<CerealGroupController>();
    for (auto* zone : zones) EXPECT_FALSE(zone->IsReporting());
    EXPECT_TRUE(groupController->validColorZones.empty()) << "no zone said \"valid\" before it saw its pieces";
    e.step(3);
    for (auto* zone : zones) EXPECT_TRUE(zone->IsReporting());
    EXPECT_EQ(groupController->validColorZones.size(), 3u);
    EXPECT_FALSE(groupController->isValidated);
}

// ---------------------------------------------------------------- ripples and pokes

TEST_F(L002ScenarioTest, RipplesPushNearbyPiecesAwayHarderWithDistance) {
    Load();
    auto* piece = Find("CerealGreen0")->GetComponent<CerealUnit>();
    const engine::Vector3 p = piece->transform().position();
    struct Case {
        engine::Vector3 offset;  // of the ripple from the piece
        bool moves;
    };
    // The last three ripples lie to the left of the piece, so a push goes toward +x. The first has
    // no direction, and the second, at 2.5, is out of reach while 1.9 is still inside, so the
    // limit lies between those two.
    const Case cases[] = {{{0, 0, 0}, false}, {{-2.5f, 0, 0}, false}, {{-1.0f, 0, 0}, true}, {{-1.9f, 0, 0}, true}};
    std::vector<float> speeds;
    for (const Case& c : cases) {
        piece->body->SetVelocity({0, 0});
        piece->AddRippleForce(p + c.offset);
        StepSeconds(0.03);  // a physics step applies the force
        const float speed = piece->body->velocity().magnitude();
        if (c.moves) {
            EXPECT_GT(piece->body->velocity().x, 0.0f) << "pushed away from the point";
            speeds.push_back(speed);
        } else {
            EXPECT_LT(speed, 1e-4f) << c.offset.x;
        }
        // The piece goes back to its start and is stopped, so the next offset is measured from the
        // same place and the speed comes from one ripple alone.
        piece->transform().SetPosition(p);
        piece->body->SetVelocity({0, 0});
        e.step(1);
    }
    ASSERT_EQ(speeds.size(), 2u);
    // The force grows with the length of the offset, so the ripple at 1.9 must leave the piece
    // faster than the one at 1.0.
    EXPECT_GT(speeds[1], speeds[0]) << "the offset is not normalised: farther is harder, within the limit";

    // A poke from the piece's own place: no push, but the splash starts.
    piece->body->SetVelocity({0, 0});
    piece->AddDirectionalForce(piece->transform().position());
    EXPECT_TRUE(piece->particles->emission.enabled);
    StepSeconds(0.03);
    EXPECT_LT(piece->body->velocity().magnitude(), 1e-4f);
    StepSeconds(1.1);
    EXPECT_FALSE(piece->particles->emission.enabled) << "the splash stops after rippleParticleDuration";
}

// ---------------------------------------------------------------- painting

TEST_F(L002ScenarioTest, AMilkDipThenAPokeOnTheClothPaintsOnlyOutsideTheNoDrawArea) {
    Load();
    WaitForHand();
    auto* painter = engine::FindObjectOfType<DrawOnTableClothController>();
    auto* canvas = painter->scratchManager->canvas.get();
    ASSERT_NE(canvas, nullptr);
    // Counts the mask's pixels whose red value is above 0.05, so faint traces are not taken for
    // paint.
    auto painted = [&](const std::shared_ptr<engine::Texture2D>& mask) {
        int n = 0;
        for (int y = 0; y < mask->height(); ++y)
            for (int x = 0; x < mask->width(); ++x) n += mask->GetPixel(x, y).r > 0.05f;
        return n;
    };

    // Over the cloth with a dry finger: nothing, though the layer's point follows every frame.
    TipTo(-10, -4);
    Key(true);
    // Same key and same cloth as the later stroke, but without milk on the finger, so the empty
    // mask shows that the dip is a condition for painting.
    e.step(20);
    Key(false);
    EXPECT_EQ(painted(canvas->GetScratchTexture()), 0);

    // The dip: into the milk at StartPoke; the release takes the finger out, full of milk.
    TipTo(layout::kBowlPosition.x - 1.0f, layout::kBowlPosition.y);
    Key(true);
    e.step(2);
    EXPECT_EQ(model->zoneType.Value(), EZoneType::Milk);
    // Exact equality holds because the dip fills the finger to the maximum in one go, and nothing
    // is spent until it paints.
    EXPECT_EQ(actor->milkAmountOnFinger, actor->milkAmountMax);
    e.step(20);
    // Euler angles are read back in the range from 0 to 360, so a negative rotation appears as 360
    // plus its value: -20 would be read as 340.
    EXPECT_NEAR(actor->finger->localEulerAngles().z, 360.0f + actor->fingerRotationAmountOnPokeInMilk, 0.1f)
        << "the absolute milk angle";
    EXPECT_FALSE(model->isDrawingProp.Value()) << "no painting inside the no-draw area";
    Key(false);
    // The release leaves the milk zone but keeps the milk on the finger. Without that the stroke
    // on the cloth could not follow.
    EXPECT_EQ(model->zoneType.Value(), EZoneType::None);
    EXPECT_EQ(actor->milkAmountOnFinger, actor->milkAmountMax);

    // A poke on the cloth, then a drag toward the bowl: the stroke ends where the area begins.
    TipTo(-9, -4);
    Key(true);
    // Painting starts only after the finger has gone down, so the poke is given 15 frames before
    // the flag is checked.
    e.step(15);
    ASSERT_TRUE(model->isDrawingProp.Value());
    EXPECT_TRUE(painter->scratchManager->IsScratching());
    // The move handler is called directly and its value stays in force until (0, 0) is sent. The
    // key is held all the while, so the stroke can only be ended by the no-draw area.
    actor->OnPerformMove({1, 0});
    ASSERT_TRUE(StepUntil([&] { return !model->isDrawingProp.Value(); }, 3));
    EXPECT_TRUE(model->isInNoDrawZone.Value());
    actor->OnPerformMove({0, 0});
    Key(false);
    e.step(2);
    EXPECT_FALSE(painter->scratchManager->IsScratching());
    EXPECT_LT(actor->milkAmountOnFinger, actor->milkAmountMax) << "painting spends milk";

    auto mask = canvas->GetScratchTexture();
    ASSERT_NE(mask, nullptr);
    const int count = painted(mask);
    EXPECT_GT(count, 50);
    // Mask pixel to world: the cloth spans its size around its centre.
    const float brushRadius = 16.0f / layout::kTableClothPixelsPerUnit / 2.0f;
    // Starts far beyond any real distance, so the first painted pixel replaces it.
    float closest = 1e9f;
    for (int y = 0; y < mask->height(); ++y)
        for (int x = 0; x < mask->width(); ++x) {
            if (mask->GetPixel(x, y).r <= 0.05f) continue;
            // The 0.5 takes the middle of the pixel. On a mask 100 pixels wide over a cloth 20
            // units wide centred on 0, pixel 0 lies at -10 + 0.5 / 100 * 20 = -9.9.
            const float wx = layout::kTableClothPosition.x - layout::kTableClothSize.x / 2 +
                             (x + 0.5f) / mask->width() * layout::kTableClothSize.x;
            const float wy = layout::kTableClothPosition.y - layout::kTableClothSize.y / 2 +
                             (y + 0.5f) / mask->height() * layout::kTableClothSize.y;
            closest = std::min(closest, std::hypot(wx - layout::kBowlPosition.x, wy - layout::kBowlPosition.y));
        }
    // The area stops the centre of the brush, and a round dab still reaches half its width further
    // in. The limit is therefore relaxed by that radius.
    EXPECT_GE(closest, layout::kNoDrawRadius - brushRadius) << "painted inside the no-draw area";
    // The mask as a picture to look at, beside the test binary: white where milk was painted, the
    // no-draw area's edge marked grey.
    std::error_code error;
    // On Linux this link leads to the running binary. The overload with an error code does not
    // throw, and on failure the picture goes to the temporary directory instead.
    std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (error || dir.empty()) dir = std::filesystem::temp_directory_path();
    engine::Texture2D view(mask->width(), mask->height(), engine::TextureFormat::RGB24, false);
    for (int y = 0; y < mask->height(); ++y)
        for (int x = 0; x < mask->width(); ++x) {
            const float v = mask->GetPixel(x, y).r;
            const float wx = layout::kTableClothPosition.x - layout::kTableClothSize.x / 2 + (x + 0.5f) / mask->width() * layout::kTableClothSize.x;
            const float wy = layout::kTableClothPosition.y - layout::kTableClothSize.y / 2 + (y + 0.5f) / mask->height() * layout::kTableClothSize.y;
            const float d = std::hypot(wx - layout::kBowlPosition.x, wy - layout::kBowlPosition.y);
            const bool edge = std::abs(d - layout::kNoDrawRadius) < 0.06f;
            // Grey is used only where the mask is dark, so the edge line does not cover milk that
            // was painted across it.
            view.SetPixel(x, y, edge && v < 0.5f ? engine::Color(0.5f, 0.5f, 0.5f, 1) : engine::Color(v, v, v, 1));
        }
    const std::vector<uint8_t> png = view.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    std::ofstream((dir / "L002-tablecloth-mask.png").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// On the drawn frame a stroke shows the milk: where the wet finger went the gingham gives way to
// a near-white of the milk's own colour (no tint of a stand-in's hue), and the cloth beside the
// stroke keeps its pattern.
TEST_F(L002ScenarioTest, AStrokeOnTheClothIsDrawnInTheMilksColour) {
    // The size is fixed before the level loads, so both frames are drawn at the same resolution
    // and a world point falls on the same pixel in each.
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    WaitForHand();
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 strokeAt{-10.0f, -4.5f, 0}, besideAt{-10.0f, -6.5f, 0};
    // Reads from the last frame drawn, so FrameRender::Render must run before each use. The
    // projected position is cut down to a whole pixel.
    auto pixel = [&](const engine::Vector3& world) {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return engine::Graphics::ScreenBuffer()->DevicePixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Adds up the differences of the three colour channels, giving 0 for equal colours and 3 for
    // black against white. Alpha is left out.
    auto distance = [](const engine::Color& a, const engine::Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    };
    // The hand out of the way, the cloth as it lies.
    TipTo(-2, 6);
    // The hand is moved aside first, here and before the second picture, because it would
    // otherwise cover the points that are read.
    engine::FrameRender::Render();
    const engine::Color clothAtStroke = pixel(strokeAt), clothBeside = pixel(besideAt);

    // Dip, then paint a short line across the stroke's point, and lift the hand away again.
    TipTo(layout::kBowlPosition.x - 1.0f, layout::kBowlPosition.y);
    Key(true);
    e.step(10);
    Key(false);
    TipTo(strokeAt.x - 1.0f, strokeAt.y);
    Key(true);
    e.step(10);
    ASSERT_TRUE(model->isDrawingProp.Value()) << "the wet finger paints";
    // The tip goes from x = -11 to -9 in steps of 0.25 and reaches the sampled point at -10 with i
    // = 4. Small steps with frames between them keep the dabs close enough to form a line.
    for (int i = 1; i <= 8; ++i) TipTo(strokeAt.x - 1.0f + 0.25f * i, strokeAt.y);
    Key(false);
    TipTo(-2, 6);
    e.step(5);
    engine::FrameRender::Render();
    EXPECT_TRUE(engine::Graphics::SaveScreenshot((testsupport::ArtefactsDir() / "L002-milk-stroke.png").string()));

    const engine::Color milk(0.98f, 0.97f, 0.92f, 1);
    const engine::Color stroke = pixel(strokeAt);
    EXPECT_GT(distance(stroke, clothAtStroke), 0.1f) << "the stroke is drawn";
    EXPECT_LT(distance(stroke, milk), 0.12f) << "the stroke is milk-white: " << stroke.r << ", " << stroke.g << ", " << stroke.b;
    // The total distance alone would let a slight tint pass: (0.98, 0.90, 0.92) is only 0.07 from
    // the milk, but its red and green differ by 0.08 and fail here.
    EXPECT_LT(std::fabs(stroke.r - stroke.g), 0.05f) << "not pink";
    // The second point lies two units below the stroke. If it changed too, the whole cloth would
    // have been altered and not just the path of the finger.
    EXPECT_LT(distance(pixel(besideAt), clothBeside), 0.02f) << "the cloth beside the stroke is untouched";
}

// Checks the conditions on both ends of a dip: the stage at which the milk accepts the finger, and
// the zone in which a release sends the model back to None.
TEST_F(L002ScenarioTest, OnlyAStartPokeDipsTheFingerAndOnlyAReleaseFromTheMilkDriesIt) {
    Load();
    WaitForHand();
    auto* milk = Find("Milk")->GetComponent<MilkInteractable>();
    std::vector<engine::Vector3> ripples;
    PrepareBreakfastContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyAddRippleForceArgs>::Create(
        [&](Sender, const Event::NotifyAddRippleForceArgs& a) { ripples.push_back(a.ripplePosition); }));
    for (EFingerPokeState stage : {EFingerPokeState::FinishPoke, EFingerPokeState::NoPoke}) {
        model->fingerPokeState = stage;
        milk->InteractWith({}, actor->interactableActor.get());
        EXPECT_EQ(model->zoneType.Value(), EZoneType::None) << static_cast<int>(stage);
    }
    EXPECT_TRUE(ripples.empty());
    model->fingerPokeState = EFingerPokeState::StartPoke;
    milk->InteractWith({}, actor->interactableActor.get());
    EXPECT_EQ(model->zoneType.Value(), EZoneType::Milk);
    // Exactly one ripple is expected, so the refused attempts before it must have sent none and
    // the dip must not send a second.
    ASSERT_EQ(ripples.size(), 1u);
    EXPECT_EQ(ripples[0], Tip().position()) << "the ripple starts at the finger's point";

    // A release while the finger is on the spoon leaves the zone as it is.
    PrepareBreakfastContainer::Container()->SendCommand(*std::make_unique<Command::ChangeZoneTypeCommand>(EZoneType::Spoon));
    PrepareBreakfastContainer::Container()->SendCommand(*std::make_unique<Command::ChangeIsInteractionPressedCommand>(true));
    // Going from true to false is what the listeners see as a release. From Milk it resets the
    // zone to None, but from Spoon the zone must stay, since the spoon resets it itself when it
    // comes to rest.
    PrepareBreakfastContainer::Container()->SendCommand(*std::make_unique<Command::ChangeIsInteractionPressedCommand>(false));
    EXPECT_EQ(model->zoneType.Value(), EZoneType::Spoon);
}

// The spoon pose blocks input while it runs. If only its regular end lifted the block, a pose
// stopped halfway would leave the hand dead for the rest of the level.
TEST_F(L002ScenarioTest, ASpoonPoseCutShortGivesTheInputBack) {
    Load();
    WaitForHand();
    auto* container = PrepareBreakfastContainer::Container();
    container->SendCommand(*std::make_unique<Command::ChangeZoneTypeCommand>(EZoneType::Spoon));
    // The zone was set by command, without touching the spoon, so only the hand's pose runs; two
    // frames let it begin before the key is tried.
    e.step(2);
    Key(true);
    EXPECT_FALSE(model->isInteractionPressed.Value()) << "no input during the spoon pose";
    Key(false);
    // A lift (a tapped cereal, say) stops the hand's tweens, the pose among them.
    container->SendCommand(*std::make_unique<Command::ResumeFingerCommand>());
    // ResumeFingerCommand ends the pose early, and after one frame the same key press that was
    // ignored above must be accepted.
    e.step(1);
    Key(true);
    EXPECT_TRUE(model->isInteractionPressed.Value()) << "the hand takes input again";
    Key(false);
}

// Painting has two ends, the release and the empty finger. The key stays down throughout, so this
// covers the second.
TEST_F(L002ScenarioTest, HoldingThePokeUntilTheMilkRunsOutStopsThePainting) {
    Load();
    WaitForHand();
    TipTo(layout::kBowlPosition.x - 1.0f, layout::kBowlPosition.y);
    Key(true);
    e.step(3);
    Key(false);
    TipTo(-10, -4);
    Key(true);
    ASSERT_TRUE(StepUntil([&] { return model->isDrawingProp.Value(); }, 1));
    const double startedAt = Now();
    ASSERT_TRUE(StepUntil([&] { return !model->isDrawingProp.Value(); }, actor->milkAmountMax + 1));
    // Milk is spent at a steady rate while painting, so the stroke lasts amount divided by speed:
    // 6 units at 2 per second would give 3 s.
    EXPECT_NEAR(Now() - startedAt, actor->milkAmountMax / actor->milkConsumeSpeed, 2 * kFrame);
    // The last frame may take more than was left, so the amount can end slightly below zero.
    EXPECT_LE(actor->milkAmountOnFinger, 0.0f);
    // The cap's transparency is checked one frame later, so that it has been updated from the
    // final amount.
    e.step(1);
    EXPECT_NEAR(actor->fingerMilkCapSpriteRenderer->color().a, 0.0f, 1e-3) << "the cap is empty";
    EXPECT_TRUE(model->isInteractionPressed.Value()) << "the key is still held";
    Key(false);
}

// The finger is dipped first, so there is milk to paint with and the raised arm is the only thing
// that can prevent it.
TEST_F(L002ScenarioTest, TheArmRisesOverTheToasterAndCannotPaintThere) {
    Load();
    WaitForHand();
    TipTo(layout::kBowlPosition.x - 1.0f, layout::kBowlPosition.y);
    Key(true);
    e.step(3);
    Key(false);
    // The arm's detector over the toaster's area.
    auto* detector = Find("ArmHeightDetector");
    // The same shift as in TipTo, but for the detector: it is the arm's own sensor that must enter
    // the toaster's area, not the finger.
    const engine::Vector3 offset = detector->transform().position() - actor->transform().position();
    actor->transform().SetPosition(layout::kToasterPosition - offset);
    e.step(3);
    EXPECT_FALSE(model->heightLevel.Value());
    StepSeconds(0.6);
    EXPECT_NEAR(actor->wholeArm->localPosition().y, actor->wholeArmHigherLevelPosition.y, 1e-3);
    Key(true);
    e.step(15);
    EXPECT_FALSE(model->isDrawingProp.Value()) << "no painting while raised";
    // Leaving lowers the arm and releases the finger.
    actor->transform().SetPosition({-10, -4, 0});
    e.step(3);
    EXPECT_TRUE(model->heightLevel.Value());
    // The key is still down here, so the press was ended by the arm coming down and not by the
    // player.
    EXPECT_FALSE(model->isInteractionPressed.Value());
    Key(false);
}

// ---------------------------------------------------------------- the fruit

TEST_F(L002ScenarioTest, TheFruitSwingsAwayFromTheFinger) {
    Load();
    WaitForHand();
    auto* fruit = Find("Fruit")->GetComponent<FruitInteractable>();
    struct Case {
        float restZ;
        float fingerDx;  // the finger's x minus the fruit's
        float step1, step2;
    };
    // Amount 15: from the right -15 then +15 about the rest; from the left the same angles negated.
    const Case cases[] = {
        {0, 1.0f, -15, 15}, {0, -1.0f, 15, -15}, {0, 0.0f, -15, 15}, {10, 1.0f, -5, 25}, {10, -1.0f, 5, -25},
    };
    // Brings an angle into the range from -180 to 180, so that one read back as 345 compares as
    // -15.
    auto wrap = [](float a) { return std::remainder(a, 360.0f); };
    for (const Case& c : cases) {
        fruit->transform().SetLocalEulerAngles({0, 0, c.restZ});
        // The rest angle has just been changed by hand, so the fruit is initialised again to make
        // it swing about the new one.
        fruit->OnInitialize();
        // A finger straight above counts as on the right. With a rest of 10 the right side gives
        // 10 - 15 = -5 and 10 + 15 = 25. The left side is those two negated, 5 and -25, and not 25
        // and -5; the third step returns to 10 in both cases.
        const auto steps = fruit->SwingSteps(c.fingerDx >= 0);
        EXPECT_NEAR(wrap(steps[0].z), c.step1, 1e-4) << c.restZ << " " << c.fingerDx;
        EXPECT_NEAR(wrap(steps[1].z), c.step2, 1e-4) << c.restZ << " " << c.fingerDx;
        EXPECT_NEAR(wrap(steps[2].z), c.restZ, 1e-4);

        // Poked for real: the fruit passes through the steps and the finger lifts.
        const engine::Vector3 f = fruit->transform().position();
        TipTo(f.x + c.fingerDx * 0.5f, f.y + 0.4f);
        Key(true);
        StepUntil([&] { return fruit->swingSequence.IsActive(); }, 0.2);
        // The swing is noticed only after the frame that started it, so its beginning is set one
        // frame back.
        const double t0 = Now() - kFrame;
        StepUntil([&] { return Now() >= t0 + 0.2; }, 1);
        // The sample can fall up to a frame away from the end of the step, while the fruit is
        // moving, which is what the 2.5 degrees allow for.
        EXPECT_NEAR(wrap(fruit->transform().eulerAngles().z), c.step1, 2.5f) << "after the first step";
        StepUntil([&] { return Now() >= t0 + 0.5; }, 1);
        EXPECT_NEAR(wrap(fruit->transform().eulerAngles().z), c.step2, 2.5f) << "after the second step";
        EXPECT_FALSE(model->isInteractionPressed.Value()) << "the finger lifted at FinishPoke though the key is held";
        Key(false);
        StepSeconds(0.4);
        EXPECT_NEAR(wrap(fruit->transform().eulerAngles().z), c.restZ, 1e-2);
        // Takes the finger away from the fruit before the next case turns it by hand.
        TipTo(0, -6);
    }
}

// ---------------------------------------------------------------- a second visit

TEST_F(L002ScenarioTest, ASecondVisitStartsFromAFreshModel) {
    // The flow clears the level's container when it goes, so a visit after one that ended with the
    // toast out does not find the lever locked.
    Load();
    ASSERT_TRUE(StepUntil([&] { return endAt.has_value(); }, 20));
    ASSERT_TRUE(model->isToastingFinished.Value());
    // The scene is loaded again in the same process without clearing the container here, so a
    // clean start has to come from the level itself.
    engine::SceneManager::LoadSceneNow("L002");
    e.step(2);
    auto* button = engine::FindObjectOfType<ToasterButtonInteractable>();
    ASSERT_NE(button, nullptr);
    // A lever locked from the first frame would mean that isToastingFinished had survived from the
    // visit before.
    EXPECT_FALSE(button->isLocked);
    auto* fresh = PrepareBreakfastContainer::Instance()->GetModel<PrepareBreakfastModel>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isToastingFinished.Value());
    EXPECT_TRUE(fresh->heightLevel.Value());
}

}  // namespace

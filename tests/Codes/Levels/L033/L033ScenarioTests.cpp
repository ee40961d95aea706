// Level "L033" played headless and seeded: the cameras, the hand, the seat-back screen and its
// pages, the map and its spots, the attendant and the cup, the movie, the touch areas, the zoom
// and the landing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L033/Container/ViewController/CabinServiceControllers.h"
#include "Codes/Levels/L033/Container/ViewController/ScreenControllers.h"
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"
#include "Codes/Levels/L033/Interaction/BelowScreenButtons.h"
#include "Codes/Levels/L033/Interaction/MapInteractables.h"
#include "Codes/Levels/L033/Interaction/WaterCupInteractable.h"
#include "Codes/Levels/L033/L033LevelFlow.h"
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenApp.h"
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenAppMapPage.h"
#include "Codes/Levels/L033/PlaneScreen/PlaneScreenAppMoviePage.h"
#include "Codes/Levels/L033/WaitInPlaneMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "support/TextContrast.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/frame/FrameRender.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "scenes/L033/L033Scene.h"
#include "support/CaseName.h"

namespace {

using namespace Codes::Levels::L033;
using namespace Codes::Levels::L033::Container;
using namespace Codes::Levels::L033::Container::ViewController;
using namespace Codes::Levels::L033::PlaneScreen;
using namespace Codes::Levels::L033::Interaction;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

class L033ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L033");
        flow = &Find<L033LevelFlow>();
        hand = &Find<WaitInPlaneMainActorController>();
        manager = &Find<PlaneScreenAppManager>();
        map = &Find<PlaneScreenAppMapPage>();
        movie = &Find<PlaneScreenAppMoviePage>();
        home = &Find<PlaneScreenAppHomePage>();
        cup = &Find<WaterCupInteractable>();
        attendant = &Find<AttendantController>();
        call = &Find<BelowScreenButtons::CallAttendantInteractable>();
        homeButton = &Find<BelowScreenButtons::HomeInteractable>();
        blocked = &Find<BlockedScreenController>();
        landing = &Find<LandingPlaneController>();
        plane = &Find<MapPlaneController>();
    }
    template <class C>
    void Send(C&& command) {
        WaitInPlaneContainer::Container()->SendCommand(command);
    }
    template <class T>
    std::shared_ptr<int> Count() {
        auto n = std::make_shared<int>(0);
        WaitInPlaneContainer::Container()->RegisterEvent(SimpleEvent<T>::Create([n](Sender, const T&) { ++*n; }));
        return n;
    }
    Model::WaitInPlaneModel& Model() { return *WaitInPlaneContainer::LiveModel(); }
    ECupState Cup() { return Model().CupState.Value(); }
    bool Shown(engine::VirtualCamera* cam) { return cam && cam->gameObject().activeSelf(); }
    void Interact(Codes::Modules::InteractableSystem::Interactables::InteractableItemStatic& item) {
        item.InteractWith({}, hand->interactableActor.get());
    }
    void Tap(Codes::Modules::InteractableSystem::Interactables::InteractableItemStatic& item) { Interact(item); }
    PlaneScreenAppClickableItem* Button(const std::string& name) {
        for (auto* b : engine::FindObjectsOfType<PlaneScreenAppClickableItem>(true))
            if (b->gameObject().name() == name) return b;
        return nullptr;
    }
    PlaneScreenAppPage* Page(EPlaneScreenPageType key) { return manager->PageOfType(key); }
    EPlaneScreenPageType CurrentKey() {
        auto* current = dynamic_cast<PlaneScreenAppPage*>(AppPageCurrent());
        return current ? current->planeScreenPageType : static_cast<EPlaneScreenPageType>(-1);
    }
    Codes::Levels::Common::AppModule::AppPage* AppPageCurrent() { return Codes::Levels::Common::AppModule::AppPage::Current(); }
    template <class T>
    T* Spot() {
        return engine::FindObjectOfType<T>();
    }
    // A drink from the full cup to the empty cup put down, the hand back.
    void Drink() {
        ASSERT_EQ(Cup(), ECupState::OnTrayWithWater);
        Interact(*cup);
        ASSERT_TRUE(StepUntil([&] { return Cup() == ECupState::OnTrayWithoutWater; }, 20)) << engine::Format("{0}", Cup());
        StepSeconds(0.3);
    }

    L033LevelFlow* flow = nullptr;
    WaitInPlaneMainActorController* hand = nullptr;
    PlaneScreenAppManager* manager = nullptr;
    PlaneScreenAppMapPage* map = nullptr;
    PlaneScreenAppMoviePage* movie = nullptr;
    PlaneScreenAppHomePage* home = nullptr;
    WaterCupInteractable* cup = nullptr;
    AttendantController* attendant = nullptr;
    BelowScreenButtons::CallAttendantInteractable* call = nullptr;
    BelowScreenButtons::HomeInteractable* homeButton = nullptr;
    BlockedScreenController* blocked = nullptr;
    LandingPlaneController* landing = nullptr;
    MapPlaneController* plane = nullptr;
};

// Counts the openings and closings of a page and passes them on to its own effect.
class CountingPageEffect : public engine::Component, public Codes::Levels::Common::AppModule::IPageEffect {
public:
    ENGINE_TYPE_NAME(CountingPageEffect)
    engine::Ref<SnapMovePageEffect> inner;
    int opens = 0;
    int closes = 0;
    void OnOpenEffect() override {
        ++opens;
        if (auto* effect = inner.get()) effect->OnOpenEffect();
    }
    void OnCloseEffect() override {
        ++closes;
        if (auto* effect = inner.get()) effect->OnCloseEffect();
    }
};

// ---------------------------------------------------------------- the cup and the attendant

TEST_F(L033ScenarioTest, DrinkRunsItsSequenceAndGivesTheHandBackAtItsVanishedScale) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    Interact(*cup);
    EXPECT_TRUE(hand->lockout);
    ASSERT_TRUE(StepUntil([&] { return Cup() == ECupState::Drinking; }, 10));
    const double drinking = Now();
    // The view tilts 3 degrees about x while the close-up cup rises 5, both in 1 s, and both stay
    // while the cup is tipped.
    auto* drink = engine::FindObjectOfType<DrinkWaterController>();
    ASSERT_TRUE(drink && drink->farCam && drink->waterCup);
    auto& camera = drink->farCam->transform();
    auto& closeCup = *drink->waterCup;
    const float rest = Scenes::L033::kCloseUpCup.y;
    EXPECT_EQ(drink->restHeight, rest);
    EXPECT_LT(closeCup.localPosition().y, rest + 0.3f) << "the rise has just begun";
    StepSeconds(0.5);
    EXPECT_GT(camera.localEulerAngles().x, 1.0f) << "on its way";
    EXPECT_LT(camera.localEulerAngles().x, 3.0f - 0.05f);
    StepSeconds(1.0);
    EXPECT_NEAR(camera.localEulerAngles().x, 3.0f, 1e-3f);
    EXPECT_NEAR(camera.localEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(camera.localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(closeCup.localPosition().y, rest + 5.0f, 1e-3f);
    ASSERT_TRUE(StepUntil([&] { return Cup() == ECupState::PuttingDown; }, 10));
    EXPECT_NEAR(Now() - drinking, 4.0, 3 * kFrame) << "rise 1 s, tipped 2 s, back 1 s";
    EXPECT_NEAR(camera.localEulerAngles().x, 0.0f, 1e-3f) << "the view back level";
    EXPECT_NEAR(closeCup.localPosition().y, rest, 1e-3f) << "the cup back below the view";
    EXPECT_FALSE(hand->gameObject().activeSelf());
    EXPECT_TRUE(cup->IsTouchable());
    ASSERT_TRUE(StepUntil([&] { return Cup() == ECupState::OnTrayWithoutWater; }, 2));
    EXPECT_NEAR(Now() - drinking, 4.75, 3 * kFrame);
    EXPECT_TRUE(hand->gameObject().activeSelf());
    EXPECT_NEAR(hand->transform().localScale().x, 1.1f, 0.02f) << "the hand comes back at the scale it vanished with";
    StepSeconds(0.2);
    EXPECT_NEAR(hand->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_FALSE(hand->lockout);
}

}  // namespace


namespace {

// The refill visit, water then bucket (interval 3), timed from R: the moment the attendant's
// walk-up state is left (the authored walk lasts kWalkUpTime, after the cup's 1 s fall).
TEST_F(L033ScenarioTest, RefillVisitsFollowTheTimelineAndTheThirdBringsTheBucket) {
    StartAchievements();
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    auto returned = Count<Event::NotifyAttendantReturnedArgs>();
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE(visit);
        Drink();
        const size_t falls = LinesWith("Cup state became: Falling").size();
        const double call0 = Now();
        Interact(*call);
        EXPECT_TRUE(attendant->callLockout);
        EXPECT_TRUE(Shown(flow->attendantCam.get()));
        EXPECT_FALSE(cup->IsTouchable()) << "the empty cup cannot be touched once the attendant is called";
        ASSERT_TRUE(StepUntil([&] { return Cup() == ECupState::Refilling; }, 5));
        const auto fall = LinesWith("Cup state became: Falling");
        ASSERT_EQ(fall.size(), falls + 1);
        EXPECT_NEAR(fall.back().time - call0, 1.0, 2 * kFrame);
        const double r = Now();
        EXPECT_NEAR(r - call0, Scenes::L033::kWalkUpTime, 3 * kFrame);
        const bool bucket = visit == 3;
        ASSERT_TRUE(StepUntil([&] { return Cup() != ECupState::Refilling; }, 2));
        EXPECT_EQ(Cup(), bucket ? ECupState::IsBucket : ECupState::OnTrayWithWater);
        EXPECT_NEAR(Now() - r, bucket ? 0.5 : 0.33333, 2 * kFrame);
        EXPECT_EQ(attendant->useBucket, bucket);
        if (bucket) {
            EXPECT_FALSE(call->gameObject().activeSelf()) << "the call button hides at the bucket";
            EXPECT_FALSE(Logged("Achievement: L033_A3"));
            ASSERT_TRUE(StepUntil([&] { return Logged("Achievement: L033_A3 is unlocked!"); }, 2));
            EXPECT_NEAR(LinesWith("Achievement: L033_A3 is unlocked!").front().time - r, 1.4, 3 * kFrame);
            EXPECT_TRUE(Unlocked("L033_A3"));
        } else {
            EXPECT_FALSE(cup->IsTouchable()) << "the fresh cup wobbles into place";
            StepSeconds(0.8);
            EXPECT_TRUE(cup->IsTouchable());
        }
        const int before = *returned;
        ASSERT_TRUE(StepUntil([&] { return *returned == before + 1; }, 6));
        EXPECT_NEAR(Now() - r, bucket ? 4.0 : 3.83333, 3 * kFrame);
        EXPECT_FALSE(attendant->callLockout);
        EXPECT_FALSE(Shown(flow->attendantCam.get())) << "the attendant camera goes with her return";
    }
    EXPECT_EQ(attendant->numTimesBroughtWater, 3);
    EXPECT_EQ(LinesWith("Achievement: L033_A3 is unlocked!").size(), 1u);
}

// A peek (the cup still full): the camera is shown and hidden 2 s later; the attendant is locked
// for 2.5 s, so a second press inside that is dropped; the count of refills is untouched.
TEST_F(L033ScenarioTest, PeekShowsTheAttendantCameraForTwoSecondsAndLocksFurtherCalls) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    auto calls = Count<Event::NotifyCallAttendantArgs>();
    Interact(*call);
    EXPECT_EQ(*calls, 1);
    EXPECT_TRUE(Shown(flow->attendantCam.get()));
    EXPECT_TRUE(attendant->callLockout);
    StepSeconds(1.9);
    EXPECT_TRUE(Shown(flow->attendantCam.get()));
    StepSeconds(0.2);
    EXPECT_FALSE(Shown(flow->attendantCam.get()));
    EXPECT_TRUE(attendant->callLockout) << "peekTime 2.5 s";
    StepSeconds(0.5);
    EXPECT_FALSE(attendant->callLockout);
    EXPECT_EQ(attendant->numTimesBroughtWater, 0);
}

// The flow's cameras: Main changes nothing; Zoom and CheatZoom show and hide their cameras. A
// peek call during a refill visit (the fresh cup stands, the attendant is not back yet) is
// dropped by the attendant, but the flow's camera still takes it: its timer hides the attendant
// camera 2 s later, before she has returned.
TEST_F(L033ScenarioTest, CamerasFollowTheirCommands) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    Send(Command::ToggleCameraCommand(ECamType::Main, true));
    EXPECT_FALSE(Shown(flow->zoomCam.get()) || Shown(flow->cheatZoomCam.get()) || Shown(flow->attendantCam.get()));
    Send(Command::ToggleCameraCommand(ECamType::Zoom, true));
    EXPECT_TRUE(Shown(flow->zoomCam.get()));
    Send(Command::ToggleCameraCommand(ECamType::CheatZoom, true));
    EXPECT_TRUE(Shown(flow->cheatZoomCam.get()));
    Send(Command::ToggleCameraCommand(ECamType::Zoom, false));
    Send(Command::ToggleCameraCommand(ECamType::CheatZoom, false));
    EXPECT_FALSE(Shown(flow->zoomCam.get()) || Shown(flow->cheatZoomCam.get()));
    // A refill visit, under way: the fresh cup stands on the tray, she has not walked back yet.
    Drink();
    Interact(*call);
    ASSERT_TRUE(StepUntil([&] { return Cup() == ECupState::OnTrayWithWater; }, 5));
    StepSeconds(0.1);
    ASSERT_TRUE(attendant->callLockout);
    ASSERT_TRUE(Shown(flow->attendantCam.get()));
    auto calls = Count<Event::NotifyCallAttendantArgs>();
    auto returned = Count<Event::NotifyAttendantReturnedArgs>();
    // The cup is full again: the call button asks for a peek.
    Interact(*call);
    ASSERT_EQ(*calls, 1);
    StepSeconds(2.05);
    EXPECT_FALSE(Shown(flow->attendantCam.get())) << "the peek's timer hides the camera during the visit";
    EXPECT_EQ(*returned, 0) << "she is not back yet";
    // Dropped by the attendant: no lock of its own (a peek's 2.5 s would end before the visit
    // does) and no peek once she is back.
    StepSeconds(0.6);
    EXPECT_TRUE(attendant->callLockout) << "still the visit's lock";
    ASSERT_TRUE(StepUntil([&] { return *returned == 1; }, 3));
    EXPECT_FALSE(attendant->callLockout);
    for (int frame = 0; frame < 120; ++frame) {
        StepSeconds(kFrame);
        ASSERT_FALSE(attendant->attendantAnimator->GetCurrentAnimatorStateInfo(0).IsName("Peek")) << "a peek after the visit";
    }
    EXPECT_EQ(attendant->numTimesBroughtWater, 1);
}

// The call button by the cup's state: the two error lines, no call sent.
TEST_F(L033ScenarioTest, CallButtonRefusesDuringTheDrinkAndTheRefill) {
    Load();
    auto calls = Count<Event::NotifyCallAttendantArgs>();
    struct Case {
        ECupState state;
        const char* error;
    };
    for (const Case& c : {Case{ECupState::PickingUp, BelowScreenButtons::CallAttendantInteractable::kDrinkingError},
                          Case{ECupState::Drinking, BelowScreenButtons::CallAttendantInteractable::kDrinkingError},
                          Case{ECupState::PuttingDown, BelowScreenButtons::CallAttendantInteractable::kDrinkingError},
                          Case{ECupState::Falling, BelowScreenButtons::CallAttendantInteractable::kRefillError},
                          Case{ECupState::Refilling, BelowScreenButtons::CallAttendantInteractable::kRefillError}}) {
        SCOPED_TRACE(engine::Format("{0}", c.state));
        Model().CupState.SetValue(c.state);
        const size_t before = Errors().size();
        call->InteractWith({}, nullptr);
        ASSERT_EQ(Errors().size(), before + 1);
        EXPECT_NE(Errors().back().find(c.error), std::string::npos) << Errors().back();
    }
    EXPECT_EQ(*calls, 0);
}

// The empty cup only wobbles: untouchable for 0.75 s, and never a drink.
TEST_F(L033ScenarioTest, EmptyCupWobblesAndRestsThreeQuartersOfASecond) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    Drink();
    Interact(*cup);
    EXPECT_FALSE(cup->IsTouchable());
    EXPECT_FALSE(hand->lockout) << "no reach for an empty cup";
    StepSeconds(0.7);
    EXPECT_FALSE(cup->IsTouchable());
    StepSeconds(0.1);
    EXPECT_TRUE(cup->IsTouchable());
    EXPECT_EQ(Cup(), ECupState::OnTrayWithoutWater);
    EXPECT_EQ(LinesWith("Cup state became: Drinking").size(), 1u);
}

// Scene errors are reported and skip their step: an interval below 1 brings no bucket (and is
// no division by zero); a touching actor without the hand starts no drink.
TEST_F(L033ScenarioTest, BadBucketIntervalAndAMissingHandAreLoggedAndSkipped) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    attendant->bringBucketInterval = 0;
    Model().CupState.SetValue(ECupState::OnTrayWithoutWater);
    size_t before = Errors().size();
    attendant->OnCallAttendant(true);
    EXPECT_FALSE(attendant->useBucket);
    ASSERT_EQ(Errors().size(), before + 1);
    EXPECT_NE(Errors().back().find("bringBucketInterval 0"), std::string::npos) << Errors().back();
    // Reported once: the next refill calls bring no bucket and say nothing more.
    for (int call = 2; call <= 3; ++call) {
        attendant->callLockout = false;
        attendant->OnCallAttendant(true);
        EXPECT_EQ(attendant->numTimesBroughtWater, call);
        EXPECT_FALSE(attendant->useBucket);
    }
    EXPECT_EQ(Errors().size(), before + 1);
    Model().CupState.SetValue(ECupState::OnTrayWithWater);
    auto& stranger = engine::GameObject::Create("Stranger");
    auto& actor = stranger.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    before = Errors().size();
    cup->InteractWith({}, &actor);
    ASSERT_EQ(Errors().size(), before + 1);
    EXPECT_NE(Errors().back().find("no hand"), std::string::npos) << Errors().back();
    EXPECT_FALSE(hand->lockout);
    StepSeconds(1.5);
    EXPECT_FALSE(Logged("Cup state became: Drinking"));
}

// A second play of the level after the bucket starts fresh: the container is cleared with the
// flow, so the cup is full, the call button shown and the full touch area back.
TEST_F(L033ScenarioTest, ReplayAfterTheBucketStartsWithAFreshCup) {
    Load();
    Model().CupState.SetValue(ECupState::IsBucket);
    StepSeconds(0.1);
    EXPECT_FALSE(call->gameObject().activeSelf());
    EXPECT_FALSE(blocked->defaultTrigger->gameObject().activeSelf());
    Load();
    EXPECT_EQ(Cup(), ECupState::OnTrayWithWater);
    EXPECT_EQ(Model().GameState.Value(), EGameState::Inactive);
    EXPECT_EQ(Model().HomeButtonState.Value(), EHomeButtonState::Unlocked);
    EXPECT_TRUE(call->gameObject().activeSelf());
    EXPECT_TRUE(blocked->defaultTrigger->gameObject().activeSelf());
    EXPECT_FALSE(blocked->partiallyBlockedTrigger->gameObject().activeSelf());
}

// ---------------------------------------------------------------- the hand

TEST_F(L033ScenarioTest, HandPointsUntilItHasLeftTheScreenAndTheButton) {
    Load();
    EXPECT_FALSE(hand->IsPointing());
    hand->OnScreenEnter();
    hand->OnButtonEnter();
    EXPECT_TRUE(hand->IsPointing());
    hand->OnScreenExit();
    EXPECT_TRUE(hand->IsPointing()) << "still on the button";
    EXPECT_FALSE(hand->HandInScreen());
    hand->OnButtonExit();
    EXPECT_FALSE(hand->IsPointing());
}

TEST_F(L033ScenarioTest, DragPansEveryFrameAndEndsWithOneFling) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    auto pans = Count<Event::NotifyPanMapArgs>();
    auto flings = Count<Event::NotifyFlingMapArgs>();
    // Pressed off the screen, then moved onto it: no drag.
    hand->PerformInteraction(true);
    hand->OnScreenEnter();
    StepSeconds(5 * kFrame);
    hand->PerformInteraction(false);
    EXPECT_EQ(*pans, 0);
    EXPECT_EQ(*flings, 0);
    // Pressed on the screen: a pan every frame; leaving the screen held ends it with one fling.
    hand->PerformInteraction(true);
    StepSeconds(4 * kFrame);
    EXPECT_GE(*pans, 3);
    EXPECT_LE(*pans, 5);
    hand->OnScreenExit();
    EXPECT_EQ(*flings, 1);
    const int pansAtExit = *pans;
    StepSeconds(3 * kFrame);
    hand->PerformInteraction(false);
    EXPECT_EQ(*flings, 1) << "none at the release";
    EXPECT_EQ(*pans, pansAtExit);
}

TEST_F(L033ScenarioTest, OverTheBucketPressAndReleaseAreIgnored) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    hand->PerformInteraction(true);
    StepSeconds(0.3);
    EXPECT_NEAR(hand->rendererTransform->localScale().x, hand->clickScale, 1e-3f);
    hand->OnBucketEnter();
    hand->PerformInteraction(false);
    StepSeconds(0.3);
    EXPECT_NEAR(hand->rendererTransform->localScale().x, hand->clickScale, 1e-3f) << "the release over the bucket is not handled";
    auto flings = Count<Event::NotifyFlingMapArgs>();
    hand->OnScreenEnter();
    hand->PerformInteraction(true);
    EXPECT_FALSE(hand->moveMap);
    hand->OnBucketExit();
    hand->PerformInteraction(false);
    StepSeconds(0.3);
    EXPECT_NEAR(hand->rendererTransform->localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(*flings, 0);
}

TEST_F(L033ScenarioTest, HandTiltsAgainstItsSidewaysPlace) {
    Load();
    struct Case {
        float x, degrees;
    };
    for (const Case& c : {Case{-10, 10}, Case{0, 0}, Case{10, -10}, Case{-20, 10}, Case{5, -5}}) {
        auto p = hand->transform().localPosition();
        hand->transform().SetLocalPosition({c.x, p.y, p.z});
        hand->UpdateTilt();
        float z = hand->transform().localEulerAngles().z;
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, c.degrees, 1e-3f) << c.x;
    }
    // A basis without length is reported once and tilts nothing.
    hand->rotXBasis = {2, 2};
    const size_t before = Errors().size();
    hand->UpdateTilt();
    hand->UpdateTilt();
    EXPECT_EQ(Errors().size(), before + 1);
}

// ---------------------------------------------------------------- the screen

TEST_F(L033ScenarioTest, HomeShowsAtTheStartEvenAfterAStalePageOfAnEarlierScene) {
    {
        auto& stale = engine::GameObject::Create("StalePage");
        auto& page = stale.AddComponent<PlaneScreenAppPage>();
        page.planeScreenPageType = EPlaneScreenPageType::Map;
        page.OpenPage(false);
        ASSERT_EQ(AppPageCurrent(), &page);
    }
    Load();
    EXPECT_EQ(AppPageCurrent(), home);
    EXPECT_TRUE(home->IsOpen());
    auto* target = engine::FindObjectOfType<SnapMovePageEffect>()->targetTransform.get();
    EXPECT_EQ(home->transform().localPosition(), target->localPosition());
}

TEST_F(L033ScenarioTest, HomeButtonReopensHomeSwitchesBackAndIsDroppedWhileLocked) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    auto* homeEffect = home->gameObject().GetComponent<SnapMovePageEffect>();
    auto& counter = home->gameObject().AddComponent<CountingPageEffect>();
    counter.inner = homeEffect;
    home->pageEffect = &counter;
    // Home on Home: the manager closes it, its own opening closes Current (still Home) once
    // more, then it opens again.
    Interact(*homeButton);
    EXPECT_EQ(counter.closes, 2);
    EXPECT_EQ(counter.opens, 1) << "its OpenPage runs again";
    EXPECT_EQ(AppPageCurrent(), home);
    EXPECT_TRUE(home->IsOpen());
    EXPECT_EQ(home->transform().localPosition(), homeEffect->targetTransform->localPosition()) << "it stays in view";
    Tap(*Button("HomeButton_Map"));
    EXPECT_EQ(AppPageCurrent(), map);
    EXPECT_FALSE(home->IsOpen());
    EXPECT_EQ(home->transform().localPosition(), homeEffect->parkedPosition) << "a closed page goes back to its parking";
    Model().HomeButtonState.SetValue(EHomeButtonState::Locked);
    Interact(*homeButton);
    EXPECT_EQ(AppPageCurrent(), map) << "dropped while locked";
    Model().HomeButtonState.SetValue(EHomeButtonState::Unlocked);
    EXPECT_EQ(AppPageCurrent(), map) << "not remembered";
    Interact(*homeButton);
    EXPECT_EQ(AppPageCurrent(), home);
}

TEST_F(L033ScenarioTest, HomePageButtonsOpenTheirPagesAndABadIndexIsLogged) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    struct Case {
        const char* button;
        EPlaneScreenPageType page;
    };
    for (const Case& c : {Case{"HomeButton_Movie", EPlaneScreenPageType::Movie}, Case{"HomeButton_Game", EPlaneScreenPageType::Game},
                          Case{"HomeButton_Map", EPlaneScreenPageType::Map}}) {
        SCOPED_TRACE(c.button);
        manager->SwitchTo(EPlaneScreenPageType::Home);
        Tap(*Button(c.button));
        EXPECT_EQ(CurrentKey(), c.page);
    }
    manager->SwitchTo(EPlaneScreenPageType::Home);
    auto* bad = Button("HomeButton_Map");
    bad->manualButtonIndex = 5;
    const size_t before = Errors().size();
    Tap(*bad);
    EXPECT_EQ(AppPageCurrent(), home);
    ASSERT_EQ(Errors().size(), before + 1);
    EXPECT_NE(Errors().back().find("buttonIndex 5"), std::string::npos) << Errors().back();
}

// ---------------------------------------------------------------- the map

TEST_F(L033ScenarioTest, MapResetsOnEveryOpeningAndIgnoresMovesForAFifthOfASecond) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    auto& m = *map->mapTransform;
    const Vector3 start = map->mapStartPosition;
    Send(Command::PanMapCommand(engine::Vector3{1, 0, 0}));
    EXPECT_EQ(m.localPosition(), start) << "closed: dropped";
    // The hand on the screen (below the Home page's buttons) presses as the map opens and drags
    // at once: nothing moves for 0.2 s, then the map moves by the hand's whole offset since the
    // press.
    hand->transform().SetPosition(Scenes::L033::kScreen + Vector3{-3.0f, -2.3f, 0});
    StepSeconds(0.1);
    ASSERT_TRUE(hand->HandInScreen());
    manager->SwitchTo(EPlaneScreenPageType::Map);
    hand->PerformInteraction(true);
    ASSERT_TRUE(hand->moveMap);
    const Vector3 press = hand->transform().localPosition();
    hand->transform().SetPosition(Scenes::L033::kScreen + Vector3{-0.5f, -1.5f, 0});
    ASSERT_TRUE(map->IsOpen());
    StepSeconds(0.1);
    EXPECT_EQ(m.localPosition(), start) << "inside the lockout";
    StepSeconds(0.15);
    const Vector3 offset = hand->transform().localPosition() - press;
    ASSERT_GT(offset.x, 2.0f);
    EXPECT_NEAR(m.localPosition().x, start.x + offset.x, 1e-3f);
    EXPECT_NEAR(m.localPosition().y, start.y + offset.y, 1e-3f);
    hand->PerformInteraction(false);
    // A fling pushes it on; leaving and coming back puts it at its start, at rest.
    const float flungFrom = m.localPosition().x;
    Send(Command::FlingMapCommand(engine::Vector2{8, 0}));
    StepSeconds(0.3);
    EXPECT_GT(m.localPosition().x, flungFrom + 0.01f);
    manager->SwitchTo(EPlaneScreenPageType::Home);
    manager->SwitchTo(EPlaneScreenPageType::Map);
    EXPECT_EQ(m.localPosition(), start);
    EXPECT_EQ(map->mapRigidbody->velocity(), Vector2(0, 0));
}

TEST_F(L033ScenarioTest, MapIsClampedAtItsBoundsAndMovesBackFromTheRoot) {
    Load();
    manager->SwitchTo(EPlaneScreenPageType::Map);
    StepSeconds(0.25);
    auto& m = *map->mapTransform;
    Send(Command::PanMapCommand(engine::Vector3{100, -100, 0}));
    EXPECT_NEAR(m.localPosition().x, map->xBounds.Max, 1e-4f);
    EXPECT_NEAR(m.localPosition().y, map->yBounds.Min, 1e-4f);
    // The root stays the drag's start: back inside only once root + offset is.
    Send(Command::PanMapCommand(engine::Vector3{map->xBounds.Max + 1.0f, 0, 0}));
    EXPECT_NEAR(m.localPosition().x, map->xBounds.Max, 1e-4f);
    Send(Command::PanMapCommand(engine::Vector3{map->xBounds.Max - 1.0f, 0, 0}));
    EXPECT_NEAR(m.localPosition().x, map->mapStartPosition.x + map->xBounds.Max - 1.0f, 1e-4f);
}

TEST_F(L033ScenarioTest, FourthFirstTouchUnlocksTheMapAchievementOnce) {
    StartAchievements();
    Load();
    for (int i = 0; i < 3; ++i) Send(Command::FirstInteractionWithMapInteractableCommand());
    StepSeconds(0.1);
    EXPECT_FALSE(Logged("Achievement: L033_A2"));
    Send(Command::FirstInteractionWithMapInteractableCommand());
    Send(Command::FirstInteractionWithMapInteractableCommand());
    StepSeconds(0.1);
    EXPECT_EQ(LinesWith("Achievement: L033_A2 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L033_A2"));
    EXPECT_EQ(map->mapInteractions, 5);
}

// The flight: "End" 140 s after the plane starts, whatever page is open.
TEST_F(L033ScenarioTest, PlaneArrivalEndsTheLevelAfterItsFlight) {
    Load();
    manager->SwitchTo(EPlaneScreenPageType::Movie);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 150));
    EXPECT_NEAR(SinceLoad(Now()), Scenes::L033::kFlightTime, 3 * kFrame);
}

// Held back by a game: "End" at the next Inactive, and only once (the watch ends with it).
TEST_F(L033ScenarioTest, PlaneHeldBackByAGameEndsTheLevelOnceAtTheNextInactive) {
    Load();
    plane->canEndLevelInBattleship = false;
    Model().GameState.SetValue(EGameState::Matchmaking);
    plane->OnFlightFinished();
    StepSeconds(0.1);
    EXPECT_FALSE(flow->IsInState("End"));
    Model().GameState.SetValue(EGameState::Inactive);
    StepSeconds(0.1);
    EXPECT_TRUE(flow->IsInState("End"));
    Model().GameState.SetValue(EGameState::Matchmaking);
    Model().GameState.SetValue(EGameState::Inactive);
    StepSeconds(0.1);
    EXPECT_EQ(LinesWith("[State Machine Log] - enter End").size(), 1u);
}

// ---------------------------------------------------------------- the spots

TEST_F(L033ScenarioTest, SpotsCountOnlyAcceptedTouchesAndRestAfterEach) {
    Load();
    auto firsts = Count<Event::NotifyFirstInteractionWithMapInteractableArgs>();
    auto* lake = Spot<LakeInteractable>();
    hand->handInScreen = false;
    Interact(*lake);
    EXPECT_EQ(*firsts, 0) << "off the screen";
    EXPECT_FALSE(lake->lockout);
    hand->handInScreen = true;
    lake->InteractWith({}, nullptr);
    EXPECT_EQ(*firsts, 0) << "no actor";
    Interact(*lake);
    EXPECT_EQ(*firsts, 1);
    EXPECT_TRUE(lake->lockout);
    Interact(*lake);
    StepSeconds(lake->defaultLockoutTime + 0.05);
    EXPECT_FALSE(lake->lockout);
    Interact(*lake);
    EXPECT_EQ(*firsts, 1) << "a spot counts once";
    // The sea eye opens and closes.
    auto* eye = Spot<SeaEyeInteractable>();
    Interact(*eye);
    EXPECT_TRUE(eye->open);
    EXPECT_TRUE(eye->animator->GetBool(SeaEyeInteractable::kOpenEye));
    StepSeconds(eye->defaultLockoutTime + 0.05);
    Interact(*eye);
    EXPECT_FALSE(eye->open);
    EXPECT_FALSE(eye->animator->GetBool(SeaEyeInteractable::kOpenEye));
    // The footprint's big foot hangs centred under the screen's page target.
    auto* foot = Spot<FootprintInteractable>();
    EXPECT_EQ(foot->bigFootContainer->parent(), foot->renderTextureCamTransform.get());
    EXPECT_EQ(foot->bigFootContainer->localPosition().x, 0.0f);
    EXPECT_EQ(foot->bigFootContainer->localPosition().y, 0.0f);
}

TEST_F(L033ScenarioTest, TowerShowsTheCatEveryThirdTimeAndANullIntervalNever) {
    Load();
    hand->handInScreen = true;
    auto* tower = Spot<TowerInteractable>();
    std::vector<float> rests;
    for (int i = 1; i <= 6; ++i) {
        Interact(*tower);
        rests.push_back(tower->lockoutTime);
        StepSeconds(tower->lockoutTime + 0.05);
    }
    EXPECT_EQ(rests, (std::vector<float>{1, 1, 2, 1, 1, 2}));
    tower->catInterval = 0;
    const size_t before = Errors().size();
    for (int i = 0; i < 3; ++i) {
        Interact(*tower);
        EXPECT_EQ(tower->lockoutTime, tower->defaultLockoutTime);
        StepSeconds(tower->lockoutTime + 0.05);
    }
    EXPECT_EQ(Errors().size(), before + 1) << "reported once";
}

// ---------------------------------------------------------------- the movie

TEST_F(L033ScenarioTest, MovieAnnouncementsPauseTheFilmAndLockHome) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    movie->popupSequenceIntervalsStarWars = {{2.0f, 1.0f}, {0.1f, 1.0f}};
    manager->SwitchTo(EPlaneScreenPageType::Movie);
    StepSeconds(0.6);
    Tap(*Button("FilmButton_0"));
    EXPECT_TRUE(movie->moviePlaying);
    Tap(*Button("FilmButton_1"));
    EXPECT_EQ(movie->activePopupSequence.size(), 2u) << "one film per opening";
    StepSeconds(0.5 + 2.0 + 0.05);
    EXPECT_EQ(Model().HomeButtonState.Value(), EHomeButtonState::Locked);
    EXPECT_EQ(movie->movieAnimator->speed(), 0.0f);
    Interact(*homeButton);
    EXPECT_EQ(AppPageCurrent(), movie) << "Home is locked during an announcement";
    // The second announcement (0.1 s after the hide begins) cuts the hide short: paused and
    // locked until it has hidden in turn.
    StepSeconds(1.0 + 0.2);
    EXPECT_EQ(Model().HomeButtonState.Value(), EHomeButtonState::Locked);
    StepSeconds(1.0 + 0.35);
    EXPECT_EQ(Model().HomeButtonState.Value(), EHomeButtonState::Unlocked);
    EXPECT_EQ(movie->movieAnimator->speed(), 1.0f);
    Interact(*homeButton);
    EXPECT_EQ(AppPageCurrent(), home);
}

// A film left on a closed page (chosen less than 0.5 s before leaving) still starts, but shows
// no announcement, so Home is never locked on another page.
TEST_F(L033ScenarioTest, FilmStartedOnAClosedPageNeverLocksHome) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    movie->popupSequenceIntervalsStarWars = {{1.0f, 1.0f}};
    manager->SwitchTo(EPlaneScreenPageType::Movie);
    StepSeconds(0.6);
    Tap(*Button("FilmButton_0"));
    manager->SwitchTo(EPlaneScreenPageType::Map);
    StepSeconds(3.0);
    EXPECT_TRUE(movie->movieStarted);
    EXPECT_EQ(Model().HomeButtonState.Value(), EHomeButtonState::Unlocked);
    EXPECT_EQ(movie->movieAnimator->speed(), 1.0f);
}

// The achievement on "End": a film started at least 80 s before; not for one reopened, and not
// for a film chosen but not yet started.
struct MovieCase {
    const char* name;
    double watch;  // seconds from the film's start to "End"; negative: from the choice
    bool reopen;
    bool unlocked;
};
class L033MovieAchievementTest : public L033ScenarioTest, public ::testing::WithParamInterface<MovieCase> {};

TEST_P(L033MovieAchievementTest, UnlocksOnlyForEightySecondsOfAStartedFilm) {
    const MovieCase& c = GetParam();
    StartAchievements();
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    movie->popupSequenceIntervalsStarWars.clear();
    manager->SwitchTo(EPlaneScreenPageType::Movie);
    StepSeconds(0.6);
    Tap(*Button("FilmButton_0"));
    StepSeconds(c.watch > 0 ? movie->movieStartupDelay + c.watch : -c.watch);
    manager->SwitchTo(EPlaneScreenPageType::Home);
    if (c.reopen) manager->SwitchTo(EPlaneScreenPageType::Movie);
    flow->TriggerState("End");
    StepSeconds(0.2);
    EXPECT_EQ(Logged("Achievement: L033_A0 is unlocked!"), c.unlocked);
    EXPECT_EQ(Unlocked("L033_A0"), c.unlocked);
}

INSTANTIATE_TEST_SUITE_P(Cases, L033MovieAchievementTest,
                         ::testing::Values(MovieCase{"watched 81 s", 81, false, true}, MovieCase{"watched 79 s", 79, false, false},
                                           MovieCase{"reopened", 81, true, false}, MovieCase{"chosen 0.2 s before End", -0.2, false, false}),
                         [](const ::testing::TestParamInfo<MovieCase>& info) { return testsupport::CaseName(info.param.name); });

// ---------------------------------------------------------------- the zoom, the touch areas, the landing

TEST_F(L033ScenarioTest, ZoomTriggerAsksForTheZoomOnEveryEntryAndExitOfTheHand) {
    Load();
    auto* zoom = engine::FindObjectOfType<ScreenZoomController>();
    ASSERT_TRUE(zoom);
    zoom->OnZoomTriggerEnter();
    EXPECT_TRUE(Shown(flow->zoomCam.get()));
    zoom->OnZoomTriggerExit();
    EXPECT_FALSE(Shown(flow->zoomCam.get()));
    // Played: the hand steered onto the screen zooms in, off it zooms out.
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    hand->transform().SetPosition(Scenes::L033::kScreen);
    StepSeconds(0.1);
    EXPECT_TRUE(Shown(flow->zoomCam.get()));
    EXPECT_TRUE(hand->HandInScreen());
    EXPECT_TRUE(hand->IsPointing());
    hand->transform().SetPosition(Scenes::L033::kCup + Vector3{3, 0, 0});
    StepSeconds(0.1);
    EXPECT_FALSE(Shown(flow->zoomCam.get()));
    EXPECT_FALSE(hand->HandInScreen());
}

TEST_F(L033ScenarioTest, BucketSwapsTheScreenTouchAreaForGood) {
    Load();
    EXPECT_TRUE(blocked->defaultTrigger->gameObject().activeSelf());
    EXPECT_FALSE(blocked->partiallyBlockedTrigger->gameObject().activeSelf());
    for (ECupState s : {ECupState::OnTrayWithoutWater, ECupState::Falling, ECupState::Refilling, ECupState::OnTrayWithWater})
        Model().CupState.SetValue(s);
    EXPECT_TRUE(blocked->defaultTrigger->gameObject().activeSelf()) << "no bucket, no swap";
    Model().CupState.SetValue(ECupState::IsBucket);
    EXPECT_FALSE(blocked->defaultTrigger->gameObject().activeSelf());
    EXPECT_TRUE(blocked->partiallyBlockedTrigger->gameObject().activeSelf());
    Model().CupState.SetValue(ECupState::OnTrayWithWater);
    EXPECT_TRUE(blocked->partiallyBlockedTrigger->gameObject().activeSelf()) << "no way back";
    // The covered part of the screen is not the screen any more.
    StepSeconds(0.1);
    hand->transform().SetPosition(Scenes::L033::kScreen + Vector3{-4.5f, -2.5f, 0});
    StepSeconds(0.1);
    EXPECT_FALSE(hand->HandInScreen());
    hand->transform().SetPosition(Scenes::L033::kScreenUnblocked);
    StepSeconds(0.1);
    EXPECT_TRUE(hand->HandInScreen());
}

// ---------------------------------------------------------------- the pictures

// What the frame shows: the stand-ins in the colours the scene gives them (the full cup, the
// call button, the sky in the window, the Home page's buttons and, on "End", the evening sky of
// the landing), and on each Home page button its white mark (the films, the game, the map).
TEST_F(L033ScenarioTest, PicturesShowTheirOwnColoursAndTheHomeButtonsTheirMarks) {
    using engine::Color;
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    StepSeconds(0.5);
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_TRUE(camera);
    auto screenOf = [&](const Vector3& world) { return camera->WorldToScreenPoint(world); };
    auto pixel = [&](const Vector3& world) {
        const Vector3 p = screenOf(world);
        return engine::Graphics::ScreenBuffer()->DevicePixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    auto apart = [](const Color& a, const Color& b) {
        return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
    };
    struct Case {
        const char* what;
        Vector3 at;
        Color color;
    };
    auto check = [&](const Case& c) {
        const Color got = pixel(c.at);
        EXPECT_LT(apart(got, c.color), 0.04f) << c.what << ": " << engine::Format("{0} {1} {2}", got.r, got.g, got.b);
    };
    auto* buttonMovie = Button("HomeButton_Movie");
    auto* buttonGame = Button("HomeButton_Game");
    auto* buttonMap = Button("HomeButton_Map");
    ASSERT_TRUE(buttonMovie && buttonGame && buttonMap);
    const Vector3 faceCorner{0.9f, -1.05f, 0};  // on the face, off its mark
    engine::FrameRender::Render();
    for (const Case& c : {Case{"the full cup", Scenes::L033::kCup, Color(0.55f, 0.8f, 0.95f, 1)},
                          Case{"the call button (off its word)", Scenes::L033::kCallButton + Vector3{-0.45f, 0, 0}, Color(0.95f, 0.7f, 0.2f, 1)},
                          Case{"the sky in the window", {-12.5f, 4.6f, 0}, Color(0.55f, 0.78f, 0.98f, 1)},
                          Case{"the films' button", buttonMovie->transform().position() + faceCorner, Color(0.9f, 0.35f, 0.35f, 1)},
                          Case{"the game's button", buttonGame->transform().position() + faceCorner, Color(0.2f, 0.45f, 0.75f, 1)},
                          Case{"the map's button", buttonMap->transform().position() + faceCorner, Color(0.3f, 0.65f, 0.4f, 1)}})
        check(c);
    // Each mark: a good part of its square on the button's face is white (the faces are not).
    for (auto* button : {buttonMovie, buttonGame, buttonMap}) {
        const Vector3 centre = button->transform().position() + Vector3{0, 0.1f, 0};
        const Vector3 lo = screenOf(centre - Vector3{0.8f, 0.8f, 0}), hi = screenOf(centre + Vector3{0.8f, 0.8f, 0});
        int white = 0, all = 0;
        for (int y = static_cast<int>(lo.y) + 1; y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x) + 1; x < static_cast<int>(hi.x); ++x) {
                const Color c = engine::Graphics::ScreenBuffer()->DevicePixel(x, y);
                ++all;
                if (apart(c, Color(1, 1, 1, 1)) < 0.1f) ++white;
            }
        ASSERT_GT(all, 100);
        EXPECT_GT(white, all / 6) << button->gameObject().name() << ": " << white << " white of " << all;
    }
    // The landing's evening sky, once the split has brought it in.
    flow->TriggerState("End");
    StepSeconds(2.2);
    engine::FrameRender::Render();
    check(Case{"the evening sky", flow->endingCutscene->position() + Vector3{10.0f, 0, 0}, Color(0.98f, 0.75f, 0.55f, 1)});
}

// The plane's arrival: on "End" the frame splits to 0 over 2 s (the landing slides in over the
// cabin), the landing starts ("StartLanding" takes its animator from cruising to landing) and
// "Exit" comes 12 s after "End".
TEST_F(L033ScenarioTest, EndSplitsToTheLandingStartsItAndExitsTwelveSecondsLater) {
    Load();
    EXPECT_EQ(landing->transform().localPosition(), Vector3(0, 0, 0));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    StepSeconds(2.0);
    auto* frame = flow->cutsceneControl.frameOutlineGroupControl.get();
    engine::Ref<engine::Transform> ending(flow->endingCutscene.get());
    engine::Ref<engine::Animator> landingAnimator(landing->landingAnimator.get());
    ASSERT_TRUE(frame && ending && landingAnimator);
    const float whole = frame->ClipValue();
    EXPECT_GT(whole, 0.9f) << "the cabin fills the frame";
    EXPECT_NEAR(ending->localPosition().x, Scenes::L033::kEndingParkX, 1e-3f);
    EXPECT_TRUE(landingAnimator->GetCurrentAnimatorStateInfo(0).IsName("Cruise"));
    plane->OnFlightFinished();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 1));
    const double end = Now();
    StepSeconds(2 * kFrame);
    EXPECT_TRUE(landingAnimator->GetCurrentAnimatorStateInfo(0).IsName("Landing")) << "StartLanding";
    StepSeconds(1.0);
    EXPECT_LT(frame->ClipValue(), whole - 0.1f) << "on its way";
    EXPECT_GT(frame->ClipValue(), 0.1f) << "not there yet";
    EXPECT_LT(ending->localPosition().x, Scenes::L033::kEndingParkX - 1.0f);
    EXPECT_GT(ending->localPosition().x, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return Now() - end >= 2.0 + 2 * kFrame; }, 3));
    EXPECT_NEAR(frame->ClipValue(), 0.0f, 1e-4f);
    EXPECT_NEAR(ending->localPosition().x, 0.0f, 1e-3f);
    EXPECT_FALSE(flow->IsInState("Exit"));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 12));
    EXPECT_NEAR(Now() - end, 12.0, 2 * kFrame);
    EXPECT_EQ(ending->parent(), &flow->transform());
}

// The two buttons below the screen are alike in shape, so each says what it does on its cap
// ("Home", "Call"), drawn over the cap and seen in the cabin's view at "Interaction".
TEST_F(L033ScenarioTest, EachButtonBelowTheScreenSaysWhatItDoes) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 10));
    StepSeconds(1.0);
    engine::FrameRender::Render();
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    const struct {
        engine::GameObject* button;
        const char* word;
    } buttons[] = {{&homeButton->gameObject(), "Home"}, {&call->gameObject(), "Call"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button->name());
        auto* label = b.button->GetComponentInChildren<engine::WorldText>(true);
        ASSERT_NE(label, nullptr) << "no word on the button";
        EXPECT_EQ(label->text(), b.word);
        const engine::SpriteRenderer* cap = nullptr;
        for (auto* r : b.button->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (r->gameObject().name().ends_with("_cap")) cap = r;
        ASSERT_NE(cap, nullptr);
        EXPECT_TRUE(testing_support::LabelLiesOn(*label, *cap));
        EXPECT_GE(testing_support::InkPixels(*label, *camera), 10) << "the word's ink shows in the cabin's view";
    }
}

}  // namespace

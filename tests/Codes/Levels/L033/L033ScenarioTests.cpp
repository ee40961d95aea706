// Level "L033" played headless and seeded: the cameras, the hand, the seat-back screen and its
// pages, the map and its spots, the attendant and the cup, the movie, the touch areas, the zoom
// and the landing.
#include <gtest/gtest.h>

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
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "scenes/L033/L033Scene.h"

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
        flow = engine::FindObjectOfType<L033LevelFlow>();
        hand = engine::FindObjectOfType<WaitInPlaneMainActorController>();
        manager = engine::FindObjectOfType<PlaneScreenAppManager>();
        map = engine::FindObjectOfType<PlaneScreenAppMapPage>();
        movie = engine::FindObjectOfType<PlaneScreenAppMoviePage>();
        home = engine::FindObjectOfType<PlaneScreenAppHomePage>();
        cup = engine::FindObjectOfType<WaterCupInteractable>();
        attendant = engine::FindObjectOfType<AttendantController>();
        call = engine::FindObjectOfType<BelowScreenButtons::CallAttendantInteractable>();
        homeButton = engine::FindObjectOfType<BelowScreenButtons::HomeInteractable>();
        blocked = engine::FindObjectOfType<BlockedScreenController>();
        landing = engine::FindObjectOfType<LandingPlaneController>();
        plane = engine::FindObjectOfType<MapPlaneController>();
        ASSERT_TRUE(flow && hand && manager && map && movie && home && cup && attendant && call && homeButton && blocked && landing && plane);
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
    Model::WaitInPlaneModel& Model() { return *LiveModel(); }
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

// ---------------------------------------------------------------- the cup and the attendant

TEST_F(L033ScenarioTest, DrinkRunsItsSequenceAndGivesTheHandBackAtItsVanishedScale) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    const double t0 = Now();
    Interact(*cup);
    EXPECT_TRUE(hand->lockout);
    ASSERT_TRUE(StepUntil([&] { return Cup() == ECupState::Drinking; }, 10));
    const double drinking = Now();
    ASSERT_TRUE(StepUntil([&] { return Cup() == ECupState::PuttingDown; }, 10));
    EXPECT_NEAR(Now() - drinking, 4.0, 3 * kFrame) << "rise 1 s, tipped 2 s, back 1 s";
    EXPECT_FALSE(hand->gameObject().activeSelf());
    EXPECT_TRUE(cup->IsTouchable());
    ASSERT_TRUE(StepUntil([&] { return Cup() == ECupState::OnTrayWithoutWater; }, 2));
    EXPECT_NEAR(Now() - drinking, 4.75, 3 * kFrame);
    EXPECT_TRUE(hand->gameObject().activeSelf());
    EXPECT_NEAR(hand->transform().localScale().x, 1.1f, 0.02f) << "the hand comes back at the scale it vanished with";
    StepSeconds(0.2);
    EXPECT_NEAR(hand->transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_FALSE(hand->lockout);
    (void)t0;
}

}  // namespace


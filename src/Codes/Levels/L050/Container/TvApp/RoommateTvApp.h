#pragma once
// The roommates' TV: the level's TV app manager, its channel pages (the anime episode on channel
// 0, then news, hypnosis, drama and shopping), the remote's buttons (the power button only pops
// out under Adam's finger; Johnny's prank reaches the TV through ForceClick) and the blocker
// beside the remote that keeps the hand out of the order zone while the block game is on.
//
// The anime page walks its roots once, each for its entry of `durations`: the end of root 0
// moves the flow to "Interaction"; after the last root it shows the second half of the episode
// when the anime channel is watched (current page, TV on, not in game mode), else the credits.
// Its clock starts when the flow enters "Introduction", so the level cannot miss its move to
// "Interaction" while it is still in "Entry".
//
// The manager ticks the current page and, in game mode, the game every frame; the first frame on
// which the anime page is current in TV-show mode and has ended, it triggers "End" once (power is
// not part of the test), unlocking "L050_A0" when the credits show.
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/AppModule/TvApp/AbstractTvAppPage.h"
#include "Codes/Levels/Common/AppModule/TvApp/AbstractTvRemoterClickableItem.h"
#include "Codes/Levels/Common/AppModule/TvApp/BaseTvAppManager.h"
#include "Codes/Levels/L050/Container/RoommateTvContainer.h"
#include "engine/animator/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L050::Container::TvApp {

enum class EAppPageType { Anim = 0, News = 1, Hypnotize = 2, Drama = 3, Shopping = 4 };
ENGINE_ENUM_NAMES(EAppPageType, "Anim", "News", "Hypnotize", "Drama", "Shopping")

class RoommateTvAppPage : public Common::AppModule::TvApp::AbstractTvAppPage {
public:
    ENGINE_TYPE_NAME(RoommateTvAppPage)
    EAppPageType pageType = EAppPageType::News;

    Common::AppModule::PageKey GetSubPanelType() const override { return pageType; }
    void Tick(float) override {}
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return RoommateTvContainer::Container(); }
};

class RoommateTvAppManager;

class RoommateAnimTvPage : public RoommateTvAppPage, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(RoommateAnimTvPage)
    RoommateAnimTvPage() { pageType = EAppPageType::Anim; }

    // Scene data.
    engine::Ref<RoommateTvAppManager> tvAppManager;
    std::vector<float> durations;
    std::vector<engine::Ref<engine::GameObject>> roots;
    engine::Ref<engine::GameObject> animePart2;
    engine::Ref<engine::GameObject> animeCredits;
    // Run time.
    bool isShowingCredits = false;
    float showTimer = 0.0f;
    int showIndex = 0;
    bool isClockRunning = false;
    engine::Ref<engine::GameObject> currentRoot;

    Common::AppModule::PageKey GetSubPanelType() const override { return EAppPageType::Anim; }
    bool IsInAnimLastShow() const { return showIndex == static_cast<int>(roots.size()); }
    void Start() override;
    void OnIntroductionEnter() override { isClockRunning = true; }
    // The anime's clock (run every frame by the page's own update, whatever channel shows).
    void AdvanceClock(float deltaTime);
};

class RoommateTvAppManager : public Common::AppModule::TvApp::BaseTvAppManager {
public:
    ENGINE_TYPE_NAME(RoommateTvAppManager)
    bool hasTriggeredEnd = false;
    engine::Ref<RoommateAnimTvPage> animPage;

    void Start() override;
    Common::AppModule::AppPage* GetCurrentPageType() const { return Common::AppModule::AppPage::Current(); }
    bool IsInGame() const { return controlMode == EControlMode::InGame; }
    bool IsPowerOff() const { return runningStatus == ERunningStatus::Off; }
    int GetChannel() const { return channelIndex; }
    // True while channel `n` is on screen: the index is n, the TV on and not in game mode.
    bool IsShowingChannel(int n) const { return channelIndex == n && !IsPowerOff() && !IsInGame(); }
    void UpdateTv(float deltaTime);
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return RoommateTvContainer::Container(); }
};

class RoommateTvRemoterClickableItem : public Common::AppModule::TvApp::AbstractTvRemoterClickableItem {
public:
    ENGINE_TYPE_NAME(RoommateTvRemoterClickableItem)
    // The remote button's own click (press visual and the remote command) at once, without an
    // actor and bypassing a subclass's own click: Johnny's prank presses buttons so.
    void ForceClick();
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return RoommateTvContainer::Container(); }
};

// The power button: Adam's press plays the press visual and the pop-out once, later presses
// nothing; it never reaches the TV (only ForceClick does).
class PowerButtonClickableItem : public RoommateTvRemoterClickableItem {
public:
    ENGINE_TYPE_NAME(PowerButtonClickableItem)
    engine::Ref<engine::Animator> animator;
    bool isPoppedOut = false;
    void OnAppButtonClicked(const engine::RaycastHit2D& hit,
                            Modules::InteractableSystem::Actors::InteractableActor* actor = nullptr) override;
};

// Its collider is on exactly while the TV is in game mode and switched on.
class RightBlockController : public engine::Component {
public:
    ENGINE_TYPE_NAME(RightBlockController)
    engine::Ref<RoommateTvAppManager> tvAppManager;
    engine::Ref<engine::Collider2D> collider2D;
    void Update() override;
};

}  // namespace Codes::Levels::L050::Container::TvApp

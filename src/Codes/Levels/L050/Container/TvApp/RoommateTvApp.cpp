/*
 * Plays the anime episode on a clock of its own and turns its progress into flow events, while the
 * manager drives the current page and the block game. The page counts through its roots and
 * records how it ended; the manager polls that state each frame and reports the end once. The
 * remote's buttons and the blocker's collider react to the same TV state.
 */
#include "Codes/Levels/L050/Container/TvApp/RoommateTvApp.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/AppModule/TvApp/Container/TvRemoterMessages.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/rx/ObservableTriggers.h"
#include <string>

#include "engine/time/Time.h"

namespace Codes::Levels::L050::Container::TvApp {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace {
void SendToCurrentFlow(MorvLib::MVCContainer::IViewController& sender, const std::string& state) {
    // Without the level's container nothing is sent; without a game manager the command carries a
    // null flow.
    if (!RoommateTvContainer::HasInstance()) return;
    auto* manager = Modules::GameManager::InstanceOrNull();
    Common::FrameworkContainer::TriggerStateCommand command(state, manager ? manager->GetCurrentFlow() : nullptr);
    ModelViewControllerExtension::SendCommand(sender, command);
}
}  // namespace

// ---- the anime page

void RoommateAnimTvPage::Start() {
    if (!roots.empty()) currentRoot = roots.front();
    FlowMachine::SubscribeFlowEventCommand subscribe(this);
    // Needed for OnIntroductionEnter to reach this page; until then AdvanceClock returns at once.
    ModelViewControllerExtension::SendCommand(*this, subscribe);
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { AdvanceClock(engine::Time::deltaTime()); });
}

// Ends at most one root per call. With durations 10 and 5, root 0 closes once the timer passes 10,
// and root 1 runs until it passes 5 from zero. showIndex then equals the root count and later
// calls return early. An empty root list counts as ended from the start.
void RoommateAnimTvPage::AdvanceClock(float deltaTime) {
    if (!isClockRunning || IsInAnimLastShow()) return;
    showTimer += deltaTime;
    const auto index = static_cast<size_t>(showIndex);
    // A root without its duration never ends (the scene must give one per root).
    if (index >= roots.size() || index >= durations.size() || !(showTimer > durations[index])) return;
    D::Info("[" + gameObject().name() + "] Switch Animation Open");
    if (auto* root = currentRoot.get()) root->SetActive(false);
    showTimer = 0.0f;
    if (showIndex == 0) SendToCurrentFlow(*this, StateMachineDefaultDefines::Interaction);
    ++showIndex;
    if (static_cast<size_t>(showIndex) < roots.size()) {
        currentRoot = roots[static_cast<size_t>(showIndex)];
        if (auto* root = currentRoot.get()) root->SetActive(true);
        return;
    }
    auto* tv = tvAppManager.get();
    auto* current = Common::AppModule::AppPage::Current();
    // Decided once, when the last root ends; changing channel afterwards does not swap the second
    // half and the credits.
    const bool watched = tv && current && current->GetSubPanelType() == Common::AppModule::PageKey(EAppPageType::Anim) &&
                         !tv->IsInGame() && !tv->IsPowerOff();
    if (watched) {
        if (auto* part2 = animePart2.get()) part2->SetActive(true);
        isShowingCredits = false;
    } else {
        if (auto* credits = animeCredits.get()) credits->SetActive(true);
        isShowingCredits = true;
    }
}

// ---- the manager

void RoommateTvAppManager::Start() {
    animPage = engine::FindObjectOfType<RoommateAnimTvPage>();
    // Makes the anime the current page, which both the watched test and the end test compare
    // against.
    if (auto* page = animPage.get()) Common::AppModule::AppPage::MakeCurrent(page);
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateTv(engine::Time::deltaTime()); });
}

void RoommateTvAppManager::UpdateTv(float deltaTime) {
    if (auto* page = Common::AppModule::AppPage::Current()) page->Tick(deltaTime);
    if (IsInGame())
        if (auto* game = tvGame.get()) game->Tick(deltaTime);
    auto* anim = animPage.get();
    if (!anim || hasTriggeredEnd) return;
    // If the episode ends while another page is current, this test repeats every frame and passes
    // once the viewer is back on the anime page.
    if (Common::AppModule::AppPage::Current() != anim || controlMode != EControlMode::TVShow || !anim->IsInAnimLastShow()) return;
    // Set before sending, so the event cannot be sent twice even if handling it leads back here.
    hasTriggeredEnd = true;
    SendToCurrentFlow(*this, StateMachineDefaultDefines::End);
    if (anim->isShowingCredits) UnlockAchievement("L050_A0");
}

// ---- the remote

void RoommateTvRemoterClickableItem::ForceClick() {
    // The qualified name bypasses virtual dispatch, so the power button's override does not run.
    // The hit is empty and the actor null.
    AbstractTvRemoterClickableItem::OnAppButtonClicked(engine::RaycastHit2D{}, nullptr);
}

void PowerButtonClickableItem::OnAppButtonClicked(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    // Does not call the base click, so no remote command comes from this press.
    if (isPoppedOut) return;
    PlayButtonClickVisual();
    isPoppedOut = true;
    if (auto* a = animator.get()) a->SetTrigger("PopOut");
}

void RightBlockController::Update() {
    auto* tv = tvAppManager.get();
    // Polled each frame, so it follows every mode or power change; without a TV the collider is
    // off.
    if (auto* c = collider2D.get()) c->SetEnabled(tv && tv->IsInGame() && !tv->IsPowerOff());
}

}  // namespace Codes::Levels::L050::Container::TvApp

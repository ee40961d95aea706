/*
 * Queues unlocked achievements by key and plays each as a flight of its top-bar sticker into the
 * menu. Update starts a job when the UI model's collecting flag is down; the job opens the unlock
 * page and awaits the flight. Flights may overlap if the flag drops early, so flightsInAir_ counts
 * them, and only when the queue is empty and the count is zero is the delayed closing of the menu
 * scheduled.
 */
#include "Codes/Modules/AchievementSystem/UnlockStickerStack.h"

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/AchievementSystem/StickerUnits.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Modules::AchievementSystem {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using UISystem::ChangeStickerCollectingCommand;
using UISystem::PageOption;
using UISystem::PausePanelPageCommand;

// The loaded pause menu carries one top sticker controller and one menu sticker controller;
// these look its units up through them.
AbstractTopStickerUnit* FindTopStickerUnit(const std::string& key) {
    // Controllers are searched on each call, so no pointer to an unloaded menu is kept; null means
    // no controller knows the key.
    for (auto* controller : engine::FindObjectsOfType<AbstractTopStickerController>()) {
        if (auto* unit = controller->GetTopStickerHint(key)) return unit;
    }
    return nullptr;
}

AbstractBaseStickerUnit* FindPauseMenuStickerUnit(const std::string& key) {
    for (auto* controller : engine::FindObjectsOfType<AbstractMenuStickerController>()) {
        if (auto* unit = controller->GetStickerUnit(key)) return unit;
    }
    return nullptr;
}

MorvLib::MVCContainer::IFrameworkContainer* UnlockStickerStack::Container() {
    return UISystem::UISystemContainer::Container();
}

void UnlockStickerStack::Awake() {
    if (!achievementManager) achievementManager = gameObject().GetComponent<AchievementManager>();
    uiSystemModel = ModelViewControllerExtension::GetModel<UISystem::UISystemModel>(*this);
}

void UnlockStickerStack::Update() { TryStartNextJob(); }

bool UnlockStickerStack::IsCloseMenuPending() const { return closeMenuTimer.IsActive(); }

void UnlockStickerStack::CancelCloseMenuTimer() {
    if (closeMenuTimer.IsActive()) closeMenuTimer.Kill();
    closeMenuTimer = engine::Tween();
}

// Cancels a pending close first, or the menu could shut during the new sticker's flight. The job
// itself starts from a later TryStartNextJob.
void UnlockStickerStack::ScheduleAchievementUnlockJob(const std::string& key) {
    CancelCloseMenuTimer();
    jobQueue.push_back({key});
}

void UnlockStickerStack::TryStartNextJob() {
    if (jobQueue.empty()) return;
    if (uiSystemModel && uiSystemModel->isStickerCollecting.Value()) return;
    // The flag goes up before the coroutine starts, so the next Update finds the gate closed.
    ModelViewControllerExtension::SendCommand(*this, ChangeStickerCollectingCommand(true));
    isProcessing = true;
    ProcessNextJob().Forget();
}

engine::Task<> UnlockStickerStack::ProcessNextJob() {
    if (jobQueue.empty()) co_return;
    // Copied, because pop_front destroys the queue entry while the key is still needed.
    const StickerUnlockJob job = jobQueue.front();
    jobQueue.pop_front();

    auto* top = FindTopStickerUnit(job.achievementKey);
    auto* menu = FindPauseMenuStickerUnit(job.achievementKey);
    if (!top || !menu) {
        D::Err("sticker unit not found. achievement key: " + job.achievementKey);
        // No flight follows here, so the flag is lowered at once; left up, it would block the
        // remaining jobs.
        ModelViewControllerExtension::SendCommand(*this, ChangeStickerCollectingCommand(false));
        co_return;
    }
    ModelViewControllerExtension::SendCommand(*this, PausePanelPageCommand(PageOption::Unlock));

    // The stack may be destroyed while the flight is awaited. This ref allows the check after the
    // await, before any member is touched.
    engine::Ref<UnlockStickerStack> self(this);
    ++flightsInAir_;
    // Counts the flight down however it ends (a flight whose sticker is destroyed ends early).
    struct FlightCount {
        engine::Ref<UnlockStickerStack> stack;
        ~FlightCount() {
            if (auto* s = stack.get()) --s->flightsInAir_;
        }
    };
    {
        // The inner scope ends the count before the test below, which would otherwise still see
        // this flight and never reach zero.
        FlightCount count{self};
        co_await top->CollectedInMenu(menu);
    }
    if (!self) co_return;

    // With two overlapping flights, the first to land sees a count of 1 and does nothing; the
    // second sees 0 and schedules the close. Clearing isProcessing makes this happen once per
    // batch.
    if (jobQueue.empty() && isProcessing && flightsInAir_ == 0) {
        isProcessing = false;
        // The last sticker has landed: the UI keys come back now, while the half-open notebook
        // stays until the close below.
        if (auto* ui = ModelViewControllerExtension::GetModule<UISystem::UISystemModule>(*this))
            ui->SetPauseMenuHalfShown(false);
        CancelCloseMenuTimer();
        closeMenuTimer = engine::tween::DelayedCall(kCloseMenuDelay,
                                                    [this] {
                                                        // The handle is dropped first, so IsCloseMenuPending
                                                        // no longer refers to a timer that has fired.
                                                        closeMenuTimer = engine::Tween();
                                                        // A menu the player has opened meanwhile is
                                                        // theirs to close.
                                                        if (uiSystemModel && uiSystemModel->isPauseMenuOpen.Value()) return;
                                                        ModelViewControllerExtension::SendCommand(
                                                            *this, PausePanelPageCommand(PageOption::Close));
                                                    })
                             .SetUnscaled()
                             .SetTarget(*this);
        D::Log("No more job in queue");
    }
}

}  // namespace Codes::Modules::AchievementSystem

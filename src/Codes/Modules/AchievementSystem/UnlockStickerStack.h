#pragma once
// The collection of unlocked stickers into the pause menu.
//
// UnlockStickerStack (on the achievement object, beside AchievementManager) queues one job per
// unlock and starts them one after another: each frame, when a job waits and no collection is
// being prepared (the UI model's isStickerCollecting), it starts the next one. A job finds the
// top-bar and menu sticker units of its key, half-opens the pause menu for the unlock
// (PausePanelPageCommand Unlock) and awaits the top-bar unit's CollectedInMenu. The flying copy
// clears the collecting flag as soon as it leaves, so the next job starts while earlier stickers
// still fly. The stack counts the flights in the air: when the last of them has landed with
// nothing left in the queue, the unlock's hold on the UI keys ends (the UI model's
// isPauseMenuHalfShown is cleared, so the menu key works again), and 2 s later it closes the
// half-open pause menu (PausePanelPageCommand Close), unless the player has opened the menu
// meanwhile; a new unlock in those 2 s cancels the close.
//
// The waits and the flight run on the unscaled clock, so an unlock made while the game is paused
// (time scale 0) completes and never leaves the UI inputs switched off.
//
// Without a pause menu (or without the key's units) a job is dropped with the error
// "sticker unit not found. achievement key: " + key; the achievement stays unlocked.
#include <deque>
#include <string>

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Codes::Modules::UISystem {
class UISystemModel;
}

namespace Codes::Modules::AchievementSystem {

class AchievementManager;
class AbstractTopStickerUnit;
class AbstractBaseStickerUnit;

struct StickerUnlockJob {
    std::string achievementKey;
};

// The sticker units of a key in the loaded pause menu (its top bar and its page), or null.
AbstractTopStickerUnit* FindTopStickerUnit(const std::string& key);
AbstractBaseStickerUnit* FindPauseMenuStickerUnit(const std::string& key);

class UnlockStickerStack : public engine::Component, public virtual MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(UnlockStickerStack)

    static constexpr float kCloseMenuDelay = 2.0f;

    engine::Ref<AchievementManager> achievementManager;
    std::deque<StickerUnlockJob> jobQueue;
    bool isProcessing = false;
    UISystem::UISystemModel* uiSystemModel = nullptr;
    // The pending close of the pause menu (empty when none).
    engine::Tween closeMenuTimer;

    MorvLib::MVCContainer::IFrameworkContainer* Container() override;
    void Awake() override;
    void Update() override;

    // Cancels a pending close and queues a job for the key.
    void ScheduleAchievementUnlockJob(const std::string& key);
    // Starts the next job unless none waits or a collection is being prepared.
    void TryStartNextJob();
    // Flights in the air now.
    int FlightsInAir() const { return flightsInAir_; }
    bool IsCloseMenuPending() const;

private:
    engine::Task<> ProcessNextJob();
    void CancelCloseMenuTimer();

    int flightsInAir_ = 0;
};

}  // namespace Codes::Modules::AchievementSystem

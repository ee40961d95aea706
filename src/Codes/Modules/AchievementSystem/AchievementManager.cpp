/*
 * Loads the achievement catalogue and applies unlocks and progress to the stored statuses. The
 * public calls either run at once through their Now counterparts or, while a load is running, wait
 * in pending_, which the end of the last running load drains. UnlockNow is where a status becomes
 * achieved: direct unlocks and progress that reaches the goal both end there, so saving and
 * notifying happen in one place. Showing the result is left to the two stacks found on the object
 * or below it.
 */
#include "Codes/Modules/AchievementSystem/AchievementManager.h"

#include <algorithm>
#include <stdexcept>

#include "Codes/GameInit.h"
#include "Codes/Modules/AchievementSystem/NotificationStack.h"
#include "Codes/Modules/AchievementSystem/UnlockStickerStack.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Async.h"
#include "engine/async/EngineTasks.h"

namespace Codes::Modules::AchievementSystem {

using DataModel::AchievementAssetConfig;
using DataModel::AchievementInfoItem;
using DataModel::AchievementStatus;
using MorvLib::Core::Logger::D;

MorvLib::MVCContainer::IFrameworkContainer* AchievementManager::Container() {
    return UISystem::UISystemContainer::Container();
}

void AchievementManager::Awake() {
    if (!unlockStickerStack) unlockStickerStack = gameObject().GetComponent<UnlockStickerStack>();
    if (!notificationStack) notificationStack = gameObject().GetComponentInChildren<NotificationStack>();
    LoadAchievementState();
}

void AchievementManager::LoadAchievementState() { LoadAchievementStateAsync().Forget(); }

engine::Task<> AchievementManager::LoadAchievementStateAsync() {
    // The manager can be destroyed while the load is suspended, so members are touched after the
    // await only if this reference still holds.
    engine::Ref<AchievementManager> self(this);
    ++loadsRunning_;
    try {
        co_await LoadCatalogueAsync();
    } catch (...) {
        // The count must go down on failure too; otherwise IsLoadingCatalogue would stay true and
        // later calls would be queued without ever running. The exception still reaches whoever
        // awaits the task.
        if (self) FinishLoad();
        throw;
    }
    if (self) FinishLoad();
}

// Loads may overlap, hence a count and not a flag: when the first of two ends, the count goes from
// 2 to 1 and the kept calls go on waiting for the second.
void AchievementManager::FinishLoad() {
    // The calls made meanwhile run against what is loaded now.
    if (--loadsRunning_ == 0) RunPendingCalls();
}

engine::Task<> AchievementManager::LoadCatalogueAsync() {
    engine::Ref<AchievementManager> self(this);
    // The JSON loaders have to be registered before the first Load below asks for one of these
    // types.
    DataModel::RegisterResourceLoaders();
    // A config that failed to load leaves the pointer null, so the next catalogue load tries
    // again.
    if (!assetConfig) {
        assetConfig = engine::Resources::Load<AchievementAssetConfig>(AchievementAssetConfig::kResourcePath);
        if (!assetConfig) {
            D::Err(std::string("achievement catalogue: the asset config \"") + AchievementAssetConfig::kResourcePath +
                   "\" is missing; no achievement can be unlocked");
            co_return;
        }
    }
    const std::vector<std::string> paths = assetConfig->AchievementInfoPaths;
    // Each item makes its two sticker pictures as it loads: during the start-up (the opening
    // card) the items load a few a frame, a fixed count, not a time, so when the catalogue is
    // complete never depends on the machine. Any later load (a data reset, which finds its items
    // kept; a manager made on first use) takes them in one frame. The catalogue takes them all at
    // once at the end, as one load.
    const size_t perFrame = Codes::GameInit::IsStartingUp() ? kCatalogueItemsPerFrame : std::max<size_t>(1, paths.size());
    std::vector<std::shared_ptr<AchievementInfoItem>> items;
    items.reserve(paths.size());
    // With 20 paths and 8 a frame the batches are 0 to 7, 8 to 15 and 16 to 19; std::min cuts the
    // last one short. An empty list skips the loop.
    for (size_t first = 0; first < paths.size(); first += perFrame) {
        const size_t end = std::min(paths.size(), first + perFrame);
        std::vector<engine::Task<std::shared_ptr<AchievementInfoItem>>> loads;
        loads.reserve(end - first);
        for (size_t i = first; i < end; ++i) loads.push_back(engine::LoadResourceTask<AchievementInfoItem>(paths[i]));
        // The error text below pairs items[i] with paths[i], so results must be appended in path
        // order, null ones included.
        std::vector<std::shared_ptr<AchievementInfoItem>> loaded = co_await engine::WhenAll(std::move(loads));
        if (!self) co_return;
        for (auto& item : loaded) items.push_back(std::move(item));
    }

    D::Log("achievement assets results before updating status: {0}", MorvLib::Core::Logger::LogType::Information,
           engine::Color(0, 0, 0, 0), static_cast<int>(items.size()));
    std::string missing;
    // All items are checked before the first one enters the dictionary, so a partly failed load
    // changes nothing there.
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) missing += (missing.empty() ? "\"" : ", \"") + paths[i] + "\"";
    }
    if (!missing.empty()) {
        D::Err("achievement catalogue: cannot load " + missing + " (listed in \"" +
               AchievementAssetConfig::kResourcePath + "\"); the catalogue stays as it was");
        co_return;
    }
    bool rescaled = false;
    for (const auto& item : items) {
        // Assignment replaces an entry with the same key, so of two items sharing a key the later
        // one wins. Keys no longer listed are not removed.
        achievementInfoDictionary[item->key] = item;
        auto status = AchievementStatus::EnsureStatus(item->key);
        // An achieved sticker stands at its goal: one saved when the goals were 1 reads as reached.
        if (status && status->achieved && status->progress != item->progressGoal) {
            status->progress = item->progressGoal;
            rescaled = true;
        }
    }
    // One save covers all the statuses adjusted in the loop.
    if (rescaled) AchievementStatus::SaveAll();
    // The status table is there after a load, also with an empty catalogue.
    if (!AchievementStatus::AchievementStatusMap) AchievementStatus::LoadAll();
}

std::shared_ptr<const AchievementInfoItem> AchievementManager::GetAchievementInformation(std::string_view key) const {
    // The map compares with plain std::string, so the view has to be copied into a string for the
    // lookup.
    auto it = achievementInfoDictionary.find(std::string(key));
    return it == achievementInfoDictionary.end() ? nullptr : it->second;
}

// Both outputs are assigned even when the result is false, so one of them may be set and the other
// null.
bool AchievementManager::Find(const std::string& key, std::shared_ptr<const AchievementInfoItem>& item,
                              std::shared_ptr<AchievementStatus>& status) const {
    item = GetAchievementInformation(key);
    status = AchievementStatus::GetStatus(key);
    return item && status;
}

bool AchievementManager::Unlock(const std::string& key) {
    if (IsLoadingCatalogue()) {
        pending_.push_back({PendingKind::Unlock, key, 0.0f, {}});
        return false;
    }
    return UnlockNow(key);
}

void AchievementManager::UnlockThen(const std::string& key, std::function<void(bool unlocked)> then) {
    if (IsLoadingCatalogue()) {
        pending_.push_back({PendingKind::Unlock, key, 0.0f, std::move(then)});
        return;
    }
    const bool unlocked = UnlockNow(key);
    // The callback also runs when nothing was unlocked, for example for an unknown key or a
    // repeated unlock; its argument tells the cases apart.
    if (then) then(unlocked);
}

bool AchievementManager::UnlockNow(const std::string& key) {
    std::shared_ptr<const AchievementInfoItem> item;
    std::shared_ptr<AchievementStatus> status;
    if (!Find(key, item, status)) return false;
    // A repeated unlock stops here, so it neither saves nor sends a second notification.
    if (status->achieved) return false;
    status->progress = item->progressGoal;
    status->achieved = true;
    // Saving comes before the command, so whatever the command sets off finds the unlock already
    // stored.
    AchievementStatus::SaveAll();
    MorvLib::MVCContainer::ModelViewControllerExtension::SendCommand(*this, UISystem::NotifyUnlockAchievementCommand(key));
    return true;
}

void AchievementManager::SetAchievementProgress(const std::string& key, float progress) {
    if (IsLoadingCatalogue()) {
        pending_.push_back({PendingKind::SetProgress, key, progress, {}});
        return;
    }
    SetProgressNow(key, progress);
}

void AchievementManager::SetProgressNow(const std::string& key, float progress) {
    std::shared_ptr<const AchievementInfoItem> item;
    std::shared_ptr<AchievementStatus> status;
    if (!Find(key, item, status) || item->unlockType != DataModel::EUnlockType::Progress) return;
    // Progress beyond the goal is not kept: with a goal of 10, setting 12 goes to UnlockNow, which
    // stores 10.
    if (progress >= item->progressGoal) {
        UnlockNow(key);
        return;
    }
    // An achieved sticker keeps its full progress when a lower value is set later.
    if (status->achieved) return;
    status->progress = progress;
    AchievementStatus::SaveAll();
}

void AchievementManager::AddAchievementProgress(const std::string& key, float delta) {
    if (IsLoadingCatalogue()) {
        pending_.push_back({PendingKind::AddProgress, key, delta, {}});
        return;
    }
    AddProgressNow(key, delta);
}

void AchievementManager::AddProgressNow(const std::string& key, float delta) {
    std::shared_ptr<const AchievementInfoItem> item;
    std::shared_ptr<AchievementStatus> status;
    if (!Find(key, item, status) || item->unlockType != DataModel::EUnlockType::Progress) return;
    // The sum is tested before it is stored: at progress 3 with goal 5, a delta of 2 unlocks,
    // while a delta of 1 stores 4.
    if (item->progressGoal <= status->progress + delta) {
        UnlockNow(key);
        return;
    }
    if (status->achieved) return;
    status->progress += delta;
    AchievementStatus::SaveAll();
}

void AchievementManager::RunPendingCalls() {
    std::vector<PendingCall> calls;
    // The list is emptied before the calls run. A callback may start another load and queue new
    // calls; those land in the fresh pending_ and do not disturb the vector being looped over.
    calls.swap(pending_);
    for (const auto& call : calls) {
        switch (call.kind) {
            case PendingKind::Unlock: {
                // The Now variants are used so that a kept call is applied here and not queued
                // again.
                const bool unlocked = UnlockNow(call.key);
                if (call.then) call.then(unlocked);
                break;
            }
            case PendingKind::SetProgress: SetProgressNow(call.key, call.value); break;
            case PendingKind::AddProgress: AddProgressNow(call.key, call.value); break;
        }
    }
}

void AchievementManager::ScheduleStickerUnlockJob(const std::string& key) {
    std::shared_ptr<const AchievementInfoItem> item;
    std::shared_ptr<AchievementStatus> status;
    if (!Find(key, item, status)) return;
    // The status is already saved by the time a sticker is scheduled for an unlock, so a missing
    // stack costs the animation and not the achievement.
    auto* stack = unlockStickerStack.get();
    if (!stack) {
        D::Err(name() + " : no UnlockStickerStack on the achievement object; the sticker of " + key +
               " is not shown");
        return;
    }
    stack->ScheduleAchievementUnlockJob(key);
}

void AchievementManager::CheckNotifications() {
    if (auto* stack = notificationStack.get()) stack->CheckNotificationQueue();
}

void AchievementManager::ResetAll() { AchievementStatus::ResetAll(); }

}  // namespace Codes::Modules::AchievementSystem

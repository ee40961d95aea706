#pragma once
// AchievementManager: the achievement catalogue and the rules of unlocking. Level code takes it
// through its singleton accessor and unlocks by key ("L001_A0"). It sits on the persistent
// achievement object beside UnlockStickerStack (and NotificationStack on it or below); its
// container is the UI container, so the commands it sends run there.
//
// When it is created it loads the catalogue: the asset config (the resource
// "Modules/AchievementInfo/Achievement Asset Config") lists the addresses of the
// AchievementInfoItems, which load during the start-up kCatalogueItemsPerFrame a frame (the
// shipped catalogue takes 30 frames of the opening card; a load at another time takes one frame)
// and join the catalogue together when the last has loaded, after the line
// "achievement assets results before updating status: <count>"; each item then has a status
// (AchievementStatus).
// A failed load is one error line naming what is missing, and the earlier catalogue stays.
//
// Unlock, SetAchievementProgress and AddAchievementProgress need both the item and the status of
// the key. An unlock writes the item's goal as the progress, sets the status achieved, stores the
// whole status table at once (so it survives a quit during the animation) and sends
// NotifyUnlockAchievementCommand; on its event the UI hands the key back to
// ScheduleStickerUnlockJob, which queues the sticker flight.
//
// While a catalogue load runs (after creation, after a data reset) these three calls are kept
// in call order and run when the load ends, so an unlock made meanwhile is not lost; such a call
// returns false, since it did not unlock anything yet.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "MorvLib/Core/Singleton/MonoSingleton.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"

namespace Codes::Modules::AchievementSystem {

class NotificationStack;
class UnlockStickerStack;

class AchievementManager : public MorvLib::Core::Singleton::MonoSingleton<AchievementManager>,
                           public virtual MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(AchievementManager)

    // How many catalogue items load in one frame of the start-up.
    static constexpr size_t kCatalogueItemsPerFrame = 8;

    using InfoDictionary = std::map<std::string, std::shared_ptr<const DataModel::AchievementInfoItem>>;

    // How many notifications the notification stack shows at once.
    int numberOfNotificationOnScreen = 3;
    // Not read: every change is saved at once.
    bool autoSave = false;
    // Not read.
    bool displayNotification = true;
    // Found on the object when not set in the scene.
    engine::Ref<NotificationStack> notificationStack;
    engine::Ref<UnlockStickerStack> unlockStickerStack;
    // Key to description, filled by the catalogue load.
    InfoDictionary achievementInfoDictionary;
    // Loaded once and kept.
    std::shared_ptr<const DataModel::AchievementAssetConfig> assetConfig;

    MorvLib::MVCContainer::IFrameworkContainer* Container() override;

    void Awake() override;

    // (Re)loads the catalogue and makes sure every item has a status; fire and forget.
    void LoadAchievementState();
    // The same load, awaitable (the data reset waits for it).
    engine::Task<> LoadAchievementStateAsync();
    // True while a catalogue load runs.
    bool IsLoadingCatalogue() const { return loadsRunning_ > 0; }

    // Unlocks the achievement; true only when this call unlocked it.
    bool Unlock(const std::string& key);
    // Unlock, then `then` with whether it unlocked: at once, or, while a catalogue load runs, when
    // the kept unlock is applied (after its status is stored), so that what follows an unlock
    // (its line) never comes before it.
    void UnlockThen(const std::string& key, std::function<void(bool unlocked)> then);
    // For a Progress achievement: sets / adds to the progress, unlocking at the goal.
    void SetAchievementProgress(const std::string& key, float progress);
    void AddAchievementProgress(const std::string& key, float delta);

    // The description of the key, or null.
    std::shared_ptr<const DataModel::AchievementInfoItem> GetAchievementInformation(std::string_view key) const;
    const InfoDictionary& GetAchievementInfoDictionary() const { return achievementInfoDictionary; }

    // Queues the sticker flight of the key when both its item and its status exist.
    void ScheduleStickerUnlockJob(const std::string& key);
    // Asks the notification stack to show its next queued notification.
    void CheckNotifications();

    // Deletes the stored statuses (an empty table, "{}" stored). The data reset then reloads
    // the catalogue.
    void ResetAll();

private:
    enum class PendingKind { Unlock, SetProgress, AddProgress };
    struct PendingCall {
        PendingKind kind;
        std::string key;
        float value;
        std::function<void(bool)> then;  // an unlock's, when asked for
    };
    // Both the item and the status of the key, for a call that needs them; false otherwise.
    bool Find(const std::string& key, std::shared_ptr<const DataModel::AchievementInfoItem>& item,
              std::shared_ptr<DataModel::AchievementStatus>& status) const;
    bool UnlockNow(const std::string& key);
    void SetProgressNow(const std::string& key, float progress);
    void AddProgressNow(const std::string& key, float delta);
    void RunPendingCalls();
    engine::Task<> LoadCatalogueAsync();
    void FinishLoad();

    int loadsRunning_ = 0;
    std::vector<PendingCall> pending_;
};

}  // namespace Codes::Modules::AchievementSystem

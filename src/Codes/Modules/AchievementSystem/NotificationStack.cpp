/*
 * Makes notification panels from a template and shows them at once or queues them when the stack
 * is full. ScheduleAchievementDisplay fills a panel and chooses between the two; a shown panel,
 * when its drift ends, calls the manager's CheckNotifications and destroys itself.
 * CheckNotificationQueue brings out one waiting panel for each call.
 */
#include "Codes/Modules/AchievementSystem/NotificationStack.h"

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Modules::AchievementSystem {

using MorvLib::Core::Logger::D;

void AchievementNotification::Set(const std::shared_ptr<const DataModel::AchievementInfoItem>& item,
                                  const std::shared_ptr<DataModel::AchievementStatus>& status) {
    // A null item leaves the template's own texts in place.
    if (!item) return;
    if (auto* t = title.get()) t->SetTerm(item->locTermDisplayTitle);
    if (auto* d = description.get()) d->SetTerm(item->locTermDescription);
    if (item->unlockType == DataModel::EUnlockType::Progress) {
        D::ToDo(engine::Format(" AchievementNotification: {0} - {1} / {2}", item->locTermDisplayTitle,
                               status ? status->progress : 0.0f, item->progressGoal));
    }
}

void AchievementNotification::Show() {
    engine::tween::LocalMoveY(transform(), 10.0f, 3.0f).OnComplete(*this, [this] {
        // Called while this panel is still a child of the stack, so the finishing panel still
        // counts in childCount at this moment.
        AchievementManager::Instance()->CheckNotifications();
        engine::Destroy(gameObject());
    });
}

void NotificationStack::Start() {
    if (!achievementManager) achievementManager = gameObject().GetComponentInParent<AchievementManager>();
}

void NotificationStack::ScheduleAchievementDisplay(const std::string& key) {
    if (!notificationPrefab) {
        D::Err(name() + " : no notification template; " + key + " is not shown");
        return;
    }
    engine::GameObject& go = engine::Instantiate(*notificationPrefab);
    auto* notification = go.GetComponent<AchievementNotification>();
    if (!notification) {
        D::Err(name() + " : the notification template \"" + notificationPrefab->name() + "\" has no AchievementNotification");
        engine::Destroy(go);
        return;
    }
    auto* manager = achievementManager.get();
    if (!manager) manager = AchievementManager::Instance();
    notification->Set(manager->GetAchievementInformation(key), DataModel::AchievementStatus::GetStatus(key));
    auto* panel = stackPanel.get();
    // With a limit of 3, a stack of two children takes the panel now and a stack of three sends it
    // to the queue. Without a stack panel every notification is queued.
    if (panel && panel->childCount() < manager->numberOfNotificationOnScreen) {
        go.transform().SetParent(panel, false);
        notification->Show();
    } else {
        go.SetActive(false);
        notificationQueue.emplace_back(notification);
    }
}

void NotificationStack::CheckNotificationQueue() {
    // Skips entries whose panel is gone until it finds a live one, and returns after showing it.
    // It does not test the limit itself: the caller must have a place that is free or about to be.
    while (!notificationQueue.empty()) {
        auto* notification = notificationQueue.front().get();
        notificationQueue.pop_front();
        if (!notification) continue;  // destroyed while it waited
        if (auto* panel = stackPanel.get()) notification->transform().SetParent(panel, false);
        notification->gameObject().SetActive(true);
        notification->Show();
        return;
    }
}

}  // namespace Codes::Modules::AchievementSystem

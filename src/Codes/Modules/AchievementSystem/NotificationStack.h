#pragma once
// NotificationStack: small notification panels with an achievement's title and description, at
// most the manager's numberOfNotificationOnScreen at once; later ones wait hidden in a queue and
// show as shown ones finish. Offered as ScheduleAchievementDisplay; no unlock schedules one.
//
// AchievementNotification: one panel. Show drifts it up to local y 10 over 3 s, then asks the
// manager for the next queued notification and destroys itself.
#include <deque>
#include <memory>
#include <string>

#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"
#include "Codes/Modules/AchievementSystem/DataModel/AchievementStatus.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Codes::Modules::AchievementSystem {

class AchievementManager;

class AchievementNotification : public engine::Component {
public:
    ENGINE_TYPE_NAME(AchievementNotification)
    engine::Ref<Localization::LocTextMeshElement> title;
    engine::Ref<Localization::LocTextMeshElement> description;
    // Left as authored.
    engine::Ref<engine::SpriteRenderer> icon;

    void Set(const std::shared_ptr<const DataModel::AchievementInfoItem>& item,
             const std::shared_ptr<DataModel::AchievementStatus>& status);
    void Show();
};

class NotificationStack : public engine::Component {
public:
    ENGINE_TYPE_NAME(NotificationStack)
    engine::Ref<engine::Transform> stackPanel;
    // Its root carries an AchievementNotification.
    std::shared_ptr<engine::Prefab> notificationPrefab;
    engine::Ref<AchievementManager> achievementManager;
    std::deque<engine::Ref<AchievementNotification>> notificationQueue;

    void Start() override;
    void ScheduleAchievementDisplay(const std::string& key);
    void CheckNotificationQueue();
};

}  // namespace Codes::Modules::AchievementSystem

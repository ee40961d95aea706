#pragma once
// What the pause menu and the UI system manager ask of the sticker controllers that sit on the
// pause menu's object: the menu page's sticker controller (units with the descriptions and the
// slots) and the top sticker bar's controller. The controllers themselves belong to the
// achievement system's sticker code, which implements these interfaces; a pause menu without
// them works without stickers.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"

namespace Codes::Modules::AchievementSystem {
class AbstractBaseStickerUnit;
class AbstractTopStickerUnit;
}  // namespace Codes::Modules::AchievementSystem

namespace Codes::Modules::UISystem {

using AchievementInfoList = std::vector<std::shared_ptr<const AchievementSystem::DataModel::AchievementInfoItem>>;

// The menu page's sticker controller.
class IMenuStickerController {
public:
    virtual ~IMenuStickerController() = default;
    // Brings every unit up to its stored status.
    virtual void RefreshStickers() = 0;
    // Creates one unit per item, in list order.
    virtual void CreateStickerUnit(const AchievementInfoList& items) = 0;
    // The unit of the achievement, or null.
    virtual AchievementSystem::AbstractBaseStickerUnit* GetStickerUnit(const std::string& achievementId) = 0;
};

// The top sticker bar's controller, in its operations' order.
class ITopStickerController {
public:
    virtual ~ITopStickerController() = default;
    virtual void RefreshStickers() = 0;
    virtual void OnDebuted() = 0;
    virtual void OnDebutedInTutorial() = 0;
    virtual void ForceResetStickerPos() = 0;
    virtual void Close() = 0;
    virtual AchievementSystem::AbstractTopStickerUnit* GetTopStickerHint(const std::string& achievementId) = 0;
    virtual void CreateStickers(const AchievementInfoList& items) = 0;
};

}  // namespace Codes::Modules::UISystem

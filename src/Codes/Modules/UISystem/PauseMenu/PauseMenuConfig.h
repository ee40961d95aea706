#pragma once
// PauseMenuConfig: a level's pause-menu asset (its flow hands it out through IPauseMenuProvider):
// which menu template to instantiate and the level's achievements in sticker order (the last one
// is the level's "do nothing" achievement when the level has one: an item marked
// isDoNothingAchievement; a level whose stickers are all deeds has none). The asset's own name identifies the loaded menu:
// the instance is named after it, and the UI system manager keeps a loaded menu of that name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Codes/Modules/AchievementSystem/DataModel/AchievementInfoItem.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"

namespace engine {
class Transform;
}

namespace Codes::Modules::UISystem {

class AbstractPauseMenuController;

class PauseMenuConfig : public engine::Asset {
public:
    static constexpr std::string_view kMenuFolder = "Assets/_BuildSource/UIPrefabs/PauseMenus/Prefabs/";

    // The menu template's path below kMenuFolder, file extension included.
    std::string menuPrefabAddress;
    std::vector<std::shared_ptr<AchievementSystem::DataModel::AchievementInfoItem>> achievementInfoItems;

    // The part of menuPrefabAddress after its last "/" and before the first "." of that part.
    std::string PrefabName() const;
    // kMenuFolder followed by menuPrefabAddress.
    std::string FullAddress() const { return std::string(kMenuFolder) + menuPrefabAddress; }

    // Loads the template through the asset loader (not cached) and instantiates it under `root`,
    // named after this asset. Empty, after the error " <address> not found!", when there is no
    // such template; empty, after an error, when the instance has no pause-menu controller (the
    // instance is then destroyed). The template arrives at the end of the frame, as every
    // asynchronous load does.
    engine::Task<engine::Ref<AbstractPauseMenuController>> LoadMenuAsync(engine::Transform* root) const;
};

// Implemented by level flows.
class IPauseMenuProvider {
public:
    virtual ~IPauseMenuProvider() = default;
    virtual std::shared_ptr<PauseMenuConfig> GetPauseConfigData() = 0;
};

}  // namespace Codes::Modules::UISystem

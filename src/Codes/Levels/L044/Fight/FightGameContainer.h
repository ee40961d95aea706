#pragma once
// The fight game inside L044: its own small container with FightGameModel. The fighters, the
// item boxes, the flow and the spawner are its view controllers.
//
// The model keeps the configuration (loaded once, on the model's initialisation) and the fight's
// progress: stageNumber (1-based, 0 before the first fight), enemyCounter (-1 at a stage change;
// after a spawn, the number spawned so far in the stage; lowered by every death; nothing reads
// it to tell a cleared stage) and isGameOver. The container is cleared with L044's flow, like
// the level's own, so a replay starts with stage 0 and no game over.
#include <memory>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Levels/L044/Fight/FightGameConfig.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L044::Fight {

class FightGameModel : public MorvLib::MVCContainer::AbstractModel {
public:
    std::shared_ptr<FightGameConfig> gameConfig;
    int stageCount = 0;
    engine::ReactiveProperty<int> enemyCounter{-1};
    engine::ReactiveProperty<int> stageNumber{0};
    engine::ReactiveProperty<bool> isGameOver{false};

    // The configuration asset, loaded on first use and kept.
    std::shared_ptr<FightGameConfig> GetGameConfig();

protected:
    void OnInit() override;
};

using FightGameContainer = Common::Kit::LevelContainer<FightGameModel>;
using FightGameContainerUser = Common::Kit::LevelContainerUser<FightGameContainer>;
using FightGameViewController = Common::Kit::LevelViewController<FightGameContainer>;

}  // namespace Codes::Levels::L044::Fight

#pragma once
// Level L012 ("L012", Adam keeps the goal on the soccer field and daydreams of a shooting game):
// its container, the model, the enumerations, the commands and events, the base of its view
// controllers and the base of the shooting game's targets. Nothing else in the level keeps
// shared state.
//
// The model's three properties (the facing direction, whether the last shot at the goal can be
// caught, the game mode) report changes only. ChangeFacingDirectionCommand,
// ChangeCanCatchTheBallParamsCommand and ChangeGameModeCommand set them; every other command
// only sends its event; dispatch is synchronous, so every listener has run when the send
// returns. The container is cleared with the level's flow (the flow's OnDestroy), so a later
// play of the level starts from a new model: keeping the goal, facing front.
#include <stdexcept>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"

namespace Codes::Levels::L012 {

namespace Container {

enum class EGameMode { KeepGoal = 0, Shooter = 1 };
enum class EFacingDirection { Front = 0, Left = 1, Right = 2, Up = 3, Down = 4, InTransition = 5 };
enum class EDirection { Left = 0, Right = 1, Up = 2, Down = 3 };
ENGINE_ENUM_NAMES(EGameMode, "KeepGoal", "Shooter")
ENGINE_ENUM_NAMES(EFacingDirection, "Front", "Left", "Right", "Up", "Down", "InTransition")
ENGINE_ENUM_NAMES(EDirection, "Left", "Right", "Up", "Down")

using Common::Utils::CheckedEnum;

}  // namespace Container

namespace Container::Model {

class GoalkeeprModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EFacingDirection> FacingDirection{EFacingDirection::Front};
    engine::ReactiveProperty<bool> CanCatchTheBall{true};
    engine::ReactiveProperty<EGameMode> GameMode{EGameMode::KeepGoal};

protected:
    void OnInit() override {
        FacingDirection.SetValue(EFacingDirection::Front);
        CanCatchTheBall.SetValue(true);
        GameMode.SetValue(EGameMode::KeepGoal);
    }
};

}  // namespace Container::Model

namespace Container {

using GoalkeeperContainer = Common::Kit::LevelContainer<Model::GoalkeeprModel>;
// What every component of the level shares: the level's container, its model and sending.
using GoalkeeperContainerUser = Common::Kit::LevelContainerUser<GoalkeeperContainer>;
// The base of the level's view controllers.
using GoalkeeperViewController = Common::Kit::LevelViewController<GoalkeeperContainer>;

// The base of every target of the shooting game. SpawnTarget shows the target spawnDelay
// seconds later (a timer on the target); ResetTarget cancels a pending show and resets it.
// A shot reaches a target through NotifyShootColliderArgs: the target whose collider (on its
// object or below) was shot is hit. HitTarget logs "Hit <name>", sends the points and the
// seconds (each when not 0) and then runs OnTargetHit.
class ShootTargetBase : public GoalkeeperViewController {
public:
    ENGINE_TYPE_NAME(ShootTargetBase)
    engine::Ref<engine::SphereCollider> collider;  // may be missing
    int score = 0;
    int time = 0;
    float spawnDelay = 0.0f;

    void SpawnTarget();
    void ResetTarget();
    void HitTarget();
    void EnableCollider();
    void DisableCollider();
    bool IsShowPending() const { return showPending_; }

    void Start() override;

protected:
    ShootTargetBase() = default;
    virtual void Reset() {}
    virtual void ShowTarget() {}
    virtual void OnTargetHit() {}

private:
    TesskUtil::Core::FluentExt::RxTimerInfo spawnTimer_;
    bool showPending_ = false;
};

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyStartChangeFacingDirectionArgs : public SimpleEventArgs {
public:
    explicit NotifyStartChangeFacingDirectionArgs(EDirection d) : direction(d) {}
    EDirection direction;
};
class NotifyBeShootDirectionArgs : public SimpleEventArgs {
public:
    explicit NotifyBeShootDirectionArgs(EFacingDirection d) : direction(d) {}
    EFacingDirection direction;
};
class NotifyEndingKickEventArgs : public SimpleEventArgs {};
class NotifyHitAdamEventArgs : public SimpleEventArgs {};
class NotifyIncreaseScoreEventArgs : public SimpleEventArgs {
public:
    explicit NotifyIncreaseScoreEventArgs(int s) : score(s) {}
    int score;
};
class NotifyIncreaseTimeEventArgs : public SimpleEventArgs {
public:
    explicit NotifyIncreaseTimeEventArgs(int t) : time(t) {}
    int time;
};
class NotifyShootColliderArgs : public SimpleEventArgs {
public:
    explicit NotifyShootColliderArgs(engine::Collider* c) : collider(c) {}
    engine::Collider* collider;
};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;

class ChangeFacingDirectionCommand : public AbstractCommand {
public:
    explicit ChangeFacingDirectionCommand(EFacingDirection d) : direction(d) {}
    const EFacingDirection direction;

protected:
    void OnExecute() override;
};
class StartChangeFacingDirectionCommand : public AbstractCommand {
public:
    explicit StartChangeFacingDirectionCommand(EDirection d) : direction(d) {}
    const EDirection direction;

protected:
    void OnExecute() override;
};
class BeShootDirectionCommand : public AbstractCommand {
public:
    explicit BeShootDirectionCommand(EFacingDirection d) : direction(d) {}
    const EFacingDirection direction;

protected:
    void OnExecute() override;
};
class ChangeGameModeCommand : public AbstractCommand {
public:
    explicit ChangeGameModeCommand(EGameMode m) : gameMode(m) {}
    const EGameMode gameMode;

protected:
    void OnExecute() override;
};

namespace Kit = Common::Kit;

using ChangeCanCatchTheBallParamsCommand = Kit::SetModelCommand<&Model::GoalkeeprModel::CanCatchTheBall>;
using EndingKickCommand = Kit::RelayEventCommand<Event::NotifyEndingKickEventArgs>;
using HitAdamCommand = Kit::RelayEventCommand<Event::NotifyHitAdamEventArgs>;
using IncreaseScoreCommand = Kit::RelayEventCommand<Event::NotifyIncreaseScoreEventArgs>;
using IncreaseTimeCommand = Kit::RelayEventCommand<Event::NotifyIncreaseTimeEventArgs>;
using ShootColliderCommand = Kit::RelayEventCommand<Event::NotifyShootColliderArgs>;

}  // namespace Container::Command

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L012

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

class GoalkeeperContainer : public MorvLib::MVCContainer::AbstractGameContainer<GoalkeeperContainer> {
public:
    void Init() override;
};

// What every component of the level shares: the level's container and its model.
class GoalkeeperContainerUser : public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return GoalkeeperContainer::Container(); }
    // The container's model (fetched anew each time: the container may be a new one).
    Model::GoalkeeprModel* Model();
};

// The base of the level's view controllers.
class GoalkeeperViewController : public engine::Component, public GoalkeeperContainerUser {
public:
    ENGINE_TYPE_NAME(GoalkeeperViewController)

protected:
    GoalkeeperViewController() = default;
};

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
class ChangeCanCatchTheBallParamsCommand : public AbstractCommand {
public:
    explicit ChangeCanCatchTheBallParamsCommand(bool v) : canCatch(v) {}
    const bool canCatch;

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
class EndingKickCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class HitAdamCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class IncreaseScoreCommand : public AbstractCommand {
public:
    explicit IncreaseScoreCommand(int s) : score(s) {}
    const int score;

protected:
    void OnExecute() override;
};
class IncreaseTimeCommand : public AbstractCommand {
public:
    explicit IncreaseTimeCommand(int t) : time(t) {}
    const int time;

protected:
    void OnExecute() override;
};
class ShootColliderCommand : public AbstractCommand {
public:
    explicit ShootColliderCommand(engine::Collider* c) : collider(c) {}
    engine::Collider* const collider;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

// Unlocks an achievement through the achievement manager; "Achievement: <key> is unlocked!" is
// logged once the store has it on disk.
void UnlockAchievement(const char* key);

}  // namespace Codes::Levels::L012

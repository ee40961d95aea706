#pragma once
// Level L028 ("L028", the parents' lecture): its container, the model, the enumerations, the four
// commands and three events through which the level's parts talk, and the base of its view
// controllers. This one file owns the types the level shares.
//
// The model holds GameState (Default: Adam sits at the table; Phone: his phone is out and the
// hand taps its music player; Rpg: the lecture has turned into the battle against Mom) and the
// characters of the mock-swearing texts. A new subscriber hears the current value at once;
// setting the value it already has notifies nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model in Default. Components look the model up each time (LiveModel),
// never keep it.
//
// ChangeGameStateCommand sets GameState; every other command raises the event of its own name.
// Dispatch is synchronous: every listener has run when the send returns.
#include <string>

#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L028 {

// Logs the unlock line once the settings store has saved it and unlocks `key`.
void UnlockAchievement(const char* key);
// Unlocks `key` without a log line of the level's own.
void UnlockAchievementQuietly(const char* key);

enum class EGameState { Default = 0, Phone = 1, Rpg = 2 };
enum class EActionType { Attack = 0, Defend = 1, Inventory = 2, Flee = 3 };
ENGINE_ENUM_NAMES(EGameState, "Default", "Phone", "Rpg")
ENGINE_ENUM_NAMES(EActionType, "Attack", "Defend", "Inventory", "Flee")

namespace Container::Model {

class WaitForParentsLectureModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EGameState> GameState{EGameState::Default};
    std::string ScoldingSymbols = "!@#$%^&*?<>";

protected:
    void OnInit() override { GameState.SetValue(EGameState::Default); }
};

}  // namespace Container::Model

namespace Container {

class WaitForParentsLectureContainer : public MorvLib::MVCContainer::AbstractGameContainer<WaitForParentsLectureContainer> {
public:
    void Init() override;
};

// The level's model while its container lives, else null. Looked up each time, never kept.
Model::WaitForParentsLectureModel* LiveModel();
// The model at a component's start: makes the container when none exists yet, so the order in
// which the level's components start does not matter.
Model::WaitForParentsLectureModel* StartingModel();
// GameState now (Default when the container is gone).
EGameState CurrentGameState();
// A random text of 25 to 34 characters, each drawn from the model's ScoldingSymbols.
std::string GenerateScoldingText();

// What every component of the level shares: the level's container and its model.
class WaitForParentsLectureUser : public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return WaitForParentsLectureContainer::Container(); }
    Model::WaitForParentsLectureModel* LectureModel() { return LiveModel(); }
    // Sends through the level's container while it lives; once it has been cleared (the level is
    // being torn down) the command is dropped.
    void SendWhileLive(MorvLib::MVCContainer::ICommand& command);
    template <class TCommand>
    void SendWhileLive(TCommand&& command) {
        SendWhileLive(static_cast<MorvLib::MVCContainer::ICommand&>(command));
    }
};

// The base of the level's view controllers (the parents, the fighters, the hit feedback).
class WaitForParentsLectureViewController : public engine::Component, public WaitForParentsLectureUser {
public:
    ENGINE_TYPE_NAME(WaitForParentsLectureViewController)

protected:
    WaitForParentsLectureViewController() = default;
};

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyHurtEffectArgs : public SimpleEventArgs {
public:
    explicit NotifyHurtEffectArgs(bool hurt) : IsAdamHurt(hurt) {}
    bool IsAdamHurt;
};
class NotifyLoseFightArgs : public SimpleEventArgs {};
class NotifyEndLevelSequenceArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;

class ChangeGameStateCommand : public AbstractCommand {
public:
    explicit ChangeGameStateCommand(EGameState s) : NewState(s) {}
    const EGameState NewState;

protected:
    void OnExecute() override;
};
class EndLevelSequenceCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class HurtEffectCommand : public AbstractCommand {
public:
    explicit HurtEffectCommand(bool hurt) : IsAdamHurt(hurt) {}
    const bool IsAdamHurt;

protected:
    void OnExecute() override;
};
class LoseFightCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L028

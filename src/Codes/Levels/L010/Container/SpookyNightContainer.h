#pragma once
// Level L010 ("L010", the spooky night: Adam lies in bed in the dark and tries to fall asleep):
// its container, the model, the control types, the commands and events, and the base of its view
// controllers. Nothing else in the level keeps shared state.
//
// The model holds the eyes' vision box (minimum x, maximum x, minimum y, maximum y, in screen
// pixels; zero until the eyelids send one), the control type (the eyes or the hand), the room
// light and whether the huge bear was seen. Each command changes the model and nothing else,
// but ShowNextLightSwitchGameLevelCommand, ClickConcentrationLightSwitchCommand and
// ForceToSeeSpookyItemCommand, which send their events. The container is cleared when the
// level's flow is destroyed, so a level played again starts from a fresh model.
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L010 {

namespace Interaction {
class ConcentrationLightSwitch;
}

namespace Container {

enum class EPlayerControlType { EyeControl = 0, HandControl = 1 };
ENGINE_ENUM_NAMES(EPlayerControlType, "EyeControl", "HandControl")

}  // namespace Container

namespace Container::Model {

class SpookyNightModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<engine::Vector4> VisionBox{engine::Vector4(0, 0, 0, 0)};
    engine::ReactiveProperty<EPlayerControlType> PlayerControlType{EPlayerControlType::EyeControl};
    engine::ReactiveProperty<bool> IsLightOn{false};
    bool HasSeenHugeBear = false;

protected:
    void OnInit() override {
        PlayerControlType.SetValue(EPlayerControlType::EyeControl);
        IsLightOn.SetValue(false);
    }
};

}  // namespace Container::Model

namespace Container {

class SpookyNightContainer : public MorvLib::MVCContainer::AbstractGameContainer<SpookyNightContainer> {
public:
    void Init() override;
};

// What every component of the level shares: the level's container and its model.
class SpookyNightContainerUser : public virtual MorvLib::MVCContainer::IViewController {
public:
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return SpookyNightContainer::Container(); }
    // The container's model (fetched anew each time: the container may be a new one).
    Model::SpookyNightModel* Model();
};

// The base of the level's view controllers.
class SpookyNightViewController : public engine::Component, public SpookyNightContainerUser {
public:
    ENGINE_TYPE_NAME(SpookyNightViewController)

protected:
    SpookyNightViewController() = default;
};

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyClickConcentrationLightSwitchEventArgs : public SimpleEventArgs {
public:
    explicit NotifyClickConcentrationLightSwitchEventArgs(Interaction::ConcentrationLightSwitch* s) : lightSwitch(s) {}
    Interaction::ConcentrationLightSwitch* lightSwitch;
};
class NotifyShowNextLightSwitchGameLevelEventArgs : public SimpleEventArgs {};
// A spooky thing came into view: the eyes are made to look at this world point.
class NotifyForceToSeeSpookyItemEventArgs : public SimpleEventArgs {
public:
    explicit NotifyForceToSeeSpookyItemEventArgs(const engine::Vector3& p) : worldPoint(p) {}
    engine::Vector3 worldPoint;
};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;

class ChangePlayerControlTypeCommand : public AbstractCommand {
public:
    explicit ChangePlayerControlTypeCommand(EPlayerControlType type) : controlType(type) {}

protected:
    void OnExecute() override;

private:
    EPlayerControlType controlType;
};
class SeeHugeBearCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class TurnOnLightCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class TurnOffLightCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ShowNextLightSwitchGameLevelCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class ChangeVisionBoxSizeCommand : public AbstractCommand {
public:
    explicit ChangeVisionBoxSizeCommand(const engine::Vector4& box) : visionBox(box) {}

protected:
    void OnExecute() override;

private:
    engine::Vector4 visionBox;
};
class ClickConcentrationLightSwitchCommand : public AbstractCommand {
public:
    explicit ClickConcentrationLightSwitchCommand(Interaction::ConcentrationLightSwitch* s) : lightSwitch(s) {}

protected:
    void OnExecute() override;

private:
    Interaction::ConcentrationLightSwitch* lightSwitch;
};
class ForceToSeeSpookyItemCommand : public AbstractCommand {
public:
    explicit ForceToSeeSpookyItemCommand(const engine::Vector3& p) : worldPoint(p) {}

protected:
    void OnExecute() override;

private:
    engine::Vector3 worldPoint;
};

}  // namespace Container::Command

// Logs "Achievement: <key> is unlocked!" once the store has it, and unlocks it through the
// achievement manager.
void UnlockAchievement(const char* key);

}  // namespace Codes::Levels::L010

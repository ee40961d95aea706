#pragma once
// Level L043 ("L043", waiting for cup noodles): its container, the model, the enumerations, the
// commands and events through which the level's parts talk, and the base of its view
// controllers. This one file owns the types the level shares.
//
// The model: PlayerControlType (which hand the player moves: the left hand on the lid, or the
// right hand with the fork), LidIsFullyClosed (read by the cooking timer every frame) and
// NoodleIsFullyCooked (no part of the level reads it). A new subscriber hears the current value
// at once; setting the value a property already holds notifies nobody.
//
// The container is cleared with the level's flow, so a later play of the level starts from a new
// model. Commands always run; a command that sends an event sends it with itself as the sender,
// and the listeners have run when the send returns.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L043 {

namespace Container {

enum class EPlayerControlType { LeftHand = 0, RightHand = 1 };
ENGINE_ENUM_NAMES(EPlayerControlType, "LeftHand", "RightHand")
enum class EEndNoodleType { WellCooked = 0, NoodleBlock = 1 };
ENGINE_ENUM_NAMES(EEndNoodleType, "WellCooked", "NoodleBlock")
enum class ERightHandArea { NoodleArea = 0, CupArea = 1, TableArea = 2 };
ENGINE_ENUM_NAMES(ERightHandArea, "NoodleArea", "CupArea", "TableArea")

}  // namespace Container

namespace Container::Model {

class WaitForCupNoodleModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EPlayerControlType> PlayerControlType{EPlayerControlType::LeftHand};
    engine::ReactiveProperty<bool> LidIsFullyClosed{true};
    bool NoodleIsFullyCooked = false;

protected:
    void OnInit() override {
        PlayerControlType.SetValue(EPlayerControlType::LeftHand);
        LidIsFullyClosed.SetValue(true);
        NoodleIsFullyCooked = false;
    }
};

}  // namespace Container::Model

namespace Container {

using WaitForCupNoodleContainer = Common::Kit::LevelContainer<Model::WaitForCupNoodleModel>;
// What the flow, the hands and the interactables share: the level's container and its model.
using WaitForCupNoodleContainerUser = Common::Kit::LevelContainerUser<WaitForCupNoodleContainer>;
// The base of the level's view controllers (cooking timer, lid, watch, bowl).
using WaitForCupNoodleViewController = Common::Kit::LevelViewController<WaitForCupNoodleContainer>;
// The base of the level's interactables.
using WaitForCupNoodleInteractable = Common::Kit::LevelInteractable<WaitForCupNoodleContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifySealLidEventArgs : public SimpleEventArgs {
public:
    NotifySealLidEventArgs() = default;
    explicit NotifySealLidEventArgs(int index) : unitIndex(index) {}
    int unitIndex = 0;
};
class NotifyShakeBowlEventArgs : public SimpleEventArgs {
public:
    NotifyShakeBowlEventArgs() = default;
    explicit NotifyShakeBowlEventArgs(const engine::Vector3& p) : position(p) {}
    engine::Vector3 position;
};
class NotifyTryEnteringEndEventArgs : public SimpleEventArgs {};
class NotifyEnterEndEventArgs : public SimpleEventArgs {};
class NotifyNoodleIsFullyCookedEventArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

// Sets PlayerControlType, then logs "Change Player Control Type: <name>" (also when the value
// was already set, which then changes nothing else).
class ChangePlayerControlTypeCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ChangePlayerControlTypeCommand(EPlayerControlType type) : controlType(type) {}
    const EPlayerControlType controlType;

protected:
    void OnExecute() override;
};
// Sets LidIsFullyClosed to its argument (it does not toggle).
using ToggleLidIsFullyClosedCommand = Kit::SetModelCommand<&Model::WaitForCupNoodleModel::LidIsFullyClosed>;
using SealLidCommand = Kit::RelayEventCommand<Event::NotifySealLidEventArgs>;
using ShakeBowlCommand = Kit::RelayEventCommand<Event::NotifyShakeBowlEventArgs>;
using TryEnteringEndCommand = Kit::RelayEventCommand<Event::NotifyTryEnteringEndEventArgs>;
using EnterEndCommand = Kit::RelayEventCommand<Event::NotifyEnterEndEventArgs>;
// Sets NoodleIsFullyCooked and tells NotifyNoodleIsFullyCookedEventArgs.
class NoodleIsFullyCookedCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace Container::Command

using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L043

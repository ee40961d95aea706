#pragma once
// Level L019 ("L019", the evening in the amusement park with the parents): its container, the
// model, the four enumerations, every command and event of the level and the bases of its view
// controllers and interactables. This one file owns the types the level shares.
//
// The three switches log before they set: "Adam state became: <name>", "Adam side became:
// <name>", "Num coins became: <n>" (also when the value does not change; then nobody is
// notified). SwitchCoinCountCommand sets a total, not a change. Every other command only sends
// its event; dispatch is synchronous, so every listener has run when the send returns.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model: Adam seated, in the middle of the park, with no coins.
#include <cstdint>
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Joint2D.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "Codes/Levels/Common/Utils/CheckedEnum.h"

namespace Codes::Levels::L019 {

namespace Container {

enum class EAdamState { Sitting = 0, Walking = 1, Ascending = 2, Floating = 3, Descending = 4 };
enum class ESide { Left = 0, Center = 1, Right = 2 };
enum class EItem { HotDog = 0, Balloon = 1 };
enum class EParent { Dad = 0, Mom = 1 };
ENGINE_ENUM_NAMES(EAdamState, "Sitting", "Walking", "Ascending", "Floating", "Descending")
ENGINE_ENUM_NAMES(ESide, "Left", "Center", "Right")
ENGINE_ENUM_NAMES(EItem, "HotDog", "Balloon")
ENGINE_ENUM_NAMES(EParent, "Dad", "Mom")

using Common::Utils::CheckedEnum;

}  // namespace Container

namespace Container::Model {

class WaitInAmusementModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Sitting};
    engine::ReactiveProperty<ESide> AdamSide{ESide::Center};
    engine::ReactiveProperty<uint32_t> NumCoins{0u};

protected:
    void OnInit() override {
        AdamState.SetValue(EAdamState::Sitting);
        AdamSide.SetValue(ESide::Center);
        NumCoins.SetValue(0u);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitInAmusementContainer = Common::Kit::LevelContainer<Model::WaitInAmusementModel>;
// What every component of the level shares: the level's container, its model and sending.
using WaitInAmusementContainerUser = Common::Kit::LevelContainerUser<WaitInAmusementContainer>;
// The base of the level's view controllers. A component that needs the model looks it up each
// time (WaitInAmusementContainer::LiveModel(), null once the container has been cleared), never
// keeps it: the container (and its model) goes with the level's flow.
using WaitInAmusementViewController = Common::Kit::LevelViewController<WaitInAmusementContainer>;

// The base of the level's interactables (Dad, the bench, the floor coins, the money bag, the
// hot-dog stand).
using WaitInAmusementInteractable = Common::Kit::LevelInteractable<WaitInAmusementContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyCallCrowdBatchArgs : public SimpleEventArgs {
public:
    explicit NotifyCallCrowdBatchArgs(int i) : batchIndex(i) {}
    int batchIndex;
};
class NotifyRequestItemArgs : public SimpleEventArgs {
public:
    explicit NotifyRequestItemArgs(EItem i) : item(i) {}
    EItem item;
};
class NotifyBuyItemArgs : public SimpleEventArgs {
public:
    explicit NotifyBuyItemArgs(EItem i) : item(i) {}
    EItem item;
};
class NotifyServeHotDogArgs : public SimpleEventArgs {};
class NotifyServeBalloonArgs : public SimpleEventArgs {
public:
    NotifyServeBalloonArgs(engine::HingeJoint2D* j, engine::Transform* b) : balloonJoint(j), balloon(b) {}
    engine::Ref<engine::HingeJoint2D> balloonJoint;
    engine::Ref<engine::Transform> balloon;
};
class NotifyGiveHotDogArgs : public SimpleEventArgs {
public:
    NotifyGiveHotDogArgs(engine::Transform* h, EParent p) : hotDog(h), parent(p) {}
    engine::Ref<engine::Transform> hotDog;
    EParent parent;
};
class NotifyTalkToDadArgs : public SimpleEventArgs {
public:
    explicit NotifyTalkToDadArgs(bool g) : giveCoins(g) {}
    bool giveCoins;
};
class NotifyToggleClutchArgs : public SimpleEventArgs {
public:
    explicit NotifyToggleClutchArgs(bool s) : show(s) {}
    bool show;
};
class NotifyPetPugArgs : public SimpleEventArgs {
public:
    explicit NotifyPetPugArgs(float d) : petDuration(d) {}
    float petDuration;
};
class NotifyPopBalloonArgs : public SimpleEventArgs {};
class NotifyLandOnPlatformArgs : public SimpleEventArgs {
public:
    explicit NotifyLandOnPlatformArgs(const engine::Vector3& p) : position(p) {}
    engine::Vector3 position;
};
class NotifyFallFromPlatformArgs : public SimpleEventArgs {
public:
    explicit NotifyFallFromPlatformArgs(const engine::Vector3& p) : position(p) {}
    engine::Vector3 position;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

// The three switches log before they set.
class SwitchAdamStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SwitchAdamStateCommand(EAdamState s) : adamState(s) {}
    const EAdamState adamState;

protected:
    void OnExecute() override;
};
class SwitchAdamSideCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SwitchAdamSideCommand(ESide s) : adamSide(s) {}
    const ESide adamSide;

protected:
    void OnExecute() override;
};
class SwitchCoinCountCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SwitchCoinCountCommand(uint32_t n) : numCoins(n) {}
    const uint32_t numCoins;

protected:
    void OnExecute() override;
};

using CallCrowdBatchCommand = Kit::RelayEventCommand<Event::NotifyCallCrowdBatchArgs>;
using RequestItemCommand = Kit::RelayEventCommand<Event::NotifyRequestItemArgs>;
using BuyItemCommand = Kit::RelayEventCommand<Event::NotifyBuyItemArgs>;
using ServeHotDogCommand = Kit::RelayEventCommand<Event::NotifyServeHotDogArgs>;
using ServeBalloonCommand = Kit::RelayEventCommand<Event::NotifyServeBalloonArgs>;
using GiveHotDogCommand = Kit::RelayEventCommand<Event::NotifyGiveHotDogArgs>;
using TalkToDadCommand = Kit::RelayEventCommand<Event::NotifyTalkToDadArgs>;
using ToggleClutchCommand = Kit::RelayEventCommand<Event::NotifyToggleClutchArgs>;
using PetPugCommand = Kit::RelayEventCommand<Event::NotifyPetPugArgs>;
using PopBalloonCommand = Kit::RelayEventCommand<Event::NotifyPopBalloonArgs>;
// Defined and handled by the flow (the platform camera), but no component of the level sends
// either of the two platform commands.
using LandOnPlatformCommand = Kit::RelayEventCommand<Event::NotifyLandOnPlatformArgs>;
using FallFromPlatformCommand = Kit::RelayEventCommand<Event::NotifyFallFromPlatformArgs>;

}  // namespace Container::Command

// Each unlock comes right after its line "Achievement: <key> is unlocked!", logged at every call
// (a repeat unlocks nothing new).
inline constexpr Common::Kit::UnlockRule kUnlockAfterLine{.logFirst = true};
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L019

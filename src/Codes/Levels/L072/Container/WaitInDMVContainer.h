#pragma once
// Level L072 ("L072", the licensing office): Adam waits in the seating area with a clipboard of
// forms and a ticket that reads 68; three counters call the numbers after 58 one by one. At 68 he
// stands up, the ticket drops and turns to read 89, and he sits down again; at 89 he stands up
// for good and walks away, and the level ends. The container, its two models, the enumerations,
// and the commands and events through which the level's parts talk.
//
// The model starts at CallNumber 58, FormScreen Left, AdamStandUpState SitDown and
// IsPenInNoDrawZone false (the fake ticket reads 68, the real one 89). The container is cleared
// with the level's flow, so a second visit starts from these values again.
#include <map>
#include <vector>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L072 {

namespace Kit = Common::Kit;
namespace Mvc = MorvLib::MVCContainer;
using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;

namespace Container {

// What the board view shows.
enum class EFormScreen { Left = 0, Right = 1, FakeNumber = 2 };
// Adam's pose.
enum class EAdamStandUpState { StandUpFakeNumber = 0, SitDown = 1, StandUpRealNumber = 2 };
// A box of a form that must be drawn in, or must stay empty.
enum class EFormBoxType { RequireDraw = 0, RequireNoDraw = 1 };
// A counter's state and what its head-up screen shows.
enum class CounterStatus { Calling = 0, Processing = 1 };
enum class OperationStatus { Calling = 0, Processing = 1 };
ENGINE_ENUM_NAMES(EFormScreen, "Left", "Right", "FakeNumber")
ENGINE_ENUM_NAMES(EAdamStandUpState, "StandUpFakeNumber", "SitDown", "StandUpRealNumber")
ENGINE_ENUM_NAMES(EFormBoxType, "RequireDraw", "RequireNoDraw")
ENGINE_ENUM_NAMES(CounterStatus, "Calling", "Processing")
ENGINE_ENUM_NAMES(OperationStatus, "Calling", "Processing")

// A fillable item of a form, judged by the achievement model.
class IFormFill {
public:
    virtual ~IFormFill() = default;
    virtual bool IsFilled() const = 0;
    virtual void SetFilled(bool filled) = 0;
    virtual int PairIndex() const = 0;
};

}  // namespace Container

namespace Container::ViewController {
class NoDrawZoneSingleController;
}

namespace Container::Model {

class WaitInDMVModel : public Mvc::AbstractModel {
public:
    engine::ReactiveProperty<int> CallNumber{58};
    engine::ReactiveProperty<EFormScreen> FormScreen{EFormScreen::Left};
    engine::ReactiveProperty<EAdamStandUpState> AdamStandUpState{EAdamStandUpState::SitDown};
    engine::ReactiveProperty<bool> IsPenInNoDrawZone{false};
    int FakeTicketNumber = 68;
    int RealTicketNumber = 89;

protected:
    void OnInit() override {}
};

// The forms' fillable items grouped by pair (-1: no pair), in the order the scene search found
// them. Items whose objects are gone (a later visit) are not read: each is held by a weak Ref.
class AchievementModel : public Mvc::AbstractModel {
public:
    struct Item {
        engine::Ref<engine::Object> object;
        IFormFill* fill = nullptr;
    };
    struct Group {
        int pairIndex = -1;
        std::vector<Item> items;
    };
    std::vector<Group> formFillsByPair;  // in the order the keys were added

    // Each pair answered exactly once and the first unpaired item filled; true with no items.
    bool IsFormCorrectlyFilled() const;
    // Adds an item under its pair (public for tests that build their own forms).
    void Add(engine::Object& object, IFormFill& fill);

protected:
    void OnInit() override;
};

}  // namespace Container::Model

namespace Container {

using WaitInDMVContainer = Kit::LevelContainer<Model::WaitInDMVModel, Model::AchievementModel>;
using WaitInDMVContainerUser = Kit::LevelContainerUser<WaitInDMVContainer>;
// The base of the level's view controllers.
using WaitInDMVViewController = Kit::LevelViewController<WaitInDMVContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyPenPointPositionBroadcastArgs : public SimpleEventArgs {
public:
    NotifyPenPointPositionBroadcastArgs() = default;
    explicit NotifyPenPointPositionBroadcastArgs(const engine::Vector3& p) : penPointPosition(p) {}
    engine::Vector3 penPointPosition;
};
class NotifyDrawClipBoardArgs : public SimpleEventArgs {
public:
    NotifyDrawClipBoardArgs() = default;
    explicit NotifyDrawClipBoardArgs(bool isDrawing) : isDrawing(isDrawing) {}
    bool isDrawing = false;
};
class NotifyFillFormBoxArgs : public SimpleEventArgs {
public:
    NotifyFillFormBoxArgs() = default;
    NotifyFillFormBoxArgs(EFormBoxType boxType, int weight) : boxType(boxType), weight(weight) {}
    EFormBoxType boxType = EFormBoxType::RequireDraw;
    int weight = 0;
};
class NotifyNoDrawZoneMasterArgs : public SimpleEventArgs {
public:
    NotifyNoDrawZoneMasterArgs() = default;
    NotifyNoDrawZoneMasterArgs(ViewController::NoDrawZoneSingleController* zone, bool isPenInZone) : zone(zone), isPenInZone(isPenInZone) {}
    ViewController::NoDrawZoneSingleController* zone = nullptr;
    bool isPenInZone = false;
};
class NotifyHeadupScreenChangeArgs : public SimpleEventArgs {
public:
    NotifyHeadupScreenChangeArgs() = default;
    NotifyHeadupScreenChangeArgs(OperationStatus operationStatus, int callNumber, bool updateNumber, int screenIndex)
        : operationStatus(operationStatus), callNumber(callNumber), updateNumber(updateNumber), screenIndex(screenIndex) {}
    OperationStatus operationStatus = OperationStatus::Calling;
    int callNumber = 0;
    bool updateNumber = false;
    int screenIndex = 0;
};
class NotifyNoOneComesArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

using Model::WaitInDMVModel;

using ChangeCallNumberCommand = Kit::SetModelCommand<&WaitInDMVModel::CallNumber>;
using ChangeFormScreenStateCommand = Kit::SetModelCommand<&WaitInDMVModel::FormScreen>;
using ChangeAdamStandUpStateCommand = Kit::SetModelCommand<&WaitInDMVModel::AdamStandUpState>;
using PenInNoDrawZoneMasterCommand = Kit::SetModelCommand<&WaitInDMVModel::IsPenInNoDrawZone>;
using BroadcastPenPointPositionCommand = Kit::RelayEventCommand<Event::NotifyPenPointPositionBroadcastArgs>;
using DrawClipBoardCommand = Kit::RelayEventCommand<Event::NotifyDrawClipBoardArgs>;
using FillFormBoxCommand = Kit::RelayEventCommand<Event::NotifyFillFormBoxArgs>;
using PenInNoDrawZoneSingleCommand = Kit::RelayEventCommand<Event::NotifyNoDrawZoneMasterArgs>;
using ChangeHeadupScreenOperationCommand = Kit::RelayEventCommand<Event::NotifyHeadupScreenChangeArgs>;
using NoOneComesCommand = Kit::RelayEventCommand<Event::NotifyNoOneComesArgs>;

}  // namespace Container::Command

using Kit::UnlockAchievement;

}  // namespace Codes::Levels::L072

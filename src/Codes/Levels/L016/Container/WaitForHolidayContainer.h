#pragma once
// Level L016 ("L016", waiting for the holidays: Adam's hand draws out the boxes of two advent
// calendars while the days of December pass in the window): its container, the model, the three
// enumerations, every command and event of the level and the base of its view controllers. This
// one file owns the types the level shares.
//
// The model holds the day length (7 s), the date (0 is the day before December 1, then 1 to 25),
// the side of the hand (false: the left calendar) and the notes already given to bells, in the
// order given. A new subscriber of the date or the side hears the current value at once.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model: the date back at 0 (so the view opens and the level ends again)
// and no note given yet (so the bells of that play find their notes). Components never keep the
// model: they look it up (WaitForHolidayContainer::LiveModel) each time, and get null once the container is gone; what they
// send during play goes through SendWhileLive, which drops it once the container is gone.
//
// Commands run at once and every event is delivered before the send returns. The note field of
// the note command and event is `solfege` throughout.
#include <vector>

#include "Codes/Levels/Common/Utils/CheckedEnum.h"
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L016 {

// The sign on a box's cover: four boxes of each sign.
enum class ESignType : int { Sock = 0, Ginger = 1, Tree = 2, Cane = 3, Leaves = 4, Lantern = 5 };
// What a box drops.
enum class EToyType : int { Good = 0, Normal = 1, Bad = 2, Bell = 3 };
// The note of a bell (the sixth is "Ra").
enum class ESolfegeType : int { Do = 0, Re = 1, Mi = 2, Fa = 3, So = 4, Ra = 5 };
ENGINE_ENUM_NAMES(ESignType, "Sock", "Ginger", "Tree", "Cane", "Leaves", "Lantern")
ENGINE_ENUM_NAMES(EToyType, "Good", "Normal", "Bad", "Bell")
ENGINE_ENUM_NAMES(ESolfegeType, "Do", "Re", "Mi", "Fa", "So", "Ra")
inline constexpr int kSignTypeCount = 6;
inline constexpr int kToyTypeCount = 4;
inline constexpr int kSolfegeTypeCount = 6;

namespace Container {
using Common::Utils::CheckedEnum;
}  // namespace Container

namespace Container::Model {

class WaitForHolidayModel : public MorvLib::MVCContainer::AbstractModel {
public:
    float dayLength = 7.0f;
    engine::ReactiveProperty<int> currentDate{0};
    engine::ReactiveProperty<bool> isHandOnRight{false};
    std::vector<ESolfegeType> bellSolfeges;

protected:
    void OnInit() override {
        dayLength = 7.0f;
        currentDate.SetValue(0);
        isHandOnRight.SetValue(false);
        bellSolfeges.clear();
    }
};

}  // namespace Container::Model

namespace Container {

using WaitForHolidayContainer = Common::Kit::LevelContainer<Model::WaitForHolidayModel>;
// What every component of the level shares: the level's container, its model and sending. What
// still runs after the level's flow is gone (a touch, a side change, a bell starting) sends
// through SendWhileLive, which drops the command then: it makes no new container and reaches no
// model.
using WaitForHolidayContainerUser = Common::Kit::LevelContainerUser<WaitForHolidayContainer>;
// The base of the level's view controllers.
using WaitForHolidayViewController = Common::Kit::LevelViewController<WaitForHolidayContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// The hand is called to a box (isGrabbing) or let go by it.
class NotifyDrawOutAdventBoxArgs : public SimpleEventArgs {
public:
    NotifyDrawOutAdventBoxArgs(engine::Transform* point, bool grabbing) : grabPoint(point), isGrabbing(grabbing) {}
    engine::Ref<engine::Transform> grabPoint;
    bool isGrabbing;
};

// The toy of box `boxIndex` (1 to 24).
class NotifySetBoxToyArgs : public SimpleEventArgs {
public:
    NotifySetBoxToyArgs(EToyType type, int index) : toyType(type), boxIndex(index) {}
    EToyType toyType;
    int boxIndex;
};

// A toy has dropped out of its box and wants a shadow.
class NotifyCreateToyShadowArgs : public SimpleEventArgs {
public:
    explicit NotifyCreateToyShadowArgs(engine::Transform* t) : toy(t) {}
    engine::Ref<engine::Transform> toy;
};

// A bell was rung.
class NotifyPlaySolfegeArgs : public SimpleEventArgs {
public:
    explicit NotifyPlaySolfegeArgs(ESolfegeType s) : solfege(s) {}
    ESolfegeType solfege;
};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;

// Appends the note to the model's bellSolfeges.
class AddSolfegeToListCommand : public AbstractCommand {
public:
    explicit AddSolfegeToListCommand(ESolfegeType s) : solfege(s) {}
    const ESolfegeType solfege;

protected:
    void OnExecute() override;
};

// Sets the model's isHandOnRight.
using ChangeHandOnRightCommand = Common::Kit::SetModelCommand<&Model::WaitForHolidayModel::isHandOnRight>;

// Sends NotifyCreateToyShadowArgs with the toy.
using CreateToyShadowCommand = Common::Kit::RelayEventCommand<Event::NotifyCreateToyShadowArgs>;

// Sends NotifyDrawOutAdventBoxArgs with both fields.
using DrawOutAdventBoxCommand = Common::Kit::RelayEventCommand<Event::NotifyDrawOutAdventBoxArgs>;

// Sends NotifySetBoxToyArgs, unless suppressed (then nobody hears of it).
class SetBoxToyCommand : public AbstractCommand {
public:
    SetBoxToyCommand(EToyType type, int index, bool suppressed) : toyType(type), boxIndex(index), isSuppressed(suppressed) {}
    const EToyType toyType;
    const int boxIndex;
    const bool isSuppressed;

protected:
    void OnExecute() override;
};

// Sends NotifyPlaySolfegeArgs with the note.
using PlaySolfegeCommand = Common::Kit::RelayEventCommand<Event::NotifyPlaySolfegeArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L016

#pragma once
// NotifyAttackFrameArgs: an attack frame re-sent to the listeners of the level's container.
#include "Codes/Levels/Common/Fight/ActionBox/ActionBoxFrame.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"

namespace Codes::Levels::Common::Fight::Event {

class NotifyAttackFrameArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    explicit NotifyAttackFrameArgs(ActionBox::AttackFrame frame) : attackFrame(std::move(frame)) {}
    ActionBox::AttackFrame attackFrame;
};

}  // namespace Codes::Levels::Common::Fight::Event

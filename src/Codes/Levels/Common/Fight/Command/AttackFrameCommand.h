/*
 * Keeps its own copy of an attack frame from construction until OnExecute wraps it in an event and
 * sends it.
 */
#pragma once
// AttackFrameCommand: sends its frame as NotifyAttackFrameArgs in the container it runs in.
#include "Codes/Levels/Common/Fight/Event/NotifyAttackFrameArgs.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::Common::Fight::Command {

class AttackFrameCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit AttackFrameCommand(ActionBox::AttackFrame frame) : attackFrame(std::move(frame)) {}

protected:
    void OnExecute() override {
        // The event receives a copy and the member stays intact, so a further execution would send
        // the same frame.
        MorvLib::MVCContainer::ModelViewControllerExtension::SendEvent(*this, this,
                                                                       Event::NotifyAttackFrameArgs(attackFrame));
    }

private:
    ActionBox::AttackFrame attackFrame;
};

}  // namespace Codes::Levels::Common::Fight::Command

#pragma once
// The tutorial's main actor: a hand moved by the player. It ignores movement and interaction
// until the basic-keys lesson allows them (NotifyEnableBasicInputEventArgs); from then on they
// reach the hand as in any hand level. The clamp to its screen ranges runs every frame
// regardless.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L000/Container/TutorialContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"

namespace Codes::Levels::L000 {

class TutorialMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                    public Container::TutorialContainerUser {
public:
    ENGINE_TYPE_NAME(TutorialMainActorController)

    // Movement and interaction reach the hand; false with every load of the level.
    bool isBasicInputEnabled = false;

    void PerformInteraction(bool isPressed) override;
    void PerformMove(engine::Vector2 direction) override;

protected:
    // Registers with its input (the move and interaction actions), switches it on and listens
    // to NotifyEnableBasicInputEventArgs until its object is destroyed.
    void InitActor() override;

private:
    void OnEnableBasicInput(MorvLib::Module::SimpleEvent::Sender sender,
                            const Container::Event::NotifyEnableBasicInputEventArgs& args);
};

}  // namespace Codes::Levels::L000

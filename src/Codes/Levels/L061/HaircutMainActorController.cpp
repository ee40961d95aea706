/*
 * Turns a press into one cut and reports what is left. InitActor leaves the input off and joins
 * the flow, whose state events open and close it; a press then runs Cut, which does nothing while
 * no hair is assigned.
 */
#include "Codes/Levels/L061/HaircutMainActorController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L061 {

using MorvLib::Core::Logger::D;

void HaircutMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SwitchInputEnabled(false);
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void HaircutMainActorController::PerformInteraction(bool isPressed) {
    AbstractHandMainActorController::PerformInteraction(isPressed);
    if (isPressed) Cut();
}

void HaircutMainActorController::Cut() {
    auto* h = hair.get();
    if (!h) return;
    // The cut returns no result, so the counts before and after tell whether it removed anything:
    // 40 then 37 logs 37 left, 40 then 40 logs nothing.
    const int before = h->UncutTriangleCount();
    h->RemoveTrianglesInOverlappingArea(transform().position());
    const int left = h->UncutTriangleCount();
    if (left == before) return;
    if (left == 1)
        D::Log("L061: 1 triangle of hair is left");
    else
        D::Log(engine::Format("L061: {0} triangles of hair are left", left));
    if (left == 0) D::Log("L061: the last of the hair is cut");
}

}  // namespace Codes::Levels::L061

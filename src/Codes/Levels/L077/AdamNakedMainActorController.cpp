/*
 * Feeds one move input to both walking and the rope, and lets the model's StandLocation decide
 * whether walking receives it. The same property drives which of Adam's three figures is visible,
 * so input and picture follow one state.
 */
#include "Codes/Levels/L077/AdamNakedMainActorController.h"

#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L077 {

using MorvLib::Core::Logger::D;

void AdamNakedMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    if (auto* model = Model())
        model->StandLocation.Subscribe(*this, [this](EStandLocation location) { OnStandLocationChanged(location); });
    // The two-step cast selects the path to IGameInputActor through IDefaultCharacterActor, which
    // settles the choice if that base is inherited more than once.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
}

void AdamNakedMainActorController::PerformMove(engine::Vector2 input) {
    auto* model = Model();
    // Walking is the fallback: a missing model counts as not holding the rope.
    if (!model || !model->IsInRopeControl()) BaseAdamMainActorController::PerformMove(input);
    SendWhileLive(Container::Command::MoveRopeKnotCommand(input.y));
}

void AdamNakedMainActorController::OnStandLocationChanged(EStandLocation location) {
    auto* spine = GetAdamSpineController();
    // An unassigned pose is skipped, so one missing scene reference does not stop the others from
    // switching.
    auto show = [](engine::Transform* t, bool shown) {
        if (t) t->gameObject().SetActive(shown);
    };
    switch (location) {
        case EStandLocation::Left:
        case EStandLocation::Right:
            // Both stands share this branch and each pose is set by comparison, so a direct change
            // from Left to Right also hides the left pose.
            if (spine) spine->HideSpineAnimObject();
            show(spineLeftStandAdam.get(), location == EStandLocation::Left);
            show(spineRightStandAdam.get(), location == EStandLocation::Right);
            D::Log(location == EStandLocation::Left ? "L077: Adam holds the rope at the left stand" : "L077: Adam holds the rope at the right stand");
            return;
        case EStandLocation::None:
            if (spine) spine->ShowSpineAnimObject();
            show(spineLeftStandAdam.get(), false);
            show(spineRightStandAdam.get(), false);
            return;
    }
}

}  // namespace Codes::Levels::L077

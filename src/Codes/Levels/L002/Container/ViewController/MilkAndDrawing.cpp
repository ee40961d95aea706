/*
 * Passes finger pokes and trigger contacts on to the breakfast model as commands, and feeds model
 * changes back to the paint layer. The zone, the drawing flag and the finger point all live in the
 * model, so the classes here work together through it and do not call one another.
 */
#include "Codes/Levels/L002/Container/ViewController/MilkAndDrawing.h"

#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L002::Container::ViewController {

using Modules::InteractableSystem::Actors::InteractableActor;

void MilkInteractable::OnInitialize() {
    if (auto* model = Model())
        model->isInteractionPressed.Subscribe(*this, [this](bool pressed) {
            auto* m = Model();
            // Only Milk is cleared here; a release while the zone is Spoon leaves that zone alone.
            if (!pressed && m && m->zoneType.Value() == EZoneType::Milk) Send<Command::ChangeZoneTypeCommand>(EZoneType::None);
        });
}

void MilkInteractable::InteractWith(const engine::RaycastHit2D&, InteractableActor* actor) {
    auto* model = Model();
    // Interactions are also handled at FinishPoke; ignoring that call gives one dip and one ripple
    // per poke.
    if (!model || model->fingerPokeState != EFingerPokeState::StartPoke) return;
    Send<Command::ChangeZoneTypeCommand>(EZoneType::Milk);
    if (actor) Send<Command::AddRippleForceCommand>(actor->transform().position());
}

void NoDrawMilkZoneController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<InteractableActor>()) Send<Command::ChangeIsInNoDrawZoneCommand>(true);
}

void NoDrawMilkZoneController::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<InteractableActor>()) Send<Command::ChangeIsInNoDrawZoneCommand>(false);
}

engine::Vector3 DrawOnTableClothController::FingerPoint() {
    auto* model = Model();
    // Without a model the point falls back to the origin; z is 0 either way.
    return model ? engine::Vector3(model->fingerPointPosition.x, model->fingerPointPosition.y, 0) : engine::Vector3::zero();
}

void DrawOnTableClothController::Start() {
    if (auto* model = Model())
        model->isDrawingProp.Subscribe(*this, [this](bool drawing) {
            auto* manager = scratchManager.get();
            if (!manager) return;
            if (drawing) manager->StartDrawAtWorldPosition(FingerPoint());
            else manager->ReleaseDraw();
        });
}

void DrawOnTableClothController::Update() {
    if (auto* manager = scratchManager.get()) manager->DrawAtWorldPosition(FingerPoint());
}

}  // namespace Codes::Levels::L002::Container::ViewController

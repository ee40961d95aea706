#pragma once
// The milk of level L002 and the painting on the tablecloth. A poke into the milk (at StartPoke)
// dips the finger (the model's zoneType becomes Milk) and sends a ripple from the finger's point
// through the cereal; every release takes the finger out of the milk again. The no-draw area
// around the bowl tells the model while the finger's actor is inside it. The painter follows the
// model: isDrawingProp turning true starts a stroke of the tablecloth's paint layer at the
// finger's point, turning false ends it, and every frame the layer's input point moves to the
// finger's point (which paints only while a stroke runs).
#include "Codes/Levels/L002/Container/PrepareBreakfastContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "Codes/Modules/ScratchPaint/ScratchManager.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L002::Container::ViewController {

class MilkInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                         public BreakfastContainerUser {
public:
    ENGINE_TYPE_NAME(MilkInteractable)
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class NoDrawMilkZoneController : public BreakfastViewController {
public:
    ENGINE_TYPE_NAME(NoDrawMilkZoneController)
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

class DrawOnTableClothController : public BreakfastViewController {
public:
    ENGINE_TYPE_NAME(DrawOnTableClothController)
    // Scene data.
    engine::Ref<Modules::ScratchPaint::ScratchManager> scratchManager;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 FingerPoint();
};

}  // namespace Codes::Levels::L002::Container::ViewController

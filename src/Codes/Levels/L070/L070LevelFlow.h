#pragma once
// The flow of the wedding. Its set-up on "Entry" follows the model's control type for the flow's
// lifetime (the hand: the frame splits to 0.55 in two frames over 1 s; the visual novel: one full
// frame, 1, over 1 s; neither split is awaited, and one asked for while another plays is
// ignored), watches the floor that catches falling rings, and starts the vicar's speech. The
// scene binds OnUpdateInteractionState to each frame of "Interaction": the speech advances only
// then. The vicar's last line sends "End"; the scene's graph moves "Introduction" to
// "Interaction" and "End" to "Exit" after fixed times; a second "End" does nothing.
//
// A ring copy that reaches the floor logs "ring dropped on ground : <type>", plays the drop
// animation at its container, loses its ring data (a later contact of it only logs "sth dropped on
// ground : <name>", as anything else that falls there does) and calls the vicar for the ring.
#include <string>
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L070/Container/ViewController/VicarController.h"
#include "Codes/Levels/L070/Container/WaitInWeddingContainer.h"
#include "Codes/Levels/L070/Gameplay/Interface/RingInterfaces.h"
#include "Codes/Levels/L070/WeddingHandMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L070 {

class L070LevelFlow : public FlowMachine::LevelFlow<WeddingHandMainActorController>,
                      public Container::WaitInWeddingContainerUser,
                      public Gameplay::Interface::IPillowRingDataGetter,
                      public Gameplay::Interface::IPillowChecker,
                      public Gameplay::Interface::IDroppingRingDataGetter {
public:
    ENGINE_TYPE_NAME(L070LevelFlow)
    static constexpr int kLevelId = 10070;
    static constexpr float kHandSplit = 0.55f;
    static constexpr float kVisualNovelSplit = 1.0f;
    static constexpr float kSplitSeconds = 1.0f;

    // Scene data.
    std::vector<engine::Ref<Gameplay::Interactable::RingItemData>> onPillowRings;
    std::vector<Gameplay::Interactable::DroppingRingTemplate> droppingRings;
    engine::Ref<engine::Collider2D> pillowCollider;
    engine::Ref<Container::ViewController::VicarController> vicar;
    std::shared_ptr<engine::Prefab> ringDropAnimatorPrefab;
    engine::Ref<engine::Transform> ringDropAnimatorContainer;
    engine::Ref<engine::Collider2D> ringDroppedGround;

    L070LevelFlow() { levelDataTableId = kLevelId; }

    void OnUpdateInteractionState();
    // "End" once: asked for again at "End" or "Exit", it does nothing.
    bool TriggerState(const std::string& stateName) override;

    Gameplay::Interactable::RingItemData* GetPillowRingItemData(Gameplay::Interactable::RingType type) override;
    bool IsOnPillow(const engine::Collider2D* collider) override;
    const Gameplay::Interactable::DroppingRingTemplate* GetDroppingRingItemData(Gameplay::Interactable::RingType type) override;

    // The floor's trigger contacts (public for tests).
    void OnRingDroppedGroundEntered(engine::Collider2D* other);

protected:
    void InitializeOnEntry() override;

private:
    void OnControlTypeChanged(Container::EPlayerControlType type);
};

}  // namespace Codes::Levels::L070

#pragma once
// The flow of the supermarket checkout. Its set-up (on "Entry") follows Adam's state: at the
// shelf the frame splits to the shelf close-up, at the self-checkout to the checkout close-up
// (and the self-checkout starts), any other state closes the frame back to the lanes. Each split
// stops the frame's running one where it is and moves over 2 s.
//
// "End" comes from the main actor (either ending); the graph moves "Introduction" to
// "Interaction" and "End" to "Exit" on its own, since no code of the level does.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L045/Container/ShoppingContainer.h"
#include "Codes/Levels/L045/ShoppingMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

class FrameOutlineGroupControl;

namespace Codes::Levels::L045 {

class L045LevelFlow : public FlowMachine::LevelFlow<ShoppingMainActorController>, public Container::ShoppingContainerUser {
public:
    ENGINE_TYPE_NAME(L045LevelFlow)
    static constexpr int kLevelId = 10045;
    static constexpr float kSplitDuration = 2.0f;
    static constexpr float kAwayX = -100.0f;

    // Scene data.
    engine::Ref<FrameOutlineGroupControl> frameOutlineControl;
    engine::Ref<engine::Transform> shelfCutscene;
    engine::Ref<engine::Transform> selfCheckoutCutscene;
    float shelfClip = 0.5f;
    float selfCheckoutClip = 0.5f;

    L045LevelFlow() { levelDataTableId = kLevelId; }

    void SplitFrameTo(float clip);

protected:
    void InitializeOnEntry() override;

private:
    void OnAdamStateChanged(Container::EAdamState state);
};

}  // namespace Codes::Levels::L045

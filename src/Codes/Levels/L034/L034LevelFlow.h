#pragma once
// The flow of the baggage belt. Its set-up (on "Entry"): the level's music (sound 3400008 on the
// music emitter), the listeners of the theft (NotifyStealBaggageArgs: the bag is stolen and the
// return timer restarts at adamBagReturnTime) and of the collection (NotifyCollectBaggageArgs:
// "End" at once), and the auto-stand trigger hidden.
//
// The scene binds OnUpdateInteraction to the "Interaction" update and OnEnterEnd to the "End"
// enter. Once the bag was stolen, OnUpdateInteraction counts the return timer down (below zero
// too); at zero or less it moves the flow to "End" while Adam stands on the floor, and otherwise
// shows the auto-stand trigger, so that the front side sets him down. OnEnterEnd, for a stolen
// bag, moves Vickey's ending target to the x halfway between Adam and her ending start (showing
// endingCam when that x lies below panCamTriggerX), then starts the end cutscene: Vickey's when
// the bag was stolen, else the collection. "Introduction" comes from the graph's transition,
// "Interaction" from the belt at full speed, "Exit" from the end walks; the graph moves nothing
// else. The flow unlocks no achievement (all three belong to the level's components).
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L034/Container/Model/WaitForBaggageModel.h"
#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"
#include "Codes/Levels/L034/WaitForBaggageMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L034 {

class L034LevelFlow : public FlowMachine::LevelFlow<WaitForBaggageMainActorController>, public Container::WaitForBaggageContainerUser {
public:
    ENGINE_TYPE_NAME(L034LevelFlow)
    static constexpr int kLevelId = 10034;
    static constexpr const char* kSoundBankName = "L034";

    // Scene data.
    engine::Ref<engine::Transform> vickeyEndingStart;
    engine::Ref<engine::Transform> vickeyEndingTarget;
    engine::Ref<engine::GameObject> endingCam;
    engine::Ref<engine::Transform> autoStandTrigger;
    float adamBagReturnTime = 90.0f;
    float panCamTriggerX = -30.0f;
    // Run time.
    float returnTimer = 0.0f;
    bool bagStolen = false;

    L034LevelFlow() {
        levelDataTableId = kLevelId;
        levelSoundBankName = kSoundBankName;
    }

    void OnUpdateInteraction();
    void OnEnterEnd();
    // The listeners (public for tests).
    void OnBagStolen();
    void OnBaggageCollected();
    // The frame time OnUpdateInteraction counts with (tests give their own).
    void UpdateInteraction(float dt);

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L034

#pragma once
// The flow of the gallery of a whole life. Its set-up on "Entry" turns the interaction camera off
// and follows the model's AdamState (the current value too: Walking at "Entry" splits to the
// gallery view, and FinishCutsceneSplitCommand follows splitTime later). Every change of
// AdamState splits the screen (Walking to the gallery view, 1; the close-up states to the close-up
// view, 0, after SyncCloseUpXCommand with the interaction camera's world x) and ends in one
// FinishCutsceneSplitCommand. A split asked while another still runs waits for it and then
// splits, so the screen always ends where the last state wants it. A split that fails or is cut
// short (a moved view destroyed) logs an error and still ends in its FinishCutsceneSplitCommand.
//
// "Interaction" turns the camera on, starts the levelLength timer (its end triggers "End") and the
// dissolve schedule (three dissolve commands per entry, each at its own delay). "End" stops the
// camera following Adam and switches its range lock off. The graph has no timed moves: the
// level's own components move it on from "Introduction" (the door) and from "End" (the fade).
#include <array>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/LockCinemachineCameraRange.h"
#include "Codes/Levels/L100/AdamLookBackLifeMainActorController.h"
#include "Codes/Levels/L100/Container/LookBackLifeContainer.h"
#include "engine/async/Task.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L100 {

struct EDissolveTimes {
    EGallery paintingGallery = EGallery::MiddleAge;
    int paintingId = 0;
    float fillFadeDelay = 0.0f;
    float outlineFadeDelay = 0.0f;
    float frameFadeDelay = 0.0f;
};

class L100LevelFlow : public FlowMachine::LevelFlow<AdamLookBackLifeMainActorController>, public Container::LookBackLifeContainerUser {
public:
    ENGINE_TYPE_NAME(L100LevelFlow)
    static constexpr int kLevelId = 10100;

    L100LevelFlow() { levelDataTableId = kLevelId; }

    // Scene data.
    engine::Ref<engine::VirtualCamera> interactionCam;
    engine::Ref<Common::LockCinemachineCameraRange> camRange;
    float splitTime = 2.0f;
    float levelLength = 120.0f;
    std::vector<EDissolveTimes> dissolveTimes;

    // The handlers (public for tests).
    void OnAdamStateChanged(EAdamState state);
    void PlayLevelSplitAsync(float splitValue);
    void OnLevelTimeUp();
    void ScheduleDissolves();
    void ScheduleDissolve(EDissolveTimes times);
    bool IsSplitting() const { return cutsceneControl.IsInSplittingAnimation(); }

    // The close-ups' physics layer meets only itself while the level lives: KeepCollisionRows
    // (called by the scene before it sets the layer apart) keeps the rows from before the level,
    // and the last of the level's flows to go puts that layer's pairs back. A restart builds the
    // next copy beside this one; the copy takes over the rows kept.
    static constexpr std::array<int, 1> kOwnCollisionLayers{Brinvale::Constants::LayerId::CloseUp};
    std::array<int, 32> collisionMasksBefore{};
    bool collisionMasksKept = false;
    void KeepCollisionRows();

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void OnDestroy() override;

private:
    engine::Task<> RunLevelSplit(float splitValue);
    Container::Model::LookBackLifeModel* model_ = nullptr;
};

}  // namespace Codes::Levels::L100

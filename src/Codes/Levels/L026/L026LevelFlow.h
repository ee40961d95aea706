#pragma once
// The flow of the night Adam sneaks out. Its set-up (on "Entry"), in order: the spot camera's
// handler for NotifyResetAdamArgs; the three climb areas' entries, then their exits, each kept
// to colliders whose own object carries a PotLocator (an entry shows that area's camera, an exit
// hides it; the areas and cameras are independent, so two overlapping areas show two cameras);
// then the manga frame's two stencil masks swapped (FlipMaskMeshStencil(true, false)).
//
// "Introduction": introTime (3.5 s) later the cutscene split plays (to clip 0, one frame, 2 s),
// then vCamInteraction shows and DoIntroWalkCommand(true) walks Adam in; the walk's arrival moves
// the flow to "Interaction" (the main actor). "End": vCamEnd at once, and endTime (4 s) later
// the flow triggers "Exit" itself, whatever Adam does. Every reset of Adam (a spot, or the
// parents' reaction to a shattered pot) shows vCamSpot for spotCamTime (2 s), each with its own
// timer: two spots within the time hide it 2 s after the first.
//
// No authored transition moves the graph on after "Introduction": every later move is by
// trigger. A missing camera, area or frame is an error line naming the field; only that step is
// skipped. No achievement is given for doing nothing (all four belong to the level's components).
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L026/Container/SneakOutContainer.h"
#include "Codes/Levels/L026/SneakOutMainActorController.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L026 {

class L026LevelFlow : public FlowMachine::LevelFlow<SneakOutMainActorController>, public Container::SneakOutContainerUser {
public:
    ENGINE_TYPE_NAME(L026LevelFlow)
    static constexpr int kLevelId = 10026;

    // Scene data.
    engine::Ref<engine::GameObject> vCamInteraction;
    engine::Ref<engine::GameObject> vCamSpot;
    engine::Ref<engine::GameObject> vCamGoi1;
    engine::Ref<engine::GameObject> vCamGoi2;
    engine::Ref<engine::GameObject> vCamGoi3;
    engine::Ref<engine::GameObject> vCamEnd;
    engine::Ref<engine::Collider2D> goiTrigger1;
    engine::Ref<engine::Collider2D> goiTrigger2;
    engine::Ref<engine::Collider2D> goiTrigger3;
    float introTime = 3.5f;
    float endTime = 4.0f;
    float spotCamTime = 2.0f;

    L026LevelFlow() { levelDataTableId = kLevelId; }

    // The handler of NotifyResetAdamArgs (public for tests).
    void OnResetAdam();

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}

private:
    engine::Task<> PlayIntroduction();
    void WatchClimbArea(engine::Collider2D* area, engine::GameObject* camera, const char* field, const char* cameraField, bool entries);
    // Shows or hides a camera; a missing one is an error line naming its field.
    void SetShown(engine::GameObject* camera, const char* field, bool shown);
};

}  // namespace Codes::Levels::L026

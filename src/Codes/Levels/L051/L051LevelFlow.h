#pragma once
// The flow of the film set. Its set-up (on "Entry") gathers its six virtual cameras (Intro,
// Left, Right, TopRight, TopLeft, Follow, in that order) and hears the camera event; a camera
// event shows the named camera and hides the other listed ones (an empty camera is skipped, a
// value outside the six is ignored).
//
// "Entry" sends the Intro camera. "Introduction" starts the opening: 2 s of game time later the
// Left camera, 2 s after that "Interaction" (the flow moves itself on: the graph has no timed
// "Introduction" -> "Interaction"). The recording display sends "End"; the graph moves "End" to
// "Exit" after 3 s.
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L051/Container/WaitFilmingContainer.h"
#include "Codes/Levels/L051/WaitFilmingMainActorController.h"
#include "engine/async/Task.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L051 {

class L051LevelFlow : public FlowMachine::LevelFlow<WaitFilmingMainActorController>, public Container::WaitFilmingContainerUser {
public:
    ENGINE_TYPE_NAME(L051LevelFlow)
    static constexpr int kLevelId = 10051;

    // Scene data.
    engine::Ref<engine::VirtualCamera> introCamera;
    engine::Ref<engine::VirtualCamera> leftCamera;
    engine::Ref<engine::VirtualCamera> rightCamera;
    engine::Ref<engine::VirtualCamera> topRightCamera;
    engine::Ref<engine::VirtualCamera> topLeftCamera;
    engine::Ref<engine::VirtualCamera> followCamera;
    // Filled on "Entry".
    std::vector<engine::Ref<engine::VirtualCamera>> virtualCameras;

    L051LevelFlow() { levelDataTableId = kLevelId; }
    void OnEnterEntryState() {}
    // The camera for a view; null for a value outside the six.
    engine::VirtualCamera* CameraFor(Container::EVirtualCamera camera) const;

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;

private:
    void CollectVirtualCameras();
    void ActivateVirtualCamera(engine::VirtualCamera* camera);
    void OnChangeVirtualCamera(const Container::Event::NotifyChangeVirtualCameraArgs& args);
    engine::Task<> PlayIntroductionAsync();
};

}  // namespace Codes::Levels::L051

#pragma once
// The flow of the traffic jam. On "Entry" it shows the opening picture, keeps the second cutscene
// view's local y (cutscene2BaseY) and puts that view at (cutscene2EndX, cutscene2IntroY), and
// starts the music. On "Introduction" it plays the introduction (not awaited) and fades the
// volume in: 1 s, the opening picture tips over to 45 degrees in 1 s (in-expo, its sound as the
// tip starts) and is hidden, 5 s, then the second view slides to cutscene2SplitX while the frame
// turns to the car's side in 2 s; when that turn is done the view is placed at (cutscene2EndX,
// cutscene2BaseY), the flow enters "Interaction" and only then listens to the level: the street
// camera, the in-car changes and the ending. "End" lowers the music, "Exit" fades the volume out.
//
// Out of the car the frame turns to the street (LeaveCarDuration); back in, it waits half of
// EnterCarDuration and turns back to the car over the other half. The camera follows the model's
// CameraPosition (not once the game's flow is in "End"): Up and Down each leave one street
// camera live, Car switches the car camera on beside whichever is live. The only way to "End"
// is NotifyReachEndingArgs, sent by the jam's release. The graph moves "End" to "Exit".
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"
#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"
#include "Codes/Levels/L017/WaitForTrafficMainActorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L017 {

class L017LevelFlow : public FlowMachine::LevelFlow<WaitForTrafficMainActorController>, public Container::WaitForTrafficContainerUser {
public:
    ENGINE_TYPE_NAME(L017LevelFlow)
    static constexpr int kLevelId = 10017;

    // Scene data.
    engine::Ref<FrameOutlineGroupControl> frameOutlineControl;
    engine::Ref<engine::Transform> openingScene;
    engine::Ref<engine::VirtualCamera> cameraDown;
    engine::Ref<engine::VirtualCamera> cameraUp;
    engine::Ref<engine::VirtualCamera> cameraCar;
    engine::Ref<Common::Audio::GlobalVolumeControl> globalVolumeControl;
    float cutscene2IntroY = 0.0f;
    // Saved on entering "Entry".
    float cutscene2BaseY = 0.0f;

    L017LevelFlow() { levelDataTableId = kLevelId; }

    // Turns the frame to one full picture over `duration`, then calls onComplete (when given).
    void SplitScreen(Container::ESplitScreen direction, float duration, std::function<void()> onComplete);
    // The handlers (public for tests).
    void OnCameraPositionChanged(Container::ECameraPosition position);
    void OnIsInCarChanged(bool isInCar);
    bool IsListeningToLevel() const { return listening_; }

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}

private:
    void PlayIntroduction();
    void OnIntroductionSplitDone();
    void SubscribeLevelEvents();
    void ShowInCarSplit();
    void SlideSecondView(float x);
    static void SetCameraActive(engine::Ref<engine::VirtualCamera>& camera, bool active);

    bool listening_ = false;
};

}  // namespace Codes::Levels::L017

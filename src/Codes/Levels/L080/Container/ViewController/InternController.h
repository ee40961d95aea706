#pragma once
// The intern who keeps the waiting room quiet. A change of AmbientVolume to noiseAlertThreshold or
// more while he is Idle starts his alert timer ("Intern alert timer started."); a drop below it
// before the timer fires cancels it ("Intern alert time cancelled."). When it fires he walks to the
// door (far walk, a pause off screen, close walk) and asks the door to open, first sending Adam
// back from the door and waiting for the split to close when Adam is looking through it. Once the
// volume is below the threshold he asks the door to close (at most once a visit; at once after
// the opening when the noise fell while he was on his way); the door's reset brings him back.
//
//   from                       event                      to
//   Idle                       volume >= threshold        AlertTimerStarted (timer started)
//   AlertTimerStarted          volume < threshold         Idle (timer disposed)
//   AlertTimerStarted          timer fires                Moving
//   Moving                     arrived, Adam Looking      WaitingForSplitToOpenDoor (Adam Walking)
//   Moving                     arrived                    WaitingForReset (door asked to open)
//   WaitingForSplitToOpenDoor  split finished             WaitingForReset (door asked to open)
//   WaitingForReset            door's reset               Idle (positions restored)
#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L080::Container::ViewController {

class InternController : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(InternController)
    enum class EInternState { Idle = 0, AlertTimerStarted = 1, Moving = 2, WaitingForReset = 3, WaitingForSplitToOpenDoor = 4 };

    // Scene data.
    engine::Ref<engine::GameObject> farInternBody;
    engine::Ref<engine::GameObject> closeInternBody;
    engine::Ref<engine::GameObject> farInternWalkTarget;
    engine::Ref<engine::GameObject> closeInternWalkTarget;
    float noiseAlertThreshold = 30.0f;
    float timeBeforeAlertSequence = 1.5f;
    float farWalkTime = 0.8f;
    float offscreenTime = 0.4f;
    float closeWalkTime = 0.6f;
    // Run time.
    EInternState state = EInternState::Idle;
    bool immediateClose = false;
    TesskUtil::Core::FluentExt::RxTimerInfo alertTimer;
    engine::Vector3 farInternStartPosition;
    engine::Vector3 closeInternStartPosition;
    bool closeRequested = false;

    void Start() override;
    void OnAmbientVolumeChanged(float volume);
    void StartAlertSequence();
    void OnInternArrived();
    void OnFinishCutsceneSplit();
    void OnResetIntern();
    void ResetIntern();

private:
    void OpenDoor();
};

}  // namespace Codes::Levels::L080::Container::ViewController

#pragma once
// Adam at his studio desk, the level's main actor. He never walks: while he dozes (Sleeping or
// ForcedSleeping, and no tracing animation runs) every non-zero move input shakes him (out by
// shakeDist and back, each leg shakeMoveTime) and pushes the desk props; shakesToWake shakes, each
// within shakeWindow of the one before, wake him from Sleeping. Awake he falls asleep again after
// a time drawn from awakeRange, the warning blink sleepWarningTime before. Up while Awake watches
// the screen ("L091_A0"); down goes back (Looking -> Awake, Awake -> Sleeping); interact starts
// the tracing game while traces are left, else toggles Awake and Looking. A split or join of the
// screen locks move and interact for cutsceneSplitTime.
//
// Completed traces are counted from the sheets' reports that the tracing game takes (not while it
// sleeps): a sheet reports once per attempt, so the count follows the pictures finished and the
// game stays reachable until the heart is done.
#include <string>

#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L091/Container/WaitInStudioContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/math/Vector3.h"

namespace Codes::Levels::L091 {

using MorvLib::Types::MinMaxFloat;

class AdamInStudioMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                        public virtual Modules::InputSystem::Actor::Base::IInputPressUpActor,
                                        public virtual Modules::InputSystem::Actor::Base::IInputPressDownActor,
                                        public Container::WaitInStudioContainerUser {
public:
    ENGINE_TYPE_NAME(AdamInStudioMainActorController)
    static constexpr const char* kAsleep = "Asleep";
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kWatchTV = "WatchTV";

    // Scene data.
    float shakeDist = 0.5f;
    float shakeMoveTime = 0.2f;
    float shakeWindow = 0.7f;
    int shakesToWake = 5;
    float sleepWarningTime = 2.0f;
    MinMaxFloat awakeRange{10.0f, 18.0f};
    int totalNumTraces = 3;
    float sleepingTimeScale = 0.5f;
    float cutsceneSplitTime = 2.0f;
    // Run time.
    int shakeCount = 0;
    float shakeTimer = 0.0f;
    int numCompletedTraces = 0;
    bool cutsceneSplitting = false;
    TesskUtil::Core::FluentExt::RxTimerInfo awakeTimer;
    bool hasAwakeTimer = false;
    engine::Vector3 restPosition;

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction() override;
    void OnStartPerformUp(bool isPressed) override;
    void OnStartPerformDown(bool isPressed) override;

    void OnAdamStateChanged(EAdamState adamState);
    void OnTraceFinished(const Container::Event::NotifyFinishTraceArgs& e);
    void OnSplitScreen(const Container::Event::NotifySplitScreenArgs& e);
    void Shake(engine::Vector3 direction);
    void ReturnToRestPosition();
    void TickShakeWindow(float deltaTime);
    void TryWakeUp();
    void StartAwakeTimers();
    void SendWarningBlink();
    void FallAsleep();
    void PlayAsleep();
    void EndSplitLock();

protected:
    void InitActor() override;

private:
    EAdamState State() const;
    ETracingGameState GameState() const;
    void Play(const char* clip, float timeScale = 1.0f);
};

}  // namespace Codes::Levels::L091

#pragma once
// The wine glass of the drinking view. At creation: its capsule colliders (of the object and its
// active children) are collected and set to the closed height; IsAdamDrinking is followed (false
// at once); the drunk event is heard; the blur's strength is set to 0.
//
// TransitionDuration after each change of IsAdamDrinking: pouring when it became true (the
// spawner starts, the glass is closed, and pouringTimeMax x WinePercent later the glass opens:
// draining, the colliders at the open height, the spawner stopped), the glass's reset when it
// became false (the spawner's drops destroyed). A timer started is not cancelled by a later
// change. While draining, the first frame with at most 9 drops under dropsHolder ends the drink
// (ChangeAdamDrinkingCommand(false)).
//
// A glass that never drains would keep the drinking view open for good: drainTimeOut seconds
// after the glass opened, a drink still draining ends all the same (a warning says so).
//
// Drunk: TransitionDuration after NotifyAdamGetDrunkArgs the blur pulses (1 s up to blurAmount,
// 1 s back to 0), then again after a pause drawn from 3 to 10 s, for the rest of the level.
#include <vector>

#include "Codes/Levels/L046/Container/PartyDrinkContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class CapsuleCollider2D;
class Transform;
}  // namespace engine
namespace engine::postfx {
class BoxBlur;
class Volume;
}  // namespace engine::postfx

namespace Codes::Levels::L046::Container::ViewController {

class WineSpawner;

class FluidContainerController : public PartyDrinkViewController {
public:
    ENGINE_TYPE_NAME(FluidContainerController)
    static constexpr int kDrainedDrops = 9;
    // Scene data.
    engine::Ref<engine::Transform> dropsHolder;
    engine::Ref<WineSpawner> wineSpawner;
    engine::Ref<engine::postfx::Volume> postProcessingVolume;
    float pouringTimeMax = 1.0f;
    float blurAmount = 1.0f;
    float openContainerColliderHeight = 1.0f;
    float closeContainerColliderHeight = 2.0f;
    float drainTimeOut = 10.0f;
    // Run time.
    engine::postfx::BoxBlur* blurEffect = nullptr;
    bool isDraining = false;
    std::vector<engine::Ref<engine::CapsuleCollider2D>> containerColliders;

    void Start() override;
    void Update() override { CheckDrained(); }

    void SetContainerOpen(bool open);
    float GetBlurAmount() const;
    void SetBlurAmount(float amount);
    int blurPulses() const { return pulses_; }
    float drainedFor() const { return drainTime_; }

private:
    void OnAdamDrinkingChanged(bool drinking);
    void StartPouring();
    void OpenContainer();
    void CheckDrained();
    void EndDrink();
    void ResetWine();
    void OnAdamGetDrunk();
    void ScheduleBlurPulse(float delay);
    void PlayBlurPulse();
    void ScheduleNextBlurPulse();

    float drainTime_ = 0.0f;
    int pulses_ = 0;
};

}  // namespace Codes::Levels::L046::Container::ViewController

#pragma once
// PugController: the pug on the rainy street. Alarmed by the passer-by (NotifyDogAlertEvent) it
// runs off along its path (a bark in the street view) and 15 s later the forced chase begins;
// picked up (HoldingPug) it leaves the street; dropped (NotifyDropDogArgs) it shows at the drop
// point and runs on. A drop left of the first remaining waypoint removes that waypoint for good.
// Petted (NotifyPetDogArgs), it plays its pet animation after petAnimDelay for petDuration.
#include "Codes/Levels/L005/Container/WaitRainStopContainer.h"
#include "Codes/Levels/Common/Vfx/ParticleGroupBaseControl.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Joint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenPath.h"

namespace Codes::Levels::L005::Container::ViewController {

class PugController : public WaitRainStopViewController {
public:
    ENGINE_TYPE_NAME(PugController)
    static constexpr int kIsRunning = engine::Animator::StringToHash("IsRunning");
    static constexpr int kIsPetting = engine::Animator::StringToHash("IsPetting");

    engine::Ref<Common::Vfx::ParticleGroupBaseControl> headSplashParticles;
    engine::Ref<engine::SpriteRenderer> pugSpriteRenderer;
    engine::Ref<engine::Animator> pugAnimator;
    engine::Ref<engine::SpringJoint2D> springJoint2D;
    engine::Ref<engine::TweenPath> path;
    float petAnimDelay = 0.2f;
    float petDuration = 1.0f;
    float timeBeforeForcedChase = 15.0f;

    void Start() override;
    void RunAlongPath();

private:
    void OnDogAlert();
    void OnDropDog(const engine::Vector3& position);
    void OnPetDog(bool flip);
    void SetBool(int id, bool value);
};

}  // namespace Codes::Levels::L005::Container::ViewController

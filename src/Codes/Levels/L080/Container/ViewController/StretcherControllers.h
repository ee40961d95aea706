#pragma once
// The two stretchers.
//
// IntroStretcherController: on "Introduction" the stretcher group rolls to moveTarget (moveTime,
// linear) through the theater door, its door trigger opening the door on entering the door
// interactable's collider and closing it on leaving; kickOutDelay after its arrival it sends
// KickOutAdamCommand and hides itself.
//
// StretcherController: the stretcher in the waiting room crashes into an obstacle that carries
// StretcherCrashTrigger: "Stretcher crashed!", its body stops for good, one more noise source, and
// crashVolume on AmbientVolume for crashNoiseTime. The take-back is owed to the model, not to the
// timer: a stretcher destroyed while its noise lasts gives it back as it goes.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L080::Container::ViewController {

class IntroStretcherController : public WaitInHospitalViewController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(IntroStretcherController)
    engine::Ref<engine::Transform> stretcherGroup;
    engine::Ref<engine::Transform> moveTarget;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> adamSpineController;
    engine::Ref<engine::Collider2D> stretcherDoorTrigger;
    float moveTime = 5.0f;
    float kickOutDelay = 3.0f;

    void Start() override;
    void OnIntroductionEnter() override;
    void MoveStretcherIn();
    void OnStretcherArrived();
    void KickOutAdam();
    void OnDoorTriggerEnter(engine::Collider2D* other);
    void OnDoorTriggerExit(engine::Collider2D* other);
    void OpenDoor();
    void CloseDoor();
};

class StretcherController : public WaitInHospitalViewController {
public:
    ENGINE_TYPE_NAME(StretcherController)
    engine::Ref<engine::Rigidbody2D> stretcherRigidbody;
    engine::Ref<engine::Collider2D> hitBox;
    float crashVolume = 40.0f;
    float crashNoiseTime = 1.5f;

    void Start() override;
    void OnDestroy() override;
    void OnCrashCollision(engine::Collision2D* collision);
    void Crash();
    void EndCrashNoise();
    // Whether the crash's share is still on AmbientVolume.
    bool crashNoiseOwed() const { return crashNoiseOwed_; }

private:
    bool crashNoiseOwed_ = false;
};

}  // namespace Codes::Levels::L080::Container::ViewController

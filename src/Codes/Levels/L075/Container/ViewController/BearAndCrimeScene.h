#pragma once
// The bear and the crime scene.
//
// BearController ends the level: called (bearDelay into "Interaction"), it walks out ("Out" on
// its animator, the walk clip looping) for walkTime, stands idle, and endDelay later sends "End".
//
// CrimeSceneController plays one stage of the crime (Murder, Bury, Break): shown (its locator
// and its figures) while an advance names it, hidden otherwise. A photo of the shown stage shows
// its exit trigger; the framing box leaving that trigger moves the crime on to the next stage. A
// photo of the Break stage unlocks "L075_A3".
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L075/Container/PhotoShootContainer.h"
#include "Codes/Levels/L075/Container/ViewController/CameraControllers.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L075::Container::ViewController {

class BearController : public PhotoShootViewController {
public:
    ENGINE_TYPE_NAME(BearController)
    static constexpr int kOutHash = engine::Animator::StringToHash("Out");
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<engine::Animator> bearAnimator;
    float walkTime = 3.0f;
    float endDelay = 5.0f;

    void Start() override;
    void OnCallBear() { WalkOut(); }

private:
    void WalkOut();
    void StopWalking();
    void TriggerEnd();
};

class CrimeSceneController : public PhotoShootViewController {
public:
    ENGINE_TYPE_NAME(CrimeSceneController)
    engine::Ref<PhotoTargetLocator> targetLocator;
    engine::Ref<engine::Transform> sceneGroup;
    engine::Ref<engine::Collider2D> exitTrigger;
    ECrimeScene scene = ECrimeScene::Murder;
    bool activated = false;

    void Start() override;
    void Deactivate();
    void OnAdvanceCrimeScene(ECrimeScene stage);
    void OnTakePhoto(EPhotoTarget target);
    void OnExitTriggerLeft(engine::Collider2D* other);

private:
    void AdvanceToNextScene();
};

}  // namespace Codes::Levels::L075::Container::ViewController

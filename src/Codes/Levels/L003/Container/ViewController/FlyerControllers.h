#pragma once
// The flyers of the bus-stop level: the man who hands them out (FlyerManController, touched
// through InteractableFlyerMan), a flyer Adam lets go of (FlyerReleaseController: it tumbles
// away on random gusts and is gone after its lifetime), and Adam's flyer in the board close-up
// (AdamFlyerController: whether its pin rests on a place marked FlyerValidityDetector, and the
// cover area it switches on once pinned on the board).
#include <string>

#include "Codes/Levels/Common/MegaSpriteForceUpdate.h"
#include "Codes/Levels/L003/Container/WaitInBusStopContainer.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L003::Container::ViewController {

// Marks a collider on which a flyer may be pinned (on the board and on the pug).
class FlyerValidityDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(FlyerValidityDetector)
};

class FlyerManController : public WaitInBusStopViewController {
public:
    ENGINE_TYPE_NAME(FlyerManController)
    static constexpr const char* kSkinHanding = "ManHandingOutFlyer_Handing";
    static constexpr const char* kSkinIdle = "ManHandingOutFlyer_Idle";

    // Scene data.
    engine::Ref<engine::Transform> handControl;
    engine::Ref<engine::Transform> adam;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    float xTrackingRange = 4.0f;
    float stopTrackingXThreshold = 0.5f;
    float moveSpeed = 5.0f;
    engine::Vector3 initialHandPos;
    // Run time.
    engine::Vector3 handTarget;
    bool waitingForSplit = false;

    void Start() override;
    void Update() override;

    void FaceAdam();
    void TrackAdamWithHand();
    void OnHoldingStateChanged(EHoldingState state);
    void OnViewStateChanged(EViewState state);
    void OnFinishCutsceneSplit(MorvLib::Module::SimpleEvent::Sender sender, const Event::NotifyFinishCutsceneSplitArgs& args);

private:
    void SetSkin(const char* skin);
};

class InteractableFlyerMan : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                             public WaitInBusStopContainerUser {
public:
    ENGINE_TYPE_NAME(InteractableFlyerMan)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class FlyerReleaseController : public WaitInBusStopViewController {
public:
    ENGINE_TYPE_NAME(FlyerReleaseController)

    // Scene data.
    engine::Ref<engine::Rigidbody2D> rb2d;
    // The bent sprite mesh (the bend is cosmetic: without one the flat sprite shows).
    engine::Ref<Common::MegaSpriteForceUpdate> megaSprite;
    engine::Ref<engine::SortingGroup> flyerSortingGroup;
    MorvLib::Types::MinMaxFloat windMag{2.0f, 6.0f};
    MorvLib::Types::MinMaxFloat windDeg{20.0f, 160.0f};
    float xRotSpeed = 90.0f;
    float yRotSpeed = 240.0f;
    float lifetime = 4.0f;
    // Run time.
    float timer = 0.0f;
    engine::Quaternion initialRot = engine::Quaternion::identity();

    void Flip();
    void SetSortingLayer(int sortingLayerId);
    engine::Vector2 GetWindForce() const;

    void Start() override;

private:
    void ApplyWind();
    void UpdateSpin(float deltaTime);
    engine::Transform* BodyTransform();
};

class AdamFlyerController : public WaitInBusStopViewController {
public:
    ENGINE_TYPE_NAME(AdamFlyerController)

    // Scene data.
    engine::Ref<engine::CircleCollider2D> pinCollider;
    engine::Ref<engine::BoxCollider2D> coverCollider;
    // Run time.
    bool validPlacement = false;
    engine::Ref<engine::Transform> otherTransform;

    bool IsValidPlacement() const { return validPlacement; }
    engine::Transform* GetOtherTransform() const { return otherTransform.get(); }
    void ActivateCoverCollider();

    void Start() override;
};

}  // namespace Codes::Levels::L003::Container::ViewController
